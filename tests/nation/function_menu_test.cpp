// The function menu's politics and militia-affairs commands: the refusals come in their order and
// send nothing, a command's prompt sends its request, secret words leave no copy behind, the page
// masks follow rank, grade, place and permission, and the menu puts itself away outside its scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gamebase/game_sets.h"
#include "items/select_skill_form.h"
#include "gameui/modal_menu_form.h"
#include "handlers/msg_rcv_ctrl.h"
#include "nation/country_form.h"
#include "nation/function_form.h"
#include "nation/function_texts.h"
#include "nation/interior_form.h"
#include "nation/list_board_form.h"
#include "nation/militia_rights.h"
#include "nation/militia_rule_form.h"
#include "nation/militia_storage_form.h"
#include "nation/militia_storage_texts.h"
#include "nation/militia_select_form.h"
#include "nation/nation_tables.h"
#include "nation/prop_page.h"
#include "nation/tax_form.h"
#include "net/net_message.h"
#include "panels/running_form.h"
#include "platform/locale.h"
#include "support/headless_ui.h"
#include "support/nation_scope.h"
#include "support/prompt_lines.h"
#include "support/scoped_global.h"
#include "trade/bank_forms.h"
#include "trade/bank_main_form.h"
#include "trade/express_form.h"
#include "ui/editor.h"
#include "ui/ex_button.h"
#include "ui/i_combo_box.h"
#include "ui/label.h"
#include "ui/message_form.h"
#include "ui/short_msg_form.h"
#include "warprep/finish_deposite_form.h"
#include "world/role.h"
#include "world/world_fixture.h"

namespace qel::test {
namespace {

namespace ft = function_text;

constexpr std::uint16_t kOwnMilitia = 4;
constexpr int kJinyang = 25;

class FunctionMenuTest : public ::testing::Test {
 protected:
  FunctionMenuTest() {
    role.CharNo = 5000;
    role.MapNo = 2501;  // Jinyang's city office
    role.MilitiaNo = kOwnMilitia;
    role.MilitiaName = "Mine";
    role.MilitiaPost = 1;
    role.ActionPoints = 300;
    role.Money = 100000;
    role.Reputation = 60000;
    role.Title = 10;
    country.CampCity = kJinyang;
    MilitiaRights.fill(0);
    ui.handler.AddForm(&prompt);
    ui.handler.AddForm(&running);
    ui.handler.AddForm(&menu);
    ui.handler.AddForm(&taxes);
    // The city's tax law, as the tax window loads it: settle tax 2,000, camp tax 5,000.
    LoadTaxLaw(2000, 5000);
  }
  ~FunctionMenuTest() override {
    TaxValues.fill(0);
    MilitiaRights.fill(0);
    AlliedBarracksFlag = 0;
  }
  std::vector<std::string> Lines() { return TakePromptLines(running); }
  void LoadTaxLaw(std::uint32_t settleTax, std::uint32_t campTax) {
    const auto record = [](int number, std::uint32_t v) {
      return std::string{static_cast<char>(number), static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF),
                         static_cast<char>(v >> 16 & 0xFF), static_cast<char>(v >> 24 & 0xFF)};
    };
    rcv.Dispatch(12, std::string(1, '\x3E') + record(7, settleTax) + record(8, campTax));
    taxes.SetVisible(false);
  }

