// The troop dispatch window's request page: the support list of the war answers read from their
// bytes, officers asked of militias and sent once to the practice world, the refusals of a request
// that asks for nobody or too many, the saved request list written from a preview and preselecting
// the next page; a supporter's side list and refusal, the locked line-up's question, the list thumb
// and the event's troops-led query.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/byte_io.h"
#include "events/event_manager.h"
#include "handlers/msg_rcv_ctrl.h"
#include "panels/panel_fixtures.h"
#include "platform/paths.h"
#include "support/headless_ui.h"
#include "support/link_capture.h"
#include "support/practice_war_prep.h"
#include "support/practice_world.h"
#include "support/scoped_global.h"
#include "support/temp_install.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/editor.h"
#include "ui/ok_cancel_form.h"
#include "ui/scroll_button.h"
#include "war/war_ctrl.h"
#include "warprep/dispatch_amy_form.h"
#include "warprep/lineup_answers.h"
#include "warprep/pre_organize.h"
#include "warprep/war_menu.h"
#include "world/world_fixture.h"

namespace qel {
namespace dispatch_requests_test {
namespace {

const std::string kTooMany = "\xBD\xD0\xA8" "D\xA4\xE4\xB4\xA9\xA4H\xBC\xC6\xB9L\xA6h";  // 請求支援人數過多
const std::string kNeedCount = "\xBD\xD0\xA8" "D\xA4\xE4\xB4\xA9\xA5\xB2\xB6\xB7\xAB\xFC\xA9w\xA4H\xBC\xC6";  // 請求支援必須指定人數
const std::string kSupportSent = "\xA4\xE4\xB4\xA9\xA6W\xB3\xE6\xA4w\xA6\xA8\xA5\x5C\xB0" "e\xA5X";  // 支援名單已成功送出
const std::string kNobodyAsked = "\xB5L\xA4H\xA6V\xA7" "A\xADn\xA8" "D\xA4\xE4\xB4\xA9";  // 無人向你要求支援
const std::string kLineupSaved = "\xA5\x58\xBE\xD4\xA6\x57\xB3\xE6\xC0\x78\xA6\x73\xA6\xA8\xA5\x5C";  // 出戰名單儲存成功
const std::string kChooseMilitia =
    "\xBD\xD0\xBF\xEF\xBE\xDC\xBD\xD0\xA8" "D\xA4\xE4\xB4\xA9\xAA\xBA\xB8q\xABi\xADx\xA1" "A\xA8\xC3\xAB\xFC\xA9\xFA\xBB\xDD\xA8" "D\xAA\xBA\xAAZ\xB1N\xA4H\xBC\xC6";  // 請選擇請求支援的義勇軍，並指明需求的武將人數
const std::string kListSaved = "\xC0x\xA6s\xA6W\xB3\xE6\xA6\xA8\xA5\x5C";  // 儲存名單成功
const std::string kListNotSaved = "\xC0x\xA6s\xA6W\xB3\xE6\xA5\xA2\xB1\xD1";  // 儲存名單失敗
const std::string kNowLeading = "\xB2{\xA6" "b\xAA\xBA\xB1" "a\xA7L\xB6q\xACO";  // 現在的帶兵量是

void Str8(ByteWriter& w, const std::string& s) {
  w.U8(static_cast<std::uint8_t>(s.size()));
  w.Append(s);
}

// Group 3 sub 5 sub-sub 1: the largest request and rows of (id, city, requested, count).
std::string SupportListBytes(int limit, const std::vector<std::array<int, 4>>& rows, int count = -1) {
  ByteWriter w;
  w.U8(5);
  w.U8(1);
  w.U8(static_cast<std::uint8_t>(limit));
  w.U16(static_cast<std::uint16_t>(count >= 0 ? count : static_cast<int>(rows.size())));
  for (const auto& r : rows) {
    w.U8(1);
    w.U16(static_cast<std::uint16_t>(r[0]));
    Str8(w, "M" + std::to_string(r[0]));
    w.U8(static_cast<std::uint8_t>(r[1]));
    w.U8(static_cast<std::uint8_t>(r[2]));
    w.U8(static_cast<std::uint8_t>(r[3]));
  }
  return w.TakeString();
}

class RequestTest : public ::testing::Test {
 protected:
  RequestTest() {
    Path_SetUserDataFolder(data.Root() + "user/");
    DispatchAmy_Mode = 1;
    scope.role.MilitiaPost = 1;
  }
  ~RequestTest() override {
    DispatchAmy_Free();
    DispatchAmy_Mode = 0;
    DispatchAmy_CapacityQuery = 0;
    Path_SetUserDataFolder("");
  }
  TSe_DispatchAmyForm& W() { return *g_DispatchAmyForm; }
  void Rcv(const std::string& group3) { rcv.Dispatch(101, std::string("\x03", 1) + group3); }
  // A main attacker's window on its request page with the given support list.
  void OpenWithSupportList(int limit, const std::vector<std::array<int, 4>>& rows) {
    TSe_DispatchAmyForm& w = DispatchAmy_Create();
    w.ResetLists(1, 3);
    w.OpenLineup();
    Rcv(SupportListBytes(limit, rows));
    w.ShowPage(3);
    link.Take();
  }
  // Ticks a row and types its count.
  void Ask(int row, const std::string& count) {
    W().ToggleRowCheck(row);
    W().CountEditors[static_cast<std::size_t>(row)]->SetText(count);
  }

