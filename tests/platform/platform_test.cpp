#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/ini_file.h"
#include "platform/locale.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/text_codec.h"
#include "support/headless.h"

namespace qel {
namespace {

TEST(Paths, ResolvesBackslashPathsOfAnyCase) {
  test::TempInstall install;
  install.Write("Pic/BackPic.jpg", "jpeg");
  install.Write("Save/WinMod.save", "\x01");
  EXPECT_EQ(Path_Resolve("pic\\backpic.JPG"), install.Root() + "Pic/BackPic.jpg");
  EXPECT_EQ(Path_Resolve("PIC\\\\BackPic.jpg"), install.Root() + "Pic/BackPic.jpg");
  EXPECT_EQ(Path_Resolve(".\\save/winmod.SAVE"), install.Root() + "Save/WinMod.save");
  EXPECT_EQ(Path_Resolve(install.Root() + "pic\\backpic.jpg"), install.Root() + "Pic/BackPic.jpg");
  // A missing part keeps the rest as given, so new files land where they were named.
  EXPECT_EQ(Path_Resolve("save\\New\\File.dat"), install.Root() + "Save/New/File.dat");
  EXPECT_TRUE(File_Exists("PIC\\BACKPIC.JPG"));
  EXPECT_FALSE(File_Exists("pic"));
  EXPECT_FALSE(File_Exists("pic\\none.jpg"));
  EXPECT_FALSE(File_Exists("save\\New\\File.dat"));
  // The real path of an existing file (what an archive opens), nothing for a folder or a missing file.
  EXPECT_EQ(File_ResolveExisting("PIC\\BACKPIC.JPG"), install.Root() + "Pic/BackPic.jpg");
  EXPECT_FALSE(File_ResolveExisting("pic").has_value());
  EXPECT_FALSE(File_ResolveExisting("save\\New\\File.dat").has_value());
  EXPECT_EQ(File_ReadText("pic\\backpic.jpg").value(), "jpeg");
  EXPECT_FALSE(File_Read("pic\\none.jpg").has_value());
}

TEST(Paths, ABackslashInsideABig5NameDoesNotSeparate) {
  test::TempInstall install;
  // 許 is B3 5C in Big5: its second byte is the backslash.
  const std::string name = "Save/\xB3\x5C.dat";
  install.Write(name, "x");
  install.Write("\xE4\xB8\xAD/a.txt", "y");  // a folder with a UTF-8 name
  EXPECT_EQ(Path_Resolve("SAVE\\\xB3\x5C.dat"), install.Root() + name);
  EXPECT_TRUE(File_Exists("save\\\xB3\x5C.DAT"));
  EXPECT_EQ(Path_Resolve(install.Root() + "\xE4\xB8\xAD/A.TXT"), install.Root() + "\xE4\xB8\xAD/a.txt");
}

// Look-ups of a name in another letter case read the folder; what was read is used again only while
// the folder is unchanged, whoever changed it.
TEST(Paths, LookUpsSeeEveryChangeOfAFolder) {
  namespace fs = std::filesystem;
  test::TempInstall install;
  install.Write("Pic/Old.jpg", "x");
  const fs::path pic = install.Root() + "Pic";
  // A folder last changed an hour ago: what a look-up read of it may be kept.
  const auto age = [](const fs::path& folder) {
    fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(1));
  };
  age(pic);
  EXPECT_FALSE(File_Exists("pic\\new.JPG"));
  install.Write("Pic/NEW.jpg", "y");  // written by another process
  EXPECT_TRUE(File_Exists("pic\\new.JPG"));
  age(pic);
  EXPECT_FALSE(File_Exists("pic\\none.jpg"));
  fs::remove(pic / "NEW.jpg");
  EXPECT_FALSE(File_Exists("pic\\new.JPG"));
  age(pic);
  EXPECT_EQ(Path_Resolve("pic\\OLD.JPG"), install.Root() + "Pic/Old.jpg");
  fs::rename(pic / "Old.jpg", pic / "OLD.JPG");
  EXPECT_EQ(Path_Resolve("pic\\old.jpg"), install.Root() + "Pic/OLD.JPG");
  // What a kept listing answers is what the folder would: the name as given when it is there, else
  // the first in name order of those equal without regard to case.
  install.Write("Pic/a.jpg", "a");
  install.Write("Pic/A.jpg", "A");
  age(pic);
  EXPECT_FALSE(File_Exists("pic\\b.jpg"));
  EXPECT_EQ(Path_Resolve("pic\\a.jpg"), install.Root() + "Pic/a.jpg");
  EXPECT_EQ(Path_Resolve("pic\\A.jpg"), install.Root() + "Pic/A.jpg");
  EXPECT_EQ(Path_Resolve("pic\\a.JPG"), install.Root() + "Pic/A.jpg");
  EXPECT_EQ(Path_Resolve("pic\\b.jpg\\c"), install.Root() + "Pic/b.jpg/c");
  // The folder replaced by another of the same modification time.
  age(pic);
  EXPECT_FALSE(File_Exists("pic\\other.jpg"));
  fs::rename(pic, install.Root() + "PicOld");
  install.Write("Pic/Other.JPG", "z");
  fs::last_write_time(pic, fs::last_write_time(install.Root() + "PicOld"));
  EXPECT_TRUE(File_Exists("pic\\other.jpg"));
}

// A look-up answers the same from a listing read for it and from a kept one: the name as given when
// it is there, else the first in name order of the names equal to it without regard to case, else
// nothing, in a folder whose names share their letters in many ways.
TEST(Paths, KeptListingsAnswerEveryLetterCaseAsTheFolderWould) {
  namespace fs = std::filesystem;
  test::TempInstall install;
  std::vector<std::string> names = {"a.jpg", "A.jpg", "A.JPG", "ab", "aB", "Ab", "b", "@", "`", "[", "{", "Z", "z_"};
  for (int i = 0; i < 150; ++i) names.push_back("F" + std::to_string(i) + (i % 3 == 0 ? ".DAT" : i % 3 == 1 ? ".dat" : ".Dat"));
  for (const std::string& name : names) install.Write("Pic/" + name, "x");
  fs::last_write_time(install.Root() + "Pic", fs::file_time_type::clock::now() - std::chrono::hours(1));
  const auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const auto upper = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  // What the folder holds for a name, by a walk over all of them.
  const auto onDisk = [&](const std::string& query) -> std::string {
    if (std::find(names.begin(), names.end(), query) != names.end()) return query;
    std::string first;
    for (const std::string& name : names)
      if (lower(name) == lower(query) && (first.empty() || name < first)) first = name;
    return first;
  };
  std::vector<std::string> queries = {"a", "A.jPg", "AB", "ab_", "B", "z", "Z_", "@", "`", "[", "{", "f1.dat", "F150.dat"};
  for (const std::string& name : names) {
    queries.push_back(name);
    queries.push_back(lower(name));
    queries.push_back(upper(name));
  }
  for (const bool kept : {false, true}) {
    for (const std::string& query : queries) {
      // A delete, even of nothing, drops the kept listings: each look-up then reads the folder anew.
      if (!kept) File_Delete("none");
      const std::string found = onDisk(query);
      const std::string path = "pic\\" + query;
      EXPECT_EQ(Path_Resolve(path), install.Root() + "Pic/" + (found.empty() ? query : found)) << query << " " << kept;
      EXPECT_EQ(File_Exists(path), !found.empty()) << query << " " << kept;
    }
  }
}

// A folder on the way that a kept listing holds under the given name is looked at directly; one
// that has gone or changed its letters since is looked up in the folder as it is now.
TEST(Paths, FoldersOnTheWayAreFoundAfterTheyChange) {
  namespace fs = std::filesystem;
  test::TempInstall install;
  install.Write("Pic/a.jpg", "x");
  const fs::path root = install.Root();
  const auto age = [](const fs::path& folder) {
    fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(1));
  };
  age(root);
  age(root / "Pic");
  EXPECT_FALSE(File_Exists("none.txt"));  // the install folder's listing is kept, with "Pic"
  EXPECT_FALSE(File_Exists("Pic\\b.jpg"));
  EXPECT_EQ(File_ResolveExisting("Pic\\A.JPG"), install.Root() + "Pic/a.jpg");
  fs::rename(root / "Pic", root / "PIC");
  age(root);
  EXPECT_EQ(File_ResolveExisting("Pic\\a.jpg"), install.Root() + "PIC/a.jpg");
  EXPECT_FALSE(File_Exists("Pic\\b.jpg"));
  fs::remove_all(root / "PIC");
  install.Write("Pic", "a file where the folder was");
  age(root);
  EXPECT_FALSE(File_Exists("pic\\a.jpg"));
  EXPECT_TRUE(File_Exists("PIC"));
}

