/*
 * Shows a menu of numbered commands, takes a value for those that need one, and sends the matching
 * request. Mouse moves set HoverRow, and a click runs that row: a few rows act at once, while the
 * others open the input box, which copies HoverRow as its Command when it is built. Confirm then
 * reads the typed text by Command and sends it. The NPC row fills a report window and saves its
 * lines to a file. Menu and box each have one owner and one global pointer, which are changed
 * together when a window is opened or retired.
 */
#include "options/gm_form.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <optional>

#include "charset/cv_code.h"
#include "common/game_clock.h"
#include "events/event_rows.h"
#include "gamebase/text_rules.h"
#include "gamebase/text_tables.h"
#include "net/msg_sender.h"
#include "options/information_form.h"
#include "platform/paths.h"
#include "render/map_size.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/memo.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "war/war_ctrl.h"
#include "warprep/declare_war_form.h"
#include "world/npc.h"
#include "world/npc_manager.h"
#include "world/player_manager.h"
#include "world/role.h"

namespace qel {
namespace {

// The rectangle is relative to the menu's corner and serves both for the hit test and for drawing,
// where its width limits the text. A right edge of 0 marks a row that is not shown.
struct TGmMenuRow {
  Twb_Rect rect;
  std::uint16_t colour;
  const char* ownLabel;  // rows 17..29; rows 0..16 take theirs from the label table
};
// Rows 0..29; a row without a rectangle is never shown (row 8 keeps its label for the box).
const std::array<TGmMenuRow, TB_GMForm::kRows> kGmRows = {{
    {{160, 10, 310, 30}, 0x0015, ""},
    {{}, 0, ""},
    {{}, 0, ""},
    {{25, 50, 115, 70}, 0x07E0, ""},
    {{115, 50, 200, 70}, 0xF800, ""},
    {{25, 70, 200, 90}, 0xF800, ""},
    {{25, 90, 115, 110}, 0xF800, ""},
    {{115, 90, 200, 110}, 0x001F, ""},
    {{}, 0xF800, ""},
    {{}, 0, ""},
    {{25, 130, 200, 150}, 0x001F, ""},
    {{25, 150, 200, 170}, 0x001F, ""},
    {{25, 170, 200, 190}, 0x001F, ""},
    {{25, 190, 200, 210}, 0x001F, ""},
    {{}, 0, ""},
    {{25, 230, 200, 250}, 0x001F, ""},
    {{25, 250, 200, 270}, 0x001F, ""},
    {{}, 0, ""},
    {{}, 0, ""},
    {{25, 290, 115, 310}, 0xF800, "19.\xAD\xD7npc\xA6\xEC"},
    {{115, 290, 200, 310}, 0x001F, "20.\xAC" "dnpc"},
    {{25, 310, 200, 330}, 0x001F, "21.\xAC" "d\xAA\xB1\xAE" "a\xAA\xAB\xAB~"},
    {{25, 330, 200, 350}, 0x001F, "22.\xC3\xF6\xC1\xE4\xA6r\xAC" "d\xB1" "b\xB8\xB9"},
    {{25, 350, 200, 370}, 0x001F, "23.\xAC" "d\xAA\xB1\xAE" "a\xB8\xD4\xB2\xD3"},
    {{}, 0, ""},
    {{}, 0, ""},
    {{}, 0, ""},
    {{}, 0, ""},
    {{225, 90, 420, 110}, 0x001F, "28.\xAC" "d\xB8T\xA8\xA5\xAA\xBA\xAE\xC9\xB6\xA1"},
    {{225, 110, 420, 130}, 0x001F, "29.\xAC" "d\xB5n\xA5\xCE\xAAZ\xB1N"},
}};
// The label of a row: the label table for rows 0..16, the row's own text from 17 on.
std::string GmRowLabel(int row) {
  // A row out of range gives an empty label, so callers need no check of their own.
  if (row < 0 || row >= TB_GMForm::kRows) return {};
  if (row < 17) return std::string(GmMenu[static_cast<std::size_t>(row)]);
  return kGmRows[static_cast<std::size_t>(row)].ownLabel;
}
// Replaces the label of row 12 when the menu is not the full one; the command itself stays the
// same.
constexpr const char* kReducedRow12 =
    "12.\xAC"
    "d\xB8\xDF\xAA\xB1\xAE"
    "a\xA9\xD2\xA6"
    "b\xA6\xEC\xB8m";
constexpr const char* kJailExample = "(\xA8\xD2:1011-2)";
constexpr const char* kRow19Title = "19.\xAD\xD7npc\xA6\xEC\xB8m";
constexpr const char* kDigitsOnly = "\xBD\xD0\xBF\xE9\xA4J\xBC\xC6\xA6r";
constexpr const char* kPlayer =
    "\xAA\xB1\xAE"
    "a";
constexpr const char* kNotOnline =
    "\xB2{\xA6"
    "b\xA4\xA3\xA6"
    "b\xBDu\xA4W";
constexpr const char* kBadInput = "\xBF\xE9\xA4J\xB8\xEA\xAE\xC6\xBF\xF9\xBB~";
constexpr const char* kBadAccount =
    "\xBF\xF9\xBB~\xAA\xBA\xAA\xB1\xAE"
    "a\xB1"
    "b\xB8\xB9";
constexpr const char* kBadTime = "\xBF\xF9\xBB~\xAA\xBA\xAE\xC9\xB6\xA1";
constexpr const char* kNoLastPlayer =
    "\xB5L\xA4W\xA4@\xA6\xEC\xAA\xB1\xAE"
    "a\xAA\xBA\xB8\xEA\xAE\xC6";
constexpr const char* kAbnormal = "\xB2\xA7\xB1`";
constexpr const char* kNormal = "\xA5\xBF\xB1`";
constexpr const char* kRandom = "\xB6\xC3\xBC\xC6";
constexpr const char* kOrdinary = "\xA4@\xAF\xEB";
constexpr const char* kNpcTitle =
    "(npcid/EVTid/x/y/\xA6W\xA6r/\xAA\xAC\xBA"
    "A/?/?/)  X:";
// The longest line "gm_use.txt" keeps, and the most lines: a server list cannot grow the file
// without end.
constexpr std::size_t kFileLineMax = 512;
constexpr std::size_t kFileLinesMax = 20000;

// The owner is made at first use. It holds the window's lifetime, while g_GMForm is the plain
// pointer that other code tests and uses.
std::unique_ptr<TB_GMForm>& GmMenuOwner() {
  static std::unique_ptr<TB_GMForm> owner;
  return owner;
}
std::unique_ptr<TB_InputForm>& GmBoxOwner() {
  static std::unique_ptr<TB_InputForm> owner;
  return owner;
}
// A window closed from its own button is freed at the next opening, not inside its click.
template <typename T>
void Retire(std::unique_ptr<T>& owner, T*& global) {
  // One slot for each window type. A button's click handler may still be running inside the window
  // being closed, so that window has to outlive this call.
  static std::unique_ptr<T> retired;
  if (!global) return;
  // Hidden and taken out of the handler first, so that it is neither drawn nor given input while
  // it waits in the slot.
  global->SetVisible(false);
  if (g_MenuHandler) g_MenuHandler->RemoveForm(global);
  // This frees the window retired before; the one closing now lives until the next retirement of
  // its type. The destructors compare the global with themselves, so freeing the older one leaves
  // the global alone.
  retired = std::move(owner);
  global = nullptr;
}

// A decimal integer of 32 bits with an optional sign; nothing for any other text.
std::optional<std::int32_t> ReadInt32(std::string_view text) {
  std::int32_t v = 0;
  const char* first = text.data();
  // The whole text must be used up: "12a" stops at the letter and gives nothing, as does
  // 2147483648, which is one too large. A leading minus is read, but a plus or a blank is refused.
  const auto [end, ec] = std::from_chars(first, first + text.size(), v);
  if (text.empty() || ec != std::errc() || end != first + text.size()) return std::nullopt;
  return v;
}

void GmPrompt(const std::string& text) {
  PromptLine_Show(text, 0);
}

std::int64_t OwnNumber() {
  // Without a role the number is 0, which lies in none of the ranges and lists that open extra
  // rows.
  return g_Role ? g_Role->CharNo : 0;
}

bool PlayerOnline(std::uint32_t number) {
  // A negative index means not found; with no manager, the player counts as not online.
  return g_PlayerManager && g_PlayerManager->FindPlayerById(number) >= 0;
}

}  // namespace

TB_GMForm::TB_GMForm() {
  Left = 179;
  Top = 50;
  SetWidth(442);
  SetHeight(402);
  PicId = Ui_FindPicId("petForm");
  Movable = 1;
  // The extent of the menu is settled once, when it is built, from the own number and the locale.
  // Number 105 gets the full menu outside the simplified locale but not within it, where the range
  // ends at 101 and a list of single numbers is added.
  const std::int64_t own = OwnNumber();
  if (Locale_IsSimplifiedChinese()) {
    static constexpr int kFull[] = {116, 117, 136, 141, 142, 151, 152, 158, 163, 195, 198, 200};
    FullMenu =
        (own >= 80 && own <= 101) || std::find(std::begin(kFull), std::end(kFull), own) != std::end(kFull);
  } else {
    FullMenu = (own >= 80 && own <= 110) || own == 401;
  }
  CloseButton = new Twb_Button(this);
  CloseButton->SetBounds(392, 10, 16, 16);
  CloseButton->PicId = Ui_FindPicId("tsb3");
  CloseButton->OnClick = [] { Close(); };
  // The handlers ignore their coordinates: HitItem asks the menu handler for the mouse, and
  // RunItem relies on the row HitItem stored.
  OnMouseMove = [this](int, int) { HitItem(); };
  OnMouseDown = [this](int, int) { RunItem(); };
}

TB_GMForm::~TB_GMForm() {
  if (g_GMForm == this) g_GMForm = nullptr;
}

void TB_GMForm::Open() {
  // An open menu is retired first, so each opening builds a new one and works out FullMenu again.
  Close();
  OwnedForm_CreateManaged(GmMenuOwner(), g_GMForm);
  if (g_MenuHandler) g_MenuHandler->ShowForm(g_GMForm, true);
  if (!g_GMForm->Visible) g_GMForm->SetVisible(true);
}

void TB_GMForm::Close() {
  Retire(GmMenuOwner(), g_GMForm);
}

// The one test of whether a row exists for this user. Drawing and the hit test both go through it,
// so a hidden row can be neither seen nor hovered.
bool TB_GMForm::RowShown(int row) const {
  if (row < 0 || row >= kRows) return false;
  if (kGmRows[static_cast<std::size_t>(row)].rect.right == 0) return false;
  if (!FullMenu && (row == 4 || row == 21 || row == 23)) return false;
  // Row 29 depends on two single numbers, apart from FullMenu, and is asked afresh each time.
  if (row == 29) return OwnNumber() == 401 || OwnNumber() == 98;
  return true;
}

int TB_GMForm::RowAt(int x, int y) const {
  // Starts at 1, because row 0 is the title and 0 is also the answer for no row. With the menu at
  // 179, 50, the point 210, 105 falls in row 3, which spans 204 to 294 and 100 to 120.
  for (int row = 1; row < kRows; ++row) {
    if (!RowShown(row)) continue;
    const Twb_Rect& r = kGmRows[static_cast<std::size_t>(row)].rect;
    if (Twb_Rect{Left + r.left, Top + r.top, Left + r.right, Top + r.bottom}.Contains(x, y)) return row;
  }
  return 0;
}

void TB_GMForm::HitItem() {
  if (!g_MenuHandler) return;
  const int row = RowAt(g_MenuHandler->MouseX, g_MenuHandler->MouseY);
  if (row != HoverRow) HoverRow = static_cast<std::uint8_t>(row);
}

void TB_GMForm::RunItem() {
  // The rows handled in this switch need no typed value; the rest go on to the input box.
  switch (HoverRow) {
    case 0:
      return;
    case 10:
    case 11:
    case 15:
      // The row number is not the request number: row 10 sends 9, row 11 sends 10 and row 15 sends
      // 15.
      if (g_MsgSender) g_MsgSender->SendGmQuery(HoverRow == 10 ? 9 : HoverRow == 11 ? 10 : 15);
      return;
    case 16:
      // The answer opens the declare-war window on its schedule page only.
      DeclareWar_ScheduleMode = 1;
      if (g_WarCtrl) g_WarCtrl->RequestWarSchedule();
      return;
    case 20:
      ListNpcs();
      return;
    default:
      break;
  }
  if (!RowShown(HoverRow)) return;
  // The box must be opened while HoverRow still holds the clicked row, since its constructor reads
  // the command from there. The focus then goes to the editor so that typing can begin at once.
  TB_InputForm& box = TB_InputForm::Open();
  if (g_MenuHandler) g_MenuHandler->SetFocus(box.Editor, true);
}

// Writes the memo's lines under the user data folder, each ended by CR and LF, and returns the
// result of the write.
bool TB_GMForm::SaveMemoToFile(const Ti_Memo& memo, const std::string& name) {
  std::string data;
  std::size_t lines = 0;
  for (const std::string& shown : memo.Lines) {
    // Counted before the test, so exactly 20000 lines are kept and the rest is dropped.
    if (++lines > kFileLinesMax) break;
    // The file is Big5 on every system: the memo's lines are shown in GB2312 on a simplified one.
    const std::string line = Locale_IsSimplifiedChinese() ? Big5_FromGB(shown) : shown;
    // A line is kept whole up to the limit, never cutting a two-byte character.
    std::size_t n = 0;
    // Steps over whole characters, taking a byte from 0x80 up as the first of two. After 511
    // single bytes a two-byte character would end at 513, so the line stops at 511; a lone first
    // byte at the end is left out too.
    while (n < line.size() && n < kFileLineMax) {
      const std::size_t step = static_cast<unsigned char>(line[n]) >= 0x80 ? 2 : 1;
      if (n + step > kFileLineMax || n + step > line.size()) break;
      n += step;
    }
    data.append(line, 0, n);
    data += "\r\n";
  }
  return File_WriteAtomic(Path_UserDataFolder() + name, data);
}

// Writes one report line for each NPC found, with an empty line after it, then sets the titles and
// saves the report.
void TB_GMForm::ListNpcs() {
  TB_InformationForm& report = TB_InformationForm::Open();
  int listed = 0;
  const int mapWidth = Map_PixelWidth();
  const int mapHeight = Map_PixelHeight();
  // The NPC numbers count in the NPC event table: its record n names the event of NPC n.
  const int tableCount = Evt_NpcRecordCount();
  if (g_NpcManager) {
    // Every slot below the high-water mark: after a removal the live count falls below it.
    for (int i = 0; i < g_NpcManager->HighWater; ++i) {
      const Tcs_Npc* npc = g_NpcManager->GetNpc(i);
      if (!npc) continue;
      const std::int32_t number = npc->TableNumber();
      // Numbers outside 1 to tableCount have no record, and their event field stays empty. A
      // number above the table is also marked with kRandom in the last field.
      const TNpcEventRec* record = number >= 1 && number <= tableCount ? Evt_NpcRecord(number) : nullptr;
      const std::string event = record ? std::to_string(record->eventId) : "";
      // A position equal to the width or height still counts as inside; a negative one does not.
      const bool outside = npc->X > mapWidth || npc->X < 0 || npc->Y > mapHeight || npc->Y < 0;
      report.Memo->AddLine(std::to_string(number) + "/" + event + "/x:" + std::to_string(npc->X) +
                           "/y:" + std::to_string(npc->Y) + "/" + npc->GetName() + "/" +
                           std::to_string(npc->ServerState) + "/" + (outside ? kAbnormal : kNormal) + "/" +
                           (number > tableCount ? kRandom : kOrdinary));
      report.Memo->AddLine("");
      ++listed;
    }
  }
  // The titles come after the loop because the second one carries the count of NPCs listed.
  report.Titles.push_back(GmRowLabel(20));
  report.Titles.push_back(kNpcTitle + std::to_string(mapWidth) + "Y:" + std::to_string(mapHeight) +
                          "npc_count:" + std::to_string(listed));
  SaveMemoToFile(*report.Memo, "gm_use.txt");
}

void TB_GMForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  TB_Form::Update(handler);
  // HitItem runs on mouse moves over the menu, so the row has to be dropped here once the mouse is
  // over something else; otherwise it would stay lit.
  if (handler.UnderMouse != this) HoverRow = 0;
  for (int row = 0; row < kRows; ++row) {
    if (!RowShown(row)) continue;
    const TGmMenuRow& r = kGmRows[static_cast<std::size_t>(row)];
    const std::string label = row == 12 && !FullMenu ? std::string(kReducedRow12) : GmRowLabel(row);
    Ui_TextArgs a;
    a.x = Left + r.rect.left;
    a.y = Top + r.rect.top;
    // The hovered row (none while HoverRow is 0) stands opaque on white; the others, the title
    // among them, lie keyed on the back.
    const bool hovered = HoverRow != 0 && row == HoverRow;
    a.keyed = !hovered;
    a.lineStep = 25;
    a.maxWidth = r.rect.right - r.rect.left;
    a.textColor = r.colour;
    a.backColor = hovered ? 0xFFFF : 0;
    Ui_TextOut(0, a, label);
  }
}

