// Page 1 of the war-steed panel (the status page), the panel's item slot and the page switch.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "charset/cv_code.h"
#include "common/errors.h"
#include "common/game_clock.h"
#include "gamebase/obj_data.h"
#include "media/dx_sur_item_db.h"
#include "net/msg_sender.h"
#include "panels/command_button.h"
#include "panels/item_rede_form.h"
#include "pets/sr_forms.h"
#include "pets/sr_main_forms.h"
#include "pets/sr_texts.h"
#include "ui/button.h"
#include "ui/hint_clamp.h"
#include "ui/info_and_input_form.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "ui/static_text.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {

namespace {

using namespace sr_text;

// Total experience at which each level begins, with level n at index n - 1: level 1 at 0, level 2
// at 91. The values must keep rising, because the hint divides by the difference between
// neighbours.
constexpr std::array<std::uint32_t, 100> kSRLevelExperience = {
    0,         91,        376,       866,       1577,      2527,      3736,      5224,      7018,      9144,
    11633,     14520,     17841,     21641,     25967,     30869,     36408,     42647,     49657,     57518,
    66316,     76148,     87120,     99348,     112963,    128106,    144934,    163618,    184347,    207330,
    232794,    260990,    292191,    326700,    364844,    406987,    453524,    504886,    561548,    624028,
    692892,    768757,    852300,    944259,    1045440,   1156719,   1279058,   1413501,   1561188,   1723362,
    1901376,   2096705,   2310955,   2545874,   2803365,   3085500,   3394530,   3732906,   4103292,   4508585,
    4951933,   5436756,   5966772,   6546017,   7178875,   7870107,   8624880,   9448801,   10347957,  11328950,
    12398943,  13565703,  14837654,  16223927,  17734423,  19379871,  21171897,  23123100,  25247126,  27558758,
    30074006,  32810204,  35786121,  39022076,  42540060,  46363873,  50519271,  55034118,  59938560,  65265202,
    71049313,  77329029,  84145587,  91543572,  99571180,  108280508, 117727860, 127974082, 139084924, 151131420};

// The kind badges: the pictures of the blocks a kind favours.
constexpr std::array<std::array<const char*, 2>, 10> kSRKindBadges = {{{"SRButton2_5", nullptr},
                                                                        {"SRButton2_2", nullptr},
                                                                        {"SRButton2_1", nullptr},
                                                                        {"SRButton2_4", nullptr},
                                                                        {"SRButton2_3", nullptr},
                                                                        {"SRButton2_6", nullptr},
                                                                        {"SRButton2_1", "SRButton2_3"},
                                                                        {"SRButton2_5", "SRButton2_6"},
                                                                        {"SRButton2_9", nullptr},
                                                                        {"SRButton2_8", nullptr}}};

// The hover areas of the four attributes around their badges on the background.
constexpr std::array<Twb_Rect, 4> kSRAttributeAreas = {
    {{105, 105, 130, 125}, {155, 150, 180, 170}, {105, 200, 130, 220}, {60, 150, 85, 170}}};

// A level of zero counts as having no steed. The pointer leads into the role's own record, so
// callers fetch it afresh for each use and do not keep it.
const Tmo_SRData* SRStatusRecord() { return g_Role && g_Role->Steed.level != 0 ? &g_Role->Steed : nullptr; }

void SRStatusText(int x, int y, const std::string& text, std::uint16_t colour, std::uint16_t back = 0, bool keyed = true) {
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.keyed = keyed;
  a.lineStep = 15;
  a.textColor = colour;
  a.backColor = back;
  Ui_TextOut(0, a, text);
}

// Rounds to the nearest integer, halves to the even neighbour.
int SRRoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

// Only for pictures that have a "_GB" form, such as "SRMainForm_1_GB"; the name is built without
// checking that the picture exists.
std::string SRPicName(const std::string& name) { return Locale_IsSimplifiedChinese() ? name + "_GB" : name; }

// Throws outside levels 1 to 100, so callers test the level first.
std::uint32_t SRLevelExperience(int level) {
  if (level < 1 || level > 100) throw RangeError("steed level " + std::to_string(level));
  return kSRLevelExperience[static_cast<std::size_t>(level - 1)];
}

// Gives the progress inside the current level, not of the total. Level 2 with 200 experience has
// 109 of the 285 points between 91 and 376, shown as "38.24%".
std::string SRStatus_ExperienceHint(int level, std::uint64_t experience) {
  // Outside the table's levels there is nothing to measure against.
  if (level < 1 || level > 100 || experience < SRLevelExperience(level)) return "Error";
  // Must come before the lookup of level + 1, which would throw for 101.
  if (level >= 100) return kTopLevel;
  const double base = SRLevelExperience(level);
  const double p = (static_cast<double>(experience) - base) * 100.0 / (SRLevelExperience(level + 1) - base);
  // Besides giving a plain zero, this keeps tiny values away from the format below, which would
  // write them with an exponent.
  if (p < 0.01) return "0.00%";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", p);
  std::string text = buffer;
  const std::size_t dot = text.find('.');
  // Two decimals are cut off, not rounded. Shorter fractions such as "12.5" stay as they are, and
  // a whole number like 50 has no dot and keeps its two digits.
  text = dot == std::string::npos ? text.substr(0, 2) : text.substr(0, dot + 3);
  return text + "%";
}

// Move mode 2 is faster and gains from the agility bonus; otherwise the level alone counts. Level
// 40 with bonus 6 gives 4 + 5 + 3 = 12, shown as 30, against 1 + 5 = 6, shown as 15. Halves go to
// the even side, so 5 shows as 12 and 7 as 18.
int SRStatus_ShownSpeed(int level, int moveMode, int agilityBonus) {
  const int s = moveMode == 2 ? level / 10 + 5 + agilityBonus / 2 : level / 25 + 5;
  return SRRoundEven(s * 2.5);
}

// ---- The item slot ----

Tmo_SRImage::Tmo_SRImage(Twb_GrBasic* parent) : Tk_ItemImage(parent) {
  SetBounds(0, 0, 32, 32);
  Enabled = true;
  // Draw chooses the picture by iconCode and does not use this id.
  PicId = -1;
}

void Tmo_SRImage::SetContent(bool sel, std::uint16_t code, std::uint8_t byte1, std::uint8_t byte2, std::uint8_t byte3,
                             std::uint16_t amountValue, std::uint16_t sub, std::uint16_t spareValue) {
  selected = sel ? 1 : 0;
  itemCode = code;
  amount = amountValue;
  subNumber = sub;
  itemByte3 = byte3;
  spare = spareValue;
  // Overwritten on each call, so the -1 that Draw shows as the forbidden mark has to be set after
  // SetContent.
  iconCode = code;
  SetBlank(false);
  // For stackable items Item.Hi and Item.Lo carry the amount and byte1 and byte2 are ignored: 300
  // is stored as 1 and 44 with the caption "300". Other items keep their two bytes there and have
  // no caption.
  if (code != 0 && ObjData_GetStackMode(code) >= 2) {
    Item.Hi = static_cast<std::uint8_t>(amount >> 8);
    Item.Lo = static_cast<std::uint8_t>(amount & 0xFF);
    Caption = std::to_string(amount);
  } else {
    Item.Hi = byte1;
    Item.Lo = byte2;
    Caption.clear();
  }
}

// Goes through SetContent so that the caption and item bytes are reset too. Code 0 then makes Draw
// return early.
void Tmo_SRImage::Clear() {
  SetContent(false, 0, 0, 0, 0, 0, 0, 0);
  PicId = -1;
}

// Paints in layers: selection mark, icon, then the numbers on top. The delayed item hint is also
// started here, so a hidden, blank or empty slot never raises one.
void Tmo_SRImage::Draw() {
  if (!Visible || Blank || iconCode == 0) return;
  const Twb_Point o = ScreenPos();
  if (selected) Ui_DrawPic(selectPic, o.x + 1, o.y, true, 31);
  if (iconCode == -1) {
    Ui_DrawPicRect(Ui_FindPicId("SRBtnForbid"), o.x + 1, o.y, Twb_Rect{0, 0, 32, 32}, false, 0);
  } else if (g_DXSurItemDB) {
    // Without a menu handler the mouse is given as (-1, -1), outside the screen.
    const int mx = g_MenuHandler ? g_MenuHandler->MouseX : -1, my = g_MenuHandler ? g_MenuHandler->MouseY : -1;
    g_DXSurItemDB->DrawItemIcon(o.x, o.y, static_cast<std::uint16_t>(iconCode), true, mx, my, 0);
  }
  if (!Caption.empty()) {
    Ui_TextArgs a;
    a.x = o.x;
    a.y = o.y;
    a.keyed = true;
    a.maxWidth = Width;
    a.textColor = TextColor ? TextColor : 0xFFFF;
    Ui_TextOut(0, a, Caption);
    // The second number stands at the bottom of the slot and appears only along with a caption, so
    // an item without a shown amount does not display it.
    if (subNumber != 0) {
      a.y = o.y + Height - 15;
      a.textColor = 0xFFE0;
      Ui_TextOut(0, a, std::to_string(subNumber));
    }
  }
  if (Hover && GameClock::Since(HoverStamp) > 100) {
    // Cleared before the hint is shown, so one hover raises it once and not on each frame.
    Hover = 0;
    if (itemCode != 0 && g_ItemRedeForm) {
      const Twb_Point client = Parent ? Parent->GetClientOrigin() : Twb_Point{};
      g_ItemRedeForm->ShowItemHint(itemCode, o.x, client.y + 100, 0, Item.Hi, Item.Lo, itemByte3);
    }
  }
}

void Tmo_SRImage::DoLeftButtonDown(int, int, int) {
  if (OnLeftDown) OnLeftDown(tag);
}

void Tmo_SRImage::DoRightButtonDown(int, int, int) {
  if (OnRightDown) OnRightDown(tag);
}

// ---- Page 1 ----

Tmo_SRMainForm01::Tmo_SRMainForm01() : Tmo_SRPageForm(1) {
  backPic_ = Ui_FindPicId(SRPicName("SRMainForm_1"));
  crossPic_ = Ui_FindPicId("SRCross");
  platePic_ = Ui_FindPicId("RunningtMsg");
  NameLabel = new Ti_StaticText(this);
  NameLabel->Setup("", 0, false, 0xFFFF, [this](int) { NameClick(); }, nullptr, 0);
  // The width is zero until Draw fits the label to the name, so before a steed is known there is
  // nothing to click.
  NameLabel->SetBounds(205, 79, 0, 16);
  for (int i = 0; i < 4; ++i) {
    auto* area = new Ti_StaticText(this);
    area->Setup("", 0, false, 0, nullptr, nullptr, 0);
    area->SetBackColor(0);
    // These areas lie over the rows of numbers that Draw paints 20 pixels apart from 104 on. The
    // first, at 124, is the level row and gets the experience hint; hp, mp and sp follow. Loyalty
    // and speed have none.
    area->SetBounds(220, 124 + 20 * i, 43, 15);
    area->SetShowHint(true);
    HintAreas[static_cast<std::size_t>(i)] = area;
  }
  AddTabRow([this](int tag) { TabClick(tag); });
  AttributeButton = new Twb_Button(this);
  AttributeButton->SetBounds(89, 74, 56, 26);
  AttributeButton->SetPictureId(Ui_FindPicId("SRButton1_1"));
  AttributeButton->OnClick = [this] { AttributeClick(); };
  CloseButton = new Twb_Button(this);
  CloseButton->SetBounds(261, 68, 23, 32);
  CloseButton->SetPictureId(Ui_FindPicId("b_46x32CloseBtn"));
  CloseButton->OnClick = [this] { Close(); };
  for (Twb_Button* b : {AttributeButton, CloseButton}) {
    b->SetEnabled(true);
    b->SetVisible(true);
  }
}

// Close runs first and takes the attribute page along, so it does not stay open beside another
// tab.
void Tmo_SRMainForm01::TabClick(int tag) {
  if (tag == 1) return;
  Close();
  SRPages_Open(tag);
}

void Tmo_SRMainForm01::AttributeClick() {
  if (!SecondPage) return;
  if (g_MenuHandler) {
    g_MenuHandler->SetFocus(SecondPage, true);
  } else {
    SecondPage->SetVisible(true);
  }
}

// The second page is opened from this page's button, so it is hidden before the page itself goes.
void Tmo_SRMainForm01::Close() {
  if (SecondPage && SecondPage->Visible) SecondPage->SetVisible(false);
  Tmo_SRPageForm::Close();
}

// The input box is one global form, so its title, place, labels and both handlers are set anew
// each time. Nothing may be assumed about what the last user of the box left in it.
void Tmo_SRMainForm01::NameClick() {
  TInfoAndInputForm* box = g_InfoAndInputForm;
  if (!box) return;
  box->TitleLabel->SetCaption(kRenameTitle);
  box->MessageLabel_A->SetVisible(false);
  box->MessageLabel_B->SetVisible(false);
  box->Left = 300;
  box->Top = 150;
  box->OnOk = [this] { RenameConfirmed(); };
  box->OnCancel = [box] { box->Close(); };
  box->ShowModal();
  // Visibility is settled again after ShowModal, so the title and input field show and the two
  // message lines stay hidden whatever the opening did to them.
  box->TitleLabel->SetVisible(true);
  box->MessageLabel_A->SetVisible(false);
  box->MessageLabel_B->SetVisible(false);
  box->InputField->SetVisible(true);
}

// Empty or overlong input returns with the box still open, so the player can go on typing. Only an
// accepted name clears the field, is sent and closes the box.
void Tmo_SRMainForm01::RenameConfirmed() {
  TInfoAndInputForm* box = g_InfoAndInputForm;
  if (!box) return;
  const std::string typed = box->InputField->GetText();
  if (typed.empty()) return;
  // The limit counts bytes of the typed text, before any conversion: ten single-byte or five
  // double-byte characters.
  if (typed.size() > 10) {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kNameTooLong, 3000, true);
    return;
  }
  box->InputField->Clear();
  // The name goes out in Big5, so text typed under simplified Chinese is converted first. The
  // label below keeps the typed form.
  if (g_MsgSender) g_MsgSender->SendWarMountRename(Locale_IsSimplifiedChinese() ? Big5_FromGB(typed) : typed);
  box->Close();
  // Shown at once, but Draw sets the caption from the steed's record on each pass, so the new name
  // lasts only when the record holds it.
  NameLabel->SetCaption(typed);
}

