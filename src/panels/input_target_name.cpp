/*
 * Lets the player name the target of private messages by typing a name or picking a recent one.
 * The first Open only registers the hidden box; a later one shows it and rebuilds the list. Enter
 * and the OK button both lead to Confirm, which looks the name up among the online players, sets
 * the talk bar's WhisperTarget and records the name through AddRecentName. Cancel hides the box
 * and drops the text.
 */
#include "panels/input_target_name.h"

#include <algorithm>

#include "gamebase/game_sets.h"
#include "panels/chat_texts.h"
#include "panels/stalk_form2.h"
#include "panels/talk_bar.h"
#include "ui/button.h"
#include "ui/i_combo_box.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/ui_draw.h"
#include "world/player_manager.h"
#include "world/role.h"

namespace qel {

namespace {

using namespace chat_text;

// Counted in bytes, not characters. It limits both the list entry, suffix included, and the bare
// name that Confirm accepts.
constexpr std::size_t kLongestName = 16;

const Tcs_Player* OnlinePlayer(const std::string& name) {
  return g_PlayerManager ? g_PlayerManager->GetPlayer(g_PlayerManager->FindPlayerByName(name)) : nullptr;
}

}  // namespace

TB_InputTargetName::TB_InputTargetName() {
  Left = 200;
  Top = 200;
  SetWidth(190);
  SetHeight(220);
  Enabled = true;
  PicId = Ui_FindPicId("SmallForm2");
  Names = new Ti_ComboBox(this);
  Names->SetBounds(36, 80, 152, 20);
  Names->SetItemsArray({std::string()});
  Names->SetOnEnter([this] { Confirm(); });
  Names->SetEnabled(true);
  OkButton = new Twb_Button(this);
  OkButton->SetBounds(40, 120, 38, 22);
  OkButton->SetPictureId(Ui_FindPicId("btn_Yes1"));
  OkButton->SetEnabled(true);
  OkButton->OnClick = [this] { Confirm(); };
  CloseButton = new Twb_DoCloseButton(this);
  CloseButton->SetBounds(140, 120, 38, 22);
  CloseButton->SetPictureId(Ui_FindPicId("btn_No1"));
  CloseButton->SetEnabled(true);
  CloseButton->OnClick = [this] { Cancel(); };
}

std::string TB_InputTargetName::ListEntry(const std::string& name) {
  std::string entry = name + (OnlinePlayer(name) ? kOnline : kOffline);
  if (entry.size() <= kLongestName) return entry;
  // Bytes from 127 up start a two-byte character, so the cut never splits one. With 13 single-byte
  // characters before a two-byte one, i goes from 13 to 15 and the entry ends as 15 bytes plus
  // "..".
  std::size_t i = 0;
  while (i < 14) i += static_cast<unsigned char>(entry[i]) >= 127 ? 2 : 1;
  return entry.substr(0, i) + "..";
}

void TB_InputTargetName::Open() {
  if (!registered_) {
    registered_ = true;
    if (g_MenuHandler) {
      g_MenuHandler->AddForm(this);
      g_MenuHandler->AddOverlayForm(this);
    }
    SetVisible(false);
    return;
  }
  if (Visible) return;
  SetVisible(true);
  if (RecentNames.empty()) return;
  std::vector<std::string> entries;
  // The online state is looked up here once per opening, so it does not change while the box stays
  // open.
  for (const std::string& name : RecentNames) entries.push_back(ListEntry(name));
  Names->SetItemsArray(entries);
}

void TB_InputTargetName::Confirm() {
  std::string name = Names->GetText();
  // A picked entry carries its state in parentheses, so "Ann(...)" becomes "Ann". Text that starts
  // with "(" becomes empty and gets the prompt below.
  if (const std::size_t cut = name.find('('); cut != std::string::npos) name.erase(cut);
  Names->SetText({});
  if (name.empty()) {
    PromptLine_Show(kChooseTarget, 0);
    return;
  }
  if (name.size() > kLongestName) {
    PromptLine_Show(kNoSuchPerson, 0);
    return;
  }
  // Only a name of acceptable length gets here; the two refusals above leave the box open for
  // another try.
  SetVisible(false);
  if (g_GameSets) g_GameSets->PlaySoundEx("b003", false);
  if (const Tcs_Player* player = OnlinePlayer(name)) {
    if (g_TalkBar) g_TalkBar->WhisperTarget = player->CharId;
    // Returning here keeps the player's own name out of the recent list.
    if (g_Role && static_cast<std::uint32_t>(player->CharId) == g_Role->CharNo) {
      PromptLine_Show(kNotToSelf, 0);
      return;
    }
    if (g_STalkForm2) g_STalkForm2->AddPlainLine(kTalkingTo + name + ">");
  } else {
    if (g_TalkBar) g_TalkBar->WhisperTarget = -1;
    if (g_STalkForm2) g_STalkForm2->AddPlainLine(name + kNowOffline);
  }
  AddRecentName(name);
  if (g_TalkBar && g_MenuHandler) g_MenuHandler->SetFocus(g_TalkBar->Editor, true);
}

void TB_InputTargetName::Cancel() {
  SetVisible(false);
  Names->SetText({});
}

void TB_InputTargetName::AddRecentName(const std::string& name) {
  const auto it = std::find(RecentNames.begin(), RecentNames.end(), name);
  if (it != RecentNames.end()) {
    // Moves a known name to the front without a duplicate and keeps the order of the rest: A, B, C
    // with C chosen becomes C, A, B.
    std::rotate(RecentNames.begin(), it, it + 1);
  } else {
    RecentNames.insert(RecentNames.begin(), name);
    if (RecentNames.size() > kMaxNames) RecentNames.pop_back();
  }
  NameCount = static_cast<std::uint8_t>(RecentNames.size());
}

void TB_InputTargetName::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  TB_Form::Update(handler);
  Ui_TextArgs a;
  a.x = Left + 45;
  a.y = Top + 30;
  a.keyed = true;
  a.maxWidth = 140;
  a.textColor = 21;
  Ui_TextOut(0, a, kEnterName);
}

}  // namespace qel
