/*
 * Keeps and draws the chat log. The Add methods build the text of a message by its source and hand
 * it to AddLine, which splits it to the window's width; AppendPiece then stores each piece with
 * its kind and speaker. Lines and Records run parallel by index, and TopLine is the log index
 * where the view begins. Lines of switched-off channels stay in the log and are passed over when
 * rows are drawn or picked. Update takes the place from the chat settings, applies a drag, and
 * then draws the frame, ticker, lines and buttons.
 */
#include "panels/stalk_form2.h"

#include <algorithm>

#include "common/big5_text.h"
#include "common/game_clock.h"
#include "gamebase/obj_data.h"
#include "gamebase/skin.h"
#include "gamebase/text_rules.h"
#include "nation/country_form.h"
#include "panels/chanels_form.h"
#include "panels/chat_settings.h"
#include "panels/chat_texts.h"
#include "panels/command_button.h"
#include "panels/list_ct_form.h"
#include "panels/running_form.h"
#include "panels/talk_bar.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/scroll_button.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "world/festival_maps.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/player_manager.h"
#include "world/role.h"

namespace qel {

namespace {

using namespace chat_text;

constexpr int kThumbStart = 28;
constexpr int kTextLeft = 17;
// Used by both DrawLines and RowAtMouse, so that a click meets the row drawn there.
constexpr int kTextTop = 40;
// Two strips of 13 pixels, the top and the bottom edge, as DrawFrame joins them.
constexpr int kCollapsedHeight = 26;
constexpr int kMiniGameHeight = 300;
// Two pages of kTickerPageMs; TickerText knows only pages 1 and 2, so the two values must change
// together.
constexpr std::uint32_t kTickerCycleMs = 5000;
constexpr std::uint32_t kTickerPageMs = 2500;
constexpr std::uint32_t kTickerStaleMs = 15000;
constexpr std::size_t kTickerEntryBytes = 13;

const std::string& OwnName() {
  static const std::string none;
  return g_Role ? g_Role->Name : none;
}

bool Blocked(const std::string& name) { return g_ManOwn && g_ManOwn->IsBlocked(1, name); }

// The name of a character number in the player directory; "???" for one not in it.
std::string DirectoryName(std::int32_t number) {
  // The sign is tested before the cast, which would turn -1 into a huge id.
  if (g_PlayerManager && number >= 0) {
    if (const Tcs_Player* p = g_PlayerManager->GetPlayer(g_PlayerManager->FindPlayerById(static_cast<std::uint32_t>(number))))
      return p->Name;
  }
  return "???";
}

// A negative number means there is none: 12 gives the prefix followed by "(12)", -1 the bare
// prefix.
std::string StalkForm2Numbered(const char* prefix, std::int32_t number) {
  return number >= 0 ? std::string(prefix) + "(" + std::to_string(number) + ")" : std::string(prefix);
}

}  // namespace

Tk_STalkForm2::Tk_STalkForm2() {
  SetWindowSlot(14);
  SetBorder(0);
  SetWidth(kWidth);
  const TChatArea area = ChatSettings_Area();
  Left = area.left;
  Top = area.top;
  Height = area.height;
  Enabled = true;
  UpArrow = new Twb_Button(this);
  UpArrow->SetBounds(4, 15, 13, 13);
  UpArrow->OnClick = [this] { LineUp(); };
  DownArrow = new Twb_Button(this);
  DownArrow->SetBounds(4, Height - 28, 13, 13);
  DownArrow->OnClick = [this] { LineDown(); };
  Thumb = new Twb_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetBounds(4, 19, 13, 22);
  Thumb->SetMinPos(kThumbStart);
  Thumb->OnMove = [this] { ThumbMoved(); };
  // ThumbMoved sets only the top line; on release the thumb snaps to the exact position of that
  // line.
  Thumb->OnRelease = [this] { PlaceThumb(); };
  // x is the distance from the right edge: 63, 43 and 23 put the three 20-pixel buttons side by
  // side.
  const auto tab = [this](int tag, int x, std::function<void(int)> press) {
    auto* b = new Tk_TabButton(this);
    b->SetBounds(Width - x, Height - 35, 20, 20);
    b->Tag = tag;
    b->SetShowHint(true);
    b->OnPress = std::move(press);
    return b;
  };
  ClearButton = tab(kClearTag, 63, [this](int) { ClearLog(); });
  ModeButton = tab(kModeTag, 43, [this](int tag) { CycleMode(tag); });
  ChannelButton = tab(kChannelTag, 23, [this](int) { ToggleChannelWindow(); });
  for (Twb_GrBasic* c : {static_cast<Twb_GrBasic*>(UpArrow), static_cast<Twb_GrBasic*>(DownArrow),
                         static_cast<Twb_GrBasic*>(Thumb), static_cast<Twb_GrBasic*>(ClearButton),
                         static_cast<Twb_GrBasic*>(ModeButton), static_cast<Twb_GrBasic*>(ChannelButton)})
    c->SetEnabled(true);
  // Has to follow the creation of all six controls, because it sets a picture on each without a
  // null test.
  ReloadPictures();
  // The same formula stands in SetHeightAndLayout; both must agree, or the row count would change
  // at the first resize.
  VisibleRows = (Height - 60) / kRowStep;
  CharsPerLine = (Width - 20) / CharWidth;
  PlaceThumb();
}

// Each picture name is a base name plus the suffix of the current skin, read anew on each call, so
// the constructor and a skin change share this code.
void Tk_STalkForm2::ReloadPictures() {
  const std::string suffix = Ui_SkinSuffix();
  FramePic = Ui_FindPicId("chatContent" + suffix);
  RailPic = Ui_FindPicId("ScrollRail" + suffix);
  UpArrow->SetPictureId(Ui_FindPicId("BtnArrowUp" + suffix));
  DownArrow->SetPictureId(Ui_FindPicId("BtnArrowDn" + suffix));
  Thumb->SetPictureId(Ui_FindPicId("scrollBtn" + suffix));
  ClearButton->SetPictureId(Ui_FindPicId("cb10" + suffix));
  ModeButton->SetPictureId(Ui_FindPicId("cb11" + suffix));
  ChannelButton->SetPictureId(Ui_FindPicId("cb12" + suffix));
}

// ---- Lines ----

bool Tk_STalkForm2::IsHiddenChannelLine(int line) const {
  if (line < 0 || line >= kRecords) return false;
  const std::int32_t kind = Records[static_cast<std::size_t>(line)].Kind;
  // Only kinds 0 to 7 are channels with a switch in the settings; a line of another kind is never
  // hidden.
  return kind >= 0 && kind <= 7 && !ChatSettings_Shown(kind);
}

bool Tk_STalkForm2::IsShown(int line) const { return !IsHiddenChannelLine(line); }

void Tk_STalkForm2::AddLine(int kind, const std::string& name, const std::string& text) {
  if (text.empty()) return;
  // A Big5 character takes two bytes, so a piece narrower than 2 could not hold one.
  for (std::string& piece : Tk_RunningForm::Big5IndentedLines(text, std::max(CharsPerLine, 2)))
    AppendPiece(kind, name, std::move(piece));
}

void Tk_STalkForm2::AppendPiece(int kind, const std::string& name, std::string piece) {
  Lines.push_back(std::move(piece));
  bool dropped = false;
  // The log is cut as soon as it reaches kRecords, so at most kRecords - 1 lines remain. Records
  // shifts together with Lines; otherwise kinds and speakers would slide onto the wrong text.
  if (Lines.size() >= static_cast<std::size_t>(kRecords)) {
    dropped = true;
    Lines.erase(Lines.begin());
    std::move(Records.begin() + 1, Records.end(), Records.begin());
    Records.back() = TK_STalkRec{};
  }
  const int n = static_cast<int>(Lines.size());
  LineCount = n;
  Records[static_cast<std::size_t>(n - 1)] = {kind, name};
  const int v = VisibleRows;
  if (n <= v) return;
  // Walk back from the line before the new one: F is where a view ending at the new line would
  // start, B where a view ending at the line before it started.
  int count = 0, first = v <= 1 ? n - 1 : 0, back = std::max(n - 2, 0);
  for (int i = n - 2; i >= 0; --i) {
    back = i;
    if (!IsShown(i)) continue;
    ++count;
    if (count == v - 1) first = i;
    if (count >= v) break;
  }
  // A line of the own character brings the view to the end even after scrolling up. The empty test
  // is needed because notices carry no name and OwnName is empty without a role.
  if (!name.empty() && name == OwnName() && back >= TopLine) {
    TopLine = first;
  } else {
    // Other lines move the view only if it already stood at the end: with back at 5, a TopLine of
    // 5 goes to 6, while a TopLine of 2 stays, so reading older lines is not disturbed. A line of
    // a hidden channel moves nothing.
    if (kind >= 8) {
      if (TopLine >= back) ++TopLine;
      while (TopLine < n - 1 && IsHiddenChannelLine(TopLine)) ++TopLine;
    } else if (kind >= 0 && TopLine >= back && ChatSettings_Shown(kind)) {
      ++TopLine;
      while (TopLine < n - v - 1 && IsHiddenChannelLine(TopLine)) ++TopLine;
    }
    // The lines moved down when the oldest was dropped. Only then: moving the view back for the
    // line that merely fills the log would keep the newest line below the view from then on.
    if (TopLine > 0 && dropped) --TopLine;
  }
  UpdateThumbRange();
}

void Tk_STalkForm2::AddPrivateLine(int kind, const std::string& sender, std::int32_t number, const std::string& text,
                                   const std::string& receiver) {
  if (kind != 3) return;
  // The block list is asked only for a sender without a number.
  if (number < 0 && Blocked(sender)) return;
  std::string line = StalkForm2Numbered(kPrivatePrefix, number) + sender;
  // The receiver is named only when it is someone else, giving "sender-->receiver:text" after the
  // prefix.
  if (receiver != OwnName()) line += "-->" + receiver;
  AddLine(3, sender, line + ":" + text);
}

void Tk_STalkForm2::AddChannelLine(int channel, const std::string& name, std::int32_t number, const std::string& text) {
  if (Blocked(name)) return;
  // The index is the channel, which also becomes the kind of the line. Channel 3 has no entry
  // because private lines, which may name a receiver too, come through AddPrivateLine.
  static constexpr const char* kPrefixes[] = {kPublicPrefix, kTeamPrefix,   kCityPrefix,  nullptr,
                                              kFactionPrefix, kFriendsPrefix, kSwornPrefix, kWhisperPrefix};
  if (channel == 9) {
    AddLine(kStaff, name, "<GM>" + name + ":" + text);
    return;
  }
  if (channel < 0 || channel > 7 || !kPrefixes[channel]) return;
  AddLine(channel, name, StalkForm2Numbered(kPrefixes[channel], number) + name + ":" + text);
  // Channel 7 also fills the speaker's bubble, provided a character of that name is found.
  if (channel == 7 && g_ManManager) {
    if (Tcs_Man* man = g_ManManager->GetMan(g_ManManager->FindManByName(name))) man->SetBubbleText(text);
  }
}

void Tk_STalkForm2::AddGmLine(const std::string& text, int kind) {
  switch (kind) {
    case 1:
      AddLine(kStaff, {}, g_Role ? "<GM>" + g_Role->Name + ":" + text : "<GM>self:" + text);
      return;
    case 2: {
      std::string rest = text;
      std::int32_t number = 0;
      // The text begins with a four-byte number, lowest byte first: bytes 5, 1, 0, 0 give 5 + 256
      // = 261. Bytes beyond the end of a short text count as 0, and the number 0 selects the
      // system prefix.
      for (int i = 0; i < 4; ++i) {
        const std::uint8_t b = i < static_cast<int>(rest.size()) ? static_cast<std::uint8_t>(rest[static_cast<std::size_t>(i)]) : 0;
        number |= static_cast<std::int32_t>(static_cast<std::uint32_t>(b) << (8 * i));
      }
      rest.erase(0, std::min<std::size_t>(4, rest.size()));
      AddLine(kStaff, {}, number == 0 ? kGmChannelSystem + rest : kGmChannelGm + std::to_string(number) + ":" + rest);
      return;
    }
    case 3:
      AddLine(kStaff, {}, kGmChannelClosed);
      return;
    case 4:
      // Stored as a line of channel 4, so it takes that channel's colours and is hidden along with
      // it.
      AddLine(4, kLord, text);
      return;
    case 5:
      AddLine(kStaff, {}, kSlowDown);
      return;
    case 6:
    case 7:
    case 19:
      AddLine(kWarning, {}, text);
      return;
    default:
      return;
  }
}

void Tk_STalkForm2::AddNoticeLine(int kind, const std::string& text, bool popUp) {
  std::string line;
  int lineKind = 0;
  switch (kind) {
    // The chat_text:: names are the prefixes; the unqualified names beside them, some spelled the
    // same, are the line kinds. Dropping the qualifier would pick the number instead of the text.
    case 8: line = chat_text::kSystemNotice + text; lineKind = kSystem; WarNews_MarkTakenCities(text); break;
    case 10: line = chat_text::kCityEvent + text; lineKind = kCityEvent; break;
    case 11: line = chat_text::kNationEvent + text; lineKind = kNationEvent; break;
    case 12: line = chat_text::kServerNotice + text; lineKind = kServer; break;
    case 13: line = chat_text::kWarning + text; lineKind = kWarning; break;
    case 14: line = chat_text::kAttention + text; lineKind = kAttention; break;
    case 15: line = chat_text::kWarning + text; lineKind = kWarning2; break;
    case 16: line = chat_text::kOverheard + text; lineKind = kOverheard; break;
    case 23: line = text; lineKind = kSystem; break;
    default: return;
  }
  AddLine(lineKind, {}, line);
  if (kind != 8 && kind != 23) return;
  // Wrapped only after AddLine, which splits the text to the chat window's own width; the message
  // box uses 30.
  Big5_WrapText(line, 30);
  const bool quiet = g_ChatNoticesQuiet && g_ChatNoticesQuiet();
  if (popUp && !quiet && g_ShortMsgForm) g_ShortMsgForm->ShowMessage(line, 20000, true);
}

void Tk_STalkForm2::AddLoveLine(int kind, std::int32_t number, const std::string& text, std::int32_t receiverNumber) {
  // The meaning of the arguments depends on the kind: for 22, text is the giver's name and number
  // the amount; for 17, text is what was said and the two numbers are the characters.
  if (kind == 22) {
    if (Blocked(text)) return;
    const std::string g = "(" + text + ")" + kGiftMoney + std::to_string(number) + "]" + kTael;
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(g, 3000, true);
    AddLine(kLove, {}, kLovePrefix + g);
    return;
  }
  if (kind < 17 || kind > 20) return;
  const std::string sender = DirectoryName(number);
  const std::string receiver = DirectoryName(receiverNumber);
  const bool ownSender = g_Role && number >= 0 && static_cast<std::uint32_t>(number) == g_Role->CharNo;
  const bool ownReceiver = g_Role && receiverNumber >= 0 && static_cast<std::uint32_t>(receiverNumber) == g_Role->CharNo;
  const std::string love = kLovePrefix;
  if (kind == 17) {
    if (Blocked(sender)) return;
    // The sender is tested first, so a line whose sender and receiver are both the own character
    // reads as sent.
    if (ownSender) AddLine(kLove, {}, love + kYouTo + receiver + kSaid + text);
    else if (ownReceiver) AddLine(kLove, {}, love + "(" + sender + ")" + kSaidToYou + text);
    else AddLine(kLove, {}, love + "(" + sender + ")" + kTo + "(" + receiver + ")" + kSaid + text);
    return;
  }
  static constexpr const char* kObjects[] = {kBouquet, kString, kBottle};
  // Kinds 18, 19 and 20 give indexes 0, 1 and 2; the range test above and the return for 17 keep
  // the index inside the array.
  const std::string object = kObjects[kind - 18];
  if (ownSender) AddLine(kLove, {}, love + kYouGive + receiver + object);
  else if (ownReceiver) AddLine(kLove, {}, love + "(" + sender + ")" + kGivesYou + object);
  else AddLine(kLove, {}, love + "(" + sender + ")" + kGives + "(" + receiver + ")" + object);
}

void Tk_STalkForm2::AddPlainLine(const std::string& text) { AddLine(kPlain, {}, text); }

// Channels use the colours from the chat settings, while all other kinds have fixed pairs here.
void Tk_STalkForm2::KindColours(int kind, std::uint16_t& text, std::uint16_t& back) {
  if (kind >= 0 && kind <= 7) {
    const TChatColours c = ChatSettings_Colours(kind);
    text = c.text;
    back = c.back;
    return;
  }
  switch (kind) {
    case kStaff: text = 1397; back = 65504; return;
    case kLove: text = 63488; back = 64853; return;
    case kWarning:
    case kAttention: text = 63488; back = 65535; return;
    case kPlain: text = 2016; back = 0; return;
    case kOverheard: text = 2113; back = 65535; return;
    case kWarning2: text = 63519; back = 65535; return;
    default: text = 1344; back = 65535; return;  // notices of kinds 8, 10, 11, 12
  }
}

// ---- Window operations ----

void Tk_STalkForm2::SetHeightAndLayout(int height) {
  SetHeight(height);
  // 60 pixels of the height are not for rows, so a height of 300 leaves 240 to divide by the row
  // step.
  VisibleRows = (Height - 60) / kRowStep;
  DownArrow->SetTop(Height - 28);
  for (Tk_TabButton* b : {ClearButton, ModeButton, ChannelButton}) b->SetTop(Height - 35);
  if (LineCount > VisibleRows) UpdateThumbRange();
}

void Tk_STalkForm2::SetSizeMode(int mode) {
  if (mode == kMiniGame) {
    SizeMode = kMiniGame;
    // Update does not read the place from the settings in this mode, so this Top stays until the
    // mode changes.
    Top = 0;
    SetHeightAndLayout(kMiniGameHeight);
    return;
  }
  SizeMode = kNormal;
  const TChatArea area = ChatSettings_Area();
  Left = area.left;
  Top = area.top;
  SetHeightAndLayout(area.height);
}

void Tk_STalkForm2::ToggleCollapsed() {
  if (SizeMode != kCollapsed) {
    // The mode is remembered for the way back. VisibleRows keeps its value meanwhile, since no
    // rows are drawn while collapsed, and is worked out again on opening.
    SavedMode = SizeMode;
    SizeMode = kCollapsed;
    SetHeight(kCollapsedHeight);
    return;
  }
  // A window collapsed from the mini-game size opens as a normal one, with the height from the
  // settings.
  SizeMode = SavedMode == kMiniGame ? kNormal : SavedMode;
  SetHeightAndLayout(ChatSettings_Area().height);
}

void Tk_STalkForm2::CycleMode(int tag) {
  if (SizeMode == kCollapsed && tag == kModeTag) return;
  // Any mode other than normal leads to normal. Coming from the mini-game size, the next Update
  // then takes place and height from the settings again.
  SizeMode = SizeMode == kNormal ? kSeeThrough : kNormal;
}

void Tk_STalkForm2::SetAuctionTicker(const std::string& ids) { TickerIds = ids; }

void Tk_STalkForm2::ClearLog() {
  LineCount = 0;
  TopLine = 0;
  Lines.clear();
  for (TK_STalkRec& r : Records) r = TK_STalkRec{0, {}};
  UpdateThumbRange();
}

void Tk_STalkForm2::PageUp() {
  if (TopLine <= 0) return;
  // Pages count log lines, hidden ones included; a step that would pass the start stops at 0.
  TopLine = VisibleRows < TopLine ? TopLine - VisibleRows : 0;
  UpdateThumbRange();
}

void Tk_STalkForm2::PageDown() {
  const int n = LineCount, v = VisibleRows;
  if (TopLine >= n - v || v >= n) return;
  // The last page is kept full: with 100 lines and 10 rows, a TopLine of 85 goes to 90 instead of
  // 95, while 70 goes to 80.
  TopLine = TopLine > n - 2 * v ? n - v : TopLine + v;
  UpdateThumbRange();
}

void Tk_STalkForm2::ScrollToEnd() {
  if (TopLine >= LineCount - VisibleRows || VisibleRows >= LineCount) return;
  TopLine = LineCount - VisibleRows;
  UpdateThumbRange();
}

void Tk_STalkForm2::LineUp() {
  if (TopLine > 0) {
    do {
      --TopLine;
    } while (TopLine > 0 && IsHiddenChannelLine(TopLine));
  }
  PlaceThumb();
}

void Tk_STalkForm2::LineDown() {
  if (TopLine > LineCount - VisibleRows - 1) return;
  while (TopLine + VisibleRows < LineCount) {
    ++TopLine;
    // Stops at the first shown line or at the last full view, whichever comes first.
    if (TopLine + VisibleRows >= LineCount || !IsHiddenChannelLine(TopLine)) break;
  }
  PlaceThumb();
}

void Tk_STalkForm2::UpdateThumbRange() {
  // The thumb's travel grows with the log: at height 300 a half-full log allows 230 / 2 = 115
  // pixels, so the lowest position is 28 + 115 = 143. The product is taken in long long before
  // dividing.
  const long long span = static_cast<long long>(Height - 70) * LineCount / kRecords;
  Thumb->SetMaxPos(kThumbStart + static_cast<int>(span));
  PlaceThumb();
}

void Tk_STalkForm2::PlaceThumb() {
  const int start = kThumbStart, end = Thumb->MaxPos;
  // With nothing to scroll the thumb rests at the top; this also keeps the divisor below from
  // being zero.
  if (VisibleRows >= LineCount || LineCount - VisibleRows <= 0) {
    Thumb->SetTop(start);
    return;
  }
  // Places the thumb in proportion to the scrolled part: with positions 28 to 128, 70 lines, 10
  // rows and TopLine 30, it stands at 28 + 100 * 30 / 60 = 78.
  Thumb->SetTop(start + static_cast<int>(static_cast<long long>(end - start) * TopLine / (LineCount - VisibleRows)));
}

void Tk_STalkForm2::ThumbMoved() {
  const int start = kThumbStart, end = Thumb->MaxPos;
  if (VisibleRows >= LineCount || end <= start) return;
  // The inverse of PlaceThumb: a thumb at 78 in a range of 28 to 128, with 60 lines to scroll,
  // gives 60 * 50 / 100 = 30. The test above rules out a division by zero.
  TopLine = static_cast<std::int32_t>(static_cast<long long>(LineCount - VisibleRows) * (Thumb->Top - start) / (end - start));
  TopLine = std::clamp(TopLine, 0, std::max(0, LineCount - 1));
}

void Tk_STalkForm2::ToggleChannelWindow() {
  if (!g_ChanelsForm) return;
  if (g_ChanelsForm->Visible) {
    g_ChanelsForm->SetVisible(false);
    // The colour window goes with the channel window, but opening does not bring it back.
    if (g_ChanelColorSetForm) g_ChanelColorSetForm->SetVisible(false);
  } else {
    g_ChanelsForm->SetVisible(true);
  }
}

// ---- Rows and mouse ----

int Tk_STalkForm2::RowAtMouse(int mouseX, int mouseY) const {
  const int px = mouseX - Left - 12, py = mouseY - Top - kTextTop;
  // A result of 0 or more is a row of the view, -2 the auction ticker's strip, and -1 neither.
  if (px >= 0 && px < 185 && py >= 0 && py < kRowStep * VisibleRows) return py / kRowStep;
  if (SizeMode != kCollapsed && mouseX >= Left + 20 && mouseX < Left + 240 && mouseY >= Top + 16 && mouseY < Top + 32)
    return -2;
  return -1;
}

int Tk_STalkForm2::LineOfRow(int row) const {
  if (row < 0 || row + TopLine >= LineCount) return -1;
  int seen = -1;
  for (int i = std::max(TopLine, 0); i < LineCount; ++i) {
    if (!IsShown(i)) continue;
    if (++seen == row) return i;
  }
  return -1;
}

void Tk_STalkForm2::DoDblClick() {
  if (!g_MenuHandler) return;
  const int row = RowAtMouse(g_MenuHandler->MouseX, g_MenuHandler->MouseY);
  if (row == -1) return;
  if (row == -2) {
    if (g_CountryForm) g_CountryForm->ExecCommand(10);
    return;
  }
  const int line = LineOfRow(row);
  if (line < 0) return;
  const TK_STalkRec& rec = Records[static_cast<std::size_t>(line)];
  // Only another speaker's channel line can start a private talk; notices and own lines are passed
  // over.
  if (rec.Kind < 0 || rec.Kind > 7 || rec.Name == OwnName()) return;
  const Tcs_Player* player =
      g_PlayerManager ? g_PlayerManager->GetPlayer(g_PlayerManager->FindPlayerByName(rec.Name)) : nullptr;
  if (!player) {
    PromptLine_Show(kNotOnline, 0);
    return;
  }
  if (g_TalkBar) {
    // Channel 3 is the private one, so what is typed next goes to this player.
    g_TalkBar->WhisperTarget = player->CharId;
    g_TalkBar->Channel = 3;
  }
  // The text is put together before the call, which matters because appending can shift Records
  // under rec.
  AddPlainLine(kTalkingTo + rec.Name + ">");
}

void Tk_STalkForm2::DoLeftButtonDown(int shift, int x, int y) {
  Pressed = 1;
  // The distance from the pointer to the bottom edge, which FollowDrag keeps constant while
  // resizing.
  PressDistance = Top + Height - y;
  TSe_MobileForm::DoLeftButtonDown(shift, x, y);
}

void Tk_STalkForm2::DoLeftButtonUp(int shift, int x, int y) {
  Pressed = 0;
  Resizing = 0;
  TSe_MobileForm::DoLeftButtonUp(shift, x, y);
}

void Tk_STalkForm2::DoRightButtonDown(int, int x, int y) {
  // The top 13 pixels work as a title strip; a collapsed window opens from a right click at any
  // height.
  if (SizeMode == kCollapsed || y < Top + 13) {
    ToggleCollapsed();
    return;
  }
  // The speaker's contact menu; notices and other lines of no channel have none.
  const int line = LineOfRow(RowAtMouse(x, y));
  if (line < 0) return;
  const TK_STalkRec& rec = Records[static_cast<std::size_t>(line)];
  if (rec.Kind > 7 || !g_ListCtForm) return;
  g_ListCtForm->Left = std::min(x, 715);
  // Opens the menu 60 pixels above the pointer but keeps its top within 0 to 480: y 300 gives 240,
  // y 20 gives 0.
  g_ListCtForm->Top = std::clamp(y, 60, 540) - 60;
  if (g_MenuHandler) g_MenuHandler->SetFocus(g_ListCtForm, true);
  if (g_Role && g_Role->CharNo >= 80) g_ListCtForm->Fill(Tk_ListCtForm::kSpeaker, line, rec.Name, 0, TopLine);
  // The step runs later than this method, so it asks for the menu again; the picked object is not
  // used.
  if (g_Cursor) g_Cursor->BeginTargeting([](TObject*) {
      if (g_ListCtForm) g_ListCtForm->Choose();
    });
}

void Tk_STalkForm2::DoMouseWheelDown(int, Twb_Point, bool& handled) {
  LineDown();
  handled = true;
}

void Tk_STalkForm2::DoMouseWheelUp(int, Twb_Point, bool& handled) {
  LineUp();
  handled = true;
}

// ---- Frame ----

void Tk_STalkForm2::FollowDrag(const Twb_MenuHandler& handler) {
  const int my = handler.MouseY;
  // A press in the band around the bottom edge resizes, elsewhere it moves the window. Once begun,
  // Resizing holds until the button is released, even if the pointer leaves the band.
  if (SizeMode != kCollapsed && (Resizing || (my >= Top + Height - 20 && my <= Top + Height + 7))) {
    // With Top 100, height 300 and a press at y 390 the distance is 10; moving to y 410 gives 410
    // + 10 - 100 = 320.
    const int h = my + PressDistance - Top;
    // Heights outside 93 to 572 are ignored, and the window keeps its last size.
    if (h <= 92 || h >= 573) return;
    // Update reads place and height back from the settings, so a change not stored there would be
    // lost at the next call.
    ChatSettings_SetPlace(Left, Top);
    ChatSettings_SetHeight(h);
    SetHeightAndLayout(h);
    Dragging = 0;
    Resizing = 1;
    return;
  }
  Left = handler.MouseX - GrabX;
  Top = my - GrabY;
  // Near a screen edge the window snaps to it: within 20 pixels at the left and top, and 15 at the
  // right.
  if (Left < 20) Left = 0;
  if (Left > 800 - Width - 15) Left = 800 - Width;
  if (Top < 20) Top = 0;
  // The bottom edge snaps to 22 pixels above the screen's end: at height 300, a Top beyond 258
  // becomes 278.
  if (Top > 600 - Height - 42) Top = 600 - Height - 22;
  ChatSettings_SetPlace(Left, Top);
}

void Tk_STalkForm2::Update(Twb_MenuHandler& handler) {
  const std::uint32_t now = GameClock::Now();
  if (!Visible) {
    // Held at the present while hidden, so the ticker starts with its first page when the window
    // is shown again.
    TickerCycle = now;
    return;
  }
  if (SizeMode != kMiniGame) {
    const TChatArea area = ChatSettings_Area();
    Left = area.left;
    Top = area.top;
    // A collapsed window keeps its own height of 26, although the settings hold the open one.
    if (SizeMode != kCollapsed && area.height != Height) SetHeightAndLayout(area.height);
    const std::int32_t map = g_Role ? g_Role->MapNo : 0;
    // On the festival maps (the reduced HUD) the chat window stays where it is.
    if (Pressed && !World_IsFestivalMap(map)) FollowDrag(handler);
  }
  Draw();
  if (SizeMode != kCollapsed) DrawTicker();
  const int mx = handler.MouseX, my = handler.MouseY;
  bool inside = false;
  if (SizeMode == kCollapsed || SizeMode == kNormal)
    inside = mx >= Left && mx < Left + Width && my >= Top && my < Top + Height;
  else if (SizeMode == kSeeThrough)
    inside = mx >= Left && mx < Left + Width && my >= Top + Height - 15 && my < Top + Height;
  if (inside) handler.UnderMouse = this;
  if (SizeMode == kCollapsed) return;
  const bool bottom = my >= Top + Height - 20 && my < Top + Height && mx >= Left && mx < Left + Width;
  HoverCursor = bottom && (SizeMode == kNormal || SizeMode == kMiniGame) ? 33 : 0;
  DrawLines();
  UpdateChildren(handler);
}

void Tk_STalkForm2::Draw() { DrawFrame(); }

void Tk_STalkForm2::DrawFrame() const {
  const int x = Left, y = Top, w = Width, h = Height;
  // Copies the rectangle l, t, r, b of the frame picture to a screen point; an empty rectangle
  // draws nothing.
  const auto piece = [&](int l, int t, int r, int b, int at, int atY, bool keyed = true) {
    if (b > t && r > l) Ui_DrawPicRect(FramePic, at, atY, {l, t, r, b}, keyed, 31);
  };
  switch (SizeMode) {
    case kCollapsed:
      piece(0, 0, 232, 13, x, y);
      piece(244, 0, 250, 13, x + 232, y);
      piece(0, 312, 232, 325, x, y + 13);
      piece(244, 312, 250, 325, x + 232, y + 13);
      return;
    case kMiniGame:
      piece(0, 0, 232, 66, x, y);
      piece(0, 310, 232, 325, x, 554);
      piece(244, 0, 250, 66, x + w - 6, y);
      piece(244, 310, 250, 325, x + w - 6, 554);
      break;
    case kNormal:
      if (h < 326) {
        piece(0, 0, 232, h - 15, x, y);
        piece(244, 0, 250, h - 15, x + w - 6, y);
      } else {
        // From height 326 on the picture is too short, so its middle is used twice: at 400, 310
        // rows are followed by rows 15 to 90, reaching 385, and the bottom edge fills the last 15.
        piece(0, 0, 232, 310, x, y);
        piece(0, 15, 232, h - 310, x, y + 310);
        piece(244, 0, 250, 310, x + w - 6, y);
        piece(244, 15, 250, h - 310, x + w - 6, y + 310);
      }
      [[fallthrough]];
    default:  // see-through: the bottom edge alone
      piece(0, 310, 232, 325, x, y + h - 15);
      piece(244, 310, 250, 325, x + w - 6, y + h - 15);
      break;
  }
  if (SizeMode != kNormal && SizeMode != kMiniGame) return;
  const auto rail = [&](int t, int b, int atY, bool keyed) {
    if (b > t) Ui_DrawPicRect(RailPic, x + 4, atY, {0, t, 13, b}, keyed, 31);
  };
  // The rail is built like the frame, from its top piece, repeated middle pieces and an end piece.
  // In a short window the top piece runs 13 rows into the end piece, which is drawn last.
  rail(0, h < 288 ? h - 58 : 216, y + 28, true);
  // Fills the gap exactly: at height 400, rows 15 to 128 cover 244 to 357, where the end piece
  // begins.
  if (h >= 288 && h <= 488) rail(15, h - 272, y + 244, false);
  if (h > 488) {
    // Above 488 one middle piece is not enough; a full one of 201 rows reaches 445 and a second
    // covers the rest.
    rail(15, 216, y + 244, false);
    rail(15, h - 473, y + 445, false);
  }
  // Ends 28 pixels above the bottom edge, where the down arrow begins.
  rail(216, 231, y + h - 43, true);
}

std::string Tk_STalkForm2::TickerText() const {
  const std::uint32_t now = GameClock::Now();
  std::array<std::string, 4> entries;
  bool later = false;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    std::string e = std::to_string(k + 1) + ".";
    // Each id is two bytes, lowest first: 0x34, 0x12 give 0x1234. The casts to unsigned keep a
    // byte above 127 from turning negative; a missing or zero id leaves only the slot number.
    if (TickerIds.size() >= 2 * (k + 1)) {
      const auto id = static_cast<std::uint16_t>(static_cast<std::uint8_t>(TickerIds[2 * k]) |
                                                 static_cast<std::uint8_t>(TickerIds[2 * k + 1]) << 8);
      if (id != 0) {
        e += ObjData_GetName(id);
        if (k >= 2) later = true;
      }
    }
    entries[k] = Big5_PadTo(e, kTickerEntryBytes);
  }
  // The first 2500 ms of a cycle give page 1, the rest page 2. Without a name in slots 3 and 4,
  // page 1 stays.
  std::uint32_t page = (now - TickerCycle) / kTickerPageMs + 1;
  if (!later) page = 1;
  // Ids older than 15 seconds are not shown; slots 1 and 2 then appear empty.
  if (now - TickerSetAt > kTickerStaleMs) {
    entries[0] = Big5_PadTo("1.", kTickerEntryBytes);
    entries[1] = Big5_PadTo("2.", kTickerEntryBytes);
    page = 1;
  }
  return page == 1 ? entries[0] + entries[1] : entries[2] + entries[3];
}

