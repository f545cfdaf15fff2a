#pragma once
// What the skills panel and the command pictures both read of the own character's special
// commands.

namespace qel {

// How many of the special commands (role flags 1 to 7) the own character owns in a row.
int OwnCommands_Count();
// The technique code (981..989) of the first, second or third (which 0..2) owned technique flag
// (566..574); 0 when there are fewer.
int OwnCommands_Technique(int which);

}  // namespace qel
