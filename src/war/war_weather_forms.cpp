/*
 * Builds three small choice windows from one form: a shape record gives each its size, pictures
 * and button count, and every enabled button calls Choose. Choose turns the button index into a
 * request code and value, and leaves the weather itself untouched. Each kind of window has a
 * global pointer, a typed holder and an overlay entry in the menu handler, which the open, close
 * and free helpers keep in step. War_OpenWeatherForm is the way in and War_FreeWeatherForms the
 * clean-up.
 */
#include "war/war_weather_forms.h"

#include <string>

#include "charset/cv_code.h"
#include "net/net_message.h"
#include "ui/anim_button.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/ui_draw.h"
#include "war/combat_cmd_form.h"
#include "war/war_lines.h"
#include "war/war_role.h"

namespace qel {

namespace {

constexpr WarLine kBorrowWind{WarTable::B, 146};     // 祈求上天垂憐，借風一用...
constexpr WarLine kChangeWeather{WarTable::B, 147};  // 我軍能否勝利，就看老天爺幫不幫忙了，天變！

// `prefix` followed by a button index names that button's picture: "warbtn1_" and 2 give
// "warbtn1_2". `titleX` counts from the window's left edge.
struct WeatherFormShape {
  int width, height;
  const char* picture;
  const char* title;
  int titleX;
  int buttons;
  const char* prefix;
};

// The shapes have static storage, so the returned reference outlives the call.
const WeatherFormShape& ShapeOf(WarWeatherChoice choice) {
  static constexpr WeatherFormShape kSpeed{102, 217, "WarWindSpeed", "WindSpeedB", 25, 5, "warbtn1_"};
  static constexpr WeatherFormShape kDirection{218, 155, "WarWindDirection", "WindDirectionB", 82, 9, "warbtn2_"};
  static constexpr WeatherFormShape kWeather{102, 217, "WarChangeWeather", "ChangeWeatherB", 25, 4, "warbtn3_"};
  switch (choice) {
    case WarWeatherChoice::WindSpeed: return kSpeed;
    case WarWeatherChoice::WindDirection: return kDirection;
    default: return kWeather;
  }
}

// Whether a button's picture takes the simplified-Chinese "B".
bool TakesB(WarWeatherChoice choice, int index) {
  switch (choice) {
    case WarWeatherChoice::WindSpeed: return true;
    case WarWeatherChoice::WindDirection: return index == 2 || index == 4 || index == 5 || index == 8;
    default: return index == 1 || index == 2;
  }
}

// Closes through the holder of the window's exact type, then undoes the overlay registration made
// by OpenWindow.
template <typename T>
void CloseInto(T* window, T*& global) {
  OwnedForm_Close(OwnedForm_Holder<T>(), window, global);
  if (g_MenuHandler) g_MenuHandler->RemoveOverlayForm(window);
}

template <typename T>
void OpenWindow(T*& global) {
  T& window = OwnedForm_OpenNew(OwnedForm_Holder<T>(), global);
  if (g_MenuHandler) g_MenuHandler->AddOverlayForm(&window);
}

// The overlay entry goes first, while the global still points at the window.
template <typename T>
void FreeWindow(T*& global) {
  if (global && g_MenuHandler) g_MenuHandler->RemoveOverlayForm(global);
  OwnedForm_Holder<T>().Free(global);
}

}  // namespace

// The buttons form a 3 by 3 compass, so the codes run around the ring: the bottom middle button 7
// gives 0, the left one 3 gives 2, the top one 1 gives 4 and the right one 5 gives 6. An index
// outside 0..8 gives -1, like the centre.
int War_WindDirectionOfButton(int index) {
  static constexpr std::array<int, 9> kCodes = {3, 4, 5, 2, -1, 6, 1, 0, 7};
  return index >= 0 && index < 9 ? kCodes[static_cast<std::size_t>(index)] : -1;
}

Tyl_WeatherChoiceForm::Tyl_WeatherChoiceForm(WarWeatherChoice choice) : Choice(choice) {
  const WeatherFormShape& shape = ShapeOf(choice);
  SetBorder(0);
  SetWidth(shape.width);
  SetHeight(shape.height);
  // Centres the window on (400, 300); a 102 by 217 window lands at (349, 192).
  Left = 400 - shape.width / 2;
  Top = 300 - shape.height / 2;
  const bool gb = Locale_IsSimplifiedChinese();
  windowPic_ = Ui_FindPicId(shape.picture);
  titlePic_ = gb ? Ui_FindPicId(shape.title) : -1;
  titleX_ = shape.titleX;
  auto* close = new Ti_AnimButton(this);
  close->SetBounds(shape.width - 25, 12, 16, 16);
  close->SetPictureId(Ui_FindPicId("b_16x16CloseBtn"));
  close->SetMode(2);
  close->SetVisible(true);
  for (int i = 0; i < shape.buttons; ++i) {
    auto* button = new TSe_BattleCommand(this);
    button->SetTag(i);
    // Direction buttons fill rows of three: button 5 is column 2, row 1, at (141, 73). The other
    // windows stack theirs in one column.
    if (choice == WarWeatherChoice::WindDirection)
      button->SetBounds(25 + 58 * (i % 3), 43 + 30 * (i / 3), 52, 24);
    else
      button->SetBounds(25, 43 + 30 * i, 52, 24);
    std::string picture = shape.prefix + std::to_string(i);
    if (gb && TakesB(choice, i)) picture += "B";
    button->SetPictureId(Ui_FindPicId(picture));
    button->SetVisible(true);
    button->SetShowHint(false);
    // The centre button has no direction code, so it stays disabled and gets no handler.
    if (choice == WarWeatherChoice::WindDirection && i == 4)
      button->SetEnabled(false);
    else
      button->OnCommand = [this](int index) { Choose(index); };
    Buttons[static_cast<std::size_t>(i)] = button;
  }
  SetVisible(false);
}

void Tyl_WeatherChoiceForm::Choose(int index) {
  const std::uint8_t unit = g_WarRole ? g_WarRole->SelectedUnit : 0;
  int code = 0, value = 0;
  switch (Choice) {
    case WarWeatherChoice::WindSpeed:
      code = 10;
      value = index;
      break;
    case WarWeatherChoice::WindDirection:
      code = 11;
      value = War_WindDirectionOfButton(index);
      break;
    case WarWeatherChoice::Weather:
      code = 12;
      // Weather values count from 1, whereas the wind speed is sent as the button index itself.
      value = index + 1;
      break;
  }
  // Stops the centre's -1 before it is sent as a byte.
  if (value < 0) return;
  TNetMessage(101, 4, 3).Byte(code).Byte(unit).Byte(value).Send();
  War_Say(Choice == WarWeatherChoice::Weather ? kChangeWeather : kBorrowWind, unit);
  SetVisible(false);
  // The downcasts hold because each derived class passes its own choice to the constructor; a new
  // choice needs its own class, global and case here.
  switch (Choice) {
    case WarWeatherChoice::WindSpeed: CloseInto(static_cast<Tyl_WindSpeedForm*>(this), g_WindSpeedForm); break;
    case WarWeatherChoice::WindDirection:
      CloseInto(static_cast<Tyl_WindDirectionForm*>(this), g_WindDirectionForm);
      break;
    case WarWeatherChoice::Weather: CloseInto(static_cast<Tyl_ChangeWeatherForm*>(this), g_ChangeWeatherForm); break;
  }
}

void Tyl_WeatherChoiceForm::Draw() {
  Ui_DrawPic(windowPic_, Left, Top, true, 31);
  if (titlePic_ != -1) Ui_DrawPic(titlePic_, Left + titleX_, Top + 12, true, 31);
}

void Tyl_WeatherChoiceForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

void War_OpenWeatherForm(WarWeatherChoice choice) {
  switch (choice) {
    case WarWeatherChoice::WindSpeed: OpenWindow(g_WindSpeedForm); break;
    case WarWeatherChoice::WindDirection: OpenWindow(g_WindDirectionForm); break;
    case WarWeatherChoice::Weather: OpenWindow(g_ChangeWeatherForm); break;
  }
}

void War_FreeWeatherForms() {
  FreeWindow(g_WindSpeedForm);
  FreeWindow(g_WindDirectionForm);
  FreeWindow(g_ChangeWeatherForm);
}

}  // namespace qel
