// The use of a bag item after its refusals: the one order in which the tests of the item-use chain
// and the actions run, the picks that finish a use on a clicked player, and the local effects the
// client shows once the server confirms a use.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>

#include "gamebase/assisted_practice.h"
#include "gamebase/game_sets.h"
#include "gamebase/item_rules.h"
#include "gamebase/npc_tables.h"
#include "gamebase/obj_data.h"
#include "items/ask_up_form.h"
#include "items/item_change_form.h"
#include "items/item_use_gates.h"
#include "items/repair_forms.h"
#include "maps/big_map.h"
#include "maps/map_inquiry.h"
#include "minigames/mary_table.h"
#include "nation/general_book_form.h"
#include "net/msg_sender.h"
#include "options/faceoff_form.h"
#include "options/fly_select_form.h"
#include "options/send_jump_form.h"
#include "panels/item_form2.h"
#include "panels/item_image.h"
#include "panels/running_form.h"
#include "panels/stalk_form2.h"
#include "pets/pets_handle.h"
#include "pets/run_animal_form.h"
#include "pets/sega_form.h"
#include "pets/sr_main_forms.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "ui/text_input_form.h"
#include "trade/wedding_letters.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/map_rules.h"
#include "world/player_manager.h"
#include "trade/lucky_bar.h"
#include "world/role.h"

