/*
 * Runs one round of a catch-and-retype game, driven by the frame calls to TListenGame::Draw. Setup
 * picks a Target and cuts it into Fragments; Draw sends these through ten reusable slots, and
 * CatchAt copies clicked ones to Heard and to the input window. State goes from help to playing to
 * finished, and the finish either loses at once or opens the input window. There the typed answer
 * is compared with Target, and EndWith is the common exit for win, loss and giving up. Target,
 * Heard and the comparison stay in Big5, with conversion at the display edge.
 */
#include "minigames/listen_game.h"

#include <algorithm>

#include "charset/cv_code.h"
#include "common/game_clock.h"
#include "common/game_random.h"
#include "media/chinese.h"
#include "minigames/man.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"

namespace qel {

namespace {

constexpr const char* kListenHelp =
    "\xA1\x6D\xC5\xD1\xC5\xA5\xA1\x6E\r\xA4\x40\xA1\x42\xC2\x49\xBF\xEF\xBB\xA1\xA9\xFA\xA4\xE5\xA6\x72\xB5\x65\xAD\xB1\xA1\x41\xB9\x43\xC0\xB8\xA7\x59\xB6\x7D\xA9\x6C\xB6\x69\xA6\xE6\xA1\x49\r\xA4\x47\xA1\x42\xB9\x43\xC0\xB8\xA4\xA4\xA5\x69\xAC\xDD\xA8\xA3\xA4\x47\xA4\x48\xA6\x62\xB9\xEF\xBD\xCD\xA1\x41\xA8\xC3\xA6\x62\xAA\xC5\xA4\xA4\xA8\x71\xA5\x58\xC2\x5F\xC2\x5F\xC4\xF2\xC4\xF2\xAA\xBA\xA4\xE5\xA6\x72\xA1\x49\r\xA4\x54\xA1\x42\xA7\x41\xBB\xDD\xAD\x6E\xAB\xF6\xA5\xAA\xC1\xE4\xC2\x49\xBF\xEF\xB5\x65\xAD\xB1\xA4\xA4\xAD\xB8\xA5\x58\xAA\xBA\xA4\xE5\xA6\x72\xA1\x49\r\xA5\x7C\xA1\x42\xBA\xF2\xB1\xB5\xB5\xDB\xA5\x58\xB2\x7B\xA4\x47\xAD\xD3\xB5\xF8\xB5\xA1\xA1\x41\xA4\x40\xAD\xD3\xAC\xB0\xA7\x41\xA8\xFA\xB1\x6F\xAA\xBA\xA4\xBA\xAE\x65\xA1\x49\xA5\x74\xA4\x40\xAD\xD3\xAB\x68\xBB\xDD\xBE\x61\xA7\x41\xA7\xE2\xA4\xE5\xA6\x72\xB2\xD5\xA6\x58\xBF\xE9\xA4\x4A\xA1\x49\r\xA4\xAD\xA1\x42\xA8\xFA\xB1\x6F\xA4\xE5\xA6\x72\xA4\xA3\xA8\xAC\xA9\xCE\xBF\xE9\xA4\x4A\xA4\xBA\xAE\x65\xA6\xB3\xBB\x7E\xA7\x59\xBA\xE2\xA5\xA2\xB1\xD1\xA1\x41\xA4\xCF\xA4\xA7\xA5\xE7\xB5\x4D\xA1\x49";
constexpr const char* kListenTooLittle = "\xC5\xA5\xA8\xEC\xAA\xBA\xA6\x72\xA4\xD3\xA4\xD6\xA4\x46,\xA5\xF4\xB0\xC8\xA5\xA2\xB1\xD1";
constexpr const char* kListenGaveUp = "\xA5\x69\xB1\xA4\xA7\x41\xA9\xF1\xB1\xF3\xA4\x46,\xA4\x55\xA6\xB8\xA6\x41\xB8\xD5\xA7\x61";
constexpr int kListenNoticeMs = 5000;
// Used for the outline rectangles, relative to the input window. A row may reach x = 10 + 544 =
// 554 before AddFragment wraps.
constexpr int kHeardLeft = 10, kHeardTop = 10, kHeardRight = 544;

// These two are inverses around the display: on a simplified system shown text is GB, so anything
// read back must pass through FromShown before it is compared with Target.
std::string ToShown(const std::string& big5) { return Locale_IsSimplifiedChinese() ? Big5_ToGB(big5) : big5; }
std::string FromShown(const std::string& shown) { return Locale_IsSimplifiedChinese() ? Big5_FromGB(shown) : shown; }

}  // namespace

// A kind other than 2 falls back to the short set, so Setup checks the kind itself before calling.
// Each set must keep four entries, because Setup draws the index with Below(4).
const std::array<const char*, 4>& TListenGame::Texts(int kind) {
  static const std::array<const char*, 4> kShort{
      "\xA4\xD1\xA4\x55\xA4\x6A\xB6\xD5\xA6\x58\xA4\x5B\xA5\xB2\xA4\xC0\xA1\x41\xA4\xC0\xA4\x5B\xA5\xB2\xA6\x58\xA1\x41\xAD\x6E\xA6\xA8\xB4\x4E\xA4\x40\xB5\x66\xC2\xD7\xA5\x5C\xB0\xB6\xB7\x7E\xA1\x41\xA5\xB2\xAD\x6E\xBD\x54\xA5\xDF\xB1\xA1\xB3\xF8\xA8\xD3\xB7\xBD\xA1\x49",
      "\xB7\x51\xAD\x6E\xB9\x42\xC4\x77\xB1\x63\xD8\xF2\xA4\xA7\xA4\xA4\xA1\x41\xA8\x4D\xB3\xD3\xA9\xF3\xA4\x64\xA8\xBD\xA4\xA7\xA5\x7E\xA1\x41\xA5\xB2\xBB\xDD\xBD\x54\xA4\xC1\xAA\xBA\xB4\x78\xB4\xA4\xB1\xA1\xB3\xF8\xAA\xBA\xBB\x60\xB6\xB0\xA1\x43",
      "\xB6\xC3\xA5\x40\xA4\xA7\xC5\x51\xA5\x44\xA1\x41\xA5\xB2\xC0\xB4\xB1\x6F\xBF\xD1\xA9\x77\xA6\xD3\xAB\xE1\xB0\xCA\xA1\x41\xA8\xEE\xBC\xC4\xA9\xF3\xBE\xF7\xA5\xFD\xA1\x41\xA7\x5F\xAB\x68\xA4\x40\xA8\x42\xBF\xF9\xA1\x41\xBA\xA1\xBD\x4C\xAC\xD2\xBF\xE9\xA1\x43",
      "\xBA\x75\xBA\x75\xAA\xF8\xA6\xBF\xAA\x46\xB3\x75\xA4\xF4\xA1\x41\xAE\xF6\xAA\xE1\xC0\xDC\xBA\xC9\xAD\x5E\xB6\xAF\xA1\x43\xAC\x4F\xAB\x44\xA6\xA8\xB1\xD1\xC2\xE0\xC0\x59\xAA\xC5\xA1\x41\xAB\x43\xA4\x73\xA8\xCC\xC2\xC2\xA6\x62\xA1\x41\xB4\x58\xAB\xD7\xA4\x69\xB6\xA7\xAC\xF5\xA1\x43\xA5\xD5\xBE\x76\xBA\xAE\xBE\xF6\xA6\xBF\xB2\x5A\xA4\x57\xA1\x41\xBA\x44\xAC\xDD\xAC\xEE\xA4\xEB\xAC\x4B\xAD\xB7\xA1\x43\xA4\x40\xB3\xFD\xB0\x75\xB0\x73\xB3\xDF\xAC\xDB\xB3\x7B\xA1\x41\xA5\x6A\xA4\xB5\xA6\x68\xA4\xD6\xA8\xC6\xA1\x41\xB3\xA3\xA5\x49\xAF\xBA\xBD\xCD\xA4\xA4\xA1\x43",
  };
  static const std::array<const char*, 4> kClassical{
      "\xC2\x45\xB6\xAD\xA5\x58\xB6\xEB\xA5\x5F\xA1\x41\xA4\x44\xA6\x62\xB5\x4C\xA4\x48\xB6\x6D\xA1\x43\xC1\x7C\xAF\xCD\xB8\x55\xBE\x6C\xA8\xBD\xA1\x41\xA6\xE6\xA4\xEE\xA6\xDB\xA6\xA8\xA6\xE6\xA1\x43\xA5\x56\xB8\x60\xAD\xB9\xAB\x6E\xBD\x5F\xA1\x41\xAC\x4B\xA4\xE9\xB4\x5F\xA5\x5F\xB5\xBE\xA1\x43\xA5\xD0\xA4\xA4\xA6\xB3\xC2\xE0\xBD\xB4\xA1\x41\xC0\x48\xAD\xB7\xBB\xB7\xC4\xC6\xB4\xAD\xA1\x43\xAA\xF8\xBB\x50\xAC\x47\xAE\xDA\xB5\xB4\xA1\x41\xB8\x55\xB7\xB3\xA4\xA3\xAC\xDB\xB7\xED\xA1\x43\xA9\x60\xA6\xF3\xA6\xB9\xA9\xBA\xA4\xD2\xA1\x41\xA6\x77\xB1\x6F\xA5\x68\xA5\x7C\xA4\xE8\xA1\x48\xA6\xA5\xB0\xA8\xA4\xA3\xB8\xD1\xBE\x62\xA1\x41\xF1\x5A\xA5\xD2\xA4\xA3\xC2\xF7\xB3\xC4\xA1\x43\xA5\x54\xA5\x54\xA6\xD1\xB1\x4E\xA6\xDC\xA1\x41\xA6\xF3\xAE\xC9\xAA\xF0\xAC\x47\xB6\x6D\xA1\x48\xAF\xAB\xC0\x73\xC2\xC3\xB2\x60\xAC\x75\xA1\x41\xB2\x72\xC3\x7E\xA8\x42\xB0\xAA\xA9\xA3\xA1\x43\xAA\xB0\xA6\xBA\xC2\x6B\xAD\xBA\xA5\x43\xA1\x41\xAC\x47\xB6\x6D\xA6\x77\xA5\x69\xA7\xD1\xA1\x48",
      "\xC3\xF6\xAA\x46\xA6\xB3\xB8\x71\xA4\x68\xA1\x41\xBF\xB3\xA7\x4C\xB0\x51\xB8\x73\xA4\xBF\xA1\x43\xAA\xEC\xB4\xC1\xB7\x7C\xB7\xF9\xAC\x7A\xA1\x41\xA4\x44\xA4\xDF\xA6\x62\xAB\x77\xB6\xA7\xA1\x43\xAD\x78\xA6\x58\xA4\x4F\xA4\xA3\xBB\xF4\xA1\x41\xC5\x43\xC3\xDC\xA6\xD3\xB6\xAD\xA6\xE6\xA1\x43\xB6\xD5\xA7\x51\xA8\xCF\xA4\x48\xAA\xA7\xA1\x41\xB6\xE0\xC1\xD9\xA6\xDB\xAC\xDB\xA9\xCF\xA1\x43\xB2\x61\xAB\x6E\xA7\xCC\xBA\xD9\xB8\xB9\xA1\x41\xA8\xE8\xC3\xA2\xA9\xF3\xA5\x5F\xA4\xE8\xA1\x43\xF1\x5A\xA5\xD2\xA5\xCD\xF0\xCA\xBD\xBE\xA1\x41\xB8\x55\xA9\x6D\xA5\x48\xA6\xBA\xA4\x60\xA1\x43\xA5\xD5\xB0\xA9\xC5\x53\xA9\xF3\xB3\xA5\xA1\x41\xA4\x64\xA8\xBD\xB5\x4C\xC2\xFB\xBB\xEF\xA1\x43\xA5\xCD\xA5\xC1\xA6\xCA\xBF\xF2\xA4\x40\xA1\x41\xA9\xC0\xA4\xA7\xC2\x5F\xA4\x48\xB8\x7A\xA1\x43",
      "\xA4\xD2\xA7\x4C\xC5\x76\xAA\xCC\xA1\x41\xAC\x4F\xA4\x54\xAD\x78\xA4\xA7\xA5\x71\xA9\x52\xA1\x41\xA5\x44\xB1\x4E\xA4\xA7\xAB\xC2\xB6\xD5\xA4\x5D\xA1\x43\xB1\x4E\xAF\xE0\xB0\xF5\xA7\x4C\xA4\xA7\xC5\x76\xA1\x41\xBE\xDE\xA7\x4C\xA4\xA7\xAD\x6E\xB6\xD5\xA1\x41\xA6\xD3\xC1\x7B\xB8\x73\xA4\x55\xA1\x41\xC4\xB4\xA6\x70\xB2\x72\xAA\xEA\xA1\x41\xA5\x5B\xA4\xA7\xA6\xD0\xC1\x6C\xA1\x41\xA6\xD3\xBF\xAC\xB5\xBE\xA5\x7C\xAE\xFC\xA1\x41\xC0\x48\xA9\xD2\xB9\x4A\xA6\xD3\xAC\x49\xA4\xA7\xA1\x43\xAD\x59\xB1\x4E\xA5\xA2\xC5\x76\xA1\x41\xA4\xA3\xBE\xDE\xA8\xE4\xB6\xD5\xA1\x41\xA5\xE7\xA6\x70\xB3\xBD\xC0\x73\xB2\xE6\xA9\xF3\xA6\xBF\xB4\xF2\xA1\x41\xB1\xFD\xA8\x44\xB9\x43\xAC\x76\xA4\xA7\xB6\xD5\xA1\x41\xA9\x62\xC0\xDC\xC0\xB8\xAE\xF6\xA1\x41\xA6\xF3\xA5\x69\xB1\x6F\xA4\x5D\xA1\x43",
      "\xA5\x5F\xAD\xB7\xA7\x6A\xB6\xEB\xAF\xF3\xA1\x41\xAD\x4A\xB0\xA8\xBC\x52\xB4\x48\xC1\xF7\xA1\x43\xB1\x4E\xAD\x78\xA5\x58\xB6\xAD\xAA\xF9\xA1\x41\xB1\xDC\xBA\x58\xBD\xAA\xA5\x7C\xA4\xE8\xA1\x43\xC5\x4B\xA6\xE7\xBE\xAE\xA6\x42\xB3\xB7\xA1\x41\xAA\xF8\xB4\x75\xAB\xFC\xA4\x6A\xAF\xEE\xA1\x43\xB2\x6C\xA4\xF5\xB3\x73\xA4\x54\xA4\xEB\xA1\x41\xAE\x61\xAE\xD1\xB9\x6A\xB8\x55\xB6\x6D\xA1\x43\xA7\xA7\xA4\x68\xA5\x62\xA5\xD5\xB0\xA9\xA1\x41\xA9\x74\xAB\xB0\xB9\xEF\xB4\xDD\xB6\xA7\xA1\x43\xBD\xD6\xA9\xC0\xA9\xBA\xA6\xA7\xAD\x57\xA1\x41\xA9\x5D\xA9\x5D\xB9\xDA\xAC\x47\xB0\xF3\xA1\x43\xC4\x40\xB1\x6F\xA4\xD1\xA4\x55\xA9\x77\xA1\x41\xC2\x6B\xA8\xD3\xBA\xD8\xBD\x5F\xB8\x64\xA1\x43\xA6\xD1\xA5\xC0\xAD\xCA\xAA\xF9\xB1\xE6\xA1\x41\xB2\x5C\xB8\xA8\xBA\xA1\xA6\xE7\xBB\x6E\xA1\x43",
  };
  return kind == 2 ? kClassical : kShort;
}

// --- the drifting fragments ---

void TFloatingText::SetRect(int x, int y, int width, int height) {
  X = x, Y = y, Width = width, Height = height;
  Area = Rect(x, y, x + width, y + height);
}

void TFloatingText::SetText(const std::string& text) {
  Text = text;
  // Counts 16 pixels per byte, so a 4-byte fragment is 64 wide and a 6-byte one 96. Area is not
  // touched here; it catches up at the next Move.
  Width = 16 * static_cast<int>(text.size());
}

// Puts the slot at the right edge in one of fifteen rows, y = 100 to 380 in steps of 20, and
// clears the marks of its previous catch. It does not set Active; the caller does that afterwards.
void TFloatingText::Launch() {
  Y = 100 + 20 * static_cast<int>(GameRandom::Below(15));
  X = 700;
  Speed = GameRandom::Below(2) == 0 ? 7 : 9;
  SecondColour = 0xFFFF;
  Caught = 0;
}

// One step per drawn frame, so the pace follows the frame rate and not the clock. Area has to move
// along with X because CatchAt tests clicks against it.
void TFloatingText::Move() {
  X -= Speed;
  Area = Rect(X, Y, X + Width, Y + Height);
}

void TFloatingText::MarkCaught() {
  Caught = 1;
  CaughtTime = GameClock::Now();
}

// A caught fragment keeps drifting in the second colour 0xF800 for 250 ms. Then clearing both
// Active and Text frees the slot, since a launch requires both to be empty.
void TFloatingText::Draw() {
  if (Caught) {
    SecondColour = 0xF800;
    if (GameClock::Since(CaughtTime) > 250) {
      Active = 0;
      Text.clear();
    }
  }
  if (!Active) return;
  Move();
  if (Twb_Chinese* chinese = Chinese(); chinese && WorkPic)
    chinese->TextOutSmallToPic(X, Y, 1, Colour, SecondColour, Width, 16, Text, *WorkPic, true);
}

// --- the input window ---

THearedMessage::THearedMessage(Twb_GrBasic* parent) : Ti_Memo(parent) {}

// Takes Big5 and keeps two forms: Fragments in the system's form for clicking, Joined in Big5 for
// ShowAll. The rectangles are computed to lie over the joined text at 8 pixels per byte, so
// spacing in Joined and in FragmentRects must change together.
void THearedMessage::AddFragment(const std::string& text) {
  Fragments.push_back(ToShown(text));
  const int w = 8 * static_cast<int>(text.size());
  if (FragmentRects.empty()) {
    // The first piece, at 4 bytes, spans x = 13 to 46; a second 4-byte piece then spans 62 to 94.
    // The 16-pixel gap equals the two spaces added to Joined.
    FragmentRects.push_back(Rect(kHeardLeft + 3, kHeardTop + 6, kHeardLeft + 4 + w, kHeardTop + 24));
    Joined = text + "  ";
    return;
  }
  // A copy, not a reference: p is read again after push_back, which may move the vector's
  // elements.
  const TRect p = FragmentRects.back();
  if (p.Right + w > kHeardLeft + kHeardRight) {
    const TRect first = FragmentRects.front();
    // A new row starts under the first piece, 20 pixels lower, and Joined gets a matching carriage
    // return.
    FragmentRects.push_back(Rect(first.Left, p.Top + 20, first.Left + w, p.Bottom + 20));
    Joined += "\r" + text + "  ";
  } else {
    FragmentRects.push_back(Rect(p.Right + 16, p.Top, p.Right + 16 + w, p.Bottom));
    // A piece ending at 544 or beyond gets no trailing spaces; any following piece of two or more
    // bytes wraps, as 544 + 16 exceeds 554.
    Joined += p.Right + 16 + w >= kHeardRight ? text : text + "  ";
  }
}

void THearedMessage::ShowAll() { SetText(Joined, 0); }

void THearedMessage::Draw() {
  Ti_Memo::Draw();
  // The rectangles are window-relative, so adding the parent's position on each draw keeps the
  // outlines in place when the window is dragged.
  const Twb_GrBasic* window = Parent;
  const int ox = window ? window->Left : 0, oy = window ? window->Top : 0;
  for (const TRect& r : FragmentRects) {
    const int l = ox + r.Left, t = oy + r.Top, rr = ox + r.Right, b = oy + r.Bottom;
    Ui_FillRect({l, t, rr, t + 1}, 0xFFE0);
    Ui_FillRect({l, b - 1, rr, b}, 0xFFE0);
    Ui_FillRect({l, t, l + 1, b}, 0xFFE0);
    Ui_FillRect({rr - 1, t, rr, b}, 0xFFE0);
  }
}

void THearedMessage::DoLeftButtonDown(int, int x, int y) {
  const Twb_GrBasic* window = Parent;
  const int rx = x - (window ? window->Left : 0), ry = y - (window ? window->Top : 0);
  // Cleared first, because the event fires on a miss too; AppendClicked then adds an empty string
  // and the answer stays as it was.
  Clicked.clear();
  for (std::size_t i = 0; i < FragmentRects.size() && i < Fragments.size(); ++i)
    if (FragmentRects[i].Contains(rx, ry)) {
      Clicked = Fragments[i];
      break;
    }
  Fire(OnFragmentClick);
}

TListenInputForm::TListenInputForm() {
  SetBorder(0);
  Left = 131, Top = 40;
  SetWidth(570);
  SetHeight(430);
  picture_ = Ui_FindPicId("textFrame");
  Heard = new THearedMessage(this);
  Heard->SetBounds(10, 10, 560, 195);
  Heard->SetTextColor(0xFFFF);
  Heard->ReadOnly = 1;
  Heard->MaxLength = 400;
  Heard->VisibleRows = 7;
  AnswerBox = new Ti_Memo(this);
  AnswerBox->SetBounds(10, 225, 550, 195);
  AnswerBox->SetTextColor(0xFFE0);
  AnswerBox->MaxLength = 400;
  AnswerBox->VisibleRows = 7;
  YesButton = new Twb_Button(this);
  YesButton->SetBounds(198, 435, 56, 28);
  YesButton->SetPictureId(Ui_FindPicId("btn_Yes2"));
  NoButton = new Twb_Button(this);
  NoButton->SetBounds(321, 435, 56, 28);
  NoButton->SetPictureId(Ui_FindPicId("btn_NO2"));
  Heard->OnFragmentClick = [this] { AppendClicked(); };
}

// Locks the boxes and hides the buttons until the opening has run. Draw undoes this when it finds
// YesButton hidden after the last opening frame. Opening itself is not set back.
void TListenInputForm::Reset() {
  Heard->SetEnabled(false);
  AnswerBox->SetEnabled(false);
  YesButton->SetVisible(false);
  NoButton->SetVisible(false);
}

// Lines are joined without a separator, so where the box wraps the text has no effect on the
// comparison with Target.
std::string TListenInputForm::Answer() const {
  std::string joined;
  for (const std::string& line : AnswerBox->Lines) joined += FromShown(line);
  return joined;
}

// The answer box takes Big5 and keeps its lines in the system's form itself: the joined answer
// goes in as it is (once more in the system's form, a simplified system's lines came out garbled).
void TListenInputForm::AppendClicked() { AnswerBox->SetText(Answer() + FromShown(Heard->Clicked), 0); }

void TListenInputForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  // Moves the window before Draw and the mouse test, so both use this frame's position.
  FollowMouseOnScreen(handler);
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  Tk_MobileForm::Update(handler);
}

