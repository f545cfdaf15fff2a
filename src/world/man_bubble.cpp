// Emotion bubbles over men and NPCs: the server's bubble codes and the eight pictures an emotion
// plays.
#include <array>
#include <string>
#include <string_view>

#include "common/game_clock.h"
#include "shell/shell_globals.h"
#include "ui/ui_draw.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/npc.h"
#include "world/npc_manager.h"

namespace qel {

namespace {

constexpr std::array<std::string_view, 8> kBubbleGroup0{"chnl124", "chnl106", "chnl142", "chnl250",
                                                        "chnl079", "chnl197", "chnl167", "chnl118"};
constexpr std::array<std::string_view, 11> kBubbleGroup1{"chnl185", "chnl067", "chnl130", "chnl047",
                                                         "chnl154", "chnl209", "chnl203", "chnl092",
                                                         "chnl148", "chnl179", "chnl073"};
constexpr std::array<std::string_view, 4> kBubbleGroup2{"chnl136", "chnl160", "chnl244", "chnl053"};
constexpr std::array<std::string_view, 7> kBubbleGroup3{"chnl173", "chnl256", "chnl085", "chnl237",
                                                        "chnl191", "chnl060", "chnl098"};

// Entry n (from 1) of group g (0..3); empty beyond the group.
std::string_view BubbleEntry(int g, int n) {
  auto pick = [n](const auto& group) -> std::string_view {
    return n >= 1 && n <= static_cast<int>(group.size()) ? group[static_cast<std::size_t>(n - 1)]
                                                         : std::string_view();
  };
  switch (g) {
    case 0:
      return pick(kBubbleGroup0);
    case 1:
      return pick(kBubbleGroup1);
    case 2:
      return pick(kBubbleGroup2);
    default:
      return pick(kBubbleGroup3);
  }
}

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

void Man_ShowBubble(std::int64_t id, int code, int kind) {
  Tcs_Man* man = nullptr;
  Tcs_Npc* npc = nullptr;
  if (kind == 0) {
    if (g_NpcManager && id >= 0 && id <= 0xFFFF)
      npc = g_NpcManager->GetNpc(g_NpcManager->FindNpcByKey(static_cast<std::uint32_t>(id)));
    if (!npc || npc->EmotionOn) return;
  } else {
    if (g_ManManager && id >= 0 && id <= 0xFFFFFFFF)
      man = g_ManManager->GetMan(g_ManManager->FindManById(static_cast<std::uint32_t>(id)));
    if (!man || man->EmotionOn) return;
  }
  const int group = code / 50, entry = code % 50;
  if (group <= 3) {
    const std::string_view name = BubbleEntry(group, entry);
    if (name.empty()) return;
    if (man)
      man->EmotionCode = std::string(name);
    else
      npc->EmotionName = std::string(name);
  }
  if (man)
    man->StartEmotion(1);
  else
    npc->SetEmotion(true);
}

}  // namespace qel