// Draws a filled four-cornered shape around (117, 161) of the page: power upward, body right,
// spirit down, agility left. Each point is worth 0.4 pixel, so a value of 100 reaches 40 pixels.
void Tmo_SRMainForm01::DrawAttributeChart() const {
  const Tmo_SRData* r = SRStatusRecord();
  if (!r) return;
  const int cx = Left + 117, cy = Top + 161;
  auto radius = [](int v) { return SRRoundEven(v * 0.4); };
  const int up = radius(r->beastPower), right = radius(r->beastBody), down = radius(r->beastSpirit),
            left = radius(r->beastAgility);
  constexpr std::uint16_t colour = 0xCCA0;  // RGB (200, 150, 0)
  // The quadrilateral row by row: its edges run straight from each axis point to the next.
  for (int y = cy - up; y <= cy + down; ++y) {
    // t is the share of the full width at this row, 0 at the upper or lower tip and 1 on the
    // centre row. With up 40 and right 20, the row 10 above the centre has t = 30 / 40 = 0.75 and
    // reaches 15 pixels right.
    double t = 0;
    if (y < cy) t = up ? static_cast<double>(y - (cy - up)) / up : 1.0;
    else t = down ? static_cast<double>(cy + down - y) / down : 1.0;
    const int x0 = cx - SRRoundEven(left * t), x1 = cx + SRRoundEven(right * t);
    // The added ones make the strip one row high and take in column x1, so a tip of zero width
    // still leaves a pixel.
    Ui_FillRect(Twb_Rect{x0, y, x1 + 1, y + 1}, colour);
  }
}