void TListenInputForm::Draw() {
  // Takes 27 frames, Opening 0 to 26. The upper picture slides from Top - 108 to Top - 4 and the
  // lower from Top + 320 to Top + 216; the open frame below then settles them at Top and Top +
  // 212.
  if (Opening <= 26) {
    Ui_DrawPic(picture_, Left, Top - 108 + 4 * Opening, true, 31);
    Ui_DrawPic(picture_, Left, Top + 320 - 4 * Opening, true, 31);
    YesButton->SetVisible(false);
    NoButton->SetVisible(false);
    ++Opening;
    return;
  }
  Ui_DrawPic(picture_, Left, Top, true, 31);
  Ui_DrawPic(picture_, Left, Top + 212, true, 31);
  // Hidden buttons mark the first frame after the opening, so the controls are enabled once and
  // not on each frame.
  if (!YesButton->Visible) {
    YesButton->SetVisible(true);
    NoButton->SetVisible(true);
    Heard->SetEnabled(true);
    AnswerBox->SetEnabled(true);
    YesButton->SetEnabled(true);
  }
}

// --- the game ---

TListenGame::TListenGame(int kind) {
  SmallGame_LoadBackground(Background, "listenBG");
  // Idle slots wait at x = 700. Slot numbers run from 1 to 10, like NextSlot.
  for (int i = 0; i < kSlots; ++i) {
    TFloatingText& t = Floating[static_cast<std::size_t>(i)];
    t.SetRect(700, 100, 40, 40);
    t.Slot = i + 1;
  }
  Input = std::make_unique<TListenInputForm>();
  Input->SetVisible(false);
  if (g_MenuHandler) {
    g_MenuHandler->AddForm(Input.get());
    g_MenuHandler->AddOverlayForm(Input.get());
  }
  // The callback checks that this game is still live before using it. The serial is compared as
  // well, since a later game could be allocated at the same address.
  Input->NoButton->OnClick = [this, serial = Serial] {
    if (g_SmallGameCtrl && g_SmallGameCtrl->IsLive(this, serial)) GiveUp();
  };
  Input->YesButton->OnClick = [this, serial = Serial] {
    if (g_SmallGameCtrl && g_SmallGameCtrl->IsLive(this, serial)) Judge();
  };
  Setup(kind);
}

