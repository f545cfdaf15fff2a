#pragma once
// The one settings module: every value the client, the updater and the test fixtures must agree on
// (scramble keys, generator constants, built-in keys and hosts), with its default. Code that uses
// a key reads it from here; the fake servers and fixture writers of the tests read the same values.
#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace qel {

// One check formula of the game link over the ten key bytes k1..k10 of the connection:
// k[a] * k[b] * product + k[c] * factor + offset.
struct LinkCheckFormula {
  std::uint8_t a, b, c;  // key byte numbers 1..10
  std::uint32_t product, factor, offset;
};

struct Settings {
  // The pseudo-random generator the client draws from (a 32-bit linear congruential generator;
  // the game server seeds and draws from the same one).
  std::uint32_t randomMultiplier = 1664525u;
  std::uint32_t randomIncrement = 1013904223u;

  // The game link, shared with the game server. Both directions start scrambled with the start
  // key; the login message carries the same number as its 16-bit login constant.
  std::uint8_t linkStartKey = 0x93;
  // The check byte of an outgoing short frame of total length L (1..255): v := start, then for
  // each L in turn v := (v * multiplier + increment) mod 255 + 1 (never 0).
  std::uint8_t linkCheckStart = 0x2F;
  std::uint32_t linkCheckMultiplier = 29;
  std::uint32_t linkCheckIncrement = 71;
  // Entries of the code table are drawn from the generator below this bound, plus 1.
  std::uint32_t linkCodeBound = 30000;
  // The ten check formulas (formula n = entry n - 1).
  std::array<LinkCheckFormula, 10> linkCheckFormulas = {{
      {1, 2, 3, 1, 3, 7},
      {4, 5, 6, 1, 2, 101},
      {7, 8, 9, 1, 5, 13},
      {10, 1, 2, 1, 1, 2024},
      {3, 5, 7, 1, 4, 9},
      {2, 4, 6, 1, 7, 311},
      {8, 9, 10, 1, 2, 57},
      {1, 10, 5, 1, 6, 88},
      {6, 3, 9, 1, 3, 1},
      {9, 7, 4, 1, 2, 640},
  }};
  // Port of the game server (environment: QEL_GAME_PORT, for a practice server on another port).
  std::uint16_t gameServerPort = 4123;
  // Port of the server-status service (environment: QEL_STATUS_PORT).
  std::uint16_t statusServerPort = 8031;
  // A map the game stage enters by itself (QEL_ENTER_MAP), for a server that places nobody on a
  // map; 0 = none.
  std::int32_t enterMapOnStart = 0;

  // The data-file checksum report before every login: in mode m each byte of a file is weighed
  // by (its position in its 8,000-byte block) * step[m] + 1. The server checks the same files.
  std::array<std::uint32_t, 3> dataChecksumSteps = {0, 1, 3};

  // Locale used for the character-set tests: empty = from LC_ALL / LC_CTYPE / LANG;
  // otherwise a locale name such as "zh_TW", "zh_CN" or "ja_JP". Environment: QEL_LOCALE.
  std::string localeOverride;

  // Game shell data tables.
  // Key of the item-table name scrambler: name byte k (1..14) is combined by exclusive or with
  // entry k-1.
  std::uint8_t objDataNameKey[14] = {0x5A, 0x3C, 0x71, 0x0E, 0x92, 0x47, 0xB3, 0x28,
                                     0x6D, 0xE1, 0x15, 0x84, 0x39, 0xC6};
  // The general-NPC table's AES-128 key is built from the file's 32-bit key source: key byte i is
  // generalNpcKeyBase[i] exclusive-or byte (i mod 4) of the source (lowest byte first).
  std::uint8_t generalNpcKeyBase[16] = {0x2B, 0x7E, 0x15, 0x16, 0x28, 0xAE, 0xD2, 0xA6,
                                        0xAB, 0xF7, 0x15, 0x88, 0x09, 0xCF, 0x4F, 0x3C};

  // The installer download offered when an expansion archive is missing (host, user, password).
  std::string installerHost = "ftp.qelonline.invalid";
  std::string installerUser = "guest";
  std::string installerPassword = "guest";

  // Media engine. The display class (0, 1 or 2) sizes the window picture pool and the glyph
  // caches; it was taken from the free video memory, which Linux cannot tell, so it is set here.
  int displayClass = 2;
  // The byte every byte of the bitmap font files (font\tatpc1, font\tatpc2) is combined with by
  // exclusive-or.
  std::uint8_t fontScrambleKey = 0x5D;
  // Text sized in points (the overview's mark labels) is drawn at this many pixels to the inch,
  // a point being 1/72 inch: 9 points come out 12 pixels high.
  int canvasPixelsPerInch = 96;
  // The ink of a greyed entry of the player-action menu: colour 0 is the key colour of keyed text,
  // in which an entry would vanish instead of showing greyed; a light grey reads on the menu's tan.
  std::uint16_t greyedEntryColour = 0xC618;

