// The frame a player sees in a busy battle against the same client's frame in a busy village, in
// the same run: the whole client, headless, logged into the practice world, each repetition one
// 20 ms frame of its main loop (the world tick with the received messages, the game stage's
// picture with the war map's passes, the lighting, the small map and the war overlay, every
// window of the overlay list, the hover texts, the cursor and the flip into the display).
//
// The battle: four armies of four units in sight, marching between two points and taking blows
// (floating numbers), 300 map animations, 50 tracked missiles in flight, sixteen fires with their
// ground and smoke (four of them over everything), with the platoon windows, the command bar, the
// head-up strip, the chat and the prompt line open and the mouse resting on an enemy unit (its
// men and name over it). Whatever ends during a repetition (a unit that arrived, a missile that
// landed, an animation that ran out) is set going again before the next one, outside the timing.
// The village: the practice village with 200 walking figures and 50 effects around the own
// character, the mouse on the map. The peer: a plain memcpy of the frame's bytes (800 x 600 x 2).
//
// Register order matters (one client runs both scenes: the village first, then the battle); run
// with --benchmark_repetitions=N and read the medians.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "bench_main.h"
#include "common/game_clock.h"
#include "demo_sprites.h"
#include "net/msg_sender.h"
#include "render/map_view.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "render/up_obj.h"
#include "shell/login_install.h"
#include "gamebase/shell_globals.h"
#include "net/commute.h"
#include "shell/stage_ctrl.h"
#include "support/client_run.h"
#include "support/demo_map.h"
#include "support/event_windows_demo.h"
#include "support/event_writers.h"
#include "support/headless.h"
#include "support/practice_war.h"
#include "support/practice_world.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "war/war_ctrl.h"
#include "war/war_fires.h"
#include "war/war_man_manager.h"
#include "war/war_role.h"
#include "world/man_manager.h"
#include "world/npc_manager.h"
#include "world/role.h"

namespace {

using namespace qel;
using War = test::PracticeWar;

constexpr int kW = 800, kH = 600;
constexpr int kAnimations = 300, kMissiles = 50, kFires = 16;
constexpr int kFigures = 200, kEffects = 50;
// The battle's armies stand around this map point, the view's top left corner at kView.
constexpr std::int32_t kCentreX = 800, kCentreY = 600;
constexpr std::int32_t kViewX = kCentreX - kW / 2, kViewY = kCentreY - kH / 2;

class Client : public test::ClientRun {
 public:
  Client() {
    Shell() = ShellGlobals{};
    test::WriteLoginInstall(env.install);
    for (const auto& [path, data] : test::DemoMap_Files()) env.install.Write(path, data);
    for (const auto& [path, data] : test::PracticeWorld_NpcTableFiles()) env.install.Write(path, data);
    for (const auto& [path, data] : demo::DemoSpriteFiles()) env.install.Write(path, data);
    for (const auto& [path, data] : test::PracticeWorld_ItemFiles()) env.install.Write(path, data);
    for (const auto& [path, data] : test::PracticeWar_InstallFiles()) env.install.Write(path, data);
    const test::DemoEventArchives events = test::EventArchive_Demo(test::DemoMapInfo::kMapNumber);
    env.install.Write("dat/evt1.mrg", events.evt1);
    env.install.Write("dat/evt2.mrg", events.evt2);
    env.install.Write("pic/events01.mrg", test::EventWindowPictureArchive());
    UsePracticeServer();
    if (!StartClient()) Fail("the client did not start");
    Click(100, 116);
    Click(306 + 19, 552 + 11);
    Login("TN32", "pass1");
    if (!RunUntil([] {
          return g_StageCtrl && g_StageCtrl->CurrentStage == Tcs_StageCtrl::kGame && g_Role && g_ManManager &&
                 g_ManManager->GetOwnMan();
        }, 1500))
      Fail("the practice world was not entered");
    Frames(50);
    if (g_MessageForm && g_MessageForm->Visible) g_MessageForm->SetVisible(false);
  }
  ~Client() { EndClient(); }

  static void Fail(const char* why) {
    std::fprintf(stderr, "war_frame: %s (stage %d)\n", why, g_StageCtrl ? static_cast<int>(g_StageCtrl->CurrentStage) : -1);
    std::_Exit(1);
  }

