// The prompt's own modes: each OK and cancel handler checks the input, reports problems on the
// prompt line and sends its request through the message senders; the alliance and merge
// questions of other factions.
#include <algorithm>
#include <charconv>

#include "charset/cv_code.h"
#include "common/big5_text.h"
#include "common/errors.h"
#include "common/secret.h"
#include "events/event_manager.h"
#include "events/fusion_charm_flags.h"
#include "gameui/modal_menu_form.h"
#include "gameui/modal_menu_texts.h"
#include "items/gem_count_form.h"
#include "items/item_change_form.h"
#include "nation/country_form.h"
#include "net/msg_sender.h"
#include "net/net_message.h"
#include "panels/item_form2.h"
#include "pets/sr_main_forms.h"
#include "shell/boost_charm_answer.h"
#include "trade/prize_table.h"
#include "trade/point_shop_form.h"
#include "trade/shop_carts.h"
#include "ui/anim_button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/prompt_line.h"
#include "world/role.h"
#include "world/sender_rules.h"

namespace qel {

namespace mt = modal_texts;

namespace {

constexpr int kCabinetPasswordBytes = 8;
constexpr int kMaxPackedSecretWord = 11;  // length byte + at most 10 bytes
constexpr std::uint16_t kProtectionCharm = 56606;
constexpr std::uint16_t kBoostCharm = 56605;
constexpr int kGemFusionForPlayer = 1;

std::string Trimmed(const std::string& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && static_cast<std::uint8_t>(text[first]) <= 0x20) ++first;
  while (last > first && static_cast<std::uint8_t>(text[last - 1]) <= 0x20) --last;
  return text.substr(first, last - first);
}

// A whole signed 32-bit decimal number (an optional sign, then digits only), or false.
bool ReadWholeNumber(const std::string& text, std::int32_t& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  if (begin == end) return false;
  auto [stop, ec] = std::from_chars(begin, end, out, 10);
  return ec == std::errc() && stop == end;
}

bool OnlyDigitsAndCapitals(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); });
}

// The secret order of the alliance requests: its length byte, then the bytes.
std::string LengthPrefixed(const std::string& text) {
  std::string out(1, static_cast<char>(static_cast<std::uint8_t>(text.size())));
  out += text;
  return out;
}

int CartLines(int lineCount) { return std::clamp(lineCount, 0, TPointShopFrame::kMaxKinds); }

}  // namespace

// ---- Closing step ----

void Ti_ModalMenuForm::CloseRequest(int tag) {
  BindCancel([this](int t) { Cancel(t); });
  BindOk([this](int t) { DefaultOk(t); });
  AllianceBusy = false;
  OkButton->SetMode(kCloseMode);
  Cancel(tag);
}

// ---- Mode 6: donation ----

void Ti_ModalMenuForm::OkDonation(int) {
  std::int32_t amount = 0;
  // A negative amount does not fit the unsigned field of the request: refused like a non-number.
  if (!ReadWholeNumber(GetInputText(), amount) || amount < 0) return PromptLine_Show(mt::kEnterNumber);
  if (!g_Role || amount > g_Role->Money) return PromptLine_Show(mt::kNotEnoughMoney);
  BindOk([this](int t) { DefaultOk(t); });
  if (g_MsgSender) g_MsgSender->SendDonation(amount);
}

// ---- Mode 7 with value 1: the rename the server demands ----

void Ti_ModalMenuForm::OkRenameMilitia(int) {
  EnteredName.clear();
  const std::string& typed = GetInputText();
  if (typed.empty()) return PromptLine_Show(mt::kEnterMilitiaName);
  if (g_CountryForm && typed == g_CountryForm->MilitiaName) return PromptLine_Show(mt::kNameMustDiffer);
  if (IsSecretWordEmpty()) {
    PromptLine_Show(mt::kNoSecretWord);
    return ClearSecretWords();
  }
  if (!SecretWordsMatch()) {
    PromptLine_Show(mt::kSecretWordsDiffer);
    return ClearSecretWords();
  }
  SecretText packed{PackSecretWord()};
  if (static_cast<int>(packed.text.size()) > kMaxPackedSecretWord) return PromptLine_Show(mt::kSecretWordTooLong);
  const std::string name = Locale_IsSimplifiedChinese() ? Big5_FromGB(typed) : typed;
  OkButton->SetMode(kCloseMode);
  EnteredName = name;
  if (g_MsgSender) g_MsgSender->SendMilitiaFound(1, name, std::string_view(packed.text).substr(1));
  ClearSecretWords();  // the secret word leaves no copy behind in the fields
  BindOk([this](int t) { DefaultOk(t); });
  if (g_MenuHandler) g_MenuHandler->SetModal(false, nullptr);
}

