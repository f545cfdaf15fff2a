/*
 * Translates a place on a button panel into a command code, and that code into a picture id or a
 * hint text. GetCommandPic and GetPanelHint share the place tables and helpers, then part ways:
 * pictures go through CodePicture, a picture name and the name cache, hints go to Command_Name.
 * Both read the own role live, but SkillPics, CommandCount and the skin-dependent panel pictures
 * are snapshots that stay as they were until their refresh methods run. A picture id of -1 or an
 * empty text stands for nothing to show.
 */
#include <cstdio>
#include <string>

#include "charset/cv_code.h"
#include "gamebase/game_sets.h"
#include "gamebase/skin.h"
#include "gamebase/text_tables.h"
#include "panels/command_names.h"
#include "panels/own_commands.h"
#include "panels/short_cut_form.h"
#include "panels/short_form.h"
#include "ui/pic_variants.h"
#include "ui/ui_draw.h"
#include "world/role.h"
#include "world/staff_numbers.h"

namespace qel {
namespace {

// Big5 bytes, indexed by page number less one. The second text is split after \xB9 because a hex
// escape takes in each hex digit that follows, so an adjoining C would become part of it. The
// doubled backslash in the first is the second byte of a two-byte character.
constexpr const char* kSystemTabs[] = {
    "\xA8t\xB2\xCE\xA5\\\xAF\xE0",  // 系統功能
    "\xB9" "C\xC0\xB8\xB3]\xA9w",  // 遊戲設定
};

// Pads with zeros to at least the given number of digits and never shortens the number: ("ksbtn",
// 5, 3) gives "ksbtn005", while a digits value of 1 adds no padding. The buffer limits the result
// to 31 characters.
std::string Numbered(const char* prefix, int n, int digits) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%s%0*d", prefix, digits, n);
  return buffer;
}

// The pictures of entries 4 and 5 of the six skill groups.
constexpr int kSkillGroupPics[6][2] = {{409, 410}, {407, 405}, {402, 408}, {412, 411}, {403, 404}, {401, 406}};
// The multi-function entries 0..21 by their "ksbtn" number (entry 22 is "btnoky1").
constexpr int kMultiFunctionPics[22] = {300, 301, 302, 303, 304, 305, 306, 307, 308, 309, 318,
                                        310, 311, 312, 313, 314, 315, 316, 317, 319, 320, 321};
// The special actions 791..796.
constexpr const char* kSpecialActionPics[6] = {"plbtn022", "plbtn023", "plbtn021", "plbtn012", "plbtn013", "plbtn011"};

// The picture name of a code; empty when the code has none.
std::string CommandPicsPictureName(int code) {
  if ((code >= 1 && code <= 8) || (code >= 51 && code <= 61) || (code >= 101 && code <= 104) ||
      (code >= 151 && code <= 173))
    return Numbered("ksbtn", code, 3);
  // Five codes borrow the picture number of another place in the run. The step is taken once and
  // not chained: 228 shows "ksbtn232", while code 232 itself shows "ksbtn233".
  if (code >= 200 && code <= 237) {
    switch (code) {
      case 212: return "ksbtn228";
      case 228: return "ksbtn232";
      case 232: return "ksbtn233";
      case 233: return "ksbtn234";
      case 234: return "ksbtn235";
      case 236: return "ksbtn237";
      default: return Numbered("ksbtn", code, 3);
    }
  }
  // The table is needed because the picture numbers do not follow the entry order: code 310 is
  // entry 10 and shows "ksbtn318", code 311 shows "ksbtn310". Entry 22 must be caught first, since
  // the table ends at 21.
  if (code >= 300 && code <= 322) {
    int entry = code - 300;
    return entry == 22 ? "btnoky1" : Numbered("ksbtn", kMultiFunctionPics[entry], 3);
  }
  if (code == 340) return "SRFSbtn60";
  if (code == 371 || code == 372) return Numbered("SRGSbtn", code - 340, 1);
  // Ten codes per group, of which the first eight have pictures. Code 605 is group 0, entry 4 and
  // gives "ksbtn409"; 612 is group 1, entry 1 and gives "stbtn011"; 609 gives none. The upper
  // bound of 658 keeps the group within 0..5, the rows of the table.
  if (code >= 601 && code <= 658) {
    int group = (code - 601) / 10;
    int entry = (code - 601) % 10;
    if (entry >= 8) return {};
    if (entry == 4 || entry == 5) return Numbered("ksbtn", kSkillGroupPics[group][entry - 4], 3);
    return "stbtn0" + std::to_string(group) + std::to_string(entry);
  }
  if (code >= 691 && code <= 693) return Numbered("okkill_a", code - 680, 1);
  if (code == 781) return "synJewel";
  if (code == 782) return "synTreasure";
  if (code >= 791 && code <= 796) return kSpecialActionPics[code - 791];
  // The SRGSbtn and SRFSbtn series are each spread over separate code ranges: 801..830 give
  // SRGSbtn1..30 and 371 and 372 go on with 31 and 32, while 841..899 give SRFSbtn1..59, 340 gives
  // 60 and 831..835 give 101..105.
  if (code >= 801 && code <= 830) return Numbered("SRGSbtn", code - 800, 1);
  if (code >= 831 && code <= 835) return Numbered("SRFSbtn", code - 730, 1);
  if (code == 836) return "SRBtnOKa1";
  if (code >= 841 && code <= 899) return Numbered("SRFSbtn", code - 840, 1);
  switch (code) {
    case 971: return "okkill_a1";
    case 972: return "okkill_a2";
    case 973: return "okkill_a3";
    case 974: return "okkill_a14";
    case 976: return "okkill_c4";
    case 977: return "okkill_c5";
    default: break;
  }
  if (code >= 981 && code <= 989) return Numbered("okkill_c", code - 970, 1);
  return {};
}

// A stored byte outside 1..6, or missing settings, counts as no job, so that no picture name is
// built from a number without a meaning here.
int RememberedPictureJob(SetsPos offset) {
  int job = g_GameSets ? g_GameSets->Byte(offset) : 0;
  return job >= 1 && job <= 6 ? job : 0;
}

// The own job (1..6) is written into the settings as the job a picture shows, so that a later game
// shows it before the character is known; 0 when there is no own job.
int RememberOwnJob(SetsPos offset) {
  // The units digit of Kind is the job, so a Kind of 32 gives job 2. Without settings the result
  // is 0 even when the role has a job.
  const int job = g_Role ? g_Role->Kind % 10 : 0;
  if (job < 1 || job > 6 || !g_GameSets) return 0;
  g_GameSets->SetByte(offset, static_cast<std::uint8_t>(job));
  return job;
}

// The own character's skill code at an index of its skill list, 0 when none.
int OwnSkillCode(int index) {
  if (!g_Role || index < 0 || index >= static_cast<int>(g_Role->ClassSkills.size())) return 0;
  return g_Role->ClassSkills[static_cast<std::size_t>(index)];
}

bool OwnStaff() { return g_Role && IsStaffId(g_Role->CharNo); }
int OwnLevel() { return g_Role ? g_Role->Level : 0; }
bool OwnFlag(int n) { return g_Role && g_Role->TestFlag(n); }

// The special action (791..796) the special page shows at its d-th place (1..3) for the own
// karma class; 0 for none.
// The pictures show only as many as the class earns (three for classes 1 and 7); the hints name
// all three.
int KarmaAction(int d, bool earnedOnly) {
  // Classes 1..3 count down from 793 and classes 5..7 count up from 794, so class 2 earns 793 and
  // 792, and class 6 earns 794 and 795. Class 4 and a missing role get nothing. The callers keep d
  // within 1..3; without earnedOnly it is not checked here.
  const int c = g_Role ? g_Role->Alignment : 0;
  if (c >= 1 && c <= 3 && (!earnedOnly || d <= 4 - c)) return 794 - d;
  if (c >= 5 && c <= 7 && (!earnedOnly || d <= c - 4)) return 793 + d;
  return 0;
}

// Whether the own craft skills allow one of the syntheses: a gathering skill of 100 with its craft
// at 20 (farming or fishing alone enable cooking).
bool SynthesisAllowed() {
  if (!g_Role) return false;
  auto level = [](int skill) { return g_Role->JobSkills[static_cast<std::size_t>(skill)].Level; };
  // Skill 6 is the one with a choice of partner: at 100 it is enough that either 9 or 10 has
  // reached 20.
  return level(1) >= 100 || level(2) >= 100 || (level(3) >= 100 && level(4) >= 20) ||
         (level(7) >= 100 && level(11) >= 20) || (level(6) >= 100 && (level(9) >= 20 || level(10) >= 20)) ||
         (level(5) >= 100 && level(8) >= 20);
}

// The command whose picture the special page shows at an index with n commands owned; 0 for none.
int SpecialPageCommand(int index, int n) {
  // The order of the tests matters. The places after the n owned commands belong to the karma
  // actions and win over the fixed places below: with n = 2 they are 2..4, with n = 3 they are
  // 3..5, and place 5 then no longer offers 781. Places 1 to n - 1 give 0.
  const int job = g_Role ? g_Role->Kind % 10 : 0;
  const bool rank3 = g_Role && g_Role->Kind / 10 == 3;
  if (index == 0 && n >= 1) return 701;
  if (index >= 1 && index < n) return 0;
  if (index >= n && index <= n + 2) return KarmaAction(index - n + 1, true);
  switch (index) {
    case 5: return SynthesisAllowed() ? 781 : 0;
    case 6: return SynthesisAllowed() ? 782 : 0;
    // A tens digit of 3 in Kind opens places 10..14, the last two only together with their flag.
    // Places 15 and 16 do not depend on that digit.
    case 10: return rank3 ? 971 : 0;
    case 11: return rank3 ? 972 : 0;
    case 12: return rank3 ? 973 : 0;
    case 13: return rank3 && OwnFlag(576) ? 976 : 0;
    case 14: return rank3 && OwnFlag(575) ? 977 : 0;
    case 15: return OwnFlag(100) ? 975 : 0;
    case 16: return job == 5 ? 974 : 0;
    default: return 0;
  }
}

}  // namespace

