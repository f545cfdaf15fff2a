/*
 * Shows lists of officers sent by the server in one window with seven views: for reading,
 * appointing, granting titles, expelling, choosing an heir and releasing prisoners. The loaders
 * parse a payload into Members, while DisplayOrder holds indexes into it and WorkingRanks a byte
 * string laid out beside it, so whatever removes an entry must mend all three. Update draws the
 * frame and maps visible rows to entries through FillRows; RowClicked uses the same mapping and
 * branches on ViewMode. Actions that wait for a prompt or a server answer leave their subject in
 * the shared PendingText, so a second action overwrites the first. Hiding the window resets marks,
 * working ranks and scrolling, so data must be loaded and the window shown before the next Update.
 */
#include "nation/militia_members_form.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>

#include "common/byte_io.h"
#include "common/errors.h"
#include "gamebase/text_tables.h"
#include "gameui/modal_menu_form.h"
#include "nation/award_forms.h"
#include "nation/function_texts.h"
#include "nation/nation_tables.h"
#include "nation/work_list.h"
#include "charset/cv_code.h"
#include "gamebase/city_names.h"
#include "nation/militia_rule_form.h"
#include "net/msg_sender.h"
#include "ui/anim_button.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/owned_form.h"
#include "ui/prompt_line.h"
#include "ui/scroll_button.h"
#include "ui/short_msg_form.h"
#include "ui/static_text.h"
#include "ui/ui_draw.h"
#include "war/war_ctrl.h"
#include "world/role.h"

