/*
 * Exchanges a voucher item for a mount, by random draw or by the player's choice. Open makes the
 * single form if needed, and Setup loads the steed codes the voucher offers; the arrow buttons
 * move position through them and Draw shows the steed found there. For a choice, OkClick asks for
 * confirmation, then SendPick sends the position and the form closes. For a draw, OkClick starts a
 * spin that Tick, run from Draw, keeps moving; after a wait Tick sends the use of the item, and
 * ShowDrawResult stops the spin on the answered kind.
 */
#include "pets/run_animal_form.h"

#include <memory>
#include <string>

#include "common/game_clock.h"
#include "media/custom_dx_draw.h"
#include "media/direct_draw_surface.h"
#include "net/msg_sender.h"
#include "render/mainrole.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/prompt_line.h"
#include "ui/ui_draw.h"

namespace qel {

namespace {

// 請按"確定"並隨機決定獲得特騎之種類
constexpr const char* kRaCaptionDraw = "\xBD\xD0\xAB\xF6\"\xBDT\xA9w\"\xA8\xC3\xC0H\xBE\xF7\xA8M\xA9w\xC0\xF2\xB1o\xAFS\xC3M\xA4\xA7\xBA\xD8\xC3\xFE";
// 請選擇兌換特騎之種類並按"確定"便可獲得
constexpr const char* kRaCaptionPick = "\xBD\xD0\xBF\xEF\xBE\xDC\xA7I\xB4\xAB\xAFS\xC3M\xA4\xA7\xBA\xD8\xC3\xFE\xA8\xC3\xAB\xF6\"\xBDT\xA9w\"\xABK\xA5i\xC0\xF2\xB1o";
// 已送出請稍等
constexpr const char* kRaSent = "\xA4w\xB0" "e\xA5X\xBD\xD0\xB5y\xB5\xA5";
// 你確定要選擇這隻戰騎
constexpr const char* kRaSure = "\xA7" "A\xBDT\xA9w\xADn\xBF\xEF\xBE\xDC\xB3o\xB0\xA6\xBE\xD4\xC3M";
// 請選擇兌換戰騎之種類        按 "確定"便可獲得           按<上下按鈕>:選種類         按<左右按鈕>:選顏色
constexpr const char* kRaVoucherText = "\xBD\xD0\xBF\xEF\xBE\xDC\xA7I\xB4\xAB\xBE\xD4\xC3M\xA4\xA7\xBA\xD8\xC3\xFE        \xAB\xF6 \"\xBDT\xA9w\"\xABK\xA5i\xC0\xF2\xB1o           \xAB\xF6<\xA4W\xA4U\xAB\xF6\xB6s>:\xBF\xEF\xBA\xD8\xC3\xFE         \xAB\xF6<\xA5\xAA\xA5k\xAB\xF6\xB6s>:\xBF\xEF\xC3" "C\xA6\xE2";
// 聖獸兌換卷
constexpr const char* kRaVoucherTitle = "\xB8t\xC3~\xA7I\xB4\xAB\xA8\xF7";

std::unique_ptr<TK_RunAnimal> g_runAnimal;
std::unique_ptr<TK_RunAnimal> g_retiredRunAnimal;  // closed from its own button: freed later

// The exchange voucher's grid: row r is kind r + 1, column c colour c + 10; kind 3 has 8 colours.
constexpr int kRaRows = 10, kRaColumns = 10;
int RaColumnsOfRow(int row) { return row == 2 ? 8 : kRaColumns; }

Twb_Button* RaButton(Twb_GrBasic* parent, int x, int y, int w, int h, const char* pic) {
  auto* b = new Twb_Button(parent);
  b->SetBounds(x, y, w, h);
  b->SetPictureId(Ui_FindPicId(pic));
  b->SetEnabled(true);
  b->SetVisible(true);
  return b;
}

void RaText(int x, int y, const std::string& text, std::uint16_t colour) {
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.keyed = true;
  a.lineStep = 16;
  a.maxWidth = 225;
  a.textColor = colour;
  Ui_TextOut(0, a, text);
}

}  // namespace

TK_RunAnimal::TK_RunAnimal() {
  Left = kLeft;
  Top = 0;
  SetBorder(0);
  SetWidth(kWidth);
  SetHeight(kHeight);
  Enabled = true;
  backPic_ = Ui_FindPicId("SRMainForm_1");
  // The arrow bounds given here are provisional: Setup places all four arrows again for each
  // voucher.
  up = RaButton(this, 260, 160, 21, 25, "btnDecoUP");
  up->OnLeftUp = [this] { UpClick(); };
  down = RaButton(this, 260, 200, 21, 25, "btnDecoDn");
  down->OnLeftUp = [this] { DownClick(); };
  right = RaButton(this, 247, 270, 25, 21, "btnDecoRR");
  right->OnClick = [this] { RightClick(); };
  left = RaButton(this, 212, 270, 25, 21, "btnDecoLL");
  left->OnClick = [this] { LeftClick(); };
  ok = RaButton(this, 100, 290, 38, 22, "btn_yes4");
  ok->OnLeftUp = [this] { OkClick(); };
  no = RaButton(this, 170, 290, 38, 22, "btn_no4");
  no->OnLeftUp = [this] { Close(); };
}

void TK_RunAnimal::Open(const TItemRec5& item, int slot) {
  if (!g_runAnimal) {
    // A form retired by Close is deleted here at the latest, so Open must not run inside an event
    // of that form. A form still open is kept and only set up again.
    g_retiredRunAnimal.reset();
    g_runAnimal = std::make_unique<TK_RunAnimal>();
    g_RunAnimal = g_runAnimal.get();
    if (g_MenuHandler) {
      g_MenuHandler->AddForm(g_RunAnimal);
      g_MenuHandler->SetFocus(g_RunAnimal, true);
    } else {
      g_RunAnimal->Visible = true;
    }
  }
  g_RunAnimal->Setup(item, slot);
}

void TK_RunAnimal::Setup(const TItemRec5& used, int bagSlot) {
  position = 0;
  // Clearing the flags and times ends a draw left over from an earlier voucher when the form is
  // reused.
  drawing = useSent = answered = 0;
  stepTime = requestTime = 0;
  item = used;
  slot = static_cast<std::uint16_t>(bagSlot);
  entries.clear();
  up->SetBounds(260, 160, 21, 25);
  down->SetBounds(260, 200, 21, 25);
  right->SetBounds(89, 100, 25, 21);
  left->SetBounds(47, 100, 25, 21);
  right->SetVisible(false);
  left->SetVisible(false);
  switch (used.ItemId) {
    case kDrawVoucher:
      // A code is kind x 100 + colour: 414 is kind 4, colour 14. The click methods and StepDraw
      // hold the last index of these short lists as plain numbers, so a longer or shorter list
      // needs changes there too.
      entries = {414, 515, 613};
      caption = kRaCaptionDraw;
      break;
    case kSixVoucher:
      entries = {115, 215, 312, 412, 517, 619};
      caption = kRaCaptionPick;
      break;
    case kTwoVoucher:
      entries = {714, 813};
      caption = kRaCaptionPick;
      break;
    case kGridVoucher:
      // Entry 37 becomes (3 + 1) x 100 + 7 + 10 = 417. Each row gets ten codes, kind 3 included,
      // so that position is simply row x 10 + column; the left and right arrows skip the two spare
      // columns of kind 3.
      for (int e = 0; e < kRaRows * kRaColumns; ++e) entries.push_back((e / kRaColumns + 1) * 100 + e % kRaColumns + 10);
      up->SetBounds(70, 74, 21, 25);
      down->SetBounds(70, 120, 21, 25);
      right->SetVisible(true);
      left->SetVisible(true);
      caption.clear();
      // Starts on the second row, which is code 210.
      position = 10;
      break;
    // Another item leaves entries empty, so ShownCode gives 0 and no steed is drawn.
    default: break;
  }
}

std::int32_t TK_RunAnimal::ShownCode() const {
  if (position < 0 || static_cast<std::size_t>(position) >= entries.size()) return 0;
  return entries[static_cast<std::size_t>(position)];
}

void TK_RunAnimal::UpClick() {
  // While drawing is set, position belongs to the spin and the arrows have no effect.
  if (drawing) return;
  switch (item.ItemId) {
    case kDrawVoucher: position = position == 0 ? 2 : position - 1; break;
    case kSixVoucher: position = position == 0 ? 5 : position - 1; break;
    case kTwoVoucher: position = position == 0 ? 1 : 0; break;
    // Goes to the first column of the row above: 37 gives (3 + 9) % 10 x 10 = 20, and row 0 wraps
    // to 90. Starting at column 0 also keeps clear of the spare columns of kind 3.
    case kGridVoucher: position = (position / kRaColumns + kRaRows - 1) % kRaRows * kRaColumns; break;
    default: break;
  }
}

void TK_RunAnimal::DownClick() {
  if (drawing) return;
  switch (item.ItemId) {
    case kDrawVoucher: position = position >= 2 ? 0 : position + 1; break;
    case kSixVoucher: position = position >= 5 ? 0 : position + 1; break;
    case kTwoVoucher: position = position == 0 ? 1 : 0; break;
    // The last row wraps to the first: 95 gives (9 + 1) % 10 x 10 = 0.
    case kGridVoucher: position = (position / kRaColumns + 1) % kRaRows * kRaColumns; break;
    default: break;
  }
}

void TK_RunAnimal::RightClick() {
  if (drawing || item.ItemId != kGridVoucher) return;
  const int row = position / kRaColumns, column = position % kRaColumns;
  // Wraps within the row: in the third row, 27 goes to 20 because only eight columns count there.
  position = row * kRaColumns + (column + 1) % RaColumnsOfRow(row);
}

void TK_RunAnimal::LeftClick() {
  if (drawing || item.ItemId != kGridVoucher) return;
  const int row = position / kRaColumns, column = position % kRaColumns;
  // The reverse wrap: 20 goes to 27, while 30 goes to 39.
  position = row * kRaColumns + (column == 0 ? RaColumnsOfRow(row) - 1 : column - 1);
}

void TK_RunAnimal::OkClick() {
  // Must be tested before drawing, which stays set after the answer; otherwise OK could not close
  // the form once the result is shown.
  if (answered) return Close();
  if (drawing) return;
  if (item.ItemId == kDrawVoucher) {
    // Nothing is sent yet. The clock starts here, and Tick sends the request after kDrawWaitMs.
    drawing = 1;
    requestTime = GameClock::Now();
    PromptLine_Show(kRaSent);
    return;
  }
  if (item.ItemId != kSixVoucher && item.ItemId != kTwoVoucher && item.ItemId != kGridVoucher) return;
  if (!g_OKCancelForm) return;
  // The form may be closed while the question is open, so the answer goes through g_RunAnimal and
  // not through a captured pointer.
  g_OKCancelForm->Ask(0, kRaSure, [](bool yes, int) {
    if (!yes || !g_RunAnimal) return;
    g_RunAnimal->SendPick();
    g_RunAnimal->Close();
  });
}

void TK_RunAnimal::SendPick() {
  if (!g_MsgSender) return;
  switch (item.ItemId) {
    // The two short lists share one numbering: positions 0 to 5 here are sent as 1 to 6, and the
    // two entries of the other voucher as 7 and 8.
    case kSixVoucher: g_MsgSender->SendRunAnimal(item, slot, position + 1); break;
    case kTwoVoucher: g_MsgSender->SendRunAnimal(item, slot, position + 7); break;
    // The grid position is split back into kind and colour: 27 gives kind 3, colour 17.
    case kGridVoucher: g_MsgSender->SendRunAnimalPick(item, slot, position / kRaColumns + 1, position % kRaColumns + 10); break;
    default: break;
  }
}

void TK_RunAnimal::ShowDrawResult(int kind) {
  // Set before the search, so the spin stops even when no entry has the kind; position then stays
  // where it was. Kind 5 finds 515 and stops at position 1.
  answered = 1;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i] / 100 == kind) {
      position = static_cast<std::int32_t>(i);
      return;
    }
}