// A folder changed a moment ago may change again within the same tick of the file times without
// its times changing: what was read of it is not kept.
TEST(Paths, LookUpsInAFolderChangedAMomentAgoReadItAgain) {
  test::TempInstall install;
  for (int i = 0; i < 20; ++i) {
    const std::string name = "f" + std::to_string(i);
    install.Write("Pic/" + name + ".dat", "x");
    ASSERT_FALSE(File_Exists("pic\\" + name + "b.DAT"));
    install.Write("Pic/" + name + "B.dat", "x");
    ASSERT_TRUE(File_Exists("pic\\" + name + "b.DAT")) << i;
  }
}

TEST(Paths, ListsFoldersSortedByNameWithPatterns) {
  test::TempInstall install;
  for (const char* name : {"Pic/menu02.mrg", "Pic/Item01.MRG", "Pic/menu01.mrg", "Pic/notes.txt", "Pic/sub/x.mrg"})
    install.Write(name, "x");
  EXPECT_EQ(Dir_List("pic", "*.mrg"), (std::vector<std::string>{"Item01.MRG", "menu01.mrg", "menu02.mrg"}));
  EXPECT_EQ(Dir_List("pic", "MENU0?.MRG").size(), 2u);
  EXPECT_TRUE(Dir_List("nowhere").empty());
  EXPECT_TRUE(Path_MatchPattern("abc.mrg", "a*c.*"));
  EXPECT_FALSE(Path_MatchPattern("abc.mrg", "*.mrgx"));
}

