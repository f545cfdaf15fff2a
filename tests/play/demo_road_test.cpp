// The client over the demo install as `scripts/play` makes it, against the practice world: what a
// newcomer meets on entering the game and on the first maps, with the install's own pictures,
// figures and item table instead of a test's fixtures. With QEL_PLAY_OUT set, each step's screen is
// written there as a PNG.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "common/byte_io.h"
#include "gamebase/city_names.h"
#include "gamebase/obj_data.h"
#include "gamebase/shell_globals.h"
#include "items/contribute_form.h"
#include "items/item_change_form.h"
#include "gameui/modal_menu_form.h"
#include "maps/big_map.h"
#include "minigames/betting_form.h"
#include "nation/country_form.h"
#include "nation/function_form.h"
#include "options/faceoff_form.h"
#include "options/send_jump_form.h"
#include "media/direct_draw_surface.h"
#include "media/custom_dx_draw.h"
#include "media/missing_pictures.h"
#include "nation/man_dbclick_form.h"
#include "nation/militia_camp_form.h"
#include "events/npc_talk_form.h"
#include "panels/item_form2.h"
#include "panels/item_image.h"
#include "panels/item_rede_form.h"
#include "panels/running_form.h"
#include "panels/short_form.h"
#include "panels/stalk_form2.h"
#include "panels/talk_bar.h"
#include "ui/editor.h"
#include "pets/special_ride.h"
#include "pets/sr_main_forms.h"
#include "platform/input.h"
#include "platform/paths.h"
#include "render/map_view.h"
#include "shell/city_info.h"
#include "shell/main_form.h"
#include "shell/new_role_form.h"
#include "shell/psy_cho_form.h"
#include "ui/add_button.h"
#include "ui/cursor.h"
#include "ui/ex_button.h"
#include "shell/scene_ctrl.h"
#include "shell/stage_ctrl.h"
#include "support/client_run.h"
#include "support/demo_install.h"
#include "support/demo_map.h"
#include "support/event_writers.h"
#include "support/png_writer.h"
#include "support/practice_bookmarks.h"
#include "support/practice_city_office.h"
#include "support/practice_craft.h"
#include "support/practice_dice.h"
#include "support/practice_festival.h"
#include "support/practice_hut_rest.h"
#include "support/practice_items.h"
#include "support/practice_kitchen.h"
#include "support/practice_maps.h"
#include "support/practice_pets.h"
#include "support/practice_porter.h"
#include "support/practice_steeds.h"
#include "support/practice_trade.h"
#include "support/practice_war.h"
#include "support/practice_war_prep.h"
#include "support/wire_player.h"
#include "trade/player_trade.h"
#include "warprep/declare_war_form.h"
#include "ui/info_and_input_form.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "war/prisoner_from.h"
#include "war/war_ctrl.h"
#include "war/war_end_form.h"
#include "war/war_man_manager.h"
#include "war/war_role.h"
#include "war/war_unit.h"
#include "world/man_manager.h"
#include "world/npc_manager.h"
#include "world/role.h"

#ifndef QEL_SOURCE_DIR
#error "the demo road needs the source folder (the demo install's script)"
#endif

namespace qel {
namespace {

namespace fs = std::filesystem;

class DemoRoad : public ::testing::Test, protected test::ClientRun {
 protected:
  void SetUp() override {
    Shell() = ShellGlobals{};
    const std::string install = test::DemoInstall_Folder(QEL_SOURCE_DIR);
    Path_SetProgramFolder(install);
    // Each road starts from the install as it was made: what the client saved on an earlier road
    // (the characters' settings with their HUD layout, the options, the window mode) and the
    // player's data folder carry nothing into this one.
    std::error_code ec;
    for (const fs::directory_entry& saved : fs::directory_iterator(fs::path(install) / "save", ec))
      fs::remove_all(saved.path(), ec);
    fs::remove_all(fs::path(install) / "home", ec);
    Path_SetUserDataFolder(install + "home/");
    UsePracticeServer([this](const std::string& line) { log.push_back(line); });
    MissingPictures_Forget();
  }
  void TearDown() override {
    EndClient();
    Path_SetUserDataFolder("");
    Shell() = ShellGlobals{};
    MissingPictures_Forget();
  }

  // The login window's road into the practice village: the first server, the account, the
  // village with its people; the notices of the start put away.
  void Enter(const std::string& account) {
    ASSERT_NO_FATAL_FAILURE(LogIn(account));
    ASSERT_NO_FATAL_FAILURE(Arrive());
  }
  void LogIn(const std::string& account) {
    ASSERT_TRUE(StartClient());
    Click(100, 116);
    Click(306 + 19, 552 + 11);
    Login(account, "pass1");
  }
  void Arrive() {
    ASSERT_TRUE(RunUntil([] {
      return g_StageCtrl->CurrentStage == Tcs_StageCtrl::kGame && g_Role && g_ManManager && g_ManManager->GetOwnMan() &&
             g_NpcManager && g_NpcManager->Count > 0;
    }, 1500)) << Last();
    Frames(50);
    if (g_MessageForm && g_MessageForm->Visible) g_MessageForm->SetVisible(false);
    g_MenuHandler->MouseMove(0, 400, 420);
    Frames(20);
  }
  // A chat word, and the frames until the character stands on the map it leads to.
  void Go(const std::string& word, std::uint16_t map) {
    Say(word);
    ASSERT_TRUE(RunUntil([&] { return g_Role->MapNo == map && g_ManManager->GetOwnMan(); }, 800))
        << word << " map " << g_Role->MapNo << " " << Last();
    Frames(60);
  }
  // The practice militia founded by the own character, its camp city set.
  void FoundMilitia() {
    Say("/militia");
    ASSERT_TRUE(RunUntil([] { return g_Role->MilitiaNo != 0 && g_CountryForm && g_CountryForm->CampCity != 0; }, 400))
        << Last();
    // A chat line waits for the one before it to leave.
    Frames(100);
  }
  std::string Last() const { return log.empty() ? "" : log.back(); }
  // A page of the camp window's menus as a player reaches it: the camp window's button (0-based)
  // opens the function menu, the menu's button (1-based) unfolds its tabs, the tab of the page
  // (1-based) is clicked where it lies, to the left of the cover.
  void CampPage(int campButton, int button, int page) {
    ASSERT_TRUE(g_MilitiaCampForm && g_MilitiaCampForm->Visible);
    ASSERT_NO_FATAL_FAILURE(Press(g_MilitiaCampForm->Buttons[static_cast<std::size_t>(campButton)]));
    Frames(5);
    ASSERT_TRUE(g_FunctionForm && g_FunctionForm->Visible);
    const Ti_ExButton* paged = g_FunctionForm->Buttons[static_cast<std::size_t>(button - 1)];
    ASSERT_TRUE(paged->Visible && paged->Active) << "button " << button;
    ASSERT_TRUE(paged->PageEnabled(page - 1)) << "page " << page << " of button " << button << " is dark";
    const Twb_Point at = paged->ScreenPos();
    ASSERT_NO_FATAL_FAILURE(PlayerClick(at.x + Ti_ExButton::kCoverWidth / 2, at.y + 40));
    ASSERT_TRUE(paged->Expanded);
    ASSERT_NO_FATAL_FAILURE(PlayerClick(at.x - (page - 1) * Ti_ExButton::kTabWidth - Ti_ExButton::kTabWidth / 2, at.y + 40));
  }
  // A control clicked where the player sees it.
  void Press(const Twb_GrBasic* control) {
    const Twb_Point p = control->ScreenPos();
    ASSERT_NO_FATAL_FAILURE(PlayerClick(p.x + control->Width / 2, p.y + control->Height / 2));
  }

