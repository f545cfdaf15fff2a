// The three event panels in the screen's top-left corner: the chopping event, the survival game
// and the war-steed contest. Each draws the four pictures ending at its gauge's picture and its
// lines of small text, and only while the event runs.
#include <string>

#include "ui/ui_draw.h"
#include "world/man_manager.h"
#include "world/role.h"

namespace qel {

namespace {

namespace panel_text {
constexpr char kTime[] = "\xAE\xC9\xB6\xA1:";                 // 時間:
constexpr char kMinute[] = "\xA4\xC0";                        // 分
constexpr char kRecord[] = "\xBE\xD4\xC1Z:";                  // 戰績:
constexpr char kPeople[] = "\xA4H";                           // 人
constexpr char kMinutesLeft[] = "\xB3\xD1\xBEl      \xA4\xC0";  // 剩餘      分
constexpr char kPeopleLeft[] = "\xB3\xD1\xBEl      \xA4H";      // 剩餘      人
constexpr char kPoints[] = "\xBFn\xA4\xC0      \xA4\xC0";       // 積分      分
}  // namespace panel_text

constexpr int kSurvivalMap = 5155;
constexpr int kSurvivalMinutes = 60;
constexpr std::uint16_t kPanelTextColour = 0x0841;

void PanelText(int x, int y, int width, const std::string& text) {
  Ui_TextArgs args;
  args.x = x;
  args.y = y;
  args.keyed = true;
  args.lineStep = 16;
  args.maxWidth = width;
  args.textColor = kPanelTextColour;
  Ui_TextOut(0, args, text);
}

// The time line and the record line shared by the chopping event and the steed contest.
void TimeAndRecordPanel(const Tcs_Role::TGauge& g, const char* unit) {
  if (g.Shown == 0) return;
  Ui_DrawPic(g.Picture - 3, 0, 0, true, 31);
  Ui_DrawPic(g.Picture, 35, 5, true, 31);
  Ui_DrawPic(g.Picture - 1, 0, 30, true, 31);
  Ui_DrawPic(g.Picture, 35, 35, true, 31);
  PanelText(45, 10, 40, panel_text::kTime);
  PanelText(85, 10, 32, std::to_string(g.Minutes) + panel_text::kMinute);
  PanelText(45, 40, 120, panel_text::kRecord + std::to_string(g.Score) + unit);
}

}  // namespace

int Role_SurvivalNumberX(std::int64_t value) {
  const int digits = static_cast<int>(std::to_string(value).size());
  return 77 + (48 - 8 * digits) / 2;
}

void Tcs_Role::DrawChopEventPanel() { TimeAndRecordPanel(Gauges[1], panel_text::kPeople); }

void Tcs_Role::DrawSteedContestPanel() { TimeAndRecordPanel(Gauges[3], panel_text::kMinute); }

void Tcs_Role::DrawSurvivalPanel() {
  const TGauge& g = Gauges[2];
  if (g.Shown == 0 || MapNo != kSurvivalMap) return;
  static constexpr int kPictureOffsets[3] = {1, 2, 3};
  static constexpr const char* kLines[3] = {panel_text::kMinutesLeft, panel_text::kPeopleLeft, panel_text::kPoints};
  const std::int64_t numbers[3] = {kSurvivalMinutes - static_cast<std::int64_t>(g.Minutes),
                                   g_ManManager ? g_ManManager->Count : 0, g.Score};
  for (int i = 0; i < 3; ++i) {
    Ui_DrawPic(g.Picture - kPictureOffsets[i], 0, 30 * i, true, 31);
    Ui_DrawPic(g.Picture, 35, 5 + 30 * i, true, 31);
    PanelText(45, 10 + 30 * i, 120, kLines[i]);
    PanelText(Role_SurvivalNumberX(numbers[i]), 10 + 30 * i, 120, std::to_string(numbers[i]));
  }
}

}  // namespace qel
