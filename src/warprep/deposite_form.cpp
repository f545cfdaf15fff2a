/*
 * Shows the materiel orders in production as pages of four columns under eleven class tabs, and
 * starts the actions on one order. LoadStock parses the list, groups the sequence numbers by class
 * into DisplayOrder and notes in TabStarts where a class begins; SelectTab, the paging methods and
 * ShowPage then work on positions in DisplayOrder, and RecordAt turns a position back into a
 * record. The column buttons pass the order on through MaterielState and the execute, make or
 * confirm window. The last tab and position are kept in MaterielState, so they outlive the window.
 */
#include "warprep/deposite_form.h"

#include <memory>

#include "common/byte_io.h"
#include "common/errors.h"
#include "net/msg_sender.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/owned_form.h"
#include "ui/static_text.h"
#include "warprep/execute_form.h"
#include "warprep/make_form.h"
#include "warprep/material_set_form.h"
#include "warprep/materiel_texts.h"
#include "warprep/materiel_widgets.h"
#include "world/role.h"

namespace qel {

namespace deposite_form {
namespace {

namespace mw = materiel_widgets;
namespace mt = materiel_text;

OwnedForm_Retiring<TB_DepositeForm>& Holder() {
  static OwnedForm_Retiring<TB_DepositeForm> holder;
  return holder;
}

// The last two digits of the map number decide about the tabs: map 1262 gives 62, where Update
// hides the seventh and tenth tab, and 61 leaves all tab captions blank. With no own character the
// result is 0, which matches neither.
int SubScene() { return g_Role ? static_cast<int>(g_Role->MapNo % 100) : 0; }

// The order kinds a column shows: the first kind of each class, and the supply wagon.
bool ShownKind(int kind) {
  // Class 8 is represented by 82, the one break in the pattern of first kinds. A record of a kind
  // outside this list keeps its position in DisplayOrder, and ShowPage leaves its column blank.
  switch (kind) {
    case 1: case 11: case 21: case 31: case 41: case 51: case 61: case 71: case 82: case 91: case 101:
      return true;
    default:
      return false;
  }
}

}  // namespace
}  // namespace deposite_form

TB_DepositeForm::TB_DepositeForm() {
  namespace mw = materiel_widgets;
  namespace mt = materiel_text;
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = 50;
  Top = 50;
  PicId = Ui_FindPicId("b_662x462Form");
  Movable = 1;
  // The funds and the cost grade the order window prices with.
  TMaterielState& s = MaterielState;
  s.AwaitCostGrade = true;
  s.AwaitFunds = true;
  s.CostGrade = 0;
  s.MilitiaFunds = 0;
  if (g_MsgSender) {
    g_MsgSender->SendPropertyQuery(7, 0);
    g_MsgSender->SendPropertyQuery(3, 0);
  }
  Twb_Button* close = Ui_NewPicButton(this, 625, 10, 16, 16, "b_16x16CloseBtn");
  close->SetHint(mt::kCloseWindow);
  close->SetShowHint(true);
  close->OnClick = [this] { Close(); };
  Ui_NewPicButton(this, 525, 10, 30, 19, "BtnArrowLeft")->OnClick = [this] { PageBack(); };
  Ui_NewPicButton(this, 575, 10, 30, 19, "BtnArrowRight")->OnClick = [this] { PageForward(); };
  pageBoxPic_ = Ui_FindPicId("EditField");
  for (int i = 0; i < 11; ++i) {
    auto* tab = new Ti_StaticText(this);
    tab->SetBounds(32 + 45 * i, 13, 40, 20);
    tab->SetAlignment(1);  // centred on the tab's face
    tab->Setup("", i + 1, false, 0x8410, [this](int t) { SelectTab(t); }, nullptr, 0);
    tab->SetVisible(true);
    Tabs[static_cast<std::size_t>(i)] = tab;
  }
  for (int c = 0; c < 4; ++c) {
    Column& col = Columns[static_cast<std::size_t>(c)];
    const int dx = 142 * c;
    col.Fabricate = Ui_NewPicButton(this, 76 + dx, 397, 38, 22, "btn_YES1");
    col.Fabricate->OnClick = [this, c] { OnFabricate(c); };
    col.Refill = Ui_NewPicButton(this, 124 + dx, 398, 16, 16, "cb93");
    col.Refill->SetHint(mt::kRefill);
    col.Refill->SetShowHint(true);
    col.Refill->OnClick = [this, c] { OnRefill(c); };
    col.Delete = Ui_NewPicButton(this, 140 + dx, 398, 16, 16, "cb91");
    col.Delete->SetHint(mt::kDelete);
    col.Delete->SetShowHint(true);
    col.Delete->OnClick = [this, c] { OnDelete(c); };
    col.Repeat = Ui_NewPicButton(this, 150 + dx, 58, 20, 20, "btn_U");
    col.Repeat->SetHint(mt::kRepeat);
    col.Repeat->SetShowHint(true);
    col.Repeat->OnClick = [this, c] { OnRepeat(c); };
    for (auto* b : {col.Fabricate, col.Refill, col.Delete, col.Repeat}) b->Tag = c;
    col.Icon = mw::Icon(this, 102 + dx, 52, 0);
    col.Name = mw::Text(this, 77 + dx, 95, 90, 16, "");
    for (int a = 0; a < 4; ++a) {
      const int ax = (a % 2 == 0 ? 77 : 128) + dx, ay = a < 2 ? 118 : 176;
      col.AttrIcons[static_cast<std::size_t>(a)] = mw::Pic(this, ax, ay, 32, 32, "");
      col.AttrIcons[static_cast<std::size_t>(a)]->SetShowHint(true);
      col.Points[static_cast<std::size_t>(a)] = mw::Text(this, ax + 3, ay + 35, 20, 16, "0");
    }
    col.DoneBar = mw::Pic(this, 88 + dx, 261, 60, 9, "b_60x9RedBar");
    col.DoneBar->SetShowHint(true);
    col.FailBar = mw::Pic(this, 88 + dx, 309, 60, 9, "b_60x9BlueBar");
    col.FailBar->SetShowHint(true);
    col.Captions[0] = mw::Pic(this, 76 + dx, 231, 56, 24, "b_W_Finish");
    col.Captions[1] = mw::Pic(this, 76 + dx, 279, 56, 24, mw::Gb("b_W_Lose"));
    col.Captions[2] = mw::Pic(this, 76 + dx, 327, 36, 24, mw::Gb("b_W_Number"));
    col.Quantity = mw::Text(this, 80 + dx, 355, 50, 16, "");
    col.Frame = mw::Pic(this, 60 + dx, 40, 116, 387, "b_116x387StoreMenu");
  }
  // A start of 0 is a real position, so -1 has to mark a tab without orders; with the
  // zero-initialised array SelectTab would accept all eleven tabs of an empty window.
  TabStarts.fill(-1);
  HideEntries();
}

void TB_DepositeForm::HideEntries() {
  for (Column& col : Columns) {
    for (Twb_GrBasic* c : {static_cast<Twb_GrBasic*>(col.Icon), static_cast<Twb_GrBasic*>(col.Name),
                           static_cast<Twb_GrBasic*>(col.DoneBar), static_cast<Twb_GrBasic*>(col.FailBar),
                           static_cast<Twb_GrBasic*>(col.Quantity), static_cast<Twb_GrBasic*>(col.Frame),
                           static_cast<Twb_GrBasic*>(col.Fabricate), static_cast<Twb_GrBasic*>(col.Refill),
                           static_cast<Twb_GrBasic*>(col.Delete), static_cast<Twb_GrBasic*>(col.Repeat)})
      c->SetVisible(false);
    for (TB_Label* l : col.AttrIcons) l->SetVisible(false);
    for (TB_Label* l : col.Points) l->SetVisible(false);
    for (TB_Label* l : col.Captions) l->SetVisible(false);
  }
}

const TMaterielOrderRec* TB_DepositeForm::RecordAt(int position) const {
  if (position < 0 || position >= static_cast<int>(DisplayOrder.size())) return nullptr;
  // The order is a string of raw bytes, and plain char may be signed: without the cast sequence
  // number 200 would read as -56 and be refused. Numbers are 1-based, so sequence 5 is Records[4];
  // this relies on the list being numbered in its own order.
  const int seq = static_cast<std::uint8_t>(DisplayOrder[static_cast<std::size_t>(position)]);
  if (seq < 1 || seq > static_cast<int>(Records.size())) return nullptr;
  return &Records[static_cast<std::size_t>(seq - 1)];
}

void TB_DepositeForm::LoadStock(std::string_view list) {
  // Read whole before anything is shown: a list the reader refuses leaves the window as it was.
  std::vector<TMaterielOrderRec> records = Materiel_ReadStockList(list);
  std::array<std::string, 11> groups;
  for (const TMaterielOrderRec& r : records) {
    const int cls = r.Kind / 10;
    // The class is the kind divided by 10, so kind 105 is class 10 and kind 110 is refused. The
    // throw comes before any member is changed, so a refused list leaves records, tabs and page as
    // they were.
    if (cls > 10) throw RangeError("order kind " + std::to_string(r.Kind) + " outside the classes");
    groups[static_cast<std::size_t>(cls)] += static_cast<char>(r.Seq);
  }
  DisplayOrder.clear();
  MaterielState.OrderIndex = -1;
  Records = std::move(records);
  MaterielState.Orders = Records;
  // Kinds 1, 12 and 3 with sequence numbers 1, 2 and 3 give the groups {1, 3} and {2}:
  // DisplayOrder becomes 1, 3, 2, TabStarts[0] is 0, TabStarts[1] is 2, and the other tabs get -1.
  for (int c = 0; c < 11; ++c) {
    const std::string& g = groups[static_cast<std::size_t>(c)];
    TabStarts[static_cast<std::size_t>(c)] = g.empty() ? -1 : static_cast<int>(DisplayOrder.size());
    DisplayOrder += g;
  }
  SetTabCaptions();
  ShowPage(0);
  // A window that already had a tab keeps it when a new list arrives; if that tab has no orders
  // now, SelectTab returns without a change. What follows serves the first filling, where tab and
  // position come from MaterielState.
  const int previous = CurrentTab;
  if (previous != 0) return SelectTab(previous);
  TMaterielState& s = MaterielState;
  // Taken before any paging, because PageForward overwrites LastStockPos on its way there.
  const int target = s.LastStockPos;
  if (deposite_form::SubScene() == 62) {
    if (s.LastStockTab > 0) {
      int tab = s.LastStockTab;
      // Tabs 7 and 10 are the ones chosen outside sub-scene 62 and have no caption inside it, so a
      // remembered one falls back to tab 1.
      if (tab == 7 || tab == 10) tab = 1;
      SelectTab(tab);
      if (TabStarts[static_cast<std::size_t>(tab - 1)] < 0) return SelectTab(1);
      PageToward(target);
    } else {
      SelectTab(1);
    }
    return;
  }
  SelectTab(TabStarts[6] >= 0 ? 7 : 10);
  PageToward(target);
}

void TB_DepositeForm::PageToward(int position) {
  // On the last page of a tab PageForward can succeed without moving, so a target outside the tab,
  // or one that is not a multiple of four from its start, would keep the loop running. From 0 with
  // target 5 the pages are 0, 4, 8 and so on; the limit of 41 steps ends that search.
  for (int i = 0; i < 41 && Position != position; ++i) {
    PageForward();
    if (!RanThrough) break;
  }
}

void TB_DepositeForm::SetTabCaptions() {
  const int sub = deposite_form::SubScene();
  for (int i = 0; i < 11; ++i) {
    Ti_StaticText* tab = Tabs[static_cast<std::size_t>(i)];
    tab->SetCaption(Materiel_Class(i).Caption);
    tab->SetTextColor(0x8410);
    tab->SetEnabled(false);
    tab->SetPictureId(0);
    tab->SetLeft(32 + 45 * i);
    tab->PictureX = tab->Left;
    tab->PictureY = tab->Top;
  }
  if (sub == 61) {
    for (Ti_StaticText* tab : Tabs) tab->SetCaption("");
    return;
  }
  for (int i = 0; i < 11; ++i) {
    Ti_StaticText* tab = Tabs[static_cast<std::size_t>(i)];
    if (i == 6 || i == 9) {
      tab->SetCaption("");
      continue;
    }
    // These shifts close the gaps of the two captionless tabs: indices 7 and 8 move 45 pixels left
    // to 302 and 347, index 10 moves 90 left to 392. PictureX has to follow Left, or the picture
    // stays at the old place.
    if (i == 7 || i == 8) tab->SetLeft(45 * i - 13);
    if (i == 10) tab->SetLeft(45 * i - 58);
    tab->PictureX = tab->Left;
    tab->SetPictureId(Ui_FindPicId("TabControlTag"));
    if (TabStarts[static_cast<std::size_t>(i)] >= 0) {
      tab->SetEnabled(true);
      tab->SetTextColor(0xFFFA);
    }
  }
}

void TB_DepositeForm::SelectTab(int tab) {
  if (tab < 1 || tab > 11) return;
  const int start = TabStarts[static_cast<std::size_t>(tab - 1)];
  if (start < 0) return;
  MaterielState.LastStockTab = tab;
  // CurrentTab has to be set before ShowPage, which asks PageEnd where this tab stops. A tab
  // without orders has returned above, so the page and the remembered tab stay as they were.
  CurrentTab = tab;
  Position = start;
  ShowPage(start);
  const bool captions = deposite_form::SubScene() != 61;
  for (int i = 0; i < 11; ++i) {
    if (TabStarts[static_cast<std::size_t>(i)] < 0 || i == 6 || i == 9 || !captions) continue;
    Tabs[static_cast<std::size_t>(i)]->SetEnabled(true);
    Tabs[static_cast<std::size_t>(i)]->SetTextColor(0xFFFA);
  }
  Tabs[static_cast<std::size_t>(tab - 1)]->SetEnabled(false);
  Tabs[static_cast<std::size_t>(tab - 1)]->SetTextColor(0xF800);
  TabSelected = true;
}

// CurrentTab is 1-based, so as an index it already names the tab after the current one. With no
// tab chosen the search begins at the first tab, and the first filled one starts at 0: the page
// then ends at 0 and ShowPage shows no order until SelectTab has run.
int TB_DepositeForm::PageEnd() const {
  // The start of the first tab after the current one that has orders.
  for (int t = CurrentTab; t < 11; ++t)
    if (TabStarts[static_cast<std::size_t>(t)] >= 0) return TabStarts[static_cast<std::size_t>(t)];
  return static_cast<int>(DisplayOrder.size());
}

void TB_DepositeForm::PageBack() {
  if (Records.empty() || CurrentTab == 0) return;
  int start = -1;
  for (int t = CurrentTab - 1; t >= 0 && start < 0; --t) start = TabStarts[static_cast<std::size_t>(t)];
  if (start < 0) start = 0;
  // Stepping back stops at the tab's own start: with a start of 6, position 10 goes to 6, and
  // another call stays there.
  int p = Position - 4;
  if (p < start) p = start;
  ShowPage(p);
  MaterielState.LastStockPos = Position;
}

void TB_DepositeForm::PageForward() {
  RanThrough = false;
  if (Records.empty() || CurrentTab == 0) return;
  if (Position + 4 > static_cast<int>(DisplayOrder.size())) return;
  const int end = PageEnd();
  int p = Position;
  // The page moves on while more than four orders remain in the tab: with a start of 0 and an end
  // of 9 the positions run 0, 4, 8. RanThrough tells PageToward that the call passed the checks
  // above; it is true as well when the position did not change.
  if (end - p > 4) p += 4;
  ShowPage(p);
  MaterielState.LastStockPos = Position;
  RanThrough = true;
}

void TB_DepositeForm::ShowPage(int position) {
  HideEntries();
  if (Records.empty()) {
    Position = -1;
    return;
  }
  const int last = static_cast<int>(DisplayOrder.size()) - 1;
  Position = position < 0 ? 0 : position > last ? last : position;
  const int end = PageEnd();
  for (int c = 0; c < 4 && Position + c < end; ++c) {
    const TMaterielOrderRec* r = RecordAt(Position + c);
    if (!r || !deposite_form::ShownKind(r->Kind)) continue;
    const TMaterielClass& cls = Materiel_Class(r->Kind / 10);
    Column& col = Columns[static_cast<std::size_t>(c)];
    const TMaterielKind* first = Materiel_FindKind(cls.OrderKind);
    col.Icon->SetPictureId(first ? first->Icon : 0);
    col.Name->SetCaption(MaterielKindName(cls.OrderKind));
    bool allZero = true;
    for (int a = 0; a < 4; ++a) {
      TB_Label* icon = col.AttrIcons[static_cast<std::size_t>(a)];
      icon->SetPictureId(Ui_FindPicId(cls.Icons[static_cast<std::size_t>(a)]));
      icon->SetHint(std::string(Materiel_AttributeName(cls.Attributes[static_cast<std::size_t>(a)])));
      icon->SetVisible(true);
      const int points = r->Points[static_cast<std::size_t>(a)];
      if (points != 0) allZero = false;
      col.Points[static_cast<std::size_t>(a)]->SetCaption(std::to_string(points));
      col.Points[static_cast<std::size_t>(a)]->SetVisible(true);
    }
    // Refill is offered when all four points are used up, the same condition OnRefill checks again
    // before it opens the make window.
    if (allZero) col.Refill->SetVisible(true);
    col.Delete->SetVisible(true);
    col.Repeat->SetVisible(true);
    col.Fabricate->SetVisible(true);
    col.DoneBar->SetWidth(materiel_widgets::BarWidth(r->Completion));
    col.DoneBar->SetHint(std::to_string(r->Completion) + "%");
    col.FailBar->SetWidth(materiel_widgets::BarWidth(r->Failure));
    col.FailBar->SetHint(std::to_string(r->Failure) + "%");
    col.Quantity->SetCaption(std::to_string(r->Quantity) + cls.OrderUnit);
    for (Twb_GrBasic* part : {static_cast<Twb_GrBasic*>(col.Icon), static_cast<Twb_GrBasic*>(col.Name),
                              static_cast<Twb_GrBasic*>(col.DoneBar), static_cast<Twb_GrBasic*>(col.FailBar),
                              static_cast<Twb_GrBasic*>(col.Quantity), static_cast<Twb_GrBasic*>(col.Frame)})
      part->SetVisible(true);
    for (TB_Label* l : col.Captions) l->SetVisible(true);
  }
}

const TMaterielOrderRec* TB_DepositeForm::ColumnRecord(int column) const {
  if (column < 0 || column > 3 || Position < 0) return nullptr;
  return RecordAt(Position + column);
}

bool TB_DepositeForm::StartFabricate(int column) {
  namespace mt = materiel_text;
  const TMaterielOrderRec* r = ColumnRecord(column);
  if (!r) return false;
  if (!g_Role || !Materiel_MayWork(*g_Role)) {
    materiel_widgets::Notice(mt::kRankOnly, 0);
    return false;
  }
  TMaterielState& s = MaterielState;
  // The order is noted in MaterielState before the points are checked, so a refusal for missing
  // points still leaves it as the current order; a refusal by rank leaves the state alone.
  s.OrderIndex = r->Seq - 1;
  s.OrderKind = r->Kind;
  if (r->Points == std::array<std::uint8_t, 4>{}) {
    materiel_widgets::Notice(mt::kOverHours, 0);
    return false;
  }
  // Copied because r points into Records, which belongs to the window that Close retires below.
  const TMaterielOrderRec record = *r;
  ExecuteForm_Open().ShowOrder(record);
  s.ChosenAttribute = -1;
  Close();
  return true;
}

void TB_DepositeForm::OnFabricate(int column) { StartFabricate(column); }

void TB_DepositeForm::OnRepeat(int column) {
  // After a successful start this window has been closed, so the steps below work on the global
  // state and on the execute and material windows, and touch no member. They build on one another:
  // the attribute, then the start of the materials, then their repetition.
  if (!StartFabricate(column)) return;
  const int last = MaterielState.LastAttribute;
  if (last < 0 || !g_ExecuteForm) return;
  g_ExecuteForm->ChooseAttribute(last);
  if (g_ExecuteForm->TryStartMaterials() && g_MaterialSetForm) g_MaterialSetForm->RepeatMaterials();
}

void TB_DepositeForm::OnDelete(int column) {
  namespace mt = materiel_text;
  const TMaterielOrderRec* r = ColumnRecord(column);
  if (!r) return;
  if (!g_Role || !Materiel_HoldsOffice(*g_Role)) return materiel_widgets::Notice(mt::kRankOnly, 0);
  if (!g_OKCancelForm) return;
  // The two values are captured instead of the pointer, since a stock list arriving while the
  // question is open replaces Records. On yes the order is sent and the window closes; the record
  // itself is not removed here.
  const std::uint8_t seq = r->Seq;
  const std::uint16_t kind = r->Kind;
  g_OKCancelForm->Ask(seq - 1, mt::kAskDelete, [this, seq, kind](bool yes, int) {
    if (!yes) return;
    if (g_MsgSender) g_MsgSender->SendWarSupplyOrder(4, seq, kind);
    Close();
  });
}

void TB_DepositeForm::OnRefill(int column) {
  namespace mt = materiel_text;
  const TMaterielOrderRec* r = ColumnRecord(column);
  if (!r) return;
  TMaterielState& s = MaterielState;
  s.OrderIndex = r->Seq - 1;
  s.OrderKind = r->Kind;
  if (!g_Role || !Materiel_HoldsOffice(*g_Role)) return materiel_widgets::Notice(mt::kRefillOffice, 0);
  for (std::uint8_t p : r->Points)
    if (p > 0) return materiel_widgets::Notice(mt::kUsePoints, 0);
  const TMaterielOrderRec record = *r;
  MakeForm_Open().StartRefill(record);
}

void TB_DepositeForm::DoMouseWheelDown(int, Twb_Point, bool& handled) {
  PageForward();
  handled = true;
}

void TB_DepositeForm::DoMouseWheelUp(int, Twb_Point, bool& handled) {
  PageBack();
  handled = true;
}

void TB_DepositeForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  TB_Form::Update(handler);
  Ui_DrawPicRect(pageBoxPic_, Left + 555, Top + 10, Twb_Rect{0, 0, 20, 19}, true, 31);
  if (TabSelected && CurrentTab > 0 && Position >= 0) {
    const int start = TabStarts[static_cast<std::size_t>(CurrentTab - 1)];
    Ui_TextArgs a;
    a.x = Left + 557;
    a.y = Top + 11;
    a.keyed = true;
    a.textColor = 0xFFFA;
    // The page number counts from the tab's own start: start 6 and position 14 give (14 - 6) / 4 +
    // 1 = 3.
    Ui_TextOut(0, a, std::to_string((Position - (start < 0 ? 0 : start)) / 4 + 1));
  }
  if (deposite_form::SubScene() == 62) {
    Tabs[6]->SetVisible(false);
    Tabs[9]->SetVisible(false);
  }
  // With the first tab current the tabs lie from the last down to the first, so that each
  // overlaps the next one to its right; then the current tab once more on top of its neighbours.
  if (CurrentTab == 1)
    for (int t = static_cast<int>(Tabs.size()); t >= 1; --t) {
      Ti_StaticText* tab = Tabs[static_cast<std::size_t>(t - 1)];
      if (!tab->Visible) continue;
      Ui_DrawingScope scope(tab);
      tab->Draw();
    }
  if (CurrentTab > 0) {
    Ui_DrawingScope scope(Tabs[static_cast<std::size_t>(CurrentTab - 1)]);
    Tabs[static_cast<std::size_t>(CurrentTab - 1)]->Draw();
  }
}

