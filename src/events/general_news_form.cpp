/*
 * Puts up a grid of city names and sends the server the number of the one clicked. One board is
 * open at a time: ShowBoard makes it and hands it to the menu handler, and g_GeneralNewsForm
 * points at it until Close or Free. Close does not destroy it but moves it to a second owner,
 * because the call can come from the board's own button; the next ShowBoard or Free releases it.
 * Update notes the mouse and draws, and CityAt serves both the highlight and the click, so its
 * grid must match the one in Draw.
 */
#include "events/general_news_form.h"

#include <memory>

#include "gamebase/city_names.h"
#include "nation/list_board_form.h"
#include "net/msg_sender.h"
#include "panels/my_status_form.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {

namespace {

constexpr char kNewsCaption[] = "\xA6U\xAB\xB0\xB8\xEA\xB0T";  // 各城資訊
constexpr int kNewsStatusEntry = 103;
constexpr int kNewsStatusIcon = 827;

std::unique_ptr<TK_GeneralNewsform>& NewsBoardOwner() {
  static std::unique_ptr<TK_GeneralNewsform> board;
  return board;
}

// A board closed by its own button is freed on the next opening, not while its click runs.
std::unique_ptr<TK_GeneralNewsform>& ClosedNewsBoard() {
  static std::unique_ptr<TK_GeneralNewsform> board;
  return board;
}

}  // namespace

TK_GeneralNewsform::TK_GeneralNewsform() {
  SetWindowSlot(kWindowSlot);
  SetWidth(484);
  SetHeight(330);
  Left = (800 - 484) / 2;
  Top = (600 - 330) / 2;
  SetBorder(0);
  backgroundPic_ = Ui_FindPicId("Pub");
  CloseButton = new Twb_Button(this);
  CloseButton->SetBounds(405, 30, 38, 22);
  CloseButton->SetPictureId(Ui_FindPicId("Btn_no1"));
  CloseButton->OnClick = [] { TK_GeneralNewsform::Close(); };
  // Index i holds city i + 1; the click handler relies on this shift.
  for (int city = 1; city <= kCities; ++city) Cities.push_back(City_Name(city));
  SetVisible(false);
}

void TK_GeneralNewsform::ShowBoard() {
  ClosedNewsBoard().reset();
  if (g_GeneralNewsForm) {
    g_GeneralNewsForm->SetVisible(true);
    return;
  }
  NewsBoardOwner() = std::make_unique<TK_GeneralNewsform>();
  g_GeneralNewsForm = NewsBoardOwner().get();
  if (g_MenuHandler) {
    g_MenuHandler->AddForm(g_GeneralNewsForm);
    g_MenuHandler->SetFocus(g_GeneralNewsForm, true);
  } else {
    g_GeneralNewsForm->SetVisible(true);
  }
}

void TK_GeneralNewsform::Close() {
  if (!g_GeneralNewsForm) return;
  g_GeneralNewsForm->SetVisible(false);
  if (g_MenuHandler) g_MenuHandler->RemoveForm(g_GeneralNewsForm);
  g_GeneralNewsForm = nullptr;
  // The move leaves the first owner empty, ready for the board that the next ShowBoard makes.
  ClosedNewsBoard() = std::move(NewsBoardOwner());
  if (g_MsgSender) g_MsgSender->SendGeneralNews(3, 0);
  if (g_Role) g_Role->TimedEffects.at(kNewsStatusEntry) = {};
  if (g_MyStatusForm) g_MyStatusForm->RemoveEffectIcon(kNewsStatusIcon);
}

void TK_GeneralNewsform::Free() {
  // Hidden first, so that its window slot does not stay taken.
  if (g_GeneralNewsForm) g_GeneralNewsForm->SetVisible(false);
  if (g_GeneralNewsForm && g_MenuHandler) g_MenuHandler->RemoveForm(g_GeneralNewsForm);
  g_GeneralNewsForm = nullptr;
  NewsBoardOwner().reset();
  ClosedNewsBoard().reset();
}

int TK_GeneralNewsform::CityAt(int x, int y) const {
  for (int i = 0; i < static_cast<int>(Cities.size()); ++i) {
    // Names run down the columns, kRows in each: index 23 is column 2, row 3, so its cell starts
    // 220 to the right of the board's corner and 132 below it.
    const int left = Left + kGridLeft + kCellWidth * (i / kRows);
    const int top = Top + kGridTop + kCellHeight * (i % kRows);
    // The right and lower edges are left out, so a point on a shared border belongs to one cell.
    if (x >= left && x < left + kCellWidth && y >= top && y < top + kCellHeight) return i;
  }
  return -1;
}

void TK_GeneralNewsform::Draw() {
  Ui_DrawPic(backgroundPic_, Left, Top, true, 31);
  Ui_TextArgs caption;
  caption.x = Left + 200;
  caption.y = Top + 20;
  caption.keyed = true;
  caption.maxWidth = 160;
  caption.textColor = 0xFFFF;
  Ui_TextOut(0, caption, kNewsCaption);
  // -1 equals no index, so no name is highlighted while the mouse is elsewhere.
  const int hovered = Hovered ? CityAt(MouseX, MouseY) : -1;
  for (int i = 0; i < static_cast<int>(Cities.size()); ++i) {
    Ui_TextArgs args;
    args.x = Left + kGridLeft + kCellWidth * (i / kRows);
    args.y = Top + kGridTop + kCellHeight * (i % kRows);
    args.keyed = true;
    args.lineStep = 17;
    args.maxWidth = 160;
    args.textColor = 0x0841;
    args.backColor = i == hovered ? 0xFC00 : 0;
    Ui_TextOut(0, args, Cities[static_cast<std::size_t>(i)]);
  }
}

void TK_GeneralNewsform::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  MouseX = handler.MouseX;
  MouseY = handler.MouseY;
  Hovered = MouseInside(handler);
  Draw();
  if (Hovered) handler.UnderMouse = this;
  UpdateChildren(handler);
}

void TK_GeneralNewsform::DoLeftButtonDown(int, int x, int y) {
  const int i = CityAt(x, y);
  // A click beside the names, such as below the 39th in the last column, asks nothing.
  if (i < 0) return;
  // The list board shows the answer and steps on from this city with its arrows.
  if (g_ListBoardForm) {
    g_ListBoardForm->CityCycleMode = 1;
    g_ListBoardForm->CityCursor = i + 1;
    g_ListBoardForm->CityNameText = Cities[static_cast<std::size_t>(i)];
  }
  if (g_MsgSender) g_MsgSender->SendGeneralNews(2, i + 1);
}

}  // namespace qel
