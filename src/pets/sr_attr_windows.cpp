// The war steed's attribute window, its attribute-reset window and the skill learning window.
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "common/errors.h"
#include "gameui/modal_menu_form.h"
#include "net/msg_sender.h"
#include "gamebase/text_tables.h"
#include "pets/sr_forms.h"
#include "pets/sr_main_forms.h"
#include "pets/sr_texts.h"
#include "ui/anim_button.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {

namespace {

using namespace sr_text;

constexpr int kSRAttrNoticeMs = 5000;

// Owns the reset window, while g_SRResetForm is the plain pointer to the same form. SRReset_Open
// sets both and SRReset_Free clears both, so neither may change alone.
std::unique_ptr<Tmo_SRMainForm01_1_del> g_srResetForm;

// Level 0 counts as having no steed, so the result is null then as well as without a role. On null
// the windows draw just their frame and ignore clicks.
Tmo_SRData* SRWindowRecord() { return g_Role && g_Role->Steed.level != 0 ? &g_Role->Steed : nullptr; }

// The numbers 1 to 4 are also the button tags and the value sent with a point request, so the
// order must match in all of them. Another number throws.
std::uint8_t SRBase(const Tmo_SRData& r, int i) {
  switch (i) {
    case 1: return r.beastPower;
    case 2: return r.beastBody;
    case 3: return r.beastSpirit;
    case 4: return r.beastAgility;
    default: throw RangeError("steed attribute " + std::to_string(i));
  }
}

std::uint8_t SRBonus(const Tmo_SRData& r, int i) {
  switch (i) {
    case 1: return r.beastPowerBonus;
    case 2: return r.beastBodyBonus;
    case 3: return r.beastSpiritBonus;
    case 4: return r.beastAgilityBonus;
    default: throw RangeError("steed attribute " + std::to_string(i));
  }
}

// Small text at (x, y); centred on x when centred is set.
void SRWindowText(int x, int y, const std::string& text, std::uint16_t colour, int width, bool centred) {
  Ui_TextArgs a;
  // Takes a byte as 8 pixels wide and moves left by half the text: "12" centred on 80 starts at
  // 72.
  a.x = centred ? x - 4 * static_cast<int>(text.size()) : x;
  a.y = y;
  a.keyed = true;
  a.lineStep = 16;
  a.maxWidth = width;
  a.textColor = colour;
  Ui_TextOut(0, a, text);
}

Twb_Button* SRCloseButton(Twb_GrBasic* parent, std::function<void()> click) {
  auto* b = new Twb_Button(parent);
  b->SetBounds(184, 17, 23, 32);
  b->SetPictureId(Ui_FindPicId("b_46x32CloseBtn"));
  b->SetEnabled(true);
  b->SetVisible(true);
  b->OnClick = std::move(click);
  return b;
}

// The blocks of common skills: which block each of page 2's block buttons shows, and the kinds a
// block favours.
constexpr std::array<int, 8> kSRBlockOfButton = {3, 2, 5, 4, 1, 6, 7, 8};
// Indexed by block - 1. A 0 fills the second place where a block favours one kind: block 1 favours
// kinds 1 and 8, block 2 kind 2 alone.
constexpr std::array<std::array<int, 2>, 8> kSRBlockKinds = {
    {{1, 8}, {2, 0}, {3, 7}, {4, 0}, {5, 7}, {6, 8}, {9, 0}, {10, 0}}};

bool SRFavours(int block, int kind) {
  if (block < 1 || block > 8) return false;
  // Fill passes kind 0 when there is no role; the test for 0 keeps that from matching a filler.
  for (int k : kSRBlockKinds[static_cast<std::size_t>(block - 1)])
    if (k != 0 && k == kind) return true;
  return false;
}

// The battle-skill slots of learning groups 1..3, by kind.
const std::vector<int>& SRLearningGroup(int kind, int group) {
  // Rows go by kind, columns by group. The three lists of a row together hold slots 1 to 6 once,
  // and no list exceeds four, the number of rows in the learning window.
  static const std::array<std::array<std::vector<int>, 3>, 10> kGroups = {{
      {{{3, 4, 5}, {6}, {1, 2}}},
      {{{3, 4}, {6}, {1, 2, 5}}},
      {{{3, 5}, {6}, {1, 2, 4}}},
      {{{3, 5}, {6}, {1, 2, 4}}},
      {{{5}, {6}, {1, 2, 3, 4}}},
      {{{5}, {6}, {1, 2, 3, 4}}},
      {{{5}, {6}, {1, 2, 3, 4}}},
      {{{5}, {6}, {1, 2, 3, 4}}},
      {{{3, 5}, {6}, {1, 2, 4}}},
      {{{4, 5}, {6}, {1, 2, 3}}},
  }};
  // The function returns a reference, so the empty answer for a kind or group out of range needs
  // static storage too.
  static const std::vector<int> kNone;
  if (kind < 1 || kind > 10 || group < 1 || group > 3) return kNone;
  return kGroups[static_cast<std::size_t>(kind - 1)][static_cast<std::size_t>(group - 1)];
}

bool SRInList(int n, std::initializer_list<int> list) {
  for (int v : list)
    if (v == n) return true;
  return false;
}

std::string SRCommonPicture(int n) {
  const std::string name = "SRGSbtn" + std::to_string(n);
  return SRInList(n, {1, 4, 6, 9, 10, 11, 12, 14, 15, 16, 18, 20, 21, 24, 27, 28, 31}) ? SRPicName(name) : name;
}

std::string SRBattlePicture(int b) {
  const std::string name = "SRFSbtn" + std::to_string(b);
  return SRInList(b, {3, 6, 8, 9, 10, 13, 14, 16, 17, 19, 27, 28, 29, 30, 31, 32, 41, 46, 47, 53, 58}) ? SRPicName(name)
                                                                                                      : name;
}

std::string SRBattleDesc(int b) {
  if (b < 1 || b > static_cast<int>(kBattleSkillDescs.size())) return {};
  return kBattleSkillDescs[static_cast<std::size_t>(b - 1)];
}

// A text with "<" + name + ">" put after its first (two-byte) character.
std::string SRWithNameAfterFirst(const std::string& text, const std::string& name) {
  // The cut is made by bytes, so the text has to begin with a two-byte character; a text under two
  // bytes makes substr throw.
  return text.substr(0, 2) + "<" + name + ">" + text.substr(2);
}

void SRShow(Twb_GrBasic* window) {
  if (!window) return;
  if (g_MenuHandler) {
    g_MenuHandler->SetFocus(window, true);
  } else {
    window->SetVisible(true);
  }
}

}  // namespace

