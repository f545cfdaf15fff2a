#pragma once
// The zoomable overview map.
#include "ui/form.h"

namespace qel {

class TZo_ZoomMap : public Twb_Form {
 public:
  // Creates the overview map (registered with the window manager) when it does not exist yet.
  static void Create();
  // Whether the current map has an overview to show.
  virtual bool CanShow() const { return Available; }

  bool Shown = false;
  bool Available = true;
};

// Null until created.
inline TZo_ZoomMap* g_ZoomMap = nullptr;

}  // namespace qel
