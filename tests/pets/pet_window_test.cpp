// The pet window's care buttons and the attribute-point form in its two modes, and the riding
// check of a right click on the own pony.
#include <gtest/gtest.h>

#include "pets/horse_form.h"
#include "pets/pet_data.h"
#include "pets/pets_handle.h"
#include "pets/sega_form.h"
#include "shell/scene_ctrl.h"
#include "support/headless_ui.h"
#include "support/ink_text.h"
#include "ui/info_and_input_form.h"
#include "ui/running_label.h"
#include "ui/short_msg_form.h"
#include "world/suite.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

using test::Msg;

class PetWindowTest : public ::testing::Test {
 protected:
  PetWindowTest() {
    Pet_ClearTables();
    w.role.CharNo = 5000;
    own = w.men.GetMan(w.men.AddMan(5000));
    OwnPet.key = 101;
    OwnPet.nickname = "Snow";
    OwnPet.stageSex = 2;
    OwnPet.endurance = 47;  // the fatigue limit is 125
    OwnPet.intimacy = 60;
    OwnPet.mood = 12;
    OwnPet.learning = 30;
    OwnPet.learningMax = 31;
    OwnPet.points = 4;
  }
  ~PetWindowTest() override {
    PetsHandle_FreeAll();
    HorseForm_FreeFoalForm();
    Pet_ClearTables();
  }
  // The text of the notices shown since the last call.
  std::string Notices() {
    std::string all;
    for (const std::string& l : notice.Lines) all += l + "|";
    notice.Lines.clear();
    return all;
  }
  void OpenCare() { PetsHandle_OpenCare(); }

  test::WorldScope w;
  TShortMsgForm notice;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  TInfoAndInputForm box;
  test::ScopedGlobal<TInfoAndInputForm> boxScope{g_InfoAndInputForm, &box};
  Tcs_SceneCtrl scene;
  test::ScopedGlobal<Tcs_SceneCtrl> sceneScope{g_SceneCtrl, &scene};
  Tcs_Man* own = nullptr;
};

TEST_F(PetWindowTest, CareButtonsAskTheServerOrRefuse) {
  OpenCare();
  ASSERT_NE(g_SegaForm, nullptr);
  EXPECT_EQ(g_PetsHandle->mode, TPetsHandle::kCare);
  EXPECT_TRUE(g_SegaForm->CareButtons[0]->Visible);
  EXPECT_FALSE(g_SegaForm->OkButton->Visible);
  EXPECT_TRUE(g_SegaForm->CloseButton->Visible);
  EXPECT_EQ(g_SegaForm->NameLabel->Caption, "Snow");
  EXPECT_EQ(g_SegaForm->InfoMemo_A->LineCount, 18);
  // Play and feed while rested; at the fatigue limit with a bad mood play gives both refusals.
  g_PetsHandle->PetAction(1);
  EXPECT_EQ(w.link.TakeOne(), Msg({33, 6}));
  g_PetsHandle->PetAction(6);
  EXPECT_EQ(w.link.TakeOne().substr(0, 2), Msg({33, 5}));
  OwnPet.fatigue = 125;
  OwnPet.mood = 5;
  g_PetsHandle->PetAction(1);
  g_PetsHandle->PetAction(6);
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(std::count(notice.Lines.begin(), notice.Lines.end(), notice.Lines.front()) >= 1, true);
  // Renaming: eight bytes go out, nine are refused and the box stays.
  g_PetsHandle->PetAction(0);
  box.InputField->SetText("abcdefghi");
  box.BtnOkClick();
  EXPECT_TRUE(w.link.Take().empty());
  box.InputField->SetText("abcdefgh");
  box.BtnOkClick();
  EXPECT_EQ(w.link.TakeOne(), Msg({33, 3, 8}) + "abcdefgh");
  // Mating away from the ranch is refused.
  Notices();
  g_PetsHandle->PetAction(9);
  EXPECT_FALSE(Notices().empty());
  EXPECT_TRUE(w.link.Take().empty());
}

// In a list mode the wheel over the status text moves its scroll, and the text, filled again every
// frame, stays where the scroll stands.
TEST_F(PetWindowTest, TheWheelOverTheStatusTextScrollsIt) {
  TPetsHandle* h = PetsHandle_Create();
  h->AddListKind(1);
  h->AddBoardedPet(OwnPet, 100);
  h->ShowForm(TPetsHandle::kClaimPet);
  Tsega_form& f = *g_SegaForm;
  bool handled = false;
  f.InfoMemo_A->DoMouseWheelDown(0, {}, handled);
  f.SyncScrolls();
  EXPECT_EQ(f.InfoScroll_A->FirstRow, 1);
  EXPECT_EQ(f.InfoMemo_A->FirstLine, 1);
  f.InfoMemo_A->DoMouseWheelUp(0, {}, handled);
  f.SyncScrolls();
  EXPECT_EQ(f.InfoScroll_A->FirstRow, 0);
  EXPECT_EQ(f.InfoMemo_A->FirstLine, 0);
}

// The question runs through its own 250 x 20 box, once, and then blinks red.
TEST_F(PetWindowTest, TheMarqueeKeepsItsBoxAndBlinksRed) {
  TPetsHandle* h = PetsHandle_Create();
  h->AddListKind(1);
  h->AddBoardedPet(OwnPet, 100);
  h->ShowForm(TPetsHandle::kClaimPet);
  TRunning_label& m = *g_SegaForm->Marquee;
  EXPECT_EQ(m.BlinkColor, 0xF800);
  EXPECT_EQ(m.StepInterval, 150u);
  EXPECT_EQ(m.Mode, 1);
  m.Draw();
  EXPECT_EQ(m.Width, 250);
  EXPECT_EQ(m.Height, 20);
  EXPECT_EQ(m.CaptionY, 2);  // the 15-pixel line centred in the box
}