  NationScope nation;
  HeadlessUi ui;
  WorldScope w;
  Tcs_Role& role = w.role;
  LinkCapture& link = w.link;
  Tk_RunningForm running;
  Ti_ModalMenuForm prompt;
  Ti_CountryForm country;
  Ti_FunctionForm menu;
  ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  ScopedGlobal<Ti_ModalMenuForm> promptScope{g_ModalMenuForm, &prompt};
  ScopedGlobal<Ti_CountryForm> countryScope{g_CountryForm, &country};
  ScopedGlobal<Ti_FunctionForm> menuScope{g_FunctionForm, &menu};
  Ti_TaxForm taxes;
  ScopedGlobal<Ti_TaxForm> taxesScope{g_TaxForm, &taxes};
  Tcs_MsgRcvCtrl rcv;
};

// Settling refuses in its order: the leader whose militia holds its camp city, the action points,
// the fee (with the fee named), the city already settled in; with exactly the fee the prompt asks.
TEST_F(FunctionMenuTest, SettlingRefusesInItsOrderAndSendsNothing) {
  const std::string settle = "\xA9w\xA9~";  // the page's own text comes first
  struct Case {
    const char* what;
    std::function<void()> set;
    std::string refusal;  // empty: the prompt opens
  };
  const Case cases[] = {
      {"settled in the own camp city", [&] { NationScope::Owner(kJinyang, kOwnMilitia); role.HomeCity = kJinyang; role.ActionPoints = 0; },
       ft::kSettledOwn},
      {"a lord away from the camp city",
       [&] { NationScope::Owner(kJinyang, kOwnMilitia); role.MapNo = 1901; role.Money = 0; }, ft::kLordCannotSettle},
      {"too tired, and too poor", [&] { role.ActionPoints = 49; role.Money = 0; }, ft::kNoActionPoints},
      {"one tael short", [&] { role.Money = 11999; role.HomeCity = kJinyang; }, std::string(ft::kSettleMoney) + "12000"},
      {"already settled here", [&] { role.HomeCity = kJinyang; }, ft::kAlreadySettled},
      {"exactly the fee", [&] { role.Money = 12000; }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    role.MapNo = 2501;
    role.ActionPoints = 300;
    role.Money = 100000;
    role.HomeCity = 0;
    NationScope::Owner(kJinyang, 0);
    prompt.SetVisible(false);
    c.set();
    menu.RunCommand(1, 3, 1);
    std::vector<std::string> expected{settle};
    if (!c.refusal.empty()) expected.push_back(c.refusal);
    EXPECT_EQ(Lines(), expected);
    EXPECT_EQ(prompt.Visible, c.refusal.empty());
    EXPECT_TRUE(link.Take().empty());
  }
}

// The settle prompt names the fee; its OK sends the settle request, its cancel nothing.
TEST_F(FunctionMenuTest, TheSettlePromptSendsItsRequest) {
  // The caption names the place on the map the character stands in, not the city's name.
  const MapPlaceNameFn installed = g_MapPlaceName;
  g_MapPlaceName = [] { return std::string("\xA5_\xAA\xF9"); };  // 北門
  menu.RunCommand(1, 3, 1);
  g_MapPlaceName = installed;
  ASSERT_TRUE(prompt.Visible);
  EXPECT_EQ(prompt.Mode, 1);
  EXPECT_EQ(prompt.CaptionLabel->Caption, "<\xA9w\xA9~\xA5_\xAA\xF9>");  // <定居北門>
  EXPECT_NE(prompt.MessageLabel->Caption.find("12000"), std::string::npos);
  prompt.CancelButton->OnPress(0);
  EXPECT_TRUE(link.Take().empty());
  menu.RunCommand(1, 3, 1);
  prompt.OkButton->OnPress(0);
  EXPECT_EQ(link.TakeOne(), Msg({37, 3}));
  // The prompt has its own handlers back: a second OK sends nothing.
  prompt.OkButton->OnPress(0);
  EXPECT_TRUE(link.Take().empty());
  // Stationing: its fee comes from the treasury; OK sends the station request.
  menu.RunCommand(1, 3, 2);
  EXPECT_NE(prompt.MessageLabel->Caption.find("55000"), std::string::npos);
  prompt.OkButton->OnPress(0);
  EXPECT_EQ(link.TakeOne(), Msg({11, 55}));
  // A new tax law in the tax window changes both fees.
  LoadTaxLaw(3000, 7000);
  menu.RunCommand(1, 3, 1);
  EXPECT_NE(prompt.MessageLabel->Caption.find("13000"), std::string::npos);
  prompt.CancelButton->OnPress(0);
  menu.RunCommand(1, 3, 2);
  EXPECT_NE(prompt.MessageLabel->Caption.find("57000"), std::string::npos);
}

// The abdication: no heir shows the notice only; with one, the secret word typed into the prompt
// is sent with its length and wiped from the field; the server's acceptance asks, yes answers 1.
// The discharge prompt names the soldiers the militia has: after a conscription report, and after
// a discharge the number left.
TEST_F(FunctionMenuTest, TheDischargePromptNamesTheSoldiersLeft) {
  const auto count = [](std::uint32_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v >> 16 & 0xFF),
                       static_cast<char>(v >> 24 & 0xFF)};
  };
  const auto askedFor = [&] {
    prompt.SetVisible(false);
    menu.RunCommand(5, 2, 4);
    const std::string& text = prompt.MessageLabel->Caption;
    return prompt.Visible ? text.substr(text.find_last_not_of("0123456789") + 1) : std::string();
  };
  rcv.Dispatch(12, std::string(1, '\x3B') + count(0) + count(900) + std::string{3, 40});
  EXPECT_EQ(askedFor(), "900");
  rcv.Dispatch(12, std::string{'\x45', 1} + count(900) + count(600));
  EXPECT_EQ(askedFor(), "600");
  MilitiaFunds = {};
}

