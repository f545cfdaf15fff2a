/*
 * Runs the pet window and turns its buttons into server requests. A caller gets a handler from
 * PetsHandle_Create, fills its lists and calls ShowForm, which builds or reuses the window, binds
 * its callbacks and shows the first entry. Paging moves index, ShowEntry copies that entry into
 * shownPet or shownSteed, and the confirm methods send from the copy and from the lists, which are
 * matched by index. The handler, window and attribute form are owned by the pointers below, while
 * g_PetsHandle, g_SegaForm and g_AddPointForm only refer to them. Freeing moves them into retired
 * slots, because the call often comes from inside a window event.
 */
#include "pets/pets_handle.h"

#include <algorithm>

#include "charset/cv_code.h"
#include "common/big5_text.h"
#include "events/event_manager.h"
#include "net/msg_sender.h"
#include "panels/item_form2.h"
#include "panels/short_form.h"
#include "pets/pet_texts.h"
#include "pets/pet_codes.h"
#include "pets/sega_form.h"
#include "ui/info_and_input_form.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/role.h"
#include "world/suite.h"
#include "world/team.h"

namespace qel {

namespace {


constexpr int kPhNoticeMs = 5000, kPhShortNoticeMs = 3000;
constexpr int kPhCheapMap = 64;
constexpr std::int32_t kPhCheapPrice = 20000;
constexpr int kPhRanchMap = 4615;
constexpr int kPhBagCommand = 904;

// The window, the attribute form and a handler whose window may still be running its event.
std::unique_ptr<Tsega_form> g_window;
std::unique_ptr<TAddPointForm> g_addPoint;
std::unique_ptr<TPetsHandle> g_current;
// Each retired slot holds one object. Moving a newer one in deletes the older, so a retired object
// lives until the next retirement, PetsHandle_Create or PetsHandle_FreeAll.
std::unique_ptr<TPetsHandle> g_retired;
std::unique_ptr<Tsega_form> g_retiredWindow;
std::unique_ptr<TAddPointForm> g_retiredAddPoint;
// Kept outside the handler, because ConfirmClaim frees the handler right after sending and the
// answer comes later.
TPetData g_claimed;

void PhNotice(const std::string& text, int ms) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, ms, true);
}

// Without a role the money counts as 0, so a positive price is refused.
std::int32_t PhOwnMoney() { return g_Role ? g_Role->Money : 0; }
// Only the last two decimal digits count: maps 64, 164 and 1064 all qualify.
bool PhOnCheapMap() { return g_Role && g_Role->MapNo % 100 == kPhCheapMap; }

// The text with the name put between its two brackets.
std::string PhWithName(const char* text, const std::string& name) {
  // The name goes in front of the first closing bracket; a text without one comes back unchanged.
  std::string t = text;
  const std::size_t at = t.find(pet_text::kCloseBracket);
  if (at != std::string::npos) t.insert(at, name);
  return t;
}

// In Simplified Chinese the picture set has an added "s": BtnHorsePrice becomes BtnHorsePrices.
std::string PhPicName(const std::string& name) { return Locale_IsSimplifiedChinese() ? name + "s" : name; }

Tcs_Man* PhOwnMan() {
  if (!g_ManManager || !g_Role) return nullptr;
  return g_ManManager->ManById(g_Role->CharNo);
}

// LineCount is set to the number of strings passed before the scroll range is taken from it.
// PhShowDescription differs: there the count is the one the memo holds after SetText.
void PhShowLines(Ti_Memo* memo, TSe_ScrollButton* scroll, const std::vector<std::string>& lines) {
  memo->Clear(false);
  for (const std::string& l : lines) memo->AddLine(l);
  memo->LineCount = static_cast<int>(lines.size());
  Tsega_form::SetMemoRange(scroll, memo, memo->LineCount);
}

void PhShowDescription(Tsega_form& w, const std::string& text) {
  w.InfoMemo_B->SetText(text, 0);
  Tsega_form::SetMemoRange(w.InfoScroll_B, w.InfoMemo_B, w.InfoMemo_B->LineCount);
}

