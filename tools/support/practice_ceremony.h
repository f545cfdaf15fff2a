#pragma once
// The practice world's wedding ceremony in its hall (map 5010): "/ceremony" in the chat leads a
// player into the hall, where the officiant's feast begins for him (76/7: the officiant's NPC
// number, and the ceremony's strip opens). The first two players in the hall are wed: both, and
// whoever else stands there, hear the groom (the first) and the bride (the second) named (76/4
// kind 4), and the officiant's lines run on the client; each says the vow in the chat when its
// button shows. "/ceremony" in the hall leads back to the village, and the next two are wed anew.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"
#include "support/world_wire.h"

namespace qel::test {

class PracticeWorld;

// The hall's map for the demo install ("Map/wedding.mrg").
std::vector<std::pair<std::string, Bytes>> PracticeCeremony_InstallFiles();

class PracticeCeremony {
 public:
  using Sender = std::function<void(int client, WorldMessage message)>;
  using Mover = std::function<void(int client, std::uint16_t map, std::int32_t x, std::int32_t y)>;
  static constexpr const char* kWord = "/ceremony";
  static constexpr std::uint16_t kHallMap = 5010;
  static constexpr std::uint16_t kOfficiant = 10039;

  PracticeCeremony(const PracticeWorld& world, Sender send, Mover move)
      : world_(world), send_(std::move(send)), move_(std::move(move)) {}
  // The chat word; a log line, empty for another message.
  std::string Receive(int client, const std::string& message);
  void Leave(int client);
  // The players in the hall, in the order they came.
  const std::vector<int>& Guests() const { return guests_; }
  bool Wed() const { return wed_; }

 private:
  const PracticeWorld& world_;
  Sender send_;
  Mover move_;
  std::vector<int> guests_;
  bool wed_ = false;
};

}  // namespace qel::test
