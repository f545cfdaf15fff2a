// The demo install holds every picture that the service windows of the practice world's road ask
// for: a name one of them looks up and no archive of pic\ holds leaves that window without its
// frame, a button or a plate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/settings.h"
#include "media/mrg_file.h"
#include "support/demo_install.h"
#include "support/demo_window_frames.h"
#include "support/event_windows_demo.h"
#include "support/game_windows_demo.h"
#include "support/headless.h"
#include "support/login_demo.h"
#include "support/practice_album.h"
#include "support/practice_maps.h"
#include "support/practice_pets.h"
#include "support/practice_steeds.h"

namespace qel {
namespace {

// One row of the sweep. The window text is only the label a failure prints, while each of the
// names is looked up in the archives. Both hold pointers to string literals, which live for the
// whole run, so rows can be copied without owning anything.
struct WindowPictures {
  const char* window;
  std::vector<const char*> names;
};

// The names each window's constructor, mode switch and drawing look up (on a traditional-Chinese
// system, and the simplified system's own where the window has them).
const std::vector<WindowPictures>& SweptWindows() {
  // Built on the first call and handed out by reference afterwards. A picture that several windows
  // use is repeated under each of them, as "tsb3" is under general, auto-supply and lucky bar, so
  // that its absence is reported for every window it would spoil.
  static const std::vector<WindowPictures> windows = {
      {"general", {"domesticAffairsForm", "Pub", "tsb3", "BtnArrowLeft", "GeneralBattle", "GeneralItem", "GeneralTreasure",
                   "GeneralTech", "GeneralForm01", "GeneralForm03", "GeneralForm04", "GeneralForm05", "GeneralTalent",
                   "GeneralCmd", "GeneralTag", "prof_Col_Label", "talkha3"}},
      {"refining and gems", {"WeaponMergeForm", "frame3", "assembleGrid1", "assembleGrid2", "EditField", "btn_yes2", "btn_NO2",
                             "shortCutsFrame"}},
      {"auto-supply", {"domesticAffairsForm", "shortCutsFrame__2", "frame3", "BtnSave", "BtnSave_GB", "btnCancel", "tsb3",
                       "cwd007", "btnDecoUp__1", "btnDecoDn__1", "okcr_1", "okcr_2", "okcr_3", "okcb_1", "okcb_2", "okcb_3",
                       "okcg_1", "okcg_2", "okcg_3"}},
      {"further work and supply", {"b_furthworkform", "b_synthesize", "bt_study", "bs_study", "bt_supply", "bs_supply",
                                   "b_16x16CloseBtn", "SmallForm2", "frame1", "b_cityenergybar_empty",
                                   "b_cityenergybar_full", "B_184x22label", "btn_Yes1", "btn_No1"}},
      {"mailbox", {"MailForm", "Mail0", "Mail1", "Mail2", "Mail3", "cb54", "cb44", "312ball01", "lisl"}},
      {"money house and post", {"gmForm", "btn_no1", "SaveMoney", "DMoney", "SaveItem", "DItem", "G_DItem", "Expr", "G_Expr",
                                "okmcase_a4", "okmcase_a6", "okmcase_a7", "okmcase_a4gb", "okmcase_a6gb", "okmcase_a7gb",
                                "Bk1", "Bk2", "EXp", "G_EXp", "btn_yes2", "btn_no2", "cb92", "cb93"}},
      {"auction", {"AuctionForm", "AuctionPatch", "AuctionFormtito", "BtnAdd", "BtnPrice", "btnSale1", "btnSale2",
                   "btnSale3", "btnSale4", "BtnAdd_GB", "BtnPrice_GB", "btnSale1_GB", "btnSale4_GB", "cb3", "form182_289",
                   "ItemGrids", "rail_V_120", "price", "Quantity", "price_GB", "Quantity_GB", "EditField2", "AuctionPanel",
                   "Btn_Yes1", "Btn_no1", "cb54", "cb44"}},
      {"smithy", {"FormRepair", "btnth01", "FormReservation", "fieldWar1", "precontract01-c"}},
      {"kitchen and workshop work", {"FormAssemble", "frame2", "NB_184x22label", "MasSynForm"}},
      {"letters and store transfer", {"MailHeader", "stuff_ch_ok1", "stuff_ch_ok2", "stuff_ch_ok3"}},
      {"point shop, wedding card and pet trade", {"btnjui_b", "btnjui_b2", "fieldteamup4", "marry04", "petTradeForm",
                                                  "TradePatch1", "TradePatch2"}},
      {"drop-down lists and check boxes", {"EditField", "Btn_U", "Btn_d", "b_Scr", "b_ScrBar", "cb3", "check1"}},
      {"contacts", {"comcaf", "lisbt1", "lisbt2", "lisbt3", "lisbt4", "NaneC0", "NaneC6", "m_nownind", "icqImg1", "icqImg6"}},
      {"shop picker", {"formjui1", "formjui1bbb", "btnjui_0", "btnjui_3", "btnjui_4", "btnjui_5", "btnjui_8", "btnjui_b1"}},
      {"item note, charges, team battle, shop",
       {"ItRef1", "MilName", "b_662x462Form", "Btn_Exit1", "gameplay1", "gameplay2", "gameplay4", "btnBuy", "btnSale"}},
      {"lottery", {"petForm", "ynsform", "MonthDn", "DayDn", "BtnArrowLeft", "BtnArrowRight", "cb45", "BtnBlank98x22",
                   "btn_yes4", "formjui2"}},
      {"ensign editor", {"petForm", "eraseBtn", "FillBtn", "PenBtn", "okinbtn", "okoutbtn", "uploadbtn", "btn_Yes2", "btn_NO2"}},
      {"lucky bar", {"Pub", "DayDn", "tsb3", "ok201", "btn_Stop", "no201"}},
  };
  return windows;
}

// The archives of pic\ as the demo install holds them, the window pictures' first: those of the
// demo install QEL_DEMO_INSTALL names (made by this build's tools), or drawn by the same writers.
std::vector<std::pair<std::string, Bytes>> DemoPictureArchives() {
  namespace fs = std::filesystem;
  std::vector<std::pair<std::string, Bytes>> files;
  // The null and empty checks come before the path is built, since getenv gives null for an unset
  // variable. A folder without pic/windows01.mrg is passed over silently, and the drawn archives
  // below are used instead.
  if (const char* given = std::getenv("QEL_DEMO_INSTALL"); given && *given && fs::exists(fs::path(given) / "pic/windows01.mrg")) {
    std::vector<fs::path> paths;
    // Only the top level of pic is read, and the extension must be lower-case ".mrg".
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(given) / "pic"))
      if (entry.is_regular_file() && entry.path().extension() == ".mrg") paths.push_back(entry.path());
    // A directory iterator promises no order, so sorting makes the archive order the same on every
    // run.
    std::sort(paths.begin(), paths.end());
    // Brings windows01.mrg to the front and keeps the rest sorted: events01, login, windows01
    // becomes windows01, events01, login. The test's emote check relies on this, because it reads
    // index 0 alone.
    std::stable_partition(paths.begin(), paths.end(), [](const fs::path& p) { return p.filename() == "windows01.mrg"; });
    // The path is rebuilt relative to the install root, so the test can write the same file into
    // its own temporary install.
    for (const fs::path& path : paths) files.emplace_back("pic/" + path.filename().string(), test::DemoInstall_ReadFile(path.string()));
    return files;
  }
  // The same order rule holds here: windows01.mrg must stay first.
  files = {
      {"pic/windows01.mrg", test::GameWindowPictureArchive()},
      {"pic/events01.mrg", test::EventWindowPictureArchive()},
      {"pic/frames01.mrg", test::WindowFramePictureArchive()},
      {"pic/login.mrg", test::LoginPictureArchive()},
  };
  // Each list is taken by value because the elements of a braced list are const; the copy is what
  // allows its files to be moved out below. These lists can carry files for other folders, so only
  // the "pic/" ones are kept.
  for (auto extra : {test::PracticeMaps_InstallFiles(), test::PracticePets_InstallFiles(), test::PracticeSteeds_InstallFiles(),
                     test::PracticeAlbum_InstallFiles()})
    for (auto& file : extra)
      if (file.first.starts_with("pic/")) files.push_back(std::move(file));
  return files;
}

