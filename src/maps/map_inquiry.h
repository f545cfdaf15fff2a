#pragma once
// The weather and disaster inquiry: the menu opened by the inquiry item, which asks the server for
// the weather or the disasters of the own city and its neighbours or of every place (by the
// character's inquiry level), and the answers, shown on the world map as an icon under each place.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/b_form.h"

namespace qel {

class Twb_Button;

// The cities of the last question or answer: map number (city x 100) and condition kind.
struct TInquiryCity {
  std::uint16_t Map = 0;
  std::uint8_t Kind = 0;
};
inline std::vector<TInquiryCity> InquiryCities;
// The kind of the last answer: 0 none, 1 disasters, 2 weather.
inline std::uint8_t InquiryAnswerKind = 0;
// A question about the own city's weather only, asked by a map change: its answer sets the weather.
inline bool InquiryOwnCityPending = false;
// The weather of the own city answered (installed by the game stage).
inline void (*Inquiry_OwnCityWeather)(int weather) = nullptr;

// The condition kind of an answer code: disasters (sub-code 5) or weather (6); 0 for other codes.
std::uint8_t Inquiry_KindOfCode(int sub, int code);
// The icon picture name and text of a kind under an answer kind; empty when it has none.
struct TInquiryLook {
  const char* Picture = nullptr;
  const char* Text = "";
};
TInquiryLook Inquiry_LookOf(std::uint8_t answerKind, std::uint8_t kind);
// Server code 41, sub-codes 5 (disasters) and 6 (weather): pairs of city and code to the end.
void Inquiry_ReadAnswer(int sub, std::string& payload);
// A city map: number 100 or more with a sub-scene of 50 or less.
inline bool Inquiry_IsCityMap(int map) { return map >= 100 && map % 100 <= 50; }
// The inquiry item used: the menu, and at level 1 (in a city) the weather question at once.
void Inquiry_UseItem();

class TB_MapInquiryForm : public TB_Form {
 public:
  TB_MapInquiryForm();
  // Frees an open menu and shows a new one.
  static void Open();
  static void Close();
  static TB_MapInquiryForm*& Global();

  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void TrackHover(int x, int y);
  // The question of the hovered row, by the inquiry level.
  void Choose();

  int Level = 0;
  std::uint8_t HoverRow = 0;  // 0 none, 1 or 2
  std::vector<std::string> Rows;  // the title first
  std::array<std::uint16_t, 3> Colours{2113, 31, 0xA800};
  std::array<Twb_Rect, 3> Rects{Twb_Rect{60, 40, 280, 65}, Twb_Rect{45, 80, 280, 110}, Twb_Rect{45, 110, 280, 140}};
  Twb_Button* CloseButton = nullptr;
};

}  // namespace qel
