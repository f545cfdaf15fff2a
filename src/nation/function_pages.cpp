// The function menu's pages: which page of a button is enabled for the own rank, grade and place,
// the militia's facilities and its permission values, and the pages added only in some situations.
#include <algorithm>
#include <vector>

#include "nation/country_form.h"
#include "nation/function_form.h"
#include "nation/prop_page.h"
#include "nation/militia_commands.h"
#include "nation/function_texts.h"
#include "nation/militia_rights.h"
#include "nation/nation_tables.h"
#include "net/msg_sender.h"
#include "render/role.h"
#include "ui/ex_button.h"
#include "world/role.h"

namespace qel {

namespace function_pages {

// The pages each rank may use (the militia command tables): a page starts enabled when its entry
// holds the rank's bit.
std::uint8_t PageRankEntry(int kind, int button, int page) {
  // The tables are indexed by the numbers themselves, so a kind outside 2..7, a button outside
  // 1..15 or a page outside 1..12 must stop here. The 0 returned holds no rank's bit, so such a
  // page stays off.
  if (kind < 2 || kind > 7 || button < 1 || button > 15 || page < 1 || page > Ti_FunctionForm::kPages) return 0;
  return static_cast<std::uint8_t>(
      PageRankMask[static_cast<std::size_t>(kind)][static_cast<std::size_t>(button)][static_cast<std::size_t>(page)]);
}

// The facility of each page of the upgrade and supervision buttons (kind 4, buttons 1 and 2).
constexpr int kFacilityOfPage[10] = {1, 5, 2, 6, 3, 4, 7, 8, 9, 10};

// Pages count from 1 and bits from 0: page 1 is 0x1, page 5 is 0x10. A page of 0 would shift by
// -1, so callers pass 1 or more.
constexpr std::uint16_t Bit(int page) { return static_cast<std::uint16_t>(1u << (page - 1)); }

bool IsCapitalCity(int city) { return city == 19 || city == 26 || city == 29; }

int FunctionPagesLevel(int facility) { return FacilityTable_Level(facility); }

// An unknown city gives 0, the same as a city without an owner. Callers must rule out 0 before
// comparing, or a character without a militia would match.
std::uint16_t OwnerOf(int city) {
  return city >= 1 && city <= kNationCities ? CityTable[static_cast<std::size_t>(city)].OwnerMilitia : 0;
}

// The map number holds the city in its hundreds: map 1965 is in city 19.
int FunctionPagesCurrentCity() { return g_Role ? static_cast<int>(g_Role->MapNo / 100) : 0; }
int Grade() { return g_Role ? g_Role->OfficeRank : 0; }
bool InOwnScenes(int place) { return place == 2 || place == 3; }

// Right r for the own grade at a place: 10 lets every member use it, 1..9 the grades from 1 down
// to that value, in the own camp or barracks.
bool RightPasses(int r, int place) {
  // A value of 3 passes grades 0 to 3, and only at place 2 or 3; 10 passes at any place; 0 passes
  // nobody.
  const int v = Militia_Right(r);
  return v == 10 || (v >= 1 && v <= 9 && Grade() <= v && InOwnScenes(place));
}

bool AnyInfoRightAtLeastGrade() {
  // Rights 1 to 3 are compared with the grade alone. Unlike RightPasses, the place plays no part.
  for (int r = 1; r <= 3; ++r)
    if (Militia_Right(r) >= Grade()) return true;
  return false;
}

// Only the value 10 counts here, so the own grade does not matter; this is the test for a guest in
// an allied barracks.
bool AnyInfoRightEveryone() {
  for (int r = 1; r <= 3; ++r)
    if (Militia_Right(r) == 10) return true;
  return false;
}

}  // namespace function_pages

bool Ti_FunctionForm::OwnsCity() const {
  using namespace function_pages;
  const int city = FunctionPagesCurrentCity();
  const std::uint16_t owner = OwnerOf(city);
  return g_Role && owner != 0 && owner == g_Role->MilitiaNo;
}

void Ti_FunctionForm::SetPages(int button, std::vector<std::string> texts) {
  using namespace function_pages;
  // Buttons count from 1 while the array counts from 0. MenuKind must already be set, as it
  // decides every mask below.
  if (button < 1 || button > kButtons) return;
  Ti_ExButton* b = Buttons[static_cast<std::size_t>(button - 1)];
  if (texts.size() > static_cast<std::size_t>(kPages)) texts.resize(kPages);
  const int n = static_cast<int>(texts.size());
  // One bit per text: 3 texts give 0x7. With at most 12 texts the result is 0xFFF at most and fits
  // the 16 bits.
  const std::uint16_t all = static_cast<std::uint16_t>((1u << n) - 1);
  // A leader who still carries a member's grade is a member.
  if (g_Role && g_Role->MilitiaPost == 1 && g_Role->OfficeRank != 0) g_Role->MilitiaPost = 0;
  // The real rank is kept apart from the rank used further down, which drops to 0 for a guest in
  // an allied barracks.
  const int storedRank = g_Role ? g_Role->MilitiaPost : 0;
  const bool owns = OwnsCity();
  const int city = FunctionPagesCurrentCity();
  // Only the wording of page 1 changes, so the count taken above still holds.
  if (MenuKind == 4 && (button == 1 || button == 2) && owns && !texts.empty()) texts[0] = function_text::kArmyCamp;

  // Kind 1 fills the mask right here; the other kinds start from nothing and take their pages from
  // the rank table further down.
  std::uint16_t mask = 0;
  if (MenuKind == 1) {
    const int campCity = g_CountryForm ? g_CountryForm->CampCity : 0;
    const std::uint16_t own = g_Role ? g_Role->MilitiaNo : 0;
    if (button == 1 || button == 5) {
      mask = all;
    } else if (button == 4) {
      mask = 0x7;
    } else if (button == 3) {
      // Page 2 needs a leader who is outside his camp's city and outside the three capitals, and
      // whose militia owns neither this city nor the camp's. Anyone else keeps page 1 only.
      const bool holdsHere = own != 0 && OwnerOf(city) == own;
      const bool holdsCamp = own != 0 && OwnerOf(campCity) == own;
      mask = storedRank == 1 && city != campCity && !holdsHere && !holdsCamp && !IsCapitalCity(city) ? 0x3 : 0x1;
    } else if (button == 2) {
      mask = g_Role && g_Role->Title >= 10 && IsCapitalCity(city) ? all : 0;
      // In a city of the own militia this replaces the title's result, even with 0. Any rank but 0
      // gets all pages; a plain member gets the one page of his work, 8..13 standing for pages
      // 1..6, so work 10 opens page 3.
      if (owns) {
        const int work = g_Role ? g_Role->AssignedWork : 0;
        if (storedRank != 0) mask = all;
        else mask = work >= 8 && work <= 13 ? Bit(work - 7) : 0;
      }
    }
  }

  // The allied barracks: entering one asks for its property pages, leaving it for the rights.
  const int sub = g_Role ? MapSubScene(g_Role->MapNo) : 0;
  // This runs for each button set, so the flag lets a request go out only when the state changes.
  // On maps outside sub-scenes 65..69 the flag keeps its last value.
  if (city >= 1 && city <= 44 && sub >= 65 && sub <= 69 && g_Role) {
    const bool allied = city != Nation_CityOfMilitia(g_Role->MilitiaNo) && Nation_FactionHasCity(city, OwnFaction);
    if (allied) {
      if (AlliedBarracksFlag == 0 && g_MsgSender) g_MsgSender->SendPropertyQuery(17, 0);
      AlliedBarracksFlag = 1;
    } else {
      if (AlliedBarracksFlag == 1 && g_MsgSender) g_MsgSender->SendMilitiaCmd11(1, {});
      AlliedBarracksFlag = 0;
    }
  }
  const int place = Nation_OwnPlaceKind();
  // A guest in another's barracks counts as a member.
  const int rank = (place == 0 || place == 1) && AlliedBarracksFlag == 1 ? 0 : storedRank;

  if (MenuKind != 1) {
    // The rank's bit in a permission byte, whose highest bit is the rank's bit number 0.
    const int bit = 1 << (7 - Militia_RankPermissionBit(rank));
    // A permission bit number of 0 tests 0x80, and 7 tests 0x01. Only pages that have a text are
    // looked up.
    for (int p = 1; p <= n; ++p)
      if (PageRankEntry(MenuKind, button, p) & bit) mask = static_cast<std::uint16_t>(mask | Bit(p));
  }
  mask = AdjustMask(button, mask, place, rank);
  b->SetPageTexts(texts);
  b->EnabledPages = mask;
  // The extra pages are appended to the texts just set, so this has to come last.
  if (AlliedBarracksFlag == 0) AddSituationalPages(button, place, storedRank);
}

std::uint16_t Ti_FunctionForm::AdjustMask(int button, std::uint16_t mask, int place, int rank) const {
  using namespace function_pages;
  // A guest comes in with rank 0, so the checks that need the real post read it from the role
  // again.
  const int storedRank = g_Role ? g_Role->MilitiaPost : 0;
  const int camp = FunctionPagesLevel(kFacilityCamp);
  const bool factionHeadLeaderAllied = OwnFactionPosition == 1 && storedRank == 1 && place == 1;
  // This only adds a page: a false condition leaves a page from the rank table enabled. Where the
  // condition alone must decide, the mask is set to 0 or the page cleared first.
  auto set = [&mask](int page, bool on) {
    if (on) mask = static_cast<std::uint16_t>(mask | Bit(page));
  };
  auto clear = [&mask](int page) { mask = static_cast<std::uint16_t>(mask & ~Bit(page)); };
  switch (MenuKind) {
    case 2:
      // For a leader in his own city the rank table is dropped and a fixed set used. Search state
      // 0 adds page 5, state 2 adds page 6, and other states add neither. SetTreasureSearchState
      // builds the same set, so the two must change together.
      if (button == 4 && rank == 1 && OwnsCity()) {
        mask = Bit(2) | Bit(3) | Bit(4) | Bit(7) | Bit(9) | Bit(10);
        if (TreasureSearchState == 0) set(5, true);
        else if (TreasureSearchState == 2) set(6, true);
      } else if (button == 3) {
        const int s = g_Role ? Nation_MilitiaStanding(g_Role->MilitiaNo) : 0;
        const bool leader = rank == 1;
        if (leader) {
          set(8, (s == 1 || s == 3 || s == 4) && AlliedBarracksFlag == 0);
          set(10, InOwnScenes(place) && camp != 0);
          set(9, InOwnScenes(place));
        }
        // If the rank table gave page 4, it is taken away and the pages chosen by standing are not
        // added. Otherwise a leader with standing 1 and faction position 1 gets pages 3, 5 and 7
        // added, while standing 2 outside that position gets page 6.
        if (mask & Bit(4)) {
          clear(4);  // dismissal is never offered
        } else if (leader) {
          set(3, s == 1 || s == 3 || s == 4);
          set(5, s == 1);
          set(6, (s == 2 || s == 5) && OwnFactionPosition != 1);
          set(7, (s == 1 || s == 4) && OwnFactionPosition == 1);
        }
      }
      break;
    case 3:
      if (button == 3) {
        set(2, AnyInfoRightAtLeastGrade());
        set(3, RightPasses(5, place));
        set(5, RightPasses(6, place));
        // The own grade was counted for page 2 just above, but a guest may use it only if one of
        // the three rights is open to everyone, so the page is decided again.
        if (AlliedBarracksFlag == 1 && (mask == Bit(2) || mask == (Bit(1) | Bit(2)))) {
          clear(2);
          set(2, AnyInfoRightEveryone());
        }
      } else if (button == 1) {
        // The line-up and grouping rights open only to graded members in their own scenes.
        auto gradedOnly = [&](int r) {
          // Unlike RightPasses, a value of 10 opens nothing here.
          const int v = Militia_Right(r);
          return v >= 1 && v <= 9 && Grade() <= v && InOwnScenes(place);
        };
        set(5, gradedOnly(14));
        set(3, gradedOnly(13));
        // The server's flag opens these pages whatever the grade, but only in the own scenes; page
        // 2 is left as it was.
        if (WarCommandFlag == 1 && InOwnScenes(place)) mask = static_cast<std::uint16_t>(mask | Bit(1) | Bit(3) | Bit(4) | Bit(5));
      }
      break;
    case 4:
      if (button == 1 || button == 2) {
        // The rank table is ignored for these two buttons; the state of each page's facility
        // decides alone.
        mask = 0;
        for (int p = 1; p <= 10; ++p) {
          const int f = kFacilityOfPage[p - 1];
          const TFacilityRec& rec = FacilityTable[static_cast<std::size_t>(f)];
          // A facility may only grow while below twice the camp's level: with a camp of 3, level 5
          // passes and level 6 does not. A camp of 0 therefore closes every page.
          bool on = rec.Level < 2 * camp;
          if (place == 1) on = on && button == 2 && rec.Completion != 0;
          else on = on && (button == 1 ? rec.Upgrading == 0 : rec.Upgrading != 0);
          if (p == 8) on = on && FunctionPagesLevel(kFacilityArmoury) < 10;
          set(p, on);
        }
        // Only the upgrade button loses page 1 at this camp level; the supervision button keeps
        // it.
        if (button == 1 && camp >= 7) clear(1);
      } else if (button == 6) {
        // Store levels alone decide these pages, whatever the rank. A treasury of level 3, for
        // example, opens pages 2, 3 and 4.
        const int treasury = FunctionPagesLevel(kFacilityTreasury),
                  armoury = FunctionPagesLevel(kFacilityArmoury);
        mask = 0;
        set(1, FunctionPagesLevel(kFacilityItemStore) >= 2);
        set(2, treasury >= 2);
        set(3, treasury >= 2);
        set(4, treasury >= 3);
        set(5, treasury >= 4);
        set(6, armoury >= 4);
        set(7, armoury >= 3);
        set(8, treasury >= 11);
        set(9, treasury >= 12);
      } else if (button == 7) {
        // Rights grant pages first and the material store's level then takes them back, so the
        // order matters: at level 9 page 5 survives and page 6 does not.
        const int material = FunctionPagesLevel(kFacilityMaterialStore);
        if (RightPasses(16, place)) mask = static_cast<std::uint16_t>(mask | Bit(1) | Bit(5));
        if (factionHeadLeaderAllied) mask = static_cast<std::uint16_t>(mask | 0xFF);
        if (material < 9) clear(5);
        if (material < 10) clear(6);
        if (rank != 1 && camp < 5) {
          clear(7);
          clear(8);
        }
        // Ranks 6 and 7 gain pages 3 and 4 at the end, so nothing above can remove them.
        if (camp >= 5 && InOwnScenes(place) && (storedRank == 6 || storedRank == 7)) {
          set(3, true);
          set(4, true);
        }
      } else if (button == 8) {
        set(1, RightPasses(17, place));
        if (factionHeadLeaderAllied) mask = static_cast<std::uint16_t>(mask | Bit(1) | Bit(2));
      } else if (button == 3) {
        set(1, RightPasses(0, place));
        if (factionHeadLeaderAllied) mask = static_cast<std::uint16_t>(mask | Bit(1) | Bit(2));
        // Any page beyond the first shows that the full list is allowed; the material store then
        // sets its length: two pages below level 11, three at 11, four from 12. A mask of page 1
        // alone stays as it is.
        if (mask & ~Bit(1)) {
          const int material = FunctionPagesLevel(kFacilityMaterialStore);
          mask = material >= 12 ? 0xF : material == 11 ? 0x7 : 0x3;
        }
      } else if (button == 4) {
        set(1, RightPasses(7, place));
      }
      break;
    case 5:
      if (button == 2) {
        // Work 18 or 19 gives a plain member page 1 or 2 even where rights 8 and 9 would not.
        const int work = g_Role ? g_Role->AssignedWork : 0;
        if (rank == 0 && work == 18) set(1, true);
        if (rank == 0 && work == 19) set(2, true);
        if (FunctionPagesLevel(kFacilityArmoury) == 0) clear(3);
        set(1, RightPasses(8, place));
        set(2, RightPasses(9, place));
        if (AlliedBarracksFlag == 1) clear(5);
      }
      break;
    case 6:
      if (button == 3) {
        // As with the stores, levels replace the rank table. A dormitory of level 5 opens pages 5
        // and 6 together, and level 6 adds page 7.
        const int barracks = FunctionPagesLevel(kFacilityBarracks),
                  armoury = FunctionPagesLevel(kFacilityArmoury);
        const int dormitory = FunctionPagesLevel(kFacilityDormitory);
        mask = 0;
        set(1, barracks >= 5);
        set(2, barracks >= 6);
        set(3, armoury >= 5);
        set(4, armoury >= 6);
        set(5, dormitory >= 5);
        set(6, dormitory >= 5);
        set(7, dormitory >= 6);
        set(8, camp >= 3);
        set(9, barracks >= 8);
      }
      break;
    default:
      break;
  }
  return mask;
}

void Ti_FunctionForm::AddSituationalPages(int button, int place, int rank) {
  using namespace function_pages;
  using namespace function_text;
  // There is no range check on the button here; SetPages has done it before calling.
  Ti_ExButton* b = Buttons[static_cast<std::size_t>(button - 1)];
  const bool owns = OwnsCity();
  const bool leader = rank == 1;
  const bool bigFaction = OwnFactionPosition == 1 && OwnFaction != 0 && Nation_FactionSize(OwnFaction) > 1;
  const int map = g_Role ? static_cast<int>(g_Role->MapNo) : 0;
  // Maps 1400 to 3299 are those of cities 14 to 32. The page shows only until the training hall
  // has a level.
  if (MenuKind == 4 && button == 1 && owns && FacilityTable_Level(kFacilityTrainingHall) == 0 && map >= 1400 && map <= 3299)
    b->AddPage(kTrainingHall, 11, true);
  if (MenuKind == 2 && button == 4 && owns) {
    b->AddPage(kCityWanted, 9, true);
    b->AddPage(kGeneralSearch, 10, true);
  }
  // These pages need a leader at faction position 1 whose faction counts more than one.
  if (leader && bigFaction) {
    if (MenuKind == 3 && button == 3) b->AddPage(kCityGenerals, 6, true);
    if (MenuKind == 2 && button == 2) {
      b->AddPage(kAppointLord, 6, true);
      b->AddPage(kChangeHead, 7, true);
    }
  }
  if (MenuKind == 3 && button == 3 && leader && InOwnScenes(place) && FunctionPagesLevel(kFacilityCamp) != 0)
    b->AddPage(kRecallCount, 8, true);
}

void Ti_FunctionForm::ApplyInfoRights() {
  using namespace function_pages;
  const int place = Nation_OwnPlaceKind();
  const int rank = g_Role ? g_Role->MilitiaPost : 0;
  std::uint8_t bits = 0;
  // The own scenes are tested first, so a barracks flag left over from an earlier visit has no
  // effect at home.
  if (InOwnScenes(place)) {
    if (rank != 0) {
      bits = 7;
    } else {
      for (int r = 1; r <= 3; ++r)
        if (Militia_Right(r) >= Grade()) bits = static_cast<std::uint8_t>(bits | 1u << (r - 1));
    }
  } else if (AlliedBarracksFlag == 1) {
    // A guest gets only the rights open to everyone: values 10, 0 and 10 give 0x5, the first and
    // third tabs.
    for (int r = 1; r <= 3; ++r)
      if (Militia_Right(r) == 10) bits = static_cast<std::uint8_t>(bits | 1u << (r - 1));
  }
  infoRights_ = bits;
  // The militia page's information tabs open by the same three rights.
  if (g_PropPageMilitia) g_PropPageMilitia->SetTabs(bits);
  OpenRightsOnAnswer = false;
}

void Ti_FunctionForm::SetTreasureSearchState(int state) {
  using namespace function_pages;
  // The state is stored before the checks, so a menu opened later still gets it through
  // AdjustMask.
  TreasureSearchState = static_cast<std::uint8_t>(state);
  // The mask is rewritten only where AdjustMask would have used the same fixed set; any other menu
  // keeps its pages.
  if (MenuKind != 2 || !g_Role || g_Role->MilitiaPost != 1 || !OwnsCity()) return;
  std::uint16_t mask = Bit(2) | Bit(3) | Bit(4) | Bit(7) | Bit(9) | Bit(10);
  if (state == 0) mask = static_cast<std::uint16_t>(mask | Bit(5));
  else if (state == 2) mask = static_cast<std::uint16_t>(mask | Bit(6));
  // Index 3 is button 4, and the whole mask is replaced so that page 5 or 6 from the previous
  // state goes away.
  Buttons[3]->EnabledPages = mask;
}

}  // namespace qel
