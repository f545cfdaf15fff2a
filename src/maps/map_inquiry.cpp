#include "maps/map_inquiry.h"

#include "common/errors.h"
#include "gamebase/text_tables.h"
#include "maps/big_map.h"
#include "maps/big_map_dialogs.h"
#include "maps/map_levels.h"
#include "net/msg_fields.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {

namespace {

TB_MapInquiryForm* g_inquiryMenu = nullptr;

// The menu's title stands in its brackets: 《 》.
constexpr const char* kInquiryTitleOpen = "\xA1m";
constexpr const char* kInquiryTitleClose = "\xA1n";

constexpr int kWeather = 6, kDisasters = 5;

// Disaster codes 0..7 and weather codes 0..5 as condition kinds.
constexpr std::uint8_t kDisasterKinds[8] = {0, 7, 4, 13, 8, 12, 14, 6};
constexpr std::uint8_t kWeatherKinds[6] = {0, 1, 5, 3, 9, 10};

struct KindLook {
  std::uint8_t kind;
  const char* picture;
};
// Kinds and pictures of the disasters and the weather, in the order of their words in the inquiry words.
constexpr KindLook kDisasterLooks[] = {
    {7, "chnl225"}, {4, "chnl216"}, {13, "chnl244"}, {8, "chnl067"}, {12, "chnl117"}, {14, "chnl060"}, {6, "chnl092"},
};
constexpr KindLook kWeatherLooks[] = {
    {1, "chnl043"}, {5, "chnl044"}, {3, "chnl060"}, {9, "chnl118"}, {10, "chnl264"},
};
// Where the disaster and the weather words start among the inquiry words.
constexpr std::size_t kFirstDisasterWord = 2, kFirstWeatherWord = 9;

void InquiryNotice(const char* text) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, 5000, true);
}

// 只能在城內使用
void OnlyInCityNotice() { InquiryNotice(std::string(DisasterAndWeatherWords[14]).c_str()); }

int InquiryOwnMap() { return g_Role ? static_cast<int>(g_Role->MapNo) : 0; }

}  // namespace

std::uint8_t Inquiry_KindOfCode(int sub, int code) {
  if (sub == kDisasters) return code >= 0 && code < 8 ? kDisasterKinds[code] : 0;
  if (sub == kWeather) return code >= 0 && code < 6 ? kWeatherKinds[code] : 0;
  return 0;
}

TInquiryLook Inquiry_LookOf(std::uint8_t answerKind, std::uint8_t kind) {
  // The words are whole literals of the table, so their data ends in a terminating zero.
  if (answerKind == 1)
    for (std::size_t i = 0; i < std::size(kDisasterLooks); ++i)
      if (kDisasterLooks[i].kind == kind)
        return {kDisasterLooks[i].picture, DisasterAndWeatherWords[kFirstDisasterWord + i].data()};
  if (answerKind == 2)
    for (std::size_t i = 0; i < std::size(kWeatherLooks); ++i)
      if (kWeatherLooks[i].kind == kind)
        return {kWeatherLooks[i].picture, DisasterAndWeatherWords[kFirstWeatherWord + i].data()};
  return {};
}

void Inquiry_ReadAnswer(int sub, std::string& payload) {
  if (sub != kDisasters && sub != kWeather) return;
  if (sub == kWeather && InquiryOwnCityPending) {
    // The weather of the own city, asked by the map change: the list holds no view now.
    InquiryOwnCityPending = false;
    InquiryAnswerKind = 0;
    if (payload.empty()) return;
    const int city = Msg_ReadByte(payload);
    if (city * 100 == InquiryOwnMap() && !payload.empty() && Inquiry_OwnCityWeather) Inquiry_OwnCityWeather(Msg_ReadByte(payload));
    return;
  }
  InquiryCities.clear();
  while (!payload.empty()) {
    // A pair cut short ends the answer: the pairs before it are kept, no view is shown.
    if (payload.size() < 2) throw ReadError("a city pair of the inquiry answer is cut short");
    const int city = Msg_ReadByte(payload);
    const int code = Msg_ReadByte(payload);
    InquiryCities.push_back({static_cast<std::uint16_t>(city * 100), Inquiry_KindOfCode(sub, code)});
  }
  InquiryAnswerKind = sub == kDisasters ? 1 : 2;
  if (sub == kDisasters) InquiryOwnCityPending = false;
  if (!g_BigMap || !g_BigMap->InquiryShown) return;
  g_BigMap->SetVisible(true);
  g_BigMap->ResetView();
  g_BigMap->ShowInquiryResult();
  if (g_MenuHandler) g_MenuHandler->OrdinaryWindows = false;
}

