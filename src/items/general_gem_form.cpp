/*
 * Runs the window with the general's three gem sockets and keeps their state. A bag item dropped
 * on a socket goes through PutItem, which checks it and sends a request without touching GemInfo.
 * GeneralGem_Answer later passes the server's reply to SetGems, which rewrites GemInfo.Gems and
 * refreshes the pictures through ShowSockets. GemInfo.Man.Role doubles as the open flag:
 * OpenForPlayer sets it and Close clears it, while the sockets keep their content.
 */
#include "items/general_gem_form.h"

#include <memory>

#include "gameui/item_image.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "panels/item_form2.h"
#include "common/errors.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "world/bag_slot.h"
#include "world/man_own.h"
#include "world/player_manager.h"
#include "world/role.h"

namespace qel {

namespace general_gem_text {
inline constexpr const char* kGemTitle = "\x3C\x3C\xAA\x5A\xB1\x4E\xC4\x5F\xA5\xDB\x3E\x3E";  // <<武將寶石>>
inline constexpr const char* kGemReplaceNote = "\xA7\xF3\xB4\xAB\xA4\x77\xB8\xCB\xB3\xC6\xC4\x5F\xA5\xDB\xAE\xC9\xA1\x41\xAD\xEC\xB8\xCB\xB3\xC6\xAA\xBA\xC4\x5F\xA5\xDB\xB1\x4E\xB7\x7C\xA5\xD1\xA8\x74\xB2\xCE\xA6\x5E\xA6\xAC";  // 更換已裝備寶石時，原裝備的寶石將會由系統回收
inline constexpr const char* kNotGeneralGem = "\xA6\xB9\xAA\xAB\xAB\x7E\xA4\xA3\xAC\x4F\xAA\x5A\xB1\x4E\xC4\x5F\xAA\xAB";  // 此物品不是武將寶物
inline constexpr const char* kSameGem = "\xA4\xA3\xAF\xE0\xA6\x41\xA9\xF1\xA4\x4A\xA6\x50\xBC\xCB\xAA\xBA\xC4\x5F\xA5\xDB";  // 不能再放入同樣的寶石
inline constexpr const char* kSameProperty = "\xA4\xA3\xAF\xE0\xA6\x41\xA9\xF1\xA4\x4A\xAC\xDB\xA6\x50\xAF\x53\xA9\xCA\xAA\xBA\xC4\x5F\xA5\xDB";  // 不能再放入相同特性的寶石
inline constexpr const char* kGemSet = "\xB8\xCB\xB3\xC6\xA6\xA8\xA5\x5C";  // 裝備成功
inline constexpr const char* kGemRefused = "\xB5\x4C\xAA\x6B\xB8\xCB\xB3\xC6\xA6\x50\xBC\xCB\xC4\xDD\xA9\xCA\xAA\xBA\xC4\x5F\xA5\xDB";  // 無法裝備同樣屬性的寶石
}  // namespace general_gem_text

namespace general_gem_ui {
namespace {

namespace gt = general_gem_text;

constexpr int kHalfWidth = 220, kFormHeight = 190;

// The general's gem table: ranges of gem ids with their property.
struct TGeneralGemRange {
  // Both ends belong to the range, so a single gem has first equal to last.
  std::uint16_t first, last;
  std::int32_t property;
};
// The ranges do not overlap, and the properties run from 1 to 8, which leaves 0 and -1 for sockets
// without a gem.
constexpr TGeneralGemRange kGeneralGems[] = {
    {54801, 54805, 1}, {54806, 54806, 2}, {54807, 54812, 3}, {54813, 54815, 4},
    {54816, 54821, 5}, {54822, 54824, 6}, {54825, 54829, 7}, {54830, 54834, 8},
};

void GeneralGemSay(std::string_view text) { PromptLine_Show(text, 0); }
void GeneralGemNotice(const char* text) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, 0, true);
}

// The reads must keep this order: a word, then three bytes. The property is not in the message but
// looked up from the id, so an empty socket with id 0 gets -1.
TGeneralGemEntry ReadGeneralGem(std::string& payload) {
  TGeneralGemEntry e;
  e.ItemId = Msg_ReadWord(payload);
  e.Durability = Msg_ReadByte(payload);
  e.MaxDurability = Msg_ReadByte(payload);
  e.Flags = Msg_ReadByte(payload);
  e.Property = Tok_Gem_GeneralForm::GemProperty(e.ItemId);
  return e;
}

// The own number is compared first, so the own name needs no player manager. A negative number or
// a player that is not found gives an empty name.
std::string GeneralGemOwnerName(std::int32_t number) {
  if (g_Role && static_cast<std::uint32_t>(number) == g_Role->CharNo) return g_Role->Name;
  if (!g_PlayerManager || number < 0) return {};
  const Tcs_Player* p = g_PlayerManager->GetPlayer(g_PlayerManager->FindPlayerById(static_cast<std::uint32_t>(number)));
  return p ? p->Name : std::string();
}

// Owns the form; g_GemGeneralForm is the plain pointer to it that the functions below test for
// null.
std::unique_ptr<Tok_Gem_GeneralForm>& OwnedGeneralGemForm() {
  static std::unique_ptr<Tok_Gem_GeneralForm> form;
  return form;
}

}  // namespace
}  // namespace general_gem_ui
using namespace general_gem_ui;

