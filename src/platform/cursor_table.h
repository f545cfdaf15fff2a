#pragma once
// The screen cursor list: entries loaded from cursor files, shown as colour cursors of the
// window; an empty entry (missing or unreadable file) or an unknown number shows the system
// arrow. Animated entries step through their frames in Animate.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/ani_cursor.h"

namespace qel {

class CursorTable {
 public:
  static constexpr int kEntries = 100;

  CursorTable();
  ~CursorTable();
  CursorTable(const CursorTable&) = delete;
  CursorTable& operator=(const CursorTable&) = delete;

  // Loads entry n from a game path; false (entry left empty) when the file is missing or broken.
  bool Load(int index, std::string_view gamePath);
  bool LoadBytes(int index, std::span<const std::uint8_t> file);
  bool HasEntry(int index) const;
  const AniCursor* Entry(int index) const;
  // Makes entry n the cursor of the window.
  void Show(int index);
  // Steps the shown animated cursor to the frame of the moment (milliseconds).
  void Animate(std::uint32_t nowMs);

  int ShownIndex() const { return shown_; }
  // How many times Show was called (tests check that unchanged shapes leave the screen alone).
  int ShowCalls() const { return showCalls_; }
  // The animation step of the shown cursor.
  int CurrentStep() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int shown_ = -1;
  int showCalls_ = 0;
};

}  // namespace qel
