#pragma once
// What the item windows' tests stand on: a headless window manager, the own character with its
// link, an item table, the bag view and the prompt line, with the prompt line's last text.
#include <string>

#include "panels/running_form.h"
#include "support/headless_ui.h"
#include "support/item_table.h"
#include "support/scoped_global.h"
#include "world/man_own.h"
#include "world/world_fixture.h"

namespace qel::test {

struct BagWindowScope {
  std::string LastPrompt() const {
    return prompt.Lines.empty() ? "" : prompt.Lines.back().Text.substr(0, prompt.Lines.back().Length);
  }

  HeadlessUi ui;
  WorldScope w;
  ItemTable items;
  Tk_ManOwn own;
  ScopedGlobal<Tk_ManOwn> ownScope{g_ManOwn, &own};
  Tk_RunningForm prompt;
  ScopedGlobal<Tk_RunningForm> promptScope{g_RunningForm, &prompt};
};

}  // namespace qel::test
