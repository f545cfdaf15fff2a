/*
 * Runs the sale of a pony or a war steed between two players, from the choice of the buyer to the
 * booking of the result. At most one handler per kind of animal exists; a static pointer owns it
 * and a global mirrors it. Opened reads the animal's record and builds the window; on the buyer's
 * side items and money then pass from copies of his bag and purse into the offer, which is sent
 * again after each change. The steed classes replace the record, the outgoing messages and the
 * figure, while the flow stays in the base class. Callbacks of the cursor, the question, the
 * prompts and the trade buttons carry just the steed flag and fetch the handler anew, because the
 * one that set them up may be gone. Several methods end by freeing their own handler, so nothing
 * of it may be touched after them.
 */
#include "trade/pet_trade.h"

#include <algorithm>
#include <iterator>

#include "charset/cv_code.h"
#include "common/errors.h"
#include "gamebase/obj_data.h"
#include "net/msg_sender.h"
#include "panels/item_form2.h"
#include "panels/running_form.h"
#include "panels/short_form.h"
#include "pets/sega_form.h"
#include "render/mainrole.h"
#include "trade/pet_trade_texts.h"
#include "trade/trade_button.h"
#include "trade/player_trade.h"
#include "trade/trade_texts.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/se_scroll_button.h"
#include "ui/short_msg_form.h"
#include "ui/info_and_input_form.h"
#include "ui/ui_draw.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/map_rules.h"
#include "world/role.h"