// Gives the code at a place of a system page, or -1 for an empty place or an unknown page. The
// shorter second page closes its gaps, so a place changes its meaning with fullRow: place 3 is 216
// on the full page and 220 on the short one. Picture and hint must therefore derive fullRow by the
// same rule, level 5 or staff.
int Tk_ShortForm::SystemPanelCommand(int page, int index, bool fullRow) {
  if (index < 0 || index > 14) return -1;
  if (page == 1) {
    static constexpr int kPage1[15] = {-1, -1, -1, 205, 207, 208, 209, 210, 211, 212, 229, 230, 231, 234, 236};
    return kPage1[index];
  }
  if (page != 2) return -1;
  if (fullRow) {
    static constexpr int kPage2[15] = {213, 214, 215, 216, 217, 218, 219, 220, 221, 222, 225, 227, 228, 232, 233};
    return kPage2[index];
  }
  static constexpr int kPage2Low[15] = {214, 215, 216, 220, 221, 225, 228, 232, 233, -1, -1, -1, -1, -1, -1};
  return kPage2Low[index];
}

int Tk_ShortForm::PictureId(const std::string& name) {
  if (name.empty()) return -1;
  auto it = pictures_.find(name);
  if (it != pictures_.end()) return it->second;
  // A simplified-Chinese system shows the simplified variant of a picture where one exists.
  const int id = Locale_IsSimplifiedChinese() ? Ui_FindFirstPicId({"c" + name, name + "_GB", name}) : Ui_FindPicId(name);
  // A failed search is stored too, so a name without a picture is searched for only once.
  pictures_[name] = id;
  return id;
}

