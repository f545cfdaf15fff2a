/*
 * Keeps one shared record, created on first use, whose non-zero exit status locks in the first
 * failure.
 */
#include "gamebase/shell_globals.h"

namespace qel {

ShellGlobals& Shell() {
  static ShellGlobals globals;
  return globals;
}

void Shell_EndWithError(std::string_view reason, int status) {
  auto& shell = Shell();
  if (shell.ExitStatus != 0) return;
  shell.ExitStatus = status;
  shell.ExitReason.assign(reason);
}

void Shell_AddEndFailure(std::string_view reason, int status) {
  auto& shell = Shell();
  if (shell.ExitStatus == 0) {
    Shell_EndWithError(reason, status);
    return;
  }
  // Only the text grows: the first failure's status stays and this one's is dropped.
  shell.ExitReason.append("; ").append(reason);
}

}  // namespace qel
