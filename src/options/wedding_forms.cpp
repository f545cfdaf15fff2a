/*
 * Runs two wedding windows, each held by an owner slot and reached through a global pointer that
 * opening and closing keep in step. The card is passive: callers fill its lines and it draws them.
 * The ceremony window drives itself from Update, which checks the map and the clock, builds the
 * lines of the next step and then draws. Its Open must come before StartCeremony, since the
 * officiant's name stored by the first goes into the lines the second builds. Both windows share
 * the wrapping and text helpers.
 */
#include "options/wedding_forms.h"

#include <exception>
#include <memory>

#include "common/game_clock.h"
#include "common/game_random.h"
#include "gamebase/game_calendar.h"
#include "gamebase/game_sets.h"
#include "media/custom_dx_draw.h"
#include "net/msg_sender.h"
#include "options/wedding_sheet_form.h"
#include "options/wedding_texts.h"
#include "panels/running_form.h"
#include "render/mainrole.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {
namespace wt = wedding_text;
namespace {

// Both wrap limits count bytes, and a Big5 character takes two: 42 bytes hold 21 such characters.
constexpr int kCardWrapBytes = 23;
constexpr int kStoryWrapBytes = 42;
constexpr int kCardLineGap = 18;
constexpr int kCardLineStep = 16;

OwnedForm_Retiring<TK_Marrycambon>& WeddingCardSlot() {
  static OwnedForm_Retiring<TK_Marrycambon> owner;
  return owner;
}
OwnedForm_Retiring<TK_Marringstory>& WeddingStorySlot() {
  static OwnedForm_Retiring<TK_Marringstory> owner;
  return owner;
}

// Takes screen coordinates. Here wrap is a drawing width in the units of x, unlike the byte limit
// of WeddingWrap.
void WeddingText(int x, int y, int wrap, const std::string& text) {
  Ui_TextArgs args;
  args.x = x;
  args.y = y;
  args.keyed = true;
  args.lineStep = kCardLineStep;
  args.maxWidth = wrap;
  args.textColor = TK_Marrycambon::kTextColour;
  Ui_TextOut(0, args, text);
}

// Cuts a text into lines of at most `most` bytes, never inside a two-byte character; every line
// after the first begins with `indent`.
std::vector<std::string> WeddingWrap(std::string text, int most, const std::string& indent) {
  std::vector<std::string> lines;
  // Each pass removes the cut and puts the indent back, so the text shrinks only while the cut is
  // longer than the indent. With two blanks, a cut of 22 bytes shortens it by 20. A limit close to
  // the indent's length would keep the loop from ending.
  while (static_cast<int>(text.size()) > most) {
    const int cut = std::max(1, Tk_RunningForm::Big5FitLength(text, most));
    lines.push_back(text.substr(0, static_cast<std::size_t>(cut)));
    text = indent + text.substr(static_cast<std::size_t>(cut));
  }
  // The remainder is added even when it is empty, so the result has at least one line.
  lines.push_back(text);
  return lines;
}

}  // namespace

void Wedding_FreeWindows() {
  WeddingCardSlot().Free(g_Marrycambon);
  WeddingStorySlot().Free(g_Marringstory);
  okTi_SheetForm::Free();
}

// ---- The notice card ----

TK_Marrycambon::TK_Marrycambon() {
  SetBorder(0);
  Left = 281;
  Top = 0;
  SetWidth(238);
  SetHeight(182);
  backPic_ = Ui_FindPicId("marry04");
  CloseButton = Ui_NewPicButton(this, 207, 7, 23, 23, "b_46x32CloseBtn");
  CloseButton->OnLeftUp = [this] { Close(); };
}

TK_Marrycambon& TK_Marrycambon::Open() {
  TK_Marrycambon& card = OwnedForm_OpenFocused(WeddingCardSlot(), g_Marrycambon);
  // A card that is already open is reused, so the previous notice has to go before the caller adds
  // its own lines. Text area and alignment keep their last values.
  card.Lines.clear();
  return card;
}

