/*
 * Shows a player report, decoded from a byte record with fixed offsets, in a read-only memo with
 * its own scroll bar. FillReport keeps the record, puts the trailer's skill levels into it and
 * chooses by the viewer's own character number between no text, a short location report and three
 * pages. ShowPage rebuilds the memo from the kept record, so changing pages needs no new data.
 * Memo->FirstLine is the scroll position that the buttons, the track and the thumb share.
 * FillReport appends to the titles, so it expects a window freshly made by Open.
 */
#include "options/information_form.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <string_view>

#include "charset/cv_code.h"
#include "common/byte_io.h"
#include "common/errors.h"
#include "common/math_util.h"
#include "gamebase/obj_data.h"
#include "gamebase/text_tables.h"
#include "ui/b_label.h"
#include "ui/button.h"
#include "ui/memo.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {
namespace {

// 捐錢, 捐糧, 捐礦, 捐材, 捐藥, 監督, 警戒, 開墾, 商業, 畜牧, 礦產, 防禦, 鑄造, 商情, 治安, 訓練, 情報, 徵兵,
// 軍馬, 兵器, 軍糧, 藥品
constexpr std::array<const char*, 22> kWorks = {
    "\xAE\xBD\xBF\xFA",
    "\xAE\xBD\xC2\xB3",
    "\xAE\xBD\xC4q",
    "\xAE\xBD\xA7\xF7",
    "\xAE\xBD\xC3\xC4",
    "\xBA\xCA\xB7\xFE",
    "\xC4\xB5\xA7\xD9",
    "\xB6}\xBE\xC1",
    "\xB0\xD3\xB7~",
    "\xAF"
    "b\xAA\xAA",
    "\xC4q\xB2\xA3",
    "\xA8\xBE\xBFm",
    "\xC5\xB1\xB3y",
    "\xB0\xD3\xB1\xA1",
    "\xAAv\xA6w",
    "\xB0V\xBDm",
    "\xB1\xA1\xB3\xF8",
    "\xBCx\xA7L",
    "\xADx\xB0\xA8",
    "\xA7L\xBE\xB9",
    "\xADx\xC2\xB3",
    "\xC3\xC4\xAB~",
};
// 農耕:, 捕魚:, 打獵:, 伐木:, 挖礦:, 採藥:, 廚藝:, 木匠:, 冶鐵:, 修繕:, 練丹:
constexpr std::array<const char*, 11> kSkillLabels = {
    "\xB9"
    "A\xAF\xD1:",
    "\xAE\xB7\xB3\xBD:",
    "\xA5\xB4\xC2y:",
    "\xA5\xEF\xA4\xEC:",
    "\xAB\xF5\xC4q:",
    "\xB1\xC4\xC3\xC4:",
    "\xBCp\xC3\xC0:",
    "\xA4\xEC\xA6K:",
    "\xA7M\xC5K:",
    "\xAD\xD7\xC2\xB5:",
    "\xBDm\xA4\xA6:",
};
// 頭:, 身體:, 腳:, 戒指:, 項鍊:, 特殊一:, 特殊二:, 武器:, 特殊三:, 特殊四:
constexpr std::array<const char*, 10> kWornLabels = {
    "\xC0Y:",
    "\xA8\xAD\xC5\xE9:",
    "\xB8}:",
    "\xA7\xD9\xAB\xFC:",
    "\xB6\xB5\xC1\xE5:",
    "\xAFS\xAE\xED\xA4@:",
    "\xAFS\xAE\xED\xA4G:",
    "\xAAZ\xBE\xB9:",
    "\xAFS\xAE\xED\xA4T:",
    "\xAFS\xAE\xED\xA5|:",
};
// 職業:
constexpr const char* kProfession = "\xC2\xBE\xB7~:";
// 政治理念:權謀, 政治理念:霸權, 政治理念:治國, 政治理念:隱遁, 政治理念:義理
constexpr std::array<const char*, 5> kIdeals = {
    "\xAC"
    "F\xAAv\xB2z\xA9\xC0:\xC5v\xBF\xD1",
    "\xAC"
    "F\xAAv\xB2z\xA9\xC0:\xC5Q\xC5v",
    "\xAC"
    "F\xAAv\xB2z\xA9\xC0:\xAAv\xB0\xEA",
    "\xAC"
    "F\xAAv\xB2z\xA9\xC0:\xC1\xF4\xB9P",
    "\xAC"
    "F\xAAv\xB2z\xA9\xC0:\xB8q\xB2z",
};
// 金錢:, 現在負重:, 最大負重:, 目前飲水度:, 行走速度:, 目前HP值:, 最大HP值:, 目前MP值:, 最大MP值:, 目前體力:,
// 最大體力:, 等級:, 經驗值:, 政治:, 政治經驗值:, 魅力:, 魅力經驗值:, 武力:, 敏捷:, 智力:, 靈力:, 配偶:
constexpr std::array<const char*, 22> kPage1Labels = {
    "\xAA\xF7\xBF\xFA:",
    "\xB2{\xA6"
    "b\xADt\xAD\xAB:",
    "\xB3\xCC\xA4j\xADt\xAD\xAB:",
    "\xA5\xD8\xAB"
    "e\xB6\xBC\xA4\xF4\xAB\xD7:",
    "\xA6\xE6\xA8\xAB\xB3t\xAB\xD7:",
    "\xA5\xD8\xAB"
    "eHP\xAD\xC8:",
    "\xB3\xCC\xA4jHP\xAD\xC8:",
    "\xA5\xD8\xAB"
    "eMP\xAD\xC8:",
    "\xB3\xCC\xA4jMP\xAD\xC8:",
    "\xA5\xD8\xAB"
    "e\xC5\xE9\xA4O:",
    "\xB3\xCC\xA4j\xC5\xE9\xA4O:",
    "\xB5\xA5\xAF\xC5:",
    "\xB8g\xC5\xE7\xAD\xC8:",
    "\xAC"
    "F\xAAv:",
    "\xAC"
    "F\xAAv\xB8g\xC5\xE7\xAD\xC8:",
    "\xBEy\xA4O:",
    "\xBEy\xA4O\xB8g\xC5\xE7\xAD\xC8:",
    "\xAAZ\xA4O:",
    "\xB1\xD3\xB1\xB6:",
    "\xB4\xBC\xA4O:",
    "\xC6"
    "F\xA4O:",
    "\xB0t\xB0\xB8:",
};
// 身份:一般身分, 身份:頭目, 身份:司馬, 身份:司馬, 身份:軍機, 身份:軍機, 身份:司農, 身份:司農, 身份:參軍,
// 身份:參軍, 身份:參軍, 身份:參軍, 身份:參軍, 身份:典農, 身份:典農, 身份:靈台, 身份:靈台
constexpr std::array<const char*, 17> kPositions = {
    "\xA8\xAD\xA5\xF7:\xA4@\xAF\xEB\xA8\xAD\xA4\xC0",
    "\xA8\xAD\xA5\xF7:\xC0Y\xA5\xD8",
    "\xA8\xAD\xA5\xF7:\xA5q\xB0\xA8",
    "\xA8\xAD\xA5\xF7:\xA5q\xB0\xA8",
    "\xA8\xAD\xA5\xF7:\xADx\xBE\xF7",
    "\xA8\xAD\xA5\xF7:\xADx\xBE\xF7",
    "\xA8\xAD\xA5\xF7:\xA5q\xB9"
    "A",
    "\xA8\xAD\xA5\xF7:\xA5q\xB9"
    "A",
    "\xA8\xAD\xA5\xF7:\xB0\xD1\xADx",
    "\xA8\xAD\xA5\xF7:\xB0\xD1\xADx",
    "\xA8\xAD\xA5\xF7:\xB0\xD1\xADx",
    "\xA8\xAD\xA5\xF7:\xB0\xD1\xADx",
    "\xA8\xAD\xA5\xF7:\xB0\xD1\xADx",
    "\xA8\xAD\xA5\xF7:\xA8\xE5\xB9"
    "A",
    "\xA8\xAD\xA5\xF7:\xA8\xE5\xB9"
    "A",
    "\xA8\xAD\xA5\xF7:\xC6"
    "F\xA5x",
    "\xA8\xAD\xA5\xF7:\xC6"
    "F\xA5x",
};
constexpr const char* kReportTitle =
    "\xA1m\xC5\xE3\xA5\xDC\xAA\xB1\xAE"
    "a\xC4\xDD\xA9\xCA\xA1n";
constexpr std::array<const char*, 3> kPageTitles = {"1.\xAD\xD3\xA4H\xB0\xF2\xA5\xBB\xB8\xEA\xAE\xC6",
                                                    "2.\xAD\xD3\xA4H\xAC\xDB\xC3\xF6\xB8\xEA\xAE\xC6",
                                                    "3.\xAD\xD3\xA4H\xAA\xAB\xAB~\xB8\xEA\xAE\xC6"};
constexpr const char* kAccount =
    "\xB1"
    "b\xB8\xB9:";
constexpr const char* kName = "\xA9m\xA6W:";
constexpr const char* kNick = "\xBC\xCA\xBA\xD9:";
constexpr const char* kMap = "\xB3\xF5\xB4\xBA:";
constexpr const char* kPlaceX = "\xAEy\xBC\xD0:X:";
constexpr const char* kSkillHead = "\xA7\xDE\xAF\xE0:\xB5\xA5\xAF\xC5/\xB8g\xC5\xE7\xAD\xC8";
constexpr const char* kPage1Head =
    "\xA4@\xA1"
    "B\xAD\xD3\xA4H\xB0\xF2\xA5\xBB\xB8\xEA\xAE\xC6\xA1G";
constexpr const char* kNoProfession = "\xC2\xBE\xB7~:\xB5L";
constexpr const char* kBirthday = "\xA5\xCD\xA4\xE9:";
constexpr const char* kNoIdeal =
    "\xAC"
    "F\xAAv\xB2z\xA9\xC0:\xB5L";
constexpr const char* kPk = "PK\xAD\xC8:";
constexpr const char* kSpecialtyHead = "\xB1M\xAA\xF8:\xB5\xA5\xAF\xC5/\xB8g\xC5\xE7\xAD\xC8";
constexpr const char* kPage2Head =
    "\xA4@\xA1"
    "B\xAD\xD3\xA4H\xAC\xDB\xC3\xF6\xB8\xEA\xAE\xC6\xA1G";
constexpr const char* kActionPoints = "\xA6\xE6\xB0\xCA\xA4O:";
constexpr const char* kMaxActionPoints = "\xA6\xE6\xB0\xCA\xA4O\xB3\xCC\xA4j\xAD\xC8:";
constexpr const char* kMilitia = "\xA9\xD2\xC4\xDD\xB8q\xABi\xADx:";
constexpr const char* kNoPosition = "\xA8\xAD\xA5\xF7:\xB5L";
constexpr const char* kTitle = "\xAB\xCA\xB8\xB9:";
constexpr const char* kGrade = "\xB6\xA5\xAF\xC5:";
constexpr const char* kGradeUnit = "\xAB~";
constexpr const char* kRank = "\xA9x\xBB\xCE:";
constexpr const char* kNoRank = "\xA9x\xBB\xCE:\xB5L";
constexpr const char* kMerit = "\xA5\x5C\xC1Z:";
constexpr const char* kFame = "\xA6W\xC1n:";
constexpr const char* kFunds = "\xA4\xBD\xB4\xDA:";
constexpr const char* kHousehold = "\xA4\xE1\xC4y:";
constexpr const char* kProposal = "\xA4u\xA7@\xB4\xA3\xC4\xB3:";
constexpr const char* kNoProposal = "\xA4u\xA7@\xB4\xA3\xC4\xB3:\xB5L";
constexpr const char* kAssigned = "\xAB\xFC\xA9w\xA4\xA7\xA4u\xA7@\xB6\xB5\xA5\xD8:";
constexpr const char* kNoAssigned = "\xAB\xFC\xA9w\xA4\xA7\xA4u\xA7@\xB6\xB5\xA5\xD8:\xB5L";
constexpr const char* kPerformance = "\xC1Z\xAE\xC4:";
constexpr const char* kNone = "\xB5L";

// Title line i's rectangle relative to the window.
Twb_Rect TitleRect(std::size_t i) {
  if (i == 0) return {50, 15, 200, 35};
  const int n = static_cast<int>(i);
  return {25, 15 + 20 * n, 200, 35 + 20 * n};
}

// The report's kind for the own character number: 2 full, 1 short, 0 none.
int ReportKind() {
  // Without a role the number is 0, which gives the short report in the Simplified Chinese locale
  // and none elsewhere.
  const std::int64_t own = g_Role ? g_Role->CharNo : 0;
  // This locale has no "none" case: every number outside the full range gets the short report.
  // Number 105 is short here but full in the other branch.
  if (Locale_IsSimplifiedChinese()) return (own >= 80 && own <= 100) || own == 401 ? 2 : 1;
  if ((own >= 80 && own <= 110) || own == 401 || (own >= 501 && own <= 503)) return 2;
  if ((own >= 111 && own <= 400) || (own >= 402 && own <= 500)) return 1;
  return 0;
}

// The one owner of the open window; g_InformationForm is a plain pointer to the same object. The
// two must be set and cleared together, as Open and Close do.
std::unique_ptr<TB_InformationForm>& ReportOwner() {
  static std::unique_ptr<TB_InformationForm> owner;
  return owner;
}

}  // namespace

