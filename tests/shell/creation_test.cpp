// Character creation: the creation window's name, sex, class, look and birthday rules, the exact
// creation request, and the personality test's walk to its result.
#include <gtest/gtest.h>

#include <string>

#include "gamebase/text_rules.h"
#include "net/msg_sender.h"
#include "shell/creation_stage.h"
#include "shell/new_role_form.h"
#include "shell/psy_cho_form.h"
#include "support/headless.h"
#include "support/link_capture.h"
#include "support/scoped_global.h"
#include "ui/add_button.h"
#include "ui/editor.h"
#include "ui/list_form.h"
#include "ui/menu_handler.h"
#include "ui/month_pop.h"

namespace qel {
namespace {

class CreationTest : public ::testing::Test {
 protected:
  // Clicks the middle of the personality test's answer line i.
  void Answer(std::size_t i) {
    const Twb_Rect r = stage.PsyCho().AnswerRect(i);
    stage.PsyCho().DoLeftButtonDown(0, r.left + 3, r.top + 5);
  }

  test::Headless env;
  Twb_MenuHandler handler;
  test::ScopedGlobal<Twb_MenuHandler> handlerGuard{g_MenuHandler, &handler};
  test::LinkCapture link;
  Tcs_MsgSender sender;
  test::ScopedGlobal<Tcs_MsgSender> senderGuard{g_MsgSender, &sender};
  TCreationStage stage;
  Tcs_NewRoleForm& form = stage.NewRole();
};

TEST_F(CreationTest, NamesAreCheckedByTheNameRulesAndTheBannedWords) {
  BadWordList = {"bad"};
  struct Case {
    std::string name, second;
    bool allowed;
  } cases[] = {
      {"Hero", "", true},         {"Hero", "Lu", true},
      {"", "", false},            {"He ro", "", false},
      {"g.m", "", false},         {"\xA2\xD5\xA2\xDB", "", false},  // ＧＭ in full-width letters
      {"Mybad", "", false},       {"Hero", "so bad", false},  // the second name meets the banned words only
      {"Hero", "a b", true},
  };
  for (const Case& c : cases) {
    form.NameEditor->SetText(c.name);
    form.SecondNameEditor->SetText(c.second);
    EXPECT_EQ(form.IsNameAllowed(), c.allowed) << c.name << "/" << c.second;
  }
  BadWordList.clear();
}

TEST_F(CreationTest, SexClassAndLooksKeepTheirRanges) {
  EXPECT_EQ(form.Sex, 0);
  EXPECT_EQ(form.ClassIndex, 3);
  EXPECT_EQ(Tcs_NewRoleForm::ClassSpriteCode(form.ClassIndex), 12);
  EXPECT_EQ(form.Looks, (std::array<std::uint8_t, 8>{100, 0, 100, 100, 100, 100, 100, 0}));
  EXPECT_TRUE(form.ClassButtons[3]->Visible);
  EXPECT_FALSE(form.ClassButtons[0]->Visible);

  form.MaleClick();
  EXPECT_EQ(form.ClassIndex, 0);
  EXPECT_EQ(form.LookBase, 0);
  EXPECT_EQ(form.Looks, (std::array<std::uint8_t, 8>{0, 0, 0, 0, 0, 0, 0, 9}));
  EXPECT_TRUE(form.ClassButtons[0]->Visible && form.ClassButtons[0]->Enabled);
  EXPECT_FALSE(form.ClassButtons[3]->Visible || form.ClassButtons[3]->Enabled);
  EXPECT_EQ(form.FaceList->Lines.front(), Tcs_NewRoleForm::FaceTypeNames(1).front());
  form.ClassClick(2);
  EXPECT_EQ(Tcs_NewRoleForm::ClassSpriteCode(form.ClassIndex), 15);

  // Row 1 works on byte 0 within 0..2; row 2 on byte 4.
  form.LookUp(1);
  form.LookUp(1);
  EXPECT_FALSE(form.PlusButtons[0]->Enabled);
  form.LookUp(1);
  EXPECT_EQ(form.Looks[0], 2);
  form.LookUp(2);
  EXPECT_EQ(form.Looks[4], 1);
  EXPECT_TRUE(form.MinusButtons[1]->Enabled);
  // Row 7 stops at 17 and at 0.
  for (int i = 0; i < 20; ++i) form.LookUp(7);
  EXPECT_EQ(form.Looks[7], 17);
  EXPECT_FALSE(form.PlusButtons[6]->Enabled);
  for (int i = 0; i < 20; ++i) form.LookDown(7);
  EXPECT_EQ(form.Looks[7], 0);
  EXPECT_FALSE(form.MinusButtons[6]->Enabled);

  // A face type resets every look part and sets part 7 to its default.
  form.FaceTypeSelected(3);
  EXPECT_EQ(form.Looks, (std::array<std::uint8_t, 8>{0, 3, 0, 0, 0, 0, 0, 3}));
  // Back to female: the class, the face type and the looks of that sex.
  form.FemaleClick();
  EXPECT_EQ(form.ClassIndex, 3);
  EXPECT_EQ(form.FaceType, 0);
  EXPECT_EQ(form.Looks[0], 100);
  EXPECT_EQ(form.Looks[7], 0);
}

TEST_F(CreationTest, BirthdayTexts) {
  EXPECT_EQ(Tcs_NewRoleForm::BirthdayText(3, "M"), " 3M");
  EXPECT_EQ(Tcs_NewRoleForm::BirthdayText(12, "M"), "12M");
  EXPECT_EQ(Tcs_NewRoleForm::BirthdayText(30, "D"), "30D");
}

TEST_F(CreationTest, TheTestsLastAnswerSendsTheCreationRequest) {
  form.NameEditor->SetText("Hero");
  form.SecondNameEditor->SetText("Lu");
  form.MaleClick();
  form.ClassClick(1);
  form.LookUp(7);
  stage.MonthPop().Value = 3;
  stage.DatePop().Value = 25;
  form.OKClick();
  EXPECT_TRUE(link.Take().empty());
  // Node 1 answer 3 -> node 4, answer 1 -> node 6, answer 3 -> node 13, answer 1: result 1.
  EXPECT_EQ(stage.PsyCho().Node, 1);
  Answer(2);
  EXPECT_EQ(stage.PsyCho().Node, 4);
  stage.PsyCho().DoLeftButtonDown(0, 10, 10);  // beside the lines: nothing
  EXPECT_EQ(stage.PsyCho().Node, 4);
  Answer(0);
  Answer(2);
  EXPECT_EQ(stage.PsyCho().Node, 13);
  EXPECT_EQ(stage.PsyCho().Answers.size(), 2u);  // the "yes" and "no" of node 9
  EXPECT_TRUE(link.Take().empty());
  Answer(0);
  EXPECT_EQ(form.Personality, 1);
  EXPECT_EQ(form.TestDone, 1);
  const std::string request = link.TakeOne();
  const std::string expected = std::string("\x05\x04Hero\x0D\x03\x19", 9) +
                               std::string("\x00\x00\x00\x00\x00\x00\x00\x0A", 8) + "\x02Lu\x01" +
                               std::string("\x08\x12", 2);
  EXPECT_EQ(request, expected);
}

TEST_F(CreationTest, AfterARefusalTheSecondOkOffersToSkipTheTest) {
  form.NameEditor->SetText("Hero");
  form.OKClick();
  for (std::size_t i : {0u, 0u, 0u, 1u}) Answer(i);  // 1 -> 2 -> 5 -> 11, "no": result 3
  ASSERT_EQ(link.Take().size(), 1u);
  form.RetryName();
  env.messages.confirmAnswer = true;
  form.OKClick();
  ASSERT_EQ(env.messages.asked.size(), 1u);
  const std::string again = link.TakeOne();
  EXPECT_EQ(again.substr(again.size() - 3), std::string("\x03\x08\x12", 3));
  // "No" runs the test again from its first node.
  env.messages.confirmAnswer = false;
  form.OKClick();
  EXPECT_TRUE(link.Take().empty());
  EXPECT_EQ(stage.PsyCho().Node, 1);
  // A refused name sends nothing and keeps the choices.
  form.NameEditor->SetText("G M");
  form.OKClick();
  EXPECT_TRUE(link.Take().empty());
  EXPECT_EQ(form.TestDone, 1);
}

}  // namespace
}  // namespace qel
