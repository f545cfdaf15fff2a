#pragma once
// The militia information window: the names of the own militia's leader and office holders as the
// server sends them, with four tabs at the bottom (information, rules, cautions, reward and
// punishment notices) whose last three open the rules window for reading, and a help button that
// tells what each office may do. The command panel asks for it; it may be read anywhere.
#include <array>
#include <string>
#include <string_view>

#include "ui/mobile_form.h"

namespace qel {

class Ti_AnimButton;
class Ti_StaticText;
class Twb_FixedLabel;

class Ti_MilitiaInfoForm : public Tk_MobileForm {
 public:
  static constexpr int kWidth = 662, kHeight = 462;
  static constexpr int kOffices = 11;

  Ti_MilitiaInfoForm();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  void SetMilitiaName(const std::string& text);
  // Code 12 sub-code 19 kind 1: records of a length byte, the name and a rank code. The office
  // labels empty first; the leader's keeps its name until a record of rank 1 comes. A record cut
  // after its name ends the reading.
  void LoadInfo(std::string_view payload);
  // Tab 0 stays here; tabs 1..3 open the rules, cautions or notices for reading.
  void ShowTab(int tag);
  void ShowHelp();
  // The close button: the command panel's militia commands may run again.
  void CloseClick();

  // The label of a rank code 1..12 (1 the leader's), null for other codes.
  Ti_StaticText* LabelOfRank(int rank) const;

  std::array<Ti_AnimButton*, 4> Tabs{};
  Ti_StaticText* LeaderLabel = nullptr;
  std::array<Ti_StaticText*, kOffices> OfficeLabels{};
  Ti_AnimButton* CloseButton = nullptr;
  Ti_AnimButton* HelpButton = nullptr;
  Twb_FixedLabel* NameLabel = nullptr;
  Twb_FixedLabel* TitleLabel = nullptr;

 private:
  void LoadPictures();
  int backPic_ = -1, fieldPic_ = -1, namePic_ = -1, headPic_ = -1, headSkin_ = -1;
  std::array<int, 5> titlePics_{};
};

// Null outside the game stage.
inline Ti_MilitiaInfoForm* g_MilitiaInfoForm = nullptr;

void MilitiaInfo_Create();
void MilitiaInfo_Free();

// The tab buttons' picture names of the information and rules windows (tab 0..3), the "G_" ones on
// a simplified-Chinese system.
std::string MilitiaInfo_TabPicture(int tab);

}  // namespace qel