std::string SRAttribute_CostText(int base) {
  if (base < 0 || base > 100) throw RangeError("steed attribute value " + std::to_string(base));
  // Every 25 points of base move one entry on: 0 to 24 use the first text, 25 the second and 100
  // alone the fifth, so the table needs five entries.
  return kAttributeCostTexts[static_cast<std::size_t>(base / 25)];
}

// The steps lie one value later than in SRAttribute_CostText: base 25 gives 24 / 25 + 1 = 1, base
// 26 gives 2 and base 100 gives 4. Base 0 also gives 1, so callers must turn it away themselves.
int SRAttribute_Refund(int base) { return base >= 2 ? (base - 1) / 25 + 1 : 1; }

std::string SRAttribute_RefundText(int base) {
  if (base < 0 || base > 100) throw RangeError("steed attribute value " + std::to_string(base));
  return kAttributeRefundTexts[static_cast<std::size_t>(SRAttribute_Refund(base) - 1)];
}

// ---- The attribute and attribute-reset windows ----

Tmo_SRMainForm01_1::Tmo_SRMainForm01_1(bool refund) : Refund(refund) {
  SetWidth(kSize);
  SetHeight(kSize);
  Left = (800 - kSize) / 2;
  Top = (400 - kSize) / 2;
  Enabled = true;
  backPic_ = Ui_FindPicId(SRPicName("SRMainForm_1_1"));
  for (int i = 1; i <= 4; ++i) {
    auto* b = new Ti_AnimButton(this);
    b->SetMode(1);
    b->ClickTag = i;
    b->Tag = i;
    b->SetBounds(131, 98 + 20 * (i - 1), 16, 18);
    b->SetPictureId(Ui_FindPicId(refund ? "okkill_a29" : "SRButton1_2"));
    b->SetEnabled(true);
    b->SetVisible(true);
    // The type is asked at the press, not here: while this constructor runs the object is not yet
    // a Tmo_SRMainForm01_1_del, so a cast made now would give null even for the reset window.
    b->OnPress = [this](int tag) {
      if (auto* reset = dynamic_cast<Tmo_SRMainForm01_1_del*>(this)) {
        reset->ResetClick(tag);
      } else {
        PlusClick(tag);
      }
    };
    Buttons[static_cast<std::size_t>(i - 1)] = b;
  }
  SRCloseButton(this, [this] { Close(); });
  Visible = false;
}