TB_InformationForm::TB_InformationForm() {
  Left = 320;
  Top = 120;
  SetWidth(220);
  SetHeight(300);
  PicId = Ui_FindPicId("gmForm");
  Movable = 1;
  CloseButton = new Twb_Button(this);
  CloseButton->SetBounds(194, 10, 16, 16);
  CloseButton->PicId = Ui_FindPicId("tsb3");
  // Close is static and works through the global, so the click handler needs no pointer to the
  // form that it is about to retire.
  CloseButton->OnClick = [] { Close(); };
  const auto label = [this](int x, int y, int w, int h, const char* picture) {
    auto* l = new TB_Label(this);
    l->SetBounds(x, y, w, h);
    l->PicId = Ui_FindPicId(picture);
    l->SetVisible(true);
    l->SetEnabled(true);
    return l;
  };
  // The frame is made first, so that the memo is drawn over it.
  MemoFrame = label(24, 104, 172, 176, "MemoField_1");
  Memo = new Ti_Memo(this);
  Memo->SetBounds(25, 105, 150, 170);
  Memo->SetEnabled(true);
  Memo->ReadOnly = 1;
  // When the memo scrolls by itself, the top line has already been chosen and just the thumb has
  // to follow.
  Memo->OnScrollDown = [this] { PlaceThumb(); };
  Memo->OnScrollUp = [this] { PlaceThumb(); };
  Track = label(184, 118, 10, 150, "EditField2");
  Track->OnLeftDown = [this](int, int) {
    // The mouse is in screen coordinates while the thumb's top is relative to the window, so the
    // window's Top is taken off first.
    if (g_MenuHandler) TrackClick(g_MenuHandler->MouseY - Top);
  };
  Thumb = label(185, kThumbTop, 10, 10, "312ball01");
  // The press just sets a flag. Update moves the thumb while the flag stands, and also clears it
  // when the button is let go away from the thumb, where this label's own release handler may not
  // run.
  Thumb->OnLeftDown = [this](int, int) { ThumbDragging = 1; };
  Thumb->OnLeftUp = [this](int, int) { ThumbDragging = 0; };
  UpButton = new Twb_Button(this);
  UpButton->SetBounds(184, 108, 10, 10);
  UpButton->PicId = Ui_FindPicId("cb54");
  UpButton->OnClick = [this] { ScrollLines(-1); };
  DownButton = new Twb_Button(this);
  DownButton->SetBounds(184, 268, 10, 10);
  DownButton->PicId = Ui_FindPicId("cb44");
  DownButton->OnClick = [this] { ScrollLines(1); };
  OnMouseDown = [this](int, int) {
    if (g_MenuHandler) PageClick(g_MenuHandler->MouseX, g_MenuHandler->MouseY);
  };
}