// The pet window leaves the window manager and is retired rather than deleted: the caller may run
// inside one of the window's events.
void PhRetireWindow() {
  // The form leaves the menu handler while g_window still owns it. Clearing g_SegaForm tells the
  // rest of the program that no pet window exists, which is also what lets PetsHandle_OpenCare
  // open one again.
  if (!g_window) return;
  if (g_MenuHandler) {
    g_MenuHandler->ShowForm(g_window.get(), false);
    g_MenuHandler->RemoveForm(g_window.get());
  }
  g_window->SetVisible(false);
  if (g_SegaForm == g_window.get()) g_SegaForm = nullptr;
  g_retiredWindow = std::move(g_window);
}

void PhForgetWindows() {
  PhRetireWindow();
  if (g_InfoAndInputForm && g_InfoAndInputForm->Visible) g_InfoAndInputForm->Close();
  if (g_addPoint) {
    if (g_MenuHandler) {
      // Pet_OpenAttributePoints may have left this form modal, so modality is dropped before the
      // form is removed.
      g_MenuHandler->SetModal(false, g_addPoint.get());
      g_MenuHandler->RemoveForm(g_addPoint.get());
    }
    g_addPoint->SetVisible(false);
    if (g_AddPointForm == g_addPoint.get()) g_AddPointForm = nullptr;
    g_retiredAddPoint = std::move(g_addPoint);
  }
}

}  // namespace

// ---- Life ----

TPetsHandle::~TPetsHandle() = default;

TPetsHandle* PetsHandle_Create() {
  // A handler still open is freed first, with its window: one handler and one pet window at a time.
  PetsHandle_Free();
  // These resets delete what PetsHandle_Free has just retired. A caller must therefore not be
  // inside an event of the old window or a method of the old handler.
  g_retired.reset();
  g_retiredWindow.reset();
  g_retiredAddPoint.reset();
  g_current = std::make_unique<TPetsHandle>();
  g_PetsHandle = g_current.get();
  return g_PetsHandle;
}

void PetsHandle_Free() {
  if (!g_current) return;
  TPetsHandle& h = *g_current;
  if (h.mode != TPetsHandle::kCare && g_EventManager) g_EventManager->serviceWindowMark = 0;
  // Cancel and confirm both end here, so leaving the steed claim in either way sends the own
  // position once more as a walk step.
  if (h.mode == TPetsHandle::kClaimSteed && g_Role && g_MsgSender) g_MsgSender->SendWalkStep(g_Role->PosX, g_Role->PosY, true);
  PhForgetWindows();
  // Only ownership moves. The handler object stays where it is, so a callback or method of it that
  // called this function can still return through it.
  g_retired = std::move(g_current);
  g_PetsHandle = nullptr;
}

// Deletes at once instead of retiring, so it must not be called from an event of the pet window or
// the attribute form.
void PetsHandle_FreeAll() {
  PetsHandle_Free();
  g_retired.reset();
  g_retiredWindow.reset();
  g_retiredAddPoint.reset();
}

void PetsHandle_FreeIfWindow() {
  // A handler whose list is still being filled and that has no window yet is kept.
  if (g_SegaForm) PetsHandle_Free();
}

void PetsHandle_FreeHiddenWindow() {
  // g_window is null afterwards, so a later ShowForm on the same handler builds a new window.
  if (g_window && !g_window->Visible) PhRetireWindow();
}

const TPetData& PetsHandle_Claimed() { return g_claimed; }

bool PetsHandle_WindowShown() { return g_SegaForm && g_SegaForm->Visible; }

void PetsHandle_ShowPetInfo() {
  // Limited to care mode, so that news about the own pet does not overwrite the listed pet shown
  // in a buy or claim window.
  if (g_PetsHandle && g_SegaForm && g_PetsHandle->mode == TPetsHandle::kCare) g_PetsHandle->ShowPetStatus(OwnPet);
}

void PetsHandle_OpenCare() {
  // Tested before PetsHandle_Create, which would otherwise free the service already open.
  if (g_SegaForm) return;
  PetsHandle_Create()->ShowForm(TPetsHandle::kCare);
}

// ---- The list ----

void TPetsHandle::AddCatalogueEntry(std::uint16_t key, std::int32_t price) {
  // The list stores the entry number in the pet tables, not the key. A key without a description
  // gives 0 and is still added, so that catalogue, prices and count keep the same positions;
  // ShowEntry passes over such an entry.
  if (Full()) return;
  catalogue.push_back(Pet_IndexByKey(key));
  prices.push_back(price);
  // Full() stops at 255, the largest value of this one-byte count, so it cannot wrap to 0.
  ++count;
}