// Changes nothing in the record; after the checks it just sends a request. The leading 1 marks
// attribute points, where LearnClick sends 2 for common skills and 3 for battle skills.
void Tmo_SRMainForm01_1::PlusClick(int i) {
  const Tmo_SRData* r = SRWindowRecord();
  if (!r || i < 1 || i > 4) return;
  if (r->attributePoints == 0) return PromptLine_Show(kNoPointsToRaise);
  if (SRBase(*r, i) >= 100) {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kAttrTop, kSRAttrNoticeMs, true);
    return;
  }
  if (g_MsgSender) g_MsgSender->SendWarMountPoints(1, 1, i);
}

void Tmo_SRMainForm01_1::Close() { SetVisible(false); }

void Tmo_SRMainForm01_1::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  const Tmo_SRData* r = SRWindowRecord();
  if (!r) return;
  SRWindowText(Left + 80, Top + 42, std::to_string(r->level), 0xFFFF, 50, true);
  SRWindowText(Left + 114, Top + 62, std::to_string(r->attributePoints), 0xFFFF, 50, true);
  for (int i = 1; i <= 4; ++i) {
    const int y = Top + 100 + 20 * (i - 1);
    const int base = SRBase(*r, i);
    const std::string baseText = std::to_string(base);
    // Right-aligned by moving left 8 pixels per digit, so the number ends at Left + 84: "7" starts
    // at 76 and "100" at 60.
    SRWindowText(Left + 84 - 8 * static_cast<int>(baseText.size()), y, baseText, 0xFFFF, 30, false);
    SRWindowText(Left + 92, y, "+" + std::to_string(SRBonus(*r, i)), 0xFFE0, 30, false);
    SRWindowText(Left + 152, y, Refund ? SRAttribute_RefundText(base) : SRAttribute_CostText(std::min(base, 100)),
                 0xFFFF, 100, false);
  }
}

void Tmo_SRMainForm01_1::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  if (Twb_Rect{Left, Top, Left + Width, Top + Height}.Contains(handler.MouseX, handler.MouseY)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

void Tmo_SRMainForm01_1_del::ResetClick(int i) {
  const Tmo_SRData* r = SRWindowRecord();
  if (!r || i < 1 || i > 4) return;
  const int base = SRBase(*r, i);
  // A base of 0 has no point to give back, although SRAttribute_Refund would still answer 1.
  if (base == 0) {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kAttrBottom, kSRAttrNoticeMs, true);
    return;
  }
  SRResetAttribute = static_cast<std::uint8_t>(i);
  // Hidden with SetVisible and not with Close, so SRResetOpen stays 1 while the question is up.
  // Ui_CloseMountMenus needs that flag to find the question and close it.
  SetVisible(false);
  if (g_ModalMenuForm)
    g_ModalMenuForm->Open(std::string(kResetAsk) + std::to_string(SRAttribute_Refund(base)) + kPointUnit, 25, 0,
                          kResetCaption);
}