namespace qel {

namespace militia_members {
namespace {

// 義勇軍部將情報 身份任免 給予封號 驅逐部將 繼承 釋放俘虜
constexpr const char* kTitleList = "\xB8q\xABi\xADx\xB3\xA1\xB1N\xB1\xA1\xB3\xF8";
constexpr const char* kTitleAppoint = "\xA8\xAD\xA5\xF7\xA5\xF4\xA7K";
// Indexed by view mode minus one. SetMode writes these captions, so the city caption of
// LoadCityOfficers lasts only until the next SetMode.
constexpr std::array<const char*, 7> kModeTitles = {
    kTitleList, kTitleAppoint, "\xB5\xB9\xA4\xA9\xAB\xCA\xB8\xB9", "\xC5X\xB3v\xB3\xA1\xB1N", "\xC4~\xA9\xD3",
    "\xC4\xC0\xA9\xF1\xABR\xB8\xB8", kTitleList};
// 部將名稱 身份 階級 職業 " 頭銜 " " 封號 " " 指派 " " 功績"; 績效 in the prisoners' view
constexpr std::array<const char*, 8> kHeaders = {
    "\xB3\xA1\xB1N\xA6W\xBA\xD9", "\xA8\xAD\xA5\xF7", "\xB6\xA5\xAF\xC5", "\xC2\xBE\xB7~",
    " \xC0Y\xBB\xCE ",           " \xAB\xCA\xB8\xB9 ", " \xAB\xFC\xAC\xA3 ", " \xA5\x5C\xC1Z"};
// Replaces the heading of column 6 in view 6, where that column shows Mark as a number instead of
// the assignment.
constexpr const char* kHeaderMark = "\xC1Z\xAE\xC4";
// Column 0 starts at x 45 and is 132 wide; Layout then runs on from 48, so column 1 starts at 48 +
// 132 = 180 and column 2 at 180 + 39 = 219.
constexpr std::array<int, 8> kHeaderWidths = {132, 39, 39, 39, 96, 96, 64, 64};
// The row texts' x of columns 1..7 (wide and appointment layouts; -1 not shown).
constexpr std::array<int, 8> kWideX = {45, 182, 222, 262, 302, 392, 492, 550};
// A -1 here must agree with a zero width in Layout's narrow table: columns 3, 5 and 6 are missing
// from the appointment view. The entry of column 0 is not read, since the names are drawn by the
// row labels.
constexpr std::array<int, 8> kNarrowX = {238, 374, 414, -1, 456, -1, -1, 548};
// Screen x up to which the wheel pages the posts in the appointment view.
constexpr int kPostsWheelMaxX = 300;
// 身份、階級、職業、頭銜、指派、功績的欄位，可做排序。
constexpr const char* kSortHint =
    "\xA8\xAD\xA5\xF7\xA1" "B\xB6\xA5\xAF\xC5\xA1" "B\xC2\xBE\xB7~\xA1" "B\xC0Y\xBB\xCE\xA1" "B\xAB\xFC\xAC\xA3\xA1" "B"
    "\xA5\x5C\xC1Z\xAA\xBA\xC4\xE6\xA6\xEC\xA1" "A\xA5i\xB0\xB5\xB1\xC6\xA7\xC7\xA1" "C";
// 需營地四級以上才能設典農和靈台
constexpr const char* kCampTooLow =
    "\xBB\xDD\xC0\xE7\xA6" "a\xA5|\xAF\xC5\xA5H\xA4W\xA4~\xAF\xE0\xB3]\xA8\xE5\xB9" "A\xA9M\xC6" "F\xA5x";
constexpr const char* kAskExpel = "\xBDT\xA9w\xADn\xC5X\xB3v";  // 確定要驅逐
constexpr const char* kQuestion = "\xA1H";                      // ？
constexpr const char* kGradeSuffix = "\xAB~";                    // 品
constexpr const char* kNoPrisoners = "\xA8S\xA6\xB3\xABR\xB8\xB8";        // 沒有俘虜
constexpr const char* kAskRelease = "\xACO\xA7_\xADn\xC4\xC0\xA9\xF1";   // 是否要釋放
constexpr const char* kReleaseCaption = "\xC4\xC0\xA9\xF1\xABR\xB8\xB8";  // 釋放俘虜
constexpr const char* kFailed = "\xA5\xA2\xB1\xD1";                        // 失敗
constexpr const char* kSucceeded = "\xA6\xA8\xA5\x5C";                     // 成功
constexpr const char* kGiveTitle = "\xB5\xB9\xA4\xA9\xAB\xCA\xB8\xB9";  // 給予封號
// 並未輸入要給予封號 / 並未給予新封號
constexpr const char* kNoTitleTyped = "\xA8\xC3\xA5\xBC\xBF\xE9\xA4J\xADn\xB5\xB9\xA4\xA9\xAB\xCA\xB8\xB9";
constexpr const char* kNoNewTitle = "\xA8\xC3\xA5\xBC\xB5\xB9\xA4\xA9\xB7s\xAB\xCA\xB8\xB9";
constexpr const char* kMadeInto = "\xB3Q\xAB\xCA\xAC\xB0";  // 被封為
constexpr const char* kQuoteOpen = "\xA1y", *kQuoteClose = "\xA1z";  // 『 』
constexpr int kMilitiaChannel = 5;
constexpr const char* kCityOfficers = "\xAB\xB0\xB1N\xB1\xA1\xB3\xF8";     // 城將情報
// 身份 / 部將名稱 over the posts, then 參軍 ×5, 司馬 ×2, 軍機 ×2, 司農 ×2, 典農 ×2, 靈台 ×2.
constexpr std::array<const char*, Ti_MilitiaMembersForm::kPosts + 1> kPostTitles = {
    "\xA8\xAD\xA5\xF7", "\xB0\xD1\xADx", "\xB0\xD1\xADx", "\xB0\xD1\xADx", "\xB0\xD1\xADx", "\xB0\xD1\xADx",
    "\xA5q\xB0\xA8",    "\xA5q\xB0\xA8", "\xADx\xBE\xF7", "\xADx\xBE\xF7", "\xA5q\xB9" "A", "\xA5q\xB9" "A",
    "\xA8\xE5\xB9" "A", "\xA8\xE5\xB9" "A", "\xC6" "F\xA5x", "\xC6" "F\xA5x"};

constexpr const char* kAskHeirFront = "\xADn\xAB\xCA";                            // 要封
constexpr const char* kAskHeirBack = "\xAC\xB0\xC4~\xA9\xD3\xAA\xCC";             // 為繼承者
constexpr const char* kFullQuestion = "\xA1H";                                     // ？
constexpr const char* kHeirCaption = "\xC4~\xA9\xD3\xBF\xEF\xA9\xDE";             // 繼承選拔
constexpr const char* kYouMade = "\xA7" "A\xAB\xCA";                              // 你封
constexpr const char* kMilitiaMembersFullStop = "\xA1" "C";                                      // 。
constexpr const char* kNextHeir = "\xA6\xA8\xAC\xB0\xA4U\xA5\xF4\xC4~\xA9\xD3\xAA\xCC";  // 成為下任繼承者
// RowClicked checks this before it asks about an heir; nothing here subtracts the points.
constexpr int kHeirActionPoints = 30;

// kMarkBack is the background of the sorted column's header and of the selected post; kGreyColour
// is for rows that RowActive refuses.
constexpr std::uint16_t kHeaderColour = 0x0841, kRowColour = 0xFFFA, kGreyColour = 0x8410, kMarkBack = 0xFC00;
// Counted in bytes, so a name of two-byte Big5 characters holds eight of them. The limit applies
// to names read and to names and titles sent.
constexpr std::size_t kMaxName = 16;

// Reads a length byte and then that many bytes. Length 0 gives an empty name; 17 or more throws
// before any of the text is read.
std::string ReadName(ByteReader& r) {
  const std::size_t n = r.U8();
  if (n > kMaxName) throw ReadError("member name of " + std::to_string(n) + " bytes");
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(r.U8());
  return s;
}

// The fields a member list and a prisoner list share: name, rank, grade, class, imperial title
// and granted title.
TMilitiaMemberRec ReadOfficer(ByteReader& r) {
  // The statements follow the order of the fields in the payload, so they cannot be rearranged.
  // What follows the granted title differs between the two lists and is left to the caller.
  TMilitiaMemberRec m;
  m.Name = ReadName(r);
  m.Rank = r.U8();
  m.Grade = r.U8();
  m.ClassCode = r.U8();
  m.ImperialTitle = r.U8();
  m.GrantedTitle = ReadName(r);
  return m;
}

// A new list in list order with its working text, shown from its top.
void TakeList(Ti_MilitiaMembersForm& f, std::vector<TMilitiaMemberRec> list, std::string working, const char* what) {
  // DisplayOrder keeps 16-bit indexes, and a release stores its position in two bytes, so a longer
  // list cannot be addressed. The check comes before the first assignment, so a refused list
  // leaves the old one whole.
  if (list.size() > 0xFFFF) throw RangeError(std::string(what) + " of " + std::to_string(list.size()));
  f.Members = std::move(list);
  // The layout depends on the caller: one rank byte per entry for members, four number bytes per
  // entry for prisoners.
  f.WorkingRanks = std::move(working);
  f.DisplayOrder.resize(f.Members.size());
  for (std::size_t i = 0; i < f.DisplayOrder.size(); ++i) f.DisplayOrder[i] = static_cast<std::uint16_t>(i);
  f.RowCount = static_cast<std::int32_t>(f.Members.size());
  f.ScrollTop = 0;
}

// A grade outside 1..9 gives empty text, which DrawRowValues skips.
std::string MilitiaMembersGradeName(int grade) {
  return grade >= 1 && grade <= 9 ? Nation_ChineseNumeral(grade) + kGradeSuffix : std::string();
}

std::string RankTitle(int rank) {
  return std::string(MilitiaRanksShort[static_cast<std::size_t>(Militia_RankTitleIndex(rank))]);
}

// The owner is a function-local static, made on first use; the rest of the program reaches the
// form through the plain pointer g_MilitiaMembersForm, which Create and Free keep in step with it.
std::unique_ptr<Ti_MilitiaMembersForm>& MilitiaMembersOwned() {
  static std::unique_ptr<Ti_MilitiaMembersForm> owned;
  return owned;
}

}  // namespace
}  // namespace militia_members

// Posts are numbered from top to bottom in the window, ranks by the server's codes. Posts 1..5 are
// ranks 8..12, posts 6..11 ranks 2..7 and posts 12..15 ranks 13..16, so post 6 gives 2 and post 12
// gives 13. Any other post gives 0, no rank.
int Ti_MilitiaMembersForm::PostRank(int post) {
  using namespace militia_members;
  if (post >= 1 && post <= 5) return post + 7;
  if (post >= 6 && post <= 11) return post - 4;
  if (post >= 12 && post <= 15) return post + 1;
  return 0;
}

// The inverse of PostRank; the two must be changed together. Rank 9 gives post 2, which PostRank
// turns back into 9. Rank 1, the leader's, and rank 0 have no post and give 0, which callers test
// as false.
int Ti_MilitiaMembersForm::PostOfRank(int rank) {
  using namespace militia_members;
  if (rank >= 2 && rank <= 7) return rank + 4;
  if (rank >= 8 && rank <= 12) return rank - 7;
  if (rank >= 13 && rank <= 16) return rank - 1;
  return 0;
}

Ti_MilitiaMembersForm::Ti_MilitiaMembersForm() {
  using namespace militia_members;
  SetWidth(kWidth);
  SetHeight(kHeight);
  // Centres the window on an 800 by 600 screen. kPostsWheelMaxX is a screen x, so moving the
  // window would shift the wheel's dividing line against the picture.
  Left = (800 - kWidth) / 2;
  Top = (600 - kHeight) / 2;
  backPic_ = Ui_FindPicId("b_662x462Form");
  namePic_ = Ui_FindPicId("MilName");
  bandPic_ = Ui_FindPicId("Mil_MembersBk");
  woodPic_ = Ui_FindPicId("woodSurf_454x304");
  extM_ = Ui_FindPicId("Ext_M");
  extL_ = Ui_FindPicId("Ext_L");
  extR_ = Ui_FindPicId("Ext_R");
  // Each button is made as a child of this form; those that act here get their OnPress after this
  // returns.
  auto button = [this](int x, int y, int w, int h, const char* picture, int mode) {
    auto* b = new Ti_AnimButton(this);
    b->SetMode(mode);
    b->PicId = Ui_FindPicId(picture);
    b->SetBounds(x, y, w, h);
    return b;
  };
  CloseButton = button(303, 399, 56, 30, "btn_no2", 2);
  OkButton = button(241, 399, 56, 30, "btn_yes2", 1);
  OkButton->OnPress = [this](int) { SendAppointments(); };
  TitleLabel = new Twb_FixedLabel(this);
  TitleLabel->SetBounds(241, 39, 180, 20);
  // Large, centred, in dark ink on the title plate, without a box of its own.
  TitleLabel->SetBackColor(0);
  TitleLabel->SetTextColor(0x0841);
  TitleLabel->SetFontSize(2);
  TitleLabel->SetAlignment(1);
  TitleLabel->SetCaption(kTitleList);
  ListUp = button(598, 113, 20, 20, "btn_u", 1);
  ListUp->OnPress = [this](int) { Scroll(-1); };
  ListDown = button(598, 355, 20, 20, "btn_d", 1);
  ListDown->OnPress = [this](int) { Scroll(1); };
  CloseBox = button(612, 12, 16, 16, "tsb3", 2);
  HelpButton = button(596, 12, 16, 16, "caption", 1);
  HelpButton->OnPress = [this](int) { ShowHelp(); };
  ListThumb = MakeThumb(601);
  ListThumb->OnMove = [this] { ScrollFromThumb(); };
  PostsThumb = MakeThumb(220);
  // Wherever the thumb is let go, the page flips, and SetPostsPage then snaps the thumb to the top
  // or the bottom of its track.
  PostsThumb->OnRelease = [this] { SetPostsPage(PostsPage == 1 ? 0 : 1); };
  PostsUp = button(217, 113, 20, 20, "btn_u", 1);
  PostsUp->OnPress = [this](int) { SetPostsPage(1); };
  PostsDown = button(217, 355, 20, 20, "btn_d", 1);
  PostsDown->OnPress = [this](int) { SetPostsPage(0); };
  for (int c = 0; c < kColumns; ++c) {
    auto* h = new Ti_StaticText(this);
    // The tag carries the column number to the shared click handler, which takes kHeaderTag off
    // again: column 4 arrives as kHeaderTag + 4.
    h->Setup(kHeaders[static_cast<std::size_t>(c)], kHeaderTag + c, false, kHeaderColour,
             [this](int tag) { Sort(tag - kHeaderTag); }, nullptr, 0);
    Headers[static_cast<std::size_t>(c)] = h;
  }
  for (int row = 0; row < kRows; ++row) {
    auto* l = new Ti_StaticText(this);
    // Rows get no click handler yet, because Layout sets it for each view.
    l->Setup("", kRowTag + row, false, kRowColour, nullptr, nullptr, 0);
    RowLabels[static_cast<std::size_t>(row)] = l;
  }
  // Index 0 is the heading line of the posts pane and 1..kPosts are the posts. Title and name
  // share one tag, so a click on either selects the post; the title alone also carries the handler
  // that empties it.
  for (int k = 0; k <= kPosts; ++k) {
    auto* title = new Ti_StaticText(this);
    auto* name = new Ti_StaticText(this);
    const int tag = kPostTag + k;
    title->Setup(kPostTitles[static_cast<std::size_t>(k)], tag, false, k == 0 ? kHeaderColour : kRowColour,
                 [this](int t) { SelectPost(t); }, [this](int t) { ClearPost(t); }, 0);
    name->Setup(k == 0 ? kHeaders[0] : "", tag, false, k == 0 ? kHeaderColour : kRowColour, [this](int t) { SelectPost(t); },
                nullptr, 0);
    title->SetBounds(44, 94 + 20 * k, 40, 20);
    name->SetBounds(84, 94 + 20 * k, 140, 20);
    PostLabels[static_cast<std::size_t>(k)] = {title, name};
  }
  // Until the first FillRows no row stands for an entry, so EntryAtRow must answer -1.
  rowEntries_.fill(-1);
  // Comes last because Layout touches the buttons, headers, rows and post labels, which must all
  // exist by then.
  SetMode(1);
}

void Ti_MilitiaMembersForm::SetMode(int mode) {
  using namespace militia_members;
  // kModeTitles has exactly seven entries. The check runs before ViewMode changes, so a refused
  // mode leaves the view as it was.
  if (mode < 1 || mode > 7) throw RangeError("members view " + std::to_string(mode));
  ViewMode = mode;
  TitleLabel->SetCaption(kModeTitles[static_cast<std::size_t>(mode - 1)]);
  Layout();
}

// Places the controls for one of two layouts: the wide table, or for view 2 the posts pane on the
// left with a narrower table beside it. It also decides which rows react to clicks, so it must run
// after each change of ViewMode.
void Ti_MilitiaMembersForm::Layout() {
  using namespace militia_members;
  const bool appoint = ViewMode == 2;
  PostsUp->SetVisible(appoint);
  PostsDown->SetVisible(appoint);
  PostsThumb->SetVisible(appoint);
  OkButton->SetVisible(appoint);
  for (auto& [title, name] : PostLabels) {
    title->SetVisible(appoint);
    name->SetVisible(appoint);
  }
  if (!appoint) {
    CloseButton->Left = 303;
    int x = 45;
    for (int c = 0; c < kColumns; ++c) {
      Ti_StaticText* h = Headers[static_cast<std::size_t>(c)];
      h->SetBounds(c == 0 ? 45 : x, 94, kHeaderWidths[static_cast<std::size_t>(c)], 20);
      h->SetCaption(c == 6 && ViewMode == 6 ? kHeaderMark : kHeaders[static_cast<std::size_t>(c)]);
      // Columns 0 and 5 get no highlight because Sort ignores them.
      h->Highlight = c != 0 && c != 5 ? 1 : 0;
      x = (c == 0 ? 48 : x) + kHeaderWidths[static_cast<std::size_t>(c)];
    }
    for (int row = 0; row < kRows; ++row) {
      Ti_StaticText* l = RowLabels[static_cast<std::size_t>(row)];
      l->SetBounds(45, 94 + 20 * row, 134, 20);
      // Views 1 and 7 are for reading. Row 0 lies on the header line and holds no entry in any
      // view.
      const bool clickable = ViewMode != 1 && ViewMode != 7 && row >= 1;
      l->Highlight = clickable ? 1 : 0;
      // The empty event matters beyond clicks: Update reads OnClick to decide whether a row may
      // highlight.
      l->OnClick = clickable ? [this](int tag) { RowClicked(tag - kRowTag); } : Ti_StaticText::TagEvent{};
    }
    return;
  }
  CloseButton->Left = 361;
  // Pairs of x and width. Width 0 marks a column that this view does not show; its header gets an
  // empty caption and no highlight.
  const std::array<std::pair<int, int>, kColumns> narrow = {
      {{238, 130}, {372, 40}, {412, 40}, {0, 0}, {452, 90}, {0, 0}, {0, 0}, {550, 56}}};
  for (int c = 0; c < kColumns; ++c) {
    Ti_StaticText* h = Headers[static_cast<std::size_t>(c)];
    const auto [x, w] = narrow[static_cast<std::size_t>(c)];
    h->SetBounds(x, 94, w, 20);
    const bool shown = w != 0;
    h->SetCaption(shown ? kHeaders[static_cast<std::size_t>(c)] : "");
    // Leaves columns 1, 2, 4 and 7 highlighted, the same ones Sort accepts in view 2.
    h->Highlight = shown && c != 0 ? 1 : 0;
  }
  for (int row = 0; row < kRows; ++row) {
    Ti_StaticText* l = RowLabels[static_cast<std::size_t>(row)];
    // Rows sit one pixel lower than in the wide layout; DrawRowValues uses the same 95, so names
    // and values stay on one line.
    l->SetBounds(238, 95 + 20 * row, 134, 20);
    l->Highlight = row >= 1 ? 1 : 0;
    l->OnClick = row >= 1 ? [this](int tag) { RowClicked(tag - kRowTag); } : Ti_StaticText::TagEvent{};
  }
}

// Reads records to the end of the payload into local lists and hands them over at the end, so an
// overlong name that throws halfway leaves the shown list untouched.
void Ti_MilitiaMembersForm::LoadMembers(std::string_view payload) {
  using namespace militia_members;
  ByteReader r(payload);
  std::vector<TMilitiaMemberRec> list;
  std::string ranks;
  while (!r.AtEnd()) {
    TMilitiaMemberRec m = ReadOfficer(r);
    m.Assignment = r.U8();
    m.Merit = static_cast<std::int32_t>(r.U32());
    // Skipped before either list grows, so byte i of the ranks still belongs to member i.
    if (m.Name.empty()) continue;
    ranks.push_back(static_cast<char>(m.Rank));
    list.push_back(std::move(m));
  }
  TakeList(*this, std::move(list), std::move(ranks), "member list");
  PostsPage = 1;
  // SetPostsPage refuses to turn pages below 13 rows, so the posts pane can be paged once a list
  // has been loaded.
  PostRows = kPosts;
  HintText = kSortHint;
  // Must follow TakeList, as it reads the ranks from the new Members.
  RefillPostsFromList();
}

void Ti_MilitiaMembersForm::ResetPostTitles() {
  using namespace militia_members;
  for (int k = 0; k <= kPosts; ++k) PostLabels[static_cast<std::size_t>(k)].first->SetCaption(kPostTitles[static_cast<std::size_t>(k)]);
}

void Ti_MilitiaMembersForm::RefillPostsFromList() {
  using namespace militia_members;
  // All posts are emptied first, since a post whose rank nobody holds would otherwise keep the
  // name from an earlier list.
  for (int p = 1; p <= kPosts; ++p) postNames_[static_cast<std::size_t>(p)].clear();
  ResetPostTitles();
  // If two members carry the same rank, the later one in the list takes the post.
  for (const TMilitiaMemberRec& m : Members)
    if (const int post = PostOfRank(m.Rank)) postNames_[static_cast<std::size_t>(post)] = m.Name;
}

// Lays posts from the payload over those already there: a post it does not mention keeps its name,
// an empty name empties its post, and a rank without a post, such as 1, is passed over.
void Ti_MilitiaMembersForm::FillPosts(std::string_view payload) {
  using namespace militia_members;
  ByteReader r(payload);
  while (!r.AtEnd()) {
    const std::string name = ReadName(r);
    const int rank = r.U8();
    if (const int post = PostOfRank(rank)) postNames_[static_cast<std::size_t>(post)] = name;
  }
  ResetPostTitles();
}

void Ti_MilitiaMembersForm::MarkTitleCandidates(std::string_view text) {
  using namespace militia_members;
  // Mark 3 greys a member through RowActive and makes the row refuse clicks. Members found in the
  // text keep the mark they had. Update clears the marks of a hidden window, so it has to be
  // visible before the next Update.
  for (TMilitiaMemberRec& m : Members)
    if (text.find(m.Name) == std::string_view::npos) m.Mark = 3;
  // 部將需為五階以上，才可給予封號。
  HintText = "\xB3\xA1\xB1N\xBB\xDD\xAC\xB0\xA4\xAD\xB6\xA5\xA5H\xA4W\xA1" "A\xA4~\xA5i\xB5\xB9\xA4\xA9\xAB\xCA\xB8\xB9\xA1" "C";
}

void Ti_MilitiaMembersForm::MarkHeirCandidates(std::string_view text) {
  using namespace militia_members;
  // Sets both outcomes, so marks left by an earlier marking do not carry over.
  for (TMilitiaMemberRec& m : Members) m.Mark = text.find(m.Name) == std::string_view::npos ? 3 : 0;
  // 可成為繼承者部將，頭銜需為南中郎將以上。
  HintText = "\xA5i\xA6\xA8\xAC\xB0\xC4~\xA9\xD3\xAA\xCC\xB3\xA1\xB1N\xA1" "A\xC0Y\xBB\xCE\xBB\xDD\xAC\xB0\xABn\xA4\xA4\xAD\xA6\xB1N\xA5H\xA4W\xA1" "C";
}

// Takes one member out of all three lists. An unknown name changes nothing. It expects the member
// layout of WorkingRanks, one byte per entry; ReleaseResult does the same work for prisoners. The
// posts pane is not touched.
void Ti_MilitiaMembersForm::RemoveMember(const std::string& name) {
  using namespace militia_members;
  const auto it = std::find_if(Members.begin(), Members.end(), [&](const TMilitiaMemberRec& m) { return m.Name == name; });
  if (it == Members.end()) return;
  const auto index = static_cast<std::uint16_t>(it - Members.begin());
  Members.erase(it);
  if (index < WorkingRanks.size()) WorkingRanks.erase(index, 1);
  // The removed index goes first and the larger ones then step down. Taking out entry 2 turns the
  // order 3, 2, 0, 1 into 3, 0, 1 and then into 2, 0, 1, so each index still points at the same
  // member.
  DisplayOrder.erase(std::remove(DisplayOrder.begin(), DisplayOrder.end(), index), DisplayOrder.end());
  for (std::uint16_t& i : DisplayOrder)
    if (i > index) --i;
  RowCount = static_cast<std::int32_t>(Members.size());
  // A shorter list may no longer reach the old scroll position; the inner max keeps the upper
  // bound at 0 when everything fits on one page.
  ScrollTop = std::clamp(ScrollTop, 0, std::max(0, RowCount - kRowsPerPage));
}

void Ti_MilitiaMembersForm::Sort(int column) {
  using namespace militia_members;
  // Each column becomes one integer to compare. Ranks go through Militia_RankSortOrder because
  // their codes do not run in order of standing, and column 6 follows what the view shows there.
  const auto key = [this, column](const TMilitiaMemberRec& m) -> std::int64_t {
    switch (column) {
      case 1: return Militia_RankSortOrder(m.Rank);
      case 2: return m.Grade;
      case 3: return m.ClassCode;
      case 4: return m.ImperialTitle;
      case 6: return ViewMode == 6 ? m.Mark : m.Assignment;
      case 7: return m.Merit;
      default: return 0;
    }
  };
  // The name and granted title columns do not sort. Leaving here, before the headers are unmarked,
  // keeps the present order and its mark.
  if (column < 1 || column > 7 || column == 5) return;
  // These two columns are not shown in the appointment view.
  if (ViewMode == 2 && (column == 3 || column == 6)) return;
  for (Ti_StaticText* h : Headers) h->NormalBackColor = 0;
  const int tag = kHeaderTag + column;
  // A second click on the same header turns the direction round; another column starts with the
  // direction in force. LastSortColumn holds the tag, not the column number.
  if (tag == LastSortColumn) SortAscending = SortAscending ? 0 : 1;
  Headers[static_cast<std::size_t>(column)]->NormalBackColor = kMarkBack;
  // Starts again from list order, so an earlier sort by another column leaves no trace.
  DisplayOrder.resize(Members.size());
  for (std::size_t i = 0; i < DisplayOrder.size(); ++i) DisplayOrder[i] = static_cast<std::uint16_t>(i);
  // Selection sort: the first of the smallest keys comes next, so equal keys keep their order.
  for (std::size_t i = 0; i < DisplayOrder.size(); ++i) {
    std::size_t best = i;
    for (std::size_t j = i + 1; j < DisplayOrder.size(); ++j)
      if (key(Members[DisplayOrder[j]]) < key(Members[DisplayOrder[best]])) best = j;
    std::swap(DisplayOrder[i], DisplayOrder[best]);
  }
  if (SortAscending == 0) std::reverse(DisplayOrder.begin(), DisplayOrder.end());
  LastSortColumn = tag;
}

// Both thumbs share the track from kThumbTop to kThumbBottom, the range that Scroll,
// ScrollFromThumb and SetPostsPage calculate with.
Twb_ScrollButton* Ti_MilitiaMembersForm::MakeThumb(int x) {
  auto* thumb = new Twb_ScrollButton(this);
  thumb->Orientation = 1;
  thumb->SetPictureId(Ui_FindPicId("b_scr"));
  thumb->SetBounds(x, kThumbTop, 14, 14);
  thumb->SetMinPos(kThumbTop);
  thumb->SetMaxPos(kThumbBottom);
  return thumb;
}

void Ti_MilitiaMembersForm::Scroll(int delta) {
  using namespace militia_members;
  if (RowCount < kRowsPerPage) return;
  ScrollTop = std::clamp(ScrollTop + delta, 0, RowCount - kRowsPerPage);
  // With exactly one page of rows the divisor would be 0. Otherwise the thumb's place is
  // proportional: with ten rows beyond the page and ScrollTop 5 it stands halfway down the track.
  if (RowCount > kRowsPerPage)
    ListThumb->Top = kThumbTop + (kThumbBottom - kThumbTop) * ScrollTop / (RowCount - kRowsPerPage);
}

// The inverse of the placing in Scroll, run while the thumb is moved. The division rounds down,
// and the thumb is left where the user holds it instead of being snapped to a row.
void Ti_MilitiaMembersForm::ScrollFromThumb() {
  if (RowCount <= kRowsPerPage) return;
  ScrollTop = std::clamp((RowCount - kRowsPerPage) * (ListThumb->Top - kThumbTop) / (kThumbBottom - kThumbTop), 0,
                         RowCount - kRowsPerPage);
}

void Ti_MilitiaMembersForm::SetPostsPage(int page) {
  using namespace militia_members;
  if (PostRows < 13) return;
  // Any value but 1 means the lower page.
  PostsPage = page == 1 ? 1 : 0;
  PostsThumb->Top = PostsPage == 1 ? kThumbTop : kThumbBottom;
}

// The wheel point is the screen point the window manager holds: in the appointment view the
// posts page while it lies at screen x 300 or left of it (the divider of the centred window).
void Ti_MilitiaMembersForm::DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) {
  using namespace militia_members;
  // Elsewhere, and in all other views, the wheel moves the list by one row.
  if (ViewMode == 2 && mouse.x <= kPostsWheelMaxX)
    SetPostsPage(0);
  else
    Scroll(1);
  handled = true;
}

