// A follower's hits and misses, the own general eating from the bag, and what is drawn above a
// follower: the rising damage digits, "Miss", the hit spark, the HP bar and the speech bubble.
#include <algorithm>
#include <array>

#include "common/game_clock.h"
#include "common/game_random.h"
#include "gamebase/game_sets.h"
#include "net/msg_sender.h"
#include "render/mainrole.h"
#include "render/render_hooks.h"
#include "ui/prompt_line.h"
#include "world/combat_numbers.h"
#include "world/man.h"
#include "world/overlay_draw.h"
#include "world/pet_hooks.h"
#include "world/role.h"
#include "world/suite.h"

namespace qel {

namespace {

constexpr std::uint32_t kFeedingMs = 2000;
constexpr std::uint32_t kTextMs = 1000;
constexpr std::uint16_t kHpBarMs = 1000;
constexpr std::uint16_t kSpeechMs = 10000;
constexpr std::uint16_t kGreetingMs = 1000;
constexpr const char* kFoodGone = "\xAA\x5A\xB1\x4E\xAD\xB9\xAA\xAB\xA4\x77\xA5\xCE\xA7\xB9";  // 武將食物已用完
constexpr const char* kGreeting = "\xA7\x41\xA6\x6E";                                      // 你好


// The food a general eats, by feeding type (0 HP, 1 MP, 2 SP): two id ranges of the first pass,
// then the single items of the second and third.
struct FoodKind {
  std::uint16_t from1, to1, from2, to2, second, third;
};
constexpr std::array<FoodKind, 3> kFoods{{{29901, 29905, 29916, 29920, 65249, 65250},
                                          {29906, 29910, 29921, 29925, 65251, 65252},
                                          {29911, 29915, 29926, 29930, 65253, 65254}}};

bool ShortSceneType() {
  const int t = Render_Scene().SceneType();
  return t == 0 || t == 3 || t == 11 || t == 13;
}

// Figures whose speech sits 30 pixels higher.
bool TallFigure(std::int32_t f) {
  return (f >= 20239 && f <= 20243) || (f >= 20253 && f <= 20255) || (f >= 20263 && f <= 20265) ||
         (f >= 20272 && f <= 20274) || f == 20283 || f == 20284;
}

}  // namespace

void Tcs_Suite::ShowHit(std::int32_t damage, std::int32_t hp) {
  damage = std::clamp(damage, 0, 65535);
  hp = std::clamp(hp, 0, 65535);
  HitValue = static_cast<std::uint32_t>(damage);
  if (hp > Hp) Hp = hp;
  if (Hp - damage < 0 && Hp != 0) {
    Hp = 0;
    hp = 0;
  } else {
    Hp = hp;
  }
  DigitPics = Numbers_Digits(3, HitValue);
  DigitsOn = 1;
  DigitsTime = GameClock::Now();
  StartSpark();
  if (Kind != kGeneral || !Owner || !Owner->IsOwn() || hp == 0 || !g_Role) return;
  const std::uint32_t now = GameClock::Now();
  if (g_GeneralWindowValues) {
    if (hp >= g_GeneralWindowValues->Hp) {
      g_Role->GeneralFeeding = 0;
      g_Role->GeneralFeedingTime = 0;
    }
    g_GeneralWindowValues->Hp = static_cast<std::uint16_t>(hp);
  }
  // A feeding time that lies in the future counts as over.
  if (g_Role->GeneralFeeding &&
      (now - g_Role->GeneralFeedingTime >= kFeedingMs || static_cast<std::int32_t>(now - g_Role->GeneralFeedingTime) < 0)) {
    g_Role->GeneralFeeding = 0;
    g_Role->GeneralFeedingTime = 0;
  }
  if (!g_Role->GeneralFeeding) AutoFeed(0);
  if (Hp > 0) ShowHpBar();
}

void Tcs_Suite::ShowHpBar() {
  HpBarOn = 1;
  HpBarTime = GameClock::Now();
  HpBarMs = kHpBarMs;
}

bool Tcs_Suite::AutoFeed(int type) {
  const TGeneralWindowValues* w = g_GeneralWindowValues;
  if (!w || !g_Role || type < 0 || type > 2 || w->GetSettingValue(type) != 1) return false;
  const std::int32_t max = type == 0 ? w->MaxHp : type == 1 ? w->MaxMp : w->MaxSp;
  const std::int32_t cur = type == 0 ? w->Hp : type == 1 ? w->Mp : w->Sp;
  // Feeding starts below half.
  if (max - cur <= cur) return false;
  if (type == 0) {
    g_Role->GeneralFeeding = 1;
    g_Role->GeneralFeedingTime = GameClock::Now();
  }
  const FoodKind& food = kFoods[static_cast<std::size_t>(type)];
  const auto pass = [&](auto matches) -> int {
    for (std::size_t i = 0; i < g_Role->Bag.size(); ++i) {
      const TBagSlotRec& s = g_Role->Bag[i];
      if (s.Count > 0 && matches(s.ItemId)) return static_cast<int>(i);
    }
    return -1;
  };
  int slot = pass([&](std::uint16_t id) {
    return (id >= food.from1 && id <= food.to1) || (id >= food.from2 && id <= food.to2);
  });
  if (slot < 0) slot = pass([&](std::uint16_t id) { return id == food.second; });
  if (slot < 0) slot = pass([&](std::uint16_t id) { return id == food.third; });
  if (slot < 0) {
    PromptLine_Show(kFoodGone);
    return false;
  }
  const TBagSlotRec& s = g_Role->Bag[static_cast<std::size_t>(slot)];
  TItemRec5 one;
  one.ItemId = s.ItemId;
  one.Hi = 0;
  one.Lo = 1;
  one.Flags = s.Flags;
  if (g_MsgSender) g_MsgSender->SendItemAction(1, slot + 1, slot + 1, one);
  return true;
}

void Tcs_Suite::StartSpark() {
  SparkOn = 1;
  const THitSparkPick pick = Numbers_PickHitSpark();
  SparkSprite = pick.Sprite;
  SparkFlip = pick.Flip;
  SparkFrame = 0;
  SparkAction = 3;
  SparkDir = Facing;
  SparkFrameMs = 130;
  SparkFrameTime = GameClock::Now();
}

void Tcs_Suite::DrawEffects(std::int32_t ox, std::int32_t oy) {
  if (SparkOn) DrawSpark(ox, oy);
  if (HpBarOn) DrawHpBar(ox, oy);
}

void Tcs_Suite::DrawTexts(std::int32_t ox, std::int32_t oy) {
  const std::uint32_t now = GameClock::Now();
  if (SpeechOn) DrawSpeech(ox, oy);
  if (DigitsOn) {
    DrawDigits(ox, oy);
    if (now - DigitsTime > kTextMs) {
      DigitsOn = 0;
      DigitsTime = now;
    }
  }
  if (MissOn) {
    DrawMiss(ox, oy);
    if (now - MissTime > kTextMs) {
      MissOn = 0;
      MissTime = now;
    }
  }
}

void Tcs_Suite::DrawSpark(std::int32_t ox, std::int32_t oy) {
  if (GameClock::Now() - SparkFrameTime > SparkFrameMs) {
    ++SparkFrame;
    SparkFrameTime = GameClock::Now();
  }
  std::uint8_t frame = SparkFrame;
  if (g_Mainrole && WorkPic)
    g_Mainrole->DrawNpcToPic(X - ox, Y - oy, this, SparkSprite, SparkAction, SparkDir, frame, SparkFrames, *WorkPic,
                             SparkFlip, nullptr, 0, 0, 0, 0, 0);
  else
    SparkFrames = 1;
  SparkFrame = frame;
  if (SparkFrames <= SparkFrame + 1) SparkOn = 0;
}

void Tcs_Suite::DrawDigits(std::int32_t ox, std::int32_t oy) {
  const std::int32_t t = static_cast<std::int32_t>(std::min<std::uint32_t>((GameClock::Now() - DigitsTime) / 10, 1000));
  const std::int32_t r = std::min(t, 20);
  std::int32_t b = 0;
  if (t >= 21 && t <= 32) {
    b = t - 20;
    if (b > 6) b = 32 - t;
  }
  const auto n = static_cast<std::int32_t>(DigitPics.size());
  const std::int32_t g = 1 - ((n - 1) * 9 / 2);
  Twb_CachePicDB* cache = CachePicDB();
  if (!cache || !WorkPic) return;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t pic = DigitPics[static_cast<std::size_t>(i)];
    if (pic == -1) continue;
    const std::int32_t s = t <= 32 ? 2 * i : 0;
    const std::int32_t x = X + g + 12 * i - ox;
    const std::int32_t y = Y - 120 - oy + 20 - b - r + (t <= 26 ? s : -s);
    cache->DrawPicToPic(pic, *WorkPic, x, y, true, kOverlayKey);
  }
}

