/*
 * Shows who holds the militia's offices, in a window with one label for the leader and eleven for
 * the other offices. The constructor builds the labels and buttons and looks up the pictures;
 * LoadInfo then fills the labels from a payload, finding the place of each name through
 * LabelOfRank. The order of the position table, the label array and the rank mapping must
 * therefore stay in step. Update draws the window before its children, and the tabs lead on to the
 * rule form, which shows the texts.
 */
#include "nation/militia_info_form.h"

#include <memory>

#include "charset/cv_code.h"
#include "common/byte_io.h"
#include "gamebase/skin.h"
#include "nation/country_form.h"
#include "nation/militia_rule_form.h"
#include "ui/anim_button.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/short_msg_form.h"
#include "ui/static_text.h"
#include "ui/ui_draw.h"

namespace qel {

namespace militia_info {
namespace {

constexpr const char* kMilitiaInfoTitle = "\xB8q\xABi\xADx\xB1\xA1\xB3\xF8";  // 義勇軍情報
// What each office may do, one line each.
constexpr const char* kHelpLines[] = {
    // 頭目：可召開『評定會議』，訂定階級。
    "\xC0Y\xA5\xD8\xA1G\xA5i\xA5l\xB6}\xA1y\xB5\xFB\xA9w\xB7|\xC4\xB3\xA1z\xA1" "A\xADq\xA9w\xB6\xA5\xAF\xC5\xA1" "C",
    // 參軍：參謀軍務，可拉攏、監督、給予封號等。
    "\xB0\xD1\xADx\xA1G\xB0\xD1\xBF\xD1\xADx\xB0\xC8\xA1" "A\xA5i\xA9\xD4\xC3l\xA1" "B\xBA\xCA\xB7\xFE\xA1" "B\xB5\xB9\xA4\xA9\xAB\xCA\xB8\xB9\xB5\xA5\xA1" "C",
    // 司馬：人事職務，可招募、訂定規章、獎懲公告、驅逐部將。
    "\xA5q\xB0\xA8\xA1G\xA4H\xA8\xC6\xC2\xBE\xB0\xC8\xA1" "A\xA5i\xA9\xDB\xB6\xD2\xA1" "B\xADq\xA9w\xB3W\xB3\xB9\xA1" "B\xBC\xFA\xC3g\xA4\xBD\xA7i\xA1"
    "B\xC5X\xB3v\xB3\xA1\xB1N\xA1" "C",
    // 軍機：軍事職務，可招募、訂注意事項及千里傳書給全部將。
    "\xADx\xBE\xF7\xA1G\xADx\xA8\xC6\xC2\xBE\xB0\xC8\xA1" "A\xA5i\xA9\xDB\xB6\xD2\xA1" "B\xADq\xAA`\xB7N\xA8\xC6\xB6\xB5\xA4\xCE\xA4" "d\xA8\xBD\xB6\xC7\xAE\xD1"
    "\xB5\xB9\xA5\xFE\xB3\xA1\xB1N\xA1" "C",
    // 司農：總務職務，可招募、管理裝備，領取物品。
    "\xA5q\xB9" "A\xA1G\xC1`\xB0\xC8\xC2\xBE\xB0\xC8\xA1" "A\xA5i\xA9\xDB\xB6\xD2\xA1" "B\xBA\xDE\xB2z\xB8\xCB\xB3\xC6\xA1" "A\xBB\xE2\xA8\xFA\xAA\xAB\xAB~\xA1" "C",
    // 靈台：丹藥職務，可製作丹藥。
    "\xC6" "F\xA5x\xA1G\xA4\xA6\xC3\xC4\xC2\xBE\xB0\xC8\xA1" "A\xA5i\xBBs\xA7@\xA4\xA6\xC3\xC4\xA1" "C",
    // 典農：食物職務，可製作食物。
    "\xA8\xE5\xB9" "A\xA1G\xAD\xB9\xAA\xAB\xC2\xBE\xB0\xC8\xA1" "A\xA5i\xBBs\xA7@\xAD\xB9\xAA\xAB\xA1" "C",
};

// Where the office labels 0..10 stand and which heading picture (0..4) stands over each group.
constexpr std::array<std::pair<int, int>, Ti_MilitiaInfoForm::kOffices> kOfficeAt = {
    {{181, 209}, {346, 209}, {100, 240}, {265, 240}, {430, 240}, {100, 307}, {100, 341}, {265, 307}, {265, 341}, {430, 307}, {430, 341}}};

// Picks the picture set by locale: "mil_btn01" becomes "G_mil_btn01" on a simplified Chinese
// client.
std::string Localised(const std::string& name) {
  return Locale_IsSimplifiedChinese() ? "G_" + name : name;
}

// The owner of the form, created on first use. The global pointer is a plain view of it, so
// creating and freeing go through helpers that take both.
std::unique_ptr<Ti_MilitiaInfoForm>& MilitiaInfoOwned() {
  static std::unique_ptr<Ti_MilitiaInfoForm> owned;
  return owned;
}

}  // namespace
}  // namespace militia_info

// Tabs count from 0 and pictures from 1, so tab 0 gives "mil_btn01" and tab 3 "mil_btn04".
std::string MilitiaInfo_TabPicture(int tab) {
  return militia_info::Localised("mil_btn0" + std::to_string(tab + 1));
}

// Places the window in the middle of an 800 x 600 screen and creates its children with the form as
// their parent. Child positions are relative to the form.
Ti_MilitiaInfoForm::Ti_MilitiaInfoForm() {
  using namespace militia_info;
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = (800 - kWidth) / 2;
  Top = (600 - kHeight) / 2;
  auto button = [this](int x, int y, int w, int h, const std::string& picture, int mode) {
    auto* b = new Ti_AnimButton(this);
    b->SetMode(mode);
    b->PicId = Ui_FindPicId(picture);
    b->SetBounds(x, y, w, h);
    return b;
  };
  for (int n = 0; n < 4; ++n) {
    // The tabs start at x 112, 229, 346 and 463; a step of 117 with a width of 87 leaves 30 pixels
    // between them.
    Ti_AnimButton* tab = button(112 + 117 * n, kHeight - 56, 87, 28, MilitiaInfo_TabPicture(n), 1);
    tab->ClickTag = n;
    // One handler serves the four tabs and tells them apart by the tag, so ClickTag must match the
    // cases in ShowTab.
    tab->OnPress = [this](int tag) { ShowTab(tag); };
    Tabs[static_cast<std::size_t>(n)] = tab;
  }
  auto label = [this](int x, int y) {
    auto* l = new Ti_StaticText(this);
    l->Setup("", 0, false, 0xFFFF, nullptr, nullptr, 0);
    l->Highlight = 0;
    l->SetBounds(x, y, 128, 20);
    l->SetAlignment(1);
    return l;
  };
  // Half the label's width of 128 is taken off the middle, which centres the leader's name.
  LeaderLabel = label(kWidth / 2 - 64, 141);
  // Label k takes position k of the table; LabelOfRank relies on this order.
  for (int k = 0; k < kOffices; ++k)
    OfficeLabels[static_cast<std::size_t>(k)] = label(kOfficeAt[static_cast<std::size_t>(k)].first, kOfficeAt[static_cast<std::size_t>(k)].second);
  CloseButton = button(kWidth - 50, 12, 16, 16, "tsb3", 2);
  CloseButton->OnPress = [this](int) { CloseClick(); };
  HelpButton = button(kWidth - 66, 12, 16, 16, "caption", 1);
  HelpButton->OnPress = [this](int) { ShowHelp(); };
  NameLabel = new Twb_FixedLabel(this);
  NameLabel->SetBounds(kWidth / 2 - 73, 23, 144, 20);
  NameLabel->SetTextColor(0xFFFF);
  NameLabel->SetBackColor(0);
  NameLabel->SetAlignment(1);
  TitleLabel = new Twb_FixedLabel(this);
  TitleLabel->SetBounds(kWidth / 2 - 90, 74, 180, 20);
  TitleLabel->SetFontSize(2);
  TitleLabel->SetTextColor(2113);
  TitleLabel->SetBackColor(0);  // on the title plate, without a box of its own
  TitleLabel->SetAlignment(1);
  TitleLabel->SetCaption(kMilitiaInfoTitle);
  LoadPictures();
}

// The pictures depend on the locale at construction. The heading frame is absent here because it
// follows the skin, which Draw watches.
void Ti_MilitiaInfoForm::LoadPictures() {
  using namespace militia_info;
  backPic_ = Ui_FindPicId("b_662x462Form");
  fieldPic_ = Ui_FindPicId("EditField");
  namePic_ = Ui_FindPicId("MilName");
  titlePics_[0] = Ui_FindPicId(Localised("Mil_title01"));
  titlePics_[1] = Ui_FindPicId(Localised("Mil_title02"));
  // Pictures 03 to 05 go into slots 2 to 4, the headings of the three lower columns.
  for (int k = 3; k <= 5; ++k) titlePics_[static_cast<std::size_t>(k - 1)] = Ui_FindPicId(Localised("Mil_title0" + std::to_string(k)));
}

void Ti_MilitiaInfoForm::SetMilitiaName(const std::string& text) { NameLabel->SetCaption(text); }

// Ranks 8 to 12 are the upper five labels (0 to 4) and ranks 2 to 7 the lower six (5 to 10): rank
// 8 gives label 0 at 181, 209 and rank 2 gives label 5 at 100, 307. Other ranks, 0 included, have
// no label, so callers must expect null.
Ti_StaticText* Ti_MilitiaInfoForm::LabelOfRank(int rank) const {
  if (rank == 1) return LeaderLabel;
  if (rank >= 2 && rank <= 7) return OfficeLabels[static_cast<std::size_t>(rank + 3)];
  if (rank >= 8 && rank <= 12) return OfficeLabels[static_cast<std::size_t>(rank - 8)];
  return nullptr;
}

// Reads records of a length byte, that many name bytes and a rank byte. An empty payload changes
// nothing; otherwise the office labels are emptied first, so an office without a record shows no
// name. If a rank comes twice, the later name stands.
void Ti_MilitiaInfoForm::LoadInfo(std::string_view payload) {
  if (payload.empty()) return;
  for (Ti_StaticText* l : OfficeLabels) l->SetCaption("");
  ByteReader r(payload);
  while (!r.AtEnd()) {
    const std::size_t n = r.U8();
    // After the length byte the name and its rank must both be there: a length of 6 needs 7 more
    // bytes. Names read before the cut stay in place.
    if (r.Remaining() < n + 1) break;  // a record cut short ends the reading
    std::string name(n, '\0');
    for (char& c : name) c = static_cast<char>(r.U8());
    // The rank is read even when it has no label, which keeps the reader at the start of the next
    // record.
    if (Ti_StaticText* l = LabelOfRank(r.U8())) l->SetCaption(name);
  }
}

// Makes the rule form read-only for whichever tab is pressed, then opens it for tabs 1 to 3. Tab 0
// stays on this window, and so does any tab while there is no rule form.
void Ti_MilitiaInfoForm::ShowTab(int tag) {
  Ti_MilitiaRuleForm* rules = g_MilitiaRuleForm;
  if (rules) rules->Editable = 0;
  if (tag < 1 || tag > 3 || !rules) return;
  if (g_MenuHandler) g_MenuHandler->QueueHide(this);
  // Tab 1 the rules (board 2), tab 2 the cautions (board 3), tab 3 the notices (board 1).
  rules->OpenForReading(tag == 3 ? 1 : tag + 1);
}

void Ti_MilitiaInfoForm::ShowHelp() {
  using namespace militia_info;
  std::string text;
  // Each line, the last one included, ends in a carriage return, and the whole goes out as one
  // message.
  for (const char* line : kHelpLines) text += std::string(line) + "\r";
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, 0, false);
}

