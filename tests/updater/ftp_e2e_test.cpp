// The libcurl client against a loopback FTP server, and one whole update over it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "common/settings.h"
#include "platform/ftp_client.h"
#include "platform/locale.h"
#include "support/loopback_ftp_server.h"
#include "support/recording_message_box.h"
#include "support/temp_install.h"
#include "support/update_writers.h"
#include "updater/form1.h"

namespace qel::patchwell {
namespace {

using test::LoopbackFtpServer;
using Clock = std::chrono::steady_clock;

// A setting changed for one test.
template <typename T>
class ScopedSetting {
 public:
  ScopedSetting(T& value, T with) : value_(value), before_(value) { value = with; }
  ~ScopedSetting() { value_ = before_; }

 private:
  T& value_;
  T before_;
};

std::int64_t MillisSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

TEST(CurlFtp, ConnectListDownloadWithEvents) {
  std::string big(300000, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 + 7);
  LoopbackFtpServer server({{"update3.dat", "hdr\r\n"}, {"big.bin", big}}, "user", "q");
  auto ftp = FtpClient_Create();
  ftp->settings = {"127.0.0.1", server.Port(), 5000, "user", "q"};
  std::vector<std::string> events, listing;
  std::int64_t startTotal = -1;
  int packets = 0;
  ftp->handlers.OnConnect = [&] { events.push_back("connect"); };
  ftp->handlers.OnListItem = [&](const std::string& name) { listing.push_back(name); };
  ftp->handlers.OnTransactionStart = [&] { startTotal = ftp->BytesTotal(); events.push_back("start"); };
  ftp->handlers.OnTransactionStop = [&] { events.push_back("stop"); };
  ftp->handlers.OnPacketRecvd = [&] { ++packets; };
  ftp->Connect();
  EXPECT_TRUE(ftp->Connected());
  ftp->NList();
  EXPECT_EQ(listing, (std::vector<std::string>{"big.bin", "update3.dat"}));
  std::string got;
  ftp->Download("big.bin", [&](std::span<const std::uint8_t> b) {
    got.append(reinterpret_cast<const char*>(b.data()), b.size());
    return true;
  });
  EXPECT_EQ(got, big);
  EXPECT_EQ(ftp->BytesTotal(), static_cast<std::int64_t>(big.size()));
  EXPECT_TRUE(startTotal == 0 || startTotal == static_cast<std::int64_t>(big.size()));
  EXPECT_GT(packets, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"connect", "start", "stop"}));
  EXPECT_THROW(ftp->Download("missing.bin", [](std::span<const std::uint8_t>) { return true; }), FtpError);
  for (const auto& c : server.Commands()) EXPECT_EQ(c.find(" q"), std::string::npos) << c;  // password never kept
}

TEST(CurlFtp, WrongPasswordAndBadHostFail) {
  LoopbackFtpServer server({}, "user", "q");
  auto ftp = FtpClient_Create();
  bool failed = false, invalid = false;
  ftp->handlers.OnConnectionFailed = [&] { failed = true; };
  ftp->handlers.OnInvalidHost = [&] { invalid = true; };
  ftp->settings = {"127.0.0.1", server.Port(), 5000, "user", "x"};
  EXPECT_THROW(ftp->Connect(), FtpError);
  EXPECT_TRUE(failed);
  EXPECT_FALSE(ftp->Connected());
  ftp->settings.Host = "evil@127.0.0.1/x";
  EXPECT_THROW(ftp->Connect(), FtpError);
  EXPECT_TRUE(invalid);
}

TEST(CurlFtp, WholeUpdateOverLoopback) {
  Locale_Override(SystemLocale{9, 1});
  test::TempInstall install;
  test::RecordingMessageBox boxes;
  const std::string gz = test::GzipBytes("fresh data");
  LoopbackFtpServer server({{"update3.dat", "hdr\r\nE a.gz Dat\\a.dat 7 " + std::to_string(gz.size()) + "\r\n"}, {"a.gz", gz}},
                           "user", "q");
  install.Write("isp0.dat", "home 127.0.0.1 " + std::to_string(server.Port()) + " 5000 user\r\nend\r\n");
  TUpdaterHooks hooks;
  hooks.showChooserModal = [](TForm2& chooser) { chooser.Image1MouseDown(); };
  TForm1 form(hooks);
  form.FormResize();
  ASSERT_TRUE(form.Button1Enabled) << (boxes.shown.empty() ? "" : boxes.shown.back());
  form.StartUpdate();
  EXPECT_EQ(install.Read("dat/a.dat"), "fresh data");  // the folder exists as "dat"
  EXPECT_EQ(install.Read("update2.dat"), "AVWSEN\r\n\r\nDat\\a.dat 7\r\n");
  EXPECT_TRUE(form.Image3Visible);
  Locale_Override(std::nullopt);
}

// A server that stops sending in the middle of a file (or before its first byte) ends the download
// after the stall time-out, without a lost connection reported; the caller's window is asked to
// answer throughout the wait.
// The client's own waits last up to a second (an event it waits for may wake it only then), so a
// stall time-out of two seconds is the shortest that never ends a healthy transfer.
constexpr std::int64_t kTestStallMs = 2000;

