// The game's hot keys: one table of (key, shift set, state) -> what changed, and the locks and
// hand-offs that decide who gets a key.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "common/errors.h"
#include "common/settings.h"
#include "events/npc_talk_form.h"
#include "gamebase/assisted_practice.h"
#include "gamebase/game_sets.h"
#include "gamebase/shell_globals.h"
#include "gameui/game_hot_keys.h"
#include "gameui/select_queue_form.h"
#include "handlers/msg_rcv_ctrl.h"
#include "items/auto_item_form.h"
#include "maps/big_map.h"
#include "maps/zoom_map.h"
#include "trade/lucky_bar.h"
#include "minigames/small_game_ctrl.h"
#include "nation/general_form.h"
#include "net/msg_sender.h"
#include "options/gm_form.h"
#include "options/mp3_form.h"
#include "panels/chanels_form.h"
#include "panels/chat_settings.h"
#include "panels/item_form2.h"
#include "panels/magic_cut_form.h"
#include "panels/running_form.h"
#include "platform/paths.h"
#include "panels/short_cut_form.h"
#include "panels/short_form.h"
#include "panels/stalk_form2.h"
#include "panels/talk_bar.h"
#include "render/area_light.h"
#include "render/map_view.h"
#include "render/role.h"
#include "shell/scene_ctrl.h"
#include "shell/screenshot.h"
#include "support/full_disk.h"
#include "support/headless_ui.h"
#include "support/item_table.h"
#include "support/prompt_lines.h"
#include "support/link_capture.h"
#include "support/ui_fixtures.h"
#include "ui/b_list_box.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/memo.h"
#include "ui/ok_cancel_form.h"
#include "war/war_role.h"
#include "warprep/leave_ob.h"
#include "world/ground_item.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/role.h"
#include "world/suite.h"

namespace qel::test {
namespace {

constexpr int kShift = kShiftSet;
constexpr int kAlt = kAltSet;
constexpr int kCtrl = kCtrlSet;

struct ListBox : TB_ListBox {
  ListBox(Twb_GrBasic* window, EventLog* l) : TB_ListBox(window), log(l) {}
  void DoKeyDown(std::uint16_t& key, int) override { log->push_back("list:" + std::to_string(key)); }
  void DoKeyUp(std::uint16_t& key, int) override { log->push_back("list:up" + std::to_string(key)); }
  EventLog* log;
};

struct Memo : Ti_Memo {
  Memo(Twb_GrBasic* window, EventLog* l) : Ti_Memo(window), log(l) {}
  void DoKeyDown(std::uint16_t& key, int) override { log->push_back("memo:" + std::to_string(key)); }
  EventLog* log;
};

// Everything the hot keys reach, installed in the globals for one case.
struct World {
  HeadlessUi ui;
  LinkCapture link;
  EventLog log;
  Tcs_MsgSender sender;
  ItemTable itemTable;  // the weapon sets' weapons, usable by every class
  Tcs_Role role;
  Tcs_ManManager men;
  Tk_ManOwn manOwn;
  Tcs_GameSets sets;
  Tcs_SceneCtrl scene;
  // The mini-game controller, recording the keys routed to it.
  struct KeyedGames : Tcs_SmallGameCtrl {
    void DoKeyDown(std::uint16_t& key, int) override {
      LastKey = key;
      KeyHeld = true;
    }
    void DoKeyUp(std::uint16_t& key, int) override {
      if (key == LastKey) KeyHeld = false;
    }
    std::uint16_t LastKey = 0;
    bool KeyHeld = false;
  } game;
  TAreaLightHandle light;
  Tcs_GroundItemManager items;
  Tk_RunningForm running;
  TB_BigMap map;
  Tok_NpcTalkForm talk;
  Ti_GeneralForm general;
  TTalkBar talkBar;
  Tk_STalkForm2 chat;
  TB_ChanelsForm chanels;
  TB_ChanelColorSetForm colours;
  TSe_ShortCutForm bar;
  struct RecordingShortForm : Tk_ShortForm {
    void RunCommand(int code) override {
      if (log && code >= 0) log->push_back("cmd" + std::to_string(code));  // -1: an empty slot
    }
    std::vector<std::string>* log = nullptr;
  } shortForm;
  Tk_MagicCutForm strip;
  Tk_ItemForm2 bag;
  RAV_AutoItemForm autoItems;
  Twb_OKCancelForm okCancel;
  Twb_Cursor cursor;
  TB_ok_LUCKY_BAR2 lucky;
  Ti_SelectQueueForm ring;
  Tcs_WarCtrl war;
  TestWindow host{&log, "host", 0, 0, 100, 100};  // holds the controls a test focuses