TEST_F(FunctionMenuTest, TheAbdicationSendsTheSecretWordOnceAndWipesIt) {
  menu.AskAbdicationSecret("");
  EXPECT_FALSE(prompt.Visible);
  menu.AskAbdicationSecret("HeirWithAVeryLongName");
  EXPECT_EQ(menu.HeirName, "HeirWithAVeryLon");
  ASSERT_TRUE(prompt.Visible);
  EXPECT_EQ(prompt.Mode, 5);
  prompt.SetInputText("s3cret");
  const char* field = prompt.InputField->Text.data();
  prompt.OkButton->OnPress(0);
  EXPECT_EQ(link.TakeOne(), Msg({11, 25, 6, 's', '3', 'c', 'r', 'e', 't'}));
  EXPECT_TRUE(prompt.GetInputText().empty());
  EXPECT_EQ(std::count(field, field + 6, '\0'), 6);
  menu.ConfirmAbdication();
  prompt.OkButton->OnPress(0);
  EXPECT_EQ(link.TakeOne(), Msg({11, 26, 1}));
}

// Independence: the own code, then the new name with a secret word typed twice; the refusals come
// in order and send nothing; the request carries the name, the packed word and the old code, and
// nothing of the codes stays in the prompt's fields.
TEST_F(FunctionMenuTest, IndependenceRefusesInOrderThenSendsAndWipes) {
  role.Title = 6;
  // The page asks for the own code, then for the new militia's name and secret word.
  const auto ask = [&](const char* name, const char* word, const char* again) {
    menu.RunCommand(2, 3, 6);
    EXPECT_EQ(prompt.Mode, 5);
    prompt.SetInputText("old");
    prompt.OkButton->OnPress(0);
    EXPECT_EQ(prompt.Mode, 7);
    prompt.SetInputText(name);
    prompt.SecretWordField->SetText(word);
    prompt.SecretWordAgainField->SetText(again);
  };
  struct Case {
    const char *name, *word, *again, *refusal;
  };
  const Case cases[] = {
      {"", "ab", "ab", ft::kNoMilitiaName},
      {"Mine", "ab", "ab", ft::kSameMilitiaName},
      {"Free", "", "", ft::kNoCode},
      {"Free", "ab", "ba", ft::kCodeMismatch},
      {"Free", "abcdefghijk", "abcdefghijk", ft::kCodeTooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    ask(c.name, c.word, c.again);
    prompt.OkButton->OnPress(0);
    EXPECT_EQ(Lines(), std::vector<std::string>{c.refusal});
    EXPECT_TRUE(link.Take().empty());
  }
  ask("Free", "abcdefghij", "abcdefghij");
  const char* word = prompt.SecretWordField->Text.data();
  prompt.OkButton->OnPress(0);
  EXPECT_EQ(link.TakeOne(), Msg({104, 5, 4, 'F', 'r', 'e', 'e', 10, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 3, 'o', 'l', 'd'}));
  EXPECT_TRUE(prompt.SecretWordField->Text.empty());
  EXPECT_EQ(std::count(word, word + 10, '\0'), 10);
  // On a simplified-Chinese system the typed name is Big5 before it is compared and sent.
  Locale_Override(SystemLocale{4, 2});
  role.MilitiaName = "\xA4\xA4";  // 中 in Big5
  ask("\xD6\xD0", "ab", "ab");     // 中 in GB2312
  prompt.OkButton->OnPress(0);
  EXPECT_EQ(Lines().size(), 1u);
  EXPECT_TRUE(link.Take().empty());
  ask("\xD6\xD0\xCE\xC4", "ab", "ab");  // 中文
  prompt.OkButton->OnPress(0);
  Locale_Override(std::nullopt);
  EXPECT_EQ(link.TakeOne(), Msg({104, 5, 4, 0xA4, 0xA4, 0xA4, 0xE5, 2, 'a', 'b', 3, 'o', 'l', 'd'}));
}

// The kind 2 masks: a member sees the salary claim only; the leader of a militia that holds no
// city and heads its faction may found alliances and dissolve, never dismiss.
TEST_F(FunctionMenuTest, TheMilitiaAffairsMasksFollowTheRank) {
  role.MapNo = 2533;  // the camp of a militia without a city
  NationScope::Faction(5, {kOwnMilitia});
  OwnFaction = 5;
  OwnFactionPosition = 1;
  FacilityTable[kFacilityCamp].Level = 3;
  role.MilitiaPost = 0;
  menu.OpenMenu(2);
  EXPECT_TRUE(menu.Buttons[0]->Visible);
  for (int b = 1; b < 4; ++b) EXPECT_FALSE(menu.Buttons[static_cast<std::size_t>(b)]->Visible) << b;
  EXPECT_EQ(menu.Buttons[0]->EnabledPages, 1u << 2);
  role.MilitiaPost = 1;
  menu.OpenMenu(2);
  // 禪讓 繼承 解散 驅逐 併盟 取消繼承 召回營地 (the camp stands), never 罷免.
  EXPECT_EQ(menu.Buttons[2]->EnabledPages, 0b1111000111);
  EXPECT_FALSE(menu.Buttons[3]->Visible);
  // A leader who still carries a grade is a member.
  role.OfficeRank = 3;
  menu.OpenMenu(2);
  EXPECT_EQ(role.MilitiaPost, 0);
  EXPECT_FALSE(menu.Buttons[2]->Visible);
}

// A guest's flag left over from an allied barracks makes the leader a member outside the barracks
// too: the city button offers none of the leader's city pages.
TEST_F(FunctionMenuTest, AnAlliedBarracksFlagLeftOverKeepsTheLeadersCityPagesClosed) {
  NationScope::Owner(kJinyang, kOwnMilitia);
  constexpr std::uint16_t kLeaderCityPages = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 6);
  for (int flag : {0, 1}) {
    AlliedBarracksFlag = static_cast<std::uint8_t>(flag);
    menu.OpenMenu(2);
    EXPECT_EQ(AlliedBarracksFlag, flag);  // the city office is no barracks: the flag stays
    const std::uint16_t pages = menu.Buttons[3]->EnabledPages & kLeaderCityPages;
    EXPECT_EQ(pages, flag == 0 ? kLeaderCityPages : 0) << flag;
  }
}

