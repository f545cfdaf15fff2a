// The login road end to end: the real client, headless on a fake clock, against the loopback game
// and status servers: the server list with its lamps, the login with wrong and right passwords,
// the first-login codes, and the stage each answer leads to. Then the practice world: the map
// entry, a walk reported point by point, the traveller's visit, a talk with the village head whose
// step the server confirms, and a fight with a monster.
#include <gtest/gtest.h>

#include <typeinfo>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/game_clock.h"
#include "common/settings.h"
#include "support/demo_install.h"
#include "events/event_manager.h"
#include "events/general_news_form.h"
#include "events/npc_talk_form.h"
#include "gamebase/game_sets.h"
#include "gamebase/shell_globals.h"
#include "gameui/modal_menu_form.h"
#include "handlers/event_results.h"
#include "items/further_work.h"
#include "items/high_level_job.h"
#include "items/item_change_form.h"
#include "items/rnd_get_item_form.h"
#include "media/custom_dx_draw.h"
#include "minigames/betting_form.h"
#include "minigames/crux.h"
#include "minigames/energy_bar.h"
#include "minigames/game_status_form.h"
#include "minigames/work_obj_sts_form.h"
#include "media/direct_draw_surface.h"
#include "maps/big_map.h"
#include "nation/coach_form.h"
#include "nation/country_form.h"
#include "nation/function_form.h"
#include "nation/general_form.h"
#include "nation/interior_form.h"
#include "nation/interior_manager.h"
#include "nation/militia_camp_form.h"
#include "nation/militia_info_form.h"
#include "nation/militia_members_form.h"
#include "nation/militia_rule_form.h"
#include "nation/militia_rights.h"
#include "nation/militia_storage_form.h"
#include "nation/nation_tables.h"
#include "nation/list_board_form.h"
#include "nation/prop_page.h"
#include "nation/tax_form.h"
#include "nation/weapon_form.h"
#include "shell/scene_ctrl.h"
#include "net/commute.h"
#include "net/j_commute.h"
#include "net/msg_sender.h"
#include "options/auto_work.h"
#include "options/faceoff_form.h"
#include "options/fly_select_form.h"
#include "options/gm_form.h"
#include "options/present_form.h"
#include "options/set_auto_pwd_form.h"
#include "options/set_work_form.h"
#include "panels/btns_form.h"
#include "panels/item_form2.h"
#include "panels/item_image.h"
#include "panels/magic_cut_form.h"
#include "panels/magic_form2.h"
#include "panels/my_status_form.h"
#include "panels/running_form.h"
#include "panels/short_cut_form.h"
#include "panels/short_form.h"
#include "panels/stalk_form2.h"
#include "panels/state_panels.h"
#include "panels/talk_bar.h"
#include "pets/pet_data.h"
#include "pets/run_animal_form.h"
#include "pets/sega_form.h"
#include "pets/sr_forms.h"
#include "pets/sr_main_forms.h"
#include "platform/input.h"
#include "platform/text_codec.h"
#include "render/map_view.h"
#include "render/up_obj.h"
#include "render/role.h"
#include "shell/dark_code_form.h"
#include "shell/handoff.h"
#include "shell/login_form.h"
#include "shell/login_install.h"
#include "shell/login_texts.h"
#include "shell/main_form.h"
#include "shell/new_role_form.h"
#include "shell/psy_cho_form.h"
#include "shell/scene_ctrl.h"
#include "shell/server_list_form.h"
#include "shell/stage_ctrl.h"
#include "support/chat_log.h"
#include "support/client_run.h"
#include "support/demo_face_parts.h"
#include "support/demo_map.h"
#include "support/event_windows_demo.h"
#include "support/event_writers.h"
#include "support/fake_game_server.h"
#include "support/font_writer.h"
#include "support/headless.h"
#include "support/login_demo.h"
#include "support/mrg_writer.h"
#include "support/practice_bank.h"
#include "support/practice_city_budget.h"
#include "support/practice_city_office.h"
#include "support/practice_coaches.h"
#include "support/practice_maps.h"
#include "support/practice_militia_info.h"
#include "support/practice_contests.h"
#include "support/practice_dice.h"
#include "support/practice_minigames.h"
#include "support/practice_items.h"
#include "support/practice_interior.h"
#include "support/practice_festival.h"
#include "support/practice_field_stores.h"
#include "support/practice_kitchen.h"
#include "support/practice_loot.h"
#include "support/practice_pets.h"
#include "support/practice_requiem.h"
#include "support/practice_porter.h"
#include "support/practice_server.h"
#include "support/practice_skills.h"
#include "support/practice_warrior.h"
#include "support/practice_steeds.h"
#include "support/practice_trade.h"
#include "support/practice_war.h"
#include "support/prompt_lines.h"
#include "support/shell_writers.h"
#include "support/wire_player.h"
#include "trade/bank_forms.h"
#include "trade/bank_main_form.h"
#include "trade/letter_form.h"
#include "trade/letter_texts.h"
#include "trade/npc_shop_form.h"
#include "trade/pet_trade.h"
#include "trade/player_trade.h"
#include "trade/sheet_form.h"
#include "trade/storage_grid_form.h"
#include "trade/store_transfer_form.h"
#include "nation/man_dbclick_form.h"
#include "world/team.h"
#include "ui/anim_button.h"
#include "ui/button.h"
#include "ui/combo_form.h"
#include "ui/cursor.h"
#include "ui/memo.h"
#include "ui/editor.h"
#include "ui/ex_button.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/short_msg_form.h"
#include "ui/static_text.h"
#include "war/combat_cmd_form.h"
#include "warprep/materiel_question.h"
#include "war/war_city_objects.h"
#include "war/war_fires.h"
#include "war/war_man_manager.h"
#include "war/war_role.h"
#include "world/ground_item.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/npc_manager.h"
#include "world/own_state_tables.h"
#include "world/role.h"
#include "world/suite.h"
#include "world/work_obj.h"

namespace qel {
namespace {

using test::ServerStep;

constexpr std::array<std::uint8_t, 10> kBlock = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3};

class LoginRoadE2E : public ::testing::Test, protected test::ClientRun {
 protected:
  void SetUp() override {
    Shell() = ShellGlobals{};
    test::WriteLoginInstall(env.install);
    savedGamePort_ = GetSettings().gameServerPort;
    savedStatusPort_ = GetSettings().statusServerPort;
    GetSettings().gameServerPort = server.Port();
    GetSettings().statusServerPort = status.Port();
    status.Send(test::FakeStatusServer::Packet({{"127.0.0.1", 2}, {"127.0.0.3", -3}}));
    PollBeforeFrames([this] { server.Poll(); });
    PollBeforeFrames([this] { status.Poll(); });
  }
  void TearDown() override {
    EndClient();
    GetSettings().gameServerPort = savedGamePort_;
    GetSettings().statusServerPort = savedStatusPort_;
    Shell() = ShellGlobals{};
  }

  // Starts the client and runs it to the login stage.
  void Start() {
    ASSERT_TRUE(StartClient());
    EXPECT_EQ(env.messages.asked.size(), 1u);  // the agreement, accepted
    ASSERT_NE(g_ServerListForm, nullptr);
  }

  // Closes the shared message box with its OK button.
  void CloseMessage() {
    ASSERT_TRUE(g_MessageForm && g_MessageForm->Visible);
    const Twb_Point p = g_MessageForm->OkButton->ScreenPos();
    Click(p.x + 10, p.y + 10);
  }
  // The login messages (category 1) the server received, as (account, password).
  std::vector<std::pair<std::uint32_t, std::string>> Logins() const {
    std::vector<std::pair<std::uint32_t, std::string>> out;
    for (const auto& m : server.Received()) {
      if (m.empty() || m[0] != 1 || m.size() < 6) continue;
      ByteReader r(std::string_view(m).substr(1));
      const std::uint32_t account = r.U32();
      const std::size_t len = r.U8();
      out.emplace_back(account, m.substr(6, len));
    }
    return out;
  }
  // The server list, a click on the first server of group 1, then OK.
  void ChooseFirstServer() {
    Click(100, 116);
    EXPECT_EQ(g_ServerListForm->SelectedGroup, 1);
    EXPECT_EQ(g_ServerListForm->SelectedRow, 0);
    Click(306 + 19, 552 + 11);
    ASSERT_TRUE(g_LoginForm->Visible);
    EXPECT_EQ(g_JCommute, nullptr);  // the status client ends with the choice
    EXPECT_EQ(env.install.Read("dat/server.dat"), "|1|127.0.0.1\r\n");
  }
  std::string Caption() const { return g_MessageForm ? g_MessageForm->Caption : std::string(); }
  // In the creation window: the name, OK, and the personality test's answers 3, 1, 3, 1.
  void CreateCharacter(const std::string& name) {
    ASSERT_TRUE(g_NewRoleForm && g_NewRoleForm->Visible);
    Type(name);  // the name editor has the focus
    g_NewRoleForm->OkButton->PixelHitTest = 0;  // no button pictures in this install
    const Twb_Point ok = g_NewRoleForm->OkButton->ScreenPos();
    Click(ok.x + 5, ok.y + 5);
    ASSERT_TRUE(g_PsyChoForm && g_PsyChoForm->Visible);
    EXPECT_FALSE(g_NewRoleForm->Visible);
    for (std::size_t answer : {2u, 0u, 2u, 0u}) {
      const Twb_Rect r = g_PsyChoForm->AnswerRect(answer);
      Click(r.left + 3, r.top + 5);
    }
  }

  // The practice world's NPC of a monster, null while it is not in the client's world.
  static Tcs_Npc* NpcOf(const test::PracticeWorld::Monster& monster) {
    return g_NpcManager ? g_NpcManager->GetNpc(g_NpcManager->FindNpcByKey(monster.key)) : nullptr;
  }
  // The village head of the practice world, who stands within reach of the start: a click on him
  // opens his talk with its marked passage; the pages move on with clicks; choosing "gladly" reports the step, which the
  // practice server confirms, and the head thanks the player while the prompt line tells the
  // errand done.
  void TalkToTheVillageHead() {
    const test::PracticeEvents::Npc& head = test::PracticeEvents::Npcs().front();
    Tcs_Npc* npc = g_NpcManager->GetNpc(g_NpcManager->FindNpcByKey(head.key));
    ASSERT_NE(npc, nullptr);
    int x = 0, y = 0;
    ASSERT_TRUE(PointAt(npc, x, y));
    g_MenuHandler->MouseDown(0, 0, x, y);
    g_MenuHandler->MouseUp(0, 0, x, y);
    ASSERT_TRUE(RunUntil([] { return g_NpcTalkForm && g_NpcTalkForm->Visible; }, 600))
        << "own " << g_Role->PosX << "," << g_Role->PosY << ", head " << npc->X << "," << npc->Y;
    ASSERT_FALSE(g_NpcTalkForm->textLines.empty());
    EXPECT_NE(g_NpcTalkForm->textLines[0].find("[["), std::string::npos);
    EXPECT_TRUE(g_EventManager->IsBusy());
    // Clicks on the window move the dialogue on until the choices show.
    for (int page = 0; page < 4 && g_NpcTalkForm->choiceLines.empty(); ++page) Click(150 + 300, 50 + 100);
    ASSERT_EQ(g_NpcTalkForm->choiceLines.size(), 2u);
    Click(150 + 146 + 20, 50 + 180 + 6);  // the first choice
    const test::PracticeWorld& world = practice->World();
    ASSERT_TRUE(RunUntil([&] { return world.Events().Confirmed().size() == 1; }));
    EXPECT_EQ(world.Events().Confirmed()[0].eventNo, test::kDemoTalkEvent);
    EXPECT_EQ(world.Events().Confirmed()[0].code, 21);
    // The confirmation continues the talk: the head's thanks, with the player's name in it.
    ASSERT_TRUE(RunUntil([] { return g_NpcTalkForm->Visible && !g_NpcTalkForm->textLines.empty(); }));
    EXPECT_NE(g_NpcTalkForm->textLines[0].find(g_Role->Name), std::string::npos);
    // 村長的委託完成了 (the village head's errand is done)
    bool told = false;
    for (const TPromptLine& line : g_RunningForm->Lines)
      told = told || line.Text.starts_with("\xA7\xF8\xAA\xF8\xAA\xBA\xA9\x65\xB0\x55\xA7\xB9\xA6\xA8\xA4\x46");
    EXPECT_TRUE(told);
    // The thanks step shows the head's emote: applause.
    EXPECT_TRUE(npc->EmotionOn);
    EXPECT_EQ(npc->EmotionName, "chnl" + std::to_string(GetSettings().npcEmoteBubbles[test::kHeadThanksEmote - 1]));
    Click(150 + 300, 50 + 100);
    ASSERT_TRUE(RunUntil([] { return !g_NpcTalkForm->Visible; }));
    EXPECT_FALSE(g_EventManager->IsBusy());
  }
  // Clicks on the monster (with the attack cursor up) until it dies, at most 30 times; after each
  // click the fight runs until `watch` says it is over, at most 400 frames. Returns the clicks.
  int AttackUntilDead(const test::PracticeWorld::Monster& monster, const std::function<bool()>& watch) {
    int click = 0;
    for (; click < 30 && monster.alive; ++click) {
      EXPECT_NE(NpcOf(monster), nullptr);
      if (!NpcOf(monster)) return click;
      // Aim at the figure above its feet, where the own figure standing beside it does not cover it.
      int x = 0, y = 0;
      const bool found = PointAt(NpcOf(monster), x, y);
      EXPECT_TRUE(found) << "click " << click;
      if (!found) return click;
      g_MenuHandler->MouseDown(0, 0, x, y);
      g_MenuHandler->MouseUp(0, 0, x, y);
      RunUntil(watch, 400);
    }
    return click;
  }
  // Logs in to the practice world with its map, tables and figures (the mouse finds a monster
  // where its figure is drawn), and waits until the own character and every monster are in the
  // client's world.
  void EnterPracticeWorld(const std::string& account) {
    for (const auto& [path, data] : test::DemoMap_Files()) env.install.Write(path, data);
    for (const auto& [path, data] : test::PracticeWorld_NpcTableFiles()) env.install.Write(path, data);
    test::DemoInstall_PutSpriteFiles(env.install);
    for (const auto& [path, data] : test::PracticeWorld_ItemFiles()) env.install.Write(path, data);
    const test::DemoEventArchives events = test::EventArchive_Demo(test::DemoMapInfo::kMapNumber);
    env.install.Write("dat/evt1.mrg", events.evt1);
    env.install.Write("dat/evt2.mrg", events.evt2);
    env.install.Write("pic/events01.mrg", test::EventWindowPictureArchive());
    UsePracticeServer();
    Start();
    ChooseFirstServer();
    Login(account, "pass1");
    const auto& all = practice->World().Monsters();
    const auto monsters = std::count_if(all.begin(), all.end(), [](const auto& m) {
                            return m.map == test::DemoMapInfo::kMapNumber;
                          }) + static_cast<std::ptrdiff_t>(test::PracticeEvents::Npcs().size());
    ASSERT_TRUE(RunUntil([&] {
      return g_Role && g_Role->MapNo == test::DemoMapInfo::kMapNumber && g_ManManager && g_ManManager->GetOwnMan() &&
             g_NpcManager && g_NpcManager->Count == static_cast<std::int32_t>(monsters);
    }));
  }
  // A right press on open ground below the own character takes up the attack cursor, or puts it
  // away (shape 0).
  void TakeAttackCursor(int shape = 2) { ASSERT_EQ(RightClickBelowOwn(), shape); }
  // With the attack cursor put away, walks to open ground the given distance west of the map point
  // (or a little farther, where a figure standing there covers the ground) and takes the cursor up
  // again.
  void WalkWestOf(std::int32_t x, std::int32_t y, std::int32_t distance) {
    ASSERT_NO_FATAL_FAILURE(TakeAttackCursor(0));
    const MapViewPoint o = MapView_Origin();
    for (int further = 0; further <= 60; further += 10) {
      g_MenuHandler->MouseMove(0, x - distance - further - o.x, y - o.y);
      Frames(2);
      if (g_MenuHandler->UnderMouse == nullptr) {
        distance += further;
        break;
      }
    }
    ASSERT_EQ(g_MenuHandler->UnderMouse, nullptr);
    Click(x - distance - o.x, y - o.y);
    const test::PracticeWorld::Player& player = *practice->World().FindPlayer(1);
    ASSERT_TRUE(RunUntil(
        [&] { return std::abs(player.at.x - (x - distance)) <= 24 && std::abs(player.at.y - y) <= 24 && g_ManManager->WalkCount <= 0; },
        1500));
    ASSERT_NO_FATAL_FAILURE(TakeAttackCursor());
  }

  // The practice world, entered once the starting money and pelts are in.
  void EnterPracticeWorldWithGoods() {
    ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
    ASSERT_TRUE(RunUntil([&] {
      return g_Role->CountItem(test::trade_code::kPelt) == test::trade_code::kStartPelts &&
             g_Role->Money == test::trade_code::kStartMoney;
    }));
  }
  // A window's control pressed as the window manager presses it.
  void Press(Twb_GrBasic* control) {
    control->DoLeftButtonDown(0, 0, 0);
    Frames(20);
  }
  // A practice word said as the chat bar sends it.
  void Say(const std::string& text) {
    g_MsgSender->SendChat(7, text);
    Frames(5);
  }

  // The porter's yard: "/porter", the master's talk hires a porter for a day, the settings sell
  // 番藷 and store 黃豆, and the worn hoe used on the nearest field starts the work cycle.
  void HirePorterAndStartWork() {
    namespace yard = test::porter_code;
    for (const auto& [path, data] : test::PracticePorter_InstallFiles()) env.install.Write(path, data);
    ASSERT_NO_FATAL_FAILURE(EnterPracticeWorldWithGoods());
    TJ_AutoWork::LastRestTime = 0;
    Say(test::PracticePorter::kWord);
    ASSERT_TRUE(RunUntil([] {
      return g_Role->MapNo == yard::kYardMap && g_Role->CountItem(yard::kHoe) == 1 && g_Role->Sp == yard::kMaxSp;
    }, 600));
    Tcs_Npc* master = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (master = g_NpcManager->GetNpc(g_NpcManager->FindNpcByKey(test::kDemoPorterNpc))) != nullptr; }));
    int x = 0, y = 0;
    ASSERT_TRUE(PointAt(master, x, y));
    g_MenuHandler->MouseDown(0, 0, x, y);
    g_MenuHandler->MouseUp(0, 0, x, y);
    ASSERT_TRUE(RunUntil([] { return g_NpcTalkForm && g_NpcTalkForm->Visible; }, 600));
    for (int page = 0; page < 4 && g_NpcTalkForm->choiceLines.empty(); ++page) Click(150 + 300, 50 + 100);
    ASSERT_EQ(g_NpcTalkForm->choiceLines.size(), 2u);
    Click(150 + 146 + 20, 50 + 180 + 6);  // 僱用腳伕一日
    ASSERT_TRUE(RunUntil([] { return g_Role->PorterWork == 1 && g_SetWorkForm && g_SetWorkForm->Visible; }));
    EXPECT_EQ(g_Role->Money, test::trade_code::kStartMoney - test::PracticePorter::kHireFee);
    g_SetWorkForm->SetMaterialFlag(1, 1, 1);  // 番藷 is sold, 黃豆 stored
    g_SetWorkForm->Confirm();

    // The hoe taken up from the bag and used on the nearest field.
    int hoe = -1;
    for (std::size_t i = 0; i < g_Role->Bag.size(); ++i)
      if (g_Role->Bag[i].ItemId == yard::kHoe && g_Role->Bag[i].Count > 0) hoe = static_cast<int>(i);
    ASSERT_GE(hoe, 0);
    const TBagSlotRec slot = g_Role->Bag.at(static_cast<std::size_t>(hoe));
    EXPECT_EQ(slot.Hi, yard::kGivenHoeDurability);
    Tk_ItemImage::BeginToolUse(yard::kHoe, slot.Hi, hoe + 1, slot.Flags, slot.Lo);
    ASSERT_TRUE(g_Cursor->PickArmed);
    const MapViewPoint o = MapView_Origin();
    const int fx = yard::kFieldsLeft + 32 - o.x, fy = yard::kFieldsTop + 20 - o.y;
    g_MenuHandler->MouseMove(0, fx, fy);
    Frames(2);
    g_MenuHandler->MouseDown(0, 0, fx, fy);
    g_MenuHandler->MouseUp(0, 0, fx, fy);
    g_MenuHandler->Click(nullptr);
    const TJ_AutoWork& work = *g_Role->AutoWork;
    ASSERT_TRUE(RunUntil([&] { return work.Running && work.Step == 1 && AutoWork_WorkingState() == 3; }))
        << "log " << (practiceLog.empty() ? "" : practiceLog.back());
  }

  test::FakeGameServer server;
  test::FakeStatusServer status;
  // The demo's practice server in place of the scripted one, with its log.
  void UsePracticeServer() {
    ClientRun::UsePracticeServer([this](const std::string& line) { practiceLog.push_back(line); });
  }
  std::vector<std::string> practiceLog;
  std::uint16_t savedGamePort_ = 0, savedStatusPort_ = 0;
};