// Adds no price and leaves count alone, which is why the limit is tested on the size of the
// catalogue itself.
void TPetsHandle::AddCatalogueKey(std::uint16_t key) {
  if (catalogue.size() < kMaxEntries) catalogue.push_back(Pet_IndexByKey(key));
}

// The confirm methods send kinds[index], so kinds must be added in the same order as the boarded
// pets or steeds they belong to.
void TPetsHandle::AddListKind(std::uint8_t kind) {
  if (kinds.size() < kMaxEntries) kinds.push_back(kind);
}

void TPetsHandle::AddBoardedPet(const TPetData& pet, std::int32_t fee) {
  if (Full()) return;
  boardedPets.push_back(pet);
  prices.push_back(fee);
  ++count;
}

void TPetsHandle::AddSteed(const Tmo_SRData& steed, std::int32_t fee) {
  if (Full()) return;
  steeds.push_back(steed);
  prices.push_back(fee);
  ++count;
}

// Boarding and care have no list and give 0, which makes ShowEntry and ScrollToEntry do nothing in
// those modes.
int TPetsHandle::ListLength() const {
  switch (mode) {
    case kBuy: return static_cast<int>(catalogue.size());
    case kClaimPet: return static_cast<int>(boardedPets.size());
    case kClaimSteed: return static_cast<int>(steeds.size());
    default: return 0;
  }
}

// ---- The window ----

void TPetsHandle::BindWindow() {
  Tsega_form& w = *g_window;
  // Freeing from the window's own event works because the window is only retired and outlives the
  // callback.
  w.OnCancel = w.OnClose = [] { PetsHandle_Free(); };
  // These callbacks hold a pointer to this handler, so ShowForm binds them anew each time it opens
  // or reuses the window, and PetsHandle_Free retires both together.
  w.OnPrev = [this] { PrevEntry(); };
  w.OnNext = [this] { NextEntry(); };
  w.OnItemScroll = [this] { ScrollToEntry(); };
  w.MoneyLabel->SetCaption(std::to_string(PhOwnMoney()));
}

void TPetsHandle::ShowModeControls() {
  Tsega_form& w = *g_window;
  const bool list = mode != kCare;
  for (Twb_GrBasic* c : std::initializer_list<Twb_GrBasic*>{
           w.MoneyLabel, w.PriceLabel, w.OkButton, w.CancelButton, w.BtnItem_left, w.BtnItem_right, w.ItemScroll,
           w.ListRail, w.InfoScroll_A, w.Btn_InfoA_Up, w.Btn_InfoA_Down, w.StatusRail, w.InfoMemo_B, w.InfoScroll_B,
           w.Btn_InfoB_Up, w.Btn_InfoB_Down, w.DescriptionRail, w.StatusFrame, w.DescriptionFrame, w.MoneyPicture,
           w.MoneyField, w.PricePicture, w.PriceField, w.Marquee})
    c->SetVisible(list);
  w.StatusBackground->SetVisible(!list);
  w.CloseButton->SetVisible(!list);
  for (TSe_Button* b : w.CareButtons) {
    b->SetVisible(!list);
    // Emptied in list modes, because a reused window may still hold the callback of an earlier
    // care mode. The explicit std::function gives both branches one type.
    b->OnPress = list ? std::function<void(int)>() : [this](int tag) { PetAction(tag); };
  }
  w.InfoMemo_A->SetBounds(240, list ? 32 : 34, 153, 150);
  // This gives 6 rows in list modes and 16 in care. ShowForm calls this method before the status
  // text is written, so the row count is set by the time the scroll range is.
  w.InfoMemo_A->VisibleRows = (list ? 7 : 17) - 1;
  w.InfoMemo_A->ReadOnly = 1;
}

