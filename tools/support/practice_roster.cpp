/*
 * Turns the characters into lines of text and back, and keeps that text in a file. Write and Read
 * go through the fields in the same order, so a change to one needs the same change in the other.
 * Fields are parted by spaces, which works because Hex makes each text a single word that Unhex
 * takes apart again. Read checks ranges before it narrows a number.
 */
#include "support/practice_roster.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace qel::test {

namespace {

// The most bytes a kept name may have (the creation window's editors hold 16).
constexpr std::size_t kNameMost = 32;

// An empty text becomes "-", since an empty word would vanish between the spaces and shift the
// fields after it.
std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out = bytes.empty() ? "-" : "";
  for (unsigned char b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// The limit counts decoded bytes, not digits. A failure may leave part of the text in out, so the
// caller must drop it; "-" succeeds with an empty text.
bool Unhex(const std::string& text, std::string& out, std::size_t most) {
  out.clear();
  if (text == "-") return true;
  if (text.size() % 2 != 0 || text.size() / 2 > most) return false;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    unsigned value = 0;
    if (std::sscanf(text.c_str() + i, "%2x", &value) != 1) return false;
    out += static_cast<char>(value);
  }
  return true;
}

bool Fits(unsigned long long value, unsigned long long most) { return value <= most; }

}  // namespace

std::string PracticeRoster_Write(const PracticeRoster& roster) {
  std::ostringstream out;
  for (const auto& [account, c] : roster) {
    // Byte-sized fields are widened to unsigned, as a stream would write them as characters
    // instead of numbers.
    out << account << ' ' << c.number << ' ' << unsigned{c.level} << ' ' << c.experience << ' ' << Hex(c.name);
    if (c.made) {
      const ClientCreation& m = *c.made;
      out << ' ' << unsigned{m.classCode} << ' ' << unsigned{m.month} << ' ' << unsigned{m.day} << ' '
          << Hex(std::string_view(reinterpret_cast<const char*>(m.looks.data()), m.looks.size())) << ' '
          << Hex(m.secondName) << ' ' << unsigned{m.personality} << ' ' << m.startMap;
    }
    out << '\n';
  }
  return out.str();
}

PracticeRoster PracticeRoster_Read(std::string_view text) {
  PracticeRoster roster;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    std::istringstream in(line);
    unsigned long long account = 0, number = 0, level = 0, experience = 0;
    std::string name;
    if (!(in >> account >> number >> level >> experience >> name)) continue;
    PracticeWorld::Character c;
    // Checked while still wide: a level of 300 is refused here, where narrowing first would have
    // made it 44.
    if (!Fits(account, 0xFFFFFFFF) || !Fits(number, 0xFFFFFFFF) || number == 0 || !Fits(level, 255) ||
        !Fits(experience, 0xFFFFFFFF) || !Unhex(name, c.name, kNameMost) || c.name.empty())
      continue;
    c.number = static_cast<std::uint32_t>(number);
    c.level = static_cast<std::uint8_t>(level);
    c.experience = static_cast<std::uint32_t>(experience);
    unsigned long long classCode = 0, month = 0, day = 0, personality = 0, startMap = 0;
    std::string looks, second;
    // With fewer than seven further fields the character is kept without its creation choices;
    // with all seven there but one out of range, the whole line is dropped.
    if (in >> classCode >> month >> day >> looks >> second >> personality >> startMap) {
      ClientCreation m;
      std::string lookBytes;
      if (!Fits(classCode, 255) || !Fits(month, 255) || !Fits(day, 255) || !Fits(personality, 255) ||
          !Fits(startMap, 0xFFFF) || !Unhex(looks, lookBytes, m.looks.size()) || lookBytes.size() != m.looks.size() ||
          !Unhex(second, m.secondName, kNameMost))
        continue;
      m.name = c.name;
      m.classCode = static_cast<std::uint8_t>(classCode);
      m.month = static_cast<std::uint8_t>(month);
      m.day = static_cast<std::uint8_t>(day);
      for (std::size_t i = 0; i < m.looks.size(); ++i) m.looks[i] = static_cast<std::uint8_t>(lookBytes[i]);
      m.personality = static_cast<std::uint8_t>(personality);
      m.startMap = static_cast<std::uint16_t>(startMap);
      c.made = std::move(m);
    }
    // A later line for the same account replaces the earlier one.
    roster[static_cast<std::uint32_t>(account)] = std::move(c);
  }
  return roster;
}

PracticeRoster PracticeRoster_Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return PracticeRoster_Read(std::string(std::istreambuf_iterator<char>(in), {}));
}

bool PracticeRoster_Save(const std::string& path, const PracticeRoster& roster) {
  const std::string part = path + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << PracticeRoster_Write(roster);
    // The flush brings out errors of buffered writes before the rename, so a failed write leaves
    // the earlier file in place.
    if (!out.flush()) return false;
  }
  return std::rename(part.c_str(), path.c_str()) == 0;
}

}  // namespace qel::test