void Tmo_SRMainForm01_1_del::Close() {
  SRResetOpen = 0;
  SetVisible(false);
}

void SRReset_Open() {
  // The flag decides and not the window's visibility, because the window is already hidden while
  // its question is open.
  if (SRResetOpen) return PromptLine_Show(kWindowOpen);
  SRResetOpen = 1;
  if (!g_srResetForm) {
    g_srResetForm = std::make_unique<Tmo_SRMainForm01_1_del>();
    g_SRResetForm = g_srResetForm.get();
    if (g_MenuHandler) g_MenuHandler->AddForm(g_SRResetForm);
  }
  SRShow(g_SRResetForm);
}

void SRReset_Free() {
  // The form leaves the handler before it is destroyed, so the handler keeps no pointer to a
  // deleted form.
  if (g_srResetForm && g_MenuHandler) g_MenuHandler->RemoveForm(g_srResetForm.get());
  g_SRResetForm = nullptr;
  g_srResetForm.reset();
  SRResetOpen = 0;
}

// A reset can be at its window or at its question, so both are looked at. The mode test leaves a
// question of another kind on the screen.
void Ui_CloseMountMenus() {
  if (!SRResetOpen) return;
  if (g_SRResetForm && g_SRResetForm->Visible) g_SRResetForm->SetVisible(false);
  if (g_ModalMenuForm && g_ModalMenuForm->Visible && g_ModalMenuForm->Mode == 25) g_ModalMenuForm->SetVisible(false);
  SRResetOpen = 0;
}

// ---- The skill learning window ----

Tmo_SRMainForm02_1::Tmo_SRMainForm02_1() {
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = (800 - kWidth) / 2;
  Top = (440 - kHeight) / 2;
  Enabled = true;
  backPic_ = Ui_FindPicId(SRPicName("SRMainForm_2_1"));
  for (int i = 0; i < 4; ++i) {
    auto* b = new Ti_AnimButton(this);
    b->SetMode(1);
    b->SetBounds(56, 103 + 42 * i, 21, 21);
    b->SetPictureId(Ui_FindPicId("SRButton2_7"));
    b->SetShowHint(true);
    b->SetEnabled(true);
    b->SetVisible(true);
    // The skill is looked up at the press, because Fill can give the row another one after the
    // button is made.
    b->OnPress = [this, i](int) { LearnClick(RowSkill(i)); };
    LearnButtons[static_cast<std::size_t>(i)] = b;
    auto* picture = new Twb_Image(this);
    picture->SetBounds(19, 88 + 42 * i, 32, 32);
    picture->SetVisible(true);
    SkillPictures[static_cast<std::size_t>(i)] = picture;
    auto* description = new Twb_FixedLabel(this);
    description->SetBounds(83, 90 + 42 * i, 116, 16);
    description->SetTextColor(0x0841);
    description->SetBackColor(0);
    description->SetVisible(true);
    Descriptions[static_cast<std::size_t>(i)] = description;
  }
  SRCloseButton(this, [this] { Close(); });
  Visible = false;
}

// The skill number lives in the button's Tag. 0 means a row with nothing to learn, which
// LearnClick drops in both tabs.
int Tmo_SRMainForm02_1::RowSkill(int i) const {
  if (i < 0 || i > 3) return 0;
  return LearnButtons[static_cast<std::size_t>(i)]->Tag;
}

