/*
 * Sorts map objects into work sites by picture name and answers the mouse on them. AddWorkObj gets
 * a kind from ClassifyName, which reads the name against the sub-scene, the map number's last two
 * digits; kind 0 makes no site, while another kind takes the next slot and may also join the
 * interior list. That kind later decides the display name, what a hover reports and what a left
 * press does. Listeners are reached through g_WorkSiteHooks, each hook tested for null before its
 * call. Clear has to run between maps, because it alone puts the slot numbering back to 1.
 */
#include "world/work_obj.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>

#include "net/msg_sender.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "world/festival_maps.h"
#include "world/role.h"

namespace qel {

namespace work_site_rules {
namespace {

// The notices are spelled byte by byte. Even the plain digits 10 are escaped in one of them,
// because a hex escape swallows every hex digit that follows it.
constexpr const char* kNotYourCamp = "\xA7\x41\xAA\xBA\xC0\xE7\xA6\x61\xA4\xA3\xA6\x62\xA6\xB9\xAB\xB0";  // 你的營地不在此城
// 至少需要10點行動力
constexpr const char* kTenActionPoints = "\xA6\xDC\xA4\xD6\xBB\xDD\xAD\x6E\x31\x30\xC2\x49\xA6\xE6\xB0\xCA\xA4\x4F";
// 數量已達上限，無法製作
constexpr const char* kAtLimit = "\xBC\xC6\xB6\x71\xA4\x77\xB9\x46\xA4\x57\xAD\xAD\xA1\x41\xB5\x4C\xAA\x6B\xBB\x73\xA7\x40";
// 權限不足，無法製作
constexpr const char* kNoRight = "\xC5\x76\xAD\xAD\xA4\xA3\xA8\xAC\xA1\x41\xB5\x4C\xAA\x6B\xBB\x73\xA7\x40";

using Names = std::initializer_list<std::string_view>;

// A part may stand anywhere in the name, so extensions and prefixes do not matter, and a short
// part matches widely. The comparison is case-sensitive; callers lower the name first where case
// should not count.
bool HasAny(std::string_view name, Names parts) {
  return std::any_of(parts.begin(), parts.end(), [name](std::string_view p) { return name.find(p) != std::string_view::npos; });
}

// Whether the name holds the prefix followed by a single digit in [low, high].
bool HasPrefixDigit(std::string_view name, std::string_view prefix, char low, char high) {
  // Later occurrences are tried too, so a first one followed by the wrong character does not hide
  // a good one. Only one character is looked at: with prefix "ga00", both "ga001" and "ga0012"
  // pass on the 1.
  for (std::size_t at = name.find(prefix); at != std::string_view::npos; at = name.find(prefix, at + 1)) {
    const std::size_t d = at + prefix.size();
    if (d < name.size() && name[d] >= low && name[d] <= high) return true;
  }
  return false;
}

// Whether the name holds the prefix followed by a two-digit number in [low, high].
bool HasPrefixNumber(std::string_view name, std::string_view prefix, int low, int high) {
  for (std::size_t at = name.find(prefix); at != std::string_view::npos; at = name.find(prefix, at + 1)) {
    const std::size_t d = at + prefix.size();
    // Both digits must lie inside the name. With prefix "tc0", "tc037" gives 37, while "tc001"
    // gives 1 and fails a range that starts at 10, which is why "tc00" is tested separately.
    if (d + 1 >= name.size() || !std::isdigit(static_cast<unsigned char>(name[d])) ||
        !std::isdigit(static_cast<unsigned char>(name[d + 1])))
      continue;
    const int n = (name[d] - '0') * 10 + (name[d + 1] - '0');
    if (n >= low && n <= high) return true;
  }
  return false;
}

// The cast to unsigned char is needed because tolower is undefined for the negative values that
// bytes above 127 have in a signed char.
std::string Lower(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The number the name's third to fifth characters form; -1 when they are not all digits.
int NumberAt3(std::string_view name) {
  // "ai092" gives 92. A short name or a letter among the three characters gives -1, which equals
  // none of the numbers InteriorSite compares with.
  if (name.size() < 5) return -1;
  int n = 0;
  for (std::size_t i = 2; i < 5; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}

// The general rules on the lower-case name; a later match overrides an earlier one.
std::uint8_t GeneralKind(std::string_view n, int m, int s) {
  std::uint8_t kind = 0;
  if (s == 61 && HasAny(n, {"ai072", "ai102"})) kind = 60;
  if (s == 62 && HasAny(n, {"idkj173e", "idkj173f", "idkj173g", "idkj173h"})) kind = 61;
  if (s == 63) {
    if (HasAny(n, {"lduv112", "lduv113"})) kind = 62;
    else if (HasAny(n, {"pck081"})) kind = 63;
  }
  struct Spot {
    std::string_view part;
    std::uint8_t kind;
  };
  static constexpr std::array<Spot, 8> k4711 = {{{"112-5", 41}, {"112-4", 42}, {"112-6", 43}, {"112-8", 44},
                                                 {"112-7", 45}, {"112-9", 46}, {"112-2", 47}, {"112-3", 48}}};
  static constexpr std::array<Spot, 8> k4712 = {{{"111-4", 51}, {"111-5", 52}, {"111-6", 53}, {"111-7", 54},
                                                 {"111-8", 55}, {"111-9", 56}, {"111-2", 57}, {"111-3", 58}}};
  // The two maps use separate tables, so the same spot never mixes kinds 41..48 with 51..58. The
  // first matching row wins, and the break leaves the loop at once.
  if (World_IsFestivalMap(m))
    for (const Spot& spot : m == kFestivalMapA ? k4711 : k4712)
      if (n.find(spot.part) != std::string_view::npos) {
        kind = spot.kind;
        break;
      }
  // These tests are not exclusive, so their order matters: a name holding both "idkj172" and
  // "door4" ends as 39, not 35.
  if (s == 70) {
    if (HasAny(n, {"idkj172"})) kind = 35;
    if (HasAny(n, {"lduv131a"})) kind = 36;
    if (HasAny(n, {"pck081"})) kind = 38;
    if (HasAny(n, {"door4", "door5"})) kind = 39;
    if (HasAny(n, {"lduv131d", "lduv131g"})) kind = 37;
  }
  return kind;
}

// Rule 8: the lower-case name by sub-scene.
std::uint8_t LowerCaseKind(std::string_view name, int m, int s) {
  const std::string lower = Lower(name);
  const std::string_view n = lower;
  const bool boardScene = s == 0 || s == 2 || (s >= 33 && s <= 37) || (s >= 65 && s <= 69);
  if (boardScene) {
    // Among maps of sub-scene 2, only 4602 goes on to the board names; the others have no sites.
    if (s == 2 && m / 100 != 46) return 0;
    if (HasAny(n, {"ad035", "ad036", "ad167", "ad168", "fgth247d", "fgth247e", "cb047", "cb048"})) return 99;
    return GeneralKind(n, m, s);
  }
  // A case that breaks still gets the general rules, while one that ends in return 0 shuts them
  // out. Sub-scene 11 has to break, or map 4711 would never reach its festival spots.
  switch (s) {
    case 3:
      if (HasAny(n, {"pck083a"})) return 33;
      break;
    case 10:
      if (HasAny(n, {"stud062b"})) return 34;
      break;
    case 11:
      if (HasAny(n, {"idkj173a", "idkj173b", "idkj173c", "idkj173e"})) return 32;
      break;
    case 22:
      if (HasPrefixDigit(n, "ga00", '1', '8')) return 2;
      break;
    case 23:
      if (HasAny(n, {"gb001"})) return 3;
      if (HasAny(n, {"wd001", "wd002", "wd003", "wb001", "wb002"})) return 4;
      // A name with "tc" is a site only by the "tc" numbers; only one without it by the "fg" ones.
      if (n.find("tc") != std::string_view::npos)
        return HasPrefixDigit(n, "tc00", '1', '9') || HasPrefixNumber(n, "tc0", 10, 62) ? 5 : 0;
      // The conditional covers the whole condition, so either match gives 5 and a miss gives 0.
      return HasPrefixDigit(n, "fg00", '1', '4') ? 5 : 0;
    case 24:
      if (HasAny(n, {"lduv113"})) return 31;
      break;
    case 38:
      if (HasAny(n, {"ae102", "ae103", "ae105", "ae107", "ae108"})) return 26;
      if (HasAny(n, {"ai094"})) return 21;
      if (HasAny(n, {"aa006", "aa010"})) return 23;
      if (HasAny(n, {"water"})) return 24;
      if (HasAny(n, {"ce001", "ai013"})) return 22;
      if (HasAny(n, {"cg003"})) return 25;
      break;
    case 72:
      // One k anywhere in the lower-case name is enough, and this test comes first, so it wins
      // over the names below.
      if (HasAny(n, {"k", "k1"})) return 3;
      if (HasAny(n, {"wd001", "wd002", "wd003", "wb001", "wb002"})) return 4;
      if (HasAny(n, {"tc037"})) return 5;
      return 0;
    // Kinds 31 to 34 are shared with other sub-scenes but carry different display names here;
    // SiteNameOf has a matching branch for maps ending in 73. Change the two together.
    case 73:
      if (HasAny(n, {"pck083a"})) return 32;
      if (HasAny(n, {"pck081"})) return 33;
      if (HasAny(n, {"a21"})) return 32;
      if (HasAny(n, {"anm4", "anm6"})) return 31;
      if (HasAny(n, {"ch011", "ch012", "ch013", "ch014", "ch021", "ch022"})) return 34;
      return 0;
    default: break;
  }
  return GeneralKind(n, m, s);
}

// The whole name must match, extension and case included. Any other name is returned as its own
// second picture, so switching pictures then changes nothing visible.
std::string SecondPicture(const std::string& name) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kSeconds = {{
      {"idkj173a.bmp", "idkj173b.bmp"},
      {"idkj173c.bmp", "idkj173d.bmp"},
      {"idkj173g.bmp", "idkj173e.bmp"},
      {"idkj173h.bmp", "idkj173f.bmp"},
  }};
  for (const auto& [first, second] : kSeconds)
    if (name == first) return std::string(second);
  return name;
}

// An empty result means the site shows no text under the mouse. On maps ending in 73 the kind
// alone is not enough: kind 32 is named only on 573 and 373.
std::string SiteNameOf(int kind, int m) {
  if (m % 100 == 73) {
    switch (kind) {
      case 31: return "\xBF\xF3\xAB\xB0\xA6\x42\xAC\x75";  // 鄴城冰泉
      case 32:
        if (m == 573) return "\xA4\xF5\xA4\x73\xA9\xA5\xC4\x71";  // 火山岩礦
        if (m == 373) return "\xB3\xB7\xA4\x73\xB9\xA9";          // 雪山鼎
        return {};
      case 33: return "\xA4\xA3\xA6\xD1\xA4\xA6\xC4\x6C";  // 不老丹爐
      case 34: return "\xA4\xD1\xA4\x73\xAF\xAB\xBE\xF0";  // 天山神樹
      default: return {};
    }
  }
  switch (kind) {
    case 31:
    case 35: return "\xAA\xA3\xB5\xE6\xC4\x6C";  // 炒菜爐
    case 32:
    case 61: return "\xA4\xF5\xC4\x6C";  // 火爐
    case 33:
    case 38: return "\xB7\xD2\xA4\xA6\xC4\x6C";  // 煉丹爐
    case 34: return "\xBB\x73\xBD\x62\xAE\xE0";  // 製箭桌
    case 36: return "\xA7\x4D\xC5\x4B";          // 冶鐵
    case 37: return "\xAD\xD7\xC2\xB5";          // 修繕
    case 39: return "\xA4\xEC\xA6\x4B";          // 木匠
    case 60: return "\xBE\xF7\xA8\xE3";          // 機具
    case 62: return "\xC4\x6C\xA4\x6C";          // 爐子
    case 63: return "\xA4\xA6\xC4\x6C";          // 丹爐
    default: return {};
  }
}

// Without a role the map is 0, which ClassifyName turns into kind 0, so no site is made.
int WorkObjCurrentMap() { return g_Role ? static_cast<int>(g_Role->MapNo) : 0; }

void SiteNotice(const char* text, int ms) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, ms, true);
}

// Whether the site of a kind goes into the interior manager's site list.
bool InteriorSite(std::uint8_t kind, const std::string& name, int countAfter) {
  // Not every site of a listed kind gets a place: of kind 10, "ae104" (104) does and "ae107" (107)
  // does not. countAfter is the position the site would take, so kinds 10 and 12 stop at 20
  // although the list holds 22.
  const int number = NumberAt3(name);
  switch (kind) {
    case 6: return name.size() >= 5 && (name[4] == '1' || name[4] == '2' || name[4] == '3' || name[4] == '5');
    case 7: return number == 92 || number == 94 || number == 96;
    case 9: return true;
    case 10:
    case 12: return (number == 9 || number == 10 || number == 104 || number == 105) && countAfter <= 20;
    case 14: return name.size() >= 8 && name[7] >= 'a' && name[7] <= 'h';
    default: return false;
  }
}

}  // namespace
}  // namespace work_site_rules