TEST_F(LoginRoadE2E, WrongPasswordTwiceThenFirstLoginWithCodesThenTheGame) {
  Start();
  // The lamps come from the status packet taken when the window was built.
  EXPECT_EQ(g_ServerListForm->States[1][0], 2);
  EXPECT_EQ(g_ServerListForm->States[1][1], Tcs_ServerListForm::kNoState);
  EXPECT_EQ(g_ServerListForm->States[2][0], 1);
  // OK without a choice brings the list back with the notice.
  Click(306 + 19, 552 + 11);
  EXPECT_EQ(Caption(), login_text::kChooseServer);
  CloseMessage();
  ChooseFirstServer();

  server.Play({ServerStep::Await(3, 5), ServerStep::Await(1), ServerStep::Send(1, std::string(1, '\x03'))});
  Login("tn00056789", "bad1");
  ASSERT_TRUE(RunUntil([&] { return g_MessageForm->Visible; }));
  EXPECT_EQ(Caption(), login_text::kWrongPassword);
  EXPECT_EQ(g_LoginForm->AttemptCount, 1);
  CloseMessage();
  EXPECT_EQ(g_LoginForm->AccountEditor->GetText(), "");

  // A refused form does not count and sends nothing.
  Login("tn56a89", "whatever");
  ASSERT_TRUE(RunUntil([&] { return g_MessageForm->Visible; }));
  EXPECT_EQ(g_LoginForm->AttemptCount, 1);
  CloseMessage();

  server.Play({ServerStep::Await(1), ServerStep::Send(1, std::string(1, '\x03'))});
  Login("TN56789", "bad2");
  ASSERT_TRUE(RunUntil([&] { return g_MessageForm->Visible; }));
  EXPECT_EQ(Caption(), login_text::kWrongPassword);
  CloseMessage();

  server.Play({ServerStep::Await(1), ServerStep::Send(1, std::string(1, '\x04'))});
  Login("tn56789", "secret");
  ASSERT_TRUE(RunUntil([&] { return g_DarkCodeForm && g_DarkCodeForm->Visible; }));
  EXPECT_EQ(g_LoginForm->AttemptCount, 3);
  const auto logins = Logins();
  ASSERT_EQ(logins.size(), 3u);
  EXPECT_EQ(logins[0], (std::pair<std::uint32_t, std::string>{56789, "BAD1"}));
  EXPECT_EQ(logins[2], (std::pair<std::uint32_t, std::string>{56789, "SECRET"}));
  EXPECT_EQ(g_StageCtrl->CurrentStage, Tcs_StageCtrl::kLogin);

  // The codes: a short password first, then all four right.
  Type("abc");
  Key(13);
  ASSERT_TRUE(RunUntil([&] { return g_MessageForm->Visible; }));
  EXPECT_EQ(Caption(), login_text::kPwdShort);
  CloseMessage();
  server.Play({ServerStep::Await(3, 4), ServerStep::LoginAnswer(2, kBlock)});
  for (const char* text : {"newpass1", "newpass1", "code1234", "code1234"}) {
    Type(text);
    Key(13);
  }
  ASSERT_TRUE(RunUntil([&] { return g_StageCtrl->CurrentStage == Tcs_StageCtrl::kGame; }));
  EXPECT_FALSE(g_DarkCodeForm->Visible);
  // The first-login codes (3/4); the game stage's status requests may follow them.
  std::string codes;
  for (const std::string& m : server.Received())
    if (m.size() >= 2 && m[0] == 3 && m[1] == 4) codes = m;
  EXPECT_EQ(codes, std::string("\x03\x04\x08NEWPASS1\x08" "CODE1234", 20));
  EXPECT_EQ(g_ServerListForm, nullptr);  // freed with the login stage
  EXPECT_EQ(g_LoginForm, nullptr);
}

TEST_F(LoginRoadE2E, TheThirdWrongPasswordEndsTheGame) {
  Start();
  ChooseFirstServer();
  for (int attempt = 1; attempt <= 3; ++attempt) {
    server.Play({ServerStep::Await(1), ServerStep::Send(1, std::string(1, '\x03'))});
    Login("TN42", "nope");
    ASSERT_TRUE(RunUntil([&] { return g_MessageForm->Visible; })) << attempt;
    if (attempt < 3) {
      EXPECT_EQ(Caption(), login_text::kWrongPassword);
      CloseMessage();
    }
  }
  EXPECT_EQ(Caption(), login_text::kPasswordFinal);
  EXPECT_FALSE(Shell().MainWindowCloseRequested);
  CloseMessage();
  EXPECT_TRUE(Shell().MainWindowCloseRequested);
  EXPECT_TRUE(g_StageCtrl->LoginFailed);
}

// A new account: the creation window, the personality test, the creation request, the game.
TEST_F(LoginRoadE2E, NoCharacterLeadsThroughCreationIntoTheGame) {
  Start();
  ChooseFirstServer();
  server.Play({ServerStep::Await(1), ServerStep::LoginAnswer(1, kBlock), ServerStep::Await(5),
               ServerStep::Send(3, std::string(1, '\x02'))});
  Login("TN7", "pass");
  ASSERT_TRUE(RunUntil([&] { return g_StageCtrl->CurrentStage != Tcs_StageCtrl::kLogin; }));
  EXPECT_EQ(g_StageCtrl->CurrentStage, Tcs_StageCtrl::kCreate);
  EXPECT_TRUE(g_StageCtrl->NewCharSceneEvent);
  CreateCharacter("Hero");
  ASSERT_TRUE(RunUntil([&] { return g_StageCtrl->CurrentStage == Tcs_StageCtrl::kGame; }));
  EXPECT_EQ(g_NewRoleForm, nullptr);  // freed with the creation stage
  // The creation request (category 5); the game stage's status requests may follow it.
  std::string request;
  for (const std::string& m : server.Received())
    if (!m.empty() && m[0] == 5) request = m;
  ASSERT_GE(request.size(), 6u);
  EXPECT_EQ(request.substr(0, 6), std::string("\x05\x04Hero", 6));
  EXPECT_EQ(request.substr(request.size() - 3), std::string("\x01\x08\x12", 3));  // personality 1, map 4616
}

// The creation window's portrait is composed of the demo install's layer pictures: each press of
// a look row's plus button, the face type and the sex change it on the back surface.
TEST_F(LoginRoadE2E, CreationLookRowsChangeThePortrait) {
  env.install.Write("pic/looks01.mrg", test::DemoFacePartArchive());
  Start();
  ChooseFirstServer();
  server.Play({ServerStep::Await(1), ServerStep::LoginAnswer(1, kBlock)});
  Login("TN7", "pass");
  ASSERT_TRUE(RunUntil([&] { return g_StageCtrl->CurrentStage == Tcs_StageCtrl::kCreate; }));
  Frames(5);
  Tcs_NewRoleForm& creation = *g_NewRoleForm;
  // The 30 x 36 portrait at (128, 151).
  const auto portrait = [&] {
    std::vector<std::uint16_t> pixels;
    for (int y = 151; y < 151 + 36; ++y)
      for (int x = 128; x < 128 + 30; ++x) pixels.push_back(form->DXDraw1().Surface().PixelAt(x, y));
    return pixels;
  };
  const auto press = [&](const Twb_GrBasic* control) {
    const Twb_Point p = control->ScreenPos();
    Click(p.x + 5, p.y + 5);
  };
  std::vector<std::uint16_t> last = portrait();
  ASSERT_GT(std::set<std::uint16_t>(last.begin(), last.end()).size(), 5u) << "no portrait drawn";
  const auto changed = [&] {
    const std::vector<std::uint16_t> now = portrait();
    const bool differs = now != last;
    last = now;
    return differs;
  };
  for (int row = 0; row < 7; ++row)
    for (int n = 1; n <= 2; ++n) {
      press(creation.PlusButtons[static_cast<std::size_t>(row)]);
      EXPECT_TRUE(changed()) << "row " << row + 1 << ", press " << n;
    }
  press(creation.MaleButton);
  EXPECT_TRUE(changed()) << "the sex";
  press(creation.FaceTypeButton);
  const Twb_Point list = creation.FaceList->ScreenPos();
  Click(list.x + 12, list.y + 10 + 15 * 4 + 5);  // the fifth face type
  ASSERT_EQ(creation.FaceType, 4);
  EXPECT_TRUE(changed()) << "the face type";
}

TEST_F(LoginRoadE2E, RefusedLoginExits) {
  Start();
  ChooseFirstServer();
  server.Play({ServerStep::Await(1), ServerStep::Send(1, std::string(1, '\x00'))});
  Login("TN7", "pass");
  ASSERT_TRUE(RunUntil([&] { return Shell().MainWindowCloseRequested; }));
  EXPECT_EQ(g_StageCtrl->LoginAnswerKind, 2);
}

// A new account on the practice server: a taken name brings the creation window back, another
// name makes the character, which enters the demo map.
TEST_F(LoginRoadE2E, PracticeServerMakesANewCharacter) {
  for (const auto& [path, data] : test::DemoMap_Files()) env.install.Write(path, data);
  UsePracticeServer();
  Start();
  ChooseFirstServer();
  Login("TN21", "mypass1");
  ASSERT_TRUE(RunUntil([&] { return g_StageCtrl->CurrentStage == Tcs_StageCtrl::kCreate; }));
  CreateCharacter("TakenName");
  ASSERT_TRUE(RunUntil([&] { return g_MessageForm->Visible; }));
  EXPECT_EQ(Caption(), login_text::kNameTaken);
  CloseMessage();
  ASSERT_TRUE(g_NewRoleForm->Visible);  // back with the choices kept and the test done
  EXPECT_EQ(g_NewRoleForm->TestDone, 1);
  g_NewRoleForm->NameEditor->Clear();
  Type("Hero");
  env.messages.confirmAnswer = true;
  const Twb_Point ok = g_NewRoleForm->OkButton->ScreenPos();
  Click(ok.x + 5, ok.y + 5);
  ASSERT_TRUE(RunUntil([&] { return g_OKCancelForm && g_OKCancelForm->Visible; }));
  const Twb_Point yes = g_OKCancelForm->YesButton->ScreenPos();
  Click(yes.x + 5, yes.y + 5);
  ASSERT_TRUE(RunUntil([&] { return g_StageCtrl->CurrentStage == Tcs_StageCtrl::kGame; }));
  ASSERT_TRUE(RunUntil([&] { return g_Role && g_Role->MapNo == test::DemoMapInfo::kMapNumber; }));
  EXPECT_NE(practice->World().FindPlayer(1), nullptr);
}

// A character made by sight: the sex, class, face type and a look part clicked in the creation
// window and the typed name reach the practice world, which places the character under that name,
// in its class's figure and with its look block, and greets it by name.
TEST_F(LoginRoadE2E, PracticeServerKeepsTheNameAndLookOfTheCreation) {
  for (const auto& [path, data] : test::DemoMap_Files()) env.install.Write(path, data);
  UsePracticeServer();
  Start();
  ChooseFirstServer();
  Login("TN31", "mypass1");
  ASSERT_TRUE(RunUntil([&] { return g_StageCtrl->CurrentStage == Tcs_StageCtrl::kCreate; }));
  Tcs_NewRoleForm& creation = *g_NewRoleForm;
  const auto press = [&](const Twb_GrBasic* control) {
    const Twb_Point p = control->ScreenPos();
    Click(p.x + 5, p.y + 5);
  };
  press(creation.MaleButton);
  press(creation.ClassButtons[1]);
  press(creation.FaceTypeButton);
  ASSERT_TRUE(creation.FaceList->Visible);
  const Twb_Point list = creation.FaceList->ScreenPos();
  Click(list.x + 12, list.y + 10 + 15 * 2 + 5);  // the third face type
  EXPECT_FALSE(creation.FaceList->Visible);
  press(creation.PlusButtons[0]);
  const std::array<std::uint8_t, 8> looks = creation.Looks;
  EXPECT_EQ(looks[1], 2);
  EXPECT_EQ(looks[0], 1);
  press(creation.NameEditor);
  CreateCharacter("Hero");
  ASSERT_TRUE(RunUntil([&] {
    return g_StageCtrl->CurrentStage == Tcs_StageCtrl::kGame && g_Role && g_Role->MapNo == test::DemoMapInfo::kMapNumber &&
           g_ManManager && g_ManManager->GetOwnMan() && g_OwnMover;
  }));
  const test::PracticeWorld::Player& player = *practice->World().FindPlayer(1);
  EXPECT_EQ(player.name, "Hero");
  EXPECT_EQ(player.look, 13);
  EXPECT_EQ(g_Role->Name, "Hero");
  EXPECT_EQ(g_ManManager->GetOwnMan()->Name, "Hero");
  EXPECT_EQ(g_ManManager->GetOwnMan()->FaceParts, looks);
  EXPECT_EQ(g_OwnMover->LookClass, 13);
  ASSERT_TRUE(RunUntil(
      [&] {
        for (const test::ChatEntry& e : test::ChatLog(*g_STalkForm2))
          if (e.text.find("Hero") != std::string::npos) return true;
        return false;
      },
      1000));
}

// The demo's practice server: the lamps of its status service, a wrong password, then a first
// login through the code window into the game; nothing secret in its log.
TEST_F(LoginRoadE2E, PracticeServerLeadsAFirstLoginIntoTheGame) {
  UsePracticeServer();
  const auto& log = practiceLog;
  Start();
  EXPECT_EQ(g_ServerListForm->States[1][0], 1);
  EXPECT_EQ(g_ServerListForm->States[1][1], 2);
  EXPECT_EQ(g_ServerListForm->States[2][0], 3);
  ChooseFirstServer();
  Login("TN12", "wrongpw");
  ASSERT_TRUE(RunUntil([&] { return g_MessageForm->Visible; }));
  EXPECT_EQ(Caption(), login_text::kWrongPassword);
  CloseMessage();
  Login("TN14", "mypass1");
  ASSERT_TRUE(RunUntil([&] { return g_DarkCodeForm && g_DarkCodeForm->Visible; }));
  for (const char* text : {"newpass1", "newpass1", "code1234", "code1234"}) {
    Type(text);
    Key(13);
  }
  ASSERT_TRUE(RunUntil([&] { return g_StageCtrl->CurrentStage == Tcs_StageCtrl::kGame; }));
  ASSERT_FALSE(log.empty());
  for (const auto& line : log)
    for (const char* secret : {"WRONGPW", "MYPASS1", "NEWPASS1", "CODE1234"})
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

// The practice world of the demo: logged in, the client enters the demo map from the server's
// messages; a press on open ground walks there with every path point reported in order; the
// traveller appears, walks and leaves; the mouse attacks a monster, which strikes back, until it
// dies.
TEST_F(LoginRoadE2E, PracticeWorldWalkVisitorAndFight) {
  using test::PracticeWorld;
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  const auto& log = practiceLog;
  const PracticeWorld& world = practice->World();
  const PracticeWorld::Player& player = *world.FindPlayer(1);
  EXPECT_EQ(g_Role->CharNo, player.number);
  for (const auto& v : world.Villagers()) EXPECT_GE(g_ManManager->FindManById(v.number), 0) << v.number;
  // The own figure is drawn in layers of the class the world gave it.
  ASSERT_NE(g_OwnMover, nullptr);
  EXPECT_EQ(g_OwnMover->LookClass, 11);
  EXPECT_EQ(g_OwnMover->SpriteCode, 0);

  // A press on open ground west of the own character: the path goes out point by point, each
  // move followed by the step that reaches it.
  const MapViewPoint origin = MapView_Origin();
  const std::int32_t goalX = g_Role->PosX - 96, goalY = g_Role->PosY;
  Click(goalX - origin.x, goalY - origin.y);
  const auto arrived = [&] {
    const auto& w = player.walks;
    return w.size() >= 2 && w.back().sub == 2 && g_ManManager->WalkCount == 0;
  };
  ASSERT_TRUE(RunUntil(arrived)) << "walk reports " << player.walks.size() << " count " << g_ManManager->WalkCount
                                 << " pos " << g_Role->PosX << "," << g_Role->PosY << " goal " << goalX << "," << goalY
                                 << " map " << g_Role->MapNo;
  const auto& walks = player.walks;
  ASSERT_EQ(walks.size() % 2, 0u);
  for (std::size_t i = 0; i < walks.size(); i += 2) {
    EXPECT_EQ(walks[i].sub, 1) << i;
    EXPECT_EQ(walks[i + 1].sub, 2) << i;
    EXPECT_EQ(walks[i].x, walks[i + 1].x) << i;
    EXPECT_EQ(walks[i].y, walks[i + 1].y) << i;
  }
  EXPECT_EQ(walks[0].mode, 1);
  EXPECT_LE(std::abs(walks.back().x - goalX), 16);
  EXPECT_LE(std::abs(walks.back().y - goalY), 16);
  EXPECT_EQ(player.at, (PracticeWorld::Point{walks.back().x, walks.back().y}));

  // The traveller comes, walks west along the road and goes.
  const std::uint32_t visitor = PracticeWorld::VisitorNumber(player.number);
  const auto traveller = [&]() -> const Tcs_Man* { return g_ManManager->GetMan(g_ManManager->FindManById(visitor)); };
  // Within one period of the visits: a walk that ended after a visit waits for the next one.
  constexpr int kVisitFrames = static_cast<int>(PracticeWorld::kVisitDelay + PracticeWorld::kVisitPeriod) / 20;
  ASSERT_TRUE(RunUntil([&] { return traveller() != nullptr; }, kVisitFrames));
  ASSERT_NE(traveller()->Mover(), nullptr);
  EXPECT_EQ(traveller()->Mover()->LookClass, 41);
  const std::int32_t cameAt = traveller()->X;
  ASSERT_TRUE(RunUntil([&] { return traveller() && traveller()->X < cameAt - 100; }));
  ASSERT_TRUE(RunUntil([&] { return traveller() == nullptr; }));

  // The fight, with the mouse: a right press on open ground takes up the attack cursor, a click
  // on the monster attacks it (walking up first when it stands out of reach). The player strikes
  // on until the monster dies; the monster chases and strikes back, and its hits and the server's
  // hit points show on both.
  const PracticeWorld::Monster& monster = world.Monsters().front();
  const auto npc = [&] { return NpcOf(monster); };
  ASSERT_NO_FATAL_FAILURE(TakeAttackCursor());
  bool hitSeen = false, chased = false;
  std::uint16_t lowestHp = g_Role->Hp;
  const auto watch = [&] {
    if (Tcs_Npc* n = npc()) {
      chased |= n->ChaseTarget != nullptr;
      hitSeen |= n->Hp == static_cast<std::int32_t>(monster.hp) && monster.hp < monster.maxHp;
    }
    lowestHp = std::min(lowestHp, g_Role->Hp);
    return !monster.alive;
  };
  AttackUntilDead(monster, watch);
  ASSERT_FALSE(monster.alive);
  EXPECT_TRUE(hitSeen);
  EXPECT_TRUE(chased);
  EXPECT_LT(lowestHp, PracticeWorld::kPlayerHp);
  EXPECT_GE(lowestHp, 1);
  ASSERT_TRUE(RunUntil([&] { return npc() == nullptr; }));
  for (const auto& line : log) EXPECT_EQ(line.find("PASS1"), std::string::npos) << line;

  // Hurt by the fight: a potion on the first shortcut button, used with F1, goes out; the server
  // confirms it, takes the piece and gives hit points back.
  const std::uint16_t potion = test::practice_item::kPotion;
  ASSERT_TRUE(RunUntil([&] { return g_Role->CountItem(potion) == 20 && g_ShortCutForm; }));
  ShortCut_TableSlot(ShortCut_CurrentPage(), 0) = potion;
  g_ShortCutForm->ShownRow = 0;
  g_ShortCutForm->RefreshPage();
  Frames(2);  // the bar draws the item
  Key(112);   // F1: the first button of the shown row
  ASSERT_TRUE(RunUntil([&] { return g_Role->CountItem(potion) == 19; }));
  EXPECT_NE(std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.find("hit points back") != std::string::npos; }),
            log.end());
  EXPECT_TRUE(RunUntil([&] { return g_Role->Hp == player.hp; }));
}