// ---- Modes 9 and 10: the coach window's secret-order requests ----

void Ti_ModalMenuForm::OkExpelFromAlliance(int) {
  if (GetInputText().empty()) return PromptLine_Show(mt::kEnterSecretOrder);
  BindCancel([this](int t) { Cancel(t); });
  BindOk([this](int t) { DefaultOk(t); });
  OkButton->SetMode(kCloseMode);
  if (ExpelTargetId != 0 && g_MsgSender) {
    SecretText order{LengthPrefixed(GetInputText())};
    g_MsgSender->SendAllianceCmd(6, 0, ExpelTargetId, order.text, sender::OwnMapIsAlliedScene());
  }
  WipeInput();
  ExpelTargetId = 0;
}

void Ti_ModalMenuForm::CancelExpelFromAlliance(int tag) {
  ExpelTargetId = 0;
  CloseRequest(tag);
}

void Ti_ModalMenuForm::OkChangeHead(int) {
  if (GetInputText().empty()) return PromptLine_Show(mt::kEnterSecretOrder);
  BindCancel([this](int t) { Cancel(t); });
  BindOk([this](int t) { DefaultOk(t); });
  OkButton->SetMode(kCloseMode);
  if (HeadCandidateId != 0 && HeadFactionId != 0 && g_MsgSender) {
    SecretText block{Tcs_MsgSender::LongToStr(HeadCandidateId) + GetInputText()};
    g_MsgSender->SendAllianceCmd(10, 2, HeadFactionId, block.text, sender::OwnMapIsAlliedScene());
  }
  WipeInput();
  HeadCandidateId = 0;
  HeadFactionId = 0;
}

void Ti_ModalMenuForm::CancelChangeHead(int tag) {
  HeadCandidateId = 0;
  HeadFactionId = 0;
  CloseRequest(tag);
}

// ---- Mode 11: historic battle ----

void Ti_ModalMenuForm::OkHistoricBattle(int tag) {
  // BattleIndex counts the list's records from 1; an index past the list sends nothing.
  if (BattleIndex > 0 && static_cast<std::size_t>(BattleIndex) <= BattleList.size()) {
    const TBattleRecord& record = BattleList[static_cast<std::size_t>(BattleIndex - 1)];
    if (record[8] != 0) {
      // The battle entry has no sender of its own: the message builder makes it for the link.
      TNetMessage(103, 4, 2).Word(record[2] | record[3] << 8).Byte(record[8]).Send();
    }
  }
  BattleIndex = 0;
  CloseRequest(tag);
}

void Ti_ModalMenuForm::CancelHistoricBattle(int tag) {
  BattleIndex = 0;
  CloseRequest(tag);
}

// ---- Mode 16: recall the militia's members ----

void Ti_ModalMenuForm::OkRecallMembers(int tag) {
  if (g_MsgSender) g_MsgSender->SendMilitiaCmd73(2, 0);
  CloseRequest(tag);
}

// ---- Modes 20, 21, 22: treasure cabinet ----

void Ti_ModalMenuForm::OkCabinetPassword(int tag) {
  if (Mode == 20) {
    SecretText password{Big5_UpperAscii(Trimmed(GetInputText()))};
    if (password.text.size() != kCabinetPasswordBytes) return PromptLine_Show(mt::kPasswordEight);
    if (!OnlyDigitsAndCapitals(password.text)) return PromptLine_Show(mt::kPasswordChars);
    if (g_MsgSender) g_MsgSender->SendCabinetCmd(1, password.text, {});
    WipeInput();  // the new password was typed into the plain field
  } else {
    SecretText password{Trimmed(SecretWordField->GetText())};
    if (password.text.size() != kCabinetPasswordBytes) return PromptLine_Show(mt::kPasswordEight);
    if (g_ok_BankFormbak) g_ok_BankFormbak->SetPassword(SecretWordField->GetText());
    if (g_Role) g_Role->CabinetState = Mode == 21 ? 2 : 1;
    if (g_MsgSender) g_MsgSender->SendCabinetCmd(3, password.text, {});
  }
  CloseRequest(tag);
}

