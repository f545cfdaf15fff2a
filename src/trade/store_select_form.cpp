/*
 * Shows the item shop's category chooser and hands the player's choice to the point shop form. A
 * category button or a search text ends in the same steps: the shop form gets the category, the
 * shop event runs through the event manager, and the chooser closes. A category of 1 to 9 comes
 * from a button, while 0 stands for a text search. Each frame Update draws the window and then
 * serves its controls, unless the lucky bar has become visible, which closes the chooser.
 */
#include "trade/store_select_form.h"

#include "charset/cv_code.h"
#include "common/game_clock.h"
#include "events/event_manager.h"
#include "events/event_tables.h"
#include "gamebase/prize_values.h"
#include "trade/lucky_bar.h"
#include "trade/on_demand_form.h"
#include "trade/point_shop_form.h"
#include "trade/prize_shop_texts.h"
#include "trade/trade_button.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"

namespace qel {
namespace {

namespace pshop = prize_shop_text;

constexpr int kSelectLeft = 241, kSelectTop = 125, kSelectWidth = 318, kSelectHeight = 252;
constexpr int kBalanceWidth = 8;
constexpr int kSearchBytes = 16;
constexpr int kShopTrigger = 5;

struct TStoreSelectPlace {
  int x, y;
  const char* pic;
  const char* simplified;
};
// The index is the category less one, and the places do not follow the numbers: the top row (y 58)
// holds categories 7, 8 and 3, the bottom row 1, 2 and 9.
constexpr TStoreSelectPlace kStoreSelectButtons[Tk_ijk_store_select::kCategories] = {
    {46, 138, "btnjui_0", "btnjui_0"},   {126, 138, "btnjui_0", "btnjui_0"}, {206, 58, "btnjui_3", "btnjui_3s"},
    {46, 98, "btnjui_4", "btnjui_4s"},   {126, 98, "btnjui_5", "btnjui_5s"}, {206, 98, "btnjui_0", "btnjui_0"},
    {46, 58, "btnjui_8", "btnjui_8s"},   {126, 58, "btnjui_0", "btnjui_7s"}, {206, 138, "btnjui_0", "btnjui_0"},
};

// Empty text counts as blank too, since the search then finds no character at all.
bool StoreSearchBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

Tk_ijk_store_select::Tk_ijk_store_select() {
  Left = kSelectLeft;
  Top = kSelectTop;
  Width = kSelectWidth;
  Height = kSelectHeight;
  SetBorder(0);
  Caption = pshop::kChooserCaption;
  const bool simplified = Locale_IsSimplifiedChinese();
  backPic_ = Ui_FindPicId(simplified ? "formjui1s" : "formjui1");
  blinkPic_ = Ui_FindPicId(simplified ? "formjui1bbbs" : "formjui1bbb");
  auto button = [this](int x, int y, int w, int h, const char* pic) { return Ui_NewPicButton(this, x, y, w, h, pic); };
  for (int k = 1; k <= kCategories; ++k) {
    const TStoreSelectPlace& place = kStoreSelectButtons[k - 1];
    CategoryButtons[k - 1] = button(place.x, place.y, 64, 30, simplified ? place.simplified : place.pic);
    // The number is captured by value, so each button keeps its own category after the loop has
    // ended.
    CategoryButtons[k - 1]->OnClick = [this, k] { ChooseCategory(k); };
  }
  SearchButton = button(272, 177, 25, 20, "btnjui_b1");
  SearchButton->Hint = pshop::kSearchHint;
  SearchButton->ShowHint = true;
  SearchButton->OnClick = [this] { Search(); };
  SearchEditor = new Twb_Editor(this);
  SearchEditor->SetBounds(158, 180, 128, 16);
  SearchEditor->CaretPicId = Ui_FindPicId("cb3");
  SearchEditor->SetFontSize(0);
  SearchEditor->SetMaxLength(kSearchBytes);
  SearchEditor->SetVisible(true);
  SearchEditor->SetEnabled(true);
  SearchEditor->OnEnter = [this] { Search(); };
  CloseButton = button(287, 8, 16, 16, "tsb3");
  CloseButton->OnClick = [this] { CloseWithThanks(); };
}

void Tk_ijk_store_select::OpenNew() { OnDemandForm<Tk_ijk_store_select>().Open(g_ijkStoreSelect); }

// Without an event manager, a shop entry or an event number above 0 nothing runs; the callers
// close the chooser all the same.
void Tk_ijk_store_select::RunShopEvent() {
  Tok_eventManager* events = g_EventManager;
  if (!events) return;
  const TWellKnownEvent* shop = events->WellKnown(kShopEventEntry);
  if (shop && shop->eventNo > 0) events->RunEvent(shop->eventNo, 0, kShopTrigger);
}

void Tk_ijk_store_select::ChooseCategory(int category) {
  if (category < 1 || category > kCategories) return;
  // The category has to be set before the event runs, so that the event meets the shop form with
  // the new choice.
  if (g_okB_MainForm) g_okB_MainForm->SetCategory(category);
  RunShopEvent();
  Close();
}

void Tk_ijk_store_select::Search() {
  const std::string& text = SearchEditor->GetText();
  // A blank text leaves the chooser open, so the player can type again.
  if (StoreSearchBlank(text)) {
    PromptLine_Show(pshop::kTypeSearch);
    return;
  }
  if (g_okB_MainForm) {
    // Text typed in the simplified locale is GB and is converted to Big5; in the other locale it
    // goes on as typed.
    g_okB_MainForm->SearchText = Locale_IsSimplifiedChinese() ? Big5_FromGB(text) : text;
    g_okB_MainForm->SetCategory(0);
  }
  RunShopEvent();
  Close();
}

void Tk_ijk_store_select::Close() { OnDemandForm<Tk_ijk_store_select>().Close(this, g_ijkStoreSelect); }

void Tk_ijk_store_select::CloseWithThanks() {
  Close();
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(pshop::kThanks, 1500, true);
}

std::string Tk_ijk_store_select::BalanceText(int balance) {
  // A balance of 1234 becomes four blanks followed by 1234, which keeps the digits aligned on the
  // right.
  return Tok_eventManager::PadText(std::to_string(balance), kBalanceWidth, true);
}

void Tk_ijk_store_select::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  // The quotient grows by one every 500 clock units, so the picture is on for 500 and off for 500:
  // 1200 gives 2 and draws, 1700 gives 3 and does not.
  if ((GameClock::Now() / 500) % 2 == 0) Ui_DrawPic(blinkPic_, Left + 46, Top + 23, true, 31);
  Trade_SmallText(Left + 198, Top + 213, 200, 0x001F, BalanceText(PrizePoints), 20);
}

void Tk_ijk_store_select::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  if (g_LuckyBar && g_LuckyBar->Visible) {
    // Returning at once matters: the chooser has just been closed and must not be drawn or claim
    // the mouse in this pass.
    CloseWithThanks();
    return;
  }
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

void StoreSelect_Free() { OnDemandForm<Tk_ijk_store_select>().Free(g_ijkStoreSelect); }

}  // namespace qel
