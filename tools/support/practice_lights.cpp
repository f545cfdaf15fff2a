/*
 * Turns a few chat words into world messages about light, offender marks and tax. Receive queues
 * at most one message a call in outbox_, where it waits until TakeOutbox empties the queue; other
 * messages give an empty log line.
 */
#include "support/practice_lights.h"

#include "common/byte_io.h"

namespace qel::test {

std::string PracticeLights::Receive(int client, std::uint32_t number, const std::string& message) {
  const auto chat = World_ReadChat(message);
  if (!chat) return {};
  using namespace lights_code;
  ByteWriter o;
  if (chat->text == kLanternWord || chat->text == kDimWord) {
    const bool on = chat->text == kLanternWord;
    o.U8(on ? kLightOn : kLightDim);
    o.U32(number);
    // Only lighting names the light; the dimming message ends after the player's number.
    if (on) o.U8(kLantern);
    outbox_.emplace_back(client, WorldMessage{kLight, o.TakeString()});
    return on ? "a lantern is lit" : "the lantern burns lower";
  }
  if (chat->text == kOffendWord || chat->text == kForgivenWord) {
    const bool on = chat->text == kOffendWord;
    o.U8(kOffenders);
    o.U32(number);
    o.U8(on ? 1 : 0);
    outbox_.emplace_back(client, WorldMessage{kAction, o.TakeString()});
    return on ? "marked an offender" : "offender mark cleared";
  }
  if (chat->text == kTaxWord) {
    o.U8(kTax);
    o.U8(kRestTax);
    o.I32(kRestTaxValue);
    outbox_.emplace_back(client, WorldMessage{kCity, o.TakeString()});
    return "the city's rest tax is " + std::to_string(kRestTaxValue);
  }
  return {};
}

}  // namespace qel::test