using namespace work_site_rules;

// ---- A site ----

Tcs_WorkObj::Tcs_WorkObj(std::int32_t objectIndex, const std::string& pictureName, std::uint8_t kind)
    : Kind(kind),
      PictureName(pictureName),
      AltPictureName(SecondPicture(pictureName)),
      SiteName(SiteNameOf(kind, WorkObjCurrentMap())),
      ObjectIndex(objectIndex) {}

Tcs_WorkObj::~Tcs_WorkObj() {
  if (g_MenuHandler) g_MenuHandler->ForgetObject(this);
}

std::string Tcs_WorkObj::GetPictureName() const { return ShowFirst ? PictureName : AltPictureName; }

// A mode other than 1 or 2 leaves the shown picture as it is. The name replaces the second picture
// in every mode, and PictureSet stays 1 until the drawer calls PictureTaken.
void Tcs_WorkObj::SetPicture(const std::string& name, int mode) {
  if (mode == 1) ShowFirst = 0;
  else if (mode == 2) ShowFirst = 1;
  AltPictureName = name;
  PictureSet = 1;
}

void Tcs_WorkObj::OnHover(int /*shift*/, int /*x*/, int /*y*/) { HoverOnFestivalMap(); }

// The two cooking-contest maps, 4711 and 4712, as everywhere else the contest's window is served;
// a "4722" among the hover rule's maps is taken for 4712, since no window of that map takes spots.
void Tcs_WorkObj::HoverOnFestivalMap() const {
  // The kind is passed on whatever it is, so the receiver has to pick out the spot kinds itself.
  const int m = WorkObjCurrentMap();
  if (World_IsFestivalMap(m) && g_WorkSiteHooks.HoverSpot) g_WorkSiteHooks.HoverSpot(Kind);
}

