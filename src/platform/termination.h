#pragma once
// Ending on a termination signal (SIGTERM, SIGINT, and SIGHUP when the terminal closes). The
// signal is only noted; the main loop sees it at its next pass and ends as when the window is
// closed, saving what it saves at exit. A loop that cannot get there (a system box up, a step that
// does not return) is ended by a watchdog thread after the grace time: it runs the exit saver
// itself, unless the loop has begun its own end, and ends the process with the saver's status (0
// when all was saved). So a termination signal always ends the program within about a second.
#include <chrono>
#include <string_view>

namespace qel {

// Saves what the program keeps at its end; the exit status that follows: 0 when all was saved,
// otherwise not 0, having said on standard error what was not saved and why (no box: the system
// may be going down).
using TerminationSaver = int (*)();

// Installs the signal handlers and starts the watchdog thread (once per process; later calls only
// replace the saver and the grace time). Call before the display starts, so that the display's
// own handlers stay out.
void Termination_Install(TerminationSaver saver, std::chrono::milliseconds grace = std::chrono::milliseconds(900));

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
