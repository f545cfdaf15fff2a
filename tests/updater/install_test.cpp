#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "common/errors.h"
#include "common/settings.h"
#include "platform/file_calls.h"
#include "platform/install_files.h"
#include "support/full_disk.h"
#include "support/temp_install.h"
#include "support/update_writers.h"
#include "updater/install.h"

namespace qel::patchwell {
namespace {

using test::BundleBytes;
using test::GzipBytes;
using test::TempInstall;

TEST(InstallPaths, NamesThatLeaveTheFolderAreRefused) {
  TempInstall install;
  install.Write("Data/old.dat", "x");
  std::filesystem::create_symlink("/tmp", install.Root() + "outside");
  std::filesystem::create_symlink(install.Root() + "Data/old.dat", install.Root() + "alias.dat");
  struct Case {
    const char* name;
    const char* real;  // nullptr = refused
  } cases[] = {
      {"new.dat", "new.dat"},
      {"data\\OLD.dat", "Data/old.dat"},
      {"sub\\dir/new.dat", "sub/dir/new.dat"},
      {".\\x.dat", "x.dat"},
      {"", nullptr},
      {"..\\x.dat", nullptr},
      {"a/../../x.dat", nullptr},
      {"/etc/passwd", nullptr},
      {"\\x.dat", nullptr},
      {"C:\\x.dat", nullptr},
      {"outside\\x.dat", nullptr},  // through a link
      {"alias.dat", nullptr},       // a link itself
      {"Data", nullptr},            // a folder
      {"Data\\old.dat\\x", nullptr},
      {"dir\\", nullptr},
  };
  for (const auto& c : cases) {
    const auto real = Install_ResolvePath(c.name);
    if (c.real) {
      ASSERT_TRUE(real.has_value()) << c.name;
      EXPECT_EQ(*real, install.Root() + c.real);
    } else {
      EXPECT_FALSE(real.has_value()) << c.name;
    }
  }
  EXPECT_TRUE(Install_IsOwnProgram(install.Root() + "PatchWell"));
  EXPECT_FALSE(Install_IsOwnProgram(install.Root() + "patchwell.dat"));
}

// What an updater killed in the middle of a file left behind is removed at the next start: only
// files of the temporary files' own pattern beside the files the updater writes (the lists, what
// they name, the members of a bundle left half unpacked), never a player's file of a like name.
TEST(InstallLeftovers, OnlyTemporaryFilesBesideTheUpdatersTargetsGo) {
  TempInstall outside;
  TempInstall install;  // the program folder while it lives
  install.Write("update3.dat", "files\r\nO srv/a.dat Data/a.dat 2 10\r\nE b.gz B.dat 1 5\r\nC pack.gz Pack.pak 1 9\r\n");
  install.Write("update2.dat", "AVWSEN\r\nold.dat 1\r\n");
  // A bundle whose unpacking a kill cut short: decompressed beside its local name.
  install.Write("Pack.pak.part-Q1w2E3", BundleBytes({{"Help\\m.htm", "x"}}));
  // A temporary file the class itself made and dropped by a kill is of the pattern removed.
  std::string made;
  std::filesystem::create_directory(install.Root() + "Data");
  {
    InstallTempFile temp(install.Root() + "Data/a.dat");
    made = temp.Path();
    ASSERT_EQ(link(made.c_str(), (made + "x").c_str()), 0);  // kept past the drop, then named back
  }
  ASSERT_EQ(rename((made + "x").c_str(), made.c_str()), 0);
  const std::vector<std::string> leftovers = {"update3.dat.part-Ab3xYz", "b.gz.part-abcdef", "B.dat.part-ZZZZZZ",
                                              "pack.gz.part-abcdeg",     "Help/m.htm.part-000000", "old.dat.part-oldold",
                                              "OLD.DAT.part-111111"};
  const std::vector<std::string> kept = {"save/notes.txt.part-2024ab", "srv/a.dat.part-123456", "Data/a.dat.part-12345",
                                         "Data/a.dat.part-1234567", "Data/a.dat.part-ab_cde", "Data/x.dat.part-123456",
                                         "Sub/old.dat.part-123456"};
  for (const auto& name : leftovers) install.Write(name, "x");
  for (const auto& name : kept) install.Write(name, "x");
  outside.Write("o.dat", "x");
  std::filesystem::create_symlink(outside.Root() + "o.dat", install.Root() + "B.dat.part-yyyyyy");
  std::filesystem::create_directory(install.Root() + "B.dat.part-folder");
  EXPECT_EQ(Update_RemoveLeftovers(), static_cast<int>(leftovers.size()) + 2);  // and the class's and the bundle
  EXPECT_FALSE(std::filesystem::exists(made));
  EXPECT_FALSE(install.Exists("Pack.pak.part-Q1w2E3"));
  for (const auto& name : leftovers) EXPECT_FALSE(install.Exists(name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(install.Exists(name)) << name;
  EXPECT_TRUE(outside.Exists("o.dat"));
  EXPECT_TRUE(std::filesystem::is_symlink(install.Root() + "B.dat.part-yyyyyy"));
  EXPECT_TRUE(std::filesystem::is_directory(install.Root() + "B.dat.part-folder"));
}

TEST(InstallPaths, Big5NamesAreCheckedAsTheyWillBeWritten) {
  TempInstall install;
  char pattern[] = "/tmp/qel-outside-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string outside = pattern;
  // The second byte of the Big5 character 0xA5 0x5C is the backslash: "\xA5\\x" is one name.
  const std::string folder = "\xA5\\x";
  std::filesystem::create_symlink(outside, install.Root() + folder);
  EXPECT_FALSE(Install_ResolvePath(folder + "\\evil.dat").has_value());
  install.Write("b.pak", BundleBytes({{folder + "\\evil.dat", "x"}}));
  EXPECT_THROW(Bundle_Unpack(install.Root() + "b.pak"), RangeError);
  EXPECT_TRUE(std::filesystem::is_empty(outside));

  std::filesystem::remove(install.Root() + folder);
  std::filesystem::create_directory(install.Root() + folder);
  EXPECT_EQ(Install_ResolvePath(folder + "\\ok.dat"), install.Root() + folder + "/ok.dat");
  EXPECT_EQ(Install_ResolvePath("ab\xA5\\"), install.Root() + "ab\xA5\\");  // a name, not a folder
  std::filesystem::remove_all(outside);
}

TEST(InstallGzip, DecompressesWholeFilesAndRefusesDamagedOnes) {
  TempInstall install;
  std::string big;
  for (int i = 0; i < 100000; ++i) big += static_cast<char>(i * 7 + i / 13);
  const std::string gz = GzipBytes(big);
  install.Write("a.gz", gz);
  ASSERT_TRUE(Gzip_DecompressFile(install.Root() + "a.gz", install.Root() + "a.dat"));
  EXPECT_EQ(install.Read("a.dat"), big);

  install.Write("keep.dat", "old");
  install.Write("cut.gz", gz.substr(0, gz.size() / 2));
  install.Write("plain.gz", "not compressed at all");
  install.Write("empty.gz", "");
  for (const char* bad : {"cut.gz", "plain.gz", "empty.gz", "missing.gz"}) {
    EXPECT_FALSE(Gzip_DecompressFile(install.Root() + bad, install.Root() + "keep.dat")) << bad;
    EXPECT_EQ(install.Read("keep.dat"), "old") << bad;
  }
  // The output bound.
  const auto saved = GetSettings().updaterMaxUnpackedBytes;
  GetSettings().updaterMaxUnpackedBytes = 1000;
  EXPECT_FALSE(Gzip_DecompressFile(install.Root() + "a.gz", install.Root() + "keep.dat"));
  GetSettings().updaterMaxUnpackedBytes = saved;
  EXPECT_EQ(install.Read("keep.dat"), "old");
}

TEST(InstallBundle, UnpacksMembersIntoTheirFolders) {
  TempInstall install;
  install.Write("b.pak", BundleBytes({{"one.dat", "first"}, {"Sub\\Deep\\two.dat", "second"}, {"empty.dat", ""}}));
  Bundle_Unpack(install.Root() + "b.pak");
  EXPECT_EQ(install.Read("one.dat"), "first");
  EXPECT_EQ(install.Read("Sub/Deep/two.dat"), "second");
  EXPECT_TRUE(install.Exists("empty.dat"));
  EXPECT_EQ(install.Read("empty.dat"), "");

  install.Write("none.pak", BundleBytes({}));
  EXPECT_NO_THROW(Bundle_Unpack(install.Root() + "none.pak"));
}

// A bundle is applied whole or not at all: on a disk too full for one member, no member replaces
// its file, and neither the temporary files nor the folders made for them stay.
TEST(InstallBundle, AFullDiskReplacesNoMember) {
  TempInstall outside;
  outside.Write("b.pak", BundleBytes({{"a.dat", "new a"}, {"New\\Deep\\b.dat", std::string(256 * 1024, 'b')}, {"c.dat", "new c"}}));
  TempInstall install;
  test::FullDisk disk(install.Root());
  install.Write("a.dat", "old a");
  install.Write("c.dat", "old c");
  disk.Fill(64 * 1024);
  EXPECT_THROW(Bundle_Unpack(outside.Root() + "b.pak"), ReadError);
  EXPECT_EQ(install.Read("a.dat"), "old a");
  EXPECT_EQ(install.Read("c.dat"), "old c");
  EXPECT_FALSE(install.Exists("New"));
  for (const auto& entry : std::filesystem::directory_iterator(install.Root()))
    EXPECT_EQ(entry.path().filename().native().find(".part-"), std::string::npos) << entry.path();
}

// A file that no rename may replace while the object lives: marked immutable where the test may
// (as root, where a folder's missing write permission would not stop it), else in a folder
// without write permission (which already stops the member's temporary file, an earlier failure).
class Unchangeable {
 public:
  explicit Unchangeable(std::string file) : file_(std::move(file)) {
    const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      immutable_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (fd >= 0) ::close(fd);
    if (!immutable_) ::chmod(Folder().c_str(), 0555);
  }
  ~Unchangeable() {
    if (!immutable_) {
      ::chmod(Folder().c_str(), 0755);
      return;
    }
    const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags &= ~FS_IMMUTABLE_FL;
      ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0) ::close(fd);
  }
  Unchangeable(const Unchangeable&) = delete;
  Unchangeable& operator=(const Unchangeable&) = delete;

 private:
  std::string Folder() const { return std::filesystem::path(file_).parent_path().native(); }
  std::string file_;
  bool immutable_ = false;
};

// No temporary file of the updater's under the folder.
void ExpectNoTemporaryFiles(const std::string& root) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    EXPECT_EQ(entry.path().filename().native().find(".part-"), std::string::npos) << entry.path();
}

// A file system without hard links (FAT volumes, some network shares) while the object lives.
int RefusedLink(const char*, const char*) {
  errno = EPERM;
  return -1;
}
class NoHardLinks {
 public:
  NoHardLinks() : previous_(FileCalls_SetOverride(&calls_)) {}
  ~NoHardLinks() { FileCalls_SetOverride(previous_); }
  NoHardLinks(const NoHardLinks&) = delete;
  NoHardLinks& operator=(const NoHardLinks&) = delete;