void TPetsHandle::ShowForm(std::uint8_t m) {
  mode = m;
  if (mode == kBoardPet || mode == kBoardSteed) {
    // Boarding only asks a question. The window object is made and registered so that g_SegaForm
    // exists, but its controls are not bound or filled.
    if (!g_window) {
      g_window = std::make_unique<Tsega_form>();
      g_SegaForm = g_window.get();
      if (g_MenuHandler) g_MenuHandler->AddForm(g_SegaForm);
    }
    if (mode == kBoardPet) AskBoardPet();
    else AskBoardSteed();
    return;
  }
  if (mode > kBoardSteed) return;
  if (g_window && g_window->Visible) return;
  // A hidden window is shown again instead of being rebuilt. Without a menu handler the visible
  // flag is set directly.
  if (g_window) {
    if (g_MenuHandler) g_MenuHandler->ShowForm(g_window.get(), true);
    else g_window->SetVisible(true);
  } else {
    g_window = std::make_unique<Tsega_form>();
    g_SegaForm = g_window.get();
    if (g_MenuHandler) {
      g_MenuHandler->AddForm(g_SegaForm);
      g_MenuHandler->SetFocus(g_SegaForm, true);
    } else {
      g_SegaForm->SetVisible(true);
    }
  }
  BindWindow();
  Tsega_form& w = *g_window;
  ShowModeControls();
  switch (mode) {
    case kBuy:
      w.PricePicture->SetPictureId(Ui_FindPicId(PhPicName("BtnHorsePrice")));
      w.Marquee->Restart(pet_text::kAskBuy);
      w.OnConfirm = [this] { ConfirmBuy(); };
      break;
    case kClaimPet:
    case kClaimSteed:
      w.PriceLabel->SetCaption("0000");
      w.PricePicture->SetPictureId(Ui_FindPicId(PhPicName("BtnCarePrice")));
      w.Marquee->Restart(mode == kClaimPet ? pet_text::kAskClaim : pet_text::kAskClaimSteed);
      if (mode == kClaimPet) w.OnConfirm = [this] { ConfirmClaim(); };
      else w.OnConfirm = [this] { ConfirmClaimSteed(); };
      break;
    case kCare: {
      w.PriceLabel->SetCaption("0000");
      // The attribute form is made together with the care window, because Pet_OpenAttributePoints
      // only fills the form g_AddPointForm points to.
      g_addPoint = std::make_unique<TAddPointForm>();
      g_AddPointForm = g_addPoint.get();
      if (g_MenuHandler) g_MenuHandler->AddForm(g_AddPointForm);
      // Entries count from 1, so entry 41 is at array index 40. A key of 0 there means the table
      // is not loaded or the entry is unused, and OwnPet stays empty. Otherwise the starting
      // record is copied into OwnPet, which then no longer counts as empty.
      if (OwnPet.Empty() && PetDataTable[kEmptyCareEntry - 1].key != 0) {
        catalogue.assign(1, kEmptyCareEntry);
        OwnPet = Pet_DataRecord(kEmptyCareEntry);
      }
      ShowPetStatus(OwnPet);
      break;
    }
    default: break;
  }
  if (mode != kCare) {
    // Reset because a reused handler may still point at an earlier entry. With an empty list
    // ShowEntry(0) returns without drawing.
    index = 0;
    ShowEntry(0);
    w.ItemScroll->SetRange(1, ListLength());
    w.OnSync = [this] { ScrollToEntry(); };
  }
}

void TPetsHandle::ShowEntry(int i) {
  if (i < 0 || i >= ListLength()) return;
  const auto k = static_cast<std::size_t>(i);
  switch (mode) {
    case kBuy: {
      // A catalogue entry of a key the description table lacks names no record.
      if (catalogue[k] == 0) return;
      // Entry numbers other than 1 to 250 are a RangeError, hence the test for 0 above. shownPet
      // is a copy, so the nickname that ShowPetStatus fills in does not reach the shared table.
      shownPet = Pet_DataRecord(catalogue[k]);
      ShowPetStatus(shownPet);
      break;
    }
    case kClaimPet:
      shownPet = boardedPets[k];
      ShowPetStatus(shownPet);
      break;
    case kClaimSteed:
      shownSteed = steeds[k];
      ShowSteedStatus(shownSteed);
      break;
    default: return;
  }
  ShowPrice(i);
}

void TPetsHandle::PrevEntry() {
  // index is unsigned; going down from 0 would wrap to 255.
  if (index == 0) return;
  --index;
  ShowEntry(index);
}

void TPetsHandle::NextEntry() {
  // Computed as int, so an empty list compares against -1 and stops. With count 3, index 2 gives 3
  // > 2 and stays on the last entry.
  if (index + 1 > count - 1) return;
  ++index;
  ShowEntry(index);
}

void TPetsHandle::ScrollToEntry() {
  if (!g_window) return;
  const int row = g_window->ItemScroll->FirstRow;
  // The Add methods keep a list at 255 entries or fewer, so a row that passes here is at most 254
  // and fits the one-byte index.
  if (row < 0 || row >= ListLength()) return;
  index = static_cast<std::uint8_t>(row);
  ShowEntry(index);
}