TB_InformationForm::~TB_InformationForm() {
  // Close may destroy an earlier retired window while the global still points to the current one;
  // the comparison keeps that pointer intact.
  if (g_InformationForm == this) g_InformationForm = nullptr;
}

TB_InformationForm& TB_InformationForm::Open() {
  // Returns at once when no window is open, so the owner is free for the new window either way.
  Close();
  OwnedForm_CreateManaged(ReportOwner(), g_InformationForm);
  if (g_MenuHandler) g_MenuHandler->ShowForm(g_InformationForm, true);
  // Without a menu handler ShowForm is skipped, so the visibility is checked and set here in both
  // cases.
  if (!g_InformationForm->Visible) g_InformationForm->SetVisible(true);
  return *g_InformationForm;
}

void TB_InformationForm::Close() {
  if (!g_InformationForm) return;
  // Freed later when the close button freed it from inside its own click.
  g_InformationForm->SetVisible(false);
  // Holds the last closed window until the next close, when the move assignment below destroys it.
  // At most one closed window waits here, and the one whose button is being clicked outlives its
  // handler.
  static std::unique_ptr<TB_InformationForm> retired;
  if (g_MenuHandler) g_MenuHandler->RemoveForm(g_InformationForm);
  retired = std::move(ReportOwner());
  g_InformationForm = nullptr;
}

