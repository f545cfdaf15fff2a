/*
 * Keeps one ShellGlobals, built on first call, for all callers.
 */
#include "shell/shell_globals.h"

namespace qel {

ShellGlobals& Shell() {
  static ShellGlobals globals;
  return globals;
}

}  // namespace qel