// Input is freed after this body, when the members are destroyed, so the handler must forget the
// form in both of its lists here.
TListenGame::~TListenGame() {
  SmallGame_NoticeDone();
  if (g_MenuHandler && Input) {
    g_MenuHandler->RemoveOverlayForm(Input.get());
    g_MenuHandler->RemoveForm(Input.get());
  }
}

// Prepares the round but leaves it in the help state; the notice's callback starts play. For a
// kind other than 1 or 2 Target is empty, and the first playing frame ends the game as lost with 0
// percent heard.
void TListenGame::Setup(int kind) {
  State = kHelp;
  SmallGame_Notice(kListenHelp, 0, false, [this, serial = Serial] {
    if (g_SmallGameCtrl && g_SmallGameCtrl->IsLive(this, serial)) Start();
  });
  HelpTime = GameClock::Now();
  const auto a = static_cast<std::size_t>(GameRandom::Below(4));
  LastLaunch = 0;
  Target = kind == 1 || kind == 2 ? Texts(kind)[a] : "";
  Remaining = static_cast<std::int32_t>(Target.size());
  WorkCopy = Target;
  Fragments.clear();
  for (std::size_t pos = 0; pos < WorkCopy.size();) {
    // Even sizes keep two-byte Big5 characters whole, so a text with single-byte characters could
    // be cut in mid-character. The last piece may be shorter: 10 bytes can become 4, 4 and 2.
    const std::size_t n = GameRandom::Below(2) == 0 ? 4 : 6;
    Fragments.push_back(WorkCopy.substr(pos, n));
    pos += n;
  }
}

