/*
 * Keeps the pointer to the installed hooks and falls back on an object whose methods answer no,
 * empty or zero, so senders can call SenderHooks() without a null test.
 */
#include "net/sender_hooks.h"

namespace qel {

namespace {

TSenderHooks* g_SenderHooks = nullptr;

}  // namespace

bool TSenderHooks::WalkCellBlocked(int, int) { return false; }
void TSenderHooks::OwnPositionReported() {}
bool TSenderHooks::OwnCharacterIsStaff() { return false; }
std::vector<std::int32_t> TSenderHooks::SayReceivers() { return {}; }
std::vector<std::string> TSenderHooks::FriendChatReceivers() { return {}; }
bool TSenderHooks::LuckPassword(std::string&) { return false; }
std::array<std::uint8_t, 10> TSenderHooks::DisplaySwitches() { return {}; }
void TSenderHooks::ItemUseRequested(std::uint16_t) {}
bool TSenderHooks::WorkCommandDropped(int) { return false; }

// Just the pointer is kept, so the caller's object must live until it is replaced here.
void SenderHooks_Install(TSenderHooks* hooks) { g_SenderHooks = hooks; }

TSenderHooks& SenderHooks() {
  static TSenderHooks none;
  return g_SenderHooks ? *g_SenderHooks : none;
}

}  // namespace qel