  // One frame of the client's main loop, as its frame timer runs it.
  void TimedFrame() {
    env.clock.Advance(20);
    if (g_Commute) g_Commute->PollSocket();
    form->DXTimer1Timer();
  }

  // ---- the village ----
  void MakeVillageBusy() {
    std::mt19937 rng(7);
    const std::int32_t x0 = g_Role->PosX - kW / 2, y0 = g_Role->PosY - kH / 2;
    for (int i = 0; i < kFigures; ++i) {
      const int slot = g_ArrayRole->AddOrUpdate(nullptr, 900000 + i, 1,
                                                {x0 + static_cast<int>(20 + rng() % 760), y0 + static_cast<int>(40 + rng() % 540)},
                                                4, 0);
      if (slot < 0) continue;
      CRole& m = *g_ArrayRole->At(slot);
      m.LookClass = (1 + i % 4) * 10 + 1 + (i / 4) % 6;
      m.SetPos(m.GetPos(), static_cast<std::uint8_t>(i % 8), static_cast<std::uint8_t>(i % 2));
    }
    for (int i = 0; i < kEffects; ++i) {
      const int slot = g_ArrayNpc->AddOrUpdate(nullptr, 950000 + i, 0, 1, 0, 0, 0,
                                               {x0 + static_cast<int>(40 + rng() % 720), y0 + static_cast<int>(60 + rng() % 500)},
                                               4, demo::kDemoEffectCode);
      if (slot >= 0) g_ArrayNpc->At(slot)->SetPos(g_ArrayNpc->At(slot)->GetPos(), 0, 1);
    }
    g_MenuHandler->MouseMove(0, kW / 2 + 60, kH / 2 + 40);
    Frames(5);
  }

  // ---- the battle ----
  void EnterBattle() {
    g_MsgSender->SendChat(7, War::kWarWord);
    if (!RunUntil([] {
          return g_WarRole && g_WarRole->Unit(4) && g_WarManManager && g_WarManManager->Man(War::kEnemyKind, War::kEnemyId) &&
                 g_WarManManager->Man(War::kEnemyKind, War::kEnemyId)->Unit(4);
        }, 1500))
      Fail("the practice battle did not begin");
    // A fourth army, and every army's units in sight around the centre.
    g_WarCtrl->HandleWarMessage(War::Army(25, 9003, "C", {}).payload);
    units_.clear();
    for (int n = 1; n <= 4; ++n) units_.push_back(g_WarRole->Unit(n));
    for (int slot = 1; slot <= Tcs_WarManManager::kSlots; ++slot)
      if (Tcs_WarMan* man = g_WarManManager->Slot(slot); man && man->OwnerId != War::kFieldCampId)
        for (int n = 1; n <= 4; ++n)
          if (Tcs_WarUnit* u = man->Unit(n); u && units_.size() < 16) units_.push_back(u);
    for (std::size_t i = 0; i < units_.size(); ++i) {
      Tcs_WarUnit& u = *units_[i];
      u.TroopCount = static_cast<std::uint16_t>(2000 + 500 * (i % 6));
      from_.push_back({kViewX + 80 + static_cast<std::int32_t>(i % 4) * 170, kViewY + 100 + static_cast<std::int32_t>(i / 4) * 120});
      to_.push_back({from_.back()[0] + 90, from_.back()[1] + 40});
      u.X = from_.back()[0];
      u.Y = from_.back()[1];
      u.SetAction(1);
      u.MoveTo(to_.back()[0], to_.back()[1]);
    }
    std::mt19937 rng(11);
    for (int i = 0; i < kFires; ++i) {
      const std::int32_t x = kViewX + 40 + static_cast<std::int32_t>(rng() % (kW - 80));
      const std::int32_t y = kViewY + 300 + static_cast<std::int32_t>(rng() % (kH - 320));
      if (i % 4 == 3)
        g_WarCtrl->Fires->AddTopFire(i + 1, x, y, 1);
      else
        g_WarCtrl->Fires->AddFire(i + 1, x, y, 1);
    }
    KeepBattleBusy();
    Frames(5);
  }

