#pragma once
// The chat settings kept in the per-character settings block: for each of the eight talk channels
// (0 public, 1 team, 2 city, 3 private, 4 faction, 5 friends, 6 sworn brothers, 7 whisper) whether
// its lines are shown, whether the chat bar's channel button offers it, and its text and
// background colours; the chat area's place; and the 441 colour pairs of the colour chooser.
// Without a settings object every channel is shown and talks in its default colours.
#include "gamebase/settings_layout.h"
#include <array>
#include <cstddef>
#include <cstdint>

namespace qel {

class Tcs_GameSets;

inline constexpr int kChatChannels = 8;
// The staff channel the chat bar can talk on besides the eight.
inline constexpr int kChatStaffChannel = 8;

namespace chat_sets {
constexpr SetsPos kShowFlags = SetsLayout::kChatShowFlags;  // 8 bytes
constexpr SetsPos kTalkFlags = SetsLayout::kChatTalkFlags;  // 8 bytes
constexpr SetsPos kAreaLeft = SetsLayout::kChatX;           // signed 32-bit
constexpr SetsPos kAreaTop = SetsLayout::kChatY;            // signed 32-bit
constexpr SetsPos kHeight = SetsLayout::kChatHeight;        // unsigned 16-bit
constexpr SetsPos kInputMode = SetsLayout::kChatInputMode;  // 1 talk mode, 0 hot-key mode
constexpr SetsPos kBadWordFilter = SetsLayout::kBadWordFilter;
}  // namespace chat_sets

struct TChatColours {
  std::uint16_t text = 0;
  std::uint16_t back = 0;
  bool operator==(const TChatColours&) const = default;
};

// The defaults of the chat settings: every channel shown and talking, the default colours, and
// the chat bar back on the public channel.
void ChatSettings_SetDefaults();
// The same for one settings block (the settings object's own defaults call it).
void ChatSettings_WriteDefaults(Tcs_GameSets& sets);

// Channel 0..7; any other channel is neither shown nor talking and has no colours.
bool ChatSettings_Shown(int channel);
bool ChatSettings_Talks(int channel);
TChatColours ChatSettings_Colours(int channel);
void ChatSettings_SetShown(int channel, bool on);
void ChatSettings_SetTalks(int channel, bool on);
void ChatSettings_SetColours(int channel, TChatColours colours);

// The chat area shared by the chat window, the contact window and the rumour log. A height the
// chat window cannot take (outside 93..572, as in a block without a layout yet) gives the default
// area: 227 high, at the left edge above the chat bar.
struct TChatArea {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t height = 0;
};
inline constexpr std::int32_t kChatDefaultHeight = 227;
TChatArea ChatSettings_Area();
void ChatSettings_SetPlace(std::int32_t left, std::int32_t top);
void ChatSettings_SetHeight(std::int32_t height);
// The chat-input mode byte (1 every key goes to the chat bar).
bool ChatSettings_TalkMode();
bool ChatSettings_FilterOn();

// The chat bar's channel becomes the lowest channel whose talk flag is set; nothing when none is.
void ChatChannel_FirstTalking();

// The colour chooser's pairs: 21 backgrounds of 21 text colours each.
inline constexpr int kChatColourRows = 21;
inline constexpr int kChatColourEntries = kChatColourRows * kChatColourRows;
const std::array<TChatColours, kChatColourEntries>& ChatColorTable();

}  // namespace qel