// A page's command first puts away the prompts it replaces: the general prompt and the
// domestic-affairs window; the schedule stays.
TEST_F(FunctionMenuTest, ACommandClosesTheDomesticAffairsWindowButNotTheSchedule) {
  Ti_InteriorForm interior;
  Ti_ScheduleForm schedule;
  ScopedGlobal<Ti_InteriorForm> interiorScope{g_InteriorForm, &interior};
  ScopedGlobal<Ti_ScheduleForm> scheduleScope{g_ScheduleForm, &schedule};
  ui.handler.AddForm(&interior);
  ui.handler.AddForm(&schedule);
  interior.SetVisible(true);
  schedule.SetVisible(true);
  prompt.SetVisible(true);
  menu.CloseSidePrompts();
  ui.handler.RunQueues();
  EXPECT_FALSE(interior.Visible);
  EXPECT_TRUE(schedule.Visible);
  EXPECT_FALSE(prompt.Visible);
  ui.handler.RemoveForm(&interior);
  ui.handler.RemoveForm(&schedule);
}

// The bank button's post pages open the post station as a clerk does: sending and collecting
// work in the camps and barracks and do nothing elsewhere (a shortcut used in the city office),
// also after an item opened the counter to post from anywhere, and the counter is not left
// working on any map.
TEST_F(FunctionMenuTest, TheBankButtonsPostPagesKeepThePostPlaceCheck) {
  Ti_ExpressForm post;
  ScopedGlobal<Ti_ExpressForm> postScope{g_ExpressForm, &post};
  Ti_BankMainForm counter;
  ScopedGlobal<Ti_BankMainForm> counterScope{g_BankMainForm, &counter};
  ui.handler.AddForm(&counter);
  ui.handler.AddForm(&post);
  const std::string collect = TNetMessage(16, 2).Bytes();
  for (const auto& [map, works] : {std::pair{2501, false}, std::pair{2533, true}, std::pair{2566, true}, std::pair{2501, false}}) {
    SCOPED_TRACE(map);
    role.MapNo = map;
    rcv.Dispatch(20, std::string("\x17\x01", 2));  // an item's use opens the post station anywhere
    ASSERT_TRUE(counter.Anywhere);
    counter.SetVisible(false);
    post.SetVisible(false);
    link.Take();
    menu.SetVisible(true);
    menu.RunCommand(4, 6, 7);
    const std::vector<std::string> sent = link.Take();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), collect), works ? 1 : 0);
    ui.handler.RunQueues();
    counter.SetVisible(false);
    menu.SetVisible(true);
    menu.RunCommand(4, 6, 6);
    EXPECT_EQ(post.Visible, works);
    EXPECT_FALSE(counter.Anywhere);
    ui.handler.RunQueues();
  }
  ui.handler.RemoveForm(&post);
  ui.handler.RemoveForm(&counter);
}