void Ti_MilitiaMembersForm::DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) {
  using namespace militia_members;
  if (ViewMode == 2 && mouse.x <= kPostsWheelMaxX)
    SetPostsPage(1);
  else
    Scroll(-1);
  handled = true;
}

void Ti_MilitiaMembersForm::SelectPost(int tag) {
  using namespace militia_members;
  if (ViewMode != 2 || tag < kPostTag || tag > kPostTag + kPosts) return;
  // Unmarks every post first, so one at most is marked.
  for (auto& [title, name] : PostLabels) title->NormalBackColor = name->NormalBackColor = 0;
  auto& [title, name] = PostLabels[static_cast<std::size_t>(tag - kPostTag)];
  title->NormalBackColor = kMarkBack;
  if (tag == kPostTag) {
    SortAscending = SortAscending ? 0 : 1;
    // With the heading chosen no post is selected, and RowClicked then appoints nobody.
    SelectedPost = 0;
    return;
  }
  name->NormalBackColor = kMarkBack;
  // Keeps the tag, not the post number; RowClicked subtracts kPostTag.
  SelectedPost = tag;
}

// Empties a post and takes the rank from its holder in both Members and WorkingRanks, so a later
// Reset does not bring the rank back. Nothing is sent until the OK button.
void Ti_MilitiaMembersForm::ClearPost(int tag) {
  using namespace militia_members;
  const int post = tag - kPostTag;
  if (ViewMode != 2 || post < 1 || post > kPosts) return;
  std::string& held = postNames_[static_cast<std::size_t>(post)];
  if (held.empty()) return;
  for (std::size_t i = 0; i < Members.size(); ++i)
    if (Members[i].Name == held) {
      Members[i].Rank = 0;
      if (i < WorkingRanks.size()) WorkingRanks[i] = 0;
    }
  // Last, because held refers to the stored name that the loop compares with.
  held.clear();
}

