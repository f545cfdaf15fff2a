#pragma once
// What the event actions and messages ask of the game's shell, installed at start-up: the
// features behind the game password and the names of places. Without them those actions do
// nothing and the names are empty.
#include <string>

namespace qel {

struct TEventShellHooks {
  // Opens a feature behind the game password (1 first slot machine, 2 item shop, ...).
  void (*openLockedFeature)(int kind) = nullptr;
  // The password window in setMode when no password is set, else in lockedMode.
  void (*showPasswordWindow)(int setMode, int lockedMode) = nullptr;
  // The place name of a map number.
  std::string (*placeName)(int map) = nullptr;
  // The name of a historic battle (numbered from 1); empty when the battle file lacks it.
  std::string (*battleName)(int battle) = nullptr;
};
inline constinit TEventShellHooks g_EventShellHooks{};

}  // namespace qel
