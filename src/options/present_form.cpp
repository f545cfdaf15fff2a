/*
 * Lets the player pick from a list of gifts and sends the picked positions, counted from 1, to the
 * server. Open reads the offer into Entries and Marks, Update works out HoveredRow as it draws, a
 * press acts on that row, and OkClick checks the choice before sending. CountToPick selects the
 * path: at 1 the single ChosenRow counts, otherwise the toggles in Marks. PresentOwner holds the
 * open window until Close passes it to ClosedPresent.
 */
#include "options/present_form.h"

#include <memory>

#include "gamebase/obj_data.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/ui_draw.h"

namespace qel {

namespace {

namespace present_text {
constexpr char kCaption[] = "\xA1m\xBD\xD0\xBF\xEF\xBE\xDC\xC0\xF2\xB1o\xAA\xAB\xAB~\xA1n";     // 《請選擇獲得物品》
constexpr char kPick[] = "\xBD\xD0\xBF\xEF\xBE\xDC";                                             // 請選擇
constexpr char kGifts[] = "\xBC\xCB\xC3\xD8\xAB~";                                               // 樣贈品
constexpr char kSpecialGift[] = "\xAF\xAB\xAB\xAC\xB2\xC5" "100\xA6\xB8&\xC1\xD9\xBB\xEE\xA4\xA6*5";  // 神型符100次&還魂丹*5
constexpr char kWrongCount[] = "\xBF\xEF\xBE\xDC\xBC\xC6\xB6q\xA4\xA3\xB2\xC5";                   // 選擇數量不符
}  // namespace present_text

constexpr int kPresentWidth = 220, kShortHeight = 190, kTallHeight = 300;
constexpr int kRowLeft = 86, kRowRight = 174, kRowHeight = 20, kRowTop = 23;
constexpr std::uint16_t kPresentTextColour = 31, kMarkedBack = 0xFD55, kChosenColour = 0xF800;

std::unique_ptr<Tk_PresentForm>& PresentOwner() {
  static std::unique_ptr<Tk_PresentForm> form;
  return form;
}

// A chooser closed by its own OK is freed at the next offer, not while its click runs.
std::unique_ptr<Tk_PresentForm>& ClosedPresent() {
  static std::unique_ptr<Tk_PresentForm> form;
  return form;
}

}  // namespace

Tk_PresentForm::Tk_PresentForm() {
  Left = 300;
  Top = 150;
  SetWidth(kPresentWidth);
  CaptionText = present_text::kCaption;
  OkButton = new Twb_Button(this);
  OkButton->SetPictureId(Ui_FindPicId("Btn_yes1"));
  OkButton->OnClick = [this] { OkClick(); };
  Layout();
}

// Depends on the number of entries, so Open calls it again after appending. Up to four use the
// short window; a fifth switches to the tall one and moves OK from y 150 to 260.
void Tk_PresentForm::Layout() {
  const bool tall = static_cast<int>(Entries.size()) > kFewEntries;
  SetHeight(tall ? kTallHeight : kShortHeight);
  backgroundPic_ = Ui_FindPicId(tall ? "gmForm" : "SmallForm2");
  OkButton->SetBounds(90, tall ? 260 : 150, 38, 22);
}

void Tk_PresentForm::Open(const std::string& payload, int mode) {
  ClosedPresent().reset();
  if (!g_PresentForm) {
    PresentOwner() = std::make_unique<Tk_PresentForm>();
    g_PresentForm = PresentOwner().get();
    g_PresentForm->SetVisible(true);
    if (g_MenuHandler) {
      g_MenuHandler->AddForm(g_PresentForm);
      g_MenuHandler->SetFocus(g_PresentForm, true);
    }
  }
  Tk_PresentForm& f = *g_PresentForm;
  std::string rest = payload;
  f.GiftSet = Msg_ReadByte(rest);
  if (mode == 2) {
    f.CountToPick = Msg_ReadByte(rest);
    f.CaptionText = std::string(present_text::kPick) + std::to_string(f.CountToPick) + present_text::kGifts;
  } else {
    f.CountToPick = 1;
  }
  while (!rest.empty()) {
    const std::uint16_t id = Msg_ReadWord(rest);
    // Ids from 65400 up are not looked up in the item data: 65400 itself has a fixed caption, and
    // higher ones get an empty name and are not listed.
    const std::string name =
        id >= kFirstSpecialId ? (id == kFirstSpecialId ? present_text::kSpecialGift : "") : ObjData_GetName(id);
    if (!name.empty()) f.Entries.push_back(name);
  }
  f.Layout();
  // Keeps marks already set and adds zeros for new rows. Marks must be as long as Entries, because
  // Update indexes it by entry.
  f.Marks.resize(f.Entries.size());
}

void Tk_PresentForm::Close() {
  if (!g_PresentForm) return;
  g_PresentForm->SetVisible(false);
  if (g_MenuHandler) g_MenuHandler->RemoveForm(g_PresentForm);
  g_PresentForm = nullptr;
  ClosedPresent() = std::move(PresentOwner());
}

void Tk_PresentForm::OkClick() {
  if (CountToPick == 1) {
    if (ChosenRow == 0) return;
    if (g_MsgSender) g_MsgSender->SendGiftChoice(GiftSet, ChosenRow);
    return Close();
  }
  // Each marked row becomes one byte holding its number: marks on rows 1 and 3 give the bytes 1
  // and 3. The length is thus the number of picks, and a wrong one leaves the window open.
  std::string rows;
  for (std::size_t i = 0; i < Marks.size(); ++i)
    if (Marks[i] == 1) rows.push_back(static_cast<char>(i + 1));
  if (rows.size() != CountToPick) return PromptLine_Show(present_text::kWrongCount);
  if (g_MsgSender) g_MsgSender->SendGiftList(GiftSet, rows);
  Close();
}

void Tk_PresentForm::DoLeftButtonDown(int, int, int) {
  // The press uses the row found by the last Update, not its own coordinates; 0 means no row is
  // hovered.
  if (HoveredRow == 0 || HoveredRow > Marks.size()) return;
  if (CountToPick == 1)
    ChosenRow = HoveredRow;
  else
    Marks[HoveredRow - 1u] ^= 1;
}

void Tk_PresentForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  const Twb_Point p = ScreenPos();
  HoveredRow = 0;
  // HoveredRow is a byte with 0 for none, so the test stops at row 255. Row 1 starts at y 23 + 20
  // = 43, where its text is drawn.
  for (std::size_t i = 1; i <= Entries.size() && i < 256; ++i) {
    const int top = kRowTop + kRowHeight * static_cast<int>(i);
    if (Twb_Rect{p.x + kRowLeft, p.y + top, p.x + kRowRight, p.y + top + kRowHeight}.Contains(handler.MouseX, handler.MouseY))
      HoveredRow = static_cast<std::uint8_t>(i);
  }
  Ui_DrawPic(backgroundPic_, p.x, p.y, true, 31);
  for (std::size_t i = 1; i <= Entries.size(); ++i) {
    const std::string& text = Entries[i - 1];
    Ui_TextArgs args;
    args.keyed = true;
    args.lineStep = 17;
    args.maxWidth = 160;
    args.y = p.y + 43 + kRowHeight * (static_cast<int>(i) - 1);
    args.textColor = kPresentTextColour;
    const bool hovered = HoveredRow == i;
    if (CountToPick == 1) {
      // Centres the name on x 110, the middle of the window, at 4 pixels a byte to each side: 10
      // bytes start at x 70.
      args.x = p.x + 110 - 4 * static_cast<int>(text.size());
      if (hovered) {
        args.backColor = kMarkedBack;
        args.keyed = false;
      } else if (ChosenRow == i) {
        args.textColor = kChosenColour;
      }
    } else {
      args.x = p.x + kRowLeft;
      // The roles are the reverse of the single choice: here the mark gets the background and
      // hovering the text colour, so a marked row looks the same hovered or not.
      if (Marks[i - 1] == 1) {
        args.backColor = kMarkedBack;
        args.keyed = false;
      } else if (hovered) {
        args.textColor = kChosenColour;
      }
    }
    Ui_TextOut(0, args, text);
  }
  Ui_TextArgs caption;
  caption.x = p.x + 50;
  caption.y = p.y + 15;
  caption.keyed = true;
  caption.lineStep = 17;
  caption.maxWidth = 160;
  caption.textColor = 0x0841;
  Ui_TextOut(0, caption, CaptionText);
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

}  // namespace qel
