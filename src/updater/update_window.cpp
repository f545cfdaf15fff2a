/*
 * Runs the updater's window: it draws the form, routes the input and holds the program's entry
 * point. The entry point takes the single-instance lock, removes leftovers, opens the display and
 * hands it to a window object that owns the form, the pictures and the text renderer. The form
 * calls back through hooks to handle events, repaint, measure text and show the chooser, so the
 * event pump can be entered again while a press is still being handled. Each frame is painted
 * whole into a 16-bit canvas, the chooser last, and then copied to the display's back buffer.
 */
#include "updater/update_window.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/settings.h"
#include "media/chinese.h"
#include "media/jpg_to_bmp.h"
#include "media/picture_process_unit.h"
#include "platform/display.h"
#include "platform/install_files.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/termination.h"
#include "updater/install.h"

namespace qel::patchwell {

namespace {

// 16-bit colours with five bits of red, six of green and five of blue: kYellow has red and green
// full and blue at 0.
constexpr std::uint16_t kBlack = 0x0000, kWhite = 0xFFFF, kYellow = 0xFFE0, kNavy = 0x0010, kGrey = 0xC618,
                        kDarkGrey = 0x8410;

// Right and bottom ends are exclusive, and the rectangle is cut at the picture's edges: left -5
// with width 20 fills columns 0 to 14.
void FillRect(Twb_PlainPic& pic, int left, int top, int width, int height, std::uint16_t colour) {
  const int x0 = std::max(0, left), y0 = std::max(0, top);
  const int x1 = std::min(pic.Width(), left + width), y1 = std::min(pic.Height(), top + height);
  for (int y = y0; y < y1; ++y) std::fill(pic.Row(y) + x0, pic.Row(y) + x1, colour);
}

// The four lines lie inside the rectangle, hence the - 1 at the bottom and right. A frame
// therefore has to be drawn after the fill of the same rectangle, which would cover it.
void FrameRect(Twb_PlainPic& pic, int left, int top, int width, int height, std::uint16_t colour) {
  FillRect(pic, left, top, width, 1, colour);
  FillRect(pic, left, top + height - 1, width, 1, colour);
  FillRect(pic, left, top, 1, height, colour);
  FillRect(pic, left + width - 1, top, 1, height, colour);
}

// A picture stretched to a size (sampled).
void Stretch(Twb_PlainPic& pic, int width, int height) {
  if (pic.Width() == width && pic.Height() == height) return;
  // The result needs a picture of its own, because pic is the source and is only resized once it
  // has been sampled.
  Twb_PlainPic scaled(width, height);
  Tcs_PictureProcessUnit().Rescale(pic, scaled, 0);
  pic.SetSize(width, height);
  std::copy(scaled.Pixels(), scaled.Pixels() + static_cast<std::ptrdiff_t>(width) * height, pic.Pixels());
}

// Both the drawing and the textWidth hook choose the glyph set by this one limit, so a measured
// width belongs to the glyphs that are drawn.
bool IsLarge(int fontHeight) { return fontHeight >= 20; }

void Text(Twb_Chinese* r, Twb_PlainPic& canvas, int x, int y, int fontHeight, std::uint16_t colour,
          const std::string& text, int maxWidth = 2000) {
  // Without fonts there is no renderer; the text is left out and the rest of the window is still
  // drawn.
  if (!r || text.empty()) return;
  // The glyph cells are drawn keyed on their back colour, which must differ from the text's.
  const std::uint16_t back = colour == kBlack ? kWhite : kBlack;
  if (IsLarge(fontHeight))
    r->TextOutLargeToPic(x, y, 0, colour, back, maxWidth, 24, text, canvas, true);
  else
    r->TextOutSmallToPic(x, y, 0, colour, back, maxWidth, 16, text, canvas, true);
}

// The file lists: 20-pixel text (the large glyphs, 12 pixels wide) in rows of 23 pixels.
constexpr int kListFontHeight = 20;
constexpr int kListRow = 23;

// Draws from the first item and only rows that fit whole: a height of 100 shows four rows (92
// pixels), since a fifth would need 115.
void DrawList(Twb_Chinese* r, Twb_PlainPic& canvas, const TForm1::Place& place, const std::vector<std::string>& items,
              const TForm1& form) {
  FillRect(canvas, place.left, place.top, place.width, place.height, kWhite);
  FrameRect(canvas, place.left, place.top, place.width, place.height, kDarkGrey);
  for (std::size_t k = 0; k < items.size() && static_cast<int>(k + 1) * kListRow <= place.height; ++k)
    Text(r, canvas, place.left + 3, place.top + 2 + static_cast<int>(k) * kListRow, kListFontHeight, kBlack,
         form.ForPlatform(items[k]), place.width - 6);
}

}  // namespace

// pic is touched only after the file has been opened and decoded, so a false result leaves it as
// it was. The decoded rows are padded to RowStride, which the conversion needs in order to find
// each row.
bool Upd_LoadJpeg(std::string_view gamePath, Twb_PlainPic& pic) {
  TIJL_JpgToBmp decoder;
  if (!decoder.OpenFile(gamePath)) return false;
  const std::int32_t w = decoder.Width(), h = decoder.Height();
  std::vector<std::uint8_t> bgr(static_cast<std::size_t>(TIJL_JpgToBmp::RowStride(w)) * static_cast<std::size_t>(h));
  if (!decoder.DecodeRect(bgr, TRect{0, 0, w, h})) return false;
  pic.SetSize(w, h);
  pic.LoadBGR24Stride(bgr, TIJL_JpgToBmp::RowStride(w));
  return true;
}

// Stops at the first picture that fails, after naming it in a message box; pictures loaded before
// it stay and are drawn.
bool TUpdateView::LoadSkin(const TForm1& form) {
  auto load = [](const std::string& name, Twb_PlainPic& pic) {
    if (Upd_LoadJpeg(name, pic)) return true;
    MessageBox_Show("Cannot load the picture " + name);
    return false;
  };
  if (!load(form.Image1Picture, background_)) return false;
  // The order must match ButtonPicture and ButtonPressed of the form and the same table in Draw,
  // as all are indexed by b.
  const TForm1::Place places[3] = {TForm1::kImage2, TForm1::kImage3, TForm1::kImage4};
  for (int b = 0; b < 3; ++b) {
    for (int state = 0; state < 2; ++state) {
      if (!load(form.ButtonPicture[b][state], buttons_[b][state])) return false;
      // Stretching once here lets Draw copy the buttons without scaling them in every frame.
      Stretch(buttons_[b][state], places[b].width, places[b].height);
    }
  }
  return true;
}

// Picture 0 is the chooser's background and keeps its own size; 1 and 2 are the button, released
// and pressed. With setS the first name is "upimg\isp0s.jpg". A picture that fails is only noted
// in chooserLoaded_, and Draw puts plain rectangles in its place.
void TUpdateView::LoadChooser(bool setS) {
  const std::string suffix = setS ? "s" : "c";
  for (int k = 0; k < 3; ++k) {
    chooserLoaded_[k] = Upd_LoadJpeg("upimg\\isp" + std::to_string(k) + suffix + ".jpg", chooser_[k]);
    if (chooserLoaded_[k] && k > 0) Stretch(chooser_[k], TForm2::kButtonWidth, TForm2::kButtonHeight);
  }
}

void TUpdateView::DrawGaugeText(Twb_Chinese* r, Twb_PlainPic& canvas, int percent) const {
  // The bar's own percentage is white text 3 pixels high, centred on the bar; the readable
  // progress is Label4's. The small text is drawn once per value and shrunk to that height.
  if (!r) return;
  // The shrunken text is kept between frames and made again only when the percentage changes.
  if (percent != gaugePercent_) {
    gaugePercent_ = percent;
    const std::string text = std::to_string(percent) + "%";
    const int width = std::max(1, r->TextWidthSmall(text, 0));
    Twb_PlainPic full(width, 16);
    FillRect(full, 0, 0, width, 16, kBlack);
    r->TextOutSmallToPic(0, 0, 0, kWhite, kBlack, width + 16, 16, text, full, true);
    // The width shrinks by the same ratio as the height: at a height of 3, text 24 pixels wide
    // becomes 24 * 3 / 16 = 4 pixels. The lower bound of 1 keeps very narrow text from giving an
    // empty picture.
    gaugeText_.SetSize(std::max(1, width * kGaugeTextHeight / 16), kGaugeTextHeight);
    Tcs_PictureProcessUnit().Rescale(full, gaugeText_, 0);
    // Black is the background of the rendered text; as the key colour it lets the bar show through
    // around the digits.
    gaugeText_.SetKeyColour(kBlack);
  }
  const auto& g = TForm1::kGauge1;
  canvas.DrawPic(g.left + (g.width - gaugeText_.Width()) / 2, g.top + (g.height - kGaugeTextHeight) / 2, true,
                 gaugeText_);
}

// Paints from back to front and covers the whole canvas first, so nothing of the previous frame
// remains. A picture with width 0 was not loaded and is skipped.
void TUpdateView::Draw(const TForm1& form, const TForm2* chooser, Twb_Chinese* r, Twb_PlainPic& canvas) const {
  FillRect(canvas, 0, 0, canvas.Width(), canvas.Height(), kGrey);
  if (background_.Width() > 0) canvas.DrawPic(0, 0, false, background_);
  const TForm1::Place places[3] = {TForm1::kImage2, TForm1::kImage3, TForm1::kImage4};
  for (int b = 0; b < 3; ++b) {
    if (b == 1 && !form.Image3Visible) continue;
    const Twb_PlainPic& pic = buttons_[b][form.ButtonPressed[b] ? 1 : 0];
    if (pic.Width() > 0) canvas.DrawPic(places[b].left, places[b].top, false, pic);
  }
  DrawList(r, canvas, TForm1::kListBox1, form.ListBox1, form);
  DrawList(r, canvas, TForm1::kListBox2, form.ListBox2, form);
  if (form.Gauge1.visible) {
    const auto& g = TForm1::kGauge1;
    FillRect(canvas, g.left, g.top, g.width, g.height, kBlack);
    // A maximum of at least 1 keeps the divisions below defined while the gauge has none. Progress
    // is clamped into 0..max, so the bar never leaves its frame.
    const std::int64_t max = std::max<std::int64_t>(form.Gauge1.maxValue, 1);
    const std::int64_t value = std::clamp<std::int64_t>(form.Gauge1.progress, 0, max);
    // The product is formed in 64 bits before the division: for a bar 200 pixels wide, progress 30
    // of 120 fills 50 pixels and shows 25%.
    FillRect(canvas, g.left, g.top, static_cast<int>(g.width * value / max), g.height, kNavy);
    FrameRect(canvas, g.left, g.top, g.width, g.height, kWhite);
    DrawGaugeText(r, canvas, static_cast<int>(value * 100 / max));
  }
  for (const TUpdLabel* label : {&form.Label1, &form.Label2, &form.Label3, &form.Label4})
    if (label->visible) Text(r, canvas, label->left, label->top, label->fontHeight, kYellow, form.ForPlatform(label->caption));
  if (!chooser) return;
  // Both windows' positions share one coordinate system; the difference is the chooser's place on
  // this canvas, 100 to the right and level with the top after FormShow if the form has not moved
  // since.
  const int x0 = chooser->Left - form.Left, y0 = chooser->Top - form.Top;
  if (chooserLoaded_[0]) canvas.DrawPic(x0, y0, false, chooser_[0]);
  else FillRect(canvas, x0, y0, TForm2::kWidth, TForm2::kHeight, kGrey), FrameRect(canvas, x0, y0, TForm2::kWidth, TForm2::kHeight, kBlack);
  const int lx = x0 + TForm2::kListLeft, ly = y0 + TForm2::kListTop;
  FillRect(canvas, lx, ly, TForm2::kListWidth, TForm2::kListHeight, kWhite);
  FrameRect(canvas, lx, ly, TForm2::kListWidth, TForm2::kListHeight, kDarkGrey);
  // 249 / 16 gives 15 whole rows, which is also the count ScrollList uses to limit TopIndex.
  const int rows = TForm2::kListHeight / TForm2::kItemHeight;
  for (int k = 0; k < rows; ++k) {
    const int index = chooser->TopIndex + k;
    if (index < 0 || index >= static_cast<int>(chooser->ListBox1.size())) break;
    const int y = ly + k * TForm2::kItemHeight;
    const bool selected = index == chooser->ItemIndex;
    if (selected) FillRect(canvas, lx + 1, y, TForm2::kListWidth - 2, TForm2::kItemHeight, kNavy);
    // The entries are shown as stored in every language.
    Text(r, canvas, lx + 3, y, 15, selected ? kWhite : kBlack, chooser->ListBox1[static_cast<std::size_t>(index)],
         TForm2::kListWidth - 6);
  }
  const int bx = x0 + TForm2::kButtonLeft, by = y0 + TForm2::kButtonTop;
  // Indexes match LoadChooser: 1 is the released button, 2 the pressed one.
  const int shown = chooser->Image1Visible ? 1 : 2;
  if (chooserLoaded_[shown]) canvas.DrawPic(bx, by, false, chooser_[shown]);
  else FillRect(canvas, bx, by, TForm2::kButtonWidth, TForm2::kButtonHeight, shown == 1 ? kDarkGrey : kBlack),
       Text(r, canvas, bx + 42, by + 7, 15, kWhite, "OK");
}

namespace {

// The running window: display, view, text renderer, the form and the input routing.
class TUpdateWindow : public InputSink {
 public:
  explicit TUpdateWindow(Display& display) : display_(display), adapter_(*this) {
    // Both font files of the set in use must exist before the fonts are created. If one is missing
    // or the creation throws, text_ stays null and the updater runs without text.
    const bool fontsPresent = File_Exists(Font_IsSimplifiedSet() ? "font\\tatpc1.jpc" : "font\\tatpc1.twn") &&
                              File_Exists(Font_IsSimplifiedSet() ? "font\\tatpc2.jpc" : "font\\tatpc2.twn");
    if (fontsPresent) {
      try {
        Font_Create();
        if (Font_Data()) text_ = std::make_unique<Twb_Chinese>(*Font_Data(), GetSettings().displayClass, false, nullptr);
      } catch (const std::exception&) {
        text_.reset();
      }
    }
    canvas_.SetSize(TForm1::kClientWidth, TForm1::kClientHeight);
    TUpdaterHooks hooks;
    // The hooks and the event handler capture this, so the window must stay where it was built for
    // as long as the form can call them.
    hooks.processMessages = [this] { PumpOnce(); };
    hooks.repaint = [this] { Repaint(); };
    hooks.showChooserModal = [this](TForm2& chooser) { ShowChooser(chooser); };
    hooks.textWidth = [this](std::string_view s, int height) {
      // Without a renderer the width is estimated at half the height per byte: 10 bytes at height
      // 16 give 80.
      if (!text_) return static_cast<int>(s.size()) * height / 2;
      // form_ is still null while TForm1's constructor runs; a width asked for at that time is
      // measured on the text as given.
      const std::string shown = form_ ? form_->ForPlatform(std::string(s)) : std::string(s);
      return IsLarge(height) ? text_->TextWidthLarge(shown, 0) : text_->TextWidthSmall(shown, 0);
    };
    form_ = std::make_unique<TForm1>(std::move(hooks));
    // Set last, because the mouse and quit handlers use form_ without testing it.
    display_.SetRawEventHandler([this](const void* e) { adapter_.HandleSdlEvent(e); });
  }

