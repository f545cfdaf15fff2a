// The own-status messages of the own character: the full character record, the attribute updates
// one code at a time, the good/evil class, the level-up notice and the marriage record. Like every
// message field, a byte the server left off the end of the record or of an attribute update reads
// as 0 and bytes beyond the last field are not looked at; each value is read and checked before
// any field changes.
#include "gamebase/settings_layout.h"
#include <algorithm>
#include <array>
#include <cstdint>

#include "common/byte_io.h"
#include "common/checked.h"
#include "common/game_clock.h"
#include "gamebase/game_sets.h"
#include "gamebase/text_tables.h"
#include "items/auto_item_form.h"
#include "net/msg_sender.h"
#include "options/auto_work.h"
#include "panels/running_form.h"
#include "render/map_view.h"
#include "render/role.h"
#include "shell/stage_ctrl.h"
#include "shell/work_kinds.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "world/combat_numbers.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/player_manager.h"
#include "world/role.h"
#include "world/world_texts.h"

namespace qel {

namespace {

// ReadRecord pads a shorter record with zeros to this length before reading it.
constexpr std::size_t kRecordSize = 1241;
// More zero bytes than the longest attribute update reads after its code.
constexpr std::size_t kAttributeTail = 32;
constexpr int kNoticeMs = 5000;
// The settings block offset of the level stored at the last reset.
constexpr SetsPos kSavedLevelOffset = SetsLayout::kResetLevel;
// The bubbles of a resting character and of a level-up.
constexpr int kRestBubble = 104;
// The heal display: its digit family ("bn") and its kind in the number queue.
constexpr int kHealDigits = 4;
constexpr std::uint8_t kHealNumber = 6;
constexpr int kLevelUpBubble = 3;

// Several texts are pieces: those shown through Gain get a number after them, kAppointed,
// kPromoted and kDemoted a post or grade, and kLevelUp stands between a skill's name and an
// exclamation mark.
constexpr const char* kReputationUp = "\xA6W\xC1n\xB4\xA3\xAA@";
// The last byte is written \x43 because a hex escape takes in every hex digit after it: a plain C
// there would join the escape before it. The same holds for the other letters from A to F and
// digits in these texts.
constexpr const char* kReputationDown = "\xA6W\xC1n\xAD\xB0\xA7\x43";
constexpr const char* kPoliticsLevelUp = "\xAC\x46\xAAv\xB5\xA5\xAF\xC5\xA4W\xA4\xC9!";
constexpr const char* kPoliticsExpUp = "\xAC\x46\xAAv\xB8g\xC5\xE7\xAD\xC8\xB4\xA3\xAA@";
constexpr const char* kCharmLevelUp = "\xBEy\xA4O\xB5\xA5\xAF\xC5\xA4W\xA4\xC9!";
constexpr const char* kCharmExpUp = "\xBEy\xA4O\xB8g\xC5\xE7\xAD\xC8\xB4\xA3\xAA@";
constexpr const char* kAppointed = "\xA7\x41\xB3Q\xA5\xF4\xA9R\xAC\xB0";
constexpr const char* kMeritUp = "\xA5\x5C\xC1Z\xB4\xA3\xAA@";
constexpr const char* kPromoted = "\xA7\x41\xA4\xC9\xAC\xB0";
constexpr const char* kDemoted = "\xA7\x41\xAD\xB0\xAC\xB0";
constexpr const char* kPointsUp = "\xA6\xE6\xB0\xCA\xA4O\xA6^\xC2\xD0";
constexpr const char* kPointsDown = "\xA6\xE6\xB0\xCA\xA4O\xB4\xEE\xA4\xD6";
constexpr const char* kMaxPointsUp = "\xB3\xCC\xA4j\xA6\xE6\xB0\xCA\xA4O\xBCW\xA5[";
constexpr const char* kMaxPointsDown = "\xB3\xCC\xA4j\xA6\xE6\xB0\xCA\xA4O\xB4\xEE\xA4\xD6";
constexpr const char* kPerformanceUp = "\xC1Z\xAE\xC4\xB4\xA3\xAA@";
constexpr const char* kAssigned = "\xC0Y\xA5\xD8\xA4w\xAB\xFC\xAC\xA3";
constexpr const char* kWorkForYou = "\xA4u\xA7@\xB5\xB9\xA7\x41";
constexpr const char* kLevelUp = "\xB5\xA5\xAF\xC5\xA4W\xA4\xC9";
constexpr const char* kPlayerLevelUp = "\xAA\xB1\xAE\x61\xB5\xA5\xAF\xC5\xA4W\xA4\xC9!";
constexpr const char* kExpGain = "\xB8g\xC5\xE7\xAD\xC8\xA4W\xA4\xC9:";
constexpr const char* kRestedAsk = "\xB1z\xA4w\xB8g\xAE\xF8\xB0\xA3\xAFh\xB3\xD2\xACO\xA7_\xADn\xC2\xF7\xB6}";
constexpr const char* kLeaveYourself =
    "\xADY\xADn\xA6\xDB\xA6\xE6\xC2\xF7\xB6}\xBD\xD0\xA9\xB9\xA5\xAA\xA4U\xA4\xE8\xB2\xBE\xB0\xCA";
// 你已達到進階資格,請前往長沙找進階官
constexpr const char* kAdvancedUpgrade =
    "\xA7\x41\xA4w\xB9\x46\xA8\xEC\xB6i\xB6\xA5\xB8\xEA\xAE\xE6,\xBD\xD0\xAB\x65\xA9\xB9\xAA\xF8\xA8\x46\xA7\xE4"
    "\xB6i\xB6\xA5\xA9x";

// Without the message form the notice is dropped.
void Notice(const std::string& text) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, kNoticeMs, true);
}

