#pragma once
// The agreement window: a long text in a read-only view with scroll bars that fills the screen, and
// two buttons below it (accept, decline), shown modally before the game's display starts.
//
// On a desktop it is the desktop's text-info dialog (zenity --text-info), started with an argument
// vector (no shell) and given the text through an anonymous in-memory file, so nothing is left on
// disk. It is sized to the screen's usable area. Where no such dialog can run (no display named,
// SDL's dummy or offscreen driver, a message-box sink installed, no zenity, or a helper that fails
// to start, cannot open the display or ends in any other way than by one of its two buttons) the
// text is asked in the platform's question box instead: a helper's failure is never read as a
// refusal.
#include <string>
#include <string_view>
#include <vector>

namespace qel {

enum class AgreementAnswer { kAccept, kDecline };

// How the window is shown.
enum class AgreementWindowKind { kDesktopDialog, kQuestionBox };

// What decides the way: a display named (DISPLAY or WAYLAND_DISPLAY), SDL's video driver as set in
// SDL_VIDEODRIVER, a message-box sink installed (tests), and the dialog program found.
struct AgreementSetting {
  bool displayNamed = false;
  std::string videoDriver;
  bool messageBoxSink = false;
  bool dialogFound = false;
};
AgreementWindowKind AgreementWindow_Choose(const AgreementSetting& setting);

// Shows the lines (in the system's encoding: Big5, or GB2312 on a simplified-Chinese system) under
// the caption, with the two button captions (the system's encoding too), until a button is chosen.
// Without a display at all (none named, or the one named cannot be opened) the answer is kDecline,
// and AgreementWindow_Failure says why.
AgreementAnswer AgreementWindow_Show(std::string_view caption, const std::vector<std::string>& lines,
                                     std::string_view acceptCaption, std::string_view declineCaption);

// Why the last agreement could not be shown (the question box's failure); empty when it was shown
// and answered.
std::string AgreementWindow_Failure();

// Replaces the dialog programs tried, in order (a bare name is searched on PATH; an empty list
// leaves only the question box), until restored. A replaced list is used whatever the display and
// the sink are, on a screen of 1024 x 768; the built-in list only as AgreementWindow_Choose says.
void AgreementWindow_SetPrograms(std::vector<std::string> programs);
void AgreementWindow_RestorePrograms();

}  // namespace qel
