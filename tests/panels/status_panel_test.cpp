// The HP/MP/SP bars and the personal status panel: bars and captions from the own record, the
// effect icons from the state messages and as a table of adds and removes, the strip's turn and
// the panel's collapse.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamebase/game_sets.h"
#include "handlers/msg_rcv_ctrl.h"
#include "panels/hpmpsp_strip.h"
#include "panels/main_ctrl_handle.h"
#include "panels/my_status_form.h"
#include "panels/running_form.h"
#include "panels/stalk_form2.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "support/headless_ui.h"
#include "support/world_wire.h"
#include "world/fresh_manager.h"
#include "world/world_fixture.h"

namespace qel::test {
namespace {

constexpr std::uint32_t kOwn = 700;

std::string U32(std::uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
  return s;
}

// A game-stage world with the status panel and the bars made by the HUD manager.
struct StatusHarness {
  StatusHarness() {
    w.role.CharNo = kOwn;
    Tcs_Man& man = *w.men.GetMan(w.men.AddMan(kOwn));
    man.CreateMover();
    w.link.Take();
    sets.SetByte(HudSets::kMovableWindows, 1);
    hud = std::make_unique<TSe_MainCtrlHandle>();
  }
  ~StatusHarness() { hud.reset(); }
  void Send(const std::string& payloadWithSub, int code = 6) { rcv.Dispatch(code, payloadWithSub); }