void TPetsHandle::ShowPrice(int i) {
  if (!g_window) return;
  // On these maps the fixed 20000 replaces the listed price. ConfirmBuy makes the same test with
  // the same constant; change both together, or the player is shown one price and checked against
  // another.
  if (mode == kBuy && PhOnCheapMap()) {
    g_window->PriceLabel->SetCaption(std::to_string(kPhCheapPrice));
    return;
  }
  if (i >= 0 && i < static_cast<int>(prices.size())) g_window->PriceLabel->SetCaption(std::to_string(prices[static_cast<std::size_t>(i)]));
}

// With maleForSale the sex line says male whatever stageSex holds; ShowPetStatus asks for this
// when buying on a cheap map.
std::vector<std::string> PetsHandle_PetLines(const TPetData& p, bool maleForSale) {
  auto n = [](std::int64_t v) { return std::to_string(v); };
  std::string breed;
  Pet_NameByKey(p.key, breed);
  // Where both parts are plain C strings the first is turned into a std::string, since two of
  // those cannot be joined with +.
  return {
      pet_text::kBreed + breed,
      std::string(pet_text::kSex) + (maleForSale ? pet_text::kMale : Pet_SexWord(p)),
      p.age == 0 ? std::string(pet_text::kNewborn) : pet_text::kAge + n(p.age) + pet_text::kDays,
      std::string(pet_text::kStage) + Pet_StageWord(p),
      pet_text::kExcellence + n(p.excellence),
      pet_text::kGrowth + n(p.growth),
      pet_text::kLife + n(p.life) + "/" + n(Pet_LifeMax(p)),
      pet_text::kLearning + n(p.learning) + "/" + n(p.learningMax),
      pet_text::kBurst + n(p.burst) + "/" + n(p.burstMax),
      pet_text::kRunning + n(p.running) + "/" + n(p.runningMax),
      pet_text::kEndurance + n(p.endurance) + "/" + n(p.enduranceMax),
      pet_text::kStamina + n(p.stamina) + "/" + n(p.staminaMax),
      pet_text::kSatiety + n(p.satiety) + pet_text::kOutOf100,
      pet_text::kIntimacy + n(p.intimacy) + pet_text::kOutOf100,
      pet_text::kFatigue + n(p.fatigue) + "/" + n(Pet_FatigueMax(p.endurance)),
      std::string(pet_text::kMood) + Pet_MoodWord(p.mood),
      pet_text::kPoints + n(p.points),
      std::string(pet_text::kCondition) + Pet_ConditionWord(p.condition),
  };
}

void TPetsHandle::ShowPetStatus(TPetData& pet) {
  if (!g_window) return;
  Tsega_form& w = *g_window;
  w.Figure = Word_ToInt(pet.key);
  w.MatureFemale = pet.stageSex % 100 == 2;
  // Writes into the caller's record: an empty nickname becomes the breed name, cut to the 16 bytes
  // a record can hold. In care mode that record is OwnPet, so the boarding and abandon questions
  // then have a name to show.
  if (pet.nickname.empty()) {
    std::string breed;
    Pet_NameByKey(pet.key, breed);
    pet.nickname = breed.substr(0, Big5_FitLength(breed, TPetData::kNameBytes));
  }
  w.NameLabel->SetCaption(pet.nickname);
  PhShowLines(w.InfoMemo_A, w.InfoScroll_A, PetsHandle_PetLines(pet, mode == kBuy && PhOnCheapMap()));
  std::string description;
  Pet_DescByKey(pet.key, description);
  PhShowDescription(w, description);
}

std::int32_t PetsHandle_SteedFigure(const Tmo_SRData& s) {
  // The last digit is a step of the level: 0 to 3 for levels below 85 (one step per 25 levels), 4
  // from 85 and 5 from 95. Kind 3, variant 12, level 90 gives 3000 + 120 + 100 / 25 = 3124.
  int l = s.level;
  if (s.level >= 95) l = 125;
  else if (s.level >= 85) l = 100;
  return s.kind * 1000 + s.variant * 10 + l / 25;
}

