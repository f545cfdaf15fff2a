#include "updater/install.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <utility>

#include "common/big5_text.h"
#include "common/byte_io.h"
#include "common/errors.h"
#include "common/settings.h"
#include "platform/install_files.h"
#include "platform/paths.h"
#include "updater/update_lists.h"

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

namespace {

// The places of one bundle's members. Install names differ in letter case only as spellings of
// one name: a member whose path equals an earlier one's without regard to the case of its ASCII
// letters (a folder on the way or the file itself) is given the earlier spelling, so that both
// land in one place. Two-byte characters are compared whole.
class BundlePlaces {
 public:
  // The path a member's resolved path is written at; a path that makes a file of an earlier
  // member's folder, or a folder of an earlier member's file, throws RangeError.
  std::string Place(const std::string& real, const std::string& name) {
    const std::string& root = Path_ProgramFolder();
    std::string spelled = root;
    for (std::size_t pos = root.size(); pos <= real.size();) {
      const std::size_t slash = std::min(real.find('/', pos), real.size());
      const bool folder = slash < real.size();
      std::string path = spelled + real.substr(pos, slash - pos);
      const auto [it, fresh] = seen_.try_emplace(Big5_UpperAscii(path), Seen{path, folder});
      if (!fresh && it->second.folder != folder) throw RangeError("bundle member names a file and a folder alike: " + name);
      spelled = it->second.path + (folder ? "/" : "");
      pos = slash + 1;
    }
    return spelled;
  }

 private:
  struct Seen {
    std::string path;
    bool folder = false;
  };
  std::map<std::string, Seen> seen_;
};

}  // namespace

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
  // A bundle is applied whole or not at all: every member is judged before any is written, and
  // every one is written to its temporary file, flushed and checked (a full disk fails here)
  // before the first replaces its target. A failure, also of a rename, removes the temporary files
  // and the folders made for them and leaves every file as it was; only when putting a replaced
  // file back itself fails does the bundle stay half applied, to be applied again by the next run.
  struct Target {
    std::string path;
    std::size_t member = 0;  // the last member of the path: its bytes are the file's
    bool program = false;
  };
  std::vector<Target> targets;
  BundlePlaces places;
  for (std::size_t k = 0; k < dir.members.size(); ++k) {
    const TBundleMember& m = dir.members[k];
    const auto real = Install_ResolvePath(m.name);
    if (!real) throw RangeError("refused bundle member name: " + m.name);
    const std::string path = places.Place(*real, m.name);
    const InstallTargetKind kind = Install_TargetKind(path);
    if (kind == InstallTargetKind::Refused || Install_TargetKind(*real) == InstallTargetKind::Refused) throw RangeError("refused bundle member name: " + m.name);
    if (std::int64_t(m.end) - m.start > GetSettings().updaterMaxUnpackedBytes)
      throw RangeError("bundle member too large: " + m.name);
    const auto same = std::find_if(targets.begin(), targets.end(), [&](const Target& t) { return t.path == path; });
    if (same != targets.end()) same->member = k;
    else targets.push_back(Target{path, k, kind == InstallTargetKind::Program});
  }
  InstallFolders made;  // declared before the files: their undoing comes first
  std::vector<char> buffer(1 << 16);
  std::vector<std::unique_ptr<InstallTempFile>> outputs;
  outputs.reserve(targets.size());
  for (const Target& t : targets) {
    const TBundleMember& m = dir.members[t.member];
    made.MakeFor(t.path);
    auto& out = *outputs.emplace_back(std::make_unique<InstallTempFile>(t.path));
    if (!out.IsOpen()) throw ReadError("Cannot create file " + t.path);
    if (t.program) out.MakeExecutable();
    in.clear();
    in.seekg(m.start);
    std::int64_t left = std::int64_t(m.end) - m.start;
    while (left > 0) {
      const auto n = static_cast<std::streamsize>(std::min<std::int64_t>(left, static_cast<std::int64_t>(buffer.size())));
      if (!in.read(buffer.data(), n)) throw ReadError("Read error: " + bundleRealPath);
      if (!out.Write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(buffer.data()), static_cast<std::size_t>(n))))
        throw ReadError("Cannot write file " + t.path);
      left -= n;
    }
    if (!out.Close()) throw ReadError("Cannot write file " + t.path);
  }
  // Each rename keeps the file it replaces until the last one has succeeded; a rename that fails
  // (a target that cannot be changed) puts back what the earlier ones replaced, newest first.
  for (std::size_t k = 0; k < outputs.size(); ++k) {
    if (outputs[k]->CommitKeepingOld()) continue;
    for (std::size_t back = k; back-- > 0;) outputs[back]->Undo();
    throw ReadError("Cannot write file " + targets[k].path);
  }
  for (const auto& out : outputs) out->Release();
  made.Keep();
  if (dir.TooMany()) throw RangeError("bundle member count above 100");
}

int Update_RemoveLeftovers() {
  // The names the updater writes through temporary files: the server's list itself, every file
  // that list or the local list names (compressed downloads under the server name, installs under
  // the local name), and the members of a bundle whose unpacking a kill cut short, read from the
  // decompressed bundle that the kill left beside its local name.
  // A list that cannot be read names nothing here; the run refuses it in its turn.
  const auto load = [](std::string_view list) {
    try {
      return Update_LoadLines(list);
    } catch (const std::exception&) {
      return std::vector<std::string>();
    }
  };
  std::vector<std::string> names = {"update3.dat"};
  std::vector<std::string> bundles;
  const std::vector<std::string> serverLines = load("update3.dat");
  for (std::size_t k = 1; k < serverLines.size(); ++k) {
    const std::string kind = Update_Field(1, serverLines[k]);
    if (kind != "E" && kind != "O" && kind != "C") continue;
    if (kind != "O") names.push_back(Update_Field(2, serverLines[k]));
    names.push_back(Update_Field(3, serverLines[k]));
    if (kind == "C") bundles.push_back(names.back());
  }
  const std::vector<std::string> localLines = load("update2.dat");
  for (std::size_t k = 1; k < localLines.size(); ++k) names.push_back(Update_Field(1, localLines[k]));
  std::vector<std::string> targets;
  const auto add = [&](std::string_view name) {
    if (const auto real = Install_ResolvePath(name)) targets.push_back(*real);
  };
  for (const std::string& name : names) add(name);
  for (const std::string& name : bundles) {
    const auto real = Install_ResolvePath(name);
    if (!real) continue;
    for (const std::string& bundle : Install_LeftoversOf(*real)) {
      try {
        std::ifstream in(bundle, std::ios::binary);
        in.seekg(0, std::ios::end);
        const std::int64_t fileSize = static_cast<std::int64_t>(in.tellg());
        if (!in || fileSize < kBundleDirBytes) continue;
        std::vector<std::uint8_t> dirBytes(kBundleDirBytes);
        in.seekg(fileSize - kBundleDirBytes);
        if (!in.read(reinterpret_cast<char*>(dirBytes.data()), kBundleDirBytes)) continue;
        for (const TBundleMember& m : Bundle_ReadDirectory(dirBytes, fileSize).members) add(m.name);
      } catch (const std::exception&) {
        // A bundle cut short while it was decompressed was never unpacked.
      }
    }
  }
  return Install_RemoveLeftovers(targets);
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