void TB_DepositeForm::Close() {
  // Hidden first, then handed to the holder together with g_DepositeForm. The window's own buttons
  // call Close, so the object is retired here and not deleted by hand.
  SetVisible(false);
  deposite_form::Holder().Retire(this, g_DepositeForm);
}

TB_DepositeForm& DepositeForm_Recreate() {
  auto& holder = deposite_form::Holder();
  TB_DepositeForm& form = holder.Adopt(std::make_unique<TB_DepositeForm>(), g_DepositeForm);
  if (g_MenuHandler) g_MenuHandler->SetFocus(&form, true);
  if (!form.Visible) form.SetVisible(true);
  return form;
}

void DepositeForm_TakeStock(std::string_view list) {
  if (!g_DepositeForm) DepositeForm_Recreate();
  if (!list.empty() && g_DepositeForm) g_DepositeForm->LoadStock(list);
}

void DepositeForm_Free() { deposite_form::Holder().Free(g_DepositeForm); }

// The order runs against the way the windows are opened: the stock window opens execute or make,
// and execute leads on to the material window, so the stock window goes last.
void MaterielForms_Free() {
  MaterialSetForm_Free();
  ExecuteForm_Free();
  MakeForm_Free();
  DepositeForm_Free();
}

}  // namespace qel