// A gain text: the text followed by the decimal difference.
void Gain(const char* text, std::int64_t diff) { PromptLine_Show(text + std::to_string(diff)); }

// A short string of a fixed-width record field: a length byte and at most max bytes taken.
std::string ShortString(ByteReader& in, std::size_t width, std::size_t max) {
  // The whole width is consumed whatever the length byte says, so the next field starts at its
  // place. A length byte of 200 in a 17-byte field with max 16 still yields 16 characters.
  const auto field = in.Span(width);
  const std::size_t len = std::min<std::size_t>({field[0], max, width - 1});
  return std::string(reinterpret_cast<const char*>(field.data() + 1), len);
}

// Five bytes per item, read one statement at a time so that the order of the bytes is fixed.
TItemRec5 ReadItem(ByteReader& in) {
  TItemRec5 item;
  item.ItemId = in.U16();
  item.Hi = in.U8();
  item.Lo = in.U8();
  item.Flags = in.U8();
  return item;
}

// A text after its length byte. With present, the number of bytes the server sent, the text takes
// only the bytes that came; without it every byte must be there.
std::string LengthText(ByteReader& in, std::size_t present = SIZE_MAX) {
  const std::uint8_t len = in.U8();
  // For a payload of 5 bytes holding the code, a length of 10 and 3 characters, the position is 2
  // here, so 3 bytes are left and the text takes those 3 instead of running into the zero padding.
  const std::size_t left = present > in.Pos() ? present - in.Pos() : 0;
  const auto bytes = in.Span(std::min<std::size_t>(len, left));
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The message followed by zero bytes up to at least size: fields missing at the end read as 0.
std::string ZeroTailed(const std::string& payload, std::size_t size) {
  // Only lengthens: a payload longer than the size keeps all its bytes.
  std::string data = payload;
  if (data.size() < size) data.resize(size, '\0');
  return data;
}

}  // namespace

