/*
 * Keeps a capped list of picture pointers and draws them in order, dropping null and finished
 * entries first.
 */
#include "ui/fly_obj_ctrl.h"

#include <algorithm>

namespace qel {

int TB_FlyObjCtrl::Add(TB_FlyObj* fly) {
  if (!fly || static_cast<int>(Items.size()) >= kMaxEntries) return -1;
  Items.push_back(fly);
  return static_cast<int>(Items.size()) - 1;
}

void TB_FlyObjCtrl::Remove(int index) {
  if (index < 0 || index >= static_cast<int>(Items.size())) return;
  Items.erase(Items.begin() + index);
}

void TB_FlyObjCtrl::RunAll() {
  // A picture that finishes during the loop below stays listed until the next pass, so its pointer
  // must remain valid.
  Items.erase(std::remove_if(Items.begin(), Items.end(), [](const TB_FlyObj* f) { return !f || f->Finished; }), Items.end());
  // By index: an arrival handler may change the list.
  for (std::size_t i = 0; i < Items.size(); ++i)
    if (TB_FlyObj* fly = Items[i]) fly->Draw();
}

}  // namespace qel