void TListenGame::Start() {
  State = kPlaying;
  SmallGame_SetCursor(5);
}

int TListenGame::HeardPercent() const {
  // Integer division rounds down: 84 of 104 bytes is 80.8 percent but counts as 80, which does not
  // pass the test in Draw. The empty check avoids dividing by zero.
  return Target.empty() ? 0 : static_cast<int>(Heard.size() * 100 / Target.size());
}

void TListenGame::Draw() {
  if (WorkPic && WorkPic->Pixels() && Background.Pixels()) WorkPic->DrawPic(0, 0, false, Background);
  if (State != kPlaying) return;
  static constexpr std::int32_t kIntervals[] = {400, 500, 600};
  // Drawn anew on each frame, so the gap is not fixed in advance. From 400 ms on a launch may
  // happen, and from 600 ms on any pick lets it through.
  LaunchInterval = kIntervals[GameRandom::Below(3)];
  if (GameClock::Since(LastLaunch) >= static_cast<std::uint32_t>(LaunchInterval)) {
    // Goes round the slots 1 to 10 and back to 1. If the slot is still busy, nothing is launched,
    // yet LastLaunch is renewed and the next slot waits a further interval.
    NextSlot = static_cast<std::uint8_t>(NextSlot % kSlots + 1);
    TFloatingText& t = Floating[static_cast<std::size_t>(NextSlot - 1)];
    if (!t.Active && Remaining > 0 && t.Text.empty() && !Fragments.empty()) {
      // A single remaining fragment takes index 0 directly, as the bound size - 1 would be 0.
      const std::size_t i = Fragments.size() == 1 ? 0 : GameRandom::Below(static_cast<std::uint32_t>(Fragments.size() - 1));
      t.SetText(Fragments[i]);
      Fragments.erase(Fragments.begin() + static_cast<std::ptrdiff_t>(i));
      // Counts bytes not yet launched, whether or not they are caught later; it reaches 0 when the
      // last piece is on its way.
      Remaining -= static_cast<std::int32_t>(t.Text.size());
      t.Launch();
      t.Active = 1;
    }
    LastLaunch = GameClock::Now();
  }
  for (TFloatingText& t : Floating) {
    // A fragment at x = 150 or less is missed and its slot freed. From 700 at speed 7 it is drawn
    // 79 times, the last at x = 147.
    if (t.X > 150) {
      t.Draw();
    } else {
      t.Active = 0;
      t.Text.clear();
      t.Speed = 0;
    }
  }
  const bool allIdle = std::none_of(Floating.begin(), Floating.end(), [](const TFloatingText& t) { return t.Active != 0; });
  // The round ends when nothing is left to launch and no slot is active, so a late catch still
  // counts and finishes its colour change.
  if (!allIdle || Remaining > 0) return;
  // Set before either outcome, so later frames return early and the ending runs once.
  State = kFinished;
  if (HeardPercent() <= 80) {
    EndWith(kListenTooLittle, 2);
    return;
  }
  // Joined goes into the box in one piece now that no more fragments can arrive.
  Input->Heard->ShowAll();
  if (g_MenuHandler) g_MenuHandler->QueueShow(Input.get());
  else Input->SetVisible(true);
  Input->Reset();
  SmallGame_SetCursor(0);
}