// Works in two passes: every field is read into a local in the order of the message, then the
// numbered steps store them. A read moved, added or dropped shifts each field after it. The steps
// are ordered too, since later ones use what earlier ones stored, such as the bag list, the map
// number and the level.
void Tcs_Role::ReadRecord(std::string& payload) {
  // Read the whole record into a copy first: the live record changes only once all is read.
  const std::string record = ZeroTailed(payload, kRecordSize);
  ByteReader in(record);
  Tcs_Role& r = *this;
  const std::int32_t posX = in.U16();
  const std::int32_t posY = in.U16();
  const TMapNumber map = in.U16();
  // Declarators in one statement are evaluated from left to right, so these reads keep the
  // message's order; as arguments of one call they would not. The record sends the day first,
  // while attribute code 2 sends the year first.
  const std::uint8_t birthDay = in.U8(), birthMonth = in.U8(), birthYear = in.U8(), birthExtra = in.U8();
  const std::uint32_t charNo = in.U32();
  const std::uint8_t kind = in.U8();
  std::string name = ShortString(in, 17, 16);
  std::string nickname = ShortString(in, 17, 16);
  // Some widths differ from the attribute updates: reputation and merit are 16 bits here and 32 in
  // codes 6 and 33, while politics and charm experience are 32 bits here and 16 in codes 13 and
  // 14.
  const std::int32_t reputation = in.U16();
  const std::uint8_t attr51 = in.U8(), attr52 = in.U8();
  const std::int32_t money = in.I32();
  const std::uint16_t publicFunds = in.U16();
  const std::uint8_t force = in.U8(), intellect = in.U8(), politics = in.U8();
  const std::int32_t politicsExp = in.I32();
  const std::uint8_t charm = in.U8();
  const std::int32_t charmExp = in.I32();
  const std::uint8_t agility = in.U8(), spirit = in.U8();
  const std::uint16_t hp = in.U16(), maxHp = in.U16(), mp = in.U16(), maxMp = in.U16();
  const std::uint8_t pk = in.U8(), sp = in.U8(), maxSp = in.U8();
  const std::uint16_t load = in.U16(), maxLoad = in.U16();
  const std::uint8_t drink = in.U8();
  // Slots count from 1, so the array has one more element and element 0 stays empty. The record
  // pairs, class marks and specialties below are laid out the same way; the bag list starts at 0.
  std::array<TItemRec5, kEquipSlots + 1> equipment{};
  for (int i = 1; i <= kEquipSlots; ++i) equipment[static_cast<std::size_t>(i)] = ReadItem(in);
  // These 33 bytes are not used but must be passed over for the bag list to start at its place.
  in.Skip(33);
  std::array<TItemRec5, kBagListSize> bagList{};
  for (TItemRec5& item : bagList) item = ReadItem(in);
  const std::uint16_t militiaNo = in.U16();
  std::string militiaName = ShortString(in, 11, 10);
  const std::uint8_t militiaPost = in.U8();
  const std::uint16_t attr30 = in.U16();
  const std::uint8_t attr31 = in.U8(), title = in.U8();
  const std::int32_t merit = in.U16();
  const std::uint8_t officeRank = in.U8(), attr35 = in.U8(), attr36 = in.U8(), attr37 = in.U8();
  const std::uint16_t attr38 = in.U16();
  const std::uint8_t attr39 = in.U8(), attr40 = in.U8();
  const std::int32_t spouseNo = in.I32();
  const std::uint8_t spouseFlag = in.U8(), speed = in.U8(), actionPoints = in.U8(), maxActionPoints = in.U8();
  std::array<TRecordPair, 9> pairs{};
  for (int i = 1; i <= 8; ++i) {
    pairs[static_cast<std::size_t>(i)].Value = in.U16();
    pairs[static_cast<std::size_t>(i)].Byte = in.U8();
  }
  std::array<std::uint8_t, kFlagBits / 8> flags{};
  std::ranges::copy(in.Span(flags.size()), flags.begin());
  std::array<std::uint8_t, 8> portrait{};
  std::ranges::copy(in.Span(8), portrait.begin());
  const std::uint16_t performance = in.U16();
  const std::uint8_t workProposal = in.U8(), assignedWork = in.U8();
  std::array<std::uint8_t, 24> recordBytes{};
  std::ranges::copy(in.Span(24), recordBytes.begin());
  std::array<std::uint8_t, 9> classMarks{};
  std::ranges::copy(in.Span(8), classMarks.begin() + 1);
  std::array<TSpecialty, 41> specialties{};
  for (int i = 1; i <= 40; ++i) {
    specialties[static_cast<std::size_t>(i)].Level = in.U8();
    specialties[static_cast<std::size_t>(i)].Value = in.U8();
  }
  const std::uint8_t level = in.U8();
  const std::uint32_t experience = in.U32();
  const std::uint8_t ideal = in.U8(), residence = in.U8();

  // 1. Position, map, identity, values, equipment, bag list.
  r.PosX = posX;
  r.PosY = posY;
  ConfirmedPos = {posX, posY};
  // Kept before the new number is stored, because step 5 compares the two to tell whether the map
  // changed.
  const TMapNumber oldMap = MapNo;
  MapNo = map;
  BirthDay = birthDay;
  BirthMonth = birthMonth;
  BirthYear = birthYear;
  BirthExtra = birthExtra;
  SetCharNo(charNo);
  Kind = kind;
  // The kind packs two decimal digits: 23 gives tier 2 and class 3. Attribute code 4 splits it the
  // same way, and the three fields must change together.
  KindTier = kind / 10;
  KindClass = kind % 10;
  Name = std::move(name);
  Nickname = std::move(nickname);
  Reputation = reputation;
  Attr51 = attr51;
  Attr52 = attr52;
  Money = money;
  PublicFunds = publicFunds;
  Force = force;
  Intellect = intellect;
  Politics = politics;
  PoliticsExp = politicsExp;
  Charm = charm;
  CharmExp = charmExp;
  Agility = agility;
  Spirit = spirit;
  Hp = hp;
  MaxHp = maxHp;
  Mp = mp;
  MaxMp = maxMp;
  PkValue = pk;
  Sp = sp;
  MaxSp = maxSp;
  Load = load;
  MaxLoad = maxLoad;
  Drink = drink;
  Equipment = equipment;
  BagList = bagList;
  // 2. The bag from the list; the record's weights replace the summed ones.
  RebuildBag();
  Load = load;
  MaxLoad = maxLoad;
  SortInventory(0);
  // 3. Militia to residence.
  MilitiaNo = militiaNo;
  MilitiaName = std::move(militiaName);
  MilitiaPost = militiaPost;
  Attr30 = attr30;
  Attr31 = attr31;
  Title = title;
  Merit = merit;
  OfficeRank = officeRank;
  Attr35 = attr35;
  Attr36 = attr36;
  Attr37 = attr37;
  Attr38 = attr38;
  Attr39 = attr39;
  Attr40 = attr40;
  SpouseNo = spouseNo;
  SpouseFlag = spouseFlag;
  Speed = speed;
  ActionPoints = actionPoints;
  MaxActionPoints = maxActionPoints;
  RecordPairs = pairs;
  Flags = flags;
  PortraitLook = portrait;
  Performance = performance;
  WorkProposal = workProposal;
  AssignedWork = assignedWork;
  RecordBytes = recordBytes;
  ClassSkillMarks = classMarks;
  Specialties = specialties;
  Level = level;
  Experience = experience;
  PoliticalIdeal = ideal;
  Residence = residence;
  // 4. The own man follows.
  if (Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr) {
    // The own man holds its own copy of position and map, so both have to be written. It may not
    // exist yet, in which case only the role changes.
    own->X = PosX;
    own->Y = PosY;
    own->MapNo = MapNo;
  }
  // 5. Another map: a maze asks for its layout, any other map is entered.
  if (MapNo != oldMap) {
    // Maps 4900 to 4999 are the maze, with the cell in the last two digits counted from 0 and sent
    // counted from 1: map 4923 asks for cell 3, 4.
    if (MapNo / 100 == 49) {
      if (g_MsgSender) g_MsgSender->SendSceneCell(MapNo % 100 / 10 + 1, MapNo % 10 + 1);
    } else {
      EnterMapOfRecord();
    }
  }
  // 6. A view that does not follow the character by itself is centred on it.
  if (g_GameSets && g_GameSets->FreeView() == 1) View_CenterOn(PosX, PosY);
  // 7.
  BuildClassSkillList();
  RequestShortcutRefresh();
  // 8. The first record of the run: a character below level 5 whose settings were saved at level 5
  // or more starts from fresh settings.
  if (!FirstOwnRecordSeen && g_ManOwn) {
    // The saved level is the one attribute code 55 writes into the settings. A saved 37 with a
    // character now at level 1 resets them; the normalizing after it runs in either case.
    if (Level < 5 && g_GameSets && g_GameSets->Byte(kSavedLevelOffset) >= 5) g_ManOwn->ResetSettings();
    g_ManOwn->NormalizeSettings();
  }
}