void Ti_MilitiaInfoForm::CloseClick() {
  // The country form's Busy flag is released so that it takes commands again; this handler itself
  // does not hide the window.
  if (g_CountryForm) g_CountryForm->Busy = false;
}

// Paints from back to front: the window, the headings, then the field boxes on which the name
// labels stand.
void Ti_MilitiaInfoForm::Draw() {
  const Twb_Point s = ScreenPos();
  Ui_DrawPic(backPic_, s.x, s.y, true, 31);
  // The frame is looked up again when the skin choice has changed since the last drawing, not on
  // every frame.
  if (headSkin_ != Ui_SkinChoice) {
    headSkin_ = Ui_SkinChoice;
    headPic_ = Ui_FindPicId("shortCutsFrame" + Ui_SkinSuffix());
  }
  Ui_DrawPic(headPic_, s.x + Width / 2 - 120, s.y + 19, true, 31);
  Ui_DrawPic(namePic_, s.x + Width / 2 - 132, s.y + 60, true, 31);
  Ui_DrawPic(titlePics_[0], s.x + Width / 2 - 22, s.y + 113, true, 31);
  Ui_DrawPic(titlePics_[1], s.x + Width / 2 - 22, s.y + 177, true, 31);
  // The headings stand at x 143, 308 and 473, each 43 pixels right of its column of offices at
  // 100, 265 and 430.
  for (int k = 0; k < 3; ++k) Ui_DrawPic(titlePics_[static_cast<std::size_t>(k + 2)], s.x + 143 + 165 * k, s.y + 275, true, 31);
  // The field boxes are the edit-field picture cut to 136 x 20.
  const Twb_Rect field{0, 0, 136, 20};
  Ui_DrawPicRect(fieldPic_, s.x + LeaderLabel->Left - 4, s.y + LeaderLabel->Top - 1, field, true, 31);
  for (int k = 0; k < kOffices; ++k) {
    const Ti_StaticText* l = OfficeLabels[static_cast<std::size_t>(k)];
    // A box is 136 wide and a label 128, so a shift of 4 centres the label in it; the two offices
    // of the top row are shifted by 2 instead.
    Ui_DrawPicRect(fieldPic_, s.x + l->Left - (k <= 1 ? 2 : 4), s.y + l->Top - 1, field, true, 31);
  }
}

void Ti_MilitiaInfoForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  // The form claims the mouse before its children are updated, so a child that also claims it
  // takes precedence.
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

// The form starts hidden; creating it does not show it.
void MilitiaInfo_Create() {
  using namespace militia_info;
  OwnedForm_CreateHidden(MilitiaInfoOwned(), g_MilitiaInfoForm);
}

void MilitiaInfo_Free() {
  using namespace militia_info;
  OwnedForm_FreeManaged(MilitiaInfoOwned(), g_MilitiaInfoForm);
}

}  // namespace qel