// Fights in a row with the mouse: the monster near the start, the same monster again once it has
// come back under its key (the character standing where it fought, in reach), then a second
// monster. Every attack is answered by the server at once, and its log has a line for every strike
// of the fights and for each kill.
TEST_F(LoginRoadE2E, PracticeWorldTalkThenFightTheSameMonsterAgainAndASecondOne) {
  using test::PracticeWorld;
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  ASSERT_NO_FATAL_FAILURE(TalkToTheVillageHead());
  ASSERT_NO_FATAL_FAILURE(TakeAttackCursor());
  const PracticeWorld& world = practice->World();
  const PracticeWorld::Monster& first = world.Monsters().front();
  const auto second = std::find_if(world.Monsters().begin(), world.Monsters().end(),
                                   [&](const PracticeWorld::Monster& m) { return m.key != first.key && m.record == 2; });
  ASSERT_NE(second, world.Monsters().end());
  const auto dead = [](const PracticeWorld::Monster& m) { return [&m] { return !m.alive; }; };
  AttackUntilDead(first, dead(first));
  ASSERT_FALSE(first.alive);
  // Back at its home after a while, under the same key; the character walks up beside it.
  ASSERT_TRUE(RunUntil([&] { return first.alive && NpcOf(first) != nullptr; }, 1000));
  ASSERT_NO_FATAL_FAILURE(WalkWestOf(NpcOf(first)->X, NpcOf(first)->Y, 40));
  const std::size_t attacksBefore = std::count_if(practiceLog.begin(), practiceLog.end(), [](const std::string& l) {
    return l.find("received category 6 sub-code 2") != std::string::npos;
  });
  EXPECT_LE(AttackUntilDead(first, dead(first)), 3);
  ASSERT_FALSE(first.alive);
  const std::size_t attacksAfter = std::count_if(practiceLog.begin(), practiceLog.end(), [](const std::string& l) {
    return l.find("received category 6 sub-code 2") != std::string::npos;
  });
  EXPECT_GT(attacksAfter, attacksBefore);
  // The second monster, out of reach at first: the character walks on toward it until it is in
  // view, then walks up and strikes on arrival.
  ASSERT_NO_FATAL_FAILURE(WalkWestOf(second->home.x, first.home.y, 300));
  AttackUntilDead(*second, dead(*second));
  ASSERT_FALSE(second->alive);
  // The log: three kills, and the strikes the server made on its own between the attacks.
  const auto lines = [&](const char* text) {
    return std::count_if(practiceLog.begin(), practiceLog.end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_EQ(lines("killed"), 3);
  EXPECT_GE(lines("strikes on: attack on monster"), 3);
  EXPECT_GE(lines("strikes back"), 1);
}

// Loot: the items on the road come with the map; a monster killed in the practice world drops its
// jelly where it fell, and holding Ctrl picks up what lies near (walking up to the nearest item
// first); the server takes each item off the ground and it lands in the bag.
TEST_F(LoginRoadE2E, PracticeWorldLootIsPickedUpIntoTheBag) {
  using test::PracticeWorld;
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  const PracticeWorld& world = practice->World();
  ASSERT_TRUE(RunUntil([&] { return g_GroundItemManager && g_GroundItemManager->Count() == 3; }));
  EXPECT_EQ(g_Role->BagCapacity, test::PracticeLoot::kBagCapacity);
  ASSERT_NO_FATAL_FAILURE(TakeAttackCursor());
  const PracticeWorld::Monster& slime = world.Monsters().front();
  ASSERT_EQ(slime.record, 1);
  AttackUntilDead(slime, [&] { return !slime.alive; });
  ASSERT_FALSE(slime.alive);
  ASSERT_TRUE(RunUntil([&] { return g_GroundItemManager->Count() == 4; }));
  const Tcs_GroundItem& jelly = *g_GroundItemManager->Items.back();
  EXPECT_EQ(jelly.ItemId, test::loot_item::kJelly);
  ASSERT_NO_FATAL_FAILURE(TakeAttackCursor(0));
  for (int hold = 0; hold < 4 && g_Role->CountItem(test::loot_item::kJelly) == 0; ++hold) {
    std::uint16_t ctrl = 17;
    g_MenuHandler->KeyDown(ctrl, 4);
    RunUntil([&] { return g_Role->CountItem(test::loot_item::kJelly) > 0; }, 300);
    g_MenuHandler->KeyUp(ctrl, 0);
    Frame();
  }
  EXPECT_EQ(g_Role->CountItem(test::loot_item::kJelly), 2);
  const auto& ground = world.Loot().Ground();
  EXPECT_TRUE(std::none_of(ground.begin(), ground.end(), [](const test::GroundLoot& l) { return l.id == test::loot_item::kJelly; }));
  EXPECT_EQ(g_GroundItemManager->Count(), static_cast<int>(ground.size()));
  const auto picked = std::count_if(practiceLog.begin(), practiceLog.end(),
                                    [](const std::string& l) { return l.find(": into the bag") != std::string::npos; });
  EXPECT_GE(picked, 1);
}

// The chat with the practice world: a line typed into the chat bar goes out with its exact bytes
// and comes back into the chat window; the villagers' welcome and whisper arrive by themselves.
TEST_F(LoginRoadE2E, PracticeWorldChat) {
  for (const auto& [path, data] : test::DemoMap_Files()) env.install.Write(path, data);
  for (const auto& [path, data] : test::PracticeWorld_NpcTableFiles()) env.install.Write(path, data);
  UsePracticeServer();
  Start();
  ChooseFirstServer();
  Login("TN12", "pass1");
  const test::PracticeWorld& world = practice->World();
  ASSERT_TRUE(RunUntil([&] {
    return g_Role && g_Role->MapNo == test::DemoMapInfo::kMapNumber && g_TalkBar && g_STalkForm2 &&
           world.FindPlayer(1) && world.FindPlayer(1)->placed;
  }));
  const std::string me = world.FindPlayer(1)->name;
  const auto logHas = [&](const std::function<bool(const test::ChatEntry&)>& want) {
    for (const test::ChatEntry& e : test::ChatLog(*g_STalkForm2))
      if (want(e)) return true;
    return false;
  };
  // The welcome and the whisper of the villagers.
  const std::string& whisperer = world.Villagers().back().name;
  ASSERT_TRUE(RunUntil([&] { return logHas([&](const test::ChatEntry& e) { return e.kind == 3 && e.name == whisperer; }); },
                       600));
  // A typed line: Enter sends it on the public channel.
  const Twb_Point editor = g_TalkBar->Editor->ScreenPos();
  Click(editor.x + 5, editor.y + 5);
  Type("hello all");
  Key(13);
  ASSERT_TRUE(RunUntil([&] { return !world.Chat().Heard().empty(); }));
  EXPECT_EQ(world.Chat().Heard().back(), std::string("\x02\x07", 2) + "hello all");
  EXPECT_TRUE(g_TalkBar->Editor->GetText().empty());
  ASSERT_TRUE(RunUntil([&] {
    return logHas([&](const test::ChatEntry& e) { return e.kind == 0 && e.name == me && e.text.ends_with(":hello all"); });
  }));
}

// The war steed of the practice world: it is brought a moment after the map load, the mount request
// saddles it, the steed page's attack command takes up the steed's cursor, and clicks on a monster
// send the steed at it from the saddle until the monster dies under the steed's blows.
TEST_F(LoginRoadE2E, PracticeWorldSteedFightsAMonsterFromTheSaddle) {
  using test::PracticeWorld;
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  ASSERT_TRUE(RunUntil([] { return g_Role->Steed.level != 0; }));
  EXPECT_EQ(g_Role->Steed.name, test::PracticeSteeds::DemoSteed().name);
  ASSERT_NE(g_SRMainForm03, nullptr);
  g_Role->SteedMount();
  ASSERT_TRUE(RunUntil([] { return g_Role->Riding == 3; }));
  EXPECT_EQ(g_ManManager->GetOwnMan()->RideKind, 3);
  g_SRMainForm03->RunCommand(103);
  ASSERT_EQ(g_Cursor->Shape, 99);

  const PracticeWorld::Monster& monster = practice->World().Monsters().front();
  AttackUntilDead(monster, [&] { return !monster.alive; });
  ASSERT_FALSE(monster.alive);
  EXPECT_TRUE(std::any_of(practiceLog.begin(), practiceLog.end(),
                          [](const std::string& line) { return line.find("the steed strikes") != std::string::npos; }));
  EXPECT_EQ(g_Role->Riding, 3);
}

// The steed's pages in the practice world: a point raises an attribute, a skill is learned from the
// learning window, and the draw voucher from "/vouchers" turns into the server's drawn steed.
TEST_F(LoginRoadE2E, PracticeSteedPagesRaiseLearnAndDrawAVoucher) {
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  ASSERT_TRUE(RunUntil([] { return g_Role->Steed.level != 0; }));
  const test::SteedRecordSpec demo = test::PracticeSteeds::DemoSteed();
  // The saddlebag page asks for its contents once; the answer fills it and asks nothing more.
  const auto bagAnswers = [&] {
    return std::count_if(practiceLog.begin(), practiceLog.end(),
                         [](const std::string& l) { return l.find("saddlebag sent") != std::string::npos; });
  };
  SRPages_Open(4);
  ASSERT_TRUE(RunUntil([&] { return bagAnswers() >= 1 && SteedSaddlebag.LoadLimit != 0; }));
  Frames(50);
  EXPECT_EQ(bagAnswers(), 1);
  EXPECT_TRUE(SRForms_PageShown(4));
  SRPages_Open(1);
  ASSERT_TRUE(g_SRMainForm01->Visible);
  g_SRMainForm01->AttributeClick();
  auto* attributes = dynamic_cast<Tmo_SRMainForm01_1*>(g_SRMainForm01->SecondPage);
  ASSERT_TRUE(attributes && attributes->Visible);
  attributes->PlusClick(1);
  ASSERT_TRUE(RunUntil([&] { return g_Role->Steed.beastPower == demo.beasts[0] + 1; }));
  EXPECT_EQ(g_Role->Steed.attributePoints, demo.attributePoints - 2);  // a base of 30 costs two

  SRLearning_Open(1, 5);  // block button 5: the first block of skills
  auto* learning = dynamic_cast<Tmo_SRMainForm02_1*>(g_SRMainForm01->ThirdPage);
  ASSERT_TRUE(learning && learning->Visible);
  learning->LearnClick(learning->RowSkill(0));
  ASSERT_TRUE(RunUntil([] { return g_Role->Steed.SkillLevel(1) == 1; }));
  EXPECT_EQ(g_Role->Steed.skillPoints, demo.skillPoints - 1);
  learning->Close();

  const Twb_Point editor = g_TalkBar->Editor->ScreenPos();
  Click(editor.x + 5, editor.y + 5);
  Type(test::PracticeSteeds::kVoucherWord);
  Key(13);
  int position = 0;
  ASSERT_TRUE(RunUntil([&] {
    for (int p = 1; p <= static_cast<int>(g_Role->Bag.size()); ++p)
      if (g_Role->BagSlot(p)->ItemId == TK_RunAnimal::kDrawVoucher) position = p;
    return position != 0;
  }));
  Tk_ItemImage::UseItem(TK_RunAnimal::kDrawVoucher, position);
  ASSERT_NE(g_RunAnimal, nullptr);
  g_RunAnimal->OkClick();
  ASSERT_TRUE(RunUntil([] { return g_RunAnimal && g_RunAnimal->answered; }, 600));
  EXPECT_EQ(g_RunAnimal->ShownCode() / 100, test::PracticeSteeds::kDrawnKind);
  g_RunAnimal->OkClick();
  EXPECT_EQ(g_RunAnimal, nullptr);
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

// The practice world's merchant: walking up to his stall opens his shop with its potion; a potion
// is bought and a wolf pelt sold, and money and bag follow the server's answers.
TEST_F(LoginRoadE2E, PracticeShopSellsAPotionAndBuysAPelt) {
  using namespace test::trade_code;
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorldWithGoods());
  ASSERT_TRUE(WalkToPoint(test::PracticeTrade::kStallX, test::PracticeTrade::kStallY));
  ASSERT_TRUE(RunUntil([&] { return g_JBMainForm && g_JBMainForm->Visible; }, 1500));
  ASSERT_EQ(g_JBMainForm->Goods.Record(1)->Slot.ItemId, kPotion);
  // The pelts are among the bag's other practice items: the first pelt's record, on its page.
  int peltRecord = 0;
  ASSERT_TRUE(RunUntil([&] {
    for (int r = 1; r <= static_cast<int>(g_JBMainForm->Sell.Records.size()); ++r)
      if (const TShopGoodsRec* rec = g_JBMainForm->Sell.Record(r); rec && rec->Slot.ItemId == kPelt) {
        peltRecord = r;
        return rec->SellPrice == kPeltPrice;
      }
    return false;
  }));

  Press(g_JBMainForm->GoodsTiles[0]);
  EXPECT_TRUE(g_JBMainForm->Goods.IsSelected(1));
  Press(g_JBMainForm->BuyButton);
  ASSERT_TRUE(RunUntil([&] { return g_Role->CountItem(kPotion) == 1; }));
  EXPECT_EQ(g_Role->Money, kStartMoney - kPotionPrice);

  g_JBMainForm->Sell.Page = (peltRecord - 1) / TShopPane::kRows;
  Press(g_JBMainForm->SellTiles[static_cast<std::size_t>((peltRecord - 1) % TShopPane::kRows)]);
  EXPECT_TRUE(g_JBMainForm->Sell.IsSelected(peltRecord));
  Press(g_JBMainForm->SellButton);
  ASSERT_TRUE(RunUntil([&] { return g_Role->CountItem(kPelt) == kStartPelts - 1; }));
  EXPECT_EQ(g_Role->Money, kStartMoney - kPotionPrice + kPeltPrice);
  EXPECT_EQ(practice->World().Trade().Find(1)->money, g_Role->Money);

  Press(g_JBMainForm->CloseButton);
  EXPECT_FALSE(g_JBMainForm->Visible);
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

// The practice world's trader, chosen with the trade's target cursor: he opens the trade
// and offers his money, the player offers a pelt, both lock and confirm; the pelt leaves the bag
// and the money arrives only with the server's messages.
TEST_F(LoginRoadE2E, PracticeTraderTakesAPeltChosenFromTheClient) {
  using namespace test::trade_code;
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorldWithGoods());
  const std::uint32_t trader = practice->World().Villagers().at(1).number;
  Tcs_Man* man = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (man = g_ManManager->ManById(trader)) != nullptr; }));

  // The village square is a market: the command panel's 安全交易 asks nobody there; the trade's own
  // pick still reaches the trader.
  Ti_CountryForm panel;
  panel.ExecCommand(8);
  EXPECT_EQ(g_Cursor->Shape, 0);
  g_PlayerTradeHandle->BeginPick();
  ASSERT_EQ(g_Cursor->Shape, 4);
  g_Cursor->FinishTarget(man);
  ASSERT_TRUE(RunUntil([&] { return g_PlayerTradeHandle->Trading && g_PlayerTradeHandle->PartnerMoney == test::PracticeTrade::kTraderMoney; }));
  ASSERT_TRUE(g_PlayerTradeItemForm && g_PlayerTradeItemForm->Visible);

  int pelt = -1;
  for (std::size_t i = 0; i < g_Role->Bag.size() && pelt < 0; ++i)
    if (g_Role->Bag[i].ItemId == kPelt && g_Role->Bag[i].Count > 0) pelt = static_cast<int>(i);
  ASSERT_GE(pelt, 0);
  g_PlayerTradeHandle->PutItem(pelt);
  ASSERT_TRUE(RunUntil([&] {
    const test::PracticeTrade::Holding* h = practice->World().Trade().Find(1);
    return h && h->offered.size() == 1;
  }));
  g_PlayerTradeItemForm->LockButtonClick();
  ASSERT_TRUE(RunUntil([&] { return g_PlayerTradeHandle->PartnerLocked; }));
  g_PlayerTradeItemForm->LockButtonClick();  // now the confirmation
  ASSERT_TRUE(RunUntil([&] {
    return g_Role->CountItem(kPelt) == kStartPelts - 1 && g_Role->Money == kStartMoney + test::PracticeTrade::kTraderMoney;
  }));
  EXPECT_TRUE(RunUntil([&] { return !g_PlayerTradeItemForm->Visible; }));
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

// The practice world's money-house token opens the bank counter away from the clerk; money goes
// in through the amount prompt and the balance follows the server.
TEST_F(LoginRoadE2E, PracticeBankTokenOpensTheCounterAndMoneyGoesIn) {
  using namespace test::trade_code;
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorldWithGoods());
  int token = 0;
  ASSERT_TRUE(RunUntil([&] {
    for (std::size_t i = 0; i < g_Role->Bag.size(); ++i)
      if (g_Role->Bag[i].ItemId == test::bank_code::kBankToken && g_Role->Bag[i].Count > 0) token = static_cast<int>(i) + 1;
    return token != 0;
  }));
  Tk_ItemImage::UseItem(test::bank_code::kBankToken, token);
  ASSERT_TRUE(RunUntil([&] { return g_BankMainForm && g_BankMainForm->Visible; }));
  EXPECT_TRUE(g_BankMainForm->Away);
  g_BankMainForm->ButtonClick(1);
  ASSERT_TRUE(RunUntil([&] { return g_ModalMenuForm->Visible && g_ModalMenuForm->Mode == 5; }));
  g_ModalMenuForm->SetInputText("120");
  g_BankMainForm->DepositMoney();
  ASSERT_TRUE(RunUntil([&] { return g_Role->Money == kStartMoney - 120; }));
  EXPECT_EQ(g_BankMainForm->Balance, 120);
  EXPECT_EQ(practice->World().Bank().Find(g_Role->Name)->balance, 120);
}

// The practice world's pony: the chat line takes the character to the ranch, where the pony walks
// beside it, and a double click on the pony opens its care window.
TEST_F(LoginRoadE2E, PracticeWorldPonyFollowsOnTheRanchAndOpensItsWindow) {
  for (const auto& [path, data] : test::PracticePets_InstallFiles()) env.install.Write(path, data);
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  ASSERT_TRUE(RunUntil([] { return OwnPet.key == test::PracticePets::kPonyKey; }));
  const Twb_Point editor = g_TalkBar->Editor->ScreenPos();
  Click(editor.x + 5, editor.y + 5);
  Type(test::PracticePets::kRanchWord);
  Key(13);
  const auto ownPony = [] {
    Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
    return own ? own->Pet : nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return g_Role->MapNo == test::PracticePets::kRanchMap && ownPony(); }, 600));
  EXPECT_EQ(ownPony()->Code, 19128);
  ownPony()->OnDblClick();
  ASSERT_TRUE(RunUntil([] { return g_SegaForm && g_SegaForm->Visible; }));
  EXPECT_EQ(g_SegaForm->NameLabel->Caption, OwnPet.nickname);
  g_SegaForm->CloseClick();
  Frames(5);
  EXPECT_EQ(g_SegaForm, nullptr);
}

// The practice world's contest: the chat word starts the chopping event, whose invitation is
// answered yes and brings the score; the news word opens the city board, whose cell asks the server.
TEST_F(LoginRoadE2E, PracticeContestInvitationAndCityBoard) {
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN13"));
  const auto say = [&](const char* word) {
    const Twb_Point editor = g_TalkBar->Editor->ScreenPos();
    Click(editor.x + 5, editor.y + 5);
    Type(word);
    Key(13);
  };
  say(test::PracticeContests::kContestWord);
  ASSERT_TRUE(RunUntil([] { return g_RunningForm && g_RunningForm->QuestionCount() == 1; }));
  EXPECT_EQ(g_Role->Gauges[1].Shown, 1);
  g_RunningForm->YesClick();
  ASSERT_TRUE(RunUntil([] { return g_Role->Gauges[1].Score == test::PracticeContests::kJoinedScore; }));
  Frames(160);  // a new character speaks at most every three seconds
  say(test::PracticeContests::kNewsWord);
  ASSERT_TRUE(RunUntil([] { return g_GeneralNewsForm && g_GeneralNewsForm->Visible; }));
  g_GeneralNewsForm->DoLeftButtonDown(0, g_GeneralNewsForm->Left + 65, g_GeneralNewsForm->Top + 65);
  ASSERT_TRUE(RunUntil([&] { return !practice->World().Contests().CitiesAsked().empty(); }));
  EXPECT_EQ(practice->World().Contests().CitiesAsked().front(), 1);
  // The city's generals arrive on the list board, whose arrows step on from that city.
  ASSERT_TRUE(RunUntil([] { return g_ListBoardForm && g_ListBoardForm->Visible; }));
  EXPECT_EQ(g_ListBoardForm->ListKind, Ti_ListBoardForm::kCityGeneralsArrows);
  EXPECT_EQ(g_ListBoardForm->CityCursor, 1);
  TK_GeneralNewsform::Close();
  // The event exchange: a row within the points is asked, confirmed and given by the world.
  Frames(160);
  say(test::PracticeContests::kExchangeWord);
  ASSERT_TRUE(RunUntil([] { return g_ListBoardForm->ListKind == Ti_ListBoardForm::kEventExchange; }));
  EXPECT_EQ(g_ListBoardForm->ExchangeScore, test::PracticeContests::kStartPoints);
  g_ListBoardForm->RowClick(2);
  ASSERT_TRUE(g_ModalMenuForm && g_ModalMenuForm->Visible);
  g_ModalMenuForm->OkButton->OnPress(0);
  EXPECT_TRUE(RunUntil([] { return g_EventResultValues.eventPoints == test::PracticeContests::kStartPoints - 2; }));
  // A gift offer: the first gift is chosen and its position goes back.
  Frames(160);
  say(test::PracticeContests::kGiftWord);
  ASSERT_TRUE(RunUntil([] { return g_PresentForm != nullptr; }));
  EXPECT_EQ(g_PresentForm->Entries.size(), 4u);
  g_PresentForm->HoveredRow = 1;
  g_PresentForm->DoLeftButtonDown(0, 0, 0);
  g_PresentForm->OkClick();
  EXPECT_TRUE(RunUntil([&] { return practice->World().Contests().GiftsChosen() == std::vector<int>{1}; }));
}

// The practice trader buys the pony: typed in the chat, he opens the pet trade as the buyer with
// his money on offer and his confirmation; the player's confirmation sells the pony.
TEST_F(LoginRoadE2E, PracticeTraderBuysThePonyThroughThePetTrade) {
  using namespace test::trade_code;
  for (const auto& [path, data] : test::PracticePets_InstallFiles()) env.install.Write(path, data);
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorldWithGoods());
  ASSERT_TRUE(RunUntil([] { return OwnPet.key == test::PracticePets::kPonyKey; }));
  const std::uint32_t trader = practice->World().Trade().TraderNumber();
  ASSERT_TRUE(RunUntil([&] { return g_ManManager->ManById(trader) != nullptr; }));
  const Twb_Point editor = g_TalkBar->Editor->ScreenPos();
  Click(editor.x + 5, editor.y + 5);
  Type(test::PracticePets::kSellPonyWord);
  Key(13);
  ASSERT_TRUE(RunUntil([] {
    return g_PetTradeHandle && g_PetTradeHandle->Trading && g_PetTradeHandle->OfferMoney == test::PracticePets::kTraderPays;
  }));
  EXPECT_EQ(g_PetTradeHandle->TradeMode, 1);
  ASSERT_NE(g_PetTradeHandle->Window(), nullptr);
  EXPECT_TRUE(g_PetTradeHandle->Window()->Visible);
  g_PetTradeHandle->SendConfirm();
  EXPECT_TRUE(RunUntil([] {
    return g_PetTradeHandle == nullptr && OwnPet.key == 0 && g_Role->Money == kStartMoney + test::PracticePets::kTraderPays;
  }));
}

// The practice money house stores a pelt and the post station sends one: each window waits for
// the whole bag list it asks for, then takes the item from the bag and sends it off.
TEST_F(LoginRoadE2E, PracticeBankStoresAndThePostSendsAPelt) {
  using namespace test::trade_code;
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorldWithGoods());
  const auto tokenAt = [](std::uint16_t id) {
    for (std::size_t i = 0; i < g_Role->Bag.size(); ++i)
      if (g_Role->Bag[i].ItemId == id && g_Role->Bag[i].Count > 0) return static_cast<int>(i) + 1;
    return 0;
  };
  const auto peltView = [] {
    for (int i = 0; i < g_ManOwn->ViewCount(); ++i)
      if (g_ManOwn->InventoryList[static_cast<std::size_t>(i)].ItemId == kPelt) return i;
    return -1;
  };
  ASSERT_TRUE(RunUntil([&] { return tokenAt(test::bank_code::kBankToken) != 0 && tokenAt(test::bank_code::kPostToken) != 0; }));
  Tk_ItemImage::UseItem(test::bank_code::kBankToken, tokenAt(test::bank_code::kBankToken));
  ASSERT_TRUE(RunUntil([] { return g_BankMainForm && g_BankMainForm->Visible; }));
  g_BankMainForm->ButtonClick(3);
  ASSERT_TRUE(RunUntil([] { return BagListPending == 0 && g_BankForm->Visible && g_BankForm->Mode == 1; }));
  ASSERT_GE(peltView(), 0);
  g_BankForm->AddFromBag(peltView());
  EXPECT_EQ(g_Role->CountItem(kPelt), kStartPelts - 1);
  g_BankForm->OkClicked();
  ASSERT_TRUE(RunUntil([&] {
    const test::PracticeBank::Account* a = practice->World().Bank().Find(g_Role->Name);
    return a && a->stored.size() == 1 && g_Role->Money == kStartMoney - test::PracticeBank::kSlotFee;
  }));
  g_BankForm->SetVisible(false);
  g_BankMainForm->SetVisible(false);

  Tk_ItemImage::UseItem(test::bank_code::kPostToken, tokenAt(test::bank_code::kPostToken));
  ASSERT_TRUE(RunUntil([] { return g_BankMainForm && g_BankMainForm->Visible && g_BankMainForm->Mode == 2; }));
  g_BankMainForm->PostButtonClick(3);
  ASSERT_TRUE(RunUntil([] { return BagListPending == 0 && g_ExpressForm->Visible; }));
  ASSERT_GE(peltView(), 0);
  g_ExpressForm->AddFromBag(peltView());
  ASSERT_EQ(g_ExpressForm->SendList.size(), 1u);
  g_ExpressForm->OkClicked();
  ASSERT_TRUE(g_ComboForm && g_ComboForm->Visible);
  g_ComboForm->ComboBox->SetText(g_Role->Name);  // the post takes goods for any character of the run
  g_ComboForm->OkButton->OnPress(0);
  EXPECT_TRUE(RunUntil([&] {
    const test::PracticeBank::Account* a = practice->World().Bank().Find(g_Role->Name);
    return a && a->waiting.size() == 1 && g_Role->CountItem(kPelt) == kStartPelts - 2;
  }));
}

