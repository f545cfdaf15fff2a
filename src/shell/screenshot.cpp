#include "shell/screenshot.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <set>
#include <string_view>

#include "common/byte_io.h"
#include "common/checked.h"
#include "common/settings.h"
#include "media/direct_draw_surface.h"
#include "platform/paths.h"
#include "shell/bmp_rows.h"
#include "ui/ui_draw.h"

namespace qel {

namespace {

constexpr int kFirstNumber = 10001;
constexpr int kLastNumber = 99999;
constexpr std::uint32_t kHeaderBytes = 14 + 40;
// Blue, one step short of the pictures' see-through blue, so that keyed text keeps its strokes.
constexpr std::uint16_t kScreenshotTextColour = 0x001E;

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string NowText() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &tm);
  return buf;
}

}  // namespace

// Pictures go to the player's data folder, not the program's folder, which an installed program
// cannot write to; the prompt line names the folder.
std::string Screenshot_FileName() {
  std::set<std::string> taken;
  for (const std::string& name : Dir_List(Path_UserDataFolder(), "Bmp*.bmp")) taken.insert(Lower(name));
  for (int n = kFirstNumber; n <= kLastNumber; ++n) {
    std::string name = "Bmp" + std::to_string(n) + ".bmp";
    if (!taken.count(Lower(name))) return name;
  }
  return "";
}

namespace {

// The bitmap file of the pixels in a buffer of its own size, written whole (header, rows, padding)
// without being cleared first.
struct BmpFile {
  std::unique_ptr<char[]> bytes;
  std::size_t size = 0;
  std::string_view View() const { return {bytes.get(), size}; }
};

BmpFile EncodeBmp(const std::uint16_t* pixels, int pitchBytes, int width, int height) {
  if (width <= 0 || height <= 0 || pitchBytes < width * 2) throw RangeError("screenshot size");
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
  const std::uint32_t imageBytes = checked_mul(rowBytes, static_cast<std::uint32_t>(height));
  ByteWriter w;
  w.U8('B');
  w.U8('M');
  w.U32(checked_add(kHeaderBytes, imageBytes));
  w.U32(0);
  w.U32(kHeaderBytes);
  w.U32(40);
  w.U32(static_cast<std::uint32_t>(width));
  w.U32(static_cast<std::uint32_t>(height));
  w.U16(1);
  w.U16(24);
  w.U32(0);  // no compression
  w.U32(imageBytes);
  w.U32(2835);  // 72 dots per inch
  w.U32(2835);
  w.U32(0);
  w.U32(0);
  BmpFile file;
  file.size = kHeaderBytes + static_cast<std::size_t>(imageBytes);
  file.bytes = std::make_unique_for_overwrite<char[]>(file.size);
  std::copy(w.Data().begin(), w.Data().end(), file.bytes.get());
  // Rows bottom first, each padded to four bytes, converted straight into the file's bytes.
  const std::size_t pitch = static_cast<std::size_t>(pitchBytes) / 2;
  const std::size_t pixelBytes = static_cast<std::size_t>(width) * 3;
  auto* out = reinterpret_cast<std::uint8_t*>(file.bytes.get()) + kHeaderBytes;
  // The marking: bit k of the mark (its bytes in turn, lowest bit first, over and over) is the
  // lowest bit of the blue byte of pixel k, counted from the top left row by row.
  const std::string& mark = GetSettings().screenshotMark;
  const std::size_t markBits = mark.size() * 8;
  for (int y = height - 1; y >= 0; --y, out += rowBytes) {
    BmpRow_From565(pixels + static_cast<std::size_t>(y) * pitch, width, out);
    if (markBits != 0) {
      std::size_t k = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width)) % markBits;
      for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x, k = k + 1 == markBits ? 0 : k + 1) {
        const auto bit = static_cast<std::uint8_t>(static_cast<std::uint8_t>(mark[k / 8]) >> (k % 8) & 1);
        out[3 * x] = static_cast<std::uint8_t>((out[3 * x] & 0xFE) | bit);
      }
    }
    std::fill(out + pixelBytes, out + rowBytes, std::uint8_t{0});
  }
  return file;
}

}  // namespace

std::string Screenshot_EncodeBmp(const std::uint16_t* pixels, int pitchBytes, int width, int height) {
  return std::string(EncodeBmp(pixels, pitchBytes, width, height).View());
}

ScreenshotResult Screenshot_Save(TDirectDrawSurface& surface, const std::string& serverAddress) {
  const std::string name = Screenshot_FileName();
  if (name.empty()) return {};
  // The date and time, and the server's address below, in blue over the picture's top left corner
  // (the small font, 16 pixels a line).
  Ui_TextArgs args;
  args.keyed = true;
  args.lineStep = 16;
  args.textColor = kScreenshotTextColour;
  Ui_TextOut(0, args, NowText());
  args.y += 16;
  Ui_TextOut(0, args, serverAddress);
  TDDSurfaceLock lock;
  if (!surface.Lock(lock)) return {};
  BmpFile file;
  try {
    file = EncodeBmp(lock.Bits, lock.Pitch, lock.Width, lock.Height);
  } catch (...) {
    surface.Unlock();
    throw;
  }
  surface.Unlock();
  return {name, File_WriteAtomic(Path_UserDataFolder() + name, file.View())};
}

}  // namespace qel