// A mark bars a row in views 2..5 only. In the prisoners' view Mark is a figure to display, and
// such rows stay active.
bool Ti_MilitiaMembersForm::RowActive(const TMilitiaMemberRec& m) const {
  using namespace militia_members;
  return !(ViewMode >= 2 && ViewMode <= 5 && m.Mark != 0);
}

int Ti_MilitiaMembersForm::EntryAtRow(int row) const {
  using namespace militia_members;
  return row >= 1 && row < kRows ? rowEntries_[static_cast<std::size_t>(row)] : -1;
}

void Ti_MilitiaMembersForm::RowClicked(int row) {
  using namespace militia_members;
  // The list may have been scrolled or sorted since the last Update, so the mapping is rebuilt
  // before the row number is trusted.
  FillRows();
  const int entry = EntryAtRow(row);
  if (entry < 0) return;
  const TMilitiaMemberRec& m = Members[static_cast<std::size_t>(entry)];
  // Checked before the row's own state, so too few points close the window even on a greyed row.
  // Without a role the points count as missing.
  if (ViewMode == 5 && (!g_Role || g_Role->ActionPoints < kHeirActionPoints)) {
    if (g_MessageForm) g_MessageForm->ShowText(function_text::kNoActionPoints);
    return SetVisible(false);
  }
  if (m.Name.empty() || !RowActive(m)) return;
  if (ViewMode == 5) return AskHeir(m.Name);
  if (ViewMode == 6) return AskRelease(entry);
  if (ViewMode == 3) return OpenTitleEntry(m);
  if (ViewMode == 4) {
    // The player cannot pick himself for expulsion.
    if (g_Role && m.Name == g_Role->Name) return;
    return AskExpel(m.Name);
  }
  if (ViewMode != 2) return;
  // Without a selected post this falls outside 1..kPosts and the click does nothing.
  const int post = SelectedPost - kPostTag;
  if (post < 1 || post > kPosts) return;
  // An officer holds one post: his old one empties.
  for (int p = 1; p <= kPosts; ++p)
    if (postNames_[static_cast<std::size_t>(p)] == m.Name) {
      postNames_[static_cast<std::size_t>(p)].clear();
      break;
    }
  std::string& held = postNames_[static_cast<std::size_t>(post)];
  // The officer who held the target post loses his working rank. If the clicked member already
  // held that very post, the loop above has just emptied it, and the test for an empty name keeps
  // anyone from being stripped.
  for (std::size_t i = 0; i < Members.size() && i < WorkingRanks.size(); ++i)
    if (!held.empty() && Members[i].Name == held) WorkingRanks[i] = 0;
  // Moving a member to post 6, for example, gives him working rank 2, which the rank column shows
  // at once although the server has not been told.
  if (static_cast<std::size_t>(entry) < WorkingRanks.size()) WorkingRanks[static_cast<std::size_t>(entry)] = static_cast<char>(PostRank(post));
  // Posts 12..15 need facility 1 at level 4 or higher; below that the post ends up empty and a
  // message explains why.
  if (post >= 12 && FacilityTable_Level(1) < 4) {
    held.clear();
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kCampTooLow, 2000, false);
    return;
  }
  held = m.Name;
}