// From the stores menu (資源轉出), the bank's transfer window opens with the material store on the
// left; a click on its herbs moves a quantity into the bank, and the ginseng root moves without a
// prompt.
TEST_F(LoginRoadE2E, PracticeMaterialStoreMovesHerbsIntoTheBank) {
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorldWithGoods());
  ASSERT_NE(g_FunctionForm, nullptr);
  g_FunctionForm->OpenMenu(4);
  g_FunctionForm->RunCommand(4, 7, 6);
  ASSERT_TRUE(RunUntil([] { return g_okBankForm && g_okBankForm->Visible && g_okBankForm->Material.Entries == 2; }));
  EXPECT_EQ(g_okBankForm->Direction, 2);
  // Sorted by id, highest first: the ginseng root, then the herbs.
  g_okBankForm->ClickMaterialRow(1);
  ASSERT_TRUE(g_ModalMenuForm->Visible);
  g_ModalMenuForm->SetInputText("40");
  g_okBankForm->ConfirmToStore();
  // The list waits for the store's answer before it takes another click.
  ASSERT_TRUE(g_okBankForm->Material.Busy);
  ASSERT_TRUE(RunUntil([] { return !g_okBankForm->Material.Busy; }));
  g_okBankForm->ClickMaterialRow(0);
  const auto stored = [this](std::uint16_t id) {
    const test::PracticeBank::Account* a = practice->World().Bank().Find(g_Role->Name);
    int n = 0;
    if (a)
      for (const test::PracticeBank::Record& r : a->stored)
        if ((r[0] | r[1] << 8) == id) n += id == test::bank_code::kHerb ? r[2] << 8 | r[3] : 1;  // herbs stack
    return n;
  };
  EXPECT_TRUE(RunUntil([&] {
    return stored(test::bank_code::kHerb) == 40 && stored(test::bank_code::kGinseng) == 1 && !g_okBankForm->Material.Busy;
  }));
  EXPECT_EQ(g_okBankForm->Store.Entries, 2);
}

// The practice world's spells: the chat line fills stamina and magic, haste chosen on the skills
// panel begins with its status icon and ends by itself.
TEST_F(LoginRoadE2E, PracticeWorldHasteFromTheSkillsPanel) {
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  const Twb_Point editor = g_TalkBar->Editor->ScreenPos();
  Click(editor.x + 5, editor.y + 5);
  Type(test::PracticeSkills::kSpiritWord);
  Key(13);
  ASSERT_TRUE(RunUntil([] { return g_Role->Sp == test::PracticeSkills::kSpirit && g_Role->Mp == test::PracticeSkills::kSpirit; }));
  g_ShortForm->RunCommand(900);
  ASSERT_TRUE(g_magicForm2->Visible);
  g_magicForm2->SelectPage(Tk_magicForm2::kSpecialPage);
  g_magicForm2->OnCommandClick(0, 2);
  const auto hasteIcon = [] {
    const std::vector<int> codes = g_MyStatusForm->IconCodes();
    return std::find(codes.begin(), codes.end(), 1101) != codes.end();
  };
  ASSERT_TRUE(RunUntil([&] { return g_Role->SkillMarks.MagicStates[1] == 1 && hasteIcon(); }));
  EXPECT_EQ(g_Role->Speed, test::PracticeSkills::kHasteSpeed);
  ASSERT_TRUE(RunUntil([&] { return g_Role->SkillMarks.MagicStates[1] == 0 && !hasteIcon(); }, 1500));
}

// The practice world's blessing: the spell states the world lays on the character show as icons on
// the status panel, in the order they came, and go when the states end.
TEST_F(LoginRoadE2E, PracticeWorldBlessingShowsSpellStateIcons) {
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  const Twb_Point editor = g_TalkBar->Editor->ScreenPos();
  // The icons already shown (the time of day's among them) stay in front.
  const std::vector<int> before = g_MyStatusForm->IconCodes();
  Click(editor.x + 5, editor.y + 5);
  Type(test::PracticeSkills::kBlessWord);
  Key(13);
  std::vector<int> blessed = before;
  blessed.insert(blessed.end(), std::begin(test::PracticeSkills::kBlessings), std::end(test::PracticeSkills::kBlessings));
  ASSERT_TRUE(RunUntil([&] { return g_MyStatusForm->IconCodes() == blessed; }))
      << ::testing::PrintToString(g_MyStatusForm->IconCodes());
  ASSERT_TRUE(RunUntil([&] { return g_MyStatusForm->IconCodes() == before; }, 1500));
}

// The practice world's mounted warrior: the chat line puts the character on his pony with the
// sword's skills on the skills page; the sprint from there lasts, and a second click says it is in
// use; the blade's stun holds the monster beside the start.
TEST_F(LoginRoadE2E, PracticeWorldMountedWarrior) {
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  const Twb_Point editor = g_TalkBar->Editor->ScreenPos();
  const auto say = [&](const char* line) {
    Click(editor.x + 5, editor.y + 5);
    Type(line);
    Key(13);
  };
  say(test::PracticeWarrior::kWarriorWord);
  ASSERT_TRUE(RunUntil([] { return g_Role->Riding == 1 && g_Role->Equipment[8].ItemId == test::practice_item::kRidingSword; }));
  g_ShortForm->RunCommand(900);
  ASSERT_TRUE(g_magicForm2->Visible);
  g_magicForm2->SelectPage(Tk_magicForm2::kSkillPage);
  ASSERT_EQ(g_magicForm2->CommandOf(15, false), 982);
  ASSERT_EQ(g_magicForm2->CommandOf(16, false), 983);
  test::TakePromptLines(*g_RunningForm);
  g_magicForm2->OnCommandClick(0, 3);
  ASSERT_TRUE(RunUntil([] { return g_Role->RideSkillInUse[Tcs_Role::kSprintSkill] == 1; }));
  g_magicForm2->OnCommandClick(0, 3);
  const std::vector<std::string> lines = test::TakePromptLines(*g_RunningForm);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "\xAF\x65\xA9\x62\xA8\xCF\xA5\xCE\xA4\xA4"), lines.end());  // 疾奔使用中

  say(test::PracticeWarrior::kBladeWord);
  ASSERT_TRUE(RunUntil([] { return g_Role->Equipment[8].ItemId == test::practice_item::kRidingBlade; }));
  ASSERT_EQ(g_magicForm2->CommandOf(16, false), 985);
  const test::PracticeWorld::Monster& m = practice->World().Monsters().front();
  ASSERT_TRUE(RunUntil([&] { return NpcOf(m) != nullptr; }));
  g_Role->CurrentTarget = NpcOf(m);
  g_magicForm2->OnCommandClick(1, 3);
  ASSERT_TRUE(RunUntil([&] { return NpcOf(m) && NpcOf(m)->Slowed == 1; }));
}

// The practice world's spell items: the leaf spell put on the quick-item strip and clicked takes up the
// spell cursor; a click on the monster asks for the chant, which the world refuses as failed: the
// prompt line says so and the spell lock is free again at once.
TEST_F(LoginRoadE2E, PracticeWorldRefusedChant) {
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  const Twb_Point editor = g_TalkBar->Editor->ScreenPos();
  Click(editor.x + 5, editor.y + 5);
  Type(test::PracticeSkills::kScrollWord);
  Key(13);
  const std::uint16_t leaf = test::practice_item::kLeafSpell;
  ASSERT_TRUE(RunUntil([&] { return g_Role->CountItem(leaf) == test::PracticeSkills::kScrolls && g_ShortCutForm; }));
  // Dropped from the bag on the quick-item strip's first button, bound once the world agrees.
  int view = -1;
  for (int v = 0; g_ManOwn->ViewEntry(v); ++v)
    if (g_ManOwn->ViewEntry(v)->ItemId == leaf) view = v;
  ASSERT_NE(view, -1);
  g_ManOwn->PutStripItem(0, view);
  ASSERT_TRUE(RunUntil([&] { return g_Role->StripItems[1] == leaf; }));
  g_MagicCutForm->RunItem(leaf);  // a click on the strip's button
  ASSERT_EQ(g_Role->SpellNo, leaf - 30500);
  test::TakePromptLines(*g_RunningForm);
  const test::PracticeWorld::Monster& m = practice->World().Monsters().front();
  int x = 0, y = 0;
  ASSERT_TRUE(PointAt(NpcOf(m), x, y));
  ASSERT_TRUE(g_Cursor->PickArmed);
  g_MenuHandler->MouseMove(0, x, y);
  Frames(2);
  g_MenuHandler->MouseDown(0, 0, x, y);
  g_MenuHandler->MouseUp(0, 0, x, y);
  g_MenuHandler->Click(nullptr);
  ASSERT_TRUE(RunUntil([] {
    for (const TPromptLine& line : g_RunningForm->Lines)
      if (line.Text == "\xA5\xA2\xB1\xD1") return true;  // 失敗
    return false;
  }));
  EXPECT_EQ(g_Role->ActionLock[2], 0);
  EXPECT_EQ(g_Role->SpellLockStamp, 0u);
}

// The practice bag's boxes: the lucky box spins, stops and hands over its prize; the package is
// traded for the weapon chosen; the pill's timed effect shows in the state strip.
TEST_F(LoginRoadE2E, PracticeWorldDrawPackageAndTimedPill) {
  namespace item = test::practice_item;
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  const auto position = [](std::uint16_t id) {
    for (std::size_t i = 0; i < g_Role->Bag.size(); ++i)
      if (g_Role->Bag[i].ItemId == id && g_Role->Bag[i].Count > 0) return static_cast<int>(i) + 1;
    return 0;
  };
  ASSERT_TRUE(RunUntil([&] { return position(item::kDrawBox) != 0 && position(item::kTimedPill) != 0; }));
  const std::int32_t prizesBefore = g_Role->CountItem(item::kPrizes[0]);
  Tk_ItemImage::UseItem(item::kDrawBox, position(item::kDrawBox));
  ASSERT_TRUE(RunUntil([] { return g_rnd_get_itemForm && g_rnd_get_itemForm->Visible; }));
  ASSERT_TRUE(RunUntil([&] { return !g_rnd_get_itemForm->Visible && g_Role->CountItem(item::kPrizes[0]) == prizesBefore + 1; }, 800));

  Tk_ItemImage::UseItem(item::kPackage, position(item::kPackage));
  ASSERT_TRUE(RunUntil([] { return g_ItemChangeForm && g_ItemChangeForm->Visible; }));
  g_ItemChangeForm->NextChoice();
  g_ItemChangeForm->Confirm();
  ASSERT_TRUE(g_ModalMenuForm->Visible);
  g_ModalMenuForm->OkButton->OnPress(0);
  ASSERT_TRUE(RunUntil([&] { return g_Role->CountItem(item::kPackageChoices[1]) == 1 && position(item::kPackage) == 0; }));
  // The weapon goes into the first weapon set and is put on once the world answers.
  const int weapon = position(item::kPackageChoices[1]);
  ASSERT_NE(weapon, 0);
  g_ManOwn->BindWeaponSet(1, g_ManOwn->IndexOfSlotEntry(weapon - 1));
  ASSERT_TRUE(RunUntil([] { return g_Role->Equipment[8].ItemId == item::kPackageChoices[1]; }));
  EXPECT_EQ(g_Role->Bag[static_cast<std::size_t>(weapon - 1)].Worn, 1);
  EXPECT_EQ(g_GameSets->WeaponSet(1).Worn, 1);

  Tk_ItemImage::UseItem(item::kTimedPill, position(item::kTimedPill));
  ASSERT_TRUE(RunUntil([] { return g_ok_state_Form && g_ok_state_Form->Visible && OwnStateTable.States[item::kTimedEffect].Active; }));
  Frames(2);
  EXPECT_EQ(OwnStateTable.States[item::kTimedEffect].Slot, 1);
}

// The looks change pill, double-clicked in the bag window, opens the looks window.
TEST_F(LoginRoadE2E, PracticeLooksPillOpensItsWindow) {
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  const auto position = [](std::uint16_t id) {
    for (std::size_t i = 0; i < g_Role->Bag.size(); ++i)
      if (g_Role->Bag[i].ItemId == id && g_Role->Bag[i].Count > 0) return static_cast<int>(i) + 1;
    return 0;
  };
  ASSERT_TRUE(RunUntil([&] { return position(test::practice_item::kLooks) != 0; }));
  const auto said = [] {
    std::string all;
    for (const std::string& line : test::TakePromptLines(*g_RunningForm)) all += line + "|";
    return all;
  };
  said();
  // A double click on the pill in the bag window.
  g_ShortForm->RunCommand(904);
  Frames(5);
  ASSERT_TRUE(g_ItemForm2 && g_ItemForm2->Visible);
  const Tk_ItemImage* pill = nullptr;
  for (const Tk_ItemImage* image : g_ItemForm2->Grid)
    if (image && image->Visible && image->Item.ItemId == test::practice_item::kLooks) pill = image;
  ASSERT_NE(pill, nullptr);
  const Twb_Point at = pill->ScreenPos();
  ASSERT_NO_FATAL_FAILURE(PlayerDoubleClick(at.x + pill->Width / 2, at.y + pill->Height / 2));
  Frames(5);
  EXPECT_TRUE(g_FaceoffForm && g_FaceoffForm->Visible) << said() << " bag position " << pill->BagPosition;
}

// The practice kitchen: the knife used on the stove (a work site of the kitchen map) opens the
// further-work menu, whose synthesis opens the cooking window; the braised fish is cooked from
// two fish, step by step as the world answers.
// The practice battle: the chat word takes the player onto the war map with an army of four
// units, an ally and an enemy; F2 selects unit 2 and a right press on open ground marches it,
// which the referee answers by moving it there; a march that ends by an enemy unit costs it men;
// Esc and yes leave the battle and the player is back in the village with nothing of the war map
// left.
TEST_F(LoginRoadE2E, PracticeBattleMovesTheUnitWhereTheRefereeSendsIt) {
  for (const auto& [path, data] : test::PracticeWar_InstallFiles()) env.install.Write(path, data);
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  const Twb_Point editor = g_TalkBar->Editor->ScreenPos();
  Click(editor.x + 5, editor.y + 5);
  Type(test::PracticeWar::kWarWord);
  Key(13);
  using War = test::PracticeWar;
  ASSERT_TRUE(RunUntil([] {
    return g_SceneCtrl && g_SceneCtrl->SceneType == Tcs_SceneCtrl::kSceneWar && g_WarRole && g_WarRole->Unit(4) &&
           g_WarManManager && g_WarManManager->Man(War::kEnemyKind, War::kEnemyId) &&
           g_WarManManager->Man(War::kEnemyKind, War::kEnemyId)->Unit(4);
  }, 600));
  EXPECT_EQ(g_WarRole->SelectedUnit, 1);  // the lead unit
  EXPECT_EQ(g_WarManManager->Man(War::kAllyKind, War::kAllyId)->Unit(1)->TroopCount, 3000);
  Key(113);  // F2
  ASSERT_EQ(g_WarRole->SelectedUnit, 2);
  Tcs_SelfWarUnit& unit = *g_WarRole->Unit(2);
  const std::int32_t startX = unit.X;
  // A right press on open ground below the unit marches it there.
  const MapViewPoint o = MapView_Origin();
  const int x = unit.X + 96 - o.x, y = unit.Y + 64 - o.y;
  g_MenuHandler->MouseMove(0, x, y);
  Frames(2);
  ASSERT_EQ(g_MenuHandler->UnderMouse, nullptr);
  g_MenuHandler->MouseDown(1, 0, x, y);
  g_MenuHandler->MouseUp(1, 0, x, y);
  // The march went out for the clicked cell (its rally flag stands there); the referee's move
  // sends the unit to it.
  ASSERT_TRUE(g_WarRole->Unit(2)->RallyShowing);
  const std::int32_t tx = unit.RallyX, ty = unit.RallyY;
  ASSERT_TRUE(RunUntil([&] { return unit.DestX == tx && unit.DestY == ty; }));
  ASSERT_TRUE(RunUntil([&] { return std::abs(unit.X - tx) < 8 && std::abs(unit.Y - ty) < 8; }, 600));
  EXPECT_NE(unit.X, startX);
  // Leaving: the question, yes, and the village again with the war map's units freed.
  Key(27);
  ASSERT_TRUE(RunUntil([&] { return g_OKCancelForm && g_OKCancelForm->Visible; }));
  const Twb_Point yes = g_OKCancelForm->YesButton->ScreenPos();
  Click(yes.x + 5, yes.y + 5);
  ASSERT_TRUE(RunUntil([] { return g_Role->MapNo == test::DemoMapInfo::kMapNumber; }, 600));
  EXPECT_EQ(g_WarRole->Unit(1), nullptr);
  EXPECT_EQ(g_WarManManager->Man(War::kEnemyKind, War::kEnemyId), nullptr);
  EXPECT_TRUE(g_MenuHandler->OrdinaryWindows);
}

// The practice fields: the chat word brings the player onto the cultivation fields with a job of
// ten of them; the player walks to each, arms the hoe with a right press and tills it pick by pick
// until the world has every field done and sends the result, which ends the job.
TEST_F(LoginRoadE2E, PracticeInteriorJobIsWorkedToItsResult) {
  namespace in = test::interior_code;
  for (const auto& [path, data] : test::PracticeInterior_InstallFiles()) env.install.Write(path, data);
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  Say(test::PracticeInterior::kWord);
  TInteriorManager*& m = g_InteriorManager;
  ASSERT_TRUE(RunUntil([&] {
    return g_Role->MapNo == in::kFieldsMap && m && m->InInterior && m->SiteCountOfJob == in::kJobFields &&
           m->Sites[1].Progress == 0 && m->Sites[2].Progress == 100;
  }, 600)) << "map " << g_Role->MapNo << " log " << (practiceLog.empty() ? "" : practiceLog.back());
  Frames(5);
  EXPECT_EQ(CurrentSceneType(), Tcs_SceneCtrl::kSceneInterior);
  ASSERT_NE(m->SiteObjects[20], 0);
  for (int field = 1; field <= in::kFields; ++field) {
    if (!test::PracticeInterior_JobField(field)) continue;
    const int i = field - 1;
    const int cx = in::kFieldsLeft + (i % 5) * in::kFieldStepX + 32, cy = in::kFieldsTop + (i / 5) * in::kFieldStepY + 20;
    // Toward the field in steps: a point under the side panels is not walked to, a nearer one is.
    const auto near = [&] { return std::abs(g_Role->PosX - cx) < 24 && std::abs(g_Role->PosY - (cy + 40)) < 24; };
    for (int leg = 0; leg < 4 && !near(); ++leg) {
      int tx = cx, ty = cy + 40;
      for (int k = 0; k < 4 && !WalkToPoint(tx, ty); ++k) {
        tx = (tx + g_Role->PosX) / 2;
        ty = (ty + g_Role->PosY) / 2;
      }
      RunUntil([&] { return g_OwnMover->Action != 1; }, 600);
    }
    ASSERT_TRUE(RunUntil([&] {
      return std::abs(g_Role->PosX - cx) < 24 && std::abs(g_Role->PosY - (cy + 40)) < 24 && g_OwnMover->Action != 1;
    }, 600)) << "field " << field << " own " << g_Role->PosX << "," << g_Role->PosY;
    for (int pick = 0; pick < 6 && m->Sites[static_cast<std::size_t>(field)].Progress < 100; ++pick) {
      const int before = m->Sites[static_cast<std::size_t>(field)].Progress;
      const MapViewPoint o = MapView_Origin();
      const int x = cx - o.x, y = cy - o.y;
      g_MenuHandler->MouseMove(0, x, y);
      Frames(2);
      g_MenuHandler->MouseDown(1, 0, x, y);
      g_MenuHandler->MouseUp(1, 0, x, y);
      ASSERT_TRUE(g_Cursor->PickArmed);
      TObject* under = g_MenuHandler->UnderMouse;
      g_MenuHandler->MouseDown(0, 0, x, y);
      g_MenuHandler->MouseUp(0, 0, x, y);
      g_MenuHandler->Click(nullptr);
      ASSERT_TRUE(m->Working) << "field " << field << " under " << (under ? typeid(*under).name() : "none") << " armed "
                              << g_Cursor->PickArmed << " own " << g_Role->PosX - o.x << "," << g_Role->PosY - o.y
                              << " mouse " << x << "," << y << " action " << int(g_OwnMover->Action) << " site "
                              << int(m->CurrentSite) << " trade " << int(m->Trade);
      ASSERT_TRUE(RunUntil([&] {
        return !m->Working && (m->Sites[static_cast<std::size_t>(field)].Progress != before || !m->InInterior);
      })) << "field " << field;
    }
  }
  // The last field's answer brings the result: the notice and the job's end.
  ASSERT_TRUE(RunUntil([&] { return !m->InInterior && g_ShortMsgForm->Visible; }));
  EXPECT_EQ(practice->World().Interior().JobCount(), 0u);
  std::string notice;
  for (const std::string& line : g_ShortMsgForm->Lines) notice += line;
  EXPECT_NE(notice.find("\xB0\x68\xB4\xDA"), std::string::npos);  // 退款
}

// The running jobs: "/schedule" opens the schedule with the villager's cultivation job (the offline
// worker's is left out); choosing it and confirming the prompt joins it on the fields.
TEST_F(LoginRoadE2E, PracticeScheduleJoinsAVillagersJob) {
  for (const auto& [path, data] : test::PracticeInterior_InstallFiles()) env.install.Write(path, data);
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  Say(test::PracticeInterior::kScheduleWord);
  ASSERT_TRUE(RunUntil([] { return g_ScheduleForm && g_ScheduleForm->Visible; }, 600));
  EXPECT_EQ(g_ScheduleForm->Grid[1][0]->Caption, practice->World().Villagers().front().name);
  EXPECT_EQ(g_ScheduleForm->Grid[2][0]->Caption, "");
  g_ScheduleForm->OnRowClick(Ti_ScheduleForm::kRowTag + 1);
  ASSERT_TRUE(g_ModalMenuForm->Visible);
  const auto ok = g_ModalMenuForm->OkButton->OnPress;
  ok(0);
  TInteriorManager*& m = g_InteriorManager;
  ASSERT_TRUE(RunUntil([&] { return g_Role->MapNo == test::interior_code::kFieldsMap && m && m->InInterior && m->StartKind == 1; }, 600));
  EXPECT_EQ(practice->World().Interior().JobCount(), 1u);
}

