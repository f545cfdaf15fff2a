#include "ui/ui_draw.h"

#include "charset/cv_code.h"

namespace qel {

bool Ui_MetricsOf(int sizeClass, Ui_FontMetrics& out) {
  switch (sizeClass) {
    case 0: out = {8, 15}; return true;
    case 1: out = {10, 19}; return true;
    case 2: out = {12, 24}; return true;
    default: return false;
  }
}

std::string Ui_ShownText(const std::string& text) {
  return Locale_IsSimplifiedChinese() ? Big5_FromGB(text) : text;
}

// The picture cache and the text renderer are wired in here as the media engine provides them.
void Ui_TextOut(int, const Ui_TextArgs&, const std::string&) {}
int Ui_TextWidth(int sizeClass, const std::string& text, int style) {
  Ui_FontMetrics m;
  if (!Ui_MetricsOf(sizeClass, m)) return 0;
  return static_cast<int>(text.size()) * (m.charWidth + (style == 1 ? 1 : 0));
}
void Ui_DrawPic(int, int, int, bool, std::uint16_t) {}
void Ui_DrawPicRect(int, int, int, const Twb_Rect&, bool, std::uint16_t) {}
bool Ui_IsOpaqueAt(int, int, int, std::uint16_t) { return false; }
void Ui_FillRect(const Twb_Rect&, std::uint16_t) {}
int Ui_FindPicId(const std::string&) { return -1; }

}  // namespace qel