// The width counts 8 pixels a byte plus 4: a name of three double-byte characters has 6 bytes and
// gives 52. The byte holds names of up to 31 bytes; 32 would make 260 and wrap to 4.
void Tcs_WorkObj::DrawHoverText(int mouseX, int mouseY) const {
  if (SiteName.empty()) return;
  Ui_TextArgs a;
  a.x = mouseX - 20;
  a.y = mouseY - 20;
  a.lineStep = 20;
  // The box is as wide as the name, the width kept in a byte.
  a.maxWidth = static_cast<std::uint8_t>(8 * SiteName.size() + 4);
  a.backColor = 0xFFE0;
  a.textColor = 0;
  Ui_TextOut(0, a, SiteName);
}

// The interior manager hears of every press, before any check. Only kinds 60..63 on sub-scenes
// 61..63 go further than that and the festival spots, and the checks then run in order, so the
// player sees just the first refusal.
void Tcs_WorkObj::DoLeftButtonDown() {
  const TWorkSiteHooks& hooks = g_WorkSiteHooks;
  if (hooks.InteriorClicked) hooks.InteriorClicked(Kind);
  // Maps below 100 have no sub-scene; without this test map 61 would count as sub-scene 61.
  const int m = WorkObjCurrentMap(), s = m >= 100 ? m % 100 : 0;
  if (World_IsFestivalMap(m) && ((Kind >= 41 && Kind <= 48) || (Kind >= 51 && Kind <= 58)) && hooks.ShowSpotState)
    hooks.ShowSpotState();
  if (s < 61 || s > 63 || Kind < 60 || Kind > 63 || !g_Role) return;
  // On map 1263 the city is 12. An unknown camp city is 0, which never matches here, because a map
  // reaching this line is at least 161.
  if (m / 100 != (hooks.CampCity ? hooks.CampCity() : 0)) return SiteNotice(kNotYourCamp, 3000);
  if (g_Role->ActionPoints < 10 && s == 63) return SiteNotice(kTenActionPoints, 3000);
  if ((Kind == 62 || Kind == 63) && hooks.ProductionFull && hooks.ProductionFull(Kind)) return SiteNotice(kAtLimit, 5000);
  // A man without a militia is turned away without a notice.
  if (g_Role->MilitiaNo == 0) return;
  // The sites' own rule: any militia post opens every making; without one, the duty or the
  // rights table's grade for that making (the hook) decides.
  const bool granted = g_Role->MilitiaPost >= 1 || (hooks.ProductionGranted && hooks.ProductionGranted(Kind));
  if (!granted) return SiteNotice(kNoRight, 3000);
  // Tested before the mark is raised, so no mark is left behind when no query can be sent.
  if (!g_MsgSender) return;
  if (Kind <= 61) return g_MsgSender->SendWarSupplyCmd(2);
  // The mark goes up before the query is sent, so it is already in place when an answer arrives.
  if (hooks.FieldMark) hooks.FieldMark(Kind);
  g_MsgSender->SendPropertyQuery(3, 0);
}

