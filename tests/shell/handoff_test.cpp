// The login hand-off record and its shared-memory channel, through real POSIX shared memory.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/display.h"
#include "platform/process.h"
#include "shell/handoff.h"
#include "support/unique_name.h"

namespace qel {
namespace {

TEST(HandoffRecord, FieldsSitAtTheirOffsets) {
  THandoffRecord r;
  r.SetPassword("SECRET");
  r.SetServerAddress("203.69.1.2");
  r.SetAccountNumber(-2);
  r.SetToolSlot(0x1234);
  r.SetWorkKind(5);
  r.SetMapNumber(1904);
  r.SetOwnX(100);
  r.SetOwnY(200);
  r.SetTargetX(300);
  r.SetTargetY(400);
  r.SetHandoffCounter(9);
  r.SetHandedOff(1);
  r.SetLoggedIn(1);
  const auto& b = r.Bytes();
  EXPECT_EQ(b[0], 6);
  EXPECT_EQ(b[1], 'S');
  EXPECT_EQ(b[17], 10);
  EXPECT_EQ(b[18], '2');
  EXPECT_EQ(b[33], 0xFE);
  EXPECT_EQ(b[36], 0xFF);
  EXPECT_EQ(b[37], 0x34);
  EXPECT_EQ(b[39], 5);
  EXPECT_EQ(b[40], 1904 & 0xFF);
  EXPECT_EQ(b[42], 100);
  EXPECT_EQ(b[58], 9);
  EXPECT_EQ(b[62], 1);
  EXPECT_EQ(b[63], 1);

  r.ClearWork();
  EXPECT_EQ(r.Password(), "SECRET");
  EXPECT_EQ(r.AccountNumber(), -2);
  for (std::size_t i = 37; i < 64; ++i) EXPECT_EQ(r.Bytes()[i], 0) << i;

  // Over-long texts are cut to their field; damaged length bytes read as the field's most.
  r.SetPassword("ABCDEFGHIJKLMNOPQRSTU");
  EXPECT_EQ(r.Password(), "ABCDEFGHIJKLMNOP");
  std::array<std::uint8_t, 64> raw{};
  raw[0] = 200;
  raw[17] = 200;
  THandoffRecord damaged(raw);
  EXPECT_EQ(damaged.Password().size(), 16u);
  EXPECT_EQ(damaged.ServerAddress().size(), 15u);
  r.WipePassword();
  EXPECT_EQ(r.Password(), "");
}

TEST(HandoffChannel, NameOfSixteenCharacterIdHas38Characters) {
  EXPECT_EQ(HandoffChannel::ChannelName("0123456789ABCDEF").size(), 38u);
}

TEST(HandoffChannel, RecordRoundTripsBetweenTwoMappings) {
  std::string id = test::UniqueChannelId("t");
  // The outside program's side: a block it made and filled.
  TSharedMemory outside(HandoffChannel::ChannelName(id), 64, TSharedMemory::Mode::CreateFresh);
  THandoffRecord given;
  given.SetPassword("PW1234");
  given.SetServerAddress("10.0.0.1");
  given.SetAccountNumber(123456);
  given.SetHandoffCounter(2);
  std::copy(given.Bytes().begin(), given.Bytes().end(), outside.Bytes().begin());

  {
    HandoffChannel client(id);
    EXPECT_FALSE(client.Memory().Created());
    THandoffRecord copy = client.ReadAndTakePassword();
    EXPECT_EQ(copy.Password(), "PW1234");
    EXPECT_EQ(copy.ServerAddress(), "10.0.0.1");
    EXPECT_EQ(copy.AccountNumber(), 123456);
    EXPECT_EQ(copy.HandoffCounter(), 2);
    // The password does not stay in the block once read.
    EXPECT_EQ(outside.Bytes()[0], 0);
    EXPECT_EQ(outside.Bytes()[1], 0);
    EXPECT_EQ(outside.Bytes()[33], given.Bytes()[33]);

    // A successful login writes the record without the password; a hand-back writes it whole.
    copy.SetLoggedIn(1);
    client.Write(copy, false);
    EXPECT_EQ(outside.Bytes()[63], 1);
    EXPECT_EQ(outside.Bytes()[0], 0);
    copy.SetHandedOff(1);
    copy.SetLoggedIn(0);
    client.Write(copy, true);
    std::array<std::uint8_t, 64> raw{};
    std::copy_n(outside.Bytes().begin(), 64, raw.begin());
    THandoffRecord back(raw);
    EXPECT_EQ(back.Password(), "PW1234");
    EXPECT_EQ(back.HandedOff(), 1);
    EXPECT_EQ(back.LoggedIn(), 0);
  }
  // The client did not make the block, so it leaves it for the outside program.
  EXPECT_TRUE(TSharedMemory::Exists(HandoffChannel::ChannelName(id)));
  outside.Unlink();
}

TEST(HandoffChannel, FreshChannelIsPrivateZeroedAndRemovedAtTheEnd) {
  std::string id;
  std::string name;
  {
    HandoffChannel channel(id);
    ASSERT_FALSE(id.empty());
    EXPECT_LE(id.size(), 16u);
    name = HandoffChannel::ChannelName(id);
    EXPECT_TRUE(channel.Memory().Created());
    EXPECT_TRUE(TSharedMemory::Exists(name));
    const THandoffRecord r = channel.ReadAndTakePassword();
    EXPECT_EQ(r.AccountNumber(), 0);
    // A second fresh channel never takes the same name.
    std::string other;
    HandoffChannel second(other);
    EXPECT_NE(other, id);
    // Creating a name that exists already fails.
    EXPECT_THROW(TSharedMemory(name, 64, TSharedMemory::Mode::CreateFresh), ESharedMemoryError);
  }
  EXPECT_FALSE(TSharedMemory::Exists(name));
}

TEST(HandoffChannel, HandedOverChannelIsKept) {
  std::string id;
  std::string name;
  {
    HandoffChannel channel(id);
    name = HandoffChannel::ChannelName(id);
    channel.KeepBlock();
  }
  EXPECT_TRUE(TSharedMemory::Exists(name));
  TSharedMemory(name, 64, TSharedMemory::Mode::OpenOrCreate).Unlink();
}

// A process number (modulo 100,000) that no running process has: a child that ended and was
// waited for, tried again while a running process shares its remainder.
std::uint32_t EndedProcessNumber() {
  for (;;) {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    const auto number = static_cast<std::uint32_t>(child) % 100000;
    if (!Process_AnyRunningWithId(number, 100000)) return number;
  }
}

TEST(HandoffChannel, BlocksOfEndedClientsAreRemovedAtTheNextStart) {
  const std::string tick = std::to_string(Process_Id());
  const std::string ended = tick + "." + std::to_string(EndedProcessNumber());
  const std::string endedHandedOff = tick + "1." + std::to_string(EndedProcessNumber());
  const std::string running = tick + "." + std::to_string(Process_Id() % 100000);
  const std::string outside = test::UniqueChannelId("stale");  // not a client's own identifier
  for (std::string id : {ended, endedHandedOff, running, outside}) {
    HandoffChannel channel(id);
    if (id == endedHandedOff) {
      THandoffRecord r;
      r.SetHandedOff(1);
      channel.Write(r, false);
    }
    channel.KeepBlock();
  }
  HandoffChannel::RemoveStaleBlocks();
  EXPECT_FALSE(TSharedMemory::Exists(HandoffChannel::ChannelName(ended)));
  for (const std::string& id : {endedHandedOff, running, outside}) {
    const std::string name = HandoffChannel::ChannelName(id);
    EXPECT_TRUE(TSharedMemory::Exists(name)) << id;
    TSharedMemory(name, 64, TSharedMemory::Mode::OpenOrCreate).Unlink();
  }
}

TEST(SharedMemory, SlashesInTheNameStayInOneObjectName) {
  EXPECT_EQ(TSharedMemory::ObjectName("Rezived communication ../x"), "/Rezived communication .._x");
}

}  // namespace
}  // namespace qel

#include <filesystem>

#include "platform/process.h"
#include "support/temp_install.h"

namespace qel {
namespace {

TEST(Processes, StartingNeedsAnExactPathAndEndedProgramsAreNotCounted) {
  EXPECT_FALSE(Process_Start("sh", {"-c", "true"}));  // no search path
  EXPECT_FALSE(Process_Start("/nonexistent/ReZived.Exe", {}));
  test::TempInstall install;
  install.Write("qelended", "#!/bin/sh\nexit 0\n");
  std::filesystem::permissions(install.Root() + "qelended", std::filesystem::perms::owner_all);
  ASSERT_TRUE(Process_Start(install.Root() + "qelended", {}));
  // The child ends at once and stays unreaped; an ended program has no window to count.
  Platform_Sleep(200);
  EXPECT_EQ(Process_CountByName("QELENDED.exe"), 0);
}

}  // namespace
}  // namespace qel
