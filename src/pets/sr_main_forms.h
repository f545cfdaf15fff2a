#pragma once
// The war-steed panel: page 1 status, page 2 common skills, page 3 commands and battle skills,
// page 4 saddlebag, page 5 saddlebag transfer; the attribute window (page 1's second window) and the
// skill-learning window (page 2's). Pages 1 to 4 share one position on the screen.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/mobile_form.h"

namespace qel {

// A page of the steed panel: its frame, the tab row and the lines it shows.
class Tmo_SRPageForm : public Tk_MobileForm {
 public:
  static constexpr int kWidth = 306, kHeight = 388;
  explicit Tmo_SRPageForm(int page);
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  // Reads the record anew before the page is shown.
  virtual void Refresh() {}
  // The lines of the page's body.
  virtual std::vector<std::string> Lines() const { return {}; }
  // A click on body line k (0-based); false when the line does nothing.
  virtual bool LineClick(int line) { return false; }
  // Hides the page and its window.
  virtual void Close();
  int PageNo = 0;
  static constexpr int kLineTop = 110, kLineStep = 18;
};

class Tmo_SRMainForm01 : public Tmo_SRPageForm {
 public:
  Tmo_SRMainForm01() : Tmo_SRPageForm(1) {}
  std::vector<std::string> Lines() const override;
  bool LineClick(int line) override;
  Tk_MobileForm* SecondPage = nullptr;  // the attribute window
  Tk_MobileForm* ThirdPage = nullptr;   // the skill-learning window
};

class Tmo_SRMainForm02 : public Tmo_SRPageForm {
 public:
  Tmo_SRMainForm02() : Tmo_SRPageForm(2) {}
  void Refresh() override;
  std::vector<std::string> Lines() const override;
  bool LineClick(int line) override;
  // Uses common skill n (1..32) with its checks and messages.
  virtual void UseSkill(int n);
  void RunSteedSkill(int n) { UseSkill(n); }
  // The learned skills as the page lists them (at most fifteen).
  std::vector<int> Icons;
};

class Tmo_SRMainForm03 : public Tmo_SRPageForm {
 public:
  Tmo_SRMainForm03() : Tmo_SRPageForm(3) {}
  void Refresh() override;
  std::vector<std::string> Lines() const override;
  bool LineClick(int line) override;
  // Runs command n: battle skills 1..60, 101 walk, 102 run, 103 attack, 104 assist, 105 recall,
  // 106 follow distance, 107 the player-fight function.
  virtual void RunCommand(int n);
  void RunSteedCommand(int n) { RunCommand(n); }
  void ResetCommand();
  // The page's command buttons 1..15 (0 empty).
  std::vector<int> Commands;
};

class Tmo_SRMainForm04 : public Tmo_SRPageForm {
 public:
  Tmo_SRMainForm04() : Tmo_SRPageForm(4) {}
  std::vector<std::string> Lines() const override;
};

class Tmo_SRMainForm05 : public Tmo_SRPageForm {
 public:
  static constexpr int kBagSlots = 100, kShown = 10;
  Tmo_SRMainForm05() : Tmo_SRPageForm(5) {}
  void Refresh() override { Open(); }
  std::vector<std::string> Lines() const override;
  bool LineClick(int line) override;
  // Clears the selections and lists the bag from the top.
  void Open();
  // Selects or unselects a bag position (0-based) with its whole count, or a saddlebag slot.
  void ToggleBagItem(int position);
  void ToggleSlot(int slot);
  // Sends the request of the direction (1 take out, 2 put in) with the checks of weight and room.
  void Transfer(int direction);
  // The bag positions the page lists, from the first shown row on.
  std::vector<int> ShownPositions() const;
  std::array<std::uint8_t, kBagSlots> Selected{};
  std::array<std::uint16_t, kBagSlots> Chosen{};
  std::array<std::uint8_t, 10> SlotSelected{};
  std::array<std::uint16_t, 10> SlotAmount{};
  int TopRow = 0;
};

class Tmo_SRMainForm01_1 : public Tmo_SRPageForm {
 public:
  Tmo_SRMainForm01_1() : Tmo_SRPageForm(6) {}
  std::vector<std::string> Lines() const override;
};

class Tmo_SRMainForm02_1 : public Tmo_SRPageForm {
 public:
  Tmo_SRMainForm02_1() : Tmo_SRPageForm(7) {}
  std::vector<std::string> Lines() const override;
};

// The war-steed skill and command pages of the game stage; null while they do not exist.
inline Tmo_SRMainForm02* g_SRMainForm02 = nullptr;
inline Tmo_SRMainForm03* g_SRMainForm03 = nullptr;
// The steed panel of the game stage; null while it does not exist.
inline Tmo_SRMainForm01* g_SRMainForm01 = nullptr;

}  // namespace qel
