// The bag window's answers for the items used on another player: the name lists of the friend
// and sworn-brother items, and the choice of the player a love message goes to.
#include <string>
#include <vector>

#include "charset/cv_code.h"
#include "common/settings.h"
#include "gamebase/contact_tables.h"
#include "gamebase/game_sets.h"
#include "net/msg_sender.h"
#include "options/combo_list_form.h"
#include "panels/edit_blurb_form.h"
#include "panels/item_form2.h"
#include "panels/running_form.h"
#include "ui/cursor.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/text_input_form.h"
#include "world/man.h"
#include "world/player_manager.h"

namespace qel {
namespace {

// 請輸入或選擇對方姓名
constexpr const char* kNameListCaption = "\xBD\xD0\xBF\xE9\xA4\x4A\xA9\xCE\xBF\xEF\xBE\xDC\xB9\xEF\xA4\xE8\xA9\x6D\xA6\x57";
// 非義兄弟，無法使用
constexpr const char* kNotSworn = "\xAB\x44\xB8\x71\xA5\x53\xA7\xCC\xA1\x41\xB5\x4C\xAA\x6B\xA8\xCF\xA5\xCE";
// 請輸入義兄弟名稱或按向下鍵選單選擇
constexpr const char* kEnterSworn =
    "\xBD\xD0\xBF\xE9\xA4\x4A\xB8\x71\xA5\x53\xA7\xCC\xA6\x57\xBA\xD9\xA9\xCE\xAB\xF6\xA6\x56\xA4\x55\xC1\xE4\xBF\xEF\xB3\xE6\xBF\xEF\xBE\xDC";

// 請選擇傳送方式
constexpr const char* kLoveAskMode = "\xBD\xD0\xBF\xEF\xBE\xDC\xB6\xC7\xB0\x65\xA4\xE8\xA6\xA1";
// 請輸入姓名
constexpr const char* kLoveEnterName = "\xBD\xD0\xBF\xE9\xA4\x4A\xA9\x6D\xA6\x57";
// 請點選欲選擇玩家
constexpr const char* kLovePickPlayer = "\xBD\xD0\xC2\x49\xBF\xEF\xB1\xFD\xBF\xEF\xBE\xDC\xAA\xB1\xAE\x61";
constexpr const char* kLoveFailed = "\xBF\xEF\xBE\xDC\xA5\xA2\xB1\xD1";  // 選擇失敗
constexpr const char* kLoveTargetHead = "\xB9\xEF\xB6\x48:";                // 對象:
// 傳情內容(1~30字)
constexpr const char* kLoveContent = "\xB6\xC7\xB1\xA1\xA4\xBA\xAE\x65(1~30\xA6\x72)";
constexpr int kLovePickShape = 25;

// The note editor opened for a love message to a player.
// The editor mode the chosen player's message is written in: a love-letter item's or a general's.
std::uint8_t g_loveMode = Tk_EditBlurbForm::kItemLove;

// Reads g_loveMode, which LoveMessage_AskTarget must have set first, since the callbacks that end
// here pass on just the receiver. Both callers give the character id as number, so the message is
// bound to the id and the name only fills the label.
void OpenLoveEditor(const std::string& name, std::int32_t number) {
  Tk_EditBlurbForm& editor = EditBlurb_Open();
  editor.Left = 400;
  editor.Top = 300;
  editor.SetVisible(true);
  if (g_MenuHandler) g_MenuHandler->SetFocus(editor.Memo, true);
  editor.OpenFor(g_loveMode, number);
  editor.Label1->SetCaption(kLoveTargetHead + name);
  editor.Label2->SetCaption(kLoveContent);
}

// Both ends of the range count: 65036 and 65039 pass, 65040 does not. OnFriendNameChosen uses this
// test to tell an item's answer from the steed skill's.
bool NamesFriendItem(int id) { return (id >= 65036 && id <= 65039) || id == 65123 || id == 65239; }
bool NamesSwornItem(int id) { return (id >= 65172 && id <= 65180) || id == 65246; }

// A name as it goes to the server: Big5 even when typed on a simplified-Chinese system.
std::string NameToSend(const std::string& name) {
  return Locale_IsSimplifiedChinese() ? Big5_FromGB(name) : name;
}

// Strips spaces at both ends and keeps inner ones: for "  ab c " first is 2 and the last non-space
// is at 5, so 5 - 2 + 1 = 4 characters, "ab c", remain.
std::string TrimmedName(const std::string& name) {
  const std::size_t first = name.find_first_not_of(' ');
  // Text of spaces alone has to leave here, because substr throws when its start is npos.
  if (first == std::string::npos) return {};
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

// The callback holds the bag by reference, so the bag window must still exist when the list is
// answered. The sworn flag is captured too and decides which handler gets the answer.
void OpenNameList(Tk_ItemForm2& bag, std::vector<std::string> names, bool sworn) {
  // An empty vector becomes one empty row, so the list opens even without a name to offer.
  if (names.empty()) names.emplace_back();
  TK_ComBoListform& list = TK_ComBoListform::OpenWithList(names, [&bag, sworn](bool ok, const std::string& name) {
    if (sworn) bag.OnSwornBrotherChosen(ok, name);
    else bag.OnFriendNameChosen(ok, name);
  });
  list.SetCaption(kNameListCaption);
}

}  // namespace

// The item and its position are kept in members because the answer arrives later, through
// OnFriendNameChosen, with nothing but the chosen name. An item id of 0 marks the question as the
// steed skill's.
void Tk_ItemForm2::AskFriendName(const TItemRec5& item, int bagPosition) {
  PendingItem = item;
  PendingSlot = static_cast<std::uint8_t>(bagPosition);
  std::vector<std::string> names;
  if (g_GameSets) {
    // Every friend with a name, in the list's order: a free entry between two friends gives no
    // empty row (the war-steed's friend skill opens this same list).
    for (int i = 0; i < ContactTables::kSlots; ++i)
      if (std::string name = ContactTables::Name(*g_GameSets, kContactFriends, i); !name.empty()) names.push_back(std::move(name));
  }
  OpenNameList(*this, std::move(names), false);
}

void Tk_ItemForm2::AskSwornBrotherName(const TItemRec5& item, int bagPosition) {
  PendingItem = item;
  PendingSlot = static_cast<std::uint8_t>(bagPosition);
  std::vector<std::string> names;
  if (g_GameSets && g_PlayerManager) {
    for (int i = 0; i < ContactTables::kSlots; ++i) {
      std::string name = ContactTables::Name(*g_GameSets, kContactSworn, i);
      // A negative index means the player manager does not know the name, so that brother is left
      // out. The name is moved only after both tests have read it.
      if (!name.empty() && g_PlayerManager->FindPlayerByName(name) >= 0) names.push_back(std::move(name));
    }
  }
  OpenNameList(*this, std::move(names), true);
}

// The pending item id selects the message. An id that is neither a friend item nor 0 sends nothing
// and leaves the pending item as it is.
void Tk_ItemForm2::OnFriendNameChosen(bool ok, const std::string& name) {
  const int id = PendingItem.ItemId;
  if (NamesFriendItem(id)) {
    if (ok && g_MsgSender) g_MsgSender->SendSummonItem(PendingItem, PendingSlot, NameToSend(name));
    // Cleared on a cancelled answer as well, which ends the item's question either way.
    PendingItem.ItemId = 0;
  } else if (id == 0) {
    if (ok && g_MsgSender) g_MsgSender->SendWarMountSkill(2, 6, NameToSend(name));
  }
}

// Checks the name against the whole sworn table, not just the online brothers the list offered, so
// a typed name of an absent brother passes too.
void Tk_ItemForm2::OnSwornBrotherChosen(bool ok, const std::string& name) {
  if (!NamesSwornItem(PendingItem.ItemId)) return;
  bool sworn = false;
  if (g_GameSets && !name.empty()) {
    for (int i = 0; i < ContactTables::kSlots && !sworn; ++i) {
      const std::string stored = ContactTables::Name(*g_GameSets, kContactSworn, i);
      // On a simplified-Chinese system the stored Big5 name is converted to GB before comparing,
      // because the answer is in GB there. NameToSend turns it back to Big5 for the server.
      sworn = (Locale_IsSimplifiedChinese() ? Big5_ToGB(stored) : stored) == name;
    }
  }
  if (sworn) {
    if (ok && g_MsgSender) g_MsgSender->SendItemToBrother(PendingItem, PendingSlot, NameToSend(name));
    PendingItem.ItemId = 0;
    return;
  }
  // Trimming only picks the prompt: a blank answer asks for a name, anything else is refused as no
  // sworn brother. The comparison above used the untrimmed text, and the pending item is kept.
  PromptLine_Show(TrimmedName(name).empty() ? kEnterSworn : kNotSworn, 0);
}

// The editor is opened hidden just to hold the item and its slot while the receiver is being asked
// for; OpenLoveEditor shows it once he is known.
void Tk_ItemForm2::AskLoveTarget(const TItemRec5& item, int bagPosition) {
  Tk_EditBlurbForm& editor = EditBlurb_Open();
  editor.SetVisible(false);
  editor.ItemData = item;
  editor.ItemSlot = bagPosition;
  LoveMessage_AskTarget(Tk_EditBlurbForm::kItemLove);
}

void LoveMessage_AskTarget(std::uint8_t editMode) {
  // Stored before the question goes out, since the answers come through static callbacks that do
  // not carry the mode.
  g_loveMode = editMode;
  if (g_RunningForm)
    g_RunningForm->AskWithText(kLoveAskMode, kLoveEnterName,
                               [](bool yes, const std::string& payload) { Tk_ItemForm2::OnLoveTargetMode(yes, payload); }, 1);
}

// Yes leads through the text input to OnLoveTargetTyped, with the payload as the input's text; no
// arms the cursor, and the next click goes to OnLoveTargetPicked.
void Tk_ItemForm2::OnLoveTargetMode(bool yes, const std::string& payload) {
  if (yes) {
    if (g_TextInputForm)
      g_TextInputForm->AskText(payload, [](bool ok, const std::string& name) { OnLoveTargetTyped(ok, name); });
    return;
  }
  if (g_Cursor) {
    g_Cursor->SetShape(kLovePickShape);
    g_Cursor->BeginTargeting([](TObject* target) { OnLoveTargetPicked(target); });
  }
  PromptLine_Show(kLovePickPlayer, 0);
}

void Tk_ItemForm2::OnLoveTargetTyped(bool ok, const std::string& name) {
  // A cancelled input and an unknown name both end as a null player and share the failure prompt.
  // The name is looked up only after ok and the manager have been tested.
  const Tcs_Player* player =
      ok && g_PlayerManager ? g_PlayerManager->GetPlayer(g_PlayerManager->FindPlayerByName(name)) : nullptr;
  if (!player) return PromptLine_Show(kLoveFailed, 0);
  OpenLoveEditor(player->Name, static_cast<std::int32_t>(player->CharId));
  // The next click sends the message (a click on the editor itself does nothing).
  if (g_Cursor) g_Cursor->BeginTargeting([](TObject*) {
      if (g_EditBlurbForm) g_EditBlurbForm->Confirm();
    });
}

void Tk_ItemForm2::OnLoveTargetPicked(TObject* target) {
  // The cast gives null for a click on nothing as well as for a target that is no Tcs_Man, so one
  // test covers both.
  const auto* man = dynamic_cast<const Tcs_Man*>(target);
  if (man) OpenLoveEditor(man->Name, static_cast<std::int32_t>(man->CharId));
  else PromptLine_Show(kLoveFailed, 0);
  // Undoes the picking shape set in OnLoveTargetMode, whether the pick succeeded or failed.
  if (g_Cursor) g_Cursor->SetShape(0);
}

}  // namespace qel
