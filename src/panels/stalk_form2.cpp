#include "panels/stalk_form2.h"

#include <algorithm>

namespace qel {

void Tk_STalkForm2::PageUp() {
  const int hidden = std::max(0, static_cast<int>(Notices.size()) - PageLines);
  ScrollBack = std::min(hidden, ScrollBack + std::max(1, PageLines));
}

void Tk_STalkForm2::PageDown() { ScrollBack = std::max(0, ScrollBack - std::max(1, PageLines)); }

void Tk_STalkForm2::ClearLog() {
  Notices.clear();
  ScrollBack = 0;
}

}  // namespace qel