// Tab 1 holds common skills, tab 2 battle skills. A group outside 1 to 10 leaves the earlier one
// in force. The kind is copied here, and LearnClick and Draw use this copy, so Fill has to run
// before the window is shown.
void Tmo_SRMainForm02_1::Fill(int newTab, int newGroup) {
  tab = static_cast<std::uint8_t>(newTab);
  if (newGroup >= 1 && newGroup <= 10) group = static_cast<std::uint8_t>(newGroup);
  kind = g_Role ? g_Role->Steed.kind : 0;
  // The rows are emptied first, since a group may fill fewer than four and the rest would keep the
  // skills of the last call.
  for (int i = 0; i < 4; ++i) {
    SkillPictures[static_cast<std::size_t>(i)]->SetPictureId(-1);
    Descriptions[static_cast<std::size_t>(i)]->SetCaption("");
    LearnButtons[static_cast<std::size_t>(i)]->Tag = 0;
    LearnButtons[static_cast<std::size_t>(i)]->SetHint("");
  }
  auto row = [this](int i, int skill, const std::string& picture, const std::string& description) {
    LearnButtons[static_cast<std::size_t>(i)]->Tag = skill;
    SkillPictures[static_cast<std::size_t>(i)]->SetPictureId(Ui_FindPicId(picture));
    Descriptions[static_cast<std::size_t>(i)]->SetCaption(description);
  };
  auto hint = [this](int i, int points) {
    LearnButtons[static_cast<std::size_t>(i)]->SetHint(kCostHead + std::to_string(points) + kCostTail);
  };
  if (tab == 1) {
    if (group < 1 || group > 8) return;
    const int block = kSRBlockOfButton[static_cast<std::size_t>(group - 1)];
    const bool favoured = SRFavours(block, kind);
    for (int i = 0; i < 4; ++i) {
      // A block holds four skills: button 1 shows block 3, whose rows are skills 9 to 12.
      const int n = 4 * (block - 1) + i + 1;
      // In blocks 1 to 6 the fourth skill is kept for favoured kinds. The row gets a picture but
      // no number, so its Tag stays 0 and a click does nothing.
      if (block <= 6 && i == 3 && !favoured) {
        SkillPictures[3]->SetPictureId(Ui_FindPicId("SRBtnForbid"));
        break;
      }
      // In blocks 7 and 8 an unfavoured kind sees no description or cost in any row. The number is
      // still stored, so Draw goes on showing the level.
      if (block >= 7 && !favoured) {
        row(i, n, "SRBtnForbid", "");
        continue;
      }
      row(i, n, SRCommonPicture(n), kCommonSkillDescs[static_cast<std::size_t>(n - 1)]);
      // The cost doubles from row to row: 3, 6, 12, 24 for a favoured kind and 9, 18, 36 for
      // another, whose fourth row does not get here.
      hint(i, (favoured ? 3 : 9) << i);
    }
    return;
  }
  if (kind < 1 || kind > 10) return;
  const std::vector<int>& slots = SRLearningGroup(kind, group);
  for (std::size_t i = 0; i < slots.size() && i < 4; ++i) {
    // A kind owns six numbers in a row, so kind 3 with slot 5 gives 2 * 6 + 5 = 17. LearnClick and
    // Draw undo this.
    const int b = (kind - 1) * 6 + slots[i];
    row(static_cast<int>(i), b, SRBattlePicture(b), SRBattleDesc(b));
    hint(static_cast<int>(i), slots[i] == 2 ? 5 : 3);
  }
}