void Ti_MilitiaMembersForm::AskExpel(const std::string& name) {
  using namespace militia_members;
  Ti_ModalMenuForm* prompt = g_ModalMenuForm;
  if (!prompt) return;
  // The handler runs later, when the user confirms, so the name is kept here instead of in the
  // prompt.
  PendingText = name;
  prompt->Open(std::string(kAskExpel) + name + kQuestion, 1, 0, "");
  prompt->BindOk([this, prompt](int tag) {
    // Binding the prompt's own handler back frees this one: what follows uses copies.
    Ti_ModalMenuForm* m = prompt;
    const std::string name = PendingText;
    // The prompt is shared with other windows, so its default handler goes back before it closes;
    // otherwise the next confirmation would run this one again.
    m->BindOk([m](int t) { m->DefaultOk(t); });
    m->Cancel(tag);
    m->SetVisible(false);
    // Only the request goes out; the list stays as it is until RemoveMember is called.
    if (g_MsgSender) g_MsgSender->SendMemberExpel(name);
  });
}

void Ti_MilitiaMembersForm::AskHeir(const std::string& name) {
  using namespace militia_members;
  Ti_ModalMenuForm* prompt = g_ModalMenuForm;
  if (!prompt) return;
  // Stays set after the request is sent, because HeirAppointed takes the heir's name from it.
  PendingText = name;
  prompt->Open(std::string(kAskHeirFront) + name + kAskHeirBack + kFullQuestion, 1, 0, kHeirCaption);
  prompt->BindOk([this, prompt](int tag) {
    // Binding the prompt's own handler back frees this one: what follows uses copies.
    Ti_ModalMenuForm* m = prompt;
    Ti_MilitiaMembersForm* self = this;
    const std::string chosen = PendingText;
    m->BindOk([m](int t) { m->DefaultOk(t); });
    m->Cancel(tag);
    m->SetVisible(false);
    if (g_MsgSender) g_MsgSender->SendHeirChoice(chosen);
    self->SetVisible(false);
  });
}