// Tries the picture of the current skin first and falls back to the plain one. The search bypasses
// the name cache, so calling this again after a skin change replaces the six ids.
void Tk_ShortForm::RefreshPanelPics() {
  const std::string suffix = Ui_SkinSuffix();
  for (int i = 0; i < 6; ++i) {
    const std::string plain = Numbered("ksbtn", 900 + i, 3);
    int id = suffix.empty() ? -1 : Ui_FindPicId(plain + suffix);
    panelPics_[static_cast<std::size_t>(i)] = id != -1 ? id : Ui_FindPicId(plain);
  }
}

// Keeps one entry per skill, with -1 for a zero code, so that an index into SkillPics is the same
// index in ClassSkills. Without a role the list stays empty and GetCommandPic answers -1 for those
// places.
void Tk_ShortForm::RebuildSkillPics() {
  SkillPics.clear();
  if (!g_Role) return;
  for (const auto code : g_Role->ClassSkills) SkillPics.push_back(code ? CodePicture(code) : -1);
}

void Tk_ShortForm::CountCommands() { CommandCount = OwnCommands_Count(); }

// The request flag is cleared before the work, so a request raised meanwhile is kept for the next
// call. The snapshots are renewed before the two forms refresh, so that pictures they ask for come
// from the new lists.
void Tk_ShortForm::ServeShortcutRefresh() {
  if (!g_Role || !g_Role->ShortcutRefresh) return;
  g_Role->ShortcutRefresh = 0;
  RebuildSkillPics();
  CountCommands();
  if (g_ShortCutForm) g_ShortCutForm->RefreshPage();
  if (g_ShortCutFormok) g_ShortCutFormok->RefreshPage();
}

