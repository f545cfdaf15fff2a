#pragma once
// The six face types of a character, by sex (0 female, 1 male): their names and the value look
// part 7 takes when the type is chosen. The new character and the appearance change share them.
#include <array>
#include <cstdint>
#include <string_view>

namespace qel {

inline constexpr std::array<std::string_view, 6> kFemaleFaceTypes = {
    "\xAD\xB7\xB5\xD8\xB5\xB4\xA5N",  // 風華絕代
    "\xA4j\xAE" "a\xBB\xD3\xA8q",  // 大家閨秀
    "\xAC\xA1\xBC\xE2\xA5i\xB7R",  // 活潑可愛
    "\xA9\xFA\xC6" "A\xB7\xD3\xA4H",  // 明艷照人
    "\xA8q\xA5~\xBC" "z\xA4\xA4",  // 秀外慧中
    "\xA4k\xA4\xA4\xBB\xA8\xB3\xC7",  // 女中豪傑
};
inline constexpr std::array<std::string_view, 6> kMaleFaceTypes = {
    "\xBB\xA8\xC1\xDA\xAB\xC2\xAAZ",  // 豪邁威武
    "\xABT\xABN\xC4\xC6\xB6h",  // 俊俏飄逸
    "\xAD\xB7\xACy\xD0\xD7\xC5l",  // 風流倜儻
    "\xAD^\xAB\xBA\xABk\xB5o",  // 英姿勃發
    "\xAD\xE8\xA5\xBF\xA4\xA3\xAA\xFC",  // 剛正不阿
    "\xAD^\xA9\xFA\xAF\xAB\xAAZ",  // 英明神武
};
inline constexpr std::uint8_t kFaceTypeLookSeven[2][6] = {{0, 7, 11, 17, 11, 17}, {9, 14, 7, 3, 11, 17}};

inline const std::array<std::string_view, 6>& FaceTypeNames(int sex) { return sex == 1 ? kMaleFaceTypes : kFemaleFaceTypes; }

}  // namespace qel
