#pragma once
// The sprites of the full-screen mini-games: an eight-bit picture from the mini-games' archive with
// a name, a screen position, a visible flag, a frame time and the part of the picture drawn. Also
// the archive and background loading that the games share.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/rect.h"
#include "media/mem8bit.h"

namespace qel {

class Twb_MrgFile;
class Twb_PlainPic;

class TB_Man : public Twb_Mem8bit {
 public:
  TB_Man(std::string_view name, int x, int y);

  // Stores the name and loads the entry when the archive holds it (else the picture stays); the
  // colour key 31 is switched on.
  void SetPicture(std::string_view name);
  // On remembers the time the frame began.
  void SetAnimating(bool on);
  // The source rectangle of the picture into the frame picture at (X, Y + its top), keyed.
  void Draw() const;
  // The picture's rectangle on the screen: (X, Y, X + width, Y + height).
  TRect ScreenRect() const { return Rect(X, Y, X + Width(), Y + Height()); }
  // Whether a frame time has passed since the frame began (and if so, starts the next).
  bool FrameDue();

  std::string PictureName;
  std::uint8_t Animating = 0;
  std::int32_t X = 0, Y = 0;
  std::uint8_t Visible = 1;
  std::int32_t FrameTime = 100;
  std::uint32_t LastFrame = 0;
  TRect Source{};
};

// The archive of the mini-games' sprites that TB_Man.SetPicture reads; null while no game has it
// open.
inline Twb_MrgFile* g_SmallGameArchive = nullptr;

// Opens "Pic\SmallGame.mrg" as the sprites' archive for the life of the returned handle.
class SmallGame_ArchiveHold {
 public:
  SmallGame_ArchiveHold();
  ~SmallGame_ArchiveHold();
  SmallGame_ArchiveHold(const SmallGame_ArchiveHold&) = delete;
  SmallGame_ArchiveHold& operator=(const SmallGame_ArchiveHold&) = delete;

 private:
  std::unique_ptr<Twb_MrgFile> archive_;
  Twb_MrgFile* previous_ = nullptr;
};

// Decodes the 800 x 600 JPEG entry of "pic\backgrounds.mrg" into the picture (given its size
// first); a missing or broken entry leaves it blank (black).
void SmallGame_LoadBackground(Twb_PlainPic& picture, std::string_view entry);

// Puts the notice box on the overlay list and shows a text for a time (0: until clicked); the close
// callback runs once when it closes.
void SmallGame_Notice(const std::string& text, int durationMs, bool indent, std::function<void()> onClose);
// Takes the notice box off the overlay list.
void SmallGame_NoticeDone();

// The mouse cursor's shape as the games set and read it (kept here too while there is no cursor).
void SmallGame_SetCursor(int shape);
int SmallGame_CursorShape();

// The result texts of the games.
inline constexpr const char* kSmallGameWon = "\xAE\xA5\xB3\xDF\xB1\x7A\xA6\xA8\xA5\x5C\xB9\x4C\xC3\xF6!!";
inline constexpr const char* kSmallGameLost = "\xA9\xEA\xBA\x70,\xA8\x53\xA6\xA8\xA5\x5C,\xA4\x55\xA6\xB8\xA6\x41\xB8\xD5";

}  // namespace qel