  test::TempInstall data;
  test::HeadlessUi ui;
  test::WorldScope scope;
  test::LinkCapture& link = scope.link;
  std::unique_ptr<Tcs_WarCtrl> war = std::make_unique<Tcs_WarCtrl>();
  test::ScopedGlobal<Tcs_WarCtrl> warScope{g_WarCtrl, war.get()};
  test::RecordingNotice notice;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  test::RecordingNotice notice2;
  test::ScopedGlobal<TShortMsgForm> notice2Scope{g_ShortMsgForm2, &notice2};
  Twb_OKCancelForm question;
  test::ScopedGlobal<Twb_OKCancelForm> questionScope{g_OKCancelForm, &question};
  Tcs_MsgRcvCtrl rcv;
};

TEST_F(RequestTest, SupportAnswersReadFromTheirBytes) {
  TSe_DispatchAmyForm& w = DispatchAmy_Create();
  w.ResetLists(1, 3);
  // Rows without a militia or a city are skipped; the largest request stays within 47.
  Rcv(SupportListBytes(60, {{0, 3, 0, 0}, {5, 0, 0, 0}, {6, 7, 0, 0}, {8, 9, 0, 0}}));
  ASSERT_EQ(w.SupportList.size(), 2u);
  EXPECT_EQ(w.SupportList[0].MilitiaId, 6);
  EXPECT_EQ(w.SupportList[1].Name, "M8");
  EXPECT_EQ(w.MaxSupport, 47);
  EXPECT_EQ(w.SentFlag, 0);
  // A list reporting earlier requests makes the page read-only with their total.
  w.ResetLists(1, 3);
  Rcv(SupportListBytes(20, {{6, 7, 1, 3}, {8, 9, 1, 4}, {10, 11, 0, 0}}));
  EXPECT_EQ(w.SentFlag, 1);
  EXPECT_EQ(w.SentTotal, 7);
  EXPECT_EQ(w.SupportCommitted, (std::vector<std::uint8_t>{1, 1, 0}));
  // More rows than the payload holds fill nothing.
  w.ResetLists(1, 3);
  Rcv(SupportListBytes(20, {{6, 7, 0, 0}}, 500));
  EXPECT_TRUE(w.SupportList.empty());
  // The refusal's answers and the candidates of a preview.
  Rcv(std::string("\x05\x03\x03", 3));
  EXPECT_EQ(notice2.shown.back(), kNobodyAsked + "@6000");  // the box that stays over the war map
  // The main side's saved line-up is told in that box too.
  notice.shown.clear();
  Rcv(std::string("\x02\x01", 2));
  EXPECT_EQ(notice2.shown.back(), kLineupSaved + "@2000");
  EXPECT_TRUE(notice.shown.empty());
  ByteWriter c;
  c.U8(5), c.U8(4), c.U8(1), c.U8(0), c.U16(3);
  for (int id : {4, 0, 9}) {
    c.U8(2), c.U16(static_cast<std::uint16_t>(id));
    Str8(c, "C");
    c.U8(id == 9 ? 0 : 12);
  }
  Rcv(c.TakeString());
  ASSERT_EQ(w.Candidates.size(), 1u);
  EXPECT_EQ(w.Candidates[0].MilitiaId, 4);
}

TEST_F(RequestTest, RefusedRequestsSendNothing) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> asked;  // row, typed count
    std::string notice;
  };
  const Case cases[] = {
      {"above the largest request", {{0, "12"}, {1, "9"}}, kTooMany},
      {"no militia chosen", {}, kChooseMilitia},
  };
  for (const Case& c : cases) {
    OpenWithSupportList(20, {{6, 7, 0, 0}, {8, 9, 0, 0}});
    notice.shown.clear();
    for (const auto& [row, count] : c.asked) Ask(row, count);
    W().ConfirmPage();
    ASSERT_FALSE(notice.shown.empty()) << c.name;
    EXPECT_EQ(notice.shown.back(), c.notice + "@5000") << c.name;
    EXPECT_TRUE(question.Question.empty()) << c.name;
    EXPECT_TRUE(link.Take().empty()) << c.name;
    EXPECT_EQ(W().SentFlag, 0) << c.name;
  }
  // A committed militia without a count is refused at sending with its reason.
  OpenWithSupportList(20, {{6, 7, 0, 0}});
  W().SupportCommitted = {1};
  W().SendSupportRequest();
  EXPECT_EQ(W().StatusLine, kNeedCount);
  EXPECT_TRUE(link.Take().empty());
}

// A count changed in the view of the chosen militias is kept when the view is left; a typed "0"
// changes nothing.
TEST_F(RequestTest, ACountChangedInTheViewIsKept) {
  OpenWithSupportList(20, {{6, 7, 0, 0}, {8, 9, 0, 0}, {10, 11, 0, 0}});
  Ask(0, "3");
  Ask(2, "4");
  W().ViewChosen();
  ASSERT_EQ(W().ViewMode, 1);
  ASSERT_EQ(W().ViewList, (std::vector<std::size_t>{0, 2}));
  ASSERT_TRUE(W().Checks[1]->IsChecked());
  W().CountEditors[0]->SetText("0");
  W().CountEditors[0]->OnEnter();
  EXPECT_EQ(W().SupportList[0].Count, 3);
  W().CountEditors[1]->SetText("6");  // the second row of the view: the third militia
  W().ViewChosen();
  EXPECT_EQ(W().ViewMode, 0);
  EXPECT_EQ(W().SupportChosen[0], 1);
  EXPECT_EQ(W().SupportList[0].Count, 3);
  EXPECT_EQ(W().SupportList[2].Count, 6);
  EXPECT_EQ(W().RequestedTotal, 9);
}

// In the view of the chosen militias, a tick changed leaves the rows past them empty; the rows of
// the view that are not ticked read "0".
TEST_F(RequestTest, TheViewKeepsTheRowsPastItsMilitiasEmpty) {
  OpenWithSupportList(20, {{6, 7, 0, 0}, {8, 9, 0, 0}, {10, 11, 0, 0}});
  Ask(0, "3");
  Ask(2, "4");
  W().ViewButton->OnClick();
  ASSERT_EQ(W().ViewList, (std::vector<std::size_t>{0, 2}));
  W().Checks[1]->DoLeftButtonDown(0, 0, 0);
  EXPECT_FALSE(W().Checks[1]->IsChecked());
  EXPECT_EQ(W().CountEditors[0]->GetText(), "3");
  EXPECT_EQ(W().CountEditors[1]->GetText(), "0");
  for (std::size_t k = 2; k < W().CountEditors.size(); ++k) EXPECT_EQ(W().CountEditors[k]->GetText(), "") << k;
  // Outside the view every unticked row reads "0", past the list too.
  W().ViewButton->OnClick();
  ASSERT_EQ(W().ViewMode, 0);
  W().Checks[1]->DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(W().CountEditors[1]->GetText(), "");
  EXPECT_EQ(W().CountEditors[2]->GetText(), "0");
  EXPECT_EQ(W().CountEditors[5]->GetText(), "0");
}

// The practice militia asks two militias of the world for officers: the request goes out once,
// the own line-up keeps the places left, and a new opening shows the request as sent.
TEST_F(RequestTest, SupportAskedOfThePracticeWorld) {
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
  world.Receive(1, std::string("\x65\x01\x02\x02\x19", 5), 1500);  // a war declared on Jinyang
  world.TakeOutbox();
  WarMenu_Dispatch(0);
  exchange();
  exchange();
  TSe_DispatchAmyForm& w = W();
  ASSERT_TRUE(w.BottomButtons[0]->Visible);
  w.BottomButtonClick(0);
  ASSERT_EQ(w.Page, 3);
  exchange();
  ASSERT_EQ(w.SupportList.size(), 4u);
  EXPECT_EQ(w.MaxSupport, test::PracticeWarPrep::kLargestRequest);
  Ask(0, "3");
  Ask(1, "4");
  // Ticking the second militia leaves the first one's count open to typing; unticked rows are not.
  EXPECT_TRUE(w.CountEditors[0]->Enabled);
  EXPECT_TRUE(w.CountEditors[1]->Enabled);
  EXPECT_FALSE(w.CountEditors[2]->Enabled);
  w.CountRequested(true);
  EXPECT_EQ(w.RequestedTotal, 7);
  w.ConfirmPage();
  ASSERT_FALSE(question.Question.empty());
  question.OnAnswer(true, question.A);
  const std::vector<std::string> sent = link.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x65\x03\x06\x02\x02\x01\x01\x00\x03\x01\x02\x00\x04", 13));
  EXPECT_EQ(w.GeneralLimit, 43);
  EXPECT_EQ(w.Page, 0);
  // The practice members are not online: their rows take the second colour.
  EXPECT_EQ(w.RowOffline[0], 1);
  for (const std::string& m : sent) world.Receive(1, m, 2000);
  for (auto& [client, m] : world.TakeOutbox())
    if (client == 1) rcv.Dispatch(m.code, m.payload);
  EXPECT_EQ(notice.shown.back(), kSupportSent + "@3000");
  // Sent once: the page is read-only.
  w.ShowPage(3);
  w.ToggleRowCheck(2);
  EXPECT_EQ(w.SupportChosen[2], 0);
  // The next opening's list reports the request.
  w.CloseForm();
  ui.Tick();
  WarMenu_Dispatch(0);
  exchange();
  exchange();
  w.BottomButtonClick(0);
  exchange();
  EXPECT_EQ(w.SentFlag, 1);
  EXPECT_EQ(w.SentTotal, 7);
  EXPECT_FALSE(w.OkButton->Visible);
}

TEST_F(RequestTest, SavedRequestListFromAPreviewPreselectsThePage) {
  // A preview's candidates, two chosen and saved.
  DispatchAmy_Mode = 2;
  TSe_DispatchAmyForm& w = DispatchAmy_Create();
  w.ReferenceOpening = 1;
  w.ResetLists(6, 0);
  w.OpenLineup();
  w.ShowPage(3);
  EXPECT_EQ(link.Take().back(), std::string("\x65\x03\x06\x04", 4));
  for (int id : {3, 7, 9}) w.AddCandidate(1, static_cast<std::uint16_t>(id), 4, "C");
  w.ShowRequestRows(0);
  EXPECT_FALSE(w.CountEditors[0]->Enabled);  // nothing to type in a preview
  w.ToggleRowCheck(0);
  w.ToggleRowCheck(2);
  // A save the disk refuses is told and leaves the window as it was.
  data.Write("user/PreOrganize.sav/held", "");
  w.ConfirmPage();
  question.OnAnswer(true, question.A);
  EXPECT_EQ(notice.shown.back(), kListNotSaved + "@5000");
  EXPECT_TRUE(w.Visible);
  EXPECT_EQ(w.Page, 3);
  std::filesystem::remove_all(data.Root() + "user/PreOrganize.sav");
  w.ConfirmPage();
  question.OnAnswer(true, question.A);
  EXPECT_EQ(data.Read("user/PreOrganize.sav"), std::string("\x03\x00\x09\x00", 4));
  EXPECT_EQ(notice.shown.back(), kListSaved + "@5000");
  ui.Tick();
  EXPECT_FALSE(w.Visible);
  // The main side's next page: saved 3 and 9 in a list of 3, 9 preselect both with one officer each.
  DispatchAmy_Mode = 1;
  w.ReferenceOpening = 0;
  w.ResetLists(1, 3);
  w.CloseForm();
  w.OpenLineup();
  Rcv(SupportListBytes(20, {{3, 4, 0, 0}, {5, 4, 0, 0}, {9, 4, 0, 0}}));
  EXPECT_EQ(w.SupportCommitted, (std::vector<std::uint8_t>{1, 0, 1}));
  EXPECT_EQ(w.RequestedTotal, 2);
  // A damaged file is set aside and not applied.
  data.Write("user/PreOrganize.sav", std::string("\x03\x00\x09", 3));
  w.ResetLists(1, 3);
  w.CloseForm();
  Rcv(SupportListBytes(20, {{3, 4, 0, 0}}));
  EXPECT_EQ(w.SupportCommitted, (std::vector<std::uint8_t>{0}));
  EXPECT_TRUE(data.Exists("user/PreOrganize.sav.bad"));
}

TEST_F(RequestTest, ASupporterAskedByBothSidesChoosesOneOrRefuses) {
  TSe_DispatchAmyForm& w = DispatchAmy_Create();
  w.ResetLists(5, 3);
  w.SetSupportLimits(4, 2);
  w.OpenLineup();
  EXPECT_TRUE(w.SideButton->Visible);
  EXPECT_TRUE(w.RefuseButton->Visible);
  EXPECT_EQ(w.SidePrompt, 1);
  EXPECT_EQ(w.SideListEntry, 0);  // the drop-down shows the attack's entry first
  // Three members chosen on page 1, then the defence side with its quota of two.
  w.SetMemberCount(3);
  for (std::uint32_t id : {11u, 12u, 13u}) {
    TLineupGeneral g;
    g.GeneralId = id;
    w.AddMemberGeneral(g);
  }
  w.ShowPage(1);
  for (int r = 0; r < 3; ++r) w.ToggleRowCheck(r);
  EXPECT_EQ(w.Chosen, (std::vector<std::uint8_t>{1, 1, 1}));
  const Twb_Point p = w.ScreenPos();
  w.DoLeftButtonUp(0, p.x + 300, p.y + 60);  // the strip opens the list
  EXPECT_EQ(w.SideListOpen, 1);
  EXPECT_EQ(w.SidePrompt, 0);
  w.DoLeftButtonUp(0, p.x + 300, p.y + 88);  // its second row: defence
  EXPECT_EQ(w.SideByte, 0);
  EXPECT_EQ(w.SideListEntry, 1);
  EXPECT_EQ(w.CurrentQuota, 2);
  EXPECT_EQ(w.Chosen, (std::vector<std::uint8_t>{1, 1, 0}));
  EXPECT_EQ(w.SupportSide(), 2);
  // Back to the attack's four: all three join the line-up; the defence's two then leave only
  // the first two in it.
  w.DoLeftButtonUp(0, p.x + 300, p.y + 60);
  w.DoLeftButtonUp(0, p.x + 300, p.y + 72);
  EXPECT_EQ(w.CurrentQuota, 4);
  w.ToggleRowCheck(2);
  w.ConfirmPage();
  ASSERT_EQ(w.Page, 0);
  EXPECT_EQ(w.Lineup.size(), 3u);
  EXPECT_FALSE(w.SideButton->Visible);  // the side list has been opened: the strip alone opens it
  w.DoLeftButtonUp(0, p.x + 300, p.y + 60);
  w.DoLeftButtonUp(0, p.x + 300, p.y + 88);
  EXPECT_EQ(w.Committed, (std::vector<std::uint8_t>{1, 1, 0}));
  ASSERT_EQ(w.Lineup.size(), 2u);
  EXPECT_EQ(w.Lineup[1].GeneralId, 12u);
  EXPECT_EQ(w.SupportSide(), 2);
  // Refusing the defence's request.
  link.Take();
  w.AskRefuseSupport();
  question.OnAnswer(true, question.A);
  EXPECT_EQ(link.TakeOne(), std::string("\x65\x03\x06\x03\x02", 5));
}

TEST_F(RequestTest, LockedLineupAsksOutsideTheDispatch) {
  DispatchAmy_Mode = 2;
  TSe_DispatchAmyForm& w = DispatchAmy_Create();
  w.ReferenceOpening = 1;
  w.ResetLists(6, 0);
  Rcv(std::string("\x08\x01\x01", 3));
  ASSERT_EQ(w.Locked, 1);
  w.OpenLineup();
  ASSERT_FALSE(question.Question.empty());
  EXPECT_FALSE(w.BottomButtons[1]->Visible);
  question.OnAnswer(false, question.A);
  ui.Tick();
  EXPECT_FALSE(w.Visible);
}

// The thumb follows the page's list: ten members leave no range to scroll, twenty move it a tenth
// of its rail a row.
TEST_F(RequestTest, TheThumbFollowsTheList) {
  TSe_DispatchAmyForm& w = DispatchAmy_Create();
  w.ResetLists(1, 3);
  w.OpenLineup();
  for (std::size_t n : {10u, 20u}) {
    w.SetMemberCount(n);
    for (std::uint32_t id = 1; id <= n; ++id) {
      TLineupGeneral g;
      g.GeneralId = id;
      w.AddMemberGeneral(g);
    }
    w.ShowPage(1);
    w.ScrollDown();
    EXPECT_EQ(w.Positions[1], n == 10 ? 0 : 1) << n;
    EXPECT_EQ(w.Thumb->Top, n == 10 ? TSe_DispatchAmyForm::kThumbMin : TSe_DispatchAmyForm::kThumbMin + 20) << n;
  }
}

// The game master's troops-led query: the war support list request, answered with the soldiers led
// and the capacity, and no window filled.
TEST_F(RequestTest, TroopsLedQueryOfTheEvent) {
  test::PracticeWorld world;
  world.Join(1);
  world.TakeOutbox();
  link.Take();
  Tok_eventManager events;
  test::ScopedGlobal<Tok_eventManager> eventsScope{g_EventManager, &events};
  EXPECT_FALSE(events.SendDirectRequest(204));
  const std::vector<std::string> sent = link.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x65\x03\x09\x01", 4));
  world.Receive(1, sent[0], 2000);
  for (auto& [client, m] : world.TakeOutbox())
    if (client == 1) rcv.Dispatch(m.code, m.payload);
  EXPECT_EQ(DispatchAmy_CapacityQuery, 0);
  EXPECT_EQ(notice.shown.back(), kNowLeading + "5000\r\xB3\xCC\xA4j\xAA\xBA\xB1" "a\xA7L\xB6q\xAC" "O6000@5000");
  ASSERT_NE(g_DispatchAmyForm, nullptr);
  EXPECT_TRUE(g_DispatchAmyForm->Lineup.empty());
}

// The count editors' picture is their caret: nothing of it stands beside the editors, where the
// rows' text runs (a background drawn ten pixels left of each editor put its first column there).
TEST_F(RequestTest, TheCountEditorsDrawNoLineBesideThem) {
  constexpr std::uint16_t kCaret = 0x07E0;
  test::HeadlessUi::Picture caret{"cb3", 150, 22, std::vector<std::uint16_t>(150 * 22, 0)};
  for (int y = 0; y < 22; ++y) caret.pixels[static_cast<std::size_t>(y * 150)] = kCaret;
  ui.UsePictures({caret});
  OpenWithSupportList(20, {{6, 7, 0, 0}, {8, 9, 0, 0}});
  ui.Frame();
  const Twb_Point p = W().ScreenPos();
  for (int r = 0; r < 10; ++r)
    for (int x = 425; x < 439; ++x) EXPECT_NE(ui.Pixel(p.x + x, p.y + 152 + 24 * r), kCaret) << r << " " << x;
  EXPECT_EQ(W().CountEditors[0]->CaretPicId, ui.PicId("cb3"));
}

}  // namespace
}  // namespace dispatch_requests_test
}  // namespace qel