void TListenGame::DoLeftButtonDown(int, int x, int y) {
  SetMousePoint(x, y);
  if (State == kPlaying) CatchAt(x, y);
}

void TListenGame::DoKeyDown(std::uint16_t& key, int shift) {
  // Only while the answer window shows: keys typed before it opens would fill a box the player
  // cannot see.
  if (Input && Input->Visible) Input->AnswerBox->DoKeyDown(key, shift);
}

void TListenGame::CatchAt(int x, int y) {
  // The click covers 24 by 20 pixels right and down from the pointer: a click at (300, 200)
  // reaches to (324, 220). The first overlapping slot in array order wins, so one click catches at
  // most one fragment.
  const TRect click = Rect(x, y, x + 24, y + 20);
  for (TFloatingText& t : Floating) {
    if (t.Text.empty() || t.SecondColour == 0xF800 || Rect_Intersect(t.Area, click).IsEmpty()) continue;
    // Bytes are added in the order caught, not in sentence order; HeardPercent needs just the
    // length. Input->Heard is a different object, the box in the window.
    Heard += t.Text;
    Input->Heard->AddFragment(t.Text);
    t.MarkCaught();
    return;
  }
}

// The result, 1 for won and 2 for lost, is stored at once, but the game ends when the notice's
// callback runs. That callback finishes the notice in any case and ends the game only if this one
// is still live.
void TListenGame::EndWith(const char* text, std::uint8_t result) {
  if (g_SmallGameCtrl) g_SmallGameCtrl->Result = result;
  if (g_MenuHandler) g_MenuHandler->ShowForm(Input.get(), false);
  else Input->SetVisible(false);
  SmallGame_Notice(text, kListenNoticeMs, false, [this, serial = Serial] {
    SmallGame_NoticeDone();
    if (g_SmallGameCtrl && g_SmallGameCtrl->IsLive(this, serial)) g_SmallGameCtrl->EndGame();
  });
}

// The answer must equal the whole Target byte for byte, so the player has to fill in missed
// fragments from the sense of the text.
void TListenGame::Judge() { EndWith(Input->Answer() == Target ? kSmallGameWon : kSmallGameLost, Input->Answer() == Target ? 1 : 2); }

void TListenGame::GiveUp() { EndWith(kListenGaveUp, 2); }

}  // namespace qel
