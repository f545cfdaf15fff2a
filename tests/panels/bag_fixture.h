#pragma once
// The bag window with its world: the own character and its bag, the item table, the own map
// figure, the settings, the link, the prompt line and the shared dialogs, on the headless window
// manager.
#include <string>
#include <vector>

#include "gamebase/game_sets.h"
#include "gameui/modal_menu_form.h"
#include "net/msg_sender.h"
#include "net/net_message.h"
#include "panels/item_form2.h"
#include "panels/item_image.h"
#include "panels/running_form.h"
#include "panels/short_form.h"
#include "support/headless_ui.h"
#include "support/item_table.h"
#include "support/link_capture.h"
#include "support/scoped_global.h"
#include "ui/ok_cancel_form.h"
#include "ui/scroll_button.h"
#include "ui/text_input_form.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel::test {

struct BagSlotSpec {
  std::uint16_t id;
  std::uint8_t hi = 10;
  std::uint8_t lo = 20;
  std::int32_t count = 1;
  std::uint8_t useKind = 0;
  std::uint8_t stackMode = 1;
  std::uint8_t equipKind = 0;
  std::uint8_t cls = 0;
};

struct BagWorld {
  BagWorld() {
    role.CharNo = 7;
    role.Kind = 11;
    role.Level = 20;
    role.MapNo = 101;
    role.MaxLoad = 1000;
    men.AddMan(role.CharNo);
    ui.handler.AddForm(&bag);
  }
  // Adds bag slots (and their item records, usable by every class) and rebuilds the bag view.
  void Fill(const std::vector<BagSlotSpec>& specs) {
    for (const BagSlotSpec& s : specs) {
      if (const ObjDataRecord* known = ObjData_Find(s.id); !known || known->id != s.id) {
        ObjDataRecord& r = items.Add(s.id, s.cls);
        r.name = "It" + std::to_string(s.id);
        r.stackMode = s.stackMode;
        r.useKind = s.useKind;
        r.classPermissions = {0xFF, 0xFF, 0xFF};
      }
      TBagSlotRec slot;
      slot.ItemId = s.id;
      slot.Hi = s.hi;
      slot.Lo = s.lo;
      slot.Count = s.count;
      slot.UseKind = s.useKind;
      slot.StackMode = s.stackMode;
      slot.EquipKind = s.equipKind;
      slot.Class = s.cls;
      slot.Name = "It" + std::to_string(s.id);
      role.Bag.push_back(slot);
    }
    role.BagCount = static_cast<std::uint16_t>(role.Bag.size());
    role.BagCapacity = 100;
    own.RefreshEquipment();
  }
  // The prompt line's last text, "" when none.
  std::string LastPrompt() const {
    if (prompt.Lines.empty()) return "";
    const TPromptLine& line = prompt.Lines.back();
    return line.Text.substr(0, line.Length);
  }
  // The item action bytes the sender builds (with the link's check values).
  static std::string ItemAction(int sub, const TItemRec5& item, int value, int slot) {
    TNetMessage m(19, static_cast<std::uint8_t>(sub));
    m.Raw(item.Wire());
    if (sub == 5) return m.Byte(slot).Bytes();
    m.Byte(value);
    if (sub == 2) m.Check(3).Byte(slot);
    if (sub == 3) m.Check(4);
    return m.Bytes();
  }

  HeadlessUi ui;
  LinkCapture link;
  Tcs_MsgSender sender;
  ScopedGlobal<Tcs_MsgSender> senderGuard{g_MsgSender, &sender};
  Tcs_GameSets sets;
  ScopedGlobal<Tcs_GameSets> setsGuard{g_GameSets, &sets};
  ItemTable items;
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleGuard{g_Role, &role};
  Tcs_ManManager men;
  ScopedGlobal<Tcs_ManManager> menGuard{g_ManManager, &men};
  Tk_ManOwn own;
  ScopedGlobal<Tk_ManOwn> ownGuard{g_ManOwn, &own};
  Tk_RunningForm prompt;
  ScopedGlobal<Tk_RunningForm> promptGuard{g_RunningForm, &prompt};
  Twb_TextInputForm input;
  ScopedGlobal<Twb_TextInputForm> inputGuard{g_TextInputForm, &input};
  Twb_OKCancelForm question;
  ScopedGlobal<Twb_OKCancelForm> questionGuard{g_OKCancelForm, &question};
  Ti_ModalMenuForm modal;
  ScopedGlobal<Ti_ModalMenuForm> modalGuard{g_ModalMenuForm, &modal};
  Tk_ItemForm2 bag;
  ScopedGlobal<Tk_ItemForm2> bagGuard{g_ItemForm2, &bag};
  Tk_ShortForm commands;
};

}  // namespace qel::test
