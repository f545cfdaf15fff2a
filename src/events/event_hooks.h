#pragma once
// What the event actions and messages ask of the game's shell, installed at start-up: the
// features behind the game password, the names of places and battles, the small save file, the
// coin awards and the game password's state. Without them those actions do nothing and the names
// are empty.
#include <cstdint>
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
  // True when the historic battles cannot be joined: the install's battle file, which names them,
  // is damaged.
  bool (*battlesRefused)() = nullptr;
  // Writes an integer key of the game's small save file (save\gamepar.ini).
  void (*writeGamePar)(int key, std::int32_t value) = nullptr;
  // Records a coin award for a character.
  void (*coinAward)(std::uint32_t characterNumber, int count) = nullptr;
  // The server's word on the game password: kind 1 its use setting, kind 2 the result of the
  // password window's last request.
  void (*shopPassword)(int kind, int value) = nullptr;
  // An event's weather: 1..4 a storm of level 0..3, 5..8 the event weather of that kind, above 10
  // the weather ends.
  void (*eventWeather)(int kind) = nullptr;
  // A map picture variant of layer 1 (ground) or 2 (objects): mode 0 at once, 1 at the next entry.
  void (*mapVariant)(int layer, int variant, int mode) = nullptr;
  // A walk-in event reached its step: the scene's held-button walk ends and the own character's
  // walk target goes.
  void (*endWalkIn)() = nullptr;
  // The talk window closed: the new-character mark it consumes is cleared.
  void (*talkClosed)() = nullptr;
};
inline constinit TEventShellHooks g_EventShellHooks{};

}  // namespace qel
