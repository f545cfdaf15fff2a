// What is drawn over a war steed besides its figure: the damage digits of a hit, area-hit numbers,
// "Miss" and the own steed's bars.
#include <array>
#include <string>

#include "common/game_clock.h"
#include "common/game_random.h"
#include "net/msg_fields.h"
#include "pets/special_ride.h"
#include "pets/sr_forms.h"
#include "media/plain_pic.h"
#include "render/mainrole.h"
#include "render/role_arrays.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"
#include "world/combat_numbers.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/overlay_draw.h"
#include "world/role.h"

namespace qel {

namespace {

// Age limit in milliseconds for both the damage digits and the "Miss" mark. Each is drawn before
// its age is tested, so even after a long stall it appears at least once.
constexpr std::uint32_t kOverlayMs = 500;
constexpr int kBarWidth = 30;

// The difference is taken in unsigned 32-bit arithmetic, so the age stays right when the clock
// wraps past zero after the stamp was set.
std::uint32_t Since(std::uint32_t stamp) { return GameClock::Now() - stamp; }

// Digit i lands step * i to the right and tilt * i lower, so the number can slope. With step 12
// and tilt 2 the third digit stands 24 pixels right of and 4 below the first.
void Digits(const std::string& text, int family, std::int32_t x, std::int32_t y, std::int32_t step, std::int32_t tilt) {
  for (std::size_t i = 0; i < text.size(); ++i)
    Numbers_DrawPic(Ui_DigitPicture(family, static_cast<int>(i), text), x + step * static_cast<std::int32_t>(i),
                    y + tilt * static_cast<std::int32_t>(i));
}

}  // namespace

// Only records the hit and its time; DrawNumbers animates it later from LastDamage and
// DigitsStamp. The hp goes into the role's record for the own steed alone, and for another
// character's steed it is ignored.
void Tmo_SpecialRide::ShowDamage(std::uint16_t damage, std::uint16_t hp) {
  const std::uint32_t now = GameClock::Now();
  IdleStamp = now;
  LastDamage = damage;
  if (IsOwn() && g_Role) {
    g_Role->Steed.hp = hp;
    StartHitEffect();
    // The record is written above before this call, so the bars open with the new hp. A hit that
    // leaves hp at zero does not start them.
    if (hp != 0) ShowHpBars();
  }
  DigitsShown = 1;
  DigitsStamp = now;
}

// Reads a count byte, then a word and two longs for each hit. The reads take their fields from the
// payload one after another, so their order must match the message. The previous list is dropped,
// even if its numbers are still in flight.
void Tmo_SpecialRide::ShowAreaHits(std::string& payload) {
  const std::uint32_t now = GameClock::Now();
  IdleStamp = now;
  SplashHits.clear();
  // A byte count of word values adds up to at most 255 * 65535 = 16711425, which fits 32 bits.
  std::int32_t total = 0;
  for (int n = Msg_ReadByte(payload); n > 0; --n) {
    TAreaHit hit;
    hit.Value = Msg_ReadWord(payload);
    hit.A = static_cast<std::uint32_t>(Msg_ReadLong(payload));
    hit.B = static_cast<std::uint32_t>(Msg_ReadLong(payload));
    total += hit.Value;
    SplashHits.push_back(hit);
  }
  // The owner gets the sum, while the single values stay in SplashHits to be drawn one by one. No
  // hp comes with this message, so the bars below show the record as it stands.
  if (Owner) Owner->LastDamage = total;
  if (IsOwn() && g_Role) {
    StartHitEffect();
    if (g_Role->Steed.hp != 0) ShowHpBars();
  }
  SplashShown = 1;
  SplashStamp = now;
}

void Tmo_SpecialRide::ShowMiss() {
  MissShown = 1;
  MissStamp = GameClock::Now();
}

// Starts or restarts the 1500 ms display. Whose steed it is gets tested when drawing, in
// DrawHpBars.
void Tmo_SpecialRide::ShowHpBars() {
  HpBarShown = 1;
  HpBarStamp = GameClock::Now();
  HpBarTime = 1500;
}

// Restarts the spark from frame 0 even if one is still running. The direction is copied here, so a
// steed that turns during the effect does not turn the spark with it.
void Tmo_SpecialRide::StartHitEffect() {
  const THitSparkPick pick = Numbers_PickHitSpark();
  EffectOn = 1;
  EffectCode = pick.Sprite;
  EffectMapped = pick.Flip;
  EffectFrame = 0;
  EffectAction = 3;
  EffectDirection = Direction;
  EffectFrameMs = 130;
  EffectStamp = GameClock::Now();
}

void Tmo_SpecialRide::DrawHitEffect(std::int32_t vx, std::int32_t vy) {
  // Advances by at most one frame per call, so slow drawing stretches the effect instead of
  // skipping pictures.
  if (Since(EffectStamp) > EffectFrameMs) {
    ++EffectFrame;
    EffectStamp = GameClock::Now();
  }
  std::uint8_t frame = EffectFrame;
  // With nothing to draw on, a length of one frame makes the test at the end switch the effect off
  // at once.
  if (g_Mainrole && WorkPic)
    g_Mainrole->DrawNpcToPic(X - vx, Y - vy, this, EffectCode, EffectAction, EffectDirection, frame, EffectFrames,
                             *WorkPic, 0, nullptr, 0, 0, 0, 0, 0);
  else
    EffectFrames = 1;
  EffectFrame = frame;
  // With EffectFrames at 4, the effect is switched off in the call that reaches frame 3.
  if (EffectFrames <= EffectFrame + 1) EffectOn = 0;
}

// Without a sprite slot nothing is drawn and no frame or flag moves on, so a started effect waits
// until there is a slot.
void Tmo_SpecialRide::DrawEffects(std::int32_t vx, std::int32_t vy) {
  if (SpriteSlot < 0) return;
  if (EffectOn) DrawHitEffect(vx, vy);
  if (HpBarShown) DrawHpBars(vx, vy, false);
}

void Tmo_SpecialRide::DrawHpBars(std::int32_t vx, std::int32_t vy, bool always) {
  // The bars show the own steed's record, so another character's steed never shows them.
  if ((!always && !IsOwn()) || !g_Role) return;
  const Tmo_SRData& r = g_Role->Steed;
  const std::int32_t left = X - vx - 20, base = Y - vy;
  const auto bar = [&](std::int32_t row, const char* fill, int value, int maximum) {
    // Integer scaling to 30 pixels: 45 of 60 gives 22. A maximum of zero gives an empty bar
    // instead of a division by zero.
    const int width = maximum == 0 ? 0 : value * kBarWidth / maximum;
    OverlayPic("TimeSRLeftF", left, base + row);
    if (width > 0) OverlayPicRect(fill, left + 1, base + row + 1, Rect(0, 0, width, 4), false);
  };
  bar(-115, "TimeLeft", r.hp, r.hpMax);
  bar(-109, "TimeBLeft", r.mp, r.mpMax);
  bar(-103, "TimeYLeft", r.sp, r.spMax);
  if (Since(HpBarStamp) > HpBarTime) HpBarShown = 0;
}

// Needs an owner that the man manager can still find by its id. The name is centred by counting 8
// pixels a byte: ten bytes start 43 pixels left of the steed. The own steed's bars come along
// regardless of HpBarShown.
void Tmo_SpecialRide::DrawLabel(std::int32_t vx, std::int32_t vy) {
  if (!Owner || !g_ManManager || g_ManManager->FindManById(Owner->CharId) < 0) return;
  const bool own = IsOwn();
  const std::string name = own ? (g_Role ? g_Role->Steed.name : std::string()) : Owner->SteedName;
  const auto length = static_cast<std::int32_t>(name.size());
  OverlayText(X - vx - 3 - 4 * length, Y - vy - 132, own ? 0xFFE0 : 0x07FF, 0, 200, 16, name, 0);
  if (own) DrawHpBars(vx, vy, true);
}

void Tmo_SpecialRide::DrawNumbers(std::int32_t vx, std::int32_t vy) {
  if (SpriteSlot < 0) return;
  if (DigitsShown) {
    // Time runs in steps of 10 ms. The digits climb 20 pixels in 200 ms (d), hop up to 6 more and
    // back by step 32 (c), and slope down to the right, then up, then lie level (w). At step 30, d
    // is 20, c is 2 and w is -2.
    const auto t = static_cast<std::int32_t>(Since(DigitsStamp) / 10);
    const std::int32_t d = t <= 20 ? t : 20;
    const std::int32_t c = t >= 21 && t <= 26 ? t - 20 : t >= 27 && t <= 32 ? 32 - t : 0;
    const std::int32_t w = t <= 26 ? 2 : t <= 32 ? -2 : 0;
    const std::string text = std::to_string(LastDamage);
    const auto n = static_cast<std::int32_t>(text.size());
    Digits(text, 1, X + 1 - ((n - 1) * 9) / 2 - vx, Y - 120 - vy + 20 - d - c, 12, w);
    if (Since(DigitsStamp) > kOverlayMs) DigitsShown = 0;
  }
  if (SplashShown) {
    const auto t = static_cast<std::int32_t>(Since(SplashStamp) / 10);
    for (std::size_t i = 0; i < SplashHits.size(); ++i) {
      const auto k = static_cast<std::int32_t>(i);
      // Hit k starts 200 ms after the one before and stays for 1000 ms, so hit 2 is seen from 400
      // to 1399 ms and neighbours overlap.
      if (t < 20 * k || t >= 20 * k + 100) continue;
      const std::string text = std::to_string(SplashHits[i].Value);
      SplashOffset = 1 - (static_cast<std::int32_t>(text.size()) * 9) / 2;
      // Sideways drift of about one pixel per 30 ms, half as much again beyond 15: for the first
      // hit, step 48 gives 16 + 8 = 24.
      std::int32_t e = t / 3 - (20 * k) / 3;
      if (e > 15 || e < -15) e += e / 2;
      const std::int32_t rise = t - 20 * k;
      if (SplashHits[i].Value == 0) {
        Numbers_DrawMiss(X + SplashOffset - vx + e, Y - 60 - vy - rise);
      } else {
        Digits(text, 2, X + SplashOffset - vx + e, Y - 60 - vy - rise, 12, 0);
      }
    }
    // The hit effect over the numbers; a steed whose effect never started has none to draw.
    if (EffectCode != 0) DrawHitEffect(vx, vy);
    // Signed 64-bit on purpose of the arithmetic below: an empty list gives n - 1 = -1, and the
    // limit may go negative, which ends the display at the first draw. Three hits give SplashTime
    // + 200.
    const auto n = static_cast<std::int64_t>(SplashHits.size());
    if (static_cast<std::int64_t>(Since(SplashStamp)) > static_cast<std::int64_t>(SplashTime) + 200 * (n - 1) - 200)
      SplashShown = 0;
  }
  if (MissShown) {
    Numbers_DrawMiss(X - vx - 8, Y - 130 - vy + 15);
    if (Since(MissStamp) > kOverlayMs) MissShown = 0;
  }
}

}  // namespace qel