  // Input as the window delivers it, a frame apart where a player's hand is that slow.
  void Feed(RawInput::Kind kind, int x, int y) {
    RawInput in;
    in.kind = kind;
    in.x = x;
    in.y = y;
    in.timeMs = inputTime_ += 40;
    form->Input().Feed(in);
  }
  void WindowDoubleClick(int x, int y) {
    Feed(RawInput::Kind::MouseMove, x, y);
    Frames(10);
    Feed(RawInput::Kind::MouseDown, x, y);
    Feed(RawInput::Kind::MouseUp, x, y);
    Frames(2);
    Feed(RawInput::Kind::MouseDown, x, y);
    Feed(RawInput::Kind::MouseUp, x, y);
    Frames(20);
  }
  std::uint32_t inputTime_ = 100000;

  // The bag window's picture of an item, the bag window opened as its command opens it.
  const Tk_ItemImage* BagPicture(std::uint16_t id) {
    if (!g_ItemForm2 || !g_ItemForm2->Visible) {
      g_ShortForm->RunCommand(904);
      Frames(5);
    }
    // An item further down the bag is brought into the grid with the wheel, as a player rolls it.
    for (int notch = 0; notch < 12; ++notch) {
      for (const Tk_ItemImage* image : g_ItemForm2->Grid)
        if (image && image->Visible && image->Item.ItemId == id) return image;
      const Tk_ItemImage* first = g_ItemForm2->Grid[0];
      if (!first) break;
      const Twb_Point at = first->ScreenPos();
      RawInput wheel;
      wheel.kind = RawInput::Kind::MouseMove;
      wheel.x = at.x + 10;
      wheel.y = at.y + 10;
      form->Input().Feed(wheel);
      wheel.kind = RawInput::Kind::Wheel;
      wheel.wheelNotches = -1;
      form->Input().Feed(wheel);
      Frames(3);
    }
    return nullptr;
  }
  // A double click on an item in the bag window; the notice it brought, if any.
  std::string UseFromTheBag(std::uint16_t id) {
    if (g_ShortMsgForm) g_ShortMsgForm->Close();
    const Tk_ItemImage* picture = BagPicture(id);
    EXPECT_NE(picture, nullptr) << id;
    if (!picture) return {};
    const Twb_Point at = picture->ScreenPos();
    WindowDoubleClick(at.x + picture->Width / 2, at.y + picture->Height / 2);
    std::string said;
    if (g_ShortMsgForm && g_ShortMsgForm->Visible)
      for (const std::string& line : g_ShortMsgForm->Lines) said += line;
    return said;
  }

