#pragma once
// The practice world's treasure boxes: said in the chat, "/boxes" lays three boxes on the road by
// the village (59/1 to everybody on the map), one of them locked. A player who asks to open a box
// (55/1) standing near it opens it for everybody (59/2 with result 1); a box already opened or
// out of reach answers result 0.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/world_wire.h"

namespace qel::test {

class PracticeWorld;

class PracticeBoxes {
 public:
  struct Box {
    std::uint16_t x = 0, y = 0;
    bool locked = false;
    std::uint8_t look = 1;  // 1 or 2, as the list sends it
    bool opened = false;
  };
  // How near (pixels) a player must stand to open a box.
  static constexpr std::int32_t kOpenReach = 130;

  explicit PracticeBoxes(const PracticeWorld& world) : world_(world) {}

  // "/boxes" in the chat or an open request (55/1); the log line, empty for any other message.
  std::string Receive(int client, const std::string& message);
  std::vector<std::pair<int, WorldMessage>> TakeOutbox() { return std::exchange(outbox_, {}); }
  const std::vector<Box>& Boxes() const { return boxes_; }

 private:
  std::string LayBoxes();
  std::string Open(int client, const std::string& message);
  // To every player placed on the village map.
  void ToMap(const WorldMessage& m);

  const PracticeWorld& world_;
  std::vector<Box> boxes_;
  std::vector<std::pair<int, WorldMessage>> outbox_;
};

}  // namespace qel::test