// Tells the player and the militia channel about the heir named by AskHeir. An empty PendingText
// means there is no name to announce.
void Ti_MilitiaMembersForm::HeirAppointed() {
  using namespace militia_members;
  if (PendingText.empty()) return;
  PromptLine_Show(std::string(kYouMade) + PendingText + kAskHeirBack + kMilitiaMembersFullStop);
  if (g_MsgSender) g_MsgSender->SendChat(kMilitiaChannel, PendingText + kNextHeir);
}

void Ti_MilitiaMembersForm::ShowFocused() {
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
  SetVisible(true);
}

// Each record is a 32-bit number, the shared officer fields, a mark byte and a 16-bit merit. The
// caller must set view 6, since PrisonerNumber answers 0 in any other view.
void Ti_MilitiaMembersForm::LoadPrisoners(std::string_view payload) {
  using namespace militia_members;
  // An empty payload shows just the prompt line; the old list and the window's visibility stay as
  // they are.
  if (payload.empty()) return PromptLine_Show(kNoPrisoners);
  ByteReader r(payload);
  std::vector<TMilitiaMemberRec> list;
  std::string numbers;
  while (!r.AtEnd()) {
    const std::uint32_t number = r.U32();
    TMilitiaMemberRec m = ReadOfficer(r);
    m.Mark = r.U8();
    m.Merit = r.U16();
    // Low byte first, as PrisonerNumber reads it back: 0x01020304 is stored as 04 03 02 01.
    for (int k = 0; k < 4; ++k) numbers.push_back(static_cast<char>(number >> (8 * k)));
    list.push_back(std::move(m));
  }
  TakeList(*this, std::move(list), std::move(numbers), "prisoner list");
  HintText.clear();
  // Shown at once, because an Update of the hidden window would run Reset and replace the prisoner
  // numbers with rank bytes.
  ShowFocused();
}

// Puts the number together from four bytes of WorkingRanks: entry 2 uses bytes 8..11. Another
// view, or an entry past the end, gives 0.
std::uint32_t Ti_MilitiaMembersForm::PrisonerNumber(std::size_t entry) const {
  if (ViewMode != 6 || 4 * entry + 4 > WorkingRanks.size()) return 0;
  std::uint32_t number = 0;
  // The step through an unsigned byte is needed where char is signed: a byte of 0x80 or more would
  // otherwise spread its sign over the higher bits.
  for (std::size_t k = 0; k < 4; ++k)
    number |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(WorkingRanks[4 * entry + k])) << (8 * k);
  return number;
}

void Ti_MilitiaMembersForm::AskRelease(int entry) {
  using namespace militia_members;
  Ti_ModalMenuForm* prompt = g_ModalMenuForm;
  if (!prompt || entry < 0 || static_cast<std::size_t>(entry) >= Members.size()) return;
  prompt->Open(std::string(kAskRelease) + Members[static_cast<std::size_t>(entry)].Name + kQuestion, 1, 0, kReleaseCaption);
  // Stored one higher than the index, so that 0 can mean no prisoner chosen.
  prompt->PendingValue = static_cast<std::uint32_t>(entry + 1);
  prompt->BindOk([this, prompt](int tag) {
    // Binding the prompt's own handler back frees this one: what follows uses copies.
    Ti_ModalMenuForm* m = prompt;
    Ti_MilitiaMembersForm* self = this;
    const std::uint32_t position = m->PendingValue;
    m->BindOk([m](int t) { m->DefaultOk(t); });
    m->PendingValue = 0;
    m->Cancel(tag);
    m->SetVisible(false);
    // The list can change or the window close while the prompt is open, so the position is tested
    // again. A hidden window no longer holds prisoner numbers.
    if (position == 0 || position > self->Members.size() || !self->Visible) return;
    // The position in two bytes, low byte first: 300 becomes 2C 01. ReleaseResult knows a pending
    // release by this length of 2.
    self->PendingText = {static_cast<char>(position & 0xFF), static_cast<char>(position >> 8)};
    if (g_WarCtrl) g_WarCtrl->SendMemberChoice(self->PrisonerNumber(position - 1));
  });
}

