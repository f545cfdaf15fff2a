#pragma once
// The second slot machine window.
#include <string>

#include "ui/form.h"

namespace qel {

class TB_ok_LUCKY_BAR2 : public Twb_Form {
 public:
  // Opens the machine (its game fills this in; until then nothing opens).
  static void OpenNew();
  // The background of the next opening: "okkill_d81", or "okkill_d81_new" for a free spin.
  static inline std::string BackPictureName = "okkill_d81";
};

inline TB_ok_LUCKY_BAR2* g_LuckyBar2 = nullptr;

}  // namespace qel