void TPetsHandle::ShowSteedStatus(const Tmo_SRData& s) {
  if (!g_window) return;
  Tsega_form& w = *g_window;
  w.Figure = PetsHandle_SteedFigure(s);
  w.NameLabel->SetCaption(s.name.empty() ? std::string(pet_text::kNoName) : s.name);
  auto n = [](std::int64_t v) { return std::to_string(v); };
  // Speed is worked out here with whole-number division: level 57 and an agility bonus of 7 give 5
  // + 3 + 5 = 13.
  PhShowLines(w.InfoMemo_A, w.InfoScroll_A,
            {pet_text::kLoyalty + n(s.loyalty), pet_text::kLevel + n(s.level), pet_text::kLife + n(s.hp) + "/" + n(s.hpMax),
             pet_text::kSpirit + n(s.mp) + "/" + n(s.mpMax), pet_text::kStrength + n(s.sp) + "/" + n(s.spMax),
             pet_text::kSpeed + n(s.level / 10 + s.beastAgilityBonus / 2 + 5),
             pet_text::kBeastPower + n(s.beastPower) + "+" + n(s.beastPowerBonus),
             pet_text::kBeastBody + n(s.beastBody) + "+" + n(s.beastBodyBonus),
             pet_text::kBeastSpirit + n(s.beastSpirit) + "+" + n(s.beastSpiritBonus),
             pet_text::kBeastAgility + n(s.beastAgility) + "+" + n(s.beastAgilityBonus)});
  static constexpr const char* kLore[] = {pet_text::kLore1, pet_text::kLore2, pet_text::kLore3, pet_text::kLore4, pet_text::kLore5,
                                          pet_text::kLore6, pet_text::kLore7, pet_text::kLore8, pet_text::kLore9, pet_text::kLore10};
  // Kinds 1 to 10 map to array positions 0 to 9; another kind shows an empty description.
  PhShowDescription(w, s.kind >= 1 && s.kind <= 10 ? kLore[s.kind - 1] : "");
}

// ---- Confirmations ----

void TPetsHandle::ConfirmBuy() {
  // Unlike ConfirmClaim, a refusal for an owned pet or too little money also closes the window.
  if (!OwnPet.Empty()) {
    PhNotice(pet_text::kHavePet, kPhNoticeMs);
    PetsHandle_Free();
    return;
  }
  std::int32_t price = kPhCheapPrice;
  if (!(mode == kBuy && PhOnCheapMap())) {
    if (index >= prices.size()) return;
    price = prices[index];
  }
  if (PhOwnMoney() >= price) {
    // Only the key is sent. Neither the money nor OwnPet is changed here.
    if (g_MsgSender) g_MsgSender->SendPetTakeOut(shownPet.key);
  } else {
    PhNotice(pet_text::kNoMoney, kPhNoticeMs);
  }
  PetsHandle_Free();
}

void TPetsHandle::ConfirmClaim() {
  if (!OwnPet.Empty()) {
    PhNotice(pet_text::kHavePet, kPhNoticeMs);
    return;
  }
  // The fee and the kind sit at the same index in two lists; if either is missing, nothing is sent
  // and the window stays open.
  if (index >= prices.size() || index >= kinds.size()) return;
  if (PhOwnMoney() < prices[index]) {
    PhNotice(pet_text::kNoFee, kPhNoticeMs);
    return;
  }
  if (g_MsgSender) g_MsgSender->SendPetDeposit(kinds[index], shownPet.key);
  g_claimed = shownPet;
  PetsHandle_Free();
}

void TPetsHandle::ConfirmClaimSteed() {
  if (index < kinds.size() && g_MsgSender) g_MsgSender->SendWarMountRelease(kinds[index]);
  PetsHandle_Free();
}

// ---- Dialogs ----

namespace {

TInfoAndInputForm* PhBox() { return g_InfoAndInputForm; }

void PhCenterBox(TInfoAndInputForm& b) {
  // Centred in an area of 800 by 500: a box of 300 by 200 lands at 250, 150.
  b.Left = (800 - b.Width) / 2;
  b.Top = (500 - b.Height) / 2;
}

void PhBoxNearWindow(TInfoAndInputForm& b) {
  if (!g_SegaForm) return;
  b.Left = g_SegaForm->Left + 100;
  b.Top = g_SegaForm->Top + 100;
}

}  // namespace

