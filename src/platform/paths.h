#pragma once
// Files of the install folder. The game names its files with backslash paths of any letter case
// ("Pic\BackPic.jpg", "save\\gamepar.ini"); the resolver turns them into real paths under the
// program folder, matching each folder and file name without regard to ASCII case.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/byte_io.h"

namespace qel {

// The folder of the running program, with a trailing '/'.
const std::string& Path_ProgramFolder();
// Replaces the program folder (tests use a temporary install folder); "" restores the real one.
void Path_SetProgramFolder(const std::string& folder);
// The player's own data folder, with a trailing '/': $XDG_DATA_HOME/corvane, else
// $HOME/.local/share/corvane, else the program folder's "Save". Files the player keeps (exported
// letters) go there rather than into the install folder.
std::string Path_UserDataFolder();
// Replaces it (tests); "" restores the real one.
void Path_SetUserDataFolder(const std::string& folder);
// Makes the program folder the current folder.
bool Path_EnterProgramFolder();

// The real path for a game path. Relative paths are taken under the program folder; absolute
// ones ('/' first) are matched from the root. '\' and '/' both separate, doubled separators and
// "." are dropped. Each part that exists in another letter case is replaced by the name on disk;
// the first part that does not exist is kept as given with the rest (so new files can be made).
std::string Path_Resolve(std::string_view gamePath);
// The parts of a game path as Path_Resolve separates them: '\' and '/' separate, except a '\' that
// is the second byte of a Big5 character. Empty parts are kept (a path ending in a separator ends
// in an empty part; an empty path is one empty part).
std::vector<std::string_view> Path_Parts(std::string_view gamePath);

bool File_Exists(std::string_view gamePath);
// The real path of a game path that names an existing regular file (File_Exists), resolved once
// for both the test and the opening; nothing when there is no such file.
std::optional<std::string> File_ResolveExisting(std::string_view gamePath);
bool Dir_Exists(std::string_view gamePath);
// The whole file, or nothing when it cannot be read.
std::optional<Bytes> File_Read(std::string_view gamePath);
std::optional<std::string> File_ReadText(std::string_view gamePath);
// Writes the whole file through a temporary file and a rename, so a crash never leaves half a
// file. Missing folders are made, and made folders are removed again when the write fails. A
// file that is a symbolic link is written where the link leads (the link stays), and a file
// that exists keeps its permission bits. The temporary file is "<file>.tmp<pid>.<tid>" beside
// the file; such files of processes that no longer run (a writer killed half-way) are removed
// at the next write of the same file. False on failure (errno telling why), with the file as it
// was.
bool File_WriteAtomic(std::string_view gamePath, std::string_view data);
// The two halves of File_WriteAtomic, for a write done on another thread: the real path of a game
// path with its folders made (counted as a change; nothing when a folder cannot be made, with
// the folders made on the way removed), on the thread that owns the paths; then the write
// itself, which touches nothing but that file, its temporary files and the folders made for it.
struct PreparedWrite {
  std::string path;
  // Folders made for the path, outermost first; a failed write removes them while they are empty.
  std::vector<std::string> madeFolders;
};
std::optional<PreparedWrite> File_PrepareWrite(std::string_view gamePath);
// Removes folders made for a file (outermost first in made), innermost first, while they are empty.
void Dir_RemoveMade(const std::vector<std::string>& made);
bool File_WriteAtomicAt(const PreparedWrite& write, std::string_view data);
// For a process that ends in the middle of its writes (the termination watchdog): removes the
// temporary files of the writes under way on every thread, and keeps any write from beginning
// another. Waits a little for a thread that is just creating one.
void File_RemoveWritesUnderWay();
bool File_Delete(std::string_view gamePath);
// Moves a file out of the way, beside itself, under "<file><mark>", or "<file><mark>2",
// "<file><mark>3" ... up to 99 (the first name not taken, so no earlier one is replaced). The
// file itself is renamed: it needs no room on the disk and need not be readable. The new real
// path, or nothing (errno telling why) with the file where it was.
std::optional<std::string> File_MoveAside(std::string_view gamePath, std::string_view mark);
// How many times File_WriteAtomic and File_Delete have been called in this process, whether or not
// they succeeded. A host that runs the client on an install folder it puts back afterwards checks
// it to know whether anything may have changed there.
std::uint64_t File_ChangeCount();

// Names of the files in a folder whose names match a pattern with '*' and '?' (ASCII case
// ignored), sorted by name without regard to case. Folders are not listed.
std::vector<std::string> Dir_List(std::string_view gameFolder, std::string_view pattern = "*");

// Case-insensitive match of a name against a pattern with '*' and '?'.
bool Path_MatchPattern(std::string_view name, std::string_view pattern);

}  // namespace qel
