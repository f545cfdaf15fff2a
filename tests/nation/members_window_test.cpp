// The militia members window: the fifteen posts and their rank codes, the member list from the
// server's bytes, the sort orders of the sortable columns, and the appointments with the request
// they send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "gameui/modal_menu_form.h"
#include "handlers/msg_rcv_ctrl.h"
#include "panels/running_form.h"
#include "support/prompt_lines.h"
#include "support/scoped_global.h"
#include "ui/message_form.h"
#include "ui/scroll_button.h"
#include "nation/militia_members_form.h"
#include "nation/nation_tables.h"
#include "support/headless_ui.h"
#include "support/nation_scope.h"
#include "world/role.h"
#include "world/world_fixture.h"

namespace qel::test {
namespace members_window {
namespace {

struct Officer {
  std::string name;
  int rank, grade, classCode, title;
  std::string granted;
  int work;
  std::uint32_t merit;
};

// One entry of the member list (code 36 sub-code 6) as the server writes it.
std::string Entry(const Officer& o) {
  std::string s(1, static_cast<char>(o.name.size()));
  s += o.name;
  s += Msg({o.rank, o.grade, o.classCode, o.title});
  s += static_cast<char>(o.granted.size()) + o.granted;
  s += static_cast<char>(o.work);
  for (int k = 0; k < 4; ++k) s += static_cast<char>(o.merit >> (8 * k) & 0xFF);
  return s;
}

const std::vector<Officer> kOfficers = {
    {"Lead", 1, 1, 13, 20, "", 0, 9000}, {"Ann", 8, 3, 11, 5, "Guard", 2, 500}, {"Bo", 0, 5, 21, 0, "", 0, 700},
    {"Cy", 2, 4, 12, 9, "", 7, 300},     {"Di", 13, 2, 14, 3, "", 1, 700},      {"Ed", 6, 9, 31, 0, "", 0, 100},
};

class MembersWindowTest : public ::testing::Test {
 protected:
  MembersWindowTest() {
    role.MapNo = 2533;
    role.Name = "Lead";
    ui.handler.AddForm(&members);
    std::string list;
    for (const Officer& o : kOfficers) list += Entry(o);
    members.LoadMembers(list);
    CityFacilityLevel(5);
  }
  static void CityFacilityLevel(int level) { FacilityTable.at(1).Level = static_cast<std::uint8_t>(level); }
  std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (std::uint16_t i : members.DisplayOrder) names.push_back(members.Members[i].Name);
    return names;
  }
  int RowOf(const std::string& name) {
    for (int r = 1; r <= Ti_MilitiaMembersForm::kRowsPerPage; ++r)
      if (const int e = members.EntryAtRow(r); e >= 0 && members.Members[static_cast<std::size_t>(e)].Name == name) return r;
    return 0;
  }