  // Game shell, login road. The agreement text files (dat\agree.dat, dat\agrees.dat) store each
  // byte of a line as ((plain + agreementTextAdd) mod 256) exclusive-or agreementTextKey.
  std::uint8_t agreementTextKey = 0xA7;
  std::uint8_t agreementTextAdd = 0x3B;
  // Map rendering. The up-object catalogue files (upobj\upobj<N>.dat) store each byte of a line
  // the same way with their own pair; the file's check byte is the sum of the plain line bytes.
  std::uint8_t upObjTextKey = 0x6C;
  std::uint8_t upObjTextAdd = 0x25;
  // Events. The quiz file (dat\evta.dat) stores byte k (from 0) of each record's question and
  // answer fields exclusive-or (quizTextKey + k) mod 256.
  std::uint8_t quizTextKey = 0x4B;
  // Nation. The album of generals' file (dat\evtg.dat) stores byte k (from 0, the length byte
  // first) of each record's text fields exclusive-or (generalBookTextKey + k) mod 256.
  std::uint8_t generalBookTextKey = 0x36;
  // The event the militia camp window's leave button runs (trigger kind 5) with its value: the
  // event leads the character out of the camp or barracks.
  std::int32_t campExitEvent = 8;
  std::int32_t campExitValue = 0;
  // The sub-code of code 40 that brings the virtual goods sale (its goods, at most five) to the
  // list board.
  std::uint8_t virtualGoodsSubCode = 26;

  // Staff characters: those numbered at most the staff limit (1,100) unlock the music player, the
  // world map keys and the staff's map views; the six GM characters unlock the GM menu and the jump
  // to a player. Both follow the server's account plan. QEL_STAFF_LIMIT overrides the limit.
  std::int32_t hotKeyStaffLimit = 1100;
  std::array<std::int32_t, 6> gmCharacterNumbers = {81, 194, 401, 501, 502, 503};

  // The launcher's web pages: the account-registration page (the account site's root with the
  // query "?ko=apply_account") on a Traditional Chinese system, else the member page (the member
  // site's "/mygameid/index1.htm").
  std::string launcherAccountSite = "https://www.qelonline.invalid";
  std::string launcherMemberSite = "https://member.qelonline.invalid";
  // The client's web pages: the official page (its simplified-Chinese edition on such a system)
  // and the browser game page.
  std::string officialPage = "https://www.qelonline.invalid";
  std::string officialPageSimplified = "https://gb.qelonline.invalid";
  std::string webGamePage = "https://web.qelonline.invalid";

  // The updater. Every FTP server of isp0.dat is logged into with this one-character password
  // (the servers expect it; it is never logged or shown).
  std::string updaterFtpPassword = "q";
  // The largest file the updater takes from a server, and the largest file that a gzip download
  // or a bundle member may make: anything larger is refused as damaged.
  std::int64_t updaterMaxDownloadBytes = 512ll << 20;
  std::int64_t updaterMaxUnpackedBytes = 1ll << 30;
  // A transfer (or a wait for the server's answer) that sees no byte for this long ends with its
  // file named; the update window's close request is answered throughout.
  std::int64_t updaterStallMs = 30000;
  // The largest list file (the server's update3.dat above all) the updater reads: well below the
  // download cap, so that a list in memory stays small whatever a server sends.
  std::int64_t updaterMaxListBytes = 8ll << 20;
  std::int64_t updaterMaxListLines = 100000;

  // Advanced crafting: the two characters whose crafting steps follow each other without a pause.
  std::array<std::int32_t, 2> craftQuickCharacters = {990001, 990002};

  // The level experience table: a character of level n (1..129) needs levelExpStep x n x n
  // experience for the next level.
  std::uint32_t levelExpStep = 100;

  // Screenshots carry this mark in the lowest bit of every pixel's blue byte: bit k of the mark
  // (its bytes in turn, lowest bit first, repeated) in pixel k, counted from the top left.
  std::string screenshotMark = "QelOnline";

  // The work progress: the speciality (1..40) whose level speeds every work, the craft speciality
  // ("工藝"). The job level it counts with is the character's level.
  int workSpecialityIndex = 6;

  // The emotes an event shows over an NPC (1..24): the channel bubble number of each, in the
  // order of the players' emote groups (the four sounds, the seven actions, the eleven greetings,
  // then the first two feelings). The bubble plays the pictures "chnl" + number + 1 .. + 6.
  std::array<std::uint16_t, 24> npcEmoteBubbles = {136, 160, 244, 53,  173, 256, 85,  237, 191, 60,  98,  185,
                                                   67,  130, 47,  154, 209, 203, 92,  148, 179, 73,  124, 106};

  // The personal page's picture of the worn weapon by the weapon's item class 1..18 (the weapon
  // classes of the stores): 1..4 "Fork1".."Fork4", 5 "Fork4c"; 0, and a class beyond the table,
  // shows none. The bow (9) and the other far-reaching weapons (12, 15, 18) have their own two.
  std::array<std::uint8_t, 19> weaponKindPictures = {0, 1, 1, 1, 2, 2, 2, 3, 3, 4, 1, 2, 5, 3, 2, 5, 1, 3, 5};

  // The banner cache: its table (345,600 bytes) and versions are saved at most once in this many
  // milliseconds, however often the server completes a synchronisation; a save due meanwhile waits
  // for the interval's end (or the game stage's end).
  std::uint32_t ensignSaveIntervalMs = 10000;

  // The music player's chooser opens in this folder (under the home folder when relative); where
  // the desktop has no file chooser the player's own list shows this folder's files.
  std::string musicFolder = "Music";
};

// The process-wide settings; the first call reads the environment overrides.
Settings& GetSettings();

// The experience a character of level 1..129 needs for the next level; 0 for other levels.
inline std::uint32_t Settings_LevelExp(int level) {
  if (level < 1 || level > 129) return 0;
  const auto n = static_cast<std::uint32_t>(level);
  return GetSettings().levelExpStep * n * n;
}

}  // namespace qel
