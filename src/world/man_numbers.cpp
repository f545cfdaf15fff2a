// Floating combat numbers over men: the classic digits that rise and bounce, and the queue of
// numbers that fly along the curve; the own character's hit points and the automatic healing
// check ride along with the hits.
#include <algorithm>
#include <string>

#include "common/game_clock.h"
#include "common/game_random.h"
#include "gamebase/assisted_practice.h"
#include "items/auto_item_form.h"
#include "panels/short_cut_form.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/overlay_draw.h"
#include "world/role.h"

namespace qel {

namespace {

// Queue kinds.
constexpr std::uint8_t kQueueHit = 1, kQueueSeries = 2, kQueueStrong = 3, kQueueMiss = 4, kQueueSecond = 5,
                       kQueueHeal = 6, kQueueSeriesHp = 7;
// Classic digit families: "wn", "rn", "pn", "yn".
constexpr int kWhiteDigits = 0, kRedDigits = 1, kPinkDigits = 2, kYellowDigits = 3;
// Sized digit families: "ok_rb", "ok_ya" and "ok_wn" from size 2; "bn" has one size.
constexpr int kSizedRb = 22, kSizedYa = 26, kSizedWn = 30, kBlueDigits = 4;

// Unsigned subtraction keeps the elapsed time right when the millisecond counter wraps past zero.
// A stamp later than the clock would come out as a huge age rather than a negative one.
std::uint32_t SinceMs(std::uint32_t stamp) { return GameClock::Now() - stamp; }

// The own character's hit points after a hit, never below 0.
void SetOwnHp(std::int32_t hp) {
  // The upper bound matters as much as the lower one: without it the cast would turn 65536 into 0.
  if (g_Role) g_Role->SetHP(static_cast<std::uint16_t>(std::clamp(hp, 0, 65535)));
}

// The automatic supply for the hit points; with assisted practice on it runs once more and, when
// that run uses nothing at half the hit points or below, heals from the first shortcut.
void AutoHealingCheck() {
  // A missing supply form also skips the assisted run below, although AutoHealing_Run itself can
  // work without that form.
  if (!g_Role || !g_AutoItemForm) return;
  g_AutoItemForm->TryAutoUse(g_Role->Hp, g_Role->MaxHp, 1);
  if (AssistedPracticeOn) AutoHealing_Run();
}

// The left offset of a number, at 9 pixels a digit, although the callers set the digits 12 apart.
// Three digits give 1 - 27 / 2 = -12, so they start at -12, 0 and 12 from the man's X.
std::int32_t CentreOfDigits(std::size_t digits) { return 1 - static_cast<std::int32_t>(9 * digits) / 2; }

// The bounce of the classic hit digits at step c of 10 ms.
std::int32_t Bounce(std::int32_t c) {
  // The lift climbs from 1 to 6 over steps 21 to 26, then falls from 5 to 0 over steps 27 to 32,
  // so the two ranges join without a jump.
  if (c >= 21 && c <= 26) return c - 20;
  if (c >= 27 && c <= 32) return 32 - c;
  return 0;
}

}  // namespace

void AutoHealing_Run() {
  if (!g_Role) return;
  const bool used = g_AutoItemForm && g_AutoItemForm->TryAutoUse(g_Role->Hp, g_Role->MaxHp, 1);
  // The half is a whole-number division: with 101 maximum hit points the limit is 50, so 51 does
  // nothing and 50 goes on to the shortcut.
  if (used || g_Role->Hp > g_Role->MaxHp / 2 || !g_ShortCutForm) return;
  if (TSe_ShortCutBtn* first = g_ShortCutForm->Button(0)) first->DoDblClick();
}

// ---- Entry points ----

bool Tcs_Man::QueuedStyle() const {
  // Mode 2 queues only the own man's numbers, modes 3 and 4 those of other men too. In the
  // remaining modes the classic displays draw.
  const int mode = Numbers_DisplayMode();
  return IsOwn() ? mode >= 2 && mode <= 4 : mode == 3 || mode == 4;
}

void Tcs_Man::QueueNumber(std::uint8_t kind, std::int32_t value, std::uint8_t position) {
  FloatNumbers_Push(NumberQueue, kind, value, position);
}

// Single kinds take their number from value and ignore series; the two series kinds do the
// reverse, and a null series adds nothing.
void Tcs_Man::QueueNumbers(std::uint8_t kind, const std::vector<TMultiHit>* series, std::int32_t value) {
  switch (kind) {
    case kQueueHit:
    case kQueueStrong:
    case kQueueSecond:
    case kQueueHeal:
      if (value > 0) QueueNumber(kind, value, 0);
      break;
    case kQueueMiss:
      // A miss carries a fixed 100 in place of the caller's value, so the test for positive values
      // does not apply to it.
      QueueNumber(kind, 100, 0);
      break;
    case kQueueSeries:
    case kQueueSeriesHp:
      if (series)
        for (const TMultiHit& h : *series)
          if (h.Damage != 0) QueueNumber(kind, h.Damage, 0);
      break;
    default:
      break;
  }
  // Set even when nothing was pushed; DrawNumberQueue clears it again once FloatNumbers_Draw
  // returns false.
  QueueOn = 1;
}

// Kinds other than 1 and 2 queue nothing but still start the classic number, the spark and the own
// character's update.
void Tcs_Man::ShowHit(int kind, std::int16_t damage, std::int16_t hp, std::int16_t maxHp, bool updateOwn) {
  if (kind == 1) QueueNumbers(StrongHit ? kQueueStrong : kQueueHit, nullptr, damage);
  else if (kind == 2) QueueNumbers(kQueueSecond, nullptr, damage);
  HitValue = static_cast<std::uint16_t>(damage);
  HP = hp;
  MaxHP = static_cast<std::uint16_t>(maxHp);
  HitDigits = Numbers_Digits(StrongHit ? kPinkDigits : IsOwn() ? kWhiteDigits : kYellowDigits, HitValue);
  // Cleared only after both the queue kind and the digit family have read it; clearing it sooner
  // would show a strong hit as a plain one.
  StrongHit = 0;
  if (IsOwn() && g_Role) {
    g_Role->SetLastDamage(damage);
    if (updateOwn) {
      SetOwnHp(hp);
      g_Role->SetMaxHp(static_cast<std::uint16_t>(maxHp));
    }
    // This follows the writes above so that the check sees the new hit points. With updateOwn
    // false it works on the values the role already holds.
    AutoHealingCheck();
  }
  HitOn = 1;
  StartHitSpark();
  HitTime = GameClock::Now();
}

// No remaining hit points come with this call, so the own character's are worked out by
// subtraction, and another man's HP field stays as it was.
void Tcs_Man::ShowDamage(std::int32_t damage) {
  QueueNumbers(StrongHit ? kQueueStrong : kQueueHit, nullptr, damage);
  HitValue = static_cast<std::uint32_t>(damage);
  HitDigits = Numbers_Digits(kWhiteDigits, HitValue);
  if (IsOwn() && g_Role) {
    // The subtraction is done in 32 bits so that it can pass below zero: 30 hit points less 50
    // give -20, which SetOwnHp turns into 0.
    SetOwnHp(std::int32_t{g_Role->Hp} - damage);
    AutoHealingCheck();
  }
  HitOn = 1;
  StartHitSpark();
  HitTime = GameClock::Now();
}

// The splash has its own value, digits and timer, so it can be on screen together with a number
// from ShowHit without replacing it.
void Tcs_Man::ShowSplashHit(std::int16_t damage, std::int16_t hp, std::int16_t maxHp, bool updateOwn) {
  QueueNumbers(StrongHit ? kQueueStrong : kQueueHit, nullptr, damage);
  SplashValue = static_cast<std::uint16_t>(damage);
  HP = hp;
  MaxHP = static_cast<std::uint16_t>(maxHp);
  SplashDigits = Numbers_Digits(IsOwn() ? kRedDigits : kPinkDigits, SplashValue);
  if (IsOwn() && g_Role) {
    g_Role->SetLastDamage(damage);
    if (updateOwn) {
      SetOwnHp(hp);
      g_Role->SetMaxHp(static_cast<std::uint16_t>(maxHp));
    }
  }
  // An odd draw sends the number drifting left, an even one right. The side is chosen once here so
  // that it stays the same from frame to frame.
  SplashLeft = GameRandom::Below(100) % 2 == 1 ? 1 : 0;
  SplashOn = 1;
  SplashTime = GameClock::Now();
}

void Tcs_Man::ShowSteedHit(std::int16_t damage) {
  if (RideKind != 3) return;
  QueueNumbers(StrongHit ? kQueueStrong : kQueueHit, nullptr, damage);
  SteedHitDigits = Numbers_Digits(IsOwn() ? kRedDigits : kPinkDigits, static_cast<std::uint16_t>(damage));
  SteedHitOn = 1;
  SteedHitTime = GameClock::Now();
  // The bars are opened for 1500 ms only while the steed has hit points; DrawSteedBars switches
  // them off when that time has passed.
  if (IsOwn() && g_Role && g_Role->Steed.hp != 0) {
    SteedBarOn = 1;
    SteedBarTime = GameClock::Now();
    SteedBarMs = 1500;
  }
}

void Tcs_Man::ShowMiss() {
  QueueNumbers(kQueueMiss, nullptr, 100);
  MissOn = 1;
  MissTime = GameClock::Now();
}

void Tcs_Man::ShowMultiHit(std::string& payload) {
  MultiHits = MultiHit_Read(payload, true);
  QueueNumbers(kQueueSeries, &MultiHits, 0);
  ComboTotal = 0;
  for (const TMultiHit& h : MultiHits) ComboTotal += h.Damage;
  MultiOn = 1;
  MultiTime = GameClock::Now();
}

// Mode 0 queues the entries one by one, mode 1 queues their sum as a single strong number, and
// other modes leave the queue's entries alone. The classic series starts in every case.
void Tcs_Man::ShowMultiHitWithHp(std::string& payload, int mode) {
  // The floated series may not carry negative values; the summed one reports -1 for an unknown
  // value.
  MultiHits = MultiHit_Read(payload, mode == 0);
  ComboTotal = 0;
  for (const TMultiHit& h : MultiHits) ComboTotal += h.Damage;
  if (mode == 0) QueueNumbers(kQueueSeriesHp, &MultiHits, 0);
  else if (mode == 1) QueueNumbers(kQueueStrong, nullptr, static_cast<std::int32_t>(ComboTotal));
  if (IsOwn() && g_Role && !MultiHits.empty()) {
    // Only the last entry is used because its values stand at the end of the series.
    const TMultiHit& last = MultiHits.back();
    // The test for -1 has to come before SetOwnHp, which would otherwise clamp the unknown value
    // to 0 hit points.
    if (last.Hp != -1) SetOwnHp(last.Hp);
    if (last.MaxHp != -1) g_Role->SetMaxHp(static_cast<std::uint16_t>(std::clamp(last.MaxHp, 0, 65535)));
  }
  MultiOn = 1;
  MultiTime = GameClock::Now();
}

// ---- Drawing ----

void Tcs_Man::DrawHitNumber(std::int32_t viewX, std::int32_t viewY) {
  const auto c = static_cast<std::int32_t>(SinceMs(HitTime) / 10);
  const std::int32_t rise = std::min(c, 20), bounce = Bounce(c);
  // HitDX is shared with DrawMultiHits, so each of them sets it anew before use.
  HitDX = CentreOfDigits(HitDigits.size());
  for (std::size_t i = 0; i < HitDigits.size(); ++i) {
    const auto n = static_cast<std::int32_t>(i);
    // Later digits trail 2 pixels lower each up to step 26, swing the same amount higher until
    // step 32, then line up. At step 26 the second digit stands at 15 - 20 - 6 + 2 = -9 from Y +
    // HitDY.
    const std::int32_t s = c <= 26 ? 2 * n : c <= 32 ? -2 * n : 0;
    Numbers_DrawPic(HitDigits[i], X - viewX + HitDX + 12 * n, Y - viewY + HitDY + 15 - rise - bounce + s);
  }
}

void Tcs_Man::DrawHitTowardSteed(std::int32_t viewX, std::int32_t viewY) {
  const std::uint32_t since = SinceMs(HitTime);
  std::int32_t steedX = 0, steedY = 0;
  if (SteedPoint(steedX, steedY)) {
    // Over the whole display time the digits travel from the man to just above his steed.
    const auto c = static_cast<std::int32_t>(since / 10);
    // Multiplying before dividing keeps the path smooth. With Y 300 and steedY 320 the digits have
    // moved down 30 pixels at c = 50 and 60 at c = 100, one second after the hit.
    const std::int32_t y = Y + SplashDY - (Y - steedY - 40) * c / 100 - viewY;
    for (std::size_t i = 0; i < HitDigits.size(); ++i)
      Numbers_DrawPic(HitDigits[i], X + 12 * static_cast<std::int32_t>(i) - (X - steedX) * c / 100 - viewX, y);
    DrawSteedHpBars(viewX, viewY);
    return;
  }
  // Without a steed point, a man of ride kind 3 gets digits that sink one pixel every 25 ms, with
  // the steed's bar beside him.
  if (RideKind != 3 || !g_Role) return;
  const auto c = static_cast<std::int32_t>(since / 25);
  const auto digits = static_cast<std::int32_t>(HitDigits.size());
  for (std::int32_t i = 0; i < digits; ++i)
    Numbers_DrawPic(HitDigits[static_cast<std::size_t>(i)], X - 1 + (9 * digits) / 2 + 12 * i - viewX, Y + SplashDY + c - viewY);
  const Tmo_SRData& steed = g_Role->Steed;
  OverlayPic("TimeSRLeftF", X - viewX - 20, Y - viewY - 15);
  // A zero maximum would divide by zero, so the bar then stays empty. Otherwise the fill is up to
  // 30 pixels wide: 50 of 200 gives 7.
  if (steed.hpMax != 0)
    OverlayPicRect("TimeLeft", X - viewX - 19, Y - viewY - 14, Rect(0, 0, 30 * steed.hp / steed.hpMax, 4), false);
}

void Tcs_Man::DrawSplashNumber(std::int32_t viewX, std::int32_t viewY) {
  const auto c = static_cast<std::int32_t>(SinceMs(SplashTime) / 10);
  const std::int32_t r = std::min(c, 26);
  SplashDX = CentreOfDigits(SplashDigits.size());
  // The sideways drift is quick during the rise and slow after it: 8 pixels at step 26, and 8 + 3
  // = 11 at step 56.
  std::int32_t drift = r / 3 + (c > 26 ? (c - 26) / 10 : 0);
  if (SplashLeft) drift = -drift;
  // The shake of 0 to 4 pixels starts only when the rise has stopped at 26.
  const std::int32_t shake = c > 26 ? c % 5 : 0;
  for (std::size_t i = 0; i < SplashDigits.size(); ++i)
    Numbers_DrawPic(SplashDigits[i], X + SplashDX + 12 * static_cast<std::int32_t>(i) + drift - viewX,
                    Y + SplashDY - r + 15 - viewY + shake);
}

void Tcs_Man::DrawMultiHits(std::int32_t viewX, std::int32_t viewY) {
  const auto c = static_cast<std::int32_t>(SinceMs(MultiTime) / 10);
  for (std::size_t i = 0; i < MultiHits.size(); ++i) {
    const auto n = static_cast<std::int32_t>(i);
    // Entries start 200 ms apart and last one second each, so the third (n = 2) shows from 400 ms
    // up to 1400 ms.
    if (c < 20 * n || c >= 20 * n + 100) continue;
    const std::vector<std::int32_t> digits = Numbers_Digits(kPinkDigits, MultiHits[i].Damage);
    HitDX = CentreOfDigits(digits.size());
    std::int32_t h = c / 3 - (20 * n) / 3;
    // Past 15 pixels the drift grows by half. For n = 1 at c = 70 it is 23 - 6 = 17, which becomes
    // 25.
    if (h > 15 || h < -15) h += h / 2;
    const std::int32_t x = X + HitDX + h - viewX, y = Y - 60 - (c - 20 * n) - viewY;
    if (MultiHits[i].Damage == 0) {
      Numbers_DrawMiss(x, y);
      continue;
    }
    for (std::size_t k = 0; k < digits.size(); ++k) Numbers_DrawPic(digits[k], x + 12 * static_cast<std::int32_t>(k), y);
  }
}

void Tcs_Man::DrawSteedHitNumber(std::int32_t viewX, std::int32_t viewY) {
  const auto c = static_cast<std::int32_t>(SinceMs(SteedHitTime) / 20);
  // The number starts 15 pixels low, climbs one pixel every 20 ms and rests after 300 ms.
  const std::int32_t y = Y - 60 - viewY + (c <= 15 ? 15 - c : 0);
  for (std::size_t i = 0; i < SteedHitDigits.size(); ++i)
    Numbers_DrawPic(SteedHitDigits[i], X - 10 + 12 * static_cast<std::int32_t>(i) - viewX, y);
}

void Tcs_Man::DrawMissText(std::int32_t viewX, std::int32_t viewY) { Numbers_DrawMiss(X - 17 - viewX, Y + MissDY + 15 - viewY); }

void Tcs_Man::DrawNumberQueue(std::int32_t viewX, std::int32_t viewY) {
  TFloatLook look;
  look.Mode = Numbers_DisplayMode();
  look.ArcLeft = Direction <= 4;
  look.ShownMs = 2001;
  look.Style = [](std::uint8_t kind) {
    switch (kind) {
      case kQueueStrong: return TFloatStyle::Strong;
      case kQueueMiss: return TFloatStyle::Miss;
      case kQueueSecond: return TFloatStyle::Grow;
      case kQueueHeal: return TFloatStyle::GrowAlways;
      default: return TFloatStyle::Plain;
    }
  };
  const bool own = IsOwn();
  look.Family = [own](std::uint8_t kind, int size) {
    // Each sized family has four consecutive numbers for sizes 2 to 5, so the clamp keeps the
    // result inside its own family: size 3 for the own man gives 30 + 1 = 31.
    const int s = std::clamp(size, 2, 5) - 2;
    // Tested before the own man's case, so healing has the same digits on everyone.
    if (kind == kQueueHeal) return kBlueDigits;
    if (own) return kSizedWn + s;
    return (kind == kQueueStrong || kind == kQueueSeriesHp ? kSizedRb : kSizedYa) + s;
  };
  if (!FloatNumbers_Draw(NumberQueue, X, Y, viewX, viewY, look)) QueueOn = 0;
}

void Tcs_Man::DrawNumbers(std::int32_t viewX, std::int32_t viewY) {
  const bool queued = QueuedStyle();
  const std::uint32_t now = GameClock::Now();
  // Each classic display draws unless the queue shows the numbers; its time runs either way.
  auto run = [&](std::uint8_t& on, std::uint32_t& start, std::uint32_t lifetime, auto draw) {
    if (!on) return;
    if (!queued) (this->*draw)(viewX, viewY);
    // The age is tested after drawing, so a display is drawn once more in the frame that ends it.
    if (SinceMs(start) > lifetime) {
      on = 0;
      start = now;
    }
  };
  run(MissOn, MissTime, MissMs, &Tcs_Man::DrawMissText);
  // While the own steed takes the own man's wounds (its skill 24 in effect) his hits go to it.
  const bool towardSteed = IsOwn() && g_Role && g_Role->Steed.skillActive[23] != 0;
  run(HitOn, HitTime, NumberMs, towardSteed ? &Tcs_Man::DrawHitTowardSteed : &Tcs_Man::DrawHitNumber);
  run(SplashOn, SplashTime, NumberMs, &Tcs_Man::DrawSplashNumber);
  const auto entries = static_cast<std::int32_t>(MultiHits.size());
  // Each entry after the first adds 200 ms, so three entries give NumberMs + 200. The floor of 0
  // keeps a negative result from becoming a huge unsigned lifetime.
  run(MultiOn, MultiTime, static_cast<std::uint32_t>(std::max<std::int32_t>(NumberMs + 200 * (entries - 1) - 200, 0)),
      &Tcs_Man::DrawMultiHits);
  run(SteedHitOn, SteedHitTime, NumberMs, &Tcs_Man::DrawSteedHitNumber);
  // While the classic style is in use the queue is not drawn and QueueOn stays set, so a change of
  // display mode can pick it up again.
  if (QueueOn && queued) DrawNumberQueue(viewX, viewY);
}

}  // namespace qel
