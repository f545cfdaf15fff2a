#pragma once
// A picture with variants (a skin's, a simplified-Chinese system's) before its plain form.
#include <initializer_list>
#include <string>

namespace qel {

// The id of the first of the names that an archive holds (a variant before its plain picture);
// when none is held, Ui_FindPicId of the last, so a missing plain picture shows its placeholder.
int Ui_FindFirstPicId(std::initializer_list<std::string> names);

}  // namespace qel
