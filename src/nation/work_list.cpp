#include "nation/work_list.h"

#include <array>

namespace qel {

namespace work_list {
namespace {

// 捐錢 捐糧 捐礦 捐材 捐藥 監督 警戒 開墾 商業 畜牧 礦產 防禦 鑄造 商情 治安 訓練 情報 徵兵 軍馬 兵器
// 軍糧 藥品
constexpr std::array<const char*, kWorkCount> kWorkListWorkNames = {
    "\xAE\xBD\xBF\xFA", "\xAE\xBD\xC2\xB3", "\xAE\xBD\xC4q",     "\xAE\xBD\xA7\xF7", "\xAE\xBD\xC3\xC4", "\xBA\xCA\xB7\xFE",
    "\xC4\xB5\xA7\xD9", "\xB6}\xBE\xC1",    "\xB0\xD3\xB7~",     "\xAF" "b\xAA\xAA", "\xC4q\xB2\xA3",    "\xA8\xBE\xBFm",
    "\xC5\xB1\xB3y",    "\xB0\xD3\xB1\xA1", "\xAAv\xA6w",        "\xB0V\xBDm",       "\xB1\xA1\xB3\xF8", "\xBCx\xA7L",
    "\xADx\xB0\xA8",    "\xA7L\xBE\xB9",    "\xADx\xC2\xB3",     "\xC3\xC4\xAB~",
};

}  // namespace
}  // namespace work_list

std::string Nation_WorkName(int work) {
  using namespace work_list;
  if (work < 1 || work > kWorkCount) return {};
  return kWorkListWorkNames[static_cast<std::size_t>(work - 1)];
}

}  // namespace qel