// ---- The sites of the map ----

Tcs_WorkObjManager::Tcs_WorkObjManager() { WorkObjs.resize(2); }

std::uint8_t Tcs_WorkObjManager::ClassifyName(std::string_view name, int m) {
  if (m < 100) return 0;
  const int s = m % 100;
  // Rules 1 to 7 test the name as it is stored.
  if (HasAny(name, {"wa001", "wa002", "wa003", "wa005"})) {
    if (s == 22 || s == 72) return 1;
    if (s == 25) return 6;
    if (s == 38) return 27;
    // These four names are settled here: on other sub-scenes they are no site, and the later rules
    // are not asked.
    return 0;
  }
  if (s == 27 && HasAny(name, {"ai092", "ai094", "ai096"})) return 7;
  if (s == 27 && HasAny(name, {"ai100"})) return 8;
  // Capital K only, since the name is still as stored.
  if (s == 28 && HasAny(name, {"K1", "K"})) return 9;
  if (s == 29) {
    if (HasAny(name, {"ae104", "ae105", "ae107", "ae108"})) return 10;
    if (HasAny(name, {"ai101"})) return 11;
    if (HasAny(name, {"ue009", "ue010", "ue011", "ue012"})) return 12;
    if (HasAny(name, {"ai102"})) return 13;
  }
  if (s == 30) {
    if (HasAny(name, {"idkj173a", "idkj173b", "idkj173c", "idkj173d", "idkj173e", "idkj173f", "idkj173g", "idkj173h"}))
      return 14;
    if (HasAny(name, {"idkj173l", "idkj173m", "idkj173n", "idkj173o"})) return 15;
  }
  // Placed after the sub-scene rules so that a work site's own name wins over the exit kind.
  if (s >= 25 && s <= 30 && HasAny(name, {"ai039", "A91", "fgth247e"})) return 254;
  return LowerCaseKind(name, m, s);
}