TB_InputForm::TB_InputForm() {
  Left = 310;
  Top = 110;
  SetWidth(220);
  SetHeight(190);
  PicId = Ui_FindPicId("SmallForm2");
  Movable = 1;
  // Copied once, so later mouse moves over the menu do not change what the box will send. Without
  // a menu it is 0, for which Confirm sends nothing.
  Command = g_GMForm ? g_GMForm->HoverRow : 0;
  Editor = new Twb_Editor(this);
  Editor->SetBounds(50, 80, 130, 22);
  Editor->PicId = Ui_FindPicId("409-06");
  Editor->CaretPicId = Ui_FindPicId("cb3");
  Editor->InsertOn = 1;
  Editor->BackgroundOffset = 0;
  Editor->OnEnter = [this] { Confirm(); };
  OkButton = new Twb_Button(this);
  OkButton->SetBounds(50, 140, 38, 22);
  OkButton->PicId = Ui_FindPicId("btn_Yes1");
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = new Twb_Button(this);
  CancelButton->SetBounds(130, 140, 38, 22);
  CancelButton->PicId = Ui_FindPicId("btn_No1");
  // Cancel retires the box from within its own button's click, which is why the window must not be
  // freed on the spot.
  CancelButton->OnClick = [] { Retire(GmBoxOwner(), g_InputForm); };
  // Comes last because the texts depend on Command.
  BuildPrompt();
}