void TB_InformationForm::ScrollLines(int delta) {
  const int count = static_cast<int>(Memo->Lines.size());
  const int top = Memo->FirstLine + delta;
  // The last line may become the top line, but no line beyond it: with 20 lines the top runs from
  // 0 to 19. An empty memo counts as one line, which leaves 0 as the one valid top.
  if (top < 0 || top >= std::max(count, 1)) return;
  Memo->FirstLine = top;
  PlaceThumb();
}

void TB_InformationForm::PlaceThumb() {
  const int count = static_cast<int>(Memo->Lines.size());
  const int top = count > 0 ? kThumbTop + Math_RoundEven(static_cast<double>(kThumbTravel) * Memo->FirstLine / count) : kThumbTop;
  // Keeps the thumb between 118 and 258 whatever top line the memo holds.
  Thumb->Top = std::clamp(top, kThumbTop, kThumbTop + kThumbTravel);
}

void TB_InformationForm::TrackClick(int y) {
  const int count = static_cast<int>(Memo->Lines.size());
  if (y < Thumb->Top) Memo->FirstLine = Memo->FirstLine <= kPageLines ? 0 : Memo->FirstLine - kPageLines;
  else if (Memo->FirstLine < count) Memo->FirstLine += kPageLines;
  PlaceThumb();
}

