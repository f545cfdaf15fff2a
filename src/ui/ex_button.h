#pragma once
// The paged button: a tall picture button that, when pressed, unfolds a strip of up to 12
// vertical page tabs to its left. Each tab carries a short vertical text, may be disabled and may
// show an action-point tip; pressing an enabled tab reports its page number 1..12.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/anim_button.h"

namespace qel {

class Ti_ExButton : public Ti_AnimButton {
 public:
  static constexpr int kMaxPages = 12;
  static constexpr int kCoverWidth = 41;
  static constexpr int kTabWidth = 38;

  explicit Ti_ExButton(Twb_GrBasic* parent = nullptr);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoRightButtonDown(int shift, int x, int y) override;

  // Also remembers x as the folded position.
  void SetBounds(int x, int y, int width, int height);
  // Switching off empties the page texts, sets no pages and removes the icon.
  void SetActive(bool active);
  // Pages 1..n (n at most 12; further texts are not taken); the tab count is n rounded up to even.
  void SetPageTexts(const std::vector<std::string>& texts);
  // Takes the text for an empty page 1..12; true when the page was set.
  bool AddPage(const std::string& text, int page, bool enabled);
  void SetIcon(const std::string& pictureName);
  void SetActionPoints(bool show, const std::string& points);
  bool PageEnabled(int page0) const { return page0 >= 0 && page0 < 16 && ((EnabledPages >> page0) & 1) != 0; }

  bool Active = false;
  bool Expanded = false;
  std::uint8_t HoveredPage = 0;
  bool ShowActionPoints = false;
  int IconPicture = -1;
  std::string IconName;
  std::uint8_t PageCount = 2;
  std::uint8_t TextCount = 0;
  std::array<std::string, kMaxPages> PageTexts;
  int HomeX = 0;
  std::uint32_t LastFoldTime = 0;
  int ShownPages = 0;
  std::string ActionPoints;
  std::uint16_t EnabledPages = 0;
  std::function<void(int page)> OnPageClick;
  std::function<void(int tag, int page)> OnPageRightClick;

 private:
  // The page (0-based) under a screen x in the unfolded strip.
  int PageAt(int mouseX) const;
  void DrawTab(int i, int g, int x, int y, int h);
};

}  // namespace qel