  HeadlessUi ui;
  Tcs_GameSets sets;
  ScopedGlobal<Tcs_GameSets> setsScope{g_GameSets, &sets};
  WorldScope w;
  CArrayRole roles;
  ScopedGlobal<CArrayRole> rolesScope{g_ArrayRole, &roles};
  CRole ownMover;
  ScopedGlobal<CRole> ownScope{g_OwnMover, &ownMover};
  Tcs_FreshManager effects;
  ScopedGlobal<Tcs_FreshManager> effectsScope{g_FreshManager, &effects};
  Tk_RunningForm running;
  ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  Tk_STalkForm2 chat;
  ScopedGlobal<Tk_STalkForm2> chatScope{g_STalkForm2, &chat};
  Tcs_MsgRcvCtrl rcv;
  std::unique_ptr<TSe_MainCtrlHandle> hud;
};

TEST(StatusPanelTest, BarsAndCaptionsFollowTheOwnRecord) {
  StatusHarness h;
  OwnRecordValues v;
  v.charNo = kOwn;
  v.hp = 40;
  v.maxHp = 90;
  v.mp = 150;
  v.maxMp = 100;
  v.load = 12;
  v.maxLoad = 300;
  v.level = 10;
  v.experience = 1234;  // the table's step for level 10 is 10,000: 12.34 %
  const WorldMessage m = World_OwnRecord(v);
  h.Send(m.payload, m.code);

  EXPECT_EQ(TSe_HPMPSP_Strip::BarHint(0), "HP:40/90");
  EXPECT_EQ(TSe_HPMPSP_Strip::BarHint(1), "MP:150/100");
  // A maximum SP of 0 becomes 1 on the own character.
  EXPECT_EQ(TSe_HPMPSP_Strip::BarHint(2), "SP:0/1");
  EXPECT_EQ(h.w.role.MaxSp, 1);

  g_MyStatusForm->RefreshCaptions();
  std::vector<std::string> captions;
  for (const TSe_Label* l : g_MyStatusForm->Labels) captions.push_back(l->Caption);
  EXPECT_EQ(captions, (std::vector<std::string>{"10", "0", "12.34%", "12/300"}));
}

TEST(StatusPanelTest, BarFillsNumbersAndExperienceTexts) {
  struct Fill {
    int value, maximum, fill;
  };
  for (const Fill& f : std::vector<Fill>{{0, 100, 0}, {50, 100, 36}, {100, 100, 73}, {150, 100, 109}, {5, 0, 365}})
    EXPECT_EQ(TSe_HPMPSP_Strip::BarFill(f.value, f.maximum), f.fill) << f.value << "/" << f.maximum;
  EXPECT_EQ(TSe_HPMPSP_Strip::NumberText(5), "   5");
  EXPECT_EQ(TSe_HPMPSP_Strip::NumberText(12345), " 12345");
  EXPECT_EQ(TSe_HPMPSP_Strip::NumberText(1234567), "1234567");

  struct Exp {
    int level;
    std::uint32_t experience;
    const char* text;
  };
  for (const Exp& e : std::vector<Exp>{{1, 50, "50.00%"}, {10, 1234, "12.34%"}, {5, 0, "0.00%"},
                                       {130, 5000, "0.00%"}, {0, 5000, "0.00%"}, {1, 100, "100.00%"},
                                       {1, 0xFFFFFFFF, "100.00%"}})
    EXPECT_EQ(TSe_MyStatusForm::ExperienceText(e.level, e.experience), e.text) << e.level;
}

TEST(StatusPanelTest, EffectIconsAsATableOfAddsAndRemoves) {
  struct Case {
    const char* what;
    std::vector<int> steps;  // positive: add, negative: remove
    std::vector<int> codes;
  };
  std::vector<int> twelve = {25, 26, 29, 31, 33, 35, 45, 53, 59, 790, 791, 801};
  const std::vector<Case> cases = {
      {"a family member replaces in place", {25, 41, 790, 30}, {25, 30, 790}},
      {"another family takes a new icon", {31, 30}, {31, 30}},
      {"an aura replaces an aura", {791, 794}, {794}},
      {"the same code twice shows once", {790, 790}, {790}},
      {"one removal removes it", {790, 790, -790}, {}},
      {"removing the first of three", {25, 26, 35, -25}, {26, 35}},
      {"removing what is not shown", {25, 26, -35}, {25, 26}},
      {"codes outside the table", {7, 1110, 25}, {25}},
      {"the twelfth is not shown", twelve, {25, 26, 29, 31, 33, 35, 45, 53, 59, 790, 791}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TSe_MyStatusForm panel;
    for (int s : c.steps) s > 0 ? panel.AddEffectIcon(s) : panel.RemoveEffectIcon(-s);
    EXPECT_EQ(panel.IconCodes(), c.codes);
  }
}

TEST(StatusPanelTest, IconsMovingLeftTakeTheirOwnHints) {
  TSe_MyStatusForm panel;
  panel.AddEffectIcon(25);
  panel.AddEffectIcon(832);  // no hint
  EXPECT_EQ(panel.Icons[0]->BlinkCounter, 100);
  panel.RemoveEffectIcon(25);
  EXPECT_EQ(panel.Icons[0]->Code, 832);
  EXPECT_EQ(panel.Icons[0]->Hint, "");
  EXPECT_EQ(panel.Icons[1]->Code, -1);
  // The war units' states: listed states get picture and hint, others none.
  Tse_MagicIcon icon;
  icon.SetWarState(2, 10, true);
  EXPECT_EQ(icon.Code, 210);
  EXPECT_EQ(icon.Hint, "\xC2Z\xB6\xC3");  // 擾亂
  icon.SetWarState(1, 10, false);
  EXPECT_EQ(icon.Code, 110);
  EXPECT_EQ(icon.Hint, "");
}

TEST(StatusPanelTest, StateMessagesAddAndRemoveIcons) {
  StatusHarness h;
  h.Send(std::string("\x23\x03\x01", 3));  // critical-hit state on
  h.Send(std::string("\x23\x0B", 2) + U32(kOwn) + std::string("\x02", 1));  // drunk
  EXPECT_EQ(g_MyStatusForm->IconCodes(), (std::vector<int>{801, 401}));
  h.Send(std::string("\x23\x03\x00", 3));
  EXPECT_EQ(g_MyStatusForm->IconCodes(), (std::vector<int>{401}));

  // The death message clears the row; a dead character keeps its critical-hit and impact states,
  // whether the status message or a strike item's answer (code 20, sub-codes 32 and 33) set them.
  h.Send(std::string("\x23\x04\x01", 3));  // impact state on
  h.Send(std::string("\x20\x01", 2), 20);    // the first strike item: the critical-hit state
  h.w.role.State = Tcs_Role::kStateDead;
  h.Send(std::string("\x16\x02", 2) + "Bo");
  EXPECT_EQ(g_MyStatusForm->IconCodes(), (std::vector<int>{801, 802}));
  // The state the strike item set ends with the status message like the other.
  h.Send(std::string("\x23\x03\x00", 3));
  EXPECT_EQ(g_MyStatusForm->IconCodes(), (std::vector<int>{802}));
  // With no icon shown the death message neither clears nor rebuilds the row.
  g_MyStatusForm->RemoveEffectIcon(802);
  h.Send(std::string("\x16\x02", 2) + "Bo");
  EXPECT_TRUE(g_MyStatusForm->IconCodes().empty());
}

TEST(StatusPanelTest, StripTurnsAboutItsCentreUnlessDocked) {
  StatusHarness h;
  TSe_HPMPSP_Strip& s = *g_HPMPSP_Strip;
  s.Left = 100;
  s.Top = 300;
  s.DoRightButtonDown(0, 150, 310);
  EXPECT_TRUE(s.Vertical);
  EXPECT_EQ((Twb_Rect{s.Left, s.Top, s.Width, s.Height}), (Twb_Rect{207, 193, 23, 238}));
  EXPECT_EQ(h.sets.Byte(HudSets::kStripVertical), 1);
  s.DoRightButtonDown(0, 210, 250);
  EXPECT_EQ((Twb_Rect{s.Left, s.Top, s.Width, s.Height}), (Twb_Rect{100, 300, 238, 23}));
  // Docked: horizontal at its fixed place, and a right press no longer turns it.
  s.SetVertical(true);
  s.SetDocked(true);
  EXPECT_EQ((Twb_Rect{s.Left, s.Top, s.Width, s.Height}), (Twb_Rect{280, 461, 238, 23}));
  s.DoRightButtonDown(0, 300, 470);
  EXPECT_FALSE(s.Vertical);
  // The bar under the mouse picks the hint.
  EXPECT_EQ(s.BarAt(280 + 5, 470), 0);
  EXPECT_EQ(s.BarAt(280 + 84, 470), 1);
  EXPECT_EQ(s.BarAt(280 + 79, 470), -1);
}

TEST(StatusPanelTest, PanelCollapsesAtEitherEndAndKeepsThatEdge) {
  StatusHarness h;
  TSe_MyStatusForm& p = *g_MyStatusForm;
  p.Left = 300;
  p.Top = 200;
  p.DoRightButtonDown(0, 300 + 230, 210);  // right end
  EXPECT_EQ(p.Collapsed, 1);
  EXPECT_EQ((Twb_Point{p.Left, p.Width}), (Twb_Point{515, 23}));
  EXPECT_FALSE(p.Labels[0]->Visible);
  EXPECT_TRUE(p.ShowHint);
  EXPECT_EQ(h.sets.Byte(HudSets::kStatusCollapsed), 1);
  p.DoRightButtonDown(0, 515 + 20, 210);
  EXPECT_EQ((Twb_Point{p.Left, p.Width}), (Twb_Point{300, 238}));
  EXPECT_TRUE(p.Labels[0]->Visible);
  p.DoRightButtonDown(0, 305, 210);  // left end: the left edge stays
  EXPECT_EQ((Twb_Point{p.Left, p.Width}), (Twb_Point{300, 23}));
  p.DoRightButtonDown(0, 340, 210);  // the middle of nothing
  EXPECT_EQ(p.Width, 23);
  p.SetDocked(true);
  EXPECT_EQ(p.Collapsed, 0);
  p.DoRightButtonDown(0, 266, 490);
  EXPECT_EQ(p.Collapsed, 0);
}

}  // namespace
}  // namespace qel::test