  // The loop is entered even if the skin did not load; the form is told the result and decides
  // what follows.
  int Run() {
    form_->SkinLoaded(view_.LoadSkin(*form_));
    view_.LoadChooser(form_->Chooser().SetS);
    // FormResize starts the run and may keep control for long, so a first picture is shown before
    // it.
    Present();
    form_->FormResize();  // the first showing starts the run
    FrameTimer timer(20);
    while (!form_->Closed) {
      PumpOnce();
      timer.WaitNext();
    }
    return 0;
  }

  void OnKeyDown(std::uint16_t&, int) override {}
  void OnKeyUp(std::uint16_t&, int) override {}
  void OnKeyChar(std::uint8_t) override {}
  void OnMouseDown(int button, int, int x, int y) override {
    if (button != 0) return;
    // While the chooser is open it takes every left press and the form gets none, which makes it
    // modal.
    if (chooser_) {
      // Window coordinates are turned into the chooser's own, the reverse of the shift in Draw.
      const int cx = x - (chooser_->Left - form_->Left), cy = y - (chooser_->Top - form_->Top);
      if (chooser_->Image1Visible && cx >= TForm2::kButtonLeft && cx < TForm2::kButtonLeft + TForm2::kButtonWidth &&
          cy >= TForm2::kButtonTop && cy < TForm2::kButtonTop + TForm2::kButtonHeight)
        chooser_->Image1MouseDown();
      else
        chooser_->ClickList(cx, cy);
      return;
    }
    form_->ImageMouseDown(x, y);
  }
  void OnMouseUp(int button, int, int x, int y) override {
    // Releases are withheld from the form as well while the chooser is open.
    if (button == 0 && !chooser_) form_->ImageMouseUp(x, y);
  }
  void OnMouseMove(int, int, int) override {}
  void OnClick() override {}
  void OnDblClick() override {}
  void OnMouseWheel(int, int delta, int, int) override {
    // A wheel notch is 120 units: a delta of 120 moves the list one entry towards its start, -240
    // two towards its end. Smaller deltas divide to 0 and do nothing.
    if (chooser_) chooser_->ScrollList(-delta / 120);
  }
  void OnMouseWheelDown(int, int, int) override {}
  void OnMouseWheelUp(int, int, int) override {}
  // Closing the window only asks; the loops run on until the form's Closed is set.
  void OnQuit() override { form_->AskExit(); }