// The material store's pages 1..6 wait for the synthesis window, the transfer pages too; the
// leisure menu's crafting button closes the menu on a page beyond its own.
TEST_F(FunctionMenuTest, TheMaterialStorePagesWaitForTheSynthesisWindow) {
  role.MapNo = 2533;  // the own camp
  Tmo_SynthesizeForm synthesis;
  ScopedGlobal<Tmo_SynthesizeForm> synthesisScope{g_SynthesizeForm, &synthesis};
  synthesis.Visible = true;
  for (int page = 1; page <= 6; ++page) {
    menu.SetVisible(true);
    menu.RunCommand(4, 7, page);
    EXPECT_EQ(Lines(), std::vector<std::string>{militia_storage_text::kCloseSynthesisFirst}) << page;
    EXPECT_TRUE(link.Take().empty()) << page;
    ui.handler.RunQueues();
    EXPECT_FALSE(menu.Visible) << page;
  }
  synthesis.Visible = false;
  menu.SetVisible(true);
  menu.RunCommand(6, 3, 10);
  ui.handler.RunQueues();
  EXPECT_FALSE(menu.Visible);
}

// The item store's pages and the armoury list open beside the stores menu, which stays open; the
// material store, the treasure vault and the bank put it away.
TEST_F(FunctionMenuTest, TheStoresMenuStaysOpenBesideTheItemStoreAndTheArmouryList) {
  role.MapNo = 2533;  // the own camp
  Ti_MilitiaStorageForm storage;
  ScopedGlobal<Ti_MilitiaStorageForm> storageScope{g_MilitiaStorageForm, &storage};
  ui.handler.AddForm(&storage);
  struct Case {
    int button, page;
    bool stays;
    std::string request;  // a request the page sends
  };
  const Case cases[] = {
      {3, 1, true, Msg({11, 27})},   {3, 2, true, Msg({11, 27})}, {3, 3, true, ""}, {3, 4, true, ""},
      {4, 1, true, Msg({45, 7})},    {4, 3, true, Msg({45, 7})},  {7, 1, false, Msg({11, 71, 1})},
      {8, 2, false, Msg({11, 72, 1})}, {6, 2, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.button) + "/" + std::to_string(c.page));
    link.Take();
    menu.SetVisible(true);
    menu.RunCommand(4, c.button, c.page);
    ui.handler.RunQueues();
    EXPECT_EQ(menu.Visible, c.stays);
    const std::vector<std::string> sent = link.Take();
    if (!c.request.empty()) EXPECT_NE(std::find(sent.begin(), sent.end(), c.request), sent.end());
  }
  EXPECT_NE(g_FinishDepositeForm, nullptr);
  FinishDeposite_Free();
  ui.handler.RemoveForm(&storage);
}