void TB_InformationForm::ThumbDrag(int y) {
  // The thumb is 10 high and is centred on the pointer, so pointer positions 123 to 263 match
  // thumb tops 118 to 258. Outside them the thumb stays where it was and the drag goes on.
  if (y < kThumbTop + 5 || y > kThumbTop + kThumbTravel + 5) return;
  Thumb->Top = y - 5;
  const int count = static_cast<int>(Memo->Lines.size());
  Memo->FirstLine = std::min(count, Math_RoundEven(static_cast<double>(Thumb->Top - kThumbTop) / kThumbTravel * count));
}

void TB_InformationForm::FillReport(std::string_view record, std::string_view trailer) {
  // Checked before any member changes. The fixed offsets used later reach up to byte 1240, the
  // last one of a full record.
  if (record.size() < kRecordSize) throw RangeError("player report shorter than its record");
  Record.assign(record.substr(0, kRecordSize));
  ByteReader r(trailer);
  // The three 16-bit values at the head of the trailer are read just to step over them; the report
  // does not use them.
  r.U16();
  r.U16();
  r.U16();
  const int n = r.U8();
  // Stops at 11 because SkillExp has 12 entries and leaves entry 0 unused.
  for (int k = 0; k < n && k < 11; ++k) {
    // The trailer's level replaces the one in the record, so SkillLines finds it at its usual
    // place. Skill k + 1 sits at byte 139 + 3 * k, the eleventh at 169.
    Record[139 + 3 * static_cast<std::size_t>(k)] = static_cast<char>(r.U8());
    SkillExp[static_cast<std::size_t>(k + 1)] = r.U32();
  }
  // Fame and then Merit may be absent from the end of the trailer; a missing value counts as 0.
  Fame = r.Remaining() >= 4 ? r.U32() : 0;
  Merit = r.Remaining() >= 4 ? r.U32() : 0;
  const int kind = ReportKind();
  // The record is kept, but with no titles and no lines the window stays empty.
  if (kind == 0) return;
  Titles.push_back(kReportTitle);
  if (kind == 2) {
    // The page titles follow the report's title, so a title's index in Titles equals its page
    // number. PageClick and the highlight in Update depend on that.
    for (const char* t : kPageTitles) Titles.push_back(t);
    ShowPage(1);
    return;
  }
  const auto u16 = [&](std::size_t at) {
    // Low byte first: the bytes 0x2C and 0x01 give 44 + 256 = 300. The cast to unsigned keeps
    // bytes from 0x80 up from turning negative.
    return std::to_string(static_cast<std::uint8_t>(Record[at]) | static_cast<std::uint8_t>(Record[at + 1])
                                                                      << 8);
  };
  const auto text = [&](std::size_t at, std::size_t max) {
    // The text starts with a length byte, and max caps it at the width of the field. The field at
    // 15 has 16 bytes of text and ends at 31, right before the next one at 32; a length byte of 20
    // still yields 16 bytes.
    const std::size_t n2 = std::min<std::size_t>(static_cast<std::uint8_t>(Record[at]), max);
    return Record.substr(at + 1, n2);
  };
  std::uint32_t number = 0;
  for (std::size_t k = 0; k < 4; ++k)
    number |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(Record[10 + k])) << (8 * k);
  Memo->AddLine(kAccount + std::to_string(number));
  Memo->AddLine(kName + text(15, 16));
  Memo->AddLine(kNick + text(32, 16));
  Memo->AddLine(kMap + u16(4));
  Memo->AddLine(kPlaceX + u16(0) + ";Y:" + u16(2));
  Memo->AddLine(kSkillHead);
  SkillLines();
  Memo->AddLine("");
}

