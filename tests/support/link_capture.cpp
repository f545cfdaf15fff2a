/*
 * Installs a fake-socket link as g_Commute and puts the old pointer back at the end, so nested
 * captures must end in reverse order. The send tap fills `sent`, which Take empties;
 * DecodeClientStream works apart from it, on raw bytes.
 */
#include "support/link_capture.h"

#include <gtest/gtest.h>

#include "support/link_wire.h"

namespace qel::test {

LinkCapture::LinkCapture(bool connected) {
  auto socket = std::make_unique<FakeSocket>();
  // Fetched before the move below, which leaves `socket` empty.
  socket_ = socket.get();
  commute_ = std::make_unique<Twb_Commute>(std::move(socket));
  commute_->SetSendTap([this](const std::string& m) { sent.push_back(m); });
  if (connected) socket_->MakeConnected();
  previous_ = g_Commute;
  g_Commute = commute_.get();
}

LinkCapture::~LinkCapture() { g_Commute = previous_; }

std::vector<std::string> LinkCapture::Take() { return std::exchange(sent, {}); }

std::string LinkCapture::TakeOne() {
  auto all = Take();
  EXPECT_EQ(all.size(), 1u) << "expected exactly one message";
  // EXPECT_EQ does not stop the test, so an empty list still needs a return value.
  return all.empty() ? std::string() : all.front();
}

std::vector<std::string> DecodeClientStream(const std::string& wire) {
  ServerWire decoder;
  std::string buffer = wire;
  std::vector<std::string> out;
  const bool ok = decoder.CutClientFrames(buffer, out);
  EXPECT_TRUE(ok) << "the stream holds a broken frame";
  EXPECT_TRUE(buffer.empty()) << buffer.size() << " bytes of an incomplete frame are left";
  return out;
}

}  // namespace qel::test