void Tcs_Suite::DrawMiss(std::int32_t ox, std::int32_t oy) {
  OverlayText(X - 17 - ox, Y - 120 - oy + 20, 0xFFFF, 0, 48, 12, "Miss", 1);
}

void Tcs_Suite::DrawHpBar(std::int32_t ox, std::int32_t oy) {
  const std::int32_t width = MaxHp == 0 ? 0 : std::clamp(Hp, 0, MaxHp) * 30 / MaxHp;
  const std::int32_t x = X - ox - 20;
  const std::int32_t y = Y - oy - (ShortSceneType() ? 80 : 100);
  OverlayPic("TimeLeftF", x, y);
  if (width > 0) OverlayPicRect("TimeYLeft", x + 1, y + 1, Rect(0, 0, width, 4), false);
  if (GameClock::Now() - HpBarTime > HpBarMs) HpBarOn = 0;
}

void Tcs_Suite::DrawSpeech(std::int32_t ox, std::int32_t oy) {
  if (SpeechText.empty()) return;
  Tcs_Man::BubbleLayout l = Tcs_Man::LayBubble(SpeechText.size());
  l.Lines = std::min(l.Lines, 4);
  std::int32_t top = Y - oy - (16 * l.Lines + 105);
  if (ShortSceneType()) top += 25;
  if (TallFigure(Figure)) top -= 30;
  // Moved in whole at the screen's edge, as a character's bubble is.
  const std::int32_t left = OverlayBubbleLeftOnScreen(X - ox - 30, l.Width);
  // A follower's bubble is drawn plainly (colour key 31), not blended as a character's.
  OverlayBubbleFrame(left, top, l.Width, l.Lines, false);
  OverlayText(left + 4, top + 5, SpeechColor, SpeechBackColor, 160, 15, SpeechText);
  const std::uint32_t now = GameClock::Now();
  if (static_cast<std::int32_t>(now - (SpeechTime + SpeechMs)) > 0) {
    SpeechOn = 0;
    SpeechTime = now;
  }
}