// The information rights reach the militia page's tabs: an officer in the own scenes sees all
// three; in an allied barracks only the rights set to 10 open theirs.
TEST_F(FunctionMenuTest, InformationRightsOpenTheMilitiaPagesTabs) {
  Ti_MilitiaPropPage page;
  ScopedGlobal<Ti_MilitiaPropPage> pageScope{g_PropPageMilitia, &page};
  role.MapNo = 2533;  // the own camp
  menu.ApplyInfoRights();
  EXPECT_EQ(page.TabFlags, 7);
  for (int t = 0; t < 3; ++t) EXPECT_TRUE(page.Tabs[static_cast<std::size_t>(t)]->Enabled) << t;
  role.MapNo = 100;
  AlliedBarracksFlag = 1;
  MilitiaRights[1] = 10;
  MilitiaRights[2] = 3;
  MilitiaRights[3] = 10;
  menu.ApplyInfoRights();
  EXPECT_EQ(menu.InfoRights(), 5);
  EXPECT_EQ(page.TabFlags, 5);
  EXPECT_TRUE(page.Tabs[0]->Enabled);
  EXPECT_FALSE(page.Tabs[1]->Enabled);
  EXPECT_TRUE(page.Tabs[2]->Enabled);
}

// In the barracks of a city no militia of the own faction holds, the war menu offers nothing.
TEST_F(FunctionMenuTest, AForeignBarracksHidesTheWarButtons) {
  role.MapNo = 2565;
  NationScope::Faction(5, {kOwnMilitia});
  OwnFaction = 5;
  OwnFactionPosition = 1;
  menu.OpenMenu(3);
  EXPECT_EQ(AlliedBarracksFlag, 0);
  for (int b = 0; b < 6; ++b) EXPECT_FALSE(menu.Buttons[static_cast<std::size_t>(b)]->Visible) << b;
}

// Rights 13 and 14 (line-up and grouping) open only to graded members in their own scenes; the
// value 10 leaves them closed, the war flag opens them.
TEST_F(FunctionMenuTest, WarPagesFollowTheGradedRights) {
  role.MapNo = 2533;
  role.MilitiaPost = 0;
  role.OfficeRank = 4;
  struct Case {
    int right, flag;
    std::uint16_t pages;
  };
  constexpr std::uint16_t kMember = 0b101010;  // 場次 出戰 歷史戰役 by the rank's own bit
  const Case cases[] = {{10, 0, kMember}, {3, 0, kMember}, {4, 0, kMember | 0b10100}, {9, 0, kMember | 0b10100},
                        {0, 1, kMember | 0b11101}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.right);
    MilitiaRights[13] = MilitiaRights[14] = static_cast<std::uint8_t>(c.right);
    WarCommandFlag = static_cast<std::uint8_t>(c.flag);
    menu.OpenMenu(3);
    EXPECT_EQ(menu.Buttons[0]->EnabledPages, c.pages);
  }
  WarCommandFlag = 0;
}