  ScopedGlobal<Tcs_MsgSender> g1{g_MsgSender, &sender};
  ScopedGlobal<Tcs_Role> g2{g_Role, &role};
  ScopedGlobal<Tcs_ManManager> g3{g_ManManager, &men};
  ScopedGlobal<Tk_ManOwn> g4{g_ManOwn, &manOwn};
  ScopedGlobal<Tcs_GameSets> g5{g_GameSets, &sets};
  ScopedGlobal<Tcs_SceneCtrl> g6{g_SceneCtrl, &scene};
  ScopedGlobal<Tcs_SmallGameCtrl> g7{g_SmallGameCtrl, &game};
  ScopedGlobal<TAreaLightHandle> g8{g_AreaLightHandle, &light};
  ScopedGlobal<Tcs_GroundItemManager> g9{g_GroundItemManager, &items};
  ScopedGlobal<Tk_RunningForm> g10{g_RunningForm, &running};
  ScopedGlobal<TB_BigMap> g11{g_BigMap, &map};
  ScopedGlobal<Tok_NpcTalkForm> g12{g_NpcTalkForm, &talk};
  ScopedGlobal<Ti_GeneralForm> g13{g_GeneralForm, &general};
  ScopedGlobal<TTalkBar> g14{g_TalkBar, &talkBar};
  ScopedGlobal<Tk_STalkForm2> g15{g_STalkForm2, &chat};
  ScopedGlobal<TB_ChanelsForm> g16{g_ChanelsForm, &chanels};
  ScopedGlobal<TB_ChanelColorSetForm> g17{g_ChanelColorSetForm, &colours};
  ScopedGlobal<TSe_ShortCutForm> g18{g_ShortCutForm, &bar};
  ScopedGlobal<Tk_ShortForm> g19{g_ShortForm, &shortForm};
  ScopedGlobal<Tk_MagicCutForm> g20{g_MagicCutForm, &strip};
  ScopedGlobal<Tk_ItemForm2> g21{g_ItemForm2, &bag};
  ScopedGlobal<RAV_AutoItemForm> g22{g_AutoItemForm, &autoItems};
  ScopedGlobal<Twb_OKCancelForm> g23{g_OKCancelForm, &okCancel};
  ScopedGlobal<Twb_Cursor> g24{g_Cursor, &cursor};
  ScopedGlobal<TB_ok_LUCKY_BAR2> g25{g_LuckyBar2, &lucky};
  ScopedGlobal<Ti_SelectQueueForm> g26{g_SelectQueueForm, &ring};
  ScopedGlobal<Tcs_WarCtrl> g27{g_WarCtrl, &war};

  World() {
    Map_ViewState() = TMapViewState{};
    AssistedPractice_Set(false);
    CtrlHeld = false;
    role.CharNo = 200000;
    role.Level = 10;
    role.MapNo = 101;
    role.PosX = role.PosY = 1000;
    role.Hp = role.MaxHp = role.Mp = role.MaxMp = 100;
    role.Bag.resize(5);
    role.BagCount = 5;
    role.BagCapacity = 100;
    role.MaxLoad = 100;
    for (int n = 1; n <= 3; ++n) {
      sets.SetWeaponSet(n, {static_cast<std::uint16_t>(500 + n), static_cast<std::uint16_t>(n), 0, 1});
      itemTable.Add(static_cast<std::uint16_t>(500 + n)).classPermissions = {0xFF, 0xFF, 0xFF};
    }
    men.AddMan(role.CharNo);
    ui.handler.AddForm(&okCancel);
    ui.handler.AddForm(&host);
    ui.handler.AddForm(&talkBar);
    talkBar.SetVisible(true);
    ui.handler.AddForm(&chat);
    chat.SetVisible(true);
    for (int k = 0; k < 20; ++k) chat.AddPlainLine("line");
    bar.Button(0)->SetCode(10);
    bar.Button(1)->SetCode(1500);
    bar.Button(2)->SetCode(1200);
    bar.Button(5)->SetCode(20);
    // Items on the grid that the bag does not hold: a use says so on the prompt line.
    sets.Shortcuts[0][1] = 1500;
    sets.Shortcuts[0][2] = 1200;
    shortForm.log = &log;
    for (std::size_t n = 0; n < strip.Buttons.size(); ++n) strip.Buttons[n]->SetItem(static_cast<std::uint16_t>(1000 + n));
    items.AddItem(500, 0, 0, 0, 1050, 1000);
    items.AddItem(501, 0, 0, 0, 1200, 1000);
  }

  ~World() {
    Map_ViewState() = TMapViewState{};
    Ui_FreeHotKeyWindows();
    AssistedPractice_Set(false);
    CtrlHeld = false;
  }

  void Down(std::uint16_t key, int shift) { ui.handler.KeyDown(key, shift); }
  void Up(std::uint16_t key, int shift) { ui.handler.KeyUp(key, shift); }

  std::string Sent() {
    std::string s;
    for (const std::string& m : link.sent) {
      if (!s.empty()) s += ",";
      s += std::to_string(static_cast<std::uint8_t>(m[0])) + "/" + std::to_string(static_cast<std::uint8_t>(m[1]));
    }
    return s;
  }
  std::string FocusName() const {
    Twb_GrBasic* f = ui.handler.FocusedControl;
    if (!f) return "-";
    if (f == talkBar.Editor) return "chat";
    if (f == static_cast<Twb_GrBasic*>(g_LeaveOb)) return "leave";
    return "other";
  }

