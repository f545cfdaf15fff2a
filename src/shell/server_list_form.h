#pragma once
// The server list window, the first window of the login stage: the game servers of "server.ini"
// in up to eight groups of ten visible lines, a load lamp beside every server from the status
// client, the last choice of "dat\server.dat", and OK, which hands over to the login window.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/j_commute.h"
#include "shell/server_files.h"
#include "ui/form.h"

namespace qel {

template <typename T>
struct FormPutBack;
class Twb_DoCloseButton;
class Tcs_AddButton;
class Twb_ScrollButton;

class Tcs_ServerListForm : public Twb_Form {
 public:
  static constexpr int kGroups = TServerGroups::kGroups;
  static constexpr int kVisibleRows = 10;
  static constexpr int kNameBytes = 16;
  static constexpr int kRowHeight = 19;
  static constexpr int kByteWidth = 8;
  static constexpr int kTrackLength = 160;
  static constexpr int kNoState = -1;

  Tcs_ServerListForm();
  ~Tcs_ServerListForm() override;

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;

  // The chosen server's address; empty while nothing is chosen.
  std::string GetChosenAddress() const;
  void OKClick();
  void ExitClick();

  void LoadServerIni();
  void LoadLastChoice();
  void SaveLastChoice() const;
  void TakeServerStates();
  void ScrollUp(int group);
  void ScrollDown(int group);
  void PlaceThumb(int group);
  void ThumbMoved(int group);

  // Screen geometry of a group's column and row.
  static int GroupDx(int group) { return 170 * ((group - 1) / 2); }
  static int GroupDy(int group) { return 237 * ((group - 1) % 2); }
  static int TrackStart(int group) { return 119 + GroupDy(group); }

  // Index 1..8 (entry 0 unused).
  TServerGroups Servers;
  std::array<std::vector<int>, kGroups + 1> States;  // kNoState where no status names the server
  std::array<int, kGroups + 1> ServerCount{};
  std::array<int, kGroups + 1> TopRow{};
  int SelectedRow = -1;
  int SelectedGroup = 0;
  std::array<TWarnList, Twb_JCommute::kEntryCount> WarnCopy{};
  bool HaveWarnCopy = false;

  Twb_DoCloseButton* OkButton = nullptr;
  Twb_DoCloseButton* ExitButton = nullptr;
  std::array<Tcs_AddButton*, kGroups + 1> UpButtons{};
  std::array<Tcs_AddButton*, kGroups + 1> DownButtons{};
  std::array<Twb_ScrollButton*, kGroups + 1> Thumbs{};

  int BackgroundPic = -1;
  std::array<int, 3> PatchPics{-1, -1, -1};
  std::array<int, 4> LampPics{-1, -1, -1, -1};  // state 1..3; entry 0 unused

 private:
  template <typename>
  friend struct FormPutBack;
  bool GroupScrolls(int group) const { return ServerCount[static_cast<std::size_t>(group)] > kVisibleRows; }
  // The rectangle of visible line n of a group's names for a shown name of `bytes` bytes.
  static Twb_Rect NameRect(int group, int line, int bytes);
  std::string ShownName(int group, int k) const;
  bool simplified_ = false;
};

// The server list window while the login stage lives; null otherwise.
inline Tcs_ServerListForm* g_ServerListForm = nullptr;

}  // namespace qel