// The permission values travel in the server's order and back; the window sends the salaries,
// then the values, and refuses a salary that is not a number.
TEST_F(FunctionMenuTest, ThePermissionWindowLoadsAndSavesInTheServersOrder) {
  Ti_MilitiaSelectForm select;
  ui.handler.AddForm(&select);
  ScopedGlobal<Ti_MilitiaSelectForm> selectScope{g_MilitiaSelectForm, &select};
  std::string wire;
  for (int i = 0; i < 18; ++i) wire.push_back(static_cast<char>(i % 10));
  wire[5] = 10;  // everyone, on the row of member news that offers the grades only
  wire[15] = 1;  // the troops go back to the armoury
  menu.OpenRightsOnAnswer = true;
  select.LoadRights(wire);
  EXPECT_TRUE(select.Visible);
  EXPECT_EQ(MilitiaRights[1], 3);  // 勢力情報 is the server's fourth byte
  EXPECT_EQ(MilitiaRights[2], 1);
  EXPECT_EQ(MilitiaRights[14], 2);
  EXPECT_EQ(MilitiaRights[13], 4);
  EXPECT_EQ(MilitiaRights[4], 10);
  // A value 10 on a row of grades shows the last grade, and is saved as that grade.
  EXPECT_EQ(select.Boxes[4]->Selected, 10);
  select.SetGradeCounts(std::string{1, 2, 3, 4, 5, 6, 7, 8, 9});
  std::string salaries;
  for (int g = 0; g < 9; ++g) salaries += std::string{100, 0, 0, 0};
  select.LoadSalaries(salaries);
  std::int64_t total = 0;
  ASSERT_TRUE(select.SalaryTotal(total));
  EXPECT_EQ(total, 4500);
  select.SetPage(12);
  select.SetPage(11);
  Ti_ListBoardForm board;
  ScopedGlobal<Ti_ListBoardForm> boardScope{g_ListBoardForm, &board};
  select.Save();
  // The list board's permission page shows what was saved.
  EXPECT_EQ(board.RightsCopy, select.Rights);
  EXPECT_EQ(static_cast<int>(board.RightsCopy[4]), 9);
  const std::vector<std::string> sent = link.Take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].substr(0, 6), Msg({11, 17, 100, 0, 0, 0}));
  std::string saved = wire;
  saved[5] = 9;
  EXPECT_EQ(sent[1], Msg({11, 11, 2}) + saved);
  select.SalaryEditors[4]->SetText("x");
  select.Save();
  EXPECT_TRUE(link.Take().empty());
  ui.handler.RemoveForm(&select);
}

// Outside the office, the camps and the barracks the menu and the permission window put themselves
// away on the first frame.
TEST_F(FunctionMenuTest, TheWindowsCloseOnTheFrameTheCharacterLeavesTheirScenes) {
  Ti_MilitiaSelectForm select;
  ui.handler.AddForm(&select);
  for (const auto& [map, stays] : std::vector<std::pair<int, bool>>{{2501, true}, {2533, true}, {2565, true}, {2540, false}}) {
    SCOPED_TRACE(map);
    role.MapNo = static_cast<TMapNumber>(map);
    menu.SetVisible(true);
    select.SetVisible(map != 2501);
    menu.Update(ui.handler);
    select.Update(ui.handler);
    ui.handler.RunQueues();
    EXPECT_EQ(menu.Visible, stays);
    EXPECT_EQ(select.Visible, stays && map != 2501);
  }
  ui.handler.RemoveForm(&select);
}

}  // namespace
}  // namespace qel::test

