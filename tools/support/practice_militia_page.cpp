#include "support/practice_militia_page.h"

#include <algorithm>

namespace qel::test {

namespace militia_page {
namespace {

constexpr std::int32_t kMilitiaCode = 12, kFacilityCode = 33, kPropertyCode = 36;

bool PageIs(const std::string& m, int category, int sub) {
  return m.size() >= 2 && static_cast<std::uint8_t>(m[0]) == category && static_cast<std::uint8_t>(m[1]) == sub;
}

std::string PageLen8(const std::string& text) { return static_cast<char>(std::min<std::size_t>(text.size(), 255)) + text.substr(0, 255); }

std::string PageU16(std::uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

std::string PageU32(std::uint32_t v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v >> 16 & 0xFF),
          static_cast<char>(v >> 24 & 0xFF)};
}

constexpr const char* kCampName = "\xAE\xCA\xB6\xA7\xC0\xE7\xA6" "a";        // 晉陽營地
constexpr const char* kMilitiaWord = "\xAE\xCA";                          // 晉
constexpr const char* kFactionName = "\xAE\xCA\xB6\xA7\xB8q\xADx";        // 晉陽義軍
constexpr const char* kAlliance = "\xA6P\xB7\xF9";                        // 同盟
constexpr const char* kMerchant = "\xB0\xD3\xA4H";                        // 商人

// The castle record of Jinyang: six 32-bit figures, the six developments, feature, scale and
// disaster, two bytes, six bytes, four texts, four bytes, the people's mood and the tax rate.
std::string CastleRecord(const std::string& lord) {
  std::string r;
  for (std::uint32_t v : {52000u, 31000u, 800u, 1200u, 640u, 90u}) r += PageU32(v);
  for (std::uint16_t v : {420, 380, 260, 300, 510, 220}) r += PageU16(v);
  r += std::string{3, 2, 0, 1, 1};
  r += std::string{60, 55, 70, 65, 40, 80};
  r += PageLen8(lord) + PageLen8(kFactionName) + PageLen8(kCampName) + PageLen8(kMerchant);
  r += std::string(4, '\0');
  r += static_cast<char>(72);  // the people's mood
  r += static_cast<char>(10);  // the tax rate, in per cent
  return r;
}

// The militia page's overview: the militia, its head, a note not shown, its faction; members,
// officers, the month's merit, the banner's character, four bytes and the camp's city.
std::string Overview(const std::string& head) {
  std::string p = PageLen8(kFactionName) + PageLen8(head) + PageLen8(kAlliance) + PageLen8(kCampName);
  p += std::string{13, 5} + PageU16(2400) + kMilitiaWord + std::string{0, 0, 0, 0};
  p += static_cast<char>(city_office::kCity);
  return p;
}

// The finances: the head and the camp, then the treasury, the fodder, the soldiers, the
// month's costs and the herbs, a word, four bytes, the horses and the month's income.
std::string Finances(const std::string& head, std::int64_t treasury) {
  std::string p = PageLen8(head) + PageLen8(kCampName);
  p += PageU32(static_cast<std::uint32_t>(std::clamp<std::int64_t>(treasury, 0, INT32_MAX)));
  p += PageU32(kFodder) + PageU32(kSoldiers) + PageU32(24000) + PageU32(kHerbs);
  p += PageU16(6) + std::string{9, 1, 2, 3};
  p += PageU32(kHorses) + PageU32(52000);
  return p;
}

}  // namespace
}  // namespace militia_page

std::string PracticeMilitiaPage::Receive(int client, PracticeCityOffice& office, const std::string& message) {
  using namespace militia_page;
  if (!office.IsMember(client)) return {};
  const auto send = [this, client](std::int32_t code, const std::string& payload) { send_(client, WorldMessage{code, payload}); };
  if (PageIs(message, 34, 1)) {
    send(kPropertyCode, "\x01" + CastleRecord(nameOf_(client)));
    return "the castle page of Jinyang";
  }
  if (PageIs(message, 34, 2)) {
    send(kPropertyCode, "\x02" + Overview(nameOf_(client)));
    return "the militia page's overview";
  }
  if (PageIs(message, 34, 3)) {
    send(kPropertyCode, "\x03" + Finances(nameOf_(client), office.Treasury()));
    return "the militia page's finances, with the fodder and the herbs";
  }
  if (PageIs(message, 34, 4)) {
    // The levels the city office starts the facilities at, each on its way to the next.
    static constexpr std::uint8_t kLevels[10] = {5, 2, 5, 2, 3, 5, 2, 4, 9, 1};
    std::string pairs(1, '\x04');
    for (int f = 1; f <= 10; ++f)
      pairs += std::string{static_cast<char>(kLevels[f - 1]), static_cast<char>(10 * f % 100)};
    send(kPropertyCode, pairs);
    return "the militia page's facilities";
  }
  if (PageIs(message, 11, 50) && message.size() >= 3 && (message[2] == 1 || message[2] == 2)) {
    const std::int32_t v = message[2] == 1 ? kRations : kStockB;
    send(kMilitiaCode, std::string{60, message[2]} + PageU32(static_cast<std::uint32_t>(v)));
    return message[2] == 1 ? "the militia's rations" : "the militia's second stock";
  }
  if (PageIs(message, 11, 22)) {
    // The member list first, then the officers who may succeed: grades 1 to 3.
    std::string list(1, '\x06'), names;
    for (const PracticeOfficer& o : office.Officers()) {
      list += PageLen8(o.name) + std::string{static_cast<char>(o.rank), static_cast<char>(o.grade),
                                             static_cast<char>(o.classCode), static_cast<char>(o.title)};
      list += PageLen8(o.granted) + static_cast<char>(o.work) + PageU32(static_cast<std::uint32_t>(o.merit));
      if (o.rank != 1 && o.grade >= 1 && o.grade <= 3) names += o.name + ",";
    }
    send(kPropertyCode, list);
    send(kMilitiaCode, std::string{27, 1} + names);
    return "the heir candidates";
  }
  if (PageIs(message, 11, 23) && message.size() >= 3) {
    const std::size_t n = static_cast<std::uint8_t>(message[2]);
    if (message.size() < 3 + n) return "heir choice cut short";
    heir_ = message.substr(3, n);
    send(kMilitiaCode, std::string(1, '\x1C'));
    return "heir chosen: " + heir_;
  }
  if (PageIs(message, 31, 2) && message.size() >= 3) {
    const int facility = static_cast<std::uint8_t>(message[2]);
    if (facility < 1 || facility > 10) return "supervision of no facility";
    send(kFacilityCode, std::string{5, static_cast<char>(facility), 60, 30, 12});
    return "construction supervised at facility " + std::to_string(facility);
  }
  if (const auto chat = World_ReadChat(message)) {
    if (chat->text == "/lent") {
      // Two pieces lent to officers, one in the armoury.
      std::string list = PageU16(3) + PageU16(0);
      const std::string holders[3] = {office.Officers().size() > 1 ? office.Officers()[1].name : std::string(), "", ""};
      const std::uint16_t items[3] = {1201, 1201, 2301};
      for (int i = 0; i < 3; ++i) list += PageU16(items[i]) + std::string{50, 60, 0} + PageLen8(holders[i]);
      send(kMilitiaCode, "\x25" + list);
      return "the armoury's equipment listed";
    }
    if (chat->text == "/hall") {
      if (hallBuilt_) return "the training hall stands already";
      hallBuilt_ = true;
      send(kMilitiaCode, std::string{77, 1});
      return "the training hall finished";
    }
  }
  return {};
}

}  // namespace qel::test
