#pragma once
// Small values many tests build their fixtures from: RGB565 colours, the see-through colour of the
// picture fixtures, filled pixel buffers, and byte strings written as numbers.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace qel::test {

inline constexpr std::uint16_t kKey = 31;  // the colour key the picture fixtures are drawn with
inline constexpr std::uint16_t kRed = 0xF800;
inline constexpr std::uint16_t kGreen = 0x07E0;
inline constexpr std::uint16_t kBack = 0x1234;  // the back colour the sprite draws are made on

// Two Big5 characters for text tests.
inline const std::string kZhong = "\xA4\xA4";  // 中
inline const std::string kWen = "\xA4\xE5";    // 文

// w x h pixels of one colour.
inline std::vector<std::uint16_t> Fill(int w, int h, std::uint16_t colour) {
  return std::vector<std::uint16_t>(static_cast<std::size_t>(w * h), colour);
}

// A byte string written as numbers: B({3, 'a', 0xA4}).
inline std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

}  // namespace qel::test