  std::map<std::string, std::string> Observe() {
    auto b = [](bool v) { return std::string(v ? "1" : "0"); };
    std::string joined;
    for (const std::string& e : log) joined += (joined.empty() ? "" : ",") + e;
    return {
        {"practice", b(AssistedPracticeOn)},
        {"autoplay", b(AutoPlayOn)},
        {"general", b(general.Visible)},
        {"game", std::to_string(game.LastKey)},
        {"map", b(map.Visible)},
        {"mapX", std::to_string(map.Left)},
        {"mapY", std::to_string(map.Top)},
        {"pick", std::to_string(map.PickMode)},
        {"ordinary", b(ui.handler.OrdinaryWindows)},
        {"talk", std::to_string(talk.textLines.size())},
        {"mp3", b(g_Mp3Form && g_Mp3Form->Visible)},
        {"gm", b(g_GMForm && g_GMForm->Visible)},
        {"chatText", talkBar.Editor->GetText()},
        {"leave", b(g_LeaveOb != nullptr)},
        {"asked", b(!okCancel.Question.empty())},
        {"zoom", b(g_ZoomMap && g_ZoomMap->Visible)},
        {"quit", b(ui.stage.QuitRequest)},
        {"chanels", b(chanels.Visible)},
        {"colours", b(colours.Visible)},
        {"light", std::to_string(light.Kind)},
        {"captions", std::to_string(items.ShowCaptions)},
        {"ring", std::to_string(ring.State)},
        {"cursor", std::to_string(cursor.Shape)},
        {"top", std::to_string(chat.TopLine)},
        {"lines", std::to_string(chat.LineCount)},
        {"page", std::to_string(manOwn.ShortcutPage)},
        {"row", std::to_string(bar.ShownRow)},
        {"strip", b(strip.Visible)},
        {"stripSaved", std::to_string(sets.Byte(Tcs_GameSets::kSkillStripShown))},
        {"weapons", std::to_string(bag.WeaponSetActive[0]) + std::to_string(bag.WeaponSetActive[1]) +
                        std::to_string(bag.WeaponSetActive[2])},
        {"chatMode", std::to_string(sets.Byte(chat_sets::kInputMode))},
        {"prompt", std::to_string(running.Lines.size())},
        {"focus", FocusName()},
        {"sent", Sent()},
        {"log", joined},
        {"view", std::to_string(View_GetOrigin().x) + "," + std::to_string(View_GetOrigin().y)},
    };
  }
};

// The fields that changed, as "name=value" words.
std::set<std::string> Changes(const std::map<std::string, std::string>& before,
                              const std::map<std::string, std::string>& after) {
  std::set<std::string> out;
  for (const auto& [name, value] : after)
    if (before.at(name) != value) out.insert(name + "=" + value);
  return out;
}

std::set<std::string> Words(const std::string& s) {
  std::set<std::string> out;
  std::istringstream in(s);
  for (std::string w; in >> w;) out.insert(w);
  return out;
}

using Setup = void (*)(World&);
void None(World&) {}
void PracticeOn(World&) { AssistedPractice_Set(true); }
void LuckyShown(World& w) { w.lucky.Visible = true; }
void LowHp(World& w) {
  w.role.Hp = 40;
  w.role.Steed.level = 1;  // the war steed is low too and drinks
  w.role.Steed.hpMax = 100;
  w.role.Steed.hp = 40;
  w.role.Bag[1].ItemId = 28501;  // a steed hit-point potion
}
void LowHpAutoItem(World& w) {
  LowHp(w);
  // The automatic supply switched on with a medicine at 60 % in the first hit-point slot.
  w.sets.SetByte(AutoSupplySettings::kOffset, 1);
  w.sets.SetByte(AutoSupplySettings::kThresholds, 6);
  w.sets.SetByte(AutoSupplySettings::kItemIds, 2001 & 0xFF);
  w.sets.SetByte(AutoSupplySettings::kItemIds + 1, 2001 >> 8);
  w.role.Bag[3].ItemId = 2001;
  w.role.Bag[3].Lo = 3;
  w.role.Bag[3].Count = 3;
  w.role.Bag[3].StackMode = 2;
}
void Recruited(World& w) { w.men.GetOwnMan()->General = new Tcs_Suite; }
void RecruitedShown(World& w) {
  Recruited(w);
  w.general.Visible = true;
}
void RecruitedShowingInfo(World& w) {
  RecruitedShown(w);
  w.general.GeneralMode = 2;
}
void MiniGame(World& w) { w.scene.SceneType = Tcs_SceneCtrl::kSceneMiniGame; }
void MapShown(World& w) {
  w.map.Visible = true;
  w.map.PickMode = 1;
  w.ui.handler.OrdinaryWindows = false;
}
void TalkShown(World& w) {
  w.talk.Visible = true;
  w.talk.textLines = {"a line"};
}
void Staff(World& w) { w.role.CharNo = 300; }
// The last staff number and the first player number after it.
void LastStaff(World& w) { w.role.CharNo = 1100; }
void FirstPlayer(World& w) { w.role.CharNo = 1101; }
void Gm(World& w) { w.role.CharNo = GetSettings().gmCharacterNumbers[2]; }
void ChatHistory(World& w) {
  w.talkBar.History = {"hello"};
  w.talkBar.HistoryCursor = 1;
  w.talkBar.Editor->Focused = true;
}
// The walk itself is the world's (its own test walks the figure on a grid); with no figure placed
// the step is only told to the server, which shows here that the key walks.
void KeyboardWalk(World& w) {
  w.sets.SetByte(Tcs_GameSets::kKeyboardWalk, 1);  // as a settings file that turned it on holds it
  w.men.RemoveMan(w.role.CharNo);
}
void AllianceWalk(World& w) {
  w.role.AllianceMode = 3;
  w.men.RemoveMan(w.role.CharNo);
}
void AllianceWar(World& w) { w.role.AllianceMode = 1; }
void Survival(World& w) { w.role.MapNo = 5155; }
void ChanelsShown(World& w) {
  w.chanels.Visible = true;
  w.colours.Visible = true;
}
void RingOpen(World& w) {
  w.ring.Visible = true;
  w.ring.State = Ti_SelectQueueForm::kOpen;
}
void Scrolled(World& w) { w.chat.TopLine = 3; }
void SecondRow(World& w) { w.bar.ShownRow = 1; }
void Map4711(World& w) { w.role.MapNo = 4711; }
void Level4(World& w) { w.role.Level = 4; }
void ChatFocused(World& w) { w.ui.handler.SetFocus(w.talkBar.Editor, false); }
// Alt+Z switches the mode (and gives the chat bar the focus, which the cases take back).
void ChatMode(World& w) {
  w.Down('Z', kAlt);
  w.ui.handler.SetFocus(nullptr, false);
}

struct KeyCase {
  const char* name;
  std::uint16_t key;
  int shift;
  Setup setup;
  const char* effect;  // the changed fields, in any order
};

TEST(GameHotKeysTest, KeyTable) {
  const KeyCase table[] = {
      // Ctrl+= and Ctrl+S go on to the Ctrl pick-up of the nearby item.
      {"ctrl+num plus switches assisted practice on", 107, kCtrl, None, "practice=1 autoplay=1 sent=19/4"},
      {"ctrl+= switches it off", 187, kCtrl, PracticeOn, "practice=0 autoplay=0 sent=19/4"},
      {"the slot machine refuses it", 187, kCtrl, LuckyShown, "prompt=1 focus=other"},
      {"alt+= is no switch", 187, kAlt, None, ""},
      {"low hit points: first shortcut and a potion", 107, kCtrl, LowHp, "practice=1 autoplay=1 sent=19/1,19/4"},
      {"the automatic item use comes first", 107, kCtrl, LowHpAutoItem, "practice=1 autoplay=1 sent=19/1,19/1,19/4"},
      {"f8 opens the general's window", 119, 0, Recruited, "focus=other general=1 sent=72/3"},
      {"f8 closes it", 119, 0, RecruitedShown, "general=0"},
      {"f8 showing another general turns to the own", 119, 0, RecruitedShowingInfo, "focus=other sent=72/3"},
      {"f8 without a general", 119, 0, None, ""},
      {"a mini-game takes f9", 120, 0, MiniGame, "game=120"},
      {"esc closes the world map and clears its pick mode", 27, 0, MapShown, "map=0 ordinary=1 pick=0"},
      {"left reaches the world map once", 37, 0, MapShown, "mapX=30"},
      {"up reaches the world map twice", 38, 0, MapShown, "mapY=60"},
      {"space moves the npc talk on", 32, 0, TalkShown, "talk=0"},
      {"ctrl+s: music player for staff (who picks up nothing)", 'S', kCtrl, Staff, "mp3=1"},
      {"ctrl+s: only the pick-up for a player", 'S', kCtrl, None, "sent=19/4"},
      {"ctrl+s: the music player up to number 1,100 (above the GMs' 500, the pick-up too)", 'S', kCtrl, LastStaff,
       "mp3=1 sent=19/4"},
      {"ctrl+s: number 1,101 only picks up", 'S', kCtrl, FirstPlayer, "sent=19/4"},
      {"alt+g: gm menu", 'G', kAlt, Gm, "gm=1"},
      {"alt+g: nothing for staff outside the gm list", 'G', kAlt, Staff, ""},
      {"shift+up recalls the chat line", 38, kShift, ChatHistory, "chatText=hello"},
      {"the keyboard-walk flag walks one step", 39, 0, KeyboardWalk, "sent=4/1"},
      {"alliance-war mode 3 (an observer) walks and scrolls the view", 39, 0, AllianceWalk, "sent=4/1 view=30,0"},
      {"arrows do nothing otherwise", 39, 0, None, ""},
      {"f11 shows the world map for staff, centred on the own place", 122, 0, Staff, "map=1 mapX=-400 mapY=300 ordinary=0"},
      {"f11 hides it again", 122, 0, [](World& w) { Staff(w), MapShown(w); }, "map=0 ordinary=1"},
      {"f11 nothing for a player", 122, 0, None, ""},
      {"esc in an alliance war opens the leave window", 27, 0, AllianceWar, "leave=1 focus=leave"},
      {"esc on the survival map asks", 27, 0, Survival, "asked=1 focus=other"},
      {"alt+m shows the overview map where it may show", 'M', kAlt, Staff, "zoom=1"},
      {"alt+n too", 'N', kAlt, Staff, "zoom=1"},
      {"alt+m: no overview on sub-scene 1 for a player", 'M', kAlt, None, ""},
      {"alt+f4 requests the quit", 115, kAlt, None, "quit=1"},
      {"alt+t shows the channel window", 'T', kAlt, None, "chanels=1"},
      {"alt+t hides both channel windows", 'T', kAlt, ChanelsShown, "chanels=0 colours=0"},
      {"f6 steps the light and flips the shortcut row", 117, 0, None, "light=1 row=1"},
      {"f9 holds hovering off", 120, 0, None, "captions=1"},
      {"tab unfolds the panel ring", 9, 0, None, "ring=1 focus=other"},
      {"tab folds it", 9, 0, RingOpen, "ring=3"},
      // Twenty lines, nine rows: the newest page starts at line 11.
      {"ctrl+end jumps to the newest lines", 35, kCtrl, Scrolled, "top=11"},
      {"page up pages back", 33, 0, None, "top=2"},
      {"page down pages forward", 34, 0, Scrolled, "top=11"},
      {"delete clears the chat log", 46, 0, None, "lines=0 top=0"},
      {"delete keeps it while an editor has the focus", 46, 0, ChatFocused, ""},
      {"ctrl+f1 on the first page's upper row changes nothing", 112, kCtrl, None, ""},
      {"ctrl+f2 turns to the lower row first", 113, kCtrl, None, "row=1"},
      {"f1 runs the command of the first button", 112, 0, None, "log=cmd10"},
      {"f1 on the second row runs slot 5", 112, 0, SecondRow, "log=cmd20"},
      {"shift+f2 uses a button of code 1000 or more", 113, kShift, None, "prompt=1 focus=other"},
      {"ctrl+f3 uses the third button", 114, kCtrl, None, "prompt=1 focus=other"},
      {"no shortcut keys on map 4711", 112, 0, Map4711, ""},
      {"alt+f shows the magic strip and keeps it", 'F', kAlt, None, "strip=1 stripSaved=1"},
      {"alt+f needs a level above 4", 'F', kAlt, Level4, ""},
      {"alt+l runs command 222", 'L', kAlt, None, "log=cmd222"},
      {"alt+a wears weapon set 1", 'A', kAlt, None, "sent=19/2"},
      {"alt+s wears weapon set 2", 'S', kAlt, None, "sent=19/2"},
      {"alt+d wears weapon set 3", 'D', kAlt, None, "sent=19/2"},
      {"alt+3 uses the strip's third item", '3', kAlt, None, "log=cmd1002"},
      {"alt+3 needs a level above 4", '3', kAlt, Level4, ""},
      {"ctrl+key picks up the items within 80 pixels", 'K', kCtrl, None, "sent=19/4"},
      {"ctrl+key refused by the slot machine", 'K', kCtrl, LuckyShown, "prompt=1 focus=other"},
      {"alt+z sets the chat-input mode", 'Z', kAlt, None, "chatMode=1 prompt=1 focus=chat"},
      {"enter focuses the chat bar", 13, 0, None, "focus=chat"},
      {"enter in the chat bar drops the focus", 13, 0, ChatFocused, "focus=-"},
      {"chat-input mode: any key focuses the chat bar", 'K', 0, ChatMode, "focus=chat"},
      {"without chat-input mode other keys do not", 'K', 0, None, ""},
      // The key routing's own keys after the hot keys.
      {"alt+q asks before quitting", 'Q', kAlt, None, "asked=1 focus=other"},
      {"alt+f12 sends the war hot-key query and waits", 123, kAlt, None, "sent=101/3 cursor=1"},
      {"shift+f12 sends the work-object query", 123, kShift, None, "sent=103/3"},
  };
  for (const KeyCase& c : table) {
    SCOPED_TRACE(c.name);
    World w;
    c.setup(w);
    const auto before = w.Observe();
    w.Down(c.key, c.shift);
    EXPECT_EQ(Changes(before, w.Observe()), Words(c.effect));
  }
}

// The free camera of the festival maps: the arrows move the view 30 pixels from the map
// control's view, as far as the own figure's box stays in it.
TEST(GameHotKeysTest, ArrowKeysScrollTheViewUnderTheFreeCamera) {
  World w;
  CRole own;
  ScopedGlobal<CRole> ownScope{g_OwnMover, &own};
  own.SetPos({400, 300}, 4, 0);
  std::uint16_t key = 39;
  GameKeyDown(w.ui.handler, key, 0);
  EXPECT_EQ(View_GetOrigin().x, 0);  // the free camera is off: the view follows the figure alone
  w.shortForm.Tk_ShortForm::RunCommand(221);  // the walk mode that moves freely
  GameKeyDown(w.ui.handler, key, 0);
  EXPECT_EQ(View_GetOrigin().x, 30);
  key = 40;
  GameKeyDown(w.ui.handler, key, 0);
  EXPECT_EQ(View_GetOrigin().x, 0);
  EXPECT_EQ(View_GetOrigin().y, 30);
  EXPECT_TRUE(w.link.sent.empty());
}

// The assisted-practice switch is the automatic healing of the hits: once it is on, a hit that
// brings the hit points to half uses the first shortcut; once it is off, no hit does.
TEST(GameHotKeysTest, AssistedPracticeHealsTheHitsFromTheFirstShortcut) {
  World w;
  Tcs_MsgRcvCtrl rcv;
  // An item of the bag on the first shortcut: each use stamps the button.
  w.sets.Shortcuts[0][0] = 1500;
  w.bar.Button(0)->SetCode(1500);
  w.role.Bag[0].ItemId = 1500;
  w.role.Bag[0].Lo = 1;
  int heals = 0;
  std::uint32_t lastUse = 0;
  const auto hit = [&](int damage, int hp) {
    w.ui.clock.Advance(1000);
    // Code 8, sub-code 1: the own character (200,000) hit, its hit points of 100.
    rcv.Dispatch(8, std::string{1, 0x40, 0x0D, 0x03, 0, static_cast<char>(damage), 0, static_cast<char>(hp), 0, 100, 0});
    if (w.bar.Button(0)->LastItemUse != lastUse) ++heals, lastUse = w.bar.Button(0)->LastItemUse;
  };
  hit(50, 50);
  EXPECT_EQ(w.role.Hp, 50);
  EXPECT_EQ(heals, 0);  // the switch is off
  hit(0, 100);
  w.Down(107, kCtrl);
  w.Up(107, kCtrl);
  ASSERT_TRUE(AssistedPracticeOn);
  EXPECT_EQ(w.bar.Button(0)->LastItemUse, 0u);  // at full hit points the switch itself heals nothing
  hit(30, 70);
  EXPECT_EQ(heals, 0);
  hit(20, 50);
  EXPECT_EQ(heals, 1);
  w.Down(187, kCtrl);
  ASSERT_FALSE(AssistedPracticeOn);
  hit(10, 40);
  EXPECT_EQ(heals, 1);
}

TEST(GameHotKeysTest, TheWorldMapKeyLockDropsEveryKey) {
  World w;
  w.map.Waiting = 1;
  MapShown(w);
  const auto before = w.Observe();
  for (std::uint16_t key : {27, 117, 120, 9, 13}) w.Down(key, 0);
  w.Down(187, kCtrl);
  std::uint16_t f6 = 117;
  GameKeyDown(w.ui.handler, f6, 0);
  EXPECT_EQ(Changes(before, w.Observe()), std::set<std::string>{});
}

TEST(GameHotKeysTest, AMiniGameGetsKeysAfterThePracticeAndGeneralSteps) {
  World w;
  MiniGame(w);
  Recruited(w);
  w.Down(187, kCtrl);
  w.Down(119, 0);
  EXPECT_TRUE(AssistedPracticeOn);
  EXPECT_TRUE(w.general.Visible);
  w.Down(117, 0);
  EXPECT_EQ(w.game.LastKey, 117);
  EXPECT_EQ(w.light.Kind, 0);
  EXPECT_EQ(w.bar.ShownRow, 0);
  // Releases go to the game too, and the hover hold is not touched.
  w.items.ShowCaptions = 1;
  w.Up(117, 0);
  EXPECT_FALSE(w.game.KeyHeld);
  EXPECT_EQ(w.items.ShowCaptions, 1);
}

TEST(GameHotKeysTest, TheWarMapStopsOnlyTheKeysItTakes) {
  World w;
  w.scene.SceneType = Tcs_SceneCtrl::kSceneWar;
  w.Down(122, 0);  // F11: the war map's unit labels
  EXPECT_EQ(w.war.UnitLabels, 1);
  w.Down(120, 0);  // not taken
  EXPECT_EQ(w.items.ShowCaptions, 1);
  // A key-up is never the war map's to keep: it goes on to the hot keys.
  w.Up(122, 0);
  EXPECT_EQ(w.items.ShowCaptions, 0);
}

TEST(GameHotKeysTest, AFocusedListBoxTakesEveryKeyPastTheChannelWindow) {
  World w;
  auto* list = new ListBox(&w.host, &w.log);
  w.ui.handler.SetFocus(list, true);
  for (std::uint16_t key : {117, 120, 9, 112, 13}) w.Down(key, 0);
  w.Down('T', kAlt);  // still before the list box
  EXPECT_EQ(w.log, (EventLog{"list:117", "list:120", "list:9", "list:112", "list:13"}));
  EXPECT_EQ(w.light.Kind, 0);
  EXPECT_EQ(w.items.ShowCaptions, 0);
  EXPECT_EQ(w.ring.State, Ti_SelectQueueForm::kIdle);
  EXPECT_TRUE(w.chanels.Visible);
  EXPECT_EQ(w.ui.handler.FocusedControl, list);
  w.items.ShowCaptions = 1;
  w.Up(120, 0);
  EXPECT_EQ(w.log.back(), "list:up120");
  EXPECT_EQ(w.items.ShowCaptions, 1);
}

TEST(GameHotKeysTest, AFocusedMemoGetsTheKeysAfterTheRingStep) {
  World w;
  auto* memo = new Memo(&w.host, &w.log);
  w.ui.handler.SetFocus(memo, true);
  w.Down(117, 0);  // F6 steps the light, then the memo takes it
  w.Down(112, 0);  // F1 does not reach the shortcut bar
  w.Down(46, 0);   // Delete does not clear the chat log
  EXPECT_EQ(w.log, (EventLog{"memo:117", "memo:112", "memo:46"}));
  EXPECT_EQ(w.light.Kind, 1);
  EXPECT_EQ(w.bar.ShownRow, 0);
  EXPECT_EQ(w.chat.LineCount, 20);
  // The memo gets each key once: the key routing's own pass leaves it alone.
  w.ui.stage.CurrentStage = Tcs_StageCtrl::kLogin;
  w.Down(65, 0);
  EXPECT_EQ(w.log.size(), 3u);
}

TEST(GameHotKeysTest, ChatInputModeMovesTheFocusOnlyFromNoEditor) {
  World w;
  ChatMode(w);
  auto* other = new Twb_Editor(&w.host);
  w.ui.handler.SetFocus(other, true);
  w.Down('K', 0);
  EXPECT_EQ(w.ui.handler.FocusedControl, other);
  w.ui.handler.SetFocus(nullptr, false);
  w.Down('K', 0);
  EXPECT_EQ(w.ui.handler.FocusedControl, w.talkBar.Editor);
  EXPECT_TRUE(w.talkBar.Editor->Focused);
  // The chat bar shows the mode the key switched: the one byte of the settings.
  EXPECT_TRUE(ChatSettings_TalkMode());
  // Without the mode (as a settings file in hot-key mode holds it), Enter in another editor leaves
  // the focus where it is.
  w.sets.SetByte(chat_sets::kInputMode, 0);
  w.ui.handler.SetFocus(other, true);
  w.Down(13, 0);
  EXPECT_EQ(w.ui.handler.FocusedControl, other);
}

TEST(GameHotKeysTest, HoldingCtrlPicksUpOnceUntilAKeyIsReleased) {
  World w;
  w.Down(17, kCtrl);
  w.Down(17, kCtrl);  // auto-repeat
  w.Down('K', kCtrl);
  EXPECT_EQ(w.Sent(), "19/4");
  w.Up('K', kCtrl);
  w.Down(17, kCtrl);
  EXPECT_EQ(w.Sent(), "19/4,19/4");
  // A full bag picks up nothing and says so.
  w.Up(17, 0);
  w.role.Bag.assign(5, TBagSlotRec{});
  for (TBagSlotRec& slot : w.role.Bag) slot.ItemId = 7, slot.Count = 1;
  w.role.BagCount = w.role.BagCapacity = 5;
  w.Down(17, kCtrl);
  EXPECT_EQ(w.Sent(), "19/4,19/4");
  EXPECT_EQ(w.running.Lines.size(), 1u);
}

TEST(GameHotKeysTest, WindowsMadeOnDemandGoWithTheGameStage) {
  World w;
  Staff(w);
  w.role.AllianceMode = 1;
  ScopedGlobal<TB_BigMap> noMap{g_BigMap, nullptr};
  w.Down(122, 0);  // F11 without a world map: the prompt, then the map is made and shown
  ASSERT_NE(g_BigMap, nullptr);
  EXPECT_EQ(w.running.Lines.size(), 1u);
  EXPECT_TRUE(g_BigMap->Visible);
  w.Down(122, 0);
  EXPECT_FALSE(g_BigMap->Visible);
  w.Down(122, 0);
  EXPECT_TRUE(g_BigMap->Visible);
  w.Down('S', kCtrl);
  w.Down('M', kAlt);
  w.Down(27, 0);
  ASSERT_TRUE(g_Mp3Form && g_ZoomMap && g_LeaveOb);
  w.ui.stage.LeaveStage();
  EXPECT_EQ(g_BigMap, nullptr);
  EXPECT_EQ(g_Mp3Form, nullptr);
  EXPECT_EQ(g_ZoomMap, nullptr);
  EXPECT_EQ(g_LeaveOb, nullptr);
}

TEST(GameHotKeysTest, TheWarHotKeyRequestsCarryTheirBytes) {
  World w;
  w.Down(123, kAlt);
  w.Down(123, kShift);  // dropped: the wait cursor holds every key
  EXPECT_EQ(w.link.sent.size(), 1u);
  w.cursor.SetShape(0);
  w.Down(123, kShift);
  EXPECT_EQ(w.link.sent, (std::vector<std::string>{std::string("\x65\x03\x07\x01", 4), std::string("\x67\x03\x01", 3)}));
}

TEST(GameHotKeysTest, EscOnTheWorldMapGoesOnToTheSurvivalQuestion) {
  World w;
  MapShown(w);
  Survival(w);
  w.Down(27, 0);
  EXPECT_FALSE(w.map.Visible);
  ASSERT_TRUE(w.okCancel.Visible);
  w.okCancel.OnAnswer(true, 0);
  EXPECT_EQ(w.link.sent.size(), 1u);
}

TEST(GameHotKeysTest, AltF4QuitsOnTheNextTickAndSpaceReleaseDropsThePick) {
  World w;
  w.Down(115, kAlt);
  EXPECT_FALSE(Shell().MainWindowCloseRequested);
  w.ui.stage.Tick();
  EXPECT_TRUE(Shell().MainWindowCloseRequested);
  EXPECT_FALSE(w.ui.stage.QuitRequest);
  Shell().MainWindowCloseRequested = false;

  w.cursor.BeginTargeting([](TObject*) {});
  w.cursor.SetShape(6);
  w.Up(32, 0);
  EXPECT_FALSE(w.cursor.PickArmed);
  EXPECT_EQ(w.cursor.Shape, 0);
}

std::uint32_t U32At(const std::string& s, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at]) | static_cast<std::uint8_t>(s[at + 1]) << 8 |
                                    static_cast<std::uint8_t>(s[at + 2]) << 16 |
                                    static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at + 3])) << 24);
}

