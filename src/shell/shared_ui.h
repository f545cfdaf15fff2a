#pragma once
// Small operations of the game's interface that many windows share: the table of ninety picture
// ids looked up once, the interface skin, web pages and a few one-line helpers. (The hint box is
// ui/hint_text.h, the password-feature openers shop_access.h, the talk-target list of nearby NPCs
// nation/coach_form.h beside the list picker that shows it.)
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qel {

// The names of the shared pictures, by index.
extern const std::array<std::string_view, 90> SharedPicNames;
// Their ids in the window picture cache (0 until looked up); the windows read the id at its index.
extern std::array<int, 90> SharedPicIds;
// Looks every name up (when the game stage makes its windows and when the personality test ends).
void SharedPicIds_Load();

// op 1 or 2 takes the skin choice from the settings (the "__1" .. "__6" suffix of skin.h); op 2
// also makes the panels reload their pictures.
void UiSkin_Apply(int op);

// Opens a web address in the desktop's browser; nothing for an empty address or one that is no
// http, https or ftp address.
void Web_OpenUrl(const std::string& url);

// The page of 25 entries that entry n lies on (1 for n <= 1).
int Page_Of25(int n);

// Closes the special repair and gem repair windows when they are visible.
void Gem_RefreshChangeForms();

}  // namespace qel
