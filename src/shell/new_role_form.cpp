/*
 * Runs the character creation window: the constructor builds the controls and wires their clicks
 * to handlers that write plain choice fields such as Sex, ClassIndex and Looks. Update draws from
 * those fields each time, so handlers repaint nothing themselves. Sex is the root choice, because
 * changing it resets the class, the look base and, through the face type, the look bytes. OK
 * checks the names, then starts the personality test or, once TestDone is set, offers to send the
 * request at once. Names and birthday are read from the editors and pickers only when the request
 * is sent.
 */
#include "shell/new_role_form.h"

#include <exception>
#include <string>

#include "charset/cv_code.h"
#include "common/game_clock.h"
#include "gamebase/face_types.h"
#include "gamebase/text_rules.h"
#include "media/custom_dx_draw.h"
#include "net/msg_sender.h"
#include "render/mainrole.h"
#include "shell/login_dialogs.h"
#include "shell/psy_cho_form.h"
#include "shell/small_text.h"
#include "ui/add_button.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/list_form.h"
#include "ui/menu_handler.h"
#include "ui/month_pop.h"
#include "ui/ui_draw.h"
#include "world/npc_readers.h"

namespace qel {

namespace {

constexpr std::string_view kNameRefused = "\xA6W\xA6r\xA4\xA3\xA6X\xAAk!\xBD\xD0\xAD\xAB\xB7s\xBF\xE9\xA4J";  // 名字不合法!請重新輸入
// A literal is split where a text byte after an escape is itself a hex digit, as in "\xA7" "A": a
// hex escape takes all hex digits that follow, so joined they would read as \xA7A.
constexpr std::string_view kAskSkipTest =  // 你已做過理念分析,是否要直接進入遊戲?
    "\xA7" "A\xA4w\xB0\xB5\xB9L\xB2z\xA9\xC0\xA4\xC0\xAAR,\xACO\xA7_\xADn\xAA\xBD\xB1\xB5\xB6i\xA4J\xB9" "C\xC0\xB8?";
constexpr std::string_view kMonthUnit = "\xA4\xEB";  // 月
constexpr std::string_view kDayUnit = "\xA4\xE9";    // 日

// Five lines per class, the class's name last.
constexpr std::string_view kClassTexts[6][5] = {
    {
        "\xA9\xBE\xA8x\xB8q\xC1x\xA1" "A\xAAZ\xC3\xC0\xB0\xAA\xB1j\xA1" "A",  // 忠肝義膽，武藝高強，
        "\xBD\xC4\xBEW\xB3\xB4\xB0}\xC1`\xACO\xA8\xAD\xA5\xFD\xA4h\xA8\xF2\xA1" "A",  // 衝鋒陷陣總是身先士卒，
        "\xBE\xD5\xAA\xF8\xAA\xF1\xA8\xAD\xB7i\xB0\xAB\xBBP\xA6u\xC5@\xA6P\xA6\xF1\xA1" "A",  // 擅長近身搏鬥與守護同伴，
        "\xACO\xBE\xD4\xB3\xF5\xA4W\xB3\xCC\xA5i\xBE" "a\xAA\xBA\xA1u\xB8q\xA4h\xA1v",  // 是戰場上最可靠的「義士」
        "",
    },
    {
        "\xAF\xE0\xA8\xA5\xB5\xBD\xB9" "D\xA1" "A\xB4\xBC\xAD" "p\xA6\xCA\xA5X\xA1" "A",  // 能言善道，智計百出，
        "\xBE\xD5\xAA\xF8\xA5H\xA4" "f\xA6\xDE\xA4\xC6\xB8\xD1\xAF\xC9\xAA\xA7\xA1" "A",  // 擅長以口舌化解紛爭，
        "\xA4]\xBA\xEB\xA9\xF3\xBF\xD1\xB2\xA4\xBBP\xA5\xE6\xAF" "A\xA1" "A",  // 也精於謀略與交涉，
        "\xACO\xB4\xC2\xB0\xF3\xA4W\xB3\xCC\xA8\xFC\xAD\xCA\xAD\xAB\xAA\xBA\xA1u\xC5G\xA4h\xA1v",  // 是朝堂上最受倚重的「辯士」
        "",
    },
    {
        "\xAD\xD7\xB2\xDF\xB9" "D\xAAk\xA1" "A\xB3q\xBE\xE5\xB3\xB1\xB6\xA7\xA1" "A",  // 修習道法，通曉陰陽，
        "\xBE\xD5\xAA\xF8\xA5H\xB3N\xAAk\xA7J\xBC\xC4\xA8\xEE\xB3\xD3\xA1" "A",  // 擅長以術法克敵制勝，
        "\xA5\xE7\xAF\xE0\xAAv\xAF" "f\xB1\xCF\xA4H\xA1" "B\xC5X\xA8\xB8\xC1\xD7\xA4\xBF\xA1" "A",  // 亦能治病救人、驅邪避凶，
        "\xACO\xA5@\xA4H\xB7q\xAD\xAB\xAA\xBA\xA1u\xB9" "D\xA4h\xA1v",  // 是世人敬重的「道士」
        "",
    },
    {
        "\xBA\xDD\xB2\xF8\xBC_\xB6\xAE\xA1" "A\xAD\xE8\xACX\xA8\xC3\xC0\xD9\xA1" "A",  // 端莊嫻雅，剛柔並濟，
        "\xAAZ\xC3\xC0\xBBP\xC2\xA7\xBB\xF6\xAD\xDD\xB3\xC6\xA1" "A",  // 武藝與禮儀兼備，
        "\xAF\xE0\xAB\xF9\xA7L\xBE\xB9\xAB" "O\xAE" "a\xBD\xC3\xB0\xEA\xA1" "A",  // 能持兵器保家衛國，
        "\xACO\xA4y\xB9\xF6\xA4\xA3\xC5\xFD\xC5\xBD\xAC\xDC\xAA\xBA\xA1u\xA5K\xA4k\xA1v",  // 是巾幗不讓鬚眉的「仕女」
        "",
    },
    {
        "\xB3q\xBE\xE5\xA7\xC5\xB3N\xA1" "A\xAF\xAB\xAF\xB5\xB2\xF6\xB4\xFA\xA1" "A",  // 通曉巫術，神秘莫測，
        "\xBE\xD5\xAA\xF8\xA5H\xA9G\xAAk\xA7x\xA6\xED\xBC\xC4\xA4H\xA1" "A",  // 擅長以咒法困住敵人，
        "\xA4]\xAF\xE0\xAC\xE8\xBA\xD6\xAE\xF8\xA8" "a\xA1" "B\xA7\xC8\xC5@\xA6P\xA6\xF1\xA1" "A",  // 也能祈福消災、庇護同伴，
        "\xACO\xA5O\xA4H\xB7q\xAC\xC8\xAA\xBA\xA1u\xA7\xC5\xA4k\xA1v",  // 是令人敬畏的「巫女」
        "",
    },
    {
        "\xB6\xC9\xB0\xEA\xB6\xC9\xAB\xB0\xA1" "A\xC1o\xBCz\xB9L\xA4H\xA1" "A",  // 傾國傾城，聰慧過人，
        "\xBE\xD5\xAA\xF8\xA5H\xBEy\xA4O\xBBP\xB4\xBC\xBC" "z\xAA" "A\xA4H\xA1" "A",  // 擅長以魅力與智慧服人，
        "\xA8\xAD\xAAk\xC6" "F\xA5\xA9\xA1" "B\xA6\xE6\xB0\xCA\xB1\xD3\xB1\xB6\xA1" "A",  // 身法靈巧、行動敏捷，
        "\xACO\xB2\xB3\xA4H\xB6\xC9\xBC}\xAA\xBA\xA1u\xAC\xFC\xA4k\xA1v",  // 是眾人傾慕的「美女」
        "",
    },
};

// Serves both the look steppers, which pass a row from 1 to 7, and the class buttons, which pass a
// class from 0 to 5.
Tcs_AddButton* AddStepper(Twb_Form* form, int x, int y, int w, int h, const char* picture, int tag) {
  auto* b = new Tcs_AddButton(form);
  b->SetBounds(x, y, w, h);
  b->PicId = Ui_FindPicId(picture);
  b->KeyColor = 31;
  // The row or class goes to the click in Value; the tag stays 0, as the cursor takes a control's
  // tag for its shape (tag 1 would show the busy cursor, which refuses every click).
  b->Value = tag;
  return b;
}

Twb_Button* AddButton(Twb_Form* form, int x, int y, int w, int h, const char* picture) {
  auto* b = new Twb_Button(form);
  b->SetBounds(x, y, w, h);
  b->PicId = Ui_FindPicId(picture);
  return b;
}

// Sets both states together, so a hidden button is also a disabled one.
void ShowEnabled(Twb_GrBasic* control, bool on) {
  control->SetVisible(on);
  control->SetEnabled(on);
}

}  // namespace

// Rows follow ClassIndex and columns follow the six diamond groups of DrawTexts. Tens count as
// full diamonds and a remainder as one half, so 25 shows two full and one half.
const std::array<std::array<std::uint8_t, 6>, 6> Tcs_NewRoleForm::kClassRatings = {{
    {30, 25, 10, 25, 10, 25},
    {20, 30, 15, 20, 15, 25},
    {15, 25, 25, 20, 15, 25},
    {25, 25, 10, 30, 10, 25},
    {15, 25, 25, 20, 15, 25},
    {20, 25, 10, 15, 25, 30},
}};

Tcs_NewRoleForm::Tcs_NewRoleForm(Twb_MonthPop* monthPop, Twb_DatePop* datePop)
    : monthPop_(monthPop), datePop_(datePop) {
  const bool simplified = Locale_IsSimplifiedChinese();
  Enabled = true;
  Left = 0;
  Top = 0;
  SetWidth(800);
  SetHeight(600);
  PicId = Ui_FindPicId(simplified ? "creatfs" : "creatf");
  diamondFull_ = Ui_FindPicId("diamondA");
  diamondHalf_ = Ui_FindPicId("diamondH");
  const int editorPic = Ui_FindPicId("cb3");
  // The loop walks the addresses of the two member pointers, so one body fills both and the
  // address comparison picks the x position, 141 or 351.
  for (Twb_Editor** e : {&NameEditor, &SecondNameEditor}) {
    *e = new Twb_Editor(this);
    (*e)->SetBounds(e == &NameEditor ? 141 : 351, 57, 150, 20);
    (*e)->SetMaxLength(16);
    (*e)->PicId = editorPic;
    (*e)->SetTextColor(0xFFFF);
  }
  // Enter and Tab pass the focus back and forth between the two editors, so Enter in a name does
  // not act as OK.
  NameEditor->OnEnter = NameEditor->OnTab = [this] {
    if (g_MenuHandler) g_MenuHandler->SetFocus(SecondNameEditor, true);
  };
  SecondNameEditor->OnEnter = SecondNameEditor->OnTab = [this] {
    if (g_MenuHandler) g_MenuHandler->SetFocus(NameEditor, true);
  };
  MonthButton = AddButton(this, 613, 57, 20, 20, "cb45");
  MonthButton->OnClick = [this] { Twb_PopForm::PopupAt(monthPop_, 0, 0); };
  DayButton = AddButton(this, 685, 57, 20, 20, "cb45");
  DayButton->OnClick = [this] { Twb_PopForm::PopupAt(datePop_, 0, 0); };
  MaleButton = AddButton(this, 129, 243, 31, 21, "ctbsl");
  MaleButton->PixelHitTest = 0;
  MaleButton->OnClick = [this] { MaleClick(); };
  FemaleButton = AddButton(this, 168, 243, 31, 21, "ctgsl");
  FemaleButton->PixelHitTest = 0;
  FemaleButton->OnClick = [this] { FemaleClick(); };
  FaceTypeButton = AddButton(this, 199, 314, 20, 20, "cb45");
  FaceTypeButton->OnClick = [this] { FaceTypeClick(); };
  for (int k = 1; k <= 7; ++k) {
    // Rows run from y = 122 for row 1 to 326 for row 7. DrawTexts places each row's number with
    // the same formula, so the two must change together.
    const int y = 122 + 34 * (k - 1);
    Tcs_AddButton* minus = AddStepper(this, 321, y, 20, 14, "ctlbtn", k);
    Tcs_AddButton* plus = AddStepper(this, 363, y, 20, 14, "ctrbtn", k);
    minus->PressedPeriod = plus->PressedPeriod = 100;
    minus->OnClick = [this](int row) { LookDown(row); };
    plus->OnClick = [this](int row) { LookUp(row); };
    MinusButtons[static_cast<std::size_t>(k - 1)] = minus;
    PlusButtons[static_cast<std::size_t>(k - 1)] = plus;
  }
  for (int c = 0; c < 6; ++c) {
    // Picture numbers start at 1, so class 0 uses "ctp1" and class 5 "ctp6"; only class 0 has a
    // separate simplified Chinese picture, "ctp1s".
    std::string picture = "ctp" + std::to_string(c + 1);
    if (c == 0 && simplified) picture += "s";
    Tcs_AddButton* b = AddStepper(this, 597, 173 + 27 * c, 82, 23, picture.c_str(), c);
    b->PixelHitTest = 0;
    b->SetTextColor(0x0841);
    b->SetVisible(false);
    b->OnClick = [this](int classIndex) { ClassClick(classIndex); };
    ClassButtons[static_cast<std::size_t>(c)] = b;
  }
  OkButton = AddButton(this, 649, 516, 56, 28, "btn_yes2");
  OkButton->SetTextColor(0x0841);
  OkButton->OnClick = [this] { OKClick(); };
  FaceList = new Tcs_ListForm(this);
  FaceList->SetBounds(111, 334, 88, 120);
  FaceList->PicId = Ui_FindPicId("FaceDn");
  FaceList->HoverColor = 0xFFE0;
  FaceList->NormalColor = 0xFFFF;
  FaceList->SetVisible(false);
  FaceList->OnSelect = [this](int line) { FaceTypeSelected(line); };
  // Must come after all the controls are made: it reaches the face list, the class buttons and the
  // steppers without null checks.
  Reset();
  BadWords_Load();
}

Tcs_NewRoleForm::~Tcs_NewRoleForm() {
  // The global is cleared only if it still points here, so destroying another instance leaves the
  // current window registered.
  if (g_NewRoleForm == this) g_NewRoleForm = nullptr;
}

// Male classes 0 to 2 take the odd codes and female classes 3 to 5 the even ones; the range check
// keeps a bad index from reading past the table.
int Tcs_NewRoleForm::ClassSpriteCode(int classIndex) {
  static constexpr int kCodes[] = {11, 13, 15, 12, 14, 16};
  return classIndex >= 0 && classIndex <= 5 ? kCodes[classIndex] : 11;
}

// No row maps to byte 1, because that byte holds the face type written by FaceTypeSelected.
int Tcs_NewRoleForm::LookByteOfRow(int row) {
  static constexpr int kBytes[] = {0, 4, 3, 2, 5, 6, 7};
  return row >= 1 && row <= 7 ? kBytes[row - 1] : -1;
}

std::string Tcs_NewRoleForm::BirthdayText(int value, std::string_view unit) {
  std::string text = value >= 0 && value <= 9 ? " " : "";
  return text + std::to_string(value) + std::string(unit);
}

const std::array<std::string_view, 6>& Tcs_NewRoleForm::FaceTypeNames(int sex) {
  // The qel:: prefix is needed: without it the name would find this member function, which would
  // then call itself without end.
  return qel::FaceTypeNames(sex);
}

// The focus call must come first, since it shows the children, and Reset then hides the face list
// and the other sex's class buttons.
void Tcs_NewRoleForm::ShowForEntry() {
  if (g_MenuHandler) g_MenuHandler->SetFocus(NameEditor, true);
  Reset();
}

// Goes back to female, class 3 and face type 0. The name editors, the pickers, Personality and
// StartMap keep their values. Clearing TestDone makes the next accepted OK lead to the personality
// test.
void Tcs_NewRoleForm::Reset() {
  PreviewFrame = 0;
  PreviewStamp = GameClock::Now();
  ClassRatings = kClassRatings;
  TestDone = 0;
  CloseFaceList();
  ChooseSex(0);
}

void Tcs_NewRoleForm::CloseFaceList() {
  faceListOpen_ = false;
  FaceList->SetVisible(false);
}

void Tcs_NewRoleForm::KeepChildrenShown() {
  ShowClassButtons();
  if (FaceList->Visible != faceListOpen_) FaceList->SetVisible(faceListOpen_);
}

// Sex and LookBase must be set before FaceTypeSelected, which reads both to fill the looks. Female
// gives class 3 and look values from 100, male gives class 0 and values from 0. Clicking the sex
// already chosen still resets the class and looks.
void Tcs_NewRoleForm::ChooseSex(std::uint8_t sex) {
  Sex = sex;
  ShowClassButtons();
  ClassIndex = sex == 1 ? 0 : 3;
  LookBase = sex == 1 ? 0 : 100;
  const auto& names = FaceTypeNames(sex);
  FaceList->Lines.assign(names.begin(), names.end());
  FaceTypeSelected(0);
}

void Tcs_NewRoleForm::ShowClassButtons() {
  // The two tests agree for exactly three buttons: with Sex 1 they are classes 0 to 2, and with
  // Sex 0 classes 3 to 5, where both sides are false.
  for (int c = 0; c < 6; ++c) ShowEnabled(ClassButtons[static_cast<std::size_t>(c)], (c < 3) == (Sex == 1));
}

void Tcs_NewRoleForm::MaleClick() { ChooseSex(1); }
void Tcs_NewRoleForm::FemaleClick() { ChooseSex(0); }

// The index is not compared with Sex; the pairing rests on ShowClassButtons disabling the other
// sex's buttons. The looks stay as they are.
void Tcs_NewRoleForm::ClassClick(int classIndex) {
  if (classIndex < 0 || classIndex > 5) return;
  ClassIndex = static_cast<std::uint8_t>(classIndex);
}

void Tcs_NewRoleForm::FaceTypeClick() {
  const auto& names = FaceTypeNames(Sex);
  FaceList->Lines.assign(names.begin(), names.end());
  // A second click closes the list again without touching the looks.
  faceListOpen_ = !faceListOpen_;
  FaceList->SetVisible(faceListOpen_);
}

void Tcs_NewRoleForm::FaceTypeSelected(int line) {
  faceListOpen_ = false;  // the list hides itself after a click
  if (line < 0 || line > 5) return;
  Looks.fill(LookBase);
  Looks[7] = kFaceTypeLookSeven[Sex == 1 ? 1 : 0][line];
  Looks[1] = static_cast<std::uint8_t>(line);
  FaceType = static_cast<std::uint8_t>(line);
  UpdateLookButtons();
}

void Tcs_NewRoleForm::StepLook(int row, int delta) {
  const int index = LookByteOfRow(row);
  if (index < 0) return;
  // Rows 1 to 6 have three choices above the sex's base, 0 to 2 or 100 to 102, while row 7 runs
  // from 0 to 17 for both sexes.
  const int low = row == 7 ? 0 : LookBase;
  const int high = row == 7 ? 17 : LookBase + 2;
  // Kept as an int so that a step down from 0 gives -1 and fails the range test, where a byte
  // would wrap to 255.
  const int value = Looks[static_cast<std::size_t>(index)] + delta;
  if (value >= low && value <= high) Looks[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(value);
  UpdateLookButtons();
}

void Tcs_NewRoleForm::LookDown(int row) { StepLook(row, -1); }
void Tcs_NewRoleForm::LookUp(int row) { StepLook(row, 1); }

// Disables a stepper at the end of its range, using the same limits as StepLook. A male row 1 at
// value 0 has its minus off and its plus on.
void Tcs_NewRoleForm::UpdateLookButtons() {
  for (int row = 1; row <= 7; ++row) {
    const int value = Looks[static_cast<std::size_t>(LookByteOfRow(row))];
    const int low = row == 7 ? 0 : LookBase;
    const int high = row == 7 ? 17 : LookBase + 2;
    MinusButtons[static_cast<std::size_t>(row - 1)]->SetEnabled(value > low);
    PlusButtons[static_cast<std::size_t>(row - 1)]->SetEnabled(value < high);
  }
}

// Only the first name has to pass Name_IsAcceptable. The second is just searched for listed words,
// so it may be empty.
bool Tcs_NewRoleForm::IsNameAllowed() const {
  const std::string& name = NameEditor->GetText();
  const std::string& second = SecondNameEditor->GetText();
  if (!Name_IsAcceptable(name)) return false;
  for (const std::string& word : BadWordList) {
    // An empty word is found at position 0 of any string, so without this skip one blank entry
    // would refuse all names.
    if (word.empty()) continue;
    if (name.find(word) != std::string::npos || second.find(word) != std::string::npos) return false;
  }
  return true;
}

// The window stays open after a refused name and after a yes to skipping the test. A no, or a
// first pass without TestDone, closes it and starts the test.
void Tcs_NewRoleForm::OKClick() {
  if (!IsNameAllowed()) {
    Login_ShowMessage(kNameRefused, [this] { RetryName(); });
    return;
  }
  if (TestDone) {
    Login_Ask(kAskSkipTest, [this](bool yes) {
      if (yes) {
        SendCreate(StartMap);
        return;
      }
      Close();
      if (g_PsyChoForm) g_PsyChoForm->Start();
    });
    return;
  }
  Close();
  if (g_PsyChoForm) g_PsyChoForm->Start();
}

// Name, SecondName and StartMap are stored even when there is no sender. Under the simplified
// Chinese locale the names are converted from GB to Big5 first, and a missing picker counts as 1.
void Tcs_NewRoleForm::SendCreate(int startMap) {
  Name = NameEditor->GetText();
  SecondName = SecondNameEditor->GetText();
  if (Locale_IsSimplifiedChinese()) {
    Name = Big5_FromGB(Name);
    SecondName = Big5_FromGB(SecondName);
  }
  const int month = monthPop_ ? monthPop_->Value : 1;
  const int day = datePop_ ? datePop_->Value : 1;
  StartMap = static_cast<std::uint16_t>(startMap);
  if (g_MsgSender) {
    // Built from iterators because look bytes may be 0, as male ones start at 0, and a C string
    // would end at the first of them.
    const std::string looks(Looks.begin(), Looks.end());
    g_MsgSender->SendCreateRole(Name, ClassIndex, month, day, looks, SecondName, Personality, StartMap);
  }
  // Shape 1 is the busy cursor, which refuses clicks, so OK cannot be clicked again while it
  // shows.
  if (g_Cursor) g_Cursor->SetShape(1);
}

// Uses the same order as ShowForEntry, focus first and hiding after, but without Reset, so the
// player keeps the choices made so far.
void Tcs_NewRoleForm::RetryName() {
  if (g_MenuHandler) g_MenuHandler->SetFocus(NameEditor, true);
  CloseFaceList();
  ShowClassButtons();
}

// The hide is queued with the menu handler and not done here, so callers should not count on the
// window being hidden on return. Without a handler nothing happens.
void Tcs_NewRoleForm::Close() {
  if (!g_MenuHandler) return;
  g_MenuHandler->SetModal(false, this);
  g_MenuHandler->QueueHide(this);
}

// ---- Drawing ----

void Tcs_NewRoleForm::Draw() {
  // The background goes first, since the preview, portrait and texts are painted over it.
  Ui_DrawPic(PicId, Left, Top, true, 0);
  DrawPreview();
  DrawPortrait();
  DrawTexts();
}

void Tcs_NewRoleForm::DrawPreview() {
  // Moves at most one frame per call through 0 to 7 and back to 0. The stamp restarts from now, so
  // a long pause does not make the figure race to catch up.
  if (GameClock::Since(PreviewStamp) > 100) {
    PreviewFrame = static_cast<std::uint8_t>(PreviewFrame >= 7 ? 0 : PreviewFrame + 1);
    PreviewStamp = GameClock::Now();
  }
  if (!g_Mainrole || !g_DXDraw) return;
  TCharacterLook look;
  look.LookClass = ClassSpriteCode(ClassIndex);
  // Local copies go to the draw call, so PreviewFrame is changed only by the timing above.
  std::uint8_t frame = PreviewFrame;
  std::uint8_t frameCount = 0;
  try {
    g_Mainrole->DrawCharacterToSurface(508, 285, this, g_DXDraw->Surface(), TRect{}, 4, frame, frameCount, 1, look,
                                       0);
  } catch (const std::exception&) {
    // A figure that cannot be drawn leaves the rest of the window standing.
  }
}

// Uses the same Looks bytes that SendCreate sends, so the portrait matches the request.
void Tcs_NewRoleForm::DrawPortrait() const { DrawCharacterLayers(128, 151, Looks, 0); }

void Tcs_NewRoleForm::DrawTexts() const {
  if (monthPop_) Shell_SmallText(572, 58, 0xFFFF, BirthdayText(monthPop_->Value, kMonthUnit));
  if (datePop_) Shell_SmallText(644, 58, 0xFFFF, BirthdayText(datePop_->Value, kDayUnit));
  Shell_SmallText(114, 316, 0xFFFF, FaceTypeNames(Sex)[FaceType % 6]);
  const auto& ratings = ClassRatings[ClassIndex % 6];
  for (int i = 0; i < 6; ++i) {
    const int rating = ratings[static_cast<std::size_t>(i)];
    // Full diamonds advance x by 16, which leaves it at the place for the half. A rating of 25 in
    // group 0 draws full ones at 140 and 156 and the half at 172.
    int x = 140 + 101 * i;
    for (int d = 0; d < rating / 10; ++d, x += 16) Ui_DrawPic(diamondFull_, x, 387, true, 31);
    if (rating % 10 != 0) Ui_DrawPic(diamondHalf_, x, 387, true, 31);
  }
  for (int line = 0; line < 5; ++line) Shell_SmallText(103, 410 + 17 * line, 0x0841, kClassTexts[ClassIndex % 6][line]);
  // Each look row's choice, counted from 1, in the box between its minus and plus buttons, so the
  // player can tell where each row's choices stand.
  for (int row = 1; row <= 7; ++row) {
    // A female value of 101 shows as 2, and row 7 at its top value 17 shows as 18.
    const int value = Looks[static_cast<std::size_t>(LookByteOfRow(row))] - (row == 7 ? 0 : LookBase) + 1;
    const std::string text = std::to_string(value);
    // Each digit shifts the start 3 pixels left, giving x = 349 for one digit and 346 for two,
    // which keeps the number centred near 352.
    Shell_SmallText(352 - 3 * static_cast<int>(text.size()), 122 + 34 * (row - 1), 0xFFFF, text);
  }
}

void Tcs_NewRoleForm::DrawChoiceMarks() const {
  auto pressed = [](const Twb_Button* b, int x, int y) {
    // Takes the second cell of the button's picture strip: for a sex button 31 wide, columns 31 to
    // 62.
    Ui_DrawPicRect(b->PicId, x, y, {b->Width, 0, 2 * b->Width, b->Height}, true, 0);
  };
  // The class mark goes to a fixed spot away from the class buttons, while the sex mark below lies
  // on its own button.
  pressed(ClassButtons[ClassIndex % 6], 513, 142);
  const Twb_Button* sexButton = Sex == 1 ? MaleButton : FemaleButton;
  pressed(sexButton, Left + sexButton->Left, Top + sexButton->Top);
}

void Tcs_NewRoleForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  // Showing the window (a focus with the show flag, as the editors' Enter and Tab give) shows every
  // child: the other sex's class buttons and a face-type list that is not open are hidden again.
  KeepChildrenShown();
  Draw();
  // Set before the base update, so a value written there replaces this one.
  if (MouseInside(handler)) handler.UnderMouse = this;
  Twb_Form::Update(handler);
  // Drawn last, so nothing painted earlier in this update covers the marks.
  DrawChoiceMarks();
}

}  // namespace qel