TEST(ScreenshotTest, AltPSavesTheBackSurfaceUnderTheFirstFreeNumber) {
  World w;
  // Screenshots go to the player's data folder, not the install folder.
  Path_SetUserDataFolder(w.ui.env.install.Root() + "home/");
  struct Restore {
    ~Restore() { Path_SetUserDataFolder(""); }
  } restore;
  w.ui.env.install.Write("home/Bmp10001.bmp", "x");
  w.ui.env.install.Write("home/bmp10002.BMP", "x");
  w.ui.env.install.Write("home/Bmp10004.bmp", "x");
  w.ui.env.install.Write("Bmp10003.bmp", "x");  // the install folder's files do not count
  {
    TDDSurfaceLock lock;
    ASSERT_TRUE(w.ui.dxDraw.Surface().Lock(lock));
    lock.Bits[0] = 0xF800;                                                            // top left: red
    lock.Bits[static_cast<std::size_t>(599) * static_cast<std::size_t>(lock.Pitch / 2) + 799] = 0x07E0;  // bottom right: green
    lock.Bits[1] = 0x001F;                                                            // blue
    lock.Bits[2] = 0x8410;                                                            // grey: r 16, g 32, b 16
    w.ui.dxDraw.Surface().Unlock();
  }
  w.Down('P', kAlt);
  ASSERT_TRUE(w.ui.env.install.Exists("home/Bmp10003.bmp"));
  // The prompt line names the file.
  ASSERT_FALSE(w.running.Lines.empty());
  EXPECT_NE(w.running.Lines.back().Text.find("Bmp10003.bmp"), std::string::npos);
  const std::string bmp = w.ui.env.install.Read("home/Bmp10003.bmp");
  const std::size_t rowBytes = 800 * 3;
  ASSERT_EQ(bmp.size(), 54 + rowBytes * 600);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(U32At(bmp, 2), bmp.size());
  EXPECT_EQ(U32At(bmp, 10), 54u);
  EXPECT_EQ(U32At(bmp, 14), 40u);
  EXPECT_EQ(U32At(bmp, 18), 800u);
  EXPECT_EQ(U32At(bmp, 22), 600u);
  EXPECT_EQ(U32At(bmp, 26), 24u << 16 | 1u);  // one plane, 24 bits
  EXPECT_EQ(U32At(bmp, 30), 0u);
  EXPECT_EQ(U32At(bmp, 34), rowBytes * 600);
  auto at = [&](int x, int y) { return 54 + static_cast<std::size_t>(599 - y) * rowBytes + static_cast<std::size_t>(x) * 3; };
  // B (without its marking bit), G, R of a screen pixel (rows stored bottom-up).
  auto pixel = [&](int x, int y) {
    const std::size_t at = 54 + static_cast<std::size_t>(599 - y) * rowBytes + static_cast<std::size_t>(x) * 3;
    return std::to_string(static_cast<std::uint8_t>(bmp[at]) & 0xFE) + "," + std::to_string(static_cast<std::uint8_t>(bmp[at + 1])) +
           "," + std::to_string(static_cast<std::uint8_t>(bmp[at + 2]));
  };
  EXPECT_EQ(pixel(0, 0), "0,0,255");
  EXPECT_EQ(pixel(1, 0), "254,0,0");
  EXPECT_EQ(pixel(2, 0), "132,130,132");
  EXPECT_EQ(pixel(799, 599), "0,255,0");
  EXPECT_EQ(pixel(400, 300), "0,0,0");
  // The blue bytes' lowest bits carry the mark, pixel after pixel from the top left.
  const std::string& mark = GetSettings().screenshotMark;
  for (int k : {0, 7, 8, 799, 800, 4321}) {
    const std::size_t bit = static_cast<std::size_t>(k) % (mark.size() * 8);
    EXPECT_EQ(static_cast<std::uint8_t>(bmp[at(k % 800, k / 800)]) & 1, static_cast<std::uint8_t>(mark[bit / 8]) >> (bit % 8) & 1) << k;
  }
  // The next shot takes the next free number.
  w.Down('P', kAlt);
  EXPECT_TRUE(w.ui.env.install.Exists("home/Bmp10005.bmp"));
}

