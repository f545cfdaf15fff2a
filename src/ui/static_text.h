#pragma once
// The third family's clickable fixed label: two shadow styles, an optional picture, a hover
// highlight, click, double-click, right-click and hover events carrying a click tag, and a hint
// box of its own.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/label.h"

namespace qel {

class Ti_StaticText : public Twb_FixedLabel {
 public:
  using TagEvent = std::function<void(int tag)>;

  // Back colour 0, text colour 2047, size class 0, no picture.
  explicit Ti_StaticText(Twb_GrBasic* parent = nullptr);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DrawHint() override;
  void DoMouseEnter() override;
  void DoMouseLeave() override;
  void DoDblClick() override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoRightButtonDown(int shift, int x, int y) override;

  // The shadow style is set only when it is not 0.
  void Setup(const std::string& caption, int clickTag, bool highlight, std::uint16_t textColor, TagEvent onClick,
             TagEvent onDblClick, int shadowStyle);
  void SetHintText(const std::string& text);
  // The hit rectangle relative to the label: the width by 16 pixels per caption line.
  Twb_Rect HitRect() const;

  int ClickTag = 0;
  TagEvent OnClick;
  TagEvent OnRightDown;
  TagEvent OnDblClick;
  TagEvent OnHover;
  std::uint32_t HighlightStamp = 0;
  std::int16_t HoverBackColor = 1344;
  std::string HintText;
  std::uint32_t HoverStamp = 0;
  std::uint8_t Hovering = 0;
  int PictureX = 0;
  int PictureY = 0;
  std::uint8_t Highlight = 1;
  std::uint16_t NormalBackColor = 0;
  std::uint8_t ShadowStyle = 0;  // 0 none, 1 light shadow under dark text, 2 dark under light
};

}  // namespace qel