int Tcs_WorkObjManager::AddWorkObj(std::int32_t objectIndex, const std::string& name) {
  const std::uint8_t kind = ClassifyName(name, WorkObjCurrentMap());
  if (kind == 0) return -1;
  // A slot is used up only by a name that marks a site, so slots run without gaps from 1.
  const int slot = NextSlot++;
  if (static_cast<std::size_t>(slot) >= WorkObjs.size()) WorkObjs.resize(static_cast<std::size_t>(slot) + 1);
  // The interior count starts afresh with the first site of a map, not in Clear; until then it
  // keeps the old map's value.
  if (slot == 1) InteriorCount = 0;
  auto& entry = WorkObjs[static_cast<std::size_t>(slot)];
  // The old site is destroyed before the new one is built; assignment alone would do it the other
  // way round.
  entry.reset();
  entry = std::make_unique<Tcs_WorkObj>(objectIndex, name, kind);
  Tcs_WorkObj& site = *entry;
  if (kind == 9) {
    // The 23rd and later stonemason sites take the last position.
    const int position = std::min<int>(InteriorCount + 1, kInteriorSites);
    InteriorCount = static_cast<std::uint8_t>(position);
    site.InteriorNo = static_cast<std::uint8_t>(position);
    // Once the list is full, further sites of kind 9 share number 22, and the hook is told the
    // newest slot for it.
    if (g_WorkSiteHooks.InteriorSite) g_WorkSiteHooks.InteriorSite(position, slot);
  } else if (InteriorCount < kInteriorSites && InteriorSite(kind, name, InteriorCount + 1)) {
    // For the other kinds a full list means the site still gets its slot but keeps InteriorNo 0.
    InteriorCount = static_cast<std::uint8_t>(InteriorCount + 1);
    site.InteriorNo = InteriorCount;
    if (g_WorkSiteHooks.InteriorSite) g_WorkSiteHooks.InteriorSite(InteriorCount, slot);
  }
  if (kind == 99 && g_WorkSiteHooks.NoticeBoard)
    g_WorkSiteHooks.NoticeBoard(slot, InteriorCount, name.find("fgth") != std::string::npos);
  return slot;
}

// The entries stay, only emptied, so Count does not shrink and GetWorkObj gives null until a slot
// is filled again.
void Tcs_WorkObjManager::Clear() {
  for (auto& site : WorkObjs) site.reset();
  NextSlot = 1;
}

Tcs_WorkObj* Tcs_WorkObjManager::GetWorkObj(int slot) const {
  // The -1 of a refused AddWorkObj may be passed straight in and gives null.
  if (slot < 0 || slot >= Count()) return nullptr;
  return WorkObjs[static_cast<std::size_t>(slot)].get();
}

void Tcs_WorkObjManager::UpdateInterior() {
  if (g_WorkSiteHooks.InteriorStep) g_WorkSiteHooks.InteriorStep();
}

void Tcs_WorkObjManager::DrawInterior() {
  // This runs the picture refresh; InteriorDraw is a separate hook and is not called here.
  if (g_WorkSiteHooks.InteriorRefresh) g_WorkSiteHooks.InteriorRefresh();
}

}  // namespace qel