// The porter's yard: "/porter" leads onto the farm fields with a worn hoe; the porter master's talk
// hires a porter for a day; the hoe used on a field starts the job, and the cycle goes on by
// itself on a quicker clock: crops gathered, one kind stored and the other sold when the bag is
// full, the worn hoe sold and a new one bought, a rest in the hut once the stamina is spent (rests
// keep a minute apart from the clock's start), and the hire renewed when it runs out. The work log
// tells each cost and gain.
TEST_F(LoginRoadE2E, PracticePorterCycleRunsARoundByItself) {
  ASSERT_NO_FATAL_FAILURE(HirePorterAndStartWork());
  TJ_AutoWork& work = *g_Role->AutoWork;

  // A quicker clock: a fifth of a second a frame, until the hire has been renewed.
  const auto lines = [] { return g_InfoListForm ? g_InfoListForm->Memo->Lines : std::vector<std::string>{}; };
  const auto logged = [&](const char* head) {
    const std::vector<std::string> now = lines();
    return std::any_of(now.begin(), now.end(), [head](const std::string& l) { return l.rfind(head, 0) == 0; });
  };
  const char* const kRenewed = "\xC4\xF2\xAC\xF9\xB8}\xA5\xED\xA4@\xA4\xE9\xAA\xE1\xB6O";  // 續約腳伕一日花費
  bool renewed = false;
  for (int frame = 0; frame < 1500 && !renewed; ++frame) {
    env.clock.Advance(180);
    Frame();
    renewed = logged(kRenewed);
  }
  const test::PracticePorter::Tally done = practice->World().Porter().TallyOf(1);
  EXPECT_TRUE(renewed);
  EXPECT_EQ(done.hires, 2);
  EXPECT_GE(done.stacksStored, 1);
  EXPECT_GE(done.cropsSold, 1);
  EXPECT_GE(done.toolsSold, 1);
  EXPECT_GE(done.toolsBought, 1);
  EXPECT_GE(done.rests, 1);
  EXPECT_TRUE(work.Running);
  EXPECT_EQ(g_Role->Money, practice->World().Porter().Money(1)) << "the client's money follows the yard's answers";
  EXPECT_TRUE(logged("\xC0x\xA6s\xA7\xF7\xAE\xC6\xAA\xE1\xB6O"));                // 儲存材料花費
  EXPECT_TRUE(logged("\xBD\xE6\xA5X\xA7\xF7\xAE\xC6\xB1o\xA8\xEC"));             // 賣出材料得到
  EXPECT_TRUE(logged("\xBD\xE6\xA4u\xA8\xE3\xB1o\xA8\xEC"));                     // 賣工具得到
  EXPECT_TRUE(logged("\xB6R\xA4u\xA8\xE3\xAA\xE1\xB6O"));                        // 買工具花費
  EXPECT_TRUE(logged("\xA4u\xA7@\xB0\xCF\xA5\xF0\xAE\xA7\xAA\xE1\xB6O"));        // 工作區休息花費
  EXPECT_TRUE(g_InfoListForm->Visible);
}

// A broken link while the porter works: with reconnection armed in the work settings (the
// password typed twice), "/drop" ends the link; the client hands its login over (the record keeps
// the account, the password and the work) and closes. The client started again on that channel
// logs in by itself, the practice world leads the account back to the yard with its hired porter,
// and the work cycle resumes on the stamina without a new hire.
TEST_F(LoginRoadE2E, PracticePorterWorkResumesAfterAHandOver) {
  namespace yard = test::porter_code;
  // The outside login program is there (it does nothing here: the test starts the client again).
  env.install.Write("ReZived.Exe", "#!/bin/sh\nexit 0\n");
  std::filesystem::permissions(env.install.Root() + "ReZived.Exe", std::filesystem::perms::owner_all);
  ASSERT_NO_FATAL_FAILURE(HirePorterAndStartWork());
  g_SetWorkForm->Click(120 + 5, 80 + 5);  // 自動連線
  ASSERT_TRUE(RunUntil([] { return g_OKCancelForm && g_OKCancelForm->Visible; }));
  const Twb_Point yes = g_OKCancelForm->YesButton->ScreenPos();
  Click(yes.x + 5, yes.y + 5);
  ASSERT_TRUE(RunUntil([] { return g_SetAutoPWDForm && g_SetAutoPWDForm->Visible; }));
  Type("pass1");
  g_SetAutoPWDForm->FocusConfirm();
  Type("pass1");
  g_SetAutoPWDForm->OkClick();
  ASSERT_TRUE(g_StageCtrl->AutoReconnect);
  ASSERT_TRUE(g_Role->AutoWork->Running);

  Say(test::PracticePorter::kDropWord);
  ASSERT_TRUE(RunUntil([] { return Shell().MainWindowCloseRequested; }));
  std::string channel = Shell().ChannelId;
  // The handed-over block outlives both clients; it goes with the test, however the test ends.
  struct BlockRemover {
    std::string name;
    ~BlockRemover() {
      try {
        TSharedMemory(name, THandoffRecord::kSize, TSharedMemory::Mode::OpenOrCreate).Unlink();
      } catch (const ESharedMemoryError&) {
      }
    }
  } removeBlock{HandoffChannel::ChannelName(channel)};
  {
    const THandoffRecord record = HandoffChannel(channel).Read();
    EXPECT_EQ(record.HandedOff(), 1);
    EXPECT_EQ(record.WorkKind(), 1);
    EXPECT_EQ(record.MapNumber(), yard::kYardMap);
    EXPECT_EQ(record.Password(), "pass1");
  }
  EXPECT_TRUE(practice->World().Porter().Keeps(12));
  EndClient();

  Shell() = ShellGlobals{};
  ASSERT_TRUE(StartClientOnChannel(channel));
  ASSERT_TRUE(RunUntil([] { return g_StageCtrl->CurrentStage == Tcs_StageCtrl::kGame && g_Role && g_Role->MapNo == yard::kYardMap; }, 900))
      << "log " << (practiceLog.empty() ? "" : practiceLog.back());
  ASSERT_TRUE(RunUntil([] { return g_Role->AutoWork && g_Role->AutoWork->Running && g_Role->PorterWork == 1; }, 600));
  EXPECT_EQ(g_Role->WorkToolSlot >= 0 ? g_Role->Bag.at(static_cast<std::size_t>(g_Role->WorkToolSlot)).ItemId : 0, yard::kHoe);
  EXPECT_TRUE(g_StageCtrl->AutoReconnect) << "reconnection stays armed for the resumed work";
  const int yields = practice->World().Porter().TallyOf(2).yields;
  for (int frame = 0; frame < 400 && practice->World().Porter().TallyOf(2).yields == yields; ++frame) {
    env.clock.Advance(100);
    Frame();
  }
  EXPECT_GT(practice->World().Porter().TallyOf(2).yields, yields) << "the porter works on";
  EXPECT_EQ(practice->World().Porter().TallyOf(2).hires, 1) << "the hire taken up, not bought again";
}

// A fire in the practice battle: the general picks the fire stratagem from the command bar, a right
// press beside the own unit sets it, the referee lights a big fire there that spreads to three more,
// and the fire burns through its phases as the clock runs, down to the burnt ground.
TEST_F(LoginRoadE2E, PracticeBattleFireSetFromTheCommandBarBurnsThroughItsPhases) {
  for (const auto& [path, data] : test::PracticeWar_InstallFiles()) env.install.Write(path, data);
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN13"));
  const Twb_Point editor = g_TalkBar->Editor->ScreenPos();
  Click(editor.x + 5, editor.y + 5);
  Type(test::PracticeWar::kWarWord);
  Key(13);
  ASSERT_TRUE(RunUntil([] { return g_WarRole && g_WarRole->Unit(4) && g_CombatCmdForm && g_CombatCmdForm->Visible; }, 600));
  // The unit commands of the lead cavalry unit, among them the granted fire stratagem.
  g_CombatCmdForm->CategoryClick(1);
  Frames(40);
  ASSERT_TRUE(g_CombatCmdForm->CommandButtons[54]->Visible) << g_CombatCmdForm->ShownCommands();
  g_CombatCmdForm->CommandButtons[54]->DoLeftButtonUp(0, 0, 0);
  ASSERT_EQ(g_WarRole->GetCommand(), 17);
  const Tcs_SelfWarUnit& unit = *g_WarRole->Unit(1);
  const MapViewPoint o = MapView_Origin();
  const int x = unit.X + 48 - o.x, y = unit.Y + 32 - o.y;
  g_MenuHandler->MouseMove(0, x, y);
  Frames(2);
  g_MenuHandler->MouseDown(1, 0, x, y);
  g_MenuHandler->MouseUp(1, 0, x, y);
  ASSERT_TRUE(RunUntil([] { return g_WarCtrl->Fires->FireCount() == 4; }));
  const Tcs_Fire* fire = g_WarCtrl->Fires->Fire(1);
  ASSERT_NE(fire, nullptr);
  // Beside the unit, within the fire stratagem's reach (the view may have followed the unit).
  EXPECT_LT(std::abs(fire->X - unit.X) + std::abs(fire->Y - unit.Y), 2 * 80);
  using F = Tcs_Fire;
  // Each phase is looked at 100 ms before it ends (a frame moves the clock on by 20 ms).
  struct Phase {
    std::uint32_t after;  // since the fire started
    std::uint8_t first, second;
    int light;
  } phases[] = {{59900, F::kGround, F::kFlame, 6}, {119900, F::kFlame, 0, 6}, {179900, F::kSmoke2, F::kFlame, 6},
                {269900, F::kSmoke, F::kFlame, 6}, {299900, F::kGround, F::kSmoke, 5}, {329900, F::kGround, F::kSmoke2, 4},
                {400000, F::kGround, 0, 3}};
  // The burnt ground beside the flame and the foot of the smoke columns above the fire, as the
  // back surface shows them in each phase.
  std::vector<std::pair<std::uint16_t, std::vector<std::uint16_t>>> seen;
  // The middle of the flame, which the effect draw adds to the ground, and the field away from
  // every fire.
  std::vector<int> flameRed, fieldRed;
  for (const Phase& phase : phases) {
    // The view held over the fire (the player scrolled there).
    env.clock.Advance(fire->StartTime + phase.after - 40 - GameClock::Now());
    g_WarRole->FollowCamera = false;
    View_KeepWarFocusVisible(fire->X - 400, fire->Y - 300, false);
    Frames(2);
    const F::Look look = F::LookAt(fire->Kind, GameClock::Since(fire->StartTime));
    EXPECT_EQ(look.first, phase.first) << phase.after;
    EXPECT_EQ(look.second, phase.second) << phase.after;
    EXPECT_EQ(look.light, phase.light) << phase.after;
    const MapViewPoint v = View_GetOrigin();
    const TDirectDrawSurface& back = form->DXDraw1().Surface();
    std::vector<std::uint16_t> column;
    for (int y = fire->Y - 240; y < fire->Y - 100; y += 4) column.push_back(back.PixelAt(fire->X - v.x, y - v.y));
    seen.push_back({back.PixelAt(fire->X - 30 - v.x, fire->Y + 5 - v.y), column});
    flameRed.push_back(back.PixelAt(fire->X - v.x, fire->Y - 20 - v.y) >> 11);
    fieldRed.push_back(back.PixelAt(fire->X - 120 - v.x, fire->Y - 20 - v.y) >> 11);
  }
  EXPECT_GE(flameRed[1], 24) << "the flame alone";
  EXPECT_GE(flameRed[2], 24) << "the flame under the second smoke column";
  EXPECT_LT(fieldRed[1], 24) << "the field beside";
  // The ground and both smoke columns are the catalogue's pictures: each shows where its phase
  // draws it and not in the phase of the flame alone.
  EXPECT_NE(seen[0].first, seen[1].first) << "burnt ground";
  EXPECT_NE(seen[2].second, seen[1].second) << "second smoke column";
  EXPECT_NE(seen[3].second, seen[1].second) << "first smoke column";
  EXPECT_EQ(g_WarCtrl->Fires->FireCount(), 4);  // burnt ground stays until the server puts it out
}

// The enemy city of the practice battle: its gate, wall and palace are the map's structures with
// the states the referee reports; with the view scrolled over it the gate is the object under the
// mouse, a right press sends the selected unit against it, the third blow breaks it and the map
// draws the broken gate in its place.
TEST_F(LoginRoadE2E, PracticeBattleGateIsStruckUntilItBreaks) {
  for (const auto& [path, data] : test::PracticeWar_InstallFiles()) env.install.Write(path, data);
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN13"));
  Say(test::PracticeWar::kWarWord);
  Tcs_CityObjManager* city = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    city = g_WarCtrl ? g_WarCtrl->CityObjs.get() : nullptr;
    return g_WarRole && g_WarRole->Unit(4) && city && city->FindByType(6) >= 0 && city->FindByType(10) >= 0 &&
           city->FindByType(11) >= 0 && city->GetObject(city->FindByType(6))->State == 1;
  }, 600));
  Tcs_CityObj& gate = *city->GetObject(city->FindByType(6));
  EXPECT_EQ(gate.UpperNumber, test::PracticeWar::kGateStrength);
  EXPECT_EQ(gate.City, 2);  // the besieged city, the battle's second
  ASSERT_GE(gate.StatePictures[0], 0);
  ASSERT_GE(gate.StatePictures[2], 0);
  ASSERT_NE(gate.StatePictures[0], gate.StatePictures[2]);
  // The view over the gate (as the player's scrolling leaves it: no longer following the
  // selected unit), the mouse on its door; the gate's upper stones as the back surface shows them
  // (a broken gate has lost its top, and no unit stands there).
  MapViewPoint o{};
  const auto lookAtGate = [&] {
    g_WarRole->FollowCamera = false;
    View_KeepWarFocusVisible(gate.X + 48 - 400, gate.Y + 56 - 320, false);
    Frames(2);
    o = View_GetOrigin();
  };
  const auto gateTop = [&] {
    std::vector<std::uint16_t> pixels;
    for (int y = gate.Y + 14; y < gate.Y + 38; ++y)
      for (int x = gate.X + 4; x < gate.X + 92; ++x) pixels.push_back(form->DXDraw1().Surface().PixelAt(x - o.x, y - o.y));
    return pixels;
  };
  lookAtGate();
  const std::vector<std::uint16_t> closedTop = gateTop();
  for (int blow = 1; blow <= 3; ++blow) {
    lookAtGate();
    const int x = gate.X + 48 - o.x, y = gate.Y + 80 - o.y;
    g_MenuHandler->MouseMove(0, x, y);
    Frames(2);
    // The gate is the object under the mouse; the right press sends the selected unit against it.
    ASSERT_EQ(g_MenuHandler->UnderMouse, &gate) << "blow " << blow;
    g_MenuHandler->MouseDown(1, 0, x, y);
    g_MenuHandler->MouseUp(1, 0, x, y);
    const std::uint32_t left = test::PracticeWar::kGateStrength - 1000u * static_cast<std::uint32_t>(blow);
    ASSERT_TRUE(RunUntil([&] { return gate.UpperNumber == left; })) << "blow " << blow;
  }
  EXPECT_EQ(gate.State, 3);
  // The gate's map object shows the broken gate now.
  lookAtGate();
  EXPECT_NE(gateTop(), closedTop);
  int shown = 0;
  for (std::size_t n = 0; n < g_UpObj->Runtime.size(); ++n) {
    const UpObjRuntime& rt = g_UpObj->Runtime[n];
    if (rt.Link != gate.Slot) continue;
    ++shown;
    EXPECT_TRUE(rt.OverrideOn);
    EXPECT_EQ(rt.OverridePic, gate.StatePictures[2]);
  }
  EXPECT_EQ(shown, 1);
}

