#include "handlers/emote_weather_handlers.h"

#include <array>
#include <string>
#include <string_view>

#include "common/errors.h"
#include "events/show_delate_form.h"
#include "gamebase/city_names.h"
#include "gamebase/contact_tables.h"
#include "gamebase/game_sets.h"
#include "gamebase/pack.h"
#include "gamebase/text_rules.h"
#include "handlers/msg_rcv_ctrl.h"
#include "handlers/weather_access.h"
#include "nation/nation_tables.h"
#include "net/msg_fields.h"
#include "panels/stalk_form2.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/npc.h"
#include "world/npc_manager.h"
#include "world/role.h"
#include "world/suite.h"

namespace qel {
namespace {

struct EmoteText {
  int code;
  const char* picture;
  // By perspective: 0 the own character alone, 1 the own character to a target, 2 another
  // character alone, 3 another character to the own character, 4 another character to a target.
  std::array<const char*, 5> templates;
};

const EmoteText kEmoteTexts[] = {
    {1, "chnl124", {
      "\xA7" "A\xB2\xDB\xB1o\xBE\xE3\xAD\xD3\xC1y\xAC\xF5\xA9N\xA9N\xAA\xBA",  // 你羞得整個臉紅咚咚的
      "\xA7" "A\xB0\xBD\xB0\xBD\xA6" "a\xBA\xCB\xA4" "Ftarget\xA4@\xB2\xB4\xA1" "A\xA5\xDF\xA8\xE8\xAE`\xB2\xDB\xAA\xBA\xA7" "C\xA4U\xC0Y",  // 你偷偷地瞄了target一眼，立刻害羞的低下頭
      "player\xB2\xDB\xB1o\xBE\xE3\xAD\xD3\xC1y\xAC\xF5\xA9N\xA9N\xAA\xBA",  // player羞得整個臉紅咚咚的
      "player\xB0\xBD\xB0\xBD\xA6" "a\xBA\xCB\xA4" "F\xA7" "A\xA4@\xB2\xB4\xA1" "A\xA5\xDF\xA8\xE8\xAE`\xB2\xDB\xAA\xBA\xA7" "C\xA4U\xC0Y",  // player偷偷地瞄了你一眼，立刻害羞的低下頭
      "player\xB0\xBD\xB0\xBD\xA6" "a\xBA\xCB\xA4" "Ftarget\xA4@\xB2\xB4\xA1" "A\xA5\xDF\xA8\xE8\xAE`\xB2\xDB\xAA\xBA\xA7" "C\xA4U\xC0Y",  // player偷偷地瞄了target一眼，立刻害羞的低下頭
    }},
    {2, "chnl106", {
      "\xA7" "A\xAB\xA2\xAB\xA2\xA4j\xAF\xBA",  // 你哈哈大笑
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xAB\xA2\xAB\xA2\xA4j\xAF\xBA",  // 你對著target哈哈大笑
      "player\xAB\xA2\xAB\xA2\xA4j\xAF\xBA",  // player哈哈大笑
      "player\xB9\xEF\xB5\xDB\xA7" "A\xAB\xA2\xAB\xA2\xA4j\xAF\xBA",  // player對著你哈哈大笑
      "player\xB9\xEF\xB5\xDBtarget\xAB\xA2\xAB\xA2\xA4j\xAF\xBA",  // player對著target哈哈大笑
    }},
    {3, "chnl142", {
      "\xA7" "A\xB0\xAA\xBF\xB3",  // 你高興
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xB0\xAA\xBF\xB3",  // 你對著target高興
      "player\xB0\xAA\xBF\xB3",  // player高興
      "player\xB9\xEF\xB5\xDB\xA7" "A\xB0\xAA\xBF\xB3",  // player對著你高興
      "player\xB9\xEF\xB5\xDBtarget\xB0\xAA\xBF\xB3",  // player對著target高興
    }},
    {4, "chnl250", {
      "\xA7" "A\xBF\xB3\xBE\xC4",  // 你興奮
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xBF\xB3\xBE\xC4",  // 你對著target興奮
      "player\xBF\xB3\xBE\xC4",  // player興奮
      "player\xB9\xEF\xB5\xDB\xA7" "A\xBF\xB3\xBE\xC4",  // player對著你興奮
      "player\xB9\xEF\xB5\xDBtarget\xBF\xB3\xBE\xC4",  // player對著target興奮
    }},
    {5, "chnl079", {
      "\xA7" "A\xA7t\xB1\xA1\xAF\xDF\xAF\xDF",  // 你含情脈脈
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xA7t\xB1\xA1\xAF\xDF\xAF\xDF",  // 你對著target含情脈脈
      "player\xA7t\xB1\xA1\xAF\xDF\xAF\xDF",  // player含情脈脈
      "player\xB9\xEF\xB5\xDB\xA7" "A\xA7t\xB1\xA1\xAF\xDF\xAF\xDF",  // player對著你含情脈脈
      "player\xB9\xEF\xB5\xDBtarget\xA7t\xB1\xA1\xAF\xDF\xAF\xDF",  // player對著target含情脈脈
    }},
    {6, "chnl197", {
      "\xA7" "A\xB9\xC4\xAE\xA7",  // 你嘆息
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xB9\xC4\xAE\xA7",  // 你對著target嘆息
      "player\xB9\xC4\xAE\xA7",  // player嘆息
      "player\xB9\xEF\xB5\xDB\xA7" "A\xB9\xC4\xAE\xA7",  // player對著你嘆息
      "player\xB9\xEF\xB5\xDBtarget\xB9\xC4\xAE\xA7",  // player對著target嘆息
    }},
    {7, "chnl167", {
      "\xA7" "A\xB8\xB9\xB0\xDE\xA4j\xAD\xFA",  // 你號啕大哭
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xB8\xB9\xB0\xDE\xA4j\xAD\xFA",  // 你對著target號啕大哭
      "player\xB8\xB9\xB0\xDE\xA4j\xAD\xFA",  // player號啕大哭
      "player\xB9\xEF\xB5\xDB\xA7" "A\xB8\xB9\xB0\xDE\xA4j\xAD\xFA",  // player對著你號啕大哭
      "player\xB9\xEF\xB5\xDBtarget\xB8\xB9\xB0\xDE\xA4j\xAD\xFA",  // player對著target號啕大哭
    }},
    {8, "chnl118", {
      "\xA7" "A\xAD\xFA\xAD\xFA\xB3\xDA\xB3\xDA",  // 你哭哭啼啼
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xAD\xFA\xAD\xFA\xB3\xDA\xB3\xDA",  // 你對著target哭哭啼啼
      "player\xAD\xFA\xAD\xFA\xB3\xDA\xB3\xDA",  // player哭哭啼啼
      "player\xB9\xEF\xB5\xDB\xA7" "A\xAD\xFA\xAD\xFA\xB3\xDA\xB3\xDA",  // player對著你哭哭啼啼
      "player\xB9\xEF\xB5\xDBtarget\xAD\xFA\xAD\xFA\xB3\xDA\xB3\xDA",  // player對著target哭哭啼啼
    }},
    {51, "chnl185", {
      "\xA7" "A\xAB" "D\xB1`\xA5\xCE\xA4O\xAA\xBA\xB9\xAA\xB4x",  // 你非常用力的鼓掌
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xA5\xCE\xA4O\xAA\xBA\xB9\xAA\xB4x",  // 你對著target用力的鼓掌
      "player\xAB" "D\xB1`\xA5\xCE\xA4O\xAA\xBA\xB9\xAA\xB4x",  // player非常用力的鼓掌
      "player\xAB" "D\xB1`\xA5\xCE\xA4O\xAC\xB0\xA7" "A\xB9\xAA\xB4x",  // player非常用力為你鼓掌
      "player\xAB" "D\xB1`\xA5\xCE\xA4O\xAC\xB0target\xB9\xAA\xB4x",  // player非常用力為target鼓掌
    }},
    {52, "chnl067", {
      "\xA7" "A\xA6w\xBC\xA2",  // 你安慰
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xA6w\xBC\xA2",  // 你對著target安慰
      "player\xA6w\xBC\xA2",  // player安慰
      "player\xB9\xEF\xB5\xDB\xA7" "A\xA6w\xBC\xA2",  // player對著你安慰
      "player\xB9\xEF\xB5\xDBtarget\xA6w\xBC\xA2",  // player對著target安慰
    }},
    {53, "chnl130", {
      "\xA7" "A\xAE\xA5\xB3\xDF",  // 你恭喜
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xAE\xA5\xB3\xDF",  // 你對著target恭喜
      "player\xAE\xA5\xB3\xDF",  // player恭喜
      "player\xB9\xEF\xB5\xDB\xA7" "A\xAE\xA5\xB3\xDF",  // player對著你恭喜
      "player\xB9\xEF\xB5\xDBtarget\xAE\xA5\xB3\xDF",  // player對著target恭喜
    }},
    {54, "chnl047", {
      "\xA7" "A\xA5\xB4\xA9\xDB\xA9I",  // 你打招呼
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xA5\xB4\xA9\xDB\xA9I",  // 你對著target打招呼
      "player\xA5\xB4\xA9\xDB\xA9I",  // player打招呼
      "player\xB9\xEF\xB5\xDB\xA7" "A\xA5\xB4\xA9\xDB\xA9I",  // player對著你打招呼
      "player\xB9\xEF\xB5\xDBtarget\xA5\xB4\xA9\xDB\xA9I",  // player對著target打招呼
    }},
    {55, "chnl154", {
      "\xA7" "A\xB4\xA7\xA4\xE2\xB9" "D\xA7O",  // 你揮手道別
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xB4\xA7\xA4\xE2\xB9" "D\xA7O",  // 你對著target揮手道別
      "player\xB4\xA7\xA4\xE2\xB9" "D\xA7O",  // player揮手道別
      "player\xB9\xEF\xB5\xDB\xA7" "A\xB4\xA7\xA4\xE2\xB9" "D\xA7O",  // player對著你揮手道別
      "player\xB9\xEF\xB5\xDBtarget\xB4\xA7\xA4\xE2\xB9" "D\xA7O",  // player對著target揮手道別
    }},
    {56, "chnl209", {
      "\xA7" "A\xBCx\xA8k\xA4\xCD",  // 你徵男友
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xBCx\xA8k\xA4\xCD",  // 你對著target徵男友
      "player\xBCx\xA8k\xA4\xCD",  // player徵男友
      "player\xB9\xEF\xB5\xDB\xA7" "A\xBCx\xA8k\xA4\xCD",  // player對著你徵男友
      "player\xB9\xEF\xB5\xDBtarget\xBCx\xA8k\xA4\xCD",  // player對著target徵男友
    }},
    {57, "chnl203", {
      "\xA7" "A\xBCx\xA4k\xA4\xCD",  // 你徵女友
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xBCx\xA4k\xA4\xCD",  // 你對著target徵女友
      "player\xBCx\xA4k\xA4\xCD",  // player徵女友
      "player\xB9\xEF\xB5\xDB\xA7" "A\xBCx\xA4k\xA4\xCD",  // player對著你徵女友
      "player\xB9\xEF\xB5\xDBtarget\xBCx\xA4k\xA4\xCD",  // player對著target徵女友
    }},
    {58, "chnl092", {
      "\xA7" "A\xA8" "D\xB1" "B",  // 你求婚
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xA8" "D\xB1" "B",  // 你對著target求婚
      "player\xA8" "D\xB1" "B",  // player求婚
      "player\xB9\xEF\xB5\xDB\xA7" "A\xA8" "D\xB1" "B",  // player對著你求婚
      "player\xB9\xEF\xB5\xDBtarget\xA8" "D\xB1" "B",  // player對著target求婚
    }},
    {59, "chnl148", {
      "\xA7" "A\xBB\xA1\xA1G\xBD\xD6\xADn\xB8\xF2\xA7\xDA\xB3\xE6\xAC" "D",  // 你說：誰要跟我單挑
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xA7q\xBB\xA1\xA1G\xA6\xB3\xBA\xD8\xA8\xD3PK\xB0\xDA\xA1I",  // 你對著target吼說：有種來PK啊！
      "player\xBB\xA1\xA1G\xA6\xB3\xBA\xD8\xB8\xF2\xA7\xDA\xB3\xE6\xAC" "D",  // player說：有種跟我單挑
      "player\xB9\xEF\xB5\xDB\xA7" "A\xA7q\xBB\xA1\xA1G\xA6\xB3\xBA\xD8\xA8\xD3PK\xB0\xDA\xA1I",  // player對著你吼說：有種來PK啊！
      "player\xB9\xEF\xB5\xDBtarget\xA7q\xBB\xA1\xA1G\xA6\xB3\xBA\xD8\xA8\xD3PK\xB0\xDA\xA1I",  // player對著target吼說：有種來PK啊！
    }},
    {60, "chnl179", {
      "\xA7" "A\xB9" "D\xBAp",  // 你道歉
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xB9" "D\xBAp",  // 你對著target道歉
      "player\xB9" "D\xBAp",  // player道歉
      "player\xB9\xEF\xB5\xDB\xA7" "A\xB9" "D\xBAp",  // player對著你道歉
      "player\xB9\xEF\xB5\xDBtarget\xB9" "D\xBAp",  // player對著target道歉
    }},
    {61, "chnl073", {
      "\xA7" "A\xA7N\xB3\xF5",  // 你冷場
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xA7N\xB3\xF5",  // 你對著target冷場
      "player\xA7N\xB3\xF5",  // player冷場
      "player\xB9\xEF\xB5\xDB\xA7" "A\xA7N\xB3\xF5",  // player對著你冷場
      "player\xB9\xEF\xB5\xDBtarget\xA7N\xB3\xF5",  // player對著target冷場
    }},
    {101, "chnl136", {
      "\xA7" "A\xA9\xD4\xAA\xF8\xB2\xE4\xA4l\xB9\xEF\xB5\xDB\xA4\xD1\xAA\xC5\xB5o\xA5X\xA1u\xB9\xC8\xA1\xE3\xB9\xC8\xB6\xE3\xA1\xE3\xA1\xE3\xA1\xE3\xA1v\xAA\xBA\xA5s\xC1n",  // 你拉長脖子對著天空發出「嗷～嗷嗚～～～」的叫聲
      "\xA7" "A\xA9\xD4\xAA\xF8\xB2\xE4\xA4l\xB9\xEF\xB5\xDBtarget\xB5o\xA5X\xA1u\xB9\xC8\xA1\xE3\xB9\xC8\xB6\xE3\xA1\xE3\xA1\xE3\xA1\xE3\xA1v\xAA\xBA\xA5s\xC1n",  // 你拉長脖子對著target發出「嗷～嗷嗚～～～」的叫聲
      "player\xA9\xD4\xAA\xF8\xB2\xE4\xA4l\xB9\xEF\xB5\xDB\xA4\xD1\xAA\xC5\xB5o\xA5X\xA1u\xB9\xC8\xA1\xE3\xB9\xC8\xB6\xE3\xA1\xE3\xA1\xE3\xA1\xE3\xA1v\xAA\xBA\xA5s\xC1n",  // player拉長脖子對著天空發出「嗷～嗷嗚～～～」的叫聲
      "player\xA9\xD4\xAA\xF8\xB2\xE4\xA4l\xB9\xEF\xB5\xDB\xA7" "A\xB5o\xA5X\xA1u\xB9\xC8\xA1\xE3\xB9\xC8\xB6\xE3\xA1\xE3\xA1\xE3\xA1\xE3\xA1v\xAA\xBA\xA5s\xC1n",  // player拉長脖子對著你發出「嗷～嗷嗚～～～」的叫聲
      "player\xA9\xD4\xAA\xF8\xB2\xE4\xA4l\xB9\xEF\xB5\xDBtarget\xB5o\xA5X\xA1u\xB9\xC8\xA1\xE3\xB9\xC8\xB6\xE3\xA1\xE3\xA1\xE3\xA1\xE3\xA1v\xAA\xBA\xA5s\xC1n",  // player拉長脖子對著target發出「嗷～嗷嗚～～～」的叫聲
    }},
    {102, "chnl160", {
      "\xA7" "A\xB6\xC3\xB6\xC3\xA7p",  // 你亂亂吠
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xB6\xC3\xB6\xC3\xA7p",  // 你對著target亂亂吠
      "player\xB6\xC3\xB6\xC3\xA7p",  // player亂亂吠
      "player\xB9\xEF\xB5\xDB\xA7" "A\xB6\xC3\xB6\xC3\xA7p",  // player對著你亂亂吠
      "player\xB9\xEF\xB5\xDBtarget\xB6\xC3\xB6\xC3\xA7p",  // player對著target亂亂吠
    }},
    {103, "chnl244", {
      "\xA7" "A\xBE\xC7\xBD\xDE\xA5s",  // 你學豬叫
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xBE\xC7\xBD\xDE\xA5s",  // 你對著target學豬叫
      "player\xBE\xC7\xBD\xDE\xA5s",  // player學豬叫
      "player\xB9\xEF\xB5\xDB\xA7" "A\xBE\xC7\xBD\xDE\xA5s",  // player對著你學豬叫
      "player\xB9\xEF\xB5\xDBtarget\xBE\xC7\xBD\xDE\xA5s",  // player對著target學豬叫
    }},
    {104, "chnl053", {
      "\xA7" "A\xA5\xB4\xC2M\xC1n",  // 你打鼾聲
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xA5\xB4\xC2M\xC1n",  // 你對著target打鼾聲
      "player\xA5\xB4\xC2M\xC1n",  // player打鼾聲
      "player\xB9\xEF\xB5\xDB\xA7" "A\xA5\xB4\xC2M\xC1n",  // player對著你打鼾聲
      "player\xB9\xEF\xB5\xDBtarget\xA5\xB4\xC2M\xC1n",  // player對著target打鼾聲
    }},
    {151, "chnl173", {
      "\xA7" "A\xB0\xAA\xBF\xB3\xA6" "a\xB8\xF5\xB0_\xBBR\xA8\xD3",  // 你高興地跳起舞來
      "\xA7" "A\xB0\xAA\xBF\xB3\xA6" "a\xB2o\xB5\xDBtarget\xAA\xBA\xA4\xE2\xA1" "A\xB8\xF5\xB0_\xC2H\xA4\xDA\xB9" "F",  // 你高興地牽著target的手，跳起黏巴達
      "player\xB0\xAA\xBF\xB3\xA6" "a\xB8\xF5\xB0_\xBBR\xA8\xD3",  // player高興地跳起舞來
      "player\xB0\xAA\xBF\xB3\xA6" "a\xB2o\xB5\xDB\xA7" "A\xAA\xBA\xA4\xE2\xA1" "A\xB8\xF5\xB0_\xC2H\xA4\xDA\xB9" "F",  // player高興地牽著你的手，跳起黏巴達
      "player\xB0\xAA\xBF\xB3\xA6" "a\xB2o\xB5\xDBtarget\xA1" "A\xB8\xF5\xB0_\xC2H\xA4\xDA\xB9" "F",  // player高興地牽著target，跳起黏巴達
    }},
    {152, "chnl256", {
      "\xA7" "A\xBF\xCB\xA7k",  // 你親吻
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xBF\xCB\xA7k",  // 你對著target親吻
      "player\xBF\xCB\xA7k",  // player親吻
      "player\xB9\xEF\xB5\xDB\xA7" "A\xBF\xCB\xA7k",  // player對著你親吻
      "player\xB9\xEF\xB5\xDBtarget\xBF\xCB\xA7k",  // player對著target親吻
    }},
    {153, "chnl085", {
      "\xA7" "A\xA7\xEC\xA7\xEC\xC0s",  // 你抓抓龍
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xA7\xEC\xA7\xEC\xC0s",  // 你對著target抓抓龍
      "player\xA7\xEC\xA7\xEC\xC0s",  // player抓抓龍
      "player\xB9\xEF\xB5\xDB\xA7" "A\xA7\xEC\xA7\xEC\xC0s",  // player對著你抓抓龍
      "player\xB9\xEF\xB5\xDBtarget\xA7\xEC\xA7\xEC\xC0s",  // player對著target抓抓龍
    }},
    {154, "chnl237", {
      "\xA7" "A\xBD\xF0\xA7\xBE\xAA\xD1",  // 你踢屁股
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xBD\xF0\xA7\xBE\xAA\xD1",  // 你對著target踢屁股
      "player\xBD\xF0\xA7\xBE\xAA\xD1",  // player踢屁股
      "player\xB9\xEF\xB5\xDB\xA7" "A\xBD\xF0\xA7\xBE\xAA\xD1",  // player對著你踢屁股
      "player\xB9\xEF\xB5\xDBtarget\xBD\xF0\xA7\xBE\xAA\xD1",  // player對著target踢屁股
    }},
    {155, "chnl191", {
      "\xA7" "A\xB9\xC3\xA6R",  // 你嘔吐
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xB9\xC3\xA6R",  // 你對著target嘔吐
      "player\xB9\xC3\xA6R",  // player嘔吐
      "player\xB9\xEF\xB5\xDB\xA7" "A\xB9\xC3\xA6R",  // player對著你嘔吐
      "player\xB9\xEF\xB5\xDBtarget\xB9\xC3\xA6R",  // player對著target嘔吐
    }},
    {156, "chnl060", {
      "\xA7" "A\xA6R\xA4@\xA4" "f\xB7\xF0",  // 你吐一口痰
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xA6R\xA4@\xA4" "f\xB7\xF0",  // 你對著target吐一口痰
      "player\xA6R\xA4@\xA4" "f\xB7\xF0",  // player吐一口痰
      "player\xB9\xEF\xB5\xDB\xA7" "A\xA6R\xA4@\xA4" "f\xB7\xF0",  // player對著你吐一口痰
      "player\xB9\xEF\xB5\xDBtarget\xA6R\xA4@\xA4" "f\xB7\xF0",  // player對著target吐一口痰
    }},
    {157, "chnl098", {
      "\xA7" "A\xA9\xFC\xAD\xCB",  // 你昏倒
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xA9\xFC\xAD\xCB",  // 你對著target昏倒
      "player\xA9\xFC\xAD\xCB",  // player昏倒
      "player\xB9\xEF\xB5\xDB\xA7" "A\xA9\xFC\xAD\xCB",  // player對著你昏倒
      "player\xB9\xEF\xB5\xDBtarget\xA9\xFC\xAD\xCB",  // player對著target昏倒
    }},
    {158, "b1581", {
      "\xA7" "A\xACy\xA4" "f\xA4\xF4",  // 你流口水
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xACy\xA4" "f\xA4\xF4",  // 你對著target流口水
      "player\xACy\xA4" "f\xA4\xF4",  // player流口水
      "player\xB9\xEF\xB5\xDB\xA7" "A\xACy\xA4" "f\xA4\xF4",  // player對著你流口水
      "player\xB9\xEF\xB5\xDBtarget\xACy\xA4" "f\xA4\xF4",  // player對著target流口水
    }},
    {159, "b1591", {
      "\xA7" "A\xA5X\xB0\xC5\xA4M",  // 你出剪刀
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xA4\xF1\xA5X\xB0\xC5\xA4M\xAA\xBA\xA4\xE2\xB6\xD5",  // 你對著target比出剪刀的手勢
      "player\xA5X\xB0\xC5\xA4M",  // player出剪刀
      "player\xB9\xEF\xA7" "A\xA4\xF1\xA5X\xB0\xC5\xA4M\xAA\xBA\xA4\xE2\xB6\xD5",  // player對你比出剪刀的手勢
      "player\xB9\xEFtarget\xA4\xF1\xA5X\xB0\xC5\xA4M\xAA\xBA\xA4\xE2\xB6\xD5",  // player對target比出剪刀的手勢
    }},
    {160, "b1601", {
      "\xA7" "A\xA5X\xA5\xDB\xC0Y",  // 你出石頭
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xA4\xF1\xA5X\xA5\xDB\xC0Y\xAA\xBA\xA4\xE2\xB6\xD5",  // 你對著target比出石頭的手勢
      "player\xA5X\xA5\xDB\xC0Y",  // player出石頭
      "player\xB9\xEF\xA7" "A\xA4\xF1\xA5X\xA5\xDB\xC0Y\xAA\xBA\xA4\xE2\xB6\xD5",  // player對你比出石頭的手勢
      "player\xB9\xEFtarget\xA4\xF1\xA5X\xA5\xDB\xC0Y\xAA\xBA\xA4\xE2\xB6\xD5",  // player對target比出石頭的手勢
    }},
    {161, "b1611", {
      "\xA7" "A\xA5X\xA5\xAC",  // 你出布
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xA4\xF1\xA5X\xA5\xAC\xAA\xBA\xA4\xE2\xB6\xD5",  // 你對著target比出布的手勢
      "player\xA5X\xA5\xAC",  // player出布
      "player\xB9\xEF\xA7" "A\xA4\xF1\xA5X\xA5\xAC\xAA\xBA\xA4\xE2\xB6\xD5",  // player對你比出布的手勢
      "player\xB9\xEFtarget\xA4\xF1\xA5X\xA5\xAC\xAA\xBA\xA4\xE2\xB6\xD5",  // player對target比出布的手勢
    }},
    {162, "b1621", {
      "\xA7" "A\xA5\xB4\xA4H",  // 你打人
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xA5\xB4\xA4H",  // 你對著target打人
      "player\xA5\xB4\xA4H",  // player打人
      "player\xB9\xEF\xB5\xDB\xA7" "A\xA5\xB4\xA4H",  // player對著你打人
      "player\xB9\xEF\xB5\xDBtarget\xA5\xB4\xA4H",  // player對著target打人
    }},
    {163, "b1631", {
      "\xA7" "A\xC3@\xA5\xB4",  // 你鞭打
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xC3@\xA5\xB4",  // 你對著target鞭打
      "player\xC3@\xA5\xB4",  // player鞭打
      "player\xB9\xEF\xB5\xDB\xA7" "A\xC3@\xA5\xB4",  // player對著你鞭打
      "player\xB9\xEF\xB5\xDBtarget\xC3@\xA5\xB4",  // player對著target鞭打
    }},
    {164, "b1641", {
      "\xA7" "A\xAD\xB8\xA7k",  // 你飛吻
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xAD\xB8\xA7k",  // 你對著target飛吻
      "player\xAD\xB8\xA7k",  // player飛吻
      "player\xB9\xEF\xB5\xDB\xA7" "A\xAD\xB8\xA7k",  // player對著你飛吻
      "player\xB9\xEF\xB5\xDBtarget\xAD\xB8\xA7k",  // player對著target飛吻
    }},
    {165, "b1651", {
      "\xA7" "A\xB7P\xC1\xC2",  // 你感謝
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xB7P\xC1\xC2",  // 你對著target感謝
      "player\xB7P\xC1\xC2",  // player感謝
      "player\xB9\xEF\xB5\xDB\xA7" "A\xB7P\xC1\xC2",  // player對著你感謝
      "player\xB9\xEF\xB5\xDBtarget\xB7P\xC1\xC2",  // player對著target感謝
    }},
    {166, "b1661", {
      "\xA7" "A\xB4" "A\xB2\xB4",  // 你媚眼
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xB4" "A\xB2\xB4",  // 你對著target媚眼
      "player\xB4" "A\xB2\xB4",  // player媚眼
      "player\xB9\xEF\xB5\xDB\xA7" "A\xB4" "A\xB2\xB4",  // player對著你媚眼
      "player\xB9\xEF\xB5\xDBtarget\xB4" "A\xB2\xB4",  // player對著target媚眼
    }},
    {167, "b1671", {
      "\xA7" "A\xB0Q\xB9\xBD",  // 你討厭
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xB0Q\xB9\xBD",  // 你對著target討厭
      "player\xB0Q\xB9\xBD",  // player討厭
      "player\xB9\xEF\xB5\xDB\xA7" "A\xB0Q\xB9\xBD",  // player對著你討厭
      "player\xB9\xEF\xB5\xDBtarget\xB0Q\xB9\xBD",  // player對著target討厭
    }},
    {168, "b1681", {
      "\xA7" "A\xA7\xEA\xB0\xAD\xC1y",  // 你扮鬼臉
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xA7\xEA\xB0\xAD\xC1y",  // 你對著target扮鬼臉
      "player\xA7\xEA\xB0\xAD\xC1y",  // player扮鬼臉
      "player\xB9\xEF\xB5\xDB\xA7" "A\xA7\xEA\xB0\xAD\xC1y",  // player對著你扮鬼臉
      "player\xB9\xEF\xB5\xDBtarget\xA7\xEA\xB0\xAD\xC1y",  // player對著target扮鬼臉
    }},
    {169, "b1691", {
      "\xA7" "A\xB7n\xC0Y",  // 你搖頭
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xB7n\xC0Y",  // 你對著target搖頭
      "player\xB7n\xC0Y",  // player搖頭
      "player\xB9\xEF\xB5\xDB\xA7" "A\xB7n\xC0Y",  // player對著你搖頭
      "player\xB9\xEF\xB5\xDBtarget\xB7n\xC0Y",  // player對著target搖頭
    }},
    {170, "b1701", {
      "\xA7" "A\xABy\xB9\xC2",  // 你咳嗽
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xABy\xB9\xC2",  // 你對著target咳嗽
      "player\xABy\xB9\xC2",  // player咳嗽
      "player\xB9\xEF\xB5\xDB\xA7" "A\xABy\xB9\xC2",  // player對著你咳嗽
      "player\xB9\xEF\xB5\xDBtarget\xABy\xB9\xC2",  // player對著target咳嗽
    }},
    {171, "b1711", {
      "\xA7" "A\xB9\xCA\xBCL",  // 你嘟嘴
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xB9\xCA\xBCL",  // 你對著target嘟嘴
      "player\xB9\xCA\xBCL",  // player嘟嘴
      "player\xB9\xEF\xB5\xDB\xA7" "A\xB9\xCA\xBCL",  // player對著你嘟嘴
      "player\xB9\xEF\xB5\xDBtarget\xB9\xCA\xBCL",  // player對著target嘟嘴
    }},
    {172, "b1721", {
      "\xA7" "A\xB8\xCB\xA6\xBA",  // 你裝死
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xB8\xCB\xA6\xBA",  // 你對著target裝死
      "player\xB8\xCB\xA6\xBA",  // player裝死
      "player\xB9\xEF\xB5\xDB\xA7" "A\xB8\xCB\xA6\xBA",  // player對著你裝死
      "player\xB9\xEF\xB5\xDBtarget\xB8\xCB\xA6\xBA",  // player對著target裝死
    }},
    {173, "b1731", {
      "\xA7" "A\xBF\xDF\xA5s",  // 你貓叫
      "\xA7" "A\xB9\xEF\xB5\xDBtarget\xBF\xDF\xA5s",  // 你對著target貓叫
      "player\xBF\xDF\xA5s",  // player貓叫
      "player\xB9\xEF\xB5\xDB\xA7" "A\xBF\xDF\xA5s",  // player對著你貓叫
      "player\xB9\xEF\xB5\xDBtarget\xBF\xDF\xA5s",  // player對著target貓叫
    }},
};

constexpr const char* kYou = "\xA7" "A";  // 你
constexpr const char* kQuakeNotice = "\xB3o\xAD\xD3\xAB\xB0\xA6\xC0\xB5o\xA5\xCD\xA6" "a\xBE_";  // 這個城池發生地震
constexpr const char* kLightOut = "\xA5\xFA\xB7\xBD\xBA\xB6\xB7\xC0";  // 光源熄滅
constexpr const char* kLightLastMinute =
    "\xA5\xFA\xB7\xBD\xBA\xB6\xB7\xC0\xA5u\xB3\xD1\xB3\xCC\xA4@\xA4\xC0\xC4\xC1";  // 光源熄滅只剩最一分鐘

const EmoteText* FindEmote(int code) {
  for (const EmoteText& e : kEmoteTexts)
    if (e.code == code) return &e;
  return nullptr;
}

const char* EmoteSound(int code) {
  static constexpr std::pair<int, const char*> kSounds[] = {
      {101, "feel-001"}, {102, "feel-002"}, {103, "feel-005"}, {104, "feel-010"}, {173, "30183-1"},
      {1, "feel-101"},   {2, "feel-102"},   {5, "feel-103"},   {6, "feel-104"},   {7, "feel-105"},
      {8, "feel-106"},   {51, "feel-111"},  {61, "feel-112"},  {151, "feel-107"}, {152, "feel-108"},
      {155, "feel-109"}, {157, "feel-110"}, {162, "feel-113"}, {164, "feel-114"}, {166, "feel-115"},
      {168, "feel-116"}, {170, "feel-117"}};
  for (const auto& [c, name] : kSounds)
    if (c == code) return name;
  return nullptr;
}

// The perspective of an emote: the pet kind first, then the rest by actor and target.
int EmoteState(int kind, std::uint32_t actor, std::uint32_t target, std::uint32_t own) {
  if (kind == 4) {
    if (actor == own && target == own) return 1;
    if (actor != own && (target == own || actor == target)) return 4;
  }
  if (actor == own) return target == own || target == 0 ? 0 : 1;
  if (target == 0 || target == actor) return 2;
  return target == own ? 3 : 4;
}

std::string TargetName(int kind, std::uint32_t target) {
  if (target == 0) return {};
  const Tcs_Man* man = g_ManManager ? g_ManManager->ManById(target) : nullptr;
  switch (kind) {
    case 1: return man ? man->Name : std::string();
    case 2: {
      const Tcs_Npc* npc = g_NpcManager ? g_NpcManager->NpcByKey(target) : nullptr;
      return npc ? npc->GetName() : std::string();
    }
    case 3: {
      const Tcs_Man* owner =
          g_ManManager ? g_ManManager->GetMan(g_ManManager->FindManBySuiteKey(static_cast<std::uint16_t>(target & 0xFFFF)))
                       : nullptr;
      return owner && owner->General ? owner->General->Name : std::string();
    }
    case 4: return man ? man->PetName : std::string();
    default: return {};
  }
}

bool Blacklisted(const std::string& name) {
  if (name.empty() || !g_GameSets) return false;
  for (int i = 0; i < ContactTables::kSlots; ++i) {
    const std::string entry = ContactTables::Name(*g_GameSets, kContactBlacklist, i);
    if (!entry.empty() && entry == name) return true;
  }
  return false;
}

bool InGroup(int code) {
  return (code >= 1 && code <= 8) || (code >= 51 && code <= 61) || (code >= 101 && code <= 104) ||
         (code >= 151 && code <= 173);
}

// Code 13: an emote of a character, with its picture, sound and the line in the chat window.
void RcvEmote(std::string& payload) {
  if (payload.size() < 10) throw ReadError("emote message too short");
  const int code = static_cast<std::uint8_t>(payload[0]);
  const int kind = static_cast<std::uint8_t>(payload[1]);
  const auto actor = static_cast<std::uint32_t>(Pack_StrToLong(std::string_view(payload).substr(2)));
  const auto target = static_cast<std::uint32_t>(Pack_StrToLong(std::string_view(payload).substr(6)));
  const std::uint32_t own = g_Role ? g_Role->CharNo : 0;
  const int state = EmoteState(kind, actor, target, own);
  Tcs_Man* actorMan = g_ManManager ? g_ManManager->ManById(actor) : nullptr;
  const std::string actorName = actorMan ? actorMan->Name : std::string();
  const std::string targetName = TargetName(kind, target);
  if (state >= 2 && Blacklisted(actorName)) return;
  if (!actorMan) return;
  std::string text;
  if (InGroup(code)) {
    const EmoteText* e = FindEmote(code);
    if (!e) return;
    actorMan->EmotionCode = e->picture;
    text = e->templates[static_cast<std::size_t>(state)];
  } else if (code < 200) {
    return;
  }
  if (const char* sound = EmoteSound(code); sound && g_GameSets) g_GameSets->PlaySound(sound);
  actorMan->StartEmotion(1);
  const std::string ownName = g_Role ? g_Role->Name : std::string();
  switch (state) {
    case 0:
      if (kind == 4) text = Str_ReplaceFirst(text, "target", targetName);
      break;
    case 1: text = Str_ReplaceFirst(text, "target", targetName); break;
    case 2: text = Str_ReplaceFirst(text, "player", actorName == ownName ? std::string(kYou) : actorName); break;
    case 3: text = Str_ReplaceFirst(text, "player", actorName); break;
    default:
      text = Str_ReplaceFirst(text, "target", targetName);
      text = Str_ReplaceFirst(text, "player", actorName);
      break;
  }
  if (!text.empty() && g_STalkForm2) g_STalkForm2->AddPlainLine(text);
}

// The first byte of a message that must hold one.
int SubCode(std::string& payload) {
  if (payload.empty()) throw RangeError("message without its sub-code");
  return Msg_ReadByte(payload);
}

// Code 39: the weather and earthquakes of the map.
void RcvWeather(std::string& payload) {
  const int map = g_Role ? g_Role->MapNo : 0;
  if (map == 4607 || (map % 100 >= 25 && map % 100 <= 30)) return;
  const int sub = SubCode(payload);
  TWeatherAccess& weather = g_WeatherAccess.Get();
  if (sub == 1) {
    if (!weather.MapLoaded() || !weather.ShowsWeather()) return;
    const int kind = Msg_ReadByte(payload);
    const int level = Msg_ReadByte(payload);
    if (kind == 4) {
      static constexpr int kHoldMs[] = {3000, 5000, 10000};
      if (level >= 1 && level <= 3) weather.StartShake(true, kHoldMs[level - 1], 30);
      if (g_GameSets) {
        g_GameSets->PlaySoundEx("W006", false);
        g_GameSets->PlaySceneMusic(3);
      }
      if (g_STalkForm2) g_STalkForm2->AddNoticeLine(13, kQuakeNotice, true);
    } else {
      weather.ApplyKind(kind, level);
    }
  } else if (sub == 2) {
    if (!weather.ShowsWeather()) return;
    weather.SetServerWeather(Msg_ReadByte(payload));
  }
  weather.WeatherArrived();
}

// Code 47: the light carried by a character.
void RcvLight(std::string& payload) {
  const int sub = SubCode(payload);
  const auto number = static_cast<std::uint32_t>(Pack_StrToLong(payload));
  payload.erase(0, 4);
  Tcs_Man* man = g_ManManager ? g_ManManager->ManById(number) : nullptr;
  if (!man) return;
  const bool own = g_Role && number == g_Role->CharNo;
  switch (sub) {
    case 1: man->SetLightKind(Msg_ReadByte(payload)); break;
    case 2:
      man->SetLightKind(0);
      if (own) PromptLine_Show(kLightOut);
      break;
    case 3:
      man->DimLight();
      if (own) PromptLine_Show(kLightLastMinute);
      break;
    default: break;
  }
}

// Code 61: the campaign's strengths and the own merit; the scoreboard's scores (sub 3) and
// rewards (sub 4), the board made and shown when there is none.
void RcvOwnValues(std::string& payload) {
  const int sub = SubCode(payload);
  if (sub == 3 || sub == 4) {
    Tk_ShowDelateForm& board = Tk_ShowDelateForm::Open();
    if (sub == 4) return board.SetItems(payload);
    if (g_Role)
      board.SetScores(payload, g_Role->RebelStrength, g_Role->CoalitionStrength, g_Role->CampaignMerit,
                      g_Role->OwnEventSide);
    return;
  }
  if (sub != 1 && sub != 2) return;
  const std::int32_t coalition = Pack_StrToLong(payload);
  const std::int32_t rebel = Pack_StrToLong(std::string_view(payload).substr(4));
  std::uint16_t merit = 0;
  if (sub == 1) {
    if (payload.size() < 10) throw RangeError("campaign merit cut short");
    merit = Pack_StrToWordSafe(std::string_view(payload).substr(8));
  }
  if (g_Role) g_Role->SetCampaignValues(coalition, rebel, merit);
}

// Code 106: the cities' red-name laws, and the notice of being sent away from one.
void RcvRedNameBan(std::string& payload) { Nation_SetCityLaws(std::move(payload)); }

}  // namespace

void InstallEmoteWeatherHandlers(Tcs_MsgRcvCtrl& ctrl) {
  ctrl.SetHandler(13, RcvEmote);
  ctrl.SetHandler(39, RcvWeather);
  ctrl.SetHandler(47, RcvLight);
  ctrl.SetHandler(61, RcvOwnValues);
  ctrl.SetHandler(106, RcvRedNameBan);
}

}  // namespace qel