void Inquiry_UseItem() {
  TB_MapInquiryForm::Open();
  if (OwnInquiryLevel() != 1) return;
  if (!Inquiry_IsCityMap(InquiryOwnMap())) return OnlyInCityNotice();
  TB_MapInquiryForm::Open();
  if (!g_BigMap) return;
  g_BigMap->InquiryScope = 2;
  g_BigMap->SendInquiry(kWeather);
}

TB_MapInquiryForm*& TB_MapInquiryForm::Global() { return g_inquiryMenu; }

TB_MapInquiryForm::TB_MapInquiryForm() {
  Left = 300;
  Top = 100;
  SetWidth(300);
  SetHeight(210);
  SetPictureId(Ui_FindPicId("chnl047"));
  CloseButton = new Twb_Button(this);
  CloseButton->SetBounds(274, 10, 16, 16);
  CloseButton->SetPictureId(Ui_FindPicId("tsb3"));
  CloseButton->OnClick = [] { TB_MapInquiryForm::Close(); };
  Level = OwnInquiryLevel();
  Rows.push_back(kInquiryTitleOpen + std::string(WeatherInquiryMenu[0]) + kInquiryTitleClose);
  if (Level >= 1) Rows.push_back("1." + std::string(WeatherInquiryMenu[Level >= 3 ? 3 : 1]));
  if (Level >= 2) Rows.push_back("2." + std::string(WeatherInquiryMenu[Level >= 4 ? 4 : 2]));
}

void TB_MapInquiryForm::Open() {
  Close();
  g_inquiryMenu = new TB_MapInquiryForm();
  TB_BigMapDialogs_FreeRetired();
  if (g_MenuHandler) g_MenuHandler->AddForm(g_inquiryMenu);
  g_inquiryMenu->SetVisible(true);
}

void TB_MapInquiryForm::Close() {
  if (!g_inquiryMenu) return;
  TB_Form* menu = g_inquiryMenu;
  g_inquiryMenu = nullptr;
  TB_BigMapDialogs_Retire(menu);
}

void TB_MapInquiryForm::TrackHover(int x, int y) {
  HoverRow = 0;
  for (std::size_t row = 1; row < Rows.size() && row < Rects.size(); ++row) {
    const Twb_Rect& r = Rects[row];
    if (Twb_Rect{Left + r.left, Top + r.top, Left + r.right, Top + r.bottom}.Contains(x, y)) HoverRow = static_cast<std::uint8_t>(row);
  }
}

void TB_MapInquiryForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  TB_Form::Update(handler);
  if (handler.UnderMouse == this) TrackHover(handler.MouseX, handler.MouseY);
  else HoverRow = 0;
  for (std::size_t row = 0; row < Rows.size() && row < Rects.size(); ++row) {
    Ui_TextArgs args;
    args.x = Left + Rects[row].left;
    args.y = Top + Rects[row].top;
    args.keyed = true;
    args.lineStep = 25;
    args.maxWidth = Rects[row].right - Rects[row].left;
    args.textColor = Colours[row];
    args.backColor = row != 0 && row == HoverRow ? 2016 : 0;
    args.style = 1;  // outlined
    // Small text: the title, 18 pixels a character outlined, just fits its 220 pixels.
    Ui_TextOut(0, args, Rows[row]);
  }
}

void TB_MapInquiryForm::DoLeftButtonDown(int, int x, int y) {
  TrackHover(x, y);
  Choose();
}

void TB_MapInquiryForm::Choose() {
  if (HoverRow == 0 || !g_BigMap) return;
  g_BigMap->InquiryShown = true;
  // Any chosen row ends the wait for the map change's own-city answer, also when the row is then
  // refused outside a city.
  InquiryOwnCityPending = false;
  const int row = HoverRow;
  bool needsCity = false;
  std::uint8_t scope = 2;
  const int question = row == 1 ? kWeather : kDisasters;
  if (Level == 2) needsCity = true;
  else if (Level == 3) needsCity = row == 2, scope = row == 1 ? 3 : 2;
  else if (Level >= 4) scope = 3;
  if (needsCity && !Inquiry_IsCityMap(InquiryOwnMap())) return OnlyInCityNotice();
  g_BigMap->InquiryScope = scope;
  g_BigMap->SendInquiry(question);
  Close();
}

}  // namespace qel
