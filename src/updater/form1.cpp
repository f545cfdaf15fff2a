#include "updater/form1.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <random>

#include "charset/cv_code.h"
#include "common/settings.h"
#include "platform/install_files.h"
#include "platform/locale.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "updater/install.h"

namespace qel::patchwell {

namespace {

// Texts of the window, English and Chinese (Big5).
struct UpdTexts {
  const char* english;
  const char* chinese;
};
constexpr UpdTexts kToUpdate{"files to be updated     ",
                             "\xBB\xDD\xAD" "n\xA7\xF3\xB7s\xAA\xBA\xB5{\xA6\xA1     "};  // 需要更新的程式
constexpr UpdTexts kUpdated{"files updated     ",
                            "\xA4w\xA7\xB9\xA6\xA8\xA7\xF3\xB7s\xAA\xBA\xB5{\xA6\xA1     "};  // 已完成更新的程式
constexpr UpdTexts kConnecting{"connecting...", "\xB3s\xBDu\xA4\xA4..."};  // 連線中...
constexpr UpdTexts kDisconnected{"Disconnected", "\xB3s\xBDu\xA4\xA4\xC2_"};  // 連線中斷
constexpr UpdTexts kNothing{"No files updateing needed",
                            "\xA5\xD8\xAB" "e\xA8S\xA6\xB3\xBB\xDD\xAD" "n\xA7\xF3\xB7s\xAA\xBA\xC0\xC9\xAE\xD7"};  // 目前沒有需要更新的檔案
constexpr UpdTexts kExitQuestion{"Are you sure to exit ?",
                                 "\xA7" "A\xBDT\xA9w\xAD" "n\xC2\xF7\xB6}\xB6\xDC?"};  // 你確定要離開嗎?
constexpr const char* kFilesLeftBefore = "\xC1\xD9\xA6\xB3";  // 還有
constexpr const char* kFilesLeftAfter = "\xAD\xD3\xC0\xC9\xAE\xD7\xBB\xDD\xAD" "n\xA7\xF3\xB7s";  // 個檔案需要更新

const char* kFailureTexts[] = {"ChangeDir",     "MakeDir",         "Delete",   "RemoveDir", "List",
                               "Rename",        "UploadRestore",   "DownloadRestore", "Download", "Upload",
                               "UploadAppend",  "ReInit",          "Allocate", "NList",     "DoCommand"};

std::string OperationText(int operation, const char* what) {
  if (operation < 0 || operation >= static_cast<int>(std::size(kFailureTexts))) return what;
  return std::string(kFailureTexts[operation]) + " " + what;
}

}  // namespace

TForm1::TForm1(TUpdaterHooks hooks) : hooks_(std::move(hooks)) {
  if (!hooks_.makeFtp) hooks_.makeFtp = [] { return FtpClient_Create(); };
  if (!hooks_.processMessages) hooks_.processMessages = [] {};
  if (!hooks_.repaint) hooks_.repaint = [] {};
  if (!hooks_.startProgram) hooks_.startProgram = [](const std::string& p, const std::vector<std::string>& a) {
    return Process_Start(p, a);
  };
  if (!hooks_.random) {
    auto gen = std::make_shared<std::mt19937>(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    hooks_.random = [gen](int n) {
      return n <= 0 ? 0 : static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(*gen));
    };
  }
  if (!hooks_.textWidth) hooks_.textWidth = [](std::string_view text, int height) {
    return static_cast<int>(text.size()) * height / 2;
  };
  FormCreate();
}

TForm1::~TForm1() = default;

std::string TForm1::LanguageCodeFor(int primary, int sub) {
  if (primary != 4) return "n";
  return sub == 1 ? "t" : "s";
}

std::string TForm1::Shown(std::string_view big5) const {
  return languageCode_ == "s" ? Big5_ToGB(std::string(big5)) : std::string(big5);
}

std::string TForm1::ForPlatform(const std::string& shown) const {
  // The message box shows the system's text: the window's Big5 again, converted as the system wants.
  return Big5_ForSystem(languageCode_ == "s" ? Big5_FromGB(shown) : shown);
}

std::string TForm1::FilesLeftText(std::size_t count) const {
  if (languageCode_ == "n")
    return std::to_string(count) + (count == 1 ? "file remain to be updated" : "files remain to be updated");
  return Shown(std::string(kFilesLeftBefore) + std::to_string(count) + kFilesLeftAfter);
}

void TForm1::Centre(TUpdLabel& label, int width) {
  label.left = (width - hooks_.textWidth(label.caption, label.fontHeight)) / 2;
}

void TForm1::FormCreate() {
  RunPending = false;
  ProgressDisplay = false;
  Label4 = {"0% ", true, 0, 328, 15};
  Centre(Label4, kClientWidth);
  Left = 0;
  Top = 0;
  const SystemLocale locale = Locale_System();
  languageCode_ = LanguageCodeFor(locale.primary, locale.sub);
  suffix_ = languageCode_ == "s" ? "s" : "c";
  const bool english = languageCode_ == "n";
  Label1 = {Shown(english ? kToUpdate.english : kToUpdate.chinese), false, 88, 72, 15};
  Label2 = {Shown(english ? kUpdated.english : kUpdated.chinese), false, 432, 72, 15};
  Image1Picture = "upimg\\0" + suffix_ + ".jpg";
  for (int b = 0; b < 3; ++b) {
    ButtonPicture[b][0] = "upimg\\" + std::to_string(b + 1) + "-1" + suffix_ + ".jpg";
    ButtonPicture[b][1] = "upimg\\" + std::to_string(b + 1) + "-2" + suffix_ + ".jpg";
  }
  Image3Visible = false;
  Button1Enabled = false;
  Gauge1 = {};
  Label3 = {"", false, 0, 290, 23};
  Centre(Label3, kWidth);
  form2_ = std::make_unique<TForm2>(languageCode_);
  RunPending = true;
}

void TForm1::SkinLoaded(bool ok) {
  if (!ok) RunPending = false;
}

void TForm1::FormResize() {
  if (!RunPending) return;
  RunPending = false;
  Run();
}

void TForm1::NewFtp() {
  ftp_.reset();
  Connected = false;
  hooks_.processMessages();
  ftp_ = hooks_.makeFtp();
  FtpHandlers& h = ftp_->handlers;
  h.OnConnect = [this] { Connected = true; StatusBar1 = "Connected"; };
  h.OnConnectionFailed = [this] { Connected = false; };
  h.OnDisconnect = [this] {
    Connected = false;
    MessageBox_Show(ForPlatform(Shown(languageCode_ == "n" ? kDisconnected.english : kDisconnected.chinese)));
    StatusBar1 = "Disconnected";
  };
  h.OnHostResolved = [this] { StatusBar1 = "Host resolved"; };
  h.OnInvalidHost = [] { MessageBox_Show("Invalid Host"); };
  h.OnError = [](int number, const std::string& text) {
    MessageBox_Show("Error " + std::to_string(number) + ": " + text);
  };
  h.OnFailure = [this](int operation) { StatusBar1 = OperationText(operation, "failure"); };
  h.OnUnSupportedFunction = [](int operation) { MessageBox_Show(OperationText(operation, "unsupported")); };
  h.OnTransactionStart = [this] {
    Gauge1.maxValue = ftp_->BytesTotal();
    Gauge1.progress = 0;
    StatusBar1 = "Beginning Data Transfer";
  };
  h.OnTransactionStop = [this] { StatusBar1 = "Data Transfer Complete"; };
  h.OnPacketRecvd = [this] {
    if (!ProgressDisplay) return;
    Gauge1.progress = ftp_->BytesRecvd();
    Label4.caption = std::to_string(ftp_->BytesRecvd()) + " of " + std::to_string(ftp_->BytesTotal()) + " ";
    Centre(Label4, kWidth);
    hooks_.repaint();
  };
  h.OnListItem = [this](const std::string& name) { listing_.push_back(name); };
  // While an operation waits or transfers the window's messages run, so that its close request
  // is answered; a closed window ends the operation.
  h.OnWaiting = [this] {
    if (!Closed) hooks_.processMessages();
    return !Closed;
  };
}

bool TForm1::ConnectNextServer(std::vector<std::string>& ordered, int& i) {
  do {
    NewFtp();
    ++i;
    if (i < 0 || i >= static_cast<int>(ordered.size()) || ordered[static_cast<std::size_t>(i)] == "end") {
      // The ordered list has run out: no server is left to try.
      Connected = false;
      return true;
    }
    const std::string& line = ordered[static_cast<std::size_t>(i)];
    ftp_->settings.Host = Field(2, line);
    ftp_->settings.Port = static_cast<int>(Update_StrToInt(Field(3, line)));
    ftp_->settings.TimeOut = Update_StrToInt(Field(4, line));
    ftp_->settings.UserID = Field(5, line);
    ftp_->settings.Password = GetSettings().updaterFtpPassword;
    ftp_->settings.StallTimeOut = GetSettings().updaterStallMs;
    Label3.visible = true;
    StatusBar1 = "Connected Server" + std::to_string(i);
    if (QuitAsked || Closed) return false;
    hooks_.repaint();  // the connecting text shows while the attempt blocks
    try {
      ftp_->Connect();
    } catch (const std::exception&) {
    }
  } while (!Connected && !(static_cast<std::size_t>(i) + 1 >= ordered.size() ||
                           ordered[static_cast<std::size_t>(i) + 1] == "end"));
  return true;
}

bool TForm1::IsListed(std::string_view name) const {
  for (const auto& item : listing_)
    if (Update_SameName(item, name)) return true;
  return false;
}

void TForm1::ShowConnectionLost() {
  Label3.caption = Shown(languageCode_ == "n" ? kDisconnected.english : kDisconnected.chinese);
  Label3.visible = true;
  Centre(Label3, kWidth);
  MessageBox_Show(ForPlatform(Label3.caption));
}

void TForm1::Run() {
  try {
    // 1. The chooser.
    if (hooks_.showChooserModal) hooks_.showChooserModal(*form2_);
    const int s = form2_->ItemIndex;
    if (Closed) return;
    // 2. The servers in order: the chosen one, the rest shuffled, "end" last. Without a server
    // to try the run says so and ends; the connection has not been lost, it was never tried.
    if (!File_Exists("isp0.dat")) {
      MessageBox_Show("Cannot open file isp0.dat");
      return;
    }
    std::vector<std::string> work = Update_LoadLines("isp0.dat");
    if (std::none_of(work.begin(), work.end(), [](const std::string& l) { return !l.empty() && l != "end"; })) {
      MessageBox_Show("isp0.dat lists no update server");
      return;
    }
    std::vector<std::string> ordered;
    const int otherIndex = static_cast<int>(form2_->ListBox1.size()) - 1;
    if (s >= 0 && s != otherIndex && s < static_cast<int>(work.size()) &&
        s < static_cast<int>(form2_->ListBox2.size())) {
      ordered.push_back(form2_->ListBox2[static_cast<std::size_t>(s)]);
      work.erase(work.begin() + s);
    }
    const std::size_t draws = work.size();
    for (std::size_t k = 0; k < draws; ++k) {
      const int count = static_cast<int>(work.size());
      int r = hooks_.random(count - 1);
      if (r < 0 || r >= count) r = 0;
      ordered.push_back(work[static_cast<std::size_t>(r)]);
      work.erase(work.begin() + r);
    }
    // 3. Connecting.
    Label3.caption = Shown(languageCode_ == "n" ? kConnecting.english : kConnecting.chinese);
    Centre(Label3, kWidth);
    // 4. The first server that takes the login.
    int i = -1;
    if (!ConnectNextServer(ordered, i)) return;
    // 5.
    if (!Connected) {
      ShowConnectionLost();
      return;
    }
    ftp_->settings.TimeOut = kConnectedTimeOut;
    // 6. A server that does not offer the list is left for the next one.
    listing_.clear();
    try {
      ftp_->NList();
    } catch (const std::exception&) {
    }
    while (!IsListed("update3.dat")) {
      if (!ConnectNextServer(ordered, i)) return;
      listing_.clear();
      if (!Connected) break;  // no server left
      try {
        ftp_->NList();
      } catch (const std::exception&) {
      }
      Connected = IsListed("update3.dat");
    }
    // 7.
    ordered.clear();
    if (Connected) ftp_->settings.TimeOut = kConnectedTimeOut;
    // 8.
    if (Connected) {
      InstallFolders folders;
      const auto list = InstallTarget("update3.dat", folders);
      if (!list) return;  // never compare with a list other than the one just fetched
      InstallTempFile out(*list);
      DownloadInto("update3.dat", out, GetSettings().updaterMaxListBytes);
      if (!out.Commit()) throw std::runtime_error("Cannot write file update3.dat");
      folders.Keep();
      ProgressDisplay = true;
      Gauge1.progress = 0;
      Label4.caption = "0%";
      Centre(Label4, kWidth);
      if (!File_Exists("update2.dat")) Update_SaveLines("update2.dat", {std::string(kLocalListHeader)});
      BuildUpdateList();
      Label3.caption = FilesLeftText(ListBox1.size());
      Label3.top = 290;
      Centre(Label3, kWidth);
      if (!ListBox1.empty()) {
        Button1Enabled = true;
      } else {
        Button1Enabled = false;
        Label3.visible = true;
        Label3.caption = Shown(languageCode_ == "n" ? kNothing.english : kNothing.chinese);
        Centre(Label3, kWidth);
        Image3Visible = true;
      }
    }
    // 9.
    if (!Connected) ShowConnectionLost();
  } catch (const std::exception& e) {
    // A transfer ended by the window's close is no failure to tell.
    if (!Closed) MessageBox_Show(e.what());
  }
}

void TForm1::BuildUpdateList() {
  serverLines_ = Update_LoadLines("update3.dat");
  localLines_ = Update_LoadLines("update2.dat");
  localLoaded_ = true;
  todo_.clear();
  ListBox1.clear();
  Update_BuildList(serverLines_, localLines_, todo_, ListBox1);
}

std::optional<std::string> TForm1::InstallTarget(const std::string& name, InstallFolders& folders) {
  auto real = Install_ResolvePath(name);
  if (!real || Install_TargetKind(*real) == InstallTargetKind::Refused) {
    MessageBox_Show("Refused file name: " + name);
    return std::nullopt;
  }
  folders.MakeFor(*real);
  return real;
}

std::int64_t TForm1::DownloadInto(const std::string& serverName, InstallTempFile& out, std::int64_t maxBytes) {
  if (!out.IsOpen()) throw std::runtime_error("Cannot create a file for " + serverName);
  bool tooLong = false;
  try {
    ftp_->Download(serverName, [&](std::span<const std::uint8_t> bytes) {
      if (maxBytes >= 0 && out.Written() + static_cast<std::int64_t>(bytes.size()) > maxBytes) {
        tooLong = true;
        return false;
      }
      return out.Write(bytes);
    });
  } catch (const FtpError& e) {
    if (tooLong) throw std::runtime_error(serverName + " is longer than " + std::to_string(maxBytes) + " bytes");
    throw FtpError(e.Number(), serverName + ": " + e.what());
  }
  return ftp_->BytesTotal();
}

void TForm1::RecordEntry(int updateLine, const std::string& localName, const std::string& version) {
  const std::string entry = localName + " " + version;
  if (updateLine > 0) {
    if (updateLine >= static_cast<int>(localLines_.size())) throw RangeError("local list line out of range");
    localLines_[static_cast<std::size_t>(updateLine)] = entry;
  } else {
    localLines_.push_back(entry);
  }
}

TForm1::LineResult TForm1::InstallLine(const std::string& line) {
  int first = 1;
  int updateLine = 0;
  if (Field(1, line) == "U") {
    updateLine = static_cast<int>(Update_StrToInt(Field(2, line)));
    if (updateLine <= 0) throw RangeError("local list line out of range");
    first = 3;
  }
  const std::string kind = Field(first, line);
  const std::string serverName = Field(first + 1, line);
  const std::string localName = Field(first + 2, line);
  const std::string version = Field(first + 3, line);
  if (kind != "E" && kind != "O" && kind != "C") return LineResult::kNotInstalled;
  const std::int64_t size = Update_StrToInt(Field(first + 4, line));
  if (size < 0) return LineResult::kNotInstalled;  // no transfer can match it
  // The folders made for the line's files go again unless the line is installed: a line that
  // fails (a file that cannot be made, a short transfer, an error) leaves no empty folders.
  InstallFolders localFolders;
  const auto local = InstallTarget(localName, localFolders);
  if (!local) return LineResult::kNotInstalled;
  // An installed program is replaced as a program.
  const bool program = Install_TargetKind(*local) == InstallTargetKind::Program;
  if (kind == "O") {
    InstallTempFile out(*local);
    if (program) out.MakeExecutable();
    if (DownloadInto(serverName, out) != size) return LineResult::kNotInstalled;  // the old file stays
    if (!out.Commit()) throw std::runtime_error("Cannot write file " + localName);
    localFolders.Keep();
    RecordEntry(updateLine, localName, version);
    return LineResult::kInstalled;
  }
  // "E" and "C": the compressed file is downloaded under its server name, into a temporary file
  // that replaces nothing and goes once the line is done. Only a download of the announced size
  // that decompresses whole reaches the local name, so a server name equal to the local name
  // ends as the decompressed file.
  // The compressed file's own folders hold nothing once the line is done: they go in any case.
  InstallFolders packedFolders;
  const auto packed = InstallTarget(serverName, packedFolders);
  if (!packed) return LineResult::kNotInstalled;
  InstallTempFile download(*packed);
  if (DownloadInto(serverName, download) != size) return LineResult::kNotInstalled;
  // A compressed file of the right size that does not decompress whole is a failure to tell, not
  // a file updated: the next run tries it again.
  const auto undecompressed = [&](const InstallTempFile& out) {
    // A temporary file that could not be made, or a write that failed, is the local side's fault.
    const bool localFault = !out.IsOpen() || out.WriteFailed();
    MessageBox_Show(localFault ? "Cannot write file " + localName : "Cannot decompress file " + serverName);
    return LineResult::kFailed;
  };
  if (kind == "E") {
    InstallTempFile out(*local);
    if (program) out.MakeExecutable();
    if (!Gzip_Decompress(download.Path(), out)) return undecompressed(out);
    if (!out.Commit()) throw std::runtime_error("Cannot write file " + localName);
  } else {
    // The bundle lives only while it is unpacked.
    InstallTempFile bundle(*local);
    if (!Gzip_Decompress(download.Path(), bundle)) return undecompressed(bundle);
    Bundle_Unpack(bundle.Path());
  }
  localFolders.Keep();
  RecordEntry(updateLine, localName, version);
  return LineResult::kInstalled;
}

void TForm1::SaveLocalList() {
  if (localLoaded_) Update_SaveLines("update2.dat", localLines_);
}

void TForm1::StartUpdate() {
  if (!Connected || !Button1Enabled || installing_) return;
  Button1Enabled = false;
  installing_ = true;
  Gauge1.visible = true;
  Label3.visible = true;
  try {
    const std::size_t count = todo_.size();
    // The names of failed lines stay first in ListBox1, still to be updated.
    std::size_t failed = 0;
    for (std::size_t k = 0; k < count; ++k) {
      hooks_.processMessages();
      if (Closed) return;
      // A copy: closing the window while the line's file arrives drops the list.
      const std::string line = todo_[k];
      const LineResult result = InstallLine(line);
      if (ListBox1.size() > failed) {
        const auto name = ListBox1.begin() + static_cast<std::ptrdiff_t>(failed);
        if (result == LineResult::kFailed) {
          ++failed;
        } else {
          ListBox2.push_back(*name);
          ListBox1.erase(name);
        }
      }
      Label3.caption = FilesLeftText(ListBox1.size());
      Label3.top = 290;
      Centre(Label3, kWidth);
      if (k + 1 == count) Image3Visible = true;
    }
    SaveLocalList();
  } catch (const std::exception& e) {
    if (!Closed) MessageBox_Show(e.what());
  }
  installing_ = false;
}

void TForm1::ImageMouseDown(int x, int y) {
  const Place places[3] = {kImage2, kImage3, kImage4};
  for (int b = 0; b < 3; ++b) {
    if (b == 1 && !Image3Visible) continue;
    if (places[b].Contains(x, y)) ButtonPressed[b] = true;
  }
}

void TForm1::ImageMouseUp(int x, int y) {
  const bool wasPressed[3] = {ButtonPressed[0], ButtonPressed[1], ButtonPressed[2]};
  for (bool& p : ButtonPressed) p = false;
  if (wasPressed[0] && kImage2.Contains(x, y)) {
    if (Button1Enabled) StartUpdate();
  } else if (wasPressed[1] && Image3Visible && kImage3.Contains(x, y)) {
    StartGame();
  } else if (wasPressed[2] && kImage4.Contains(x, y)) {
    AskExit();
  }
}

void TForm1::StartGame() {
  hooks_.startProgram(Path_ProgramFolder() + "corvane", {"1"});
  FormClose();
}

void TForm1::AskExit() {
  const std::string question = Shown(languageCode_ == "n" ? kExitQuestion.english : kExitQuestion.chinese);
  if (!MessageBox_Choose(ForPlatform(question), "", "Yes", "No")) return;
  Label3.caption = "please wait...";
  Label3.visible = true;
  Centre(Label3, kWidth);
  QuitAsked = true;
  FormClose();
}

void TForm1::FormClose() {
  if (localLoaded_) {
    SaveLocalList();
    localLines_.clear();
    serverLines_.clear();
    todo_.clear();
    localLoaded_ = false;
  }
  Closed = true;
}

}  // namespace qel::patchwell
