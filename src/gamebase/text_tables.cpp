/*
 * Holds the fixed wording and resource names of the client as constant data: Big5 labels and
 * messages beside plain ASCII names of pictures, sounds and tunes. Each table is an array of views
 * over string literals, so nothing is allocated, and the tables are ready before any run-time
 * initialiser could read them. Meaning lies in position alone: several tables run parallel to
 * another table or to an enum of the header, so an entry moved in one must move in its partners.
 * The header has to come first, because its extern declarations give these const objects external
 * linkage; without them the definitions would stay local to this unit.
 */
#include "gamebase/text_tables.h"

#include "gamebase/text_rules.h"

namespace qel {

// A hex escape takes in every hex digit that follows, so a Big5 second byte that is a plain 0-9,
// a-f or A-F has to start a new literal. 卯 is A5 66, written "\xA5" "f"; joined up, the escape
// would read \xA5f and no longer fit a char. 子 needs no split, since 'l' is not a hex digit. The
// order is the traditional one, from 子 around midnight to 午 (entry 6) around noon.
const std::array<std::string_view, 12> DoubleHourNames = {
    "\xA4l",  // 子
    "\xA4\xA1",  // 丑
    "\xB1G",  // 寅
    "\xA5" "f",  // 卯
    "\xA8\xB0",  // 辰
    "\xA4x",  // 巳
    "\xA4\xC8",  // 午
    "\xA5\xBC",  // 未
    "\xA5\xD3",  // 申
    "\xA8\xBB",  // 酉
    "\xA6\xA6",  // 戌
    "\xA5\xE8",  // 亥
};

const std::array<std::string_view, 4> SkyNames = {
    "\xB4\xB8\xA4\xD1",  // 晴天
    "\xA6h\xB6\xB3",  // 多雲
    "\xA4p\xAB" "B",  // 小雨
    "\xA4j\xAB" "B",  // 大雨
};

const std::array<std::string_view, 2> DayNightNames = {
    "\xA5\xD5\xA4\xD1",  // 白天
    "\xA9]\xB1\xDF",  // 夜晚
};

// There is no entry for "no disaster", so each disaster sits one place lower than in
// DisasterNames: the plague is entry 1 here and entry 2 there.
const std::array<std::string_view, 7> CityDisasterNotices = {
    "\xB3o\xAD\xD3\xAB\xB0\xA6\xC0\xB5o\xA5\xCD\xBD\xC0\xAE`",  // 這個城池發生蝗害
    "\xB3o\xAD\xD3\xAB\xB0\xA6\xC0\xB5o\xA5\xCD\xBD" "E\xAC\xCC",  // 這個城池發生瘟疫
    "\xB3o\xAD\xD3\xAB\xB0\xA6\xC0\xB5o\xA5\xCD\xC1\xFC\xAD\xB7",  // 這個城池發生颶風
    "\xB3o\xAD\xD3\xAB\xB0\xA6\xC0\xB5o\xA5\xCD\xA6" "a\xBE_",  // 這個城池發生地震
    "\xB3o\xAD\xD3\xAB\xB0\xA6\xC0\xB5o\xA5\xCD\xACx\xA4\xF4",  // 這個城池發生洪水
    "\xB3o\xAD\xD3\xAB\xB0\xA6\xC0\xB5o\xA5\xCD\xBC\xC9\xAD\xB7\xB3\xB7",  // 這個城池發生暴風雪
    "\xB3o\xAD\xD3\xAB\xB0\xA6\xC0\xB5o\xA5\xCD\xA7\xF2\xA8" "a",  // 這個城池發生旱災
};

// Mixed uses share this table, so positions matter more than the order suggests: two replies about
// the chosen city, the seven disasters at 2..8, weather words at 9..13, then a refusal and a
// label. The disasters keep the order of CityDisasterNotices, shifted by two: the flood is entry 4
// there and entry 6 here.
const std::array<std::string_view, 16> DisasterAndWeatherWords = {
    "\xA7" "A\xA4w\xA6" "b\xA9\xD2\xC2I\xBF\xEF\xAA\xBA\xAB\xB0\xA6\xC0",  // 你已在所點選的城池
    "\xB5L\xA6\xB9\xAB\xB0\xA6\xC0",  // 無此城池
    "\xBD\xC0\xA8" "a",  // 蝗災
    "\xBD" "E\xAC\xCC",  // 瘟疫
    "\xC1\xFC\xAD\xB7",  // 颶風
    "\xA6" "a\xBE_",  // 地震
    "\xACx\xA4\xF4",  // 洪水
    "\xBC\xC9\xAD\xB7\xB3\xB7",  // 暴風雪
    "\xA7\xF2\xA8" "a",  // 旱災
    "\xA4U\xAB" "B",  // 下雨
    "\xA4U\xB3\xB7",  // 下雪
    "\xA6" "B\xB9r",  // 冰雹
    "\xAD\xB7\xA8" "F",  // 風沙
    "\xC3\xFA",  // 霧
    "\xA5u\xAF\xE0\xA6" "b\xAB\xB0\xA4\xBA\xA8\xCF\xA5\xCE",  // 只能在城內使用
    "\xBC\xD0\xB0O",  // 標記
};

// Entry 0 stands for no disaster, which lets a code of 0 be looked up without a special case.
const std::array<std::string_view, 8> DisasterNames = {
    "\xB5L",  // 無
    "\xBD\xC0\xA8" "a",  // 蝗災
    "\xBD" "E\xAC\xCC",  // 瘟疫
    "\xC1\xFC\xAD\xB7",  // 颶風
    "\xA6" "a\xBE_",  // 地震
    "\xACx\xA4\xF4",  // 洪水
    "\xBC\xC9\xAD\xB7\xB3\xB7",  // 暴風雪
    "\xA7\xF2\xA8" "a",  // 旱災
};

// Entries 0..14 are the same as in SceneMusicNamesLate; the two tables part at entry 15. A change
// to a shared tune has to be made in both.
const std::array<std::string_view, 20> SceneMusicNames = {
    "BAK00",
    "BAK01",
    "BAK02",
    "BAK03",
    "BTL01",
    "CWS002",
    "CWS003",
    "CWS004",
    "CWS005",
    "CWS006",
    "B040",
    "bgm01",
    "bgm02",
    "bgm03",
    "bem04",
    "bgm05",
    "bgm06",
    "bgm07",
    "bgm08",
    "bgm09",
};

// One entry longer than SceneMusicNames: index 20 (bgm15) exists only here and would run past the
// end of the other table. Index 15 gives bgm10 here and bgm05 there.
const std::array<std::string_view, 21> SceneMusicNamesLate = {
    "BAK00",
    "BAK01",
    "BAK02",
    "BAK03",
    "BTL01",
    "CWS002",
    "CWS003",
    "CWS004",
    "CWS005",
    "CWS006",
    "B040",
    "bgm01",
    "bgm02",
    "bgm03",
    "bem04",
    "bgm10",
    "bgm11",
    "bgm12",
    "bgm13",
    "bgm14",
    "bgm15",
};

// Entries 1..5 name the same sounds as entries 5..9 of both scene tune tables; CWS001 is found
// only here.
const std::array<std::string_view, 6> SceneEntrySounds = {
    "CWS001",
    "CWS002",
    "CWS003",
    "CWS004",
    "CWS005",
    "CWS006",
};

const std::array<std::string_view, 2> SceneRuleMessages = {
    "\xA6\xB9\xB3\xF5\xB4\xBA\xA4\xA3\xAF\xE0\xA8\xCF\xA5\xCE\xB3N\xAAk",  // 此場景不能使用術法
    "\xA6\xB9\xB3\xF5\xB4\xBA\xA4\xA3\xAF\xE0\xA8\xCF\xA5\xCE\xB5\xB4\xA9\xDB",  // 此場景不能使用絕招
};

const std::array<std::string_view, 6> MapMarkPictures = {
    "b_Mark00",
    "b_Mark01",
    "b_Mark02",
    "b_Mark03",
    "b_Mark04",
    "b_Mark05",
};

// Some of these are pieces of a longer message, as their punctuation shows: entry 1 ends in '='
// and entry 2 in a colon, ready for a value, while entry 3 opens with a semicolon and so continues
// a text before it.
const std::array<std::string_view, 6> MapLoadMessages = {
    ".map\xAA\xBA\xAA\xA9\xA5\xBB\xA4\xA3\xA6X:\xA5u\xAF\xE0\xC5\xAA" "1,2,3,4\xAA\xA9;",  // .map的版本不合:只能讀1,2,3,4版;
    "\xB3o\xAD\xD3\xC0\xC9\xAE\xD7\xAA\xA9\xA5\xBB=",  // 這個檔案版本=
    "\xB5L\xAAk\xB8\xFC\xA4J\xA6" "a\xB9\xCF\xA1G",  // 無法載入地圖：
    "\xA1" "F\xBD\xD0\xB3s\xB5\xB8\xAB\xC8\xAA" "A\xA4H\xAD\xFB!",  // ；請連絡客服人員!
    "\xA4\xD3\xA6h\xAFS\xAE\xC4",  // 太多特效
    "\xA8S\xA6\xB3\xB3Q\xA9w\xB8q",  // 沒有被定義
};

const std::array<std::string_view, 8> MilitiaRanks = {
    "\xA6" "b\xB3\xA5\xB3\xA1\xB1N",  // 在野部將
    "\xC0Y\xA5\xD8",  // 頭目
    "\xA5q\xB0\xA8",  // 司馬
    "\xADx\xBE\xF7",  // 軍機
    "\xA5q\xB9" "A",  // 司農
    "\xB0\xD1\xADx",  // 參軍
    "\xA8\xE5\xB9" "A",  // 典農
    "\xC6" "F\xA5x",  // 靈台
};

// Entry 0 is the first grade, so grade n is at n - 1. The second byte of 四 is 0x7C, the ASCII '|';
// a search by single bytes for that sign would hit the middle of the character.
const std::array<std::string_view, 9> OfficialGrades = {
    "\xA4@\xAB~",  // 一品
    "\xA4G\xAB~",  // 二品
    "\xA4T\xAB~",  // 三品
    "\xA5|\xAB~",  // 四品
    "\xA4\xAD\xAB~",  // 五品
    "\xA4\xBB\xAB~",  // 六品
    "\xA4" "C\xAB~",  // 七品
    "\xA4K\xAB~",  // 八品
    "\xA4" "E\xAB~",  // 九品
};

// Eleven names cover levels 0..10, with level 0 as the trainee; a level is used as it is, without
// subtracting one.
const std::array<std::string_view, 11> SkillLevelNames = {
    "\xB9\xEA\xB2\xDF\xA5\xCD",  // 實習生
    "\xB7s\xA4\xE2",  // 新手
    "\xBE\xC7\xAE{",  // 學徒
    "\xA6\xD1\xA4\xE2",  // 老手
    "\xB0\xAA\xA4\xE2",  // 高手
    "\xAEv\xB3\xC5",  // 師傅
    "\xB1M\xAE" "a",  // 專家
    "\xA6W\xA4H",  // 名人
    "\xA4j\xAEv",  // 大師
    "\xA9v\xAEv",  // 宗師
    "\xA4j\xA9v\xAEv",  // 大宗師
};

const std::array<std::string_view, 11> JobNames = {
    "\xB9" "A\xAF\xD1",  // 農耕
    "\xAE\xB7\xB3\xBD",  // 捕魚
    "\xA5\xB4\xC2y",  // 打獵
    "\xBCp\xC3\xC0",  // 廚藝
    "\xA5\xEF\xA4\xEC",  // 伐木
    "\xAB\xF5\xC4q",  // 挖礦
    "\xB1\xC4\xC3\xC4",  // 採藥
    "\xA4\xEC\xA6K",  // 木匠
    "\xA7M\xC5K",  // 冶鐵
    "\xAD\xD7\xC2\xB5",  // 修繕
    "\xB7\xD2\xA4\xA6",  // 煉丹
};

// The order differs from JobNames, so a job code cannot index this table directly: code 3 is
// cooking (廚藝) there, while entry 3 here is B_MineWork and the cooking picture is entry 6.
const std::array<std::string_view, 11> WorkPictureNames = {
    "B_FarmWork",
    "B_FishWork",
    "B_HuntWork",
    "B_MineWork",
    "B_HerbWork",
    "B_LumberWork",
    "B_CookWork",
    "B_MetallurgyWork",
    "B_RepairWork",
    "B_ArrowWork",
    "B_PillWork",
};

const std::array<std::string_view, 6> SpecialSkillNames = {
    "\xBF\xC4\xA6X",  // 融合
    "\xB6}\xC2\xEA",  // 開鎖
    "\xC5\xD1\xC5\xA5",  // 竊聽
    "\xBC\xE7\xA6\xE6",  // 潛行
    "\xB4_\xAC\xA1",  // 復活
    "\xB3z\xB5\xF8",  // 透視
};

const std::array<std::string_view, 4> SkillFailMessages = {
    "\xA5\xD8\xAB" "e\xAA\xAC\xBA" "A\xA4\xA3\xAF\xE0\xA8\xCF\xA5\xCE",  // 目前狀態不能使用
    "\xC5\xE9\xA4O(SP)\xA4\xA3\xA8\xAC",  // 體力(SP)不足
    "\xC5]\xA4O(MP)\xA4\xA3\xA8\xAC",  // 魔力(MP)不足
    "\xBBP\xB9\xEF\xB6H\xB6Z\xC2\xF7\xA4\xD3\xBB\xB7",  // 與對象距離太遠
};

// The last entry begins with four spaces and is six bytes long in all; trimming it would change
// its width.
const std::array<std::string_view, 3> QuantityWords = {
    "\xA4@\xAD\xD3",  // 一個
    "\xB3\xCC\xA4j\xB6q",  // 最大量
    "    \xAD\xD3",  //     個
};

// Entry i reads (i + 1) x 10 percent, so index 4 is "50%". Neither 0% nor 100% has an entry.
const std::array<std::string_view, 9> AutoSupplyPercentages = {
    "10%",
    "20%",
    "30%",
    "40%",
    "50%",
    "60%",
    "70%",
    "80%",
    "90%",
};

const std::array<std::string_view, 4> ListNames = {
    "\xA6n\xAA" "B\xA4\xCD\xA6W\xB3\xE6",  // 好朋友名單
    "\xB6\xC2\xA6W\xB3\xE6",  // 黑名單
    "\xB5\xB2\xAB\xF4\xA6W\xB3\xE6",  // 結拜名單
    "\xADx\xB9\xCE\xB8q\xABi\xADx\xA6W\xB3\xE6",  // 軍團義勇軍名單
};

// The letters are capitals, while the emote words typed after the same slash are lower case. A
// comparison that ignored case would take "/bye" for a line starting with "/B".
const std::array<std::string_view, 8> ChatPrefixes = {
    "/A",
    "/P",
    "/C",
    "/T",
    "/G",
    "/F",
    "/B",
    "/S",
};

// The number is part of the text and is one more than the index, so moving an entry also means
// renumbering it.
const std::array<std::string_view, 6> AwayStatusNames = {
    "1.\xA5\xB4\xA9\xC7\xBDm\xA5\\",  // 1.打怪練功
    "2.\xB1q\xA8\xC6\xA7\xDE\xAF\xE0",  // 2.從事技能
    "3.\xB2\xE1\xA4\xD1\xA5\xB4\xA7\xBE",  // 3.聊天打屁
    "4.\xA6^\xC2\xD0\xABH\xA5\xF3",  // 4.回覆信件
    "5.\xBE\xD4\xA7\xD0\xB6i\xA6\xE6",  // 5.戰役進行
    "6.\xBC\xC8\xAE\xC9\xC2\xF7\xB6}",  // 6.暫時離開
};

const std::array<std::string_view, 5> StateActivityNames = {
    "\xBE\xD4\xB0\xAB\xAD\xD7\xBDm\xA4\xA4",  // 戰鬥修練中
    "\xAC" "F\xA7M\xAD\xD7\xBDm\xA4\xA4",  // 政冶修練中
    "\xBEy\xA4O\xAD\xD7\xBDm\xA4\xA4",  // 魅力修練中
    "\xA5\xBF\xA6" "b\xA5\xCE\xBF\xAF",  // 正在用膳
    "\xA5\xBF\xA6" "b\xB3\xDC\xAF\xF9",  // 正在喝茶
};

const std::array<std::string_view, 4> EmoteSoundLabels = {
    "\xAFT\xC0z",  // 狼嚎
    "\xB6\xC3\xB6\xC3\xA7p",  // 亂亂吠
    "\xBE\xC7\xBD\xDE\xA5s",  // 學豬叫
    "\xA5\xB4\xC2M\xC1n",  // 打鼾聲
};

// These words serve both as picture names and as what the player types after the slash; renaming
// one for the sake of a picture also changes the command.
const std::array<std::string_view, 4> EmoteSoundPictures = {
    "wolf",
    "dog",
    "pig",
    "zzz",
};

const std::array<std::string_view, 4> EmoteSoundBubbles = {
    "chnl136",
    "chnl160",
    "chnl244",
    "chnl053",
};

const std::array<std::string_view, 7> EmoteActionPictures = {
    "dance",
    "kiss",
    "massage",
    "kick",
    "vomit",
    "spit",
    "daze",
};

const std::array<std::string_view, 7> EmoteActionBubbles = {
    "chnl173",
    "chnl256",
    "chnl085",
    "chnl237",
    "chnl191",
    "chnl060",
    "chnl098",
};

const std::array<std::string_view, 11> EmoteGreetingPictures = {
    "applaud",
    "console",
    "congra",
    "hi",
    "bye",
    "bf",
    "gf",
    "propose",
    "pk",
    "sorry",
    "cold",
};

const std::array<std::string_view, 11> EmoteGreetingBubbles = {
    "chnl185",
    "chnl067",
    "chnl130",
    "chnl047",
    "chnl154",
    "chnl209",
    "chnl203",
    "chnl092",
    "chnl148",
    "chnl179",
    "chnl073",
};

const std::array<std::string_view, 8> EmoteFeelingPictures = {
    "shy",
    "laugh",
    "happy",
    "excited",
    "love",
    "sigh",
    "cry",
    "weep",
};

const std::array<std::string_view, 8> EmoteFeelingBubbles = {
    "chnl124",
    "chnl106",
    "chnl142",
    "chnl250",
    "chnl079",
    "chnl197",
    "chnl167",
    "chnl118",
};

const std::array<std::string_view, 16> EmoteExtraPictures = {
    "saliva",
    "scissor",
    "stone",
    "cloth",
    "hit",
    "whip",
    "fkiss",
    "thx",
    "leer",
    "hate",
    "trick",
    "no",
    "cough",
    "unhappy",
    "die",
    "cat",
};

// The numbers rise by 10 per emote from b1581, so entry i is 1581 + 10 x i: entry 15 ("cat") gives
// b1731. The other groups' bubble numbers follow no such step and can only be looked up.
const std::array<std::string_view, 16> EmoteExtraBubbles = {
    "b1581",
    "b1591",
    "b1601",
    "b1611",
    "b1621",
    "b1631",
    "b1641",
    "b1651",
    "b1661",
    "b1671",
    "b1681",
    "b1691",
    "b1701",
    "b1711",
    "b1721",
    "b1731",
};

// The numbering falls into four blocks of 8, 11, 4 and 7 names, the sizes of the feelings,
// greetings, sounds and actions groups in the order of EmoteGroups. The blocks start at entries 0,
// 8, 19 and 23, so an emote added to one of those groups shifts the later blocks. The 16 emotes of
// the extra group have no button here.
const std::array<std::string_view, 30> EmoteButtonPictures = {
    "Ksbtn001",
    "Ksbtn002",
    "Ksbtn003",
    "Ksbtn004",
    "Ksbtn005",
    "Ksbtn006",
    "Ksbtn007",
    "Ksbtn008",
    "Ksbtn051",
    "Ksbtn052",
    "Ksbtn053",
    "Ksbtn054",
    "Ksbtn055",
    "Ksbtn056",
    "Ksbtn057",
    "Ksbtn058",
    "Ksbtn059",
    "Ksbtn060",
    "Ksbtn061",
    "Ksbtn101",
    "Ksbtn102",
    "Ksbtn103",
    "Ksbtn104",
    "Ksbtn151",
    "Ksbtn152",
    "Ksbtn153",
    "Ksbtn154",
    "Ksbtn155",
    "Ksbtn156",
    "Ksbtn157",
};

// Four names stand against five entries in EmoteGroups; the place of the extra group there, 4,
// would be past the end of this table.
const std::array<std::string_view, 4> EmoteGroupNames = {
    "\xAA\xED\xB1\xA1\xC3\xFE",  // 表情類
    "\xAC\xDB\xA4\xAC\xC3\xFE",  // 相互類
    "\xC1n\xAD\xB5\xC3\xFE",  // 聲音類
    "\xB0\xCA\xA7@\xC3\xFE",  // 動作類
};

const std::array<std::string_view, 3> WarSideNames = {
    "\xA6u\xA4\xE8",  // 守方
    "\xA7\xF0\xA4\xE8",  // 攻方
    "\xBC\xC4\xA4\xE8",  // 敵方
};

const std::array<std::string_view, 2> WarKindNames = {
    "\xB3\xA5\xBE\xD4",  // 野戰
    "\xAB\xB0\xBE\xD4",  // 城戰
};

const std::array<std::string_view, 4> WarEndNames = {
    "\xAE\xC9\xB6\xA1\xB5\xB2\xA7\xF4",  // 時間結束
    "\xA5\xFE\xADx\xBAM\xB0h",  // 全軍撤退
    "\xA5\xFE\xB7\xC0",  // 全滅
    "\xA6\xFB\xBB\xE2\xAB\xB0\xA6\xC0",  // 佔領城池
};

// These must stay equal to the first six entries of WarTacticNamesAll, where the position is also
// the bit of a known tactic: 混亂 is entry 2 and thus bit 2.
const std::array<std::string_view, 6> WarTacticNames = {
    "\xA4\xF5\xADp",  // 火計
    "\xA4\xF4\xADp",  // 水計
    "\xB2V\xB6\xC3",  // 混亂
    "\xB8\xA8\xA5\xDB",  // 落石
    "\xB8\xA8\xB9p",  // 落雷
    "\xB3\xB4\xA8\xC0",  // 陷阱
};

// Two expenses, two incomes and a count of stored goods, in that order; the last is a quantity and
// not an amount of money.
const std::array<std::string_view, 5> PorterAccountLines = {
    "\xA4p\xAB\xCE\xA5\xF0\xAE\xA7\xB6O\xA5\xCE",  // 小屋休息費用
    "\xB6R\xA4J\xA4u\xA8\xE3\xB6O\xA5\xCE",  // 買入工具費用
    "\xBD\xE6\xA5X\xA7\xF7\xAE\xC6\xA9\xD2\xB1o",  // 賣出材料所得
    "\xBD\xE6\xA5X\xA4u\xA8\xE3\xA9\xD2\xB1o",  // 賣出工具所得
    "\xA6s\xA4J\xA7\xF7\xAE\xC6\xBC\xC6\xB6q",  // 存入材料數量
};

// Number n is at n - 1, as in NumeralNamesTen; there is no word for zero, so a 0 must be kept out
// before the lookup.
const std::array<std::string_view, 9> NumeralNames = {
    "\xA4@",  // 一
    "\xA4G",  // 二
    "\xA4T",  // 三
    "\xA5|",  // 四
    "\xA4\xAD",  // 五
    "\xA4\xBB",  // 六
    "\xA4" "C",  // 七
    "\xA4K",  // 八
    "\xA4" "E",  // 九
};

const std::array<std::string_view, 10> NumeralNamesTen = {
    "\xA4@",  // 一
    "\xA4G",  // 二
    "\xA4T",  // 三
    "\xA5|",  // 四
    "\xA4\xAD",  // 五
    "\xA4\xBB",  // 六
    "\xA4" "C",  // 七
    "\xA4K",  // 八
    "\xA4" "E",  // 九
    "\xA4Q",  // 十
};

// Here the index is the number itself for 0..10, unlike the two tables above: 五 is entry 5 here
// and entry 4 there. The last entry breaks the run, as index 11 is 百 (hundred) and not eleven;
// larger numbers have to be put together from several entries.
const std::array<std::string_view, 12> NumeralNamesZero = {
    "\xB9s",  // 零
    "\xA4@",  // 一
    "\xA4G",  // 二
    "\xA4T",  // 三
    "\xA5|",  // 四
    "\xA4\xAD",  // 五
    "\xA4\xBB",  // 六
    "\xA4" "C",  // 七
    "\xA4K",  // 八
    "\xA4" "E",  // 九
    "\xA4Q",  // 十
    "\xA6\xCA",  // 百
};

// The animals follow the same cycle of twelve as DoubleHourNames, so equal indexes belong
// together: entry 4 is 龍 here and 辰 there.
const std::array<std::string_view, 12> ZodiacNames = {
    "\xB9\xAB",  // 鼠
    "\xA4\xFB",  // 牛
    "\xAA\xEA",  // 虎
    "\xA8\xDF",  // 兔
    "\xC0s",  // 龍
    "\xB3" "D",  // 蛇
    "\xB0\xA8",  // 馬
    "\xA6\xCF",  // 羊
    "\xB5U",  // 猴
    "\xC2\xFB",  // 雞
    "\xAA\xAF",  // 狗
    "\xBD\xDE",  // 豬
};

const std::array<std::string_view, 6> CardPictures = {
    "b_Card-001",
    "b_Card-002",
    "b_Card-003",
    "b_Card-004",
    "b_Card-005",
    "b_Card-006",
};

// The number is a single digit without a hyphen, unlike the three digits of CardPictures, so
// swapping the prefix does not turn one name into the other.
const std::array<std::string_view, 6> OwnCardPictures = {
    "b_Me_Card1",
    "b_Me_Card2",
    "b_Me_Card3",
    "b_Me_Card4",
    "b_Me_Card5",
    "b_Me_Card6",
};

// These names carry their .bmp extension, unlike the other picture tables here, so none may be
// appended. The numbers have gaps, which is why the names are listed and not built from an index.
const std::array<std::string_view, 15> FacePictureNames = {
    "fe003.bmp",
    "fe004.bmp",
    "fe005.bmp",
    "ff001.bmp",
    "ff004.bmp",
    "tc002.bmp",
    "tc003.bmp",
    "tc005.bmp",
    "tc029.bmp",
    "tc047.bmp",
    "ye019.bmp",
    "ye020.bmp",
    "ye021.bmp",
    "ye022.bmp",
    "ai134.bmp",
};

// The second byte of 功 is 0x5C, the ASCII backslash, hence the doubled backslash in the source.
// Code that handles these texts byte by byte as escapes or paths would break the character.
const std::array<std::string_view, 3> SynthesisRefusals = {
    "\xA6\xB9\xA6" "a\xA4\xA3\xA5i\xB0\xF5\xA6\xE6\xA6X\xA6\xA8\xA5\\\xAF\xE0",  // 此地不可執行合成功能
    "\xA4u\xA7@\xA4\xA4\xA4\xA3\xA5i\xB0\xF5\xA6\xE6\xA6X\xA6\xA8\xA5\\\xAF\xE0",  // 工作中不可執行合成功能
    "\xA5\xF0\xAE\xA7\xA4\xA4\xA4\xA3\xA5i\xB0\xF5\xA6\xE6\xA6X\xA6\xA8\xA5\\\xAF\xE0",  // 休息中不可執行合成功能
};

// A reference and not a copy: both names reach the same array, so the words are edited where
// NameServiceWords is defined and the two lists cannot drift apart. Its type fixes the length at
// six, so a change of that size has to be made in both headers and here.
const std::array<std::string_view, 6>& ReservedNameWords = NameServiceWords;

}  // namespace qel
