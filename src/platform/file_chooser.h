#pragma once
// Choosing files of the computer. The desktop's own file chooser (zenity, else kdialog) is started
// in the background with an argument vector (no shell) and its answer read from a pipe without
// waiting, so the game goes on while the player chooses. Without a desktop chooser (no display,
// none installed) the caller offers its own list of a folder's files.
#include <string>
#include <utility>
#include <vector>

namespace qel {

// A chooser program and the argument style it takes.
enum class FileChooserKind { kZenity, kKdialog };

class DesktopFileChooser {
 public:
  enum class State { kIdle, kRunning, kChosen, kCancelled };

  DesktopFileChooser() = default;
  DesktopFileChooser(const DesktopFileChooser&) = delete;
  DesktopFileChooser& operator=(const DesktopFileChooser&) = delete;
  // A chooser still open is ended.
  ~DesktopFileChooser();

  // Opens a chooser of several files in the folder (title in UTF-8). False when none could be
  // started, or one is open already.
  bool Start(const std::string& title, const std::string& folder);
  // Reads what the chooser wrote so far. Once it has ended: kChosen with the paths to take, or
  // kCancelled; the chooser is then idle again.
  State Poll();
  // The paths chosen (UTF-8, one per file), emptied by the call.
  std::vector<std::string> TakePaths();
  bool Running() const { return pid_ > 0; }

 private:
  void Finish();
  int pid_ = -1;
  int fd_ = -1;
  bool eof_ = false;
  std::string out_;
  std::vector<std::string> paths_;
};

// The chooser programs looked for, in order; a bare name is searched on PATH. Replaced by tests
// (with an empty list no desktop chooser is offered) until restored. While the list is the
// built-in one a chooser is offered only when a display is there.
void FileChooser_SetPrograms(std::vector<std::pair<std::string, FileChooserKind>> programs);
void FileChooser_RestorePrograms();

// The text scale the desktop's chooser (GTK's, through zenity) is started with so that it fits a
// usable screen area of the size given: 1 where it fits as it is, at least 0.5. The game's screen
// is measured while its display is open; otherwise the chooser opens at its own size.
double FileChooser_TextScale(int width, int height);

// The regular files of a folder (names only, sorted); empty when it cannot be read.
std::vector<std::string> Folder_ListFiles(const std::string& folder);

// The player's music folder: the settings' music folder, under the home folder when relative;
// no trailing '/'.
std::string Path_MusicFolder();

}  // namespace qel
