// Emotions over men and NPCs: the eight pictures an emotion plays.
#include <array>
#include <string>
#include <string_view>

#include "common/game_clock.h"
#include "common/settings.h"
#include "gamebase/shell_globals.h"
#include "ui/ui_draw.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/npc.h"
#include "world/npc_manager.h"

namespace qel {

namespace {

// The number written in characters first..last (from 1) of a name; 0 when they are no number.
int BubbleNumberAt(std::string_view name, std::size_t first, std::size_t last) {
  if (name.size() < first) return 0;
  int n = 0;
  for (std::size_t i = first - 1; i < last && i < name.size(); ++i) {
    const char c = name[i];
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

// "chnl" and the number, with a "0" before a number of fewer than three digits.
std::string ChannelPicture(int n) {
  std::string digits = std::to_string(n);
  if (digits.size() < 3) digits.insert(0, "0");
  return "chnl" + digits;
}

// The eight pictures of an emotion: the two opening frames, then six frames of the code.
std::vector<std::int32_t> EmotionFrames(std::string_view code, bool npc) {
  std::vector<std::int32_t> pics{Ui_FindPicId("b_emotionstart1"), Ui_FindPicId("b_emotionstart2")};
  for (int i = 1; i <= 6; ++i) {
    std::string name;
    if (npc || (!code.empty() && code[0] == 'c'))
      name = ChannelPicture(BubbleNumberAt(code, 5, 7) + i);
    else if (!code.empty() && code[0] == 'b')
      name = "b" + std::to_string(BubbleNumberAt(code, 2, 5) + i - 1);
    else
      name = std::string(code.substr(0, 1));
    pics.push_back(Ui_FindPicId(name));
  }
  return pics;
}

}  // namespace

void Tcs_Man::StartEmotion(std::uint8_t on) {
  if (!Shell().DisplayCanDraw) return;
  EmotionOn = on;
  if (on == 0) return;
  EmotionStart = GameClock::Now();
  EmotionRepeats = 0;
  EmotionPics = EmotionFrames(EmotionCode, false);
}

void Tcs_Npc::SetEmotion(bool on) {
  EmotionOn = on ? 1 : 0;
  if (!on) return;
  EmotionStamp = GameClock::Now();
  EmotionLoops = 0;
  EmotionPictures = EmotionFrames(EmotionName, true);
}

void Tcs_Npc::ShowEmote(int n) {
  const auto& bubbles = GetSettings().npcEmoteBubbles;
  if (n == 0) {
    SetEmotion(false);
    return;
  }
  if (n < 1 || n > static_cast<int>(bubbles.size())) return;
  EmotionName = ChannelPicture(bubbles[static_cast<std::size_t>(n - 1)]);
  SetEmotion(true);
}

}  // namespace qel