// Result 1 the release failed, 2 it succeeded (the war answer passes every other result as 2).
void Ti_MilitiaMembersForm::ReleaseResult(int result, const std::string& text) {
  using namespace militia_members;
  if ((result != 1 && result != 2) || PendingText.size() != 2) return;
  const std::size_t position = static_cast<std::uint8_t>(PendingText[0]) | static_cast<std::size_t>(static_cast<std::uint8_t>(PendingText[1])) << 8;
  // Cleared as soon as it is read, so a repeated answer finds nothing pending.
  PendingText.clear();
  if (position == 0 || position > Members.size()) return;
  const std::size_t entry = position - 1;
  // A copy, because the entry may be erased below while its name is still wanted.
  const std::string name = Members[entry].Name;
  if (result == 1) {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(std::string(kReleaseCaption) + name + kFailed, 2000, false);
    Members.erase(Members.begin() + static_cast<std::ptrdiff_t>(entry));
    // A prisoner owns four bytes here, so entry 2 gives up bytes 8..11 and the numbers after it
    // move into step with Members.
    if (4 * entry + 4 <= WorkingRanks.size()) WorkingRanks.erase(4 * entry, 4);
    DisplayOrder.erase(std::remove(DisplayOrder.begin(), DisplayOrder.end(), static_cast<std::uint16_t>(entry)), DisplayOrder.end());
    for (std::uint16_t& i : DisplayOrder)
      if (i > entry) --i;
    RowCount = static_cast<std::int32_t>(Members.size());
    ScrollTop = std::clamp(ScrollTop, 0, std::max(0, RowCount - kRowsPerPage));
    if (Members.empty()) SetVisible(false);
  } else if (result == 2) {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(std::string(kReleaseCaption) + name + kSucceeded + "\r" + text, 2000, false);
  }
}

void Ti_MilitiaMembersForm::OpenTitleEntry(const TMilitiaMemberRec& m) {
  using namespace militia_members;
  Ti_RuleChangeForm* editor = g_RuleChangeForm;
  if (!editor) return;
  // The lists hold Big5 text, while the editor works in GB on a simplified-Chinese system;
  // TitleEntered converts back.
  const bool gb = Locale_IsSimplifiedChinese();
  editor->SetName(gb ? Big5_ToGB(m.Name) : m.Name);
  editor->SetValue(gb ? Big5_ToGB(m.GrantedTitle) : m.GrantedTitle);
  editor->SetTitle(kGiveTitle, 3);
  editor->Open(3, true, [this] { TitleEntered(); });
  // Holds the old title for now, so that TitleEntered can tell whether anything changed.
  PendingText = m.GrantedTitle;
}

void Ti_MilitiaMembersForm::TitleEntered() {
  using namespace militia_members;
  Ti_RuleChangeForm* editor = g_RuleChangeForm;
  if (!editor) return;
  const bool gb = Locale_IsSimplifiedChinese();
  const std::string title = gb ? Big5_FromGB(editor->GetValue()) : editor->GetValue();
  const auto refuse = [editor](const char* text) {
    if (g_MessageForm) g_MessageForm->ShowText(text);
    editor->Close();
  };
  // Nothing typed and no title before. An empty text over an existing title is let through and
  // sends an empty title.
  if (title.empty() && PendingText.empty()) return refuse(kNoTitleTyped);
  if (title == PendingText) return refuse(kNoNewTitle);
  // Name and title are both copied out before the editor is cleared further down.
  const std::string name = gb ? Big5_FromGB(editor->GetName()) : editor->GetName();
  editor->FinishEdit();
  editor->BindOk(nullptr);
  if (g_MenuHandler) g_MenuHandler->QueueHide(editor);
  editor->SetVisible(false);
  editor->ClearEditors();
  // Cut to the 16 bytes that ReadName accepts, which also keeps each length within its single
  // byte.
  const std::string shownName = name.substr(0, kMaxName), shownTitle = title.substr(0, kMaxName);
  // From here PendingText is the request itself: a length byte and the name, then a length byte
  // and the title. A 4-byte name and a 6-byte title make 12 bytes. It is kept for TitleGranted.
  PendingText = static_cast<char>(shownName.size()) + shownName + static_cast<char>(shownTitle.size()) + shownTitle;
  if (g_MsgSender) g_MsgSender->SendMilitiaTitle(PendingText);
}

// Takes the request left by TitleEntered apart again, updates the list without a reload and
// announces the title. The success message appears even when nothing is pending.
void Ti_MilitiaMembersForm::TitleGranted() {
  using namespace militia_members;
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(std::string(kGiveTitle) + kSucceeded, 3000, false);
  if (PendingText.empty()) return;
  const std::size_t nameLength = static_cast<std::uint8_t>(PendingText[0]);
  // There must be a byte after the name, the title's length; text without one is dropped.
  if (1 + nameLength >= PendingText.size()) return PendingText.clear();
  const std::string name = PendingText.substr(1, nameLength);
  // Skips both length bytes and the name: with a 4-byte name the title starts at byte 6.
  const std::string title = PendingText.substr(2 + nameLength);
  PendingText.clear();
  for (TMilitiaMemberRec& m : Members)
    if (m.Name == name) m.GrantedTitle = title;
  if (g_MsgSender) g_MsgSender->SendChat(kMilitiaChannel, name + kMadeInto + kQuoteOpen + title + kQuoteClose);
}

void Ti_MilitiaMembersForm::LoadCityOfficers(std::string_view payload) {
  using namespace militia_members;
  ByteReader r(payload);
  const std::uint16_t count = r.U16();
  // After the two bytes of the count, the records have the same form as a member list.
  LoadMembers(payload.substr(2));
  // Written after loading and over the caption from SetMode, so the view has to be set before this
  // call. City number 0 leaves the city's name out.
  TitleLabel->SetCaption(CityNumber != 0 ? City_Name(CityNumber) + kCityOfficers : std::string(kCityOfficers));
  // Scrolling follows the count in the payload here instead of the number of records read;
  // FillRows still stops at the end of DisplayOrder.
  RowCount = count;
  ShowFocused();
}

// Sends the whole set of posts, not just the changes: rank code, name length and name for each
// filled post. Post 1 with a 4-byte name becomes 08 04 and the name. With every post empty, an
// empty block is still sent.
void Ti_MilitiaMembersForm::SendAppointments() {
  using namespace militia_members;
  std::string block;
  for (int p = 1; p <= kPosts; ++p) {
    const std::string& name = postNames_[static_cast<std::size_t>(p)];
    if (name.empty()) continue;
    block.push_back(static_cast<char>(PostRank(p)));
    block.push_back(static_cast<char>(name.size()));
    block += name;
  }
  if (g_MsgSender) g_MsgSender->SendOfficeAppointments(block);
  SetVisible(false);
}

void Ti_MilitiaMembersForm::ShowHelp() {
  using namespace militia_members;
  // The text comes from whichever loader or marking ran last; after LoadPrisoners it is empty.
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(HintText, 0, false);
}

// Drops marks and unsent rank changes by copying the ranks from Members again. WorkingRanks has
// one byte per entry afterwards, even if it held prisoner numbers before. The names in the posts
// pane stay.
void Ti_MilitiaMembersForm::Reset() {
  using namespace militia_members;
  for (TMilitiaMemberRec& m : Members) m.Mark = 0;
  WorkingRanks.clear();
  for (const TMilitiaMemberRec& m : Members) WorkingRanks.push_back(static_cast<char>(m.Rank));
  ScrollTop = 0;
}

void Ti_MilitiaMembersForm::FillRows() {
  using namespace militia_members;
  rowEntries_.fill(-1);
  int k = 1;
  // Walks the display order from the scroll position until the page is full. Skipped entries use
  // up no row, so the rows have no gaps; unfilled rows keep -1.
  for (std::size_t at = static_cast<std::size_t>(std::max(0, ScrollTop)); at < DisplayOrder.size() && k <= kRowsPerPage; ++at) {
    const std::size_t entry = DisplayOrder[at];
    if (entry >= Members.size()) continue;
    const TMilitiaMemberRec& m = Members[entry];
    // The leader can be neither appointed, expelled nor made heir.
    if ((ViewMode == 2 || ViewMode == 4 || ViewMode == 5) && m.Rank == 1) continue;
    rowEntries_[static_cast<std::size_t>(k++)] = static_cast<int>(entry);
  }
}