namespace qel {
namespace pt = pet_trade_text;
namespace {

constexpr std::uint8_t kAnimalTradeRefusedKinds[] = {4, 5, 7, 8, 10};
// Length of the scroll track. The thumb is 16 high, so its top runs from 62 to 62 + 150 - 16 =
// 196.
constexpr int kThumbLength = 150;

// Also null while there is no man manager, so callers need just one test before using the man.
Tcs_Man* AnimalTradeMan(std::uint32_t number) { return g_ManManager ? g_ManManager->ManById(number) : nullptr; }

void AnimalTradePrompt(std::string_view text) { PromptLine_Show(text, 0); }

// An unknown number gives an empty name, so a window label stays blank instead of the opening
// failing.
std::string ManName(std::uint32_t number) {
  const Tcs_Man* man = AnimalTradeMan(number);
  return man ? man->Name : std::string();
}

// The two trades' current handlers, owned here.
std::unique_ptr<TPetTradeHandle>& PetTradeOwner(bool steed) {
  // Returned by reference so that PetTrade_Begin can fill the pointer and PetTrade_Free can empty
  // it in place; both live until the program ends.
  static std::unique_ptr<TPetTradeHandle> pet, warSteed;
  return steed ? warSteed : pet;
}

// Moods fall into five bands of five, so 12 reads as plain. Zero, negative values and anything
// above 25 reach the last return.
const char* MoodText(int mood) {
  if (mood >= 1 && mood <= 5) return pt::kMoodAngry;
  if (mood >= 6 && mood <= 10) return pt::kMoodSad;
  if (mood >= 11 && mood <= 15) return pt::kMoodPlain;
  if (mood >= 16 && mood <= 20) return pt::kMoodGood;
  if (mood >= 21 && mood <= 25) return pt::kMoodHappy;
  return "UNknow";
}

const char* ConditionText(int condition) {
  static constexpr const char* kConditions[] = {pt::kCondNormal, pt::kCondDizzy, pt::kCondScared,
                                                pt::kCondFracture, pt::kCondBleeding, pt::kCondComa};
  // The range test guards the array: its last index is 5, and the value comes off the wire.
  return condition >= 0 && condition <= 5 ? kConditions[condition] : "unknow";
}

Twb_FixedLabel* AnimalTradeLabel(Twb_GrBasic* owner, int x, int y, int w, int alignment) {
  auto* l = new Twb_FixedLabel(owner);
  l->SetBounds(x, y, w, 20);
  l->SetTextColor(0xFFFF);
  l->SetBackColor(0);
  l->SetAlignment(alignment);
  l->SetVisible(true);
  return l;
}

}  // namespace

// ---- The handlers' lives ----

TPetTradeHandle& PetTrade_Begin(bool steed) {
  // A reference to the static pointer, not a copy: assigning to it below is what installs the new
  // handler. An existing handler is returned as it is, whatever state its trade is in.
  std::unique_ptr<TPetTradeHandle>& owner = PetTradeOwner(steed);
  if (!owner) {
    if (steed) {
      // The steed's global has the derived type while the owner holds the base type, so the raw
      // pointer is taken here, before the move leaves `made` empty.
      auto made = std::make_unique<TPetTradeHandleSR>();
      g_PetTradeHandleSR = made.get();
      owner = std::move(made);
    } else {
      owner = std::make_unique<TPetTradeHandle>();
      g_PetTradeHandle = owner.get();
    }
  }
  return *owner;
}

// A message while no trade window is open starts from a fresh handler, except while an offer's
// question waits for its answer: that handler is kept, so a second offer meanwhile finds its
// seller set and is ignored, and the answer reaches the handler that asked.
TPetTradeHandle& PetTrade_ForMessage(bool steed) {
  std::unique_ptr<TPetTradeHandle>& owner = PetTradeOwner(steed);
  // Freeing empties the very pointer `owner` refers to, and PetTrade_Begin then builds the
  // replacement. A reference to the handler kept from an earlier message may therefore dangle
  // after this call.
  if (owner && !owner->Window() && !owner->QuestionPending) PetTrade_Free(steed);
  return PetTrade_Begin(steed);
}

// The global is cleared before the handler is destroyed, so nothing run by the destructor can
// reach the dying object through it. Members that call this on their own handler must return
// without using any field or virtual method afterwards.
void PetTrade_Free(bool steed) {
  if (steed) g_PetTradeHandleSR = nullptr;
  else g_PetTradeHandle = nullptr;
  PetTradeOwner(steed).reset();
}

void PetTrade_PartnerLeft(std::uint32_t number, bool gameLeft) {
  // Each pointer is tested just before its own call, since PartnerLeft may free the handler and
  // null its global. Freeing one kind leaves the other alone.
  if (g_PetTradeHandle) g_PetTradeHandle->PartnerLeft(number, gameLeft);
  if (g_PetTradeHandleSR) g_PetTradeHandleSR->PartnerLeft(number, gameLeft);
}

bool PetTrade_Command(bool steed) {
  if (!g_Role) return false;
  // What the animal lacks is a notice that stays until clicked; the steed's level and loyalty
  // rules go to the prompt line.
  const char* notice = nullptr;
  // At most one of the two texts gets set, and the first rule that fails decides which. For a
  // steed, level 10 of the player is refused and 11 passes; loyalty 4 is refused and 5 passes,
  // which leaves 0 after the 5 points that the steed's record shows as lost by the sale.
  const char* prompt = nullptr;
  if (!steed && OwnPet.Empty()) notice = pt::kNoPet;
  else if (steed && g_Role->Steed.level == 0) notice = pt::kNeedSteed;
  else if (steed && g_Role->Riding == 3) notice = pt::kDismountFirst;
  else if (steed && g_Role->Level <= 10) prompt = pt::kLevelTooLow;
  else if (steed && g_Role->Steed.loyalty < 5) prompt = pt::kLoyaltyLow;
  if (notice) {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(notice, 0, true);
    return false;
  }
  if (prompt) {
    PromptLine_Show(prompt);
    return false;
  }
  // Begin rather than ForMessage, so a running trade keeps its handler. BeginPick then does
  // nothing, and the command still returns true.
  PetTrade_Begin(steed).BeginPick();
  return true;
}

TPetTradeHandle::~TPetTradeHandle() {
  // The window must leave the menu handler before it is freed, or the manager would be left with a
  // pointer to a dead form.
  if (window_) {
    window_->SetVisible(false);
    if (g_MenuHandler) g_MenuHandler->RemoveForm(window_.get());
    window_.reset();
  }
  // A quantity or money box left open would, on OK, call PetTrade_Begin and so create an empty
  // handler for a trade that is over.
  if (g_InfoAndInputForm && g_InfoAndInputForm->Visible) g_InfoAndInputForm->Close();
}

// ---- Choosing the buyer ----

void TPetTradeHandle::BeginPick() {
  // Without a role, a cursor or a map that allows pets there is nobody to pick, and during a trade
  // a second buyer may not be chosen.
  if (Trading || !g_Role || !Map_AllowsPets(g_Role->MapNo) || !g_Cursor) return;
  g_Cursor->SetShape(4);
  ShowPrompt(12);
  const bool steed = IsSteed();
  // The click comes later, when this handler may have been replaced, so the callback captures the
  // kind and not `this`.
  g_Cursor->BeginTargeting([steed](TObject* target) { PetTrade_Begin(steed).PickPartner(target); });
}

void TPetTradeHandle::PickPartner(TObject* target) {
  const auto* man = dynamic_cast<const Tcs_Man*>(target);
  if (!man) return;
  // The refusals are the same for both trades: a man with a steed out or a pony out cannot be
  // asked, whichever animal is on sale. The steed is tested first, so its text wins when both
  // apply.
  if (man->WarSteed || man->RideKind == 3) {
    AnimalTradePrompt(pt::kPartnerHasSteedOut);
  } else if (man->Pet || man->RideKind == 1) {
    AnimalTradePrompt(pt::kPartnerHasHorse);
  } else {
    SendCmd(1, man->CharId);
    // For the moment this holds the picked man, although he is to be the buyer. OpenTrade(1) later
    // puts the own number here and Opened stores the partner in BuyerNumber.
    SellerNumber = man->CharId;
    // The block list changes just the text shown; the invitation has already gone out above.
    ShowPrompt(g_ManOwn && g_ManOwn->IsBlocked(1, man->Name) ? 10 : 9);
  }
  if (g_Cursor) g_Cursor->SetShape(0);
}

void TPetTradeHandle::InviteDirect(std::uint32_t player) {
  // Goes through PickPartner, so the same refusals hold as for a click with the cursor. A player
  // not found in the scene is passed over without a text.
  if (Tcs_Man* man = AnimalTradeMan(player)) PickPartner(man);
}

void TPetTradeHandle::Invited(std::uint32_t seller) {
  // Numbers 80 to 500 are ignored, as is any offer during a running trade; neither gets an answer.
  if ((seller >= 80 && seller <= 500) || Trading) return;
  Tcs_Man* man = AnimalTradeMan(seller);
  // This frees the handler the method runs on, hence the immediate return.
  if (!man) return PetTrade_Free(IsSteed());
  // A seller already set means an earlier offer is still being dealt with, so a second one neither
  // replaces it nor opens another question.
  if (SellerNumber != 0 || seller == 0) return;
  SellerNumber = seller;
  // The question is put just when the trade window itself could open, as both use slot 3.
  // Otherwise the offer is refused at once and the player is told who asked and why it failed.
  if (Ui_CanOpenWindow(kQuestionSlot) && g_RunningForm) {
    const bool steed = IsSteed();
    // Pending only while the question really waits in the prompt line's queue: a refused question
    // is never answered, and a pending mark would keep this handler for every later message.
    QuestionPending = g_RunningForm->AskWithValue(
        man->Name + (steed ? pt::kWantsToSellSteed : pt::kWantsToSellPet), static_cast<std::int32_t>(seller),
        [steed](bool yes, std::int32_t n) { PetTrade_Begin(steed).AnswerInvite(yes, n); }, 0);
    return;
  }
  RefuseInvite();
  AnimalTradePrompt(man->Name + trade_text::kWantsTradeShort);
  AnimalTradePrompt(trade_text::kBusyWindows);
}

void TPetTradeHandle::AnswerInvite(bool accepted, std::int32_t seller) {
  // Cleared before anything else, so that the next message may again start from a fresh handler.
  QuestionPending = false;
  // A yes given after another trade has begun sends nothing and shows the busy text. In the other
  // cases the command goes to the number carried by the question, which holds even if the handler
  // behind SellerNumber has changed.
  if (accepted && Trading) return ShowPrompt(8);
  SendCmd(accepted ? 2 : 6, seller);
}

void TPetTradeHandle::RefuseInvite() { SendCmd(6, SellerNumber); }

// ---- Opening ----

void TPetTradeHandle::Opened(int role, std::uint32_t partner, std::uint16_t weight, std::uint8_t slots,
                             std::string& payload) {
  // The partner has to be in the scene, because OpenTrade takes his name from there.
  if (!AnimalTradeMan(partner)) {
    AnimalTradePrompt(trade_text::kGone);
    return PetTrade_Free(IsSteed());
  }
  // The trade window about to open takes window slot 3 (as the offer's question tested): that is
  // the slot asked here, so another window of that slot refuses it and an unrelated window of
  // slot 1 does not.
  if (!Ui_CanOpenWindow(kWindowSlot)) {
    AnimalTradePrompt(trade_text::kOtherWindow);
    // The refusal is sent while the handler still exists: SendCmd is virtual and picks the pet or
    // the steed message by the handler's type.
    SendCmd(6, partner);
    return PetTrade_Free(IsSteed());
  }
  // Read before any trade state is set, so a record that throws leaves Trading false and no window
  // open.
  ReadRecord(payload);
  if (role == 1) {
    SellerNumber = partner;
    // The limit and the slots are each kept twice. SlotsLeft counts down with the bookings, while
    // the values at opening tell ConfirmQuantity whether there was any room at all.
    WeightLimit = weight;
    WeightAtOpen = weight;
    SlotsLeft = slots;
    SlotsAtOpen = slots;
    OpenTrade(0);
  } else if (role == 2) {
    BuyerNumber = partner;
    OpenTrade(1);
  }
}

void TPetTradeHandle::OpenTrade(int mode) {
  // Mode 0 is the buyer and mode 1 the seller, one less than the role number in the message. The
  // own number and name go on the own side, the partner's on the other, which PartnerLeft relies
  // on.
  Trading = true;
  TradeMode = static_cast<std::uint8_t>(mode);
  const std::uint32_t own = g_Role ? g_Role->CharNo : 0;
  const std::string ownName = g_Role ? g_Role->Name : std::string();
  if (mode == 0) {
    // Items and money are booked against these copies, so the role's real bag and purse stay
    // unchanged while the offer grows. A negative purse counts as 0.
    BagCopy = g_Role ? g_Role->Bag : std::vector<TBagSlotRec>{};
    MoneyLeft = g_Role ? std::max(0, g_Role->Money) : 0;
    Offer = {};
    ItemsClosed = MoneyExhausted = false;
    BuyerNumber = own;
    BuyerName = ownName;
    SellerName = ManName(SellerNumber);
    if (g_ShortForm && !(g_ItemForm2 && g_ItemForm2->Visible)) g_ShortForm->RunCommand(kBagCommand);
  } else {
    // The seller pays nothing: these flags make PutItem and AskMoney return at once on his side.
    ItemsClosed = MoneyExhausted = true;
    SellerNumber = own;
    SellerName = ownName;
    WeightLimit = g_Role ? g_Role->MaxLoad - g_Role->Load : 0;
    BuyerName = ManName(BuyerNumber);
    if (g_Role && g_Role->Riding == 1) g_Role->Dismount();
  }
  // The assignment below destroys an earlier window, so it has to be taken out of the menu handler
  // first.
  if (window_ && g_MenuHandler) g_MenuHandler->RemoveForm(window_.get());
  window_ = MakeWindow(mode == 0);
  OfferMoney = 0;
  ShowRecord();
  window_->SellerName->SetCaption(SellerName);
  window_->BuyerName->SetCaption(BuyerName);
  ShowTotals();
  if (g_MenuHandler) {
    g_MenuHandler->AddForm(window_.get());
    g_MenuHandler->SetFocus(window_.get(), true);
  }
  // Focusing with the show flag shows it; its own slot would refuse a second show.
  if (!window_->Visible) window_->SetVisible(true);
}

void TPetTradeHandle::ShowRecord() {
  if (!window_) return;
  std::string name;
  std::int32_t figure = 0;
  // RecordLines is virtual and also fills the name and figure, so the lines, the caption and the
  // drawn animal come from one reading of the record.
  window_->SetLines(RecordLines(name, figure));
  window_->AnimalName->SetCaption(name);
  window_->FigureCode = figure;
}

std::unique_ptr<TPetTradeForm> TPetTradeHandle::MakeWindow(bool buyer) { return std::make_unique<TPetTradeForm>(*this, buyer); }

// The steed window differs from the base window just in how it draws the figure.
std::unique_ptr<TPetTradeForm> TPetTradeHandleSR::MakeWindow(bool buyer) {
  return std::make_unique<TPetTradeFormSR>(*this, buyer);
}

// ---- The records ----

void TPetTradeHandle::ReadRecord(std::string& payload) {
  // The pet record's own layout, fatigue then mood, as every pet message carries it.
  Pet = Pet_ReadWire(payload);  // a record that ends early is a RangeError
  // The breed's name stands in for a missing nickname. It stays in the record, so a buyer's OwnPet
  // later receives it too.
  if (Pet.nickname.empty()) Pet_NameByKey(Pet.key, Pet.nickname);
}

void TPetTradeHandleSR::ReadRecord(std::string& payload) {
  // Starts from an empty record so that no value of an earlier reading can remain.
  Steed = Tmo_SRData{};
  SRData_Read(payload, Steed);
}

std::vector<std::string> TPetTradeHandle::RecordLines(std::string& name, std::int32_t& figure) const {
  std::string breed;
  Pet_NameByKey(Pet.key, breed);
  name = Pet.nickname.empty() ? breed : Pet.nickname;
  figure = Pet.key;
  // The stage sits in the last two decimal digits: 201 gives stage 1, which reads as mature.
  const int stage = Pet.stageSex % 100;
  const auto of100 = [](int v) { return std::to_string(v) + "/100"; };
  // Sixteen lines in display order. The window shows eight, so the first shown line runs from 0 to
  // 8.
  return {std::string(pt::kBreed) + breed,
          std::string(pt::kAge) + (Pet.age == 0 ? std::string(pt::kNewborn) : std::to_string(Pet.age)),
          std::string(pt::kState) + (stage == 0 ? pt::kInfant : (stage == 1 || stage == 2) ? pt::kMature : pt::kUnknown),
          pt::kExcellence + std::to_string(Pet.excellence),
          pt::kGrowth + std::to_string(Pet.growth),
          pt::kLife + std::to_string(Pet.life),
          pt::kLearning + std::to_string(Pet.learning),
          pt::kBurst + std::to_string(Pet.burst),
          pt::kRunning + std::to_string(Pet.running),
          pt::kEndurance + std::to_string(Pet.endurance),
          pt::kStamina + std::to_string(Pet.stamina),
          pt::kSatiety + of100(Pet.satiety),
          pt::kIntimacy + of100(Pet.intimacy),
          pt::kFatigue + of100(Pet.fatigue),
          std::string(pt::kMood) + MoodText(Pet.mood),
          std::string(pt::kCondition) + ConditionText(Pet.condition)};
}

std::vector<std::string> TPetTradeHandleSR::RecordLines(std::string& name, std::int32_t& figure) const {
  const Tmo_SRData& s = Steed;
  name = s.name.empty() ? pt::kNoName : s.name;
  // Turns the level into the figure's last digit: 0 to 3 in steps of 25 levels below 85, 4 from 85
  // and 5 from 95. Kind 2, variant 3, level 90 gives 2000 + 30 + 100 / 25 = 2034.
  const int staged = s.level >= 95 ? 125 : s.level >= 85 ? 100 : s.level;
  figure = s.kind * 1000 + s.variant * 10 + staged / 25;
  const auto pair = [](int a, int b, const char* sep) { return std::to_string(a) + sep + std::to_string(b); };
  // The speed is worked out here with whole divisions: level 90 with an agility bonus of 7 gives 9
  // + 5 + 3 = 17.
  return {pt::kLoyaltyBefore + std::to_string(s.loyalty),
          pt::kLoyaltyAfter + std::to_string(int{s.loyalty} - 5),
          pt::kLevel + std::to_string(s.level),
          pt::kHp + pair(s.hp, s.hpMax, "/"),
          pt::kSpirit + pair(s.mp, s.mpMax, "/"),
          pt::kStaminaSteed + pair(s.sp, s.spMax, "/"),
          pt::kSpeed + std::to_string(s.level / 10 + 5 + s.beastAgilityBonus / 2),
          pt::kBeastPower + pair(s.beastPower, s.beastPowerBonus, "+"),
          pt::kBeastBody + pair(s.beastBody, s.beastBodyBonus, "+"),
          pt::kBeastSpirit + pair(s.beastSpirit, s.beastSpiritBonus, "+"),
          pt::kBeastAgility + pair(s.beastAgility, s.beastAgilityBonus, "+")};
}

// ---- The messages out ----

void TPetTradeHandle::SendCmd(int kind, std::int64_t player) const {
  // The kinds used here are 1 to invite, 2 to accept, 4 to confirm, 5 to cancel and 6 to refuse or
  // break off.
  if (g_MsgSender) g_MsgSender->SendPetTradeCmd(kind, player);
}

void TPetTradeHandleSR::SendCmd(int kind, std::int64_t player) const {
  if (g_MsgSender) g_MsgSender->SendWarMountTradeCmd(kind, player);
}

void TPetTradeHandle::SendOffer() const {
  // Sends the total money and all eight entries each time, not just the latest change.
  if (g_MsgSender) g_MsgSender->SendPetTradeOffer(OfferMoney, Offer);
}

void TPetTradeHandleSR::SendOffer() const {
  if (g_MsgSender) g_MsgSender->SendSteedTradeOffer(OfferMoney, Offer);
}

// ---- The buyer's offer ----

void TPetTradeHandle::PutItem(int bagIndex) {
  // Just the buyer may put items, and the index is checked against the copied bag, not the live
  // one.
  if (!Trading || TradeMode != 0 || ItemsClosed || bagIndex < 0 || bagIndex >= static_cast<int>(BagCopy.size())) return;
  const TBagSlotRec& slot = BagCopy[static_cast<std::size_t>(bagIndex)];
  if (!TradeOffer_Admits(slot, kAnimalTradeRefusedKinds, Offer)) return;
  const int entry = TradeOffer_FindEntry(Offer, slot, kMaxPut);
  if (entry < 0) return;
  // Entry, bag index and count are kept in fields because a stack's booking is finished later,
  // from the prompt's OK.
  PendingEntry = static_cast<std::uint32_t>(entry);
  PendingBagIndex = bagIndex;
  // The entry gets the item before the quantity is known. ConfirmQuantity adds the count, or takes
  // the entry back through ClearPending when the booking fails.
  TradeOffer_Fill(Offer[static_cast<std::size_t>(entry)], slot);
  PendingCount = static_cast<std::uint16_t>(std::clamp(slot.Count, 0, 0xFFFF));
  if (PendingCount == 0) return;
  if (PendingCount > 1) return AskQuantity();
  // A single piece needs no question and is booked at once.
  ConfirmQuantity(1);
}

void TPetTradeHandle::AskQuantity() {
  if (!window_ || PendingBagIndex < 0 || PendingBagIndex >= static_cast<int>(BagCopy.size())) return;
  const TBagSlotRec& slot = BagCopy[static_cast<std::size_t>(PendingBagIndex)];
  const bool steed = IsSteed();
  TInfoAndInputForm* box =
      TradePrompt_Open(*window_, trade_text::kQuantityTitle, "< 1~" + std::to_string(slot.Count) + " >", [steed] {
        std::int64_t v = 0;
        // Checks just the general range of 1 to 500. With 30 pieces in the slot, 40 passes here
        // and is turned down by ConfirmQuantity, which knows the pending count.
        if (!TradePrompt_Number(v) || v < 1 || v > kMaxPut) return TradePrompt_ClearField();
        PetTrade_Begin(steed).ConfirmQuantity(static_cast<int>(v));
      });
  if (!box) return;
  box->MessageLabel_B->SetCaption(std::string(trade_text::kUnitWeight) + std::to_string(slot.UnitWeight));
  // Shown explicitly because AskMoney hides this label, and for a penniless buyer the field and
  // the OK button as well.
  box->InputField->SetVisible(true);
  box->BtnOk->SetVisible(true);
  box->MessageLabel_B->SetVisible(true);
}

// The remainder keeps the index within the eight entries whatever PendingEntry holds.
void TPetTradeHandle::ClearPending() { Offer[PendingEntry % kEntries] = {}; }

void TPetTradeHandle::ConfirmQuantity(int value) {
  // Also stops an OK that reaches a newly made handler: Trading is false there and the copied bag
  // is empty.
  if (!Trading || PendingBagIndex < 0 || PendingBagIndex >= static_cast<int>(BagCopy.size())) return;
  if (SlotsAtOpen == 0 || WeightAtOpen == 0) {
    // The prompt stays; a single piece, put without one, leaves no entry behind.
    AnimalTradePrompt(SlotsAtOpen == 0 ? pt::kSlotsFullNoPut : pt::kLoadFullNoPut);
    if (PendingCount <= 1) ClearPending();
    return;
  }
  if (value < 1 || value > kMaxPut) return TradePrompt_ClearField();
  TBagSlotRec& slot = BagCopy[static_cast<std::size_t>(PendingBagIndex)];
  TTradeOfferItem& e = Offer[PendingEntry % kEntries];
  // Computed in 64 bits so that a large unit weight times the quantity cannot overflow before the
  // test. With a limit of 100 and 40 already offered, four pieces of weight 15 come to exactly 100
  // and pass; five come to 115 and do not.
  const std::int64_t d = std::int64_t{slot.UnitWeight} * value;
  // Too many or too heavy: the entry is given up, and with it the prompt, so that a second OK
  // cannot book into the emptied entry.
  if (value > PendingCount || OfferWeight + d > WeightLimit) {
    ClearPending();
    return TradePrompt_Close();
  }
  OfferWeight = static_cast<std::uint16_t>(std::min<std::int64_t>(OfferWeight + d, 0xFFFF));
  // Each booking costs one slot, whatever its quantity.
  --SlotsLeft;
  e.Count = static_cast<std::uint16_t>(std::min<int>(e.Count + value, 0xFFFF));
  // Changes just the copied slot, so a later put from it offers the rest: 30 pieces less 12 leaves
  // 18.
  slot.Count = PendingCount - value;
  if (WeightLimit - OfferWeight <= 0) AnimalTradePrompt(pt::kLoadFullNoMore);
  if (SlotsLeft <= 0) AnimalTradePrompt(pt::kSlotsFullNoMore);
  ItemsClosed = SlotsLeft <= 0;
  TradePrompt_Close();
  const int i = static_cast<int>(PendingEntry % kEntries);
  // A single piece is shown and reserved as 1, a stack with its numbers: the icon shows the
  // entry's whole count, while the bag reserves just what this booking added.
  if (e.Kind == 1) {
    if (window_) window_->ShowIcon(i, e.ItemId, e.ItemBytes[0], e.ItemBytes[1], e.ItemBytes[2], 1);
    if (g_ManOwn) g_ManOwn->ReserveQuantity(PendingBagIndex, 1);
  } else if (e.Kind == 2) {
    if (window_) window_->ShowIcon(i, e.ItemId, e.ItemBytes[0], e.ItemBytes[1], e.ItemBytes[2], e.Count);
    if (g_ManOwn) g_ManOwn->ReserveQuantity(PendingBagIndex, value);
  } else {
    ShowPrompt(7);
  }
  // Sent after the entry and the weight are updated, so the message carries the finished booking.
  SendOffer();
  ShowTotals();
}

void TPetTradeHandle::AskMoney() {
  // MoneyExhausted is true from the start on the seller's side, so his money button has no effect.
  if (MoneyExhausted || !window_) return;
  // A buyer with nothing left still gets the box, but with a text in place of the range and
  // without field or OK button.
  const bool penniless = MoneyLeft <= 0;
  // One entry is capped at 20000000: a purse of 35000000 shows that cap as the upper bound, and
  // the rest can follow in a further entry.
  const std::int64_t most = std::min<std::int64_t>(MoneyLeft, kMaxMoneyEntry);
  const bool steed = IsSteed();
  TInfoAndInputForm* box = TradePrompt_Open(
      *window_, trade_text::kMoneyTitle,
      penniless ? std::string(pt::kNoMoneyAtAll) : "\xA1m 1~" + std::to_string(most) + " \xA1n",  // 《 1~n 》
      [steed] {
        std::int64_t v = 0;
        if (!TradePrompt_Number(v)) return TradePrompt_ClearField();
        PetTrade_Begin(steed).ConfirmMoney(v);
      });
  if (!box) return;
  box->InputField->SetVisible(!penniless);
  box->BtnOk->SetVisible(!penniless);
  box->MessageLabel_B->SetVisible(false);
}

void TPetTradeHandle::ConfirmMoney(std::int64_t value) {
  if (TradeMode != 0) return;
  // MoneyLeft is 0 in a newly made handler, so a late OK books nothing there. The cap is tested
  // second, so its text appears just to a buyer who could really pay the sum.
  if (value <= 0 || value > MoneyLeft) {
    TradePrompt_ClearField();
  } else if (value > kMaxMoneyEntry) {
    TradePrompt_ClearField();
    AnimalTradePrompt(trade_text::kMoneyCap);
  } else {
    // Entries add up: of 1000, first 500 and then 300 give an offer of 800 with 200 left. The two
    // always sum to the purse at opening, so the offer cannot exceed the range of its type.
    OfferMoney += static_cast<std::int32_t>(value);
    SendOffer();
    MoneyLeft -= static_cast<std::int32_t>(value);
    TradePrompt_Close();
    ItemsClosed = false;
    MoneyExhausted = MoneyLeft == 0;
  }
  ShowTotals();
}

// ---- The seller's view ----

void TPetTradeHandle::PartnerPutPiece(int entry, std::uint16_t id, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4) {
  // The entry number comes from outside, so it is checked before it indexes the array.
  if (entry < 0 || entry >= kEntries) throw RangeError("a trade offer of more than 8 entries");
  // Replaces the whole entry, while the weight below is added to the running sum.
  Offer[static_cast<std::size_t>(entry)] = {id, 1, TTradeOfferItem::kSingle, {b2, b3, b4}};
  if (window_) window_->ShowIcon(entry, id, b2, b3, b4, 1);
  OfferWeight = static_cast<std::uint16_t>(std::min(OfferWeight + ObjData_GetWeight(id), 0xFFFF));
}

void TPetTradeHandle::PartnerPutStack(int entry, std::uint16_t id, std::uint16_t count) {
  if (entry < 0 || entry >= kEntries) throw RangeError("a trade offer of more than 8 entries");
  Offer[static_cast<std::size_t>(entry)] = {id, count, TTradeOfferItem::kStack, {0, 0, 0}};
  if (window_) window_->ShowIcon(entry, id, 0, 0, 0, count);
  // The stack's weight is its count times the unit weight; the sum stops at 65535, the most the
  // field can hold.
  OfferWeight = static_cast<std::uint16_t>(std::min(OfferWeight + count * ObjData_GetWeight(id), 0xFFFF));
}

// On the seller's side this must follow the last entry of an offer, not each one: it ends by
// setting the weight back to 0, so a second call in a row would show an empty load.
void TPetTradeHandle::ShowTotals() {
  if (window_) {
    window_->WeightLeft->SetCaption(std::to_string(WeightLimit - OfferWeight));
    window_->OfferWeight->SetCaption(std::to_string(OfferWeight));
    window_->OfferMoney->SetCaption(std::to_string(OfferMoney));
  }
  // The seller sums each offer afresh.
  if (TradeMode == 1) OfferWeight = 0;
}

// ---- The end ----

void TPetTradeHandle::SendConfirm() {
  SendCmd(4, 0);
  // With the button gone, the window cannot send a second confirmation.
  if (window_) window_->ConfirmButton->SetVisible(false);
}

// Just sends the wish to cancel; the trade state and the window stay as they are here.
void TPetTradeHandle::SendCancel() { SendCmd(5, 0); }

bool TPetTradeHandle::PartnerLeft(std::uint32_t number, bool gameLeft) {
  // The partner is the other side: the seller for the buyer, the buyer for the seller (the own
  // number stands on the own side).
  const std::uint32_t partner = TradeMode == 0 ? SellerNumber : BuyerNumber;
  // Without an open window there is no trade to break off, so a man who was merely invited does
  // not count as a partner.
  if (!window_ || number != partner) return false;
  // The message has to go before the handler is freed. The text after that uses the arguments
  // alone.
  if (Trading) SendCmd(6, number);
  PetTrade_Free(IsSteed());
  AnimalTradePrompt(gameLeft ? trade_text::kLeftGame : trade_text::kLeftScene);
  return true;
}

std::string TPetTradeHandle::BoughtAnimal(std::string& payload) {
  if (payload.size() < 2) throw ReadError("the bought pet's kind is cut short");
  // Low byte first: bytes 0x34 0x12 give 0x1234. They are then removed so that the payload starts
  // at what follows.
  const auto key = static_cast<std::uint16_t>(static_cast<std::uint8_t>(payload[0]) | static_cast<std::uint8_t>(payload[1]) << 8);
  payload.erase(0, 2);
  std::string name;
  Pet_NameByKey(key, name);
  // The message brings just the kind, which serves for the text; the pet itself is the record read
  // at opening.
  OwnPet = Pet;
  if (g_Role) g_Role->SetCurrentPet(Pet.key);
  return name;
}

std::string TPetTradeHandleSR::BoughtAnimal(std::string& payload) {
  // The record is read into a local and used for its name alone.
  Tmo_SRData bought;
  SRData_Read(payload, bought);
  return bought.name;
}

void TPetTradeHandle::Finished(int result, std::string& payload) {
  if (result == 1) {
    ShowPrompt(5, BoughtAnimal(payload));
  } else if (result == 2) {
    if (payload.size() < 4) throw ReadError("the trade's new money is cut short");
    std::uint32_t raw = 0;
    // Puts the amount together from the lowest byte up: E8 03 00 00 gives 1000.
    for (int k = 0; k < 4; ++k) raw |= std::uint32_t{static_cast<std::uint8_t>(payload[static_cast<std::size_t>(k)])} << (8 * k);
    payload.erase(0, 4);
    // Values from 0x80000000 up would turn negative in the signed money field.
    if (raw > 0x7FFFFFFFu) throw RangeError("the trade's new money does not fit");
    const auto money = static_cast<std::int32_t>(raw);
    const std::int64_t own = g_Role ? g_Role->Money : 0;
    // The message carries the new total, so the gain is the difference from the old purse: 1500
    // after 1000 shows 500. It has to be worked out before Money is overwritten below.
    ShowPrompt(6, std::to_string(money - own));
    if (!IsSteed()) {
      OwnPet = TPetData{};
      if (g_Role) g_Role->SetCurrentPet(0);
    }
    if (g_Role) g_Role->Money = money;
  }
  // Reached for every result that does not throw, so one that is neither 1 nor 2 ends the trade
  // without a text. The handler is gone afterwards.
  EndTrade();
}

void TPetTradeHandle::EndTrade() {
  if (g_ManOwn) g_ManOwn->RefreshEquipment();
  Trading = false;
  // Comes last because it destroys the object this method runs on.
  PetTrade_Free(IsSteed());
}

void TPetTradeHandle::ShowPrompt(int n, const std::string& text) {
  // The kind of animal picks between two wordings where they differ. A number without a case shows
  // nothing.
  const bool s = IsSteed();
  switch (n) {
    case 0: return AnimalTradePrompt(s ? pt::kHasSteed : pt::kHasPet);
    case 1: return AnimalTradePrompt(s ? pt::kSteedNotTradable : pt::kPetNotTradable);
    case 2: return AnimalTradePrompt(s ? pt::kSteedsFull : pt::kPetsFull);
    case 3: return AnimalTradePrompt(pt::kPlayerCancel);
    case 4: return AnimalTradePrompt(pt::kServerCancel);
    case 5: return AnimalTradePrompt(pt::kBought + text);
    case 6: return AnimalTradePrompt((s ? pt::kSoldSteed : pt::kSoldPet) + text);
    case 7: return AnimalTradePrompt(pt::kNoStackMode);
    case 8: return AnimalTradePrompt(s ? pt::kBusySteed : pt::kBusyPet);
    case 9: return AnimalTradePrompt(pt::kChosenWait);
    case 10: return AnimalTradePrompt(trade_text::kPartnerBlocked);
    case 11: return AnimalTradePrompt(text + (s ? pt::kRefusesSteed : pt::kRefusesPet));
    case 12: return AnimalTradePrompt(s ? pt::kChooseSteed : pt::kChoosePet);
    case 13: return AnimalTradePrompt(pt::kPartnerConfirmedWait);
    case 14: return AnimalTradePrompt(pt::kSteedCarries);
    case 15: return AnimalTradePrompt(pt::kPartnerLevel);
    case 16: return AnimalTradePrompt(pt::kPartnerMoneyRoom);
    default: return;
  }
}

// ---- The window ----

TPetTradeForm::TPetTradeForm(TPetTradeHandle& handle, bool buyer) : Handle(handle) {
  SetBorder(0);
  Left = 190;
  Top = 100;
  SetWidth(442);
  SetHeight(402);
  SetWindowSlot(TPetTradeHandle::kWindowSlot);
  backPic_ = Ui_FindPicId("petTradeForm");
  // In other locales both patch ids keep their initial -1.
  if (Locale_IsSimplifiedChinese()) {
    patch2_ = Ui_FindPicId("TradePatch2");
    patch1_ = Ui_FindPicId("TradePatch1");
  }
  const bool steed = handle.IsSteed();
  for (int i = 0; i < 8; ++i) {
    TItemImage* icon = nullptr;
    if (buyer) icon = steed ? new TPetTradeImageASR(this) : new TPetTradeImageA(this);
    else icon = steed ? new TPetTradeImageBSR(this) : new TPetTradeImageB(this);
    // Two rows of four, 34 apart: icon 5 lands at x 186 + 34 = 220 and y 266 + 34 = 300.
    icon->SetBounds(186 + 34 * (i % 4), 266 + 34 * (i / 4), 32, 32);
    icon->Tag = i;
    icon->SetVisible(true);
    icon->SetEnabled(true);
    Icons[static_cast<std::size_t>(i)] = icon;
  }
  CancelButton = Ui_NewPicButton(this, 356, 349, 56, 28, "btn_NO2");
  // The buttons look the handler up by kind when clicked, like the prompts.
  CancelButton->OnClick = [steed] { PetTrade_Begin(steed).SendCancel(); };
  ConfirmButton = Ui_NewPicButton(this, 356, 315, 56, 28, "btn_Yes2");
  ConfirmButton->OnClick = [steed] { PetTrade_Begin(steed).SendConfirm(); };
  MoneyButton = Ui_NewPicButton(this, 185, 344, 20, 20, "btn_Cash");
  MoneyButton->OnClick = [steed] { PetTrade_Begin(steed).AskMoney(); };
  RecordList = new Ti_Memo(this);
  RecordList->SetBounds(236, 49, 153, 150);
  RecordList->SetLineWidth(0);
  RecordList->VisibleRows = kLinesShown - 1;
  RecordList->SetTextColor(0x0841);
  RecordList->SetVisible(true);
  RecordList->SetEnabled(true);
  // The list's own bar: its end caps and middle drawn over the track from the arrows down.
  Thumb = new TSe_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetBounds(395, kThumbLow, 7, 16);
  Thumb->SetWidth(7);
  Thumb->SetHeight(16);
  Thumb->TrackLength = kThumbLength;
  Thumb->SetMinPos(kThumbLow);
  // The thumb's own height is taken off, so its lower edge stops at the end of the track.
  Thumb->SetMaxPos(kThumbLow + kThumbLength - 16);
  Thumb->OnMove = [this] { ThumbMoved(); };
  // The wheel moves the first shown line wherever it turns over the list: over the bar, whose thumb
  // takes the mouse along its whole track, and over the record itself, which scrolls its own lines.
  Thumb->OnWheelDown = [this] { ScrollLines(1); };
  Thumb->OnWheelUp = [this] { ScrollLines(-1); };
  // The list has already moved its own first line by then, so the window copies it instead of
  // scrolling a second time.
  RecordList->OnScrollDown = [this] { FollowRecordList(); };
  RecordList->OnScrollUp = [this] { FollowRecordList(); };
  UpArrow = Ui_NewPicButton(this, 393, 52, 10, 10, "cb54");
  UpArrow->OnClick = [this] { ScrollLines(-1); };
  DownArrow = Ui_NewPicButton(this, 393, 212, 10, 10, "cb44");
  DownArrow->OnClick = [this] { ScrollLines(1); };
  AnimalName = AnimalTradeLabel(this, 92, 54, 80, 1);
  // Stands until ShowRecord sets the animal's name.
  AnimalName->SetCaption(steed ? pt::kSteed : pt::kPony);
  SellerName = AnimalTradeLabel(this, 60, 20, 130, 1);
  BuyerName = AnimalTradeLabel(this, 45, 267, 130, 1);
  OfferMoney = AnimalTradeLabel(this, 215, 343, 130, 1);
  WeightLeft = AnimalTradeLabel(this, 138, 209, 56, 2);
  OfferWeight = AnimalTradeLabel(this, 121, 345, 56, 1);
  SetVisible(false);
}

void TPetTradeForm::SetLines(const std::vector<std::string>& lines) {
  Lines = lines;
  // The memo lays its lines out from its whole text on every frame: the record goes in as that
  // text, one line a carriage return.
  std::string text;
  for (const std::string& line : lines) {
    // The break goes between lines and not after the last, so the memo gets no empty line at the
    // end.
    if (!text.empty()) text += '\r';
    text += line;
  }
  RecordList->SetText(text, 0);
  // The window and the memo each keep a first line; both go back to the top together, and the
  // thumb follows.
  FirstLine = 0;
  RecordList->FirstLine = 0;
  PlaceThumb();
}

void TPetTradeForm::ScrollLines(int step) {
  const int count = static_cast<int>(Lines.size());
  // Just the sign of the step counts, one line per call. The last start is the line count less
  // eight: 8 for a pet's sixteen lines, 3 for a steed's eleven. With eight lines or fewer nothing
  // scrolls.
  if (step < 0 && FirstLine > 0) --FirstLine;
  if (step > 0 && FirstLine < count - kLinesShown) ++FirstLine;
  RecordList->FirstLine = FirstLine;
  PlaceThumb();
}

void TPetTradeForm::FollowRecordList() {
  FirstLine = RecordList->FirstLine;
  PlaceThumb();
}

void TPetTradeForm::PlaceThumb() {
  const int span = static_cast<int>(Lines.size()) - kLinesShown;
  // Spreads the thumb's travel over the possible starts: with sixteen lines, start 4 gives 62 +
  // 134 * 4 / 8 = 129. A list that fits keeps the thumb at the top, which also avoids a division
  // by zero.
  Thumb->Top = span > 0 ? Thumb->MinPos + (Thumb->MaxPos - Thumb->MinPos) * FirstLine / span : Thumb->MinPos;
}

void TPetTradeForm::ThumbMoved() {
  const int span = static_cast<int>(Lines.size()) - kLinesShown;
  // Nothing to scroll or no travel: the thumb is put back where it belongs, and the division below
  // is avoided.
  if (span <= 0 || Thumb->MaxPos <= Thumb->MinPos) return PlaceThumb();
  const int range = Thumb->MaxPos - Thumb->MinPos;
  // The reverse of PlaceThumb, rounded to the nearest line by adding half the range: top 130 gives
  // (8 * 68 + 67) / 134 = 4. The thumb is not placed again, so it stays where the mouse has
  // dragged it.
  FirstLine = std::clamp((span * (Thumb->Top - Thumb->MinPos) + range / 2) / range, 0, span);
  RecordList->FirstLine = FirstLine;
}

void TPetTradeForm::ShowIcon(int i, std::uint16_t id, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4,
                             std::uint32_t count) {
  if (i < 0 || i >= 8) return;
  Icons[static_cast<std::size_t>(i)]->SetItem(id, b2, b3, b4, count, true);
}

void TPetTradeForm::DrawFigure() {
  ExtraLayer = 0;
  const std::int32_t code = FigureCode;
  // A code of 0 or less, as before any record is shown, draws nothing. Codes below 100, codes 620
  // to 629 and the rest each have their own offset in the window.
  if (code <= 0) return;
  if (code < 100) return Pets_DrawPonyFigure(this, Left + 120, Top + 150, code, false);
  if (code / 10 == 62) return Pets_DrawPonyFigure(this, Left + 153, Top + 169, code, true);
  Pets_DrawPonyFigure(this, Left + 130, Top + 158, code, true);
}

void TPetTradeFormSR::DrawFigure() { Pets_DrawSteedFigure(this, Left, Top, FigureCode); }

void TPetTradeForm::Draw() {
  // Drawn from back to front: the background, the two patches over it, then the animal.
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  Ui_DrawPic(patch2_, Left + 64, Top + 209, true, 31);
  Ui_DrawPic(patch1_, Left + 44, Top + 346, true, 31);
  DrawFigure();
}

void TPetTradeForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  if (Dragging) {
    FollowMouse(handler);
    int l = Left, t = Top;
    const int w = Width, h = Height;
    // Pulls a dragged window to fixed places when it comes within 20 pixels of them. At width 442,
    // a left edge from 339 to 377 becomes 358, so the right edge meets 800. The steps run in order
    // on the changed value, so later ones see what earlier ones set.
    if (-20 < l + 238 && l + 238 < 20) l = -238;
    if (-20 < l && l < 20) l = 0;
    if (l + w < 20) l = 10 - w;
    if (780 < l + w - 200 && l + w - 200 < 820) l = 1000 - w;
    if (780 < l + w && l + w < 820) l = 800 - w;
    if (l > 770) l = 790;
    if (t < 20) t = 0;
    // Keeps the lower edge on a screen 600 high: at height 402, any top above 178 becomes 198.
    if (t > 600 - h - 20) t = 600 - h;
    Left = l;
    Top = t;
  }
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

void TPetTradeForm::DoMouseWheelDown(int, Twb_Point, bool& handled) {
  ScrollLines(1);
  // Set even when the list is already at its end and did not move.
  handled = true;
}

void TPetTradeForm::DoMouseWheelUp(int, Twb_Point, bool& handled) {
  ScrollLines(-1);
  handled = true;
}

}  // namespace qel