void Tmo_SRMainForm02_1::LearnClick(int n) {
  if (!g_Role) return;
  const Tmo_SRData& r = g_Role->Steed;
  if (tab == 1) {
    if (n < 1 || n > Tmo_SRData::kSkills) return;
    if (r.skillPoints == 0) return PromptLine_Show(kNoPointsToRaise);
    // The first skill of a block is exempt; the others need the one before them at level 10. For n
    // = 10 that is skill 9, whose name stands at index 8, hence n - 2.
    if ((n - 1) % 4 != 0 && r.SkillLevel(n - 1) < 10)
      return PromptLine_Show(SRWithNameAfterFirst(kNeedTen, std::string(SteedSkillNamesCommon[static_cast<std::size_t>(n - 2)])));
    if (r.SkillLevel(n) >= 10) return PromptLine_Show(kLevelCapped);
    if (g_MsgSender) g_MsgSender->SendWarMountPoints(2, 1, n);
    return;
  }
  if (kind < 1 || kind > 10) return;
  const int s = n - (kind - 1) * 6;
  if (s < 1 || s > Tmo_SRData::kBattleSlots) return;
  if (r.battlePoints == 0) return PromptLine_Show(kNoPointsToRaise);
  // Slot 2 is tied to slot 1, which must have level 5 and stay ahead: 6 against 5 lets it be
  // raised, 5 against 5 does not.
  if (s == 2) {
    const std::string first(SteedSkillNames[static_cast<std::size_t>((kind - 1) * 6)]);
    if (r.BattleLevel(1) < 5) return PromptLine_Show(SRWithNameAfterFirst(kNeedFive, first));
    if (r.BattleLevel(1) <= r.BattleLevel(2)) return PromptLine_Show("<" + first + ">" + kLevelShort);
  }
  if (r.BattleLevel(s) >= 10) return PromptLine_Show(kLevelCapped);
  if (g_MsgSender) g_MsgSender->SendWarMountPoints(3, 1, s);
}

void Tmo_SRMainForm02_1::Close() {
  if (tab == 1) {
    SRPages_Open(2);
  } else {
    SRPages_Open(3);
  }
  SetVisible(false);
}

void Tmo_SRMainForm02_1::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  const Tmo_SRData* r = SRWindowRecord();
  if (!r) return;
  SRWindowText(Left + 80, Top + 42, std::to_string(r->level), 0xFFFF, 50, true);
  SRWindowText(Left + 114, Top + 62, std::to_string(tab == 1 ? r->skillPoints : r->battlePoints), 0xFFFF, 50, true);
  for (int i = 0; i < 4; ++i) {
    const int n = RowSkill(i);
    // -1 means no number to print, so an unlearned skill shows 0 while an empty row shows nothing.
    int level = -1;
    if (tab == 1 && n >= 1 && n <= Tmo_SRData::kSkills) level = r->SkillLevel(n);
    const int s = n - (kind - 1) * 6;
    if (tab == 2 && n != 0 && s >= 1 && s <= Tmo_SRData::kBattleSlots) level = r->BattleLevel(s);
    if (level >= 0) SRWindowText(Left + 66, Top + 86 + 42 * i, std::to_string(level), 0xFFFF, 30, true);
  }
  if (group >= 1 && group <= 8) {
    std::string title;
    if (tab == 1) {
      title = group <= 6 ? "SRLabel2_" + std::to_string(group) : "SRLabel2ok" + std::to_string(group);
    } else {
      title = "SRLabel3_" + std::to_string(group);
      Ui_DrawPic(Ui_FindPicId(SRPicName("SRLabel2_7")), Left + 13, Top + 59, true, 31);
    }
    Ui_DrawPic(Ui_FindPicId(SRPicName(title)), Left + 51, Top + 4, true, 31);
  }
}

int SRLearning_BlockOfButton(int g) { return g >= 1 && g <= 8 ? kSRBlockOfButton[static_cast<std::size_t>(g - 1)] : 0; }

const std::vector<int>& SRLearning_GroupSlots(int kind, int group) { return SRLearningGroup(kind, group); }

void SRLearning_Open(int tab, int group) {
  auto* window = g_SRMainForm01 ? dynamic_cast<Tmo_SRMainForm02_1*>(g_SRMainForm01->ThirdPage) : nullptr;
  if (!window) return;
  // Filled before it is shown, so the rows of an earlier group are not seen.
  window->Fill(tab, group);
  SRShow(window);
}

void Tmo_SRMainForm02_1::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  if (Twb_Rect{Left, Top, Left + Width, Top + Height}.Contains(handler.MouseX, handler.MouseY)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

}  // namespace qel
