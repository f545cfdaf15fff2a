#pragma once
// The update window: its state and controls as the drawing code shows them, the update run (the
// chooser, the FTP servers in order, the server's list compared with the local one), the
// start-update action that installs the to-do lines, the exit question and the start of the
// client. Drawing and input live in update_window.h; this class does not touch the screen.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ftp_client.h"
#include "updater/form2.h"
#include "updater/update_lists.h"

namespace qel {
class InstallFolders;
class InstallTempFile;
}

namespace qel::patchwell {

struct TUpdLabel {
  std::string caption;  // as shown (GB2312 on a converting locale)
  bool visible = true;
  int left = 0;
  int top = 0;
  int fontHeight = 15;
};

struct TUpdGauge {
  bool visible = true;
  std::int64_t maxValue = 100;
  std::int64_t progress = 0;
};

// What the window needs from around it; tests replace each part.
struct TUpdaterHooks {
  // A fresh FTP client for each server attempt (the libcurl client by default).
  std::function<std::unique_ptr<FtpClient>()> makeFtp;
  // Lets pending window messages run (drawing, presses of Exit).
  std::function<void()> processMessages;
  // Brings the window's picture up to date during a transfer (no events run).
  std::function<void()> repaint;
  // Shows the chooser modally until it closes.
  std::function<void(TForm2&)> showChooserModal;
  // Starts a program at an exact path (Process_Start by default).
  std::function<bool(const std::string&, const std::vector<std::string>&)> startProgram;
  // A whole number from 0 to n - 1 (0 when n <= 0); by default a generator seeded from the clock.
  std::function<int(int)> random;
  // Width in pixels of a text of a font height (bytes x height / 2 by default).
  std::function<int(std::string_view, int)> textWidth;
};

class TForm1 {
 public:
  // The window's outer and client sizes, and the controls' places.
  static constexpr int kWidth = 628, kHeight = 479;
  static constexpr int kClientWidth = 620, kClientHeight = 450;
  struct Place {
    int left, top, width, height;
    bool Contains(int x, int y) const { return x >= left && x < left + width && y >= top && y < top + height; }
  };
  static constexpr Place kImage2{80, 377, 90, 26};
  static constexpr Place kImage3{248, 377, 129, 26};
  static constexpr Place kImage4{448, 377, 90, 26};
  static constexpr Place kGauge1{34, 323, 545, 24};
  static constexpr Place kListBox1{41, 92, 211, 187};
  static constexpr Place kListBox2{369, 92, 211, 187};
  // Once connected the FTP time-out is this many milliseconds.
  static constexpr std::int64_t kConnectedTimeOut = 50000000;

  explicit TForm1(TUpdaterHooks hooks = {});
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Window creation: sizes, language, captions; the skin picture names are set by suffix. The
  // drawing code loads them and calls SkinLoaded(false) when one cannot be loaded, which keeps the
  // run from ever starting.
  void FormCreate();
  void SkinLoaded(bool ok);
  // The chooser, made with the window.
  TForm2& Chooser() { return *form2_; }

  static std::string Field(int k, std::string_view line) { return Update_Field(k, line); }
  std::string LanguageCode() const { return languageCode_; }
  // The language code for a locale (primary language, sublanguage).
  static std::string LanguageCodeFor(int primary, int sub);
  // A stored (Big5) text as this language shows it.
  std::string Shown(std::string_view big5) const;
  // A shown text as the platform's own boxes and the Big5 text renderer take it: the platform
  // shows Big5, so a converted text goes back through Big5_FromGB (characters without a
  // counterpart stay two spaces, as they would on a converting system).
  std::string ForPlatform(const std::string& shown) const;
  // The files-left text for a number of names.
  std::string FilesLeftText(std::size_t count) const;

  // Window events.
  void FormResize();           // the first one performs the update run
  void Run();                  // the update run
  bool ConnectNextServer(std::vector<std::string>& ordered, int& i);  // false when the user quit
  bool IsListed(std::string_view name) const;
  void BuildUpdateList();
  void StartUpdate();          // Button1
  // What became of a line: installed and recorded; not installed (a short transfer, a refused
  // name: the old file stays and the next run offers it again); or failed, said in a box, and
  // left among the files to update (a compressed file that does not decompress whole).
  enum class LineResult { kInstalled, kNotInstalled, kFailed };
  LineResult InstallLine(const std::string& line);
  void ImageMouseDown(int x, int y);
  void ImageMouseUp(int x, int y);
  void StartGame();            // Image3
  void AskExit();              // Image4 / Button4
  void FormClose();

  // Controls and state, read by the drawing code and the tests.
  TUpdLabel Label1, Label2, Label3, Label4;
  TUpdGauge Gauge1;
  std::vector<std::string> ListBox1, ListBox2;
  std::string StatusBar1;
  bool Button1Enabled = false;
  bool Image3Visible = false;
  // The skin pictures: normal and pressed names of Image2..4 and their current picture.
  std::string Image1Picture;
  std::string ButtonPicture[3][2];
  bool ButtonPressed[3] = {false, false, false};
  bool RunPending = false;
  bool Connected = false;
  bool QuitAsked = false;
  bool ProgressDisplay = false;
  bool Closed = false;
  int Left = 0, Top = 0;

  bool HasLocalList() const { return localLoaded_; }
  const std::vector<std::string>& LocalList() const { return localLines_; }
  const std::vector<std::string>& TodoList() const { return todo_; }
  FtpClient* Ftp() { return ftp_.get(); }

 private:
  void NewFtp();
  void Centre(TUpdLabel& label, int width);
  void ShowConnectionLost();
  // The real path for a name of a list line with its folders made (noted in folders, which remove
  // them again unless kept); nothing (and the refusal shown) for a name that would leave the
  // folder or replace the updater.
  std::optional<std::string> InstallTarget(const std::string& name, InstallFolders& folders);
  // Downloads a server file into a temporary file; the bytes received. A failure names the file;
  // a file longer than maxBytes (when not negative) fails with a text saying so.
  std::int64_t DownloadInto(const std::string& serverName, InstallTempFile& out, std::int64_t maxBytes = -1);
  void SaveLocalList();
  void RecordEntry(int updateLine, const std::string& localName, const std::string& version);

  TUpdaterHooks hooks_;
  std::unique_ptr<TForm2> form2_;
  std::unique_ptr<FtpClient> ftp_;
  std::string languageCode_ = "n";
  std::string suffix_ = "c";
  std::vector<std::string> listing_;
  std::vector<std::string> localLines_, serverLines_, todo_;
  bool localLoaded_ = false;
  bool installing_ = false;
};

}  // namespace qel::patchwell
