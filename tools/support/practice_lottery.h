#pragma once
// The practice world's lottery wheel. "/wheel" in the chat (or the wheel's own open request, 37/37/1)
// opens it (40/36/1). A start (37/37/2) costs 19 of the shop's prize points and is answered with
// the draw (40/36/2: prize key, item, count, cell, points left); another draw (37/37/3) with 40/36/3.
// The light's stop (37/37/4) gives the prize once per start and tells the gathered spins (40/36/5).
// The prizes are the practice prize file's, whose goods are the item shop's. "/spins" grants a
// practice player 300 spins (40/36/5) and opens the list board's exchange of spins (40/36/6); an
// exchange (37/37/5 with the row) takes the row's spins and gives its rewards, or is refused with
// the spins short (40/36/4/2).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/byte_io.h"
#include "support/world_wire.h"

namespace qel::test {

class PracticeShops;

class PracticeLottery {
 public:
  using Sender = std::function<void(int client, WorldMessage message)>;
  static constexpr const char* kWheelWord = "/wheel";
  static constexpr std::int32_t kStake = 19;
  static constexpr const char* kSpinsWord = "/spins";
  static constexpr std::uint16_t kGrantedSpins = 300;

  PracticeLottery(PracticeShops& shops, Sender send) : shops_(shops), send_(std::move(send)) {}

  // A request of a player; the log line, or "" when the message is not one of these.
  std::string Receive(int client, const std::string& message);
  // The client has gone: its draw and spins go too.
  void Leave(int client);

 private:
  struct Draw {
    std::uint16_t key = 0, item = 0, count = 0;
    std::uint8_t cell = 1;
    bool owed = false;  // drawn and not yet given
  };
  Draw NextDraw();
  void SendDraw(int client, std::uint8_t kind, const Draw& d);
  void SendSpins(int client);
  std::string Exchange(int client, int row);

  PracticeShops& shops_;
  Sender send_;
  std::map<int, Draw> draws_;
  std::map<int, std::uint16_t> spins_;
  unsigned drawn_ = 0;
};

// The rewards of the spins exchange that no other practice table holds.
struct ObjDataSpec;
std::vector<ObjDataSpec> PracticeLottery_ItemSpecs();
// The practice prize file (records of 11 bytes) and the wheel's help text.
Bytes PracticeLottery_PrizeFile();
Bytes PracticeLottery_HelpFile();

}  // namespace qel::test
