/*
 * Takes the text typed in the bar's editor and sends it as chat. Enter runs SendTyped, which tries
 * the text as an emote, strips a channel prefix, asks MaySpeak and passes the rest to g_MsgSender;
 * RememberSent then files it in History and clears the editor. Channel is the lasting choice that
 * NextChannel moves, while a prefix redirects a single message. Update draws the bar and records
 * the mouse position that DoLeftButtonDown tests later.
 */
#include "panels/talk_bar.h"

#include <array>

#include "charset/cv_code.h"
#include "common/big5_text.h"
#include "common/game_clock.h"
#include "gamebase/game_sets.h"
#include "gamebase/movement_rules.h"
#include "gamebase/skin.h"
#include "gamebase/text_rules.h"
#include "gamebase/text_tables.h"
#include "maps/big_map.h"
#include "net/msg_sender.h"
#include "panels/affect_form.h"
#include "panels/bar_chanels_form.h"
#include "panels/chat_settings.h"
#include "panels/chat_texts.h"
#include "panels/input_target_name.h"
#include "shell/main_form.h"
#include "shell/scene_ctrl.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "world/player_manager.h"
#include "world/role.h"
#include "world/sender_rules.h"

namespace qel {

namespace {

using namespace chat_text;

// Prefix letters of channels 0..7.
constexpr std::string_view kPrefixLetters = "APCTGFBS";
// The channel byte of category 2 for the chat bar's channels 0..7 (3 goes out as a private message).
constexpr std::array<int, 8> kChannelBytes{7, 3, 8, 1, 5, 14, 4, 2};
constexpr std::int32_t kMutedMap = 4617;
constexpr int kTalkBarEmoteCursor = 3;

bool TalkBarWarMap() { return CurrentSceneType() == Tcs_SceneCtrl::kSceneWar; }
// Leaves channels 3, 4, 7 and 8 open on a war map.
bool WarRefused(int channel) { return channel == 0 || channel == 1 || channel == 2 || channel == 5 || channel == 6; }
std::uint32_t OwnNumber() { return g_Role ? g_Role->CharNo : 0; }

void TalkBarNotice(TShortMsgForm* box, const char* text, int ms) {
  if (box) box->ShowMessage(text, ms, true);
}

}  // namespace

// The whole text after the slash must equal a picture word, case included. The result is the
// group's first code plus the word's index, so the third word of a group gives firstCode + 2; 0
// means no emote.
int Chat_MatchEmote(std::string_view text) {
  if (text.size() < 2 || text[0] != '/') return 0;
  const std::string_view word = text.substr(1);
  // The typed emotes are the picture words of the first four groups.
  for (std::size_t g = 0; g < 4; ++g) {
    const TEmoteGroup& group = EmoteGroups[g];
    for (std::size_t i = 0; i < group.pictures.size(); ++i)
      if (group.pictures[i] == word) return group.firstCode + static_cast<int>(i);
  }
  return 0;
}

// The letter's index in kPrefixLetters is the channel: "/g hello" sets channel to 4 and leaves
// "hello". On false both arguments are unchanged, so the caller can go on with its own channel and
// the full text.
bool Chat_ParsePrefix(std::string& text, int& channel) {
  if (text.size() < 3 || text[0] != '/' || text[2] != ' ') return false;
  const char letter = text[1] >= 'a' && text[1] <= 'z' ? static_cast<char>(text[1] - 'a' + 'A') : text[1];
  const std::size_t at = kPrefixLetters.find(letter);
  if (at == std::string_view::npos) return false;
  channel = static_cast<int>(at);
  text.erase(0, 3);
  return true;
}

TTalkBar::TTalkBar() {
  SetBorder(0);
  SetWidth(kWidth);
  SetHeight(kHeight);
  // Puts the bar in the bottom right corner of an 800 x 600 screen. The parts share one row: the
  // channel name left of 72, the button from 72 to 88, the editor from 88 to 473, then the mode
  // word at 477, which Update draws.
  Left = 800 - kWidth;
  Top = 600 - kHeight;
  Enabled = true;
  ChannelButton = new Twb_Button(this);
  ChannelButton->SetBounds(72, 6, 16, 16);
  ChannelButton->SetHint(kChannelHint);
  ChannelButton->SetShowHint(true);
  ChannelButton->SetEnabled(true);
  ChannelButton->OnClick = [this] { NextChannel(); };
  Editor = new Twb_Editor(this);
  Editor->SetBounds(88, 4, 385, 20);
  Editor->SetMaxLength(static_cast<int>(kMaxBytes));
  Editor->SetEnabled(true);
  Editor->OnEnter = [this] { SendTyped(); };
  ReloadPictures();
}

void TTalkBar::Open() {
  if (g_MenuHandler) {
    g_MenuHandler->AddForm(this);
    g_MenuHandler->AddOverlayForm(this);
  }
  SetVisible(true);
  BadWords_Load();
}

void TTalkBar::ReloadPictures() {
  PicId = Ui_FindPicId("ChatInputField" + Ui_SkinSuffix());
  ChannelButton->SetPictureId(Ui_FindPicId("chinals"));
  Editor->CaretPicId = Ui_FindPicId("cb3");
}

// Not a pure query: success stamps LastSend, so a second call for the same message would be
// refused by the interval check. Call it once, just before sending. A refusal leaves LastSend as
// it was.
bool TTalkBar::MaySpeak(int channel) {
  const std::uint32_t own = OwnNumber();
  if (TalkBarWarMap() && WarRefused(channel)) {
    TalkBarNotice(g_ShortMsgForm2, kNotInWar, 2000);
    return false;
  }
  if (IsGameMasterNumber(own) && (channel == 1 || channel == 2 || channel == 4 || channel == 5 || channel == 6)) {
    TalkBarNotice(g_ShortMsgForm, kGmChannels, 0);
    return false;
  }
  MutedMap = g_Role && g_Role->MapNo == kMutedMap ? 1 : 0;
  if (Channel != 8 && Channel != 3 && (MuteMark || MutedMap)) {
    PromptLine_Show(kMuted, 1);
    return false;
  }
  const std::uint32_t now = GameClock::Now();
  const int level = g_Role ? g_Role->Level : 0;
  if (own > 1100 && level < 5) {
    // With the last message at 10000, a try at 12500 is refused because only 2500 have passed.
    if (channel == 0 && now - LastSend < 3000) {
      TalkBarNotice(g_ShortMsgForm, kLowLevelInterval, 5000);
      PromptLine_Show(kLowLevelInterval, 1);
      return false;
    }
    if (channel == 2 || channel == 4 || channel == 5 || channel == 6) {
      PromptLine_Show(kLevelFive, 1);
      return false;
    }
  }
  if (!(g_Role && g_Role->HasFollowerEffect(3)) && level > 5) {
    const int drink = g_Role ? g_Role->Drink : 0;
    // A drink value of 4 refuses channel 2, which needs 5, but allows channel 5, which needs 2.
    // Nothing is deducted here, and level 5 itself is still exempt.
    const int cost = channel == 0 ? 10 : channel == 2 ? 5 : channel == 5 ? 2 : 0;
    if (cost > 0 && drink < cost) {
      TalkBarNotice(g_ShortMsgForm, kThirsty, channel == 0 ? 2000 : 0);
      return false;
    }
  }
  // This refusal shows no notice; the text stays in the editor and Enter can be pressed again.
  if (now - LastSend < kMinInterval) return false;
  LastSend = now;
  return true;
}

void TTalkBar::Send(int channel, const std::string& text) {
  if (!g_MsgSender) return;
  if (channel == 8) {
    g_MsgSender->SendChatChannel16(text);
  } else if (channel == 0) {
    g_MsgSender->SendChat(IsGameMasterNumber(OwnNumber()) ? 9 : 7, text);
  } else if (channel >= 0 && channel < 8) {
    g_MsgSender->SendChat(kChannelBytes[static_cast<std::size_t>(channel)], text);
  }
}

void TTalkBar::RememberSent(const std::string& text) {
  // The text arrives in Big5 but History feeds the editor, which holds GB on a simplified system,
  // so it is converted back.
  const std::string kept = Locale_IsSimplifiedChinese() ? Big5_ToGB(text) : text;
  if (History.size() >= kHistorySize) History.erase(History.begin());
  History.push_back(kept);
  Editor->Clear();
  // One past the newest line, so the next HistoryPrev shows the line just sent. kHistorySize must
  // fit in a byte, as the cursor does.
  HistoryCursor = static_cast<std::uint8_t>(History.size());
}

void TTalkBar::SendTyped() {
  if (Role_IsSpecialId(OwnNumber())) {
    PromptLine_Show(kTestAccount, 0);
    return;
  }
  // A local copy, so that a prefix does not change the bar's own channel.
  int channel = Channel;
  if (Editor->GetText().empty()) return;
  std::string text = Editor->GetText();
  if (text.size() > kMaxBytes) {
    text = Big5_Cut(text, kMaxBytes);
    PromptLine_Show(kTooLong, 0);
  }
  if (Locale_IsSimplifiedChinese()) text = Big5_FromGB(text);
  // Emotes start with a slash too and are tried before the prefix. They return before MaySpeak, so
  // its limits do not apply to them.
  if (const int emote = Chat_MatchEmote(text)) {
    if (g_AffectForm) {
      g_AffectForm->EmoteCode = emote;
      g_AffectForm->SetVisible(false);
    }
    if (g_Cursor) {
      g_Cursor->SetShape(kTalkBarEmoteCursor);
      // Runs later, when a target is picked, so g_AffectForm is tested again.
      g_Cursor->BeginTargeting([](TObject* target) {
        if (g_AffectForm) g_AffectForm->SendEmote(target);
      });
    }
    RememberSent(text);
    return;
  }
  Chat_ParsePrefix(text, channel);
  if (!MaySpeak(channel)) return;
  if (channel == 3) {
    if (WhisperTarget > 0 && static_cast<std::uint32_t>(WhisperTarget) == OwnNumber()) {
      PromptLine_Show(kNotToSelf, 0);
      return;
    }
    if (WhisperTarget <= 0) {
      PromptLine_Show(kChooseTarget, 0);
    } else {
      // The target must still be known to g_PlayerManager; its name is needed for the recent
      // names.
      const Tcs_Player* target =
          g_PlayerManager ? g_PlayerManager->GetPlayer(g_PlayerManager->FindPlayerById(static_cast<std::uint32_t>(WhisperTarget)))
                          : nullptr;
      if (!target) {
        PromptLine_Show(kLeftGame, 0);
        return;
      }
      if (g_InputTargetName) g_InputTargetName->AddRecentName(target->Name);
      if (g_MsgSender) g_MsgSender->SendPrivateChat(WhisperTarget, text);
    }
  } else {
    Send(channel, text);
  }
  RememberSent(text);
}

void TTalkBar::NextChannel() {
  if (g_GameSets) g_GameSets->PlaySoundEx("b003", false);
  if (g_MenuHandler) g_MenuHandler->SetFocus(Editor, true);
  const bool war = TalkBarWarMap();
  const auto acceptable = [war](int c) {
    if (c == kChatStaffChannel) return true;
    if (war && (c == 0 || c == 2 || c == 5 || c == 6)) return false;
    return ChatSettings_Talks(c);
  };
  if (Channel <= 7) {
    // Searches upward first, then from 0 up to and including the present channel: from 6 it tries
    // 7, 8, 0, 1 and so on. If nothing is acceptable, Channel stays.
    for (int c = Channel + 1; c <= 8; ++c) {
      if (acceptable(c)) {
        Channel = static_cast<std::uint8_t>(c);
        return;
      }
    }
  }
  for (int c = 0; c <= Channel && c <= 8; ++c) {
    if (acceptable(c)) {
      Channel = static_cast<std::uint8_t>(c);
      return;
    }
  }
}

void TTalkBar::HistoryPrev() {
  if (History.empty()) return;
  if (HistoryCursor == 0) HistoryCursor = static_cast<std::uint8_t>(History.size());
  --HistoryCursor;
  Editor->SetText(History[std::min<std::size_t>(HistoryCursor, History.size() - 1)]);
}

void TTalkBar::HistoryNext() {
  if (History.empty()) return;
  ++HistoryCursor;
  // Right after a send the cursor is already past the end, so the first call wraps to the oldest
  // line.
  if (HistoryCursor >= History.size()) HistoryCursor = 0;
  Editor->SetText(History[HistoryCursor]);
}

void TTalkBar::DoLeftButtonDown(int shift, int x, int y) {
  TSe_MobileForm::DoLeftButtonDown(shift, x, y);
  // Tests the position seen by the last Update, not x and y. The 70 pixel strip ends before the
  // channel button at 72.
  if (SeenMouseX > Left && SeenMouseX < Left + 70 && SeenMouseY > Top && SeenMouseY < Top + Height) {
    if (g_GameSets) g_GameSets->PlaySoundEx("b003", false);
    // A picker that closed itself while the bar was hidden is only hidden: the press opens it.
    if (g_BarChanelsForm && g_BarChanelsForm->Visible) {
      TB_BarChanelsForm::Close();
    } else {
      TB_BarChanelsForm::Close();
      TB_BarChanelsForm::Open();
    }
  }
}

void TTalkBar::DrawChannelName() const {
  Ui_TextArgs a;
  a.x = Left + 4;
  a.y = Top + 6;
  a.lineStep = 20;
  a.maxWidth = 90;
  if (Channel == kChatStaffChannel) {
    a.textColor = 1344;
    a.backColor = 65504;
    Ui_TextOut(0, a, kGmChannelName);
    return;
  }
  // Keeps the index within the names of channels 0 to 7.
  if (Channel > 7) return;
  const TChatColours c = ChatSettings_Colours(Channel);
  a.textColor = c.text;
  a.backColor = c.back;
  Ui_TextOut(0, a, std::string(ChatChannelNames[Channel]));
}

void TTalkBar::Update(Twb_MenuHandler& handler) {
  // Returning here also leaves SeenMouseX and SeenMouseY at their last drawn values.
  if (!Visible || (g_BigMap && g_BigMap->Visible) || CurrentSceneType() == Tcs_SceneCtrl::kSceneMiniGame) return;
  Ui_DrawPic(PicId, Left, Top, true, 31);
  if (handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top && handler.MouseY < Top + Height)
    handler.UnderMouse = this;
  Ui_TextArgs mode;
  mode.x = Left + 477;
  mode.y = Top + 6;
  mode.keyed = true;
  mode.lineStep = 20;
  mode.maxWidth = 80;
  mode.textColor = 21130;
  Ui_TextOut(0, mode, ChatSettings_TalkMode() ? kTalkMode : kHotKeyMode);
  // The children and the channel name come after the background picture, which would otherwise
  // cover them.
  UpdateChildren(handler);
  DrawChannelName();
  if (g_MainForm && !g_MainForm->InputMethodName.empty()) {
    Ui_TextArgs ime;
    ime.x = Left + 520;
    ime.y = Top + 7;
    ime.keyed = true;
    ime.maxWidth = 80;
    ime.style = 2;
    ime.textColor = 0xFFFF;
    Ui_TextOut(0, ime, g_MainForm->InputMethodName);
  }
  SeenMouseX = handler.MouseX;
  SeenMouseY = handler.MouseY;
}

}  // namespace qel
