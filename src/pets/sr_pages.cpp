// The war-steed panel's pages: the shared frame with its tab row, and what each page lists.
#include <algorithm>

#include "gamebase/obj_data.h"
#include "pets/sr_forms.h"
#include "pets/sr_main_forms.h"
#include "panels/command_button.h"
#include "pets/sr_texts.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {

namespace {

using namespace sr_text;

constexpr std::uint16_t kFrameColour = 0x2945;
constexpr std::uint16_t kBandColour = 0x8410;
constexpr std::uint16_t kTextColour = 0xFFFF;
constexpr std::uint16_t kTabColour = 0xFFE0;
constexpr int kTabTop = 22, kTabLeft = 82, kTabStep = 47, kTabWidth = 38, kTabHeight = 22;
// Where pages 1 to 4 stand; the attribute and learning windows stand beside them.
int SharedLeft = 497, SharedTop = 35;

void Text(int x, int y, const std::string& s, std::uint16_t colour) {
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.keyed = true;
  a.textColor = colour;
  a.maxWidth = Tmo_SRPageForm::kWidth - 40;
  Ui_TextOut(0, a, s);
}

}  // namespace

Tmo_SRPageForm::Tmo_SRPageForm(int page) : PageNo(page) {
  Enabled = true;
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = page <= 5 ? SharedLeft : SharedLeft + kWidth;
  Top = SharedTop;
}

void Tmo_SRPageForm::Draw() {
  Ui_FillRect(Twb_Rect{Left, Top, Left + Width, Top + Height}, kFrameColour);
  Ui_FillRect(Twb_Rect{Left + 4, Top + 4, Left + Width - 4, Top + Height - 4}, 0);
  if (PageNo <= 5) {
    static constexpr std::array<const char*, 5> kTabs{kTabStatus, kTabSkills, kTabCommands, kTabBag, kTabTransfer};
    for (int i = 1; i <= 5; ++i) {
      const int x = Left + kTabLeft + kTabStep * (i - 2);
      Ui_FillRect(Twb_Rect{x, Top + kTabTop, x + kTabWidth, Top + kTabTop + kTabHeight}, i == PageNo ? kBandColour : kFrameColour);
      Text(x + 3, Top + kTabTop + 3, kTabs[static_cast<std::size_t>(i - 1)], i == PageNo ? kTabColour : kTextColour);
    }
  }
  const std::vector<std::string> lines = Lines();
  for (std::size_t k = 0; k < lines.size(); ++k)
    Text(Left + 24, Top + kLineTop - 40 + kLineStep * static_cast<int>(k), lines[k], kTextColour);
}

void Tmo_SRPageForm::FollowSharedPosition(Twb_MenuHandler& handler) {
  if (PageNo > 4) return;
  if (Dragging) {
    FollowMouse(handler);
    Left = std::clamp(Left, 0, 800 - Width);
    Top = std::clamp(Top, 0, 600 - Height);
    SharedLeft = Left, SharedTop = Top;
  } else {
    Left = SharedLeft, Top = SharedTop;
  }
}

void Tmo_SRPageForm::AddTabRow(std::function<void(int tag)> click) {
  for (int i = 1; i <= 4; ++i) {
    auto* tab = new Tk_WugonLabel2(this);
    tab->SetBounds(35 + 47 * i, 22, 38, 22);
    tab->SetPictureId(Ui_FindPicId(SRPicName("SRMainButton_" + std::to_string(i))));
    tab->SetTag(i);
    tab->SetSelected(i == PageNo);
    tab->SetEnabled(true);
    tab->SetVisible(true);
    tab->OnPress = [click](int tag, int) { click(tag); };
  }
}

void Tmo_SRPageForm::AddCloseButton() {
  auto* close = new Twb_Button(this);
  close->SetBounds(261, 68, 23, 32);
  close->SetPictureId(Ui_FindPicId("b_46x32CloseBtn"));
  close->SetEnabled(true);
  close->SetVisible(true);
  close->OnClick = [this] { Close(); };
}

void Tmo_SRPageForm::DrawCentredNumber(int value, int x, int y) const {
  const std::string text = std::to_string(value);
  Ui_TextArgs a;
  a.x = Left + x - 4 * static_cast<int>(text.size());
  a.y = Top + y;
  a.keyed = true;
  a.textColor = 0xFFFF;
  Ui_TextOut(0, a, text);
}

void Tmo_SRPageForm::UpdatePictured(Twb_MenuHandler& handler, int backPic) {
  if (!Visible) return;
  FollowSharedPosition(handler);
  Draw();
  if (Twb_Rect{Left, Top, Left + Width, Top + Height}.Contains(handler.MouseX, handler.MouseY) &&
      Ui_IsOpaqueAt(backPic, handler.MouseX - Left, handler.MouseY - Top, 31))
    handler.UnderMouse = this;
  UpdateChildren(handler);
}

void Tmo_SRPageForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  FollowSharedPosition(handler);
  Draw();
  if (Twb_Rect{Left, Top, Left + Width, Top + Height}.Contains(handler.MouseX, handler.MouseY)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

void Tmo_SRPageForm::DoLeftButtonDown(int shift, int x, int y) {
  const int rx = x - Left, ry = y - Top;
  if (PageNo <= 5 && ry >= kTabTop && ry < kTabTop + kTabHeight) {
    const int tab = (rx - kTabLeft + kTabStep) / kTabStep + 1;
    if (rx >= kTabLeft - kTabStep && tab >= 1 && tab <= 5 && tab != PageNo) {
      Close();
      SRForms_ShowPage(tab);
    }
    return;
  }
  const int line = (ry - (kLineTop - 40)) / kLineStep;
  if (ry >= kLineTop - 40 && LineClick(line)) return;
  Tk_MobileForm::DoLeftButtonDown(shift, x, y);
}

void Tmo_SRPageForm::Close() {
  if (g_MenuHandler) {
    g_MenuHandler->ShowForm(this, false);
  } else {
    SetVisible(false);
  }
}

}  // namespace qel
