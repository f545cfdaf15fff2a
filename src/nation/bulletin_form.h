#pragma once
// The notice board window.
#include <cstdint>

#include "ui/form.h"

namespace qel {

class Ti_BulletinForm : public Twb_Form {
 public:
  virtual void Open() { SetVisible(true); }

  // The board object of the current map: its work-site slot, the interior count at its making,
  // and 1 when it is a militia ranking board.
  int BoardSlot = 0;
  int BoardInteriorCount = 0;
  std::int32_t IsRankBoard = 0;
};

inline Ti_BulletinForm* g_BulletinForm = nullptr;

}  // namespace qel