void TK_Marrycambon::Close() { OwnedForm_Close(WeddingCardSlot(), this, g_Marrycambon); }

void TK_Marrycambon::SetTextArea(int left, int top, int width, int height) {
  AreaLeft = left;
  AreaTop = top;
  AreaWidth = width;
  AreaHeight = height;
}

void TK_Marrycambon::AddWrappedText(const std::string& text) {
  // Without this test an empty text would add a blank row, as WeddingWrap returns one empty line
  // for it.
  if (text.empty()) return;
  for (std::string& line : WeddingWrap(text, kCardWrapBytes, "  ")) Lines.push_back(std::move(line));
}

void TK_Marrycambon::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    const int length = static_cast<int>(Lines[i].size());
    // Centring counts eight units per byte: a 10-byte line in an area 200 wide starts (200 - 80) /
    // 2 = 60 right of AreaLeft. A line wider than the area gets a negative offset and starts left
    // of it.
    const int x = Alignment == 1 ? AreaLeft + (AreaWidth - 8 * length) / 2 : AreaLeft;
    WeddingText(Left + x, Top + AreaTop + kCardLineGap * static_cast<int>(i), AreaWidth, Lines[i]);
  }
}

void TK_Marrycambon::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  // The background is drawn before the children are updated, so that it cannot cover what they
  // paint.
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

// ---- The ceremony ----

TK_Marringstory::TK_Marringstory() {
  SetBorder(0);
  Left = 160;
  Top = 0;
  SetWidth(481);
  SetHeight(149);
  backPic_ = Ui_FindPicId("marry01");
  dodgePic_ = Ui_FindPicId("829-btnNO01");
  VowButton = Ui_NewPicButton(this, 212, 105, 38, 22, "829-btnYES01");
  VowButton->OnLeftUp = [this] { Vow(); };
  // Hidden until BuildLines reaches the step in which this player has to answer.
  VowButton->SetVisible(false);
}

TK_Marringstory& TK_Marringstory::Open(const std::string& officiant, std::int32_t sprite) {
  TK_Marringstory& story = OwnedForm_OpenFocused(WeddingStorySlot(), g_Marringstory);
  story.Officiant = officiant;
  story.Sprite = sprite;
  story.VowButton->SetVisible(false);
  return story;
}

void TK_Marringstory::Close() { OwnedForm_Close(WeddingStorySlot(), this, g_Marringstory); }

void TK_Marringstory::StartCeremony(int ownRole, const std::string& groom, const std::string& bride) {
  OwnRole = static_cast<std::uint8_t>(ownRole);
  Groom = groom;
  Bride = bride;
  Step = 1;
  // Step 1 is built here because Update builds lines only when it moves on to a later step.
  StepTime = GameClock::Now();
  BuildLines(Step);
}

// Answers in the chat and withdraws both buttons. The ceremony does not wait for it: Update
// advances by the clock alone.
void TK_Marringstory::Vow() {
  if (g_MsgSender) g_MsgSender->SendChat(2, wt::kVow);
  VowButton->SetVisible(false);
  VowStep = false;
}

