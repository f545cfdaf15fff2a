#pragma once
// The property pages: the personal page and its militia and castle pages, each with an open flag
// and a show operation.
#include "common/object.h"

namespace qel {

class Ti_PropPage : public TObject {
 public:
  // true opens the page, false closes it.
  virtual void Show(bool open) { Open = open; }
  bool Open = false;
};

// The three pages of the game stage; null outside it.
inline Ti_PropPage* g_PropPage = nullptr;         // personal page
inline Ti_PropPage* g_PropPageMilitia = nullptr;  // militia page
inline Ti_PropPage* g_PropPageCastle = nullptr;   // castle page

inline bool Ti_PropPage_PersonalOpen() { return g_PropPage && g_PropPage->Open; }

}  // namespace qel
