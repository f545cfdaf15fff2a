// The troop dispatch window: the line-up answers read from their bytes (troop kinds back to the
// client's numbering, counts beyond a line-up refused), titles cycled, member generals chosen,
// troops edited with finished materiel reserved and given back; the finished-materiel window's
// order, merge and delete rules; and a line-up edited in the window and submitted to the practice
// world.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/byte_io.h"
#include "gamebase/npc_tables.h"
#include "handlers/msg_rcv_ctrl.h"
#include "nation/general_form.h"
#include "panels/item_rede_form.h"
#include "panels/panel_fixtures.h"
#include "support/headless_ui.h"
#include "support/item_table.h"
#include "support/link_capture.h"
#include "support/practice_war_prep.h"
#include "support/shell_writers.h"
#include "support/practice_world.h"
#include "support/scoped_global.h"
#include "ui/b_h_stretch_bar.h"
#include "ui/ok_cancel_form.h"
#include "ui/ui_draw.h"
#include "war/war_ctrl.h"
#include "war/war_texts.h"
#include "warprep/dispatch_amy_form.h"
#include "warprep/finish_deposite_form.h"
#include "warprep/lineup.h"
#include "warprep/lineup_answers.h"
#include "warprep/war_materiel.h"
#include "warprep/war_menu.h"
#include "world/world_fixture.h"

namespace qel {
namespace dispatch_test {
namespace {

const std::string kOfficer = "\xB3\xA1\xB1N";       // 部將
const std::string kSupply = "\xB8\xC9\xB5\xB9";     // 補給
const std::string kCommander = "\xA4j\xB1N";        // 大將
const std::string kStrategist = "\xADx\xAEv";       // 軍師
const std::string kNeedsWeapon = "\xB3o\xAD\xD3\xA7L\xBA\xD8\xA5\xB2\xB6\xB7\xB8\xCB\xB0t\xAAZ\xBE\xB9";  // 這個兵種必須裝配武器
const std::string kNoCommander = "\xA1i\xC4\xB5 \xA7i\xA1j";  // 【警 告】 (the start of the refusal)

TFinishedMaterielRec Finished(std::uint8_t seq, std::uint16_t kind, std::uint16_t quantity) {
  TFinishedMaterielRec r;
  r.Seq = seq;
  r.Kind = kind;
  r.Quantity = quantity;
  r.Values = {5, 6, 7, 8};
  return r;
}

void Str8(ByteWriter& w, const std::string& s) {
  w.U8(static_cast<std::uint8_t>(s.size()));
  w.Append(s);
}

// A 22-byte troop line in the server's numbering.
void TroopLine(ByteWriter& w, int number, int wireKind, int soldiers, int weapon = 0) {
  w.U8(static_cast<std::uint8_t>(number));
  w.U8(static_cast<std::uint8_t>(wireKind));
  w.U16(static_cast<std::uint16_t>(soldiers));
  w.U16(static_cast<std::uint16_t>(weapon));
  w.Zeros(4 + 6 + 6);
}

// A general's NPC general as the line-up answer names it: the NPC's id, whether he takes the
// fourth troop, and whether the general's treasure holds the troop gem.
struct NpcOfGeneral {
  std::uint16_t id = 0;
  std::uint8_t takesTroop4 = 0;
  bool troopGem = false;
};

// Group 3 sub 1 sub-sub 1 of a main attacker with generals of the given troop lines.
std::string LineupBytes(const std::vector<std::vector<std::array<int, 4>>>& generals, int count = -1,
                        const std::vector<NpcOfGeneral>& npcs = {}) {
  ByteWriter w;
  w.U8(1);
  w.U8(1);
  Str8(w, "F");
  Str8(w, "L");
  Str8(w, "G");
  w.U8(1);   // role
  w.U8(3);   // city
  w.U8(0);
  w.U8(50);  // general limit
  for (int v : {100000, 200000, 30000, 0, 0, 0, 20000}) w.U32(static_cast<std::uint32_t>(v));
  w.U16(2);
  w.U16(1);
  w.U8(static_cast<std::uint8_t>(count >= 0 ? count : static_cast<int>(generals.size())));
  for (std::size_t i = 0; i < generals.size(); ++i) {
    w.U8(4);
    w.U8(1);
    w.U32(100 + static_cast<std::uint32_t>(i));
    Str8(w, "N" + std::to_string(i));
    w.U8(1);
    w.U8(40);
    w.U16(7000);
    w.U8(1);
    const NpcOfGeneral npc = i < npcs.size() ? npcs[i] : NpcOfGeneral{};
    w.U16(npc.id);
    w.U8(npc.takesTroop4);
    w.U16(npc.troopGem ? 54806 : 0);  // the first of three items
    w.Zeros(13);
    w.U8(static_cast<std::uint8_t>(generals[i].size()));
    for (const auto& t : generals[i]) TroopLine(w, t[0], t[1], t[2], t[3]);
  }
  return w.TakeString();
}

// Group 3 sub 6: a reference opening with the funds, rations, medicine and soldiers.
std::string ReferenceOpening() {
  ByteWriter opening;
  opening.U8(6);
  opening.U8(0);
  for (int v : {100000, 200000, 30000, 20000}) opening.U32(static_cast<std::uint32_t>(v));
  return opening.TakeString();
}

class DispatchTest : public ::testing::Test {
 protected:
  DispatchTest() {
    DispatchAmy_Mode = 1;
    scope.role.MilitiaPost = 1;
    MaterielState = {};
  }
  ~DispatchTest() override {
    DispatchAmy_Free();
    DispatchAmy_Mode = 0;
    MaterielState = {};
    LineupSubmission = {};
  }
  TSe_DispatchAmyForm& W() { return *g_DispatchAmyForm; }
  TB_FinishDepositeForm& Stock() { return *g_FinishDepositeForm; }
  void Rcv(const std::string& group3) { rcv.Dispatch(101, std::string("\x03", 1) + group3); }
  int Quantity(int seq) { return Stock().Records[static_cast<std::size_t>(Stock().FindEntry(seq))].Quantity; }

