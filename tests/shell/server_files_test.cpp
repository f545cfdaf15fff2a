// The server files of the login road and the scrambled text of the agreement.
#include <gtest/gtest.h>

#include "media/scrambled_text.h"
#include "platform/text_codec.h"
#include "shell/contract.h"
#include "shell/server_files.h"
#include "support/recording_message_box.h"
#include "support/temp_install.h"

namespace qel {
namespace {

// Feeds text or bytes to the parsers of the login files and compares the values that come out. The
// server list becomes groups 1 to 8 of names and addresses, and the remembered choice becomes one
// group with one address. The agreement is scrambled and read back in memory first, then read from
// a temporary install, where the state of the file and the player's answer decide the result.
TEST(ServerIni, GroupsServersAndTheNinthBar) {
  const auto g = ServerIni_Parse(
      "One*10.0.0.1\r\n\r\nTwo*10.0.0.2\r\n|x\r\nThree*10.0.0.3\r\n10.0.0.4\r\n|\r\n|\r\n|\r\n|\r\n|\r\n|\r\n"
      "Eight*10.0.0.8\r\n|\r\nNine*10.0.0.9\r\n",
      false);
  EXPECT_EQ(g.Names[1], (std::vector<std::string>{"One", "Two"}));
  EXPECT_EQ(g.Addresses[2], (std::vector<std::string>{"10.0.0.3", "10.0.0.4"}));
  EXPECT_EQ(g.Names[2][1], "");
  EXPECT_EQ(g.Count(8), 1);
  EXPECT_EQ(g.Addresses[8][0], "10.0.0.8");
  for (int i = 3; i <= 7; ++i) EXPECT_EQ(g.Count(i), 0);
  EXPECT_EQ(g.Count(9), 0);
  EXPECT_EQ(g.Count(0), 0);
}

TEST(ServerIni, FirstLineBarLeavesGroupOneEmpty) {
  // The bar on the first line moves straight on to group 2. Only the first star splits a line, so
  // B keeps a*b.
  const auto g = ServerIni_Parse("|\nA*1.1.1.1\nB*a*b\n", false);
  EXPECT_EQ(g.Count(1), 0);
  EXPECT_EQ(g.Addresses[2], (std::vector<std::string>{"1.1.1.1", "a*b"}));
}

TEST(ServerIni, SimplifiedNamesAreConverted) {
  const auto g = ServerIni_Parse(Utf8ToGb("华山") + "*1.2.3.4\r\n", true);
  EXPECT_EQ(Big5ToUtf8(g.Names[1][0]), "華山");
  EXPECT_EQ(g.Addresses[1][0], "1.2.3.4");
}

TEST(ServerDat, Lines) {
  struct Case {
    std::string text;
    int group;  // 0: nothing restored
    std::string address;
  };
  // The address runs from the second bar to the line end, so a|b stays whole, while a group
  // outside 1 to 8 restores nothing.
  const std::vector<Case> cases = {
      {"|3|10.0.0.9\r\n", 3, "10.0.0.9"},
      {"|8|a|b", 8, "a|b"},
      {"", 0, ""},
      {"3|10.0.0.9", 0, ""},
      {"|3", 0, ""},
      {"|x|10.0.0.9", 0, ""},
      {"|0|10.0.0.9", 0, ""},
      {"|9|10.0.0.9", 0, ""},
      {"|-1|10.0.0.9", 0, ""},
      {"|99999999999|1", 0, ""},
  };
  for (const auto& c : cases) {
    const auto choice = ServerDat_Parse(c.text);
    if (c.group == 0) {
      EXPECT_FALSE(choice) << c.text;
    } else {
      ASSERT_TRUE(choice) << c.text;
      EXPECT_EQ(choice->group, c.group);
      EXPECT_EQ(choice->address, c.address);
    }
  }
  EXPECT_EQ(ServerDat_Format(2, "10.1.2.3"), "|2|10.1.2.3\r\n");
}

TEST(ScrambledText, RecordsAndCheckByte) {
  const auto rule = TScrambledText::AgreementRule();
  const std::vector<std::string> lines = {"first", "", std::string(255, 'x'), "\xA4\xA4\xA4\xE5"};
  const Bytes file = TScrambledText::Build(lines, rule);
  EXPECT_NE(file[1], 'f');  // stored scrambled
  EXPECT_EQ(TScrambledText::Parse(file, rule), lines);
  // One byte is a complete file without records; zero bytes is a failure.
  EXPECT_EQ(TScrambledText::Parse(Bytes{0x42}, rule), std::vector<std::string>{});
  EXPECT_FALSE(TScrambledText::Parse(Bytes{}, rule));
  // Four bytes end inside the first record, whose text alone takes five.
  Bytes cut(file.begin(), file.begin() + 4);
  EXPECT_FALSE(TScrambledText::Parse(cut, rule));
  EXPECT_THROW(TScrambledText::Build({std::string(256, 'x')}, rule), RangeError);
}

TEST(Agreement, MissingFileGoesOnUnreadableOrRefusedEnds) {
  test::TempInstall install;
  test::RecordingMessageBox box;
  bool open = false;
  EXPECT_EQ(Contract_ShowAgreement(open), TAgreementResult::Accepted);
  EXPECT_TRUE(box.asked.empty());

  const Bytes file = TScrambledText::Build({"Rule one", "Rule two"}, TScrambledText::AgreementRule());
  install.Write("dat/agree.dat", file);
  EXPECT_EQ(Contract_ShowAgreement(open), TAgreementResult::Accepted);
  ASSERT_EQ(box.asked.size(), 1u);
  EXPECT_EQ(box.asked[0], "Rule one\nRule two\n");
  EXPECT_FALSE(open);

  box.confirmAnswer = false;
  EXPECT_EQ(Contract_ShowAgreement(open), TAgreementResult::Refused);

  box.confirmAnswer = true;
  // Losing the last three bytes makes the file damaged, which is reported before the player is
  // asked, so the count stays at two.
  install.Write("dat/agree.dat", Bytes(file.begin(), file.end() - 3));
  EXPECT_EQ(Contract_ShowAgreement(open), TAgreementResult::Damaged);
  EXPECT_EQ(box.asked.size(), 2u);  // not shown when it cannot be read
}

}  // namespace
}  // namespace qel
