#pragma once
// Starting other programs and counting running ones. Every started program is waited for in the
// background, so none stays behind defunct; the caller never waits.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

// Starts the program at an exact path with its arguments (no shell, no search path). The child is
// not waited for. False when it could not be started.
bool Process_Start(const std::string& path, const std::vector<std::string>& args);
// A program's full path: as given when it holds a '/' (if it can be run), else the first match
// on PATH; empty when there is none.
std::string Process_FindProgram(const std::string& name);

// The argument vector for starting a program: its path, then its arguments, ended by a null
// pointer, as exec and spawn take it. The strings live as long as the object.
class ProgramArguments {
 public:
  ProgramArguments(const std::string& path, const std::vector<std::string>& args);
  ProgramArguments(const ProgramArguments&) = delete;
  ProgramArguments& operator=(const ProgramArguments&) = delete;
  char* const* Argv() const { return argv_.data(); }

 private:
  std::vector<std::string> store_;
  std::vector<char*> argv_;
};

// Number of running processes of this user whose program name equals the name (ASCII case
// ignored; a ".exe" ending of either side is ignored too). Ended processes are not counted.
int Process_CountByName(std::string_view name);

// Replaces the program names Process_CountByName looks through (nullopt restores the system's
// process table) and returns the previous override.
std::optional<std::vector<std::string>> Process_SetRunningOverride(std::optional<std::vector<std::string>> names);

// Milliseconds since the system started (wraps after 49 days), as a tick count.
std::uint32_t Process_SystemTickCount();

// The identifier of this process.
std::uint32_t Process_Id();

// True when a running process has an identifier whose remainder by the modulus is the number
// (the identifier itself with a modulus of 0).
bool Process_AnyRunningWithId(std::uint32_t id, std::uint32_t modulus);

// Takes the single-instance lock of a program: an exclusive lock (flock) on the lock file, held
// until the process ends. False when another running process holds it. The holder writes its
// identifier into the lock file and from then on takes requests to come to the front.
bool Process_LockSingleInstance(const std::string& lockPath);

// Asks the process that holds the lock to bring its window to the front: the process the lock file
// names is signalled when it runs the same program as this one. False when none could be asked.
bool Process_AskInstanceToFront(const std::string& lockPath);

// True once for each request of a later start to come to the front (Process_AskInstanceToFront).
bool Process_TakeFrontRequest();

// Opens an address in the desktop's browser (xdg-open, whose own output is dropped). False when it
// could not be started. A missing browser (no xdg-open, or one that finds nothing to open with) is
// said once a run, in one line on stderr that never holds the address.
bool Process_OpenUrl(const std::string& url);

// Opens a file of the install folder in the desktop's default program for it (xdg-open, started
// with an argument vector). Only a regular file whose real path lies inside the program folder is
// opened (no link leads out of it). False when the file is refused or nothing could be started. A
// missing browser is said as for Process_OpenUrl.
bool Process_OpenInstallFile(std::string_view gamePath);

// Started programs that have not ended yet (each is waited for in the background).
int Process_WatchedChildren();

}  // namespace qel