// Shows the base value and its bonus, as in "50 +3". The number i runs from 1 in the order power,
// body, spirit, agility, which must match kSRAttributeAreas.
void Tmo_SRMainForm01::ShowAttributeHint(int i) const {
  const Tmo_SRData* r = SRStatusRecord();
  if (!r || i < 1 || i > 4) return;
  const std::array<std::pair<int, int>, 4> values = {{{r->beastPower, r->beastPowerBonus},
                                                      {r->beastBody, r->beastBodyBonus},
                                                      {r->beastSpirit, r->beastSpiritBonus},
                                                      {r->beastAgility, r->beastAgilityBonus}}};
  const auto [base, bonus] = values[static_cast<std::size_t>(i - 1)];
  const std::string text = std::to_string(base) + " +" + std::to_string(bonus);
  const Twb_Rect& area = kSRAttributeAreas[static_cast<std::size_t>(i - 1)];
  int x = Left + area.left - 10, y = Top + area.top + 20;
  // Moves x and y so that the text, taken as 8 pixels a character, stays on the screen; it must
  // precede the drawing.
  Hint_ClampToScreen(x, y, 8 * static_cast<int>(text.size()), 16);
  SRStatusText(x, y, text, 0xFFFF, 0xA800, false);
}

void Tmo_SRMainForm01::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  const Tmo_SRData* r = SRStatusRecord();
  // Without a steed only the background appears, and the labels and hints keep what they last
  // held.
  if (!r) return;
  Ui_DrawPic(Ui_FindPicId("SRDoc" + std::to_string(r->kind)), Left + 44, Top + 222, true, 31);
  DrawAttributeChart();
  // Painted after the chart so that the cross lies over the filled shape.
  Ui_DrawPic(crossPic_, Left + 78, Top + 122, true, 31);
  // Guards the table index; another kind simply has no badge.
  if (r->kind >= 1 && r->kind <= 10) {
    const auto& badges = kSRKindBadges[static_cast<std::size_t>(r->kind - 1)];
    const std::string first = r->kind == 10 && Locale_IsSimplifiedChinese() ? "SRButton2_8GB" : badges[0];
    Ui_DrawPicRect(Ui_FindPicId(first), Left + 55, Top + 341, Twb_Rect{0, 0, 42, 34}, true, 31);
    if (badges[1]) Ui_DrawPicRect(Ui_FindPicId(badges[1]), Left + 230, Top + 341, Twb_Rect{0, 0, 42, 34}, true, 31);
  }
  const int n = static_cast<int>(r->name.size());
  // The label is centred on 205 with 8 pixels a byte and resized on each draw, so its clickable
  // width follows the name. Six bytes give left 181 and width 48.
  NameLabel->SetCaption(r->name);
  NameLabel->SetBounds(205 - 4 * n, 79, 8 * n, 16);
  // The plate is made of two pieces. For six bytes the left one covers 176 to 229, and the 4 pixel
  // end piece, cut from the right of the picture, starts exactly at 229.
  Ui_DrawPicRect(platePic_, Left + 205 - 4 * n - 5, Top + 74, Twb_Rect{0, 0, 8 * n + 5, 25}, false, 0);
  Ui_DrawPicRect(platePic_, Left + 205 + 4 * n, Top + 74, Twb_Rect{246, 0, 250, 25}, false, 0);
  const std::array<int, 6> values = {r->loyalty, r->level, r->hp, r->mp, r->sp,
                                     SRStatus_ShownSpeed(r->level, r->moveMode, r->beastAgilityBonus)};
  // Numbers are right-aligned at 257: "100" starts at 233. The order of the values fixes the rows,
  // which the hint areas rely on.
  for (std::size_t k = 0; k < values.size(); ++k) {
    const std::string text = std::to_string(values[k]);
    SRStatusText(Left + 257 - 8 * static_cast<int>(text.size()), Top + 104 + 20 * static_cast<int>(k), text, 0xFFFF);
  }
  HintAreas[0]->SetHintText(SRStatus_ExperienceHint(r->level, r->experience));
  HintAreas[1]->SetHintText("HP " + std::to_string(r->hp) + "/" + std::to_string(r->hpMax));
  HintAreas[2]->SetHintText("MP " + std::to_string(r->mp) + "/" + std::to_string(r->mpMax));
  HintAreas[3]->SetHintText("SP " + std::to_string(r->sp) + "/" + std::to_string(r->spMax));
}

// Follows the same steps as UpdatePictured, with the attribute hints added between drawing the
// page and updating the children. Drawn any earlier, a hint would be covered by the background.
void Tmo_SRMainForm01::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Tmo_SRPageForm::FollowSharedPosition(handler);
  Draw();
  for (int i = 1; i <= 4; ++i) {
    // The areas are relative to the page, so they are shifted by its present position and stay
    // right while it is dragged.
    const Twb_Rect& a = kSRAttributeAreas[static_cast<std::size_t>(i - 1)];
    if (Twb_Rect{Left + a.left, Top + a.top, Left + a.right, Top + a.bottom}.Contains(handler.MouseX, handler.MouseY))
      ShowAttributeHint(i);
  }
  if (Twb_Rect{Left, Top, Left + Width, Top + Height}.Contains(handler.MouseX, handler.MouseY) &&
      Ui_IsOpaqueAt(backPic_, handler.MouseX - Left, handler.MouseY - Top, 31))
    handler.UnderMouse = this;
  UpdateChildren(handler);
}

}  // namespace qel