void Tk_STalkForm2::DrawTicker() {
  const std::uint32_t now = GameClock::Now();
  // The cycle is restarted before TickerText reads it, which keeps the page number at 1 or 2.
  if (now - TickerCycle > kTickerCycleMs - 1) TickerCycle = now;
  Ui_TextArgs a;
  a.x = Left + 20;
  a.y = Top + 16;
  a.lineStep = 20;
  a.maxWidth = 250;
  a.textColor = 43008;
  a.backColor = 65504;
  Ui_TextOut(0, a, TickerText());
}

void Tk_STalkForm2::DrawLines() {
  // A reference, so the correction below lasts: if a taller window leaves too few lines after the
  // top, the view moves back, as from 15 to 10 with 20 lines and 10 rows.
  int& t = TopLine;
  const int n = LineCount, v = VisibleRows;
  while (t > 0 && n - t < v) --t;
  const int rows = std::min(n - t, v);
  int row = 0;
  for (int i = std::max(t, 0); i < n && row < rows; ++i) {
    // A hidden line uses up no row, so the lines below it move up.
    if (!IsShown(i)) continue;
    Ui_TextArgs a;
    a.x = Left + kTextLeft;
    a.y = Top + kTextTop + kRowStep * row;
    a.keyed = true;
    a.lineStep = kRowStep;
    a.maxWidth = Width - 20;
    KindColours(Records[static_cast<std::size_t>(i)].Kind, a.textColor, a.backColor);
    Ui_TextOut(0, a, Lines[static_cast<std::size_t>(i)]);
    ++row;
  }
}

}  // namespace qel