  // What ended is set going again: units that arrived march back, missiles that landed fly again,
  // animations that ran out start anew, the fires stay in their smoke phases, the view and the
  // mouse stay where they are.
  void KeepBattleBusy() {
    g_WarRole->FollowCamera = false;
    View_KeepWarFocusVisible(kViewX, kViewY, false);
    for (std::size_t i = 0; i < units_.size(); ++i) {
      Tcs_WarUnit& u = *units_[i];
      if (std::abs(u.X - u.DestX) < 4 && std::abs(u.Y - u.DestY) < 4) {
        const auto& next = (u.DestX == to_[i][0] && u.DestY == to_[i][1]) ? from_[i] : to_[i];
        u.SetAction(1);
        u.MoveTo(next[0], next[1]);
      }
    }
    if (++frames_ % 25 == 0)
      for (std::size_t i = 0; i < units_.size(); i += 4) units_[i]->ShowDamage(static_cast<std::uint16_t>(100 + frames_ % 900));
    while (g_WarCtrl->MapAnimations.ActiveCount() < kAnimations)
      g_WarCtrl->AddMapAnimation(demo::kDemoEffectCode, 100, 0, "", 200, 1, kViewX + static_cast<int>(rng_() % kW),
                                 kViewY + static_cast<int>(rng_() % kH), 0, 1);
    for (int i = 0; i < kMissiles; ++i) {
      const auto n = static_cast<std::size_t>(i);
      if (n < g_WarCtrl->Missiles.size() && g_WarCtrl->Missiles[n].Active) continue;
      g_WarCtrl->LaunchMissile(static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(kViewX + rng_() % kW),
                               static_cast<std::uint16_t>(kViewY + rng_() % kH), static_cast<std::uint16_t>(kViewX + rng_() % kW),
                               static_cast<std::uint16_t>(kViewY + rng_() % kH), 4, i % 2 ? 7 : 1, 1);
    }
    const std::uint32_t now = GameClock::Now();
    for (int i = 1; i <= kFires; ++i) {
      Tcs_Fire* fire = i % 4 == 0 ? g_WarCtrl->Fires->TopFire(i) : g_WarCtrl->Fires->Fire(i);
      if (fire) fire->StartTime = now - (i % 2 ? 150000u : 200000u);  // a smoke column with the flame
    }
    // The mouse rests on an enemy unit: its men and name show over it.
    const Tcs_WarUnit& hovered = *units_[8];
    g_MenuHandler->MouseMove(0, hovered.X - kViewX, hovered.Y - 20 - kViewY);
  }

 private:
  std::vector<Tcs_WarUnit*> units_;
  std::vector<std::array<std::int32_t, 2>> from_, to_;
  std::mt19937 rng_{3};
  int frames_ = 0;
};

Client& TheClient() {
  static Client client;
  return client;
}

void BM_VillageFrame_Busy(benchmark::State& state) {
  Client& c = TheClient();
  static const bool made = (c.MakeVillageBusy(), true);
  (void)made;
  for (auto _ : state) {
    c.TimedFrame();
    benchmark::ClobberMemory();
  }
  state.counters["sorted"] = g_UpObj ? g_UpObj->SortCount() : 0;
}
BENCHMARK(BM_VillageFrame_Busy)->Unit(benchmark::kMicrosecond);

void BM_WarFrame_Busy(benchmark::State& state) {
  Client& c = TheClient();
  static const bool entered = (c.EnterBattle(), true);
  (void)entered;
  for (auto _ : state) {
    state.PauseTiming();
    c.KeepBattleBusy();
    state.ResumeTiming();
    c.TimedFrame();
    benchmark::ClobberMemory();
  }
  state.counters["sorted"] = g_UpObj ? g_UpObj->SortCount() : 0;
  state.counters["animations"] = g_WarCtrl->MapAnimations.ActiveCount();
  state.counters["fires"] = g_WarCtrl->Fires->FireCount();
}
BENCHMARK(BM_WarFrame_Busy)->Unit(benchmark::kMicrosecond);

void BM_Frame_PeerMemcpy(benchmark::State& state) {
  std::vector<std::uint16_t> a(kW * kH, 1), b(kW * kH);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * 2);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Frame_PeerMemcpy)->Unit(benchmark::kMicrosecond);

}  // namespace

QEL_BENCHMARK_MAIN()
