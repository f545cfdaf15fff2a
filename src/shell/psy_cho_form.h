#pragma once
// The personality test of character creation: a fixed graph of 13 question nodes; the answer on
// one of the five final nodes is the personality (1..5) that the creation request carries. Made,
// hidden, with the creation window; the creation window's OK starts it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/form.h"

namespace qel {

class Tcs_PsyChoForm : public Twb_Form {
 public:
  Tcs_PsyChoForm();
  ~Tcs_PsyChoForm() override;

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  // The first answer line under the point is taken: on nodes 1..8 it leads to the next node, on
  // the final nodes 9..13 it ends the test and sends the creation request. Elsewhere nothing.
  void DoLeftButtonDown(int shift, int x, int y) override;

  // Node 1 again with a new guide figure, then the window focused and shown.
  void Start();
  void Reset();
  void Close();
  void LoadNode(int node);
  // The rectangle (screen) of answer line i as it is shown now.
  Twb_Rect AnswerRect(std::size_t i) const;

  // The guide figures: sprite code and direction.
  static constexpr std::array<std::array<std::int32_t, 2>, 6> kGuides = {{
      {20018, 4}, {20155, 5}, {20067, 3}, {20073, 5}, {20156, 4}, {20038, 3},
  }};

  std::uint8_t Node = 1;
  std::string Question;
  std::vector<std::string> Answers;
  std::vector<std::string> NextValues;
  int GuideChoice = 0;
  std::int32_t GuideAction = 3;
  std::uint8_t GuideFrame = 0;
  std::uint8_t GuideFrameCount = 0;

 private:
  int backPic_ = -1;
};

// The personality test while the creation stage lives; null otherwise.
inline Tcs_PsyChoForm* g_PsyChoForm = nullptr;

}  // namespace qel
