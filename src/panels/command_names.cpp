#include "panels/command_names.h"

#include <map>

#include "gamebase/game_sets.h"
#include "gamebase/text_tables.h"

namespace qel {
namespace {

// The codes the system menu, the team and militia commands and the stance skills do not name.
const std::map<int, const char*>& OtherCommandNames() {
  static const std::map<int, const char*> names = {
      {1, "\xAE`\xB2\xDB"},  // 害羞
      {2, "\xAB\xA2\xAB\xA2\xA4j\xAF\xBA"},  // 哈哈大笑
      {3, "\xB0\xAA\xBF\xB3"},  // 高興
      {4, "\xBF\xB3\xBE\xC4"},  // 興奮
      {5, "\xA7t\xB1\xA1\xAF\xDF\xAF\xDF"},  // 含情脈脈
      {6, "\xB9\xC4\xAE\xA7"},  // 嘆息
      {7, "\xB8\xB9\xB0\xDE\xA4j\xAD\xFA"},  // 號啕大哭
      {8, "\xAD\xFA\xAD\xFA\xB3\xDA\xB3\xDA"},  // 哭哭啼啼
      {51, "\xB9\xAA\xB4x"},  // 鼓掌
      {52, "\xA6w\xBC\xA2"},  // 安慰
      {53, "\xAE\xA5\xB3\xDF"},  // 恭喜
      {54, "\xA5\xB4\xA9\xDB\xA9I"},  // 打招呼
      {55, "\xB4\xA7\xA4\xE2\xB9" "D\xA7O"},  // 揮手道別
      {56, "\xBCx\xA8k\xA4\xCD"},  // 徵男友
      {57, "\xBCx\xA4k\xA4\xCD"},  // 徵女友
      {58, "\xA8" "D\xB1" "B"},  // 求婚
      {59, "\xB3\xE6\xAC" "D"},  // 單挑
      {60, "\xB9" "D\xBAp"},  // 道歉
      {61, "\xA7N\xB3\xF5"},  // 冷場
      {101, "\xAFT\xC0z"},  // 狼嚎
      {102, "\xB6\xC3\xB6\xC3\xA7p"},  // 亂亂吠
      {103, "\xBE\xC7\xBD\xDE\xA5s"},  // 學豬叫
      {104, "\xA5\xB4\xC2M\xC1n"},  // 打鼾聲
      {151, "\xB8\xF5\xBBR"},  // 跳舞
      {152, "\xBF\xCB\xA7k"},  // 親吻
      {153, "\xA7\xEC\xC0s"},  // 抓龍
      {154, "\xBD\xF0\xA7\xBE\xAA\xD1"},  // 踢屁股
      {155, "\xB9\xC3\xA6R"},  // 嘔吐
      {156, "\xA6R\xA4@\xA4" "f\xB7\xF0"},  // 吐一口痰
      {157, "\xA9\xFC\xAD\xCB"},  // 昏倒
      {158, "\xACy\xA4" "f\xA4\xF4"},  // 流口水
      {159, "\xB0\xC5\xA4M"},  // 剪刀
      {160, "\xA5\xDB\xC0Y"},  // 石頭
      {161, "\xA5\xAC"},  // 布
      {162, "\xA5\xB4\xA4H"},  // 打人
      {163, "\xC3@\xA5\xB4"},  // 鞭打
      {164, "\xAD\xB8\xA7k"},  // 飛吻
      {165, "\xB7P\xC1\xC2"},  // 感謝
      {166, "\xB4" "A\xB2\xB4"},  // 媚眼
      {167, "\xB0Q\xB9\xBD"},  // 討厭
      {168, "\xA7\xEA\xB0\xAD\xC1y"},  // 扮鬼臉
      {169, "\xB7n\xC0Y"},  // 搖頭
      {170, "\xABy\xB9\xC2"},  // 咳嗽
      {171, "\xB9\xCA\xBCL"},  // 嘟嘴
      {172, "\xB8\xCB\xA6\xBA"},  // 裝死
      {173, "\xBF\xDF\xA5s"},  // 貓叫
      {200, "\xB5o\xA4\xE2\xBE\xF7\xC2\xB2\xB0T"},  // 發手機簡訊
      {691, "\xC5\xE9\xB5\xEA"},  // 體虛
      {692, "\xC5\xE9\xAEz"},  // 體弱
      {693, "\xB1j\xA4O\xA7\xF0\xC0\xBB"},  // 強力攻擊
      {781, "\xA6X\xA6\xA8\xC4_\xA5\xDB"},  // 合成寶石
      {782, "\xB6i\xB6\xA5\xA4j\xA9v\xAEv\xA6X\xA6\xA8\xB3N"},  // 進階大宗師合成術
      {791, "\xA8\xB8\xC5]\xAA\xFE\xC5\xE9"},  // 邪魔附體
      {792, "\xB4" "c\xB3" "e\xBA\xA1\xAC\xD5"},  // 惡貫滿盈
      {793, "\xA8\xB8\xA9\xC0\xB5\xDE\xA5\xCD"},  // 邪念萌生
      {794, "\xA9M\xB7\xD6\xACK\xA5\xFA"},  // 和煦春光
      {795, "\xAFP\xA4\xE9\xA8`\xA8\xAD"},  // 烈日灼身
      {796, "\xA5\xFA\xA8~\xB8U\xA4V"},  // 光芒萬丈
      {831, "\xBE\xD4\xC3M\xA6\xE6\xA8\xAB"},  // 戰騎行走
      {832, "\xBE\xD4\xC3M\xA9" "b\xB6]"},  // 戰騎奔跑
      {833, "\xBE\xD4\xC3M\xA7\xF0\xC0\xBB"},  // 戰騎攻擊
      {834, "\xBE\xD4\xC3M\xA8\xF3\xC0\xBB"},  // 戰騎協擊
      {835, "\xBE\xD4\xC3M\xA5l\xA6^"},  // 戰騎召回
      {837, "\xC3" "d\xAA\xABPK"},  // 寵物PK
      {900, "\xB5\xB4\xA9\xDB\xAFS\xA7\xDE"},  // 絕招特技
      {901, "\xB1\xA1\xB7P\xAB\xFC\xA5O"},  // 情感指令
      {902, "\xA8t\xB2\xCE\xBF\xEF\xB6\xB5"},  // 系統選項
      {903, "\xB0\xEA\xAE" "a\xB2\xD5\xC2\xB4"},  // 國家組織
      {904, "\xB8\xCB\xB3\xC6\xB9" "D\xA8\xE3"},  // 裝備道具
      {905, "\xB1\xA1\xB3\xF8\xAB\xFC\xA5O"},  // 情報指令
      {971, "\xA5[\xB3t\xB3N"},  // 加速術
      {972, "\xAC\xAF\xA5\xFA\xB3N"},  // 炫光術
      {973, "\xA4\xC6\xA8\xAD\xB3N"},  // 化身術
      {974, "\xBF\xEF\xB3\xE6\xB4_\xAC\xA1"},  // 選單復活
      {976, "\xAB\xE6\xB3t\xB3N"},  // 急速術
      {977, "\xC3z\xC0\xBB\xB3N"},  // 爆擊術
      {981, "\xAD\xAB\xC0\xBB"},  // 重擊
      {982, "\xAF" "e\xA9" "b"},  // 疾奔
      {983, "\xC5@\xAC\xDE"},  // 護盾
      {984, "\xC3z\xC0\xBB"},  // 爆擊
      {985, "\xC0\xBB\xB7w"},  // 擊暈
      {986, "\xA9\xE8\xBE\xD7"},  // 抵擋
      {987, "\xB1\xBD\xC0\xBB"},  // 掃擊
      {988, "\xB3s\xC0\xBB"},  // 連擊
      {989, "\xBD\xC4\xA8\xEB"},  // 衝刺
  };
  return names;
}
constexpr const char* kAdvancedJobNames[6] = {"\xBA\xEB\xB7\xD2", "\xB0\xBD\xC5\xD1", "\xB1\xB4\xC5\xA5", "\xC1\xF4\xA8\xAD", "\xC1\xD9\xBB\xEE", "\xBCz\xB2\xB4"};
constexpr const char* kFollowOn = "\xBB\xB7\xB6Z\xB8\xF2\xC0H(\xB6})";  // 遠距跟隨(開)
constexpr const char* kFollowOff = "\xBB\xB7\xB6Z\xB8\xF2\xC0H(\xC3\xF6)";  // 遠距跟隨(關)
constexpr const char* kAllMp = "\xA5\xFE\xB3\xA1MP";  // 全部MP

// The job remembered in the game settings (1..6), 0 when none.
int RememberedJob(SetsPos offset) {
  int job = g_GameSets ? g_GameSets->Byte(offset) : 0;
  return job >= 1 && job <= 6 ? job : 0;
}

}  // namespace

std::string Command_Name(int code) {
  if (code == 701) {
    int job = RememberedJob(Tcs_GameSets::kJobSkillJob);
    // The special skill of the job: 融合, 開鎖, 竊聽, 潛行, 復活, 透視.
    return job ? std::string(SpecialSkillNames[static_cast<std::size_t>(job - 1)]) : "";
  }
  if (code == 975) {
    int job = RememberedJob(Tcs_GameSets::kAdvancedSkillJob);
    return job ? kAdvancedJobNames[job - 1] : "";
  }
  if (code >= 204 && code < 204 + static_cast<int>(CommandNames.size())) {
    return std::string(CommandNames[static_cast<std::size_t>(code - 204)]);
  }
  if (code >= 300 && code < 300 + static_cast<int>(ActionCommandNames.size())) {
    return std::string(ActionCommandNames[static_cast<std::size_t>(code - 300)]);
  }
  // The stance skills: six groups of eight, 601..608, 611..618, .. 651..658.
  if (code >= 601 && code <= 658 && code % 10 >= 1 && code % 10 <= 8) {
    return std::string(StanceSkillNames[static_cast<std::size_t>((code - 600) / 10)][static_cast<std::size_t>(code % 10 - 1)]);
  }
  const auto& names = OtherCommandNames();
  auto it = names.find(code);
  return it == names.end() ? std::string() : std::string(it->second);
}

}  // namespace qel
