/*
 * Takes the server's war answers apart field by field and passes them to the declare-war window,
 * its news panel, the timed notices and the talk lines. Each entry point works on its own copy of
 * the payload; the readers take fields off its front, so fields must be read in the order sent,
 * dropped ones included, and what remains can serve as text. The first byte picks the branch. For
 * a page of data, DeclareWar_ScheduleMode is set, ShowPage empties the old page, the records are
 * added and the window is then opened.
 */
#include "warprep/declare_answers.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "net/msg_fields.h"
#include "panels/stalk_form2.h"
#include "ui/memo.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "war/war_ctrl.h"
#include "war/war_texts.h"
#include "warprep/declare_war_form.h"
#include "world/player_manager.h"
#include "world/role.h"

namespace qel {

namespace declare_answers {
namespace {

constexpr std::string_view kDeclared = "\xAB\xC5\xBE\xD4\xA6\xA8\xA5\x5C";   // 宣戰成功
constexpr std::string_view kCancelled = "\xA8\xFA\xAE\xF8\xA6\xA8\xA5\x5C";  // 取消成功
// The literal is broken before 50 because a hex escape takes in every hex digit that follows it;
// joined up, \xB8 and 50 would be read as one escape.
constexpr std::string_view kForfeited =
    "\xA8\xFA\xAE\xF8\xB0\xEA\xBE\xD4\xB3\xF5\xA6\xB8" "50\xB8U\xADq\xAA\xF7\xA8S\xA6\xAC";  // 取消國戰場次50萬訂金沒收
constexpr std::string_view kFilmOver =
    "\xA5\xBB\xB3\xF5\xB0\xEA\xBE\xD4\xB9q\xBCv\xA4w\xBC\xBD\xACM\xA7\xB9\xB2\xA6";  // 本場國戰電影已播映完畢
constexpr std::string_view kFilmStart = "\xB6}\xA9l\xBC\xBD\xA9\xF1\xB0\xEA\xBE\xD4\xBE\xD4\xA7\xD0:";  // 開始播放國戰戰役:
constexpr std::string_view kCancelWord = "\xA8\xFA\xAE\xF8";  // 取消
constexpr std::string_view kOf = "\xAA\xBA";                  // 的
constexpr std::string_view kWar = "\xBE\xD4\xAA\xA7";         // 戰爭
constexpr std::string_view kOurSide = "\xA7\xDA\xA4\xE8";     // 我方
// 大將、軍師、補給未出戰，導致整組織名聲下降、定居地被逐回許昌
constexpr std::string_view kAbsentLeaders =
    "\xA4j\xB1N\xA1\x42\xADx\xAEv\xA1\x42\xB8\xC9\xB5\xB9\xA5\xBC\xA5X\xBE\xD4\xA1\x41\xBE\xC9\xADP\xBE\xE3\xB2\xD5"
    "\xC2\xB4\xA6W\xC1n\xA4U\xAD\xB0\xA1\x42\xA9w\xA9~\xA6\x61\xB3Q\xB3v\xA6^\xB3\x5C\xA9\xF7";

std::string Str8(std::string& p) { return Msg_ReadStr(p, 1); }
std::uint32_t U32(std::string& p) { return static_cast<std::uint32_t>(Msg_ReadLong(p)); }

// The timed notice of the war answers: the second box, the first while there is no second.
void Notice(std::string_view text, int ms) {
  TShortMsgForm* box = g_ShortMsgForm2 ? g_ShortMsgForm2 : g_ShortMsgForm;
  if (box) box->ShowMessage(std::string(text), ms, false);
}

// An answer can arrive while the window is up. Opening it again would take the focus and the modal
// state once more, for instance from the news panel.
void OpenUnlessShown(TSe_DeclareWarForm& w) {
  if (!w.Visible) w.Open();
}

// The rows of a schedule answer (sub 1, or sub 9 with each row's hour and minute).
void Schedule(std::string& p, bool explicitTime) {
  TSe_DeclareWarForm& w = DeclareWar_Create();
  // ShowPage reads this flag to choose the schedule page and also clears the rows, so both steps
  // come before the first row. After the loop they would throw the new rows away.
  DeclareWar_ScheduleMode = 1;
  w.ShowPage();
  // The payload is a run of blocks: a block number, a row count, then the rows. The inner test for
  // an empty payload stops a block whose count promises more rows than were sent.
  while (!p.empty()) {
    w.SetBlockNumber(Msg_ReadByte(p));
    const int rows = Msg_ReadByte(p);
    for (int i = 0; i < rows && !p.empty(); ++i) {
      const std::uint8_t slot = Msg_ReadByte(p);
      const std::uint8_t status = Msg_ReadByte(p);
      // A row of status 0 consists of slot and status alone; reading on would take the next row's
      // bytes for a date.
      if (status == 0) continue;
      const std::uint8_t month = Msg_ReadByte(p), day = Msg_ReadByte(p);
      std::uint8_t hour = 0, minute = 0;
      if (explicitTime) {
        hour = Msg_ReadByte(p);
        minute = Msg_ReadByte(p);
      }
      // The fields go into locals one after another, not straight into the call below, because C++
      // leaves the order in which arguments are evaluated open.
      const std::uint8_t from = Msg_ReadByte(p), to = Msg_ReadByte(p);
      const std::string attacker = Str8(p);
      const std::uint8_t attackerArmy = Msg_ReadByte(p);
      const std::string defender = Str8(p);
      const std::uint8_t defenderArmy = Msg_ReadByte(p);
      std::uint8_t result = Msg_ReadByte(p);
      // The status overrides the result byte, which still has to be read. ResultText goes by the
      // tens digit, so 41 shows as 系統取消 and 51 as 攻方取消; a tens digit above 0 also keeps
      // DoRightButtonUp from offering to cancel the row.
      if (status == 4) result = 41;
      if (status == 5) result = 51;
      w.AddScheduleRow(slot, month, day, explicitTime, hour, minute, from, to, attacker, attackerArmy, defender,
                       defenderArmy, result);
    }
  }
  OpenUnlessShown(w);
}

// Adds a report for the attackers (side 1), then one for the defenders (side 0). Kind 1 carries
// names, generals and soldiers sent, with zeros passed for the rest; kind 2 adds losses, kills and
// a list of armies. The memos are not emptied here: the left click that asks for a report does
// that.
void Report(std::string& p) {
  TSe_DeclareWarForm& w = DeclareWar_Create();
  const std::uint8_t kind = Msg_ReadByte(p);
  if (kind == 1 || kind == 2) {
    const std::uint8_t result = Msg_ReadByte(p);
    for (std::uint8_t side : {std::uint8_t{1}, std::uint8_t{0}}) {
      const std::string name = Str8(p), commander = Str8(p), strategist = Str8(p);
      const std::uint8_t generalsSent = Msg_ReadByte(p);
      if (kind == 1) {
        const std::uint32_t soldiersSent = U32(p);
        w.AddBattleReport(side, result, 0, 0, 0, "", 0, soldiersSent, 0, generalsSent, strategist, commander, name);
        continue;
      }
      const std::uint8_t generalsLost = Msg_ReadByte(p);
      const std::uint32_t soldiersSent = U32(p), soldiersLost = U32(p);
      const std::string remark = Str8(p);
      const std::uint8_t generalsKilled = Msg_ReadByte(p);
      const std::uint16_t unitsKilled = Msg_ReadWord(p);
      const std::uint32_t soldiersKilled = U32(p);
      w.AddBattleReport(side, result, soldiersKilled, unitsKilled, generalsKilled, remark, soldiersLost, soldiersSent,
                        generalsLost, generalsSent, strategist, commander, name);
      const int armies = Msg_ReadByte(p);
      for (int a = 0; a < armies && !p.empty(); ++a) {
        const std::string army = Str8(p);
        // An entry with an empty name has no further fields, so the next entry begins right here.
        if (army.empty()) continue;
        const std::string armyCommander = Str8(p), armyStrategist = Str8(p);
        const std::uint8_t generals = Msg_ReadByte(p);
        const std::uint32_t soldiers = U32(p);
        w.AddArmyReport(side, army, soldiers, generals, armyStrategist, armyCommander);
      }
    }
  }
  if (w.News) w.News->Open();
}

}  // namespace
}  // namespace declare_answers

void War_DeclareAnswer(std::string p) {
  using namespace declare_answers;
  TSe_DeclareWarForm& w = DeclareWar_Create();
  switch (Msg_ReadByte(p)) {
    case 1: {
      const std::uint8_t declared = Msg_ReadByte(p), city = Msg_ReadByte(p);
      DeclareWar_ScheduleMode = 0;
      w.ShowPage();
      while (!p.empty()) {
        const std::uint8_t c = Msg_ReadByte(p);
        Msg_ReadByte(p);
        const std::uint16_t owner = Msg_ReadWord(p);
        const std::string faction = Str8(p), ruler = Str8(p), governor = Str8(p);
        const std::uint8_t scale = Msg_ReadByte(p);
        // A record of a city outside 1..43 is passed over; the window ignores it.
        w.SetCityState(c, scale, faction, ruler, governor, owner);
      }
      OpenUnlessShown(w);
      // Must follow the records: SetCityState gives each marker the state of its owner and would
      // wipe out the mark set here on the declared city.
      w.SetDeclared(declared, city);
      return;
    }
    case 2:
      switch (Msg_ReadByte(p)) {
        case 1: return Notice(kDeclared, 2000);
        case 2: return Notice(p, 2000);
        default: return;
      }
    case 3: {
      Msg_ReadByte(p);
      const std::uint8_t feature = Msg_ReadByte(p);
      for (int i = 0; i < 3; ++i) Str8(p);
      const std::uint32_t population = U32(p);
      std::array<std::uint16_t, 7> values{};
      for (std::uint16_t& v : values) v = Msg_ReadWord(p);
      // The details go to the city in LastClicked, which CityClick sets before it asks. SetDetails
      // marks them as received, so the ShowCityInfo after it can fill in the values.
      if (TSe_Target* m = w.Marker(w.LastClicked)) m->SetDetails(feature, population, values);
      w.ShowCityInfo(w.LastClicked);
      return;
    }
    case 4:
      switch (Msg_ReadByte(p)) {
        case 1:
          Notice(kCancelled, 2000);
          PromptLine_Show(kForfeited);
          // The rows are dropped and the whole schedule is asked for again, so the list is rebuilt
          // from the server's answer.
          w.ClearSchedule();
          if (g_WarCtrl) g_WarCtrl->RequestWarSchedule();
          return;
        case 2: return Notice(p, 2000);
        default: return;
      }
    default: return;
  }
}

void War_ScheduleAnswer(std::string p) {
  using namespace declare_answers;
  switch (Msg_ReadByte(p)) {
    case 1: return Schedule(p, false);
    case 9: return Schedule(p, true);
    case 2: return Report(p);
    case 3: return War_TalkLine(p, 0);
    case 4: {
      const std::uint8_t kind = Msg_ReadByte(p);
      if (kind == 1 || kind == 3) {
        const int n = Msg_ReadByte(p);
        const int unit = Msg_ReadByte(p);
        const WarTable table = kind == 1 ? WarTable::A : WarTable::B;
        // A number outside its table gives no talk line.
        if (War_TextInRange(table, n)) War_TalkLine(War_Text(table, n), unit);
      } else if (kind == 2) {
        const std::string text = Str8(p);
        // The text is taken off in a statement of its own, so that it is surely read before the
        // unit byte.
        War_TalkLine(text, Msg_ReadByte(p));
      }
      return;
    }
    case 6:
      switch (Msg_ReadByte(p)) {
        case 1:
          Msg_ReadByte(p);
          return Notice(p, 5000);
        case 2: return Notice(kFilmOver, 3000);
        case 3: {
          Msg_ReadByte(p);
          // The battle's name is that of its record in the install's battle file.
          const std::uint16_t number = Msg_ReadWord(p);
          // Without the hook the name stays empty: battle 12 then reads 開始播放國戰戰役:12- with nothing
          // after the dash.
          const std::string name = g_WarStageHooks.BattleName ? g_WarStageHooks.BattleName(number) : std::string();
          return Notice(std::string(kFilmStart) + std::to_string(number) + "-" + name, 5000);
        }
        default: return;
      }
    case 7: {
      const std::int32_t key = Msg_ReadLong(p);
      Msg_ReadByte(p);
      const int a = Msg_ReadByte(p), b = Msg_ReadByte(p);
      Msg_ReadByte(p);
      Msg_ReadByte(p);
      const std::string x = Str8(p), y = Str8(p);
      // A negative key, or one for which the manager gives no player, shows no notice. With a = 3
      // and b = 5 the text runs: player name, 取消, 3/5, the two sides, 的戰爭.
      if (key < 0 || !g_PlayerManager) return;
      const Tcs_Player* player = g_PlayerManager->GetPlayer(g_PlayerManager->FindPlayerById(static_cast<std::uint32_t>(key)));
      if (!player) return;
      return Notice(player->Name + std::string(kCancelWord) + std::to_string(a) + "/" + std::to_string(b) + " " + x +
                        " V.S. " + y + std::string(kOf) + std::string(kWar),
                    3000);
    }
    case 8: {
      // A militia whose leaders stayed away from its battle.
      if (Msg_ReadByte(p) != 1) return;
      const std::uint16_t militia = Msg_ReadWord(p);
      const std::string name = Str8(p);
      // The own militia is called 我方 in place of its name; without a character the name from the
      // answer is used.
      const bool own = g_Role && g_Role->MilitiaNo == militia;
      const std::string line = (own ? std::string(kOurSide) : name) + std::string(kOf) + std::string(kAbsentLeaders);
      if (g_STalkForm2) g_STalkForm2->AddNoticeLine(8, line, false);
      return;
    }
    default: return;
  }
}

}  // namespace qel
