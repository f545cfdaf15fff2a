#pragma once
// Small operations of the game's interface that many windows share: the table of ninety picture
// ids looked up once.
#include <array>
#include <string_view>

namespace qel {

// The names of the shared pictures, by index.
extern const std::array<std::string_view, 90> SharedPicNames;
// Their ids in the window picture cache (0 until looked up); the windows read the id at its index.
extern std::array<int, 90> SharedPicIds;
// Looks every name up (when the game stage makes its windows and when the personality test ends).
void SharedPicIds_Load();

}  // namespace qel
