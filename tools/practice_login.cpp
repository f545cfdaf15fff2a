// The demo install's stand-in for the outside login program (installed beside the client as
// "ReZived.Exe"). A client whose link broke while the porter worked hands its login over to it:
//
//   ReZived.Exe CHANNEL
//
// It counts the hand-off in the channel's record, waits until the handing client has ended, and
// starts the client of its own folder again with the channel ("corvane 1 CHANNEL"), which logs in
// with what the record holds and resumes the work. When that client ends without handing over
// again, the channel's block goes. It never reads or prints the password the record carries.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

#include <openssl/crypto.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/shared_memory.h"
#include "shell/handoff.h"

namespace {

using qel::HandoffChannel;
using qel::SharedMemory;
using qel::THandoffRecord;

// Letters, digits and dots only, as the client makes its channels (at most 16 characters).
bool PracticeLogin_ChannelValid(std::string_view id) {
  if (id.empty() || id.size() > 16) return false;
  for (char c : id)
    if (!(c == '.' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

std::string PracticeLogin_OwnFolder() {
  std::array<char, 4096> path{};
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (n <= 0) return {};
  std::string folder(path.data(), static_cast<std::size_t>(n));
  return folder.substr(0, folder.rfind('/'));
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
    SharedMemory block(name, THandoffRecord::kSize, SharedMemory::Mode::OpenOrCreate);
    // One more hand-off of this login: the client gives up on a login handed over too often.
    auto bytes = block.Bytes();
    std::array<std::uint8_t, THandoffRecord::kSize> copy{};
    std::copy_n(bytes.begin(), copy.size(), copy.begin());
    THandoffRecord record(copy);
    OPENSSL_cleanse(copy.data(), copy.size());
    if (record.AccountNumber() == 0 || record.HandedOff() == 0)
      return PracticeLogin_Fail("channel " + channel + " holds no handed-over login");
    counter = record.HandoffCounter() + 1;
    for (int k = 0; k < 4; ++k) bytes[58 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(counter >> (8 * k));
  } catch (const std::exception& e) {
    return PracticeLogin_Fail(e.what());
  }

  // The handing client ends right after starting this program; the new one starts once it has.
  const pid_t parent = getppid();
  for (int i = 0; i < 100 && getppid() == parent; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const std::string folder = PracticeLogin_OwnFolder();
  if (folder.empty() || chdir(folder.c_str()) != 0) return PracticeLogin_Fail("cannot find its own folder");
  const std::string client = folder + "/corvane";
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
    SharedMemory block(name, THandoffRecord::kSize, SharedMemory::Mode::OpenOrCreate);
    const auto bytes = block.Bytes();
    const std::int32_t now = static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[58]) | bytes[59] << 8 |
                                                       bytes[60] << 16 | static_cast<std::uint32_t>(bytes[61]) << 24);
    if (bytes[0] == 0 && now == counter) block.Unlink();
  } catch (const std::exception&) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
