#pragma once
// The practice militia's information, text boards, prisoners and a held city's officers, for the
// leader of the practice militia ("/militia"): the information (11/10 page 1 -> 12/19 kind 1)
// names the player as head and the officers who hold posts; the rules, cautions and notices
// (11/10 pages 2..4 -> 12/19 kinds 2..4) start with an entry or two and keep what the player
// saves (11/13, 11/14, 11/15 -> 12/21); the war prisoners (101/4/9/1 -> war group 4 sub-code 9
// kind 1) are three enemy soldiers, and a release (101/4/9/2) frees one for the run; the officers
// of a city of the own faction (104/4 -> 104/5/1) are the militia's officers for Jinyang, which the
// militia holds after "/hold", and refusal 3 for any other city. The title candidates (11/19) are
// the officers of grade 1..5, sent after the member list (36/6 then 12/19 kind 6); a granted title
// (11/6) is the officer's for the run (12/24).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/practice_city_office.h"
#include "support/world_wire.h"

namespace qel::test {

struct PracticePrisoner {
  std::uint32_t number = 0;
  std::string name;
  std::uint8_t mark = 0;
  std::uint16_t merit = 0;
};

class PracticeMilitiaInfo {
 public:
  using Sender = std::function<void(int client, WorldMessage message)>;
  using NameOf = std::function<std::string(int client)>;

  PracticeMilitiaInfo(Sender send, NameOf nameOf);
  // A message of a member of the practice militia; a log line, empty for a message of another kind.
  std::string Receive(int client, PracticeCityOffice& office, const std::string& message);

  // The entries of a board by page 2..4 as the information query numbers them (rules, cautions,
  // notices); entry n at index n - 1, a notice as name and text.
  const std::array<std::pair<std::string, std::string>, 15>& Board(int query) const;
  const std::vector<PracticePrisoner>& Prisoners() const { return prisoners_; }

 private:
  std::string Save(int client, int kind, const std::string& message);
  Sender send_;
  NameOf nameOf_;
  std::array<std::array<std::pair<std::string, std::string>, 15>, 3> boards_{};
  std::vector<PracticePrisoner> prisoners_;
};

}  // namespace qel::test
