// Hits, misses and damage numbers over NPCs in the five display modes, and their hit-point bar.
#include <algorithm>
#include <string>

#include "common/game_clock.h"
#include "common/game_random.h"
#include "common/rect.h"
#include "media/cache_pic_db.h"
#include "media/plain_pic.h"
#include "render/mainrole.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "shell/scene_ctrl.h"
#include "ui/menu_handler.h"
#include "world/fresh_manager.h"
#include "world/man_effects.h"
#include "world/npc.h"
#include "world/npc_manager.h"
#include "world/role.h"

namespace qel {

namespace {

// Digit families of the classic displays: normal, and emphasised, area and series hits.
constexpr int kNpcDigits = 1, kNpcStrongDigits = 2;
// Entry kinds of the floating list.
// The missile an NPC shoots.
constexpr std::int32_t kNpcMissile = 50001;
constexpr std::uint8_t kFloatHit = 1, kFloatSeries = 2, kFloatStrong = 3, kFloatMiss = 4, kFloatResult = 5;

// The difference is taken in unsigned 32 bits, so a stamp made shortly before the clock wraps to
// zero still gives the short elapsed time.
std::uint32_t Since(std::uint32_t stamp) { return GameClock::Now() - stamp; }

TFloatLook NpcLook(int mode, bool arcLeft) {
  TFloatLook look;
  look.Mode = mode;
  look.ArcLeft = arcLeft;
  look.Style = [](std::uint8_t kind) {
    switch (kind) {
      case kFloatStrong: return TFloatStyle::Strong;
      case kFloatMiss: return TFloatStyle::Miss;
      case kFloatResult: return TFloatStyle::Grow;
      default: return TFloatStyle::Plain;
    }
  };
  // Kinds 1 and 5 in the first sized family, 2 and 3 in the second.
  look.Family = [](std::uint8_t kind, int size) {
    // The size is held to 2..5, so hits and results use families 18..21 and the other kinds,
    // misses included, 22..25; a strong hit of size 3 gives 22 + 3 - 2 = 23.
    return (kind == kFloatHit || kind == kFloatResult ? 18 : 22) + std::clamp(size, 2, 5) - 2;
  };
  return look;
}

// The digits of a classic display, i from the left.
void DrawClassicDigits(const std::vector<std::int32_t>& digits, std::int32_t x, std::int32_t y,
                       const std::function<std::int32_t(int i)>& dy) {
  for (std::size_t i = 0; i < digits.size(); ++i)
    Numbers_DrawPic(digits[i], x + 12 * static_cast<std::int32_t>(i), y + dy(static_cast<int>(i)));
}

// A hit restarts the mover's running animation and holds a walking mover for five steps.
void StaggerMover(CNpc* m) {
  // A mover already on its first frame is left alone, and then it is not held in its walk either.
  if (!m || m->Frame == 0) return;
  m->Frame = 0;
  if (m->Action == 1) m->PauseCounter = 5;
}

// The offset that centres a number on the NPC, counting 9 pixels a digit: three digits give 1 - 27
// / 2 = -12.
std::int32_t CentreOf(std::size_t digits) { return 1 - static_cast<std::int32_t>(9 * digits) / 2; }

}  // namespace

// ---- Showing a report ----

void Tcs_Npc::PushFloatNumber(std::uint8_t kind, std::int32_t value, std::uint8_t index) {
  FloatNumbers_Push(FloatNumbers, kind, value, index);
}

void Tcs_Npc::AddFloatNumbers(std::uint8_t kind, const std::vector<TMultiHit>* series, std::int32_t value) {
  switch (kind) {
    case kFloatHit:
    case kFloatStrong:
    case kFloatResult:
      if (value > 0) PushFloatNumber(kind, value, 0);
      break;
    case kFloatSeries:
      if (series) {
        std::uint8_t position = 0;
        for (const TMultiHit& h : *series) {
          // The position also counts hits without damage, so each entry keeps its place in the
          // series: damages 5, 0, 7 are pushed with positions 1 and 3.
          ++position;
          if (h.Damage != 0) PushFloatNumber(kFloatSeries, h.Damage, position);
        }
      }
      break;
    case kFloatMiss:
      PushFloatNumber(kFloatMiss, 100, 0);
      break;
    case 7:  // an area hit
      if (value > 0) PushFloatNumber(kFloatSeries, value, 1);
      break;
    default:
      break;
  }
  // This is set even when nothing was pushed, as for zero damage; DrawFloatNumbers clears it once
  // the list reports nothing to draw.
  FloatShown = 1;
  FloatStamp = GameClock::Now();
}

void Tcs_Npc::ShowHit(int kind, std::uint16_t damage, std::int32_t hp, std::int32_t maxHp, bool hpGiven) {
  // A kind outside 1..3 gives entry 0: no floating number is added, but the classic digits, the
  // stagger and the reaction below still happen.
  const std::uint8_t entry = kind == 1 ? (NextHitEmphasised ? kFloatStrong : kFloatHit)
                             : kind == 2 ? kFloatResult
                             : kind == 3 ? kFloatStrong
                                         : 0;
  if (entry != 0) AddFloatNumbers(entry, nullptr, damage);
  StaggerMover(Mover());
  HitValue = damage;
  HitDigits = Numbers_Digits(NextHitEmphasised ? kNpcStrongDigits : kNpcDigits, damage);
  // The flag is cleared only after both the entry kind and the digit family were chosen from it,
  // so the emphasis covers exactly one hit.
  NextHitEmphasised = 0;
  if (hpGiven) {
    // Reports normally only lower the hit points. A higher value is taken when none is known yet
    // (0) or when it crosses half of the maximum: with 100 at most and 40 held, 60 is taken but 45
    // is ignored.
    if (Hp == 0 || Hp >= hp)
      Hp = hp;
    else if (maxHp != 0 && maxHp / 2 > Hp && maxHp / 2 < hp)
      Hp = hp;
    MaxHp = maxHp;
  }
  HitShown = 1;
  HitStamp = GameClock::Now();
  StartHitReaction();
  if (Hp > 0) ShowHpBar();
}

// Unlike ShowHit, this takes the reported hit points as they are, leaves MaxHp alone and does not
// bring up the bar.
void Tcs_Npc::ShowDamage(std::int32_t damage, std::int32_t hp, bool hpGiven) {
  AddFloatNumbers(NextHitEmphasised ? kFloatStrong : kFloatHit, nullptr, damage);
  StaggerMover(Mover());
  HitValue = static_cast<std::uint32_t>(damage);
  HitDigits = Numbers_Digits(NextHitEmphasised ? kNpcStrongDigits : kNpcDigits, HitValue);
  NextHitEmphasised = 0;
  if (hpGiven) Hp = hp;
  HitShown = 1;
  HitStamp = GameClock::Now();
  StartHitReaction();
}

// A splash has its own digits, flag and stamp, so it can run beside an ordinary hit. It neither
// staggers the mover nor uses up NextHitEmphasised.
void Tcs_Npc::ShowSplashHit(std::int32_t damage, std::int32_t hp, std::int32_t maxHp, bool hpGiven) {
  AddFloatNumbers(7, nullptr, damage);
  SplashValue = static_cast<std::uint32_t>(damage);
  SplashDigits = Numbers_Digits(kNpcStrongDigits, SplashValue);
  if (hpGiven) {
    Hp = hp;
    MaxHp = maxHp;
  }
  SplashDrift = GameRandom::Below(100) % 2 == 1 ? 1 : 0;
  SplashShown = 1;
  SplashStamp = GameClock::Now();
}

void Tcs_Npc::ShowMultiHit(std::string& payload) {
  MultiHits = MultiHit_Read(payload, false);
  AddFloatNumbers(kFloatSeries, &MultiHits, 0);
  // Only the maximum is taken here; Hp follows hit by hit in DrawOverlay while the series runs.
  if (!MultiHits.empty()) MaxHp = MultiHits.back().MaxHp;
  MultiShown = 1;
  MultiStamp = GameClock::Now();
}

void Tcs_Npc::ShowMiss() {
  AddFloatNumbers(kFloatMiss, nullptr, 0);
  MissShown = 1;
  MissStamp = GameClock::Now();
}

void Tcs_Npc::ShowHpBar() {
  HpBarOn = 1;
  HpBarStamp = GameClock::Now();
  HpBarDuration = 500;
}

// ---- Drawing ----

void Tcs_Npc::DrawUnder(std::int32_t viewX, std::int32_t viewY) {
  if (ReactionOn) DrawHitReaction(viewX, viewY);
  if (HpBarOn) DrawHpBar(viewX, viewY);
}

void Tcs_Npc::DrawHitReaction(std::int32_t viewX, std::int32_t viewY) {
  // At most one frame is advanced per draw, however late the draw comes, so no frame is skipped
  // here.
  if (Since(ReactionStamp) > ReactionFrameMs) {
    ++ReactionFrame;
    ReactionStamp = GameClock::Now();
  }
  std::uint8_t frame = ReactionFrame;
  // Without a drawer or a work picture the frame count becomes 1, which makes the closing test
  // true for any frame and ends the reaction.
  if (g_Mainrole && WorkPic)
    g_Mainrole->DrawNpcToPic(X - viewX, Y - viewY, this, static_cast<std::int32_t>(ReactionEffect), ReactionMode,
                             ReactionFacing, frame, ReactionFrames, *WorkPic, ReactionBlend, nullptr, 0, 0, 0, 0, 0);
  else
    ReactionFrames = 1;
  ReactionFrame = frame;
  if (ReactionFrames <= ReactionFrame + 1) ReactionOn = 0;
}

void Tcs_Npc::DrawHpBar(std::int32_t viewX, std::int32_t viewY) {
  const std::uint8_t scene = CurrentSceneType();
  const bool shortScene = scene == 0 || scene == 3 || scene == 11 || scene == 13;
  const std::int32_t x = X - viewX - 20, y = Y - viewY - (shortScene ? 80 : 100);
  Numbers_DrawPic(Ui_Shared().timeLeftF, x, y);
  if (MaxHp != 0 && WorkPic && Ui_Shared().timeLeft >= 0) {
    // Hp is clamped first, so the fill never exceeds its 30 pixels: 50 of 200 gives 7. Very low
    // values round to 0 (5 of 200) and draw no fill, only the frame.
    const std::int32_t width = std::clamp(Hp, 0, MaxHp) * 30 / MaxHp;
    if (width > 0 && CachePicDB())
      CachePicDB()->DrawPicRectToPic(Ui_Shared().timeLeft, *WorkPic, x + 1, y + 1, Rect(0, 0, width, 4), true, 31,
                                     false);
  }
  if (Since(HpBarStamp) > HpBarDuration) HpBarOn = 0;
}

void Tcs_Npc::DrawFloatNumbers(std::int32_t viewX, std::int32_t viewY) {
  const int mode = Numbers_DisplayMode();
  // The numbers arc away from the own character: to the left when it stands to the right of the
  // NPC.
  const bool arcLeft = g_Role && g_Role->PosX > X;
  if (!FloatNumbers_Draw(FloatNumbers, X, Y, viewX, viewY, NpcLook(mode, arcLeft))) FloatShown = 0;
}

void Tcs_Npc::DrawOverlay(std::int32_t viewX, std::int32_t viewY) {
  // Outside the classic mode the digits are not drawn, yet each timer below still runs out and
  // clears its flag; the floating list shows the numbers there.
  const bool classic = Numbers_DisplayMode() == 0;
  const std::uint32_t now = GameClock::Now();
  const std::int32_t sx = X - viewX, sy = Y - viewY;
  if (MissShown) {
    MissDx = -17;
    MissDy = -120;
    if (classic) Numbers_DrawMiss(sx + MissDx, sy + MissDy);
    if (Since(MissStamp) > MissDuration) {
      MissShown = 0;
      MissStamp = now;
    }
  }
  if (HitShown) {
    if (classic) {
      // In steps of 8 clock units the digits rise 20 pixels by step 20, climb 6 more by step 26
      // and fall back by step 32, so their height goes from -100 to -120, -126 and -120 again.
      const auto t = static_cast<std::int32_t>(Since(HitStamp) / 8);
      const std::int32_t rise = std::min(t, 20);
      const std::int32_t bounce = t >= 21 && t <= 26 ? t - 20 : t >= 27 && t <= 32 ? 32 - t : 0;
      DigitDx = CentreOf(HitDigits.size());
      // The value stays in the field after the hit, and the splash digits below take their height
      // from it too.
      DigitDy = -120;
      DrawClassicDigits(HitDigits, sx + DigitDx, sy + DigitDy + 20 - rise - bounce, [t](int i) {
        // Up to step 26 each digit hangs 2 pixels lower than the one to its left, in steps 27 to
        // 32 the slant is reversed, and afterwards the row is level.
        const std::int32_t stagger = t <= 32 ? 2 * i : 0;
        return t <= 26 ? stagger : -stagger;
      });
    }
    if (Since(HitStamp) > DigitDuration) {
      HitShown = 0;
      HitStamp = now;
    }
  }
  if (SplashShown) {
    if (classic) {
      const auto t = static_cast<std::int32_t>(Since(SplashStamp) / 10);
      const std::int32_t rise = std::min(t, 26);
      // The sideways drift reaches 8 pixels at step 26 and then grows by one every ten steps: step
      // 46 gives 8 + 2 = 10.
      std::int32_t drift = rise / 3 + (t > 26 ? (t - 26) / 10 : 0);
      if (SplashDrift) drift = -drift;
      const std::int32_t shake = t > 26 ? t % 5 : 0;
      DrawClassicDigits(SplashDigits, sx + CentreOf(SplashDigits.size()) + drift, sy + DigitDy + 50 - rise + shake,
                        [](int) { return 0; });
    }
    if (Since(SplashStamp) > DigitDuration) {
      SplashShown = 0;
      SplashStamp = now;
    }
  }
  if (MultiShown) {
    const auto count = static_cast<std::int32_t>(MultiHits.size());
    // Each hit after the first adds 200 to the running time, so three hits last DigitDuration +
    // 200.
    const std::uint32_t length = 200u * static_cast<std::uint32_t>(std::max(count - 1, 0)) + DigitDuration - 200u;
    const auto t = static_cast<std::int32_t>(Since(MultiStamp) / 10);
    if (classic) {
      for (std::int32_t k = 0; k < count; ++k) {
        // Hit k starts at step 20k and stays for 100 steps of 10 clock units, so up to five
        // overlap; at step 50 hits 0, 1 and 2 show.
        if (t < 20 * k || t >= 20 * k + 100) continue;
        const TMultiHit& hit = MultiHits[static_cast<std::size_t>(k)];
        // Each number drifts one pixel in three steps, mirrored for facings below 4. Past 15
        // pixels half the distance is added, so it jumps outward: 16 becomes 24.
        std::int32_t side = t / 3 - (20 * k) / 3;
        if (Facing < 4) side = 1 - side;
        if (side > 15 || side < -15) side += side / 2;
        const std::vector<std::int32_t> digits = Numbers_Digits(kNpcStrongDigits, hit.Damage);
        const std::int32_t x = sx + CentreOf(digits.size()) + side, y = sy - 60 - (t - 20 * k);
        if (hit.Damage == 0) Numbers_DrawMiss(x, y);
        else DrawClassicDigits(digits, x, y, [](int) { return 0; });
      }
    }
    // The hit points step down with the series in every mode.
    if (count > 0) {
      // The running time is shared evenly among the hits; the minimum of 1 keeps the division
      // below from dividing by zero.
      const std::uint32_t step = std::max<std::uint32_t>(length / static_cast<std::uint32_t>(count), 1);
      const std::uint32_t j = Since(MultiStamp) / step;
      if (j < static_cast<std::uint32_t>(count)) {
        const std::int32_t hp = MultiHits[j].Hp;
        // A later entry with more hit points does not raise the bar again, unless Hp is 0.
        if (Hp == 0 || Hp >= hp) Hp = hp;
      }
      // The bar is drawn for the whole series, whether or not HpBarOn is set.
      DrawHpBar(viewX, viewY);
    }
    if (Since(MultiStamp) > length) {
      MultiShown = 0;
      MultiStamp = now;
    }
  }
  if (FloatShown && !classic) DrawFloatNumbers(viewX, viewY);
  if (SpeechOn) DrawSpeech(viewX, viewY);
  DrawEmotion(viewX, viewY);
  DrawStatusIcon(viewX, viewY);
  if (GetLightKind() != 0) DrawLight(viewX, viewY);
}

// ---- Tcs_NpcManager ----

void Tcs_NpcManager::DrawAll(int viewX, int viewY) {
  // Removed NPCs leave empty slots below the high-water mark, hence the null test.
  for (int i = 0; i < HighWater; ++i)
    if (Tcs_Npc* n = GetNpc(i)) n->DrawUnder(viewX, viewY);
}

void Tcs_NpcManager::StartNpcEffect(std::uint32_t key, std::uint16_t itemId) {
  Tcs_Npc* npc = NpcByKey(key);
  if (!npc) return;
  std::int32_t first = 0, second = 0;
  // The lookup fills two effects, and only the second is started on the NPC.
  Effect_ForWeaponClass(itemId, first, second);
  npc->StartEffect(second, 0, false);
}

void Tcs_NpcManager::ShowProjectile(std::uint32_t key, TObject* character, std::int32_t x, std::int32_t y) {
  Tcs_Npc* npc = NpcByKey(key);
  if (npc && g_FreshManager) g_FreshManager->StartEffect(kNpcMissile, npc, character, 1, 1, x, y, 130, 0, 0, 1);
}

void Tcs_NpcManager::DrawOverlays(int viewX, int viewY) {
  // This pass also changes state: it ends expired numbers and steps the hit points through a
  // series, so both stand still while it is not called.
  for (int i = 0; i < HighWater; ++i)
    if (Tcs_Npc* n = GetNpc(i)) n->DrawOverlay(viewX, viewY);
}

}  // namespace qel
