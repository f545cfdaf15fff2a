#include "panels/talk_bar.h"

#include "panels/chanels_form.h"
#include "shell/game_sets.h"
#include "ui/menu_handler.h"

namespace qel {

void TTalkBar::NextChannel() {
  if (g_GameSets) g_GameSets->PlaySound("b003");
  if (g_MenuHandler) g_MenuHandler->SetFocus(Editor, true);
  if (g_ChanelsForm) g_ChanelsForm->NextChannel();
}

void TTalkBar::AddHistory(const std::string& line) {
  if (line.empty()) return;
  History.push_back(line);
  if (History.size() > kHistorySize) History.erase(History.begin());
  HistoryPos = History.size();
}

void TTalkBar::HistoryBack() {
  if (HistoryPos == 0 || History.empty()) return;
  if (HistoryPos > History.size()) HistoryPos = History.size();
  --HistoryPos;
  Editor->SetText(History[HistoryPos]);
}

void TTalkBar::HistoryForward() {
  if (HistoryPos >= History.size()) return;
  ++HistoryPos;
  if (HistoryPos == History.size()) Editor->Clear();
  else Editor->SetText(History[HistoryPos]);
}

}  // namespace qel