Tok_Gem_GeneralForm::Tok_Gem_GeneralForm() {
  Left = 290;
  Top = 205;
  PictureA->SetVisible(false);
  PictureB->SetVisible(false);
  OkButton->SetVisible(false);
  CancelButton->SetBounds(85, 145, 56, 30);
  CancelButton->OnClick = [this] { Close(); };
  // Sockets 0 and 1 lie over the two grids Draw paints at the same offsets; socket 2 sits above
  // and between them.
  static constexpr int kAt[3][2] = {{50, 100}, {140, 100}, {95, 60}};
  for (int i = 0; i < 3; ++i) {
    auto* picture = new TItemImage(this);
    picture->SetBounds(kAt[i][0], kAt[i][1], 32, 32);
    picture->SetTag(i);
    GemPictures[static_cast<std::size_t>(i)] = picture;
  }
  SetVisible(false);
}

// Gives -1 for an id in no range. Gem 54810 lies within 54807..54812 and so has property 3.
int Tok_Gem_GeneralForm::GemProperty(std::int32_t itemId) {
  for (const TGeneralGemRange& r : kGeneralGems)
    if (itemId >= r.first && itemId <= r.last) return r.property;
  return -1;
}

bool Tok_Gem_GeneralForm::HasTroopGem() const {
  for (const TGeneralGemEntry& g : GemInfo.Gems)
    if (g.ItemId == kTroopGem) return true;
  return false;
}

void Tok_Gem_GeneralForm::OpenForPlayer(int role, std::int32_t number) {
  if (GemInfo.Man.Role != 0) return;
  GemInfo.Man.Role = static_cast<std::uint8_t>(role);
  GemInfo.Man.Number = number;
  GemInfo.Man.Name = GeneralGemOwnerName(number);
  if (!Visible) SetVisible(true);
  // Showing the window shows its controls: the window has the one button (cancel), not the
  // confirm button of the craft windows it shares its frame with.
  OkButton->SetVisible(false);
  if (Visible && g_MenuHandler) g_MenuHandler->SetFocus(this, false);
  if (g_ItemForm2 && g_MenuHandler) g_MenuHandler->SetFocus(g_ItemForm2, true);
  // If the window could not be shown, Close clears the role again; otherwise later calls would
  // stop at the role check above.
  if (!Visible) Close();
}

void Tok_Gem_GeneralForm::Close() {
  if (g_ManOwn) g_ManOwn->RefreshEquipment();
  GemInfo.Man.Role = 0;
  if (g_MenuHandler) g_MenuHandler->ShowForm(this, false);
  SetVisible(false);
}

void Tok_Gem_GeneralForm::CloseOnMapEntry() {
  if (GemInfo.Man.Role != 0) Close();
}