// A screenshot that cannot be written is told on the prompt line as a written one is: with the
// player's data folder full, or a file where the folder goes.
TEST(ScreenshotTest, AltPThatCannotWriteSaysSo) {
  World w;
  struct Restore {
    ~Restore() { Path_SetUserDataFolder(""); }
  } restore;
  for (const bool full : {true, false}) {
    SCOPED_TRACE(full ? "full" : "a file");
    const std::string home = full ? "full/" : "file/";
    Path_SetUserDataFolder(w.ui.env.install.Root() + home);
    std::unique_ptr<test::FullDisk> disk;
    if (full) {
      std::filesystem::create_directory(w.ui.env.install.Root() + home);
      disk = std::make_unique<test::FullDisk>(w.ui.env.install.Root() + home);
      disk->Fill(64 * 1024);
    } else {
      w.ui.env.install.Write("file", "x");
    }
    test::TakePromptLines(w.running);
    w.Down('P', kAlt);
    w.Up('P', kAlt);
    const std::vector<std::string> lines = test::TakePromptLines(w.running);
    ASSERT_FALSE(lines.empty());
    // 抓圖無法存於玩家資料夾：
    EXPECT_EQ(lines.back(),
              "\xA7\xEC\xB9\xCF\xB5\x4C\xAA\x6B\xA6\x73\xA9\xF3\xAA\xB1\xAE\x61\xB8\xEA\xAE\xC6\xA7\xA8\xA1\x47"
              "Bmp10001.bmp");
    EXPECT_FALSE(w.ui.env.install.Exists(home + "Bmp10001.bmp"));
  }
}