// Stores the value here and in the own man. The grade is worked out from the new value together
// with the present grade, so Alignment must still hold the old one when it is passed.
void Tcs_Role::SetMoralValue(std::int16_t value) {
  MoralValue = value;
  // The own man's name colour follows the value.
  if (Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr) own->SetMoralValue(value);
  Alignment = Man_MoralGrade(value, Alignment);
}

// Plays the sound, starts the mark that DrawLevelUpMark draws and ends, and shows the prompt and
// the bubble. A second rise while the mark is up restarts its time.
void Tcs_Role::ShowLevelUp(std::string_view text) {
  if (g_GameSets) g_GameSets->PlaySound("b040");
  LevelUpMarkOn = 1;
  LevelUpMarkDuration = 1000;
  LevelUpMarkStamp = GameClock::Now();
  PromptLine_Show(std::string(text));
  Man_ShowBubble(CharNo, kLevelUpBubble, 1);
}

namespace {
// After a hand-back to the login program, the first stamina update of the new client resumes the
// porter's automatic work from the hand-off copy and takes automatic reconnection from it.
void ResumeHandedOffWork(const Tcs_Role& role) {
  // Nothing happens unless porter work is set and the automatic work is not already running; this
  // is called after each stamina update, so it has to be cheap to refuse.
  if (!role.PorterWork || (role.AutoWork && role.AutoWork->Running) || !g_StageCtrl) return;
  THandoffRecord& copy = g_StageCtrl->HandoffCopy;
  if (!copy.HandedOff()) return;
  Work_ResumeAfterHandoff();
  // The hand-off mark is read once more after the work has resumed, so it must be cleared only
  // after this line. Clearing it makes the resumption happen once per hand-off.
  g_StageCtrl->AutoReconnect = copy.HandedOff() != 0;
  copy.SetHandedOff(0);
  copy.SetHandoffCounter(0);
}
}  // namespace

