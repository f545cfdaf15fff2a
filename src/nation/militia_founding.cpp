/*
 * Checks the own character and the country form's founding fields for the five militia commands
 * and sends the matching request. Claiming sends straight away, while the other four open the one
 * shared modal prompt through Ask and leave the sending to the OK handler bound there. Founding
 * chains two prompts: the OK of the first opens the second, which takes the name and the secret
 * word. Because the prompt is shared, its OK handler and OK button mode are state that outlives a
 * step, so the handlers that send put both back with RestoreOk.
 */
#include "nation/militia_founding.h"

#include "charset/cv_code.h"
#include "common/big5_text.h"
#include "common/secret.h"
#include "gameui/modal_menu_form.h"
#include "nation/country_form.h"
#include "net/msg_sender.h"
#include "ui/anim_button.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/prompt_line.h"
#include "world/role.h"

namespace qel {

namespace militia_founding {
namespace {

// 定居地為新手城，不能成立義勇軍
constexpr const char* kBeginnersCity =
    "\xA9w\xA9~\xA6" "a\xAC\xB0\xB7s\xA4\xE2\xAB\xB0\xA1" "A\xA4\xA3\xAF\xE0\xA6\xA8\xA5\xDF\xB8q\xABi\xADx";
// The literals hold Big5 bytes. A string is split after a hex escape wherever the next character
// is itself a hex digit: "\xA7A" would be read as one oversized escape, so the A stands in a
// literal of its own. Keep these splits when editing a text, and recount its bytes if it is passed
// to Militia_JoinName, whose limits are fitted to the lengths.
constexpr const char* kSupportingShort = "\xA7" "A\xA5\xBF\xA4\xE4\xAB\xF9";        // 你正支持
constexpr const char* kFoundingOn = "\xC4w\xB2\xD5\xB8q\xABi\xADx\xA4\xA4";       // 籌組義勇軍中
constexpr const char* kNoActionPoints = "\xA7" "A\xAA\xBA\xA6\xE6\xB0\xCA\xA4O\xA4\xA3\xA8\xAC";  // 你的行動力不足
constexpr const char* kTitleTooLow =
    "\xC0Y\xBB\xCE\xA4\xA3\xA8\xAC\xA1" "A\xA4\xA3\xAF\xE0\xC4w\xB2\xD5";  // 頭銜不足，不能籌組
// 你的名聲太低，不具支持籌組義勇軍資格
constexpr const char* kFameTooLow =
    "\xA7" "A\xAA\xBA\xA6W\xC1n\xA4\xD3\xA7" "C\xA1" "A\xA4\xA3\xA8\xE3\xA4\xE4\xAB\xF9\xC4w\xB2\xD5\xB8q\xABi\xADx\xB8\xEA\xAE\xE6";
constexpr const char* kSupporting = "\xA7" "A\xA5\xBF\xA6" "b\xA4\xE4\xAB\xF9";  // 你正在支持
constexpr const char* kToFound = "\xC4w\xB2\xD5\xB8q\xABi\xADx";                 // 籌組義勇軍
// 你不是在野身份，不能擁護豪傑
constexpr const char* kNotFree =
    "\xA7" "A\xA4\xA3\xACO\xA6" "b\xB3\xA5\xA8\xAD\xA5\xF7\xA1" "A\xA4\xA3\xAF\xE0\xBE\xD6\xC5@\xBB\xA8\xB3\xC7";
constexpr const char* kFoundingYourself = "\xA7" "A\xA5\xBF\xA6" "b\xC4w\xB2\xD5\xB8q\xABi\xADx";  // 你正在籌組義勇軍
constexpr const char* kSupportCaption = "\xBE\xD6\xC5@\xC4w\xB2\xD5\xBB\xA8\xB3\xC7";             // 擁護籌組豪傑
// 輸入要推舉的豪傑姓名; 未輸入要支持的豪傑名稱
constexpr const char* kTypeFounder = "\xBF\xE9\xA4J\xADn\xB1\xC0\xC1|\xAA\xBA\xBB\xA8\xB3\xC7\xA9m\xA6W";
constexpr const char* kNoFounderTyped = "\xA5\xBC\xBF\xE9\xA4J\xADn\xA4\xE4\xAB\xF9\xAA\xBA\xBB\xA8\xB3\xC7\xA6W\xBA\xD9";
constexpr const char* kAlreadyMember = "\xA7" "A\xA4w\xACO\xB8q\xABi\xADx";  // 你已是義勇軍
constexpr const char* kMemberSuffix = "\xAA\xBA\xA6\xA8\xAD\xFB";            // 的成員
// 你確定要放棄籌組義勇軍嗎？
constexpr const char* kAskGiveUp = "\xA7" "A\xBDT\xA9w\xADn\xA9\xF1\xB1\xF3\xC4w\xB2\xD5\xB8q\xABi\xADx\xB6\xDC\xA1H";
constexpr const char* kWithdrawCaption = "\xBAM\xBEP\xA4\xE4\xAB\xF9";           // 撤銷支持
constexpr const char* kAskWithdraw = "\xA7" "A\xADn\xBAM\xBEP\xA4\xE4\xAB\xF9";  // 你要撤銷支持
constexpr const char* kQuestionMark = "\xA1H";                                   // ？
// 你現在並未支持任何豪傑籌組義勇軍
constexpr const char* kSupportingNobody =
    "\xA7" "A\xB2{\xA6" "b\xA8\xC3\xA5\xBC\xA4\xE4\xAB\xF9\xA5\xF4\xA6\xF3\xBB\xA8\xB3\xC7\xC4w\xB2\xD5\xB8q\xABi\xADx";
constexpr const char* kNoFoundingRight = "\xA7" "A\xA9|\xA5\xBC\xA8\xFA\xB1o\xC4w\xB2\xD5\xC5v";  // 你尚未取得籌組權
constexpr const char* kNoWarChest = "\xADx\xB6O\xA4\xA3\xA8\xAC\xA1" "A\xB5L\xAAk\xA6\xA8\xA5\xDF";  // 軍費不足，無法成立
constexpr const char* kRiseCaption = "\xB4\xA6\xAC\xF1\xB0_\xB8q";  // 揭竿起義
// 請輸入義勇軍名稱及設定暗號(十個英文數字以內)，暗號用於決定義勇軍的各重大事宜，請頭目務必熟記。
constexpr const char* kRiseText =
    "\xBD\xD0\xBF\xE9\xA4J\xB8q\xABi\xADx\xA6W\xBA\xD9\xA4\xCE\xB3]\xA9w\xB7t\xB8\xB9(\xA4Q\xAD\xD3\xAD^\xA4\xE5\xBC\xC6"
    "\xA6r\xA5H\xA4\xBA)\xA1" "A\xB7t\xB8\xB9\xA5\xCE\xA9\xF3\xA8M\xA9w\xB8q\xABi\xADx\xAA\xBA\xA6U\xAD\xAB\xA4j\xA8\xC6"
    "\xA9y\xA1" "A\xBD\xD0\xC0Y\xA5\xD8\xB0\xC8\xA5\xB2\xBC\xF4\xB0O\xA1" "C";
constexpr const char* kFoundCaption = "\xA6\xA8\xA5\xDF\xB8q\xABi\xADx";                  // 成立義勇軍
constexpr const char* kTypeMilitiaName = "\xBD\xD0\xBF\xE9\xA4J\xB8q\xABi\xADx\xA6W\xBA\xD9";  // 請輸入義勇軍名稱
constexpr const char* kNoSecretWord = "\xA5\xBC\xBF\xE9\xA4J\xB7t\xB8\xB9";                // 未輸入暗號
constexpr const char* kSecretWordsDiffer =
    "\xB2\xC4\xA4G\xA6\xB8\xB7t\xB8\xB9\xBF\xE9\xA4J\xA4\xA3\xB2\xC5";  // 第二次暗號輸入不符
constexpr const char* kSecretWordTooLong =
    "\xB1K\xA5O\xAA\xF8\xAB\xD7\xB6W\xB9L\xA4Q\xAD\xD3\xA6r\xA4\xB8";  // 密令長度超過十個字元
constexpr const char* kMilitiaFoundingNoFaction =
    "\xA7" "A\xA4\xA3\xAC\xB0\xA5\xF4\xA6\xF3\xB6\xD5\xA4O\xA6\xA8\xAD\xFB";  // 你不為任何勢力成員
// 因身分考量，你不能脫離該勢力。
constexpr const char* kHeadStays =
    "\xA6]\xA8\xAD\xA4\xC0\xA6\xD2\xB6q\xA1" "A\xA7" "A\xA4\xA3\xAF\xE0\xB2\xE6\xC2\xF7\xB8\xD3\xB6\xD5\xA4O\xA1" "C";
constexpr const char* kMilitiaFoundingNotInCamp =
    "\xA6" "b\xC0\xE7\xA6" "a\xB8\xCC\xA4\xA3\xA5i\xC2k\xC1\xF4";  // 在營地裡不可歸隱
constexpr const char* kLeaveCaption = "\xB2\xE6\xC2\xF7\xB6\xD5\xA4O";                           // 脫離勢力
// 歸隱後名聲減100，確定要歸隱嗎？
constexpr const char* kAskLeave = "\xC2k\xC1\xF4\xAB\xE1\xA6W\xC1n\xB4\xEE" "100\xA1" "A\xBDT\xA9w\xADn\xC2k\xC1\xF4\xB6\xDC\xA1H";

// The least action points for claiming, giving up a founding, founding and leaving; exactly 50 is
// enough. The points are compared here and not deducted.
constexpr int kActionCost = 50;
// Compared with the character's own Money; exactly 200000 passes, and nothing is deducted on this
// side.
constexpr std::int32_t kWarChest = 200000;
constexpr int kFameToSupport = 100;
// The highest title that is still refused: 5 fails and 6 is the first that may claim.
constexpr int kTitleToClaim = 5;
// Counted in bytes of the packed word, without its leading byte.
constexpr int kSecretWordLimit = 10;

// Read anew from the global at each use, so a null panel is handled by the helpers below rather
// than by every procedure.
Ti_CountryForm* Panel() { return g_CountryForm; }

// Every procedure lets the panel take militia commands again once it ends or has opened its prompt.
struct ReleasePanel {
  // Runs on each way out of a procedure, the early refusals included, so a new check can simply
  // return. After Ask it runs while the prompt is still open, so Busy does not tell whether a
  // prompt is up.
  ~ReleasePanel() {
    if (Panel()) Panel()->Busy = false;
  }
};

bool IsBeginnersCity(int city) { return city == 19 || city == 26 || city == 29; }
// Without a character this gives 0, which falls below the cost and ends in a refusal.
int MilitiaFoundingActionPoints() { return g_Role ? g_Role->ActionPoints : 0; }
// True while the panel holds the right to found; without a panel it is false, and founding is then
// refused.
bool Founding() { return Panel() && Panel()->FoundingState == Ti_CountryForm::kMayFound; }
// Returns a reference into the panel, or to a static empty string without one, so the reference is
// valid in both cases. An empty name means that nobody is supported.
const std::string& Founder() {
  static const std::string kNone;
  return Panel() ? Panel()->SupportedFounder : kNone;
}
// Empty means that the character belongs to no militia, as far as the panel knows.
const std::string& OwnMilitiaName() {
  static const std::string kNone;
  return Panel() ? Panel()->MilitiaName : kNone;
}

void MilitiaFoundingBox(const std::string& text) {
  if (g_MessageForm) g_MessageForm->ShowText(text);
}

// Opens the prompt with the procedure's OK handler and the shared cancel.
void Ask(const std::string& text, int mode, const char* caption, void (*ok)(int)) {
  // Without a prompt nothing is bound or opened, and since the sending sits in the OK handler, the
  // command then ends without a request. Callers that touch the prompt afterwards must test it
  // themselves.
  Ti_ModalMenuForm* prompt = g_ModalMenuForm;
  if (!prompt) return;
  // Both handlers are replaced before the prompt opens, so a handler left from an earlier use
  // cannot answer this question.
  prompt->BindOk(ok);
  prompt->BindCancel(&Militia_PromptCancelled);
  prompt->Open(text, mode, 0, caption ? caption : "");
}

// The prompt's own OK handler and the OK button's closing behaviour back.
void RestoreOk() {
  Ti_ModalMenuForm* prompt = g_ModalMenuForm;
  if (!prompt) return;
  // The prompt outlives the procedure that used it; a militia handler left bound would run on the
  // OK of the next user that binds none.
  prompt->BindOk([prompt](int tag) { prompt->DefaultOk(tag); });
  prompt->OkButton->SetMode(Ti_ModalMenuForm::kCloseMode);
}

}  // namespace
}  // namespace militia_founding

// The name is what gives way when the text is too long, as the callers pick total = nameRoom + the
// suffix's length. For the line about a supported founder the prefix has 8 bytes, so a room of 24
// leaves 16 for the name; a 20-byte name is cut to 16, and the 12-byte suffix fills the 36
// exactly. The other callers' limits leave 16 bytes for the name as well.
std::string Militia_JoinName(std::string_view prefix, std::string_view name, std::string_view suffix, int nameRoom,
                             int total) {
  std::string head = Big5_Cut(std::string(prefix) + std::string(name), nameRoom);
  return Big5_Cut(head + std::string(suffix), total);
}

// Sends one of two requests: a character who already holds the right sends the found request, and
// anyone else who passes the checks sends the form start.
void Militia_ClaimFoundingRight() {
  using namespace militia_founding;
  ReleasePanel release;
  if (!g_Role) return;
  // The residence of the character record (the settle page reads the own status's home city).
  if (IsBeginnersCity(g_Role->Residence)) return PromptLine_Show(kBeginnersCity);
  // Stands before the checks of action points and title, so neither is asked again of a character
  // who already has the right.
  if (Founding()) {
    if (g_MsgSender) g_MsgSender->SendMilitiaFoundRequest();
    return;
  }
  if (!Founder().empty()) return PromptLine_Show(Militia_JoinName(kSupportingShort, Founder(), kFoundingOn, 24, 36));
  if (MilitiaFoundingActionPoints() < kActionCost) return PromptLine_Show(kNoActionPoints);
  if (g_Role->Title <= kTitleToClaim) return PromptLine_Show(kTitleTooLow);
  if (g_MsgSender) g_MsgSender->SendMilitiaFormStart();
}

// Needs a reputation of at least 100, no founder supported yet, no militia and no founding of
// one's own. Action points are not checked for this command.
void Militia_SupportFounder() {
  using namespace militia_founding;
  ReleasePanel release;
  if (!g_Role) return;
  if (g_Role->Reputation < kFameToSupport) return PromptLine_Show(kFameTooLow);
  if (!Founder().empty())
    return MilitiaFoundingBox(Militia_JoinName(kSupporting, Founder(), kToFound, 26, 36));
  if (!OwnMilitiaName().empty()) return MilitiaFoundingBox(kNotFree);
  if (Founding()) return MilitiaFoundingBox(kFoundingYourself);
  Ask(kTypeFounder, 5, kSupportCaption, &Militia_SendSupport);
}

// OK handler of the support prompt; the typed name is copied out before the prompt is closed.
void Militia_SendSupport(int tag) {
  using namespace militia_founding;
  Ti_ModalMenuForm* prompt = g_ModalMenuForm;
  if (!prompt) return;
  const std::string typed = prompt->GetInputText();
  // Returns before RestoreOk, so this function stays bound as the OK handler after an empty input.
  if (typed.empty()) return PromptLine_Show(kNoFounderTyped);
  // A simplified Chinese client types GB text; converting it here means the request carries Big5
  // from either client.
  const std::string name = Locale_IsSimplifiedChinese() ? Big5_FromGB(typed) : typed;
  if (g_MsgSender) g_MsgSender->SendSupportHero(name);
  // The handler replaced the prompt's own one, so the default OK work has to be called by hand
  // once the binding is back.
  RestoreOk();
  prompt->DefaultOk(tag);
}

// Serves two cases with one command: giving up the own founding, which needs 50 action points, and
// withdrawing a support, which does not. Membership is tested first and refuses both.
void Militia_WithdrawFounding() {
  using namespace militia_founding;
  ReleasePanel release;
  if (!OwnMilitiaName().empty())
    return PromptLine_Show(Militia_JoinName(kAlreadyMember, OwnMilitiaName(), kMemberSuffix, 28, 34));
  if (Founding()) {
    if (MilitiaFoundingActionPoints() < kActionCost) return PromptLine_Show(kNoActionPoints);
    return Ask(kAskGiveUp, 4, nullptr, &Militia_ConfirmWithdraw);
  }
  if (!Founder().empty())
    return Ask(Militia_JoinName(kAskWithdraw, Founder(), kQuestionMark, 28, 30), 1, kWithdrawCaption,
               &Militia_ConfirmWithdraw);
  PromptLine_Show(kSupportingNobody);
}

// Shared by both questions of Militia_WithdrawFounding. It decides by the panel's state at the
// moment OK is pressed, not by which question was asked.
void Militia_ConfirmWithdraw(int) {
  using namespace militia_founding;
  RestoreOk();
  if (Founding()) {
    // Giving up the own founding is 11/20, withdrawing a support 11/3.
    if (g_MsgSender) g_MsgSender->SendSupportWithdraw();
    // Founding() was true, so the panel exists here. The right is dropped at once without waiting
    // for an answer, and Militia_Found refuses from then on.
    Panel()->FoundingState = 0;
  } else if (g_MsgSender) {
    g_MsgSender->SendMilitiaFormCancel();
  }
}

// Opens the first of the two founding prompts, after checking the right, the action points, a
// supported founder, a membership and the money in that order.
void Militia_Found() {
  using namespace militia_founding;
  ReleasePanel release;
  if (!g_Role) return;
  if (!Founding()) return PromptLine_Show(kNoFoundingRight);
  if (MilitiaFoundingActionPoints() < kActionCost) return PromptLine_Show(kNoActionPoints);
  if (!Founder().empty()) return PromptLine_Show(Militia_JoinName(kSupporting, Founder(), kToFound, 26, 36));
  if (!OwnMilitiaName().empty())
    return PromptLine_Show(Militia_JoinName(kAlreadyMember, OwnMilitiaName(), kMemberSuffix, 28, 34));
  if (g_Role->Money < kWarChest) return PromptLine_Show(kNoWarChest);
  Ask(kRiseText, 1, kRiseCaption, &Militia_AskFoundingDetails);
  // OK leads on to the details, so it does not close the prompt.
  if (g_ModalMenuForm) g_ModalMenuForm->OkButton->SetMode(Ti_ModalMenuForm::kPushMode);
}

// Runs as the OK handler of the first prompt and reopens the same form with the name and secret
// word fields; Ask replaces this handler with Militia_SendFounding.
void Militia_AskFoundingDetails(int) {
  using namespace militia_founding;
  Ti_ModalMenuForm* prompt = g_ModalMenuForm;
  if (!prompt) return;
  Ask({}, 7, kFoundCaption, &Militia_SendFounding);
  // The push mode lets Militia_SendFounding decide whether the prompt closes, which its retry
  // depends on.
  prompt->OkButton->SetMode(Ti_ModalMenuForm::kPushMode);
  // Whoever ends this prompt must lift the modal state again; Militia_SendFounding and
  // Militia_PromptCancelled both do.
  if (g_MenuHandler) g_MenuHandler->SetModal(true, prompt);
}

void Militia_SendFounding(int tag) {
  using namespace militia_founding;
  Ti_ModalMenuForm* prompt = g_ModalMenuForm;
  if (!prompt) return;
  if (g_MenuHandler) g_MenuHandler->SetModal(false, nullptr);
  // Done before any check, so the paths that close leave the shared prompt in its normal state;
  // the retry has to bind this function again for the same reason.
  RestoreOk();
  // Otherwise the prompt closes, whatever the outcome, and no copy of the secret word stays in it.
  const auto close = [prompt, tag] {
    prompt->Cancel(tag);
    prompt->SetVisible(false);
  };
  // A missing name closes the prompt, unlike a missing secret word, which may be typed again.
  const std::string name = prompt->GetInputText();
  if (name.empty()) {
    MilitiaFoundingBox(kTypeMilitiaName);
    return close();
  }
  // A missing or mistyped secret word empties both secret fields and leaves the prompt up, its OK
  // still founding, for the word to be typed again.
  const auto retry = [prompt](const char* text) {
    prompt->ClearSecretWords();
    prompt->BindOk(&Militia_SendFounding);
    prompt->OkButton->SetMode(Ti_ModalMenuForm::kPushMode);
    MilitiaFoundingBox(text);
  };
  // Tested before the comparison so that a word left out gets its own message.
  if (prompt->IsSecretWordEmpty()) return retry(kNoSecretWord);
  if (!prompt->SecretWordsMatch()) return retry(kSecretWordsDiffer);
  SecretText packed{prompt->PackSecretWord()};
  // The packed form has one byte in front of the word. A word of 10 bytes packs to 11 and passes;
  // one of 11 packs to 12 and is refused, which closes the prompt.
  if (packed.text.size() > static_cast<std::size_t>(kSecretWordLimit) + 1) {
    PromptLine_Show(kSecretWordTooLong);
    return close();
  }
  const std::string big5Name = Locale_IsSimplifiedChinese() ? Big5_FromGB(name) : name;
  // The view skips the leading byte and points into packed, which must therefore stay alive until
  // the send returns.
  if (g_MsgSender) g_MsgSender->SendMilitiaFound(0, big5Name, std::string_view(packed.text).substr(1));
  close();
}

void Militia_Leave() {
  using namespace militia_founding;
  ReleasePanel release;
  if (!g_Role) return;
  if (g_Role->MilitiaNo == 0) return PromptLine_Show(kMilitiaFoundingNoFaction);
  if (MilitiaFoundingActionPoints() < kActionCost) return PromptLine_Show(kNoActionPoints);
  // Post 1 may not leave, however many action points are there.
  if (g_Role->MilitiaPost == 1) return PromptLine_Show(kHeadStays);
  const int sub = MapSubScene(g_Role->MapNo);
  // Map sub-scenes 33 to 37, both ends included, count as the camp, where leaving is refused.
  if (sub >= 33 && sub <= 37) return PromptLine_Show(kMilitiaFoundingNotInCamp);
  Ask(kAskLeave, 1, kLeaveCaption, &Militia_ConfirmLeave);
}

// The own character's record is not changed here; this handler just sends the request.
void Militia_ConfirmLeave(int) {
  militia_founding::RestoreOk();
  if (g_MsgSender) g_MsgSender->SendMilitiaLeave();
}

// The cancel handler that Ask binds for all the prompts above. The modal state is lifted before
// the null check, so it does not linger if the prompt is gone.
void Militia_PromptCancelled(int tag) {
  if (g_MenuHandler) g_MenuHandler->SetModal(false, nullptr);
  if (!g_ModalMenuForm) return;
  g_ModalMenuForm->Cancel(tag);
  // Cancelling either founding prompt would otherwise leave the OK button in push mode for the
  // next user.
  g_ModalMenuForm->OkButton->SetMode(Ti_ModalMenuForm::kCloseMode);
}

}  // namespace qel
