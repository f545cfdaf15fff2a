#include "launcher/gatehall_app.h"

#include <cstdio>
#include <exception>

#include "launcher/main_form.h"
#include "platform/paths.h"

namespace qel::launcher {

int Gatehall_Run() {
  // Pictures and programs are found next to the launcher, whatever folder it was started from;
  // the programs it starts inherit that folder as their current one.
  Path_EnterProgramFolder();
  PlatformProgramStarter starter;
  TForm1 form(&starter);
  // A picture that cannot be loaded has been reported; without the background there is no window.
  const bool created = form.FormCreate();
  if (!created && form.ClientWidth() == 0) {
    std::fprintf(stderr, "gatehall: cannot start without its background pictures under Upimg/\n");
    return 1;
  }

  PictureWindow window;
  if (!window.Open("gatehall", form.Canvas(), TForm1::kClBlue,
                   [&form](int x, int y) { return form.HitTest(x, y) == HitTestResult::Caption; })) {
    // Without a window there is no display to show a message box on either.
    std::fprintf(stderr, "gatehall: cannot open the window: %s\n", window.LastError().c_str());
    return 1;
  }
  form.OnRepaint = [&form, &window] { window.Show(form.Canvas()); };

  // From here on errors that reach the loop are dropped without a message.
  bool quit = false;
  while (!quit && !form.Terminated()) {
    try {
      window.PumpEvents(100, [&](const PictureWindowEvent& e) {
        if (form.Terminated()) return;
        switch (e.kind) {
          case PictureWindowEvent::LeftDown: form.MouseDown(e.x, e.y); break;
          case PictureWindowEvent::LeftUp: form.MouseUp(e.x, e.y); break;
          case PictureWindowEvent::Quit: quit = true; break;
        }
      });
    } catch (const std::exception&) {
    }
  }
  window.Close();
  form.FormDestroy();
  return 0;
}

}  // namespace qel::launcher