void TK_RunAnimal::StepDraw() { position = position >= 2 ? 0 : position + 1; }

void TK_RunAnimal::Tick() {
  if (!drawing || answered) return;
  const std::uint32_t now = GameClock::Now();
  // The unsigned difference stays right when the 32-bit clock value wraps round.
  if (now - stepTime >= kDrawStepMs) {
    stepTime = now;
    StepDraw();
  }
  // useSent keeps this to one request per draw, while the steps above go on until the answer
  // arrives.
  if (now - requestTime >= kDrawWaitMs && !useSent) {
    useSent = 1;
    if (g_MsgSender) g_MsgSender->SendItemAction(1, slot, slot, item);
  }
}

void TK_RunAnimal::Close() {
  // A second Close on a form already retired does nothing.
  if (g_RunAnimal != this) return;
  if (g_MenuHandler) {
    g_MenuHandler->ShowForm(this, false);
    g_MenuHandler->RemoveForm(this);
  } else {
    Visible = false;
  }
  g_RunAnimal = nullptr;
  // Retired rather than deleted, because Close is often called from one of the form's own buttons,
  // which must still return.
  g_retiredRunAnimal = std::move(g_runAnimal);
}

void RunAnimal_FreeAll() {
  // Removed from the menu handler while it still exists; after that both forms are deleted at
  // once, so no event of theirs may be running.
  if (g_runAnimal && g_MenuHandler) g_MenuHandler->RemoveForm(g_runAnimal.get());
  g_RunAnimal = nullptr;
  g_runAnimal.reset();
  g_retiredRunAnimal.reset();
}