TEST(ScreenshotTest, RowsArePaddedToFourBytes) {
  const std::uint16_t pixels[] = {0xFFFF, 0x0000, 0x0000, 0x0000,   // row 0 (pitch 4 pixels, width 3)
                                  0x001F, 0x07E0, 0xF800, 0x1234};  // row 1
  const std::string savedMark = std::exchange(GetSettings().screenshotMark, "Q");  // bits 1000 1010
  const std::string bmp = Screenshot_EncodeBmp(pixels, 8, 3, 2);
  GetSettings().screenshotMark = savedMark;
  ASSERT_EQ(bmp.size(), 54u + 12u * 2u);
  EXPECT_EQ(U32At(bmp, 34), 24u);
  // Bottom row first: blue (its lowest bit the mark's), green, red, then three padding bytes.
  EXPECT_EQ(bmp.substr(54, 12), std::string("\xFE\0\0\x01\xFF\0\0\0\xFF\0\0\0", 12));
  EXPECT_EQ(bmp.substr(66, 12), std::string("\xFF\xFF\xFF\0\0\0\0\0\0\0\0\0", 12));
  EXPECT_THROW(Screenshot_EncodeBmp(pixels, 4, 3, 2), RangeError);
  EXPECT_THROW(Screenshot_EncodeBmp(pixels, 8, 0, 2), RangeError);
}

}  // namespace
}  // namespace qel::test
