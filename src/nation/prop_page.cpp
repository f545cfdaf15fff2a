/*
 * Draws three tabbed information pages, for the player's character, the militia and the castle,
 * and handles their clicks and tips. A page owns one window per tab and registers it with the menu
 * handler; the window's Update draws its pictures, then calls back into the page for the content
 * and the hover tips, while clicks go through the tab strip to ChooseTab or into ClickContent. The
 * militia and castle pages keep the server's data parts as raw bytes and parse them again on each
 * draw, so the loaders and the drawing code must agree on the layouts. Those two pages also close
 * themselves from their draw step once the character is outside camp or barracks. The forms
 * register while they are constructed and unregister in the destructor, which ties their lifetime
 * to the menu handler's.
 */
#include "nation/prop_page.h"

#include <algorithm>
#include <cstdio>

#include "charset/cv_code.h"
#include "common/byte_io.h"
#include "common/errors.h"
#include "common/settings.h"
#include "gamebase/city_names.h"
#include "gamebase/game_calendar.h"
#include "gamebase/game_sets.h"
#include "gamebase/obj_data.h"
#include "gamebase/text_tables.h"
#include "nation/award_forms.h"
#include "nation/country_form.h"
#include "nation/function_form.h"
#include "nation/militia_depos_form.h"
#include "nation/nation_tables.h"
#include "nation/work_list.h"
#include "net/msg_sender.h"
#include "panels/chat_settings.h"
#include "panels/edit_blurb_form.h"
#include "ui/button.h"
#include "ui/ensign_palette.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "world/npc_readers.h"
#include "world/role.h"

