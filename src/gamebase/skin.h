#pragma once
// The interface skin: the picture-name suffix of the skinned windows.
#include <string>

namespace qel {

// The skin choice of the game settings (0 = none, 1..6 = skins).
inline int Ui_SkinChoice = 0;

// "__1" .. "__6" for the skin choices 1 to 6, empty for any other choice.
inline std::string Ui_SkinSuffix() {
  if (Ui_SkinChoice < 1 || Ui_SkinChoice > 6) return {};
  return "__" + std::to_string(Ui_SkinChoice);
}

}  // namespace qel
