/*
 * Drives the updater's window with hooks in place of network, screen and program starts, on files
 * in a temporary install folder. FormResize does the first half: it asks the chooser for a server,
 * tries the servers of isp0.dat in turn, fetches update3.dat and compares it with the local
 * update2.dat. StartUpdate does the second half, downloading and installing the listed files and
 * recording them in update2.dat. The tests build a fixture, fill its servers, call these steps in
 * that order, and then check folder, labels, list boxes and message boxes.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "charset/cv_code.h"
#include "common/settings.h"
#include "platform/locale.h"
#include "support/fake_ftp.h"
#include "support/recording_message_box.h"
#include "support/temp_install.h"
#include "support/update_writers.h"
#include "updater/form1.h"

namespace qel::patchwell {
namespace {

using test::FakeFtpWorld;
using test::GzipBytes;
using test::RecordingMessageBox;
using test::TempInstall;

// Sets the process-wide locale for its lifetime. The destructor drops the override altogether
// instead of bringing back an earlier one, so where two fixtures overlap, the end of the inner one
// also ends the locale of the outer one.
class ScopedLocale {
 public:
  explicit ScopedLocale(SystemLocale l) { Locale_Override(l); }
  ~ScopedLocale() { Locale_Override(std::nullopt); }
};

// An install folder with a server list, a fake FTP world and a window over both.
struct UpdaterFixture {
  explicit UpdaterFixture(SystemLocale locale = {9, 1}) : scopedLocale(locale) {
    // A line begins with the name shown in the chooser, the host and the port. "end" closes the
    // list and is no server itself.
    install.Write("isp0.dat", "east a.host 21 5000 user\r\nwest b.host 21 5000 user\r\nnorth c.host 21 5000 user\r\nend\r\n");
  }
  // The hooks keep a pointer to this fixture, so it has to outlive the form. The tests ensure that
  // by declaring the fixture first.
  TUpdaterHooks Hooks() {
    TUpdaterHooks hooks;
    hooks.makeFtp = [this] { return world.Make(); };
    hooks.processMessages = [this] {
      ++messagePasses;
      // Looked up at each call, so a test can set onMessages after the form has been built and
      // have it run in the middle of an install.
      if (onMessages) onMessages();
    };
    hooks.showChooserModal = [this](TForm2& chooser) {
      // Any value from -1 up overrides the selection, and -1 selects nothing. The default of -2
      // fails the test and keeps what the chooser picked itself.
      if (choice >= -1) chooser.ItemIndex = choice;
      chooser.Image1MouseDown();
    };
    hooks.startProgram = [this](const std::string& path, const std::vector<std::string>& args) {
      started.push_back(path);
      startedArgs = args;
      return true;
    };
    // A fixed draw makes the shuffled server order predictable, so tests can compare it exactly.
    hooks.random = [](int n) { return n > 0 ? n - 1 : 0; };  // always the last draw allowed
    return hooks;
  }
  // Gives a host its files, with update3 as its update list. Naming the host in world.servers is
  // what makes it answer, and a host left out is unreachable. The call replaces the host's whole
  // file set, so pass all files at once.
  void Offer(const std::string& host, const std::string& update3, std::map<std::string, std::string> files = {}) {
    auto& server = world.servers[host];
    server.files = std::move(files);
    server.files["update3.dat"] = update3;
  }

  // Declared first, so the locale is in force before the other members are built and is dropped
  // after they are gone.
  ScopedLocale scopedLocale;
  TempInstall install;
  FakeFtpWorld world;
  RecordingMessageBox boxes;
  int choice = -2;  // -2: keep the chooser's preselection
  int messagePasses = 0;
  std::function<void()> onMessages;
  std::vector<std::string> started;
  std::vector<std::string> startedArgs;
};

TEST(UpdateWindow, LanguageCodeAndTexts) {
  struct Case {
    SystemLocale locale;
    const char* code;
    const char* picture;
  } cases[] = {{{9, 1}, "n", "upimg\\0c.jpg"}, {{4, 1}, "t", "upimg\\0c.jpg"}, {{4, 2}, "s", "upimg\\0s.jpg"},
               {{4, 3}, "s", "upimg\\0s.jpg"}, {{0x11, 1}, "n", "upimg\\0c.jpg"}};
  for (const auto& c : cases) {
    UpdaterFixture f(c.locale);
    TForm1 form(f.Hooks());
    EXPECT_EQ(form.LanguageCode(), c.code);
    EXPECT_EQ(form.Image1Picture, c.picture);
    // The picture suffix has two values where the language code has three: "s" for code "s", and
    // "c" for both "n" and "t".
    EXPECT_EQ(form.ButtonPicture[1][1], std::string("upimg\\2-2") + (c.code[0] == 's' ? "s" : "c") + ".jpg");
    EXPECT_EQ(form.Chooser().SetS, c.code[0] == 's');
  }
  UpdaterFixture english;
  TForm1 form(english.Hooks());
  EXPECT_EQ(form.FilesLeftText(1), "1file remain to be updated");
  EXPECT_EQ(form.FilesLeftText(0), "0files remain to be updated");
  EXPECT_EQ(form.Label1.caption, "files to be updated     ");

  // Locale {4, 3} gets code "s", so its texts must come out converted from Big5 to GB. The last
  // check makes sure that the conversion changed something.
  UpdaterFixture hongKong({4, 3});
  TForm1 converted(hongKong.Hooks());
  // The literal is split after \xB3 because a hex escape takes in every hex digit that follows:
  // written in one piece, the digit 2 would become part of the escape.
  const std::string big5 = "\xC1\xD9\xA6\xB3" "2\xAD\xD3\xC0\xC9\xAE\xD7\xBB\xDD\xAD" "n\xA7\xF3\xB7s";
  EXPECT_EQ(converted.FilesLeftText(2), Big5_ToGB(big5));
  EXPECT_NE(converted.FilesLeftText(2), big5);
}

TEST(UpdateWindow, ChooserListsServersAndRemembersTheChoice) {
  UpdaterFixture f;
  {
    TForm1 form(f.Hooks());
    TForm2& chooser = form.Chooser();
    // One row for each server line plus the extra entry at the end. The "end" line does not
    // appear.
    EXPECT_EQ(chooser.ListBox1, (std::vector<std::string>{"east", "west", "north", TForm2::OtherEntryText()}));
    EXPECT_EQ(chooser.ItemIndex, 0);  // no isp1.dat: the first entry
    chooser.ItemIndex = 3;
    // Confirming stores the row index, not the server's name, in isp1.dat and closes the chooser.
    chooser.Image1MouseDown();
    EXPECT_TRUE(chooser.Closed);
    EXPECT_EQ(f.install.Read("isp1.dat"), "3\r\n");
  }
  // The chooser reads isp1.dat in its constructor, so each case writes the file and builds a new
  // one. Four rows make 0 to 3 valid: 2 is taken, 9 falls back to no selection, and text that is
  // no number does the same and also shows a box.
  f.install.Write("isp1.dat", "2\r\n");
  EXPECT_EQ(TForm2("n").ItemIndex, 2);
  f.install.Write("isp1.dat", "9\r\n");
  EXPECT_EQ(TForm2("n").ItemIndex, -1);
  f.install.Write("isp1.dat", "two\r\n");
  EXPECT_EQ(TForm2("n").ItemIndex, -1);
  EXPECT_EQ(f.boxes.shown.back(), "'two' is not a valid integer value");
}

TEST(UpdateWindow, ServersAreTriedChosenFirstAndEndLast) {
  UpdaterFixture f;
  f.install.Write("isp0.dat", "east a.host 21 5000 user\r\neast b.host 21 5000 user\r\nnorth c.host 21 5000 user\r\nend\r\n");
  // The row index decides which server is meant. Matching by name would find a.host here.
  f.choice = 1;  // the second "east" line, although the first has the same name
  TForm1 form(f.Hooks());
  form.FormResize();
  // Nobody answers: every server is tried, the chosen one first, and "end" never.
  EXPECT_EQ(f.world.attempts, (std::vector<std::string>{"b.host", "c.host", "a.host"}));
  EXPECT_EQ(f.world.passwords.front(), "q");
  EXPECT_EQ(form.Label3.caption, "Disconnected");
  EXPECT_TRUE(form.Label3.visible);
  EXPECT_FALSE(form.Button1Enabled);
  EXPECT_FALSE(form.HasLocalList());

  UpdaterFixture other;
  // The extra entry names no server, so none is put first. All three must still be tried, and just
  // their number is checked.
  other.choice = 3;  // "其它": all shuffled
  TForm1 form2(other.Hooks());
  form2.FormResize();
  EXPECT_EQ(other.world.attempts.size(), 3u);
  // The second resize does nothing.
  form2.FormResize();
  EXPECT_EQ(other.world.attempts.size(), 3u);
}

TEST(UpdateWindow, ConnectingShowsWhileTryingAndNoServerIsNoLostConnection) {
  UpdaterFixture f;
  f.choice = 0;
  std::vector<std::string> painted;
  TUpdaterHooks hooks = f.Hooks();
  // Null while the form is being built, so a repaint coming out of the constructor does not touch
  // an unfinished form.
  TForm1* shown = nullptr;
  hooks.repaint = [&] {
    if (shown && shown->Label3.visible) painted.push_back(shown->Label3.caption);
  };
  TForm1 form(hooks);
  shown = &form;
  form.FormResize();
  ASSERT_FALSE(painted.empty());
  EXPECT_EQ(painted.front(), "connecting...");  // on the screen before the first attempt blocks
  EXPECT_EQ(form.Label3.caption, "Disconnected");  // every server was tried

  // Three lists that yield no server to try: a missing file, one holding just "end", and one over
  // the line limit. Each must give one box, no connection attempt and no "Disconnected" label,
  // since no connection was ever lost.
  struct Case {
    const char* isp0;  // nullptr: no file
    const char* box;
  } cases[] = {{nullptr, "Cannot open file isp0.dat"},
               {"end\r\n", "isp0.dat lists no update server"},
               {"a\r\nb\r\nc\r\nd\r\nend\r\n", "isp0.dat has more than 4 lines"}};  // a list beyond its cap
  // Lowers the global line limit to 4, so the five lines of the last case exceed it. The
  // destructor restores the old limit for the tests that follow.
  struct LinesCap {
    std::int64_t before = GetSettings().updaterMaxListLines;
    LinesCap() { GetSettings().updaterMaxListLines = 4; }
    ~LinesCap() { GetSettings().updaterMaxListLines = before; }
  } cap;
  for (const auto& c : cases) {
    UpdaterFixture g;
    std::filesystem::remove(g.install.Root() + "isp0.dat");
    if (c.isp0) g.install.Write("isp0.dat", c.isp0);
    TForm1 empty(g.Hooks());
    empty.FormResize();
    EXPECT_TRUE(g.world.attempts.empty());
    EXPECT_EQ(g.boxes.shown, (std::vector<std::string>{c.box}));
    EXPECT_FALSE(empty.Label3.visible);
  }
}

TEST(UpdateWindow, ServerWithoutTheListIsLeftForTheNext) {
  UpdaterFixture f;
  f.choice = 0;
  // a.host answers but has no update3.dat. Being reachable is not enough, so the form must go on
  // to the next server.
  f.world.servers["a.host"].files["other.txt"] = "x";
  // The first line of update3.dat is a header. Each further line gives kind, name on the server,
  // name in the install folder, version and transfer size, here 3 for the bytes of "new".
  f.Offer("b.host", "hdr\r\nO readme.txt readme.txt 1 3\r\n", {{"readme.txt", "new"}});
  TForm1 form(f.Hooks());
  form.FormResize();
  EXPECT_EQ(f.world.attempts, (std::vector<std::string>{"a.host", "c.host", "b.host"}));  // c.host is unknown
  EXPECT_TRUE(form.Connected);
  EXPECT_EQ(f.install.Read("update2.dat"), "AVWSEN\r\n");  // made before the comparison
  EXPECT_EQ(form.ListBox1, (std::vector<std::string>{"readme.txt"}));
  EXPECT_TRUE(form.Button1Enabled);
  EXPECT_FALSE(form.Image3Visible);
  EXPECT_EQ(form.Label3.caption, "1file remain to be updated");

  // The last server before "end" lacking the list ends as a lost connection.
  UpdaterFixture g;
  g.choice = 3;
  // All three servers answer but none has the list. The outcome is the same as when nobody
  // answers.
  for (const char* host : {"a.host", "b.host", "c.host"}) g.world.servers[host].files["x"] = "y";
  TForm1 lacking(g.Hooks());
  lacking.FormResize();
  EXPECT_EQ(g.world.attempts.size(), 3u);
  EXPECT_EQ(lacking.Label3.caption, "Disconnected");
  EXPECT_FALSE(lacking.HasLocalList());
}

TEST(UpdateWindow, NothingNewerShowsTheStartGameButton) {
  UpdaterFixture f;
  f.choice = 0;
  // Version 2 is installed and version 1 is offered, so nothing is due. The two lines spell the
  // name in different case, and a comparison that minded case would offer the file as new.
  f.install.Write("update2.dat", "AVWSEN\r\nreadme.txt 2\r\n");
  f.Offer("a.host", "hdr\r\nO readme.txt README.TXT 1 3\r\n");
  TForm1 form(f.Hooks());
  form.FormResize();
  EXPECT_TRUE(form.ListBox1.empty());
  EXPECT_FALSE(form.Button1Enabled);
  EXPECT_TRUE(form.Image3Visible);
  EXPECT_EQ(form.Label3.caption, "No files updateing needed");
  form.StartUpdate();  // disabled: nothing happens
  // The list is the one file fetched: the disabled StartUpdate must not have downloaded anything.
  EXPECT_EQ(f.world.downloads, (std::vector<std::string>{"update3.dat"}));
  // Starting the game: the client of the folder with "1", then the window closes.
  form.ImageMouseDown(TForm1::kImage3.left + 5, TForm1::kImage3.top + 5);
  form.ImageMouseUp(TForm1::kImage3.left + 5, TForm1::kImage3.top + 5);
  EXPECT_EQ(f.started, (std::vector<std::string>{f.install.Root() + "corvane"}));
  EXPECT_EQ(f.startedArgs, (std::vector<std::string>{"1"}));
  EXPECT_TRUE(form.Closed);
}

TEST(UpdateWindow, InstallsEveryKindAndRecordsIt) {
  UpdaterFixture f;
  f.choice = 0;
  // Custom header and neighbours show that an update rewrites one line and leaves the rest.
  // Pack.dat differs in case from the offered pack.dat, and the two must still count as the same
  // file.
  f.install.Write("update2.dat", "MYHEAD\r\nfirst.dat 1\r\nData\\Pack.dat 1\r\nlast.dat 1\r\n");
  const std::string gz = GzipBytes("unpacked text");
  // b.pic has no content, but unpacking must still create the file.
  const std::string bundle = GzipBytes(test::BundleBytes({{"pics\\a.pic", "AAA"}, {"b.pic", ""}}));
  // E is one gzip file stored under its local name, O is stored as it comes, and C is a gzip
  // bundle whose members are unpacked while the bundle itself is not kept. The X line is listed
  // and counted as done, yet installs and records nothing. Sizes are those of the transfer, so the
  // packed size for E and C.
  const std::string update3 =
      "hdr\r\n"
      "E e.gz Deep\\Folder\\E.dat 2 " + std::to_string(gz.size()) + "\r\n"
      "O o.txt New\\Dir\\o.txt 5 4\r\n"
      "C c.gz Data\\pack.dat 2 " + std::to_string(bundle.size()) + "\r\n"
      "X x.txt x.txt 1 1\r\n";
  f.Offer("a.host", update3, {{"e.gz", gz}, {"o.txt", "oooo"}, {"c.gz", bundle}, {"x.txt", "x"}});
  TForm1 form(f.Hooks());
  form.FormResize();
  ASSERT_TRUE(form.Button1Enabled);
  EXPECT_EQ(form.ListBox1.size(), 4u);
  // The start-update picture pressed and released.
  form.ImageMouseDown(TForm1::kImage2.left + 1, TForm1::kImage2.top + 1);
  form.ImageMouseUp(TForm1::kImage2.left + 1, TForm1::kImage2.top + 1);
  EXPECT_EQ(f.install.Read("Deep/Folder/E.dat"), "unpacked text");
  EXPECT_FALSE(f.install.Exists("e.gz"));
  EXPECT_EQ(f.install.Read("New/Dir/o.txt"), "oooo");
  EXPECT_EQ(f.install.Read("pics/a.pic"), "AAA");
  EXPECT_TRUE(f.install.Exists("b.pic"));
  EXPECT_FALSE(f.install.Exists("c.gz"));
  EXPECT_FALSE(f.install.Exists("Data/pack.dat"));
  EXPECT_FALSE(f.install.Exists("x.txt"));
  // The bundle's update replaced exactly line 2; the rest appended in order.
  EXPECT_EQ(f.install.Read("update2.dat"),
            "MYHEAD\r\nfirst.dat 1\r\nData\\pack.dat 2\r\nlast.dat 1\r\nDeep\\Folder\\E.dat 2\r\nNew\\Dir\\o.txt 5\r\n");
  EXPECT_TRUE(form.ListBox1.empty());
  EXPECT_EQ(form.ListBox2.size(), 4u);
  EXPECT_TRUE(form.Image3Visible);
  EXPECT_FALSE(form.Button1Enabled);
  EXPECT_EQ(form.Label3.caption, "0files remain to be updated");
  // The X line comes after the bundle, but the label still shows the bundle's transfer, so the X
  // line fetched nothing.
  EXPECT_EQ(form.Label4.caption, std::to_string(bundle.size()) + " of " + std::to_string(bundle.size()) + " ");
}

TEST(UpdateWindow, ShortTransfersAndRefusedNamesRecordNothing) {
  UpdaterFixture f;
  f.choice = 0;
  f.install.Write("keep.txt", "good old");
  f.install.Write("update2.dat", "AVWSEN\r\nkeep.txt 1\r\n");
  const std::string update3 =
      "hdr\r\n"
      "O keep.txt keep.txt 2 8\r\n"       // arrives short: the old file stays
      "O evil.txt ..\\evil.txt 1 1\r\n"    // leaves the folder
      "O pw.bin PATCHWELL 9 1\r\n"         // would replace the updater
      "E ..\\x.gz fine.dat 1 1\r\n"        // the download name leaves the folder
      "O neg.txt neg.txt 1 -4\r\n";        // a size no transfer can match
  f.Offer("a.host", update3, {{"keep.txt", "new data"}, {"evil.txt", "e"}, {"pw.bin", "p"}, {"..\\x.gz", "z"}, {"neg.txt", "n"}});
  // Cuts the transfer after 3 of the 8 bytes announced. The old file may be replaced only after
  // the size has been checked.
  f.world.servers["a.host"].shortTransfers["keep.txt"] = 3;
  TForm1 form(f.Hooks());
  form.FormResize();
  form.StartUpdate();
  EXPECT_EQ(f.install.Read("keep.txt"), "good old");
  EXPECT_FALSE(f.install.Exists("PATCHWELL"));
  EXPECT_FALSE(f.install.Exists("fine.dat"));
  EXPECT_FALSE(f.install.Exists("neg.txt"));
  EXPECT_EQ(f.install.Read("update2.dat"), "AVWSEN\r\nkeep.txt 1\r\n");
  // One box for each of the three refused names. A wrong size is passed over without a box.
  EXPECT_EQ(f.boxes.shown.size(), 3u);
  // None of these lines stops the run, so it still ends by offering the game.
  EXPECT_TRUE(form.Image3Visible);
}

// A line that fails after its folders were made (a short transfer, a file that does not
// decompress, a name the system cannot make) leaves none of them behind; the compressed file's
// folders go also when its line succeeds, the installed file's stay.
TEST(UpdateWindow, FoldersMadeForAFailedLineGo) {
  UpdaterFixture f;
  f.choice = 0;
  f.install.Write("update2.dat", "AVWSEN\r\n");
  std::string deep;
  // Twenty nested folders that can be made, followed by a name of 300 characters, which is longer
  // than the 255 bytes common file systems allow. The failure therefore comes after the folders
  // exist, and all of them have to be removed again.
  for (int k = 0; k < 20; ++k) deep += "Nest" + std::to_string(k) + "\\";
  const std::string good = GzipBytes("good");
  const std::string update3 = "hdr\r\n"
                              "O s.txt New\\Deep\\s.txt 1 8\r\n"
                              "E Pk\\bad.gz Gz\\Deep\\bad.dat 1 8\r\n"
                              "E Pk2\\good.gz Ok\\good.dat 1 " + std::to_string(good.size()) + "\r\n"
                              "O long.txt " + deep + std::string(300, 'n') + " 1 1\r\n";
  // "not gzip" is 8 bytes, just as its line says, so bad.gz passes the size check and fails in the
  // decompression step.
  f.Offer("a.host", update3, {{"s.txt", "new data"}, {"Pk\\bad.gz", "not gzip"}, {"Pk2\\good.gz", good}, {"long.txt", "x"}});
  f.world.servers["a.host"].shortTransfers["s.txt"] = 3;
  TForm1 form(f.Hooks());
  form.FormResize();
  form.StartUpdate();
  EXPECT_EQ(f.install.Read("Ok/good.dat"), "good");
  // Pk2 held the download of a line that worked, and it has to go as well. The folder Ok keeps the
  // installed file.
  for (const char* folder : {"New", "Gz", "Pk", "Pk2", "Nest0"}) EXPECT_FALSE(f.install.Exists(folder)) << folder;
  // Two boxes for three failed lines, because the short transfer of s.txt is not reported.
  ASSERT_EQ(f.boxes.shown.size(), 2u);
  EXPECT_EQ(f.boxes.shown[0], "Cannot decompress file Pk\\bad.gz");
  // Compares the beginning of the message and leaves its remainder open.
  EXPECT_EQ(f.boxes.shown[1].rfind("Cannot create a file for long.txt", 0), 0u) << f.boxes.shown[1];
}

// A download never brings in a program the launcher or the updater would start, nor replaces the
// updater's lock (a second updater would then run in the same folder): the updater's other name, a
// program not installed and the lock file are refused; an installed program is replaced whole and
// stays a program.
TEST(UpdateWindow, ProgramNamesReplaceOnlyInstalledProgramsAndKeepTheRunBit) {
  UpdaterFixture f;
  f.choice = 0;
  f.install.Write("corvane", "old client");
  f.install.Write("patchwell.lock", "");
  // Sets the owner's run permission, which a freshly written download would not have by itself.
  // The last check needs it to be there beforehand.
  std::filesystem::permissions(f.install.Root() + "corvane", std::filesystem::perms::owner_all);
  const std::string update3 =
      "hdr\r\n"
      "O u.bin Update.EXE 1 1\r\n"
      "O s.bin setmode.exe 1 1\r\n"
      "O evil.txt patchwell.lock 2 4\r\n"
      "O evil.txt PatchWell.LOCK 3 4\r\n"
      "O c.bin corvane 2 10\r\n";
  f.Offer("a.host", update3, {{"u.bin", "u"}, {"s.bin", "s"}, {"evil.txt", "evil"}, {"c.bin", "new client"}});
  // Remembers the identity of the lock file. Content alone could not show a replacement by another
  // empty file, whereas a new file under the same name would have a different inode.
  const ino_t lockNode = [&] {
    struct stat st {};
    return stat((f.install.Root() + "patchwell.lock").c_str(), &st) == 0 ? st.st_ino : ino_t{0};
  }();
  TForm1 form(f.Hooks());
  form.FormResize();
  form.StartUpdate();
  EXPECT_FALSE(f.install.Exists("Update.EXE"));
  EXPECT_FALSE(f.install.Exists("setmode.exe"));
  EXPECT_EQ(f.install.Read("patchwell.lock"), "");
  struct stat st {};
  ASSERT_EQ(stat((f.install.Root() + "patchwell.lock").c_str(), &st), 0);
  EXPECT_EQ(st.st_ino, lockNode) << "the lock file was replaced";
  // Both spellings of the lock name are refused, so the check does not depend on case. Each
  // refusal gives its own box, in the order of the list, and the run goes on to install corvane.
  EXPECT_EQ(f.boxes.shown, (std::vector<std::string>{"Refused file name: Update.EXE", "Refused file name: setmode.exe",
                                                     "Refused file name: patchwell.lock",
                                                     "Refused file name: PatchWell.LOCK"}));
  EXPECT_EQ(f.install.Read("corvane"), "new client");
  const auto perms = std::filesystem::status(f.install.Root() + "corvane").permissions();
  EXPECT_NE(perms & std::filesystem::perms::owner_exec, std::filesystem::perms::none);
}

TEST(UpdateWindow, CompressedFilesReplaceNothingUntilTheyAreWhole) {
  UpdaterFixture f;
  f.choice = 0;
  // These two carry the names of the downloads themselves. A download written straight to its own
  // name would destroy them before its size or content was known.
  f.install.Write("keep.gz", "installed");
  f.install.Write("junk.gz", "installed");
  const std::string gz = GzipBytes("unpacked text");
  const std::string bundle = GzipBytes(test::BundleBytes({{"m.dat", "member"}}));
  // Its line gives the true length, so the transfer counts as complete and decompression has to
  // find the error.
  const std::string junk = "neither gzip nor anything else";
  const std::string update3 =
      "hdr\r\n"
      "E keep.gz a.dat 2 " + std::to_string(gz.size()) + "\r\n"             // arrives short
      "E junk.gz b.dat 2 " + std::to_string(junk.size()) + "\r\n"           // the right size, but garbage
      "E same.dat same.dat 2 " + std::to_string(gz.size()) + "\r\n"         // decompressed onto its own name
      "C same.pak same.pak 2 " + std::to_string(bundle.size()) + "\r\n";
  f.Offer("a.host", update3, {{"same.dat", gz}, {"same.pak", bundle}, {"keep.gz", gz}, {"junk.gz", junk}});
  f.world.servers["a.host"].shortTransfers["keep.gz"] = 5;
  TForm1 form(f.Hooks());
  form.FormResize();
  form.StartUpdate();
  // Here the download and its result share one name. The packed bytes must be read completely
  // before the unpacked file takes that name.
  EXPECT_EQ(f.install.Read("same.dat"), "unpacked text");
  EXPECT_EQ(f.install.Read("m.dat"), "member");
  EXPECT_EQ(f.install.Read("keep.gz"), "installed");
  EXPECT_EQ(f.install.Read("junk.gz"), "installed");
  EXPECT_FALSE(f.install.Exists("a.dat"));
  EXPECT_FALSE(f.install.Exists("b.dat"));
  // update2.dat did not exist before this run. In a list made that way an empty line stands
  // between the header and the first record.
  EXPECT_EQ(f.install.Read("update2.dat"), "AVWSEN\r\n\r\nsame.dat 2\r\nsame.pak 2\r\n");
  // The garbage is a failure, said in a box and still to be updated, never shown as updated.
  EXPECT_EQ(f.boxes.shown, std::vector<std::string>{"Cannot decompress file junk.gz"});
  EXPECT_EQ(form.ListBox1, std::vector<std::string>{"b.dat"});
  EXPECT_EQ(form.ListBox2, (std::vector<std::string>{"a.dat", "same.dat", "same.pak"}));
  EXPECT_EQ(form.Label3.caption, "1file remain to be updated");
  // Nothing is left behind in the folder.
  for (const auto& entry : std::filesystem::directory_iterator(f.install.Root()))
    EXPECT_EQ(entry.path().filename().string().find(".part-"), std::string::npos) << entry.path();
}

TEST(UpdateWindow, FailedDownloadEndsTheLoopAndCloseSavesWhatWasDone) {
  UpdaterFixture f;
  f.choice = 0;
  // gone.txt is listed but not on the server. c.txt is there, and the test uses it to show that a
  // failed download ends the loop instead of skipping one line.
  f.Offer("a.host", "hdr\r\nO a.txt a.txt 1 1\r\nO gone.txt gone.txt 1 1\r\nO c.txt c.txt 1 1\r\n", {{"a.txt", "a"}, {"c.txt", "c"}});
  TForm1 form(f.Hooks());
  form.FormResize();
  form.StartUpdate();
  EXPECT_TRUE(f.install.Exists("a.txt"));
  EXPECT_FALSE(f.install.Exists("c.txt"));
  EXPECT_EQ(f.boxes.shown.back(), "gone.txt: Remote file not found");  // the file named
  EXPECT_FALSE(form.Image3Visible);
  // After a failed download the record of a.txt exists in memory only. FormClose writes it;
  // without that call the next run would fetch a.txt again.
  EXPECT_EQ(f.install.Read("update2.dat"), "AVWSEN\r\n");
  form.FormClose();
  EXPECT_EQ(f.install.Read("update2.dat"), "AVWSEN\r\n\r\na.txt 1\r\n");
}

TEST(UpdateWindow, ExitQuestionAndExitDuringTheInstall) {
  UpdaterFixture f;
  f.choice = 0;
  f.Offer("a.host", "hdr\r\nO a.txt a.txt 1 1\r\nO b.txt b.txt 1 1\r\n", {{"a.txt", "a"}, {"b.txt", "b"}});
  TForm1 form(f.Hooks());
  // The answer to the question is no, so neither the closed flag nor the quit request may be set.
  f.boxes.confirmAnswer = false;
  form.AskExit();
  EXPECT_FALSE(form.Closed);
  EXPECT_FALSE(form.QuitAsked);
  EXPECT_EQ(f.boxes.asked.back(), "Are you sure to exit ?");
  // Closing before the comparison writes nothing.
  form.FormResize();
  f.boxes.confirmAnswer = true;
  int passes = 0;
  // Set after FormResize, so passes counts from the start of the install. The second pass falls
  // within the first file, and AskExit then runs from inside StartUpdate.
  f.onMessages = [&] {
    if (++passes == 2) form.AskExit();  // Exit pressed while the first file installs
  };
  f.messagePasses = 0;
  form.StartUpdate();
  EXPECT_TRUE(form.Closed);
  EXPECT_EQ(form.Label3.caption, "please wait...");
  // The file in progress is finished and recorded, and the next one is not begun. Stopping in
  // mid-file would leave an installed file without its record.
  EXPECT_TRUE(f.install.Exists("a.txt"));
  EXPECT_FALSE(f.install.Exists("b.txt"));
  EXPECT_EQ(f.install.Read("update2.dat"), "AVWSEN\r\n\r\na.txt 1\r\n");
}

TEST(UpdateWindow, ClosingBeforeTheComparisonWritesNothing) {
  UpdaterFixture f;
  TForm1 form(f.Hooks());
  // FormResize has not run, so there is no local list to save. Writing one here would leave an
  // update2.dat that no comparison had filled.
  form.FormClose();
  EXPECT_FALSE(f.install.Exists("update2.dat"));
}

TEST(UpdateWindow, BadPortEndsTheRunWithTheConversionError) {
  UpdaterFixture f;
  f.install.Write("isp0.dat", "east a.host twenty 5000 user\r\nend\r\n");
  f.choice = 0;
  TForm1 form(f.Hooks());
  // The port is converted before any connection is tried, so no attempt is recorded. The error
  // ends up in a message box and does not leave FormResize as an exception.
  form.FormResize();
  EXPECT_TRUE(f.world.attempts.empty());
  EXPECT_EQ(f.boxes.shown.back(), "'twenty' is not a valid integer value");
}

}  // namespace
}  // namespace qel::patchwell
