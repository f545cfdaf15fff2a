#include "panels/skin_reload.h"

#include "panels/stalk_form2.h"
#include "panels/talk_bar.h"

namespace qel {

void Panels_ReloadSkin() {
  if (g_TalkBar) g_TalkBar->ReloadPictures();
  if (g_STalkForm2) g_STalkForm2->ReloadPictures();
}

}  // namespace qel