 private:
  const FileCalls calls_{FileCalls_System().write, FileCalls_System().fsync, FileCalls_System().rename, RefusedLink};
  const FileCalls* previous_;
};

// A bundle that replaces files is installed where the file system has no hard links, as anywhere.
TEST(InstallBundle, AFileSystemWithoutHardLinksTakesTheBundle) {
  TempInstall install;
  install.Write("a_small.htm", "old a");
  install.Write("b.pak", BundleBytes({{"a_small.htm", "new a"}, {"fresh.dat", "new"}}));
  NoHardLinks noLinks;
  Bundle_Unpack(install.Root() + "b.pak");
  EXPECT_EQ(install.Read("a_small.htm"), "new a");
  EXPECT_EQ(install.Read("fresh.dat"), "new");
  ExpectNoTemporaryFiles(install.Root());
}

// A rename that fails after earlier ones succeeded (a later target that cannot be changed) puts
// back every file the earlier renames replaced and removes the files and folders they made: the
// install is the old one whole, with hard links or without.
TEST(InstallBundle, ARenameThatFailsPutsTheEarlierMembersBack) {
  for (const bool links : {true, false}) {
    SCOPED_TRACE(links ? "hard links" : "no hard links");
    std::optional<NoHardLinks> noLinks;
    if (!links) noLinks.emplace();
    TempInstall install;
    install.Write("a.dat", "old a");
    install.Write("Sub/c.dat", "old c");
    ::chmod((install.Root() + "a.dat").c_str(), 0600);
    struct stat before {};
    ASSERT_EQ(::stat((install.Root() + "a.dat").c_str(), &before), 0);
    install.Write("b.pak", BundleBytes({{"a.dat", "new a"},
                                        {"fresh.dat", "new"},
                                        {"New\\Deep\\n.dat", "new n"},
                                        {"Sub\\c.dat", "new c"}}));
    {
      Unchangeable locked(install.Root() + "Sub/c.dat");
      EXPECT_THROW(Bundle_Unpack(install.Root() + "b.pak"), ReadError);
    }
    EXPECT_EQ(install.Read("a.dat"), "old a");
    EXPECT_EQ(install.Read("Sub/c.dat"), "old c");
    EXPECT_FALSE(install.Exists("fresh.dat"));
    EXPECT_FALSE(install.Exists("New"));
    // The very file that was there, not a copy of it.
    struct stat after {};
    ASSERT_EQ(::stat((install.Root() + "a.dat").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 0777, 0600u);
    ExpectNoTemporaryFiles(install.Root());
    // Once the target can be changed, the same bundle applies whole and keeps nothing aside.
    Bundle_Unpack(install.Root() + "b.pak");
    EXPECT_EQ(install.Read("a.dat"), "new a");
    EXPECT_EQ(install.Read("Sub/c.dat"), "new c");
    EXPECT_EQ(install.Read("New/Deep/n.dat"), "new n");
    ExpectNoTemporaryFiles(install.Root());
  }
}

// The second member's rename fails, and so does putting the first one's old file back: the
// install stays half applied (the bundle is not recorded and the next run applies it again), and
// the old file kept aside goes rather than staying beside its target for good.
int g_renames = 0;
int RenameFailingSecondAndThird(const char* from, const char* to) {
  if (++g_renames == 2 || g_renames == 3) {
    errno = EIO;
    return -1;
  }
  return FileCalls_System().rename(from, to);
}

TEST(InstallBundle, AFailedRollbackLeavesNoKeptCopy) {
  TempInstall install;
  install.Write("a.dat", "old a");
  install.Write("b.dat", "old b");
  install.Write("b.pak", BundleBytes({{"a.dat", "new a"}, {"b.dat", "new b"}}));
  const FileCalls failing{FileCalls_System().write, FileCalls_System().fsync, RenameFailingSecondAndThird,
                          FileCalls_System().link};
  g_renames = 0;
  const FileCalls* previous = FileCalls_SetOverride(&failing);
  EXPECT_THROW(Bundle_Unpack(install.Root() + "b.pak"), ReadError);
  FileCalls_SetOverride(previous);
  EXPECT_EQ(g_renames, 3);
  EXPECT_EQ(install.Read("a.dat"), "new a");
  EXPECT_EQ(install.Read("b.dat"), "old b");
  ExpectNoTemporaryFiles(install.Root());
}

// Install names are one name in any letter case, in a bundle as everywhere else: members that
// differ only in case are one file (the later one's bytes) in one folder.
TEST(InstallBundle, MembersDifferingOnlyInCaseAreOneTarget) {
  TempInstall install;
  install.Write("b.pak", BundleBytes({{"dup.htm", "first"}, {"Help\\a.htm", "a"}, {"DUP.HTM", "second"}, {"HELP\\B.htm", "b"}}));
  Bundle_Unpack(install.Root() + "b.pak");
  EXPECT_EQ(install.Read("dup.htm"), "second");
  EXPECT_FALSE(install.Exists("DUP.HTM"));
  EXPECT_EQ(install.Read("Help/B.htm"), "b");
  EXPECT_FALSE(install.Exists("HELP"));
  // A member's file that is another's folder in another case is refused before anything is written.
  for (const auto& members : {std::vector<test::BundleMemberSpec>{{"x", "file"}, {"X\\y", "in a folder"}},
                              std::vector<test::BundleMemberSpec>{{"X\\y", "in a folder"}, {"x", "file"}}}) {
    install.Write("clash.pak", BundleBytes(members));
    EXPECT_THROW(Bundle_Unpack(install.Root() + "clash.pak"), RangeError);
    EXPECT_FALSE(install.Exists("x"));
    EXPECT_FALSE(install.Exists("X"));
  }
}

TEST(InstallBundle, DamagedOrEscapingBundlesThrow) {
  TempInstall install;
  std::vector<test::BundleMemberSpec> hundred;
  for (int k = 0; k < 100; ++k) hundred.push_back({"m" + std::to_string(k) + ".dat", "x"});
  install.Write("many.pak", BundleBytes(hundred, 101));
  EXPECT_THROW(Bundle_Unpack(install.Root() + "many.pak"), RangeError);
  EXPECT_TRUE(install.Exists("m99.dat"));  // the first 100 are written

  for (const char* name : {"..\\evil.dat", "/tmp/evil.dat", "patchwell"}) {
    install.Write("evil.pak", BundleBytes({{name, "x"}}));
    EXPECT_THROW(Bundle_Unpack(install.Root() + "evil.pak"), RangeError) << name;
  }
  EXPECT_FALSE(install.Exists("patchwell"));
  // A bundle refused at a later member writes none of the earlier ones either.
  install.Write("kept.dat", "old");
  install.Write("late.pak", BundleBytes({{"kept.dat", "new"}, {"fresh.dat", "x"}, {"..\\evil.dat", "y"}}));
  EXPECT_THROW(Bundle_Unpack(install.Root() + "late.pak"), RangeError);
  const auto savedBound = GetSettings().updaterMaxUnpackedBytes;
  GetSettings().updaterMaxUnpackedBytes = 4;
  install.Write("large.pak", BundleBytes({{"kept.dat", "new"}, {"fresh.dat", "too large"}}));
  EXPECT_THROW(Bundle_Unpack(install.Root() + "large.pak"), RangeError);
  GetSettings().updaterMaxUnpackedBytes = savedBound;
  EXPECT_EQ(install.Read("kept.dat"), "old");
  EXPECT_FALSE(install.Exists("fresh.dat"));
  // Members may share bytes: each gets its own range.
  std::string overlapping = BundleBytes({{"a.dat", "abc"}, {"b.dat", "def"}});
  const std::size_t slot2 = overlapping.size() - kBundleDirBytes + 2 * kBundleSlotBytes;
  overlapping[slot2] = 1;  // b.dat starts inside a.dat
  install.Write("overlap.pak", overlapping);
  Bundle_Unpack(install.Root() + "overlap.pak");
  EXPECT_EQ(install.Read("a.dat"), "abc");
  EXPECT_EQ(install.Read("b.dat"), "bcdef");
  // ...but all they write stays within what one update may make.
  GetSettings().updaterMaxUnpackedBytes = 7;
  install.Write("overlap.pak", overlapping);
  EXPECT_THROW(Bundle_Unpack(install.Root() + "overlap.pak"), RangeError);
  GetSettings().updaterMaxUnpackedBytes = savedBound;
  install.Write("short.pak", "tiny");
  EXPECT_THROW(Bundle_Unpack(install.Root() + "short.pak"), ReadError);
  EXPECT_THROW(Bundle_Unpack(install.Root() + "absent.pak"), ReadError);
}

TEST(InstallBundle, DirectoryFieldsAreChecked) {
  auto directoryOf = [](const std::string& bundle) {
    return std::vector<std::uint8_t>(bundle.end() - kBundleDirBytes, bundle.end());
  };
  const std::string good = BundleBytes({{"a", "abc"}});
  const auto dir = Bundle_ReadDirectory(directoryOf(good), static_cast<std::int64_t>(good.size()));
  ASSERT_EQ(dir.members.size(), 1u);
  EXPECT_EQ(dir.members[0].start, 0);
  EXPECT_EQ(dir.members[0].end, 3);

  auto patched = [&](std::size_t offset, std::uint8_t value) {
    auto d = directoryOf(good);
    d[offset] = value;
    return d;
  };
  const auto size = static_cast<std::int64_t>(good.size());
  EXPECT_THROW(Bundle_ReadDirectory(patched(3, 0x80), size), RangeError);             // count < 0
  EXPECT_THROW(Bundle_ReadDirectory(patched(89 + 8, 81), size), RangeError);          // name too long
  EXPECT_THROW(Bundle_ReadDirectory(patched(89 + 3, 0x80), size), RangeError);        // start < 0
  EXPECT_THROW(Bundle_ReadDirectory(patched(89 + 4 + 2, 0x10), size), RangeError);    // end past the file
  EXPECT_THROW(Bundle_ReadDirectory(patched(89 + 0, 5), size), RangeError);           // end < start
  EXPECT_THROW(Bundle_ReadDirectory(directoryOf(good), 100), ReadError);               // file shorter than a directory
}

}  // namespace
}  // namespace qel::patchwell