void TK_Marringstory::BuildLines(int step) {
  std::string text;
  switch (step) {
    case 1: text = wt::kStep1; break;
    case 2: text = wt::kStep2a + Groom + wt::kStep2b + Bride + wt::kStep2c; break;
    case 3: {
      const TGameCalendar& c = g_GameCalendar;
      text = wt::kStep3a + std::to_string(c.Month) + wt::kMonth + std::to_string(c.Day) + wt::kDay + wt::kStep3b;
      break;
    }
    case 4: text = wt::kStep4a + Groom + wt::kStep4b + Bride + wt::kStep4c; break;
    case 5: text = wt::kStep5a + Bride + wt::kStep5b + Groom + wt::kStep5c; break;
    case 6: text = wt::kStep6a + Groom + wt::kStep6b + Bride + wt::kStep6c; break;
    // An unknown step leaves the text empty, so only the officiant's name and the colon are shown.
    default: break;
  }
  Lines.clear();
  if ((step == 2 || step == 6) && g_GameSets) g_GameSets->PlaySound("w002");
  const auto vow = [this](bool on) {
    VowButton->SetVisible(on);
    VowStep = on;
  };
  // The groom gets the buttons in step 4 and loses them in step 5; the bride gets them in step 5
  // and loses them in step 6. A vow not given in its step therefore lapses. A guest, role 0,
  // matches none of these cases.
  if (step == 4 && OwnRole == 1) vow(true);
  if (step == 5 && OwnRole == 2) vow(true);
  if (step == 5 && OwnRole == 1) vow(false);
  if (step == 6 && OwnRole == 2) vow(false);
  // The name and colon count toward the first line's 42 bytes; later lines are indented by six
  // blanks.
  Lines = WeddingWrap(Officiant + ": " + text, kStoryWrapBytes, "      ");
}

void TK_Marringstory::Draw() {
  // The strip is joined from two slices of one picture, rows 0 to 132 and 162 to 179: 132 + 17 =
  // 149, the window's height.
  Ui_DrawPicRect(backPic_, Left, Top, Twb_Rect{0, 0, 481, 132}, true, 31);
  Ui_DrawPicRect(backPic_, Left, Top + 132, Twb_Rect{0, 162, 481, 179}, true, 31);
  if (Sprite != 0 && g_Mainrole && g_DXDraw) {
    try {
      g_Mainrole->DrawSpriteToSurface(Left + 65, Top + 130, this, Sprite, 4, 3, frame_, frameCount_, g_DXDraw->Surface(),
                                      TRect{}, 0, 0, 0);
    } catch (const std::exception&) {
      // An officiant whose figure cannot be drawn still speaks.
    }
  }
  for (std::size_t i = 0; i < Lines.size(); ++i)
    WeddingText(Left + 126, Top + 20 + kCardLineGap * static_cast<int>(i), 340, Lines[i]);
  // The dodging button is only a picture, not a child control, so its clicks are tested by hand in
  // DoLeftButtonDown.
  if (VowStep) Ui_DrawPic(dodgePic_, Left + DodgeX, Top + DodgeY, true, 31);
}

void TK_Marringstory::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  if (!g_Role || g_Role->MapNo != kWeddingMap) return Close();
  // One update advances at most one step, and the next ten seconds count from now. A long stall
  // thus delays the remaining steps instead of skipping them.
  if (GameClock::Since(StepTime) > kStepMs) {
    ++Step;
    StepTime = GameClock::Now();
    if (Step > kSteps) return Close();
    BuildLines(Step);
  }
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

void TK_Marringstory::DoLeftButtonDown(int shift, int x, int y) {
  const int mx = x - Left, my = y - Top;
  if (VowStep && mx >= DodgeX && mx < DodgeX + kDodgeWidth && my >= DodgeY && my < DodgeY + kDodgeHeight) {
    const int oldLeft = DodgeX, oldTop = DodgeY;
    int nx = 0, ny = 0;
    // A new place is drawn again only when its corner lies strictly inside the old rectangle. From
    // (353, 105), the corner (360, 110) is rejected while (340, 100) is accepted.
    do {
      // The bounds are 481 - 39 + 1 = 443 across and 149 - 23 + 1 = 127 down, so the 38 by 22
      // picture stays within the window.
      nx = static_cast<int>(GameRandom::Below(static_cast<std::uint32_t>(Width - 39 + 1)));
      ny = static_cast<int>(GameRandom::Below(static_cast<std::uint32_t>(Height - 23 + 1)));
    } while (nx > oldLeft && nx < oldLeft + kDodgeWidth && ny > oldTop && ny < oldTop + kDodgeHeight);
    DodgeX = nx;
    DodgeY = ny;
  }
  // The base class gets the click with its original coordinates, whether or not the button has
  // jumped.
  Twb_Form::DoLeftButtonDown(shift, x, y);
}

}  // namespace qel
