#pragma once
// Text labels: Twb_Label follows its text's size; Twb_FixedLabel keeps its box and aligns the
// text in it; Tk_ClickLabel is a label that reports presses and double clicks. A blinking label
// alternates every 300 ms between its text colour and the blink colour.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/gr_basic.h"

namespace qel {

// The blink colour of a text colour: the channels rotated (red' = G >> 1, green' = 2B, blue' =
// R), or for the greys that rotate onto themselves red' = min(2 (G >> 1), 31), green' = B, blue'
// = min(2R, 31).
std::uint16_t Ui_BlinkColour(std::uint16_t textColour);

class Twb_Label : public Twb_GrBasic {
 public:
  explicit Twb_Label(Twb_GrBasic* parent = nullptr);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  void SetTop(int v);
  void SetLeft(int v);
  void SetWidthUnlessAuto(int v);
  void SetAutoSize(bool on);
  void SetCaption(const std::string& text);
  void SetFontSize(int sizeClass);
  void SetTextColor(std::uint16_t c);
  void SetBackColor(std::uint16_t c);
  void SetBounds(int x, int y, int width, int height);
  void Align();

  std::uint8_t AutoSize = 1;
  std::uint8_t BlinkPhase = 0;
  std::uint32_t BlinkStamp = 0;
  int TextStyle = 0;
  std::uint8_t Alignment = 0;
  std::uint8_t SizeClass = 0;
  int TextWidth = 0;
  int TextHeight = 0;
  std::uint8_t Blink = 0;
  std::uint16_t BlinkColor = 0;

 private:
  void Measure();
};

class Twb_FixedLabel : public Twb_GrBasic {
 public:
  explicit Twb_FixedLabel(Twb_GrBasic* parent = nullptr);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  void SetAlignment(int a);
  void SetTop(int v);
  void SetLeft(int v);
  void SetRealign(bool on);
  void SetCaption(const std::string& text);
  void SetTextColor(std::uint16_t c);
  void SetBackColor(std::uint16_t c);
  void SetBounds(int x, int y, int width, int height);
  void SetFontSize(int sizeClass);

  std::uint8_t Realign = 1;
  std::uint8_t BlinkPhase = 0;
  std::uint32_t BlinkStamp = 0;
  std::uint8_t Alignment = 0;
  std::uint8_t SizeClass = 0;
  int CharWidth = 8;
  int LineHeight = 15;
  std::uint8_t Blink = 0;
  std::uint16_t BlinkColor = 0;
  std::uint8_t TextStyle = 0;

 private:
  void AlignIfWanted() {
    if (Realign) SetAlignment(Alignment);
  }
};

class Tk_ClickLabel : public Twb_Label {
 public:
  using Twb_Label::Twb_Label;

  void DrawHint() override;
  void DoDblClick() override;
  void DoLeftButtonDown(int shift, int x, int y) override;

  std::function<void(int number)> OnDblClick;
  std::function<void(int number, int x)> OnClick;
};

}  // namespace qel
