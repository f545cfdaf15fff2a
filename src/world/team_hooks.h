#pragma once
// What the team commands and the mouse on a man ask of the chat bar and the prompt line, which sit
// above the world model; the game installs the answers at start-up. Uninstalled, each does nothing.
#include <cstdint>
#include <functional>
#include <string>

namespace qel {

struct TTeamHooks {
  // The chat bar's whisper partner becomes the character (channel 3), the chat window shows
  // "交談對象為<name>" and the chat bar's editor gets the focus.
  void (*WhisperTo)(std::uint32_t number, const std::string& name) = nullptr;
  // A yes/no question on the prompt line carrying a value back to the answer.
  void (*AskOnPromptLine)(const std::string& question, std::int32_t value,
                          std::function<void(bool yes, std::int32_t value)> answer) = nullptr;
  // The current map's shown name: its place, else its city, else its region.
  std::string (*MapName)() = nullptr;
  // The player-action window for a character number.
  void (*OpenPlayerMenu)(std::uint32_t number) = nullptr;
};
inline constinit TTeamHooks g_TeamHooks{};

}  // namespace qel