void Tcs_Suite::DrawLabel(std::int32_t ox, std::int32_t oy) {
  const std::int32_t x = X - ox - 20;
  std::int32_t y = Y - oy - 100;
  std::string first = std::to_string(Code), second;
  if (Kind == kPet) {
    y = Y - oy - 84;
    first = Owner ? Owner->PetName : std::string();
    if (g_PetHooks.BreedName) second = g_PetHooks.BreedName(static_cast<std::uint16_t>(Code % 1000));
    if (first.empty()) first = second;
  } else if (Kind == kGeneral || Kind == kLoiterer || Kind == kCompanion) {
    y = Y - oy - 114;
    first = Name;
  }
  // 12 pixels a byte, one 14-pixel line each.
  const auto line = [](int lx, int ly, std::uint16_t colour, const std::string& text) {
    if (!text.empty()) OverlayText(lx, ly, colour, 0, 12 * static_cast<int>(text.size()), 14, text);
  };
  line(x, y, 0xFFE0, first);
  line(x, y - 14, 0x07FF, second);
}

void Tcs_Suite::SetSpeech(const std::string& text) {
  SpeechText = text;
  if (text.empty()) return;
  SpeechColor = 2113;
  SpeechBackColor = 0;
  SpeechOn = 1;
  SpeechMs = kSpeechMs;
  SpeechTime = GameClock::Now();
}

void Tcs_Suite::SetGreeting() {
  SpeechText = kGreeting;
  SpeechColor = 65535;
  SpeechBackColor = 0;
  SpeechOn = 1;
  SpeechMs = kGreetingMs;
  SpeechTime = GameClock::Now();
}

}  // namespace qel