TEST_F(LoginRoadE2E, PracticeKitchenCooksADishFromItsRecipeAtTheStove) {
  namespace kitchen = test::kitchen_code;
  for (const auto& [path, data] : test::PracticeKitchen_InstallFiles()) env.install.Write(path, data);
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  const Twb_Point editor = g_TalkBar->Editor->ScreenPos();
  Click(editor.x + 5, editor.y + 5);
  Type(test::PracticeKitchen::kWord);
  Key(13);
  ASSERT_TRUE(RunUntil([] {
    return g_Role->MapNo == kitchen::kKitchenMap && g_Role->CountItem(kitchen::kKnife) == 1 &&
           g_Role->CountItem(kitchen::kFish) == kitchen::kFishGiven && g_Role->JobSkills[4].Level == 20;
  })) << "map " << g_Role->MapNo << " knife " << g_Role->CountItem(kitchen::kKnife) << " fish "
      << g_Role->CountItem(kitchen::kFish) << " cooking " << int(g_Role->JobSkills[4].Level) << " log "
      << (practiceLog.empty() ? "" : practiceLog.back());
  Frames(5);
  // The stove is the map's one work site.
  ASSERT_NE(g_WorkObjManager, nullptr);
  const Tcs_WorkObj* stove = g_WorkObjManager->GetWorkObj(1);
  ASSERT_NE(stove, nullptr);
  EXPECT_EQ(stove->Kind, 31);
  EXPECT_EQ(g_WorkObjManager->GetWorkObj(2), nullptr);

  // The knife from the bag, then a click on the stove.
  int knife = 0;
  for (std::size_t i = 0; i < g_Role->Bag.size(); ++i)
    if (g_Role->Bag[i].ItemId == kitchen::kKnife && g_Role->Bag[i].Count > 0) knife = static_cast<int>(i) + 1;
  ASSERT_NE(knife, 0);
  Tk_ItemImage::UseItem(kitchen::kKnife, knife);
  ASSERT_TRUE(g_Cursor->PickArmed);
  const MapViewPoint o = MapView_Origin();
  const int x = kitchen::kStoveX - o.x, y = kitchen::kStoveY - kitchen::kStoveHeight / 2 - o.y;
  const auto clickStove = [&] {
    g_MenuHandler->MouseMove(0, x, y);
    Frames(2);
    g_MenuHandler->MouseDown(0, 0, x, y);
    g_MenuHandler->MouseUp(0, 0, x, y);
    g_MenuHandler->Click(nullptr);
  };
  clickStove();
  ASSERT_TRUE(g_FurtherWorkForm && g_FurtherWorkForm->Visible);
  EXPECT_EQ(g_FurtherWorkForm->WorkKind, 7);
  ASSERT_NE(g_FurtherWorkForm->SynthesizeButton, nullptr);
  Press(g_FurtherWorkForm->SynthesizeButton);

  // The cooking window lists the recipe; two fish a dish, four fish in the bag.
  ASSERT_TRUE(g_HighLvJobForm && g_HighLvJobForm->Visible);
  ASSERT_EQ(g_HighLvJobForm->Recipes.size(), 1u);
  g_HighLvJobForm->SelectRecipe(1);
  EXPECT_EQ(g_HighLvJobForm->Data.ProductId, kitchen::kDish);
  EXPECT_EQ(g_HighLvJobForm->Data.Materials[0].Needed, kitchen::kFishPerDish);
  EXPECT_EQ(g_HighLvJobForm->Data.Maximum, kitchen::kFishGiven / kitchen::kFishPerDish);
  // The "maximum" quantity box clicked.
  const int boxX = g_HighLvJobForm->Left + 13 + 75 + 8, boxY = g_HighLvJobForm->Top + 350 + 8;
  g_MenuHandler->MouseMove(0, boxX, boxY);
  Frames(2);
  g_MenuHandler->MouseDown(0, 0, boxX, boxY);
  g_MenuHandler->MouseUp(0, 0, boxX, boxY);
  EXPECT_EQ(g_HighLvJobForm->Settings[1].Mode, 2);
  g_HighLvJobForm->Start();
  ASSERT_TRUE(g_HighLvJobForm->Running);
  ASSERT_TRUE(RunUntil([] { return g_Role->CountItem(kitchen::kDish) == 2 && !g_HighLvJobForm->Visible; }, 1500));
  EXPECT_EQ(g_Role->CountItem(kitchen::kFish), 0);

  // The stove's menu again: its supply button shows how full the kitchen's supply is (20 of 50).
  Tk_ItemImage::UseItem(kitchen::kKnife, knife);
  clickStove();
  ASSERT_TRUE(g_FurtherWorkForm && g_FurtherWorkForm->Visible);
  Press(g_FurtherWorkForm->SupplyButton);
  ASSERT_TRUE(RunUntil([] { return g_SupplyForm && g_SupplyForm->Visible && g_SupplyForm->Fill == 41; }));
  EXPECT_EQ(g_SupplyForm->Percent(), 39);
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

// The roads played with a player's clicks (the runner's PlayerClick and PlayerDoubleClick), with
// a second player of the practice world on a scripted link where a road needs one.
// The festival's cooking road: "/festival" takes the player onto the contest's map with the
// server's recipe; each ingredient is gathered at its stall with twenty clicks (the first walks
// there), put into the first pot (which the server numbers), the full pot cooked in time with its
// meter and taken to the serving table, where the cross's markers are stopped near its centre. The
// world counts the dish a success and the client's status panel shows it.
TEST_F(LoginRoadE2E, PracticeFestivalDishIsGatheredCookedAndServed) {
  for (const auto& [path, data] : test::PracticeFestival_InstallFiles()) env.install.Write(path, data);
  for (const auto& [path, data] : test::PracticeMiniGames_InstallFiles()) env.install.Write(path, data);
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  Say(test::PracticeFestival::kWord);
  const test::PracticeFestival& festival = practice->World().Festival();
  std::vector<std::uint8_t> recipe;
  ASSERT_TRUE(RunUntil([&] {
    recipe = festival.RecipeOf(1);
    return !recipe.empty() && g_Role->MapNo == test::festival_code::kFirstMap && g_WorkObjStsForm && g_GameStatusForm &&
           g_GameStatusForm->RecipeCount == recipe.size();
  }, 600)) << "map " << g_Role->MapNo << " log " << (practiceLog.empty() ? "" : practiceLog.back());
  TB_WorkObjStsForm& work = *g_WorkObjStsForm;
  const auto& spots = TB_WorkObjStsForm::SpotPositions(test::festival_code::kFirstMap);
  // A press on a map point as a player gives it: the mouse rests there first, so the spot under it
  // is found; then the walk there, if any, runs out.
  std::string seen;
  const auto press = [&](int mapX, int mapY) {
    // A notice in the middle of the screen takes the clicks until it goes.
    RunUntil([] { return !g_ShortMsgForm || !g_ShortMsgForm->Visible; }, 600);
    const MapViewPoint o = MapView_Origin();
    g_MenuHandler->MouseMove(0, mapX - o.x, mapY - o.y);
    Frames(2);
    TObject* hovered = g_MenuHandler->UnderMouse;
    seen = std::string(hovered ? typeid(*hovered).name() : "none") + " origin " + std::to_string(o.x) + "," + std::to_string(o.y) +
           " now " + std::to_string(MapView_Origin().x) + "," + std::to_string(MapView_Origin().y);
    g_MenuHandler->MouseDown(0, 0, mapX - o.x, mapY - o.y);
    g_MenuHandler->MouseUp(0, 0, mapX - o.x, mapY - o.y);
    RunUntil([] { return g_OwnMover->Action != 1 && g_WorkObjStsForm->PendingObject == nullptr; }, 600);
  };
  const Twb_Point pot{460, 145};  // inside pot 0 of the map
  for (std::uint8_t g : recipe) {
    const Twb_Point stall = spots[static_cast<std::size_t>(g - 1)];
    for (int click = 0; click < 30 && work.State != 2; ++click) press(stall.x + 20, stall.y + 60);
    ASSERT_EQ(work.State, 2) << "ingredient " << int(g) << " clicks " << int(work.Clicks) << " own " << g_Role->PosX << ","
                             << g_Role->PosY;
    press(pot.x, pot.y);
    TObject* under = g_MenuHandler->UnderMouse;
    ASSERT_EQ(work.State, 1) << "ingredient " << int(g) << " pending " << (work.PendingObject != nullptr) << " own " << g_Role->PosX
                             << "," << g_Role->PosY << " busy " << int(work.BusyFlag) << " marker " << work.MarkerShown(6)
                             << " under " << (under ? typeid(*under).name() : "none") << " action " << int(g_OwnMover->Action)
                             << " numbers " << work.PotNumbers[0] << " pending pots " << int(work.PendingPots[0]) << " seen " << seen;
    ASSERT_TRUE(RunUntil([&] { return work.PotNumbers[0] != 0; })) << "ingredient " << int(g);
  }
  ASSERT_EQ(work.PotStates[0], 1);
  // Cooking: a click starts the pulse, the next one scores the segments shown.
  for (int click = 0; click < 60 && work.PotStates[0] == 1; ++click) {
    press(pot.x, pot.y);
    RunUntil([&] { return work.Meters[0]->Shown >= 8; }, 40);
    press(pot.x, pot.y);
  }
  ASSERT_EQ(work.PotStates[0], 2);
  const std::uint16_t number = work.PotNumbers[0];
  press(pot.x, pot.y);
  ASSERT_EQ(work.State, 3);
  EXPECT_EQ(work.CarriedPot, number);
  // Serving: the cross shows beside the table; each marker is stopped as it passes the centre.
  const Twb_Point table{spots[10].x - 50 + 25, spots[10].y + 5 + 30};
  press(table.x, table.y);
  ASSERT_EQ(work.State, 4) << "seen " << seen << " own " << g_Role->PosX << "," << g_Role->PosY << " pending "
                           << (work.PendingObject != nullptr);
  ASSERT_TRUE(g_Crux && g_Crux->Visible);
  ASSERT_TRUE(RunUntil([] { return std::abs(g_Crux->HorizontalCentre.x - TB_Crux::kCentre) <= 3; }, 200));
  press(table.x, table.y);
  ASSERT_TRUE(RunUntil([] { return std::abs(g_Crux->VerticalCentre.y - TB_Crux::kCentre) <= 3; }, 200));
  press(table.x, table.y);
  ASSERT_TRUE(RunUntil([&] { return festival.SuccessesOf(1) == 1 && work.SuccessCount == 1; }, 600))
      << "log " << (practiceLog.empty() ? "" : practiceLog.back());
  EXPECT_EQ(work.State, 1);
  // The next dish's recipe marks its stalls again.
  ASSERT_TRUE(RunUntil([&] { return g_GameStatusForm->RecipeCount == festival.RecipeOf(1).size(); }));
  for (std::uint8_t g : festival.RecipeOf(1)) EXPECT_TRUE(work.MarkerShown(g - 1)) << int(g);
}

// Presses on the GM menu and on the personal page's close box stay with the windows: the own
// character does not walk off under them.
TEST_F(LoginRoadE2E, PressesOnTheGmMenuAndThePageCloseBoxDoNotWalk) {
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  Frames(20);
  const test::PracticeWorld::Player& player = *practice->World().FindPlayer(1);
  const std::int32_t x0 = g_Role->PosX, y0 = g_Role->PosY;
  const auto stayed = [&] {
    return g_Role->PosX == x0 && g_Role->PosY == y0 && g_ManManager->WalkCount <= 0 && player.walks.empty();
  };
  TB_GMForm::Open();  // as Alt+G opens it for a GM character
  Frames(5);
  ASSERT_NE(g_GMForm, nullptr);
  ASSERT_TRUE(g_GMForm->Visible);
  g_GMForm->CloseButton->PixelHitTest = 0;  // no button pictures in this install
  const MapViewPoint o = MapView_Origin();
  const int ox = g_Role->PosX - o.x - 179, oy = g_Role->PosY - 30 - o.y - 50;  // over the own figure
  // A row (a query), the menu over the own figure and beside it, its empty frame, its close box.
  for (const auto& [dx, dy] : {std::pair{60, 140}, std::pair{ox, oy}, std::pair{ox - 60, oy}, std::pair{300, 300},
                               std::pair{400, 18}}) {
    ASSERT_NE(g_GMForm, nullptr);
    PlayerClick(g_GMForm->Left + dx, g_GMForm->Top + dy);
    Frames(20);
    EXPECT_TRUE(stayed()) << dx << "," << dy << " own " << g_Role->PosX << "," << g_Role->PosY << " walks "
                          << player.walks.size();
  }
  EXPECT_EQ(g_GMForm, nullptr);  // the last press was on its close box
  // The personal page: a press on the page, then on its close box.
  ASSERT_NE(g_PropPage, nullptr);
  g_PropPage->ShowPage(true);
  Frames(5);
  const Ti_TabPageForm& tab = *g_PropPage->Tabs[0];
  PlayerClick(tab.Left + 120, tab.Top + 200);
  EXPECT_TRUE(g_PropPage->Shown);
  PlayerClick(tab.Left + 222, tab.Top + 27);
  EXPECT_FALSE(g_PropPage->Shown);
  Frames(20);
  EXPECT_TRUE(stayed()) << "own " << g_Role->PosX << "," << g_Role->PosY << " walks " << player.walks.size();
}

// The mouse moved onto the GM menu and pressed there within one frame (a quick hand, a slow
// frame): the press goes to the menu that the next frame finds under the mouse, not to the open
// ground that lay under the mouse in the frame before; the own character stays.
TEST_F(LoginRoadE2E, APressComingWithTheMouseOntoAWindowGoesToTheWindow) {
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  Frames(20);
  const test::PracticeWorld::Player& player = *practice->World().FindPlayer(1);
  const std::int32_t x0 = g_Role->PosX, y0 = g_Role->PosY;
  TB_GMForm::Open();
  Frames(5);
  ASSERT_NE(g_GMForm, nullptr);
  const int x = g_GMForm->Left + 60, y = g_GMForm->Top + 140;  // a row of the menu
  // The mouse rests on open ground beside the menu first.
  bool ground = false;
  for (int gy = 300; gy <= 440 && !ground; gy += 20)
    for (int gx = 20; gx <= 780 && !ground; gx += 40) {
      const Twb_GrBasic& menu = *g_GMForm;
      if (Twb_Rect{menu.Left, menu.Top, menu.Left + menu.Width, menu.Top + menu.Height}.Contains(gx, gy)) continue;
      g_MenuHandler->MouseMove(0, gx, gy);
      Frames(2);
      ground = g_MenuHandler->UnderMouse == nullptr;
    }
  ASSERT_TRUE(ground);
  // The move, the press and the release as the window delivers them between two frames.
  const auto feed = [&](RawInput::Kind kind, std::uint32_t t) {
    RawInput in;
    in.kind = kind;
    in.x = x;
    in.y = y;
    in.timeMs = t;
    form->Input().Feed(in);
  };
  feed(RawInput::Kind::MouseMove, 100000);
  feed(RawInput::Kind::MouseDown, 100010);
  feed(RawInput::Kind::MouseUp, 100040);
  Frames(30);
  EXPECT_TRUE(g_Role->PosX == x0 && g_Role->PosY == y0 && player.walks.empty())
      << "own " << g_Role->PosX << "," << g_Role->PosY << " walks " << player.walks.size();
  EXPECT_TRUE(g_GMForm == nullptr || g_GMForm->Contains(g_MenuHandler->FocusedControl));
}

class PlayerRoadE2E : public LoginRoadE2E {
 protected:
  void SetUp() override {
    LoginRoadE2E::SetUp();
    PollBeforeFrames([this] {
      if (second) second->Poll();
    });
  }
  // The second player (account 13, a character of its own) logs in and loads the map; the client
  // sees him on it.
  Tcs_Man* SecondPlayerEnters() {
    second = std::make_unique<test::WirePlayer>(practice->Addresses()[0], practice->GamePort(), 13);
    if (!RunUntil([&] { return second->answer == 2 && second->messages.size() >= 3; })) return nullptr;
    second->Send(7, 4);  // its map is loaded
    const test::PracticeWorld::Player* p = nullptr;
    if (!RunUntil([&] { return (p = FindSecond()) && p->placed; })) return nullptr;
    secondNumber = p->number;
    Tcs_Man* man = nullptr;
    RunUntil([&] { return (man = g_ManManager->ManById(secondNumber)) != nullptr; });
    return man;
  }
  const test::PracticeWorld::Player* FindSecond() const {
    for (const auto& [client, p] : practice->World().Players())
      if (p.number != g_Role->CharNo) return &p;
    return nullptr;
  }
  std::unique_ptr<test::WirePlayer> second;
  std::uint32_t secondNumber = 0;
};

// The road on which the windows stopped taking clicks: the postmaster's letter read from the
// mailbox and put away with the sheet's NO, the mailbox's reply button, then back to the chat.
// Every click rests on its button first, as a player's does. The sheet used to open under the
// mailbox, where its NO could not be reached while it held every other window's clicks (and
// clicks beside the windows walked the character); and a control's tag read as the cursor shape
// turned the busy cursor on over the reply button (tag 1), which then refused its press.
TEST_F(PlayerRoadE2E, PracticeLetterPutAwayThenTheWindowsStillTakeClicks) {
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  // The first steps bring the postmaster's letter.
  ASSERT_TRUE(WalkToPoint(g_Role->PosX - 80, g_Role->PosY + 40));
  ASSERT_TRUE(RunUntil([] { return LetterStore::Used(*g_GameSets, 0); }, 1500));
  EXPECT_EQ(LetterStore::Read(*g_GameSets, 0).Sender, letter_text::kWelcomeSender);

  // The button bar's mail button opens the mailbox; a double click on the first row opens the letter.
  ASSERT_NE(g_BtnsForm, nullptr);
  for (Tk_TabButton* b : g_BtnsForm->Buttons) b->PixelHitTest = 0;  // no button pictures in this install
  ASSERT_NO_FATAL_FAILURE(PlayerClick(g_BtnsForm->Buttons[1]));
  ASSERT_TRUE(g_LetterForm->Visible);
  ASSERT_NO_FATAL_FAILURE(PlayerDoubleClick(g_LetterForm->Left + 100, g_LetterForm->Top + 60));
  ASSERT_TRUE(g_SheetForm->Visible);
  EXPECT_EQ(g_SheetForm->Mode, 1);
  EXPECT_EQ(g_MenuHandler->ModalWindow, g_SheetForm);
  // It lies on top, where its buttons are found under the mouse.
  EXPECT_EQ(g_MenuHandler->ZOrder.Last(), g_SheetForm);
  ASSERT_NO_FATAL_FAILURE(PlayerClick(g_SheetForm->CloseButton));
  ASSERT_TRUE(RunUntil([] { return !g_SheetForm->Visible; }));
  EXPECT_FALSE(g_MenuHandler->Modal);

  // The mailbox takes clicks again: the letter chosen, its reply button opens the sheet to write.
  ASSERT_NO_FATAL_FAILURE(PlayerClick(g_LetterForm->Left + 100, g_LetterForm->Top + 60));
  EXPECT_EQ(g_LetterForm->Selection, 1);
  ASSERT_EQ(g_LetterForm->Buttons[1]->GetTag(), 1);
  ASSERT_NO_FATAL_FAILURE(PlayerClick(g_LetterForm->Buttons[1]));
  EXPECT_NE(g_Cursor->Shape, 1);
  ASSERT_TRUE(g_SheetForm->Visible);
  EXPECT_TRUE(g_SheetForm->ReplyFlag);
  ASSERT_NO_FATAL_FAILURE(PlayerClick(g_SheetForm->CloseButton));
  ASSERT_TRUE(RunUntil([] { return !g_SheetForm->Visible; }));

  // Back to the chat with the button bar.
  ASSERT_NO_FATAL_FAILURE(PlayerClick(g_BtnsForm->Buttons[0]));
  EXPECT_FALSE(g_LetterForm->Visible);
  EXPECT_TRUE(g_STalkForm2->Visible);
}

// The practice world's city office, militia camp and barracks: the function menu enables the
// pages that the rank, the grade, the place and the militia's permission values allow, puts itself
// away outside its scenes, and the settling asked through its prompt is answered by the world.
TEST_F(LoginRoadE2E, PracticeCityOfficeMenusFollowRankPlaceAndPermission) {
  namespace office = test::city_office;
  for (const auto& [path, data] : test::PracticeCityOffice_InstallFiles()) env.install.Write(path, data);
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  // The practice words go out as the chat bar sends them; the menus open as "/menu N" opens them.
  const auto say = [&](const std::string& text) {
    g_MsgSender->SendChat(7, text);
    Frames(5);
  };
  const auto openMenu = [&](int kind) {
    g_FunctionForm->OpenMenu(kind);
    g_MenuHandler->SetFocus(g_FunctionForm, true);
    Frame();
  };
  say("/militia");
  ASSERT_TRUE(RunUntil([] {
    return g_Role->MilitiaNo == office::kMilitia && g_CountryForm && g_CountryForm->CampCity == office::kCity &&
           OwnFactionPosition == 1 && FacilityTable_Level(kFacilityCamp) == 5;
  }));
  struct Cell {
    const char* place;  // the chat word that leads there
    std::uint16_t map;
    int rank, grade, shopRight, kind, button;
    int pages;  // -1: the button is not shown
  };
  // Kind 3 button 3 (information): pages 城池 and 武將情報 for everyone, 資源 by right 5 (the
  // member's grade 3 or better, or everyone), the leader all of them and 可召次數 in the camp.
  const Cell cells[] = {
      {"/muster", office::kCampMap, 0, 3, 0, 3, 3, 0b1000001},
      {"/muster", office::kCampMap, 0, 3, 3, 3, 3, 0b1000101},
      {"/muster", office::kCampMap, 0, 3, 2, 3, 3, 0b1000001},
      {"/muster", office::kCampMap, 0, 3, 10, 3, 3, 0b1000101},
      {"/muster", office::kCampMap, 1, 0, 0, 3, 3, 0b11011111},
      {"/office", office::kOfficeMap, 1, 0, 0, 1, 3, 0b1},
      {"/office", office::kOfficeMap, 1, 0, 0, 1, 4, 0b111},
      {"/office", office::kOfficeMap, 0, 3, 10, 1, 5, 0b111},
  };
  constexpr std::uint16_t kVillage = test::DemoMapInfo::kMapNumber;
  std::string at;  // the word of the place the character is in; empty in the village
  const auto go = [&](const std::string& word, std::uint16_t map) {
    if (at == word) return;
    if (!at.empty()) {
      say(at);
      ASSERT_TRUE(RunUntil([] { return g_Role->MapNo == kVillage; }));
    }
    at = word;
    if (word.empty()) return;
    say(word);
    ASSERT_TRUE(RunUntil([&] { return g_Role->MapNo == map; })) << "map " << g_Role->MapNo << " log "
                                                                << (practiceLog.empty() ? "" : practiceLog.back());
  };
  for (const Cell& c : cells) {
    SCOPED_TRACE(std::string(c.place) + " rank " + std::to_string(c.rank) + " right " + std::to_string(c.shopRight));
    ASSERT_NO_FATAL_FAILURE(go(c.place, c.map));
    say("/rank " + std::to_string(c.rank));
    say("/grade " + std::to_string(c.grade));
    say("/right 5 " + std::to_string(c.shopRight));
    ASSERT_TRUE(RunUntil([&] {
      return g_Role->MilitiaPost == c.rank && g_Role->OfficeRank == c.grade && MilitiaRights[5] == c.shopRight;
    }));
    openMenu(c.kind);
    ASSERT_TRUE(g_FunctionForm->Visible);
    const Ti_ExButton* b = g_FunctionForm->Buttons[static_cast<std::size_t>(c.button - 1)];
    if (c.pages < 0) {
      EXPECT_FALSE(b->Visible);
    } else {
      ASSERT_TRUE(b->Visible);
      EXPECT_EQ(b->EnabledPages, c.pages);
    }
  }

  // Settling in the office: its prompt's OK is answered with the fee taken from the money.
  ASSERT_NO_FATAL_FAILURE(go("/office", office::kOfficeMap));
  ASSERT_TRUE(RunUntil([] { return TaxValues[7] == office::kSettleTax; }));
  openMenu(1);
  const std::int32_t money = g_Role->Money;
  g_FunctionForm->OnButtonPage(3, 1);
  ASSERT_TRUE(g_ModalMenuForm->Visible);
  g_ModalMenuForm->OkButton->OnPress(0);
  ASSERT_TRUE(RunUntil([&] { return g_Role->Money == money - office::kSettleTax - 10000; }));

  // Back in the village the menu puts itself away at once.
  g_FunctionForm->SetVisible(true);
  ASSERT_NO_FATAL_FAILURE(go("", kVillage));
  EXPECT_TRUE(RunUntil([] { return !g_FunctionForm->Visible; }, 2));
}

// The practice militia's information, boards and prisoners: the command panel's information
// names the leader; its rules tab shows the world's first rule; the rules written in the camp
// come back with the next reading; a prisoner is released and the world keeps him freed.
TEST_F(LoginRoadE2E, PracticeMilitiaInformationRulesAndPrisoners) {
  namespace office = test::city_office;
  for (const auto& [path, data] : test::PracticeCityOffice_InstallFiles()) env.install.Write(path, data);
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  const auto say = [&](const std::string& text) {
    g_MsgSender->SendChat(7, text);
    Frames(5);
  };
  say("/militia");
  ASSERT_TRUE(RunUntil([] { return g_Role->MilitiaNo == office::kMilitia && g_CountryForm; }));
  say("/muster");
  ASSERT_TRUE(RunUntil([] { return g_Role->MapNo == office::kCampMap; }));
  ASSERT_NE(g_MilitiaInfoForm, nullptr);
  ASSERT_NE(g_MilitiaRuleForm, nullptr);

  g_CountryForm->Busy = false;
  g_CountryForm->ExecMilitiaCommand(6);
  ASSERT_TRUE(RunUntil([] { return g_MilitiaInfoForm->Visible; }));
  EXPECT_EQ(g_MilitiaInfoForm->LeaderLabel->Caption, g_Role->Name);
  EXPECT_EQ(g_MilitiaInfoForm->NameLabel->Caption, g_CountryForm->MilitiaName);
  g_MilitiaInfoForm->ShowTab(1);
  ASSERT_TRUE(RunUntil([] { return g_MilitiaRuleForm->Visible && !g_MilitiaRuleForm->Texts.empty(); }));
  EXPECT_EQ(g_MilitiaRuleForm->Editable, 0);
  EXPECT_EQ(g_MilitiaRuleForm->Texts[0], practice->World().MilitiaInfo().Board(2)[0].second);

  // The rules written from the function menu: entry 2 edited and saved.
  g_FunctionForm->OpenMenu(2);
  g_FunctionForm->OnButtonPage(2, 3);
  ASSERT_TRUE(RunUntil([] { return g_MilitiaRuleForm->Editable == 1 && g_MilitiaRuleForm->Visible && g_MilitiaRuleForm->Texts.size() == 15; }));
  g_MilitiaRuleForm->EditRow(1);
  ASSERT_TRUE(g_RuleChangeForm->Visible);
  g_RuleChangeForm->SetMemoText("Drill daily");
  g_RuleChangeForm->OkButton->OnPress(0);
  g_MilitiaRuleForm->Save();
  ASSERT_TRUE(RunUntil([&] { return practice->World().MilitiaInfo().Board(2)[1].second == "Drill daily"; }));
  g_MilitiaInfoForm->ShowTab(1);
  ASSERT_TRUE(RunUntil([] { return g_MilitiaRuleForm->Texts.size() == 15 && g_MilitiaRuleForm->Texts[1] == "Drill daily"; }));

  // The prisoners: the first row's prisoner released; the world lets him go.
  g_FunctionForm->OpenMenu(2);
  g_FunctionForm->OnButtonPage(4, 7);
  ASSERT_TRUE(RunUntil([] { return g_MilitiaMembersForm->Visible && g_MilitiaMembersForm->ViewMode == 6 && g_MilitiaMembersForm->Members.size() == 3; }));
  const std::uint32_t first = g_MilitiaMembersForm->PrisonerNumber(static_cast<std::size_t>(g_MilitiaMembersForm->EntryAtRow(1)));
  g_MilitiaMembersForm->RowClicked(1);
  ASSERT_TRUE(g_ModalMenuForm->Visible);
  g_ModalMenuForm->OkButton->OnPress(0);
  ASSERT_TRUE(RunUntil([&] { return practice->World().MilitiaInfo().Prisoners().size() == 2; }));
  for (const test::PracticePrisoner& p : practice->World().MilitiaInfo().Prisoners()) EXPECT_NE(p.number, first);
}

// The practice militia's stores: in the camp the ginseng of the material store is taken out (the
// bag gains it only with the world's answer), put into the item store (it leaves the bag at once)
// and taken out of the item store again; the world keeps each store as the window showed it.
TEST_F(LoginRoadE2E, PracticeMilitiaStoreTakesAnItemInAndGivesItBack) {
  namespace office = test::city_office;
  for (const auto& [path, data] : test::PracticeCityOffice_InstallFiles()) env.install.Write(path, data);
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  const auto say = [&](const std::string& text) {
    g_MsgSender->SendChat(7, text);
    Frames(5);
  };
  say("/militia");
  ASSERT_TRUE(RunUntil([] { return g_Role->MilitiaNo == office::kMilitia && FacilityTable_Level(kFacilityItemStore) > 0; }));
  say("/muster");
  ASSERT_TRUE(RunUntil([] { return g_Role->MapNo == office::kCampMap; }));
  ASSERT_NE(g_MilitiaStorageForm, nullptr);
  Ti_MilitiaStorageForm& store = *g_MilitiaStorageForm;
  constexpr std::uint16_t kGinseng = test::bank_code::kGinseng;
  const auto account = [&] { return practice->World().Bank().Find(g_Role->Name); };
  const auto slotOf = [&](std::uint16_t id) -> Twb_Image* {
    for (TStorageSlot* s : store.Slots)
      if (s->ItemId == id) return s;
    return nullptr;
  };
  Tk_ItemImage bagCell;
  const int held = g_Role->CountItem(kGinseng);

  // The material store's withdraw page: the ginseng is dragged onto the bag.
  g_FunctionForm->OpenMenu(4);
  g_FunctionForm->OnButtonPage(7, 2);
  ASSERT_TRUE(RunUntil([&] { return store.Visible && store.StoreKind == 2 && slotOf(kGinseng); }));
  store.SlotDropped(slotOf(kGinseng), &bagCell);
  EXPECT_EQ(g_Role->CountItem(kGinseng), held);
  ASSERT_TRUE(RunUntil([&] { return g_Role->CountItem(kGinseng) == held + 1 && !store.Busy; }));

  // The item store's deposit page: the ginseng dropped from the bag leaves it at once.
  g_FunctionForm->OpenMenu(4);
  g_FunctionForm->OnButtonPage(3, 1);
  ASSERT_TRUE(RunUntil([&] { return store.Visible && store.StoreKind == 1 && store.Mode == 1 && !store.Busy; }));
  int view = -1;
  for (std::size_t i = 0; i < g_ManOwn->InventoryList.size(); ++i)
    if (g_ManOwn->InventoryList[i].ItemId == kGinseng) view = static_cast<int>(i);
  ASSERT_GE(view, 0);
  store.DepositFromBag(view);
  EXPECT_EQ(g_Role->CountItem(kGinseng), held);
  ASSERT_TRUE(RunUntil([&] { return !store.Busy && account() && account()->itemStore.size() == 2; }));
  EXPECT_EQ(g_Role->CountItem(kGinseng), held);

  // The item store's withdraw page gives it back once the world answers.
  g_FunctionForm->OpenMenu(4);
  g_FunctionForm->OnButtonPage(3, 2);
  ASSERT_TRUE(RunUntil([&] { return store.Visible && store.Mode == 2 && slotOf(kGinseng); }));
  store.SlotDropped(slotOf(kGinseng), &bagCell);
  EXPECT_EQ(g_Role->CountItem(kGinseng), held);
  ASSERT_TRUE(RunUntil([&] { return g_Role->CountItem(kGinseng) == held + 1 && !store.Busy; }));
  EXPECT_EQ(account()->itemStore.size(), 1u);  // the herbs it began with
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

// The practice militia: the character claims the right to found (the villagers back him), founds
// a militia with its name and secret word, and then its name is on the command panel and on the
// personal page's standing tab; the practice world keeps him as its head.
TEST_F(LoginRoadE2E, PracticeMilitiaIsFoundedAndNamedOnThePanelAndThePage) {
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorldWithGoods());
  ASSERT_TRUE(RunUntil([] { return g_Role->Title == test::PracticeMilitia::kTitle && g_Role->ActionPoints >= 50; }));
  ASSERT_NE(g_CountryForm, nullptr);
  g_CountryForm->ExecMilitiaCommand(0);
  ASSERT_TRUE(RunUntil([] { return g_CountryForm->FoundingState == Ti_CountryForm::kMayFound && g_Role->Money >= 200000; }));

  g_CountryForm->ExecMilitiaCommand(3);
  ASSERT_TRUE(g_ModalMenuForm->Visible);
  Press(g_ModalMenuForm->OkButton);
  ASSERT_TRUE(g_ModalMenuForm->Visible);
  ASSERT_EQ(g_ModalMenuForm->Mode, 7);
  g_ModalMenuForm->SetInputText("Red");
  g_ModalMenuForm->SecretWordField->SetText("s3cret");
  g_ModalMenuForm->SecretWordAgainField->SetText("s3cret");
  Press(g_ModalMenuForm->OkButton);
  ASSERT_TRUE(RunUntil([] { return g_CountryForm->MilitiaName == "Red" && g_Role->MilitiaNo != 0; }));
  EXPECT_EQ(g_Role->MilitiaPost, 1);
  EXPECT_EQ(g_ModalMenuForm->SecretWordField->GetText(), "");
  const test::PracticeMilitia::Membership held = practice->World().Militia().MembershipOf(g_Role->CharNo);
  EXPECT_EQ(held.militia, g_Role->MilitiaNo);
  EXPECT_EQ(held.rank, 1);
  EXPECT_EQ(practice->World().Militia().NameOf(held.militia), "Red");

  // The militia tab now offers the head's commands, not the founding ones.
  g_CountryForm->SelectTab(1);
  g_CountryForm->LayoutButtons();
  EXPECT_FALSE(g_CountryForm->MilitiaButtons[3]->Visible);
  EXPECT_TRUE(g_CountryForm->MilitiaButtons[5]->Visible);

  ASSERT_NE(g_PropPage, nullptr);
  g_PropPage->ShowPage(true);
  g_PropPage->ChooseTab(1);
  Frames(2);
  EXPECT_TRUE(g_PropPage->Tabs[1]->Visible);
  bool named = false;
  for (const Ti_PropPage::TPageText& t : g_PropPage->StandingTexts()) named = named || t.text == "Red";
  EXPECT_TRUE(named);
}

// The road into the militia's menus as a player takes it: the clerk of the city office opens the
// politics menu; in the camp the camp window shows, its personnel button opens the militia
// affairs, whose appointments page brings the members window with the practice officers; an
// officer put into a post is appointed by the world.
TEST_F(LoginRoadE2E, PracticeClerkAndCampLeadToTheMembersAndAnAppointment) {
  namespace office = test::city_office;
  for (const auto& [path, data] : test::PracticeCityOffice_InstallFiles()) env.install.Write(path, data);
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  const auto say = [&](const std::string& text) {
    g_MsgSender->SendChat(7, text);
    Frames(5);
  };
  say("/militia");
  ASSERT_TRUE(RunUntil([] { return g_Role->MilitiaNo == office::kMilitia && g_Role->MilitiaPost == 1; }));

  // The clerk stands in the office; talking to him opens the politics menu.
  say("/office");
  ASSERT_TRUE(RunUntil([] { return g_Role->MapNo == office::kOfficeMap; }));
  Tcs_Npc* clerk = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (clerk = g_NpcManager->GetNpc(g_NpcManager->FindNpcByKey(test::kDemoClerkNpc))) != nullptr; }));
  int x = 0, y = 0;
  ASSERT_TRUE(PointAt(clerk, x, y));
  g_MenuHandler->MouseDown(0, 0, x, y);
  g_MenuHandler->MouseUp(0, 0, x, y);
  ASSERT_TRUE(RunUntil([] { return g_FunctionForm->Visible && g_FunctionForm->GetKind() == 1; }, 600));
  say("/office");
  ASSERT_TRUE(RunUntil([] { return g_Role->MapNo == test::DemoMapInfo::kMapNumber; }));
  EXPECT_TRUE(RunUntil([] { return !g_FunctionForm->Visible; }));

  // The camp window shows in the camp; its personnel button opens the militia affairs.
  say("/muster");
  ASSERT_TRUE(RunUntil([] { return g_Role->MapNo == office::kCampMap && g_MilitiaCampForm->Visible; }));
  ASSERT_TRUE(RunUntil([] { return g_MilitiaCampForm->CampRequestsSent == 1; }));
  g_MilitiaCampForm->Command(102);
  ASSERT_TRUE(RunUntil([] { return g_FunctionForm->Visible && g_FunctionForm->GetKind() == 2; }));

  // The appointments page: the members window with the thirteen officers and their posts.
  g_FunctionForm->OnButtonPage(2, 2);
  Ti_MilitiaMembersForm& members = *g_MilitiaMembersForm;
  ASSERT_TRUE(RunUntil([&] { return members.Visible && members.Members.size() == 13; }));
  EXPECT_EQ(members.ViewMode, 2);
  const auto& officers = practice->World().CityOffice().Officers();
  EXPECT_EQ(members.PostName(6), officers[1].name);  // 司馬, the first of its two posts
  // The fourth officer into that post: the one who held it falls back to a plain officer.
  members.SelectPost(Ti_MilitiaMembersForm::kPostTag + 6);
  int row = 0;
  for (int r = 1; r <= Ti_MilitiaMembersForm::kRowsPerPage; ++r)
    if (const int e = members.EntryAtRow(r); e >= 0 && members.Members[static_cast<std::size_t>(e)].Name == officers[3].name) row = r;
  ASSERT_NE(row, 0);
  members.RowClicked(row);
  EXPECT_EQ(members.PostName(6), officers[3].name);
  Press(members.OkButton);
  ASSERT_TRUE(RunUntil([&] { return officers[3].rank == 2; }));
  EXPECT_EQ(officers[1].rank, 0);
  EXPECT_EQ(officers[0].rank, 8);
  EXPECT_FALSE(members.Visible);
}

