#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/settings.h"
#include "support/temp_install.h"
#include "updater/update_lists.h"

namespace qel::patchwell {
namespace {

TEST(UpdateLists, FieldTable) {
  struct Case {
    int k;
    const char* line;
    const char* field;
  } cases[] = {
      {1, "E a.gz a.dat 3 10", "E"},
      {2, "   one   two  three", "two"},
      {3, "   one   two  three", "three"},
      {4, "one two three", ""},
      {1, "", ""},
      {1, "a\tb c", "a\tb"},
      {2, "a\tb c", "c"},
      {5, "E x y 1 123", "123"},
      {0, "a b", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Update_Field(c.k, c.line), c.field) << c.k << " of [" << c.line << "]";
}

TEST(UpdateLists, VersionOrderIsByteWise) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"9", "10", 1},      {"2.1", "2.10", -1}, {"2.10", "2.1", 1}, {"abc", "abc", 0},
      {"", "1", -1},       {"B", "a", -1},      {"\xA4\x40", "zz", 1},  // bytes above 0x7F count as large
  };
  for (const auto& c : cases) {
    const int r = Update_CompareVersions(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
  }
}

TEST(UpdateLists, LinesSplitAtEveryBreakKind) {
  EXPECT_EQ(Update_SplitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(Update_SplitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
  EXPECT_TRUE(Update_SplitLines("").empty());
  EXPECT_EQ(Update_JoinLines({"AVWSEN", "", "x 1"}), "AVWSEN\r\n\r\nx 1\r\n");
}

// A list file is read only within its caps of bytes and lines, so that no list takes more than a
// few times its bytes in memory: beyond them it is refused by name, before its lines are made.
TEST(UpdateLists, ListFilesAreReadWithinTheirCaps) {
  test::TempInstall install;
  Settings& settings = GetSettings();
  const Settings before = settings;
  settings.updaterMaxListBytes = 1000;
  settings.updaterMaxListLines = 10;
  install.Write("ten.dat", "h\r\n1\n2\r3\r\n4\n5\n6\n7\n8\n9");
  EXPECT_EQ(Update_LoadLines("ten.dat").size(), 10u);
  install.Write("eleven.dat", "h\r\n1\n2\r3\r\n4\n5\n6\n7\n8\n9\n\n");
  install.Write("long.dat", std::string(1001, 'x'));
  const std::pair<const char*, const char*> refused[] = {{"eleven.dat", "eleven.dat has more than 10 lines"},
                                                         {"long.dat", "long.dat is longer than 1000 bytes"}};
  for (const auto& [name, text] : refused) {
    try {
      Update_LoadLines(name);
      ADD_FAILURE() << name;
    } catch (const RangeError& e) {
      EXPECT_STREQ(e.what(), text);
    }
  }
  settings = before;
}

TEST(UpdateLists, CompareBuildsNewAndUpdateEntries) {
  const std::vector<std::string> server = {
      "header line",
      "E a.gz Data\\A.dat 9 100",  // local 10: 9 > 10 byte-wise, installs
      "O b.txt b.txt 2.1 5",       // local 2.10: smaller, nothing
      "O c.txt c.txt 1 5",         // unknown: new
      "C d.gz D.DAT 3 7",          // equal: nothing
  };
  std::vector<std::string> local = {"MYHEAD", "data\\a.dat 10", "b.txt 2.10", "d.dat 3"};
  std::vector<std::string> todo, names;
  Update_BuildList(server, local, todo, names);
  EXPECT_EQ(todo, (std::vector<std::string>{"U 1 E a.gz Data\\A.dat 9 100", "O c.txt c.txt 1 5"}));
  EXPECT_EQ(names, (std::vector<std::string>{"Data\\A.dat", "c.txt"}));
  EXPECT_EQ(local.size(), 4u);  // the comparison itself changes nothing
  EXPECT_EQ(local[0], "MYHEAD");
}

TEST(UpdateLists, FreshLocalListGetsAnEmptyLineAndEveryServerLine) {
  const std::vector<std::string> server = {"h", "O a a 1 1", "O b b 1 1", "O a a 2 1"};
  std::vector<std::string> local = {"AVWSEN"};
  std::vector<std::string> todo, names;
  Update_BuildList(server, local, todo, names);
  EXPECT_EQ(local, (std::vector<std::string>{"AVWSEN", ""}));
  EXPECT_EQ(todo.size(), 3u);  // a name the local list lacks is added once per server line
  // An empty (damaged) local list is read as a fresh one.
  std::vector<std::string> empty;
  todo.clear();
  names.clear();
  Update_BuildList(server, empty, todo, names);
  EXPECT_EQ(empty, (std::vector<std::string>{"AVWSEN", ""}));
  EXPECT_EQ(todo.size(), 3u);
}

TEST(UpdateLists, HeadersAreNeverCompared) {
  std::vector<std::string> local = {"O h h 9 1", "x 1"};
  std::vector<std::string> todo, names;
  Update_BuildList({"O h h 9 1"}, local, todo, names);
  EXPECT_TRUE(todo.empty());
}

TEST(UpdateLists, FirstLocalLineOfANameCountsAndLongListsCompareInOnePass) {
  // A name listed twice locally is compared with its first line; a server line without a name
  // meets the empty line a fresh list gets.
  std::vector<std::string> local = {"AVWSEN", "x.dat 5", "X.DAT 1"};
  std::vector<std::string> todo, names;
  Update_BuildList({"h", "O x x.dat 3 1", "O y"}, local, todo, names);
  EXPECT_EQ(todo, (std::vector<std::string>{"O y"}));
  local = {"AVWSEN"};
  todo.clear();
  Update_BuildList({"h", "O y"}, local, todo, names);
  EXPECT_TRUE(todo.empty());  // its empty version is no newer than the empty line's

  // 40,000 files on both sides (lists of about a megabyte, which a name-by-name scan of the
  // local list took minutes over): every even file has a newer version on the server, every
  // file of the second half is new.
  constexpr int kFiles = 40000;
  std::vector<std::string> server = {"h"};
  local = {"AVWSEN"};
  for (int i = 0; i < kFiles; ++i) {
    server.push_back("O s" + std::to_string(i) + " f" + std::to_string(i) + ".dat " + (i % 2 ? "1" : "2") + " 1");
    local.push_back("F" + std::to_string(i + kFiles / 2) + ".DAT 1");
  }
  todo.clear();
  names.clear();
  Update_BuildList(server, local, todo, names);
  ASSERT_EQ(todo.size(), static_cast<std::size_t>(kFiles / 2 + kFiles / 4));
  EXPECT_EQ(todo.front(), "O s0 f0.dat 2 1");
  EXPECT_EQ(todo.back(), "U 19999 O s39998 f39998.dat 2 1");
}

TEST(UpdateLists, StrToIntAcceptsOnlyDecimals) {
  EXPECT_EQ(Update_StrToInt("21"), 21);
  EXPECT_EQ(Update_StrToInt("-3"), -3);
  for (const char* bad : {"", "x", "1x", " 1", "-", "99999999999999999999"})
    EXPECT_THROW(Update_StrToInt(bad), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace qel::patchwell