TB_InputForm::~TB_InputForm() {
  if (g_InputForm == this) g_InputForm = nullptr;
}

TB_InputForm& TB_InputForm::Open() {
  // An earlier box is never reused, since its Command and prompt belong to another row.
  Retire(GmBoxOwner(), g_InputForm);
  OwnedForm_CreateManaged(GmBoxOwner(), g_InputForm);
  if (g_MenuHandler) g_MenuHandler->ShowForm(g_InputForm, true);
  if (!g_InputForm->Visible) g_InputForm->SetVisible(true);
  return *g_InputForm;
}

// Puts together a title and a request for the value, with an example line for command 8. Both
// tables are checked for size, so a command past their end gets an empty string instead.
void TB_InputForm::BuildPrompt() {
  // The title is the label table's entry; the rows from 19 on that open the box name themselves.
  std::string title = Command < GmMenu.size() ? std::string(GmMenu[Command]) : std::string();
  if (Command == 19) {
    title = kRow19Title;
  } else if (Command == 21 || Command == 22 || Command == 23 || Command == 28 || Command == 29) {
    title = GmRowLabel(Command);
  }
  const std::string request = Command < GmPrompts.size() ? std::string(GmPrompts[Command]) : std::string();
  PromptLines = {title, request};
  if (Command == 8) PromptLines.push_back(kJailExample);
}

