#include "warprep/lineup_answers.h"

#include <cstdint>
#include <string_view>

#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "ui/short_msg_form.h"
#include "war/war_texts.h"

namespace qel {

namespace lineup_answers {
namespace {

constexpr std::string_view kSentToBattle =
    "\xA7\xDA\xA4\x77\xB8\x67\xB1\x4E\xA5\x58\xBE\xD4\xA6\x57\xB3\xE6\xB0\x65\xA5\x58\xA1\x41\xA4\x6A\xAE\x61"
    "\xB7\xC7\xB3\xC6\xB6\x69\xA4\x4A\xBE\xD4\xB3\xF5\x21";  // 我已經將出戰名單送出，大家準備進入戰場!
constexpr std::string_view kLineupSaved =
    "\xA5\x58\xBE\xD4\xA6\x57\xB3\xE6\xC0\x78\xA6\x73\xA6\xA8\xA5\x5C";   // 出戰名單儲存成功
constexpr std::string_view kTroopOpen = "\x5B\xB2\xC4\x20";               // [第
constexpr std::string_view kTroopClose = "\x20\xB3\xA1\xB6\xA4\x5D\x20";  //  部隊]

// The reason of a refused save: the line-up text of the error number and its detail.
std::string ErrorText(std::string& p) {
  const int number = Msg_ReadByte(p);
  std::string text(War_Text(WarTable::Lineup, number));
  switch (Msg_ReadByte(p)) {
    case 2:
      text += ":" + std::to_string(static_cast<std::uint32_t>(Msg_ReadLong(p)));
      break;
    case 3:
      text += ":[" + std::to_string(static_cast<std::uint32_t>(Msg_ReadLong(p))) + "]";
      break;
    case 4: {
      const auto key = static_cast<std::uint32_t>(Msg_ReadLong(p));
      text += ":[" + std::to_string(key) + "]-" + std::to_string(static_cast<std::uint32_t>(Msg_ReadLong(p)));
      break;
    }
    case 6: {
      const std::string name = Msg_ReadStr(p, 1);
      text +=
          ":" + name + std::string(kTroopOpen) + std::to_string(Msg_ReadByte(p)) + std::string(kTroopClose);
      break;
    }
    case 7: {
      const std::string name = Msg_ReadStr(p, 1);
      text += ":" + name + "-" + std::to_string(static_cast<std::uint32_t>(Msg_ReadLong(p)));
      break;
    }
    default:
      break;
  }
  return text;
}

}  // namespace
}  // namespace lineup_answers

void War_LineupAnswer(std::string payload) {
  using namespace lineup_answers;
  if (Msg_ReadByte(payload) != 2) return;
  const int result = Msg_ReadByte(payload);
  if (result == 1) {
    if (g_MsgSender) g_MsgSender->SendChat(5, kSentToBattle);
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(std::string(kLineupSaved), 2000, false);
    LineupSubmission.Accepted = true;
    LineupSubmission.StatusLine.clear();
  } else if (result == 2) {
    LineupSubmission.Accepted = false;
    LineupSubmission.StatusLine = ErrorText(payload);
    if (g_ShortMsgForm2) g_ShortMsgForm2->ShowMessage(LineupSubmission.StatusLine, 3000, false);
  }
}

}  // namespace qel
