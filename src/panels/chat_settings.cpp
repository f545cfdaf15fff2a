/*
 * Keeps the chat options inside the settings block behind g_GameSets and builds the colour
 * chooser's pair table. Getters and setters go straight to the block with no cached copy, so a
 * change shows at the next read. Channel functions check the index first, then whether a settings
 * object exists: getters then answer with defaults, while setters do nothing. The talk bar's
 * current channel lives in g_TalkBar, not in the block, and is only touched when that bar exists.
 */
#include "panels/chat_settings.h"

#include "gamebase/game_sets.h"
#include "panels/talk_bar.h"

namespace qel {

namespace {

constexpr std::array<TChatColours, kChatChannels> kDefaultColours{{{2047, 0},
                                                                   {63488, 65535},
                                                                   {31, 65535},
                                                                   {65535, 0},
                                                                   {63519, 65535},
                                                                   {65504, 0},
                                                                   {65028, 0},
                                                                   {2016, 0}}};

// Values must stay distinct, because pairs are filtered by value. With 22 colours, dropping one
// background and each background's own colour leaves 21 x 21 pairs, exactly the table's size;
// another count would overrun it or leave empty entries.
constexpr std::array<std::uint16_t, 22> kChooserPalette{0,     65535, 63488, 43008, 2016,  1344,  31,    21,
                                                        63519, 43029, 64853, 44373, 65504, 44384, 65028, 64512,
                                                        43680, 2047,  1397,  50712, 33808, 21130};
// The one palette colour that is never a background.
constexpr std::uint16_t kNoBackground = 65504;

bool IsChannel(int channel) { return channel >= 0 && channel < kChatChannels; }

// Each channel takes four bytes, text word first and background word two bytes later, so channel 3
// starts 12 bytes in. The index is not checked here; callers must do that.
SetsPos ColourAt(int channel) { return Tcs_GameSets::kChatColours + 4 * static_cast<std::size_t>(channel); }

}  // namespace

void ChatSettings_WriteDefaults(Tcs_GameSets& sets) {
  for (int i = 0; i < kChatChannels; ++i) {
    const auto c = static_cast<std::size_t>(i);
    sets.SetByte(chat_sets::kShowFlags + c, 1);
    sets.SetByte(chat_sets::kTalkFlags + c, 1);
    sets.SetWord(ColourAt(i), kDefaultColours[c].text);
    sets.SetWord(ColourAt(i) + 2, kDefaultColours[c].back);
  }
}

void ChatSettings_SetDefaults() {
  if (g_TalkBar) g_TalkBar->Channel = 0;
  if (g_GameSets) ChatSettings_WriteDefaults(*g_GameSets);
}

bool ChatSettings_Shown(int channel) {
  if (!IsChannel(channel)) return false;
  // Only a stored 1 counts as on; any other byte value reads as off.
  return !g_GameSets || g_GameSets->Byte(chat_sets::kShowFlags + static_cast<std::size_t>(channel)) == 1;
}

bool ChatSettings_Talks(int channel) {
  if (!IsChannel(channel)) return false;
  return !g_GameSets || g_GameSets->Byte(chat_sets::kTalkFlags + static_cast<std::size_t>(channel)) == 1;
}

TChatColours ChatSettings_Colours(int channel) {
  if (!IsChannel(channel)) return {};
  if (!g_GameSets) return kDefaultColours[static_cast<std::size_t>(channel)];
  const auto [text, back] = g_GameSets->ChatColours(channel);
  return {text, back};
}

void ChatSettings_SetShown(int channel, bool on) {
  if (IsChannel(channel) && g_GameSets)
    g_GameSets->SetByte(chat_sets::kShowFlags + static_cast<std::size_t>(channel), on ? 1 : 0);
}

void ChatSettings_SetTalks(int channel, bool on) {
  if (IsChannel(channel) && g_GameSets)
    g_GameSets->SetByte(chat_sets::kTalkFlags + static_cast<std::size_t>(channel), on ? 1 : 0);
}

void ChatSettings_SetColours(int channel, TChatColours colours) {
  if (!IsChannel(channel) || !g_GameSets) return;
  g_GameSets->SetWord(ColourAt(channel), colours.text);
  g_GameSets->SetWord(ColourAt(channel) + 2, colours.back);
}

TChatArea ChatSettings_Area() {
  // The default top is 600 - 27 - 227 = 346.
  const TChatArea fallback{0, 600 - 27 - kChatDefaultHeight, kChatDefaultHeight};
  if (!g_GameSets) return fallback;
  // An unusable height also discards the stored left and top, so a saved place takes effect only
  // with a height of 93 to 572.
  const std::int32_t h = g_GameSets->Word(chat_sets::kHeight);
  // A block without a chat layout yet: the window above the chat bar's left end.
  if (h < 93 || h > 572) return fallback;
  return {g_GameSets->Int32(chat_sets::kAreaLeft), g_GameSets->Int32(chat_sets::kAreaTop), h};
}

void ChatSettings_SetPlace(std::int32_t left, std::int32_t top) {
  if (!g_GameSets) return;
  g_GameSets->SetInt32(chat_sets::kAreaLeft, left);
  g_GameSets->SetInt32(chat_sets::kAreaTop, top);
}

void ChatSettings_SetHeight(std::int32_t height) {
  // Stores the low 16 bits unchecked; -1 becomes 65535, which ChatSettings_Area then rejects.
  if (g_GameSets) g_GameSets->SetWord(chat_sets::kHeight, static_cast<std::uint16_t>(height));
}

bool ChatSettings_TalkMode() { return g_GameSets && g_GameSets->Byte(chat_sets::kInputMode) != 0; }

bool ChatSettings_FilterOn() { return g_GameSets && g_GameSets->Byte(chat_sets::kBadWordFilter) != 0; }

void ChatChannel_FirstTalking() {
  if (!g_TalkBar) return;
  for (int i = 0; i < kChatChannels; ++i) {
    // Without settings every channel talks, so channel 0 wins.
    if (ChatSettings_Talks(i)) {
      g_TalkBar->Channel = static_cast<std::uint8_t>(i);
      return;
    }
  }
}

const std::array<TChatColours, kChatColourEntries>& ChatColorTable() {
  // Built once on the first call. Entry 21 * row + column holds a pair: entry 0 is text 65535 on
  // 0, entry 21 is text 0 on 65535.
  static const std::array<TChatColours, kChatColourEntries> table = [] {
    std::array<TChatColours, kChatColourEntries> t{};
    std::size_t e = 0;
    for (std::uint16_t back : kChooserPalette) {
      if (back == kNoBackground) continue;
      for (std::uint16_t text : kChooserPalette)
        if (text != back) t[e++] = {text, back};
    }
    return t;
  }();
  return table;
}

}  // namespace qel
