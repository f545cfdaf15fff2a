#pragma once
// Automatic reconnection as the work windows see it: the stage controller's reconnection flag and
// the password of its hand-off record. Both belong to the shell, which installs these hooks at
// start-up; without them the flag reads as off and nothing is kept. The password is held in the
// stage controller's memory only and never written to a file.
#include <string_view>

namespace qel {

struct TReconnectHooks {
  bool (*Armed)() = nullptr;
  void (*SetArmed)(bool armed) = nullptr;
  // The hand-off record's password: the text as typed (cut to 16 bytes), or empty to forget it.
  void (*SetPassword)(std::string_view text) = nullptr;
  // The work part of the hand-off record is cleared: nothing is resumed after a reconnection.
  void (*ClearWork)() = nullptr;
};

inline constinit TReconnectHooks g_ReconnectHooks{};

inline bool Reconnect_Armed() {
  return g_ReconnectHooks.Armed && g_ReconnectHooks.Armed();
}
inline void Reconnect_SetArmed(bool armed) {
  if (g_ReconnectHooks.SetArmed) g_ReconnectHooks.SetArmed(armed);
}
inline void Reconnect_SetPassword(std::string_view text) {
  if (g_ReconnectHooks.SetPassword) g_ReconnectHooks.SetPassword(text);
}
inline void Reconnect_ClearWork() {
  if (g_ReconnectHooks.ClearWork) g_ReconnectHooks.ClearWork();
}

}  // namespace qel
