#pragma once
// The city and militia function menu: a row of up to fifteen paged buttons, each unfolding into
// pages that are commands of the city office (kind 1), the militia affairs (kind 2) and the war
// and information rooms (kind 3) of a camp or barracks. Only the pages whose commands it carries
// can be chosen. Three commands need a city and hand the
// world map over as a picker; the picked city comes back through CityPicked3, 5 and 6.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/mobile_form.h"

namespace qel {

class Ti_ExButton;
class Twb_DoCloseButton;

// The city that the pending merge or city-lord request is about (1..43).
inline std::uint8_t AllianceTargetCity = 0;
// 1 while the character is (or was last) in the barracks of an allied city.
inline std::uint8_t AlliedBarracksFlag = 0;

class Ti_FunctionForm : public Tk_MobileForm {
 public:
  static constexpr int kButtons = 15;
  static constexpr int kWidth = 197, kHeight = 128;

  Ti_FunctionForm();

  void Update(Twb_MenuHandler& handler) override;

  // Prepares the menu of a kind 1..6: its place and its buttons with their pages; the caller shows
  // and focuses it.
  void OpenMenu(int kind);
  // The page handler of one of the buttons 1..8 for the current kind, run directly.
  void RunCommand(int kind, int button, int page);
  // Every other button folds; the sound plays while the menu shows.
  void SelectButton(int button);
  // The common frame of every page: the button folds, the command of (kind, button, page) runs.
  void OnButtonPage(int button, int page);
  void Close();

  // The world map's city picks (merge, city lord, the city's generals).
  void CityPicked3(int city) { ConfirmMerge(city); }
  void CityPicked5(int city) { AppointCityLord(city); }
  void CityPicked6(int city) { AskCityGenerals(city); }
  void ConfirmMerge(int city);
  void AppointCityLord(int city);
  void AskCityGenerals(int city);

  std::array<Ti_ExButton*, kButtons> Buttons{};
  Twb_DoCloseButton* CloseButton = nullptr;
  int SelectedButton = 0;
  int MenuKind = 0;

 private:
  using ShowButton = std::function<void(int button, const char* icon, const char* fallback)>;
  void Hide(int button);
  // Kinds 4 (the bank and the material and treasure stores), 5 (military) and 6 (leisure).
  void OpenStores(const ShowButton& show);
  void OpenMilitary(const ShowButton& show);
  void OpenLeisure(const ShowButton& show);
  // Kind 4 button 7 pages 7 and 8: the militia's gem and treasure synthesis.
  void RunStoreCommand(int button, int page);
  // Kind 5 button 1: the donations of materials to the granary.
  void RunMilitaryCommand(int button, int page);
  // Kind 6 button 3: cooking, pills and arrows.
  void RunLeisureCommand(int button, int page);
  // Kind 2 button 2 page 6, kind 2 button 3 page 5, kind 3 button 3 page 6: the world map opens
  // for a pick in mode 5, 3 or 6, not while an alliance request waits or the map shows.
  void PickCity(int mode, int actionPoints);
  void SetPages(int button, std::initializer_list<const char*> texts);
};

// Null outside the game stage.
inline Ti_FunctionForm* g_FunctionForm = nullptr;

// The militia's name of the own character: the command panel's when it exists.
std::string Nation_OwnMilitiaName();

}  // namespace qel
