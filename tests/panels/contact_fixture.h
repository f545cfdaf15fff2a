#pragma once
// The contact window with its world: the settings and their contact tables, the player directory,
// the own character and the men on the map, the link, the prompt line, the chat window and bar,
// on the headless window manager.
#include <string>
#include <vector>

#include "gamebase/contact_tables.h"
#include "gamebase/game_sets.h"
#include "net/msg_sender.h"
#include "panels/my_list_ctn_form2.h"
#include "panels/running_form.h"
#include "panels/stalk_form2.h"
#include "panels/talk_bar.h"
#include "support/headless_ui.h"
#include "support/link_capture.h"
#include "support/scoped_global.h"
#include "ui/cursor.h"
#include "ui/ok_cancel_form.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/player_manager.h"
#include "world/role.h"

namespace qel::test {

struct ContactWorld {
  ContactWorld() {
    role.CharNo = 5000;
    role.Name = "Me";
    role.MapNo = 101;
    ui.handler.AddForm(&contacts);
  }
  ~ContactWorld() { ui.handler.RemoveForm(&contacts); }
  // Names into the slots of a table, from slot 0.
  void Store(int list, const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size(); ++i) ContactTables::SetName(sets, list, static_cast<int>(i), names[i]);
  }
  // A character on the map (and in the player directory).
  Tcs_Man& OnMap(std::uint32_t number, const std::string& name) {
    Tcs_Man* man = men.GetMan(men.AddMan(number));
    man->Name = name;
    players.SetPlayer(name, static_cast<std::int32_t>(number));
    return *man;
  }
  std::string LastPrompt() const {
    if (prompt.Lines.empty()) return "";
    return prompt.Lines.back().Text.substr(0, prompt.Lines.back().Length);
  }

  HeadlessUi ui;
  LinkCapture link;
  Tcs_MsgSender sender;
  ScopedGlobal<Tcs_MsgSender> senderGuard{g_MsgSender, &sender};
  Tcs_GameSets sets;
  ScopedGlobal<Tcs_GameSets> setsGuard{g_GameSets, &sets};
  Tcs_PlayerManager players;
  ScopedGlobal<Tcs_PlayerManager> playersGuard{g_PlayerManager, &players};
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleGuard{g_Role, &role};
  Tcs_ManManager men;
  ScopedGlobal<Tcs_ManManager> menGuard{g_ManManager, &men};
  Tk_ManOwn own;
  ScopedGlobal<Tk_ManOwn> ownGuard{g_ManOwn, &own};
  Tk_RunningForm prompt;
  ScopedGlobal<Tk_RunningForm> promptGuard{g_RunningForm, &prompt};
  Twb_OKCancelForm question;
  ScopedGlobal<Twb_OKCancelForm> questionGuard{g_OKCancelForm, &question};
  Tk_STalkForm2 chat;
  ScopedGlobal<Tk_STalkForm2> chatGuard{g_STalkForm2, &chat};
  TTalkBar bar;
  ScopedGlobal<TTalkBar> barGuard{g_TalkBar, &bar};
  Twb_Cursor cursor;
  ScopedGlobal<Twb_Cursor> cursorGuard{g_Cursor, &cursor};
  Tk_MyListCtnForm2 contacts;
  ScopedGlobal<Tk_MyListCtnForm2> contactsGuard{g_MyListCtnForm2, &contacts};
};

}  // namespace qel::test