// Handles the codes whose picture depends on the skin or the job before the general naming.
// Looking up 701 or 975 can also write the own job into the settings through RememberOwnJob.
int Tk_ShortForm::CodePicture(int code) {
  if (code >= 900 && code <= 905) return panelPics_[static_cast<std::size_t>(code - 900)];
  if (code == 701) {
    int job = RememberOwnJob(Tcs_GameSets::kJobSkillJob);
    if (!job) job = RememberedPictureJob(Tcs_GameSets::kJobSkillJob);
    // Job 3 asks for "plbtn0013"; if there is no job, or no such picture, the plain "plbtn001" is
    // used.
    int id = job ? PictureId(Numbered("plbtn001", job, 1)) : -1;
    return id != -1 ? id : PictureId("plbtn001");
  }
  if (code == 975) {
    // A character with the advanced skill shows its own job's picture; before it is learnt the
    // job remembered from an earlier game is shown.
    int job = OwnFlag(100) ? RememberOwnJob(Tcs_GameSets::kAdvancedSkillJob) : 0;
    if (!job) job = RememberedPictureJob(Tcs_GameSets::kAdvancedSkillJob);
    // Jobs 1..6 map to "okkill_a5" to "okkill_a10". Unlike 701 there is no general picture to fall
    // back on, so no job means -1.
    return job ? PictureId(Numbered("okkill_a", job + 4, 1)) : -1;
  }
  return PictureId(CommandPicsPictureName(code));
}

// With variant -1 the caller names the code directly: kind 7 and index 1 give 701. Otherwise the
// kind selects a panel and the index is a place on it.
int Tk_ShortForm::GetCommandPic(int kind, int variant, int index) {
  if (variant == -1) return CodePicture(kind * 100 + index);
  if (kind == 2) {
    bool fullRow = OwnLevel() >= 5 || OwnStaff();
    int code = SystemPanelCommand(variant, index, fullRow);
    return code < 0 ? -1 : CodePicture(code);
  }
  if (kind == 6) {
    if (index >= 0 && index <= 9)
      return index < static_cast<int>(SkillPics.size()) ? SkillPics[static_cast<std::size_t>(index)] : -1;
    // Places 10..12 are codes 691..693, and their pictures appear from level 11 on.
    if (index >= 10 && index <= 12) return OwnLevel() > 10 ? CodePicture(681 + index) : -1;
    if (index >= 15 && index <= 17) {
      const int code = OwnCommands_Technique(index - 15);
      return code ? CodePicture(code) : -1;
    }
    return -1;
  }
  if (kind == 7 && variant == 3) {
    const int code = SpecialPageCommand(index, CommandCount);
    return code ? CodePicture(code) : -1;
  }
  return -1;
}

// The counterpart of GetCommandPic for texts, with its own family numbers: families 0 and 1 take
// the code itself as index, family 3 takes its place from variant and ignores index.
std::string Tk_ShortForm::GetPanelHint(int family, int variant, int index) const {
  switch (family) {
    case 0:
      return (index >= 1 && index <= 8) || (index >= 51 && index <= 61) ? Command_Name(index) : std::string();
    case 1:
      return index >= 151 && index <= 157 ? Command_Name(index) : std::string();
    case 2: {
      // Index -1 asks for the title of the page tab instead of a button on the page.
      if (index == -1) return variant == 1 || variant == 2 ? kSystemTabs[variant - 1] : "";
      int code = SystemPanelCommand(variant, index, OwnLevel() >= 5 || OwnStaff());
      return code < 0 ? std::string() : Command_Name(code);
    }
    case 3:
      return variant >= 1 && variant <= 23 ? Command_Name(299 + variant) : std::string();
    case 6:
      if (int code = OwnSkillCode(index)) return Command_Name(code);
      if (index >= 15 && index <= 17) {
        const int code = OwnCommands_Technique(index - 15);
        return code ? Command_Name(code) : std::string();
      }
      return index >= 10 && index <= 12 ? Command_Name(681 + index) : std::string();
    case 7: {
      const int n = CommandCount;
      if (index == 0 && n >= 1) return Command_Name(701);
      if (index >= n && index <= n + 2) {
        const int code = KarmaAction(index - n + 1, false);
        return code ? Command_Name(code) : std::string();
      }
      // From n = 3 on, place 5 is already taken by the karma actions above. Otherwise places 5 and
      // 6 become 781 and 782.
      if ((index == 5 || index == 6) && n <= 2) return Command_Name(776 + index);
      if (index == 15 && n <= 2) return Command_Name(975);
      if (index == 16 && n <= 3) return Command_Name(974);
      // Places 10..12 give 971..973 and places 13 and 14 give 976 and 977. The offset jumps by two
      // because 974 and 975 have places 16 and 15.
      return index >= 10 && index <= 14 ? Command_Name(index <= 12 ? 961 + index : 963 + index) : std::string();
    }
    case 10:
      return index >= 1 && index <= 13 ? std::string(WindowButtonNames[static_cast<std::size_t>(index - 1)])
                                       : std::string();
    case 13:
      return variant >= 0 && variant <= 3 ? std::string(ListNames[static_cast<std::size_t>(variant)])
                                          : std::string();
    default:
      return {};
  }
}

}  // namespace qel
