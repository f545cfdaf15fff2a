// The list board's ranking menus: the categories, professions, skills and war steeds, the pages
// they ask the server for, the back button's way through them and the paging of the lists.
#include "nation/list_board_form.h"

#include "nation/bulletin_form.h"
#include "net/msg_sender.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/static_text.h"
#include "ui/ui_draw.h"

namespace qel {
namespace list_board_menus {
namespace {

// The position of an entry is its meaning: row N of the menu uses slot N of kRankingPages in
// MenuRowClick. The second to fourth entries also serve as titles in OpenMenuKind, so a reordering
// has to be made in all three places.
constexpr const char* kRankingMenu[] = {"\xA4Q\xA4j\xB0\xAA\xA4\xE2", "\xA4Q\xA4j\xC2\xBE\xB7~", "\xA4Q\xA4j\xBE\xD4\xC3M", "\xA4Q\xA4j\xA7\xDE\xAF\xE0", "\xA4Q\xA4j\xB4I\xBB\xA8", "\xA4Q\xA4j\xB5\xBD\xA4H", "\xA4Q\xA4j\xADx\xA5\x5C", "\xA4Q\xA4j\xA6W\xA4h", "\xA4Q\xA4j\xB0\xEA\xA4h", "\xA4Q\xA4j\xBEy\xA4h", "\xA4Q\xA4j\xB6\xD5\xA4O", "\xA4Q\xA4j\xBE\xD4\xB7\xF9", "\xA4Q\xA4j\xBE\xD4\xC0s", "\xA4Q\xA4j\xA7U\xB1\xD0", "\xA4Q\xA4j\xA5\x5C\xC1Z"};
constexpr const char* kProfessionMenu[] = {"\xA4Q\xA4j\xB8q\xA4h", "\xA4Q\xA4j\xA5K\xA4k", "\xA4Q\xA4j\xC5G\xA4h", "\xA4Q\xA4j\xA7\xC5\xA4k", "\xA4Q\xA4j\xB9" "D\xA4h", "\xA4Q\xA4j\xAC\xFC\xA4k"};
// The first two entries open further menus, and the last three ask the server for a list.
constexpr const char* kSkillMenu[] = {"\xA4Q\xA4j\xAA\xEC\xB6\xA5", "\xA4Q\xA4j\xB6i\xB6\xA5", "\xAA\xEC\xB6\xA5\xC1`\xA9M", "\xB6i\xB6\xA5\xC1`\xA9M", "\xA7\xDE\xAF\xE0\xC1`\xA9M"};
constexpr const char* kBasicMenu[] = {"\xA4Q\xA4j\xB9" "A\xAF\xD1", "\xA4Q\xA4j\xAE\xB7\xB3\xBD", "\xA4Q\xA4j\xA5\xB4\xC2y", "\xA4Q\xA4j\xA5\xEF\xA4\xEC", "\xA4Q\xA4j\xB1\xC4\xC4q", "\xA4Q\xA4j\xB1\xC4\xC3\xC4"};
constexpr const char* kAdvancedMenu[] = {"\xA4Q\xA4j\xBCp\xC3\xC0", "\xA4Q\xA4j\xA4\xEC\xA6K", "\xA4Q\xA4j\xA7M\xC5K", "\xA4Q\xA4j\xAD\xD7\xC2\xB5", "\xA4Q\xA4j\xB7\xD2\xA4\xA6"};
constexpr const char* kSteedMenu[] = {"\xA4Q\xA4j\xA5\xA8\xA8\xA4\xA4\xFB", "\xA4Q\xA4j\xAF" "e\xAD\xB7\xAFT", "\xA4Q\xA4j\xB4\xDD\xBCv\xB0\x5C", "\xA4Q\xA4j\xA4" "E\xA7\xC0\xAA\xB0", "\xA4Q\xA4j\xB5K\xA4\xFA\xAA\xEA", "\xA4Q\xA4j\xC5Q\xA4\xFD\xBA\xB5", "\xA4Q\xA4j\xB6\xDD\xA6\xE5\xB7\xE0", "\xA4Q\xA4j\xAA\xF8\xA4\xFA\xB6H", "\xA4Q\xA4j\xB8t\xC4Q\xC5\xEF", "\xA4Q\xA4j\xA5P\xC6" "F\xC5" "b"};
constexpr char kRankingTitle[] = "\xA4Q\xA4j\xB1\xC6\xA6\xE6";
constexpr char kRenameTitle[] = "\xC1\xF4\xA9m\xAEI\xA6W";

// Centres a row 300 wide on the board.
constexpr int kMenuRowLeft = Ti_ListBoardForm::kWidth / 2 - 150;
// One line below the tenth row: rows start at 45 and are 22 apart, so row 10 is at 243 and this
// line at 265.
constexpr int kPersonalLineTop = 265;

template <std::size_t N>
std::vector<std::string> Texts(const char* const (&table)[N]) {
  return std::vector<std::string>(std::begin(table), std::end(table));
}

// The kinds whose twenty rows share ten places on the board, shown in two halves. LayOutPages
// decides which half is visible.
bool Paged(int kind) {
  return kind == 5 || kind == 8 || kind == 15 || kind == 20 || kind == 23 || kind == 24 || kind == 25 || kind == 31;
}

}  // namespace
}  // namespace list_board_menus

namespace lbm = list_board_menus;

bool Ti_ListBoardForm::IsPagedKind(int kind) { return lbm::Paged(kind); }

// Fills the rows from a menu and cuts it to what the current ListKind has room for, so the kind
// must be in place before the call. Rows 1 to 11 are written in any case: a menu of five texts
// blanks rows 6 to 11 and leaves nothing of the list before it.
void Ti_ListBoardForm::SetRows(const std::vector<std::string>& texts) {
  std::size_t shown = std::min<std::size_t>(texts.size(), 11);
  if (ListKind == 2) shown = std::min<std::size_t>(texts.size(), kRowCount);
  if (ListKind == 4) shown = std::min<std::size_t>(texts.size(), 5);
  if (ListKind == 22) shown = std::min<std::size_t>(texts.size(), 6);
  for (int r = 1; r <= 11 || r <= static_cast<int>(shown); ++r) {
    Ti_StaticText* row = Rows[static_cast<std::size_t>(r)];
    row->SetCaption(static_cast<std::size_t>(r) <= shown ? texts[static_cast<std::size_t>(r - 1)] : std::string());
    row->SetAlignment(1);
  }
}

// Menu 1 is the professions, 2 the basic skills and 3 the advanced ones. All rows are blanked
// first, so another number leaves an empty board.
void Ti_ListBoardForm::ShowSkillMenu(int menu) {
  for (int r = 1; r <= kRowCount; ++r) Rows[static_cast<std::size_t>(r)]->SetCaption("");
  const std::vector<std::string> texts = menu == 1   ? lbm::Texts(lbm::kProfessionMenu)
                                         : menu == 2 ? lbm::Texts(lbm::kBasicMenu)
                                         : menu == 3 ? lbm::Texts(lbm::kAdvancedMenu)
                                                     : std::vector<std::string>{};
  for (int r = 1; r <= 11; ++r) {
    Ti_StaticText* row = Rows[static_cast<std::size_t>(r)];
    row->SetAlignment(1);
    if (static_cast<std::size_t>(r) <= texts.size()) row->SetCaption(texts[static_cast<std::size_t>(r - 1)]);
  }
}

void Ti_ListBoardForm::ShowRankingMenu(const std::string& title) {
  ShowList(2);
  SetTitle(title);
  SetRows(lbm::Texts(lbm::kRankingMenu));
}

// Opens a menu below the ranking menu. Its title is the text of the entry that leads to it, taken
// from the parent menu's table, so both show the same words. A kind not listed here gets no title
// or rows.
void Ti_ListBoardForm::OpenMenuKind(int kind) {
  ShowList(kind);
  switch (kind) {
    case 4: SetTitle(lbm::kRankingMenu[3]); return SetRows(lbm::Texts(lbm::kSkillMenu));
    case 18: SetTitle(lbm::kSkillMenu[1]); return ShowSkillMenu(3);
    case 19: SetTitle(lbm::kSkillMenu[0]); return ShowSkillMenu(2);
    case 22: SetTitle(lbm::kRankingMenu[1]); return ShowSkillMenu(1);
    case 30: SetTitle(lbm::kRankingMenu[2]); return SetRows(lbm::Texts(lbm::kSteedMenu));
    default: return;
  }
}

// Returns false when the current list is not a menu, leaving the click to the caller. In a menu
// the click counts as handled even when the row is out of range or blank.
bool Ti_ListBoardForm::MenuRowClick(int tag) {
  const int kind = ListKind;
  const int limit = kind == 2 ? kRowCount : kind == 4 || kind == 30 ? 11 : 9;
  int next = 0;
  switch (kind) {
    // `next` is the kind the clicked entry leads to. Entries that open a further menu replace it
    // again through OpenMenuKind below.
    case 2: next = 5; break;
    case 4: next = 4; break;
    case 18: next = 24; break;
    case 19: next = 20; break;
    case 22: next = 23; break;
    case 30: next = 31; break;
    default: return false;
  }
  if (tag < 1 || tag > limit) return true;
  const std::string caption = Rows[static_cast<std::size_t>(tag)]->Caption;
  // A row without an entry names nothing to ask for: the click is taken and the menu stays.
  if (caption.empty()) return true;
  // The common step: the clicked entry becomes the title and the rows start over.
  ListKind = next;
  SetTitle(caption);
  // Rows 1..11 hold their numerals until the asked-for list fills them.
  for (int r = 1; r <= kRowCount; ++r) {
    Ti_StaticText* row = Rows[static_cast<std::size_t>(r)];
    row->SetCaption(RowPlaceholder(r));
    row->SetHintText("");
    row->SetBounds(lbm::kMenuRowLeft, 45 + 22 * (r - 1), 300, 20);
    if (r <= 11) {
      row->SetAlignment(1);
      row->SetShowHint(true);
    }
  }
  const auto page = [](int p, int s) {
    if (g_MsgSender) g_MsgSender->SendListBoardQuery(p, s);
  };
  // Indexed by the clicked row, with slot 0 unused. Row 1 asks for page 5 and row 15 for page 20;
  // rows 2 to 4 hold 0 because they open menus and return before the table is read.
  static constexpr int kRankingPages[16] = {0, 5, 0, 0, 0, 3, 7, 18, 1, 11, 12, 2, 16, 17, 8, 20};
  // The skill numbers of the two menus interleave: number 4 belongs to the advanced menu, so row 4
  // of the basic menu asks for skill 5. Both menus ask for page 4 and differ only in this number.
  static constexpr int kBasicSkills[7] = {0, 1, 2, 3, 5, 6, 7};
  static constexpr int kAdvancedSkills[6] = {0, 4, 8, 9, 10, 11};
  switch (next) {
    case 5:
      // The comma runs the void call and then returns true. These branches send no query and leave
      // before the page is reset at the end.
      if (tag == 2) return OpenMenuKind(22), true;
      if (tag == 3) return OpenMenuKind(30), true;
      if (tag == 4) return OpenMenuKind(4), true;
      if (tag <= 15) page(kRankingPages[tag], 0);
      break;
    case 4:
      if (tag == 1) return OpenMenuKind(19), true;
      if (tag == 2) return OpenMenuKind(18), true;
      if (tag <= 5) {
        // The three totals take kind 25 in place of 4, so that the back button returns to the
        // skill menu. Rows 3, 4 and 5 ask for 1, 2 and 3.
        ListKind = 25;
        page(14, tag - 2);
      }
      break;
    case 20:
      if (tag <= 6) page(4, kBasicSkills[tag]);
      break;
    case 24:
      if (tag <= 5) page(4, kAdvancedSkills[tag]);
      break;
    case 23:
      if (tag <= 6) page(13, tag);
      break;
    case 31:
      if (tag <= 10) page(19, tag);
      break;
    default: break;
  }
  // A newly requested list starts on its first ten rows.
  SetSecondPage(false);
  return true;
}

// Goes up one level by kind: 20 leads to 19, then to 4, then to the ranking menu 2, and from there
// the board closes and the bulletin opens. A kind outside the menus returns false, with its
// banners already switched off.
bool Ti_ListBoardForm::MenuBackClick() {
  ShowBanners = 0;
  switch (ListKind) {
    case 4:
    case 5:
    case 8:
    case 22:
    case 30: ShowRankingMenu(lbm::kRankingTitle); break;
    case 18:
    case 19:
    case 25: OpenMenuKind(4); break;
    case 20: OpenMenuKind(19); break;
    case 24: OpenMenuKind(18); break;
    case 23: OpenMenuKind(22); break;
    case 31: OpenMenuKind(30); break;
    case 2:
      GeneralsPage = 0;
      if (g_MenuHandler)
        g_MenuHandler->QueueHide(this);
      else
        SetVisible(false);
      if (g_BulletinForm) g_BulletinForm->Open();
      break;
    default: return false;
  }
  SetSecondPage(false);
  return true;
}

void Ti_ListBoardForm::SetSecondPage(bool second) {
  SecondPage = second ? 1 : 0;
  if (PageToggle) PageToggle->SetPictureId(Ui_FindPicId(second ? "btnDecoUP" : "btnDecoDn"));
}

// Ordinary lists just flip between their two halves. The name-change list has any number of pages,
// so there SecondPage is the direction: set, it moves up by ten records, and clear, it moves down.
void Ti_ListBoardForm::PageToggleClick() {
  if (TitleText != lbm::kRenameTitle) return SetSecondPage(SecondPage == 0);
  if (SecondPage) {
    RenamePageEnd += 10;
    // Moving up past the end jumps to the lowest page and turns the direction. With 25 records, 35
    // becomes 10.
    if (RenamePageEnd > RenameCount) {
      RenamePageEnd = std::min(10, RenameCount);
      SecondPage = 0;
    }
  } else {
    RenamePageEnd -= 10;
    // Moving down wraps to the top: with 25 records the pages end at 25, 15 and 5, then at 25
    // again.
    if (RenamePageEnd <= 0) RenamePageEnd = RenameCount;
  }
  ShowRenamePage(RenamePageEnd);
  // The value does not change here; the call brings the button's picture in line with the
  // direction, which may just have turned.
  SetSecondPage(SecondPage != 0);
}

void Ti_ListBoardForm::LayOutPages() {
  const bool paged = lbm::Paged(ListKind);
  if (PageToggle) PageToggle->SetVisible(paged && ListKind != 15);
  if (ListKind == 2) {
    for (int r = 1; r <= kRowCount; ++r) {
      // The main menu stands in three columns of ten, each 170 wide. Row 12 is the second of the
      // middle column, at x 295 and y 67.
      const int x = r <= 10 ? 125 : r <= 20 ? 295 : 465;
      Rows[static_cast<std::size_t>(r)]->SetBounds(x, 45 + 22 * ((r - 1) % 10), 170, 20);
      Rows[static_cast<std::size_t>(r)]->SetAlignment(0);
    }
    return;
  }
  if (ListKind == 22) {
    for (int r = 1; r <= kRowCount; ++r) {
      Rows[static_cast<std::size_t>(r)]->SetBounds(lbm::kMenuRowLeft, 45 + 22 * (r - 1), 300, 20);
      Rows[static_cast<std::size_t>(r)]->SetAlignment(1);
    }
    return;
  }
  if (!paged) return;
  const bool rename = TitleText == lbm::kRenameTitle;
  for (int r = 1; r <= kRowCount; ++r) {
    Ti_StaticText* row = Rows[static_cast<std::size_t>(r)];
    // Rows 1 to 10 and 11 to 20 lie on the same ten places, so one half must be hidden while the
    // other shows. Row 21, the personal line, stays visible on both halves.
    bool shown = r == 21;
    if (rename)
      shown = r <= 11;
    else if (r <= 10)
      shown = SecondPage == 0;
    else if (r <= 20)
      shown = SecondPage != 0;
    row->Visible = shown;
    row->SetBounds(lbm::kMenuRowLeft, r == 21 ? lbm::kPersonalLineTop : 45 + 22 * ((r - 1) % 10), 300, 20);
  }
}

}  // namespace qel
