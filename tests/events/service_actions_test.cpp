// The service rows (code 37) and the direct requests (code 40) of an event step: what each kind
// sends or shows, the refusals that stop the step, and that neither counts as a server action.
#include <gtest/gtest.h>

#include "events/event_manager.h"
#include "events/service_texts.h"
#include "handlers/msg_rcv_ctrl.h"
#include "nation/country_form.h"
#include "nation/function_form.h"
#include "nation/nation_tables.h"
#include "net/event_camp_wait.h"
#include "net/msg_sender.h"
#include "panels/running_form.h"
#include "pets/pet_data.h"
#include "pets/pets_handle.h"
#include "pets/sega_form.h"
#include "pets/sr_forms.h"
#include "support/headless.h"
#include "support/headless_ui.h"
#include "support/link_capture.h"
#include "support/nation_scope.h"
#include "support/practice_steeds.h"
#include "support/scoped_global.h"
#include "trade/bank_main_form.h"
#include "trade/bank_texts.h"
#include "trade/wedding_hall_form.h"
#include "trade/wedding_letters.h"
#include "ui/ex_button.h"
#include "ui/info_and_input_form.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {
namespace {

using test::ScopedGlobal;
namespace st = service_text;

struct RecordedNotice : TShortMsgForm {
  void ShowMessage(const std::string& text, int durationMs, bool) override {
    shown = text + "|" + std::to_string(durationMs);
  }
  std::string shown;
};

class ServiceActionsTest : public ::testing::Test {
 protected:
  ServiceActionsTest() {
    link.commute().ApplyKeyBlock(std::string("\x05\x09\x0b\x03\x11\x07\x02\x0d\x13\x17", 10));
    events.Events = {TEventRow{.id = 496000, .tableSet = 2}, TEventRow{.id = 496999, .tableSet = 2}};
    role.SetCharNo(kOwn);
  }
  ~ServiceActionsTest() override { SRForms_FreeAll(); }
  // The own war steed as the server tells of it: 0 none (it went, 75/1/3), 1 its record at the
  // owner's side (75/1/1), 2 a record whose side byte is clear.
  void SteedBeside(int state) {
    if (state == 0) {
      rcv.Dispatch(75, std::string("\x01\x03\x04\x03\x02\x01", 6));
    } else {
      test::SteedRecordSpec steed = test::PracticeSteeds::DemoSteed();
      steed.atSide = state == 1 ? 1 : 0;
      rcv.Dispatch(75, test::World_OwnSteed(steed).payload);
    }
    link.Take();
    prompt.Lines.clear();
  }
  void Reset(std::uint16_t map, std::int32_t money) {
    role.State = 0;
    SteedBeside(0);
    role.Riding = 0;
    role.MapNo = map;
    role.Money = money;
    prompt.Lines.clear();
    notice.shown.clear();
    link.Take();
  }
  std::string LastPrompt() const {
    std::string s = prompt.Lines.empty() ? std::string() : prompt.Lines.back().Text;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  // The first bytes of the only message sent, or "" when none went out.
  std::string Sent(std::size_t head) {
    const std::vector<std::string> sent = link.Take();
    EXPECT_LE(sent.size(), 1u);
    return sent.empty() ? std::string() : sent[0].substr(0, head);
  }
  // One action row of code and p1 in the cache of set 2, then a server action (code 50) unless
  // alone, run as step 0 of event 0.
  std::vector<std::string> RunStep(std::int32_t code, std::int32_t p1, bool alone) {
    TScriptRow& r = events.Set2.cache.At(1);
    r = TScriptRow{};
    r.code = code, r.p[0] = p1;
    TScriptRow& s = events.Set2.cache.At(2);
    s = TScriptRow{};
    s.code = 50;
    link.Take();
    events.ExecuteActions(1, alone ? 1 : 2, 0, 0, 1, 7, false, 5);
    return link.Take();
  }

  test::Headless env;
  test::LinkCapture link;
  Tcs_MsgSender sender;
  ScopedGlobal<Tcs_MsgSender> senderScope{g_MsgSender, &sender};
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  Tk_RunningForm prompt;
  ScopedGlobal<Tk_RunningForm> promptScope{g_RunningForm, &prompt};
  RecordedNotice notice;
  ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  Tok_eventManager events;
  ScopedGlobal<Tok_eventManager> eventsScope{g_EventManager, &events};
  Tcs_MsgRcvCtrl rcv;
  static constexpr std::uint32_t kOwn = 0x01020304;
};

TEST_F(ServiceActionsTest, TheCityOfficesClerkOpensThePoliticsMenu) {
  Ti_FunctionForm menu;
  ScopedGlobal<Ti_FunctionForm> menuScope{g_FunctionForm, &menu};
  Reset(2601, 0);
  EXPECT_FALSE(events.OpenServiceWindow(31, 7, 0));
  EXPECT_EQ(menu.MenuKind, 1);
  EXPECT_EQ(menu.Top, 400 - Ti_FunctionForm::kHeight);
  EXPECT_TRUE(menu.Buttons[4]->Visible);
  EXPECT_FALSE(menu.Buttons[5]->Visible);
  EXPECT_EQ(LastPrompt(), st::kCityOffice);
}

TEST_F(ServiceActionsTest, ServiceKindsAsATable) {
  struct Case {
    const char* name;
    std::int32_t kind, eventNo = 0;
    std::uint16_t map = 1514;
    std::int32_t money = 0;
    std::uint8_t steedBeside = 0;  // SteedBeside's state
    std::uint8_t riding = 0, state = 0;
    std::uint16_t pet = 0;  // the own pet's key
    std::string sent = {};  // the first bytes of the message sent
    std::string prompt = {};
    std::string notice = {};
    bool stops = false;
  };
  const Case cases[] = {
      {.name = "shop of the NPC", .kind = 3, .sent = std::string("\x0E\x01\x07\x00\x00\x00", 6)},
      {.name = "shop while dead", .kind = 3, .state = 16},
      {.name = "special shop of another event", .kind = 24, .eventNo = 0},
      {.name = "special shop of its event", .kind = 24, .eventNo = 1, .sent = std::string("\x0E\x01\x07\x00", 4)},
      {.name = "repair list", .kind = 61, .sent = std::string("\x14\x01", 2)},
      {.name = "auction in the square of city 15", .kind = 50, .map = 1500, .sent = "\x0A\x01", .prompt = st::kAuctionChannel},
      {.name = "no auction in city 18", .kind = 50, .map = 1800},
      {.name = "pet trade with a steed beside", .kind = 51, .steedBeside = 1, .prompt = st::kNoSteedBeside, .stops = true},
      {.name = "pet trade outside a stable", .kind = 51, .map = 1513, .prompt = st::kNotInStable},
      {.name = "pet trade in a stable", .kind = 51, .map = 1564, .sent = "\x21\x01", .prompt = st::kPetTrade},
      {.name = "pet claim", .kind = 52, .sent = "\x21\x0C", .prompt = st::kPetClaim},
      {.name = "work contract, 799 in money", .kind = 104, .money = 799, .notice = std::string(st::kNotEnoughMoney) + "|3000"},
      {.name = "work contract, 800 in money", .kind = 104, .money = 800, .sent = "\x08\x08\x04"},
      {.name = "pet boarding without a pet", .kind = 53, .prompt = st::kNoHorseWithYou, .stops = true},
      {.name = "pet boarding on a horse", .kind = 53, .riding = 1, .pet = 4, .prompt = st::kDismountFirst, .stops = true},
      {.name = "pet boarding outside a stable", .kind = 53, .map = 1513, .pet = 4, .prompt = st::kNotInStable},
      {.name = "tab page", .kind = 90, .sent = "\x4A\x02\x01"},
      {.name = "horse breeding", .kind = 200, .sent = "\x21\x14"},
      {.name = "war steed claim with a pet", .kind = 201, .pet = 4, .prompt = st::kSteedClaimNeedsNoHorse, .stops = true},
      {.name = "war steed claim", .kind = 201, .sent = "\x49\x01\x01", .prompt = st::kSteedClaim},
      {.name = "steed boarding without a steed", .kind = 202, .prompt = st::kSteedBesideNeeded, .stops = true},
      {.name = "steed boarding with the steed in keeping", .kind = 202, .steedBeside = 2, .prompt = st::kSteedBesideNeeded, .stops = true},
      {.name = "war steed claim with a steed beside", .kind = 201, .steedBeside = 1, .prompt = st::kNoSteedBeside, .stops = true},
      {.name = "steed boarding while riding", .kind = 202, .steedBeside = 1, .riding = 1, .prompt = st::kLeaveSteedFirst, .stops = true},
      {.name = "steed boarding outside the stable", .kind = 202, .map = 1564, .steedBeside = 1, .prompt = st::kNotInStable},
      {.name = "relief area without the token", .kind = 203, .prompt = st::kNoReliefToken},
      {.name = "unknown kind", .kind = 999},
  };
  for (const Case& c : cases) {
    Reset(c.map, c.money);
    role.State = c.state;
    SteedBeside(c.steedBeside);
    role.Riding = c.riding;
    OwnPet = TPetData{};
    OwnPet.key = c.pet;
    events.serviceWindowMark = -5;
    EXPECT_EQ(events.OpenServiceWindow(c.kind, 7, c.eventNo), c.stops) << c.name;
    EXPECT_EQ(events.serviceWindowMark, c.state == 16 ? -5 : c.kind) << c.name;
    EXPECT_EQ(Sent(c.sent.empty() ? 6 : c.sent.size()), c.sent) << c.name;
    EXPECT_EQ(LastPrompt(), c.prompt) << c.name;
    EXPECT_EQ(notice.shown, c.notice) << c.name;
  }
  OwnPet = TPetData{};
}

// A steed claim drops a pet window that is not shown and only that: the boarding question the
// handler still asks stays open, and the clerk's mark stays the claim's.
TEST_F(ServiceActionsTest, ASteedClaimFreesOnlyAHiddenPetWindow) {
  test::HeadlessUi ui;
  TInfoAndInputForm box;
  ScopedGlobal<TInfoAndInputForm> boxGuard{g_InfoAndInputForm, &box};
  ui.handler.AddForm(&box);
  Reset(1514, 0);
  SteedBeside(1);
  EXPECT_FALSE(events.OpenServiceWindow(202, 7, 0));
  ASSERT_NE(g_SegaForm, nullptr);
  ASSERT_FALSE(g_SegaForm->Visible);
  ASSERT_TRUE(box.Visible);
  SteedBeside(0);
  EXPECT_FALSE(events.OpenServiceWindow(201, 7, 0));
  ui.Tick();
  EXPECT_EQ(g_SegaForm, nullptr);
  EXPECT_NE(g_PetsHandle, nullptr);
  EXPECT_TRUE(box.Visible);
  EXPECT_EQ(events.serviceWindowMark, 201);
  EXPECT_EQ(Sent(3), "\x49\x01\x01");
  EXPECT_EQ(LastPrompt(), st::kSteedClaim);
  box.BtnCancelClick();
  EXPECT_EQ(g_PetsHandle, nullptr);
  PetsHandle_FreeAll();
}

// The wedding hall's kinds: each asks the hall's list and shows the booking window, booking (32
// to 34, the choice 35 less the kind) or cancelling (35), where a cancel with the invitations sent
// is refused.
TEST_F(ServiceActionsTest, WeddingHallKindsSetTheReservationMode) {
  test::HeadlessUi ui;
  TWeddingHall hall;
  test::ScopedGlobal<TWeddingHall> hallGuard{g_WeddingHall, &hall};
  TWeddingHallForm form;
  test::ScopedGlobal<TWeddingHallForm> formGuard{g_WeddingHallForm, &form};
  for (int kind : {32, 34, 33}) {
    Reset(1514, 0);
    EXPECT_FALSE(events.OpenServiceWindow(kind, 7, 0));
    EXPECT_EQ(Sent(2), std::string("\x15\x02", 2));
    EXPECT_EQ(hall.HallMode, 1);
    EXPECT_EQ(hall.HallFlag, 35 - kind);
    EXPECT_EQ(LastPrompt(), st::kWeddingBooking);
    EXPECT_TRUE(form.Visible);
    EXPECT_EQ(hall.OpenFlag, 1);
  }
  EXPECT_EQ(hall.CancelRefused, 0);
  Reset(1514, 0);
  events.OpenServiceWindow(35, 7, 0);
  EXPECT_EQ(hall.HallMode, 2);
  EXPECT_EQ(hall.HallFlag, 0);
  EXPECT_EQ(hall.CancelRefused, 1);  // no invitation cards left in the bag
}

// The booking window at the hall's NPC: the list the server answers fills its sessions, a press on
// one names its date and booker, and the close button ends the service.
TEST_F(ServiceActionsTest, TheWeddingHallsListShowsInItsBookingWindow) {
  test::HeadlessUi ui;
  TWeddingHall hall;
  test::ScopedGlobal<TWeddingHall> hallGuard{g_WeddingHall, &hall};
  TWeddingHallForm form;
  test::ScopedGlobal<TWeddingHallForm> formGuard{g_WeddingHallForm, &form};
  ui.handler.AddForm(&form);
  role.Name = "\xAA\xFC\xBA\xD6";  // the own name, four bytes
  Reset(1514, 0);
  events.OpenServiceWindow(32, 7, 0);
  ASSERT_TRUE(form.Visible);
  EXPECT_EQ(events.serviceWindowMark, 32);
  // Session 9 (the second day's second period) is someone's, session 12 the own booking.
  const std::string other = "\xA7\xF5\xA4\x6A\xA5\xFA\xB3\xA3";  // an eight-byte name
  std::string list = {3, 9, 1, static_cast<char>(other.size())};
  list += other;
  list += {12, 1, static_cast<char>(role.Name.size())};
  list += role.Name;
  rcv.Dispatch(23, list);
  // The long name is cut, whole characters, to what fits its cell.
  const std::string cell = TWeddingHallForm::CellText(hall, 9);
  EXPECT_TRUE(other.starts_with(cell) && cell.size() % 2 == 0 && cell.size() < other.size()) << cell.size();
  EXPECT_LE(Ui_TextWidth(0, cell, 0), TWeddingHallForm::kCellTextWidth);
  EXPECT_EQ(cell.size(), 6u);  // a three-character name keeps its whole cell
  EXPECT_EQ(TWeddingHallForm::CellText(hall, 12), role.Name);
  EXPECT_TRUE(hall.OwnBooking);
  EXPECT_EQ(TWeddingHallForm::CellText(hall, 1), "");
  // A press on session 9's cell chooses it.
  const int x = form.Left + TWeddingHallForm::kGridLeft + TWeddingHallForm::kCellWidth + 5;
  const int y = form.Top + TWeddingHallForm::kGridTop + TWeddingHallForm::kCellHeight + 5;
  ui.ClickAt(x, y);
  EXPECT_EQ(form.Choice, 9);
  const std::time_t now = std::time(nullptr);
  EXPECT_EQ(form.ChoiceLine(now), TWeddingHallForm::SessionDate(9, now) + "  " + other);
  EXPECT_EQ(form.SessionAt(form.Left + 5, y), 0);  // the date column holds no session
  // The close button.
  ui.ClickAt(form.Left + form.CloseButton->Left + 5, form.Top + form.CloseButton->Top + 5);
  ui.Tick(400);
  EXPECT_FALSE(form.Visible);
  EXPECT_EQ(hall.OpenFlag, 0);
  EXPECT_EQ(events.serviceWindowMark, 0);
  // Booked (23/1), the window goes for the invitation.
  events.OpenServiceWindow(32, 7, 0);
  ASSERT_TRUE(form.Visible);
  rcv.Dispatch(23, std::string(1, 1));
  ui.Tick();
  EXPECT_FALSE(form.Visible);
}

TEST_F(ServiceActionsTest, DirectRequestsAsATable) {
  struct Case {
    const char* name;
    std::int32_t kind;
    std::int32_t money = 0;
    std::string sent = {};
    std::string prompt = {};
    bool stops = false;
  };
  const Case cases[] = {
      {.name = "meal with 99", .kind = 7, .money = 99, .prompt = st::kNoSilver},
      {.name = "meal with 100", .kind = 7, .money = 100, .sent = "\x1D\x05"},
      {.name = "system request", .kind = 8, .sent = "\x25\x02"},
      {.name = "team practice 3", .kind = 13, .sent = "\x47\x03"},
      {.name = "arranged battle", .kind = 32, .sent = "\x67\x07\x04"},
      {.name = "interior work", .kind = 60, .sent = "\x18\x05"},
      {.name = "entry fee 72", .kind = 72, .sent = "\x2B\x04\x02"},
      {.name = "entry fee 75", .kind = 75, .sent = "\x2B\x02\x02"},
      {.name = "entry fee 76", .kind = 76, .sent = "\x2B\x05"},
      {.name = "war supplies 93", .kind = 93, .sent = std::string("\x2D\x0A\x19\x00", 4)},
      {.name = "pet request", .kind = 100, .sent = "\x21\x0D"},
      {.name = "foal", .kind = 201, .sent = "\x21\x12"},
      {.name = "unknown kind", .kind = 999},
      {.name = "general refused", .kind = 203, .sent = "\x48\x04\x02"},
  };
  for (const Case& c : cases) {
    Reset(1514, c.money);
    EXPECT_EQ(events.SendDirectRequest(c.kind), c.stops) << c.name;
    EXPECT_EQ(Sent(c.sent.empty() ? 6 : c.sent.size()), c.sent) << c.name;
    EXPECT_EQ(LastPrompt(), c.prompt) << c.name;
  }
  EXPECT_EQ(notice.shown, std::string(st::kRecruitFailed) + "|3000");
  Reset(1514, 0);
  SteedBeside(1);
  EXPECT_TRUE(events.SendDirectRequest(200));  // a mare only without a steed beside
  EXPECT_EQ(LastPrompt(), st::kNoSteedBeside);
  EXPECT_TRUE(link.Take().empty());
}

// The camp requests (80 into a camp, 81 the own camp, 82 the city's camp) by the own militia's camp
// city and the faction's cities: what is sent, what is refused and which refusals stop the step.
TEST_F(ServiceActionsTest, CampRequestsFollowTheCampCityAndTheFaction) {
  test::NationScope nation;
  Ti_CountryForm panel;
  ScopedGlobal<Ti_CountryForm> panelScope{g_CountryForm, &panel};
  Ti_FunctionForm menu;
  ScopedGlobal<Ti_FunctionForm> menuScope{g_FunctionForm, &menu};
  panel.CampCity = 15;
  role.CharNo = 5000;  // not a staff character, whose facility requests are not sent
  OwnFaction = 1;
  test::NationScope::Faction(1, {9});
  test::NationScope::Owner(16, 9);  // an allied militia's city
  auto heads = [this] {
    std::vector<std::string> out;
    for (const std::string& m : link.Take()) out.push_back(m.substr(0, m[0] == 11 && m[1] == 35 ? 4 : 2));
    return out;
  };
  const auto camp = [](int a, int b) { return std::string{'\x0B', '\x23', static_cast<char>(a), static_cast<char>(b)}; };

  Reset(1514, 0);
  EXPECT_TRUE(events.SendDirectRequest(81));  // no militia: refused, the step stops
  EXPECT_EQ(LastPrompt(), st::kNotInAnyMilitia);
  EXPECT_TRUE(heads().empty());
  role.MilitiaNo = 7;
  menu.OpenRightsOnAnswer = true;  // the menu waits for the permission values: the camp request ends that
  menu.CampMode = 2;
  EXPECT_FALSE(events.SendDirectRequest(81));
  EXPECT_EQ(heads(), (std::vector<std::string>{camp(1, 1), "\x1F\x03", "\x22\x03", "\x0B\x0B"}));
  EXPECT_EQ(menu.CampMode, 0);
  EXPECT_FALSE(menu.OpenRightsOnAnswer);
  EXPECT_EQ(role.CampCommand, 0);  // under way only while the request is made
  EXPECT_EQ(EventCampWait, 1);      // the events wait for the map entry that answers it
  EXPECT_TRUE(events.IsBusy());

  CityChangedFlags[15] = 1;  // a war bulletin marked the city: the nation state is asked again
  EXPECT_FALSE(events.SendDirectRequest(80));
  EXPECT_EQ(heads(), (std::vector<std::string>{camp(2, 1), "\x0B\x36"}));
  EXPECT_EQ(CityChangedFlags[15], 0);

  Reset(1614, 0);
  EXPECT_FALSE(events.SendDirectRequest(80));
  EXPECT_EQ(heads(), std::vector<std::string>{camp(2, 2)});
  menu.OpenRightsOnAnswer = true;
  EXPECT_FALSE(events.SendDirectRequest(82));
  EXPECT_EQ(heads(), (std::vector<std::string>{camp(1, 2), "\x22\x08"}));
  EXPECT_EQ(menu.CampMode, 2);
  EXPECT_FALSE(menu.OpenRightsOnAnswer);

  Reset(1714, 0);  // a city of no allied militia
  EXPECT_TRUE(events.SendDirectRequest(80));
  EXPECT_TRUE(heads().empty());
  EXPECT_FALSE(events.SendDirectRequest(81));
  EXPECT_EQ(LastPrompt(), st::kCampNotInCity);
  EXPECT_FALSE(events.SendDirectRequest(82));
  EXPECT_EQ(LastPrompt(), st::kCampNotInCity);
  EXPECT_TRUE(heads().empty());

  // The militia messages' war-command right counts as the militia's own: the camps of any city open,
  // also to a character the militia number does not yet show.
  WarCommandFlag = 1;
  role.MilitiaNo = 0;
  EXPECT_FALSE(events.SendDirectRequest(80));
  EXPECT_EQ(heads(), std::vector<std::string>{camp(2, 2)});
  EXPECT_FALSE(events.SendDirectRequest(81));
  EXPECT_EQ(LastPrompt(), st::kCampNotInCity);
  EXPECT_FALSE(events.SendDirectRequest(82));
  EXPECT_EQ(heads(), (std::vector<std::string>{camp(1, 2), "\x22\x08"}));
  WarCommandFlag = 0;
  OwnFaction = 0;
  EventCampWait = 0;
}

TEST_F(ServiceActionsTest, ServiceRowsAreNotServerActionsAndARefusalStopsTheStep) {
  Reset(1514, 0);
  EXPECT_EQ(RunStep(37, 61, true).size(), 1u);  // the repair list only: no report
  EXPECT_EQ(RunStep(40, 8, true).size(), 1u);
  const std::vector<std::string> reported = RunStep(37, 61, false);
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(reported[1][0], 26);  // the server action of the step is reported after the request
  SteedBeside(1);
  EXPECT_TRUE(RunStep(37, 52, false).empty());  // refused: no request and no report
  EXPECT_EQ(LastPrompt(), st::kNoSteedBeside);
}

TEST_F(ServiceActionsTest, TheClerkOpensTheBankCounterOrThePostStation) {
  Ti_BankMainForm counter;
  ScopedGlobal<Ti_BankMainForm> counterScope{g_BankMainForm, &counter};
  for (auto [kind, mode, place] : {std::tuple{30, 1, bank_text::kBankPlace}, {40, 2, bank_text::kPostPlace}}) {
    Reset(1514, 0);
    counter.Away = true;
    counter.SetVisible(false);
    EXPECT_FALSE(events.OpenServiceWindow(kind, 7, 0));
    EXPECT_TRUE(counter.Visible);
    EXPECT_FALSE(counter.Away);
    EXPECT_EQ(counter.Mode, mode);
    EXPECT_EQ(LastPrompt(), place);
  }
}

}  // namespace
}  // namespace qel