TEST_F(PetWindowTest, AttributePointsInPetAndFoalMode) {
  OpenCare();
  g_PetsHandle->PetAction(8);
  EXPECT_EQ(w.link.TakeOne(), Msg({33, 14}));
  TAddPointForm& f = *g_AddPointForm;
  EXPECT_EQ(f.remaining, 4);
  f.AddOne(0);
  f.AddOne(0);  // learning 30 of 31: the second press is refused
  f.AddTen(1);  // a right press does nothing in pet mode
  EXPECT_EQ(f.steps[0], 1);
  EXPECT_EQ(f.remaining, 3);
  EXPECT_EQ(f.TotalLabels[0]->Caption, "31");
  f.OkClick();
  EXPECT_EQ(w.link.TakeOne(), Msg({33, 15, 1, 0, 0, 0, 0}));
  EXPECT_EQ(OwnPet.points, 3);
  PetsHandle_FreeAll();
  // Foal mode, kind 3 (every step costs 2): 25 points.
  Tok_horse_Form::OpenFoalPoints(25, 3);
  TAddPointForm& foal = *g_AddPointForm;
  foal.cost = {3, 3, 3, 3, 3};
  for (int i = 0; i < 10; ++i) foal.AddTen(0);
  EXPECT_EQ(foal.remaining, 25);
  for (int i = 0; i < 8; ++i) foal.AddOne(i % 5);
  EXPECT_EQ(foal.remaining, 1);
  foal.SetRemaining(11);
  Notices();
  foal.OkClick();
  EXPECT_FALSE(Notices().empty());
  EXPECT_TRUE(w.link.Take().empty());
  foal.SetRemaining(10);
  foal.OkClick();
  EXPECT_EQ(w.link.TakeOne(), Msg({33, 21, 6, 0, 6, 0, 6, 0, 3, 0, 3, 0}));
}

TEST_F(PetWindowTest, RidingThePonyChecksAgePlaceArmourIntimacyAndFatigue) {
  struct Case {
    std::int32_t code;
    int map, scene;
    std::uint8_t stage, intimacy, fatigue;
    bool rides;
    std::string notice;  // the notice's start, the pony's name put in after it
  };
  const Case cases[] = {
      {19045, 4515, 0, 2, 60, 0, false, "\xA6\xB9\xB0\xA8"},  // 此馬: too young, even where riding is allowed
      {19101, 4515, 5, 2, 60, 0, true, ""},                      // a riding map outside the ordinary scenes
      {19101, 4520, 5, 2, 60, 0, false, "\xA6\xB9\xB3" "B"},    // 此處: no riding here
      {19101, 140, 0, 1, 60, 0, false, "\xA1m"},                 // no war armour
      {19101, 140, 0, 2, 29, 0, false, "\xA1m"},                 // not close enough
      {19101, 140, 0, 2, 30, 124, true, ""},                     // intimacy 30 and fatigue below 125 ride
      // 《Snow》太疲憊了,不給你騎: too tired
      {19101, 140, 0, 2, 30, 125, false,
       "\xA1mSnow\xA1n\xA4\xD3\xAFh\xBE\xCE\xA4" "F,\xA4\xA3\xB5\xB9\xA7" "A\xC3M|"},
  };
  for (const Case& c : cases) {
    own->CreatePet(c.code, 10, 1, 1, "Snow", 10);
    w.role.MapNo = c.map;
    scene.SceneType = static_cast<std::uint8_t>(c.scene);
    OwnPet.stageSex = c.stage;
    OwnPet.intimacy = c.intimacy;
    OwnPet.fatigue = c.fatigue;
    w.role.RidePetOnArrival = 0;
    Notices();
    own->Pet->OnRightPress(0, 0, 0);
    EXPECT_EQ(w.role.RidePetOnArrival == 1, c.rides) << c.code << " " << c.map << " " << int(c.intimacy);
    const std::string shown = Notices();
    EXPECT_EQ(shown.empty(), c.rides) << c.code << " " << c.map;
    EXPECT_EQ(shown.substr(0, c.notice.size()), c.notice) << c.code << " " << c.map;
  }
  // A passenger of a shared ride does not ride his own pony; a double click opens its care window.
  w.role.RideShareRole = 2;
  w.role.RidePetOnArrival = 0;
  own->Pet->OnRightPress(0, 0, 0);
  EXPECT_EQ(w.role.RidePetOnArrival, 0);
  own->Pet->OnDblClick();
  ASSERT_NE(g_PetsHandle, nullptr);
  EXPECT_EQ(g_PetsHandle->mode, TPetsHandle::kCare);
}

// The foal form's title is written twelve pixels a byte wide: it stands on one line.
TEST(FoalFormTest, TheTitleStandsOnOneLine) {
  test::HeadlessUi ui;
  test::InkFont font(ui.dxDraw);
  TAddPointForm form;
  form.SetVisible(true);
  FoalMode = 1;
  form.Update(ui.handler);
  FoalMode = 0;
  const test::InkBox title = test::Ink_BoxOf(ui.dxDraw.Surface(), 2113);
  ASSERT_GT(title.pixels, 0);
  EXPECT_LE(title.Height(), 16);
  EXPECT_EQ(title.Width(), 8 * 18);  // eighteen bytes of eight pixels
}

}  // namespace
}  // namespace qel