// Reads a code byte and then the fields of that code. Texts and gains compare the new value with
// the old one, so they come before the assignment in each case. A case that breaks goes on to
// AfterAttribute; the few that return leave it out.
void Tcs_Role::UpdateAttribute(std::string& payload) {
  // The true length is kept from before the padding, so that the texts of codes 5 and 28 end where
  // the server's bytes end and take in no zeros.
  const std::size_t present = payload.size();
  const std::string data = ZeroTailed(payload, present + kAttributeTail);
  ByteReader in(data);
  const int code = in.U8();
  // Codes that change nothing take any payload.
  if (code == 0 || code == 19 || code == 24 || code == 26 || code == 46 || code == 48 || code == 52 || code == 53 ||
      code > 59) {
    // The resting check still runs for these codes.
    AfterAttribute();
    return;
  }
  // Every field of the code is read and checked before anything changes.
  const bool restRoom = MapNo % 100 == 32;
  switch (code) {
    // Stores only the role's own fields: unlike ReadRecord, it neither moves the own man nor
    // enters the map.
    case 1: {
      const std::uint16_t x = in.U16(), y = in.U16(), map = in.U16();
      PosX = x;
      PosY = y;
      MapNo = map;
      ConfirmedPos = {x, y};
      break;
    }
    case 2: {
      const std::uint8_t y = in.U8(), m = in.U8(), d = in.U8();
      BirthYear = y;
      BirthMonth = m;
      BirthDay = d;
      break;
    }
    case 3: { const auto v = in.U8(); BirthExtra = v; break; }
    case 4: {
      const std::uint8_t k = in.U8();
      Kind = k;
      KindTier = k / 10;
      KindClass = k % 10;
      break;
    }
    case 5: {
      // Cut to 16 bytes, the same limit the record's name field has.
      std::string text = LengthText(in, present);
      Name = text.substr(0, 16);
      break;
    }
    case 6: {
      const std::int32_t v = in.I32();
      // A nonzero byte silences the texts. When it is missing it reads as 0, so the texts show.
      const std::uint8_t quiet = in.U8();
      if (!quiet && v > Reputation) Gain(kReputationUp, std::int64_t{v} - Reputation);
      if (!quiet && v < Reputation) Gain(kReputationDown, std::int64_t{Reputation} - v);
      // A fall to exactly 60000, for example from 65000, makes the next level update (code 55)
      // show the experience gained. This does not depend on the quiet byte.
      if (v < Reputation && v == 60000) ShowExpGain = 1;
      Reputation = v;
      break;
    }
    case 7: { const auto v = in.U8(); Attr51 = v; break; }
    case 8: { const auto v = in.U8(); Attr52 = v; break; }
    case 9: { const auto v = in.I32(); Money = v; break; }
    case 10: { const auto v = in.U16(); PublicFunds = v; break; }
    case 11: { const auto v = in.U8(); Force = v; break; }
    case 12: { const auto v = in.U8(); Intellect = v; break; }
    case 13:
    case 14: {
      const std::uint8_t level = in.U8();
      const std::int32_t exp = in.U16();
      if (code == 13) {
        if (level > Politics) ShowLevelUp(kPoliticsLevelUp);
        Politics = level;
        // No gain text on maps whose number ends in 05. An experience that falls, as it may when
        // the level rises, also shows none.
        if (exp > PoliticsExp && MapNo % 100 != 5) Gain(kPoliticsExpUp, std::int64_t{exp} - PoliticsExp);
        PoliticsExp = exp;
      } else {
        if (level > Charm) ShowLevelUp(kCharmLevelUp);
        Charm = level;
        // On maps ending in 06 the gain shows only above charm 10. Charm already holds the new
        // level here, so a rise from 10 to 11 shows it in the same update.
        if (exp > CharmExp && (MapNo % 100 != 6 || Charm > 10)) Gain(kCharmExpUp, std::int64_t{exp} - CharmExp);
        CharmExp = exp;
      }
      break;
    }
    case 15: { const auto v = in.U8(); Agility = v; break; }
    case 16: { const auto v = in.U8(); Spirit = v; break; }
    case 17: {
      const std::uint16_t v = in.U16(), max = in.U16();
      Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
      // Without an own man the update is dropped whole: the health fields keep their values.
      if (!own) return;
      // Hp and MaxHp are still the values before this update. In a resting room, a map number
      // ending in 32, below 4500, the bubble shows while health was not full; once it was full the
      // recovery moves from step 0 to 1. Steps 2 and 3 follow in codes 18 and 21, so health, then
      // mana, then stamina must each be found full, in that order.
      if (restRoom && MapNo / 100 <= 44 && Hp < MaxHp) {
        Man_ShowBubble(CharNo, kRestBubble, 1);
      } else if (restRoom && RestRecoveryStep == 0) {
        RestRecoveryStep = 1;
      } else if (v > Hp) {
        // The gain shows in blue digits over the own man.
        own->HitValue = static_cast<std::uint32_t>(v - Hp);
        own->HitDigits = Numbers_Digits(kHealDigits, own->HitValue);
        own->HitOn = 1;
        own->HitTime = GameClock::Now();
        own->QueueNumbers(kHealNumber, nullptr, v - Hp);
      }
      Hp = v;
      MaxHp = max;
      break;
    }
    case 18:
    // One case for two codes of the same shape: 18 sets Mp and 21 sets Sp. The bubble and step
    // tests look at the old values, the automatic item use at the new ones.
    case 21: {
      const std::uint16_t v = in.U16(), max = in.U16();
      if (code == 18) {
        if (restRoom && Mp < MaxMp) Man_ShowBubble(CharNo, kRestBubble, 1);
        else if (restRoom && RestRecoveryStep == 1) RestRecoveryStep = 2;
        Mp = v;
        MaxMp = max;
        if (g_AutoItemForm) g_AutoItemForm->TryAutoUse(Mp, MaxMp, 2);
      } else {
        if (restRoom && Sp < MaxSp) Man_ShowBubble(CharNo, kRestBubble, 1);
        else if (restRoom && RestRecoveryStep == 2) RestRecoveryStep = 3;
        Sp = v;
        MaxSp = max;
        if (g_AutoItemForm) g_AutoItemForm->TryAutoUse(Sp, MaxSp, 3);
        // Called after Sp and MaxSp are stored, so the resumed work finds the new stamina.
        ResumeHandedOffWork(*this);
      }
      break;
    }
    case 20: { const auto v = in.U8(); PkValue = v; break; }
    case 22: {
      const std::uint16_t load = in.U16(), max = in.U16();
      Load = load;
      MaxLoad = max;
      break;
    }
    case 23: { const auto v = in.U8(); Drink = v; break; }
    case 25: {
      const std::uint8_t n = in.U8(), level = in.U8();
      const std::int32_t exp = in.I32();
      const std::uint8_t quiet = in.U8();
      // Skills count from 1 and their names from 0, hence n - 1. A number outside 1..11 changes
      // nothing.
      if (n >= 1 && n <= 11) {
        TJobSkill& skill = JobSkills[n];
        if (!quiet && level > skill.Level) ShowLevelUp(std::string(JobNames[n - 1u]) + kLevelUp + "!");
        skill = {level, exp};
        // The work's progress counts again from this report.
        const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
        if (own && own->WorkKind != 0) WorkStartTime = GameClock::Now();
      }
      break;
    }
    case 27: { const auto v = in.U16(); MilitiaNo = v; break; }
    case 28: {
      // This name has no length byte: it is whatever follows the code, up to 14 bytes. An update
      // with nothing after the code empties the name.
      const auto rest = in.Span(present > in.Pos() ? present - in.Pos() : 0);
      MilitiaName.assign(reinterpret_cast<const char*>(rest.data()), std::min<std::size_t>(rest.size(), 14));
      break;
    }
    case 29: {
      const std::uint8_t post = in.U8();
      // Announced only for a member of a militia whose post really changes to another one; the
      // loss of a post, sent as 0, is stored silently.
      if (MilitiaNo != 0 && post != 0 && post != MilitiaPost) Notice(std::string(kAppointed) + MilitiaPostText(post));
      MilitiaPost = post;
      break;
    }
    case 30: { const auto v = in.U16(); Attr30 = v; break; }
    case 31: { const auto v = in.U8(); Attr31 = v; break; }
    case 32: { const auto v = in.U8(); Title = v; break; }
    case 33: {
      const std::int32_t v = in.I32();
      const std::uint8_t quiet = in.U8();
      // Only a rise is announced; a loss of merit is stored without a text.
      if (!quiet && v > Merit) Gain(kMeritUp, std::int64_t{v} - Merit);
      Merit = v;
      break;
    }
    case 34: {
      const std::uint8_t rank = in.U8();
      // Rank 1 is the highest grade and 0 means none, so a smaller number is a promotion: from 5
      // to 3 announces OfficialGrades[2] as a rise, from 5 to 7 OfficialGrades[6] as a fall. The
      // same rank again announces nothing.
      if (MilitiaNo != 0 && rank != 0) {
        if (OfficeRank == 0 && MilitiaPost == 0) {
          if (rank == 9) {
            Notice(std::string(kPromoted) + std::string(OfficialGrades[8]));
            OfficeRank = rank;
            // This first appointment leaves without the check in AfterAttribute, which is why the
            // rank is stored just before.
            return;
          }
        } else if (rank >= 1 && rank <= 9 && rank < OfficeRank) {
          Notice(std::string(kPromoted) + std::string(OfficialGrades[rank - 1u]));
        } else if (rank >= 1 && rank <= 9 && rank > OfficeRank) {
          Notice(std::string(kDemoted) + std::string(OfficialGrades[rank - 1u]));
        }
      }
      OfficeRank = rank;
      break;
    }
    case 35: { const auto v = in.U8(); Attr35 = v; break; }
    case 36: { const auto v = in.U8(); Attr36 = v; break; }
    case 37: { const auto v = in.U8(); Attr37 = v; break; }
    case 38: { const auto v = in.U16(); Attr38 = v; break; }
    case 39: { const auto v = in.U8(); Attr39 = v; break; }
    case 40: { const auto v = in.U8(); Attr40 = v; break; }
    case 41: {
      const std::int32_t spouse = in.I32();
      const std::uint8_t flag = in.U8();
      // Thrown before any field changes, so a bad number leaves the old spouse in place.
      if (spouse < 0) throw RangeError("negative spouse number");
      SpouseNo = spouse;
      if (g_PlayerManager && g_PlayerManager->FindPlayerById(static_cast<std::uint32_t>(spouse)) >= 0) SpouseOnline = 1;
      SpouseFlag = flag;
      break;
    }
    case 42: {
      const std::uint8_t speed = in.U8();
      Speed = speed;
      // The speed is kept in the role, in the mover and in the own man, and all three must agree.
      if (g_OwnMover) g_OwnMover->SetSpeed(speed);
      if (Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr) {
        own->Speed = speed;
        own->SyncMoverLook();  // the figure walks at the new speed at once
      }
      break;
    }
    case 43: { const auto v = in.U8(); Attr43 = v; break; }
    case 44: {
      const std::uint16_t points = in.U16(), max = in.U16();
      const std::uint8_t quiet = in.U8();
      if (!quiet) {
        // Points and maximum are compared apart, so one update can show up to two texts. From 50
        // of 100 to 60 of 120 it shows a gain of 10 and a maximum raised by 20.
        if (points > ActionPoints) Gain(kPointsUp, points - ActionPoints);
        if (points < ActionPoints) Gain(kPointsDown, ActionPoints - points);
        if (max > MaxActionPoints) Gain(kMaxPointsUp, max - MaxActionPoints);
        if (max < MaxActionPoints) Gain(kMaxPointsDown, MaxActionPoints - max);
      }
      ActionPoints = points;
      MaxActionPoints = max;
      break;
    }
    case 45: {
      const std::uint8_t n = in.U8();
      const std::uint16_t v = in.U16();
      const std::uint8_t b = in.U8();
      // Pairs count from 1 to 8; another number would write outside them or into the unused
      // element 0, so the update is dropped.
      if (n < 1 || n > 8) return;
      RecordPairs[n] = {v, b};
      break;
    }
    case 47: {
      const std::uint16_t bit = in.U16();
      const std::uint8_t on = in.U8();
      SetFlag(bit, on != 0);
      RequestShortcutRefresh();
      break;
    }
    case 49: {
      const std::uint16_t v = in.U16();
      if (v > Performance) Gain(kPerformanceUp, v - Performance);
      Performance = v;
      break;
    }
    case 50: { const auto v = in.U8(); WorkProposal = v; break; }
    case 51: {
      const std::uint8_t work = in.U8();
      AssignedWork = work;
      if (work != 0) {
        // Work numbers start at 1 and the table at 0. A number past the table is still announced,
        // with no name; 0 clears the work without a notice.
        const char* name = work <= kMilitiaWorkTexts.size() ? kMilitiaWorkTexts[work - 1u] : "";
        Notice(std::string(kAssigned) + name + kWorkForYou);
      }
      break;
    }
    case 54: {
      const std::uint8_t n = in.U8(), level = in.U8(), value = in.U8();
      // Numbers outside 1..40 are ignored, since element 0 is unused and 40 is the last.
      if (n >= 1 && n <= 40) {
        TSpecialty& s = Specialties[n];
        // The record keeps 40 specialties and the names go to 32: a rise of one of the last eight
        // still sounds, marks and prompts, with no name before the words.
        if (level > s.Level) {
          const std::string_view name = n <= OfficerSpecialties32.size() ? OfficerSpecialties32[n - 1u] : "";
          ShowLevelUp(std::string(name) + kLevelUp + "!");
        }
        s = {level, value};
      }
      break;
    }
    case 55: {
      const std::uint8_t level = in.U8();
      const std::uint32_t exp = in.U32();
      // Shows only when the level arrives at exactly 50 from below; a jump from 49 to 51 gives no
      // notice.
      if (level > Level && level == 50) Notice(kAdvancedUpgrade);
      if (level > Level) ShowLevelUp(kPlayerLevelUp);
      // Kept because Experience is overwritten before the difference is shown.
      const std::uint32_t oldExp = Experience;
      Level = level;
      Experience = exp;
      // Set by code 6 and cleared here, so the gain is shown for one level update only. A rise
      // from 1000 to 1500 shows 500.
      if (ShowExpGain) {
        ShowExpGain = 0;
        Gain(kExpGain, std::int64_t{exp} - oldExp);
      }
      // ReadRecord compares this saved level with the character's in its first record to decide
      // whether the settings start fresh.
      if (g_GameSets) g_GameSets->SetByte(kSavedLevelOffset, level);
      break;
    }
    case 56: { const auto v = in.U8(); PoliticalIdeal = v; break; }
    case 57: { const auto v = in.U8(); Residence = v; break; }
    case 58: {
      const std::int16_t v = in.I16();
      SetMoralValue(v);
      break;
    }
    case 59: {
      const std::uint16_t a = in.U16(), b = in.U16();
      Attr59A = a;
      Attr59B = b;
      break;
    }
    default:
      break;
  }
  AfterAttribute();
}