// The camp guard in the office offers the camp requests: without a militia the own camp is refused,
// with one it leads into the camp. With the legion's second militia in the faction ("/legion") the
// militia affairs gain 指定城主: Henei picked on the world map brings its two candidates, and the one
// chosen with the militia's secret word is appointed.
TEST_F(LoginRoadE2E, PracticeCampGuardAndTheLordOfTheLegionsCity) {
  namespace office = test::city_office;
  const auto askGuard = [&](int choice) {
    Tcs_Npc* guard = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (guard = g_NpcManager->GetNpc(g_NpcManager->FindNpcByKey(test::kDemoCampGuardNpc))) != nullptr; }));
    int x = 0, y = 0;
    ASSERT_TRUE(PointAt(guard, x, y));
    g_MenuHandler->MouseDown(0, 0, x, y);
    g_MenuHandler->MouseUp(0, 0, x, y);
    ASSERT_TRUE(RunUntil([] { return g_NpcTalkForm && g_NpcTalkForm->Visible && g_NpcTalkForm->choiceLines.size() == 3; }, 600));
    g_NpcTalkForm->OnChoiceClick(choice);
  };
  for (const auto& [path, data] : test::PracticeCityOffice_InstallFiles()) env.install.Write(path, data);
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  Say("/office");
  ASSERT_TRUE(RunUntil([] { return g_Role->MapNo == office::kOfficeMap; }));
  ASSERT_NO_FATAL_FAILURE(askGuard(2));
  // 你不屬於任何義勇軍
  ASSERT_TRUE(RunUntil([] {
    return !g_RunningForm->Lines.empty() &&
           g_RunningForm->Lines.back().Text == "\xA7\x41\xA4\xA3\xC4\xDD\xA9\xF3\xA5\xF4\xA6\xF3\xB8\x71\xAB\x69\xAD\x78";
  }));
  EXPECT_EQ(g_Role->MapNo, office::kOfficeMap);
  ASSERT_TRUE(RunUntil([] { return !g_EventManager->IsBusy(); }));

  Say("/militia");
  ASSERT_TRUE(RunUntil([] { return g_Role->MilitiaNo == office::kMilitia && g_CountryForm->CampCity == office::kCity; }));
  ASSERT_NO_FATAL_FAILURE(askGuard(2));
  ASSERT_TRUE(RunUntil([] { return g_Role->MapNo == office::kCampMap; }, 600));
  EXPECT_TRUE(RunUntil([] { return !g_EventManager->IsBusy(); }));

  // The legion's second militia holds Henei under the same name; the leader may name its lord.
  Say("/legion");
  ASSERT_TRUE(RunUntil([] { return Nation_FactionSize(OwnFaction) == 2 && CityOwnerNames[office::kSecondCity] == g_Role->MilitiaName; }));
  ASSERT_TRUE(RunUntil([] { return g_MilitiaCampForm->Visible; }));
  g_MilitiaCampForm->Command(102);
  ASSERT_TRUE(RunUntil([] { return g_FunctionForm->Visible && g_FunctionForm->GetKind() == 2; }));
  EXPECT_EQ(g_FunctionForm->Buttons[1]->PageTexts[5], "\xAB\xFC\xA9\x77\xAB\xB0\xA5\x44");  // 指定城主
  g_FunctionForm->OnButtonPage(2, 6);
  ASSERT_TRUE(RunUntil([] { return g_BigMap->Visible && g_BigMap->PickMode == 5; }));
  g_FunctionForm->CityPicked5(office::kSecondCity);
  ASSERT_TRUE(RunUntil([] { return g_WeaponForm->Visible && g_WeaponForm->Mode == 4; }, 600));
  ASSERT_EQ(g_WeaponForm->RowTotal, 2);
  EXPECT_EQ(g_WeaponForm->RowTags[0], office::kFirstLordCandidate);
  g_WeaponForm->ChooseRow(1);
  ASSERT_TRUE(g_ModalMenuForm->Visible);
  g_ModalMenuForm->SetInputText(office::kSecretWord);
  Press(g_ModalMenuForm->OkButton);
  ASSERT_TRUE(RunUntil([&] { return Caption() == "\xAB\xFC\xA9\x77\xA6\xA8\xA5\x5C"; }, 600));  // 指定成功
  EXPECT_FALSE(AllianceBusy);
}

// The camp's guest room through a militia command shortcut: the leisure menu's guest room is kept
// as a shortcut (a right click on its page), the camp's shortcut button lists it, its click opens
// the guest room with the visitors the camp admits, and a visitor's click runs his event, whose
// step the practice world carries out.
TEST_F(LoginRoadE2E, PracticeGuestRoomIsReachedThroughAShortcut) {
  namespace office = test::city_office;
  for (const auto& [path, data] : test::PracticeCityOffice_InstallFiles()) env.install.Write(path, data);
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  const auto say = [&](const std::string& text) {
    g_MsgSender->SendChat(7, text);
    Frames(5);
  };
  say("/militia");
  ASSERT_TRUE(RunUntil([] { return g_Role->MilitiaNo == office::kMilitia && FacilityTable_Level(kFacilityCamp) > 2; }));
  say("/muster");
  ASSERT_TRUE(RunUntil([] { return g_Role->MapNo == office::kCampMap && g_MilitiaCampForm->Visible; }));
  ASSERT_NE(g_WeaponForm, nullptr);
  g_MilitiaCampForm->Command(108);
  ASSERT_TRUE(RunUntil([] { return g_FunctionForm->Visible && g_FunctionForm->GetKind() == 6; }));
  g_FunctionForm->AddShortcut(3, 8);
  g_FunctionForm->Close();

  g_MilitiaCampForm->Command(Ti_MilitiaCampForm::kShortcutTag);
  ASSERT_TRUE(RunUntil([] { return g_WeaponForm->Visible && g_WeaponForm->Mode == 5; }));
  ASSERT_EQ(g_WeaponForm->RowTotal, 1);
  EXPECT_EQ(g_WeaponForm->RowTags[0], Ti_WeaponForm::kAvailable);
  g_WeaponForm->ChooseRow(1);
  ASSERT_TRUE(RunUntil([] { return g_WeaponForm->Visible && g_WeaponForm->Mode == 3; }));
  EXPECT_EQ(g_WeaponForm->RowEntries[0], 1);
  EXPECT_EQ(g_WeaponForm->RowEntries[4], 5);  // the camp is above level 2
  EXPECT_EQ(g_WeaponForm->RowEntries[5], 0);  // the item store is below level 5
  g_WeaponForm->ChooseRow(2);
  EXPECT_FALSE(g_WeaponForm->Visible);
  ASSERT_TRUE(RunUntil([&] { return !practice->World().GuestRoom().Served().empty(); }, 600));
  EXPECT_EQ(practice->World().GuestRoom().Served().back().second, 2);
  EXPECT_TRUE(RunUntil([] { return !g_EventManager->IsBusy(); }));
  // Out of the camp the list closes.
  g_MilitiaCampForm->Command(Ti_MilitiaCampForm::kShortcutTag);
  ASSERT_TRUE(RunUntil([] { return g_WeaponForm->Visible; }));
  say("/muster");
  ASSERT_TRUE(RunUntil([] { return g_Role->MapNo != office::kCampMap; }));
  EXPECT_TRUE(RunUntil([] { return !g_WeaponForm->Visible; }));
}

// The team with two players, every answer given with a click: the second player founds a team and
// invites the client's player, whose prompt line asks and whose Y joins; with that team dissolved,
// a double click on the second player opens the player menu, whose 組隊 founds the client's team
// and invites him, and he joins. No click on a window walks the character.
TEST_F(PlayerRoadE2E, PracticeTeamInvitationYesAndThePlayerMenusTeamEntry) {
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  Tcs_Man* man = SecondPlayerEnters();
  ASSERT_NE(man, nullptr);
  const test::PracticeWorld& world = practice->World();
  const test::PracticeWorld::Player& me = *world.FindPlayer(1);
  ASSERT_TRUE(RunUntil([&] { return g_ManManager->WalkCount <= 0; }));
  const std::size_t walks = me.walks.size();

  // The invitation: the question waits on the prompt line; its Y joins the second player's team.
  second->Send(17, 1);
  ByteWriter invite;
  invite.U32(g_Role->CharNo);
  second->Send(17, 3, invite.TakeString());
  ASSERT_TRUE(RunUntil([] { return g_RunningForm->QuestionCount() == 1 && g_RunningForm->YesButton->Visible; }));
  ASSERT_NO_FATAL_FAILURE(PlayerClick(g_RunningForm->YesButton));
  ASSERT_TRUE(RunUntil([&] { return world.Teams().TeamOf(g_Role->CharNo).size() == 2 && g_Team->MemberCount == 2; }));
  EXPECT_EQ(g_Team->LeaderNo, static_cast<std::int32_t>(secondNumber));
  EXPECT_EQ(g_RunningForm->QuestionCount(), 0);
  second->Send(17, 2);  // the second player dissolves it
  ASSERT_TRUE(RunUntil([&] { return world.Teams().TeamOf(g_Role->CharNo).empty() && g_Team->LeaderNo == 0; }));

  // The player menu: a double click on the second player, then its first entry.
  int x = 0, y = 0;
  ASSERT_TRUE(PointAt(man, x, y));
  ASSERT_NO_FATAL_FAILURE(PlayerDoubleClick(x, y));
  ASSERT_TRUE(g_ManDbclickForm && g_ManDbclickForm->Visible);
  EXPECT_EQ(g_ManDbclickForm->Target, static_cast<std::int32_t>(secondNumber));
  ASSERT_TRUE(g_ManDbclickForm->EntryEnabled(1));
  ASSERT_NO_FATAL_FAILURE(PlayerClick(g_ManDbclickForm->Entries[0]));
  std::vector<std::string> asked;
  ASSERT_TRUE(RunUntil([&] {
    for (std::string& m : second->Take(18, 3)) asked.push_back(m);
    return !asked.empty();
  }));
  ByteReader inviter(asked.front());
  EXPECT_EQ(inviter.U32(), g_Role->CharNo);
  ByteWriter join;
  join.U32(g_Role->CharNo);
  second->Send(17, 6, join.TakeString());
  ASSERT_TRUE(RunUntil([&] { return g_Team->MemberCount == 2; }));
  EXPECT_EQ(g_Team->LeaderNo, static_cast<std::int32_t>(g_Role->CharNo));
  EXPECT_EQ(world.Teams().TeamOf(g_Role->CharNo), (std::vector<std::uint32_t>{g_Role->CharNo, secondNumber}));
  EXPECT_EQ(me.walks.size(), walks);
}

