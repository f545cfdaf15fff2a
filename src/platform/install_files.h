#pragma once
// Files that the updater writes into its folder from names that come from a server: the names
// are checked so that nothing lands outside the folder, and every file is written through a
// temporary file beside it that is renamed over the old one only when it is complete.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

// The real path under the program folder for a relative file name of an update list or a bundle,
// as Path_Resolve gives it ('\' and '/' separate, but not a '\' that ends a Big5 character; the
// letter case of existing parts is matched). The resolved path itself is checked, part by part.
// Refused (nullopt): an empty name, a name ending in a separator, an absolute name ('/' or '\'
// first, or a drive letter), a ".." part, and any existing part that is a symbolic link or not a
// folder where a folder is needed (or a folder where the file goes).
std::optional<std::string> Install_ResolvePath(std::string_view name);

// The updater's single-instance lock file in the program folder.
inline constexpr std::string_view kUpdaterLockName = "patchwell.lock";

// True when the real path is the running program itself or the updater's program file of the
// program folder ("patchwell", any letter case): downloads never replace the updater.
bool Install_IsOwnProgram(const std::string& realPath);

// What an update may write at a real path. Refused: the updater's own program (Install_IsOwnProgram),
// its other name "Update.EXE" and its lock file (kUpdaterLockName); a program that the launcher or the updater starts ("Setmode.EXE",
// "corvane", "gatehall", any letter case, directly in the program folder) that is not installed
// yet, so that no download brings in a program under such a name. Program: such a program that is
// installed: the update replaces it whole, with the run bit. File: anything else.
enum class InstallTargetKind { File, Program, Refused };
InstallTargetKind Install_TargetKind(const std::string& realPath);

// Makes the folders above a real path (parents first, mode 0755). Failures are ignored. The
// folders it made, outermost first.
std::vector<std::string> Install_MakeFolders(const std::string& realPath);

// The folders made for the targets of one install step (a list line, a bundle): removed again,
// innermost first and while empty, when the object is dropped before Keep, so that a target that
// fails or is refused leaves no empty folders behind.
class InstallFolders {
 public:
  InstallFolders() = default;
  ~InstallFolders();
  InstallFolders(const InstallFolders&) = delete;
  InstallFolders& operator=(const InstallFolders&) = delete;

  // Makes the folders above a real path (Install_MakeFolders) and notes those it made.
  void MakeFor(const std::string& realPath);
  // The step succeeded: its folders stay.
  void Keep() { made_.clear(); }

 private:
  std::vector<std::vector<std::string>> made_;  // per target in order, each outermost first
};

// Size of a regular file, or -1.
std::int64_t Install_FileSize(const std::string& realPath);

// The temporary files that an InstallTempFile of a target left when its updater was killed:
// regular files (no link) beside the target whose names are the target's name (any letter case)
// followed by ".part-" and six letters or digits. Nothing else is ever one of them, so a player's
// own file of a like name elsewhere is never taken for one.
std::vector<std::string> Install_LeftoversOf(const std::string& targetRealPath);
// Removes the leftovers of the targets (Install_LeftoversOf). Call it only while holding the
// updater's lock, so that no running updater's file goes. The number removed.
int Install_RemoveLeftovers(const std::vector<std::string>& targetRealPaths);

// A temporary file beside a target path ("<target>.part-XXXXXX"), renamed over the target by Commit
// and deleted when it is dropped without a commit.
class InstallTempFile {
 public:
  explicit InstallTempFile(const std::string& targetRealPath);
  ~InstallTempFile();
  InstallTempFile(const InstallTempFile&) = delete;
  InstallTempFile& operator=(const InstallTempFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // The temporary file itself (every Write has reached it), to be read back before a commit.
  const std::string& Path() const { return temp_; }
  bool Write(std::span<const std::uint8_t> bytes);
  std::int64_t Written() const { return written_; }
  // A write or the flush failed (a full disk).
  bool WriteFailed() const { return failed_; }
  // The file becomes a program (mode 0755) when it replaces its target.
  void MakeExecutable();
  // Flushes the file to the disk and closes it, keeping it for Commit; false when a write, the
  // flush or the close failed (a full disk tells here at the latest). Writes after it fail.
  bool Close();
  // Closes the file if it is open and renames it over the target; false (and the temporary file
  // deleted) when a write, the close or the rename failed.
  bool Commit();
  // As Commit, but the file it replaces stays beside it under a temporary name (a second link, or
  // the file itself moved there where the file system has no hard links) until Release, so that
  // Undo can put it back. False, and the target as it was, when the old file cannot be kept or the
  // rename fails. A commit neither undone nor released is undone when the object is dropped.
  bool CommitKeepingOld();
  // Puts back what CommitKeepingOld replaced (removes the new file where there was none); false
  // when the old file could not be put back, which then goes (the new file stays whole).
  bool Undo();
  // The commit stands: the kept old file goes.
  void Release();

 private:
  void Discard();

  std::string target_;
  std::string temp_;
  int fd_ = -1;
  bool failed_ = false;
  std::int64_t written_ = 0;
  bool undoable_ = false;  // committed by CommitKeepingOld, neither undone nor released
  std::string kept_;       // the replaced file's second link, empty when there was none
};

}  // namespace qel
