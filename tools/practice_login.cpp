// The demo install's stand-in for the outside login program (installed beside the client as
// "ReZived.Exe"). A client whose link broke while the porter worked hands its login over to it:
//
//   ReZived.Exe CHANNEL
//
// It counts the hand-off in the channel's record, waits until the handing client has ended, and
// starts the client of its own folder again with the channel ("corvane 1 CHANNEL"), which logs in
// with what the record holds and resumes the work. When that client ends without handing over
// again, the channel's block goes. It never reads or prints the password the record carries.
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/paths.h"
#include "platform/shared_memory.h"
#include "shell/handoff.h"

namespace {

using qel::HandoffChannel;
using qel::Path_EnterProgramFolder;
using qel::Path_ProgramFolder;
using qel::SharedMemory;
using qel::THandoffRecord;

// Letters, digits and dots only, as the client makes its channels (at most 16 characters).
bool PracticeLogin_ChannelValid(std::string_view id) {
  if (id.empty() || id.size() > 16) return false;
  for (char c : id)
    if (!(c == '.' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

int PracticeLogin_Fail(const std::string& why) {
  std::fprintf(stderr, "ReZived: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || !PracticeLogin_ChannelValid(argv[1]))
    return std::fprintf(stderr, "usage: ReZived.Exe CHANNEL (letters, digits and dots, at most 16)\n"), 2;
  const std::string channel = argv[1];
  const std::string name = HandoffChannel::ChannelName(channel);
  std::int32_t counter = 0;
  if (!SharedMemory::Exists(name)) return PracticeLogin_Fail("no login was handed over on channel " + channel);
  try {
    // The block exists, so this channel did not create it and leaves it in place as it ends.
    std::string id = channel;
    HandoffChannel handoff(id);
    // One more hand-off of this login: the client gives up on a login handed over too often.
    THandoffRecord record = handoff.Read();
    if (record.AccountNumber() == 0 || record.HandedOff() == 0)
      return PracticeLogin_Fail("channel " + channel + " holds no handed-over login");
    counter = record.HandoffCounter() + 1;
    record.SetHandoffCounter(counter);
    handoff.Write(record, true);
  } catch (const std::exception& e) {
    return PracticeLogin_Fail(e.what());
  }

  // The handing client ends right after starting this program; the new one starts once it has.
  const pid_t parent = getppid();
  for (int i = 0; i < 100 && getppid() == parent; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  if (!Path_EnterProgramFolder()) return PracticeLogin_Fail("cannot find its own folder");
  const std::string client = Path_ProgramFolder() + "corvane";
  std::fprintf(stderr, "ReZived: logging in again on channel %s\n", channel.c_str());
  const pid_t child = fork();
  if (child < 0) return PracticeLogin_Fail("cannot start the client");
  if (child == 0) {
    std::string one = "1", id = channel;
    char* args[] = {const_cast<char*>("corvane"), one.data(), id.data(), nullptr};
    execv(client.c_str(), args);
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  // A client that handed over again wrote the record anew (the password back in it, the count its
  // own) and left the block to the next stand-in; otherwise the block goes.
  try {
    std::string id = channel;
    HandoffChannel handoff(id);
    const THandoffRecord record = handoff.Read();
    // Byte 0 is the password's length: an empty password field means no new hand-off.
    if (record.Bytes()[0] == 0 && record.HandoffCounter() == counter) handoff.Memory().Unlink();
  } catch (const std::exception&) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