// ---- Modes 24 and 25: war steed ----

void Ti_ModalMenuForm::OkWarMountPk(int) {
  if (g_MsgSender) g_MsgSender->SendWarMountSkill(6, 0, {});
}

void Ti_ModalMenuForm::OkWarMountRestore(int) {
  // The confirmation ends the pending reset whatever it finds: a refusal too, or the reset item
  // would be refused with "已開啟視窗" while no reset is open.
  SRResetOpen = 0;
  if (!g_Role || g_Role->Steed.level == 0) return PromptLine_Show(mt::kNeedWarSteed);
  if (g_MsgSender) g_MsgSender->SendWarMountPoints(1, 2, SRResetAttribute);
  if (g_SRMainForm01) {
    if (g_MenuHandler) g_MenuHandler->SetFocus(g_SRMainForm01, true);
    g_SRMainForm01->AttributeClick();
  }
}

void Ti_ModalMenuForm::CancelWarMountRestore(int tag) {
  SRResetOpen = 0;
  CloseRequest(tag);
}

// ---- Modes 26, 27, 28, 32: list board, bag, item exchange ----

void Ti_ModalMenuForm::OkVirtualItemBuy(int tag) {
  // Only an entry the prize table holds is sent.
  if (ListBoardBuyRow != -2 && ListBoardBuyRow >= 1 &&
      static_cast<std::size_t>(ListBoardBuyRow) <= PrizeTable.Entries.size() && g_MsgSender) {
    const TPrizeEntry& entry = PrizeTable.Entry(ListBoardBuyRow);
    g_MsgSender->SendPrizeChoice(entry[0], entry[1]);
  }
  CloseRequest(tag);
}

void Ti_ModalMenuForm::OkItemAdd(int tag) {
  if (g_ItemForm2 && !g_ItemForm2->ItemAddText.empty() && g_MsgSender) {
    g_MsgSender->SendItemAdd(g_ItemForm2->ItemAddText);
    g_MsgSender->SendItemListQuery(7);
  }
  CloseRequest(tag);
}

void Ti_ModalMenuForm::OkEventExchange(int tag) {
  if (ListBoardExchangeRow != -2 && g_MsgSender) g_MsgSender->SendWorkObjCmd9(3, ListBoardExchangeRow);
  CloseRequest(tag);
}

void Ti_ModalMenuForm::OkItemExchange(int tag) {
  if (g_ItemChangeForm && g_MsgSender)
    g_MsgSender->SendItemChoice(g_ItemChangeForm->PackageItemId, g_ItemChangeForm->ChosenEntry);
  CloseRequest(tag);
}

// ---- Modes 30 and 35: shop carts ----

void Ti_ModalMenuForm::OkPointShopBuy(int tag) {
  Shop_PurchaseAnswerCount = 0;
  if (g_okB_MainForm && g_MsgSender) {
    for (int i = 1; i <= CartLines(g_okB_MainForm->OrderCount); ++i) {
      const TPointOrder& order = g_okB_MainForm->Orders[static_cast<std::size_t>(i)];
      const std::string unit = Tcs_MsgSender::WordToStr(order.OrderCode) + Tcs_MsgSender::WordToStr(order.ItemId);
      for (int q = 0; q < order.Quantity; ++q) g_MsgSender->SendPrizeExchange(unit);
    }
  }
  CloseRequest(tag);
}

void Ti_ModalMenuForm::OkCoinShopBuy(int tag) {
  Shop_PurchaseAnswerCount = 0;
  if (g_cPhone_Form && g_MsgSender) {
    for (int i = 1; i <= CartLines(g_cPhone_Form->OrderCount); ++i) {
      const TPointOrder& order = g_cPhone_Form->Orders[static_cast<std::size_t>(i)];
      // The item number and an empty length-prefixed text.
      const std::string block = Tcs_MsgSender::WordToStr(order.ItemId) + std::string(1, '\0');
      for (int q = 0; q < order.Quantity; ++q) g_MsgSender->SendCoinShopBuy(block);
    }
  }
  CloseRequest(tag);
}