namespace qel {

namespace prop_pages {
namespace {

// The captions below are written as raw bytes of a two-byte character set. Where a letter such as
// D, F, b or e follows an escape, the literal is split in two, because a \x escape swallows every
// hex digit after it and would otherwise run into the letter.
constexpr const char* kMonth = "\xA4\xEB";                    // 月
constexpr const char* kPropPageDay = "\xA4\xE9";                      // 日
constexpr const char* kSovereign = "\xA7g\xA5" "D";           // 君主
constexpr const char* kPropPageGovernor = "\xA4\xD3\xA6u";            // 太守
constexpr const char* kUnaffiliated = "\xA6" "b\xB3\xA5";     // 在野
constexpr const char* kArmy = "\xADx";                        // 軍
constexpr const char* kAtCap = "\xA4w\xB9" "F\xA4W\xAD\xAD";  // 已達上限
constexpr const char* kPropPageScale = "\xB3W\xBC\xD2";               // 規模
constexpr const char* kCompletion = "\xA7\xB9\xA6\xA8\xAB\xD7";  // 完成度
constexpr const char* kOrdinal = "\xB2\xC4";                  // 第
constexpr const char* kLegion = "\xADx\xB9\xCE";              // 軍團
constexpr const char* kLoveWordsCaption = "\xB5\xB9\xA5t\xA4@\xA5" "b\xAA\xBA\xB2\xA2\xA8\xA5\xBB" "e\xBBy";  // 給另一半的甜言蜜語
// (民心值 n)城內居民因稅率過高，民不聊生，城池居民快暴動了
constexpr const char* kMoodFront = "(\xA5\xC1\xA4\xDF\xAD\xC8";
constexpr const char* kMoodBack =
    ")\xAB\xB0\xA4\xBA\xA9~\xA5\xC1\xA6]\xB5|\xB2v\xB9L\xB0\xAA\xA1" "A\xA5\xC1\xA4\xA3\xB2\xE1\xA5\xCD\xA1" "A\xAB\xB0\xA6\xC0"
    "\xA9~\xA5\xC1\xA7\xD6\xBC\xC9\xB0\xCA\xA4" "F";
// The facility labels of the militia page's facility tab, column 0 then column 1, with their
// facility numbers.
constexpr const char* kLabelNames[2][5] = {
    {"\xC0\xE7\xA6" "a", "\xAA\xF7\xAEw", "\xC2\xB3\xAD\xDC", "\xB1J\xAA\xD9", "\xC4_\xAEw"},
    {"\xA7L\xC0\xE7", "\xAA\xAB\xAB~\xAEw", "\xB8\xEA\xB7\xBD\xAEw", "\xA7\xF7\xAE\xC6\xAEw", "\xADx\xB3\xC6\xAEw"}};
constexpr int kLabelFacilities[2][5] = {{1, 5, 2, 6, 10}, {3, 7, 4, 9, 8}};
// The status tab: the values' column beside the portrait and its lines (level, class, title,
// birthday, money, HP, MP, conscience); the worn weapon under the portrait; the attributes' three
// columns (a caption, then the value) on two lines.
constexpr int kStatusValueX = 150;
// The lines are 18 pixels apart, 45 + 18 * 7 = 171 for the last; kStatusPatch repeats these
// heights for the captions, so the two have to move together.
constexpr int kStatusRowY[8] = {45, 63, 81, 99, 117, 135, 153, 171};
constexpr int kWeaponX = 20, kWeaponY = 132;
// The portraits' frame ("Square_74_82", 74 x 82: the own one at (20, 40) of the status tab, the
// spouse's at (150, 40) of the marriage tab) and the small layered portrait centred in it: 30 x 36,
// the size under which the team panel lays a portrait's hit-point bar.
constexpr int kPortraitFrameW = 74, kPortraitFrameH = 82, kPortraitW = 30, kPortraitH = 36;
// This works out to (74 - 30) / 2 = 22 and (82 - 36) / 2 = 23, added to the frame's own corner by
// DrawStatus and DrawMarriage.
constexpr Twb_Point kPortraitInset{(kPortraitFrameW - kPortraitW) / 2, (kPortraitFrameH - kPortraitH) / 2};
// These are the captions' places; StatusTexts puts the value 36 pixels further right, at 46, 122
// and 198.
constexpr int kAttributeX[3] = {10, 86, 162};
constexpr int kAttributeY = 196;
// Where the simplified-Chinese captions lie over the status picture (1..9: the eight lines'
// captions, then the practices' heading; the conscience caption takes the eighth's place) and over
// the standing picture (1..5: settled city, militia, standing, imperial title, the skills' heading).
// Each caption picture (70 pixels wide) ends 5 pixels before its value; the headings' stand in the
// middle. The portrait is drawn over them.
constexpr Twb_Point kStatusPatch[10] = {{0, 0},  {75, 45},  {75, 63},  {75, 81}, {75, 99},
                                        {75, 117}, {75, 135}, {75, 153}, {75, 171}, {84, 236}};
constexpr Twb_Point kStandingPatch[6] = {{0, 0}, {5, 45}, {5, 81}, {5, 117}, {5, 135}, {84, 236}};
// The practices' places on the status tab's grid.
constexpr int kPracticePlace[12] = {0, 1, 2, 3, 7, 5, 4, 6, 10, 8, 9, 11};
// The highest level of each skill 0..31 for the classes 1..6.
constexpr std::uint8_t kSkillCaps[6][32] = {
    {4, 2, 2, 3, 3, 2, 3, 2, 2, 1, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2, 4, 4, 4, 4, 4, 1, 1, 1, 1, 1, 1, 1},
    {3, 2, 2, 3, 4, 2, 2, 2, 2, 1, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 4, 4, 4, 4, 4, 1, 1, 1, 1, 1, 1, 1},
    {2, 3, 2, 4, 2, 3, 4, 3, 3, 1, 2, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 1, 1, 1, 1, 1, 1, 1},
    {2, 3, 4, 2, 2, 3, 3, 4, 4, 1, 3, 2, 4, 4, 4, 4, 4, 4, 4, 3, 4, 4, 4, 4, 4, 1, 1, 1, 1, 1, 1, 1},
    {3, 2, 3, 2, 2, 4, 4, 4, 3, 1, 2, 3, 4, 4, 4, 4, 4, 4, 4, 3, 4, 4, 4, 4, 4, 1, 1, 1, 1, 1, 1, 1},
    {2, 4, 3, 2, 3, 2, 3, 3, 4, 1, 3, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 1, 1, 1, 1, 1, 1, 1}};

constexpr std::uint16_t kTextColour = 0xFFFF, kRedColour = 65028, kTipColour = 65530;
constexpr int kTabSlot = 23;

// Takes screen coordinates, so callers add their window's Left and Top first; the text lists such
// as StatusTexts hold window-relative places and are shifted just before they get here.
void Text(int x, int y, const std::string& text, std::uint16_t colour = kTextColour, int style = 0) {
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.keyed = true;
  a.textColor = colour;
  a.style = style;
  Ui_TextOut(0, a, text);
}

// The conscience in white from 0 to 1000, yellow below 0 down to -1000, red beyond either end.
std::uint16_t ConscienceColour(int value) {
  if (value >= 0 && value <= 1000) return 0xFFFF;
  return value >= -1000 && value < 0 ? 0xFFE0 : 0xF800;
}

// Without a character this is false, which makes the militia and castle pages close at their next
// draw instead of staying open with nothing to stand on.
bool InCampOrBarracks() {
  if (!g_Role) return false;
  const int sub = MapSubScene(g_Role->MapNo);
  return (sub >= 33 && sub <= 37) || (sub >= 65 && sub <= 69);
}

// A length-prefixed text of a data part; false when the part ends first.
bool TakeText(ByteReader& in, std::string& out) {
  // The first byte gives the length and the text follows. When the text is cut short the length
  // byte has already been consumed, so after a false the reader no longer stands at a field's
  // start and the caller must stop reading; out keeps its old value.
  if (in.Remaining() < 1) return false;
  const std::size_t n = in.U8();
  if (in.Remaining() < n) return false;
  const auto s = in.Span(n);
  out.assign(reinterpret_cast<const char*>(s.data()), s.size());
  return true;
}

// The 32 bits are taken as signed, so a value from 0x80000000 up comes out negative; LoadPart and
// LoadCastle use a negative value as the sign to stop.
std::int32_t TakeI32(ByteReader& in) { return static_cast<std::int32_t>(in.U32()); }

// A value of the castle page's tabs, in its column and row.
void CastleText(const Ti_TabPageForm& w, int col, int row, const std::string& text) {
  using namespace prop_layout;
  Text(w.Left + kCastleColumns[col] + kCaptionWidth, w.Top + kRowTop + kRowStep * row, text);
}

// A facility's label on the facilities tab: 12 x 16 at the label's place of its row and column.
// (Both columns' labels lie 260 apart, as their rows do: the second column's at x 335, inside the
// 576-pixel page.)
bool OnFacilityLabel(int x, int y, int col, int row) {
  using namespace prop_layout;
  // Both ends of the box are included, and the row step of 20 is the one DrawFacilities uses. A
  // box reaches 16 pixels down from its row, so two neighbouring rows cannot both match one mouse
  // position.
  const int x1 = kFacilityLabelX + kFacilityColumnStep * col, y1 = kFacilityRowTop + 20 * row;
  return x >= x1 && x <= x1 + 12 && y >= y1 && y <= y1 + 16;
}

// On a simplified-Chinese system the captions of a page picture are laid over it from pictures
// prefix + 1..count, one over each column of values along the page's top.
constexpr int kOverlayLeft = 20, kOverlayTop = 15, kOverlayStep = 150;
void DrawGbOverlays(const char* prefix, int count, int left, int top) {
  if (!Locale_IsSimplifiedChinese()) return;
  for (int k = 1; k <= count; ++k)
    Ui_DrawPic(Ui_FindPicId(prefix + std::to_string(k)), left + kOverlayLeft + kOverlayStep * (k - 1), top + kOverlayTop,
               true, 31);
}

// The rumour log goes back to the place it had before the function menu opened the page (0: the
// page was not opened from the menu and moved nothing); the place is used once.
void RestoreLogTop(std::uint16_t& top) {
  if (top != 0) ChatSettings_SetPlace(ChatSettings_Area().left, top);
  top = 0;
}

}  // namespace
}  // namespace prop_pages

// ---- The tab window ----

Ti_TabPageForm::Ti_TabPageForm(Ti_PropPage& page, int index) : Page(page), Index(index) {
  // A tab window starts enabled but hidden; ShowPage or ChooseTab makes it visible. The page's
  // kind must be set before a tab is made, since the close picture and later the picture names
  // depend on it.
  WindowSlot = prop_pages::kTabSlot;
  Border = 0;
  ClosePic = Ui_FindPicId(page.PageKind == Ti_PropPage::Kind::Personal ? "b_16x16CloseBtn" : "tsb3");
  Enabled = true;
  Visible = false;
}

// Mind the order: the height comes before the width. The personal strip passes 22, 135 and lies
// flat, the militia strip passes 72, 40 and stands upright.
void Ti_TabPageForm::SetTabRect(int x, int y, int height, int width) { TabRect = {x, y, height, width}; }

// The personal page uses the name as it is; the other pages add the tab's index plus 10, so tab 0
// of "MilLegion" loads "MilLegion10" and tab 2 loads "MilLegion12". Index must therefore be right
// before the name is set.
void Ti_TabPageForm::SetPagePicName(const std::string& name) {
  PagePicName = name;
  const bool numbered = Page.PageKind != Ti_PropPage::Kind::Personal;
  PagePic = Ui_FindPicId(numbered ? name + std::to_string(Index + 10) : name);
}

void Ti_TabPageForm::SetStripPicName(const std::string& name) {
  StripPicName = name;
  const bool numbered = Page.PageKind != Ti_PropPage::Kind::Personal;
  StripPic = Ui_FindPicId(numbered ? name + std::to_string(Index + 10) : name);
}

// The close box stands at (215, 20) on the personal page, at (20, 10) on a window with labels and
// at (215, 10) on the others. ClickContent tests the same places with its own numbers, so a change
// here needs the same change there.
void Ti_TabPageForm::Draw() {
  Ui_DrawPic(PagePic, Left, Top, true, 31);
  const bool personal = Page.PageKind == Ti_PropPage::Kind::Personal;
  const int closeX = personal ? 215 : (HasLabels ? 20 : 215), closeY = personal ? 20 : 10;
  // The close box is the picture's first 16 x 16 frame, the size of its hit area; a button picture
  // carries its pressed and greyed frames beside it.
  Ui_DrawPicRect(ClosePic, Left + closeX, Top + closeY, Twb_Rect{0, 0, 16, 16}, true, 31);
  if (Page.TabCount <= 0) return;
  if (personal) {
    Ui_DrawPic(StripPic, Left + TabRect.x, Top + TabRect.y, true, 31);
    return;
  }
  // The upright strip is put together from bands, band t cut from tab t's own strip picture at the
  // same height it is drawn at. With three tabs on 72 pixels a band is 24 high, so the second one
  // covers 24 to 48 of its picture.
  const int cell = TabRect.height / Page.TabCount;
  for (int t = 0; t < Page.TabCount; ++t) {
    const Ti_TabPageForm& owner = *Page.Tabs[static_cast<std::size_t>(t)];
    Ui_DrawPicRect(owner.StripPic, Left + TabRect.x, Top + TabRect.y + cell * t,
                   Twb_Rect{0, cell * t, TabRect.width, cell * (t + 1)}, true, 31);
  }
}

namespace prop_pages {
namespace {

// The personal page's place in the character's settings: 16-bit x and y, both 0 when none is
// saved (a page dragged to the very corner keeps y 1).
int SavedWord(SetsPos offset) {
  // The low byte is stored first; the shift binds tighter than the |, so no brackets are needed.
  // Without settings the result is 0, which Update takes as no saved place. SaveWord has no such
  // test and relies on its caller's.
  return g_GameSets ? g_GameSets->Byte(offset) | g_GameSets->Byte(offset + 1) << 8 : 0;
}
void SaveWord(SetsPos offset, int v) {
  g_GameSets->SetByte(offset, static_cast<std::uint8_t>(v & 0xFF));
  g_GameSets->SetByte(offset + 1, static_cast<std::uint8_t>(v >> 8 & 0xFF));
}

}  // namespace
}  // namespace prop_pages

void Ti_TabPageForm::Update(Twb_MenuHandler& handler) {
  using namespace prop_pages;
  if (!Visible) return;
  // While the page is dragged the mouse sets the place and the settings follow it; otherwise the
  // settings set the place. Testing the drag first keeps the saved place from pulling the window
  // back under the mouse. With a 239 x 363 window the clamp allows Left 0 to 561 and Top 0 to 237.
  if (Page.PageKind == Ti_PropPage::Kind::Personal && Dragging) {
    FollowMouse(handler);
    Left = std::clamp(Left, 0, 800 - Width);
    Top = std::clamp(Top, 0, 600 - Height);
    if (g_GameSets) {
      SaveWord(Tcs_GameSets::kPersonalPageX, Left);
      SaveWord(Tcs_GameSets::kPersonalPageY, Left == 0 && Top == 0 ? 1 : Top);
    }
  } else if (Page.PageKind == Ti_PropPage::Kind::Personal) {
    // The page follows the saved place, kept on the screen whatever the file holds.
    const int x = SavedWord(Tcs_GameSets::kPersonalPageX), y = SavedWord(Tcs_GameSets::kPersonalPageY);
    // With nothing saved the window keeps the place it has, which is (500, 0) from the constructor
    // until a drag.
    if (x != 0 || y != 0) {
      Left = std::clamp(x, 0, 800 - Width);
      Top = std::clamp(y, 0, 600 - Height);
    }
  }
  Draw();
  // The content is the shown page's: a tab window shown on its own has only its pictures.
  const bool current = Page.Shown && Page.CurrentTab == Index;
  // The order is the layering: page pictures, then content, then the hover tip, then the child
  // controls. Both callbacks run just for the current tab of a page that is shown, so they may
  // index Tabs by the index they get.
  if (current && DrawContent) DrawContent(Page, Index);
  if (MouseInside(handler)) {
    handler.UnderMouse = this;
    if (current && HoverContent) HoverContent(Page, Index);
  }
  UpdateChildren(handler);
}

// Draws a framed one-line tip to the right of (x, y), given in window coordinates. The width
// counts 8 pixels a byte, so a two-byte character takes 16. For "57%" at x 46 the frame runs from
// 75 to 105, the field inside it from 77 to 103, and the text starts at 79.
void Ti_TabPageForm::DrawTip(int x, int y, const std::string& text) const {
  const int right = x + 32 + 8 * static_cast<int>(text.size()) + 3;
  // The banner palette's frame and field colours, the text outlined.
  Ui_FillRect(Twb_Rect{Left + x + 29, Top + y - 3, Left + right, Top + y + 18}, Ensign_PaletteColor(14));
  Ui_FillRect(Twb_Rect{Left + x + 31, Top + y - 1, Left + right - 2, Top + y + 16}, Ensign_PaletteColor(37));
  prop_pages::Text(Left + x + 33, Top + y, text, prop_pages::kTipColour, 1);
}

void Ti_TabPageForm::DoLeftButtonDown(int shift, int x, int y) {
  const int wx = x - Left, wy = y - Top;
  const bool personal = Page.PageKind == Ti_PropPage::Kind::Personal;
  // The tab strip is tested before the content and the base class's handling comes last, so a
  // press on a tab or a button does not reach the base class.
  if (Page.TabCount > 0 && wx >= TabRect.x && wx < TabRect.x + TabRect.width && wy >= TabRect.y &&
      wy < TabRect.y + TabRect.height) {
    // The personal strip is cut along x: 135 / 3 = 45 pixels a tab, so 100 pixels in gives tab 2.
    // The upright strips are cut along y with the bands shifted 5 pixels down; in those first 5
    // pixels the division rounds toward zero and still gives tab 0. The max keeps a strip thinner
    // than its tab count from dividing by zero.
    const int tab = personal ? (wx - TabRect.x) / std::max(1, TabRect.width / Page.TabCount)
                             : (wy - 5 - TabRect.y) / std::max(1, TabRect.height / Page.TabCount);
    Page.ChooseTab(tab);
    return;
  }
  if (Page.ClickContent(Index, wx, wy)) return;
  Tk_MobileForm::DoLeftButtonDown(shift, x, y);
}

void Ti_TabPageForm::DoLeftButtonUp(int shift, int x, int y) { Dragging = 0; }

int PropPage_SkillCap(int cls, int skill) {
  // The class counts from 1 and the skill from 0; anything outside the table gives 0 rather than
  // an out-of-range read.
  if (cls < 1 || cls > 6 || skill < 0 || skill >= 32) return 0;
  return prop_pages::kSkillCaps[cls - 1][skill];
}

// ---- The page ----

Ti_PropPage::Ti_PropPage(Kind kind) : PageKind(kind) {
  BarPic = Ui_FindPicId("Bar1");
  MarkPic = Ui_FindPicId("FieldTeamUp3");
}

Ti_PropPage::Ti_PropPage() : Ti_PropPage(Kind::Personal) {
  const bool gb = Locale_IsSimplifiedChinese();
  if (gb) {
    for (std::size_t k = 1; k < StatusPatchPics.size(); ++k) StatusPatchPics[k] = Ui_FindPicId("Info1Patch0" + std::to_string(k));
    for (std::size_t k = 1; k < StandingPatchPics.size(); ++k) StandingPatchPics[k] = Ui_FindPicId("Info2Patch0" + std::to_string(k));
    ConsciencePic = Ui_FindPicId("conscience");
  }
  const char* pages[3] = {"Info1Form", "Info2Form", gb ? "marryForms" : "marryForm"};
  const std::string strips[3] = {gb ? "BtnInfoSelect1_GB" : "BtnInfoSelec1", gb ? "BtnInfoSelect2_GB" : "BtnInfoSelect2",
                                 "marrybtn01"};
  for (int t = 0; t < 3; ++t) {
    auto tab = std::make_unique<Ti_TabPageForm>(*this, t);
    tab->Left = 500;
    tab->Top = 0;
    tab->Width = 239;
    tab->Height = 363;
    tab->SetTabRect(50, 4, 22, 135);
    tab->SetPagePicName(pages[t]);
    tab->SetStripPicName(strips[t]);
    // The lambda captures nothing and reaches the page through its argument, so the window holds
    // no second pointer to its owner here; the tab's index picks the drawing method.
    tab->DrawContent = [](Ti_PropPage& page, int index) {
      Ti_TabPageForm& w = *page.Tabs[static_cast<std::size_t>(index)];
      if (index == 0) page.DrawStatus(w);
      if (index == 1) page.DrawStanding(w);
      if (index == 2) page.DrawMarriage(w);
    };
    tab->HoverContent = [](Ti_PropPage& page, int index) { page.HoverPersonal(*page.Tabs[static_cast<std::size_t>(index)]); };
    AddTab(std::move(tab));
  }
}

// The handler was given bare pointers to these windows. They are taken out here, before the member
// Tabs frees them after this body; otherwise the handler would be left with dangling pointers.
Ti_PropPage::~Ti_PropPage() {
  for (auto& tab : Tabs)
    if (g_MenuHandler) g_MenuHandler->RemoveForm(tab.get());
}

// The handler gets the bare pointer while the page keeps ownership. The window lives on the heap,
// so growth of Tabs does not move it and the pointer stays good. TabCount is renewed here because
// drawing and hit tests divide the strip by it.
void Ti_PropPage::AddTab(std::unique_ptr<Ti_TabPageForm> tab) {
  if (g_MenuHandler) g_MenuHandler->AddForm(tab.get());
  Tabs.push_back(std::move(tab));
  TabCount = static_cast<int>(Tabs.size());
}

// Hides every tab first and then shows the current one, so two tabs cannot be visible at once.
// Shown is what Update checks before it asks for content, and it is set even when CurrentTab names
// no tab.
void Ti_PropPage::ShowPage(bool visible) {
  for (auto& tab : Tabs) tab->SetVisible(false);
  if (CurrentTab >= 0 && CurrentTab < TabCount) {
    Ti_TabPageForm* current = Tabs[static_cast<std::size_t>(CurrentTab)].get();
    current->SetVisible(visible);
    if (visible && g_MenuHandler) g_MenuHandler->SetFocus(current, true);
  }
  Shown = visible;
}

// Does nothing on a page that is already closed, so the draw step may call it freely. It clears
// Shown, which is why the derived pages note the old value before calling it.
void Ti_PropPage::ClosePage() {
  if (!Shown) return;
  for (auto& tab : Tabs)
    if (g_MenuHandler) g_MenuHandler->QueueHide(tab.get());
  ShowPage(false);
}

void Ti_PropPage::ChooseTab(int tab) {
  if (tab < 0 || tab >= TabCount || !Tabs[static_cast<std::size_t>(tab)]->Enabled) return;
  const bool personal = PageKind == Kind::Personal;
  if (personal && tab == 2) {
    if (!g_Role || g_Role->SpouseNo == 0) return;  // only a married character has the marriage tab
    // The command goes out on entering the marriage tab from another one; a click on the tab while
    // it is already open sends nothing.
    if (CurrentTab != 2 && g_MsgSender) g_MsgSender->SendTabPageCmd(2);
  }
  // CurrentTab must name an existing tab here. The tabs are separate windows, so the new one takes
  // over the old one's place to look like the same page. Hiding comes before showing because a
  // click on the open tab makes from and to the same window, which must end up visible.
  Ti_TabPageForm& from = *Tabs[static_cast<std::size_t>(CurrentTab)];
  Ti_TabPageForm& to = *Tabs[static_cast<std::size_t>(tab)];
  from.SetVisible(false);
  if (personal && g_GameSets) g_GameSets->PlaySound("b008");
  to.Left = from.Left;
  to.Top = from.Top;
  to.SetVisible(true);
  if (g_MenuHandler) g_MenuHandler->SetFocus(&to, true);
  CurrentTab = tab;
}

// Takes window coordinates and returns true when the click has been used, which stops
// DoLeftButtonDown from passing it to the base class. The borders of the boxes belong to them.
bool Ti_PropPage::ClickContent(int tab, int x, int y) {
  const auto in = [x, y](int x1, int y1, int x2, int y2) { return x >= x1 && x <= x2 && y >= y1 && y <= y2; };
  if (PageKind != Kind::Personal) {
    // The militia and castle pages draw their close box at the top left beside the labels, else right.
    const int closeX = tab >= 0 && tab < TabCount && Tabs[static_cast<std::size_t>(tab)]->HasLabels ? 20 : 215;
    if (!in(closeX, 10, closeX + 16, 26)) return false;
    ClosePage();
    return true;
  }
  if (in(215, 20, 231, 36)) {
    ClosePage();
    return true;
  }
  if (tab == 1 && in(185, 323, 198, 339)) {
    ToggleSkillPage();
    return true;
  }
  // This is the box of the button that DrawMarriage paints at (172, 309); the two must stay
  // together.
  if (tab == 2 && in(172, 309, 221, 331)) {
    EditLoveWords();
    return true;
  }
  return false;
}

void Ti_PropPage::EditLoveWords() {
  Tk_EditBlurbForm& editor = EditBlurb_Open();
  editor.Left = 350;
  editor.Top = 200;
  editor.Width = 238;
  editor.Height = 182;
  // Button, label and memo are each tested before use, so the editor still opens if one of them is
  // not there. Size, place and caption are set anew at each opening.
  if (editor.OkButton) editor.OkButton->SetBounds(90, 150, editor.OkButton->Width, editor.OkButton->Height);
  editor.OpenFor(Tk_EditBlurbForm::kSweetWords, 0);
  if (editor.Label1) editor.Label1->SetCaption(prop_pages::kLoveWordsCaption);
  if (editor.Memo) {
    editor.Memo->MaxLength = 60;
    if (g_MenuHandler) g_MenuHandler->SetFocus(editor.Memo, false);
  }
}

// Gives the experience practice k needs at the given level. The result serves as a divisor, so a k
// outside 1..11 gives 1 and not 0. Two groups of practices have their own curves: 1 to 3 with 5 to
// 7, and 4 with 8 to 11.
std::int64_t Ti_PropPage::PracticeExpNeeded(int k, int level) {
  const std::int64_t a = level;
  const auto n = [a](int m) { return (a + m) * (a + m); };
  // For practice 1, level 30 needs 3 * 31 * 31 = 2883 and level 31 needs 2 * 32 * 32 + 900 = 2948.
  // Level 61 needs 2 * 61 * 61 + 1000 = 8442, this time without the + 1 inside the square. Level
  // 100 needs 5 * 101 * 101 = 51005, and from level 199 the need is a flat 10000000.
  if ((k >= 1 && k <= 3) || (k >= 5 && k <= 7)) {
    if (a <= 30) return 3 * n(1);
    if (a <= 60) return 2 * n(1) + 900;
    if (a <= 90) return 2 * a * a + 1000;
    // The factor 2.1 is kept in whole numbers: times 21, plus 5 to round half up, divided by 10.
    // Level 91 gives (21 * 8464 + 5) / 10 = 17774. The later lines ending in / 10 work the same
    // way.
    if (a <= 99) return (21 * n(1) + 5) / 10;
    if (a <= 198) return 5 * n(1);
    return 10000000;
  }
  if (k == 4 || (k >= 8 && k <= 11)) {
    // Below level 36 and below level 90 the practices differ both in factor and in the number
    // added to the level. Practice 4 at level 35 needs 1.6 * 37 * 37, rounded to 2190; at level 36
    // it needs 3.1 * 38 * 38, rounded to 4476. The default branches serve practice 11. From 90 to
    // 99 the five share one formula.
    if (a < 36) {
      switch (k) {
        case 4: return (16 * n(2) + 5) / 10;
        case 8: return (15 * n(3) + 5) / 10;
        case 9: return (15 * n(1) + 5) / 10;
        case 10: return (16 * n(4) + 5) / 10;
        default: return (19 * n(1) + 5) / 10;
      }
    }
    if (a < 90) {
      switch (k) {
        case 4: return (31 * n(2) + 5) / 10;
        case 8: return (26 * n(3) + 5) / 10;
        case 9: return 3 * n(2) + 5;
        case 10: return (28 * n(4) + 5) / 10;
        default: return (29 * n(1) + 5) / 10;
      }
    }
    if (a < 100) return (33 * n(1) + 5) / 10;
    return 10000000;
  }
  return 1;
}

// Looks up the character's own level, with JobSkills counted from 1. The 1 returned without a
// character or for a wrong k keeps the division in HoverPersonal from meeting a zero.
std::int64_t Ti_PropPage::PracticeExpNeeded(int k) const {
  if (!g_Role || k < 1 || k > 11) return 1;
  return PracticeExpNeeded(k, g_Role->JobSkills[static_cast<std::size_t>(k)].Level);
}

std::string Ti_PropPage::ExperienceText(int level, std::uint32_t experience) {
  // The step is one hundredth of the level's experience, rounded, so dividing by it gives the
  // percentage at once. A level that needs 12345 has step 123, and 6150 experience shows as
  // 50.00%. A level outside 1..129, or a need below 50, gives step 0 and takes the "0%" exit
  // before the division.
  const std::uint32_t step = level > 0 && level < 130 ? (Settings_LevelExp(level) + 50) / 100 : 0;
  if (step == 0) return "0%";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f%%", static_cast<double>(experience) / step);
  return buffer;
}

// Goes from item to class to picture kind, the last step through a table in the settings. An empty
// slot, a class beyond that table or a kind other than 1..5 gives an empty name, and DrawStatus
// then draws no weapon.
std::string Ti_PropPage::WeaponPicName(std::uint16_t itemId) {
  if (itemId == 0) return {};
  const auto& kinds = GetSettings().weaponKindPictures;
  const int itemClass = ObjData_GetClass(itemId);
  if (itemClass < 0 || itemClass >= static_cast<int>(kinds.size())) return {};
  switch (kinds[static_cast<std::size_t>(itemClass)]) {
    case 1: return "Fork1";
    case 2: return "Fork2";
    case 3: return "Fork3";
    case 4: return "Fork4";
    case 5: return "Fork4c";
    default: return {};
  }
}

std::string Ti_PropPage::WeaponDurabilityText(const TItemRec5& weapon) {
  if (weapon.ItemId == 0) return {};
  // Whole-number percentage of Hi in Lo: 45 of 60 shows 75%. A Lo of 0 shows 0% instead of
  // dividing by it.
  return std::to_string(weapon.Lo == 0 ? 0 : weapon.Hi * 100 / weapon.Lo) + "%";
}

// Builds the tab's texts with window-relative places and draws nothing itself; DrawStatus shifts
// them to the screen. Values that have no name or are not set, such as a title of 0, leave their
// line out.
std::vector<Ti_PropPage::TPageText> Ti_PropPage::StatusTexts() const {
  using namespace prop_pages;
  std::vector<TPageText> out;
  if (!g_Role) return out;
  const Tcs_Role& r = *g_Role;
  const auto add = [&out](int x, int y, std::string text, std::uint16_t colour = kTextColour) {
    out.push_back({x, y, std::move(text), colour});
  };
  // Beside the portrait, one value a line; under it the weapon's durability.
  add(kStatusValueX, kStatusRowY[0], std::to_string(r.Level));
  add(kStatusValueX + 30, kStatusRowY[0], ExperienceText(r.Level, r.Experience));
  if (const std::string_view cls = CharacterClass_Name(r.Kind); !cls.empty()) add(kStatusValueX, kStatusRowY[1], std::string(cls));
  if (r.Title != 0) add(kStatusValueX, kStatusRowY[2], ImperialTitle_Name(r.Title));
  add(kStatusValueX, kStatusRowY[3],
      std::to_string(r.BirthMonth) + kMonth + std::to_string(r.BirthDay) + kPropPageDay);
  add(kStatusValueX, kStatusRowY[4], std::to_string(r.Money));
  add(kStatusValueX, kStatusRowY[5], std::to_string(r.Hp) + "/" + std::to_string(r.MaxHp));
  add(kStatusValueX, kStatusRowY[6], std::to_string(r.Mp) + "/" + std::to_string(r.MaxMp));
  // The line between the magic points and the conscience stays empty: no message names the value
  // it holds (docs/SUBSYSTEMS.md).
  add(kStatusValueX, kStatusRowY[7], std::to_string(r.MoralValue), ConscienceColour(r.MoralValue));
  const std::string durability = WeaponDurabilityText(r.Equipment[8]);
  if (!durability.empty()) add(kWeaponX + 38, kWeaponY + 10, durability);
  // The four attributes, then the two that grow with experience: politics and charm above 99 show
  // beside the value their experience as the share toward the next point (docs/SUBSYSTEMS.md).
  const int attributes[6] = {r.Force, r.Intellect, r.Agility, r.Spirit, r.Politics, r.Charm};
  // The six values fill two lines of three: number 4, politics, goes to column 1 of the second
  // line, at x 86 + 36 = 122 and y 216. A politics value of 100 with 37 experience reads
  // "100/37%"; at 99 or less just the number stands there.
  for (int a = 0; a < 6; ++a) {
    std::string text = std::to_string(attributes[a]);
    if (a >= 4 && attributes[a] > 99) text += "/" + std::to_string(a == 4 ? r.PoliticsExp : r.CharmExp) + "%";
    add(kAttributeX[a % 3] + 36, kAttributeY + 20 * (a / 3), std::move(text));
  }
  for (int n = 1; n <= 11; ++n) {
    // The practice number is turned into a place counted from 1 along rows of three. Practice 4
    // has place 7, so its level stands in column 0 of the third row, at (46, 300). HoverPersonal
    // repeats this sum for its boxes, so change both.
    const int q = kPracticePlace[n];
    add(46 + 70 * ((q - 1) % 3), 260 + 20 * ((q - 1) / 3), std::to_string(r.JobSkills[static_cast<std::size_t>(n)].Level));
  }
  return out;
}

void Ti_PropPage::DrawStatus(Ti_TabPageForm& w) const {
  using namespace prop_pages;
  if (!g_Role) return;
  for (std::size_t k = 1; k < StatusPatchPics.size(); ++k)
    if (StatusPatchPics[k] >= 0) Ui_DrawPic(StatusPatchPics[k], w.Left + kStatusPatch[k].x, w.Top + kStatusPatch[k].y, true, 31);
  if (ConsciencePic >= 0) Ui_DrawPic(ConsciencePic, w.Left + kStatusPatch[8].x, w.Top + kStatusPatch[8].y, true, 31);
  Ui_DrawPic(Ui_FindPicId("Square_74_82"), w.Left + 20, w.Top + 40, true, 31);
  g_Role->DrawPortrait(w.Left + 20 + kPortraitInset.x, w.Top + 40 + kPortraitInset.y, 0);
  if (const std::string weapon = WeaponPicName(g_Role->Equipment[8].ItemId); !weapon.empty())
    Ui_DrawPic(Ui_FindPicId(weapon), w.Left + kWeaponX, w.Top + kWeaponY, true, 31);
  for (const TPageText& t : StatusTexts()) Text(w.Left + t.x, w.Top + t.y, t.text, t.colour);
}

// Picks the 43-pixel frame in the strip of marks; the frames are not in level order. Level 4 takes
// frame 3, pixels 129 to 172, level 1 and unlisted levels take frame 2, and level 0 gives -1 for
// no mark.
int Ti_PropPage::SkillMarkFrame(int level) {
  switch (level) {
    case 0: return -1;
    case 2: return 0;
    case 3: return 1;
    case 4: return 3;
    default: return 2;
  }
}

// Places the sixteen cells of half a skill list: three on top, two rows of five, three below. Cell
// 9 is the second of the second row, at x 8 + 45 = 53 and y 279 + 22 = 301; on the second half
// that row lies one pixel higher. Both outputs are set on every path.
void Ti_PropPage::SkillCell(int k, int half, int& x, int& y) {
  if (k <= 2) {
    x = 98 + 45 * k, y = 258;
  } else if (k >= 13) {
    x = 53 + 45 * (k - 13), y = 323;
  } else {
    x = 8 + 45 * ((k - 3) % 5), y = 279 + (half == 0 ? 22 : 21) * ((k - 3) / 5);
  }
}

std::vector<Ti_PropPage::TPageText> Ti_PropPage::StandingTexts() const {
  using namespace prop_pages;
  std::vector<TPageText> out;
  if (!g_Role) return out;
  const Tcs_Role& r = *g_Role;
  const auto add = [&out](int x, int y, std::string text) { out.push_back({x, y, std::move(text), kTextColour}); };
  const bool inMilitia = r.MilitiaNo != 0;
  // Two columns of values after their captions; the militia and nickname lines use the whole width.
  constexpr int kLeft = 80, kRight = 170;
  add(kLeft, 45, City_Name(r.Residence));
  if (inMilitia && g_CountryForm) add(kRight, 45, City_Name(g_CountryForm->CampCity));
  if (inMilitia && r.OwnLegionNo != 0) add(kRight, 63, Nation_ChineseNumeral(OwnFactionPosition) + kArmy);
  add(kLeft, 63, std::to_string(r.ActionPoints) + "/" + std::to_string(r.MaxActionPoints));
  add(kLeft, 81, g_CountryForm ? g_CountryForm->MilitiaName : std::string());
  add(kLeft, 99, r.Nickname);
  // The first match wins, from the highest standing down. The sovereign test has to come before
  // the governor test, because the head of a faction who also holds a city would pass both.
  // Members with another post, and heads who pass neither test, get their rank's name; without a
  // militia the first value stays.
  std::string standing = kUnaffiliated;
  if (r.MilitiaPost == 1 && OwnFactionPosition == 1 && Nation_FactionSize(OwnFaction) > 1)
    standing = kSovereign;
  else if (r.MilitiaPost == 1 && Nation_CityOfMilitia(r.MilitiaNo) != 0)
    standing = kPropPageGovernor;
  else if (inMilitia)
    standing =
        std::string(MilitiaRanksShort[static_cast<std::size_t>(Militia_RankTitleIndex(r.MilitiaPost))]);
  add(kLeft, 117, standing);
  // The militia grade beside the standing, and the proposed and the assigned work with a militia.
  if (r.OfficeRank >= 1 && r.OfficeRank <= 9) add(kRight, 117, std::string(OfficialGrades[static_cast<std::size_t>(r.OfficeRank - 1)]));
  if (inMilitia && r.WorkProposal != 0) add(kLeft, 189, Nation_WorkName(r.WorkProposal));
  if (inMilitia && r.AssignedWork != 0) add(kRight, 189, Nation_WorkName(r.AssignedWork));
  // Title 7 shows "700" at x 80 and its name at 112, which leaves 32 pixels or four digits for the
  // number. Titles 1 to 5 show just the name, at 80.
  if (r.Title > 5) add(kLeft, 135, std::to_string(static_cast<int>(r.Title) * 100));
  // The title's name after its number, or in the value column where no number shows: the longest
  // names need more than the right column.
  if (r.Title != 0) add(r.Title > 5 ? kLeft + 32 : kLeft, 135, ImperialTitle_Name(r.Title));
  add(kLeft, 153, std::to_string(r.Reputation));
  add(kRight, 153, std::to_string(r.Merit));
  add(kLeft, 171, std::to_string(r.Performance));
  // The skill grid: the current half, a skill only when it has a level or progress.
  for (int k = 0; k < 16; ++k) {
    // The skill number counts from 0 over both halves, while Specialties counts from 1. Cell 3 of
    // the second half is skill 19: its record is Specialties[20] and its name
    // OfficerSpecialties32[19].
    const int skill = SkillPage * 16 + k;
    const TSpecialty& s = r.Specialties[static_cast<std::size_t>(skill + 1)];
    if (s.Level == 0 && s.Value == 0) continue;
    int cx, cy;
    SkillCell(k, SkillPage, cx, cy);
    add(cx, cy, std::string(OfficerSpecialties32[static_cast<std::size_t>(skill)]));
  }
  return out;
}

void Ti_PropPage::DrawStanding(Ti_TabPageForm& w) const {
  for (std::size_t k = 1; k < StandingPatchPics.size(); ++k)
    if (StandingPatchPics[k] >= 0)
      Ui_DrawPic(StandingPatchPics[k], w.Left + prop_pages::kStandingPatch[k].x, w.Top + prop_pages::kStandingPatch[k].y, true, 31);
  // The marks of the drawn skills first, their names over them.
  for (int k = 0; g_Role && k < 16; ++k) {
    // The mark depends on the level alone, the name also on progress: a skill at level 0 with some
    // progress has its name drawn without a mark under it.
    const int frame = SkillMarkFrame(g_Role->Specialties[static_cast<std::size_t>(SkillPage * 16 + k + 1)].Level);
    if (frame < 0) continue;
    int cx, cy;
    SkillCell(k, SkillPage, cx, cy);
    Ui_DrawPicRect(MarkPic, w.Left + cx, w.Top + cy, Twb_Rect{43 * frame, 0, 43 * frame + 43, 16}, true, 31);
  }
  for (const TPageText& t : StandingTexts()) prop_pages::Text(w.Left + t.x, w.Top + t.y, t.text, t.colour);
}

std::string PropPage_WeddingDay() {
  if (!g_Role) return {};
  // The month is held in MarriageLast2 and the day in MarriageLast1, so the later field is printed
  // first.
  return std::to_string(g_Role->MarriageLast2) + "\xA4\xEB" + std::to_string(g_Role->MarriageLast1) + "\xA4\xE9";  // 月 日
}

std::string PropPage_MarriedYears() {
  if (!g_Role) return {};
  // The wedding's year, month and day are the first three of the five date bytes, kept reversed.
  const Tcs_Role& r = *g_Role;
  // Counts in months of 30 and years of 360 days. A wedding date later than the calendar gives a
  // negative count and an empty text, which makes MarriageTexts leave the line out.
  const int days = (g_GameCalendar.Year - r.MarriageBytes[4]) * 360 + (g_GameCalendar.Month - r.MarriageBytes[3]) * 30 +
                   (g_GameCalendar.Day - r.MarriageBytes[2]);
  if (days < 0) return {};
  // A year counts as complete after 350 of its 360 days, so a couple married 350 days already
  // shows 1.
  const int years = days / 350;
  // Up to 15 years the number of years is the name's index. Years 16 to 19 stay at 15, then the
  // index rises once in five years: 20 gives 16, 25 gives 17, and 60 reaches 24, the cap that
  // keeps longer marriages inside the names.
  const int name = years < 16 ? years : years < 20 ? 15 : std::min(24, 16 + (years - 20) / 5);
  return std::to_string(years) + "\xA6~--[" + std::string(MarriageAnniversaryNames[static_cast<std::size_t>(name)]) + "]";  // 年
}

std::vector<Ti_PropPage::TPageText> Ti_PropPage::MarriageTexts() const {
  using namespace prop_pages;
  std::vector<TPageText> out;
  if (!g_Role || g_Role->SpouseNo == 0) return out;
  const Tcs_Role& r = *g_Role;
  const auto add = [&out](int x, int y, std::string text, std::uint16_t colour = kTextColour) {
    out.push_back({x, y, std::move(text), colour});
  };
  // The marriage record: the spouse's level, class and title bytes, conscience and matchmaker words.
  const int conscience = static_cast<std::int16_t>(r.MarriageWord1);
  add(80, 60, r.SpouseName);
  add(80, 80, std::to_string(r.MarriageA));
  if (const std::string_view cls = CharacterClass_Name(r.MarriageB); !cls.empty()) add(80, 100, std::string(cls));
  if (r.MarriageC != 0) add(80, 120, ImperialTitle_Name(r.MarriageC));
  // The conscience arrives as a 16-bit word and was turned back to signed above, so 65036 is shown
  // as -500 and in yellow. Without that step a negative conscience would look like a large one and
  // turn red.
  add(80, 140, std::to_string(conscience), ConscienceColour(conscience));
  add(80, 180, PropPage_WeddingDay());
  add(80, 200, NpcTable_OfficiantName(r.MarriageWord2, true));
  const std::string years = PropPage_MarriedYears();
  if (!years.empty()) add(80, 220, years);
  if (!r.SpouseMessage.empty()) add(30, 280, r.SpouseMessage);
  return out;
}

void Ti_PropPage::DrawMarriage(Ti_TabPageForm& w) const {
  if (!g_Role || g_Role->SpouseNo == 0) return;
  Ui_DrawPic(Ui_FindPicId("Square_74_82"), w.Left + 150, w.Top + 40, true, 31);
  DrawCharacterLayers(w.Left + 150 + prop_pages::kPortraitInset.x, w.Top + 40 + prop_pages::kPortraitInset.y,
                      g_Role->SpousePortrait, 0);
  Ui_DrawPic(Ui_FindPicId("marrybtn02"), w.Left + 172, w.Top + 309, true, 31);
  for (const TPageText& t : MarriageTexts()) prop_pages::Text(w.Left + t.x, w.Top + t.y, t.text, t.colour);
}

void Ti_PropPage::HoverPersonal(Ti_TabPageForm& w) const {
  using namespace prop_pages;
  if (!g_Role || !g_MenuHandler) return;
  const int mx = g_MenuHandler->MouseX - w.Left, my = g_MenuHandler->MouseY - w.Top;
  if (CurrentTab == 0) {
    for (int n = 1; n <= 11; ++n) {
      const int q = kPracticePlace[n];
      const int px = 46 + 70 * ((q - 1) % 3), py = 260 + 20 * ((q - 1) / 3);
      // The box is 30 x 16 at the place StatusTexts gives the level. Boxes do not overlap, so the
      // loop can return after the first one that matches.
      if (mx < px || mx >= px + 30 || my < py || my >= py + 16) continue;
      const TJobSkill& p = g_Role->JobSkills[static_cast<std::size_t>(n)];
      if (p.Level > 200) return;
      // Practice 1 at level 9 needs 3 * 10 * 10 = 300, so 150 experience shows 50% and a bar of
      // 150 * 42 / 300 = 21 pixels. The bar is held between 0 and its full 42 pixels, as it is cut
      // from the picture by that width; the number in the tip is not limited.
      const double need = static_cast<double>(PracticeExpNeeded(n));
      w.DrawTip(px, py, std::to_string(static_cast<std::int64_t>(p.Experience * 100.0 / need)) + "%");
      const int bar = static_cast<int>(std::clamp<std::int64_t>(p.Experience * 42LL / static_cast<std::int64_t>(need), 0, 42));
      Ui_DrawPicRect(BarPic, w.Left + px + 33, w.Top + py + 14, Twb_Rect{0, 0, bar, 6}, true, 31);
      return;
    }
  } else if (CurrentTab == 1) {
    const int cls = g_Role->KindClass;
    for (int k = 0; k < 16; ++k) {
      int cx, cy;
      SkillCell(k, 1, cx, cy);  // the hover boxes use the second half's rows
      if (k >= 13) cy = 325;
      if (mx < cx || mx >= cx + 43 || my < cy || my >= cy + 16) continue;
      const int skill = SkillPage * 16 + k;
      const TSpecialty& s = g_Role->Specialties[static_cast<std::size_t>(skill + 1)];
      // A skill at its class's highest level shows the cap notice in place of a percentage. The
      // class is checked before it indexes the table; a character of another class goes on to the
      // percentage.
      if (cls >= 1 && cls <= 6 && s.Level >= kSkillCaps[cls - 1][skill]) return w.DrawTip(cx, cy, kAtCap);
      // The next level takes level * 50 + 100 points: at level 2 that is 200, so a value of 80
      // shows 40%. A skill with neither level nor progress gets no tip, as it has no name in the
      // grid either.
      if (s.Level != 0 || s.Value != 0) w.DrawTip(cx, cy, std::to_string(s.Value * 100 / (s.Level * 50 + 100)) + "%");
      return;
    }
  }
}

// ---- The militia page ----

Ti_MilitiaPropPage::Ti_MilitiaPropPage() : Ti_PropPage(Kind::Militia) {
  // The base is built with the kind alone; the base constructor without arguments would add the
  // three personal tabs to this page.
  CaptionPic = Ui_FindPicId("CAption");
  // The built-in facility pairs until the first part 3 arrives.
  static constexpr std::uint8_t kDefault[20] = {1, 58, 2, 48, 2, 8, 1, 98, 1, 50, 1, 90, 1, 18, 2, 20, 2, 20, 2, 20};
  // The part holds ten pairs of level and completion, the pair of facility f starting at byte 2 *
  // (f - 1). The length is passed because the bytes are numbers and a zero among them must not end
  // the string.
  Part3.assign(reinterpret_cast<const char*>(kDefault), sizeof kDefault);
  for (int t = 0; t < 3; ++t) {
    auto tab = std::make_unique<Ti_TabPageForm>(*this, t);
    tab->Left = 0;
    tab->Top = 0;
    tab->Width = 576;
    tab->Height = 154;
    tab->SetTabRect(30, 25, 72, 40);
    tab->SetPagePicName("MilLegion");
    tab->SetStripPicName("MilLegionb");
    // This flag does two things: it makes ClickContent test the facility labels, and it moves the
    // close box to the left, in drawing and in clicking.
    tab->HasLabels = t == 1;
    tab->DrawContent = [](Ti_PropPage& page, int index) {
      auto& self = static_cast<Ti_MilitiaPropPage&>(page);
      Ti_TabPageForm& w = *self.Tabs[static_cast<std::size_t>(index)];
      if (index == 0) self.DrawOverview(w);
      if (index == 1) self.DrawFacilities(w);
      if (index == 2) self.DrawFinances(w);
    };
    tab->HoverContent = [](Ti_PropPage& page, int index) {
      if (index != 1 || !g_MenuHandler) return;
      Ti_TabPageForm& w = *page.Tabs[1];
      const int mx = g_MenuHandler->MouseX - w.Left, my = g_MenuHandler->MouseY - w.Top;
      for (int col = 0; col < 2; ++col)
        for (int r = 0; r < 5; ++r)
          if (prop_pages::OnFacilityLabel(mx, my, col, r)) w.DrawTip(mx, my, prop_pages::kLabelNames[col][r]);
    };
    AddTab(std::move(tab));
  }
}

// Bit t stands for tab t, so 5 enables the first and the third. ChooseTab refuses a disabled tab,
// and the stored flags also decide in ShowPage which tab opens and in CloseWhenOut whether a tab
// may stay.
void Ti_MilitiaPropPage::SetTabs(std::uint8_t flags) {
  TabFlags = flags;
  for (int t = 0; t < TabCount; ++t) Tabs[static_cast<std::size_t>(t)]->Enabled = (flags >> t) & 1;
}

void Ti_MilitiaPropPage::ShowPage(bool visible) {
  Ti_PropPage::ShowPage(visible);
  // Whatever tab was last open, the page moves to the lowest one enabled: flags 6 open tab 1. With
  // none of the three bits set the current tab stays. The old tab is hidden before CurrentTab
  // changes, since the base has just made it visible.
  int tab = CurrentTab;
  if (TabFlags & 1)
    tab = 0;
  else if (TabFlags & 2)
    tab = 1;
  else if (TabFlags & 4)
    tab = 2;
  if (tab != CurrentTab) {
    Tabs[static_cast<std::size_t>(CurrentTab)]->SetVisible(false);
    CurrentTab = tab;
  }
  Tabs[static_cast<std::size_t>(CurrentTab)]->SetVisible(visible);
}

void Ti_MilitiaPropPage::ClosePage() {
  // Noted first because the base clears Shown. The log's place is given back when the page really
  // was open, not on a repeated close.
  const bool wasShown = Shown;
  Ti_PropPage::ClosePage();
  if (wasShown) prop_pages::RestoreLogTop(SavedLogTop);
}

// Bit is the number of the tab being drawn. The tab stays open while its flag is set and the
// character is in camp or barracks; otherwise the page closes and true tells the caller to draw
// nothing more.
bool Ti_MilitiaPropPage::CloseWhenOut(int bit) {
  if ((TabFlags >> bit) & 1 && prop_pages::InCampOrBarracks()) return false;
  ClosePage();
  return true;
}

// Keeps a raw copy of the part for the draw methods and hands single values on to the other forms.
// An empty payload changes nothing, so the last good copy stays.
void Ti_MilitiaPropPage::LoadPart(std::string_view payload, int part) {
  if (payload.empty()) return;
  ByteReader in(payload);
  switch (part) {
    case 1:
      Part1 = std::string(payload);
      return;
    case 2: {
      Part2 = std::string(payload);
      std::string a, b;
      if (!prop_pages::TakeText(in, a) || !prop_pages::TakeText(in, b)) return;
      const std::size_t afterTexts = in.Pos();
      // Each value goes on in turn; a negative one, or a part that ends, ends the message there.
      if (in.Remaining() < 8) return;
      // The second value is judged before the first: the fodder is passed on as soon as it proves
      // valid, even if a later value then stops the message.
      const std::int32_t n0 = prop_pages::TakeI32(in), n1 = prop_pages::TakeI32(in);
      if (n1 < 0) return;
      if (g_FunctionForm) g_FunctionForm->SetFodder(n1);
      // The fixed block after the two texts has 23 bytes: five 32-bit values, a 16-bit one and one
      // byte. The first two values are read already; with 22 bytes or fewer the rest could not be
      // read whole. The same bound makes the cut near the payload's end below safe from running
      // past its start.
      if (payload.size() - afterTexts <= 22) return;
      const std::int32_t n2 = prop_pages::TakeI32(in);
      prop_pages::TakeI32(in);
      const std::int32_t n4 = prop_pages::TakeI32(in);
      in.U16();
      MilitiaFunds.FundsByte = in.U8();
      // This test stands after the reads, so FundsByte has been renewed even when a negative value
      // ends the message here.
      if (n4 < 0) return;
      if (g_MilitiaDeposForm) g_MilitiaDeposForm->SetBaseAmounts(n1, n4);
      if (n0 < 0) return;
      if (g_FunctionForm) g_FunctionForm->SetTreasuryFunds(n0);
      if (n2 < 0) return;
      MilitiaFunds.Soldiers = n2;
      // The horses: the 32-bit value that ends four bytes before the end.
      ByteReader tail(payload.substr(payload.size() - 8, 4));
      const std::int32_t horses = prop_pages::TakeI32(tail);
      if (horses < 0) return;
      MilitiaFunds.Horses = horses;
      return;
    }
    case 3:
      Part3 = std::string(payload);
      return;
    case 4:
      Part4 = std::string(payload);
      if (payload.size() < 4) return;
      MilitiaFunds.StockA = prop_pages::TakeI32(in);
      if (g_FunctionForm) g_FunctionForm->SetRations(MilitiaFunds.StockA);
      return;
    case 5:
      // Part 5 is joined to part 4, so it has to come after it; a new part 4 starts the string
      // afresh. DrawFinances expects the two together to make 8 bytes.
      Part4 += std::string(payload);
      if (payload.size() >= 4) MilitiaFunds.StockB = prop_pages::TakeI32(in);
      return;
    default:
      return;
  }
}

void Ti_MilitiaPropPage::LoadOwnFaction(std::string_view payload) {
  OwnFactionRecord = std::string(payload);
  // The second byte is the flag; a record shorter than two bytes clears it.
  OwnFactionFlag = payload.size() >= 2 ? static_cast<std::uint8_t>(payload[1]) : 0;
}

void Ti_MilitiaPropPage::SetFacilityCompletion(int facility, int value) {
  // The third part holds facilities 1..10 only.
  if (facility < 1 || facility > kMilitiaFacilities) return;
  // The completion is the second byte of the facility's pair: facility 5 has byte 9. A part too
  // short to hold it is left as it is. The change shows at the next draw, which reads Part3 again.
  const std::size_t at = static_cast<std::size_t>(2 * facility - 1);
  if (at < Part3.size()) Part3[at] = static_cast<char>(value);
}

void Ti_MilitiaPropPage::ShowFacilityHelp(int kind) {
  const std::string text = FacilityHelpText(kind);
  if (!text.empty() && g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, 0, false);
}

bool Ti_MilitiaPropPage::ClickContent(int tab, int x, int y) {
  if (tab >= 0 && tab < TabCount && Tabs[static_cast<std::size_t>(tab)]->HasLabels) {
    for (int col = 0; col < 2; ++col)
      for (int r = 0; r < 5; ++r) {
        if (!prop_pages::OnFacilityLabel(x, y, col, r)) continue;
        // The help number counts the labels down the columns, 1 to 5 and then 6 to 10. It is not
        // the facility number of kLabelFacilities: the second label asks for help 2, while the
        // level beside it is facility 5's.
        ShowFacilityHelp(col == 0 ? r + 1 : r + 6);
        return true;
      }
  }
  return Ti_PropPage::ClickContent(tab, x, y);
}

void Ti_MilitiaPropPage::DrawOverview(Ti_TabPageForm& w) {
  using namespace prop_pages;
  if (CloseWhenOut(0)) return;
  DrawGbOverlays("G_MilLegion10", 2, w.Left, w.Top);
  using namespace prop_layout;
  // The part is parsed anew each frame, and each group is checked for length before it is drawn. A
  // short part thus shows the values it has and stops there.
  ByteReader in(Part1);
  const auto at = [&w](int col, int row, const std::string& text) {
    Text(w.Left + kOverviewColumns[col] + kCaptionWidth, w.Top + kRowTop + kRowStep * row, text);
  };
  std::string t;
  for (int row = 0; row < 3; ++row) {
    if (!TakeText(in, t)) return;
    at(0, row, t);
    if (row == 1 && !TakeText(in, t)) return;  // a fourth text that is not shown
  }
  if (in.Remaining() < 4) return;
  at(1, 0, std::to_string(in.U8()));
  at(1, 1, std::to_string(in.U8()));
  at(1, 2, std::to_string(in.U16()));
  if (in.Remaining() < 2) return;
  // These two bytes go out unchanged as text, not as a number.
  const auto pair = in.Span(2);
  at(1, 3, std::string(reinterpret_cast<const char*>(pair.data()), 2));
  // Four bytes whose second is not shown: the others stand in the city's column below its name.
  if (in.Remaining() >= 4) {
    const auto four = in.Span(4);
    at(2, 1, std::to_string(four[0]));
    at(2, 2, std::to_string(four[2]));
    at(2, 3, std::to_string(four[3]));
  }
  // The city is taken from the part's last byte, not from the reader's place. The check for bytes
  // left over makes sure it is not one of the values already shown above.
  if (in.Remaining() > 0 && Part1.back() != 0) at(2, 0, City_Name(static_cast<std::uint8_t>(Part1.back())));
}

void Ti_MilitiaPropPage::DrawFacilities(Ti_TabPageForm& w) {
  using namespace prop_pages;
  if (CloseWhenOut(1)) return;
  if (Locale_IsSimplifiedChinese()) {
    Ui_DrawPic(Ui_FindPicId("G_MilLegion113"), w.Left, w.Top, true, 31);
    DrawGbOverlays("G_MilLegion11", 2, w.Left, w.Top);
  } else {
    Ui_DrawPic(Ui_FindPicId("MilLegion113"), w.Left, w.Top, true, 31);
    Ui_DrawPic(Ui_FindPicId("ok_stuff_w"), w.Left, w.Top, true, 31);
  }
  using namespace prop_layout;
  for (int col = 0; col < 2; ++col) {
    for (int row = 0; row < 5; ++row) {
      const int x = w.Left + kFacilityColumnStep * col, y = w.Top + kFacilityRowTop + 20 * row;
      // The caption picture marks the facility's label (its first 16 x 16 frame: the picture is the
      // help buttons' too, with their pressed frame beside it).
      Ui_DrawPicRect(CaptionPic, x + kFacilityLabelX, y, Twb_Rect{0, 0, 16, 16}, true, 31);
      const int f = kLabelFacilities[col][row];
      // The same layout as in SetFacilityCompletion: facility 5 has its level in byte 8 and its
      // completion in byte 9. A pair missing from a short part leaves its line with the label
      // alone.
      const std::size_t at = static_cast<std::size_t>(2 * (f - 1));
      if (at + 1 >= Part3.size()) continue;
      const int level = static_cast<std::uint8_t>(Part3[at]), completion = static_cast<std::uint8_t>(Part3[at + 1]);
      Text(x + kFacilityLevelX, y, std::string(kPropPageScale) + std::to_string(level));
      Text(x + kFacilityCompletionX, y, std::string(kCompletion) + std::to_string(completion) + "%");
      const int l = FacilityTable_Level(f);
      // The target for a full bar depends on the level in FacilityTable, while the level printed
      // beside it comes from Part3. Facility 3 at level 2 has 100 + 30 = 130, so a rate of 65
      // fills 65 * 42 / 130 = 21 of the 42 pixels.
      const int target = f == 1 ? 150 + 25 * l : (l <= 6 ? 100 + 15 * l : 30 + 20 * l);
      const int rate = FacilityTable[static_cast<std::size_t>(f)].Rate;
      const int width = std::clamp(rate * 42 / std::max(1, target), 0, 42);
      Ui_DrawPicRect(BarPic, x + kFacilityBarX, y + 4, Twb_Rect{0, 0, width, 8}, true, 31);
    }
  }
}

void Ti_MilitiaPropPage::DrawFinances(Ti_TabPageForm& w) {
  using namespace prop_pages;
  if (CloseWhenOut(2)) return;
  DrawGbOverlays("G_MilLegion12", 3, w.Left, w.Top);
  ByteReader in(Part2);
  std::string a, b;
  if (!TakeText(in, a) || !TakeText(in, b)) return;
  using namespace prop_layout;
  const auto at = [&w](int col, int row, const std::string& text, std::uint16_t colour = kTextColour) {
    Text(w.Left + kFinanceColumns[col] + kCaptionWidth, w.Top + kRowTop + kRowStep * row, text, colour);
  };
  at(0, 0, a);
  at(0, 1, b);
  // Five 32-bit values, one 16-bit value and four single bytes must be there, 26 in all. The
  // second and fifth values and the last byte are read and dropped, which keeps the reader in step
  // for the values after them.
  if (in.Remaining() < 20 + 2 + 4) return;
  const std::int32_t n0 = TakeI32(in);
  TakeI32(in);
  const std::int32_t n2 = TakeI32(in), n3 = TakeI32(in);
  TakeI32(in);
  at(1, 0, std::to_string(n0));
  at(1, 1, std::to_string(n2));
  at(1, 2, std::to_string(n3), kRedColour);
  at(1, 3, std::to_string(in.U16()));
  at(2, 0, std::to_string(in.U8()));
  at(2, 1, std::to_string(in.U8()));
  at(2, 2, std::to_string(in.U8()));
  in.U8();
  // A mood of -1 means that no value is known yet and shows as a question mark.
  at(2, 3, CityMood == -1 ? std::string("?") : std::to_string(CityMood));
  if (in.Remaining() >= 4) at(3, 0, std::to_string(TakeI32(in)));
  if (in.Remaining() >= 4) at(3, 1, std::to_string(TakeI32(in)), kRedColour);
  // The two stocks are shown while the character is on a map of the militia's camp city. Part 4
  // and part 5 of 4 bytes each make the 8 needed for both numbers; with just the first 4 bytes
  // both lines show 0.
  if (g_Role && g_CountryForm && MapCity(g_Role->MapNo) == g_CountryForm->CampCity) {
    ByteReader stock(Part4);
    const std::int32_t first = Part4.size() >= 5 ? TakeI32(stock) : 0;
    const std::int32_t second = Part4.size() == 8 ? (stock.Seek(4), TakeI32(stock)) : 0;
    at(3, 2, std::to_string(first));
    at(3, 3, std::to_string(second));
  }
}

// ---- The castle page ----

Ti_CastlePropPage::Ti_CastlePropPage() : Ti_PropPage(Kind::Castle) {
  for (int t = 0; t < 2; ++t) {
    auto tab = std::make_unique<Ti_TabPageForm>(*this, t);
    tab->Width = 576;
    tab->Height = 154;
    tab->SetTabRect(30, 25, 48, 40);
    tab->SetPagePicName("MilCastle");
    // The fields are set directly because SetStripPicName would add the tab's number to the name
    // on this kind of page; here both tabs use an unnumbered picture.
    tab->StripPicName = "MilCastleb";
    tab->StripPic = Ui_FindPicId(t == 0 && Locale_IsSimplifiedChinese() ? "G_MilCastleb" : "MilCastleb");
    tab->DrawContent = [](Ti_PropPage& page, int index) {
      auto& self = static_cast<Ti_CastlePropPage&>(page);
      if (index == 0) self.DrawCity(*self.Tabs[0]);
      if (index == 1) self.DrawCityState(*self.Tabs[1]);
    };
    AddTab(std::move(tab));
  }
}

void Ti_CastlePropPage::ClosePage() {
  const bool wasShown = Shown;
  Ti_PropPage::ClosePage();
  if (wasShown) prop_pages::RestoreLogTop(SavedLogTop);
}

void Ti_CastlePropPage::LoadCastle(std::string_view record) {
  ByteReader in(record);
  // The size is checked before anything is stored, so a record under 36 bytes throws and leaves
  // the former castle data in place.
  if (record.size() < 36) throw ReadError("castle record of " + std::to_string(record.size()) + " bytes");
  in.Seek(24);
  // Commerce, cultivation, livestock, mining, defence, casting from bytes 25..36.
  const std::uint16_t cultivation = in.U16(), commerce = in.U16(), livestock = in.U16(), mining = in.U16(),
                      defence = in.U16(), casting = in.U16();
  // The record has cultivation before commerce; the array turns the two round, and DrawCity prints
  // the array in its own order.
  CityDevelopment = {commerce, cultivation, livestock, mining, defence, casting};
  CastleRecord = std::string(record);
  in.Seek(0);
  // A negative first value ends the loading here, with the record and the development figures
  // already taken over but the mood, the feature and the warning untouched.
  if (static_cast<std::int32_t>(in.U32()) < 0) return;
  in.Seek(36);
  const std::uint8_t feature = in.U8(), scale = in.U8();
  // The nine skipped bytes are 38 to 46, which puts the reader on byte 47, where the four texts
  // begin. DrawCityState demands 47 bytes for the same reason.
  in.Skip(1 + 8);  // the disaster, then B1, B2 and N1..N6
  std::string text;
  for (int k = 0; k < 4; ++k)
    if (!prop_pages::TakeText(in, text)) throw ReadError("castle record cut in its texts");
  // More than 4 bytes must be left: four are skipped and the fifth is the mood. Feature and scale
  // are packed into one number, so feature 2 with scale 3 gives 515.
  if (in.Remaining() > 4) {
    in.Skip(4);
    CityMood = in.U8();
    CityFeatureScale = feature * 256 + scale;
  }
  const int sub = g_Role ? MapSubScene(g_Role->MapNo) : 0;
  // Warns of a mood from 0 to 50 when the character is in sub-scenes 65 to 69. The switch is
  // cleared before the message is shown, so further castle records do not repeat the warning until
  // it is set again; the lower bound leaves out the unknown -1.
  if (MoodWarningArmed == 1 && CityMood >= 0 && CityMood <= 50 && sub >= 65 && sub <= 69) {
    MoodWarningArmed = 0;
    if (g_ShortMsgForm)
      g_ShortMsgForm->ShowMessage(std::string(prop_pages::kMoodFront) + std::to_string(CityMood) + prop_pages::kMoodBack, 0,
                                  true);
  }
}

void Ti_CastlePropPage::DrawCity(Ti_TabPageForm& w) {
  using namespace prop_pages;
  if (!InCampOrBarracks()) return ClosePage();
  if (CastleRecord.size() < 36) return;
  DrawGbOverlays("G_MilCastle10", 3, w.Left, w.Top);
  ByteReader in(CastleRecord);
  const auto at = [&w](int col, int row, const std::string& text) { CastleText(w, col, row, text); };
  // The six 32-bit values fill the first 24 bytes; the development figures that follow them in the
  // record come from the array LoadCastle filled.
  for (int k = 0; k < 6; ++k) at(0, k, std::to_string(TakeI32(in)));
  for (int k = 0; k < 6; ++k) at(1, k, std::to_string(CityDevelopment[static_cast<std::size_t>(k)]));
  if (CastleRecord.size() < 2) return;
  // This percentage is counted from the end of the record, second byte from last, because the
  // texts before it vary in length.
  at(2, 0, std::to_string(static_cast<std::uint8_t>(CastleRecord[CastleRecord.size() - 2])) + "%");
  if (CastleRecord.size() < 41) return;
  at(2, 1, std::to_string(static_cast<std::uint8_t>(CastleRecord[39])));
  at(2, 2, std::to_string(static_cast<std::uint8_t>(CastleRecord[40])));
}

void Ti_CastlePropPage::DrawCityState(Ti_TabPageForm& w) {
  using namespace prop_pages;
  if (!InCampOrBarracks()) return ClosePage();
  if (CastleRecord.size() < 47) return;
  DrawGbOverlays("G_MilCastle11", 3, w.Left, w.Top);
  ByteReader in(CastleRecord);
  in.Seek(36);
  const int feature = in.U8(), scale = in.U8(), disaster = in.U8();
  // The two bytes passed over here, 39 and 40, are the ones DrawCity shows on the first tab. The
  // next six fill the middle column, and the texts start at byte 47.
  in.Skip(2);
  const auto at = [&w](int col, int row, const std::string& text) { CastleText(w, col, row, text); };
  // The place the character stands in, as the map keeps it, without its last character.
  if (const std::string place = g_MapPlaceName ? g_MapPlaceName() : std::string(); place.size() > 2)
    at(0, 0, place.substr(0, place.size() - 2));
  // Feature and scale count from 1, so one is taken off for the name lists; the disaster counts
  // from 0 and is used as it is. A number outside its list leaves the line empty.
  if (feature >= 1 && feature <= 6)
    at(0, 1, std::string(CityTraitNames[static_cast<std::size_t>(feature - 1)]));
  if (scale >= 1 && scale <= 5)
    at(0, 2, std::string(TownRankNames[static_cast<std::size_t>(scale - 1)]));
  if (disaster >= 0 && disaster <= 7)
    at(0, 3, std::string(DisasterNames[static_cast<std::size_t>(disaster)]));
  at(1, 0, std::to_string(in.U8()));
  for (int k = 0; k < 4; ++k) at(1, 1 + k, std::to_string(in.U8()));
  at(1, 5, std::to_string(in.U8()));
  std::string text;
  for (int k = 0; k < 4; ++k) {
    if (!TakeText(in, text)) return;
    if (k == 2) {
      const int camp = g_CountryForm ? g_CountryForm->CampCity : 0;
      // The third text may be replaced by a legion's place in its faction. At the own camp, in a
      // city the own militia holds and with no allied barracks flagged, it is the own place. With
      // the flag set it is the place of the militia that owns the city the character stands in,
      // and empty when that militia has none. In other cases the record's text stays.
      const bool ownCamp = camp >= 1 && camp <= kNationCities && g_Role &&
                           CityTable[static_cast<std::size_t>(camp)].OwnerMilitia == g_Role->MilitiaNo;
      if (OwnFactionPosition != 0 && ownCamp && AlliedBarracksFlag == 0) {
        text = std::string(kOrdinal) + Nation_ChineseNumeral(OwnFactionPosition) + kLegion;
      } else if (AlliedBarracksFlag == 1 && g_Role) {
        const int city = MapCity(g_Role->MapNo);
        const int owner = city >= 1 && city <= kNationCities ? CityTable[static_cast<std::size_t>(city)].OwnerMilitia : 0;
        const int place = Nation_FindFactionOfMilitia(owner, true);
        text = place > 0 ? std::string(kOrdinal) + Nation_ChineseNumeral(place) + kLegion : std::string();
      }
    }
    at(2, k, text);
  }
}

// ---- Lifetime ----

namespace prop_pages {
namespace {
// The owner is a static inside a function, so it is built at the first call and does not depend on
// the order in which other files set up their globals.
std::unique_ptr<Ti_PropPage>& Personal() {
  static std::unique_ptr<Ti_PropPage> page;
  return page;
}
std::unique_ptr<Ti_MilitiaPropPage>& MilitiaPage() {
  static std::unique_ptr<Ti_MilitiaPropPage> page;
  return page;
}
std::unique_ptr<Ti_CastlePropPage>& CastlePage() {
  static std::unique_ptr<Ti_CastlePropPage> page;
  return page;
}
}  // namespace
}  // namespace prop_pages

// The constructors look up their pictures by name and enter their tabs in g_MenuHandler, so
// pictures and handler must be ready before this call. With the handler still null, AddTab would
// skip the registration and nothing here makes up for it later.
void PropPages_CreateGameStageForms() {
  using namespace prop_pages;
  OwnedForm_Create(Personal(), g_PropPage);
  OwnedForm_Create(MilitiaPage(), g_PropPageMilitia);
  OwnedForm_Create(CastlePage(), g_PropPageCastle);
}

// Destroying a page takes its tabs out of g_MenuHandler. The handler must therefore still be alive
// at that moment, or its pointer already null.
void PropPages_FreeGameStageForms() {
  using namespace prop_pages;
  OwnedForm_Free(Personal(), g_PropPage);
  OwnedForm_Free(MilitiaPage(), g_PropPageMilitia);
  OwnedForm_Free(CastlePage(), g_PropPageCastle);
}

}  // namespace qel
