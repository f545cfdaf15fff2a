/*
 * Runs two windows of the game stage. The first sets up a job for a trade from a scale and an
 * amount (mode 1) or proposes a work for next month (mode 2); its OK goes through the interior
 * manager or the message sender. The second lists the jobs of a chosen trade and, after a question
 * in the shared prompt, sends a request naming the clicked character. That prompt is borrowed: its
 * own handlers have to be put back after use. InteriorForms_Create makes both windows and the hook
 * that opens a proposal, and InteriorForms_Free undoes this.
 */
#include "nation/interior_form.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gamebase/game_calendar.h"
#include "gameui/modal_menu_form.h"
#include "nation/interior_form_texts.h"
#include "nation/interior_manager.h"
#include "nation/militia_camp_form.h"
#include "nation/nation_tables.h"
#include "nation/work_list.h"
#include "net/msg_sender.h"
#include "ui/anim_button.h"
#include "ui/editor.h"
#include "ui/i_combo_box.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/message_form.h"
#include "ui/prompt_line.h"
#include "ui/scroll_button.h"
#include "ui/short_msg_form.h"
#include "ui/static_text.h"
#include "ui/ui_draw.h"
#include "world/player_manager.h"
#include "world/role.h"

namespace qel {
namespace interior_form {

namespace tx = interior_form_texts;

constexpr std::uint16_t kInteriorTextColour = 2113;
constexpr std::uint16_t kEditColour = 2047;
constexpr std::uint16_t kSelectedBack = 0xFC00;
constexpr int kHintMs = 3000;

// The work number of proposal items 1..19.
constexpr std::array<int, Ti_InteriorForm::kProposalItems + 1> kItemWork = {0, 1, 2, 3, 4, 5, 6, 14, 16, 18, 19,
                                                                          20, 21, 22, 8, 10, 12, 11, 13, 9};
// The rate for each scale; scales start at 1, so slot 0 is a filler. Confirm works the same rates
// out by formula, so the two must change together.
constexpr std::array<int, 4> kRates = {0, 10, 15, 20};

// The pieces CostHint joins around its two computed numbers: head, first amount, material,
// portions.
struct TCostHint {
  const char* head;
  const char* material;
  bool grain;  // the grain takes 5,000 s + 5,000 portions, the others 2 s + 2
};
// Indexed by trade 1..6; the blank slot 0 keeps the trade number usable as the index.
constexpr std::array<TCostHint, 7> kCostHints = {{{"", "", false},
                                                  {tx::kHint1, tx::kWood, false},
                                                  {tx::kHint2, tx::kHerbs, false},
                                                  {tx::kHint3, tx::kGrain, true},
                                                  {tx::kHint4, tx::kWood, false},
                                                  {tx::kHint5, tx::kOre, false},
                                                  {tx::kHint6, tx::kOre, false}}};

// Holds the window itself, while g_InteriorForm is the plain pointer that the rest of the code
// uses. Being a local static, it is made on the first call.
std::unique_ptr<Ti_InteriorForm>& OwnedInterior() {
  static std::unique_ptr<Ti_InteriorForm> f;
  return f;
}
std::unique_ptr<Ti_ScheduleForm>& OwnedSchedule() {
  static std::unique_ptr<Ti_ScheduleForm> f;
  return f;
}

// Without a role the sub-scene is -1, which matches none of the ranges, so the domestic-affairs
// window hides.
bool InAffairsScene() {
  const int sub = g_Role ? MapSubScene(g_Role->MapNo) : -1;
  return sub == 1 || (sub >= 33 && sub <= 37) || (sub >= 65 && sub <= 69);
}

// The decimal value of a text of digits only; -1 otherwise (or past six digits).
int DecimalOrMinus1(const std::string& text) {
  // The six-digit limit keeps the sum at 999999 or less, so the int cannot overflow. Leading zeros
  // count as digits: "0042" gives 42.
  if (text.empty() || text.size() > 6) return -1;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

Twb_FixedLabel* MakeLabel(Twb_GrBasic* parent) {
  auto* l = new Twb_FixedLabel(parent);
  l->SetTextColor(kInteriorTextColour);
  return l;
}

// The tag is what tells buttons with a shared handler apart, as with the two scroll buttons of the
// schedule window.
Ti_AnimButton* InteriorMakeButton(Twb_GrBasic* parent, int x, int y, int w, int h, const char* picture,
                                  int mode, int tag) {
  auto* b = new Ti_AnimButton(parent);
  b->SetMode(mode);
  b->PicId = Ui_FindPicId(picture);
  b->SetBounds(x, y, w, h);
  b->ClickTag = tag;
  return b;
}

void InteriorText(int x, int y, std::uint16_t colour, const std::string& text) {
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.keyed = true;
  a.textColor = colour;
  Ui_TextOut(0, a, text);
}

// The prompt's buttons get back their own handlers.
void InteriorRestorePrompt() {
  // The new handlers capture the prompt's pointer and not a window, so they do not depend on
  // either window staying alive.
  Ti_ModalMenuForm* m = g_ModalMenuForm;
  if (!m) return;
  m->BindOk([m](int tag) { m->DefaultOk(tag); });
  m->BindCancel([m](int tag) { m->Cancel(tag); });
}

}  // namespace interior_form

// ---- The domestic-affairs window ----

Ti_InteriorForm::Ti_InteriorForm() {
  using namespace interior_form;
  SetBorder(0);
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = (800 - kWidth) / 2;
  Top = (600 - kHeight) / 2;
  backPic_ = Ui_FindPicId("SmallForm2");
  fieldPic_ = Ui_FindPicId("EditField");
  RateLabel = MakeLabel(this);
  TitleLabel = MakeLabel(this);
  TitleLabel->SetBounds(kWidth / 2 - 32, 25, 64, 16);
  TotalLabel = MakeLabel(this);
  for (auto& c : Captions) c = MakeLabel(this);
  AmountEditor = new Twb_Editor(this);
  AmountEditor->SetBounds(117, 78, 80, 16);
  AmountEditor->SetBackColor(0);
  AmountEditor->SetTextColor(2047);
  AmountEditor->CaretPicId = Ui_FindPicId("cb3");
  // Four characters allow up to 9999, so Recalc still has to check the value against kMaxAmount.
  AmountEditor->SetMaxLength(4);
  AmountEditor->OnEnter = [this] { Recalc(); };
  OkButton = InteriorMakeButton(this, 58, 150, 38, 22, "btn_yes1", 2, 0);
  OkButton->OnPress = [this](int) { Confirm(); };
  CancelButton = InteriorMakeButton(this, 124, 150, 38, 22, "btn_no1", 2, 0);
  HelpButton = InteriorMakeButton(this, kWidth - 27, 10, 16, 16, "caption", 1, 0);
  HelpButton->OnPress = [this](int) { ShowCostHint(); };
  Combo = new Ti_ComboBox(this);
  Combo->OnSelect = [this](int) { OnScaleChange(); };
  BadgePicId = Ui_FindPicId("prof_Col_Label");
  // Comes last because it writes to the labels, the editor and the combo box made above.
  SetMode(1);
}

// Also fills the trade list of the schedule window, so the order of the names must follow the
// trade numbers. A trade outside 1..6 gives an empty name.
std::string Ti_InteriorForm::TradeWorkName(int trade) {
  namespace tx = interior_form_texts;
  static constexpr const char* kNames[7] = {"", tx::kTrade1, tx::kTrade2, tx::kTrade3, tx::kTrade4, tx::kTrade5, tx::kTrade6};
  return trade >= 1 && trade <= 6 ? kNames[trade] : "";
}

// The reverse of ItemOfWork for works in the table: item 7 gives work 14, item 19 gives work 9. An
// item outside the list gives 0.
int Ti_InteriorForm::WorkOfItem(int item) {
  return item >= 1 && item <= kProposalItems ? interior_form::kItemWork[static_cast<std::size_t>(item)] : 0;
}

int Ti_InteriorForm::ItemOfWork(int work) {
  if ((work >= 1 && work <= 7) || work == 15 || work == 17) return work;
  // The table is searched for the other works: 14 is found at item 7, 8 at item 14. A work that is
  // not in the table comes back unchanged, so the result can lie past the end of the list and
  // callers must limit it.
  for (int item = 1; item <= kProposalItems; ++item)
    if (WorkOfItem(item) == work) return item;
  return work;
}

std::string Ti_InteriorForm::CostHint(int trade, int scale) {
  using namespace interior_form;
  if (trade < 1 || trade > 6) return {};
  const TCostHint& h = kCostHints[static_cast<std::size_t>(trade)];
  // At scale 2 the grain takes 5000 * 2 + 5000 = 15000 portions and the others 2 * 2 + 2 = 6, next
  // to a first amount of 20000 for both.
  const int portions = h.grain ? 5000 * scale + 5000 : 2 * scale + 2;
  return std::string(h.head) + std::to_string(10000 * scale) + h.material + std::to_string(portions) + tx::kPortions;
}

// The clamp keeps the result a valid index into kRates even when the combo box has no usable
// selection.
int Ti_InteriorForm::ScaleItem() const { return std::clamp(Combo->Selected, 1, 3); }

// Gives 0 without a role or with a trade outside 1..6, which also keeps the index into Specialties
// in range. Draw takes 0 as no badge to show.
int Ti_InteriorForm::SpecialityLevel() const {
  if (!g_Role || Trade < 1 || Trade > 6) return 0;
  return g_Role->Specialties[static_cast<std::size_t>(Trade)].Level;
}

// Both modes share the same labels and combo box, so each branch must set the captions, bounds and
// list again. Any value other than 2 counts as mode 1.
void Ti_InteriorForm::SetMode(int mode) {
  using namespace interior_form;
  Mode = mode == 2 ? 2 : 1;
  if (Mode == 1) {
    TitleLabel->SetCaption(tx::kWorkNameTitle);
    const char* captions[3] = {tx::kScale, tx::kPay, tx::kExpense};
    for (int i = 0; i < 3; ++i) {
      Captions[static_cast<std::size_t>(i)]->SetBounds(35, 50 + 30 * i, 32, 16);
      Captions[static_cast<std::size_t>(i)]->SetCaption(captions[i]);
    }
    Combo->SetItemsArray({tx::kSmall, tx::kMedium, tx::kLarge});
    Combo->SetBounds(75, 48, 40, 20);
    Combo->SelectItem(1);
    AmountEditor->SetVisible(true);
    RateLabel->SetBounds(78, 81, 16, 16);
    // The rate that belongs to the small scale selected just above.
    RateLabel->SetCaption("10");
    TotalLabel->SetBounds(78, 111, 80, 16);
    TotalLabel->SetCaption("");
    AmountEditor->SetText("0");
    return;
  }
  TitleLabel->SetCaption(tx::kProposalTitle);
  const char* captions[3] = {tx::kProposalWhat, tx::kProposalMonth, tx::kCurrentWork};
  for (int i = 0; i < 3; ++i) {
    Captions[static_cast<std::size_t>(i)]->SetBounds(30, 45 + 30 * i, 64, 16);
    Captions[static_cast<std::size_t>(i)]->SetCaption(captions[i]);
  }
  const int city = g_Role ? MapCity(g_Role->MapNo) : 0;
  // The city number is checked before it indexes CityTable. The militia must not be 0, or a role
  // without a militia would match a city whose owner is 0.
  const bool ownCity = g_Role && city >= 1 && city <= 43 &&
                       CityTable[static_cast<std::size_t>(city)].OwnerMilitia == g_Role->MilitiaNo && g_Role->MilitiaNo != 0;
  std::vector<std::string> items;
  // The city items stand at the end of the list, so leaving them out does not shift the others and
  // the combo position stays equal to the item number that Confirm translates.
  for (int item = 1; item <= kProposalItems - (ownCity ? 0 : kCityTradeItems); ++item)
    items.push_back(Nation_WorkName(WorkOfItem(item)));
  Combo->SetItemsArray(items);
  Combo->SetBounds(130, 45, 60, 20);
  Combo->SelectItem(1);
  AmountEditor->SetVisible(false);
  RateLabel->SetBounds(133, 75, 64, 16);
  // The month after the current one: month 5 gives 6, and 12 % 12 + 1 wraps December to 1.
  RateLabel->SetCaption(std::to_string(g_GameCalendar.Month % 12 + 1) + tx::kMonth);
  TotalLabel->SetBounds(133, 105, 64, 16);
  const int assigned = g_Role ? g_Role->AssignedWork : 0;
  // A work without a name is shown as none, just like no work at all.
  TotalLabel->SetCaption(assigned != 0 && !Nation_WorkName(assigned).empty() ? Nation_WorkName(assigned) : tx::kNone);
}

// In mode 2 only the trade is stored. In mode 1 the title and the scale list are replaced, so
// SetMode(1) has to run before this or it would put its general ones back.
void Ti_InteriorForm::SetTrade(int trade) {
  using namespace interior_form;
  Trade = std::clamp(trade, 1, 6);
  if (Mode != 1) return;
  TitleLabel->SetCaption(TradeWorkName(Trade));
  BadgePicId = Ui_FindPicId("prof_Col_Label");
  // The large scale is offered from speciality level 4 on; below that the list ends at medium, so
  // Selected cannot stand for large.
  Combo->SetItemsArray(SpecialityLevel() >= 4 ? std::vector<std::string>{tx::kSmall, tx::kMedium, tx::kLarge}
                                              : std::vector<std::string>{tx::kSmall, tx::kMedium});
  Combo->SelectItem(1);
}

void Ti_InteriorForm::SelectWork(int work) {
  if (Mode != 2 || work == 0) return;
  // The list is shorter outside an own city. A work whose item lies past its end selects the last
  // item instead.
  Combo->SelectItem(std::min(ItemOfWork(work), Combo->ItemCount));
}

void Ti_InteriorForm::OnScaleChange() {
  if (Mode != 1) return;
  RateLabel->SetCaption(std::to_string(interior_form::kRates[static_cast<std::size_t>(ScaleItem())]));
  // Recalculates only when the field already holds a number, so changing the scale with an empty
  // field does not bring up the not-a-number message.
  if (interior_form::DecimalOrMinus1(AmountEditor->GetText()) >= 0) Recalc();
}

// Turns the typed text into Amount and the total. Update calls it on every frame while the field
// has text, so it must stay cheap and repeatable.
void Ti_InteriorForm::Recalc() {
  using namespace interior_form;
  const int value = DecimalOrMinus1(AmountEditor->GetText());
  if (value < 0) {
    PromptLine_Show(tx::kNotNumber);
    // Emptying the field also stops the message from coming up again on the next frame, since
    // Update skips this method for an empty text.
    AmountEditor->Clear();
    TotalLabel->SetCaption("0");
    return;
  }
  if (value > kMaxAmount) {
    PromptLine_Show(tx::kOverTwoThousand);
    AmountEditor->Clear();
    return;
  }
  Amount = static_cast<std::uint16_t>(value);
  // For example 120 at medium scale: 120 * 15 = 1800.
  TotalLabel->SetCaption(std::to_string(Amount * kRates[static_cast<std::size_t>(ScaleItem())]));
}

// Mode 2 sends the chosen work at once and leaves the money and action point checks to mode 1.
void Ti_InteriorForm::Confirm() {
  using namespace interior_form;
  if (Mode == 2) {
    if (g_MsgSender) g_MsgSender->SendDomesticWork(WorkOfItem(Combo->Selected));
    return;
  }
  const int scale = ScaleItem();
  // (scale + 1) * 5 gives 10, 15 and 20 for the scales 1 to 3, the rates of kRates, so the money
  // check uses the total the player sees.
  const std::int64_t expense = std::int64_t{Amount} * (scale + 1) * 5;
  if (!g_Role || g_Role->Money < expense) {
    if (g_MessageForm) g_MessageForm->ShowText(tx::kNoMoney);
    return;
  }
  // Medium and large need 20 action points, the figure Draw shows for them.
  if (scale > 1 && g_Role->ActionPoints < 20) return PromptLine_Show(tx::kNoActionPoints);
  // The manager plans the sites and sends them with the trade and the scale.
  if (g_InteriorManager) g_InteriorManager->RequestJob(Trade, scale);
}

void Ti_InteriorForm::ShowCostHint() {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(CostHint(Trade, ScaleItem()), interior_form::kHintMs, true);
}

// Update calls this on each frame while the window is hidden, so an open list or a typed amount
// does not survive into the next opening.
void Ti_InteriorForm::ResetInputs() {
  if (Combo->Dropped()) Combo->SetDropped(false);
  AmountEditor->Clear();
}

void Ti_InteriorForm::ShowAndFocus() {
  if (g_MenuHandler) {
    g_MenuHandler->ShowForm(this, true);
    // Mode 1 gives the focus to the amount field so that typing works at once; in mode 2 that
    // field is hidden, so the window takes it.
    g_MenuHandler->SetFocus(Mode == 1 ? static_cast<Twb_GrBasic*>(AmountEditor) : this, false);
  }
  SetVisible(true);
}

// The mode is set first because SetTrade changes the title and the list only in mode 1.
void Ti_InteriorForm::OpenForTrade(int trade) {
  SetMode(1);
  SetTrade(trade);
  ShowAndFocus();
}

// SelectWork is ignored outside mode 2 and picks from the list SetMode builds, so this order
// matters. Work 0 leaves the first item selected.
void Ti_InteriorForm::OpenProposal(int work) {
  SetMode(2);
  SelectWork(work);
  ShowAndFocus();
}

void Ti_InteriorForm::Draw() {
  using namespace interior_form;
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  if (Mode != 1) return;
  const int v = SpecialityLevel();
  if (v != 0) {
    // Picks the badge frame, 43 pixels wide: level 2 takes frame 0, 3 frame 1, 4 frame 3 and other
    // levels frame 2. Level 4 therefore reads the picture from x = 129 to 172.
    const int f = v == 2 ? 0 : v == 3 ? 1 : v == 4 ? 3 : 2;
    Ui_DrawPicRect(BadgePicId, Left + 125, Top + 50, Twb_Rect{43 * f, 0, 43 * f + 43, 24}, true, 31);
    InteriorText(Left + 132, Top + 51, 65530, TInteriorManager::SpecialityName(Trade));
  }
  InteriorText(Left + 35, Top + 135, kInteriorTextColour,
               tx::kActionPoints + std::to_string(10 * (ScaleItem() / 2) + 10));
  // The field is put together from the first 64 pixels of the picture and its piece from 130 to
  // 136, which gives a 66-pixel box with both ends.
  Ui_DrawPicRect(fieldPic_, Left + 120, Top + 76, Twb_Rect{0, 0, 64, 20}, true, 31);
  Ui_DrawPicRect(fieldPic_, Left + 180, Top + 76, Twb_Rect{130, 0, 136, 20}, true, 31);
  InteriorText(Left + 100, Top + 81, kInteriorTextColour, "X");
}

void Ti_InteriorForm::Update(Twb_MenuHandler& handler) {
  using namespace interior_form;
  if (!Visible) {
    ResetInputs();
    return;
  }
  // Leaving the affairs scenes closes the window; returning here keeps it from being drawn in this
  // frame.
  if (!InAffairsScene()) {
    handler.QueueHide(this);
    ResetInputs();
    return;
  }
  HelpButton->SetVisible(Mode == 1);
  // Keeps the total in step with the text while the player types, without waiting for Enter.
  if (Mode == 1) {
    if (!AmountEditor->GetText().empty()) Recalc();
    else TotalLabel->SetCaption("0");
  }
  // The background goes first, since the children are updated afterwards and have to appear on top
  // of it.
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

// ---- The schedule window ----

Ti_ScheduleForm::Ti_ScheduleForm() {
  using namespace interior_form;
  SetBorder(0);
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = (800 - kWidth) / 2;
  Top = (600 - kHeight) / 2;
  backPic_ = Ui_FindPicId("b_662x462Form");
  namePic_ = Ui_FindPicId("MilName");
  framePic_ = Ui_FindPicId("Mil_MembersBk");
  extM_ = Ui_FindPicId("Ext_M");
  extL_ = Ui_FindPicId("Ext_L");
  TitleLabel = MakeLabel(this);
  TitleLabel->SetBounds(kWidth / 2 - 90, 39, 180, 20);
  TitleLabel->SetAlignment(1);
  TitleLabel->SetFontSize(2);
  TitleLabel->SetBackColor(0);  // on the title plate, without a box of its own
  TitleLabel->SetCaption(tx::kScheduleTitle);
  TradeCombo = new Ti_ComboBox(this);
  TradeCombo->SetBounds(62, 72, 100, 20);
  std::vector<std::string> trades;
  for (int t = 1; t <= 6; ++t) trades.push_back(Ti_InteriorForm::TradeWorkName(t));
  TradeCombo->SetItemsArray(trades);
  TradeCombo->SelectItem(1);
  // Bound after the list is filled and the first trade selected, so FillRows cannot run before the
  // grid cells exist.
  TradeCombo->OnSelect = [this](int) { FillRows(); };
  UpButton = InteriorMakeButton(this, 581, 120, 20, 20, "btn_u", 1, 1);
  DownButton = InteriorMakeButton(this, 581, 363, 20, 20, "btn_d", 1, 2);
  // Both buttons share one handler; their tags, 1 for up and 2 for down, reach Scroll as the
  // direction.
  UpButton->OnPress = DownButton->OnPress = [this](int tag) { Scroll(tag); };
  Thumb = new Twb_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetPictureId(Ui_FindPicId("b_scr"));
  Thumb->SetBounds(584, kTrackStart, 14, 14);
  Thumb->SetMinPos(kTrackStart);
  Thumb->SetMaxPos(kTrackEnd);
  Thumb->OnMove = [this] { OnThumbMove(); };
  CloseButton = InteriorMakeButton(this, kWidth / 2 - 28, 399, 56, 30, "btn_no2", 2, 1);
  CloseButton->OnPress = [this](int) { OnClose(); };
  static constexpr std::array<int, kColumns> kX = {69, 249, 299, 349, 399};
  static constexpr std::array<int, kColumns> kW = {170, 40, 40, 40, 170};
  const char* heading[kColumns] = {tx::kWorkers, tx::kScale, tx::kPay, tx::kPeople, tx::kEndTime};
  // Row 0 carries the headings and has no click handler. Each cell of a later row carries the same
  // row tag, so a click in any column selects the whole row.
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kColumns; ++col) {
      auto* t = new Ti_StaticText(this);
      t->SetBounds(kX[static_cast<std::size_t>(col)], 101 + 20 * row, kW[static_cast<std::size_t>(col)], 20);
      if (row == 0)
        t->Setup(heading[col], kRowTag, false, kInteriorTextColour, nullptr, nullptr, 0);
      else
        t->Setup("", kRowTag + row, true, 0xFFFF, [this](int tag) { OnRowClick(tag); }, nullptr, 0);
      Grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = t;
    }
}

// The clamp keeps the result usable as an index into Schedules and as the trade byte of a request.
int Ti_ScheduleForm::SelectedTrade() const { return std::clamp(TradeCombo->Selected, 1, 6); }

void Ti_ScheduleForm::FillRows() {
  namespace tx = interior_form_texts;
  // The rows are about to be filled anew, so an old selection could point at another character.
  SelectedRow = 0;
  static constexpr const char* kScales[4] = {"", tx::kSmall, tx::kMedium, tx::kLarge};
  int row = 1;
  if (g_InteriorManager) {
    const TInteriorSchedule& s = g_InteriorManager->Schedules[static_cast<std::size_t>(SelectedTrade())];
    for (const TInteriorJobEntry& e : s.Entries) {
      // Entries without a character, or whose character the player manager cannot find, are
      // skipped without leaving a gap. A row number is therefore not the index of an entry.
      if (e.CharNo == 0 || !g_PlayerManager) continue;
      const Tcs_Player* p = g_PlayerManager->GetPlayer(g_PlayerManager->FindPlayerById(e.CharNo));
      if (!p) continue;
      auto& cells = Grid[static_cast<std::size_t>(row)];
      cells[0]->SetCaption(p->GetName());
      cells[1]->SetCaption(e.Scale >= 1 && e.Scale <= 3 ? kScales[e.Scale] : "");
      cells[2]->SetCaption(std::to_string(e.Pay));
      cells[3]->SetCaption(std::to_string(e.People));
      cells[4]->SetCaption(std::to_string(e.EndTime));
      ++row;
    }
  }
  // Empties the rows left over from a longer list; OnRowClick ignores a row with an empty name.
  for (; row < kRows; ++row)
    for (Ti_StaticText* t : Grid[static_cast<std::size_t>(row)]) t->SetCaption("");
}

// Starts at the first trade and reads the schedule again, so changes made while the window was
// closed show up.
void Ti_ScheduleForm::Open() {
  TradeCombo->SelectItem(1);
  FillRows();
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
  SetVisible(true);
}

void Ti_ScheduleForm::OnRowClick(int tag) {
  namespace tx = interior_form_texts;
  const int row = tag - kRowTag;
  if (row < 1 || row >= kRows) return;
  const std::string name = Grid[static_cast<std::size_t>(row)][0]->Caption;
  if (name.empty()) return;
  SelectedRow = row;
  if (!g_PlayerManager) return;
  // The row keeps no character id, so the player is looked up again by the name in its first cell.
  // If that player is gone by now, the row stays selected but no question is asked.
  const int slot = g_PlayerManager->FindPlayerByName(name);
  const Tcs_Player* p = g_PlayerManager->GetPlayer(slot);
  if (!p) return;
  PendingRequest.clear();
  PendingRequest.push_back(static_cast<char>(SelectedTrade()));
  // The character id follows the trade byte with its lowest byte first: 0x00012345 is sent as 45
  // 23 01 00, which makes a request of five bytes.
  for (int i = 0; i < 4; ++i) PendingRequest.push_back(static_cast<char>((p->CharId >> (8 * i)) & 0xFF));
  if (Ti_ModalMenuForm* m = g_ModalMenuForm) {
    m->Open(tx::kAssistQuestion, 1, 0, tx::kAssistCaption);
    m->BindOk([this](int) { OnConfirm(); });
  }
}

// Runs when the prompt's OK is pressed and sends the bytes OnRowClick packed. Both the prompt and
// this window are then hidden, the window directly if there is no menu handler to queue it.
void Ti_ScheduleForm::OnConfirm() {
  // The prompt's own handlers come back first (which frees this one), so copy what is sent.
  const std::string request = PendingRequest;
  interior_form::InteriorRestorePrompt();
  if (g_ModalMenuForm) g_ModalMenuForm->SetVisible(false);
  if (g_MsgSender) g_MsgSender->SendInteriorWork(3, request);
  if (g_MenuHandler) g_MenuHandler->QueueHide(this);
  else SetVisible(false);
}

// A row click leaves OnConfirm bound to the shared prompt. Without this, a later OK there could
// still send the old request.
void Ti_ScheduleForm::OnClose() { interior_form::InteriorRestorePrompt(); }

// Colours each cell again from SelectedRow on every frame, so other methods only need to change
// that number.
void Ti_ScheduleForm::UpdateHighlight() {
  for (int row = 1; row < kRows; ++row)
    for (Ti_StaticText* t : Grid[static_cast<std::size_t>(row)])
      t->NormalBackColor = row == SelectedRow ? interior_form::kSelectedBack : 0;
}

void Ti_ScheduleForm::Scroll(int kind) {
  // ItemCount must stay greater than VisibleRows: the difference is the upper limit of the clamp
  // and the divisor of the thumb position below.
  const int most = ItemCount - VisibleRows;
  TopRow = std::clamp(TopRow + (kind == 1 ? -1 : kind == 2 ? 1 : 0), 0, most);
  // The thumb follows without reporting a move of its own.
  auto keep = std::exchange(Thumb->OnMove, nullptr);
  // Maps row 0 to the top of the track and the last top row to its end. The division rounds, so
  // working the row back from the thumb could give a different one.
  Thumb->MoveTo(kTrackStart + (kTrackEnd - kTrackStart) * TopRow / most);
  Thumb->OnMove = std::move(keep);
}

void Ti_ScheduleForm::OnThumbMove() {
  // The reverse of the mapping in Scroll. The division rounds down, so the last top row is reached
  // only with the thumb at the very end of the track.
  TopRow = std::clamp((Thumb->Top - kTrackStart) * (ItemCount - VisibleRows) / (kTrackEnd - kTrackStart), 0,
                      ItemCount - VisibleRows);
}

void Ti_ScheduleForm::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  Ui_DrawPic(namePic_, Left + kWidth / 2 - 132, Top + 25, true, 31);
  // The frame picture is drawn narrower than it is: the part from x = 42 goes down first, then the
  // left edge covers its first 36 pixels, so 588 pixels become 552. Swapping the two calls would
  // hide most of the left edge.
  Ui_DrawPicRect(framePic_, Left + 62, Top + 95, Twb_Rect{42, 0, 588, 294}, true, 31);
  Ui_DrawPicRect(framePic_, Left + 56, Top + 95, Twb_Rect{0, 0, 42, 294}, true, 31);
  // 52 tiles of 10 pixels make the heading bar, from x = 64 to 584.
  for (int k = 0; k < 52; ++k) Ui_DrawPicRect(extM_, Left + 64 + 10 * k, Top + 101, Twb_Rect{0, 0, 10, 20}, true, 31);
  // The separators stand 7 pixels left of the column positions in the constructor (69, 249, 299,
  // 349, 399), so both lists must be changed together.
  for (int x : {62, 242, 292, 342, 392}) Ui_DrawPic(extL_, Left + x, Top + 101, true, 31);
}

void Ti_ScheduleForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  // Sets the cell colours before the children are updated, so a new selection shows in the same
  // frame.
  UpdateHighlight();
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

// ---- Made with the game stage ----

void InteriorForms_Create() {
  using namespace interior_form;
  // A second call does nothing while the windows exist.
  if (g_InteriorForm) return;
  // The schedule first: the game stage registers it below the domestic-affairs window.
  OwnedForm_Create(OwnedSchedule(), g_ScheduleForm);
  g_ScheduleForm->SetVisible(false);
  OwnedForm_Create(OwnedInterior(), g_InteriorForm);
  g_InteriorForm->SetVisible(false);
  if (g_MenuHandler) {
    g_MenuHandler->AddForm(g_ScheduleForm);
    g_MenuHandler->AddForm(g_InteriorForm);
  }
  // Lets other code open a proposal without knowing the window; the pointer is tested at the time
  // of the call.
  g_OpenWorkProposal = [](int work) {
    if (g_InteriorForm) g_InteriorForm->OpenProposal(work);
  };
}

void InteriorForms_Free() {
  using namespace interior_form;
  // The hook goes first, so nothing can open a window through it while the windows are being
  // freed.
  g_OpenWorkProposal = nullptr;
  OwnedForm_FreeManaged(OwnedInterior(), g_InteriorForm);
  OwnedForm_FreeManaged(OwnedSchedule(), g_ScheduleForm);
  // Create tests this pointer, so it must be null before the windows can be made again.
  g_InteriorForm = nullptr;
  g_ScheduleForm = nullptr;
}

}  // namespace qel