 private:
  // Copies row by row because the back buffer's pitch, counted in pixels, may be wider than the
  // canvas.
  void Present() {
    view_.Draw(*form_, chooser_, text_.get(), canvas_);
    std::uint16_t* back = display_.BackPixels();
    for (int y = 0; y < canvas_.Height(); ++y)
      std::copy(canvas_.Row(y), canvas_.Row(y) + canvas_.Width(), back + static_cast<std::ptrdiff_t>(y) * display_.BackPitch());
    display_.Present();
  }

  // Events may arrive while an event is handled (the install loop started by a press lets them
  // run between files), as the window messages of a busy window did. A termination signal closes
  // the window as a confirmed exit does: the loops end, the local list is saved.
  void PumpOnce() {
    display_.PumpEvents();
    // A second start of the updater asked for this window.
    if (Process_TakeFrontRequest()) display_.BringToFront();
    // The test of Closed keeps FormClose from being run again by later passes of the loops that
    // are still unwinding.
    if (Termination_Requested() && !form_->Closed) {
      if (!Termination_ClaimExit()) Termination_WaitForEnd();
      form_->QuitAsked = true;
      form_->FormClose();
    }
    Present();
  }

  // While a download runs only the picture is brought up to date, at most every 50 ms.
  void Repaint() {
    const std::uint32_t now = Platform_Milliseconds();
    // Unsigned subtraction stays right when the millisecond counter wraps: from 0xFFFFFFF0 to
    // 0x00000020 it gives 48, still under the limit.
    if (now - lastRepaint_ < 50) return;
    lastRepaint_ = now;
    Present();
  }

