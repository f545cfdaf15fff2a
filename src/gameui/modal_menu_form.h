#pragma once
// The one shared question window of the game stage. A caller opens it with Open(text, mode,
// value, caption); the mode chooses one of four layouts (small, memo, strip, cart), which input
// fields show, where the focus goes and whether the prompt is modal. In the generic modes (1, 3,
// 4, 5, 8, 14, 15 and 7 with value 0 or 2) the caller binds its own OK (and sometimes cancel)
// handler and reads the input; the prompt's own modes bind the handlers below, which check the
// input, report problems on the prompt line and send the matching request.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/mobile_form.h"

namespace qel {

class Ti_AnimButton;
class Ti_Memo;
class Twb_Editor;
class Twb_FixedLabel;
class Twb_PasswdEditor;

// --- Request slots: filled by the opening window before Open, read and cleared by the handlers.
// An alliance or merge question is open (the coach window ignores its list meanwhile).
inline bool AllianceBusy = false;
inline std::uint32_t ExpelTargetId = 0;    // mode 9: faction to expel (0..65535; 0 = none)
// The legion number (its place in the legion list) of the last legion chosen for expelling; kept
// after the request for the line that announces the expulsion.
inline std::uint32_t ExpelTargetPosition = 0;
// The militia the last alliance was asked with; the success answer announces it and clears it.
inline std::string AllianceAskedName;
inline std::uint32_t HeadFactionId = 0;    // mode 10: faction whose head changes (0 = none)
inline std::uint32_t HeadCandidateId = 0;  // mode 10: the new head (0 = none)
inline std::int32_t BattleIndex = 0;       // mode 11: entry of BattleList, 1 = first; <= 0 none
// Historic battles: bytes 2..3 instance number, 4..5 battle number (low byte first), byte 8 the
// row's side (0 preparing, 1 attack, 2 defence, 3 full).
using TBattleRecord = std::array<std::uint8_t, 9>;
inline std::vector<TBattleRecord> BattleList;
inline std::int32_t ListBoardBuyRow = -2;       // mode 26: entry of PrizeTable; -2 = none
inline std::int32_t ListBoardExchangeRow = -2;  // mode 28: entry 1..11; -2 = none

class Ti_ModalMenuForm : public Tk_MobileForm {
 public:
  using Handler = std::function<void(int tag)>;

  Ti_ModalMenuForm();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  // A press on the prompt never starts a drag.
  void DoLeftButtonDown(int, int, int) override {}

  // Lays the prompt out for the mode, binds the mode's own handlers, shows it and sets focus and
  // modal state. A new Open replaces the request on show.
  void Open(const std::string& text, int mode, int value, const std::string& caption);
  // The standard close without action (also the cancel button's handler); does not hide.
  void Cancel(int tag);
  // OK's handler when no other is bound: empties the input.
  void DefaultOk(int tag);
  void ClearSecretWords();
  const std::string& GetInputText() const;
  void SetInputText(const std::string& text);
  // One byte holding the secret word's length, then the secret word; on a simplified-Chinese
  // system the field is converted to Big5 first (and keeps the converted text). The caller wipes
  // the result (Secret_Wipe).
  std::string PackSecretWord();
  bool IsSecretWordEmpty() const;
  bool SecretWordsMatch() const;
  // Enter in the input field or the secret-word field.
  void EnterPressed();
  // Wipes a secret order typed into the plain input field once it has been sent.
  void WipeInput();

  // Binds the click handlers of the two buttons.
  void BindOk(Handler handler);
  void BindCancel(Handler handler);

  // --- the prompt's own modes ---
  // Rebinds both buttons to the standard close, clears AllianceBusy, OK into close mode, Cancel.
  void CloseRequest(int tag);
  void OkDonation(int tag);
  void OkRenameMilitia(int tag);
  void OkExpelFromAlliance(int tag);
  void CancelExpelFromAlliance(int tag);
  void OkChangeHead(int tag);
  void CancelChangeHead(int tag);
  void OkHistoricBattle(int tag);
  void CancelHistoricBattle(int tag);
  void OkRecallMembers(int tag);
  void OkCabinetPassword(int tag);
  void OkWarMountPk(int tag);
  void OkWarMountRestore(int tag);
  void CancelWarMountRestore(int tag);
  void OkVirtualItemBuy(int tag);
  void OkItemAdd(int tag);
  void OkEventExchange(int tag);
  void OkPointShopBuy(int tag);
  void OkCoinShopBuy(int tag);
  void OkItemExchange(int tag);
  void OkFusionCharm(int tag);
  void CancelFusionCharm(int tag);
  // Another faction proposes a merge (incoming 104,2 variant 1) or an alliance (104,9 variant
  // 2): the third payload byte is the length of its name, which follows from the fourth byte.
  void AskMerge(std::string_view payload);
  void AskAlliance(std::string_view payload);

  // --- fields, in declaration order ---
  std::uint8_t Mode = 0;
  std::uint8_t Value = 0;
  Twb_FixedLabel* CaptionLabel = nullptr;
  Twb_FixedLabel* MessageLabel = nullptr;
  Ti_Memo* Memo = nullptr;
  Twb_Editor* InputField = nullptr;
  Twb_PasswdEditor* SecretWordField = nullptr;
  Twb_PasswdEditor* SecretWordAgainField = nullptr;
  Ti_AnimButton* OkButton = nullptr;
  Ti_AnimButton* CancelButton = nullptr;
  std::uint32_t PendingValue = 0;  // free slot for the calling window
  std::string EnteredName;

  // Ti_AnimButton modes the prompt uses.
  static constexpr int kPushMode = 1;
  static constexpr int kCloseMode = 2;

  // One of the four layouts (small, memo, strip, cart).
  struct Layout;

 private:
  template <typename>
  friend struct FormPutBack;
  void ApplyLayout(const Layout& layout);
  void ApplyModeStep(int mode, const std::string& text);
  void FocusInput();
  void DrawMilitiaRows(int x, int y);
  void DrawCartTotals(int x, int y);
  // The merge and alliance questions and their answers (kind 2 value 2, or kind 7 value 3).
  void AskAllianceQuestion(std::string_view payload, int kind, int value, const char* caption);
  void AllianceSecretStep(int kind, int value, const std::string& caption);
  void AllianceAnswer(int kind, int value);
  void AllianceRefusal(int tag, int kind, int value, bool late);

  int backgroundPic_ = -1;
  int editFieldPic_ = -1;
};

// The shared prompt; created by the stage controller when the game stage is first entered, null
// until then.
inline Ti_ModalMenuForm* g_ModalMenuForm = nullptr;

}  // namespace qel