void Ti_MilitiaMembersForm::DrawRowValues(int row, const TMilitiaMemberRec& m, std::uint16_t colour) const {
  using namespace militia_members;
  const Twb_Point s = ScreenPos();
  const bool appoint = ViewMode == 2;
  const auto& xs = appoint ? kNarrowX : kWideX;
  const int y = s.y + (appoint ? 95 : 94) + 20 * row + 2;
  // The index comes from the address, so m must be an element of Members itself, never a copy.
  const auto entry = static_cast<std::size_t>(&m - Members.data());
  // The appointment view shows the working rank, so changes appear before they are sent.
  const int rank = appoint && entry < WorkingRanks.size() ? static_cast<std::uint8_t>(WorkingRanks[entry]) : m.Rank;
  const std::array<std::string, kColumns> values = {
      std::string(),
      RankTitle(rank),
      MilitiaMembersGradeName(m.Grade),
      std::string(CharacterClass_Name(m.ClassCode)),
      m.ImperialTitle != 0 ? ImperialTitle_Name(m.ImperialTitle) : std::string(),
      m.GrantedTitle,
      ViewMode == 6 ? std::to_string(m.Mark) : Nation_WorkName(m.Assignment),
      std::to_string(m.Merit)};
  Ui_TextArgs a;
  a.keyed = true;
  a.textColor = colour;
  a.y = y;
  // Starts at 1 because the name in column 0 is drawn by the row's label.
  for (int c = 1; c < kColumns; ++c) {
    const int x = xs[static_cast<std::size_t>(c)];
    if (x < 0 || values[static_cast<std::size_t>(c)].empty()) continue;
    a.x = s.x + x;
    Ui_TextOut(0, a, values[static_cast<std::size_t>(c)]);
  }
}

void Ti_MilitiaMembersForm::Draw() {
  using namespace militia_members;
  const Twb_Point s = ScreenPos();
  // Later pictures cover earlier ones: the window back first, then the name plate and wood panels,
  // with the header strip and separators on top.
  Ui_DrawPic(backPic_, s.x, s.y, true, 31);
  Ui_DrawPic(namePic_, s.x + Width / 2 - 132, s.y + 25, true, 31);
  Ui_DrawPic(bandPic_, s.x + 37, s.y + 87, true, 31);
  Ui_DrawPicRect(woodPic_, s.x + 116, s.y + 113, Twb_Rect{2, 30, 452, 293}, true, 31);
  Ui_DrawPicRect(woodPic_, s.x + 46, s.y + 113, Twb_Rect{2, 30, 73, 293}, true, 31);
  Ui_DrawPicRect(woodPic_, s.x + 565, s.y + 113, Twb_Rect{418, 30, 452, 293}, true, 31);
  const bool appoint = ViewMode == 2;
  // Builds the header strip from 191 copies set 3 pixels apart, from x 45 to 45 + 3 * 190 = 615;
  // the right end piece joins on at 616.
  for (int k = 0; k < 191; ++k) Ui_DrawPic(extM_, s.x + 45 + 3 * k, s.y + 93, true, 31);
  static constexpr std::array<int, 7> kWideSeparators = {177, 218, 258, 297, 386, 480, 550};
  static constexpr std::array<int, 6> kNarrowSeparators = {83, 239, 367, 408, 450, 546};
  if (appoint) {
    for (int x : kNarrowSeparators) Ui_DrawPic(extL_, s.x + x, s.y + 93, true, 31);
    // A strip cut from the band picture divides the posts pane from the member table.
    Ui_DrawPicRect(bandPic_, s.x + 218, s.y + 90, Twb_Rect{562, 3, 583, 290}, true, 31);
  } else {
    for (int x : kWideSeparators) Ui_DrawPic(extL_, s.x + x, s.y + 93, true, 31);
  }
  Ui_DrawPic(extR_, s.x + 616, s.y + 93, true, 31);
}

void Ti_MilitiaMembersForm::Update(Twb_MenuHandler& handler) {
  using namespace militia_members;
  // Runs on each Update while the window is hidden, so it opens at the top of the list without old
  // marks or unsent ranks.
  if (!Visible) {
    ListThumb->Top = kThumbTop;
    Reset();
    return;
  }
  const int sub = g_Role ? MapSubScene(g_Role->MapNo) : 0;
  // Outside map scenes 33..37 and 65..69, or without a role, the window is hidden and its lists
  // are emptied.
  if (!((sub >= 33 && sub <= 37) || (sub >= 65 && sub <= 69))) {
    handler.QueueHide(this);
    Reset();
    Members.clear();
    DisplayOrder.clear();
    WorkingRanks.clear();
    RowCount = 0;
    return;
  }
  // Showing the window shows every control: the appointment's own ones stay with their view.
  const bool appoint = ViewMode == 2;
  for (Twb_GrBasic* c : std::initializer_list<Twb_GrBasic*>{PostsUp, PostsDown, PostsThumb, OkButton})
    if (c->Visible != appoint) c->SetVisible(appoint);
  // The posts of the page: the upper page shows posts 1..13, the lower one 3..15.
  for (int k = 0; k <= kPosts; ++k) {
    auto& [title, name] = PostLabels[static_cast<std::size_t>(k)];
    const bool shown = appoint && (k == 0 || (PostsPage == 1 ? k <= 13 : k >= 3));
    // The lower page moves everything up by two lines: post 3 stands at 54 + 60 = 114, where post
    // 1 stands on the upper page, and post 15 at 354, the upper page's place for post 13.
    const int y = k == 0 || PostsPage == 1 ? 94 + 20 * k : 54 + 20 * k;
    title->SetVisible(shown);
    name->SetVisible(shown);
    title->Top = name->Top = y;
    if (k > 0) name->SetCaption(postNames_[static_cast<std::size_t>(k)]);
  }
  // The background goes first, since the row values below are painted straight over it.
  Draw();
  FillRows();
  for (int row = 0; row < kRows; ++row) {
    Ti_StaticText* l = RowLabels[static_cast<std::size_t>(row)];
    // Row 0 is always -1 and so stays blank under the header.
    const int entry = rowEntries_[static_cast<std::size_t>(row)];
    if (entry < 0) {
      l->SetCaption("");
      continue;
    }
    const TMilitiaMemberRec& m = Members[static_cast<std::size_t>(entry)];
    const std::uint16_t colour = RowActive(m) ? kRowColour : kGreyColour;
    l->SetCaption(m.Name);
    l->TextColor = colour;
    // A greyed row shows no hover highlight either.
    l->Highlight = RowActive(m) && l->OnClick ? 1 : 0;
    DrawRowValues(row, m, colour);
  }
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

void MilitiaMembers_Create() {
  using namespace militia_members;
  // A second call keeps the existing form and its data.
  if (g_MilitiaMembersForm) return;
  OwnedForm_CreateHidden(MilitiaMembersOwned(), g_MilitiaMembersForm);
}

void MilitiaMembers_Free() {
  OwnedForm_FreeManaged(militia_members::MilitiaMembersOwned(), g_MilitiaMembersForm);
}

}  // namespace qel