// Checks and sends the typed value. A return leaves the box open so the text can be corrected; a
// break leads to the end, where the box is hidden.
void TB_InputForm::Confirm() {
  const std::string text = Editor->GetText();
  if (text.empty()) return;
  Tcs_MsgSender* sender = g_MsgSender;
  switch (Command) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 12: {
      if (!Str_IsDigits(text)) return GmPrompt(kDigitsOnly);
      const std::optional<std::int32_t> n = ReadInt32(text);
      // Digits alone can still be too large: 3000000000 does not fit in 32 signed bits, so nothing
      // is sent and the box stays open.
      if (!n) return;
      const std::int32_t value = n.value_or(0);
      const auto number = static_cast<std::uint32_t>(value);
      // Stored before the online test, so Gm_JumpToLastPlayer can try again later for a player who
      // is offline now.
      if (Command == 3) Gm_LastJumpTarget = value;
      if ((Command == 3 || Command == 4) && !PlayerOnline(number)) {
        GmPrompt(kPlayer + std::to_string(number) + kNotOnline);
        break;
      }
      if (!sender) break;
      // Indexed by Command, giving the number that is sent: 3 and 4 stay as they are, 5 becomes
      // 14, 6 becomes 5, 7 becomes 6 and 12 becomes 11. The zeros fill places that this case never
      // reaches.
      static constexpr int kSubs[] = {0, 0, 0, 3, 4, 14, 5, 6, 0, 0, 0, 0, 11};
      std::optional<TMapPlace> own;
      // The own place is left empty when there is no role.
      if (g_Role) own = TMapPlace{g_Role->MapNo, g_Role->PosX, g_Role->PosY};
      sender->SendGmCommand(kSubs[Command], number, own);
      break;
    }
    case 8: {
      // Decided: the jail command's box is opened by the chat name menu's jail action, and that
      // menu has no such action, so this path is kept for the day it has one.
      const std::size_t dash = text.find('-');
      if (dash == std::string::npos) return GmPrompt(kBadInput);
      // Split at the first dash: "1011-2" gives account 1011 and days 2, while "1011-2-3" leaves
      // "2-3" for the days and is refused as a bad time.
      const std::string account = text.substr(0, dash), days = text.substr(dash + 1);
      if (!Str_IsDigits(account)) return GmPrompt(kBadAccount);
      if (!Str_IsDigits(days)) return GmPrompt(kBadTime);
      const auto a = ReadInt32(account), d = ReadInt32(days);
      if (!a || !d) return;
      if (sender) sender->SendGmCommandPair(7, *a, *d);
      break;
    }
    case 13:
    case 22: {
      // Converted before the length is limited, because the limit applies to the bytes that are
      // sent.
      std::string typed = Locale_IsSimplifiedChinese() ? Big5_FromGB(text) : text;
      // The length goes in one byte.
      if (typed.size() > 255) typed.resize(255);
      if (sender) sender->SendGmText(Command == 13 ? 12 : 17, typed);
      break;
    }
    case 19:
    case 21:
    case 23:
    case 28:
    case 29: {
      // There is no digits test here, so a negative number is accepted. Row 19 alone requires a
      // value above 0; for 0 or less it sends nothing, yet the box still closes.
      const auto n = ReadInt32(text);
      if (!n) return;
      if (!sender) break;
      if (Command == 19) {
        if (*n > 0) sender->SendGmNumber(18, *n);
      } else if (Command == 21 || Command == 23) {
        sender->SendGmNumber(Command == 21 ? 19 : 20, *n);
      } else if (Command == 28) {
        sender->SendGmCommand22(*n);
      } else {
        sender->SendGmCommand23(*n);
      }
      break;
    }
    default:
      break;
  }
  // The box is hidden but not retired, as this runs inside its own editor or button. It keeps its
  // owner until the next opening or Gm_FreeWindows retires it.
  SetVisible(false);
  if (g_GMForm && g_MenuHandler) g_MenuHandler->SetFocus(g_GMForm, true);
}

