#pragma once
// A client of the game stage as far as the mini-games reach it: the scene control, the window
// manager with its notice box, the prompt line, the frame picture, and a villager whose talk starts
// a game of a type and says which way it ended.
#include <gtest/gtest.h>

#include "events/event_manager.h"
#include "events/event_rows.h"
#include "events/npc_talk_form.h"
#include "media/plain_pic.h"
#include "minigames/small_game_ctrl.h"
#include "panels/running_form.h"
#include "shell/scene_ctrl.h"
#include "support/demo_small_games.h"
#include "support/event_writers.h"
#include "support/headless.h"
#include "support/scoped_global.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "world/role.h"

namespace qel {

using test::ScopedGlobal;
using test::ScriptRowSpec;

inline constexpr std::uint16_t kMap = 140;
inline constexpr std::int32_t kGameTalk = 300;
inline constexpr std::uint8_t kWonKey = 8, kLostKey = 10;

inline ScriptRowSpec Act(std::int32_t id, std::uint8_t key, std::int32_t code, std::initializer_list<std::pair<int, std::int32_t>> ops) {
  ScriptRowSpec r{.eventId = id, .stepKey = key, .rowKind = 2, .code = code};
  for (auto [n, v] : ops) r.p[static_cast<std::size_t>(n - 1)] = v;
  return r;
}

class MiniGameWorld : public ::testing::Test {
 protected:
  MiniGameWorld() {
    // Into the test install's one picture folder ("Pic"): a second folder whose name differs only
    // in case would be passed over for it when the game asks for "Pic\SmallGame.mrg".
    env.install.Write("Pic/SmallGame.mrg", test::SmallGameArchive_Demo());
    env.install.Write("Pic/backgrounds.mrg", test::BackgroundsArchive_Demo());
    role.MapNo = kMap;
    handler.AddForm(&notice);
    Pic_CreateScreenPics();
  }
  ~MiniGameWorld() override {
    Evt_Tables() = {};
    Pic_FreeScreenPics();
  }

  // The villager (event 1) starts a game of the type on talk; its keys 8 and 10 say won and lost.
  void LoadVillager(int type) {
    test::EventTextBook texts;
    const int won = texts.Text("You won!");
    const int lost = texts.Text("You lost.");
    test::NpcRowSpec villager;
    villager.name = "Smith";
    villager.fields[2] = 20202;
    env.install.Write("dat/evt2.mrg",
                      test::EventArchiveWriter()
                          .Add("ok_k2", test::EventRowBytes({{.id = 100, .kind = 1, .subKind = 1, .scene = 98, .firstStep = 1, .stepCount = 1},
                                                             {.id = kGameTalk, .kind = 2, .subKind = 2, .scene = 98, .firstStep = 1,
                                                              .stepCount = 3}}))
                          .Add("ok_k3", test::EventStepBytes({{.key = 1}, {.code = 222, .key = kWonKey}, {.code = 222, .key = kLostKey}}))
                          .AddTexts(texts)
                          .Add("ok_ks98", test::ScriptRowBytes({Act(kGameTalk, 1, 41, {{1, type}, {2, kWonKey}, {7, kLostKey}}),
                                                               Act(kGameTalk, kWonKey, 42, {{1, won}}),
                                                               Act(kGameTalk, kLostKey, 42, {{1, lost}})}))
                          .Add("ok_npcc", test::NpcEventBytes({{.npc = 1, .map = kMap, .position = 1, .eventNo = 1}}))
                          .Add("okm" + std::to_string(kMap), test::NpcRowBytes({villager}))
                          .Build());
    Evt_LoadNpcTables();
    events.Create();
  }
  std::string LastPrompt() const {
    std::string s = prompt.Lines.empty() ? std::string() : prompt.Lines.back().Text;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  // A frame of the scene every 20 ms for the given time.
  void Run(int ms) {
    for (int t = 0; t < ms; t += 20) {
      env.clock.Advance(20);
      scene.Tick();
      scene.Draw();
    }
  }

  test::Headless env;
  Twb_MenuHandler handler;
  ScopedGlobal<Twb_MenuHandler> handlerScope{g_MenuHandler, &handler};
  TShortMsgForm notice;
  ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  Tcs_SceneCtrl scene;
  ScopedGlobal<Tcs_SceneCtrl> sceneScope{g_SceneCtrl, &scene};
  Tcs_SmallGameCtrl games;
  ScopedGlobal<Tcs_SmallGameCtrl> gamesScope{g_SmallGameCtrl, &games};
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  Tk_RunningForm prompt;
  ScopedGlobal<Tk_RunningForm> promptScope{g_RunningForm, &prompt};
  Tok_NpcTalkForm talk;
  ScopedGlobal<Tok_NpcTalkForm> talkScope{g_NpcTalkForm, &talk};
  Tok_eventManager events;
  ScopedGlobal<Tok_eventManager> eventsScope{g_EventManager, &events};
};

}  // namespace qel