TEST(DemoWindowPictures, EveryNameTheSweptWindowsLoadIsInTheDemoInstall) {
  // Declared before the archives, so it is destroyed after them.
  test::Headless env;
  const std::vector<std::pair<std::string, Bytes>> files = DemoPictureArchives();
  std::vector<std::unique_ptr<Twb_MrgFile>> archives;
  for (const auto& [path, data] : files) {
    // The file has to be on disk before the archive object for it is made. Writing takes the path
    // with slashes, the archive takes it with backslashes. Archives keep the order of the files,
    // so index 0 is windows01.mrg.
    env.install.Write(path, data);
    std::string gamePath = path;
    for (char& c : gamePath)
      if (c == '/') c = '\\';
    archives.push_back(std::make_unique<Twb_MrgFile>(gamePath));
  }
  for (const WindowPictures& w : SweptWindows())
    for (const char* name : w.names) {
      // It does not matter which archive holds the name; a negative index means that one lacks it.
      // The expectation below does not stop the test, so one run lists every missing picture.
      const bool found = std::any_of(archives.begin(), archives.end(),
                                     [name](const auto& archive) { return archive->FindEntry(name) >= 0; });
      EXPECT_TRUE(found) << w.window << ": " << name;
    }
  // The emotes an event shows over an NPC: the two opening frames and the six frames of each.
  std::vector<std::string> emotes{"b_emotionstart1", "b_emotionstart2"};
  for (const std::uint16_t bubble : GetSettings().npcEmoteBubbles)
    for (int i = 1; i <= 6; ++i) {
      // A bubble value of 10 gives chnl011 to chnl016. Three digits is a minimum width: the
      // largest 16-bit value plus 6 gives chnl65541, which still fits the buffer.
      char name[16];
      std::snprintf(name, sizeof name, "chnl%03d", bubble + i);
      emotes.push_back(name);
    }
  // Unlike the window names, emotes must be in the first archive itself; a copy in another one
  // does not count.
  for (const std::string& name : emotes)
    EXPECT_GE(archives[0]->FindEntry(name), 0) << "NPC emote: " << name;
}

}  // namespace
}  // namespace qel
