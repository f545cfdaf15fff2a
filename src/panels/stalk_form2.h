#pragma once
// The chat window: the parts the window framework touches.
#include <cstdint>
#include <string>
#include <vector>

#include "shell/city_info.h"
#include "ui/form.h"

namespace qel {

class Tk_STalkForm2 : public Twb_Form {
 public:
  struct NoticeLine {
    std::string text;
    int kind = 0;
  };
  // A notice line; a war-news line also marks the cities it reports as taken.
  void AddNoticeLine(const std::string& text, int kind) {
    Notices.push_back({text, kind});
    WarNews_MarkTakenCities(text);
  }

  // A plain line without a name; filled in by the chat window's own work.
  void AddPlainLine(const std::string& text) {
    if (!text.empty()) Notices.push_back({text, 100});
  }

  // Scrolling of the log: ScrollBack counts the lines hidden below the shown page (0 = the
  // newest lines are shown).
  void PageUp();
  void PageDown();
  void ScrollToEnd() { ScrollBack = 0; }
  // Empties the log.
  void ClearLog();
  // Mode 1: the saved position and height; mode 3: the tall layout.
  virtual void SetSizeMode(int mode) { SizeMode = mode; }
  int SizeMode = 1;

  // Set while the player drags the window's top or bottom edge.
  std::uint8_t HeightDragTop = 0;
  std::uint8_t HeightDragBottom = 0;
  std::vector<NoticeLine> Notices;
  int PageLines = 8;
  int ScrollBack = 0;
};

inline Tk_STalkForm2* g_STalkForm2 = nullptr;

}  // namespace qel
