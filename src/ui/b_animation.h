#pragma once
// A frame animation of the second widget family: one picture per frame (mode 0) or one strip
// picture holding the frames side by side, each Width wide (mode 1). A negative picture id hides
// the animation for that frame. Setup must come before the animation is first shown.
#include <cstdint>
#include <functional>
#include <vector>

#include "ui/image.h"

namespace qel {

class TB_Animation : public Twb_Image {
 public:
  explicit TB_Animation(Twb_GrBasic* parent = nullptr);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DrawHint() override;
  void DoLeftButtonDown(int shift, int x, int y) override;

  // Stores the values, starts the frame time and sizes the picture ids (the frame count in mode 0,
  // one in mode 1); the owner then fills the ids.
  void Setup(int mode, int frameCount, std::uint32_t frameTimeMs);
  // The picture of the current frame; -1 when there is none.
  int CurrentPicture() const;

  std::uint32_t FrameTime = 0;
  std::uint8_t Mode = 0;
  std::uint32_t FrameStamp = 0;
  std::uint8_t CurrentFrame = 1;
  std::uint8_t FrameCount = 1;
  std::vector<int> PicIds;
  std::function<void(int value)> OnClick;
};

}  // namespace qel