namespace qel {

namespace {

constexpr const char* kChoosePlayer = "\xBD\xD0\xC2I\xBF\xEF\xAA\xB1\xAE" "a";  // 請點選玩家
constexpr const char* kChooseGiftTarget = "\xBD\xD0\xC2I\xBF\xEF\xB1\xFD\xC3\xD8\xB0" "e\xAA\xBA\xB9\xEF\xB6H\xA9\xCE\xA6\xDB\xA4v";  // 請點選欲贈送的對象或自己
constexpr const char* kChooseOne = "\xBD\xD0\xC2I\xBF\xEF\xB1\xFD\xBF\xEF\xBE\xDC\xAA\xB1\xAE" "a";  // 請點選欲選擇玩家
constexpr const char* kChooseGiftPlayer = "\xBD\xD0\xC2I\xBF\xEF\xB1\xFD\xB0" "e\xC2\xA7\xAA\xB1\xAE" "a";  // 請點選欲送禮玩家
constexpr const char* kNotYet = "\xB1z\xA9|\xB5L\xAAk\xA8\xCF\xA5\xCE\xA6\xB9\xAA\xAB\xAB~";  // 您尚無法使用此物品
// 此功能尚未開放: the window an item opens is not in the client yet.
constexpr const char* kNotOpenYet = "\xA6\xB9\xA5\\\xAF\xE0\xA9|\xA5\xBC\xB6}\xA9\xF1";
constexpr const char* kBagFullExchange = "\xAA`\xB7N\xA1G\xA8\xAD\xA4W\xC4\xE6\xA6\xEC\xADt\xAD\xAB\xA4w\xBA\xA1\xA1" "A\xBD\xD0\xA4\xC5\xA6" "A\xA7I\xB4\xAB";  // 注意：身上欄位負重已滿，請勿再兌換
constexpr const char* kOtherWindow = "\xA7" "A\xA5\xBF\xA6" "b\xB6}\xB1\xD2\xA8\xE4\xA5L\xAA\xBA\xA4\xB6\xAD\xB1";  // 你正在開啟其他的介面
constexpr const char* kSceneCannot = "\xB8\xD3\xB3\xF5\xB4\xBA\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 該場景無法使用
constexpr const char* kNeedSteed = "\xBB\xDD\xA6\xB3\xBE\xD4\xC3M";  // 需有戰騎
constexpr const char* kAlreadyOpen = "\xA4w\xB6}\xB1\xD2\xB5\xF8\xB5\xA1";  // 已開啟視窗
constexpr const char* kBronzeUsed = "\xA4w\xB8g\xA8\xCF\xA5\xCE\xB9L\xAB" "C\xBB\xC9\xC6_\xB0\xCD";  // 已經使用過青銅鑰匙
constexpr const char* kSilverUsed = "\xA4w\xB8g\xA8\xCF\xA5\xCE\xB9L\xA5\xD5\xBB\xC8\xC6_\xB0\xCD";  // 已經使用過白銀鑰匙
constexpr const char* kNeedBronze = "\xBB\xDD\xA8\xCF\xA5\xCE\xB9L\xAB" "C\xBB\xC9\xC6_\xB0\xCD\xA1" "A\xA4~\xAF\xE0\xA5\xCE";  // 需使用過青銅鑰匙，才能用
constexpr const char* kTitanUsed = "\xA4w\xB8g\xA8\xCF\xA5\xCE\xB9L\xDCg\xAA\xF7\xC6_\xB0\xCD";  // 已經使用過鈦金鑰匙
constexpr const char* kNeedBronzeSilver = "\xBB\xDD\xA8\xCF\xA5\xCE\xB9L\xAB" "C\xBB\xC9\xC6_\xB0\xCD,\xA5\xD5\xBB\xC8\xC6_\xB0\xCD\xA1" "A\xA4~\xAF\xE0\xA5\xCE";  // 需使用過青銅鑰匙,白銀鑰匙，才能用
constexpr const char* kNeedSilver = "\xBB\xDD\xA8\xCF\xA5\xCE\xB9L\xA5\xD5\xBB\xC8\xC6_\xB0\xCD\xA1" "A\xA4~\xAF\xE0\xA5\xCE";  // 需使用過白銀鑰匙，才能用
constexpr const char* kCloseOthers = "\xB5L\xAAk\xA8\xCF\xA5\xCE  \xBD\xD0\xA5\xFD\xB5\xB2\xA7\xF4\xA8\xE4\xA5L\xB5\xF8\xB5\xA1";  // 無法使用  請先結束其他視窗
constexpr const char* kInvalidAttack = "\xA6\xB9\xAC\xB0\xB5L\xAE\xC4\xA7\xF0\xC0\xBB";  // 此為無效攻擊
constexpr const char* kChooseFailed = "\xBF\xEF\xBE\xDC\xA5\xA2\xB1\xD1";  // 選擇失敗
// Head and tail enclose the chosen player's name, so the bracket opened here is closed by the
// tail.
constexpr const char* kAskGiftHead = "\xBD\xD0\xBF\xE9\xA4J\xB1\xFD\xC3\xD8\xB0" "e<";  // 請輸入欲贈送<
constexpr const char* kAskGiftTail = ">\xA4\xA7\xAA\xF7\xC3" "B";  // >之金額
constexpr const char* kNoAmount = "\xA5\xB2\xB6\xB7\xA6\xB3\xBF\xE9\xA4J\xAA\xF7\xC3" "B";  // 必須有輸入金額
// The item's name is appended directly, with no space between.
constexpr const char* kUsedOk = "\xA6\xA8\xA5\x5C\xA8\xCF\xA5\xCE";  // 成功使用
constexpr const char* kExtendMount = "\xA9\xB5\xAA\xF8\xAEy\xC3M\xB9\xD8\xA9R300\xA4\xD1";  // 延長座騎壽命300天

using Span = std::pair<int, int>;

// Both ends are inclusive, and the id tables below rely on it: a single id is written as a pair of
// equal numbers.
bool In(int v, int a, int b) { return v >= a && v <= b; }
bool InAny(int v, std::initializer_list<Span> spans) {
  for (const Span& s : spans)
    if (In(v, s.first, s.second)) return true;
  return false;
}

// Without the message form the text is dropped. The void result is used on purpose: callers write
// "return Line(...)" to report and leave in one statement.
void Line(const std::string& text) {
  if (g_RunningForm) g_RunningForm->ShowMessage(text, 0);
}

void Sound(const char* name) {
  if (g_GameSets) g_GameSets->PlaySound(name);
}

// Gives 0 when there is no role, so effects started through OwnEffect then go to number 0.
std::uint32_t ItemUseActionsOwnNumber() { return g_Role ? g_Role->CharNo : 0; }

void OwnEffect(std::int32_t effect, std::uint8_t variant, std::uint8_t option) {
  if (g_ManManager) g_ManManager->StartEffectOnMan(ItemUseActionsOwnNumber(), effect, variant, option);
}

// The item a pick finishes: the record sent (one piece of a stack), the slot's own bytes and its
// bag position.
struct PendingUse {
  // Kept because one pick handler serves several items: UseOnPlayer compares it with 51912 to tell
  // the gift from the attacks.
  std::uint16_t itemId = 0;
  // What is sent when the use falls on somebody else.
  TItemRec5 record;
  // The bytes of the slot as they were, without the reduction to one piece; sent when the gift is
  // used on oneself.
  TItemRec5 slotItem;
  int position = 0;
};
// The pick handlers receive just the clicked object, so the item has to wait here. There is one
// such record, and UseItem overwrites it for each item that gets past the first tests, whether or
// not a pick follows.
PendingUse pending;

// The record a use sends: a stackable slot gives one piece, any other its durability pair.
TItemRec5 UseRecord(const TBagSlotRec& slot) {
  TItemRec5 rec = slot.Item();
  // In stack mode 2 the byte pair is set to 0 and 1, which stands for one piece however many the
  // slot holds. The change is made in a local copy, so the bag keeps its count.
  if (slot.StackMode == 2) {
    rec.Hi = 0;
    rec.Lo = 1;
  }
  return rec;
}

// Starts the wait for a click: cursor shape, then the handler to call, then the prompt. With no
// cursor nothing can be picked, so the prompt is not shown either.
void ArmPick(int shape, const char* prompt, void (*pick)(TObject*)) {
  if (!g_Cursor) return;
  g_Cursor->SetShape(shape);
  g_Cursor->BeginTargeting(pick);
  Line(prompt);
}

// Another player on the map (not the own character), or null.
Tcs_Man* OtherPlayer(TObject* target) {
  // A null target or an object that is not a player makes the cast give null, so callers need one
  // test for every failed pick.
  auto* man = dynamic_cast<Tcs_Man*>(target);
  return man && !man->IsOwn() ? man : nullptr;
}

bool BagHolds(std::uint16_t itemId) { return g_Role && g_Role->CountItem(itemId) > 0; }

// Shows a refusal of the chain; true when the use stops there.
bool Refused(const ItemUseRefusal& r) {
  if (!r) return false;
  // The cursor goes back to the default before the message when the refusal asks for it, since the
  // use ends here and no later step would restore it.
  if (r.defaultCursor) ItemUse_SetScreenCursor(kDefaultScreenCursor);
  ItemUse_ShowRefusal(r);
  return true;
}

// The items that go on to the final dispatch besides those whose use kind is 9.
bool IsListedUsable(int id) {
  // An id that is neither listed here nor of use kind 9 ends in UseItem without a message. Being
  // listed does not mean the plain use: 65074..65080, for example, get a request of their own in
  // FinalDispatch.
  return InAny(id, {{10903, 10904}, {30002, 30002}, {30006, 30006}, {30008, 30008}, {31226, 31226},
                    {51018, 51018}, {51501, 51508}, {51519, 51526}, {51617, 51622}, {51911, 51911},
                    {51914, 51915}, {51935, 51935}, {51965, 51967}, {52509, 52509}, {53020, 53024},
                    {56084, 56084}, {56179, 56185}, {56406, 56414}, {56418, 56423}, {56601, 56603},
                    {56607, 56611}, {56621, 56625}, {56627, 56631}, {56633, 56650}, {56660, 56671},
                    {57016, 57029}, {62151, 62199}, {63003, 63004}, {63017, 63017}, {63027, 63028},
                    {63044, 63046}, {64007, 64007}, {64012, 64015}, {64024, 64026}, {64033, 64033},
                    {64047, 64060}, {64100, 64100}, {65003, 65004}, {65012, 65015}, {65024, 65025},
                    {65027, 65028}, {65030, 65039}, {65044, 65044}, {65049, 65060}, {65068, 65080},
                    {65090, 65091}, {65096, 65098}, {65107, 65110}, {65116, 65123}, {65125, 65126},
                    {65128, 65128}, {65143, 65143}, {65146, 65160}, {65162, 65234}, {65236, 65236},
                    {65239, 65239}, {65241, 65242}, {65244, 65248}, {65255, 65257}, {65293, 65328}});
}

// The key chain's counter: each key needs the one before it; false when the key is refused.
bool PassKeys(int id) {
  if (!g_Role) return false;
  // A reference, so the assignments below change the role's own counter at once, without waiting
  // for the server. It climbs from 0 through 10000000 and 20000000 to 30000000, one step for each
  // key.
  std::int32_t& keys = g_Role->KeyProgress;
  if (id == 63044) {
    // The upper bound catches a key already used: after the first key the counter is 10000000, so
    // a second one is refused here. The comma form shows the text and returns false in one
    // statement.
    if (keys > 9999999) return Line(kBronzeUsed), false;
    if (keys == 0) keys = 10000000;
  } else if (id == 63045) {
    if (keys > 19999999) return Line(kSilverUsed), false;
    if (keys == 0) return Line(kNeedBronze), false;
    // Moves on from exactly the first key's value. A counter of 0 was refused on the line above
    // and anything past 19999999 before that.
    if (keys == 10000000) keys = 20000000;
  } else if (id == 63046) {
    if (keys > 29999999) return Line(kTitanUsed), false;
    if (keys == 0) return Line(kNeedBronzeSilver), false;
    // The titan key tells two shortfalls apart: 0 means that both earlier keys are missing,
    // 10000000 that just the silver one is. At 20000000 it passes and sets 30000000, which refuses
    // the next titan key.
    if (keys == 10000000) return Line(kNeedSilver), false;
    if (keys == 20000000) keys = 30000000;
  } else if (In(id, 57020, 57025)) {
    // The room check says what is short on the prompt line.
    if (!Mary_CheckRoom(6, 6)) return false;
  }
  return true;
}

void ClearOwnTarget() {
  if (g_Role) g_Role->ClearTarget();
}

// The request has two position fields, and a use from the bag fills both with the same slot.
void SendAction(int sub, const TItemRec5& rec, int position) {
  if (g_MsgSender) g_MsgSender->SendItemAction(sub, position, position, rec);
}

// The final dispatch of a use that passed every test: a request of its own, or the plain use.
void FinalDispatch(int id, const TItemRec5& rec, int position) {
  // A chain of id tests in which the first match sends its request and returns. Some ids tested
  // here, such as 65040..65043, are not in IsListedUsable and arrive only when their use kind is
  // 9.
  Tcs_MsgSender* send = g_MsgSender;
  if (!send) return;
  if (id == 65030) return SendAction(12, rec, position);
  if (InAny(id, {{65085, 65089}, {65129, 65131}, {65242, 65242}})) return TK_SendJumpform::OpenForItem(rec, position);
  if (InAny(id, {{65040, 65043}, {65243, 65243}})) return SendAction(15, rec, position);
  if (InAny(id, {{65031, 65035}, {65120, 65122}, {65245, 65245}})) {
    // The target is dropped before the request goes out. The same is done for actions 18 and 23,
    // but not for 19 to 22.
    ClearOwnTarget();
    return SendAction(16, rec, position);
  }
  if (InAny(id, {{65049, 65054}, {65125, 65125}})) {
    ClearOwnTarget();
    return SendAction(18, rec, position);
  }
  if (InAny(id, {{65045, 65048}, {65124, 65124}})) return SendAction(19, rec, position);
  if (InAny(id, {{65055, 65060}, {65126, 65126}})) return SendAction(20, rec, position);
  if (InAny(id, {{65061, 65066}, {65127, 65127}, {65240, 65240}})) return SendAction(21, rec, position);
  if (In(id, 65068, 65073)) return SendAction(22, rec, position);
  if (InAny(id, {{65074, 65080}, {65128, 65128}, {65241, 65241}})) {
    // Window 44 must be free to open, otherwise nothing is sent and the target is kept.
    if (!Ui_CanOpenWindow(44)) return Line(kCloseOthers);
    ClearOwnTarget();
    return send->SendItemUse23(rec, position);
  }
  if (InAny(id, {{65036, 65039}, {65123, 65123}, {65239, 65239}})) {
    // Nothing is sent yet: a name is needed first, so the record and position are handed to the
    // bag form together with the question.
    if (g_ItemForm2) g_ItemForm2->AskFriendName(rec, position);
    return;
  }
  if (InAny(id, {{65172, 65180}, {65246, 65246}})) {
    if (g_ItemForm2) g_ItemForm2->AskSwornBrotherName(rec, position);
    return;
  }
  if (id == 65083) return SendAction(25, rec, position);
  if (id == 65084) return SendAction(26, rec, position);
  if (id == 30002 || id == 30006 || id == 30008) return send->SendItemUse47(rec, position);
  if (id == 56407) return send->SendItemUse49(rec, position);
  if (In(id, 56608, 56611)) return send->SendItemUse71(rec, position);
  if (In(id, 65313, 65323)) {
    // This request carries the item id alone, without record or position. The cursor is then reset
    // and the bag window hidden.
    send->SendRandomItemPick(1, id);
    ItemUse_SetScreenCursor(kDefaultScreenCursor);
    if (g_ItemForm2) g_ItemForm2->SetVisible(false);
    return;
  }
  // The plain use, for each id that none of the tests above took.
  SendAction(1, rec, position);
}

// <協助練功>狀態下無法使用
constexpr const char* kClaimAssisted = "<\xA8\xF3\xA7U\xBDm\xA5\x5C>\xAA\xAC\xBA" "A\xA4U\xB5L\xAAk\xA8\xCF\xA5\xCE";
// 身邊無馬才能領戰騎
constexpr const char* kClaimNoHorse = "\xA8\xAD\xC3\xE4\xB5L\xB0\xA8\xA4~\xAF\xE0\xBB\xE2\xBE\xD4\xC3M";
// 騎戰騎無法使用,請下戰騎才能用
constexpr const char* kClaimRiding =
    "\xC3M\xBE\xD4\xC3M\xB5L\xAAk\xA8\xCF\xA5\xCE,\xBD\xD0\xA4U\xBE\xD4\xC3M\xA4~\xAF\xE0\xA5\xCE";
// 身旁戰騎已送存
constexpr const char* kClaimStored = "\xA8\xAD\xAE\xC7\xBE\xD4\xC3M\xA4w\xB0" "e\xA6s";
// 請先關閉飼養視窗
constexpr const char* kClaimCloseCare = "\xBD\xD0\xA5\xFD\xC3\xF6\xB3\xAC\xB9}\xBEi\xB5\xF8\xB5\xA1";
// 戰騎領取
constexpr const char* kClaimTaken = "\xBE\xD4\xC3M\xBB\xE2\xA8\xFA";

bool IsSteedClaim(int id) { return InAny(id, {{65146, 65153}, {65244, 65244}}); }

// The war-steed claim items: a steed beside the character goes into keeping first, then the
// claimed steed is taken out.
void ClaimWarSteed(const ItemUseState& s, const TItemRec5& rec, int position) {
  // The refusals run first and the requests last. The target is cleared and the mount menus closed
  // before the window test, so those two happen even when that test refuses.
  if (AssistedPracticeOn) return Line(kClaimAssisted);
  ClearOwnTarget();
  Ui_CloseMountMenus();
  if (!Ui_CanOpenWindow(1)) return Line(kOtherWindow);
  bool attribute17 = false;
  const bool specialMap = Map_AttributeEntry(s.MapNo, 17, attribute17);
  // The map must allow special rides. If it also has an entry for attribute 17, that entry must be
  // true; a map without the entry is judged by the first test alone.
  if (!Map_AllowsSpecialRide(s.MapNo) || (specialMap && !attribute17)) return Line(kSceneCannot);
  if (s.HasPet) return Line(kClaimNoHorse);
  // A steed level other than 0 means that a steed is out. It is sent into keeping with request 2
  // before the new one is taken with request 1, and a character riding it has to dismount first.
  if (s.SteedLevel != 0) {
    if (g_Role && g_Role->Riding == 3) return Line(kClaimRiding);
    if (g_MsgSender) g_MsgSender->SendWarMountTake(2);
    Line(kClaimStored);
  }
  // The pet window, while it claims a pet or shows the care page, keeps the claim back.
  if (g_SegaForm && g_SegaForm->Visible && g_PetsHandle) {
    // While the pet window is claiming a pet the claim ends silently; on the care page the player
    // is told to close it.
    if (g_PetsHandle->mode == TPetsHandle::kClaimPet) return;
    if (g_PetsHandle->mode == TPetsHandle::kCare) return Line(kClaimCloseCare);
  }
  // A hidden pet window goes: the claimed steed's window is made afresh.
  PetsHandle_FreeHiddenWindow();
  // The steed is requested first, and action 32 then reports the claim item itself with its record
  // and slot.
  if (g_MsgSender) g_MsgSender->SendWarMountTake(1);
  Line(kClaimTaken);
  SendAction(32, rec, position);
}

}  // namespace

// Runs the tests in a fixed order, and the first refusal or handled item ends the use. General
// gates come first, then the item's own tests, then the picks on a player, the map and charges
// tests, the items with windows of their own, and finally the checks shared by what is left for
// FinalDispatch. Moving a block changes which tests an item has to pass and which refusal the
// player sees.
void Tk_ItemImage::UseItem(std::uint16_t itemId, int bagPosition) {
  ItemUseState s = ItemUse_OwnState(itemId, bagPosition);
  // Marks an empty slot in the state, so that the gates can judge it like any other condition.
  if (itemId == 0) s.Blank = true;
  const int id = itemId;
  if (Refused(ItemUse_Gates(s))) return;
  // Placed between the two test groups: the invitation must pass the general gates but not the
  // item tests, and it needs no slot.
  if (id == 26021) return Wedding_OpenInvitation(g_WeddingHall);  // the invitation sheet
  if (Refused(ItemUse_ItemTests(s))) return;
  if (id == 65312) ItemUse_SetScreenCursor(kDesignationCursor);
  const TBagSlotRec* slot = g_Role ? g_Role->BagSlot(bagPosition) : nullptr;
  if (!slot) return;
  // Filled before the first ArmPick, because the handlers read it when the click comes.
  pending = {itemId, UseRecord(*slot), slot->Item(), bagPosition};
  // These picks are armed before the map and charges tests, so those tests do not apply to them
  // here.
  if (id == 51905 || id == 26020 || In(id, 53014, 53018))
    return ArmPick(id == 51905 ? 61 : 62, kChoosePlayer, &Tk_ItemImage::UseOnPlayer);
  if (id == 51912) return ArmPick(28, kChooseGiftTarget, &Tk_ItemImage::UseOnPlayer);
  if (Refused(ItemUse_MapAndCabinTests(s))) return;
  // A blocked item ends without any text, unlike the refusals around it.
  if (ItemUse_IsUseBlocked(itemId)) return;
  if (Refused(ItemUse_ChargesTest(s))) return;
  if (id == kGeneralBookItem) {
    if (g_general_book_Form) g_general_book_Form->OpenFromItem();
    return;
  }
  // Room is checked before the machine opens, with a different second argument for each item. Item
  // 65169 has just its room checked here and goes on down the chain.
  if ((id == 65169 && !Role_HasBagRoom(1, 1)) || (id == 65168 && !Role_HasBagRoom(1, 5)))
    return Line(kBagFullExchange);
  // The slot machines' vouchers open their machine with the voucher as the stake.
  if (id == 65168 || id == 56607) return SlotMachine_OpenByVoucher(id == 65168 ? 1 : 2, bagPosition, pending.record);
  if (id == 56098) {
    if (!Ui_CanOpenWindow(1)) return Line(kOtherWindow);
    if (!Map_AllowsSpecialRide(s.MapNo)) return Line(kSceneCannot);
    if (s.SteedLevel == 0) return Line(kNeedSteed);
    return SRReset_Open();
  }
  if (InAny(id, {{26001, 26012}, {26022, 26028}, {26031, 26036}, {26041, 26073}, {65008, 65011}, {65103, 65106},
                 {65235, 65235}}))
    return BeginToolUse(itemId, slot->Hi, bagPosition, slot->Flags, slot->Lo);
  if (In(id, 54010, 54012)) {
    if (g_ItemForm2) g_ItemForm2->AskLoveTarget(pending.record, bagPosition);
    return;
  }
  if (InAny(id, {{54013, 54018}, {51510, 51515}, {51936, 51939}, {51917, 51917}}))
    return ArmPick(25, kChooseOne, &Tk_ItemImage::UseOnChosenPlayer);
  if (id == 26074) return ArmPick(25, kChooseOne, &Tk_ItemImage::InviteBetTarget);
  if (InAny(id, {{65020, 65023}, {65112, 65115}, {65237, 65237}})) {
    if (BagHolds(62001)) return Line(kNotYet);
    // Splits the map number by hundreds: 1217 gives city 12 and sub 17. Cities 45 and 48, and sub
    // 17 in any city, end the use without a message.
    const int city = s.MapNo / 100, sub = s.MapNo % 100;
    if (city == 45 || city == 48 || sub == 17) return;
    return Tk_FlySelectForm::OpenForItem(pending.record, bagPosition);
  }
  if (id == TK_FaceoffForm::kItem) return TK_FaceoffForm::OpenForItem(pending.record, bagPosition);
  if (id == 51916) return ArmPick(3, kChooseGiftPlayer, &Tk_ItemImage::AskGiftAmount);
  // From here on an item needs use kind 9 or a place in the list. The items handled above do not
  // depend on either.
  if (ObjData_GetUseKind(itemId) != 9 && !IsListedUsable(id)) return;
  // Run after the earlier refusals because it advances the key counter; a key refused further up
  // must leave the counter alone.
  if (!PassKeys(id)) return;
  if (Refused(ItemUse_PetTests(s, PetItemPath::kBag))) return;
  if (Refused(ItemUse_LaterTests(s))) return;
  const TItemRec5 rec = pending.record;
  // Sent as a plain use at once, so the repair box and the timed-effect question below are passed
  // over.
  if (In(id, 65296, 65311)) return SendAction(1, rec, bagPosition);
  // A true result means that the repair box has taken over the use, so nothing more is sent.
  if (RepairBox_Use(rec, bagPosition)) return;
  const ItemUseRefusal timed = ItemUse_TimedEffectTest(s);
  // This outcome is a question and not a refusal, so it is handled before Refused sees it. The
  // form gets the record and position, and the chain stops here without sending the use.
  if (timed.kind == ItemUseRefusal::kAsk) {
    if (!Ui_CanOpenWindow(44)) return Line(kCloseOthers);
    if (g_ask_up_Form)
      g_ask_up_Form->Ask(id == 65295 ? Tok_ask_up_Form::kNoFightMode : Tok_ask_up_Form::kReplaceMode,
                         g_Role ? g_Role->CharNo : 0, bagPosition, rec);
    return;
  }
  if (Refused(timed)) return;
  if (InAny(id, {{56410, 56411}, {56418, 56423}, {56601, 56603}, {65293, 65294}, {57016, 57019}})) {
    if (g_ItemChangeForm) g_ItemChangeForm->Open(itemId, rec, bagPosition);
    return;
  }
  // Shows an effect on the own character and carries on; the request itself is still sent further
  // down.
  if (InAny(id, {{65012, 65015}, {65040, 65043}, {65107, 65110}, {65236, 65236}, {65243, 65243}}))
    OwnEffect(43016, 0, 10);
  if (InAny(id, {{65090, 65091}, {65143, 65143}, {65171, 65171}})) return TK_RunAnimal::Open(rec, bagPosition);
  if (IsSteedClaim(id)) return ClaimWarSteed(s, rec, bagPosition);
  FinalDispatch(id, rec, bagPosition);
}

void Tk_ItemImage::UseOnPlayer(TObject* target) {
  // Works on a copy, so the whole click is judged by one item even if the shared record changes
  // during the calls below.
  const PendingUse use = pending;
  auto* man = dynamic_cast<Tcs_Man*>(target);
  if (man && !man->IsOwn()) {
    // A dead target gets nothing sent. The attack items say so, while the gift 51912 stays silent.
    if (!man->IsAlive()) {
      if (use.itemId != 51912) Line(kInvalidAttack);
    } else if (g_MsgSender) {
      // The same click means two things: the gift goes out as use 9 on the player, the other items
      // as an attack.
      if (use.itemId == 51912) g_MsgSender->SendItemUseOn(9, use.record, use.position, man->CharId, "", 0);
      else g_MsgSender->SendItemAttack(use.record, use.position, man->CharId);
    }
  } else if (man) {
    if (use.itemId != 51912) {
      Line(kInvalidAttack);
    } else {
      // The gift used on oneself is sent as a plain use with the slot's full bytes, and effect and
      // sound are started here without waiting for an answer.
      SendAction(1, use.slotItem, use.position);
      OwnEffect(70528, 0, 5);
      Sound("b026");
    }
  } else if (use.itemId != 51912) {
    Line(kInvalidAttack);
  }
  // Reached on every path, so the targeting shape does not stay on the cursor after a failed pick.
  if (g_Cursor) g_Cursor->SetShape(0);
}

void Tk_ItemImage::UseOnChosenPlayer(TObject* target) {
  if (Tcs_Man* man = OtherPlayer(target)) {
    // Sends the one-piece record and slot that UseItem stored when it armed the pick.
    if (g_MsgSender) g_MsgSender->SendItemUseOn(9, pending.record, pending.position, man->CharId, "", 0);
  } else {
    Line(kChooseFailed);
  }
  if (g_Cursor) g_Cursor->SetShape(0);
}

void Tk_ItemImage::AskGiftAmount(TObject* target) {
  if (Tcs_Man* man = OtherPlayer(target)) {
    // The player's number travels through the input form as its user value and comes back as the
    // target of SendGiftAmount. The player object is not kept, so it may leave the map while the
    // amount is typed.
    if (g_TextInputForm)
      g_TextInputForm->AskNumberEx(static_cast<std::intptr_t>(man->CharId),
                                   std::string(kAskGiftHead) + man->Name + kAskGiftTail, &Tk_ItemImage::SendGiftAmount);
  } else {
    Line(kChooseFailed);
  }
  if (g_Cursor) g_Cursor->SetShape(0);
}

void Tk_ItemImage::SendGiftAmount(bool ok, int amount, std::intptr_t target) {
  // A cancelled input ends without a message, while an amount of 0 is refused with one. The item
  // still comes from the pending record that UseItem filled before the pick.
  if (!ok) return;
  if (amount == 0) return Line(kNoAmount);
  if (g_MsgSender) g_MsgSender->SendItemWithMoney(pending.record, pending.position, target, amount);
}

void Tk_ItemImage::InviteBetTarget(TObject* target) {
  if (Tcs_Man* man = OtherPlayer(target)) {
    // The invitation names the player alone; neither the item record nor its slot is sent with it.
    if (g_MsgSender) g_MsgSender->SendBet2P(1, man->CharId);
  } else {
    Line(kChooseFailed);
  }
  if (g_Cursor) g_Cursor->SetShape(0);
}

void Tk_ItemImage::ApplyUseResult(std::uint16_t itemId, std::uint8_t b2, int bagPosition, std::uint8_t b4,
                                  std::uint8_t b3) {
  if (!g_Role) return;
  Tcs_Role& role = *g_Role;
  const TBagSlotRec* slot = role.BagSlot(bagPosition);
  // Read before any branch calls take(), since taking the item may change the slot that the
  // pointer refers to. An empty slot gives kind 0, which matches no effect table below.
  const int kind = slot ? slot->Effects[0].Kind : 0;
  const int id = itemId;
  // The parameters arrive as b2, position, b4, b3, but TakeItem wants b3 before b4. Passing them
  // in signature order would swap the two bytes.
  auto take = [&] { role.TakeItem(itemId, b2, b3, b4, bagPosition); };
  auto self = [&](std::uint8_t variant) { OwnEffect(80030, variant, 5); };
  if (InAny(id, {{53023, 53024}, {56635, 56637}, {56641, 56648}, {63004, 63004}, {63044, 63046}, {65027, 65027},
                 {65044, 65044}, {65154, 65160}, {65162, 65166}, {65168, 65168}, {65181, 65224}})) {
    Line(std::string(kUsedOk) + ObjData_GetName(itemId));
    return take();
  }
  if (InAny(id, {{51510, 51515}, {51912, 51912}, {51917, 51917}, {51936, 51939}, {54010, 54019}, {65090, 65091},
                 {65143, 65143}, {65171, 65171}}))
    return take();
  if (InAny(id, {{65003, 65004}, {65096, 65098}, {28001, 28500}, {28600, 29900}})) {
    Sound("b0012");
    // Pairs an effect kind with the variant of effect 80030: kind 16 plays variant 3. A kind that
    // is not listed plays just the sound.
    static constexpr std::pair<int, std::uint8_t> kSelf[] = {{14, 0}, {16, 3}, {18, 7}, {19, 2}, {28, 5}, {29, 4}};
    for (const auto& [k, v] : kSelf)
      if (kind == k) self(v);
    // These ids play variant 7 and return before take(), so the bag is not changed here for them.
    if (id == 65004 || In(id, 65096, 65098)) return self(7);
    return take();
  }
  if (InAny(id, {{56412, 56414}, {28501, 28599}})) {
    Sound("b0012");
    // The steed effect needs a steed at the side, but the item is taken either way.
    if (role.WarSteedAtSide() && g_ManManager) {
      static constexpr std::pair<int, std::pair<std::int32_t, std::uint8_t>> kSteed[] = {
          {219, {80030, 0}}, {220, {80030, 3}}, {222, {30513, 0}}, {226, {80030, 2}}};
      for (const auto& [k, effect] : kSteed) {
        if (kind != k) continue;
        // When the character rides the steed the effect is started on the rider with option 5;
        // otherwise it goes through the other call.
        if (role.Riding == 3) g_ManManager->StartEffectOnMan(role.CharNo, effect.first, effect.second, 5);
        else g_ManManager->ApplyEffectToMan(role.CharNo, effect.first, effect.second);
      }
    }
    return take();
  }
  if (InAny(id, {{65249, 65254}, {29901, 29999}})) {
    Sound("b0012");
    // Kinds 73, 74 and 75 play the same variants as 14, 16 and 19, this time on the character's
    // general.
    static constexpr std::pair<int, std::uint8_t> kGeneral[] = {{14, 0}, {16, 3}, {18, 7}, {19, 2}, {28, 5},
                                                                {29, 4}, {73, 0}, {74, 3}, {75, 2}};
    for (const auto& [k, v] : kGeneral)
      if (kind == k && g_ManManager) g_ManManager->StartEffectOnGeneral(role.CharNo, 80030, v);
    return take();
  }
  // This id and the two below take nothing from the bag: one opens the inquiry, one the map, and
  // 31226 just shows a message. Any other id ends without effect.
  if (id == 26029) return Inquiry_UseItem();
  if (id == 26030) {
    // The world map, when it is hidden, with the cities coloured by their laws.
    if (g_BigMap && !g_BigMap->Visible) {
      g_BigMap->OpenAs(TB_BigMap::kViewing, TB_BigMap::kPickTravel);
      g_BigMap->MarkLawCities();
    }
    return;
  }
  if (id == 31226) Line(kExtendMount);
}

void Tk_ItemImage::ApplyGiftResult(std::uint16_t itemId, std::uint32_t user, const std::string& text,
                                   std::uint32_t target) {
  const int id = itemId;
  // The love lines take signed numbers and the effects unsigned ones, so both forms of the two ids
  // are kept.
  const auto userNo = static_cast<std::int32_t>(user), targetNo = static_cast<std::int32_t>(target);
  auto effectOn = [](std::uint32_t number, std::int32_t effect, std::uint8_t option) {
    if (g_ManManager) g_ManManager->StartEffectOnMan(number, effect, 0, option);
  };
  auto love = [&](int kind, const std::string& line) {
    if (g_STalkForm2) g_STalkForm2->AddLoveLine(kind, userNo, line, targetNo);
  };
  if (In(id, 51510, 51515)) return love(19, "ccc");
  if (id == 51912) {
    love(20, "ccc");
    effectOn(target, 70532, 8);
    return Sound("b026");
  }
  if (id == 51917 || In(id, 51936, 51939)) {
    effectOn(user, 70501, 5);
    // Four neighbouring items map to four neighbouring effects: 51938 gives 70535 + 2 = 70537.
    // Item 51917 lies outside that run and has its own number.
    effectOn(target, id == 51917 ? 70539 : 70535 + (id - 51936), 6);
    return Sound("66003");
  }
  if (In(id, 54010, 54012)) {
    // The effect is started when the target is among the known players, for instance 50078 for
    // item 54011. The line with the supplied text is added in either case.
    if (g_PlayerManager && g_PlayerManager->FindPlayerById(target) >= 0) effectOn(target, 50077 + (id - 54010), 5);
    return love(17, text);
  }
  if (In(id, 54013, 54018)) {
    love(18, "ccc");
    effectOn(target, 50080, 5);
  }
}

}  // namespace qel
