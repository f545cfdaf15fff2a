#pragma once
// The list of flying pictures that the window manager steps and draws at the very end of every
// drawing pass. It does not own the pictures; it holds at most 255 of them.
#include <vector>

#include "common/object.h"
#include "ui/fly_obj.h"

namespace qel {

class TB_FlyObjCtrl : public TObject {
 public:
  static constexpr int kMaxEntries = 255;

  // Appends a picture; -1 (and nothing added) when the list is full.
  int Add(TB_FlyObj* fly);
  // The entries after the index move down by one; the picture is not freed.
  void Remove(int index);
  // Removes the finished pictures, then draws the others in order.
  virtual void RunAll();

  std::vector<TB_FlyObj*> Items;
};

// The flying-picture list of the game stage; nullptr outside it.
inline TB_FlyObjCtrl* g_FlyObjCtrl = nullptr;

}  // namespace qel