  NationScope nation;
  HeadlessUi ui;
  WorldScope w;
  Tcs_Role& role = w.role;
  LinkCapture& link = w.link;
  Ti_MilitiaMembersForm members;
};

TEST_F(MembersWindowTest, TheFifteenPostsAndTheirRankCodes) {
  const int ranks[16] = {0, 8, 9, 10, 11, 12, 2, 3, 4, 5, 6, 7, 13, 14, 15, 16};
  for (int post = 1; post <= 15; ++post) {
    EXPECT_EQ(Ti_MilitiaMembersForm::PostRank(post), ranks[post]) << "post " << post;
    EXPECT_EQ(Ti_MilitiaMembersForm::PostOfRank(ranks[post]), post) << "post " << post;
  }
  for (int rank : {0, 1, 17, 255}) EXPECT_EQ(Ti_MilitiaMembersForm::PostOfRank(rank), 0) << "rank " << rank;
  for (int post : {0, 16}) EXPECT_EQ(Ti_MilitiaMembersForm::PostRank(post), 0);
  // The list fills the posts by rank code; the leader and the plain officers hold none.
  EXPECT_EQ(members.PostName(1), "Ann");
  EXPECT_EQ(members.PostName(6), "Cy");
  EXPECT_EQ(members.PostName(12), "Di");
  EXPECT_EQ(members.PostName(10), "Ed");
  for (int post : {2, 3, 4, 5, 7, 8, 9, 11, 13, 14, 15}) EXPECT_EQ(members.PostName(post), "") << "post " << post;
}

// The member list from its bytes: an entry without a name takes no row, two holders of one rank
// leave the later in the post; a cut entry or an overlong name is refused and the old list stays.
TEST_F(MembersWindowTest, TheMemberListFromTheServersBytes) {
  EXPECT_EQ(members.RowCount, 6);
  EXPECT_EQ(members.Members[1].GrantedTitle, "Guard");
  EXPECT_EQ(members.Members[1].Merit, 500);
  EXPECT_EQ(members.WorkingRanks, Msg({1, 8, 0, 2, 13, 6}));
  members.LoadMembers(Entry({"X", 2, 1, 1, 1, "", 0, 1}) + Entry({"", 3, 1, 1, 1, "", 0, 1}) + Entry({"Y", 2, 1, 1, 1, "", 0, 1}));
  EXPECT_EQ(members.RowCount, 2);
  EXPECT_EQ(members.PostName(6), "Y");
  const std::string whole = Entry({"Z", 0, 1, 1, 1, "", 0, 1});
  EXPECT_THROW(members.LoadMembers(whole.substr(0, whole.size() - 1)), ReadError);
  EXPECT_THROW(members.LoadMembers(Entry({std::string(17, 'n'), 0, 1, 1, 1, "", 0, 1})), ReadError);
  EXPECT_EQ(members.RowCount, 2);
}

// Each sortable column orders by its key, equal keys keeping their list order; the same column
// again reverses the order exactly, and a new column keeps the direction it finds.
TEST_F(MembersWindowTest, TheSortOrders) {
  struct Case {
    int column;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {1, {"Lead", "Ann", "Cy", "Ed", "Di", "Bo"}},  // 頭目 參軍 司馬 司農 典農 部將
      {2, {"Lead", "Di", "Ann", "Cy", "Bo", "Ed"}},
      {3, {"Ann", "Cy", "Lead", "Di", "Bo", "Ed"}},
      {4, {"Bo", "Ed", "Di", "Ann", "Cy", "Lead"}},
      {6, {"Lead", "Bo", "Ed", "Di", "Ann", "Cy"}},
      {7, {"Ed", "Cy", "Ann", "Bo", "Di", "Lead"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("column " + std::to_string(c.column));
    members.SortAscending = 1;
    members.LastSortColumn = 0;
    members.Sort(c.column);
    EXPECT_EQ(Order(), c.order);
    members.Sort(c.column);
    EXPECT_EQ(Order(), std::vector<std::string>(c.order.rbegin(), c.order.rend()));
  }
  // Descending still: a new column comes reversed at its first click.
  members.Sort(2);
  EXPECT_EQ(Order(), (std::vector<std::string>{"Ed", "Bo", "Cy", "Ann", "Di", "Lead"}));
}

// An appointment: the officer leaves his old post, the one who held the chosen post falls back to
// a plain officer, and OK sends the posts with a name in post order; below camp level 4 the 典農
// and 靈台 posts stay empty.
TEST_F(MembersWindowTest, AppointmentsAndTheirRequest) {
  members.SetMode(2);
  members.SetVisible(true);
  ui.Frame();
  EXPECT_EQ(RowOf("Lead"), 0);  // the leader takes no row here
  members.SelectPost(Ti_MilitiaMembersForm::kPostTag + 6);
  members.RowClicked(RowOf("Ann"));
  EXPECT_EQ(members.PostName(6), "Ann");
  EXPECT_EQ(members.PostName(1), "");
  EXPECT_EQ(members.WorkingRanks, Msg({1, 2, 0, 0, 13, 6}));
  // A camp below level 4: the 靈台 post stays empty.
  CityFacilityLevel(3);
  members.SelectPost(Ti_MilitiaMembersForm::kPostTag + 14);
  members.RowClicked(RowOf("Bo"));
  EXPECT_EQ(members.PostName(14), "");
  members.SendAppointments();
  EXPECT_EQ(link.Take(), (std::vector<std::string>{Msg({11, 12, 2, 3}) + "Ann" + Msg({6, 2}) + "Ed" + Msg({13, 2}) + "Di"}));
  EXPECT_FALSE(members.Visible);
  // No post named: the request alone.
  for (int post = 1; post <= 15; ++post) members.ClearPost(Ti_MilitiaMembersForm::kPostTag + post);
  members.SendAppointments();
  EXPECT_EQ(link.Take(), (std::vector<std::string>{Msg({11, 12})}));
}

// The heir view: the candidates the server names may be chosen, at 30 action points, after a
// question; the server's confirmation is told on the prompt line and to the militia.
TEST_F(MembersWindowTest, TheHeirIsChosenFromTheCandidatesAndAnnounced) {
  Ti_ModalMenuForm prompt;
  Twb_MessageForm box;
  Tk_RunningForm running;
  ScopedGlobal<Ti_ModalMenuForm> promptScope{g_ModalMenuForm, &prompt};
  ScopedGlobal<Twb_MessageForm> boxScope{g_MessageForm, &box};
  ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  ScopedGlobal<Ti_MilitiaMembersForm> membersScope{g_MilitiaMembersForm, &members};
  Tcs_MsgRcvCtrl rcv;
  rcv.Dispatch(12, Msg({27, 1}) + "Ann,Cy");
  ASSERT_TRUE(members.Visible);
  EXPECT_EQ(members.ViewMode, 5);
  ui.Frame();
  // Bo is no candidate: his row is greyed, without a hover highlight, and does nothing.
  EXPECT_EQ(members.RowLabels[static_cast<std::size_t>(RowOf("Bo"))]->Highlight, 0);
  EXPECT_EQ(members.RowLabels[static_cast<std::size_t>(RowOf("Cy"))]->Highlight, 1);
  role.ActionPoints = 30;
  members.RowClicked(RowOf("Bo"));
  EXPECT_FALSE(prompt.Visible);
  members.RowClicked(RowOf("Cy"));
  ASSERT_TRUE(prompt.Visible);
  EXPECT_NE(prompt.MessageLabel->Caption.find("Cy"), std::string::npos);
  prompt.OkButton->OnPress(0);
  EXPECT_EQ(link.Take(), (std::vector<std::string>{Msg({11, 23, 2}) + "Cy"}));
  EXPECT_FALSE(members.Visible);
  rcv.Dispatch(12, Msg({28}));
  // 你封Cy為繼承者。 / Cy成為下任繼承者
  EXPECT_EQ(TakePromptLines(running), (std::vector<std::string>{"\xA7" "A\xAB\xCA" "Cy\xAC\xB0\xC4~\xA9\xD3\xAA\xCC\xA1" "C"}));
  const std::vector<std::string> chat = link.Take();
  ASSERT_EQ(chat.size(), 1u);
  EXPECT_NE(chat[0].find("Cy\xA6\xA8\xAC\xB0\xA4U\xA5\xF4\xC4~\xA9\xD3\xAA\xCC"), std::string::npos);
  // With 29 action points a click closes the view with the refusal.
  members.SetVisible(true);
  role.ActionPoints = 29;
  members.RowClicked(RowOf("Ann"));
  EXPECT_FALSE(members.Visible);
  EXPECT_EQ(box.Caption, "\xA7" "A\xAA\xBA\xA6\xE6\xB0\xCA\xA4O\xA4\xA3\xA8\xAC");
  EXPECT_TRUE(link.Take().empty());
}

// A list longer than a page scrolls by the wheel, the buttons and the thumb, which follow one
// another; the posts' thumb stands at the end of the page shown.
TEST_F(MembersWindowTest, TheThumbsFollowTheListAndThePosts) {
  std::string list;
  for (int i = 0; i < 20; ++i) list += Entry({"M" + std::to_string(i), 0, 5, 11, 0, "", 0, 100});
  members.LoadMembers(list);
  members.SetVisible(true);
  members.Scroll(3);
  EXPECT_EQ(members.ScrollTop, 3);
  EXPECT_EQ(members.ListThumb->Top, Ti_MilitiaMembersForm::kThumbTop + 207 * 3 / 8);
  members.Scroll(10);
  EXPECT_EQ(members.ScrollTop, 8);
  EXPECT_EQ(members.ListThumb->Top, Ti_MilitiaMembersForm::kThumbBottom);
  members.ListThumb->Top = Ti_MilitiaMembersForm::kThumbTop + 207 / 2;
  members.ScrollFromThumb();
  EXPECT_EQ(members.ScrollTop, 3);  // 8 x 103 / 207
  members.SetMode(2);
  members.PostRows = 15;
  members.SetPostsPage(0);
  EXPECT_EQ(members.PostsThumb->Top, Ti_MilitiaMembersForm::kThumbBottom);
  members.SetPostsPage(1);
  EXPECT_EQ(members.PostsThumb->Top, Ti_MilitiaMembersForm::kThumbTop);
}

// In the appointment view a wheel turn pages the posts while the pointer stands at screen x 300 or
// left of it, and scrolls the list right of it (window x 231 is still left of the list).
TEST_F(MembersWindowTest, TheWheelPagesThePostsUpToScreenX300) {
  std::string list;
  for (int i = 0; i < 20; ++i) list += Entry({"M" + std::to_string(i), 0, 5, 11, 0, "", 0, 100});
  members.LoadMembers(list);
  members.SetMode(2);
  members.SetVisible(true);
  const int y = members.Top + 70;
  auto wheelAt = [&](int x, int notches) {
    ui.Move(x, y);
    ui.Frame();
    ui.Wheel(notches);
  };
  wheelAt(300, -1);
  EXPECT_EQ(members.PostsPage, 0);
  EXPECT_EQ(members.ScrollTop, 0);
  wheelAt(301, -1);
  EXPECT_EQ(members.ScrollTop, 1);
  wheelAt(301, 1);
  EXPECT_EQ(members.ScrollTop, 0);
  EXPECT_EQ(members.PostsPage, 0);
  wheelAt(300, 1);
  EXPECT_EQ(members.PostsPage, 1);
}

// Showing the window shows all its controls: the appointment's arrows, thumb and OK stay hidden in
// the other views, and come with the appointment view.
TEST_F(MembersWindowTest, OnlyTheAppointmentViewShowsThePostsControls) {
  members.SetMode(1);
  members.SetVisible(true);
  ui.Frame();
  for (const Twb_GrBasic* c : {static_cast<Twb_GrBasic*>(members.PostsUp), static_cast<Twb_GrBasic*>(members.PostsDown),
                               static_cast<Twb_GrBasic*>(members.PostsThumb), static_cast<Twb_GrBasic*>(members.OkButton)})
    EXPECT_FALSE(c->Visible);
  EXPECT_TRUE(members.ListUp->Visible);
  members.SetMode(2);
  ui.Frame();
  EXPECT_TRUE(members.PostsUp->Visible);
  EXPECT_TRUE(members.OkButton->Visible);
}

// The window belongs to the camp: outside it puts itself away and forgets the list.
TEST_F(MembersWindowTest, OutsideTheCampTheWindowGoesAndForgetsTheList) {
  members.SetVisible(true);
  role.MapNo = 140;
  ui.Frame();
  ui.Tick();
  EXPECT_FALSE(members.Visible);
  EXPECT_TRUE(members.Members.empty());
}

}  // namespace
}  // namespace members_window
}  // namespace qel::test