// Asks whether to leave once codes 17, 18 and 21 have brought the recovery to step 3. Moving to
// step 4 first keeps the next update from asking again; without the form the step moves on and no
// question appears.
void Tcs_Role::AfterAttribute() {
  if (RestRecoveryStep != 3) return;
  RestRecoveryStep = 4;
  if (!g_RunningForm) return;
  g_RunningForm->AskWithValue(kRestedAsk, 0, [](bool yes, std::int32_t) {
    // The answer comes later, when the character or the forms may be gone, so the globals are
    // checked again and nothing is captured.
    if (!g_Role) return;
    if (yes) {
      g_Role->ActionLock[4] = 1;
      if (g_MsgSender) g_MsgSender->SendOwnAction(8, 0);
    } else if (g_RunningForm) {
      g_RunningForm->ShowMessage(kLeaveYourself, 0);
    }
  }, 0);
}

// The payload is read without zero padding, so the whole message has to be there. All fields are
// read before the first is stored.
void Tcs_Role::ReadMarriage(std::string& payload) {
  ByteReader in(payload);
  std::string name = LengthText(in);
  const std::uint8_t a = in.U8(), b = in.U8(), c = in.U8();
  const std::uint16_t w1 = in.U16(), w2 = in.U16();
  std::array<std::uint8_t, 5> bytes{};
  // The five bytes come last element first: the first one read goes to index 4.
  for (int i = 4; i >= 0; --i) bytes[static_cast<std::size_t>(i)] = in.U8();
  std::array<std::uint8_t, 8> portrait{};
  std::ranges::copy(in.Span(8), portrait.begin());
  // The second-to-last field comes before the last one; swapping these reads would exchange the
  // two values.
  const std::uint8_t last2 = in.U8(), last1 = in.U8();
  SpouseName = std::move(name);
  MarriageA = a;
  MarriageB = b;
  MarriageC = c;
  MarriageWord1 = w1;
  MarriageWord2 = w2;
  MarriageBytes = bytes;
  SpousePortrait = portrait;
  MarriageLast2 = last2;
  MarriageLast1 = last1;
}

}  // namespace qel