void TB_InputForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  TB_Form::Update(handler);
  static constexpr int kPlaces[][2] = {{50, 20}, {35, 40}, {70, 60}};
  // The prompt takes the colour of its menu row, which ties the box to the command it belongs to.
  const std::uint16_t colour = Command < kGmRows.size() ? kGmRows[Command].colour : 0;
  for (std::size_t i = 0; i < PromptLines.size() && i < 3; ++i) {
    const std::string& line = PromptLines[i];
    Ui_TextArgs a;
    a.x = Left + kPlaces[i][0];
    a.y = Top + kPlaces[i][1];
    a.lineStep = 20;
    // The width allows 8 pixels a byte plus 4, so the 11 bytes of the example line get 92 and the
    // text is not held to the box's width.
    a.maxWidth = 8 * static_cast<int>(line.size()) + 4;
    a.textColor = colour;
    a.backColor = 0xFFFF;
    Ui_TextOut(0, a, line);
  }
}

void Gm_JumpToLastPlayer() {
  const std::int32_t target = Gm_LastJumpTarget;
  // A negative target stands for no earlier jump.
  if (target < 0) {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kNoLastPlayer, 3000, true);
    return;
  }
  if (!PlayerOnline(static_cast<std::uint32_t>(target))) {
    if (g_ShortMsgForm)
      g_ShortMsgForm->ShowMessage(kPlayer + std::to_string(target) + kNotOnline, 3000, true);
    return;
  }
  // The same request number as row 3 of the menu, but without the own place.
  if (g_MsgSender) g_MsgSender->SendGmCommand(3, target, std::nullopt);
}

void Gm_FreeWindows() {
  TB_GMForm::Close();
  // Retire does nothing when no box is open, so no test is needed before it.
  Retire(GmBoxOwner(), g_InputForm);
  TB_InformationForm::Close();
}

}  // namespace qel
