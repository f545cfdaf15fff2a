/*
 * Every event override passes a short word to Log, which appends "name:word" to a vector of
 * strings. Windows and controls given the same vector therefore leave one list, in the order the
 * events reached them, for a test to compare. The objects hold that vector by plain pointer, so it
 * must outlive them, and a null pointer turns recording off.
 */
#pragma once
// Plain windows and controls for the window framework's tests: they draw nothing, hit-test their
// rectangle as the framework's windows do, and write every event they get into a shared log.
#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/menu_handler.h"

namespace qel::test {

using EventLog = std::vector<std::string>;

class TestWindow : public Twb_Form {
 public:
  TestWindow(EventLog* log, std::string name, int x, int y, int w, int h, int slot = 0);
  void Update(Twb_MenuHandler& handler) override;
  void Draw() override;
  void DoLeftButtonDown(int shift, int x, int y) override { Log("down"); }
  void DoLeftButtonUp(int shift, int x, int y) override { Log("up"); }
  void DoRightButtonDown(int shift, int x, int y) override { Log("rdown"); }
  void DoMouseMove(int shift, int x, int y) override { Log("move"); }
  void DoMouseEnter() override { Log("enter"); }
  void DoMouseLeave() override { Log("leave"); }
  void DoDblClick() override { Log("dbl"); }
  // Key 13 on a window named "main" is logged as "main:key13". The key comes by reference and is
  // left unchanged, so the caller still sees it after the call.
  void DoKeyDown(std::uint16_t& key, int shift) override { Log("key" + std::to_string(key)); }
  void DoMouseWheelDown(int, Twb_Point, bool&) override { Log("wheeldown"); }
  void DrawHint() override { Log("hint"); }
  // Can be const because it changes the vector pointed to, not the window itself.
  void Log(const std::string& what) const {
    if (log_) log_->push_back(name_ + ":" + what);
  }
  const std::string& Name() const { return name_; }

 private:
  EventLog* log_;
  std::string name_;
};

// Its entries have the same form as a window's, so a control and a window sharing a log need
// different names to be told apart. It has no mouse wheel override, so it logs no "wheeldown".
class TestControl : public Twb_GrBasic {
 public:
  TestControl(Twb_GrBasic* parent, EventLog* log, std::string name, int x, int y, int w, int h);
  void Update(Twb_MenuHandler& handler) override;
  void Draw() override;
  void DoLeftButtonDown(int shift, int x, int y) override { Log("down"); }
  void DoLeftButtonUp(int shift, int x, int y) override { Log("up"); }
  void DoRightButtonDown(int shift, int x, int y) override { Log("rdown"); }
  void DoMouseMove(int shift, int x, int y) override { Log("move"); }
  void DoMouseEnter() override { Log("enter"); }
  void DoMouseLeave() override { Log("leave"); }
  void DoDblClick() override { Log("dbl"); }
  void DoKeyDown(std::uint16_t& key, int shift) override { Log("key" + std::to_string(key)); }
  void DrawHint() override { Log("hint"); }
  void Log(const std::string& what) const {
    if (log_) log_->push_back(name_ + ":" + what);
  }

 private:
  EventLog* log_;
  std::string name_;
};

}  // namespace qel::test
