#include "maps/map_inquiry.h"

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

constexpr const char* kOnlyInCity = "\xA5u\xAF\xE0\xA6""b\xAB\xB0\xA4\xBA\xA8\xCF\xA5\xCE";  // 只能在城內使用
// 《請選擇欲查詢的項目》
constexpr const char* kTitle = "\xA1m\xBD\xD0\xBF\xEF\xBE\xDC\xB1\xFD\xAC""d\xB8\xDF\xAA\xBA\xB6\xB5\xA5\xD8\xA1n";
// 查詢本城及周圍城池的天氣 / 天災, 查詢全部城池的天氣 / 天災
constexpr const char* kNearWeather = "\xAC""d\xB8\xDF\xA5\xBB\xAB\xB0\xA4\xCE\xA9P\xB3\xF2\xAB\xB0\xA6\xC0\xAA\xBA\xA4\xD1\xAE\xF0";
constexpr const char* kNearDisasters = "\xAC""d\xB8\xDF\xA5\xBB\xAB\xB0\xA4\xCE\xA9P\xB3\xF2\xAB\xB0\xA6\xC0\xAA\xBA\xA4\xD1\xA8""a";
constexpr const char* kAllWeather = "\xAC""d\xB8\xDF\xA5\xFE\xB3\xA1\xAB\xB0\xA6\xC0\xAA\xBA\xA4\xD1\xAE\xF0";
constexpr const char* kAllDisasters = "\xAC""d\xB8\xDF\xA5\xFE\xB3\xA1\xAB\xB0\xA6\xC0\xAA\xBA\xA4\xD1\xA8""a";

constexpr int kWeather = 6, kDisasters = 5;

// Disaster codes 0..7 and weather codes 0..5 as condition kinds.
constexpr std::uint8_t kDisasterKinds[8] = {0, 7, 4, 13, 8, 12, 14, 6};
constexpr std::uint8_t kWeatherKinds[6] = {0, 1, 5, 3, 9, 10};

struct KindLook {
  std::uint8_t kind;
  TInquiryLook look;
};
constexpr KindLook kDisasterLooks[] = {
    {7, {"chnl225", "\xBD\xC0\xA8""a"}},          // 蝗災
    {4, {"chnl216", "\xBD""E\xAC\xCC"}},          // 瘟疫
    {13, {"chnl244", "\xC1\xFC\xAD\xB7"}},        // 颶風
    {8, {"chnl067", "\xA6""a\xBE\x5F"}},          // 地震
    {12, {"chnl117", "\xACx\xA4\xF4"}},           // 洪水
    {14, {"chnl060", "\xBC\xC9\xAD\xB7\xB3\xB7"}},  // 暴風雪
    {6, {"chnl092", "\xA7\xF2\xA8""a"}},          // 旱災
};
constexpr KindLook kWeatherLooks[] = {
    {1, {"chnl043", "\xA4U\xAB""B"}},    // 下雨
    {5, {"chnl044", "\xA4U\xB3\xB7"}},   // 下雪
    {3, {"chnl060", "\xA6""B\xB9r"}},    // 冰雹
    {9, {"chnl118", "\xAD\xB7\xA8""F"}},  // 風沙
    {10, {"chnl264", "\xC3\xFA"}},       // 霧
};

void InquiryNotice(const char* text) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, 5000, true);
}

int InquiryOwnMap() { return g_Role ? static_cast<int>(g_Role->MapNo) : 0; }

}  // namespace

std::uint8_t Inquiry_KindOfCode(int sub, int code) {
  if (sub == kDisasters) return code >= 0 && code < 8 ? kDisasterKinds[code] : 0;
  if (sub == kWeather) return code >= 0 && code < 6 ? kWeatherKinds[code] : 0;
  return 0;
}

TInquiryLook Inquiry_LookOf(std::uint8_t answerKind, std::uint8_t kind) {
  if (answerKind == 1)
    for (const KindLook& k : kDisasterLooks)
      if (k.kind == kind) return k.look;
  if (answerKind == 2)
    for (const KindLook& k : kWeatherLooks)
      if (k.kind == kind) return k.look;
  return {};
}

void Inquiry_ReadAnswer(int sub, std::string& payload) {
  if (sub != kDisasters && sub != kWeather) return;
  if (sub == kWeather && InquiryOwnCityPending) {
    // The weather of the own city, asked by the map change.
    InquiryOwnCityPending = false;
    if (payload.empty()) return;
    const int city = Msg_ReadByte(payload);
    if (city * 100 == InquiryOwnMap() && !payload.empty() && Inquiry_OwnCityWeather) Inquiry_OwnCityWeather(Msg_ReadByte(payload));
    return;
  }
  InquiryCities.clear();
  while (payload.size() >= 2) {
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
  if (!Inquiry_IsCityMap(InquiryOwnMap())) return InquiryNotice(kOnlyInCity);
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
  Rows.push_back(kTitle);
  if (Level >= 1) Rows.push_back(std::string("1.") + (Level >= 3 ? kAllWeather : kNearWeather));
  if (Level >= 2) Rows.push_back(std::string("2.") + (Level >= 4 ? kAllDisasters : kNearDisasters));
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
    Ui_TextOut(1, args, Rows[row]);
  }
}

void TB_MapInquiryForm::DoLeftButtonDown(int, int x, int y) {
  TrackHover(x, y);
  Choose();
}

void TB_MapInquiryForm::Choose() {
  if (HoverRow == 0 || !g_BigMap) return;
  g_BigMap->InquiryShown = true;
  InquiryOwnCityPending = false;
  const int row = HoverRow;
  bool needsCity = false;
  std::uint8_t scope = 2;
  const int question = row == 1 ? kWeather : kDisasters;
  if (Level == 2) needsCity = true;
  else if (Level == 3) needsCity = row == 2, scope = row == 1 ? 3 : 2;
  else if (Level >= 4) scope = 3;
  if (needsCity && !Inquiry_IsCityMap(InquiryOwnMap())) return InquiryNotice(kOnlyInCity);
  g_BigMap->InquiryScope = scope;
  g_BigMap->SendInquiry(question);
  Close();
}

}  // namespace qel