void Tok_Gem_GeneralForm::PutItem(int tag, int view) {
  if (!g_ManOwn || !g_Role || tag < 0 || tag > 2) return;
  const TBagViewEntry* entry = g_ManOwn->ViewEntry(view);
  // Position counts from 1, as BagSlot expects. An empty view entry or bag slot ends the drop
  // without a message.
  const TBagSlotRec* slot = entry && entry->ItemId != 0 ? g_Role->BagSlot(entry->Position) : nullptr;
  if (!slot || slot->ItemId == 0) return;
  const int property = GemProperty(slot->ItemId);
  if (property < 0) return GeneralGemSay(gt::kNotGeneralGem);
  const auto& gems = GemInfo.Gems;
  // For these two sockets, 1 - own is the partner. Socket 2 skips the block, so its drop is sent
  // without these checks and records no bag slot.
  if (tag == 0 || tag == 1) {
    const std::size_t own = static_cast<std::size_t>(tag), other = 1 - own;
    if (gems[own].ItemId == slot->ItemId) return GeneralGemSay(gt::kSameGem);
    // Empty sockets never block a drop, since they hold 0 or -1 and property is at least 1 here.
    // With 54801 in socket 2, gem 54803 is turned down, because both have property 1.
    if (property == gems[other].Property || property == gems[2].Property) return GeneralGemSay(gt::kSameProperty);
    (tag == 0 ? LastBagSlot1 : LastBagSlot2) = entry->Position - 1;
  }
  // The message numbers the sockets from 1, as the answer does.
  if (g_MsgSender) g_MsgSender->SendGeneralGem(tag + 1, slot->Item());
}

void Tok_Gem_GeneralForm::SetGems(int kind, int socket, std::string& payload) {
  switch (kind) {
    case 1:
      // Checked before the payload is read, so a bad number leaves the sockets as they were.
      if (socket < 1 || socket > 3) throw RangeError("general gem socket " + std::to_string(socket));
      GemInfo.Gems[static_cast<std::size_t>(socket - 1)] = ReadGeneralGem(payload);
      GeneralGemNotice(gt::kGemSet);
      break;
    case 2:
      for (TGeneralGemEntry& g : GemInfo.Gems) g = ReadGeneralGem(payload);
      break;
    case 3:
      GemInfo.Gems = {};
      break;
    default:
      return;
  }
  ShowSockets();
}

void Tok_Gem_GeneralForm::ShowSockets() {
  for (std::size_t i = 0; i < GemPictures.size(); ++i) {
    const TGeneralGemEntry& g = GemInfo.Gems[i];
    GemPictures[i]->SetItem(static_cast<std::uint32_t>(g.ItemId), g.Durability, g.MaxDurability, g.Flags, 0,
                            g.ItemId != 0);
  }
}

void Tok_Gem_GeneralForm::Draw() {
  Ui_DrawPicRect(backPic_, Left, Top, Twb_Rect{0, 0, kHalfWidth, kFormHeight}, true, 31);
  Ui_DrawPic(framePic_, Left + 45, Top + 95, true, 31);
  Ui_DrawPic(framePic_, Left + 135, Top + 95, true, 31);
  Ui_DrawPic(gridPic_, Left + 50, Top + 100, true, 31);
  Ui_DrawPic(gridPic_, Left + 140, Top + 100, true, 31);
  DrawTexts();
}

void Tok_Gem_GeneralForm::DrawTexts() {
  Text(60, 20, gt::kGemTitle, 31, 200, 0);
  Text(20, 50, gt::kGemReplaceNote, 0xF800, 190, 2);
}

void GeneralGem_Answer(std::string& payload) {
  const std::uint8_t kind = Msg_ReadByte(payload);
  Tok_Gem_GeneralForm* form = g_GemGeneralForm;
  if (kind == 1) {
    const std::uint8_t result = Msg_ReadByte(payload);
    // The socket number and gem follow only a result of 1. The refusal notice needs no form.
    if (result == 2) return GeneralGemNotice(general_gem_text::kGemRefused);
    if (result != 1) return;
    const int socket = Msg_ReadByte(payload);
    if (form) form->SetGems(1, socket, payload);
  } else if (kind == 2) {
    if (form) form->SetGems(2, 0, payload);
  }
}

void GeneralGem_Create() { OwnedForm_CreateManaged(OwnedGeneralGemForm(), g_GemGeneralForm); }
void GeneralGem_Free() { OwnedForm_FreeManaged(OwnedGeneralGemForm(), g_GemGeneralForm); }

bool GeneralGem_HasTroopGem() { return g_GemGeneralForm && g_GemGeneralForm->HasTroopGem(); }

}  // namespace qel
