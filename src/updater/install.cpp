#include "updater/install.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <utility>

#include "common/byte_io.h"
#include "common/errors.h"
#include "common/settings.h"
#include "platform/install_files.h"

namespace qel::patchwell {

TBundleDirectory Bundle_ReadDirectory(std::span<const std::uint8_t> directory, std::int64_t fileSize) {
  if (directory.size() < static_cast<std::size_t>(kBundleDirBytes) || fileSize < kBundleDirBytes)
    throw ReadError("bundle directory cannot be read");
  ByteReader reader(directory.subspan(directory.size() - kBundleDirBytes));
  TBundleDirectory dir;
  dir.count = reader.I32();
  if (dir.count < 0) throw RangeError("bundle member count below 0");
  const int members = std::min(dir.count, kBundleMaxMembers);
  for (int k = 1; k <= members; ++k) {
    reader.Seek(static_cast<std::size_t>(k) * kBundleSlotBytes);
    TBundleMember m;
    m.start = reader.I32();
    m.end = reader.I32();
    const int length = reader.U8();
    if (length > kBundleNameMax) throw RangeError("bundle member name too long");
    m.name = reader.Str(static_cast<std::size_t>(length));
    if (m.start < 0 || m.end < m.start || m.end > fileSize) throw RangeError("bundle member outside the file");
    dir.members.push_back(std::move(m));
  }
  // Members may share bytes; what a bundle writes in all stays within what one download may
  // make, however often its members reuse the same bytes.
  std::int64_t total = 0;
  for (const TBundleMember& m : dir.members) total += std::int64_t(m.end) - m.start;
  if (total > GetSettings().updaterMaxUnpackedBytes) throw RangeError("bundle members larger than an update may be");
  return dir;
}

void Bundle_Unpack(const std::string& bundleRealPath) {
  std::ifstream in(bundleRealPath, std::ios::binary);
  if (!in) throw ReadError("Cannot open file " + bundleRealPath);
  in.seekg(0, std::ios::end);
  const std::int64_t fileSize = static_cast<std::int64_t>(in.tellg());
  if (fileSize < kBundleDirBytes) throw ReadError("Read error: " + bundleRealPath);
  std::vector<std::uint8_t> dirBytes(kBundleDirBytes);
  in.seekg(fileSize - kBundleDirBytes);
  if (!in.read(reinterpret_cast<char*>(dirBytes.data()), kBundleDirBytes)) throw ReadError("Read error: " + bundleRealPath);
  const TBundleDirectory dir = Bundle_ReadDirectory(dirBytes, fileSize);
  // Every member is judged before any is written, and all are written to temporary files before
  // any replaces its target: a bundle refused at one member leaves the folder as it was.
  std::vector<std::string> targets;
  std::vector<bool> programs;
  targets.reserve(dir.members.size());
  for (const TBundleMember& m : dir.members) {
    const auto target = Install_ResolvePath(m.name);
    const InstallTargetKind kind = target ? Install_TargetKind(*target) : InstallTargetKind::Refused;
    if (kind == InstallTargetKind::Refused) throw RangeError("refused bundle member name: " + m.name);
    programs.push_back(kind == InstallTargetKind::Program);
    if (std::int64_t(m.end) - m.start > GetSettings().updaterMaxUnpackedBytes)
      throw RangeError("bundle member too large: " + m.name);
    targets.push_back(*target);
  }
  std::vector<char> buffer(1 << 16);
  std::vector<std::unique_ptr<InstallTempFile>> outputs;
  outputs.reserve(dir.members.size());
  for (std::size_t k = 0; k < dir.members.size(); ++k) {
    const TBundleMember& m = dir.members[k];
    Install_MakeFolders(targets[k]);
    auto& out = *outputs.emplace_back(std::make_unique<InstallTempFile>(targets[k]));
    if (!out.IsOpen()) throw ReadError("Cannot create file " + targets[k]);
    if (programs[k]) out.MakeExecutable();
    in.clear();
    in.seekg(m.start);
    std::int64_t left = std::int64_t(m.end) - m.start;
    while (left > 0) {
      const auto n = static_cast<std::streamsize>(std::min<std::int64_t>(left, static_cast<std::int64_t>(buffer.size())));
      if (!in.read(buffer.data(), n)) throw ReadError("Read error: " + bundleRealPath);
      out.Write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(buffer.data()), static_cast<std::size_t>(n)));
      left -= n;
    }
  }
  for (std::size_t k = 0; k < outputs.size(); ++k)
    if (!outputs[k]->Commit()) throw ReadError("Cannot write file " + targets[k]);
  if (dir.TooMany()) throw RangeError("bundle member count above 100");
}

bool Gzip_Decompress(const std::string& sourceRealPath, InstallTempFile& out) {
  gzFile gz = gzopen(sourceRealPath.c_str(), "rb");
  if (!gz) return false;
  // Every block is written by zlib before it is used: no zeros up front.
  constexpr unsigned kBlock = 1 << 16;
  const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(kBlock);
  bool ok = out.IsOpen();
  bool first = true;
  const std::int64_t limit = GetSettings().updaterMaxUnpackedBytes;
  while (ok) {
    const int n = gzread(gz, buffer.get(), kBlock);
    if (first && gzdirect(gz)) ok = false;  // not gzip data: zlib would copy it as it stands
    first = false;
    if (n < 0) ok = false;
    if (n <= 0 || !ok) break;
    if (out.Written() + n > limit) ok = false;
    else ok = out.Write(std::span<const std::uint8_t>(buffer.get(), static_cast<std::size_t>(n)));
  }
  // A stream cut short reports itself when the file is closed.
  if (gzclose(gz) != Z_OK) ok = false;
  return ok;
}

bool Gzip_DecompressFile(const std::string& sourceRealPath, const std::string& targetRealPath, bool executable) {
  InstallTempFile out(targetRealPath);
  if (executable) out.MakeExecutable();
  return Gzip_Decompress(sourceRealPath, out) && out.Commit();
}

}  // namespace qel::patchwell