// A trade between the client and a second player on the ranch (the village's square is a market,
// where the player menu sends no trade request): the player menu's 安全交易 asks him, his yes opens
// the trade on both sides, each offers pelts and money and sees the other's offer, both lock and
// confirm, and the goods change hands in both bags and purses.
TEST_F(PlayerRoadE2E, PracticeTradeBetweenTwoPlayersMovesPeltsAndMoney) {
  using namespace test::trade_code;
  for (const auto& [path, data] : test::PracticePets_InstallFiles()) env.install.Write(path, data);
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorldWithGoods());
  ASSERT_NE(SecondPlayerEnters(), nullptr);
  const test::PracticeWorld& world = practice->World();
  int secondClient = -1;
  for (const auto& [client, p] : world.Players())
    if (p.number == secondNumber) secondClient = client;
  const auto ownLong = [] {
    ByteWriter w;
    w.U32(g_Role->CharNo);
    return w.TakeString();
  };

  // On the market square the menu's trade entry asks nobody.
  Tcs_Man* man = g_ManManager->ManById(secondNumber);
  int x = 0, y = 0;
  ASSERT_TRUE(PointAt(man, x, y));
  ASSERT_NO_FATAL_FAILURE(PlayerDoubleClick(x, y));
  ASSERT_TRUE(g_ManDbclickForm && g_ManDbclickForm->Visible);
  ASSERT_NO_FATAL_FAILURE(PlayerClick(g_ManDbclickForm->Entries[4]));
  Frames(20);
  EXPECT_TRUE(second->Take(10, 15).empty());

  // Both go to the ranch; the client steps aside from where the second one arrives.
  Say(test::PracticePets::kRanchWord);
  ASSERT_TRUE(RunUntil([&] { return g_Role->MapNo == test::PracticePets::kRanchMap && g_ManManager->GetOwnMan(); }, 600));
  ASSERT_TRUE(WalkToPoint(test::DemoMapInfo::kStartX - 120, test::DemoMapInfo::kStartY));
  ASSERT_TRUE(RunUntil([&] { return g_ManManager->WalkCount <= 0; }, 600));
  second->Take(14, 1);  // the village's entry of its login
  second->Send(2, 7, test::PracticePets::kRanchWord);
  ASSERT_TRUE(RunUntil([&] { return !second->Take(14, 1).empty(); }));
  second->Send(7, 4);
  ASSERT_TRUE(RunUntil([&] { return (man = g_ManManager->ManById(secondNumber)) != nullptr; }));

  // The request, and the second player's yes.
  ASSERT_TRUE(PointAt(man, x, y));
  ASSERT_NO_FATAL_FAILURE(PlayerDoubleClick(x, y));
  ASSERT_TRUE(g_ManDbclickForm && g_ManDbclickForm->Visible);
  ASSERT_TRUE(g_ManDbclickForm->EntryEnabled(5));
  ASSERT_NO_FATAL_FAILURE(PlayerClick(g_ManDbclickForm->Entries[4]));
  std::vector<std::string> asked;
  ASSERT_TRUE(RunUntil([&] { return !(asked = second->Take(10, 15)).empty(); }));
  EXPECT_EQ(ByteReader(asked.front()).U32(), g_Role->CharNo);
  second->Send(9, 8, ownLong());
  ASSERT_TRUE(RunUntil([&] { return g_PlayerTradeHandle->Trading && g_PlayerTradeItemForm && g_PlayerTradeItemForm->Visible; }));
  EXPECT_EQ(g_PlayerTradeHandle->PartnerNumber, static_cast<std::int32_t>(secondNumber));
  // Each side is told the room the other has left from what the other carries: the second player
  // learns the client's as the client itself counts it.
  EXPECT_EQ(g_PlayerTradeHandle->PartnerWeightLeft, test::PracticeWorld::kMaxLoad - world.Bags().Load(secondClient));
  EXPECT_EQ(g_PlayerTradeHandle->PartnerSlotsLeft, test::PracticeLoot::kBagCapacity - world.Bags().Slots(secondClient));
  std::vector<std::string> opened;
  ASSERT_TRUE(RunUntil([&] { return (opened = second->Take(10, 2)).size() == 1; }));
  ByteReader room(opened.front());
  EXPECT_EQ(room.U32(), g_Role->CharNo);
  EXPECT_GT(g_Role->Load, 0);
  EXPECT_EQ(room.U16(), g_Role->MaxLoad - g_Role->Load);

  // The client offers two pelts and 30; the second player sees them and offers a pelt and 40.
  std::vector<int> pelts;
  for (std::size_t i = 0; i < g_Role->Bag.size(); ++i)
    if (g_Role->Bag[i].ItemId == kPelt && g_Role->Bag[i].Count > 0) pelts.push_back(static_cast<int>(i));
  ASSERT_GE(pelts.size(), 2u);
  g_PlayerTradeHandle->PutItem(pelts[0]);
  g_PlayerTradeHandle->PutItem(pelts[1]);
  g_PlayerTradeHandle->ConfirmMoney(30);
  std::vector<std::string> items, money;
  ASSERT_TRUE(RunUntil([&] {
    for (std::string& m : second->Take(10, 3)) items.push_back(m);
    for (std::string& m : second->Take(10, 10)) money.push_back(m);
    return items.size() == 2 && !money.empty();
  }));
  EXPECT_EQ(ByteReader(items.front()).U16(), kPelt);
  EXPECT_EQ(ByteReader(money.back()).U32(), 30u);
  ByteWriter pelt;
  pelt.U16(kPelt);
  pelt.U8(1);
  pelt.U8(1);
  pelt.U8(0);
  second->Send(9, 2, pelt.TakeString());
  ByteWriter forty;
  forty.U32(40);
  second->Send(9, 4, forty.TakeString());
  ASSERT_TRUE(RunUntil([] {
    return g_PlayerTradeHandle->PartnerMoney == 40 && g_PlayerTradeHandle->PartnerOffer[0].ItemId == kPelt;
  }));

  // Both lock, then both confirm.
  g_PlayerTradeItemForm->LockButtonClick();
  ASSERT_TRUE(RunUntil([&] { return !second->Take(10, 5).empty(); }));
  second->Send(9, 5);
  ASSERT_TRUE(RunUntil([] { return g_PlayerTradeHandle->PartnerLocked; }));
  second->Take(6, 9);  // what the login and the map brought
  second->Take(6, 10);
  g_PlayerTradeItemForm->LockButtonClick();
  Frames(5);
  EXPECT_TRUE(second->Take(10, 6).empty());  // nothing moves before both confirmed
  second->Send(9, 7);
  ASSERT_TRUE(RunUntil([&] {
    return g_Role->CountItem(kPelt) == kStartPelts - 1 && g_Role->Money == kStartMoney - 30 + 40;
  }));
  EXPECT_TRUE(RunUntil([] { return !g_PlayerTradeItemForm->Visible && !g_PlayerTradeHandle->Trading; }));
  // The second player hears the end and gets the client's two pelts for his one.
  std::size_t done = 0, taken = 0, given = 0;
  EXPECT_TRUE(RunUntil([&] {
    done += second->Take(10, 6).size();
    taken += second->Take(6, 9).size();
    given += second->Take(6, 10).size();
    return done == 1 && taken == 2 && given == 1;
  })) << done << " " << taken << " " << given;
  const test::PracticeTrade::Holding* mine = world.Trade().Find(1);
  const test::PracticeTrade::Holding* theirs = world.Trade().Find(secondClient);
  ASSERT_TRUE(mine && theirs);
  EXPECT_EQ(mine->items.at(kPelt), kStartPelts - 1);
  EXPECT_EQ(mine->money, kStartMoney - 30 + 40);
  EXPECT_EQ(theirs->items.at(kPelt), kStartPelts + 1);
  EXPECT_EQ(theirs->money, kStartMoney + 30 - 40);
}

// The dice table's chat word: the practice world takes the player into its casino and seats him,
// and the table's window opens there.
TEST_F(LoginRoadE2E, CasinoWordSeatsThePlayerAtTheDiceTable) {
  for (const auto& [path, data] : test::PracticeMiniGames_InstallFiles()) env.install.Write(path, data);
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  Say(test::PracticeDice::kWord);
  ASSERT_TRUE(RunUntil([] { return g_BettingForm != nullptr && g_BettingForm->Visible; }, 600))
      << "map " << g_Role->MapNo;
  EXPECT_EQ(g_Role->MapNo, test::PracticeDice::kCasinoMap);
  // A stake as a player puts it: CHIPS, the ×100 chip, then BIG; the table shows it.
  Tk_BettingForm& table = *g_BettingForm;
  ASSERT_TRUE(RunUntil([&] { return table.Phase == 1 && table.BettingOpen; }, 1500));
  ASSERT_NO_FATAL_FAILURE(PlayerClick(table.PutMoneyButton));
  ASSERT_NO_FATAL_FAILURE(PlayerClick(table.ChipSelectors[0]));
  ASSERT_NO_FATAL_FAILURE(PlayerClick(table.Cells[16]));
  EXPECT_TRUE(RunUntil([&] { return table.TotalStake == 100 && table.Stake[17] == 100; }))
      << "log " << (practiceLog.empty() ? "" : practiceLog.back()) << " mode " << table.BetMode;
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

// The market order in the practice militia's camp: the function menu's market intelligence asks
// for an order, which arrives in the bag; the next press hands it in, and the world's answer takes
// it out of the bag and raises the performance.
TEST_F(LoginRoadE2E, PracticeMarketOrderIsFetchedAndHandedBack) {
  namespace office = test::city_office;
  for (const auto& [path, data] : test::PracticeCityOffice_InstallFiles()) env.install.Write(path, data);
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  // The practice words go out as the chat bar sends them.
  const auto say = [&](const std::string& text) {
    g_MsgSender->SendChat(7, text);
    Frames(5);
  };
  say("/militia");
  ASSERT_TRUE(RunUntil([] { return g_Role->MilitiaNo == office::kMilitia; }));
  say("/muster");
  ASSERT_TRUE(RunUntil([] { return g_Role->MapNo == office::kCampMap; }));
  Frames(20);
  ASSERT_GE(g_Role->ActionPoints, 10);
  constexpr std::uint16_t kOrder = test::city_budget::kOrderItem;
  const std::uint16_t performance = g_Role->Performance;
  g_FunctionForm->OpenMenu(3);
  g_FunctionForm->OnButtonPage(4, 1);
  ASSERT_TRUE(RunUntil([] { return g_Role->CountItem(kOrder) == 1; }));
  EXPECT_EQ(g_FunctionForm->MarketOrderItem, 0);

  g_FunctionForm->OpenMenu(3);
  g_FunctionForm->OnButtonPage(4, 1);
  EXPECT_EQ(g_FunctionForm->MarketOrderItem, kOrder);
  ASSERT_TRUE(RunUntil([] { return g_Role->CountItem(kOrder) == 0; }));
  EXPECT_EQ(g_Role->Performance, performance + 1);
  EXPECT_EQ(g_FunctionForm->MarketOrderItem, 0);
  EXPECT_EQ(practice->World().Bags().Pieces(1, kOrder), 0);
}

// The novice coaches: the system command lists the practice world's coaches in the list picker;
// its first button makes the player a coach, who is listed the next time; a vote for a listed coach
// is taken once.
TEST_F(LoginRoadE2E, PracticeCoachListTakesANewCoachAndAVote) {
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  const auto names = [] {
    std::vector<std::string> out;
    for (const auto& row : g_CoachForm->Kept) out.push_back(row.Text);
    return out;
  };
  g_ShortForm->RunCommand(225);
  ASSERT_TRUE(RunUntil([] { return g_CoachForm && g_CoachForm->Visible && g_CoachForm->Mode == Ti_CoachForm::kCoachMode; }));
  EXPECT_EQ(names(), test::PracticeCoaches::StandingCoaches());

  Press(g_CoachForm->CoachButtons[0]);
  ASSERT_TRUE(RunUntil([&] { return practice->World().Coaches().Coaches().size() == 3; }));
  g_ShortForm->RunCommand(225);
  ASSERT_TRUE(RunUntil([&] { return g_CoachForm->Kept.size() == 3; }));
  EXPECT_EQ(names().back(), g_Role->Name);

  const auto logged = [&](const std::string& line) {
    return std::count_if(practiceLog.begin(), practiceLog.end(), [&](const std::string& l) { return l.ends_with(": " + line); });
  };
  const auto votes = [&] { return logged("a vote for a coach") + logged("a second vote refused"); };
  for (int vote = 1; vote <= 2; ++vote) {
    g_CoachForm->AskVoteForRow(1);
    ASSERT_TRUE(g_ModalMenuForm->Visible);
    g_ModalMenuForm->OkButton->OnPress(0);
    ASSERT_TRUE(RunUntil([&] { return votes() == vote; }));
  }
  EXPECT_EQ(logged("a second vote refused"), 1);
}

// The menu revival of the list picker: the fallen traveller the practice world lays beside the
// player is listed among the dead, and his row ferries his soul back, so he stands up.
TEST_F(LoginRoadE2E, PracticeFallenTravellerIsRaisedFromTheListPicker) {
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  Say(test::PracticeRequiem::kWord);
  const std::uint32_t fallen = test::PracticeRequiem::FallenNumber(1);
  const auto state = [fallen] {
    const Tcs_Man* man = g_ManManager->ManById(fallen);
    return man ? man->State : -1;
  };
  ASSERT_TRUE(RunUntil([&] { return state() == 16; }));
  g_Role->Kind = 15;  // the class whose job is the revival
  g_Role->Sp = 100;
  g_ShortForm->RunCommand(974);
  ASSERT_TRUE(g_CoachForm->Visible);
  ASSERT_EQ(g_CoachForm->Mode, Ti_CoachForm::kReviveMode);
  ASSERT_EQ(g_CoachForm->Kept.size(), 1u);
  g_CoachForm->ChooseRow(1);
  EXPECT_FALSE(g_CoachForm->Visible);
  ASSERT_TRUE(RunUntil([&] { return state() == 0; }));
  EXPECT_FALSE(practice->World().Requiem().Lying(1));
}

// The general's travel talents in the practice world: in the camp the cave flight opens the cave
// chooser, whose third floor of the first cave leads onto the maze's third floor; there the maze
// ring leads to the maze's first floor, and the return scroll back to the village.
TEST_F(LoginRoadE2E, PracticeGeneralsTravelTalentsMoveThePlayer) {
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  Say("/camp");
  ASSERT_TRUE(RunUntil([] { return g_Role->MapNo == test::PracticeMaps::kCampMap; }));
  ASSERT_TRUE(GeneralTalent_Run(13));
  ASSERT_TRUE(g_FlySelectForm && g_FlySelectForm->Visible);
  EXPECT_EQ(g_FlySelectForm->Mode, Tk_FlySelectForm::kFlightMode);
  g_FlySelectForm->ChooseCave(1);
  g_FlySelectForm->ChooseFloor(3);
  g_FlySelectForm->Ok();
  const std::uint16_t third = test::PracticeMaps::kMazeMap + 2;
  ASSERT_TRUE(RunUntil([&] { return g_Role->MapNo == third && practice->World().FindPlayer(1)->map == third; }, 600));
  Frames(20);
  ASSERT_TRUE(GeneralTalent_Run(6));
  ASSERT_TRUE(RunUntil([] { return g_Role->MapNo == test::PracticeMaps::kMazeMap; }, 600));
  Frames(20);
  ASSERT_TRUE(GeneralTalent_Run(7));
  ASSERT_TRUE(RunUntil([] { return g_Role->MapNo == test::DemoMapInfo::kMapNumber; }, 600));
}

// The other site trades' work areas: the chat word with a trade's number leads into its area with
// a job of ten of its twenty sites, the signpost's word back out. In the craft area the firewood is
// taken from its pile with the tool and carried to the first furnace, whose stoking the world
// takes a quarter further.
TEST_F(LoginRoadE2E, PracticeInteriorTradesHaveTheirWorkAreas) {
  namespace in = test::interior_code;
  for (const auto& [path, data] : test::PracticeInterior_InstallFiles()) env.install.Write(path, data);
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN12"));
  TInteriorManager*& m = g_InteriorManager;
  const std::string word = test::PracticeInterior::kWord;
  // The practice words go out as the chat bar sends them (the work notice covers the bar).
  const auto say = [&](const std::string& text) {
    g_MsgSender->SendChat(7, text);
    Frames(5);
  };
  for (int trade : {3, 4, 5, 6}) {
    SCOPED_TRACE("trade " + std::to_string(trade));
    say(word + " " + std::to_string(trade));
    ASSERT_TRUE(RunUntil([&] {
      return g_Role->MapNo == in::AreaMap(trade) && m && m->InInterior && m->Trade == trade &&
             m->SiteCountOfJob == in::kJobFields && m->Sites[1].Progress == 0 && m->Sites[2].Progress == 100;
    }, 600)) << "map " << g_Role->MapNo << " log " << (practiceLog.empty() ? "" : practiceLog.back());
    Frames(5);
    EXPECT_EQ(CurrentSceneType(), Tcs_SceneCtrl::kSceneInterior);
    EXPECT_NE(m->SiteObjects[20], 0);
    if (trade == 6) break;
    say(word);
    ASSERT_TRUE(RunUntil([] { return g_Role->MapNo == test::DemoMapInfo::kMapNumber; }, 600))
        << "map " << g_Role->MapNo << " log " << (practiceLog.empty() ? "" : practiceLog.back());
  }
  // A right press arms the tool, a press on a target uses it.
  const auto useToolAt = [&](int mapX, int mapY) {
    const MapViewPoint o = MapView_Origin();
    const int x = mapX - o.x, y = mapY - o.y;
    g_MenuHandler->MouseMove(0, x, y);
    Frames(2);
    g_MenuHandler->MouseDown(1, 0, x, y);
    g_MenuHandler->MouseUp(1, 0, x, y);
    ASSERT_TRUE(g_Cursor->PickArmed);
    g_MenuHandler->MouseDown(0, 0, x, y);
    g_MenuHandler->MouseUp(0, 0, x, y);
    g_MenuHandler->Click(nullptr);
  };
  ASSERT_NO_FATAL_FAILURE(useToolAt(in::kPileX + 24, in::kPileTop + in::kPileStepY + 16));
  EXPECT_EQ(m->CarriedMaterial, 15);
  ASSERT_TRUE(RunUntil([&] { return !practiceLog.empty() && practiceLog.back().ends_with(": a share of material taken"); }));

  // The furnace's centre, and a spot beside it between the sites where the own figure does not
  // cover it.
  const int cx = in::kFieldsLeft + 24, cy = in::kFieldsTop + 28, sx = cx + 56, sy = cy + 40;
  for (int leg = 0; leg < 4 && (std::abs(g_Role->PosX - sx) >= 16 || std::abs(g_Role->PosY - sy) >= 16); ++leg) {
    int tx = sx, ty = sy;
    for (int k = 0; k < 4 && !WalkToPoint(tx, ty); ++k) {
      tx = (tx + g_Role->PosX) / 2;
      ty = (ty + g_Role->PosY) / 2;
    }
    RunUntil([&] { return g_OwnMover->Action != 1; }, 600);
  }
  ASSERT_NO_FATAL_FAILURE(useToolAt(cx, cy));
  ASSERT_TRUE(m->Working) << "own " << g_Role->PosX << "," << g_Role->PosY;
  EXPECT_EQ(m->CarriedMaterial, 0);
  ASSERT_TRUE(RunUntil([&] { return !m->Working && m->Sites[1].Progress == in::kStep; }));
  EXPECT_EQ(practice->World().Interior().Find(1)->progress.at(1), in::kStep);
}

// The practice battle as the supply officer: the head-up display's day line follows the battle's
// clock (every third march turns it to night), the own field camp behind the army and a
// camouflaged unit, which shows nothing of itself, can both be pointed at.
TEST_F(LoginRoadE2E, PracticeBattleShowsTheDayAndLetsTheCampAndAHiddenUnitBePointedAt) {
  using War = test::PracticeWar;
  for (const auto& [path, data] : test::PracticeWar_InstallFiles()) env.install.Write(path, data);
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN16"));
  Say(War::kSupplyWord);
  ASSERT_TRUE(RunUntil([] {
    return g_WarRole && g_WarRole->Unit(4) && g_WarManManager && g_WarManManager->Man(War::kFieldCampKind, War::kFieldCampId) &&
           g_WarManManager->Man(War::kFieldCampKind, War::kFieldCampId)->Unit(1);
  }, 600));
  ASSERT_NE(g_BtnsForm, nullptr);
  const std::string dayOne = "\xB2\xC4 1 \xA4\xD1|\xA4\xE9|";  // 第 1 天|日|
  EXPECT_EQ(g_BtnsForm->DayLine.substr(0, dayOne.size()), dayOne);
  // Three marches of unit 2 below itself: the night of the first day.
  Key(113);  // F2
  const std::int32_t startX = g_WarRole->Unit(2)->X, startY = g_WarRole->Unit(2)->Y;
  g_WarRole->FollowCamera = false;
  View_KeepWarFocusVisible(startX - 400, startY - 300, false);
  Frames(2);
  for (int march = 0; march < War::kMarchesPerHalfDay; ++march) {
    // Open ground away from the walking unit, in the middle of the view.
    const MapViewPoint o = MapView_Origin();
    const int x = startX + 80 + 60 * march - o.x, y = startY + 90 - 40 * (march % 2) - o.y;
    g_MenuHandler->MouseMove(0, x, y);
    Frames(2);
    ASSERT_EQ(g_MenuHandler->UnderMouse, nullptr) << "march " << march;
    g_MenuHandler->MouseDown(1, 0, x, y);
    g_MenuHandler->MouseUp(1, 0, x, y);
    Frames(10);
  }
  const std::string nightOne = "\xB2\xC4 1 \xA4\xD1|\xA9]|";  // 第 1 天|夜|
  ASSERT_TRUE(RunUntil([&] { return g_BtnsForm->DayLine.substr(0, nightOne.size()) == nightOne; }));
  EXPECT_EQ(g_WarCtrl->DayOrNight, 1);
  // The field camp, its picture in view: the mouse on the picture makes it the object under it.
  Tcs_WarUnit& camp = *g_WarManManager->Man(War::kFieldCampKind, War::kFieldCampId)->Unit(1);
  g_WarRole->FollowCamera = false;
  const auto lookAt = [&](std::int32_t x, std::int32_t y) {
    g_WarRole->FollowCamera = false;
    View_KeepWarFocusVisible(x - 400, y - 300, false);
    Frames(2);
    return View_GetOrigin();
  };
  MapViewPoint o = lookAt(camp.X, camp.Y);
  g_MenuHandler->MouseMove(0, camp.X - o.x, camp.Y - 48 + 35 - o.y);
  Frames(2);
  EXPECT_EQ(g_MenuHandler->UnderMouse, &camp);
  // Unit 2 camouflages: drawn no more, it is still found under the mouse by its brush's outline.
  g_WarCtrl->CombatButton(1, 16);
  Tcs_SelfWarUnit& hidden = *g_WarRole->Unit(2);
  ASSERT_TRUE(RunUntil([&] { return hidden.DrawingMode == 11; }));
  ASSERT_EQ(hidden.EffectKind, 1);
  o = lookAt(hidden.X, hidden.Y);
  g_MenuHandler->MouseMove(0, hidden.X - o.x, hidden.Y - 63 + 44 - o.y);
  Frames(2);
  EXPECT_EQ(g_MenuHandler->UnderMouse, &hidden);
  // Beside the brush nothing is found.
  g_MenuHandler->MouseMove(0, hidden.X + 60 - o.x, hidden.Y - 19 - o.y);
  Frames(2);
  EXPECT_NE(g_MenuHandler->UnderMouse, &hidden);
}

// The field stores of the practice militia's camp: its leader clicks the granary stove,
// the militia's grain is asked, the confirmation shows what one making gives, and OK makes the
// rations (45/8), which the server counts.
TEST_F(LoginRoadE2E, FieldStoresStoveAsksTheGrainAndMakesRations) {
  using S = test::PracticeFieldStores;
  for (const auto& [path, data] : test::PracticeFieldStores_InstallFiles()) env.install.Write(path, data);
  ASSERT_NO_FATAL_FAILURE(EnterPracticeWorld("TN17"));
  // The leader of the practice militia.
  Say("/militia");
  ASSERT_TRUE(RunUntil([] { return g_Role->MilitiaNo != 0 && g_Role->MilitiaPost == 1 && g_Role->ActionPoints >= 10; }));
  Say(S::kWord);
  ASSERT_TRUE(RunUntil([] { return g_Role->MapNo == S::kFieldsMap && g_CountryForm && g_CountryForm->CampCity == S::kCampCity; }, 600));
  Frames(20);
  const MapViewPoint o = MapView_Origin();
  g_MenuHandler->MouseMove(0, S::kStoveX - o.x, S::kStoveY - 20 - o.y);
  Frames(3);
  const auto* stove = dynamic_cast<const Tcs_WorkObj*>(g_MenuHandler->UnderMouse);
  ASSERT_NE(stove, nullptr);
  EXPECT_EQ(stove->Kind, 62);
  Click(S::kStoveX - o.x, S::kStoveY - 20 - o.y);
  ASSERT_TRUE(RunUntil([] { return g_WarOkCancelForm && g_WarOkCancelForm->Visible; }));
  EXPECT_EQ(g_WarOkCancelForm->Mode, 1);
  const Twb_Point ok = g_WarOkCancelForm->OkButton->ScreenPos();
  Click(ok.x + 5, ok.y + 5);
  ASSERT_TRUE(RunUntil([] { return g_FunctionForm && g_FunctionForm->Rations == S::kRationsMade; }));
}

}  // namespace
}  // namespace qel