void TPetsHandle::AskBoardPet() {
  TInfoAndInputForm* b = PhBox();
  if (!b) return;
  b->TitleLabel->SetVisible(false);
  b->MessageLabel_A->SetCaption(PhWithName(pet_text::kAskBoard, OwnPet.nickname));
  b->MessageLabel_B->SetCaption(pet_text::kBoardFee);
  b->InputField->SetVisible(false);
  PhCenterBox(*b);
  // The callbacks capture only the shared box, not this handler, which they free. If the own pet
  // has gone in the meantime, OK does nothing and the box stays open.
  b->OnOk = [b] {
    if (OwnPet.Empty()) return;
    if (g_MsgSender) g_MsgSender->SendPetCmd(10);
    b->Close();
    PetsHandle_Free();
  };
  b->OnCancel = [b] {
    b->Close();
    PetsHandle_Free();
  };
  b->ShowModal();
  // Repeated after ShowModal, so that the hiding holds whatever visibility ShowModal gives the
  // shared controls.
  b->InputField->SetVisible(false);
  b->TitleLabel->SetVisible(false);
}

void TPetsHandle::AskBoardSteed() {
  TInfoAndInputForm* b = PhBox();
  if (!b) return;
  b->TitleLabel->SetVisible(false);
  b->MessageLabel_A->SetCaption(PhWithName(pet_text::kAskBoard, g_Role ? g_Role->Steed.name : std::string()));
  b->MessageLabel_B->SetCaption("");
  b->InputField->SetVisible(false);
  PhCenterBox(*b);
  b->OnOk = [b] {
    const Tcs_Man* own = PhOwnMan();
    // The steed is checked on the own figure in the world, while the name in the question comes
    // from the role.
    if (!own || !own->WarSteed) return;
    if (g_MsgSender) g_MsgSender->SendWarMountTake(2);
    b->Close();
    PetsHandle_Free();
  };
  b->OnCancel = [b] {
    b->Close();
    PetsHandle_Free();
  };
  b->ShowModal();
  b->InputField->SetVisible(false);
  b->TitleLabel->SetVisible(false);
}

void TPetsHandle::AskAbandon() {
  TInfoAndInputForm* b = PhBox();
  if (!b) return;
  b->MessageLabel_A->SetCaption(PhWithName(pet_text::kAskAbandon, OwnPet.nickname));
  PhBoxNearWindow(*b);
  b->OnOk = [b] {
    if (g_MsgSender) g_MsgSender->SendPetCmd(9);
    b->Close();
    // The care window stays open after the request, but without its close button.
    if (g_SegaForm) g_SegaForm->CloseButton->SetVisible(false);
  };
  b->OnCancel = [b] { b->Close(); };
  b->ShowModal();
  b->TitleLabel->SetVisible(false);
  b->MessageLabel_B->SetVisible(false);
  b->InputField->SetVisible(false);
}

void TPetsHandle::AskRename() {
  TInfoAndInputForm* b = PhBox();
  if (!b) return;
  b->TitleLabel->SetCaption(pet_text::kRenameTitle);
  PhBoxNearWindow(*b);
  b->OnOk = [b] {
    std::string text = b->InputField->Text;
    if (text.empty()) return;
    // The length is in bytes and is taken before conversion: 8 bytes pass, such as four two-byte
    // characters, and 9 are refused. A refused name stays in the field for correction.
    if (text.size() >= 9) {
      PhNotice(pet_text::kNameTooLong, kPhShortNoticeMs);
      return;
    }
    // text is already a copy, so the field can be emptied for the next rename before the name is
    // sent.
    b->InputField->SetText("");
    if (Locale_IsSimplifiedChinese()) text = Big5_FromGB(text);
    if (g_MsgSender) g_MsgSender->SendPetRename(text);
    b->Close();
  };
  b->OnCancel = [b] { b->Close(); };
  b->ShowModal();
  b->TitleLabel->SetVisible(true);
  b->MessageLabel_A->SetVisible(false);
  b->MessageLabel_B->SetVisible(false);
}

// ---- Care ----

