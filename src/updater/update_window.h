#pragma once
// The update window on the screen: the skin pictures, lists, texts and progress bar of TForm1
// (and of the chooser while it is shown) drawn into a 620 x 450 picture that the platform display
// shows, and the mouse routed to the picture buttons and the chooser's list.
#include <memory>
#include <string_view>

#include "media/plain_pic.h"
#include "platform/input.h"
#include "updater/form1.h"

namespace qel {
class Display;
class Twb_Chinese;
}  // namespace qel

namespace qel::patchwell {

// The pictures of the window and the chooser, loaded from the "upimg" folder.
class TUpdateView {
 public:
  // Loads the background and the six button pictures of the window's names; at the first that
  // cannot be loaded the loader's error is shown and the answer is false.
  bool LoadSkin(const TForm1& form);
  // The chooser's picture set: "upimg\isp0c.jpg" (background), "isp1c" (button), "isp2c" (pressed),
  // or the "s" set; plain panels stand in for pictures that are missing.
  void LoadChooser(bool setS);
  // Draws the window (and the chooser over it when one is given) into the canvas
  // (at least 620 x 450). Texts are drawn only when a renderer is given.
  void Draw(const TForm1& form, const TForm2* chooser, Twb_Chinese* text, Twb_PlainPic& canvas) const;

 private:
  // The progress bar's own percentage text, kept shrunk for the value it shows.
  static constexpr int kGaugeTextHeight = 3;
  void DrawGaugeText(Twb_Chinese* text, Twb_PlainPic& canvas, int percent) const;

  Twb_PlainPic background_;
  Twb_PlainPic buttons_[3][2];
  Twb_PlainPic chooser_[3];
  bool chooserLoaded_[3] = {false, false, false};
  mutable Twb_PlainPic gaugeText_;
  mutable int gaugePercent_ = -1;
};

// Reads a JPEG file of the install folder into a memory picture; false when it cannot.
bool Upd_LoadJpeg(std::string_view gamePath, Twb_PlainPic& pic);

// The program: single instance, the window, the update run, the loop until the window closes.
int Patchwell_Main(int argc, char** argv);

}  // namespace qel::patchwell