  // The description the bag shows for an item once the mouse has rested on its picture.
  std::vector<std::string> BagDescription(std::uint16_t id) {
    const Tk_ItemImage* picture = BagPicture(id);
    EXPECT_NE(picture, nullptr) << id;
    if (!picture) return {};
    const Twb_Point at = picture->ScreenPos();
    Feed(RawInput::Kind::MouseMove, 400, 300);
    Frames(5);
    Feed(RawInput::Kind::MouseMove, at.x + picture->Width / 2, at.y + picture->Height / 2);
    Frames(40);
    if (!g_ItemRedeForm || !g_ItemRedeForm->Visible || g_ItemRedeForm->ItemId != id) return {};
    return g_ItemRedeForm->Lines;
  }
  static bool Says(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  // The screen as it is, as a PNG in QEL_PLAY_OUT (when set).
  static void Shot(const std::string& name) {
    const char* out = std::getenv("QEL_PLAY_OUT");
    if (!out || !*out) return;
    fs::create_directories(out);
    TDirectDrawSurface& back = g_DXDraw->Surface();
    const Bytes png = test::EncodePng565(back.Pixels(), back.Width(), back.Height(), back.Pitch());
    std::ofstream(fs::path(out) / (name + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }

  std::vector<std::string> log;
};

// Entering the game and the first maps a newcomer visits asks for no picture the install lacks.
TEST_F(DemoRoad, EntryAndFirstMapsFindEveryPicture) {
  ASSERT_NO_FATAL_FAILURE(Enter("TN12"));
  Shot("village");
  EXPECT_EQ(MissingPictures(), std::vector<std::string>{}) << "in the village";
  MissingPictures_Forget();
  for (const auto& [word, map] : {std::pair<const char*, std::uint16_t>{test::PracticeFestival::kWord, test::festival_code::kFirstMap},
                                  {"/muster", test::city_office::kCampMap},
                                  {"/camp", test::PracticeMaps::kCampMap}}) {
    ASSERT_NO_FATAL_FAILURE(Go(word, map));
    Shot(std::string(word + 1));
    EXPECT_EQ(MissingPictures(), std::vector<std::string>{}) << "after " << word;
    MissingPictures_Forget();
  }
  // The practice battle: the war map opens on the own army.
  Say(test::PracticeWar::kWarWord);
  ASSERT_TRUE(RunUntil([] {
    return g_SceneCtrl && g_SceneCtrl->SceneType == Tcs_SceneCtrl::kSceneWar && g_WarRole && g_WarRole->Selected();
  }, 800)) << Last();
  Frames(60);
  Shot("war");
  const Tcs_SelfWarUnit& lead = *g_WarRole->Selected();
  const MapViewPoint o = MapView_Origin();
  EXPECT_TRUE(lead.X - o.x >= 0 && lead.X - o.x < 800 && lead.Y - o.y >= 0 && lead.Y - o.y < 600)
      << "unit at " << lead.X << "," << lead.Y << ", view at " << o.x << "," << o.y;
  EXPECT_EQ(MissingPictures(), std::vector<std::string>{}) << "on the war map";
}

// The stable yard: the war steed walks beside its owner, is mounted by a right click on it, eats its
// fodder from the bag, strikes a grazing creature with its numbers showing as each blow lands; in
// the stable the groom boards it.
TEST_F(DemoRoad, TheSteedBesideItsOwnerOnTheStableYard) {
  using test::PracticeSteeds;
  ASSERT_NO_FATAL_FAILURE(Enter("TN12"));
  ASSERT_TRUE(RunUntil([] { return g_Role->HasWarSteed(); }, 300)) << Last();
  ASSERT_NO_FATAL_FAILURE(Go(PracticeSteeds::kYardWord, PracticeSteeds::kYardMap));
  ASSERT_TRUE(RunUntil([] { return g_ManManager->GetOwnMan()->WarSteed != nullptr; }, 300)) << Last();
  Shot("yard.steed");
  EXPECT_EQ(MissingPictures(), std::vector<std::string>{}) << "on the stable yard";

  // A right click on the steed: the character walks up to it and mounts; "/ride" gets off again.
  {
    const Tmo_SpecialRide* steed = g_ManManager->GetOwnMan()->WarSteed;
    int x = 0, y = 0;
    ASSERT_TRUE(PointAt(steed, steed->X, steed->Y, x, y));
    g_MenuHandler->MouseDown(1, 0, x, y);
    g_MenuHandler->MouseUp(1, 0, x, y);
    ASSERT_TRUE(RunUntil([] { return g_Role->Riding == 3; }, 600)) << Last();
    Frames(20);
    Shot("yard.mounted");
    Say(PracticeSteeds::kRideWord);
    ASSERT_TRUE(RunUntil([] { return g_Role->Riding == 0 && g_ManManager->GetOwnMan()->WarSteed != nullptr; }, 600))
        << Last();
    // A chat line waits for the one before it to leave.
    Frames(100);
  }

  Say(PracticeSteeds::kFodderWord);
  ASSERT_TRUE(RunUntil([] { return g_Role->CountItem(PracticeSteeds::kFodder) == 5; }, 300)) << Last();
  Frames(60);
  // The fodder came last: the bag's rows are scrolled down to it.
  for (int row = 0; !BagPicture(PracticeSteeds::kFodder) && row < Tk_ItemForm2::kMaxScrollRow; ++row)
    ASSERT_NO_FATAL_FAILURE(PlayerClick(g_ItemForm2->ScrollDownButton));
  // (A notice of the server's may show meanwhile; only the refusal tells the fodder was not taken.)
  EXPECT_EQ(UseFromTheBag(PracticeSteeds::kFodder).find("\xA8\xAD\xC3\xE4\xA8S\xA6\xB3\xBE\xD4\xC3M"), std::string::npos);
  ASSERT_TRUE(RunUntil([] { return g_Role->CountItem(PracticeSteeds::kFodder) == 4; }, 300)) << Last();
  Shot("yard.fodder");
  g_ItemForm2->SetVisible(false);
  Frames(5);

  // The command page's attack takes up the steed's cursor; a click on a creature sends it.
  ASSERT_NE(g_SRMainForm03, nullptr);
  g_SRMainForm03->RunCommand(103);
  Tcs_Npc* creature = g_NpcManager->NpcByKey(PracticeSteeds::YardCreatures().front().key);
  ASSERT_NE(creature, nullptr);
  int x = 0, y = 0;
  ASSERT_TRUE(PointAt(creature, x, y));
  ASSERT_EQ(g_Cursor->Shape, 99);
  PlayerClick(x, y);
  ASSERT_TRUE(RunUntil([&] { return creature->HitShown != 0; }, 800)) << Last();
  EXPECT_LT(creature->Hp, creature->MaxHp);
  Shot("yard.strike");

  // In the stable the steed walks beside its owner too; the groom's talk: boarding, and the
  // boarding question's OK.
  g_Cursor->SetShape(0);
  Frames(100);
  ASSERT_NO_FATAL_FAILURE(Go(PracticeSteeds::kGroomWord, PracticeSteeds::kStableMap));
  ASSERT_TRUE(RunUntil([] { return g_ManManager->GetOwnMan()->WarSteed != nullptr; }, 300)) << Last();
  Tcs_Npc* groom = g_NpcManager->NpcByKey(test::kDemoGroomNpc);
  ASSERT_NE(groom, nullptr);
  ASSERT_TRUE(PointAt(groom, x, y));
  PlayerClick(x, y);
  ASSERT_TRUE(RunUntil([] {
    return g_NpcTalkForm && g_NpcTalkForm->Visible && !g_NpcTalkForm->choiceLines.empty();
  }, 600)) << Last();
  PlayerClick(g_NpcTalkForm->labels[0]);
  if (g_NpcTalkForm->Visible && g_NpcTalkForm->yesButton && g_NpcTalkForm->yesButton->Visible)
    PlayerClick(g_NpcTalkForm->yesButton);
  ASSERT_TRUE(RunUntil([] { return g_InfoAndInputForm && g_InfoAndInputForm->Visible; }, 300)) << Last();
  Shot("yard.boarding");
  PlayerClick(g_InfoAndInputForm->BtnOk);
  ASSERT_TRUE(RunUntil([] { return !g_Role->HasWarSteed() && !g_ManManager->GetOwnMan()->WarSteed; }, 300)) << Last();
}

// The practice militia's camp: a food donation to its granary is taken (the crops leave the bag),
// and the world map marks the camp city, the nation's capital.
TEST_F(DemoRoad, TheCampsGranaryTakesFoodAndTheWorldMapMarksTheCapital) {
  ASSERT_NO_FATAL_FAILURE(Enter("TN12"));
  ASSERT_NO_FATAL_FAILURE(FoundMilitia());
  Say("/harvest");
  const std::uint16_t first = test::porter_code::kFirstCrop, tenth = test::porter_code::kFirstCrop + 9;
  ASSERT_TRUE(RunUntil([&] { return g_Role->CountItem(first) == 50 && g_Role->CountItem(tenth) == 25; }, 400)) << Last();
  Frames(100);
  ASSERT_NO_FATAL_FAILURE(Go("/muster", test::city_office::kCampMap));
  // 軍備, the military menu's first button, page 糧秣: the granary takes food here.
  ASSERT_NE(g_FunctionForm, nullptr);
  g_FunctionForm->OpenMenu(5);
  g_FunctionForm->OnButtonPage(1, 2);
  Frames(5);
  ASSERT_TRUE(g_ContributeForm && g_ContributeForm->Visible) << Last();
  for (TB_ContributeForm::TRow& row : g_ContributeForm->Rows) {
    row.Donate = row.Available;
    row.Available = 0;
  }
  g_ContributeForm->Donate();
  ASSERT_TRUE(RunUntil([&] { return g_Role->CountItem(first) == 0 && g_Role->CountItem(tenth) == 0; }, 400)) << Last();
  Shot("granary");
  // The world map's camp marker stands beside the camp city.
  TB_BigMap::OpenNew();
  ASSERT_NE(g_BigMap, nullptr);
  BigMap_UpdateMarkers(g_Role->MapNo);
  EXPECT_TRUE(g_BigMap->Markers[TB_BigMap::kCapitalMarker].Visible);
}

// The items a newcomer's bag holds work from the bag window: the bookmark charm is refused on the
// village square and opens its bookmarks on the porter's fields; the looks pill opens the looks
// window.
TEST_F(DemoRoad, BookmarkCharmAndLooksPillWorkFromTheBag) {
  ASSERT_NO_FATAL_FAILURE(Enter("TN12"));
  ASSERT_TRUE(RunUntil([] { return g_Role->CountItem(test::bookmark_code::kCharm) == 1; }, 300)) << Last();
  ASSERT_TRUE(RunUntil([] { return g_Role->CountItem(test::practice_item::kLooks) == 2; }, 300));
  // The charm's description counts its travels.
  constexpr const char* kUses = "\xA8\xCF\xA5\xCE\xA6\xB8\xBC\xC6:";  // 使用次數:
  EXPECT_TRUE(Says(BagDescription(test::bookmark_code::kCharm), kUses + std::string("20/20")));
  // 此地點無法使用 (not usable here)
  EXPECT_EQ(UseFromTheBag(test::bookmark_code::kCharm), "\xA6\xB9\xA6" "a\xC2I\xB5L\xAAk\xA8\xCF\xA5\xCE");
  EXPECT_FALSE(g_SendJumpform && g_SendJumpform->Visible);
  Shot("charm.village");
  ASSERT_NO_FATAL_FAILURE(Go(test::PracticePorter::kWord, test::porter_code::kYardMap));
  UseFromTheBag(test::bookmark_code::kCharm);
  ASSERT_TRUE(g_SendJumpform && g_SendJumpform->Visible) << Last();
  Shot("charm.fields");
  // 設定 keeps the place in the first bookmark; a travel there takes one use, and the charm stays.
  ASSERT_NO_FATAL_FAILURE(Press(g_SendJumpform->SetButtons[0]));
  ASSERT_TRUE(RunUntil([] { return g_SendJumpform->Marks[0] != 0; }, 200)) << Last();
  UseFromTheBag(test::bookmark_code::kCharm);
  ASSERT_TRUE(g_SendJumpform->Visible);
  const Twb_Point place = g_SendJumpform->Coordinates[0]->ScreenPos();
  WindowDoubleClick(place.x + 20, place.y + 9);
  ASSERT_TRUE(RunUntil([] {
    int at = 0;
    return g_Role->FindItem(test::bookmark_code::kCharm, at, 3, 0, 0) == 0 && g_Role->Bag[static_cast<std::size_t>(at)].Hi == 19;
  }, 300)) << Last();
  Frames(30);
  EXPECT_EQ(g_Role->CountItem(test::bookmark_code::kCharm), 1);
  EXPECT_TRUE(Says(BagDescription(test::bookmark_code::kCharm), kUses + std::string("19/20")));
  Shot("charm.travelled");
  if (g_SendJumpform) g_SendJumpform->SetVisible(false);
  UseFromTheBag(test::practice_item::kLooks);
  EXPECT_TRUE(g_FaceoffForm && g_FaceoffForm->Visible) << Last();
  Shot("looks");
}

// On the festival grounds every character is drawn as a work figure: the own one too, which the
// mouse finds where it stands.
TEST_F(DemoRoad, FestivalGroundsDrawTheOwnWorkFigure) {
  ASSERT_NO_FATAL_FAILURE(Enter("TN12"));
  ASSERT_NO_FATAL_FAILURE(Go(test::PracticeFestival::kWord, test::festival_code::kFirstMap));
  Shot("festival.own");
  const MapViewPoint o = MapView_Origin();
  bool found = false;
  for (int dy : {-10, -20, -30, -40})
    if (!found) {
      g_MenuHandler->MouseMove(0, g_Role->PosX - o.x, g_Role->PosY + dy - o.y);
      Frames(2);
      const TObject* under = g_MenuHandler->UnderMouse;
      found = under != nullptr && (under == g_Role || under == g_ManManager->GetOwnMan());
    }
  EXPECT_TRUE(found) << "own at " << g_Role->PosX << "," << g_Role->PosY;
  for (const std::string& m : MissingPictures()) EXPECT_FALSE(m.starts_with("figure:")) << m;
}

// The dice table's stake as a player puts it: CHIPS, the x100 chip, then BIG; the table shows it.
// The chat window keeps its place over the table's picture, but the table's cells lie above it:
// BIG is clicked where the chat window covers it.
TEST_F(DemoRoad, DiceStakeCountsAndShows) {
  ASSERT_NO_FATAL_FAILURE(Enter("TN12"));
  Say(test::PracticeDice::kWord);
  ASSERT_TRUE(RunUntil([] { return g_BettingForm != nullptr && g_BettingForm->Visible; }, 600)) << Last();
  Tk_BettingForm& table = *g_BettingForm;
  ASSERT_TRUE(RunUntil([&] { return table.Phase == 1 && table.BettingOpen; }, 1500));
  ASSERT_NO_FATAL_FAILURE(PlayerClick(table.PutMoneyButton));
  ASSERT_NO_FATAL_FAILURE(PlayerClick(table.ChipSelectors[0]));
  const Twb_GrBasic& big = *table.Cells[16];
  const int x = big.Left + big.Width / 2, y = big.Top + big.Height / 2;
  const Twb_GrBasic* chat = g_STalkForm2;
  ASSERT_TRUE(chat && chat->Visible && x >= chat->Left && x < chat->Left + chat->Width && y >= chat->Top &&
              y < chat->Top + chat->Height)
      << "BIG at " << x << "," << y << "; chat " << (chat ? chat->Left : -1) << "," << (chat ? chat->Top : -1) << " "
      << (chat ? chat->Width : -1) << "x" << (chat ? chat->Height : -1);
  ASSERT_NO_FATAL_FAILURE(PlayerClick(x, y));
  EXPECT_TRUE(RunUntil([&] { return table.TotalStake == 100 && table.Stake[17] == 100; })) << Last();
  Shot("dice.stake");
}

// The creation account's road: a new character made in the creation window (its seven look rows
// counted on screen) enters the game; after the client and the practice server both end, the same
// account logs straight into the same character, with the creation's name and looks.
TEST_F(DemoRoad, ARestartKeepsTheCreatedCharacter) {
  const fs::path kept = fs::temp_directory_path() / ("qel-play-characters-" + std::to_string(::getpid()));
  fs::remove(kept);
  practice->KeepCharacters(kept.string());
  ASSERT_NO_FATAL_FAILURE(LogIn("TN11"));
  ASSERT_TRUE(RunUntil([] { return g_StageCtrl->CurrentStage == Tcs_StageCtrl::kCreate && g_NewRoleForm; }, 600)) << Last();
  Tcs_NewRoleForm& creation = *g_NewRoleForm;
  ASSERT_NO_FATAL_FAILURE(Press(creation.PlusButtons[0]));
  ASSERT_NO_FATAL_FAILURE(Press(creation.PlusButtons[6]));
  const std::array<std::uint8_t, 8> looks = creation.Looks;
  Frames(5);
  Shot("creation");
  ASSERT_NO_FATAL_FAILURE(Press(creation.NameEditor));
  Type("Rider");
  ASSERT_NO_FATAL_FAILURE(Press(creation.OkButton));
  ASSERT_TRUE(RunUntil([] { return g_PsyChoForm && g_PsyChoForm->Visible; }, 100));
  while (g_PsyChoForm && g_PsyChoForm->Visible) {
    const Twb_Rect r = g_PsyChoForm->AnswerRect(0);
    Click(r.left + 3, r.top + 5);
    Frames(2);
    if (g_OKCancelForm && g_OKCancelForm->Visible) break;
  }
  ASSERT_NO_FATAL_FAILURE(Arrive());
  EXPECT_EQ(g_Role->Name, "Rider");
  const std::uint32_t number = g_Role->CharNo;
  Shot("creation.entered");

  EndClient();
  practice.reset();
  UsePracticeServer([this](const std::string& line) { log.push_back(line); });
  practice->KeepCharacters(kept.string());
  Shell() = ShellGlobals{};
  ASSERT_NO_FATAL_FAILURE(Enter("TN11"));
  EXPECT_EQ(g_Role->Name, "Rider");
  EXPECT_EQ(g_Role->CharNo, number);
  ASSERT_TRUE(g_ManManager->GetOwnMan());
  EXPECT_EQ(g_ManManager->GetOwnMan()->FaceParts, looks);
  Shot("creation.restarted");
  fs::remove(kept);
}

// Resting the mouse on a bag item shows its description beside the mouse.
TEST_F(DemoRoad, HoverOverABagItemShowsItsDescription) {
  ASSERT_NO_FATAL_FAILURE(Enter("TN12"));
  ASSERT_TRUE(RunUntil([] { return g_Role->CountItem(test::practice_item::kFlower) > 0; }, 300));
  const Tk_ItemImage* picture = BagPicture(test::practice_item::kFlower);
  ASSERT_NE(picture, nullptr);
  const Twb_Point at = picture->ScreenPos();
  const int x = at.x + picture->Width / 2, y = at.y + picture->Height / 2;
  Feed(RawInput::Kind::MouseMove, x, y);
  Frames(40);
  ASSERT_NE(g_ItemRedeForm, nullptr);
  EXPECT_EQ(g_MenuHandler->Popup, g_ItemRedeForm);
  EXPECT_TRUE(g_ItemRedeForm->Visible);
  EXPECT_EQ(g_ItemRedeForm->ItemId, test::practice_item::kFlower);
  ASSERT_FALSE(g_ItemRedeForm->Lines.empty());
  EXPECT_NE(g_ItemRedeForm->Lines.front().find(ObjData_GetName(test::practice_item::kFlower)), std::string::npos);
  Shot("bag.hover");
  // Moving off closes it; resting again shows it again.
  Feed(RawInput::Kind::MouseMove, 400, 300);
  Frames(5);
  EXPECT_NE(g_MenuHandler->Popup, g_ItemRedeForm);
  Feed(RawInput::Kind::MouseMove, x, y);
  Frames(40);
  EXPECT_EQ(g_MenuHandler->Popup, g_ItemRedeForm);
}

// The smith's two swords are in the bag from the start; the package's weapon, chosen in its window,
// shows its durability in the bag's description.
TEST_F(DemoRoad, ThePackagesWeaponShowsItsDurabilityInTheBag) {
  ASSERT_NO_FATAL_FAILURE(Enter("TN12"));
  ASSERT_TRUE(RunUntil([] { return g_Role->CountItem(test::practice_item::kPackage) == 1; }, 300)) << Last();
  // Both of the smith's iron swords are there from the start, each with its own wear.
  EXPECT_TRUE(RunUntil([] { return g_Role->CountItem(test::craft_code::kSword) == 2; }, 300));
  int a = 0, b = 0;
  ASSERT_EQ(g_Role->FindItem(test::craft_code::kSword, a, 4, test::craft_code::kSwordA[0], test::craft_code::kSwordA[1]), 0);
  ASSERT_EQ(g_Role->FindItem(test::craft_code::kSword, b, 4, test::craft_code::kSwordB[0], test::craft_code::kSwordB[1]), 0);
  EXPECT_NE(a, b);
  UseFromTheBag(test::practice_item::kPackage);
  ASSERT_TRUE(RunUntil([] { return g_ItemChangeForm && g_ItemChangeForm->Visible; })) << Last();
  ASSERT_NO_FATAL_FAILURE(Press(g_ItemChangeForm->DownButton));
  ASSERT_NO_FATAL_FAILURE(Press(g_ItemChangeForm->OkButton));
  ASSERT_TRUE(g_ModalMenuForm && g_ModalMenuForm->Visible);
  ASSERT_NO_FATAL_FAILURE(Press(g_ModalMenuForm->OkButton));
  const std::uint16_t weapon = test::practice_item::kPackageChoices[1];
  ASSERT_TRUE(RunUntil([&] { return g_Role->CountItem(weapon) == 1; })) << Last();
  g_ItemForm2->SetVisible(false);
  Frames(5);
  // 耐久度:50/50, the weapon's durability as the world gave it
  EXPECT_TRUE(Says(BagDescription(weapon), "\xAD@\xA4[\xAB\xD7:50/50"));
  Shot("bag.weapon");
}

// A snowball from the bag, thrown at a villager: the pick cursor, a click on him, the throw flies
// (the own throw under way until it lands) and one snowball is gone.
TEST_F(DemoRoad, ASnowballThrownAtAVillagerFlies) {
  ASSERT_NO_FATAL_FAILURE(Enter("TN12"));
  const std::uint16_t ball = test::practice_item::kSnowball;
  ASSERT_TRUE(RunUntil([&] { return g_Role->CountItem(ball) == test::practice_item::kSnowballs; }, 300)) << Last();
  // A villager in sight, not the own character.
  Tcs_Man* villager = nullptr;
  int x = 0, y = 0;
  for (int i = 0; i < g_ManManager->HighWater && !villager; ++i) {
    Tcs_Man* man = g_ManManager->GetMan(i);
    if (man && !man->IsOwn() && man->IsAlive() && PointAt(man, x, y) && x > 20 && x < 720 && y > 20 && y < 450) villager = man;
  }
  ASSERT_NE(villager, nullptr);
  UseFromTheBag(ball);
  g_ItemForm2->SetVisible(false);
  Frames(3);
  // The click on him, as the window delivers it (the pick takes the click's release).
  ASSERT_TRUE(PointAt(villager, x, y));
  Feed(RawInput::Kind::MouseMove, x, y);
  Frames(2);
  Feed(RawInput::Kind::MouseDown, x, y);
  Feed(RawInput::Kind::MouseUp, x, y);
  ASSERT_TRUE(RunUntil([] { return g_Role->ThrowFlag != 0; }, 200)) << Last();
  Shot("snowball");
  EXPECT_TRUE(RunUntil([&] { return g_Role->CountItem(ball) == test::practice_item::kSnowballs - 1; }, 200)) << Last();
  EXPECT_TRUE(RunUntil([] { return g_Role->ThrowFlag == 0; }, 400));
}

// The village head and Xiaocui say their idle lines in turn over their heads; leaving the village
// and coming back (the NPCs are made anew with the map) goes on with the next line rather than
// starting their lines over.
TEST_F(DemoRoad, TheVillagersIdleLinesGoOnInTurnAfterAReturnToTheVillage) {
  ASSERT_NO_FATAL_FAILURE(Enter("TN12"));
  struct Speaker {
    std::uint32_t key;
    std::vector<std::string> lines;
    std::vector<int> said;  // the index of each own line said, in order
    std::uint32_t stamp = 0;
  };
  std::array<Speaker, 2> speakers{{{1, test::DemoIdleLines(1), {}}, {2, test::DemoIdleLines(2), {}}}};
  const auto listen = [&] {
    for (Speaker& s : speakers) {
      const Tcs_Npc* npc = g_NpcManager ? g_NpcManager->NpcByKey(s.key) : nullptr;
      if (!npc || !npc->SpeechOn || npc->SpeechStamp == s.stamp) continue;
      s.stamp = npc->SpeechStamp;
      // The talk of the season and the weather comes between the own lines, which are kept
      // padded with blanks.
      std::string text = npc->SpeechText;
      text.erase(text.find_last_not_of(' ') + 1);
      const auto own = std::find(s.lines.begin(), s.lines.end(), text);
      if (own != s.lines.end()) s.said.push_back(static_cast<int>(own - s.lines.begin()));
    }
  };
  // Until each has said `more` further own lines.
  const auto eachSays = [&](std::size_t more) {
    const std::array<std::size_t, 2> goal{speakers[0].said.size() + more, speakers[1].said.size() + more};
    return RunUntil([&] {
      listen();
      return speakers[0].said.size() >= goal[0] && speakers[1].said.size() >= goal[1];
    }, 6000);
  };
  const auto said = [&] {
    std::string out;
    for (const Speaker& s : speakers) {
      out += " NPC " + std::to_string(s.key) + ":";
      for (int i : s.said) out += " " + std::to_string(i);
    }
    return out;
  };
  ASSERT_TRUE(eachSays(2)) << said();
  ASSERT_NO_FATAL_FAILURE(Go(test::PracticeKitchen::kWord, test::kitchen_code::kKitchenMap));
  ASSERT_NO_FATAL_FAILURE(Go(test::PracticeKitchen::kWord, test::DemoMapInfo::kMapNumber));
  ASSERT_TRUE(eachSays(2)) << said();
  // In turn: the counter steps 1, 2, 3, 4, then back to 0; the line is the counter's, the fourth
  // step saying the last line again.
  for (const Speaker& s : speakers) {
    std::vector<int> expected;
    for (int c = 0; expected.size() < s.said.size();) {
      c = c + 1 > static_cast<int>(s.lines.size()) ? 0 : c + 1;
      expected.push_back(std::min(c, static_cast<int>(s.lines.size()) - 1));
    }
    EXPECT_EQ(s.said, expected) << "NPC " << s.key;
  }
}

// With the chat bar taking the typing, Alt+M and Alt+G are hot keys: the letters the window system
// makes of the chords (a text event after each key press, read after the chord was let go) type
// nothing; a plain key types its letter.
TEST_F(DemoRoad, AltChordsTypeNothingIntoTheChatBar) {
  ASSERT_NO_FATAL_FAILURE(Enter("TN12"));
  Twb_Editor& chat = *g_TalkBar->Editor;
  const Twb_Point at = chat.ScreenPos();
  Click(at.x + 5, at.y + 5);
  Frames(5);
  const auto key = [&](bool down, SDL_Keycode sym, std::uint16_t mod) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    form->Input().HandleSdlEvent(&e);
  };
  const auto text = [&](const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    form->Input().HandleSdlEvent(&e);
  };
  for (const auto& [sym, letter] : {std::pair{SDLK_m, "m"}, std::pair{SDLK_m, "m"}, std::pair{SDLK_g, "g"}}) {
    key(true, SDLK_LALT, KMOD_LALT);
    key(true, sym, KMOD_LALT);
    text(letter);
    key(false, sym, KMOD_LALT);
    key(false, SDLK_LALT, KMOD_NONE);
    Frames(3);
  }
  EXPECT_EQ(chat.GetText(), "");
  key(true, SDLK_m, KMOD_NONE);
  text("m");
  key(false, SDLK_m, KMOD_NONE);
  Frames(3);
  EXPECT_EQ(chat.GetText(), "m");
}

// A trade of an item that is no pelt: two roses from the client's bag for a second player's money,
// on the ranch; both lock and confirm, and the roses change hands.
TEST_F(DemoRoad, ATradeOfARoseCompletes) {
  ASSERT_NO_FATAL_FAILURE(Enter("TN12"));
  using test::practice_item::kFlower;
  ASSERT_TRUE(RunUntil([] { return g_Role->CountItem(kFlower) == 5; }, 300));
  Go(test::PracticePets::kRanchWord, test::PracticePets::kRanchMap);
  ASSERT_TRUE(WalkToPoint(g_Role->PosX - 120, g_Role->PosY));
  ASSERT_TRUE(RunUntil([&] { return g_ManManager->WalkCount <= 0; }, 600));
  test::WirePlayer second(practice->Addresses()[0], practice->GamePort(), 13);
  PollBeforeFrames([&] { second.Poll(); });
  ASSERT_TRUE(RunUntil([&] { return second.answer == 2 && second.messages.size() >= 3; }));
  second.Send(7, 4);
  Frames(20);
  second.Take(14, 1);  // the village's entry of its login
  second.Send(2, 7, test::PracticePets::kRanchWord);
  ASSERT_TRUE(RunUntil([&] { return !second.Take(14, 1).empty(); }));
  second.Send(7, 4);
  std::uint32_t secondNumber = 0;
  for (const auto& [client, p] : practice->World().Players())
    if (p.number != g_Role->CharNo) secondNumber = p.number;
  Tcs_Man* man = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (man = g_ManManager->ManById(secondNumber)) != nullptr; }));
  Frames(20);
  int x = 0, y = 0;
  ASSERT_TRUE(PointAt(man, x, y));
  ASSERT_NO_FATAL_FAILURE(PlayerDoubleClick(x, y));
  ASSERT_TRUE(g_ManDbclickForm && g_ManDbclickForm->Visible);
  ASSERT_NO_FATAL_FAILURE(PlayerClick(g_ManDbclickForm->Entries[4]));
  ASSERT_TRUE(RunUntil([&] { return !second.Take(10, 15).empty(); }));
  ByteWriter own;
  own.U32(g_Role->CharNo);
  second.Send(9, 8, own.TakeString());
  ASSERT_TRUE(RunUntil([] { return g_PlayerTradeItemForm && g_PlayerTradeItemForm->Visible; }));

