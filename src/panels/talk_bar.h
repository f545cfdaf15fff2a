#pragma once
// The chat bar: the one-line input at the foot of the screen through which the player talks. On
// Enter the typed text is an emote word, a channel prefix and its text, or plain chat; the speaking
// rules (war map, staff accounts, mute, level, drink, interval) decide whether it goes out, and it
// is sent on its channel. The last 20 sent texts can be recalled. The bar also holds the chat
// channel (0 public, 1 team, 2 city, 3 private, 4 faction, 5 friends, 6 sworn brothers, 7 whisper,
// 8 staff channel) and the whisper target that private messages go to.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/se_mobile_form.h"

namespace qel {

class Twb_Button;
class Twb_Editor;

// The emote code of a typed text that is exactly "/" and an emote word (case matters); 0 when it
// is none.
int Chat_MatchEmote(std::string_view text);
// When the text begins with a channel prefix ("/A " .. "/S ", either letter case) the channel
// becomes the prefix's and the three bytes are removed; false otherwise (nothing changes).
bool Chat_ParsePrefix(std::string& text, int& channel);

class TTalkBar : public TSe_MobileForm {
 public:
  static constexpr int kWidth = 560;
  static constexpr int kHeight = 27;
  static constexpr std::size_t kHistorySize = 20;
  static constexpr std::size_t kMaxBytes = 80;
  static constexpr std::uint32_t kMinInterval = 1000;

  TTalkBar();

  // At game entry, once the bar is made: registers it as a window and an overlay, shows it and
  // loads the bad-word list.
  void Open();
  // The editor's Enter.
  void SendTyped();
  // The channel button: the next channel the bar may talk on.
  void NextChannel();
  void HistoryPrev();
  void HistoryNext();
  void ReloadPictures();
  // The speaking rules; true when a text may go out on the channel now (the last-send time is
  // then the game clock).
  bool MaySpeak(int channel);

  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;

  std::uint32_t LastSend = 0;
  Twb_Editor* Editor = nullptr;         // child control, freed with the bar
  Twb_Button* ChannelButton = nullptr;  // child control
  std::vector<std::string> History;
  std::uint8_t HistoryCursor = 0;
  int SeenMouseX = 0;
  int SeenMouseY = 0;
  // Set and cleared by the staff messages when the server mutes or releases the player.
  std::uint8_t MuteMark = 0;
  std::uint8_t MutedMap = 0;
  std::uint8_t Channel = 0;
  std::int32_t WhisperTarget = 0;

 private:
  void Send(int channel, const std::string& text);
  void RememberSent(const std::string& text);
  void DrawChannelName() const;
};

// Null outside the game stage.
inline TTalkBar* g_TalkBar = nullptr;

}  // namespace qel
