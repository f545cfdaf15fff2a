#pragma once
// The pictures and hints (Big5) of the effect icons and of the war units' state icons.
#include <array>
#include <cstdint>
#include <string_view>

#include "gamebase/text_tables.h"

namespace qel::status_icons {

struct EffectLook {
  std::int16_t code;
  std::string_view picture;
  std::string_view hint;  // empty: no hint
  bool simplifiedVariant;  // "_GB" is appended to the picture on a simplified-Chinese system
};

// The six spell states take their hints from the shared state names.
inline constexpr std::array<EffectLook, 64> kEffects = {{
    {25, "MagicState25", StatusEffectNames[0], false},  // 中邪術
    {26, "MagicState26", StatusEffectNames[1], false},  // 封咒術
    {35, "MagicState35", StatusEffectNames[2], false},  // 快速術
    {45, "MagicState45", StatusEffectNames[3], false},  // 媚惑術
    {53, "MagicState53", StatusEffectNames[4], false},  // 祝福術
    {59, "MagicState59", StatusEffectNames[5], false},  // 蠱毒術
    {29, "MagicState29", "\xC5@\xA5\xD2\xB3N", false},  // 護甲術
    {30, "MagicState29", "\xAA\xF7\xA5\xD2\xB3N", false},  // 金甲術
    {41, "MagicState29", "\xB8t\xF1Z\xB3N", false},  // 聖鎧術
    {31, "MagicState31", "\xC5@\xC3\xE8\xB3N", false},  // 護鏡術
    {32, "MagicState31", "\xA5\xFA\xC3\xE8\xB3N", false},  // 光鏡術
    {42, "MagicState31", "\xA5P\xC3\xE8\xB3N", false},  // 仙鏡術
    {33, "MagicState33", "\xBB" "E\xA4O\xB3N", false},  // 聚力術
    {34, "MagicState33", "\xB1j\xA4O\xB3N", false},  // 強力術
    {43, "MagicState33", "\xAF\xAB\xA4O\xB3N", false},  // 神力術
    {790, "Cwd2026", "\xBF\xF0\xBDw", false},  // 遲緩
    {791, "Cwd2022", "\xA8\xB8\xC5]\xAA\xFE\xC5\xE9", false},  // 邪魔附體
    {792, "Cwd2023", "\xB4" "c\xB3" "e\xBA\xA1\xAC\xD5", false},  // 惡貫滿盈
    {793, "Cwd2021", "\xA8\xB8\xA9\xC0\xB5\xDE\xA5\xCD", false},  // 邪念萌生
    {794, "Cwd2012", "\xA9M\xB7\xD6\xACK\xA5\xFA", false},  // 和煦春光
    {795, "Cwd2013", "\xAFP\xA4\xE9\xA8`\xA8\xAD", false},  // 烈日灼身
    {796, "Cwd2011", "\xA5\xFA\xA8~\xB8U\xA4V", false},  // 光芒萬丈
    {801, "Cwd2027", "\xC3z\xC0\xBB", false},  // 爆擊
    {802, "cwd022", "\xBD\xC4\xC0\xBB", false},  // 衝擊
    {809, "SRGSicon9", "\xBE\xDF\xC4_", true},  // 撿寶
    {810, "SRGSicon10", "\xA9\xAF\xB9" "B", true},  // 幸運
    {811, "SRGSicon11", "\xC5@\xA8\xAD", true},  // 護身
    {815, "SRGSicon15", "\xB8t\xC5\xE9", true},  // 聖體
    {817, "SRGSicon17", "\xA4\xF5\xB5K", false},  // 火焰
    {818, "SRGSicon18", "\xAD\xB8\xBCv", false},  // 飛影
    {819, "SRGSicon19", "\xA8g\xA4O", false},  // 狂力
    {820, "SRGSicon20", "\xB6}\xA5\xFA", false},  // 開光
    {824, "SRGSicon24", "\xA9\xBE\xB8\xDB", false},  // 忠誠
    {826, "btnoky10", "\xB6\xAD\xAF\xAB", false},  // 雁神
    {827, "btnoky8", "\xB0\xBB\xAC" "d", true},  // 偵查
    {828, "btnoky5", "\xAD\xBF\xAA@", false},  // 倍昇
    {829, "btnoky9", "\xA5\xFA\xA9\xFA", false},  // 光明
    {831, "MagicState831", "\xAD\xB8\xB9\xA3", false},  // 飛馳
    {832, "MagicState832", "", false},  // 
    {371, "btnoky4", "\xAD\xB8\xB9\xA3", true},  // 飛馳
    {372, "btnoky7", "\xAAZ\xA5O", false},  // 武令
    {373, "MagicState373", "", false},  // 
    {374, "MagicState374", "", false},  // 
    {375, "MagicState375", "", false},  // 
    {401, "okkill_e1", "\xB6P\xB7\xB3\xBD\xE0\xB0s", false},  // 賀歲賞酒
    {402, "okkill_e2", "\xB0\xAE\xAAM\xB2M\xB0s", false},  // 乾杯清酒
    {1101, "okkill_b1", "\xA5[\xB3t\xB3N", false},  // 加速術
    {1102, "okkill_b2", "\xAC\xAF\xA5\xFA\xB3N", false},  // 炫光術
    {1103, "okkill_b3", "\xA4\xC6\xA8\xAD\xB3N", false},  // 化身術
    {1104, "okkill_d4", "\xAB\xE6\xB3t\xB3N", false},  // 急速術
    {1105, "okkill_d5", "\xC3z\xC0\xBB\xB3N", false},  // 爆擊術
    {1106, "MagicState1106", "", false},  // 
    {1107, "MagicState1107", "", false},  // 
    {1108, "MagicState1108", "", false},  // 
    {1109, "okkill_d6", "\xAF\xAB\xB3t\xA4\xA6", false},  // 神速丹
    {1131, "okkill_d11", "\xAD\xAB\xC0\xBB", false},  // 重擊
    {1132, "okkill_d12", "\xAF" "e\xA9" "b", false},  // 疾奔
    {1133, "okkill_d13", "\xC5@\xAC\xDE", false},  // 護盾
    {1134, "okkill_d14", "\xC3z\xC0\xBB", false},  // 爆擊
    {1135, "okkill_d15", "\xC0\xBB\xB7w", false},  // 擊暈
    {1136, "okkill_d16", "\xA9\xE8\xBE\xD7", false},  // 抵擋
    {1137, "okkill_d17", "\xB1\xBD\xC0\xBB", false},  // 掃擊
    {1138, "okkill_d18", "\xB3s\xC0\xBB", false},  // 連擊
    {1139, "okkill_d19", "\xBD\xC4\xA8\xEB", false},  // 衝刺
}};

struct WarStateLook {
  std::uint8_t kind;
  std::uint8_t state;
  std::string_view picture;
  std::string_view hint;
};

inline constexpr std::array<WarStateLook, 39> kWarStates = {{
    {1, 1, "Cwd004", "\xB2\xBE\xB0\xCA\xA4\xA4"},  // 移動中
    {1, 2, "Cwd001", "\xA7\xF0\xC0\xBB\xA4\xA4"},  // 攻擊中
    {1, 3, "Cwd003", "\xAB\xDD\xBE\xF7\xA4\xA4"},  // 待機中
    {1, 4, "Cwd008", "\xA7@\xBE\xD4\xA4\xA4"},  // 作戰中
    {1, 5, "Cwd001", "\xA8\xFC\xC0\xBB\xA4\xA4"},  // 受擊中
    {1, 6, "Cwd005", "\xB1j\xA6\xE6\xB2\xBE\xB0\xCA\xA4\xA4"},  // 強行移動中
    {1, 7, "Cwd008", "\xAEI\xA5\xF1\xA4\xA4"},  // 埋伏中
    {1, 8, "Cwd008", "\xB7\xC0\xA4\xF5\xA4\xA4"},  // 滅火中
    {1, 9, "Cwd008", "\xA7N\xC0R\xB3\xA1\xB6\xA4\xA4\xA4"},  // 冷靜部隊中
    {1, 20, "Cwd008", "\xA4\xF5\xADp\xA4\xA4"},  // 火計中
    {1, 21, "Cwd008", "\xA4\xF4\xADp\xA4\xA4"},  // 水計中
    {1, 22, "Cwd008", "\xB2V\xB6\xC3\xACI\xADp\xA4\xA4"},  // 混亂施計中
    {1, 23, "Cwd008", "\xB8\xA8\xA5\xDB\xA4\xA4"},  // 落石中
    {1, 24, "Cwd008", "\xB8\xA8\xB9p\xA4\xA4"},  // 落雷中
    {1, 25, "Cwd008", "\xB3\xB4\xA8\xC0\xA4\xA4"},  // 陷阱中
    {1, 26, "Cwd008", "\xBF" "E\xC0y\xA4\xA4"},  // 激勵中
    {1, 27, "Cwd008", "\xB9\xAA\xBBR\xA4\xA4"},  // 鼓舞中
    {2, 0, "Cwd003", "\xAB\xDD\xA9R\xA4\xA4"},  // 待命中
    {2, 1, "Cwd025", "\xAC\xF0\xC0\xBB\xA4\xA4"},  // 突擊中
    {2, 2, "Cwd026", "\xAC\xF0\xAF}\xA4\xA4"},  // 突破中
    {2, 3, "Cwd021", "\xA6" "C\xB0}\xA4\xA4"},  // 列陣中
    {2, 4, "Cwd022", "\xBD\xC4\xBEW\xA4\xA4"},  // 衝鋒中
    {2, 5, "Cwd019", "\xB6\xB0\xAEg\xA4\xA4"},  // 集射中
    {2, 6, "Cwd020", "\xB6\xC3\xA5\xDA\xA4\xA4"},  // 亂矢中
    {2, 7, "Cwd002", "\xA4\xF5\xA5\xDA\xA4\xA4"},  // 火矢中
    {2, 8, "Cwd023", "\xB0\xED\xA6u\xA4\xA4"},  // 堅守中
    {2, 9, "Cwd024", "\xC5K\xBE\xC0\xA4\xA4"},  // 鐵壁中
    {2, 10, "Cwd1132", "\xC2Z\xB6\xC3"},  // 擾亂
    {2, 11, "Cwd1128", "\xB0\xB0\xB8\xCB"},  // 偽裝
    {2, 12, "Cwd1130", "\xA6\xBA\xBE\xD4"},  // 死戰
    {2, 13, "Cwd1125", "\xB4\xA9\xAEg"},  // 援射
    {2, 14, "Cwd1126", "\xB3" "e\xAC\xEF"},  // 貫穿
    {2, 15, "Cwd1127", "\xAEg\xB0\xA8"},  // 射馬
    {2, 16, "Cwd1133", "\xBAj\xB0}"},  // 槍陣
    {2, 17, "Cwd1134", "\xA4s\xB0}"},  // 山陣
    {2, 18, "Cwd1135", "\xAAL\xB0}"},  // 林陣
    {3, 1, "Cwd0112", "\xB2V\xB6\xC3\xAA\xAC\xBA" "A"},  // 混亂狀態
    {3, 2, "Cwd009", "\xBF" "E\xC0y\xAA\xAC\xBA" "A"},  // 激勵狀態
    {3, 3, "Cwd009", "\xB9\xAA\xBBR\xAA\xAC\xBA" "A"},  // 鼓舞狀態
}};

// 個人狀態
inline constexpr std::string_view kPersonalStatus = "\xAD\xD3\xA4H\xAA\xAC\xBA" "A";
// 等級
inline constexpr std::string_view kLevelHint = "\xB5\xA5\xAF\xC5";
// 金錢
inline constexpr std::string_view kMoneyHint = "\xAA\xF7\xBF\xFA";
// 經驗值
inline constexpr std::string_view kExpHint = "\xB8g\xC5\xE7\xAD\xC8";
// 負重
inline constexpr std::string_view kWeightHint = "\xADt\xAD\xAB";

}  // namespace qel::status_icons