void TB_InformationForm::SkillLines() {
  // The labels are not in the order of the skill numbers; this table gives the skill for each
  // label and must change together with kSkillLabels. The fourth label shows skill 5, with its
  // level at byte 139 + 3 * 4 = 151, and the seventh shows skill 4.
  static constexpr std::array<int, 11> kOrder = {1, 2, 3, 5, 6, 7, 4, 8, 9, 10, 11};
  for (std::size_t i = 0; i < kOrder.size(); ++i) {
    const auto skill = static_cast<std::size_t>(kOrder[i]);
    const int level = static_cast<std::uint8_t>(Record[139 + 3 * (skill - 1)]);
    Memo->AddLine(kSkillLabels[i] + std::to_string(level) + "/" + std::to_string(SkillExp[skill]));
  }
}

void TB_InformationForm::ShowPage(int page) {
  // Until FillReport has stored a full record this does nothing, so a window filled with other
  // lines keeps them when a title is clicked.
  if (Record.size() < kRecordSize || page < 1 || page > 3) return;
  CurrentPage = static_cast<std::uint8_t>(page);
  Memo->Clear(false);
  // These readers go through an unsigned byte, so 0xFF reads as 255, and build the wider values
  // low byte first. They check no bounds themselves and rely on the size test above.
  const auto b = [&](std::size_t at) -> std::uint32_t { return static_cast<std::uint8_t>(Record[at]); };
  const auto w = [&](std::size_t at) -> std::uint32_t { return b(at) | b(at + 1) << 8; };
  const auto l = [&](std::size_t at) -> std::uint32_t { return w(at) | w(at + 2) << 16; };
  const auto text = [&](std::size_t at, std::size_t max) {
    return Record.substr(at + 1, std::min<std::size_t>(b(at), max));
  };
  const auto line = [&](const char* label, std::uint32_t v) { Memo->AddLine(label + std::to_string(v)); };
  if (page == 1) {
    Memo->AddLine(kPage1Head);
    line(kAccount, l(10));
    line(kMap, w(4));
    Memo->AddLine(kPlaceX + std::to_string(w(0)) + ";Y:" + std::to_string(w(2)));
    // Values 11 to 16 pick names 0 to 5 of the class table; other values show the text for no
    // profession.
    const std::uint32_t profession = b(14);
    Memo->AddLine(profession >= 11 && profession <= 16
                      ? kProfession + std::string(CharacterClassNames6[profession - 11])
                      : std::string(kNoProfession));
    Memo->AddLine(kName + text(15, 16));
    Memo->AddLine(kNick + text(32, 16));
    // Runs parallel to kPage1Labels: entry i is printed behind label i, so an insertion or a swap
    // must be made in both arrays.
    const std::array<std::uint32_t, 22> values = {l(53), w(84), w(86), b(88),   b(955),  w(73), w(75), w(77),
                                                  w(79), b(82), b(83), b(1234), l(1235), b(61), l(62), b(66),
                                                  l(67), b(59), b(71), b(60),   b(72),   l(950)};
    for (std::size_t i = 0; i < values.size(); ++i) line(kPage1Labels[i], values[i]);
    // The record holds these three bytes in the opposite order to the one shown: byte 8 first,
    // then 7 and 6.
    Memo->AddLine(kBirthday + std::to_string(b(8)) + "/" + std::to_string(b(7)) + "/" + std::to_string(b(6)));
    const std::uint32_t ideal = b(1239);
    Memo->AddLine(ideal >= 1 && ideal <= 5 ? kIdeals[ideal - 1] : kNoIdeal);
    line(kPk, b(81));
    Memo->AddLine(kSkillHead);
    SkillLines();
    Memo->AddLine(kSpecialtyHead);
    // Each specialty takes two neighbouring bytes, the level and then the experience: entry 2
    // reads bytes 1158 and 1159.
    for (std::size_t i = 0; i < OfficerSpecialties30.size(); ++i)
      Memo->AddLine(std::string(OfficerSpecialties30[i]) + ":" + std::to_string(b(1154 + 2 * i)) + "/" +
                    std::to_string(b(1155 + 2 * i)));
    return;
  }
  if (page == 2) {
    Memo->AddLine(kPage2Head);
    line(kActionPoints, b(956));
    line(kMaxActionPoints, b(957));
    line(kMilitia, w(922));
    // Counts from 0, and 0 has a text of its own, so just values from 17 up show the text for
    // none. The rank and the two works below count from 1 and use 0 for none.
    const std::uint32_t position = b(935);
    Memo->AddLine(position < kPositions.size() ? kPositions[position] : kNoPosition);
    Memo->AddLine(kTitle + text(924, 10));
    Memo->AddLine(kGrade + std::to_string(b(942)) + kGradeUnit);
    const std::uint32_t rank = b(939);
    Memo->AddLine(rank >= 1 && rank <= 60
                      ? std::string(kRank) +
                            std::string(ImperialTitlesNoNone[static_cast<std::size_t>(rank - 1)])
                      : std::string(kNoRank));
    // Merit and fame are read from members, since they came with the trailer and have no place in
    // the record.
    line(kMerit, Merit);
    line(kFame, Fame);
    line(kFunds, w(57));
    const std::uint32_t city = b(1240);
    // The first entry of the code table whose number is the household city's map number.
    for (std::size_t k = 0; city != 0 && k + 1 < CityCodeTable.size(); k += 2) {
      const std::string_view number = CityCodeTable[k];
      std::uint32_t value = 0;
      const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
      // The entry must be a number from its first to its last character, and the compare is
      // numeric: city 3 looks for 300.
      if (error != std::errc() || end != number.data() + number.size() || value != city * 100) continue;
      Memo->AddLine(std::string(kHousehold) + std::string(CityCodeTable[k + 1]) + "(" + std::string(number) + ")");
      break;
    }
    const std::uint32_t proposal = b(1120), assigned = b(1121);
    Memo->AddLine(proposal >= 1 && proposal <= 22 ? std::string(kProposal) + kWorks[proposal - 1]
                                                  : std::string(kNoProposal));
    Memo->AddLine(assigned >= 1 && assigned <= 22 ? std::string(kAssigned) + kWorks[assigned - 1]
                                                  : std::string(kNoAssigned));
    line(kPerformance, w(1118));
    return;
  }
  for (std::size_t i = 0; i < kWornLabels.size(); ++i) {
    // Ten slots of five bytes run from 89 to 138, right up to the skill table at 139; the first
    // two bytes of a slot are the item number. Slot 9 starts at 134, and number 0 means that
    // nothing is worn.
    const auto id = static_cast<std::uint16_t>(w(89 + 5 * i));
    Memo->AddLine(std::string(kWornLabels[i]) +
                  (id != 0 ? ObjData_GetName(id) + "(" + std::to_string(id) + ")" : std::string(kNone)));
    if (i + 1 < kWornLabels.size()) Memo->AddLine("");
  }
}

