#pragma once
// Pictures asked for by name that no file of the install holds (a window's frame, a button, an
// item icon, a cursor). Each name is told once a run on standard error, and kept, so that a host
// (the gallery, the tests) can ask which names were missing; where the picture would have been, a
// placeholder is drawn instead: a magenta and black checker with a frame and a cross, which no
// picture of the game looks like and which no text colour hides.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

class TDirectDrawSurface;

// The reader that asked: part of the line on standard error and of the kept entry.
enum class MissingPictureKind { kWindow, kItemIcon, kFace, kCursor, kFigure };

// The kind's word in the line on standard error and in the kept entries: window, item, face,
// cursor or figure.
const char* MissingPicture_KindName(MissingPictureKind kind);
// Notes a missing picture, the first time only (names compared without regard to ASCII case).
// True when it was told now.
bool MissingPicture_Report(MissingPictureKind kind, std::string_view name);
// The missing pictures noted so far, "kind:name" (window, item, face, cursor, figure), sorted,
// each once, names as they were first asked for.
std::vector<std::string> MissingPictures();
// Forgets the names noted so far (a host that opens many installs in one process).
void MissingPictures_Forget();

// Told of every placeholder drawn, with the name it stands for: a host that checks which window
// draws which (the window gallery) installs one; none by default. Returns the sink it replaces.
using MissingPictureSink = void (*)(MissingPictureKind kind, std::string_view name);
MissingPictureSink MissingPicture_SetDrawSink(MissingPictureSink sink);
// A placeholder drawn for the name: noted as MissingPicture_Report does, and told to the sink.
void MissingPicture_Drawn(MissingPictureKind kind, std::string_view name);

// The placeholder of a missing picture: w x h pixels with the top-left corner at (x, y), clipped
// to the surface. Sizes below 8 are drawn as 8.
void MissingPicture_Draw(TDirectDrawSurface& target, int x, int y, int w, int h);
// The placeholder's colour at a point of its w x h box (the checker, frame and cross).
std::uint16_t MissingPicture_PixelAt(int x, int y, int w, int h);

}  // namespace qel
