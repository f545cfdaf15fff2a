#pragma once
// The command holder: every shortcut button, panel button and hot key hands a command code here.
// A code names one thing the player can do (kind x 100 + index: emotes, system commands, panel
// commands, war-steed skills and commands, attack and level skills, job skills, synthesis,
// special actions, the side panels, own actions, spells, techniques); RunCommand carries it out
// or tells the player why not. The holder is a window that is never registered nor shown: only
// its tables and operations are used.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/mobile_form.h"

namespace qel {

class Tk_ShortForm : public Tk_MobileForm {
 public:
  static constexpr int kFirstPanelCommand = 900;
  // The map where every command but the full-view switch is ignored.
  static constexpr int kQuietMap = 4711;
  static constexpr int kPrisonMap = 4617;

  Tk_ShortForm();

  // Runs a command code. Refusals go to the prompt line or the notice box; nothing is reported to
  // the caller. Codes without an entry do nothing.
  virtual void RunCommand(int code);
  // Draws the hint box of a code at a mouse point (the code's name, or a war-steed code's cost).
  virtual void DrawShortcutHint(int code, int x, int y) const;

  // The picture of a command: with variant -1 the code kind x 100 + index (shortcut buttons);
  // otherwise the button at an index of a panel family's page (2 the system panel, 6 the skills
  // page). -1 when there is none.
  int GetCommandPic(int kind, int variant, int index);
  // The hint of a panel button, tab label or tab button; empty when it has none.
  std::string GetPanelHint(int family, int variant, int index) const;
  // Reloads the six panel pictures with the current skin suffix.
  void RefreshPanelPics();
  // The skill picture list: one picture per entry of the own skill-code list (game entry and
  // whenever the skills change).
  void RebuildSkillPics();
  // The command count: how many of the special commands (role flags 1 to 7) the own character
  // owns in a row.
  void CountCommands();
  // Both, when the own character asked for a refresh of the shortcut pictures; the shortcut bars
  // then show their pages again. Runs once a frame.
  void ServeShortcutRefresh();

  std::vector<int> SkillPics;
  int CommandCount = 0;
  // The command of the system panel's button at an index of a page; the full page-2 row belongs
  // to level 5 and above and to staff. -1 for a button without a command.
  static int SystemPanelCommand(int page, int index, bool fullRow);

 protected:
  // The job's special skill (701), the travel and combat spells and the advanced job skill
  // (971..977).
  virtual void RunJobCommand(int code);

 public:
  // The target steps armed by 701 and 975: each runs once with the object the next click picked
  // (null when there is none).
  void OnJobSkillTarget(TObject* picked);
  void OnAdvancedSkillTarget(TObject* picked);

 private:
  template <typename>
  friend struct FormPutBack;
  void RunSystemCommand(int code);
  void RunPanelCommand(int code);
  void OpenOptions(int code);
  void OpenShop();
  void RunSynthesis(int code);
  void RunJobSkill();
  void RunAdvancedSkill();
  void RunSpecialAction(int code);
  int CodePicture(int code);
  // The picture id of a name, resolved once.
  int PictureId(const std::string& name);

  std::map<std::string, int> pictures_;
  std::array<int, 6> panelPics_{-1, -1, -1, -1, -1, -1};
};

// Whether the karma rule of requiem and revive refuses another player: the own karma class 1..7
// against the other player's karma level.
bool KarmaRefuses(int ownClass, int otherLevel);

// The command holder of the game stage; null outside it.
inline Tk_ShortForm* g_ShortForm = nullptr;

}  // namespace qel