TEST(CurlFtp, AStalledDownloadEndsAfterTheStallTimeOut) {
  const std::string file(132, 'f');
  {
    const std::size_t sent = 0;  // the window's test below stalls in the middle of a file
    LoopbackFtpServer server({{"f.bin", file}}, "user", "q");
    server.StallAfter("f.bin", sent);
    auto ftp = FtpClient_Create();
    ftp->settings = {"127.0.0.1", server.Port(), 5000, "user", "q", kTestStallMs};
    bool lost = false;
    int waits = 0;
    ftp->handlers.OnDisconnect = [&] { lost = true; };
    ftp->handlers.OnWaiting = [&] { return ++waits > 0; };
    ftp->Connect();
    std::string got;
    const auto start = Clock::now();
    try {
      ftp->Download("f.bin", [&](std::span<const std::uint8_t> b) {
        got.append(reinterpret_cast<const char*>(b.data()), b.size());
        return true;
      });
      ADD_FAILURE() << "a stalled download succeeded";
    } catch (const FtpError& e) {
      EXPECT_NE(std::string(e.what()).find("no data received"), std::string::npos) << e.what();
    }
    EXPECT_LT(MillisSince(start), kTestStallMs + 2500);
    EXPECT_TRUE(server.Stalling());
    EXPECT_EQ(got.size(), sent);
    EXPECT_FALSE(lost);
    EXPECT_GE(waits, 1);
  }
}

// The update window over a server that stalls: the file is named in a box once the stall time-out
// has passed; and a close of the window during the stalled transfer ends it at once, with no box
// and the local list saved.
TEST(CurlFtp, AStalledUpdateIsNamedOrEndedByTheWindowsClose) {
  Locale_Override(SystemLocale{9, 1});
  for (const bool closeWindow : {false, true}) {
    SCOPED_TRACE(closeWindow);
    ScopedSetting<std::int64_t> stall(GetSettings().updaterStallMs, closeWindow ? 20000 : kTestStallMs);
    test::TempInstall install;
    test::RecordingMessageBox boxes;
    LoopbackFtpServer server({{"update3.dat", "hdr\r\nO a.txt a.txt 1 2\r\nO b.txt b.txt 1 132\r\n"},
                              {"a.txt", "aa"},
                              {"b.txt", std::string(132, 'b')}},
                             "user", "q");
    server.StallAfter("b.txt", 66);
    install.Write("isp0.dat", "home 127.0.0.1 " + std::to_string(server.Port()) + " 5000 user\r\nend\r\n");
    TForm1* window = nullptr;
    TUpdaterHooks hooks;
    hooks.showChooserModal = [](TForm2& chooser) { chooser.Image1MouseDown(); };
    hooks.processMessages = [&] {
      if (closeWindow && window && server.Stalling()) window->AskExit();
    };
    TForm1 form(hooks);
    window = &form;
    form.FormResize();
    ASSERT_TRUE(form.Button1Enabled) << (boxes.shown.empty() ? "" : boxes.shown.back());
    const auto start = Clock::now();
    form.StartUpdate();
    // A close is answered within about a second.
    EXPECT_LT(MillisSince(start), closeWindow ? 3000 : kTestStallMs + 2500);
    EXPECT_TRUE(server.Stalling());
    EXPECT_EQ(install.Read("a.txt"), "aa");
    EXPECT_FALSE(install.Exists("b.txt"));
    if (closeWindow) {
      EXPECT_TRUE(form.Closed);
      EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front();
      EXPECT_EQ(install.Read("update2.dat"), "AVWSEN\r\n\r\na.txt 1\r\n");
    } else {
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_NE(boxes.shown[0].find("b.txt"), std::string::npos) << boxes.shown[0];
      EXPECT_NE(boxes.shown[0].find("no data received"), std::string::npos) << boxes.shown[0];
    }
    // Nothing half-written is left beside the files.
    for (const auto& entry : std::filesystem::directory_iterator(install.Root()))
      EXPECT_EQ(entry.path().filename().string().find(".part-"), std::string::npos) << entry.path();
  }
  Locale_Override(std::nullopt);
}

// A server list longer than the list cap is refused with a box that says so, before it is read.
TEST(CurlFtp, AnOverlongUpdateListIsRefusedWithABox) {
  Locale_Override(SystemLocale{9, 1});
  ScopedSetting<std::int64_t> cap(GetSettings().updaterMaxListBytes, 4096);
  test::TempInstall install;
  test::RecordingMessageBox boxes;
  LoopbackFtpServer server({{"update3.dat", "hdr\r\n" + std::string(300000, '\n')}}, "user", "q");
  install.Write("isp0.dat", "home 127.0.0.1 " + std::to_string(server.Port()) + " 5000 user\r\nend\r\n");
  TUpdaterHooks hooks;
  hooks.showChooserModal = [](TForm2& chooser) { chooser.Image1MouseDown(); };
  TForm1 form(hooks);
  form.FormResize();
  EXPECT_FALSE(form.Button1Enabled);
  EXPECT_FALSE(form.HasLocalList());
  EXPECT_EQ(boxes.shown, (std::vector<std::string>{"update3.dat is longer than 4096 bytes"}));
  EXPECT_FALSE(install.Exists("update3.dat"));
  Locale_Override(std::nullopt);
}

}  // namespace
}  // namespace qel::patchwell
