/*
 * Owns the steed panel's windows and applies the server's saddlebag and claim-list messages to
 * them. SRForms_CreateOnce builds the windows hidden, SRForms_ShowPage hides the other pages and
 * lets SRPages_Open bring one up, and SRForms_FreeAll takes everything down; the calls that touch
 * a page test for a missing window first. SRForms_LoadSaddlebag replaces the shared SteedSaddlebag
 * and redraws pages 4 and 5 from it, while SRForms_MoveItems changes the role's own bag and then
 * reopens the transfer page.
 */
#include "pets/sr_forms.h"

#include <algorithm>
#include <memory>

#include "common/errors.h"
#include "gamebase/obj_data.h"
#include "net/msg_fields.h"
#include "pets/pets_handle.h"
#include "pets/sr_main_forms.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "world/role.h"

namespace qel {

namespace {

// 存入 / 領出
constexpr const char* kPutIn = "\xA6s\xA4J";
constexpr const char* kTakeOut = "\xBB\xE2\xA5X";
// The level of this common skill sets how many saddlebag slots are usable.
constexpr int kCarrySkill = 21;

// Sole owner of the windows. The menu handler, page 1 and the g_SRMainForm globals hold plain
// pointers into it, so they depend on the teardown order in SRForms_FreeAll.
struct TSRForms {
  std::unique_ptr<Tmo_SRMainForm01> Page1;
  std::unique_ptr<Tmo_SRMainForm02> Page2;
  std::unique_ptr<Tmo_SRMainForm03> Page3;
  std::unique_ptr<Tmo_SRMainForm04> Page4;
  std::unique_ptr<Tmo_SRMainForm05> Page5;
  std::unique_ptr<Tmo_SRMainForm01_1> Attributes;
  std::unique_ptr<Tmo_SRMainForm02_1> Learning;
};
TSRForms& Forms() {
  static TSRForms forms;
  return forms;
}

// Null means either a number outside 1..5 or a window not made yet, so callers check the result.
Tk_MobileForm* Page(int page) {
  TSRForms& f = Forms();
  switch (page) {
    case 1: return f.Page1.get();
    case 2: return f.Page2.get();
    case 3: return f.Page3.get();
    case 4: return f.Page4.get();
    case 5: return f.Page5.get();
    default: return nullptr;
  }
}

template <typename T>
void Make(std::unique_ptr<T>& slot) {
  slot = std::make_unique<T>();
  if (g_MenuHandler) {
    g_MenuHandler->AddForm(slot.get());
    g_MenuHandler->ShowForm(slot.get(), false);
  } else {
    slot->Visible = false;
  }
}

template <typename T>
void Drop(std::unique_ptr<T>& slot) {
  // The handler was given a plain pointer in Make, so the form is unregistered before it is
  // destroyed.
  if (slot && g_MenuHandler) g_MenuHandler->RemoveForm(slot.get());
  slot.reset();
}

TItemRec5 ReadItem(std::string& payload) {
  TItemRec5 item;
  item.ItemId = Msg_ReadWord(payload);
  item.Hi = Msg_ReadByte(payload);
  item.Lo = Msg_ReadByte(payload);
  item.Flags = Msg_ReadByte(payload);
  return item;
}

}  // namespace

void SRForms_CreateOnce() {
  TSRForms& f = Forms();
  // Page 1 stands for the whole set, since the windows are made and freed together.
  if (f.Page1) return;
  Make(f.Page1);
  Make(f.Page2);
  Make(f.Page3);
  Make(f.Page4);
  Make(f.Page5);
  Make(f.Attributes);
  Make(f.Learning);
  f.Page1->SecondPage = f.Attributes.get();
  f.Page1->ThirdPage = f.Learning.get();
  g_SRMainForm01 = f.Page1.get();
  g_SRMainForm02 = f.Page2.get();
  g_SRMainForm03 = f.Page3.get();
}

void SRForms_FreeAll() {
  SRReset_Free();
  TSRForms& f = Forms();
  // The globals are cleared before the windows go, so that none is left pointing at a destroyed
  // page.
  g_SRMainForm01 = nullptr;
  g_SRMainForm02 = nullptr;
  g_SRMainForm03 = nullptr;
  Drop(f.Learning);
  Drop(f.Attributes);
  Drop(f.Page5);
  Drop(f.Page4);
  Drop(f.Page3);
  Drop(f.Page2);
  Drop(f.Page1);
}

void SRForms_HidePage(int page) {
  if (Tk_MobileForm* p = Page(page)) p->SetVisible(false);
  // The attribute window belongs to page 1 and the learning window to page 2, so each is hidden
  // with its page.
  TSRForms& f = Forms();
  if (page == 1 && f.Attributes) f.Attributes->SetVisible(false);
  if (page == 2 && f.Learning) f.Learning->SetVisible(false);
}

bool SRForms_PageShown(int page) {
  const Tk_MobileForm* p = Page(page);
  return p && p->Visible;
}

void SRForms_HideAll() {
  for (int page = 1; page <= 5; ++page) SRForms_HidePage(page);
  // An empty saddlebag also resets Waiting, so a transfer request still pending is forgotten.
  SteedSaddlebag = TSaddlebag{};
}

void SRForms_ShowPage(int page) {
  if (!Page(page) || !g_Role || g_Role->Steed.level == 0) return;
  for (int other = 1; other <= 5; ++other)
    if (other != page) SRForms_HidePage(other);
  // SRPages_Open does not fill page 5, so its contents are prepared here before it is shown.
  if (page == 5) SRForms_OpenTransfer();
  SRPages_Open(page);
}

void SRForms_ResetCommand() {
  if (Forms().Page3) Forms().Page3->ResetCommand();
}

void SRForms_HidePkButton() {
  if (Forms().Page3) Forms().Page3->HidePkButton();
}

void SRForms_ShowClaimList(std::string& payload) {
  SteedClaimList.clear();
  while (!payload.empty()) {
    TSteedClaim claim;
    // The byte is only looked at, not removed; SRData_Read then takes the same byte as the
    // record's atSide.
    claim.ListKind = static_cast<std::uint8_t>(payload.front());
    try {
      SRData_Read(payload, claim.Record);
    } catch (const RangeError&) {
      continue;  // a record that does not read is left out
    }
    claim.Fee = claim.Record.feeClass == 1 ? 10000 : 100;
    SteedClaimList.push_back(std::move(claim));
  }
  // The list goes to a new pet handler, whose window shows it in the steed-claim mode.
  TPetsHandle* handle = PetsHandle_Create();
  for (const TSteedClaim& c : SteedClaimList) {
    handle->AddListKind(c.ListKind);
    handle->AddSteed(c.Record, static_cast<std::int32_t>(c.Fee));
  }
  handle->ShowForm(TPetsHandle::kClaimSteed);
}

void SRForms_LoadSaddlebag(std::string& payload) {
  TSaddlebag bag;
  // The new contents are built in a local copy, so a RangeError below leaves SteedSaddlebag as it
  // was. Waiting is carried over because this message does not settle it.
  bag.Waiting = SteedSaddlebag.Waiting;
  bag.Load = Msg_ReadWord(payload);
  bag.LoadLimit = Msg_ReadWord(payload);
  bag.Capacity = Msg_ReadByte(payload);
  bag.Count = Msg_ReadByte(payload);
  if (bag.Count > TSaddlebag::kSlots) throw RangeError("saddlebag count " + std::to_string(bag.Count));
  for (int k = 0; k < bag.Count; ++k) bag.Items[static_cast<std::size_t>(k)] = ReadItem(payload);
  const int carry = g_Role ? g_Role->Steed.SkillLevel(kCarrySkill) : 0;
  // Capped at the ten slots: skill level 3 gives 3 usable slots, level 12 would give 10, and
  // without a role there are none.
  bag.UsableSlots = static_cast<std::uint8_t>(std::min(carry, TSaddlebag::kSlots));
  // Signed arithmetic, so a count above the capacity gives a negative number: 5 - 7 is -2.
  bag.Free = static_cast<int>(bag.Capacity) - bag.Count;
  SteedSaddlebag = bag;
  // The contents fill the saddlebag page and the transfer page; nothing is asked again here, or
  // an open saddlebag page would ask for the contents at every answer.
  if (Forms().Page4) Forms().Page4->SetContents();
  if (Forms().Page5) Forms().Page5->Refresh();
}

void SRForms_MoveItems(int mode, std::string& payload) {
  const int count = Msg_ReadByte(payload);
  if (count == 0) throw RangeError("saddlebag item list without items");
  std::vector<TItemRec5> items;
  // The whole list is read before anything is shown or moved.
  for (int k = 0; k < count; ++k) items.push_back(ReadItem(payload));
  for (const TItemRec5& item : items) {
    std::string line = (mode == 1 ? kPutIn : kTakeOut) + ObjData_GetName(item.ItemId);
    if (ObjData_GetStackMode(item.ItemId) == 2) line += "(" + std::to_string(item.Count()) + ")";
    PromptLine_Show(line);
  }
  if (!g_Role) return;
  if (mode == 1) {
    // Each item put in leaves the first of the bag positions the page offers that holds it: a
    // stack by its item, a piece by its item, bytes and flags. Worn pieces were never offered.
    for (const TItemRec5& item : items) {
      const bool stack = ObjData_GetStackMode(item.ItemId) == 2;
      const int reach = std::min<int>(Tmo_SRMainForm05::kBagSlots, static_cast<int>(g_Role->Bag.size()));
      for (int p = 0; p < reach; ++p) {
        const TBagSlotRec& s = g_Role->Bag[static_cast<std::size_t>(p)];
        if (s.Count <= 0 || s.Worn || s.ItemId != item.ItemId) continue;
        if (!stack && (s.Hi != item.Hi || s.Lo != item.Lo || s.Flags != item.Flags)) continue;
        // The loop counts positions from 0 but TakeItem is handed one counted from 1. The break
        // takes each listed item from a single position.
        g_Role->TakeItem(item.ItemId, item.Hi, item.Lo, item.Flags, p + 1);
        break;
      }
    }
  } else {
    // The second argument is the last index, not the count: three items pass 2. The check for an
    // empty list above keeps it from being -1.
    g_Role->AddItemList(items.data(), static_cast<int>(items.size()) - 1, false, true);
  }
  if (Forms().Page5) Forms().Page5->Open();
}

void SRForms_SetWaiting(bool waiting) { SteedSaddlebag.Waiting = waiting; }

void SRForms_OpenTransfer() {
  if (Forms().Page5) Forms().Page5->Open();
}

void SRPages_Open(int page) {
  TSRForms& f = Forms();
  Tk_MobileForm* p = Page(page);
  if (!p) return;
  auto show = [p] {
    if (g_MenuHandler) {
      g_MenuHandler->SetFocus(p, true);
    } else {
      p->SetVisible(true);
    }
  };
  // Page 1 is shown without a Refresh, and the other pages go through their own virtual Close
  // instead of SRForms_HidePage.
  if (page == 1) {
    show();
    for (Tmo_SRPageForm* other : {static_cast<Tmo_SRPageForm*>(f.Page2.get()), static_cast<Tmo_SRPageForm*>(f.Page3.get()),
                                  static_cast<Tmo_SRPageForm*>(f.Page4.get()), static_cast<Tmo_SRPageForm*>(f.Page5.get())})
      if (other) other->Close();
    return;
  }
  // Pages 2 to 4 reread their data before they appear. The cast is needed because Page returns the
  // base form type, which is used here without Refresh.
  if (page <= 4) dynamic_cast<Tmo_SRPageForm*>(p)->Refresh();
  show();
}

}  // namespace qel