  // Two roses: the stack asks how many.
  int roses = -1;
  for (std::size_t i = 0; i < g_Role->Bag.size(); ++i)
    if (g_Role->Bag[i].ItemId == kFlower && g_Role->Bag[i].Count > 0) roses = static_cast<int>(i);
  ASSERT_GE(roses, 0);
  g_PlayerTradeHandle->PutItem(roses);
  ASSERT_TRUE(g_InfoAndInputForm && g_InfoAndInputForm->Visible);
  g_InfoAndInputForm->InputField->SetText("2");
  ASSERT_NO_FATAL_FAILURE(Press(g_InfoAndInputForm->BtnOk));
  ByteWriter money;
  money.U32(40);
  second.Send(9, 4, money.TakeString());
  Frames(10);
  g_PlayerTradeItemForm->LockButtonClick();
  second.Send(9, 5);
  ASSERT_TRUE(RunUntil([] { return g_PlayerTradeHandle->PartnerLocked; }));
  g_PlayerTradeItemForm->LockButtonClick();
  second.Send(9, 7);
  ASSERT_TRUE(RunUntil([] { return g_Role->CountItem(kFlower) == 3; })) << Last();
  EXPECT_TRUE(RunUntil([] { return !g_PlayerTradeItemForm->Visible; }));
  EXPECT_EQ(practice->World().Bags().Pieces(1, kFlower), 3);
  int secondClient = -1;
  for (const auto& [client, p] : practice->World().Players())
    if (p.number == secondNumber) secondClient = client;
  EXPECT_EQ(practice->World().Bags().Pieces(secondClient, kFlower), 5 + 2);
  Shot("trade.rose");
}

// The camp window's 軍事 opens the war menu, its 盟戰 button last at the screen's right edge: each
// paged button's word lies on its own cover.
TEST_F(DemoRoad, TheCampsWarMenuShowsEachWordOnItsCover) {
  ASSERT_NO_FATAL_FAILURE(Enter("TN12"));
  ASSERT_NO_FATAL_FAILURE(FoundMilitia());
  ASSERT_NO_FATAL_FAILURE(Go("/muster", test::city_office::kCampMap));
  ASSERT_TRUE(g_MilitiaCampForm && g_MilitiaCampForm->Visible);
  ASSERT_NO_FATAL_FAILURE(Press(g_MilitiaCampForm->Buttons[1]));
  Frames(5);
  ASSERT_TRUE(g_FunctionForm && g_FunctionForm->Visible && g_FunctionForm->GetKind() == 3);
  static std::vector<std::pair<int, Twb_Rect>> drawn;
  drawn.clear();
  const Ui_PictureDrawnSink before = Ui_SetPictureDrawnSink([](int id, const Twb_Rect& r) { drawn.emplace_back(id, r); });
  Frames(1);
  Ui_SetPictureDrawnSink(before);
  Shot("camp.war");
  int words = 0;
  for (const Ti_ExButton* button : g_FunctionForm->Buttons) {
    if (!button->Visible || !button->Active || button->IconPicture == -1) continue;
    const Twb_Point at = button->ScreenPos();
    for (const auto& [id, r] : drawn)
      if (id == button->IconPicture) {
        ++words;
        EXPECT_TRUE(r.left >= at.x && r.right <= at.x + Ti_ExButton::kCoverWidth && r.top >= at.y &&
                    r.bottom <= at.y + button->Height)
            << button->IconName << " drawn at " << r.left << ".." << r.right << ", cover at " << at.x;
      }
  }
  EXPECT_EQ(words, 6);
}

// The camp's affairs menu rests the character in the camp's rooms for a fee: the notice names the
// fee until the rest ends with its own notice. The walk mode that moves freely (command 221) then
// scrolls the view at the screen's edge.
TEST_F(DemoRoad, APaidRestInTheCampAndTheViewScrolledAtTheScreensEdge) {
  ASSERT_NO_FATAL_FAILURE(Enter("TN12"));
  ASSERT_NO_FATAL_FAILURE(Go("/camp", test::PracticeMaps::kCampMap));
  const auto notice = [] {
    std::string said;
    if (g_ShortMsgForm && g_ShortMsgForm->Visible)
      for (const std::string& line : g_ShortMsgForm->Lines) said += line;
    return said;
  };
  const std::int32_t money = g_Role->Money;
  ASSERT_GE(money, test::PracticeHutRest::kFee);
  // 事務, its third button 起居, page 休息.
  ASSERT_NO_FATAL_FAILURE(CampPage(7, 3, 7));
  const std::string fee = "\xAA\xE1\xB6O 100 \xA8\xE2";  // 花費 100 兩
  ASSERT_TRUE(RunUntil([&] { return notice().find(fee) != std::string::npos; }, 400)) << Last() << " " << notice();
  EXPECT_EQ(g_Role->Money, money - test::PracticeHutRest::kFee);
  Frames(40);  // the notice box opens line by line
  Shot("rest.fee");
  const std::string over = "\xA5\xF0\xAE\xA7\xA7\xB9\xB2\xA6";  // 休息完畢
  ASSERT_TRUE(RunUntil([&] { return notice().find(over) != std::string::npos; }, 1200)) << Last() << " " << notice();
  Frames(20);
  Shot("rest.over");

  const MapViewPoint before = View_GetOrigin();
  g_ShortForm->RunCommand(221);
  // Toward the side the map reaches on.
  g_MenuHandler->MouseMove(0, before.x > 0 ? 2 : 797, 300);
  Frames(10);
  EXPECT_NE(View_GetOrigin().x, before.x);
  Shot("view.free");
}

// The guide's fight: a right click on open ground takes up the sword cursor, a left click with it on
// the slime near the start attacks it, and the character fights on until the slime dies; the kill
// brings experience.
TEST_F(DemoRoad, ALeftClickWithTheSwordCursorFightsASlimeToItsDeath) {
  ASSERT_NO_FATAL_FAILURE(Enter("TN12"));
  const auto experience = g_Role->Experience;
  ASSERT_EQ(RightClickBelowOwn(), 2);
  const test::PracticeWorld::Monster& slime = practice->World().Monsters().front();
  ASSERT_EQ(slime.record, 1);
  const auto npc = [&] { return g_NpcManager->GetNpc(g_NpcManager->FindNpcByKey(slime.key)); };
  // A wandering slime may step aside between two clicks: the player clicks it again where it stands.
  for (int click = 0; click < 6 && slime.alive; ++click) {
    int x = 0, y = 0;
    ASSERT_NE(npc(), nullptr);
    ASSERT_TRUE(PointAt(npc(), x, y)) << "click " << click;
    EXPECT_EQ(g_Cursor->Shape, 2) << "the sword stays over the slime";
    ASSERT_NO_FATAL_FAILURE(PlayerClick(x, y));
    RunUntil([&] { return !slime.alive; }, 600);
  }
  ASSERT_FALSE(slime.alive) << Last();
  Shot("fight.slime");
  EXPECT_TRUE(RunUntil([&] { return g_Role->Experience > experience; })) << Last();
}

// The guide's road to a battle: the militia declares war on Jinyang from the camp's war menu (its
// 500,000 deposit leaves the treasury), "/war" fights the declared war at Jinyang, and beating the
// enemy brings the end report under Jinyang's name.
TEST_F(DemoRoad, TheDeclaredWarIsFoughtAndReportedUnderTheDeclaredCity) {
  ASSERT_NO_FATAL_FAILURE(Enter("TN12"));
  ASSERT_NO_FATAL_FAILURE(FoundMilitia());
  ASSERT_NO_FATAL_FAILURE(Go("/muster", test::city_office::kCampMap));
  const std::int64_t treasury = practice->World().CityOffice().Treasury();
  ASSERT_GE(treasury, test::PracticeWarPrep::kDeposit);
  ASSERT_TRUE(g_MilitiaCampForm && g_MilitiaCampForm->Visible);
  ASSERT_NO_FATAL_FAILURE(Press(g_MilitiaCampForm->Buttons[1]));  // 軍事
  ASSERT_TRUE(g_FunctionForm && g_FunctionForm->Visible);
  g_FunctionForm->OnButtonPage(1, 1);  // 出戰, page 宣戰
  TSe_DeclareWarForm* declare = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (declare = g_DeclareWarForm) && declare->Visible && declare->Marker(test::city_office::kCity); }))
      << Last();
  ASSERT_NO_FATAL_FAILURE(Press(declare->Marker(test::city_office::kCity)));
  ASSERT_TRUE(declare->DeclareButton->Visible);
  ASSERT_NO_FATAL_FAILURE(Press(declare->DeclareButton));
  ASSERT_TRUE(g_OKCancelForm && g_OKCancelForm->Visible);
  ASSERT_NO_FATAL_FAILURE(Press(g_OKCancelForm->YesButton));
  ASSERT_TRUE(RunUntil([&] { return practice->World().CityOffice().Treasury() == treasury - test::PracticeWarPrep::kDeposit; }))
      << Last();
  Frames(100);

  Say(test::PracticeWar::kWarWord);
  ASSERT_TRUE(RunUntil([] {
    return g_SceneCtrl && g_SceneCtrl->SceneType == Tcs_SceneCtrl::kSceneWar && g_WarRole && g_WarRole->Selected() &&
           g_WarManManager && g_WarManManager->Man(test::PracticeWar::kEnemyKind, test::PracticeWar::kEnemyId);
  }, 800)) << Last();
  EXPECT_EQ(g_WarCtrl->GetSecondCityName(), City_Name(test::city_office::kCity));
  Frames(60);
  // Every enemy unit struck with a right click until the enemy is beaten. The enemy stands east: the
  // mouse resting at a screen edge scrolls the view toward a standing enemy unit (the right edge
  // above the command bar, which takes the mouse itself), until one lies in the open part of the
  // screen (not under the chat window, the command bar or the platoon windows).
  const Tcs_WarMan& enemy = *g_WarManManager->Man(test::PracticeWar::kEnemyKind, test::PracticeWar::kEnemyId);
  const auto open = [](int x, int y) { return x > 20 && x < 720 && y > 20 && y < 460 && !(x < 250 && y < 250); };
  const auto findStanding = [&](int& n, int& x, int& y) {
    n = 0;
    for (int k = 1; k <= 4 && n == 0; ++k) {
      const Tcs_WarUnit* unit = enemy.Unit(k);
      if (unit && unit->TroopCount != 0 && PointAt(unit, unit->X, unit->Y, x, y) && open(x, y)) n = k;
    }
  };
  // The edge that brings the first standing enemy unit toward the open part of the screen.
  const auto edgeToward = [&]() -> std::pair<int, int> {
    for (int k = 1; k <= 4; ++k) {
      const Tcs_WarUnit* unit = enemy.Unit(k);
      if (!unit || unit->TroopCount == 0) continue;
      const int sx = unit->X - MapView_Origin().x, sy = unit->Y - MapView_Origin().y;
      if (sx > 700) return {795, 10};
      if (sy > 440) return {400, 595};
      if (sx < 30 || (sx < 250 && sy < 250)) return {5, 300};
      return {400, 5};
    }
    return {400, 300};
  };
  Feed(RawInput::Kind::MouseMove, 400, 300);
  Frames(5);
  for (int blow = 0; blow < 16 && !(g_WarEndForm && g_WarEndForm->Visible); ++blow) {
    int n = 0, x = 0, y = 0;
    findStanding(n, x, y);
    for (int step = 0; step < 120 && n == 0; ++step) {
      const auto [ex, ey] = edgeToward();
      Feed(RawInput::Kind::MouseMove, ex, ey);
      Frames(6);
      Feed(RawInput::Kind::MouseMove, 400, 300);
      Frames(3);
      findStanding(n, x, y);
    }
    if (n == 0) Shot("war.search");
    ASSERT_NE(n, 0) << "blow " << blow << ": no standing enemy unit in sight; view at " << MapView_Origin().x << ","
                    << MapView_Origin().y << " edge " << edgeToward().first << "," << edgeToward().second << " units "
                    << [&] {
                         std::string u;
                         for (int k = 1; k <= 4; ++k)
                           if (const Tcs_WarUnit* unit = enemy.Unit(k))
                             u += std::to_string(k) + ":" + std::to_string(unit->X) + "," + std::to_string(unit->Y) + "/" +
                                  std::to_string(unit->TroopCount) + " ";
                         return u;
                       }();
    const std::uint16_t men = enemy.Unit(n)->TroopCount;
    g_MenuHandler->MouseDown(1, 0, x, y);
    g_MenuHandler->MouseUp(1, 0, x, y);
    // The struck unit loses men, or falls and leaves the field.
    ASSERT_TRUE(RunUntil([&] { return !enemy.Unit(n) || enemy.Unit(n)->TroopCount < men; })) << "blow " << blow << " " << Last();
    Frames(5);
    // A fallen unit's general is taken: his fate is decided after the battle (戰後處置).
    if (g_PrisonerFrom && g_PrisonerFrom->Visible && !(g_WarEndForm && g_WarEndForm->Visible)) {
      const Twb_Rect later = g_PrisonerFrom->Options[0];
      ASSERT_NO_FATAL_FAILURE(PlayerClick(g_PrisonerFrom->Left + (later.left + later.right) / 2,
                                          g_PrisonerFrom->Top + (later.top + later.bottom) / 2));
      EXPECT_FALSE(g_PrisonerFrom->Visible) << "blow " << blow;
    }
  }
  ASSERT_TRUE(RunUntil([] { return g_WarEndForm && g_WarEndForm->Visible; })) << Last();
  Shot("war.report");
  EXPECT_EQ(g_WarEndForm->City, test::city_office::kCity);
  EXPECT_EQ(g_WarEndForm->Title(), City_Name(test::city_office::kCity) + "\xA4\xA7\xBE\xD4\xB5\xB2\xAAG");  // 之戰結果
}

}  // namespace
}  // namespace qel