  test::HeadlessUi ui;
  test::WorldScope scope;
  test::LinkCapture& link = scope.link;
  std::unique_ptr<Tcs_WarCtrl> war = std::make_unique<Tcs_WarCtrl>();
  test::ScopedGlobal<Tcs_WarCtrl> warScope{g_WarCtrl, war.get()};
  test::RecordingNotice notice;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  test::RecordingNotice notice2;
  test::ScopedGlobal<TShortMsgForm> notice2Scope{g_ShortMsgForm2, &notice2};
  Tcs_MsgRcvCtrl rcv;
};

TEST_F(DispatchTest, LineupAnswerFillsTheWindowWithTroopKindsTranslated) {
  // Wire kinds 16, 11, 12, 13 and 14 are engineers and the heavy kinds 5..9; others stay.
  Rcv(LineupBytes({{{1, 16, 1000, 0}, {2, 11, 500, 21}, {3, 12, 300, 0}, {4, 2, 200, 0}},
                   {{1, 13, 100, 0}, {2, 14, 100, 0}, {3, 10, 50, 0}}}));
  ASSERT_NE(g_DispatchAmyForm, nullptr);
  EXPECT_TRUE(W().Visible);
  ASSERT_EQ(W().Lineup.size(), 2u);
  const auto kinds = [&](std::size_t g) {
    std::vector<int> k;
    for (const TLineupUnit& u : W().Armies[g].Units) k.push_back(u.Kind);
    return k;
  };
  EXPECT_EQ(kinds(0), (std::vector<int>{5, 6, 7, 2}));
  EXPECT_EQ(kinds(1), (std::vector<int>{8, 9, 10, 0}));
  EXPECT_EQ(W().Armies[0].Units[1].Materiel[0].Kind, 21);
  EXPECT_EQ(W().SoldiersAssigned, 2250);
  EXPECT_EQ(W().SoldiersAvailable, 20000 + 2250);
  EXPECT_EQ(W().HorsesUsed, 500);  // heavy cavalry rides
  EXPECT_EQ(W().GeneralCount, 2);
  EXPECT_EQ(W().TitleButtons[0]->Caption, kOfficer);
  // The window asked for the finished stock and the horses.
  const std::vector<std::string> sent = link.Take();
  EXPECT_NE(std::find(sent.begin(), sent.end(), std::string("\x2D\x07", 2)), sent.end());
  EXPECT_NE(std::find(sent.begin(), sent.end(), std::string("\x2D\x0C", 2)), sent.end());

  // The client's kinds travel back in the server's numbering.
  Tcs_WarCtrl::LineupTroop troop;
  for (auto [client, wire] : {std::pair{5, 16}, {6, 11}, {7, 12}, {8, 13}, {9, 14}, {1, 1}, {10, 10}}) {
    troop.Kind = static_cast<std::uint8_t>(client);
    EXPECT_EQ(static_cast<int>(Tcs_WarCtrl::LineupTroopEntry(troop)[1]), wire);
  }
}

TEST_F(DispatchTest, CountsBeyondALineupAreRefused) {
  Rcv(LineupBytes({{{1, 2, 100, 0}}}));
  ASSERT_EQ(W().Lineup.size(), 1u);
  // 51 generals, or five troop lines of one general: the message fills nothing.
  Rcv(LineupBytes({}, 51));
  EXPECT_EQ(W().Lineup.size(), 1u);
  Rcv(LineupBytes({{{1, 2, 1, 0}, {2, 2, 1, 0}, {3, 2, 1, 0}, {4, 2, 1, 0}, {1, 2, 1, 0}}}));
  EXPECT_EQ(W().Armies[0].Units[1].Kind, 0);
  // A member list longer than 300 is not taken.
  ByteWriter members;
  members.U8(4);
  members.U16(301);
  Rcv(members.TakeString());
  EXPECT_TRUE(W().Members.empty());
}

TEST_F(DispatchTest, TitlesCycleThroughTheFreeOnes) {
  Rcv(LineupBytes({{}, {}, {}}));
  TSe_DispatchAmyForm& w = W();
  // officer -> supply -> commander -> strategist -> officer, skipping titles held; without a lord
  // the first step after supply takes the lord's place and falls back to officer.
  const std::vector<std::string> first = {kSupply, kOfficer, kSupply, kCommander, kStrategist, kOfficer};
  for (const std::string& title : first) {
    w.CycleTitle(0);
    EXPECT_EQ(w.TitleButtons[0]->Caption, title);
  }
  w.CycleTitle(0);  // supply
  w.CycleTitle(1);  // supply is held: commander
  EXPECT_EQ(w.TitleButtons[1]->Caption, kCommander);
  w.CycleTitle(2);  // supply and commander held: strategist
  EXPECT_EQ(w.TitleButtons[2]->Caption, kStrategist);
  EXPECT_EQ(w.Lineup[2].Title, 3);
}

TEST_F(DispatchTest, MembersChosenJoinTheLineup) {
  Rcv(LineupBytes({{{1, 2, 100, 0}}}));
  ByteWriter m;
  m.U8(4);
  m.U16(2);
  for (std::uint32_t id : {100u, 200u}) {
    m.U8(1);
    m.U32(id);
    Str8(m, "M" + std::to_string(id));
    m.U8(0);
    m.U8(2);
    m.U8(33);
    m.U16(500);
    m.U16(0);
    m.U8(0);
    m.Zeros(15);
    m.U8(1);
    TroopLine(m, 1, 11, 800);  // heavy cavalry beyond the capacity: cut to 500
  }
  W().ShowPage(1);
  Rcv(m.TakeString());
  TSe_DispatchAmyForm& w = W();
  ASSERT_EQ(w.Members.size(), 2u);
  EXPECT_EQ(w.Committed, (std::vector<std::uint8_t>{1, 0}));  // general 100 is in the line-up
  w.ToggleRowCheck(1);
  w.ConfirmPage();
  ASSERT_EQ(w.Lineup.size(), 2u);
  EXPECT_EQ(w.Lineup[1].GeneralId, 200u);
  EXPECT_EQ(w.Lineup[1].Title, 4);
  EXPECT_EQ(w.Armies[1].Units[0].Kind, 6);
  EXPECT_EQ(w.Armies[1].Units[0].Soldiers, 500);
  EXPECT_EQ(w.Armies[0].Units[0].Soldiers, 100);  // the general already chosen keeps his army
  EXPECT_EQ(w.SoldiersAssigned, 600);
  EXPECT_EQ(w.Page, 0);
}

TEST_F(DispatchTest, OnlyAModeOneLineupIsHeldToTheGeneralLimit) {
  Rcv(LineupBytes({{}}));
  TSe_DispatchAmyForm& w = W();
  constexpr std::size_t kChosen = 60;
  w.Members.assign(kChosen, {});
  for (std::size_t i = 0; i < kChosen; ++i) w.Members[i].GeneralId = static_cast<std::uint32_t>(1000 + i);
  w.Reported.assign(kChosen + 1, {});
  w.Committed.assign(kChosen, 0);
  w.Chosen.assign(kChosen, 1);
  w.Page = 1;
  w.ConfirmPage();
  EXPECT_EQ(w.Page, 1);
  EXPECT_NE(w.StatusLine.find(std::to_string(std::min<std::int32_t>(w.GeneralLimit, 50))), std::string::npos);
  EXPECT_EQ(w.Lineup.size(), 1u);
  // The army list of mode 2 takes every member chosen.
  DispatchAmy_Mode = 2;
  w.ConfirmPage();
  EXPECT_EQ(w.Page, 0);
  EXPECT_EQ(w.Lineup.size(), kChosen);
}

TEST_F(DispatchTest, TroopEditorReservesMaterielAndGivesItBack) {
  Rcv(LineupBytes({{}}));
  TSe_DispatchAmyForm& w = W();
  w.SetHorses(1000);
  // Without any finished entry the troop buttons do nothing.
  w.EditUnit(0);
  EXPECT_EQ(w.Page, 0);
  FinishDeposite_ListArrived({Finished(1, 21, 3000), Finished(2, 82, 1), Finished(3, 41, 500)}, true);
  ASSERT_EQ(Stock().Records.size(), 3u);

  // Spearmen need a spear: committing without one is refused and the editor stays open.
  w.EditUnit(0);
  ASSERT_EQ(w.Page, 2);
  EXPECT_TRUE(w.KindCaptions[9].empty());  // wagons only for the supply officer
  EXPECT_TRUE(w.KindCaptions[4].empty() == false);  // level 40 may take engineers
  w.SelectTroopKind(3);
  w.Sliders[3]->SetValue(2000);
  w.CommitUnitEdit();
  EXPECT_EQ(w.Page, 2);
  EXPECT_EQ(notice.shown.back(), kNeedsWeapon + "@3000");

  // The spear entry is picked from the finished window, which caps nothing at 2000.
  w.ToggleSlotClasses(0);
  EXPECT_EQ(w.TabClasses[0], 2);
  w.ClassTabClick(0);
  EXPECT_EQ(Stock().Mode, TB_FinishDepositeForm::kPick);
  Stock().CellClick(0);
  EXPECT_EQ(w.EditBuffer.Materiel[0].Seq, 1);
  w.CurrentSlot = 1;
  w.SetSlotMateriel(41, 3, {1, 2, 3});
  w.Sliders[3]->SetValue(7000);
  w.CapSoldiers();
  EXPECT_EQ(w.Sliders[3]->Value, 500);  // the armour entry holds 500
  w.CommitUnitEdit();
  EXPECT_EQ(w.Page, 0);
  EXPECT_EQ(w.Armies[0].Units[0].Kind, 4);
  EXPECT_EQ(w.Armies[0].Units[0].Soldiers, 500);
  EXPECT_EQ(Quantity(1), 2500);
  EXPECT_EQ(Quantity(3), 0);
  EXPECT_EQ(w.SoldiersAssigned, 500);

  // Editing gives the pieces back; cancelling takes them again, leaving the stock as it was.
  w.EditUnit(0);
  EXPECT_EQ(Quantity(1), 3000);
  EXPECT_EQ(w.SoldiersAssigned, 0);
  w.CancelUnitEdit();
  EXPECT_EQ(Quantity(1), 2500);
  EXPECT_EQ(Quantity(3), 0);
  EXPECT_EQ(w.Armies[0].Units[0].Soldiers, 500);
  EXPECT_EQ(w.SoldiersAssigned, 500);

  // A fresh finished list is reserved again for the troops that carry its entries.
  FinishDeposite_ListArrived({Finished(1, 21, 3000), Finished(2, 82, 1), Finished(3, 41, 800)}, true);
  EXPECT_EQ(Quantity(1), 2500);
  EXPECT_EQ(Quantity(3), 300);

  // A second troop gets what the general's capacity leaves; infantry needs no materiel.
  w.EditUnit(1);
  w.SelectTroopKind(1);
  w.MaxSoldiers();
  EXPECT_EQ(w.Sliders[3]->Value, 6500);
  w.CommitUnitEdit();
  EXPECT_EQ(w.Armies[0].Units[1].Soldiers, 6500);
  EXPECT_EQ(w.TroopButtons[1]->Caption, "\xA8" "B\xA7L");  // 步兵

  // Riders need horses: with every horse in use the maximum fields none.
  w.EditUnit(1);
  w.SelectTroopKind(0);
  ASSERT_EQ(w.EditBuffer.Kind, 1);
  w.HorsesUsed = w.HorsesAvailable;
  w.MaxSoldiers();
  EXPECT_EQ(w.Sliders[3]->Value, 0);
  w.CancelUnitEdit();
}

// Soldiers typed into the number editor and confirmed with OK, without Enter, are the troop's.
TEST_F(DispatchTest, SoldiersTypedAndConfirmedWithOkAreKept) {
  Rcv(LineupBytes({{}}));
  TSe_DispatchAmyForm& w = W();
  w.SetHorses(1000);
  FinishDeposite_ListArrived({Finished(1, 21, 3000)}, true);
  w.TroopButtons[0]->OnClick();
  ASSERT_EQ(w.Page, 2);
  w.SelectTroopKind(1);  // infantry: no materiel needed
  ASSERT_EQ(w.Sliders[3]->Value, 0);
  Twb_Editor& soldiers = *w.Editors[3];
  ui.ClickAt(w.Left + soldiers.Left + 5, w.Top + soldiers.Top + 5);
  ui.Key(35);  // End
  ui.Key(8);   // Backspace: the "0" goes
  ui.Type("1200");
  ASSERT_EQ(soldiers.Text, "1200");
  w.EditOkButton->OnClick();
  EXPECT_EQ(w.Page, 0);
  EXPECT_EQ(w.Armies[0].Units[0].Kind, 2);
  EXPECT_EQ(w.Armies[0].Units[0].Soldiers, 1200);
  EXPECT_EQ(w.SoldiersAssigned, 1200);

  // Typed past the general's capacity, the soldiers are capped as Enter would cap them.
  w.TroopButtons[1]->OnClick();
  w.SelectTroopKind(1);
  w.Editors[3]->SetText("6500");
  w.EditOkButton->OnClick();
  EXPECT_EQ(w.Armies[0].Units[1].Soldiers, 5800);
}

// A pick window closed with its close button leaves its class and page for the merge list.
TEST_F(DispatchTest, APickWindowClosedLeavesItsPageForTheMergeList) {
  Rcv(LineupBytes({{}}));
  TSe_DispatchAmyForm& w = W();
  const std::vector<TFinishedMaterielRec> list = {Finished(1, 1, 5), Finished(2, 1, 5), Finished(3, 21, 30),
                                                  Finished(4, 21, 30)};
  FinishDeposite_ListArrived(list, true);
  w.TroopButtons[0]->OnClick();
  w.SelectTroopKind(3);  // spearmen: the weapon slot picks from the spears
  w.ToggleSlotClasses(0);
  ASSERT_EQ(w.TabClasses[0], 2);
  w.ClassTabClick(0);
  EXPECT_EQ(Stock().CurrentTab, 3);
  EXPECT_EQ(Stock().Position, 2);
  Stock().CloseButton->OnClick();
  FinishDeposite_FromMenu(3, false);
  FinishDeposite_ListArrived(list, true);
  EXPECT_EQ(Stock().Mode, TB_FinishDepositeForm::kMerge);
  EXPECT_EQ(Stock().CurrentTab, 3);
  EXPECT_EQ(Stock().Position, 2);
}

TEST_F(DispatchTest, NpcGeneralTakesTheFourthTroopWithHisFaceKindAndSoldiers) {
  // The general table holds one NPC general: face 4, heavy cavalry (11 in the server's
  // numbering), 2,500 soldiers of his own.
  Bytes record = test::GeneralNpcRecord(301, "HAN", 30);
  record[17] = 4;
  record[113] = 11;
  record[192] = 2500 & 0xFF;
  record[193] = 2500 >> 8;
  GenNpc_LoadBytes(test::GeneralNpcFile(3, record));
  // General 0 has him take troop 4 (the answer's fourth troop line is left out); general 1 has
  // him too, with the troop gem; general 2 names an NPC general the table does not hold.
  Rcv(LineupBytes({{{1, 2, 100, 0}, {4, 2, 300, 0}}, {}, {}}, -1, {{301, 1, false}, {301, 0, true}, {77, 0, false}}));
  FinishDeposite_ListArrived({Finished(1, 21, 3000)}, true);
  TSe_DispatchAmyForm& w = W();
  const std::string kHero = "\xB2r\xB1N";  // 猛將
  EXPECT_EQ(w.TroopButtons[3]->Caption, kHero);
  EXPECT_EQ(w.Armies[0].Units[3].Kind, 0);
  EXPECT_EQ(w.SoldiersAssigned, 100);
  EXPECT_TRUE(w.UsesGeneralNpc(0));

  TNpcGeneralView view;
  w.EditUnit(3);
  ASSERT_EQ(w.Page, 2);
  EXPECT_EQ(w.KindCaptions[14], kHero);
  ASSERT_TRUE(w.NpcGeneralView(view));
  EXPECT_EQ(view.Face, 4);
  EXPECT_EQ(view.Name, "HAN");
  EXPECT_EQ(view.KindLine, "\xADx \xBA\xD8: \xAD\xAB\xC3M\xA7L");   // 軍 種: 重騎兵
  EXPECT_EQ(view.TroopsLine, "\xA7L \xA4O: 2500\xA4H");            // 兵 力: 2500人
  // Unselecting him and committing leaves troop 4 to the general.
  w.SelectTroopKind(14);
  EXPECT_FALSE(w.NpcGeneralView(view));
  w.CommitUnitEdit();
  EXPECT_FALSE(w.UsesGeneralNpc(0));
  EXPECT_TRUE(w.TroopButtons[3]->Caption.empty());

  // The troop gem makes him lead 7000; committing with him chosen sets the flag again.
  w.EditUnit(13);
  EXPECT_FALSE(w.NpcGeneralView(view));
  w.SelectTroopKind(14);
  ASSERT_TRUE(w.NpcGeneralView(view));
  EXPECT_EQ(view.TroopsLine, "\xA7L \xA4O: 7000\xA4H");
  w.CommitUnitEdit();
  EXPECT_TRUE(w.UsesGeneralNpc(1));
  EXPECT_EQ(w.TroopButtons[7]->Caption, kHero);

  // He is offered for troop 4 only, and not for a general whose NPC general is not in the table.
  w.EditUnit(12);
  EXPECT_TRUE(w.KindCaptions[14].empty());
  w.CancelUnitEdit();
  w.EditUnit(23);
  EXPECT_EQ(w.KindCaptions[14], kHero);
  w.SelectTroopKind(14);
  EXPECT_FALSE(w.NpcGeneralView(view));
  w.CancelUnitEdit();
  GenNpc_LoadBytes({});
}

TEST_F(DispatchTest, MaterielHintsShowTheEditedSlotsFigures) {
  test::ItemTable items;
  items.Add(5004, 101).name = "Blade";
  items.Add(5005, 108).name = "Mail";
  items.Add(5006, 111).name = "Arrows";
  Tk_ItemRedeForm popup;
  Rcv(LineupBytes({{}}));
  FinishDeposite_ListArrived({Finished(1, 21, 3000)}, true);
  TSe_DispatchAmyForm& w = W();
  w.EditUnit(0);
  w.SelectTroopKind(3);  // spearmen
  w.CurrentSlot = 0;
  w.SetSlotMateriel(21, 1, {5, 6, 7});
  w.CurrentSlot = 1;
  w.SetSlotMateriel(41, 0, {1, 2, 3});
  // Weapons tell attack, siege and handling (values 1, 3, 2), armour defence, evasion and handling;
  // an empty accessory slot reads 0.
  const std::string kAttack = "\xA7\xF0\xC0\xBB\xA4O: ", kSiege = "\xA7\xF0\xAB\xB0\xA4O: ",
                    kDefence = "\xA8\xBE\xBFm\xA4O: ", kEvasion = "\xB0j\xC1\xD7\xB2v: ", kHandling = "\xB8\xCB\xB3\xC6\xA9\xCA: ";
  const std::vector<std::pair<std::uint16_t, std::vector<std::string>>> cases = {
      {5004, {"<Blade>", kAttack + "5", kSiege + "7", kHandling + "6"}},
      {5005, {"<Mail>", kDefence + "1", kEvasion + "3", kHandling + "2"}},
      {5006, {"<Arrows>", kAttack + "0", kSiege + "0", kHandling + "0"}}};
  for (const auto& [id, lines] : cases) {
    popup.Compose(id, 0, 0, 0, 0);
    EXPECT_EQ(popup.Lines, lines) << id;
  }
  // Without the editor's slot hints (the window closed) war equipment shows its kind only.
  w.CloseForm();
  popup.Compose(5004, 0, 0, 0, 0);
  EXPECT_EQ(popup.Lines, std::vector<std::string>{"<Blade>"});
}

TEST_F(DispatchTest, PersonalLineupOfTheOwnTroopsNamesTheOwnMilitia) {
  DispatchAmy_Mode = 3;
  scope.role.MilitiaNo = 5;
  scope.role.MilitiaName = "OWN";
  Rcv(ReferenceOpening());
  // The own army: no NPC troop, capacity 6000, cavalry of 3000 and archers of 2000 (wire kinds).
  ByteWriter army;
  army.U8(7);
  army.U8(1);
  army.U8(0);
  army.U16(6000);
  army.U8(2);
  TroopLine(army, 1, 1, 3000);
  TroopLine(army, 2, 3, 2000);
  Rcv(army.TakeString());
  TSe_DispatchAmyForm& w = W();
  ASSERT_EQ(w.Lineup.size(), 1u);
  EXPECT_EQ(w.Lineup[0].GeneralId, scope.role.CharNo);
  EXPECT_EQ(w.Armies[0].Units[1].Kind, 3);
  EXPECT_EQ(w.SoldiersAssigned, 5000);
  EXPECT_EQ(w.HorsesUsed, 3000);
  ASSERT_GT(w.InfoRows.size(), 1u);
  EXPECT_EQ(w.InfoRows[1], "\xB6\xD5\xA4O OWN");  // 勢力
}

// The own army reported before the line-up opens stays as row 0 of the reported troops, the
// troop editor's reference; only the own general's reference opening starts it afresh.
TEST_F(DispatchTest, TheOwnReportedTroopsOutliveTheOpeningOfAMemberLineup) {
  ByteWriter army;
  army.U8(7);
  army.U8(1);
  army.U8(0);
  army.U16(6000);
  army.U8(1);
  TroopLine(army, 1, 1, 3000, 21);
  Rcv(army.TakeString());
  Rcv(LineupBytes({{{1, 2, 500, 0}}}));
  TSe_DispatchAmyForm& w = W();
  ASSERT_FALSE(w.Reported.empty());
  EXPECT_EQ(w.Reported[0][0].Soldiers, 3000);
  EXPECT_EQ(w.Reported[0][0].Materiel[0].Kind, 21);
  DispatchAmy_Mode = 3;
  Rcv(ReferenceOpening());
  EXPECT_EQ(W().Reported[0][0].Soldiers, 0);
}

// A personal line-up of a character whose general has joined: the general window takes the NPC's
// id, name, picture, kind and troops, and general 0 leads with that NPC.
TEST_F(DispatchTest, PersonalLineupHandsTheOwnNpcGeneralToTheGeneralWindow) {
  Bytes npc = test::GeneralNpcRecord(301, "gen301");
  npc[17] = 0x34, npc[18] = 0x12;  // picture
  npc[110] = 7;                    // kind
  npc[192] = 0xB8, npc[193] = 0x0B;  // 3,000 troops
  GenNpc_LoadBytes(test::GeneralNpcFile(9, npc));
  Ti_GeneralForm general;
  test::ScopedGlobal<Ti_GeneralForm> generalScope{g_GeneralForm, &general};
  Tcs_Man* own = scope.men.GetMan(scope.men.AddMan(static_cast<std::uint32_t>(scope.role.CharNo)));
  own->CreateGeneral(301, false, 3, "gen");
  DispatchAmy_Mode = 3;
  Rcv(ReferenceOpening());
  const TGeneralNpcRec& shown = general.GeneralRecord;
  EXPECT_EQ(shown.Id(), 301);
  EXPECT_EQ(shown.Name(), "gen301");
  EXPECT_EQ(shown.Face(), 0x1234);
  EXPECT_EQ(shown.Kind(), 7);
  EXPECT_EQ(shown.Troops(), 3000);
  ASSERT_EQ(W().Lineup.size(), 1u);
  EXPECT_EQ(W().Lineup[0].NpcGeneralId, 301);
  GenNpc_LoadBytes({});
}

// The boats' tab (10) is never shown, whatever showed it; the last tab takes its place.
TEST(FinishedMateriel, TheLastTabTakesTheHiddenBoatsTabsPlace) {
  test::HeadlessUi ui;
  test::WorldScope scope;
  TB_FinishDepositeForm& w = FinishDeposite_Open();
  w.ShowModal();
  w.Tabs[9]->SetVisible(true);
  ui.Frame();
  EXPECT_FALSE(w.Tabs[9]->Visible);
  EXPECT_EQ(w.Tabs[10]->Left, 405);
}

// The window draws its own back and cells: no other picture (the cache's first one among them)
// lies over its corner.
TEST(FinishedMateriel, DrawsNoPictureButItsOwn) {
  test::HeadlessUi ui;
  test::WorldScope scope;
  constexpr std::uint16_t kStray = 0xF81F;
  ui.UsePictures({{"a_first", 40, 40, std::vector<std::uint16_t>(40 * 40, kStray)}});
  ASSERT_EQ(ui.PicId("a_first"), 0);
  TB_FinishDepositeForm& w = FinishDeposite_Open();
  w.ShowModal();
  ui.Frame();
  EXPECT_NE(ui.Pixel(w.Left + 5, w.Top + 5), kStray);
}

// Each cell captions its values with its class's word pictures; arrows add their count's.
std::vector<int> g_finishedDrawn;
TEST(FinishedMateriel, CellsCaptionTheirValuesWithTheClassWordPictures) {
  test::HeadlessUi ui;
  test::WorldScope scope;
  const std::vector<std::string> words = {"b_W_Attack", "b_W_FitOut", "b_W_AttackCity", "b_W_Defend",
                                          "b_W_Avoidance", "b_ArrowNum"};
  std::vector<test::HeadlessUi::Picture> pictures;
  for (const std::string& name : words) pictures.push_back({name, 56, 24, std::vector<std::uint16_t>(56 * 24, 0x07E0)});
  ui.UsePictures(pictures);
  const Ui_PictureDrawnSink before = Ui_SetPictureDrawnSink([](int id, const Twb_Rect&) { g_finishedDrawn.push_back(id); });
  struct Case {
    const char* entry;  // one 8-byte finished entry: kind, quantity, four values
    std::vector<std::string> shown;
  } cases[] = {
      {"\x47\x00\x10\x00\x01\x02\x03\x04", {"b_W_Attack", "b_W_FitOut", "b_W_AttackCity", "b_ArrowNum"}},  // arrows
      {"\x29\x00\x10\x00\x01\x02\x03\x04", {"b_W_Defend", "b_W_FitOut", "b_W_Avoidance"}},  // leather armour
      {"\x3D\x00\x01\x00\x01\x02\x03\x04", {"b_W_AttackCity", "b_W_Defend", "b_W_Avoidance"}},  // tower
  };
  TB_FinishDepositeForm& w = FinishDeposite_Open();
  w.ShowModal();
  for (const Case& k : cases) {
    w.LoadStock(Materiel_ReadFinishedList(std::string(k.entry, 8)));
    g_finishedDrawn.clear();
    ui.Frame();
    for (const std::string& name : words) {
      const bool drawn = std::count(g_finishedDrawn.begin(), g_finishedDrawn.end(), ui.PicId(name)) != 0;
      EXPECT_EQ(drawn, std::count(k.shown.begin(), k.shown.end(), name) != 0) << name << " for kind " << int(k.entry[0]);
    }
  }
  Ui_SetPictureDrawnSink(before);
}

TEST(FinishedMateriel, SortsByKindAndMergesWithinLimits) {
  test::HeadlessUi ui;
  test::WorldScope scope;
  test::LinkCapture& link = scope.link;
  test::RecordingNotice notice;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  TB_FinishDepositeForm& w = FinishDeposite_Open();
  w.LoadStock(Materiel_ReadFinishedList(std::string("\x29\x00\x05\x00\x01\x01\x01\x01"
                                                    "\x02\x00\x06\x00\x01\x01\x01\x01"
                                                    "\x29\x00\x07\x00\x01\x01\x01\x01"
                                                    "\x01\x00\x08\x00\x01\x01\x01\x01",
                                                    32)));
  std::vector<int> kinds, seqs;
  for (const auto& r : w.Records) {
    kinds.push_back(r.Kind);
    seqs.push_back(r.Seq);
  }
  EXPECT_EQ(kinds, (std::vector<int>{1, 2, 41, 41}));
  EXPECT_EQ(seqs, (std::vector<int>{4, 2, 1, 3}));
  EXPECT_EQ(w.TabStart[0], 0);
  EXPECT_EQ(w.TabStart[4], 2);
  EXPECT_EQ(w.FindEntry(3), 3);
  EXPECT_EQ(w.FindEntry(9), -1);

  struct Case {
    std::vector<TFinishedMaterielRec> list;
    int first, second;
    std::string refusal;  // empty: the merge is asked
  } cases[] = {
      {{Finished(1, 71, 30000), Finished(2, 71, 30000)}, 0, 1, ""},
      {{Finished(1, 71, 30000), Finished(2, 71, 30001)}, 0, 1,
       "\xA6X\xA8\xD6\xAB\xE1\xBC\xC6\xB6q\xB6W\xB9L60000\xA1" "A\xB5L\xAAk\xA6X\xA8\xD6"},
      {{Finished(1, 71, 300), Finished(2, 72, 300)}, 0, 1, "\xBA\xD8\xC3\xFE\xA4\xA3\xB2\xC5\xA1" "A\xB5L\xAAk\xA6X\xA8\xD6"},
      {{Finished(1, 71, 300), Finished(2, 71, 300)}, 0, 0, "\xBD\xD0\xBF\xEF\xBE\xDC\xA8\xE4\xA5L\xA6P\xAB\xAC\xADx\xB3\xC6"},
      {{Finished(1, 82, 5), Finished(2, 82, 5)}, 0, 1, "\xB5L\xAAk\xA6X\xA8\xD6\xA6\xB9\xADx\xB3\xC6"},
  };
  Twb_OKCancelForm question;
  test::ScopedGlobal<Twb_OKCancelForm> questionScope{g_OKCancelForm, &question};
  for (const Case& c : cases) {
    w.Mode = TB_FinishDepositeForm::kShow;
    w.LoadStock(c.list);
    w.Mode = TB_FinishDepositeForm::kMerge;
    w.SelectTab(c.list[0].Kind / 10 + 1);
    notice.shown.clear();
    question.Question.clear();
    w.CellClick(c.first);
    w.CellClick(c.second);
    if (c.refusal.empty()) {
      EXPECT_FALSE(question.Question.empty());
      EXPECT_TRUE(notice.shown.empty());
      w.ConfirmMerge(false, 0);
      EXPECT_EQ(w.MergeSeq, 0);
    } else {
      EXPECT_TRUE(question.Question.empty()) << c.refusal;
      ASSERT_FALSE(notice.shown.empty());
      EXPECT_EQ(notice.shown.back(), c.refusal + "@3000");
      EXPECT_EQ(w.MergeSeq, 0);
    }
  }
  // The merge asked goes out with both sequence numbers and the kind.
  w.Mode = TB_FinishDepositeForm::kShow;
  w.LoadStock({Finished(1, 71, 30000), Finished(2, 71, 30000)});
  w.Mode = TB_FinishDepositeForm::kMerge;
  w.SelectTab(8);  // a list opens on the first tab; arrows are the eighth
  w.CellClick(1);
  w.CellClick(0);
  link.Take();
  w.ConfirmMerge(true, 0);
  EXPECT_EQ(link.TakeOne(), std::string("\x2D\x0D\x02\x01\x47\x00", 6));
  EXPECT_EQ(MaterielState.LastFinishedKind, 71);
  FinishDeposite_Free();
}

TEST(FinishedMateriel, AMergeListReturnsToThePageLeftAndMarksTheFirstChoiceWhereShown) {
  test::HeadlessUi ui;
  test::WorldScope scope;
  MaterielState = {};
  std::vector<TFinishedMaterielRec> list = {Finished(1, 1, 5), Finished(2, 1, 5)};
  for (std::uint8_t seq = 3; seq <= 12; ++seq) list.push_back(Finished(seq, 71, 10));
  TB_FinishDepositeForm& w = FinishDeposite_Open();
  w.Mode = TB_FinishDepositeForm::kMerge;
  FinishDeposite_ListArrived(list, true);
  EXPECT_EQ(w.CurrentTab, 1);
  EXPECT_EQ(w.Position, 0);
  EXPECT_EQ(MaterielState.FinishedTab, 0);  // where every list starts is not remembered
  w.SelectTab(8);
  w.PageForward();
  ASSERT_EQ(w.Position, 6);
  w.Tabs[7]->OnClick();  // the current tab takes no click
  EXPECT_EQ(w.Position, 6);
  w.CellClick(1);
  EXPECT_EQ(w.MergeSeq, 8);
  EXPECT_EQ(w.MergeCell, 1);
  // The second frame stays on the first choice: not on the next page, back on its own.
  w.PageForward();
  EXPECT_EQ(w.MergeCell, -1);
  w.PageBack();
  EXPECT_EQ(w.MergeCell, 1);
  // A list without a close returns to the last tab's first page: no close has left a page yet.
  FinishDeposite_ListArrived(list, true);
  EXPECT_EQ(w.CurrentTab, 8);
  EXPECT_EQ(w.Position, 2);
  w.PageForward();
  // The close button keeps the page it leaves; the list comes again: that page is shown again,
  // the first frame hidden.
  w.CloseButton->OnClick();
  FinishDeposite_ListArrived(list, true);
  EXPECT_EQ(w.CurrentTab, 8);
  EXPECT_EQ(w.Position, 6);
  EXPECT_EQ(w.SelectedCell, -1);
  EXPECT_EQ(w.MergeCell, 1);
  // A merge from a later page frees the window without moving that place: the next merge list
  // returns to the page the close button left.
  Twb_OKCancelForm question;
  test::ScopedGlobal<Twb_OKCancelForm> questionScope{g_OKCancelForm, &question};
  w.PageForward();
  ASSERT_EQ(w.Position, 10);
  w.CellClick(0);
  question.YesButton->DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(scope.link.TakeOne(), std::string("\x2D\x0D\x08\x0B\x47\x00", 6));
  EXPECT_EQ(g_FinishDepositeForm, nullptr);
  FinishDeposite_FromMenu(3, false);
  ASSERT_NE(g_FinishDepositeForm, nullptr);
  TB_FinishDepositeForm& again = *g_FinishDepositeForm;
  EXPECT_EQ(scope.link.TakeOne(), std::string("\x2D\x07", 2));
  FinishDeposite_ListArrived(list, true);
  EXPECT_EQ(again.CurrentTab, 8);
  EXPECT_EQ(again.Position, 6);
  // Picking refuses the tabs: a list in pick mode keeps the tab it had.
  again.Mode = TB_FinishDepositeForm::kPick;
  again.LoadStock(list);
  EXPECT_EQ(again.CurrentTab, 8);
  FinishDeposite_Free();
  MaterielState = {};
}

// A first choice survives a refused kind on another tab: the player picks arrows, looks at the
// siege tab, clicks a vehicle (refused, frames hidden) and comes back to merge the arrows.
TEST_F(DispatchTest, ARefusedKindKeepsTheFirstMergeChoice) {
  Twb_OKCancelForm question;
  test::ScopedGlobal<Twb_OKCancelForm> questionScope{g_OKCancelForm, &question};
  FinishDeposite_FromMenu(3, false);
  ASSERT_NE(g_FinishDepositeForm, nullptr);
  EXPECT_EQ(link.TakeOne(), std::string("\x2D\x07", 2));
  rcv.Dispatch(71, std::string("\x07"
                               "\x47\x00\x2C\x01\x01\x01\x01\x01"
                               "\x47\x00\x64\x00\x01\x01\x01\x01"
                               "\x3D\x00\x03\x00\x01\x01\x01\x01",
                               25));
  TB_FinishDepositeForm& w = Stock();
  const auto clickCell = [&](int k) { ui.ClickAt(w.Left + 40 + 230 * (k % 2) + 100, w.Top + 31 + 180 * (k / 2) + 70); };
  w.Tabs[7]->OnClick();
  clickCell(0);
  ASSERT_EQ(w.MergeSeq, 1);
  EXPECT_EQ(w.MergeCell, 0);
  w.Tabs[6]->OnClick();
  clickCell(0);
  EXPECT_EQ(notice.shown.back(), "\xB5L\xAAk\xA6X\xA8\xD6\xA6\xB9\xADx\xB3\xC6@3000");
  EXPECT_EQ(w.SelectedCell, -1);
  EXPECT_EQ(w.MergeCell, -1);
  EXPECT_EQ(w.MergeSeq, 1);
  EXPECT_EQ(w.MergeKind, 71);
  w.Tabs[7]->OnClick();
  EXPECT_EQ(w.MergeCell, 0);
  clickCell(1);
  ASSERT_FALSE(question.Question.empty());
  question.YesButton->DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(link.TakeOne(), std::string("\x2D\x0D\x01\x02\x47\x00", 6));
}

// A line-up edited in the window and submitted to the practice world: refused while it lacks a
// commander, accepted once the titles and troops are right.
TEST_F(DispatchTest, LineupEditedAndSubmittedToThePracticeWorld) {
  test::PracticeWorld world;
  world.Join(1);
  world.Receive(1, std::string("\x07\x04", 2), 1000);
  world.TakeOutbox();
  link.Take();
  const auto exchange = [&] {
    for (const std::string& m : link.Take()) world.Receive(1, m, 2000);
    for (auto& [client, m] : world.TakeOutbox())
      if (client == 1) rcv.Dispatch(m.code, m.payload);
  };
  Twb_OKCancelForm question;
  test::ScopedGlobal<Twb_OKCancelForm> questionScope{g_OKCancelForm, &question};
  // Before a war is declared the militia has none to go to: the world refuses the line-up and
  // the window stays shut.
  WarMenu_Dispatch(0);
  exchange();
  const std::string noWar(War_Text(WarTable::Lineup, test::PracticeWarPrep::kNoWarToJoin));
  EXPECT_EQ(notice2.shown, std::vector<std::string>{noWar + "@3000"});
  EXPECT_FALSE(g_DispatchAmyForm && g_DispatchAmyForm->Visible);
  // A war declared on Jinyang: the line-up opens on its side.
  world.Receive(1, std::string("\x65\x01\x02\x02\x19", 5), 1500);
  world.TakeOutbox();
  WarMenu_Dispatch(0);
  exchange();  // the line-up, then the finished stock and the horses it asks for
  exchange();
  ASSERT_NE(g_DispatchAmyForm, nullptr);
  TSe_DispatchAmyForm& w = W();
  ASSERT_TRUE(w.Visible);
  ASSERT_EQ(w.Lineup.size(), 4u);
  EXPECT_EQ(w.HorsesAvailable, test::PracticeWarPrep::kPracticeHorses);
  ASSERT_GE(Stock().CountWagons(), 1);

  const auto field = [&](int row, int column, int kindButton, int soldiers) {
    w.EditUnit(column + 10 * row);
    ASSERT_EQ(w.Page, 2);
    w.SelectTroopKind(kindButton);
    w.Sliders[3]->SetValue(soldiers);
    w.CapSoldiers();
    w.CommitUnitEdit();
    ASSERT_EQ(w.Page, 0) << notice.shown.back();
  };
  // Row 0 becomes the supply officer with a wagon; rows 1 and 2 infantry.
  w.CycleTitle(0);
  field(0, 0, 9, 100);
  field(1, 0, 1, 3000);
  field(2, 0, 1, 3000);
  field(3, 0, 1, 1000);
  // Without a commander the window refuses before anything is sent.
  link.Take();
  w.BottomButtonClick(1);
  EXPECT_EQ(w.StatusLine.substr(0, kNoCommander.size()), kNoCommander);
  EXPECT_TRUE(link.Take().empty());
  // Without a lord the first step past the supply officer falls back to officer.
  w.CycleTitle(1);
  EXPECT_EQ(w.TitleButtons[1]->Caption, kOfficer);
  w.CycleTitle(1);
  EXPECT_EQ(w.TitleButtons[1]->Caption, kCommander);
  w.CycleTitle(2);
  EXPECT_EQ(w.TitleButtons[2]->Caption, kStrategist);
  w.BottomButtonClick(1);
  ASSERT_FALSE(question.Question.empty()) << w.StatusLine;
  question.OnAnswer(true, question.A);
  exchange();
  EXPECT_TRUE(LineupSubmission.Accepted);
  ui.Tick();
  EXPECT_FALSE(w.Visible);
}

}  // namespace
}  // namespace dispatch_test
}  // namespace qel