TEST(Paths, AtomicWriteReplacesTheWholeFile) {
  test::TempInstall install;
  ASSERT_TRUE(File_WriteAtomic("save\\deep\\a.dat", "first version"));
  ASSERT_TRUE(File_WriteAtomic("SAVE\\DEEP\\A.DAT", "second"));
  EXPECT_EQ(install.Read("Save/deep/a.dat"), "second");
  EXPECT_EQ(Dir_List("save\\deep"), std::vector<std::string>{"a.dat"}) << "no temporary file is left behind";
}

// The atomic write changes the file's contents and nothing else about it: a link is written
// through to the file it leads to, the file's permission bits stay, and the temporary files of
// writers killed half-way go at the next write while a running writer's and the player's stay.
TEST(Paths, AtomicWriteKeepsLinksModesAndCleansDeadWritersFiles) {
  namespace fs = std::filesystem;
  test::TempInstall install;
  install.Write("Save/real.sav", "old");
  fs::create_symlink("real.sav", install.Root() + "Save/link.sav");
  fs::permissions(install.Root() + "Save/real.sav", fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(File_WriteAtomic("save\\link.sav", "through the link"));
  EXPECT_TRUE(fs::is_symlink(install.Root() + "Save/link.sav"));
  EXPECT_EQ(install.Read("Save/real.sav"), "through the link");
  EXPECT_EQ(fs::status(install.Root() + "Save/real.sav").permissions(), fs::perms::owner_read | fs::perms::owner_write);

  // No process ever has the number pid_max; process 1 always runs.
  std::ifstream maxFile("/proc/sys/kernel/pid_max");
  long pidMax = 0;
  ASSERT_TRUE(maxFile >> pidMax);
  const std::string dead = "Save/real.sav.tmp" + std::to_string(pidMax) + ".77";
  const std::vector<std::string> kept = {"Save/real.sav.tmp1.1", "Save/other.sav.tmp" + std::to_string(pidMax) + ".77",
                                         "Save/real.sav.tmpnotes", "Save/real.sav.tmp" + std::to_string(pidMax),
                                         "real.sav.tmp" + std::to_string(pidMax) + ".77"};
  install.Write(dead, "x");
  for (const std::string& name : kept) install.Write(name, "x");
  ASSERT_TRUE(File_WriteAtomic("save\\real.sav", "again"));
  EXPECT_FALSE(install.Exists(dead));
  for (const std::string& name : kept) EXPECT_TRUE(install.Exists(name)) << name;
}

// A refused write leaves no folder it made: neither a path too long for the system nor a name
// whose temporary file would be too long, nor a folder where a file stands.
TEST(Paths, ARefusedWriteRemovesTheFoldersItMade) {
  test::TempInstall install;
  std::string deep = "Save\\new";
  for (int k = 0; k < 20; ++k) deep += "\\" + std::string(240, static_cast<char>('a' + k));
  const std::string longName = "Save\\new\\deeper\\" + std::string(250, 'n');
  install.Write("Save/file", "x");
  for (const std::string& path : {deep + "\\f.dat", longName, std::string("Save\\file\\in\\f.dat")}) {
    EXPECT_FALSE(File_WriteAtomic(path, "data"));
    EXPECT_FALSE(install.Exists("Save/new"));
    EXPECT_FALSE(install.Exists("Save/file/in"));
  }
  EXPECT_EQ(install.Read("Save/file"), "x");
}

TEST(Paths, EveryWriteAndDeleteIsCountedFailedOnesToo) {
  test::TempInstall install;
  const std::uint64_t before = File_ChangeCount();
  ASSERT_TRUE(File_WriteAtomic("a.dat", "x"));
  EXPECT_TRUE(File_Delete("a.dat"));
  EXPECT_FALSE(File_Delete("a.dat"));
  EXPECT_EQ(File_ChangeCount(), before + 3);
  EXPECT_TRUE(File_Read("a.dat") == std::nullopt);
  EXPECT_EQ(File_ChangeCount(), before + 3) << "reading changes nothing";
}

TEST(IniFile, ReadsAndWritesKeysKeepingTheRest) {
  test::TempInstall install;
  install.Write("save/gamepar.ini", "; comment\r\n[Par]\r\nVolume=12\r\nName=abc\r\nBad=x1\r\nPart=7z\r\n\r\n[Other]\r\nVolume=99\r\n");
  IniFile ini("save\\gamepar.ini");
  EXPECT_EQ(ini.ReadInteger("par", "volume", -1), 12);
  EXPECT_EQ(ini.ReadInteger("Par", "Missing", -1), -1);
  EXPECT_EQ(ini.ReadInteger("Par", "Bad", -1), 0) << "a value that is not a number reads as 0";
  EXPECT_EQ(ini.ReadInteger("Par", "Part", -1), 7);
  EXPECT_EQ(ini.ReadString("Par", "Name", ""), "abc");
  ASSERT_TRUE(ini.WriteInteger("Par", "Volume", -5));
  ASSERT_TRUE(ini.WriteInteger("Par", "NewKey", 3));
  ASSERT_TRUE(ini.WriteString("Fresh", "K", "v"));

  IniFile again("save\\gamepar.ini");
  EXPECT_EQ(again.ReadInteger("Par", "Volume", 0), -5);
  EXPECT_EQ(again.ReadInteger("Par", "NewKey", 0), 3);
  EXPECT_EQ(again.ReadInteger("Other", "Volume", 0), 99);
  EXPECT_EQ(again.ReadString("Fresh", "K", ""), "v");
  const std::string text = install.Read("save/gamepar.ini");
  EXPECT_NE(text.find("; comment"), std::string::npos);
  EXPECT_LT(text.find("NewKey=3"), text.find("[Other]")) << "a new key joins its own section";
}

TEST(Locale, DerivesLanguageIdsFromLocaleNames) {
  struct Case {
    const char* name;
    SystemLocale expected;
  } cases[] = {
      {"zh_TW.UTF-8", {4, 1}}, {"zh_CN.UTF-8", {4, 2}}, {"zh_SG", {4, 2}},     {"zh_HK.Big5", {4, 3}},
      {"ja_JP.UTF-8", {0x11, 1}}, {"en_US.UTF-8", {9, 1}}, {"C", {9, 1}},      {"", {9, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(Locale_FromName(c.name), c.expected) << c.name;
  Locale_Override(SystemLocale{4, 2});
  EXPECT_EQ(Locale_System(), (SystemLocale{4, 2}));
  Locale_Override(std::nullopt);
}

TEST(TextCodec, ConvertsAtTheEdges) {
  EXPECT_EQ(Big5ToUtf8("\xA4\xA4\xA4\xE5" "ok"), "中文ok");
  EXPECT_EQ(Utf8ToBig5("中文"), "\xA4\xA4\xA4\xE5");
  EXPECT_EQ(GbToUtf8("\xD6\xD0"), "中");
  EXPECT_EQ(Utf8ToGb("国"), "\xB9\xFA");
  EXPECT_EQ(Big5ToUtf8("a\xFF" "b"), "a?b") << "bytes that do not convert show as '?'";
  // The converters are kept between calls, one per pair of encodings: a text that ended inside a
  // character leaves nothing behind, and the same text goes to each encoding asked for.
  EXPECT_EQ(Big5ToUtf8("a\xA4"), "a?");
  EXPECT_EQ(Big5ToUtf8("\xA4\xA4"), "中");
  EXPECT_EQ(Utf8ToBig5("\xE4\xB8"), "??");
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(Utf8ToBig5("中"), "\xA4\xA4");
    EXPECT_EQ(Utf8ToGb("中"), "\xD6\xD0");
    EXPECT_EQ(Charset_Convert("\xD6\xD0", "EUC-CN", "CP950"), "\xA4\xA4");
  }
}

TEST(MessageBox, GoesToTheInstalledSink) {
  test::RecordingMessageBox box;
  box.confirmAnswer = false;
  MessageBox_Show("not exists!!!");
  EXPECT_FALSE(MessageBox_Confirm("sure?"));
  EXPECT_EQ(box.shown, std::vector<std::string>{"not exists!!!"});
  EXPECT_EQ(box.asked, std::vector<std::string>{"sure?"});
}

TEST(Display, KeepsABackSurfaceAndPresentsWithTheDummyDriver) {
  test::UseDummyDrivers();
  Display display;
  EXPECT_EQ(display.BackSurface().size(), 800u * 600u);
  display.BackPixels()[0] = 0xF800;
  display.Present();  // nothing to show yet: must not fail
  if (display.Open(DisplayOptions{})) {
    EXPECT_TRUE(display.IsOpen());
    display.Present();
    EXPECT_TRUE(display.PumpEvents());
    display.Close();
  }
  EXPECT_FALSE(display.IsOpen());
}

}  // namespace
}  // namespace qel
