#pragma once
// Ending on a termination signal (SIGTERM, SIGINT, and SIGHUP when the terminal closes). The
// signal is only noted; the main loop sees it at its next pass and ends as when the window is
// closed, saving what it saves at exit. A loop that cannot get there (a system box up, a step that
// does not return) is ended by a watchdog thread after the grace time: it runs the exit saver
// itself, unless the loop has begun its own end, and ends the process with the saver's status (0
// when all was saved). A loop that has begun its own end is given the time it needs while its
// saving goes on: the watchdog ends the process only when the end has written nothing for the stall
// time (or one file step has hung for far longer), saying so on standard error, with status 1, and
// removing the temporary files of the writes it cut. A slow disk therefore never cuts a save.
#include <chrono>
#include <string_view>

namespace qel {

// Saves what the program keeps at its end; the exit status that follows: 0 when all was saved,
// otherwise not 0, having said on standard error what was not saved and why (no box: the system
// may be going down).
using TerminationSaver = int (*)();

// The watchdog's times.
struct TerminationTimes {
  // How long a loop that has not begun its end may take to see the signal.
  std::chrono::milliseconds grace{900};
  // How long the program's own end may go without a step of a file write.
  std::chrono::milliseconds stall{2000};
  // How long one step of a file write (a write, a sync, a rename) may take before it counts as hung.
  std::chrono::milliseconds hungStep{30000};
};

// Installs the signal handlers and starts the watchdog thread (once per process; later calls only
// replace the saver and the times). Call before the display starts, so that the display's own
// handlers stay out.
void Termination_Install(TerminationSaver saver, TerminationTimes times = {});

// The file layer marks every file write it makes, on any thread: a write under way, and each of its
// steps, keep the watchdog from taking the program's end for a hung loop.
void Termination_WriteBegins();
void Termination_WriteProgresses();
void Termination_WriteEnds();

// Exit status of a process whose end the watchdog cut.
inline constexpr int kTerminationCutStatus = 1;

// True once a termination signal has arrived.
bool Termination_Requested();

// The main loop begins its own end (its saving included). True when it may go on; false when the
// watchdog has begun the end already, in which case the caller waits for it to end the process.
bool Termination_ClaimExit();

// Waits for the watchdog to end the process (after Termination_ClaimExit answered false).
[[noreturn]] void Termination_WaitForEnd();

// In a copy of the program made to show a box or start another program: the termination signals
// take their default handling back, so a signal to the program's group ends the copy too (a
// hang-up the program ignores stays ignored). Only async-signal-safe calls.
void Termination_DefaultsInCopy();

// Ends the process at once from a place the main loop cannot come back from (the display's
// connection lost inside a frame): runs the exit saver unless the watchdog has begun the end
// already, says the reason in one line on standard error ("<program>: <reason>") and ends with the
// status (the saver's own failure said before it), running no exit handlers and no destructors (the game's objects are still live, and the
// statics of different files would otherwise be freed under each other).
[[noreturn]] void Termination_EndNow(std::string_view reason, int status);

}  // namespace qel
