#pragma once
// The fixture of the sender tests: a captured game link with a key block applied, the own
// character and the other global objects installed for the test's life, and a runner for tables
// of expected messages.
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "net/msg_sender.h"
#include "support/link_capture.h"
#include "world/role.h"

namespace qel::test {

// Sets a global reference for the life of the scope and restores the previous one.
template <typename T>
class ScopedGlobal {
 public:
  ScopedGlobal(T*& ref, T* value) : ref_(ref), previous_(ref) { ref_ = value; }
  ~ScopedGlobal() { ref_ = previous_; }
  ScopedGlobal(const ScopedGlobal&) = delete;
  ScopedGlobal& operator=(const ScopedGlobal&) = delete;

 private:
  T*& ref_;
  T* previous_;
};

// In expected messages: 0..255 are bytes, Chk(n) stands for the u16 check value of formula n over
// the fixture's key block, kSecond for the current second of the system clock.
constexpr int Chk(int n) { return -n; }
constexpr int kSecond = -100;

using Expected = std::vector<int>;

struct SenderCase {
  const char* name;
  std::function<void(Tcs_MsgSender&)> send;
  std::vector<Expected> messages;  // in order; empty = nothing is sent
};

// The item record used by the tables: id 0x1234, bytes 5, 6, 7.
inline constexpr TItemRec5 kItem{0x1234, 5, 6, 7};
#define QEL_ITEM_BYTES 0x34, 0x12, 5, 6, 7

class SendersTest : public ::testing::Test {
 protected:
  SendersTest();

  // The message bytes of an expected list.
  std::string Expand(const Expected& expected, int second);
  // Runs every case of a table and compares what reached the link.
  void RunTable(std::span<const SenderCase> table);
  // The one message sent since the last call (empty when none; fails when more than one).
  std::string One();
  std::string Bytes(std::initializer_list<int> bytes) { return Expand(bytes, 0); }

  LinkCapture link;
  Tcs_MsgSender sender;
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
};

}  // namespace qel::test