// ---- Mode 34: the protection charm of a gem fusion ----

namespace {

void ContinueFusion(bool useProtection) {
  FusionCharmFlags.ProtectionAccepted = useProtection ? 1 : 0;
  if (Tok_eventManager::HasItemCount(kBoostCharm, 1)) {
    FusionCharmFlags.BoostOffered = 1;
    FusionCharmFlags.BoostAccepted = 0;
    if (g_OKCancelForm) g_OKCancelForm->Ask(0, mt::kBoostCharmAsk, [](bool yes, int) { BoostCharmAnswer(yes); });
  } else {
    FusionCharmFlags.BoostOffered = 0;
    FusionCharmFlags.BoostAccepted = 0;
    if (g_GemCountForm && g_Role) g_GemCountForm->OpenForPlayer(kGemFusionForPlayer, g_Role->Name);
  }
}

}  // namespace

void Ti_ModalMenuForm::OkFusionCharm(int tag) {
  ContinueFusion(true);
  CloseRequest(tag);
}

void Ti_ModalMenuForm::CancelFusionCharm(int tag) {
  ContinueFusion(false);
  CloseRequest(tag);
}

// ---- Merge and alliance questions ----

void Ti_ModalMenuForm::AskMerge(std::string_view payload) { AskAllianceQuestion(payload, 2, 2, mt::kMergeCaption); }

void Ti_ModalMenuForm::AskAlliance(std::string_view payload) {
  AskAllianceQuestion(payload, 7, 3, mt::kAllianceCaption);
}

void Ti_ModalMenuForm::AskAllianceQuestion(std::string_view payload, int kind, int value, const char* caption) {
  // The name's length is the third byte; a name running past the payload is refused.
  if (payload.size() < 3) throw ReadError("alliance question without a name length");
  const std::size_t length = static_cast<std::uint8_t>(payload[2]);
  if (payload.size() < 3 + length) throw ReadError("alliance question name runs past its payload");
  const std::string name(payload.substr(3, length));
  AllianceBusy = true;
  std::string text = mt::kMergeText;
  if (const std::size_t at = text.find("&&"); at != std::string::npos) text.replace(at, 2, name);
  text.insert(0, name);
  OkButton->SetMode(kPushMode);
  const std::string captionText = caption;
  BindOk([this, kind, value, captionText](int) { AllianceSecretStep(kind, value, captionText); });
  BindCancel([this, kind, value](int tag) { AllianceRefusal(tag, kind, value, false); });
  Open(text, 3, 0, captionText);
}

void Ti_ModalMenuForm::AllianceSecretStep(int kind, int value, const std::string& caption) {
  BindOk([this, kind, value](int) { AllianceAnswer(kind, value); });
  BindCancel([this, kind, value](int tag) { AllianceRefusal(tag, kind, value, true); });
  Open(mt::kAskSecretOrder, 5, 0, caption);
}

void Ti_ModalMenuForm::AllianceAnswer(int kind, int value) {
  if (GetInputText().empty()) return PromptLine_Show(mt::kEnterSecretOrder);
  BindCancel([this](int t) { Cancel(t); });
  BindOk([this](int t) { DefaultOk(t); });
  OkButton->SetMode(kCloseMode);
  if (g_MsgSender) {
    SecretText order{LengthPrefixed(GetInputText())};
    g_MsgSender->SendAllianceCmd(kind, value, 1, order.text, sender::OwnMapIsAlliedScene());
  }
  WipeInput();
}

void Ti_ModalMenuForm::AllianceRefusal(int tag, int kind, int value, bool late) {
  BindCancel([this](int t) { Cancel(t); });
  if (late) BindOk([this](int t) { DefaultOk(t); });
  if (g_MsgSender) g_MsgSender->SendAllianceCmd(kind, value, 2, {}, sender::OwnMapIsAlliedScene());
  AllianceBusy = false;
  OkButton->SetMode(kCloseMode);
  Cancel(tag);
}

}  // namespace qel