  // Returns only when the chooser or the form has closed. It runs its own event loop inside the
  // caller's, so the form's code waits here for the choice.
  void ShowChooser(TForm2& chooser) {
    // The position is set before chooser_ is, so the first frame that shows the chooser already
    // has it in place.
    chooser.FormShow(form_->Left, form_->Top);
    chooser_ = &chooser;
    FrameTimer timer(20);
    while (!chooser.Closed && !form_->Closed) {
      PumpOnce();
      timer.WaitNext();
    }
    // The chooser belongs to the caller; the pointer is cleared before returning so that later
    // frames and presses do not reach an object that may be gone. The Present after it takes the
    // chooser off the screen.
    chooser_ = nullptr;
    Present();
  }

  Display& display_;
  InputAdapter adapter_;
  TUpdateView view_;
  std::unique_ptr<Twb_Chinese> text_;
  Twb_PlainPic canvas_;
  // Declared after the view, the renderer and the canvas, the form is destroyed before them, while
  // what its hooks use still exists.
  std::unique_ptr<TForm1> form_;
  // Not owned; null except while ShowChooser runs, and so also the sign that the chooser is open.
  TForm2* chooser_ = nullptr;
  std::uint32_t lastRepaint_ = 0;
};

}  // namespace

// The order matters: the lock comes before the removal of leftovers, which could otherwise delete
// temporary files that a running copy is still writing. The result is 1 when another copy holds
// the lock or no display opens, otherwise what Run returns.
int Patchwell_Main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  // One copy at a time: a second start finds the lock taken, brings the running copy's window to
  // the front, says so and ends.
  const std::string lock = Path_ProgramFolder() + std::string(kUpdaterLockName);
  if (!Process_LockSingleInstance(lock)) {
    const bool raised = Process_AskInstanceToFront(lock);
    std::fprintf(stderr, "patchwell: another copy is already running in %s%s\n", Path_ProgramFolder().c_str(),
                 raised ? "; its window is brought to the front" : "");
    return 1;
  }
  Path_EnterProgramFolder();
  // What an updater killed in the middle of a file left behind goes now that the lock is ours.
  Update_RemoveLeftovers();
  // A termination signal ends the run (SDL's own handler would only ask the player).
  Termination_Install(nullptr);
  Display display;
  DisplayOptions options;
  options.titleUtf8 = "update";
  options.viewWidth = TForm1::kClientWidth;
  options.viewHeight = TForm1::kClientHeight;
  options.resizable = false;
  if (!display.Open(options)) {
    // Without a display there is nowhere to show a message box either.
    std::fprintf(stderr, "patchwell: no display: %s\n", display.LastError().c_str());
    return 1;
  }
  // Declared after display, whose reference it keeps, and so destroyed before it.
  TUpdateWindow window(display);
  return window.Run();
}

}  // namespace qel::patchwell
