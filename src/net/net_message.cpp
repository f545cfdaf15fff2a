/*
 * Builds one outgoing message in a single byte string and hands it to the link. The constructors
 * delegate from the longest to the shortest, so the category byte is pushed first and the others
 * follow in order. The field methods append and return the message for chaining; where a value has
 * a range, the test comes before the append, so a RangeError leaves the string as it was.
 */
#include "net/net_message.h"

#include <openssl/crypto.h>

#include "common/checked.h"
#include "common/errors.h"
#include "net/commute.h"
#include "net/msg_sender.h"

namespace qel {

TNetMessage::TNetMessage(std::uint8_t category) { bytes_.push_back(static_cast<char>(category)); }

TNetMessage::TNetMessage(std::uint8_t category, std::uint8_t subCode) : TNetMessage(category) {
  bytes_.push_back(static_cast<char>(subCode));
}

TNetMessage::TNetMessage(std::uint8_t category, std::uint8_t subCode, std::uint8_t thirdCode)
    : TNetMessage(category, subCode) {
  bytes_.push_back(static_cast<char>(thirdCode));
}

TNetMessage& TNetMessage::Byte(std::int64_t value) {
  // The mask keeps the low 8 bits, for negative values too: -1 is sent as 0xFF and 256 as 0.
  bytes_.push_back(static_cast<char>(static_cast<std::uint64_t>(value) & 0xFF));
  return *this;
}

TNetMessage& TNetMessage::Word(std::int64_t value) {
  bytes_ += Tcs_MsgSender::WordToStr(checked_cast<std::uint16_t>(value));
  return *this;
}

TNetMessage& TNetMessage::Long(std::int64_t value) {
  bytes_ += Tcs_MsgSender::LongToStr(checked_cast<std::uint32_t>(value));
  return *this;
}

TNetMessage& TNetMessage::SignedLong(std::int32_t value) {
  bytes_ += Tcs_MsgSender::LongToStr(static_cast<std::uint32_t>(value));
  return *this;
}

TNetMessage& TNetMessage::Str8(std::string_view text) {
  if (text.size() > 255) throw RangeError("text of " + std::to_string(text.size()) + " bytes in a len8 field");
  bytes_.push_back(static_cast<char>(text.size()));
  bytes_.append(text);
  return *this;
}

TNetMessage& TNetMessage::Raw(std::string_view bytes) {
  bytes_.append(bytes);
  return *this;
}

TNetMessage& TNetMessage::Check(int n) {
  // Before the link exists (or before the first key block) every key byte is 0.
  const std::int64_t value = g_Commute ? g_Commute->CheckValue(n) : Link_CheckFormula(n, {});
  return Word(value);
}

void TNetMessage::Send() const {
  if (g_Commute) g_Commute->SendMsg(bytes_);
}

void TNetMessage::SendSecret() {
  Send();
  // clear() alone need not overwrite the characters, so the wipe comes first, while size() still
  // covers them.
  if (!bytes_.empty()) OPENSSL_cleanse(bytes_.data(), bytes_.size());
  bytes_.clear();
}

}  // namespace qel