namespace {

// Opens the bag when it is hidden and brings the first item of the class range into its top row.
void PhOpenBag(int low, int high) {
  // The command runs only while the bag is missing or hidden. g_ItemForm2 is tested again
  // afterwards, as it may have been null before.
  if (g_ShortForm && !(g_ItemForm2 && g_ItemForm2->Visible)) g_ShortForm->RunCommand(kPhBagCommand);
  if (g_ItemForm2) g_ItemForm2->ShowItemsOfKind(low, high);
}

void PhMate() {
  const TPetData& p = OwnPet;
  // The conditions are tested in order, and the first that fails gives the only notice.
  if (!g_Role || g_Role->MapNo != kPhRanchMap) return PhNotice(pet_text::kMateAtRanch, kPhShortNoticeMs);
  if (p.Empty()) return PhNotice(pet_text::kNeedHorse, kPhShortNoticeMs);
  if (p.stageSex == 0 || p.stageSex == 100) return PhNotice(pet_text::kNeedMature, kPhShortNoticeMs);
  // The fatigue left before the limit must be at least 50: with a limit of 120, fatigue 70 passes
  // and 71 is refused.
  if (Pet_FatigueLimit(p.endurance) - p.fatigue < 50) return PhNotice(pet_text::kFatigueMargin, kPhShortNoticeMs);
  if (!g_Team || g_Team->LeaderNo == 0 || g_Team->MemberCount != 2) return PhNotice(pet_text::kNeedParty, kPhShortNoticeMs);
  if (static_cast<std::uint32_t>(g_Team->LeaderNo) != g_Role->CharNo) return PhNotice(pet_text::kLeaderOnly, kPhShortNoticeMs);
  for (const Tse_TeamMember* m : g_Team->Members) {
    if (!m || m->Number == 0 || m->Number == g_Team->LeaderNo) continue;
    // Only the first member other than the leader is looked at. If that partner's figure is not
    // found, the pet is not tested and the request still goes out.
    if (const Tcs_Man* member = g_ManManager ? g_ManManager->ManById(static_cast<std::uint32_t>(m->Number)) : nullptr) {
      if (!member->Pet) return PhNotice(pet_text::kMemberHorse, kPhShortNoticeMs);
      // The last three digits of the code decide: 3050 leaves 50 and is refused, 3150 leaves 150
      // and passes.
      if (member->Pet->Code % 1000 < 100) return PhNotice(pet_text::kMemberMature, kPhShortNoticeMs);
    }
    break;
  }
  if (g_MsgSender) g_MsgSender->SendHorseBreed(17, std::array<std::int64_t, 5>{});
}

}  // namespace

void TPetsHandle::PetAction(int tag) {
  const TPetData& p = OwnPet;
  const int limit = Pet_FatigueLimit(p.endurance);
  switch (tag) {
    case 0: AskRename(); break;
    case 1: {
      if (p.stageSex % 100 > 2) break;
      // The request needs fatigue below the limit and a mood of at least 6.
      if (p.fatigue < limit && p.mood > 5) {
        if (g_MsgSender) g_MsgSender->SendPetCmd(6);
        break;
      }
      if (p.fatigue == limit) PhNotice(pet_text::kTooTired, kPhNoticeMs);
      if (p.mood <= 5) PhNotice(pet_text::kTooAngry, kPhNoticeMs);
      break;
    }
    case 2: PhOpenBag(1, 4); break;
    case 3: PhOpenBag(101, 108); break;
    case 4: PhOpenBag(109, 116); break;
    case 5: PhOpenBag(201, 207); break;
    case 6:
      if (p.fatigue < limit) {
        if (g_MsgSender) g_MsgSender->SendPetCmd(5);
      } else {
        PhNotice(pet_text::kTooTired, kPhNoticeMs);
      }
      break;
    case 7: AskAbandon(); break;
    case 8:
      // Cleared before the form opens, so that a value left from an earlier use does not carry
      // over.
      FoalMode = 0;
      Pet_OpenAttributePoints();
      break;
    case 9: PhMate(); break;
    default: break;
  }
}

void Pet_OpenAttributePoints() {
  // The form does not wait for the answer; it opens with the points OwnPet holds now. Without an
  // attribute form only the request goes out.
  if (g_MsgSender) g_MsgSender->SendPetCmd(14);
  TAddPointForm* f = g_AddPointForm;
  if (!f) return;
  if (g_SegaForm) {
    f->Left = g_SegaForm->Left + 120;
    f->Top = g_SegaForm->Top + 55;
  }
  f->SetRemaining(OwnPet.points);
  for (int i = 0; i < 5; ++i) {
    // Both columns start from the same current value.
    const std::string v = std::to_string(PetAttribute(i, false));
    f->ValueLabels[static_cast<std::size_t>(i)]->SetCaption(v);
    f->TotalLabels[static_cast<std::size_t>(i)]->SetCaption(v);
  }
  f->ShowModal();
}

}  // namespace qel