void TB_InformationForm::PageClick(int x, int y) {
  // The short report has a single title and no pages, so presses on it are ignored.
  if (Titles.size() < 2) return;
  for (std::size_t i = 1; i < Titles.size() && i < 4; ++i) {
    const Twb_Rect r = TitleRect(i);
    if (!Twb_Rect{Left + r.left, Top + r.top, Left + r.right, Top + r.bottom}.Contains(x, y)) continue;
    // A press on the title of the page already shown leaves the memo as it is instead of
    // rebuilding it.
    if (static_cast<int>(i) != CurrentPage) ShowPage(static_cast<int>(i));
    return;
  }
}

void TB_InformationForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  // The drag is followed here on each update, so it continues when the pointer slips sideways off
  // the thumb. It runs before the base update so that the children see the new position in the
  // same pass.
  if (ThumbDragging) {
    if (handler.Buttons & Twb_MenuHandler::kLeftDown) ThumbDrag(handler.MouseY - Top);
    else ThumbDragging = 0;
  }
  TB_Form::Update(handler);
  const auto title = [&](std::size_t i, bool keyed, int back) {
    const Twb_Rect r = TitleRect(i);
    Ui_TextArgs a;
    a.x = Left + r.left;
    a.y = Top + r.top;
    a.keyed = keyed;
    a.lineStep = 25;
    a.maxWidth = r.right - r.left;
    a.textColor = 31;
    a.backColor = back;
    Ui_TextOut(0, a, Titles[i]);
  };
  for (std::size_t i = 0; i < Titles.size() && i < 4; ++i) {
    const Twb_Rect r = TitleRect(i);
    const bool over = Twb_Rect{Left + r.left, Top + r.top, Left + r.right, Top + r.bottom}.Contains(
        handler.MouseX, handler.MouseY);
    // Drawn after the base update so that the titles lie over the window's picture; the one under
    // the mouse gets a white background.
    title(i, true, over ? 0xFFFF : 0);
  }
  // The page shown (1..3; 0 is none, never the report's own title line) once more on green.
  if (CurrentPage >= 1 && CurrentPage <= 3 && static_cast<std::size_t>(CurrentPage) < Titles.size())
    title(static_cast<std::size_t>(CurrentPage), false, 0x07E0);
}

}  // namespace qel