void TK_RunAnimal::Draw() {
  Ui_DrawPicRect(backPic_, Left, Top, Twb_Rect{0, 0, kWidth, 100}, true, 31);
  // The background is put together from strips: picture rows 0 to 100, then 250 to 340, then 250
  // to 388. Rows 100 to 250 are left out, and the result is 328 pixels high.
  Ui_DrawPicRect(backPic_, Left, Top + 100, Twb_Rect{0, 250, kWidth, 340}, true, 31);
  Ui_DrawPicRect(backPic_, Left, Top + 190, Twb_Rect{0, 250, kWidth, 388}, true, 31);
  // The spin advances only when the form is drawn.
  Tick();
  if (const std::int32_t code = ShownCode(); code != 0 && g_Mainrole && g_DXDraw && g_DXDraw->Surface().Exists()) {
    int dx = 0, dy = 0;
    // Shifts the drawing point by kind: code 714 is kind 7, so it is drawn at Left + 175, Top +
    // 200.
    switch (code / 100) {
      case 1: dx = 20; break;
      case 5: dx = -10; break;
      case 6: dx = 10; break;
      case 7:
      case 8: dx = 20, dy = -20; break;
      default: break;
    }
    const TRect clip{0, 0, 800, 600};
    // Drawn standing, facing 3. A sixth action would draw nothing with any archive: the sprite
    // database takes actions 1 to 5 only and answers any other with a range error.
    g_Mainrole->DrawWarSteed(Left + 155 + dx, Top + 220 + dy, this, code, kSpriteStandAction, 3, frame_,
                             g_DXDraw->Surface(), clip, 0, false, 0);
  }
  // Setup leaves the caption empty for the grid voucher, which has its own title and a text moved
  // right of the arrows.
  if (item.ItemId == kGridVoucher) {
    RaText(Left + 115, Top + 76, kRaVoucherText, 21);
    RaText(Left + 130, Top + 27, kRaVoucherTitle, 2113);
  } else if (!caption.empty()) {
    RaText(Left + 50, Top + 80, caption, 0xA800);
  }
}

void TK_RunAnimal::Update(Twb_MenuHandler& handler) {
  // A hidden form skips Draw and with it Tick, so a running draw neither steps nor sends until the
  // form is visible again.
  if (!Visible) return;
  Draw();
  if (Twb_Rect{Left, Top, Left + Width, Top + Height}.Contains(handler.MouseX, handler.MouseY)) handler.UnderMouse = this;
  Twb_Form::Update(handler);
}

}  // namespace qel
