#pragma once
// The names of the command codes: the texts of the hints of shortcut buttons and panel buttons.
#include <string>

namespace qel {

// The name of a code; empty for a code without one. The job skill (701) and the advanced job
// skill (975) are named by the job remembered in the game settings.
std::string Command_Name(int code);

}  // namespace qel