namespace qel::test {
namespace {

class ShortcutNotice : public TShortMsgForm {
 public:
  void ShowMessage(const std::string& text, int, bool) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

// A right click on a page keeps (kind, button, page) in the first free of the fifteen slots of the
// character's settings; a repeat, the politics menu and the stores' last page are left out, the
// wanted list entry says why, and a sixteenth command finds the slots full.
TEST_F(FunctionMenuTest, ARightClickKeepsTheCommandAsAShortcut) {
  Tcs_GameSets sets;
  ScopedGlobal<Tcs_GameSets> setsScope{g_GameSets, &sets};
  ShortcutNotice notice;
  ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  const auto slot = [&](int n) {
    const SetsPos at = Tcs_GameSets::kMilitiaShortcuts + 3 * static_cast<std::size_t>(n);
    return std::vector<int>{sets.Byte(at), sets.Byte(at + 1), sets.Byte(at + 2)};
  };
  sets.SetByte(Tcs_GameSets::kMilitiaShortcuts + 1, 7);  // half an entry is a free slot
  menu.SetKind(2);
  menu.AddShortcut(2, 3);
  EXPECT_EQ(slot(0), (std::vector<int>{2, 2, 3}));
  EXPECT_EQ(notice.shown, std::vector<std::string>{"\xBCW\xA5[\xA7\xD6\xB1\xB6\xAB\xFC\xA5O"});
  menu.AddShortcut(2, 3);
  EXPECT_EQ(notice.shown.size(), 1u);
  EXPECT_EQ(slot(1), (std::vector<int>{0, 0, 0}));
  menu.AddShortcut(4, 5);
  EXPECT_EQ(Lines(), std::vector<std::string>{ft::kNoShortcutHere});
  menu.SetKind(1);
  menu.AddShortcut(3, 1);
  menu.SetKind(4);
  menu.AddShortcut(1, 11);
  EXPECT_EQ(slot(1), (std::vector<int>{0, 0, 0}));
  // Fourteen more fill the slots; the next finds them full.
  menu.SetKind(3);
  for (int page = 1; page <= 8; ++page) menu.AddShortcut(3, page);
  menu.SetKind(2);
  for (int page : {1, 2, 3, 5, 6, 7}) menu.AddShortcut(3, page);
  EXPECT_EQ(slot(14), (std::vector<int>{2, 3, 7}));
  notice.shown.clear();
  menu.AddShortcut(3, 8);
  EXPECT_EQ(notice.shown, std::vector<std::string>{"\xAB\xFC\xA5O\xA7\xD6\xB1\xB6\xA4w\xBA\xA1"});
  EXPECT_TRUE(link.Take().empty());
}

}  // namespace
}  // namespace qel::test

namespace qel::test {
namespace {

// The wanted list entry opens the rule-edit window for a name and a bounty; its OK refuses in
// order (no name, the own name, no number, a bounty of 9,999 or less, more than the militia's
// funds) and sends nothing, or posts the player with the bounty; the window closes either way.
TEST_F(FunctionMenuTest, TheWantedEntryPostsAPlayerWithABounty) {
  Ti_RuleChangeForm editor;
  ScopedGlobal<Ti_RuleChangeForm> editorScope{g_RuleChangeForm, &editor};
  ui.handler.AddForm(&editor);
  role.Name = "Me";
  menu.TreasuryFunds = 50000;
  struct Case {
    const char* name;
    const char* bounty;
    std::string refusal;  // empty: sent
  };
  const Case cases[] = {
      {"", "20000", ft::kEnterName},        {"Me", "20000", ft::kNotSelf},       {"Rat", "2e4", ft::kEnterNumber},
      {"Rat", "", ft::kEnterNumber},        {"Rat", "9999", ft::kBountyLow},     {"Rat", "50001", ft::kBountyHigh},
      {"Rat", "4294967296", ft::kEnterNumber}, {"Rat", "50000", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.bounty);
    menu.RunCommand(2, 4, 9);
    ASSERT_TRUE(editor.Visible);
    EXPECT_EQ(editor.Mode, 5);
    Lines();
    editor.SetName(c.name);
    editor.SetValue(c.bounty);
    editor.OkButton->OnPress(0);
    if (c.refusal.empty()) {
      EXPECT_TRUE(Lines().empty());
      EXPECT_EQ(link.Take(), std::vector<std::string>{Msg({11, 69, 1, 3}) + "Rat" + Msg({0x50, 0xC3, 0, 0})});
    } else {
      EXPECT_EQ(Lines(), std::vector<std::string>{c.refusal});
      EXPECT_TRUE(link.Take().empty());
    }
    ui.Tick();
    EXPECT_FALSE(editor.Visible);
    EXPECT_EQ(editor.GetName(), "");
  }
  ui.handler.RemoveForm(&editor);
}

}  // namespace
}  // namespace qel::test
