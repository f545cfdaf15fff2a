// The window gallery: the real client, headless on a fake clock, over the demo install (made by the
// demo tools, as `scripts/play` makes it) and the practice server. It goes through the login road
// and the creation road, enters the practice world, opens the windows of the practice world's road
// as a player opens them (so they hold what the world sends), then every other window the window
// manager holds, those made on demand and those of the militia's camp, one at a time. Each page
// shows its window alone and topmost (every other window is put away first, the stage's own bars
// come back after it), in a state with content, draws it for a few frames and checks the last
// (gallery_checks.h): another window over it, nothing of its own drawn beyond buttons and a title,
// text or drawing outside it, text too close to the colour under it, characters the font cannot
// draw, text wrapped at one or two characters a line, no back of its own, text over a feature of
// its back or cut by what is drawn after it, controls drawn over each other, a window refused while
// the page was made, and the pictures the install lacks; a run's pages together must not show one
// picture or one window twice, nor take one name twice. Every window class of the client has a
// page, or is listed with the reason it has none.
// What is still wrong is listed in known_gaps.txt; a problem not listed fails, and so does a listed
// one that no longer occurs.
// With QEL_GALLERY_OUT set to a folder, each window's screen is written there as a PNG, with an
// index page (scripts/gallery).
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "common/game_clock.h"
#include "common/settings.h"
#include "handlers/msg_rcv_ctrl.h"
#include "trade/pet_trade.h"
#include "trade/player_trade.h"
#include "maps/ensign_handle.h"
#include "maps/ensign_editor.h"
#include "pets/pets_handle.h"
#include "pets/sega_form.h"
#include "pets/pet_data.h"
#include "pets/sr_data.h"
#include "nation/man_dbclick_form.h"
#include "minigames/work_obj_sts_form.h"
#include "support/practice_pets.h"
#include "support/practice_porter.h"
#include "support/practice_steeds.h"
#include "pets/sr_main_forms.h"
#include "items/select_skill_form.h"
#include "panels/item_rede_form.h"
#include "ui/cursor.h"
#include "shell/new_role_form.h"
#include "shell/psy_cho_form.h"
#include "shell/dark_code_form.h"
#include "shell/login_road.h"
#include "shell/luck7_form.h"
#include "shell/login_texts.h"
#include "nation/function_texts.h"
#include "trade/shop_texts.h"
#include "trade/trade_texts.h"
#include "war/war_texts.h"
#include "world/man.h"
#include "ui/dialog_layout.h"
#include "ui/info_and_input_form.h"
#include "ui/label.h"
#include "ui/b_list_box.h"
#include "ui/b_scroll_bar.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/combo_box.h"
#include "ui/combo_box2.h"
#include "ui/i_combo_box.h"
#include "ui/list_form.h"
#include "ui/scroll_button.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "gameui/item_hint_form.h"
#include "nation/country_form.h"
#include "nation/function_form.h"
#include "nation/general_form.h"
#include "nation/militia_info_form.h"
#include "nation/militia_members_form.h"
#include "nation/nation_tables.h"
#include "nation/build_facility_form.h"
#include "nation/militia_depos_form.h"
#include "nation/prop_page.h"
#include "panels/list_ct_form.h"
#include "panels/my_list_ctn_form2.h"
#include "panels/npc_message_form.h"
#include "panels/magic_cut_form.h"
#include "gameui/select_queue_form.h"
#include "gameui/weapon_info_form.h"
#include "items/auto_item_form.h"
#include "items/contribute_form.h"
#include "items/craft_forms.h"
#include "common/byte_io.h"
#include "gamebase/obj_data.h"
#include "gameui/item_image.h"
#include "items/further_work.h"
#include "items/ask_up_form.h"
#include "items/repair_orders.h"
#include "items/item_change_form.h"
#include "items/repair_forms.h"
#include "items/rnd_get_item_form.h"
#include "items/general_gem_form.h"
#include "maps/big_map_dialogs.h"
#include "maps/map_inquiry.h"
#include "nation/check_money_form.h"
#include "events/general_news_form.h"
#include "events/show_delate_form.h"
#include "events/team_battle_forms.h"
#include "options/combo_list_form.h"
#include "options/wedding_forms.h"
#include "panels/bar_chanels_form.h"
#include "panels/edit_blurb_form.h"
#include "panels/state_panels.h"
#include "shell/timed_states.h"
#include "world/bag_slot.h"
#include "ui/ex_button.h"
#include "nation/interior_form.h"
#include "nation/interior_manager.h"
#include "world/own_state_tables.h"
#include "panels/running_form.h"
#include "pets/run_animal_form.h"
#include "trade/express_form.h"
#include "trade/lettery_form.h"
#include "trade/letterykind_form.h"
#include "trade/letterykind_store_form.h"
#include "trade/store_select_form.h"
#include "trade/point_shop_form.h"
#include "gamebase/item_rules.h"
#include "events/ask_question_form.h"
#include "events/event_manager.h"
#include "events/npc_talk_form.h"
#include "gamebase/game_sets.h"
#include "maps/big_map.h"
#include "maps/q_map.h"
#include "maps/zoom_map.h"
#include "nation/award_forms.h"
#include "nation/city_info_form.h"
#include "nation/general_book_form.h"
#include "nation/castle_act_form.h"
#include "nation/list_board_form.h"
#include "nation/mil_market_form.h"
#include "nation/tree_view_form.h"
#include "nation/militia_camp_form.h"
#include "nation/militia_rule_form.h"
#include "nation/militia_storage_form.h"
#include "nation/weapon_form.h"
#include "panels/btns_form.h"
#include "panels/chat_settings.h"
#include "panels/command_button.h"
#include "panels/item_form2.h"
#include "panels/item_image.h"
#include "panels/short_form.h"
#include "panels/talk_bar.h"
#include "support/practice_album.h"
#include "support/practice_awards.h"
#include "support/practice_bank.h"
#include "support/practice_city_office.h"
#include "support/demo_map.h"
#include "support/practice_dice.h"
#include "support/practice_events.h"
#include "support/practice_festival.h"
#include "support/practice_craft.h"
#include "support/practice_generals.h"
#include "support/practice_items.h"
#include "support/practice_gifts.h"
#include "support/practice_list_board.h"
#include "support/practice_lottery.h"
#include "support/practice_shops.h"
#include "support/practice_trade.h"
#include "support/practice_war.h"
#include "support/practice_war_prep.h"
#include "support/practice_war_schedule.h"
#include "support/practice_wedding.h"
#include "trade/auction_form.h"
#include "ui/anim_button.h"
#include "gameui/bank_item_form.h"
#include "trade/bank_forms.h"
#include "trade/bank_main_form.h"
#include "trade/letter_form.h"
#include "trade/lucky_bar.h"
#include "trade/npc_shop_form.h"
#include "trade/sheet_form.h"
#include "trade/store_transfer_form.h"
#include "trade/wedding_hall_form.h"
#include "trade/wedding_letters.h"
#include "gamebase/shell_globals.h"
#include "media/chinese.h"
#include "media/glyph_drawn.h"
#include "media/custom_dx_draw.h"
#include "media/direct_draw_surface.h"
#include "media/dx_sur_item_db.h"
#include "media/missing_pictures.h"
#include "minigames/bett2p_form.h"
#include "minigames/crux.h"
#include "minigames/listen_game.h"
#include "minigames/game_status_form.h"
#include "minigames/betting_form.h"
#include "minigames/mary_game.h"
#include "minigames/mary_table.h"
#include "minigames/small_game_ctrl.h"
#include "net/commute.h"
#include "net/j_commute.h"
#include "net/msg_sender.h"
#include "options/faceoff_form.h"
#include "options/fly_select_form.h"
#include "options/gm_form.h"
#include "options/gm_list_form.h"
#include "options/input_form_ask.h"
#include "options/mp3_form.h"
#include "options/music_list_form.h"
#include "options/present_form.h"
#include "options/sound_ctrl_form.h"
#include "options/wedding_sheet_form.h"
#include "options/information_form.h"
#include "options/set_auto_pwd_form.h"
#include "options/set_show_form.h"
#include "options/set_work_form.h"
#include "platform/file_chooser.h"
#include "platform/locale.h"
#include "platform/text_codec.h"
#include "world/player_manager.h"
#include "platform/paths.h"
#include "shell/login_form.h"
#include "ui/b_list_box.h"
#include "shell/main_form.h"
#include "shell/shop_access.h"
#include "shell/server_list_form.h"
#include "shell/stage_ctrl.h"
#include "support/event_writers.h"
#include "support/headless.h"
#include "support/client_run.h"
#include "support/demo_install.h"
#include "support/png_writer.h"
#include "support/practice_server.h"
#include "support/practice_world.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "war/combat_cmd_form.h"
#include "war/platoon_form.h"
#include "war/prisoner_from.h"
#include "war/war_end_form.h"
#include "war/war_result_form.h"
#include "war/war_ctrl.h"
#include "war/war_role.h"
#include "events/vs_show_form.h"
#include "warprep/alliance_war_forms.h"
#include "warprep/declare_war_form.h"
#include "warprep/dispatch_amy_form.h"
#include "warprep/finish_deposite_form.h"
#include "warprep/deposite_form.h"
#include "warprep/execute_form.h"
#include "warprep/make_form.h"
#include "warprep/material_set_form.h"
#include "warprep/materiel_question.h"
#include "warprep/war_menu.h"
#include "ui/memo.h"
#include "war/war_weather_forms.h"
#include "ui/message_form.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "gameui/modal_menu_form.h"
#include "panels/message_show_form.h"
#include "ui/combo_form.h"
#include "trade/bank_texts.h"
#include "trade/storage_texts.h"
#include "options/wedding_texts.h"
#include "gallery_checks.h"
#include "world/man_manager.h"
#include "world/npc_manager.h"
#include "world/npc_readers.h"
#include "world/man_own.h"
#include "world/role.h"
#include "world/team.h"

#ifndef QEL_SOURCE_DIR
#error "the gallery needs the source folder (its known gaps and the demo install's script)"
#endif

namespace qel {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------
// What a window draws, recorded by the engine's sinks while the window is the one being drawn.

struct Drawn {
  const Twb_GrBasic* window = nullptr;
  std::set<std::string> missing;
  // The window's last frame: the screen before and after it drew, its texts, pictures and fills.
  gallery::Screen before;
  gallery::Screen after;
  std::vector<gallery::TextSeen> texts;
  std::vector<gallery::PictureSeen> pictures;
};
Drawn* g_drawn = nullptr;

bool DrawingPage() { return g_drawn && Ui_DrawingWindow() == g_drawn->window; }

// The box of the surface, clipped to it, copied into `s`. A screen's buffer is kept from one copy to
// the next where it can be: a whole screen taken afresh twice a frame, under the sanitizers, cost
// the gallery a fifth of its time in mapping and unmapping memory.
void SnapshotInto(const TDirectDrawSurface& surface, const TRect& box, gallery::Screen& s) {
  const int left = std::max(box.Left, 0), top = std::max(box.Top, 0);
  s.width = std::max(0, std::min(box.Right, surface.Width()) - left);
  s.height = std::max(0, std::min(box.Bottom, surface.Height()) - top);
  const std::size_t width = static_cast<std::size_t>(s.width);
  s.pixels.resize(width * static_cast<std::size_t>(s.height));
  for (int y = 0; y < s.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint16_t*>(reinterpret_cast<const std::uint8_t*>(surface.Pixels()) +
                                                             static_cast<std::ptrdiff_t>(y + top) * surface.Pitch());
    std::memcpy(s.pixels.data() + static_cast<std::size_t>(y) * width, row + left, width * sizeof(std::uint16_t));
  }
}

gallery::Screen Snapshot(const TDirectDrawSurface& surface, const TRect& box) {
  gallery::Screen s;
  SnapshotInto(surface, box, s);
  return s;
}

// The whole screens a page's window is judged by (before and after it drew), kept between pages
// for their buffers; a page starts with them empty.
gallery::Screen g_spareBefore, g_spareAfter;

gallery::Screen Emptied(gallery::Screen& spare) {
  gallery::Screen s = std::move(spare);
  s.width = s.height = 0;
  s.pixels.clear();
  return s;
}

void OnPlaceholder(MissingPictureKind kind, std::string_view name) {
  if (DrawingPage()) g_drawn->missing.insert(MissingPicture_KindName(kind) + (":" + std::string(name)));
}

// The glyphs of the text being drawn, told before the text itself.
std::vector<gallery::TextSeen::Glyph> g_glyphs;
void OnGlyph(const TRect& box, bool full) { g_glyphs.push_back({box, full}); }

void OnText(const TDirectDrawSurface& target, const TTextDrawn& drawn) {
  std::vector<gallery::TextSeen::Glyph> glyphs;
  glyphs.swap(g_glyphs);
  if (!DrawingPage() || !g_DXDraw || &target != &g_DXDraw->Surface()) return;
  gallery::TextSeen t;
  t.box = drawn.box;
  t.text = std::string(drawn.text);
  t.size = drawn.size;
  t.style = drawn.style;
  t.textColour = drawn.textColour;
  t.shadeColour = drawn.shadeColour;
  t.lines = drawn.lines;
  t.widestLine = drawn.widestLine;
  t.wrapWidth = drawn.maxWidth;
  t.blankGlyphs = drawn.blankGlyphs;
  // What lies under it: the box as drawn, less the text's own colours (the glyphs, their outline or
  // shadow); a text drawn on its back colour has that colour under it.
  std::vector<std::uint16_t> own{drawn.textColour};
  if (drawn.style == 1) own.insert(own.end(), {drawn.shadeColour, Twb_Chinese::kShadowColour});
  if (drawn.style == 2) own.push_back(Twb_Chinese::kShadowColour);
  const gallery::Screen box = Snapshot(target, drawn.box);
  // The same text drawn just before, one pixel off in each direction and in another colour, is its
  // drop shadow (an embossed or shadowed label) when some of it still shows beside the strokes:
  // one text, judged together.
  if (!g_drawn->texts.empty()) {
    const gallery::TextSeen& copy = g_drawn->texts.back();
    const int dx = copy.box.Left - t.box.Left, dy = copy.box.Top - t.box.Top;
    if (!copy.copyShadow && copy.text == t.text && copy.size == t.size && (dx == 1 || dx == -1) &&
        (dy == 1 || dy == -1) && copy.textColour != t.textColour &&
        std::find(box.pixels.begin(), box.pixels.end(), copy.textColour) != box.pixels.end()) {
      t.copyShadow = true;
      t.copyShadowColour = copy.textColour;
      own.push_back(copy.textColour);
      g_drawn->texts.pop_back();
    }
  }
  t.underKnown = gallery::ColourUnder(box, TRect{0, 0, box.width, box.height}, own, t.under);
  // A box nine tenths in the text's own colour is a text on a back of that colour: no strokes fill
  // that much of a box.
  if (const auto inText = std::count(box.pixels.begin(), box.pixels.end(), drawn.textColour);
      !box.pixels.empty() && 10 * inText >= 9 * static_cast<long>(box.pixels.size())) {
    t.under = drawn.textColour;
    t.underKnown = true;
  }
  if (t.underKnown) {
    long back = 0, under = 0;
    for (std::uint16_t c : box.pixels) {
      if (std::find(own.begin(), own.end(), c) != own.end()) continue;
      ++back;
      if (c == t.under) ++under;
    }
    t.underShare = back == 0 ? 1.0 : static_cast<double>(under) / static_cast<double>(back);
  }
  // The glyphs' boxes reach past the text's box by an outline's columns.
  TRect reach = drawn.box;
  for (const gallery::TextSeen::Glyph& g : glyphs) {
    reach.Right = std::max(reach.Right, g.box.Right);
    reach.Bottom = std::max(reach.Bottom, g.box.Bottom);
  }
  t.glyphs = std::move(glyphs);
  t.drawn = reach.Right == drawn.box.Right && reach.Bottom == drawn.box.Bottom ? box : Snapshot(target, reach);
  g_drawn->texts.push_back(std::move(t));
}

void OnPicture(int id, const Twb_Rect& rect) {
  if (DrawingPage()) g_drawn->pictures.push_back({id, TRect{rect.left, rect.top, rect.right, rect.bottom}});
}

// An item's icon or picture, drawn from the item cache rather than the window pictures: a picture
// of the window's own all the same (what a count written over it labels).
constexpr int kItemIconPicture = 1 << 24;
void OnItemIcon(int x, int y, int width, int height) {
  OnPicture(kItemIconPicture, Twb_Rect{x, y, x + width, y + height});
}

void OnWindow(Twb_GrBasic& window, bool begun) {
  if (!g_drawn || &window != g_drawn->window || !g_DXDraw) return;
  const TDirectDrawSurface& back = g_DXDraw->Surface();
  const TRect screen{0, 0, back.Width(), back.Height()};
  if (begun) {
    g_drawn->texts.clear();
    g_drawn->pictures.clear();
    SnapshotInto(back, screen, g_drawn->before);
  } else {
    SnapshotInto(back, screen, g_drawn->after);
  }
}

// ---------------------------------------------------------------------------------------------
// The known gaps: "Window problem" lines, problem one of "kind:name" (a missing picture),
// "text-outside" or "blank"; '#' starts a comment.

std::set<std::string> ReadKnownGaps() {
  std::set<std::string> gaps;
  std::ifstream in(std::string(QEL_SOURCE_DIR) + "/tests/gallery/known_gaps.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.pop_back();
    if (!line.empty()) gaps.insert(line);
  }
  return gaps;
}

// A known line matches a problem line as written, or with one "*" standing for any text (a page
// whose place in the walk depends on timing, such as which mini-game a passer-by shows up in).
// A line led by "? " is a gap that a page shows in some runs only (text laid over a back that the
// walk's timing moves): it is never reported as no longer seen.
bool GapMatches(const std::string& listed, const std::string& line) {
  const std::string_view known = std::string_view(listed).starts_with("? ") ? std::string_view(listed).substr(2)
                                                                            : std::string_view(listed);
  const auto star = known.find('*');
  if (star == std::string::npos) return known == line;
  const std::string_view head = known.substr(0, star), tail = known.substr(star + 1);
  return line.size() >= head.size() + tail.size() && line.starts_with(head) && line.ends_with(tail);
}

std::string ClassName(const Twb_GrBasic& w) {
  int status = 0;
  char* d = abi::__cxa_demangle(typeid(w).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && d ? d : typeid(w).name();
  std::free(d);
  if (name.starts_with("qel::")) name.erase(0, 5);
  return name;
}

// The demo install, made once a run by the demo tools of this build (or the folder QEL_DEMO_INSTALL
// names, made beforehand by scripts/gallery).
std::string DemoInstall() { return test::DemoInstall_Folder(QEL_SOURCE_DIR); }

struct Shot {
  std::string name;
  std::string cls;  // the window's class
  std::string file;
  std::vector<std::string> problems;
  std::size_t screen = 0;  // hashes of the screen and of the window where it stands (0: none)
  std::size_t window = 0;
};

class Gallery : public ::testing::Test, protected test::ClientRun {
 protected:
  void SetUp() override {
    Shell() = ShellGlobals{};
    Path_SetProgramFolder(DemoInstall());
    UsePracticeServer();
    previousPlaceholderSink_ = MissingPicture_SetDrawSink(&OnPlaceholder);
    if (const char* out = std::getenv("QEL_GALLERY_OUT"); out && *out) {
      outDir_ = out;
      fs::create_directories(outDir_);
    }
  }
  void TearDown() override {
    MissingPicture_SetDrawSink(previousPlaceholderSink_);
    EndClient();
    Locale_Override(std::nullopt);
    Shell() = ShellGlobals{};
    MissingPictures_Forget();
  }

  // Shows the window alone, topmost, draws it for a few frames as the window pass draws it and
  // checks what it drew in the last. Every other window is put away for the page; those of the
  // stage's own screen (kept_) come back after it.
  Shot Take(Twb_GrBasic& w, const std::string& name) {
    std::vector<Twb_GrBasic*> hidden;
    const Twb_GrBasic* owner = OwnerOf(w);
    const bool besideStage = BesideStageScreen().contains(ClassName(w));
    for (Twb_GrBasic* other : g_MenuHandler->ZOrder.Items())
      if (other && other != &w && other != owner && other->Visible && !(besideStage && kept_.contains(other)))
        hidden.push_back(other);
    for (Twb_GrBasic* other : hidden)
      if (Registered(other) && other->Visible) other->SetVisible(false);
    if (g_MenuHandler->Modal && g_MenuHandler->ModalWindow != &w) g_MenuHandler->SetModal(false, nullptr);
    ReleaseHiddenSlots();
    if (const int at = g_MenuHandler->ZOrder.IndexOf(&w); at >= 0) g_MenuHandler->ZOrder.BringToFront(at);
    if (!w.Visible) w.SetVisible(true);
    Drawn drawn;
    drawn.window = &w;
    drawn.before = Emptied(g_spareBefore);
    drawn.after = Emptied(g_spareAfter);
    g_drawn = &drawn;
    MissingPictures_Forget();
    // The text, window and picture sinks listen while the page is drawn only: what they measure
    // costs a little on every text.
    const TextDrawnSink textSink = Chinese_SetTextDrawnSink(&OnText);
    const GlyphDrawnSink glyphSink = Chinese_SetGlyphDrawnSink(&OnGlyph);
    const Ui_WindowDrawnSink windowSink = Ui_SetWindowDrawnSink(&OnWindow);
    const Ui_PictureDrawnSink pictureSink = Ui_SetPictureDrawnSink(&OnPicture);
    const ItemIconDrawnSink iconSink = ItemDB_SetIconDrawnSink(&OnItemIcon);
    Frames(3);
    Chinese_SetTextDrawnSink(textSink);
    Chinese_SetGlyphDrawnSink(glyphSink);
    Ui_SetWindowDrawnSink(windowSink);
    Ui_SetPictureDrawnSink(pictureSink);
    ItemDB_SetIconDrawnSink(iconSink);
    g_drawn = nullptr;
    Shot shot;
    shot.name = name;
    shot.cls = ClassName(w);
    // Pictures of the window and its controls that the install lacks, drawn or not (a page not
    // showing, a control that leaves out a picture it cannot find).
    HeldPlaceholders(w, drawn.missing);
    for (const std::string& m : drawn.missing) shot.problems.push_back(m);
    gallery::WindowDrawing d;
    d.frame = TRect{w.Left, w.Top, w.Left + w.Width, w.Top + w.Height};
    d.area = DrawnArea(w);
    d.ownPicture = w.PicId;
    d.before = std::move(drawn.before);
    d.after = std::move(drawn.after);
    d.texts = std::move(drawn.texts);
    d.pictures = std::move(drawn.pictures);
    for (const Twb_GrBasic* child : w.Children.Items())
      if (child) SeenControls(*child, d.controls);
    if (const auto* form = dynamic_cast<const Twb_Form*>(&w); form && form->TitleHeight > 0)
      d.titleBar = TRect{w.Left, w.Top, w.Left + w.Width, w.Top + form->Border + form->TitleHeight};
    for (Twb_GrBasic* other : g_MenuHandler->ZOrder.Items())
      if (other && other != &w && other->Visible && other->Width > 0 && other->Height > 0)
        d.others.push_back({ClassName(*other), TRect{other->Left, other->Top, other->Left + other->Width, other->Top + other->Height}});
    if (w.Width > 0 && w.Height > 0)
      for (std::string& p : gallery::WindowProblems(d))
        if (!(p.starts_with("low-contrast:") && ColourSwatches().contains(shot.cls)) &&
            !(p == "empty" && PictureWindows().contains(shot.cls)))
          shot.problems.push_back(std::move(p));
    g_spareBefore = std::move(d.before);
    g_spareAfter = std::move(d.after);
    NoteRefusals(shot);
    shot.screen = ScreenHash();
    if (w.Width > 0 && w.Height > 0) shot.window = WindowHash(d.area);
    WritePng(shot);
    // The stage's own windows come back where the page's window leaves their slot open; one it
    // keeps closed comes back after a later page (asking would put a refusal on the prompt line).
    for (Twb_GrBasic* other : hidden)
      if (kept_.contains(other) && Registered(other) && !other->Visible &&
          (other->WindowSlot < 1 || other->WindowSlot > kWindowSlots || Ui_CanOpenWindow(other->WindowSlot)))
        other->SetVisible(true);
    return shot;
  }

  // Hides the showing windows (those of the stage's own screen left alone) whose slot keeps the
  // given window slot from opening.
  void CloseWindowsBlocking(int slot) {
    const auto open = Ui_OpenSlots;
    for (Twb_GrBasic* w : g_MenuHandler->ZOrder.Items()) {
      if (!w || !w->Visible || kept_.contains(w) || w->WindowSlot < 1 || w->WindowSlot > kWindowSlots) continue;
      Ui_OpenSlots = {};
      Ui_OpenSlots[static_cast<std::size_t>(w->WindowSlot - 1)] = 1;
      const bool blocks = !Ui_CanOpenWindow(slot);
      Ui_OpenSlots = open;
      if (blocks) w->SetVisible(false);
    }
    ReleaseHiddenSlots();
  }

  // The window a page's window belongs to and closes without: the chat bar of its channel picker.
  static const Twb_GrBasic* OwnerOf(const Twb_GrBasic& w) {
    if (dynamic_cast<const TB_BarChanelsForm*>(&w)) return g_TalkBar;
    // The stored-item pop-up shows only while a storage window is open.
    if (dynamic_cast<const Ti_BankItemForm*>(&w)) return g_BankForm;
    return nullptr;
  }

  // The window slots that no showing window holds are free again: a window freed while it showed
  // (put away by its owner without being hidden) leaves its slot taken, and the next window of an
  // excluded slot would be refused.
  static void ReleaseHiddenSlots() {
    std::array<std::uint8_t, kWindowSlots> held{};
    for (const Twb_GrBasic* w : g_MenuHandler->ZOrder.Items())
      if (w && w->Visible && w->WindowSlot >= 1 && w->WindowSlot <= kWindowSlots) held[static_cast<std::size_t>(w->WindowSlot - 1)] = 1;
    Ui_OpenSlots = held;
  }

  // What a window draws on: its rectangle with those of its shown controls (a tab may stand out of
  // its edge, as the album's bookmarks do); the world map's picture reaches 400 pixels left of its
  // rectangle and 300 above it, where the western and northern places have their names; the
  // arranged-battle strip writes its hint, battle time and countdown below its picture.
  static TRect DrawnArea(const Twb_GrBasic& w) {
    TRect area{w.Left, w.Top, w.Left + w.Width, w.Top + w.Height};
    if (dynamic_cast<const TB_BigMap*>(&w)) area = TRect{w.Left - 400, w.Top - 300, area.Right, area.Bottom};
    if (dynamic_cast<const TK_VSShowform*>(&w)) area.Bottom = w.Top + TK_VSShowform::kDrawnHeight;
    // A state strip's window is its handle; its icons follow it to the right, one a 30 pixels.
    if (dynamic_cast<const TB_ok_state_Form*>(&w) || dynamic_cast<const TB_ok_sr_state_Form*>(&w)) {
      int icons = 0;
      if (dynamic_cast<const TB_ok_state_Form*>(&w)) {
        for (const auto& state : OwnStateTable.States) icons += state.Icon ? 1 : 0;
      } else {
        for (const auto& group : SteedStateTable.GroupIcon) icons += group ? 1 : 0;
      }
      area.Right = std::max(area.Right, w.Left + state_row::IconOffset(icons) + 30);
    }
    for (const Twb_GrBasic* child : w.Children.Items()) {
      if (!child || !child->Visible || child->Width <= 0 || child->Height <= 0) continue;
      Twb_Point p = child->ScreenPos();
      // An unrolled banner lays its pages out to the left of its cover.
      if (const auto* banner = dynamic_cast<const Ti_ExButton*>(child); banner && banner->Expanded)
        p.x -= Ti_ExButton::kTabWidth * banner->PageCount + Ti_ExButton::kCoverWidth;
      area = TRect{std::min(area.Left, p.x), std::min(area.Top, p.y), std::max(area.Right, p.x + child->Width),
                   std::max(area.Bottom, p.y + child->Height)};
    }
    return area;
  }

  // The controls a player tells apart on a window: its buttons, fields, lists and boxes, each
  // with its own parts; those of a panel or label that holds controls are its own.
  static void SeenControls(const Twb_GrBasic& c, std::vector<gallery::ControlSeen>& out) {
    if (!c.Visible || c.Width <= 0 || c.Height <= 0) return;
    // A command's or a shortcut's icon is what a panel of commands shows: no mere button. So is a
    // picture button the player drags onto the shortcut bar (the command panel's), a battle
    // command's picture, which carries the command's words (the weather and wind pickers show
    // nothing else), and a paged button's cover with its menu word (the function menu shows
    // nothing else).
    const auto* anim = dynamic_cast<const Ti_AnimButton*>(&c);
    const auto* paged = dynamic_cast<const Ti_ExButton*>(&c);
    const bool icon = dynamic_cast<const Tk_CommandButton*>(&c) || dynamic_cast<const Tk_DoShortButton*>(&c) ||
                      dynamic_cast<const TSe_BattleCommand*>(&c) || (anim && anim->Draggable != 0) ||
                      (paged && paged->IconPicture != -1);
    const bool button = !icon && (dynamic_cast<const Twb_Button*>(&c) || dynamic_cast<const Twb_ScrollButton*>(&c) ||
                                  dynamic_cast<const TB_ScrollBar*>(&c));
    const bool control = button || icon || dynamic_cast<const Twb_Editor*>(&c) || dynamic_cast<const Ti_Memo*>(&c) ||
                         dynamic_cast<const Tk_ComboBox*>(&c) || dynamic_cast<const Tk_ComboBox2*>(&c) ||
                         dynamic_cast<const Ti_ComboBox*>(&c) || dynamic_cast<const Ti_Checkbox*>(&c) ||
                         dynamic_cast<const TB_ListBox*>(&c) || dynamic_cast<const Tcs_ListForm*>(&c);
    if (control) {
      const Twb_Point p = c.ScreenPos();
      const bool area = dynamic_cast<const Ti_Memo*>(&c) || dynamic_cast<const TB_ListBox*>(&c) ||
                        dynamic_cast<const Tcs_ListForm*>(&c) || dynamic_cast<const TB_ScrollBar*>(&c);
      const bool field = dynamic_cast<const Twb_Editor*>(&c) || dynamic_cast<const Tk_ComboBox*>(&c) ||
                         dynamic_cast<const Tk_ComboBox2*>(&c) || dynamic_cast<const Ti_ComboBox*>(&c);
      out.push_back({ClassName(c), TRect{p.x, p.y, p.x + c.Width, p.y + c.Height}, button, area, field});
      return;
    }
    for (const Twb_GrBasic* child : c.Children.Items())
      if (child) SeenControls(*child, out);
  }

  // The screen's pixels, and a window's with where it stands, as hashes: two pages that show the
  // same are one page.
  static std::size_t ScreenHash() {
    const TDirectDrawSurface& back = g_DXDraw->Surface();
    return WindowHash(TRect{0, 0, back.Width(), back.Height()});
  }
  static std::size_t WindowHash(const TRect& frame) {
    static gallery::Screen s;
    static std::string bytes;
    SnapshotInto(g_DXDraw->Surface(), frame, s);
    const std::string at = std::to_string(frame.Left) + "," + std::to_string(frame.Top) + ",";
    bytes.assign(at);
    bytes.append(reinterpret_cast<const char*>(s.pixels.data()), s.pixels.size() * sizeof(std::uint16_t));
    return std::max<std::size_t>(1, std::hash<std::string>{}(bytes));
  }

  // A window refused while the page was made (the prompt line's "cannot open a window, close the
  // others first", or "... while practising") is a problem of the page.
  void NoteRefusals(Shot& shot) {
    if (!g_RunningForm) return;
    static const std::string refused = "\xB5L\xAAk\xB6}\xB1\xD2\xB5\xF8\xB5\xA1";  // cannot open a window
    const std::uint32_t now = GameClock::Now();
    for (const TPromptLine& line : g_RunningForm->Lines)
      if (line.Stamp >= refusalsSince_ && line.Text.find(refused) != std::string::npos) {
        shot.problems.push_back("refusal");
        break;
      }
    refusalsSince_ = now + 1;
  }

  static void HeldPlaceholders(const Twb_GrBasic& control, std::set<std::string>& out) {
    if (const std::string name = Ui_PlaceholderName(control.PicId); !name.empty()) out.insert("window:" + name);
    for (const Twb_GrBasic* child : control.Children.Items())
      if (child) HeldPlaceholders(*child, out);
  }

  // The whole screen as it is, with the missing pictures noted since they were last forgotten.
  Shot SceneShot(const std::string& name = "game.scene") {
    Shot shot;
    shot.name = name;
    shot.problems = MissingPictures();
    NoteRefusals(shot);
    shot.screen = ScreenHash();
    WritePng(shot);
    return shot;
  }
  void WritePng(Shot& shot) {
    if (outDir_.empty()) return;
    TDirectDrawSurface& back = g_DXDraw->Surface();
    shot.file = shot.name + ".png";
    const Bytes png = test::EncodePng565(back.Pixels(), back.Width(), back.Height(), back.Pitch());
    std::ofstream(outDir_ / shot.file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }

  // The names TakeAllWindows gives the windows the window manager holds now.
  static std::set<std::string> RegisteredWindowNames() {
    std::set<std::string> names;
    std::map<std::string, int> seen;
    for (Twb_GrBasic* w : g_MenuHandler->ZOrder.Items()) {
      if (!w || !Registered(w)) continue;
      std::string name = ClassName(*w);
      if (const int n = seen[name]++; n > 0) name += "." + std::to_string(n + 1);
      names.insert(name);
    }
    return names;
  }

  // Every window of the window manager that is not showing: shown, drawn, checked, hidden again.
  void TakeAllWindows(const std::string& stage, std::vector<Shot>& shots, const std::set<std::string>& taken = {},
                      const std::set<std::string>& only = {}) {
    const std::vector<Twb_GrBasic*> windows = g_MenuHandler->ZOrder.Items();
    std::map<std::string, int> seen;
    for (Twb_GrBasic* w : windows) {
      if (!w || !Registered(w)) continue;
      std::string name = ClassName(*w);
      if (const int n = seen[name]++; n > 0) name += "." + std::to_string(n + 1);
      if (SkippedWindows().contains(name) || taken.contains(name) || (!only.empty() && !only.contains(name))) continue;
      // The stage makes two list pickers and shows only the later one (the game's): the first is
      // never shown.
      if (dynamic_cast<Ti_ComboForm*>(w) && w != g_ComboForm) continue;
      ReleaseHiddenSlots();
      if (const auto prepare = Preparations().find(name); prepare != Preparations().end()) prepare->second(*w);
      // The prompt line's message runs in from the right, a character a step: it is taken once in
      // (a frame is 20 ms).
      if (w == g_RunningForm) Frames(Tk_RunningForm::kPaddedBytes * static_cast<int>(Tk_RunningForm::kStepMs) / 20 + 5);
      GiveMessage(*w, stage.ends_with("login") || stage.ends_with("creation"));
      Frame();
      shots.push_back(Take(*w, stage + "." + name));
      // A pick armed for the page (the contact menu's) is put down: it would take the next clicks.
      if (g_Cursor && g_Cursor->PickArmed) {
        g_Cursor->PickArmed = false;
        g_Cursor->RestoreDefault();
      }
      // Put away again, unless it belongs to the stage's own screen.
      if (Registered(w) && w->Visible && !kept_.contains(w)) {
        w->SetVisible(false);
        Frames(2);
      }
    }
  }
  // The war map's own windows, made as entering a war map makes them, each drawn alone.
  void TakeWarWindows(const std::string& stage, std::vector<Shot>& shots) {
    TSe_PlatoonHandle::Create();
    for (TSe_platoonForm* w : g_PlatoonForms) w->SetVisible(false);
    War_OpenWeatherForm(WarWeatherChoice::WindSpeed);
    War_OpenWeatherForm(WarWeatherChoice::WindDirection);
    War_OpenWeatherForm(WarWeatherChoice::Weather);
    for (Twb_GrBasic* w : std::initializer_list<Twb_GrBasic*>{g_CombatCmdForm, g_WindSpeedForm, g_WindDirectionForm,
                                                              g_ChangeWeatherForm}) {
      for (Twb_GrBasic* other : {static_cast<Twb_GrBasic*>(g_CombatCmdForm), static_cast<Twb_GrBasic*>(g_WindSpeedForm),
                                 static_cast<Twb_GrBasic*>(g_WindDirectionForm),
                                 static_cast<Twb_GrBasic*>(g_ChangeWeatherForm)})
        other->SetVisible(other == w);
      Frames(4);
      shots.push_back(Take(*w, stage + "." + ClassName(*w)));
    }
    War_FreeWeatherForms();
    // The platoon windows with the own army the war map's state answer brings (its units far off
    // the view): the first long, the second short and folded to its strip.
    if (g_WarCtrl) {
      using Unit = test::PracticeWar::Unit;
      const std::array<Unit, 4> units{Unit{2, 3000, 15000, 15000}, Unit{1, 2500, 15040, 15000},
                                      Unit{3, 2000, 15080, 15000}, Unit{4, 1500, 15120, 15000}};
      g_WarCtrl->HandleWarMessage(test::PracticeWar::OwnArmy(test::PracticeWar::kOwnKind, "ARMY", units).payload);
    }
    // Entering the war map starts every platoon window over: no effect, the unit standing, no
    // tactic.
    for (TSe_platoonForm* w : g_PlatoonForms) {
      w->SetEffectIcon(0);
      w->SetStateIcon(1, 3);
      w->SetStateIcon(2, 0);
    }
    g_PlatoonForms[0]->ToggleExpanded();
    for (int k : {0, 1}) {
      TSe_platoonForm* w = g_PlatoonForms[static_cast<std::size_t>(k)];
      w->Top = 200;
      w->SetVisible(true);
      // Folded by the player while it shows (showing a window shows all its children again).
      if (k == 1) w->ToggleMinimized(1);
      // The folded strip says which unit it is by its hint, shown while the mouse rests on it.
      if (k == 1) g_MenuHandler->MouseMove(0, w->Left + w->Width / 2, w->Top + 40);
      Frames(k == 1 ? 12 : 4);
      shots.push_back(Take(*w, stage + "." + ClassName(*w) + "." + std::to_string(k + 1)));
      w->SetVisible(false);
    }
    g_MenuHandler->MouseMove(0, 400, 420);
    if (g_WarRole) g_WarRole->FreeAllUnits();
    TSe_PlatoonHandle::Destroy();
    Frames(2);
    // The prisoner window as the battle ends: the list of the generals held.
    if (g_WarCtrl) {
      g_WarCtrl->HandleWarMessage(test::PracticeWar::Prisoners(2, {1, 2, 3}).payload);
      Frames(4);
      if (g_PrisonerFrom) {
        shots.push_back(Take(*g_PrisonerFrom, stage + "." + ClassName(*g_PrisonerFrom)));
        g_PrisonerFrom->SetVisible(false);
        Frames(2);
      }
      // The battlefield intelligence, the own page, on a first day under clouds without wind, as
      // the battle's day and weather answers leave them with the war controller. (Only the
      // controller's figures: the stage's own weather stays the village's.)
      const auto weather = std::tuple{g_WarCtrl->Weather, g_WarCtrl->WindDirection, g_WarCtrl->WindStrength,
                                      g_WarCtrl->DayNumber, g_WarCtrl->DayOrNight};
      g_WarCtrl->Weather = 2, g_WarCtrl->WindDirection = 0, g_WarCtrl->WindStrength = 0;
      g_WarCtrl->DayNumber = 1, g_WarCtrl->DayOrNight = 0;
      g_WarCtrl->HandleWarMessage(test::PracticeWar::Intelligence("TN77", 1500, 3000).payload);
      Frames(4);
      if (g_WarResultForm) {
        shots.push_back(Take(*g_WarResultForm, stage + "." + ClassName(*g_WarResultForm)));
        g_WarResultForm->SetVisible(false);
        Frames(2);
      }
      std::tie(g_WarCtrl->Weather, g_WarCtrl->WindDirection, g_WarCtrl->WindStrength, g_WarCtrl->DayNumber,
               g_WarCtrl->DayOrNight) = weather;
      // The end-of-battle report of a won battle.
      g_WarCtrl->HandleWarMessage(test::PracticeWar::Report("TN77", 1500).payload);
      Frames(4);
      if (g_WarEndForm) {
        shots.push_back(Take(*g_WarEndForm, stage + "." + ClassName(*g_WarEndForm)));
        g_WarEndForm->SetVisible(false);
        Frames(2);
      }
    }
  }
  // A tab of the personal page shows its content when the page is open with that tab chosen.
  static void ShowPersonalTab(Twb_GrBasic& w) {
    auto& tab = static_cast<Ti_TabPageForm&>(w);
    if (tab.Page.PageKind != Ti_PropPage::Kind::Personal) return;
    tab.Page.CurrentTab = tab.Index;
    tab.Page.Shown = true;
  }
  // The list picker as the post station asks for the receiver: the names known. (The stage makes
  // two pickers and shows the later one, which comes first or second among the windows.)
  static void AskReceiver(Twb_GrBasic& w) {
    static_cast<Ti_ComboForm&>(w).ShowPicker(storage_text::kAskReceiver, {"PLAYER A", "PLAYER B"});
  }
  // A man in view other than the own character (the practice world's other players and its people).
  static const Tcs_Man* OtherManInView() {
    if (!g_ManManager) return nullptr;
    for (int i = 0; i < g_ManManager->HighWater; ++i)
      if (const Tcs_Man* man = g_ManManager->GetMan(i); man && !man->IsOwn() && !man->Name.empty()) return man;
    return nullptr;
  }
  // What a window made at the start shows when a player opens it: the content its opener gives it.
  static const std::map<std::string, std::function<void(Twb_GrBasic&)>>& Preparations() {
    static const std::map<std::string, std::function<void(Twb_GrBasic&)>> prepared = {
        // The castle laws as the law switches' arrival opens them, on their switch page.
        {"Ti_CastleActForm", [](Twb_GrBasic& w) { static_cast<Ti_CastleActForm&>(w).Open(1, false); }},
        // The appearance window as the item use leaves it: shown with its body type list closed
        // (showing a window again shows every child, the closed list too).
        {"TK_FaceoffForm",
         [](Twb_GrBasic& w) {
           w.SetVisible(true);
           static_cast<TK_FaceoffForm&>(w).FaceList->SetVisible(false);
         }},
        // The skills and commands pages as their tabs open them: filled from the steed's skills and
        // commands, the places without one left empty.
        {"Tmo_SRMainForm02", [](Twb_GrBasic&) { SRPages_Open(2); }},
        {"Tmo_SRMainForm03", [](Twb_GrBasic&) { SRPages_Open(3); }},
        // The transfer page as the saddlebag page's manage button opens it: the bag's items listed.
        {"Tmo_SRMainForm05", [](Twb_GrBasic& w) { static_cast<Tmo_SRMainForm05&>(w).Open(); }},
        // The skill learning window as the skills page's fifth block button fills it: the block the
        // practice steed's kind favours (its badge on the status page), so all four of its skills.
        {"Tmo_SRMainForm02_1", [](Twb_GrBasic& w) { static_cast<Tmo_SRMainForm02_1&>(w).Fill(1, 5); }},
        // The dice duel puts its state on the prompt line every five seconds, which raises the line
        // over the table's foot: its state was just told when it is taken.
        {"Tk_2PBettForm",
         [](Twb_GrBasic& w) {
           auto& duel = static_cast<Tk_2PBettForm&>(w);
           duel.PromptShown = true;
           duel.PromptAt = GameClock::Now();
         }},
        // The grade management with what the rank-management page's queries bring: the members of
        // each grade (code 12 sub-code 46), the grades' salaries (sub-code 19, kind 5) and the
        // militia's funds (sub-code 47).
        {"Ti_MilitiaSelectForm",
         [](Twb_GrBasic&) {
           if (!g_MsgRcvCtrl) return;
           g_MsgRcvCtrl->Dispatch(12, std::string{46, 1, 1, 2, 2, 3, 3, 2, 1, 0});
           std::string salaries{19, 5};
           for (const std::uint32_t pay : {5000u, 4000u, 3000u, 2500u, 2000u, 1500u, 1000u, 800u, 500u})
             for (int b = 0; b < 4; ++b) salaries += static_cast<char>(pay >> (8 * b) & 0xFF);
           g_MsgRcvCtrl->Dispatch(12, salaries);
           g_MsgRcvCtrl->Dispatch(12, std::string{47, static_cast<char>(0xC0), static_cast<char>(0xD4), 1, 0});
         }},
        // The rating meeting as the camp's meeting call opens it: the officers the server lists for
        // the month's meeting (code 34, kind 2), grade, merit and proposed work each, then the orders
        // already given (kind 4: the order base, then two officers' work), which open the window.
        {"Ti_MilitiaRatingForm",
         [](Twb_GrBasic&) {
           if (!g_MsgRcvCtrl) return;
           std::string meeting{2};
           for (const std::string& officer : {std::string("\x04\xAA\xFC\xBA\xD6\x02\x1C\x0C\x00\x00\x02\x00\x00", 13),
                                              std::string("\x04\xA4\x70\xAA\xEA\x03\x54\x0B\x00\x00\x05\x00\x00", 13),
                                              std::string("\x04\xA5\xDB\xC0\x59\x05\x98\x08\x00\x00\x00\x00\x00", 13),
                                              std::string("\x04\xAC\x4B\xA5\xCD\x06\xD6\x06\x00\x00\x03\x00\x00", 13)})
             meeting += officer;
           g_MsgRcvCtrl->Dispatch(34, meeting);
           g_MsgRcvCtrl->Dispatch(34, std::string("\x04\x04\x02\x04\xAA\xFC\xBA\xD6\x07\x04\xA4\x70\xAA\xEA", 14));
         }},
        // The entry editor as a row of the notices board opens it (titled after the board), with a
        // notice typed in.
        {"Ti_RuleChangeForm",
         [](Twb_GrBasic& w) {
           auto& editor = static_cast<Ti_RuleChangeForm&>(w);
           editor.SetTitle("\xBC\xFA\xC3g\xA4\xBD\xA7i", 1);  // 獎懲公告
           editor.Open(1, false, nullptr);
           editor.SetName("ZHANG FEI");
           editor.SetMemoText("\xA6\x75\xC0\xE7\xA6\xB3\xA5\x5C\xA1\x41\xBD\xE0\xBB\xC8\xA4\xAD\xA6\xCA\xA8\xE2\xA1\x43");  // 守營有功，賞銀五百兩。
         }},
        // The cabinet's application prompt as the money house's cabinet button opens it.
        {"Ti_ModalMenuForm",
         [](Twb_GrBasic& w) {
           static_cast<Ti_ModalMenuForm&>(w).Open(bank_text::kCabinetBuy, 20, 0, bank_text::kCabinetBuyCaption);
         }},
        // The small message box as the contact list's limit shows it ("over the limit").
        {"Tk_MessageShowForm", [](Twb_GrBasic& w) { static_cast<Tk_MessageShowForm&>(w).ShowText("!", "\xB6W\xB9L\xA4H\xBC\xC6\xA4W\xAD\xAD"); }},
        {"Ti_ComboForm", AskReceiver},
        {"Ti_ComboForm.2", AskReceiver},
        // The timed notice boxes with a notice each, shown until clicked.
        {"TShortMsgForm",
         [](Twb_GrBasic& w) { static_cast<TShortMsgForm&>(w).ShowMessage("THE CAMP OPENS AT DAWN", 0, false); }},
        {"TShortMsgForm.2",
         [](Twb_GrBasic& w) { static_cast<TShortMsgForm&>(w).ShowMessage("THE FERRY LEAVES SOON", 0, false); }},
        // The work log as a work cycle writes it: a tool bought, materials sold.
        {"TJ_InfoListForm",
         [](Twb_GrBasic& w) {
           auto& log = static_cast<TJ_InfoListForm&>(w);
           if (!log.Memo->WholeText.empty()) return;
           log.AddLine("\xB6R\xA4u\xA8\xE3\xAA\xE1\xB6O120\xA8\xE2");  // 買工具花費120兩
           log.AddLine("\xBD\xE6\xA5X\xA7\xF7\xAE\xC6\xB1o\xA8\xEC" "340\xA8\xE2");  // 賣出材料得到340兩
         }},
        // The general's gem window as the general's window opens it for the own character.
        {"Tok_Gem_GeneralForm",
         [](Twb_GrBasic& w) {
           if (g_Role) static_cast<Tok_Gem_GeneralForm&>(w).OpenForPlayer(1, static_cast<std::int32_t>(g_Role->CharNo));
         }},
        // The question before a timed-effect item, as using the no-fight token asks it.
        {"Tok_ask_up_Form",
         [](Twb_GrBasic& w) {
           static_cast<Tok_ask_up_Form&>(w).Ask(Tok_ask_up_Form::kNoFightMode, g_Role ? g_Role->CharNo : 0, 1,
                                                TItemRec5{65295, 0, 1, 0});
         }},
        // The skills panel of a character who learned the riding sword's mounted skills (sprint and
        // shield), as the warrior drill's flags (6/4 attribute 47) teach them, and the skills of
        // his class, as their marks (6/23) reach him: his skills fill the panel's top rows.
        {"Tk_magicForm2",
         [](Twb_GrBasic&) {
           if (!g_MsgRcvCtrl) return;
           for (const std::uint16_t flag : {567, 568})
             g_MsgRcvCtrl->Dispatch(6, std::string{4, 47, static_cast<char>(flag & 0xFF), static_cast<char>(flag >> 8), 1});
           for (char mark = 1; mark <= 8; ++mark) g_MsgRcvCtrl->Dispatch(6, std::string{23, mark, 1});
         }},
        // The novice coaches' list as the election's list (code 43 kind 1) opens it: the names, the
        // close box at the top and the three coach buttons below.
        {"Ti_CoachForm",
         [](Twb_GrBasic&) {
           if (g_MsgRcvCtrl) g_MsgRcvCtrl->Dispatch(43, std::string("\x01\x04GUAN\x03ZHU\x05WANG L", 15));
         }},
        // The prompt line as a rumour of the second kind arrives: the rumour log tells it there.
        {"Tk_RunningForm",
         [](Twb_GrBasic&) {
           if (g_NpcMessageForm) g_NpcMessageForm->AddRumour("THE TIGER OF THE NORTH HILL", 2);
         }},
        // The function menu of the first kind, with its buttons.
        {"Ti_FunctionForm", [](Twb_GrBasic& w) { static_cast<Ti_FunctionForm&>(w).OpenMenu(1); }},
        // The post window as the counter's send button opens it: its header and the fee per entry.
        {"Ti_ExpressForm",
         [](Twb_GrBasic& w) {
           auto& post = static_cast<Ti_ExpressForm&>(w);
           post.SetMode(1);
           post.Fee = Ti_ExpressForm::EntryFee();
         }},
        // The traveller's shopping list of the interior work, once a traveller is taken on.
        {"TMenuForm",
         [](Twb_GrBasic&) {
           if (g_InteriorManager) g_InteriorManager->AcceptTraveller(1);
         }},
        // The order window's quantity choices, as a click on its quantity label drops them down.
        {"TB_MakeFormNumSelect",
         [](Twb_GrBasic&) {
           if (g_MakeForm) g_MakeForm->ShowQuantityPicker();
         }},
        // The order window's money choices, as a click on its money label drops them down once a
        // quantity is chosen.
        {"TB_MakeFormMoneySelect",
         [](Twb_GrBasic&) {
           if (!g_MakeForm) return;
           g_MakeForm->PickQuantity(0);
           g_MakeForm->ShowMoneyPicker();
         }},
        // The material choice of the first wood slot, beside the materials window.
        {"TB_MaterialSelectForm",
         [](Twb_GrBasic& w) {
           const Twb_GrBasic& beside = g_MaterialSetForm ? static_cast<const Twb_GrBasic&>(*g_MaterialSetForm) : w;
           static_cast<TB_MaterialSelectForm&>(w).ShowFor(11, beside);
         }},
        // The item windows close at once on a bag changed since their opening.
        {"Tok_GemchangeForm", [](Twb_GrBasic&) { BagChanged = false; }},
        // The package exchange as the practice bag's package opens it, used from the bag: its name
        // in the title, its first choice in the socket.
        {"Tok_itemchangeForm",
         [](Twb_GrBasic& w) {
           static_cast<Tok_itemchangeForm&>(w).Open(test::practice_item::kPackage, TItemRec5{test::practice_item::kPackage, 0, 1, 0},
                                                    BagPosition(test::practice_item::kPackage));
         }},
        // The equipment repair box as the smith's repair box opens it, used from the bag: its title
        // names the box.
        {"Tok_Gemchange2Form",
         [](Twb_GrBasic& w) {
           static_cast<Tok_Gemchange2Form&>(w).OpenWithBox(TItemRec5{test::craft_code::kRepairBox, 1, 1, 0}, BagPosition(test::craft_code::kRepairBox));
         }},
        // The draw box as its use opens it: the box named in the title, the practice world's
        // candidates spinning (the first one shown, its name under the tile).
        {"Trnd_get_itemForm",
         [](Twb_GrBasic& w) {
           auto& draw = static_cast<Trnd_get_itemForm&>(w);
           draw.Open(test::practice_item::kDrawBox, TItemRec5{test::practice_item::kDrawBox, 0, 1, 0},
                     BagPosition(test::practice_item::kDrawBox));
           for (std::uint16_t prize : test::practice_item::kPrizes) draw.AddCandidate(prize);
           draw.EndList();
         }},
        // The fusion with another player, as the server shows it to the one who asked: the
        // partner named, his weapon and fusion stone in the two sockets.
        {"TJ_GemMergeForm",
         [](Twb_GrBasic& w) {
           auto& fusion = static_cast<TJ_GemMergeForm&>(w);
           const Tcs_Man* partner = OtherManInView();
           if (!partner || fusion.Info.Man.Role != 0) return;
           fusion.OpenForPartner(2, static_cast<std::int32_t>(partner->CharId));
           ByteWriter items;
           items.U16(test::craft_code::kSword);
           items.U8(test::craft_code::kSwordA[0]);
           items.U8(test::craft_code::kSwordA[1]);
           items.U8(0);
           items.U16(test::craft_code::kFireStone);
           std::string payload = items.TakeString();
           fusion.ShowPartnerItems(payload);
         }},
        // The trade window as the server's opening of a trade leaves it: both names over the two
        // sides, the partner's carry weight and online time from the opening, the own weight left;
        // the partner has locked his side, so its lock frame shows under the online time.
        {"TPlayerTradeItemForm",
         [](Twb_GrBasic& w) {
           const Tcs_Man* partner = OtherManInView();
           TPlayerTradeHandle* h = g_PlayerTradeHandle;
           if (!partner || !h || !g_Role) return;
           h->OwnWeightLeft = static_cast<std::uint16_t>(std::max(0, g_Role->MaxLoad - g_Role->Load));
           h->PartnerWeightLeft = 120;
           h->OnlineMinutes = 195;
           h->PartnerLocked = true;
           static_cast<TPlayerTradeItemForm&>(w).ShowNames(g_Role->Name, partner->Name);
         }},
        // The quick-item strip with the bag's potions and food in its first three slots, as the
        // bag's refresh binds the own character's quick slots.
        {"Tk_MagicCutForm",
         [](Twb_GrBasic& w) {
           auto& strip = static_cast<Tk_MagicCutForm&>(w);
           int button = 1;
           for (std::uint16_t id : test::practice_item::kPrizes) strip.SetButtonItem(button++, id);
         }},
        // The militia's information as the server's answer to the nation window's militia command
        // fills it: the militia named in the title, the own character its leader, two officers.
        {"Ti_MilitiaInfoForm",
         [](Twb_GrBasic& w) {
           auto& info = static_cast<Ti_MilitiaInfoForm&>(w);
           if (!g_Role) return;
           info.SetMilitiaName(g_Role->MilitiaName.empty() ? std::string("MILITIA") : g_Role->MilitiaName);
           std::string records;
           for (const auto& [name, rank] : {std::pair<std::string, char>{g_Role->Name, 1}, {"GUAN YU", 2}, {"ZHANG FEI", 8}})
             records += static_cast<char>(name.size()) + name + rank;
           info.LoadInfo(records);
         }},
        // The own general's window as the server's record fills it (the practice world's general).
        {"Ti_GeneralForm",
         [](Twb_GrBasic& w) {
           auto& general = static_cast<Ti_GeneralForm&>(w);
           if (general.HasGeneralRecord) return;
           general.LoadGeneral(test::World_OwnGeneralRecord(test::PracticeGenerals::kGeneralId).payload.substr(1));
         }},
        // The item panel of an item of the bag.
        {"TB_ItemHintForm",
         [](Twb_GrBasic& w) {
           static_cast<TB_ItemHintForm&>(w).SetItem(static_cast<std::int16_t>(test::bank_code::kBankToken), "BANK TOKEN\rSHOW IT AT THE\rMONEY HOUSE",
                                                    "MONEY HOUSE");
         }},
        // The stored-item pop-up of a row of the open storage window, beside that window (opened
        // as the counter's deposit button opens it, so it draws its back).
        {"Ti_BankItemForm",
         [](Twb_GrBasic& w) {
           if (!g_BankForm) return;
           g_BankForm->SetMode(1);
           g_BankForm->StoreConfirmed(nullptr);
           g_BankForm->SetVisible(true);
           g_BankForm->ShowModeControls();
           const int x = g_BankForm->Left >= w.Width ? g_BankForm->Left : g_BankForm->Left + g_BankForm->Width + w.Width;
           static_cast<Ti_BankItemForm&>(w).ShowItemInfo(x, g_BankForm->Top + 60, test::bank_code::kBankToken, 0, 0, 0);
         }},
        // The panel ring unfolded, as the Tab key unfolds it (one step an update).
        {"Ti_SelectQueueForm",
         [](Twb_GrBasic& w) {
           auto& ring = static_cast<Ti_SelectQueueForm&>(w);
           ring.OpenRing();
           for (int i = 0; i < 2 * ring.StepCount && g_MenuHandler; ++i) ring.Update(*g_MenuHandler);
         }},
        // The second letter sheet is the wedding invitation's: as the booker opens it after the hall's
        // prompt, with the letter the booking writes (the sixth session of the 15th of June).
        {"Ti_SheetForm.2",
         [](Twb_GrBasic& w) {
           if (&w != g_InvitationSheet) return;
           // The booker holds the invitation cards the hall gave him (6/13), which the sheet counts.
           const auto holdsCards = [] {
             return g_Role && std::any_of(g_Role->Bag.begin(), g_Role->Bag.end(), [](const TBagSlotRec& slot) {
                      return slot.ItemId == test::practice_wedding::kInvitationCard;
                    });
           };
           if (g_MsgRcvCtrl && !holdsCards()) {
             constexpr std::uint16_t card = test::practice_wedding::kInvitationCard;
             g_MsgRcvCtrl->Dispatch(6, std::string{13, static_cast<char>(card & 0xFF), static_cast<char>(card >> 8),
                                                   static_cast<char>(test::practice_wedding::kCardsGiven), 0});
           }
           if (g_WeddingHall) {
             g_WeddingHall->Month = 6;
             g_WeddingHall->Day = 15;
             g_WeddingHall->Period = 6;
             Wedding_ComposeInvitation(g_WeddingHall);
           }
           // The booker then sends it to the friends: the receiver line names the group.
           if (g_InvitationSheet->Group != 0) g_InvitationSheet->ToggleGroup(0);
         }},
        // The stock window is made anew each time it opens, its columns filled by its page: shown
        // again after the pages before hid it, every control of its four columns would show, so
        // its page is laid out again as its opener lays it out.
        {"TB_DepositeForm",
         [](Twb_GrBasic& w) {
           auto& stock = static_cast<TB_DepositeForm&>(w);
           if (!stock.Visible) stock.SetVisible(true);
           stock.SelectTab(stock.CurrentTab > 0 ? stock.CurrentTab : 1);
         }},
        // The wedding hall's booking window with the hall's list as the server answers it (23/3):
        // two sessions booked by others and one by the own character, the last one chosen.
        {"TWeddingHallForm",
         [](Twb_GrBasic& w) {
           auto& form = static_cast<TWeddingHallForm&>(w);
           if (g_MsgRcvCtrl && g_Role && g_WeddingHall && g_WeddingHall->Hall[3].Name.empty()) {
             std::string list{3};
             const auto entry = [&list](int n, const std::string& name) {
               list += {static_cast<char>(n), 1, static_cast<char>(name.size())};
               list += name;
             };
             entry(3, test::PracticeWedding::Booker());
             entry(17, Utf8ToBig5("李大牛"));
             entry(26, g_Role->Name);
             g_MsgRcvCtrl->Dispatch(23, list);
           }
           form.Choice = 26;
         }},
        // The wedding invitation with its words written, as the booker types them.
        {"okTi_SheetForm",
         [](Twb_GrBasic& w) {
           auto& sheet = static_cast<okTi_SheetForm&>(w);
           if (sheet.Text && sheet.Text->Lines.empty()) sheet.Text->AddLine(Utf8ToBig5("誠摯邀請您光臨婚禮"));
         }},
        // The personal page's three tabs with the own character's values.
        {"Ti_TabPageForm", ShowPersonalTab},
        {"Ti_TabPageForm.2", ShowPersonalTab},
        {"Ti_TabPageForm.3", ShowPersonalTab},
        // The team panel of a team the own character leads, with the men in view as its members:
        // their portraits, hit-point bars and, under the mouse, names.
        {"TSe_Team",
         [](Twb_GrBasic& w) {
           auto& team = static_cast<TSe_Team&>(w);
           if (!g_Role || !g_ManManager || team.MemberCount != 0) return;
           team.LeaderNo = static_cast<std::int32_t>(g_Role->CharNo);
           team.AddMember(team.LeaderNo, g_Role->Level);
           team.SetMemberHp(team.LeaderNo, g_Role->Hp, g_Role->MaxHp);
           for (int i = 0; i < g_ManManager->HighWater && team.MemberCount < 3; ++i) {
             const Tcs_Man* man = g_ManManager->GetMan(i);
             if (!man || man->IsOwn()) continue;
             const auto number = static_cast<std::int32_t>(man->CharId);
             team.AddMember(number, 10);
             team.SetMemberHp(number, 60, 100);
           }
         }},
        // The contact menu of a friend, while the pick that it answers is armed, where a right
        // click on a speaker of the chat log at the screen's lower left (60, 480) places it: at the
        // mouse's x and 60 above its y.
        {"Tk_ListCtForm",
         [](Twb_GrBasic& w) {
           w.Left = 60;
           w.Top = 420;
           static_cast<Tk_ListCtForm&>(w).Fill(Tk_ListCtForm::kFriend, 0, "FRIEND", 0, 100);
           if (g_Cursor) g_Cursor->PickArmed = true;
         }},
    };
    return prepared;
  }
  // The windows that show in the militia's camp, office and barracks only.
  static const std::set<std::string>& CampWindows() {
    static const std::set<std::string> camp{
        "Ti_FunctionForm",       "Ti_MilitiaSelectForm", "Ti_InteriorForm",      "Ti_MilitiaMembersForm",
        "Ti_MilitiaRuleForm",    "Ti_RuleChangeForm",    "Ti_MilitiaRatingForm", "Ti_MilitiaStorageForm",
        "Ti_MilitiaDeposForm",   "Ti_BuildFacilityForm", "Ti_CastleActForm",     "TMenuForm",
    };
    return camp;
  }
  // A message, question or input box opened without its text gets one of its callers' own: on the
  // login road the wrong password and the change of the codes, in the game the short action points
  // and the leave from the battlefield; the input box asks for a quantity as the shop does. The
  // boxes live on from the login road into the game, so the road's text gives way to the game's.
  static void GiveMessage(Twb_GrBasic& w, bool loginRoad) {
    const auto pick = [loginRoad](std::string& text, std::string_view login, std::string_view game) {
      if (!text.empty() && text != login && text != game) return false;
      text = loginRoad ? login : game;
      return true;
    };
    if (auto* box = dynamic_cast<Twb_MessageForm*>(&w);
        box && pick(box->Caption, login_text::kWrongPassword, function_text::kNoActionPoints))
      Ui_SetDialogTextOrigin(*box, static_cast<int>(box->Caption.size()), 13, 15);
    // The question and input boxes lay their text out as their asking does.
    if (auto* box = dynamic_cast<Twb_OKCancelForm*>(&w);
        box && pick(box->Question, login_text::kAskChange, war_words::kLeaveQuestion))
      Ui_SetDialogTextOrigin(*box, static_cast<int>(box->Question.size()), 16, 32);
    if (auto* box = dynamic_cast<Twb_TextInputForm*>(&w); box && box->Prompt.empty()) {
      box->Prompt = std::string(shop_text::kAskQuantity) + "1000)";
      Ui_SetDialogTextOrigin(*box, static_cast<int>(box->Prompt.size()), 16, 32);
    }
    // The input box as the trade's money prompt asks: its title, the range, no second line, at
    // the place the prompt takes over the trade window (76 and 47 into it; the trade window opens
    // at (213, 100)).
    if (auto* box = dynamic_cast<TInfoAndInputForm*>(&w)) {
      box->Left = 213 + 76;
      box->Top = 100 + 47;
      if (box->TitleLabel && box->TitleLabel->Caption.empty()) box->TitleLabel->SetCaption(trade_text::kMoneyTitle);
      if (box->MessageLabel_A && box->MessageLabel_A->Caption.empty()) box->MessageLabel_A->SetCaption("\xA1m 1~1000 \xA1n");
      if (box->MessageLabel_B && box->MessageLabel_B->Caption.empty()) box->MessageLabel_B->SetVisible(false);
    }
  }
  // Windows whose one picture is all they show: the serving spot's cross-hair, the channel picker
  // (its picture carries the channels' names; it writes only the one under the mouse).
  static const std::set<std::string>& PictureWindows() {
    static const std::set<std::string> pictures{"TB_Crux", "TB_BarChanelsForm"};
    return pictures;
  }
  // Windows whose texts show colours for the player to pick, each on every back colour: their low
  // contrasts are what they show.
  static const std::set<std::string>& ColourSwatches() {
    static const std::set<std::string> swatches{"TB_ChanelColorSetForm"};
    return swatches;
  }
  // Windows that fill the screen above the stage's own windows and leave these their place: the
  // dice table is 473 high and its scene draws no map, so a player sees it over the status panel,
  // the chat bar and the buttons at the foot of the screen.
  static const std::set<std::string>& BesideStageScreen() {
    static const std::set<std::string> beside{"Tk_BettingForm"};
    return beside;
  }
  // The windows showing now make the stage's own screen.
  void KeepShowing() {
    kept_.clear();
    for (Twb_GrBasic* w : g_MenuHandler->ZOrder.Items())
      if (w && w->Visible) kept_.insert(w);
  }
  static bool Registered(const Twb_GrBasic* w) {
    const auto& items = g_MenuHandler->ZOrder.Items();
    return std::find(items.begin(), items.end(), w) != items.end();
  }
  // Windows that cannot be shown on their own (none so far).
  static const std::set<std::string>& SkippedWindows() {
    static const std::set<std::string> skipped;
    return skipped;
  }

  // A window as a player meets it in the practice world: `open` does what the player does (a chat
  // word, a walk, a click, an item used) and the client runs until `shows` holds, so the window
  // holds what the practice world sent it; `close` puts it away as the player does where the next
  // pages need that (an event talk keeps the event engine busy until it ends), else it is hidden.
  struct Staged {
    std::string name;  // the window's class, as the pages name it
    std::function<Twb_GrBasic*()> window;
    std::function<void()> open;
    std::function<bool()> shows;
    std::function<void()> close;
  };

  // Takes each staged window in turn; a window that does not come is a problem of its page. The
  // names taken are returned, so that the pass over every window leaves them out.
  std::set<std::string> TakeStaged(const std::string& stage, const std::vector<Staged>& staged, std::vector<Shot>& shots) {
    std::set<std::string> taken;
    for (const Staged& page : staged) {
      page.open();
      Twb_GrBasic* w = nullptr;
      const bool shown = RunUntil([&] { return (w = page.window()) != nullptr && w->Visible && page.shows(); }, 1500);
      taken.insert(page.name);
      if (!shown) {
        Shot shot;
        shot.name = stage + "." + page.name;
        shot.problems.push_back("not-opened");
        WritePng(shot);
        shots.push_back(shot);
        // What the page's opening changed is undone all the same (a map it led to).
        if (page.close && w) page.close();
        Frames(10);
        continue;
      }
      shots.push_back(Take(*w, stage + "." + page.name));
      if (page.close) {
        page.close();
      } else if (Registered(w) && w->Visible) {
        w->SetVisible(false);
      }
      Frames(10);
    }
    return taken;
  }

  // The bag position (from 1) of the first piece of an item, 0 when the bag has none.
  static int BagPosition(std::uint16_t item) {
    if (!g_Role) return 0;
    for (std::size_t i = 0; i < g_Role->Bag.size(); ++i)
      if (g_Role->Bag[i].ItemId == item && g_Role->Bag[i].Count > 0) return static_cast<int>(i) + 1;
    return 0;
  }
  // The other player the player menu's page brought into view, and his place before (0: none).
  struct TMovedMan {
    std::uint32_t number = 0;
    std::int32_t x = 0, y = 0;
  };
  static TMovedMan& MovedMan() {
    static TMovedMan moved;
    return moved;
  }
  // The number of another player in the scene (the practice world's trader), 0 when none is.
  static std::uint32_t OtherManNumber() {
    if (!g_ManManager) return 0;
    const Tcs_Man* own = g_ManManager->GetOwnMan();
    for (int slot = 0; slot < g_ManManager->HighWater; ++slot)
      if (const Tcs_Man* man = g_ManManager->GetMan(slot); man && man != own) return man->CharId;
    return 0;
  }
  // Two stacks of the farm's first crops in free bag slots (`put`), or taken out again.
  static void CropsInBag(bool put) {
    if (!g_Role) return;
    if (!put) {
      for (TBagSlotRec& slot : g_Role->Bag)
        if (slot.ItemId >= test::porter_code::kFirstCrop && slot.ItemId < test::porter_code::kFirstCrop + 2) slot = TBagSlotRec{};
      return;
    }
    for (int k = 0; k < 2; ++k) {
      const int at = g_Role->GetFreeBagSlot();
      if (at < 0 || at >= static_cast<int>(g_Role->Bag.size())) return;
      TBagSlotRec& slot = g_Role->Bag[static_cast<std::size_t>(at)];
      slot = TBagSlotRec{};
      slot.ItemId = static_cast<std::uint16_t>(test::porter_code::kFirstCrop + k);
      slot.Count = 20 + 15 * k;
    }
  }
  // Uses an item of the bag once it is there.
  void UseFromBag(std::uint16_t item) {
    RunUntil([&] { return BagPosition(item) != 0; }, 600);
    if (const int at = BagPosition(item)) Tk_ItemImage::UseItem(item, at);
  }
  // A click on an event NPC of the practice world (the own character walks up first when he stands
  // out of reach).
  void ClickEventNpc(std::size_t which) {
    const auto& npcs = test::PracticeEvents::Npcs();
    if (which >= npcs.size() || !g_NpcManager) return;
    Tcs_Npc* npc = g_NpcManager->GetNpc(g_NpcManager->FindNpcByKey(npcs[which].key));
    int x = 0, y = 0;
    if (!PointAt(npc, x, y)) return;
    g_MenuHandler->MouseDown(0, 0, x, y);
    g_MenuHandler->MouseUp(0, 0, x, y);
  }
  // The village head's talk read to its end: the pages, the first choice, the thanks.
  void FinishTalk() {
    for (int page = 0; page < 6 && g_NpcTalkForm->Visible && g_NpcTalkForm->choiceLines.empty(); ++page)
      Click(g_NpcTalkForm->Left + 300, g_NpcTalkForm->Top + 100);
    if (!g_NpcTalkForm->choiceLines.empty()) Click(g_NpcTalkForm->Left + 166, g_NpcTalkForm->Top + 186);
    for (int page = 0; page < 6 && g_NpcTalkForm->Visible; ++page) {
      RunUntil([] { return !g_NpcTalkForm->textLines.empty() || !g_NpcTalkForm->Visible; }, 200);
      Click(g_NpcTalkForm->Left + 300, g_NpcTalkForm->Top + 100);
    }
    RunUntil([] { return !g_EventManager || !g_EventManager->IsBusy(); }, 200);
  }

  // A chat word, sent again each second until the chat bar takes it: the public channel keeps a
  // pause between two lines, and the page before may just have said one.
  void SayWord(const std::string& word) {
    Say(word);
    for (int tries = 0; tries < 30 && !g_TalkBar->Editor->GetText().empty(); ++tries) {
      Frames(50);
      Key(13);
    }
  }

  // The windows of the practice world's road, each opened as the player opens it, in an order in
  // which one leaves the world ready for the next (the shop's walk brings the first letter).
  std::vector<Staged> PracticeWorldPages() {
    std::vector<Staged> pages;
    pages.push_back({"Tok_NpcTalkForm", [] { return g_NpcTalkForm; }, [this] { ClickEventNpc(0); },
                     [] { return !g_NpcTalkForm->textLines.empty(); }, [this] { FinishTalk(); }});
    pages.push_back({"Tk_ItemForm2", [] { return g_ItemForm2; }, [] { g_ShortForm->RunCommand(904); },
                     [] { return g_Role->BagCount >= 8; }, [] { g_ShortForm->RunCommand(904); }});
    pages.push_back({"JB_MainForm", [] { return g_JBMainForm; },
                     [this] { WalkToPoint(test::PracticeTrade::kStallX, test::PracticeTrade::kStallY); },
                     [] { return g_JBMainForm->Goods.Record(1) != nullptr; },
                     [this] { Click(g_JBMainForm->CloseButton->ScreenPos().x + 5, g_JBMainForm->CloseButton->ScreenPos().y + 5); }});
    // The contact window with two villagers the player added as friends by name (each answered by
    // the practice world), as the relations button shows it.
    pages.push_back({"Tk_MyListCtnForm2", [] { return g_MyListCtnForm2; },
                     [] {
                       if (!g_MyListCtnForm2 || !g_ManManager || !g_MsgSender) return;
                       g_MyListCtnForm2->SetVisible(true);
                       int asked = 0;
                       for (int i = 0; i < g_ManManager->HighWater && asked < 2; ++i) {
                         const Tcs_Man* man = g_ManManager->GetMan(i);
                         if (!man || man->IsOwn() || man->Name.empty()) continue;
                         const auto& friends = g_MyListCtnForm2->Lists[0];
                         if (std::find(friends.begin(), friends.end(), man->Name) == friends.end())
                           g_MsgSender->SendSwornBrotherCmd(0, man->Name);
                         ++asked;
                       }
                     },
                     [] { return g_MyListCtnForm2->Lists[0].size() >= 2; }, nullptr});
    pages.push_back({"Ti_LetterForm", [] { return g_LetterForm; },
                     [this] {
                       RunUntil([] { return LetterStore::Used(*g_GameSets, 0); }, 1500);
                       PlayerClick(g_BtnsForm->Buttons[1]);
                     },
                     [] { return g_LetterForm->Count > 0; }, nullptr});
    pages.push_back({"Ti_SheetForm", [] { return g_SheetForm; },
                     [this] {
                       PlayerClick(g_BtnsForm->Buttons[1]);
                       PlayerDoubleClick(g_LetterForm->Left + 100, g_LetterForm->Top + 60);
                     },
                     [] { return g_SheetForm->Mode == 1; },
                     [this] {
                       PlayerClick(g_SheetForm->CloseButton);
                       PlayerClick(g_BtnsForm->Buttons[0]);
                     }});
    // The money house's counter and the post station are one window in two modes.
    const auto closeCounter = [this] {
      PlayerClick(g_BankMainForm->CloseButton);
      RunUntil([] { return !g_BankMainForm || !g_BankMainForm->Visible; }, 100);
    };
    pages.push_back({"Ti_BankMainForm", [] { return g_BankMainForm; }, [this] { UseFromBag(test::bank_code::kBankToken); },
                     [] { return true; }, closeCounter});
    pages.push_back({"Ti_BankMainForm.post", [] { return g_BankMainForm; },
                     [this] { UseFromBag(test::bank_code::kPostToken); }, [] { return true; }, closeCounter});
    pages.push_back({"TAuctionForm", [] { return g_AuctionForm; }, [this] { Say("/auction"); }, [] { return true; },
                     [this] {
                       PlayerClick(g_AuctionForm->CloseButton);
                       RunUntil([] { return !g_AuctionForm || !g_AuctionForm->Visible; }, 100);
                     }});
    // The generals album opened from the bag, with the first four of the practice world's cards
    // dragged from the bag onto it (the first page shows them).
    pages.push_back({"Tok_general_book_Form", [] { return g_general_book_Form; },
                     [this] {
                       Say(test::practice_album::kWord);
                       UseFromBag(test::practice_album::kAlbum);
                       for (int i = 0; i < 4 && g_general_book_Form; ++i) {
                         const auto card = static_cast<std::uint16_t>(test::practice_album::kFirstCard + i);
                         RunUntil([card] { return BagPosition(card) != 0; }, 100);
                         g_general_book_Form->PutCard(BagPosition(card));
                         RunUntil([card] { return GeneralBook_IsCollected(card); }, 100);
                       }
                       Frames(3);
                     },
                     [] { return true; }, nullptr});
    // The first opening asks the server whether the prize system is open; the next one opens it.
    // Its reel shows the prize of a draw (a free draw's result, which runs down on an idle machine).
    pages.push_back({"TB_ok_LUCKY_BAR2", [] { return g_LuckyBar2; },
                     [this] {
                       PwdFeature_Open(3);
                       RunUntil([] { return g_LuckyBar2 != nullptr; }, 100);
                       if (!g_LuckyBar2) PwdFeature_Open(3);
                       RunUntil([] { return g_LuckyBar2 != nullptr; }, 100);
                       if (g_LuckyBar2) g_LuckyBar2->TakeResult(65002, 1, 71);
                     },
                     [] { return g_LuckyBar2->State == TLuckyBarCycle::kShown; },
                     [] { g_LuckyBar2->Close(); }});
    // The lottery wheel opens at the practice world's word; its start draws and shows the prizes.
    // It is shown as on a later start, the light still on the cell of the last prize won, so the
    // centre shows that cell's prize and name as it does from the second start on.
    pages.push_back({"TMaryForm", [] { return g_MaryForm; },
                     [this] {
                       Say("/wheel");
                       RunUntil([] { return g_MaryForm != nullptr; }, 200);
                       Frames(5);
                       if (!g_MaryForm) return;
                       g_MaryForm->StartClick();
                       RunUntil([] { return g_MaryForm && g_MaryForm->Revealed != 0; }, 200);
                       if (g_MaryForm) g_MaryForm->LightCell = MaryResult.Cell;
                     },
                     [] { return g_MaryForm->Revealed != 0; }, [] { Mary_Close(); }});
    // Xiaocui offers her quiz; its first choice takes it.
    pages.push_back({"Tok_ask_question_Form", [] { return g_QuizForm; },
                     [this] {
                       ClickEventNpc(1);
                       RunUntil([] { return g_NpcTalkForm->Visible && !g_NpcTalkForm->choiceLines.empty(); }, 600);
                       Click(g_NpcTalkForm->Left + 166, g_NpcTalkForm->Top + 186);
                     },
                     [] { return !g_QuizForm->questionLines.empty(); },
                     [this] {
                       g_QuizForm->Close();
                       FinishTalk();
                     }});
    // The militia camp: its window shows in the top-right corner while the character is there.
    pages.push_back({"Ti_MilitiaCampForm", [] { return g_MilitiaCampForm; }, [this] { SayWord("/muster"); },
                     [] { return g_Role->MapNo == test::city_office::kCampMap; },
                     [this] {
                       SayWord("/muster");
                       RunUntil([] { return g_MilitiaCampForm && !g_MilitiaCampForm->Visible; }, 600);
                     }});
    // The declare-war window as the function menu's war page opens it: the declare page with the
    // cities' states, the schedule page and a fought war's report in the war news panel.
    const auto closeDeclare = [this] {
      g_DeclareWarForm->Close();
      RunUntil([] { return !g_DeclareWarForm->Visible; }, 100);
    };
    // Once the cities' states are in, the player clicks the first city a militia holds: the
    // practice world answers with its details, which the panel beside the map lists with the
    // holder's faction, ruler and governor.
    static const auto heldCity = [] {
      for (int n = 1; n <= 43; ++n)
        if (!g_DeclareWarForm->Marker(n)->Data.FactionName.empty()) return n;
      return static_cast<int>(test::PracticeWarPrep::kOwnCity);
    };
    pages.push_back({"TSe_DeclareWarForm", [] { return g_DeclareWarForm; },
                     [this] {
                       WarMenu_Declare();
                       RunUntil([] { return g_DeclareWarForm && g_DeclareWarForm->Marker(1)->Data.Scale != 0; }, 600);
                       if (!g_DeclareWarForm) return;
                       const TSe_Target* city = g_DeclareWarForm->Marker(heldCity());
                       Click(city->ScreenPos().x + city->Width / 2, city->ScreenPos().y + city->Height / 2);
                       // Then the mouse goes to the list of the city's details, off the map, where
                       // the marker's name hint would cover the names around it.
                       g_MenuHandler->MouseMove(0, g_DeclareWarForm->Left + 120, g_DeclareWarForm->Top + 300);
                     },
                     [] { return g_DeclareWarForm->Marker(heldCity())->DetailsReceived != 0; },
                     closeDeclare});
    pages.push_back({"TSe_DeclareWarForm.schedule", [] { return g_DeclareWarForm; }, [] { WarMenu_Schedule(); },
                     [] { return !g_DeclareWarForm->Rows.empty(); }, closeDeclare});
    pages.push_back({"TSe_BattleInfoForm", [] { return g_DeclareWarForm ? g_DeclareWarForm->News : nullptr; },
                     [this] {
                       // As the player asks for it: a click on the first fought war of the
                       // schedule, whose row gives the report its date.
                       WarMenu_Schedule();
                       RunUntil([] { return g_DeclareWarForm && !g_DeclareWarForm->Rows.empty(); }, 600);
                       if (!g_DeclareWarForm) return;
                       PlayerClick(g_DeclareWarForm->Left + 120, g_DeclareWarForm->Top + 110);
                     },
                     [] { return !g_DeclareWarForm->News->AttackerMemo->WholeText.empty(); },
                     [this, closeDeclare] {
                       g_DeclareWarForm->News->Close();
                       RunUntil([] { return !g_DeclareWarForm->News->Visible; }, 100);
                       closeDeclare();
                     }});
    // The shops' prices and the budget plans, asked for in the camp as the function menu asks.
    const auto toCamp = [this] {
      if (g_Role->MapNo != test::city_office::kCampMap) SayWord("/muster");
      RunUntil([] { return g_Role->MapNo == test::city_office::kCampMap; }, 600);
    };
    // The camp's own window shows itself in the corner on every frame there: it is set aside while
    // the prices are taken and comes back after.
    pages.push_back({"Ti_CityInfoForm", [] { return g_CityInfoForm; },
                     [toCamp] {
                       toCamp();
                       if (g_MilitiaCampForm) {
                         g_MilitiaCampForm->SetVisible(false);
                         g_MenuHandler->RemoveForm(g_MilitiaCampForm);
                       }
                       CityInfoShowOnArrival = 1;
                       g_MsgSender->SendMilitiaQuery45();
                     },
                     [] { return g_CityInfoForm->RowCount > 0; },
                     [] {
                       g_CityInfoForm->SetVisible(false);
                       if (g_MilitiaCampForm) g_MenuHandler->AddForm(g_MilitiaCampForm);
                     }});
    // The militia command shortcuts: two kept in the character's settings, listed in the camp.
    pages.push_back({"Ti_WeaponForm", [] { return g_WeaponForm; },
                     [toCamp] {
                       toCamp();
                       const std::uint8_t kept[6] = {3, 2, 1, 5, 1, 1};
                       for (std::size_t i = 0; i < 6; ++i) g_GameSets->SetByte(Tcs_GameSets::kMilitiaShortcuts + i, kept[i]);
                       g_WeaponForm->Open(5);
                     },
                     [] { return g_WeaponForm->Visible; },
                     [] {
                       g_WeaponForm->SetVisible(false);
                       for (std::size_t i = 0; i < 6; ++i) g_GameSets->SetByte(Tcs_GameSets::kMilitiaShortcuts + i, 0);
                     }});
    pages.push_back({"Ti_MilMarketForm", [] { return g_MilMarketForm; },
                     [toCamp] {
                       toCamp();
                       g_MilMarketForm->SetKind(2);
                       g_MsgSender->SendMilitiaMarketCmd(0, 0);
                     },
                     [] { return true; },
                     [this] {
                       g_MilMarketForm->SetVisible(false);
                       SayWord("/muster");
                       RunUntil([] { return g_Role->MapNo != test::city_office::kCampMap; }, 600);
                     }});
    // The generals grid of a city with many generals, as the list picker's city asks for it.
    pages.push_back({"Ti_ListBoardForm.generals", [] { return g_ListBoardForm; },
                     [] { g_MsgSender->SendMilitiaCmd70(2, test::list_board_code::kGarrisonCity); },
                     [] { return g_ListBoardForm->GeneralsCount > 0; }, [] { g_ListBoardForm->Close(); }});
    // The imperial court: the award banner of a low title, unrolled.
    pages.push_back({"Ti_AwardForm", [] { return g_AwardForm; }, [this] { SayWord(test::PracticeAwards::kAwardWord); },
                     [] { return g_AwardForm->Visible && g_AwardForm->Banner->Expanded; }, [] { g_AwardForm->SetVisible(false); }});
    // The official's relief instructions: the cities' disasters told, then asked for as the
    // politics menu's relief page asks. The window is modal until a click puts it away: hidden
    // without one, it would keep the chat bar from the next pages' words.
    pages.push_back({"Ti_OfficialForm", [] { return g_OfficialForm; },
                     [this] {
                       SayWord(test::PracticeAwards::kReliefWord);
                       RunUntil([] { return !CityDisasterList.empty(); }, 600);
                       g_OfficialForm->SetMode(1);
                       g_MsgSender->SendCityInquiry(1);
                     },
                     [] { return true; }, [] { g_OfficialForm->DoLeftButtonDown(0, 0, 0); }});
    // The running jobs' schedule as the server's list of them opens it, a villager in view at work
    // in the first trade.
    pages.push_back({"Ti_ScheduleForm", [] { return g_ScheduleForm; }, [this] { SayWord(test::PracticeInterior::kScheduleWord); },
                     [] { return g_ScheduleForm->Visible && !g_ScheduleForm->Grid[1][0]->Caption.empty(); },
                     [] { g_ScheduleForm->SetVisible(false); }});
    // The alliance-war schedule with its first line folded out and its matches come.
    pages.push_back({"Ti_TreeViewForm", [] { return g_TreeViewForm; },
                     [this] {
                       SayWord(test::PracticeWarSchedule::kWord);
                       RunUntil([] { return g_TreeViewForm != nullptr; }, 600);
                       if (g_TreeViewForm) g_TreeViewForm->ToggleLine(1);
                     },
                     [] { return !AllianceWarSchedule[2].empty(); }, [] { Ti_TreeViewForm::FreeWindow(); }});
    // The list board's goods sale and spins exchange, opened by the practice world's words.
    pages.push_back({"Ti_ListBoardForm.goods", [] { return g_ListBoardForm; }, [this] { SayWord(test::PracticeShops::kGoodsWord); },
                     [] { return g_ListBoardForm->ListKind == Ti_ListBoardForm::kVirtualGoods; },
                     [] { g_ListBoardForm->Close(); }});
    pages.push_back({"Ti_ListBoardForm.spins", [] { return g_ListBoardForm; }, [this] { SayWord(test::PracticeLottery::kSpinsWord); },
                     [] { return g_ListBoardForm->ListKind == Ti_ListBoardForm::kLotteryExchange; },
                     [] { g_ListBoardForm->Close(); }});
    // The dice table: "/casino" leads into the casino and seats the player, and the betting opens;
    // leaving the table leads back to the village.
    pages.push_back({"Tk_BettingForm", [] { return g_BettingForm; }, [this] { SayWord(test::PracticeDice::kWord); },
                     [] { return g_BettingForm->Phase == 1; },
                     [this] {
                       g_BettingForm->Leave();
                       RunUntil([] { return g_Role->MapNo == test::DemoMapInfo::kMapNumber; }, 600);
                       Frames(20);
                     }});
    // The festival's status panel comes with the cooking contest's map and the recipe the server
    // names; the word again leads back to the village. The contest's maps scroll the view while
    // the mouse rests at a screen edge: after the word (typed on the chat bar at the screen's foot)
    // the mouse goes to the middle, so the view stays on the field as the player arrives.
    pages.push_back({"TB_GameStatusForm", [] { return g_GameStatusForm; },
                     [this] {
                       SayWord(test::PracticeFestival::kWord);
                       g_MenuHandler->MouseMove(0, 400, 300);
                     },
                     [] { return g_GameStatusForm->RecipeCount > 0; }, nullptr});
    // The contest's work form over the map: the markers of the recipe's stalls.
    // (The page before put it away with the other windows.)
    pages.push_back({"TB_WorkObjStsForm", [] { return g_WorkObjStsForm; },
                     [] {
                       if (g_WorkObjStsForm) g_WorkObjStsForm->SetVisible(true);
                     },
                     [] { return true; },
                     [this] {
                       SayWord(test::PracticeFestival::kWord);
                       RunUntil([] { return g_Role->MapNo == test::DemoMapInfo::kMapNumber; }, 600);
                       Frames(20);
                     }});
    // The point shop as its category chooser opens it: the practice world's offer of the first
    // item's category, with one unit bought (as the order's confirmation sends it) in the left pane.
    pages.push_back({"okB_MainForm", [] { return g_okB_MainForm; },
                     [this] {
                       Tk_ijk_store_select::OpenNew();
                       if (!g_ijkStoreSelect || !g_okB_MainForm) return;
                       g_ijkStoreSelect->ChooseCategory(PointShop_ItemCategory(65002));
                       RunUntil([] { return g_okB_MainForm->Goods.RecordCount > 0; }, 300);
                       const TShopGoodsRec* first = g_okB_MainForm->Goods.Record(1);
                       if (!first || !g_MsgSender) return;
                       g_MsgSender->SendPrizeExchange(Tcs_MsgSender::WordToStr(first->OrderCode) +
                                                      Tcs_MsgSender::WordToStr(first->Slot.ItemId));
                     },
                     [] { return g_okB_MainForm->Goods.RecordCount > 0 && g_okB_MainForm->Bought.RecordCount > 0; },
                     [this] {
                       if (g_EventManager) RunUntil([] { return !g_EventManager->IsBusy(); }, 300);
                       g_okB_MainForm->Reset();
                       g_okB_MainForm->SetVisible(false);
                     }});
    // The coin shop as the practice world's word opens it: its goods, the two coin balances it asks
    // for as it shows, and one piece bought (as the order's confirmation sends it) in the left pane.
    pages.push_back({"cPhone_Form", [] { return g_cPhone_Form; },
                     [this] {
                       SayWord(test::PracticeShops::kCoinShopWord);
                       if (!g_cPhone_Form) return;
                       RunUntil([] { return g_cPhone_Form->Goods.RecordCount > 0 && g_cPhone_Form->Visible; }, 300);
                       const TShopGoodsRec* first = g_cPhone_Form->Goods.Record(1);
                       if (!first || !g_MsgSender) return;
                       // The item number and an empty length-prefixed text.
                       g_MsgSender->SendCoinShopBuy(Tcs_MsgSender::WordToStr(first->Slot.ItemId) + std::string(1, '\0'));
                     },
                     [] { return g_cPhone_Form->Goods.RecordCount > 0 && g_cPhone_Form->Bought.RecordCount > 0; },
                     [this] {
                       if (g_EventManager) RunUntil([] { return !g_EventManager->IsBusy(); }, 300);
                       g_cPhone_Form->Reset();
                       g_cPhone_Form->SetVisible(false);
                     }});
    return pages;
  }

  // A window made on demand, as its opener makes it with what it shows; `close` puts it away as
  // its owner does.
  struct OnDemand {
    std::string name;  // the window's class
    std::function<void()> open;
    std::function<void()> close;
    std::function<Twb_GrBasic*()> window = nullptr;  // when it is not one of the window manager's
  };
  static Twb_GrBasic* FindWindow(const std::string& cls) {
    Twb_GrBasic* found = nullptr;
    for (Twb_GrBasic* w : g_MenuHandler->ZOrder.Items())
      if (w && ClassName(*w) == cls && (!found || w->Visible)) found = w;
    if (!found && g_MenuHandler->Popup && ClassName(*g_MenuHandler->Popup) == cls) found = g_MenuHandler->Popup;
    return found;
  }
  void TakeOnDemand(const std::string& stage, const std::vector<OnDemand>& pages, std::vector<Shot>& shots) {
    for (const OnDemand& page : pages) {
      ReleaseHiddenSlots();
      page.open();
      Frames(2);
      if (Twb_GrBasic* w = page.window ? page.window() : FindWindow(page.name)) {
        shots.push_back(Take(*w, stage + "." + page.name));
      } else {
        Shot shot;
        shot.name = stage + "." + page.name;
        shot.problems.push_back("not-opened");
        shots.push_back(shot);
      }
      if (page.close) page.close();
      if (Twb_GrBasic* w = FindWindow(page.name); w && w->Visible && !kept_.contains(w)) w->SetVisible(false);
      Frames(2);
    }
  }
  // The camp's windows that the function menu opens for the practice militia's leader, with what
  // the practice world answers its members only: the officer list (the war menu's militia
  // information, with the member list), the rules board for writing (named after the
  // militia, as the camp's buttons name it) and the militia's resources.
  std::vector<Staged> LeaderPracticePages() {
    std::vector<Staged> pages;
    pages.push_back({"Ti_MilitiaMembersForm", [] { return g_MilitiaMembersForm; },
                     [] {
                       if (g_FunctionForm) g_FunctionForm->RunCommand(3, 3, 4);
                     },
                     [] { return g_MilitiaMembersForm->ViewMode == 1 && !g_MilitiaMembersForm->Members.empty(); },
                     nullptr});
    pages.push_back({"Ti_MilitiaRuleForm", [] { return g_MilitiaRuleForm; },
                     [] {
                       if (g_CountryForm) g_MilitiaRuleForm->SetMilitiaName(g_CountryForm->MilitiaName);
                       if (g_FunctionForm) g_FunctionForm->RunCommand(2, 2, 3);
                     },
                     [] { return !g_MilitiaRuleForm->Texts.empty(); }, nullptr});
    // The militia's resources, as the war menu's resource command asks for them: the list the
    // practice world answers its members, in the resources view.
    pages.push_back({"Ti_MilitiaDeposForm", [] { return g_MilitiaDeposForm; },
                     [] { MilitiaDepos_OpenResources(); },
                     [] { return g_MilitiaDeposForm->Mode == 4 && g_MilitiaDeposForm->Entries.size() > 2; },
                     nullptr});
    return pages;
  }
  static const std::set<std::string>& LeaderPageNames() {
    static const std::set<std::string> names{"Ti_MilitiaMembersForm", "Ti_MilitiaRuleForm", "Ti_MilitiaDeposForm"};
    return names;
  }
  // The camp's windows that the function menu opens with what the practice world answers: the
  // treasury's next level.
  std::vector<Staged> CampPracticePages() {
    std::vector<Staged> pages;
    // (the menu's checks of title, action points and camp level passed: the window for the
    // treasury's next level)
    // (the stores' menu asks for the militia's resources, without showing their list, as it opens:
    // the holdings the window compares with)
    pages.push_back({"Ti_BuildFacilityForm", [] { return g_BuildFacilityForm; },
                     [this] {
                       if (g_MilitiaDeposForm && g_MsgSender) {
                         g_MilitiaDeposForm->ShowOnArrival = 0;
                         g_MsgSender->SendPropertyQuery(5, 0);
                         RunUntil([] { return g_MilitiaDeposForm->GetAmount(25001) > 0; }, 300);
                       }
                       g_BuildFacilityForm->Open(FacilityTable_Level(Ti_BuildFacilityForm::FacilityOf(2)) + 1, 2);
                     },
                     [] { return g_BuildFacilityForm->LineCount() > 0; }, nullptr});
    // The item store's deposit page of the stores' menu, with the store's content as the practice
    // world answers it (the bag opens beside it).
    pages.push_back({"Ti_MilitiaStorageForm", [] { return g_MilitiaStorageForm; },
                     [] {
                       if (g_FunctionForm) g_FunctionForm->RunCommand(4, 3, 1);
                     },
                     [] { return g_MilitiaStorageForm->Visible && !g_MilitiaStorageForm->Caption->Caption.empty(); },
                     nullptr});
    return pages;
  }
  // The windows of the militia's places made on demand: the money donation and the further-work
  // menu, which close themselves anywhere else.
  std::vector<OnDemand> CampOnDemandPages() {
    std::vector<OnDemand> pages;
    // The repair orders as a repairer asks for them where the counter serves (the camp is one of
    // its places): the orders other players left, with their ore.
    pages.push_back({"JW_MainForm",
                     [this] {
                       if (g_MsgSender) g_MsgSender->SendRepairCmd(1, {});
                       RunUntil([] { return g_RepairMainForm && g_RepairMainForm->Visible; }, 300);
                       Frames(3);
                     },
                     [] {
                       if (g_RepairMainForm && g_RepairMainForm->Visible) g_RepairMainForm->CloseButton();
                     },
                     [] { return static_cast<Twb_GrBasic*>(g_RepairMainForm); }});
    pages.push_back({"TB_CheckMoneyForm", [] { TB_CheckMoneyForm::Open(); }, [] { TB_CheckMoneyForm::Dispose(); }});
    // The further work of a character at a work of the seventh kind.
    static int workKind = 0;
    static decltype(Tcs_Role::JobSkills) specialties{};
    pages.push_back({"TB_FurtherWorkForm",
                     [] {
                       Tcs_Man* own = g_ManManager->GetOwnMan();
                       workKind = own->WorkKind;
                       own->WorkKind = 7;
                       // A cook who fishes: the smith's teaching (6/4 attribute 25) of fishing 100 and
                       // cooking 20 lets the menu offer all three steps.
                       specialties = g_Role->JobSkills;
                       for (const auto& [skill, level] : {std::pair{2, 100}, std::pair{4, 20}})
                         g_MsgRcvCtrl->Dispatch(6, std::string{4, 25, static_cast<char>(skill), static_cast<char>(level), 0, 0, 0, 0, 1});
                       TB_FurtherWorkForm::Open();
                     },
                     [] {
                       TB_FurtherWorkForm::Close();
                       g_ManManager->GetOwnMan()->WorkKind = workKind;
                       g_Role->JobSkills = specialties;
                     }});
    return pages;
  }
  // The windows no other page opens, each with something to show.
  std::vector<OnDemand> OnDemandPages() {
    std::vector<OnDemand> pages;
    pages.push_back({"TB_MapFunctionForm", [] { TB_MapFunctionForm::Open(300, 200); }, [] { TB_MapFunctionForm::Close(); }});
    pages.push_back({"TB_EditMarkForm", [] { TB_EditMarkForm::Open(300, 200); }, [] { TB_EditMarkForm::Close(); }});
    // The mark editor as the mark menu's edit opens it: on a mark of the world map, its icon chosen
    // and its note in the box (the mark is the page's own and goes with it).
    pages.push_back({"TB_EditMapForm",
                     [] {
                       if (!g_BigMap) return TB_EditMapForm::Open(-1);
                       TMapMarkRec mark;
                       mark.Icon = 3;
                       mark.X = 300, mark.Y = 200;
                       // 糧倉在此 / 明早在此集合
                       mark.Note = "\xC2\xB3\xAD\xDC\xA6\x62\xA6\xB9\r\xA9\xFA\xA6\xAD\xA6\x62\xA6\xB9\xB6\xB0\xA6\x58\r";
                       g_BigMap->Marks.push_back(mark);
                       TB_EditMapForm::Open(static_cast<int>(g_BigMap->Marks.size()) - 1);
                     },
                     [] {
                       TB_EditMapForm::Close();
                       if (g_BigMap && !g_BigMap->Marks.empty()) g_BigMap->Marks.pop_back();
                     }});
    pages.push_back({"TB_MapInquiryForm", [] { TB_MapInquiryForm::Open(); }, [] { TB_MapInquiryForm::Close(); }});
    pages.push_back({"TK_GeneralNewsform", [] { TK_GeneralNewsform::ShowBoard(); }, [] { TK_GeneralNewsform::Free(); }});
    pages.push_back({"Tk_ShowDelateForm",
                     [] {
                       std::string scores("\x05REBEL\x2C\x01\x05COURT\x90\x01", 16);
                       Tk_ShowDelateForm& board = Tk_ShowDelateForm::Open();
                       board.SetScores(scores, 300, 400, 25, 1);
                       // The rewards the campaign gives (code 61 sub-code 4): ten herbs and a ginseng.
                       std::string rewards;
                       for (const auto& [id, count] : {std::pair<int, int>{test::bank_code::kHerb, 10},
                                                      std::pair<int, int>{test::bank_code::kGinseng, 1}})
                         rewards += {static_cast<char>(id & 0xFF), static_cast<char>(id >> 8), static_cast<char>(count),
                                     '\0'};
                       board.SetItems(rewards);
                     },
                     [] { ShowDelate_Free(); }});
    // The steed exchange as the exchange voucher opens it: its title and help, the kind and colour
    // pickers and the steed of the first kind and colour.
    pages.push_back({"TK_RunAnimal", [] { TK_RunAnimal::Open(TItemRec5{TK_RunAnimal::kGridVoucher, 0, 1, 0}, 1); },
                     [] { RunAnimal_FreeAll(); }});
    // The equipment summary as the bag's summary button shows it for a character who wears four
    // refined pieces and holds a refined weapon in the first weapon set (the practice character
    // wears nothing, so every line would be blank): each line has its value. All is put back after.
    struct WornState {
      std::vector<TBagSlotRec> bag;
      std::array<Tk_ManOwn::EquipEntry, 10> equipment{};
      Tcs_GameSets::TWeaponSetRec set;
      std::array<std::uint8_t, Tk_ItemForm2::kWeaponSets> active{};
    };
    static WornState worn;
    pages.push_back({"Ti_WeaponInfoForm",
                     [] {
                       if (!g_Role || !g_ManOwn || !g_GameSets || !g_ItemForm2 || !g_WeaponInfoForm) return;
                       worn = {g_Role->Bag, g_ManOwn->Equipment, g_GameSets->WeaponSet(1), g_ItemForm2->WeaponSetActive};
                       // Refinements: weapon strength 25 on the weapon; physical defence 10, physical
                       // evasion 15, magic defence 10 and magic evasion 15 on the worn pieces.
                       constexpr std::uint8_t kRefines[] = {1, 3, 2, 7, 6};
                       for (std::size_t k = 0; k < std::size(kRefines) && k < g_Role->Bag.size(); ++k) {
                         TBagSlotRec& slot = g_Role->Bag[k];
                         if (slot.ItemId == 0) continue;
                         slot.Flags = kRefines[k];
                         const auto position = static_cast<std::uint16_t>(k + 1);
                         if (k == 0) g_GameSets->SetWeaponSet(1, {slot.ItemId, position, 1, 0});
                         else g_ManOwn->Equipment[k - 1] = {slot.ItemId, position};
                       }
                       g_ItemForm2->WeaponSetActive = {1, 0, 0};
                       g_ItemForm2->ShowWeaponInfo();
                     },
                     [] {
                       if (g_WeaponInfoForm) g_WeaponInfoForm->SetVisible(false);
                       if (!g_Role || !g_ManOwn || !g_GameSets || !g_ItemForm2) return;
                       g_Role->Bag = worn.bag;
                       g_ManOwn->Equipment = worn.equipment;
                       g_GameSets->SetWeaponSet(1, worn.set);
                       g_ItemForm2->WeaponSetActive = worn.active;
                     }});
    pages.push_back({"TK_ComBoListform",
                     [] {
                       TK_ComBoListform& list = TK_ComBoListform::OpenWithList({"PLAYER A", "PLAYER B", "PLAYER C"}, nullptr);
                       // The caption its callers (item use, the special-mount window) give it.
                       list.Caption = "\xBD\xD0\xBF\xE9\xA4J\xA9\xCE\xBF\xEF\xBE\xDC\xB9\xEF\xA4\xE8\xA9m\xA6W";  // 請輸入或選擇對方姓名
                     },
                     [] { ComBoList_FreeRetired(); }});
    pages.push_back({"TJ_SupplyForm",
                     [] {
                       TJ_SupplyForm::Open();
                       Supply_SetLevel(300, 1000);
                       // A sack of food dropped from the bag, its quantity answered.
                       if (TJ_SupplyForm* supply = g_SupplyForm) {
                         supply->ItemId = test::practice_item::kFood;
                         supply->ClassCode = 4;
                         supply->Name = ObjData_GetName(test::practice_item::kFood);
                         supply->Picture->SetItem(test::practice_item::kFood, 0, 0, 0, 1, true);
                         supply->Quantity = 20;
                       }
                     },
                     [] { TJ_SupplyForm::Close(); }});
    // The donation window of the farming store, with two crops of the bag to give, and its quantity
    // questions: how much of the first crop to give, and how much to take back.
    pages.push_back({"TB_ContributeForm",
                     [] {
                       CropsInBag(true);
                       TB_ContributeForm::Open(1);
                     },
                     [] {
                       TB_ContributeForm::Close();
                       CropsInBag(false);
                     }});
    for (const auto& question : {std::pair<const char*, int>{"TB_ContributeInputForm", 0}, {"TB_ContributeGetBackForm", 5}})
      pages.push_back({question.first,
                       [cell = question.second] {
                         CropsInBag(true);
                         TB_ContributeForm::Open(1);
                         if (g_ContributeForm) g_ContributeForm->AskQuantity(cell);
                       },
                       [] {
                         ContributeQuestion_Close();
                         TB_ContributeForm::Close();
                         CropsInBag(false);
                       }});
    // The music player's own chooser, as the load button opens it where the desktop has no file
    // chooser: a music folder of three songs, one marked.
    pages.push_back({"TB_MusicListForm",
                     [] {
                       const std::string folder = Path_ProgramFolder() + "gallery_music";
                       fs::create_directories(folder);
                       for (const char* name : {"Evening Song.mp3", "Harbour.ogg", "Morning.ogg"})
                         std::ofstream(folder + "/" + name) << "x";
                       GetSettings().musicFolder = folder;
                       FileChooser_SetPrograms({});
                       if (!g_Mp3Form) TB_Mp3Form::Toggle();
                       g_Mp3Form->ButtonClick(0);
                       if (TB_MusicListForm* list = g_Mp3Form->ListChooser.get()) list->List->Items[1].Selected = 1;
                     },
                     [] {
                       if (g_Mp3Form && g_Mp3Form->ListChooser) g_Mp3Form->ListChooser->ButtonClick(1);
                       FileChooser_RestorePrograms();
                       GetSettings().musicFolder = Settings{}.musicFolder;
                     }});
    pages.push_back({"Tk_GemMergeForm",
                     [this] {
                       CloseWindowsBlocking(28);  // the refining window's slot
                       if (g_ItemForm2) CloseWindowsBlocking(g_ItemForm2->WindowSlot);  // and the bag's, beside it
                       Tk_GemMergeForm::Open();
                     },
                     nullptr});
    pages.push_back({"AutoItemInfor", [] { AutoItemInfor::Open(); }, [] { AutoItemInfor::FreeWindows(); }});
    pages.push_back({"TB_BarChanelsForm", [] { TB_BarChanelsForm::Open(); }, [] { TB_BarChanelsForm::Close(); }});
    // The three-reel machine after a spin (it spins in the casino only): the server's result, two
    // rings, run down on its reels.
    pages.push_back({"TB_ok_LUCKY_BAR",
                     [this] {
                       TB_ok_LUCKY_BAR::OpenNew();
                       if (!g_LuckyBar) return;
                       g_LuckyBar->TakeResult(65002, 2, 71);
                       RunUntil([] { return !g_LuckyBar || g_LuckyBar->State == TLuckyBarCycle::kShown; }, 600);
                     },
                     [] { SlotMachine_FreeAll(); }});
    // The state strips with the timed states the server's state messages start: three of the own
    // character's, two of the war steed's.
    pages.push_back({"TB_ok_state_Form",
                     [] {
                       OwnState_Update(1, 1, 5, 6000);
                       OwnState_Update(1, 4, 3, 3000);
                       OwnState_Update(1, 9, 0, 900);
                       TB_ok_state_Form::Open();
                     },
                     [] {
                       OwnState_Update(3, 0, 0, 0);
                       TB_ok_state_Form::Close();
                     }});
    pages.push_back({"TB_ok_sr_state_Form",
                     [] {
                       SteedState_Update(1, 1);
                       SteedState_Update(1, 4);
                       TB_ok_sr_state_Form::Open();
                     },
                     [] {
                       SteedState_Update(3, 0);
                       TB_ok_sr_state_Form::Close();
                     }});
    pages.push_back({"Tk_ijk_store_select", [] { Tk_ijk_store_select::OpenNew(); }, [] { StoreSelect_Free(); }});
    pages.push_back({"Tk_Letterykindform", [] { Tk_Letterykindform::OpenNew(); }, [] { Tk_Letterykindform::FreeOpen(); }});
    pages.push_back({"Tk_Letterykindform_store", [] { Tk_Letterykindform_store::OpenNew(); }, [] {
                       if (g_LetterykindStore) g_LetterykindStore->Close();
                     }});
    // The prize exchange with the player's counts, a prize chosen (any five balls) and five balls
    // given to it from three rows (two rats, the ox, two hares): each row's count typed into its
    // editor.
    pages.push_back({"Tk_LetteryForm",
                     [this] {
                       Tk_LetteryForm::OpenWithCounts(std::string("\x03\x00\x01\x00\x00\x00\x02\x00", 8));
                       Tk_LetteryForm* form = g_LetteryForm;
                       if (!form) return;
                       form->ChoosePrize(13);
                       for (const auto& [row, count] : {std::pair{1, "2"}, {2, "1"}, {4, "2"}}) {
                         PlayerClick(form->Left + 100, form->Top + 26 * row + 19);
                         if (form->EditingRow != row) return;
                         Type(count);
                         Key(13);
                         Frames(3);
                       }
                     },
                     [] { Lettery_FreeAll(); }});
    // The wedding card as an invitation's answer fills it: the inviter and the invitation.
    pages.push_back({"TK_Marrycambon",
                     [] {
                       TK_Marrycambon& card = TK_Marrycambon::Open();
                       card.SetTextArea(19, 34, 200, 100);
                       card.SetAlignment(0);
                       card.AddLine(std::string(wedding_text::kInviter) + "GUAN");
                       // 誠摯邀請您參加我們的婚禮，敬請光臨。
                       card.AddWrappedText("    \xB8\xDB\xBC\xB0\xC1\xDC\xBD\xD0\xB1\x7A\xB0\xD1\xA5\x5B\xA7\xDA\xAD\xCC"
                                           "\xAA\xBA\xB1\x42\xC2\xA7\xA1\x41\xB7\x71\xBD\xD0\xA5\xFA\xC1\x7B\xA1\x43");
                     },
                     [] { Wedding_FreeWindows(); }});
    // The wedding story shows on the wedding map only.
    static int map = 0;
    pages.push_back({"TK_Marringstory",
                     [] {
                       map = g_Role->MapNo;
                       g_Role->MapNo = TK_Marringstory::kWeddingMap;
                       // The feast's officiant as the practice world names him, with his figure.
                       constexpr int kOfficiant = 10039;
                       TK_Marringstory::Open(NpcTable_OfficiantName(kOfficiant, true),
                                             NpcTable_GetAppearance(kOfficiant, 9))
                           .StartCeremony(1, "GROOM", "BRIDE");
                     },
                     [] {
                       Wedding_FreeWindows();
                       g_Role->MapNo = map;
                     }});
    // The account windows of the game's menu and the first login's code window.
    pages.push_back({"Tcs_ChgPwdForm", [] { LoginRoad_OpenChangePassword(g_Role->MapNo); }, nullptr});
    pages.push_back({"Tcs_DelRoleForm", [] { LoginRoad_OpenDeleteRole(); }, nullptr});
    pages.push_back({"Tcs_DarkCodeForm", [] { g_LoginRoad->DarkCodeForm().SetVisible(true); }, nullptr});
    // The game password of the slot machines, asked for before one opens.
    // (Made once a process: the run before left it to its own window manager.)
    pages.push_back({"Tok_luck7_Form",
                     [] {
                       if (g_Luck7Form && !Registered(g_Luck7Form)) g_MenuHandler->AddForm(g_Luck7Form);
                       Luck7_ShowMode(1);
                     },
                     [] {
                       if (g_Luck7Form) g_Luck7Form->Close();
                     }});
    pages.push_back({"Tk_brigaedsinForm", [] { Tk_brigaedsinForm::Open(); }, [] { TeamBattle_FreeWindows(); }});
    // The roster as the server's list of registered teams opens it: two teams of six.
    pages.push_back({"Tk_brigagegamer",
                     [] {
                       std::string teams{2};
                       for (const auto& [group, members] :
                            {std::pair{1, std::array{"GUAN", "ZHU", "WANG", "LI", "ZHAO", "MA"}},
                             std::pair{2, std::array{"ZHANG", "HUANG", "WEI", "SUN", "LU", "HAN"}}}) {
                         teams += static_cast<char>(group);
                         for (const std::string member : members) teams += static_cast<char>(member.size()) + member;
                       }
                       if (g_MsgRcvCtrl) g_MsgRcvCtrl->Dispatch(73, teams);
                     },
                     [] { TeamBattle_FreeWindows(); }});
    // The note editor of the first friend, as his contact menu opens it: the note kept for him
    // (stored broken into its lines) and the menu's label over it.
    pages.push_back({"Tk_EditBlurbForm",
                     [] {
                       Tk_EditBlurbForm& editor = EditBlurb_Open();
                       editor.OpenFor(0, 0);
                       editor.Memo->SetText(Tk_EditBlurbForm::BreakNote("MET AT THE VILLAGE WELL"), 0);
                       editor.Label1->SetCaption("\xB6\xF1\xBCg\xA4\xB6\xB2\xD0" "0~50\xA6r\xA4\xBA");  // 填寫介紹0~50字內
                     },
                     [] { EditBlurb_FreeRetired(); }});
    // The synthesis choice of the militia's skills, then the two synthesis windows it leads to, as
    // its confirmation makes them.
    pages.push_back({"Tmo_SelectSkillForm",
                     [] {
                       if (!g_SelectSkillForm) {
                         g_SelectSkillForm = new Tmo_SelectSkillForm();
                         g_MenuHandler->AddForm(g_SelectSkillForm);
                       }
                       g_SelectSkillForm->SetMode(1);
                       g_SelectSkillForm->UpdateChoices();
                       g_MenuHandler->SetFocus(g_SelectSkillForm, true);
                     },
                     nullptr});
    pages.push_back({"Tmo_SynthesizeForm",
                     [] {
                       if (!g_SynthesizeForm) {
                         g_SynthesizeForm = new Tmo_SynthesizeForm();
                         g_MenuHandler->AddForm(g_SynthesizeForm);
                       }
                       g_SynthesizeForm->Clear();
                       g_SynthesizeForm->SetMode(1, 1);
                       g_MenuHandler->SetFocus(g_SynthesizeForm, true);
                     },
                     nullptr});
    pages.push_back({"Tok_SynthesizeForm",
                     [] {
                       if (!g_MilitiaSynthesizeForm) {
                         g_MilitiaSynthesizeForm = new Tok_SynthesizeForm();
                         g_MenuHandler->AddForm(g_MilitiaSynthesizeForm);
                       }
                       g_MilitiaSynthesizeForm->Reset();
                       g_MilitiaSynthesizeForm->SetMode(1, 1);
                       g_MenuHandler->SetFocus(g_MilitiaSynthesizeForm, true);
                     },
                     nullptr});
    // An item's description, the window manager's pop-up over the bag: the mounted warrior's sword,
    // worn a little, with an attribute.
    pages.push_back({"Tk_ItemRedeForm",
                     [] {
                       if (g_ItemRedeForm) g_ItemRedeForm->ShowItemHint(test::practice_item::kRidingSword, 300, 200, 0, 42, 50, 1);
                     },
                     [] { g_MenuHandler->SetPopup(nullptr); }});
    // The pet keeper's window on its sale page: the stable's ponies, as the practice world lists them.
    pages.push_back({"Tsega_form",
                     [this] {
                       SayWord(test::PracticePets::kStableWord);
                       RunUntil([] { return g_SegaForm && g_SegaForm->Visible; }, 600);
                     },
                     [] { PetsHandle_Free(); }});
    // The care's point window over the care page, with the own pony's points to spend.
    pages.push_back({"TAddPointForm",
                     [] {
                       PetsHandle_OpenCare();
                       Pet_OpenAttributePoints();
                     },
                     [] {
                       if (g_AddPointForm) g_AddPointForm->Close();
                       PetsHandle_Free();
                       g_MenuHandler->SetModal(false, nullptr);
                     },
                     [] { return static_cast<Twb_GrBasic*>(g_AddPointForm); }});
    // The buyer's side of a pet trade and of a war steed's trade: the animal's record the seller
    // offers, the two names.
    for (const auto& trade : {std::pair<const char*, bool>{"TPetTradeForm", false}, {"TPetTradeFormSR", true}}) {
      const auto handle = [mount = trade.second]() -> TPetTradeHandle* {
        return mount ? static_cast<TPetTradeHandle*>(g_PetTradeHandleSR) : g_PetTradeHandle;
      };
      pages.push_back({trade.first,
                       [mount = trade.second] {
                         TPetTradeHandle& h = PetTrade_Begin(mount);
                         if (mount) {
                           test::SteedRecordSpec steed;
                           steed.name = "STEED";
                           steed.kind = 2;
                           steed.level = 12;
                           steed.hp = steed.hpMax = 300;
                           steed.sp = steed.spMax = 120;
                           std::string record = test::SteedRecordBytes(steed);
                           SRData_Read(record, static_cast<TPetTradeHandleSR&>(h).Steed);
                         } else {
                           std::string record = test::PetRecordWireBytes(test::PracticePets::DemoPony());
                           h.Pet = Pet_ReadWire(record);
                         }
                         h.SellerNumber = OtherManNumber();
                         h.OpenTrade(0);
                       },
                       [handle] {
                         if (handle()) handle()->EndTrade();
                       },
                       [handle] { return handle() ? static_cast<Twb_GrBasic*>(handle()->Window()) : nullptr; }});
    }
    // The player menu a double click on another player opens beside him (30 pixels right of and
    // 60 above his place). The practice world's other players stand outside the view, where no
    // click reaches them: the walk brings the first one into view beside the own character, as a
    // player who walked up to him sees him, and puts him back when the menu closes.
    pages.push_back({"Ti_ManDbclickForm",
                     [] {
                       static constexpr int kSeenX = 600, kSeenY = 340;
                       const std::uint32_t number = OtherManNumber();
                       Ti_ManDbclickForm::Open(number);
                       Tcs_Man* man = nullptr;
                       for (int slot = 0; g_ManManager && slot < g_ManManager->HighWater; ++slot)
                         if (Tcs_Man* m = g_ManManager->GetMan(slot); m && m->CharId == number) man = m;
                       if (man && g_ManDbclickForm) {
                         const int originX = man->X + 30 - g_ManDbclickForm->Left;
                         const int originY = man->Y - 60 - g_ManDbclickForm->Top;
                         MovedMan() = {number, man->X, man->Y};
                         man->X = originX + kSeenX;
                         man->Y = originY + kSeenY;
                         man->PlaceMover(man->X, man->Y);
                         Ti_ManDbclickForm::Open(number);
                       }
                       if (g_ManDbclickForm) {
                         g_ManDbclickForm->Left = std::clamp(g_ManDbclickForm->Left, 0, 800 - g_ManDbclickForm->Width);
                         g_ManDbclickForm->Top = std::clamp(g_ManDbclickForm->Top, 0, 560 - g_ManDbclickForm->Height);
                       }
                     },
                     [] {
                       Ti_ManDbclickForm::CloseAndFree();
                       const auto [number, x, y] = std::exchange(MovedMan(), {});
                       for (int slot = 0; number != 0 && g_ManManager && slot < g_ManManager->HighWater; ++slot)
                         if (Tcs_Man* m = g_ManManager->GetMan(slot); m && m->CharId == number) {
                           m->X = x;
                           m->Y = y;
                           m->PlaceMover(x, y);
                         }
                     },
                     [] { return static_cast<Twb_GrBasic*>(g_ManDbclickForm); }});
    // The money house's storage as the counter's deposit button opens it: the back with the bag's
    // items to store.
    pages.push_back({"Ti_BankForm",
                     [this] {
                       if (!g_BankForm) return;
                       g_BankForm->SetMode(1);
                       g_BankForm->StoreConfirmed(nullptr);
                       g_BankForm->SetVisible(true);
                       g_BankForm->ShowModeControls();
                       Frames(10);
                     },
                     [] {
                       // The bag it opens beside it goes with it.
                       if (g_ItemForm2) g_ItemForm2->SetVisible(false);
                     }});
    // The treasure cabinet as its opening answer shows it to take out: two stored records.
    pages.push_back({"ok_BankFormbak",
                     [] {
                       if (!g_okBankFormbak) return;
                       g_okBankFormbak->SetVisible(true);
                       g_okBankFormbak->LoadContent(std::string("\x69\x00\x00\x14\x00\x6A\x00\x05\x05\x00", 10));
                     },
                     [] {
                       if (g_ItemForm2) g_ItemForm2->SetVisible(false);
                     }});
    // The militia's two store transfer windows as the function menu opens them, with the stores'
    // contents the practice world answers.
    for (const auto& transfer : {std::pair<const char*, bool>{"okTi_BankForm", false}, {"okTi_BankForm2", true}})
      pages.push_back({transfer.first,
                       [this, items = transfer.second] {
                         TStoreTransferForm* form = items ? static_cast<TStoreTransferForm*>(g_okBankForm2) : g_okBankForm;
                         if (!form) return;
                         // What the player stored before (the practice bank and item store start
                         // empty): a stack of herbs and a ginseng, as the counter and the item
                         // store's deposit page send them.
                         if (g_MsgSender) {
                           const std::string herbs{static_cast<char>(test::bank_code::kHerb), 0, 0, 40, 0};
                           const std::string ginseng{static_cast<char>(test::bank_code::kGinseng), 0, 5, 5, 0};
                           if (items) {
                             g_MsgSender->SendMilitiaStorePut(herbs);
                             g_MsgSender->SendMilitiaStorePut(ginseng);
                           } else {
                             g_MsgSender->SendBankDeposit(herbs + ginseng);
                           }
                           Frames(20);
                         }
                         if (!form->Open(1)) return;
                         RunUntil([form] { return form->Material.Entries > 0; }, 300);
                         Frames(5);
                       },
                       nullptr});
    // The militia's ensign editor, its second sample banner taken into the drawing.
    pages.push_back({"TDrawEnsignForm", [this] {
                       if (g_EnsignHandle) g_EnsignHandle->OpenEditor();
                       if (const TDrawEnsignForm* editor = g_DrawEnsignForm) {
                         PlayerClick(editor->Left + 61 + 28 + 12, editor->Top + 329 + 12);
                         Frames(2);
                       }
                     },
                     [] {
                       if (g_EnsignHandle) g_EnsignHandle->CloseEditor();
                     }});
    // The mount's attribute reset.
    pages.push_back({"Tmo_SRMainForm01_1_del", [] { SRReset_Open(); }, [] {
                       if (g_SRResetForm) g_SRResetForm->Close();
                       SRResetOpen = 0;
                     }});
    // The auction's item picker for the first listing, as the auction house's sale button opens it.
    pages.push_back({"TItemSelectForm",
                     [this] {
                       Say("/auction");
                       RunUntil([] { return g_AuctionForm && g_AuctionForm->Visible; }, 600);
                       if (g_AuctionForm) g_AuctionForm->BtnSale_Down(0);
                     },
                     [this] {
                       if (g_ItemSelectForm) g_ItemSelectForm->ClosePicker();
                       if (g_AuctionForm) PlayerClick(g_AuctionForm->CloseButton);
                       RunUntil([] { return !g_AuctionForm || !g_AuctionForm->Visible; }, 100);
                     },
                     [] { return static_cast<Twb_GrBasic*>(g_ItemSelectForm); }});
    return pages;
  }

  // The militia's and the castle's pages, as the function menu's war button opens them for the
  // practice militia's leader in its camp: each tab with what the practice world answers. (The
  // leadership stays for the rest of the process: these pages come last.)
  void TakeMilitiaPages(const std::string& prefix, std::vector<Shot>& shots) {
    if (!g_FunctionForm || !g_PropPageMilitia || !g_PropPageCastle) return;
    SayWord("/muster");
    RunUntil([] { return g_Role->MapNo == test::city_office::kCampMap; }, 600);
    SayWord("/militia");
    RunUntil([] { return g_Role->MilitiaNo != 0; }, 600);
    Frames(20);
    Ti_MilitiaCampForm* campForm = g_MilitiaCampForm;
    if (campForm) {
      campForm->SetVisible(false);
      g_MenuHandler->RemoveForm(campForm);
    }
    KeepShowing();
    TakeStaged(prefix + "camp", LeaderPracticePages(), shots);
    struct Pages {
      Ti_PropPage* page;
      int warPage;  // the war button's page that opens it
      int firstName;
      std::function<bool()> answered;
    };
    const Pages pages[] = {
        {g_PropPageMilitia, 2, 4,
         [] { return !g_PropPageMilitia->Part1.empty() && !g_PropPageMilitia->Part2.empty() && !g_PropPageMilitia->Part3.empty(); }},
        {g_PropPageCastle, 1, 7, [] { return !g_PropPageCastle->CastleRecord.empty(); }},
    };
    // The pages move the chat area down while they are open; the place is kept in the character's
    // settings, which the next run reads: it is put back as it was.
    const TChatArea chat = ChatSettings_Area();
    for (const Pages& p : pages) {
      g_FunctionForm->RunCommand(3, 3, p.warPage);
      RunUntil(p.answered, 600);
      Frames(5);
      for (int tab = 0; tab < p.page->TabCount; ++tab) {
        p.page->ChooseTab(tab);
        Frames(2);
        shots.push_back(Take(*p.page->Tabs[static_cast<std::size_t>(tab)],
                             prefix + "camp.Ti_TabPageForm." + std::to_string(p.firstName + tab)));
      }
      p.page->ClosePage();
      Frames(5);
    }
    ChatSettings_SetPlace(chat.left, chat.top);
    if (campForm) g_MenuHandler->AddForm(campForm);
    SayWord("/muster");
    RunUntil([] { return g_Role->MapNo == test::DemoMapInfo::kMapNumber; }, 600);
    Frames(20);
  }

  // The quick map on the practice battle's war map, for a character whose reconnaissance shows it
  // and the other units on it (the specialty reports 6/4 attribute 54 of flag-block entries 61 and
  // 63), with a geographer's map level 4 (entry 38) besides: leaving the battle leads back to the
  // village, whose overview map then labels its places. (The battle's clock and the specialties
  // would change the pages after it: these come last.)
  void TakeMapPages(const std::string& prefix, std::vector<Shot>& shots) {
    if (!g_QMap || !g_ZoomMap || !g_MsgRcvCtrl) return;
    const auto specialties = g_Role->Specialties;
    for (const auto& [n, level, value] : {std::tuple{31, 0, 1}, std::tuple{32, 0, 1}, std::tuple{20, 4, 0}})
      g_MsgRcvCtrl->Dispatch(6, std::string{4, 54, static_cast<char>(n), static_cast<char>(level), static_cast<char>(value)});
    if (g_ShortMsgForm) g_ShortMsgForm->Close();
    SayWord(test::PracticeWar::kWarWord);
    if (RunUntil([] { return g_WarRole && g_WarRole->Unit(4) && g_QMap->Visible; }, 600)) {
      Frames(10);
      shots.push_back(Take(*g_QMap, prefix + "game.TZo_QMap"));
    }
    if (g_WarRole) g_WarRole->LeaveAnswer(true);
    RunUntil([] { return g_Role->MapNo == test::DemoMapInfo::kMapNumber; }, 600);
    Frames(20);
    g_Role->Specialties = specialties;
    shots.push_back(Take(*g_ZoomMap, prefix + "game.TZo_ZoomMap"));
    g_ZoomMap->SetVisible(false);
    Frames(2);
  }

  void Walk(const std::string& prefix, const std::string& account, std::vector<Shot>& shots);
  // The problems of one run's pages that known_gaps.txt does not list, and the lines of that run
  // (those whose stage begins with `run`, "" for the main run) that no longer occur, fail.
  void Judge(const std::vector<Shot>& shots, const std::string& run);

  void WriteIndex(const std::vector<Shot>& shots, const std::string& file = "index.html") {
    if (outDir_.empty()) return;
    std::ofstream html(outDir_ / file);
    html << "<!doctype html>\n<meta charset=\"utf-8\">\n<title>Window gallery</title>\n"
            "<style>body{font-family:sans-serif;background:#222;color:#ddd}figure{display:inline-block;margin:8px}"
            "img{width:400px;border:1px solid #555}figcaption{max-width:400px}.p{color:#f88}</style>\n"
            "<h1>Window gallery</h1>\n<p>"
         << shots.size() << " windows over the demo install.</p>\n";
    for (const Shot& s : shots) {
      html << "<figure><a href=\"" << s.file << "\"><img src=\"" << s.file << "\" alt=\"" << s.name
           << "\"></a><figcaption>" << s.name;
      for (const std::string& p : s.problems) html << "<br><span class=\"p\">" << p << "</span>";
      html << "</figcaption></figure>\n";
    }
  }

  fs::path outDir_;
  // The windows of the stage's own screen (the login windows, the game's bars), shown again after
  // each page.
  std::set<Twb_GrBasic*> kept_;
  MissingPictureSink previousPlaceholderSink_ = nullptr;
  std::uint32_t refusalsSince_ = 0;
};

// The road of the gallery: the login stage's windows, the login into the practice world, the scene,
// the windows of the practice world's road opened as the player opens them, then
// every other window; each page's stage is prefixed with `prefix`.
void Gallery::Walk(const std::string& prefix, const std::string& account, std::vector<Shot>& shots) {
  ASSERT_TRUE(StartClient());
  ASSERT_NE(g_ServerListForm, nullptr);
  KeepShowing();
  TakeAllWindows(prefix + "login", shots);
  KeepShowing();

  // The first server of the list, then the login into the practice world.
  Click(100, 116);
  Click(306 + 19, 552 + 11);
  ASSERT_TRUE(g_LoginForm && g_LoginForm->Visible);
  Login(account, "pass1");
  const bool entered = RunUntil([] {
    return g_StageCtrl->CurrentStage == Tcs_StageCtrl::kGame && g_Role && g_ManManager && g_ManManager->GetOwnMan() &&
           g_NpcManager && g_NpcManager->Count > 0;
  }, 1500);
  if (!entered) {
    Shot shot;
    shot.name = prefix + "login.failed";
    WritePng(shot);
  }
  ASSERT_TRUE(entered) << "stage " << int(g_StageCtrl->CurrentStage) << ", message "
                       << (g_MessageForm && g_MessageForm->Visible ? g_MessageForm->Caption : std::string("none"));
  Frames(50);
  // The notices the world sends at the start, put away.
  if (g_MessageForm && g_MessageForm->Visible) g_MessageForm->SetVisible(false);
  Frames(5);
  // The scene with the windows of the start: what it asks for that the install lacks (figures,
  // item icons, cursors) is noted while it runs.
  MissingPictures_Forget();
  g_MenuHandler->MouseMove(0, 400, 420);
  Frames(20);
  Shot scene = SceneShot(prefix + "game.scene");
  KeepShowing();
  std::set<std::string> taken = TakeStaged(prefix + "game", PracticeWorldPages(), shots);
  // The list board's staged pages show it with each of its lists.
  taken.insert("Ti_ListBoardForm");
  // Windows made on demand take their turn too: the options window's name page, the reconnect
  // password window, the work log, the GM windows, the GM question window, the appearance change and the cave chooser.
  Options_OpenSetShowForm(216);
  Tk_SetAutoPWDForm::CreateGlobal();
  TJ_InfoListForm::CreateGlobal();
  TB_GMForm::Open();
  // The GM's input box as its menu opens it: row 12 ("查詢玩家所在位置") asks for an account.
  if (g_GMForm) PlayerClick(g_GMForm->Left + 80, g_GMForm->Top + 180);
  {
    // The GM report as a search answer fills it: its title line and the lines found.
    TB_InformationForm& report = TB_InformationForm::Open();
    report.Titles.push_back("\xAC\x64\xB8\xDF\xB5\xB2\xAA\x47");  // 查詢結果
    report.Memo->AddLine("10077 \xB8\x71\xAB\x69\xAD\x78 GUAN");  // 義勇軍
    report.Memo->AddLine("10078 \xAA\xB1\xAE\x61 ZHU");  // 玩家
  }
  GmQuestionText = "QUESTION";
  TB_InputForm_ask::Open();
  if (g_PlayerManager) g_PlayerManager->SetPlayer("GM", TB_GMListForm::kFirstGm);
  TB_GMListForm::Open();
  TK_FaceoffForm::OpenForItem(TItemRec5{TK_FaceoffForm::kItem, 0, 1, 0}, 1);
  Tk_FlySelectForm::Open(0);
  // The cave chooser as a player leaves it before the OK: a cave and its area chosen.
  if (g_FlySelectForm) {
    g_FlySelectForm->ChooseCave(15);
    g_FlySelectForm->ChooseFloor(1);
  }
  DeclareWar_Create();
  {
    // The troop dispatch window with one general of a main attack, and the finished materiel it
    // equips troops from.
    DispatchAmy_Mode = 1;
    TSe_DispatchAmyForm& dispatch = DispatchAmy_Create();
    dispatch.ResetLists(1, 3);
    dispatch.SetWarInfo("\xBA\x74\xAA\x5A\xB0\xF3", "\xBC\x42\xB3\xC6", "\xC3\xF6\xA6\xD0", 100000, 200000, 30000, 20000, 2,
                        1, 50);  // 演武堂, 劉備, 關羽
    dispatch.SetGeneralCount(1);
    TLineupGeneral general;
    general.GeneralId = 1;
    general.Name = "GENERAL";
    general.JobCode = 1;
    general.Level = 40;
    general.Capacity = 7000;
    // The practice world's general takes his fourth troop.
    general.NpcGeneralId = test::PracticeGenerals::kGeneralId;
    general.NpcTroop = 1;
    dispatch.AddGeneral(0, general);
    dispatch.ShowPage(0);
    // The list opens on its first tab, the blades, as the practice militia's stock would: two
    // stacks of blades and the spears on a tab of their own.
    std::vector<TFinishedMaterielRec> finished(3);
    for (std::size_t i = 0; i < finished.size(); ++i) {
      finished[i].Seq = static_cast<std::uint8_t>(i + 1);
      finished[i].Kind = i < 2 ? 1 : 21;
      finished[i].Quantity = i < 2 ? static_cast<std::uint16_t>(1500 + 500 * i) : 3000;
    }
    finished[1].Values = {12, 8, 3, 0};
    FinishDeposite_ListArrived(finished, false);
  }
  MaterielQuestion_Open(1, 450);
  g_WarOkCancelForm->SetVisible(false);
  g_MenuHandler->SetModal(false, nullptr);
  {
    // The materiel windows: the stock window with three blade orders (one without points, which
    // shows its refill button) and an arrow order, the fabricate window of the first, its material
    // choice and the production order window.
    const std::string order("\x01\x00\xB8\x0B\x03\x02\x01\x00\x32\x04\xF4\x0A\x00\x00", 14);
    DepositeForm_TakeStock(order + std::string("\x01\x00\xD0\x07\x00\x00\x00\x00\x0A\x00\xE8\x03\x00\x00", 14) +
                           std::string("\x01\x00\xE8\x03\x05\x01\x00\x02\x5A\x02\x10\x27\x00\x00", 14) +
                           std::string("\x47\x00\x88\x13\x01\x01\x01\x01\x0A\x00\xF4\x0A\x00\x00", 14));
    if (g_DepositeForm) g_DepositeForm->SelectTab(1);
    TMaterielOrderRec blades;
    blades.Seq = 1;
    blades.Kind = 1;
    blades.Quantity = 3000;
    blades.Points = {3, 2, 1, 0};
    blades.Completion = 50;
    ExecuteForm_Open().ShowOrder(blades);
    MaterialSetForm_Open();
    if (g_MaterialSetForm) {
      // The militia's stored copper ore and tung wood (as the property page's answer lists them),
      // each picked into a slot from the material choice.
      g_MaterialSetForm->LoadMaterials(std::string("\xAB\x61\x40\x01\x00\x00\xDF\x61\xC8\x00\x00\x00", 12));
      g_MaterialSetForm->PickMaterial(0, 2, 2);
      g_MaterialSetForm->PickMaterial(1, 1, 2);
    }
    MakeForm_OpenFromMenu();
  }
  {
    // The alliance-war windows as their answers open them: the challenge with a rival and two
    // free slots, a received challenge, the wars to watch and the leave question of a watcher.
    AllianceWar_ReadList(1, std::string("\x01\x00\x07\x00\x04GUAN\x03", 10));
    AllianceWar_ReadList(2, std::string("\x02\x01\x03", 3));
    AllianceWar_ReceiveChallenge(std::string("\x02\x05\x04GUAN\x14\x05HELLO\x00", 15));
    AllianceWar_ListGrounds(std::string("\x01\x01\x02\x04GUAN\x03ZHU\x3B\x12", 14));
    const std::uint8_t mode = g_Role->AllianceMode;
    g_Role->AllianceMode = 3;
    AllianceWar_AskLeave();
    g_Role->AllianceMode = mode;
    // The arranged-battle strip of a match between militias 1 and 2.
    TK_VSShowform::SetSides(std::string("\x01\x00\x04GUAN\x02\x00\x03ZHU", 13));
    if (g_VSShowform) {
      g_VSShowform->SetNumbers(std::string("\x07\x0C\x03\x04\x0A", 5));
      // The battle time the server gives next.
      g_VSShowform->SetMinutes(std::string("\x0F", 1));
    }
  }
  {
    // The dice duel as the server opens it: the opponent's number, the host flag, the opponent's
    // carried weight and weight limit.
    std::string duel("\x01\x00\x00\x00\x01\x00\x00\xE8\x03", 9);
    // The windows just opened for the pages that keep its slot closed are put away first, as a
    // player closes them before a duel: each still has its page.
    CloseWindowsBlocking(41);
    Tk_2PBettForm::Open(duel);
  }
  // The festival's cross-hair, which the serving spot shows.
  TB_Crux::Open(300, 300);
  {
    // The gift chooser as the practice gift desk's counted offer opens it.
    std::string offer{static_cast<char>(test::PracticeGifts::kCountedSet), static_cast<char>(test::PracticeGifts::kCountToPick)};
    for (std::uint16_t id : test::PracticeGifts::Offer(test::PracticeGifts::kCountedSet))
      offer += {static_cast<char>(id & 0xFF), static_cast<char>(id >> 8)};
    Tk_PresentForm::Open(offer, 2);
  }
  okTi_SheetForm::Open();
  TB_SoundCtrlForm::OpenNew();
  TB_Mp3Form::Toggle();
  // The troop dispatch window is taken below as a player sees it: its pages show their own controls.
  if (g_DispatchAmyForm) taken.insert("TSe_DispatchAmyForm");
  for (const std::string& name : CampWindows()) taken.insert(name);
  // The repair orders come where the counter serves: taken in the camp. So do the militia's and the
  // castle's pages (the tab windows after the personal page's three), at the end of the walk.
  taken.insert("JW_MainForm");
  // The quick map and the overview map are taken at the end of the walk, on the war map and back.
  taken.insert("TZo_QMap");
  taken.insert("TZo_ZoomMap");
  for (int tab = 4; tab <= 8; ++tab) taken.insert("Ti_TabPageForm." + std::to_string(tab));
  // The storage windows are taken as their openers open them, with what they hold.
  for (const char* name : {"Ti_BankForm", "ok_BankFormbak", "okTi_BankForm", "okTi_BankForm2"}) taken.insert(name);
  // The windows made on demand have their own pages, as their openers show them (a pop-up the
  // window manager holds is no page of its own).
  const std::vector<OnDemand> onDemand = OnDemandPages();
  for (const OnDemand& page : onDemand) taken.insert(page.name);
  // The two letter sheets: the mailbox's has its page above; the wedding invitation's comes after
  // it in the window order, so that it is the second one ("Ti_SheetForm.2") whatever the pages
  // before brought to the front.
  if (g_InvitationSheet)
    if (const int at = g_MenuHandler->ZOrder.IndexOf(g_InvitationSheet); at >= 0) g_MenuHandler->ZOrder.BringToFront(at);
  TakeAllWindows(prefix + "game", shots, taken);
  TakeOnDemand(prefix + "game", onDemand, shots);
  {
    // The windows of the militia's places show there only: taken in the practice world's camp.
    SayWord("/muster");
    RunUntil([] { return MapSubScene(g_Role->MapNo) == MapSubScene(test::city_office::kCampMap); }, 600);
    Frames(20);
    // The city's training hall stands, as the server's flag tells it (code 12 sub-code 78), so that
    // every castle law of the city can be set.
    if (g_MsgRcvCtrl) g_MsgRcvCtrl->Dispatch(12, std::string{78, 1});
    // The camp's own window shows again by itself on every frame in the camp: it has its page in the
    // practice world's road and is set aside while the camp's other windows show.
    Ti_MilitiaCampForm* campForm = g_MilitiaCampForm;
    if (campForm) {
      campForm->SetVisible(false);
      g_MenuHandler->RemoveForm(campForm);
    }
    KeepShowing();
    // (the officer list and the rules board are the leader's: they are taken with the militia's pages)
    std::set<std::string> campTaken = TakeStaged(prefix + "camp", CampPracticePages(), shots);
    campTaken.insert(LeaderPageNames().begin(), LeaderPageNames().end());
    TakeAllWindows(prefix + "camp", shots, campTaken, CampWindows());
    TakeOnDemand(prefix + "camp", CampOnDemandPages(), shots);
    if (campForm) g_MenuHandler->AddForm(campForm);
    SayWord("/muster");
    RunUntil([] { return g_Role->MapNo == test::DemoMapInfo::kMapNumber; }, 600);
    Frames(20);
    KeepShowing();
  }
  if (g_DispatchAmyForm) {
    // The troop dispatch window's line-up, then its request page: three militias to ask for
    // support, one ticked.
    TSe_DispatchAmyForm& dispatch = *g_DispatchAmyForm;
    dispatch.SetMaxSupport(20);
    dispatch.AddSupportMilitia(1, 2, "MILITIA A", 3, 0, 12);
    dispatch.AddSupportMilitia(1, 3, "MILITIA B", 4, 0, 8);
    dispatch.AddSupportMilitia(2, 4, "NPC C", 5, 0, 30);
    g_MenuHandler->ZOrder.BringToFront(g_MenuHandler->ZOrder.IndexOf(&dispatch));
    dispatch.SetVisible(true);
    dispatch.ShowPage(0);
    Frame();
    shots.push_back(Take(dispatch, prefix + "game.TSe_DispatchAmyForm"));
    dispatch.ShowPage(3);
    dispatch.ToggleRowCheck(0);
    Frame();
    shots.push_back(Take(dispatch, prefix + "game.TSe_DispatchAmyForm.requests"));
    // The troop editor on the fourth troop, which the NPC general takes: his face, troop kind and
    // soldiers.
    dispatch.ShowPage(0);
    dispatch.EditOwnUnit(3);
    Frame();
    shots.push_back(Take(dispatch, prefix + "game.TSe_DispatchAmyForm.npc_general"));
    dispatch.CancelUnitEdit();
    dispatch.SetVisible(false);
    Frames(2);
  }
  // The materiel and alliance-war windows and the arranged-battle strip go before the war map.
  MaterielForms_Free();
  AllianceWarForms_Free();
  VSShow_Free();
  g_MenuHandler->SetModal(false, nullptr);
  TakeWarWindows(prefix + "war", shots);
  shots.insert(shots.begin(), scene);
  // The full-screen mini-games the game master offers, each drawn for a few frames.
  std::map<int, std::size_t> baseScreens;
  for (const test::DemoMiniGame& game : test::DemoMiniGames()) {
    if (game.code != 41) continue;  // a direct request, not a full-screen game
    MissingPictures_Forget();
    g_SmallGameCtrl->StartGame(static_cast<std::uint8_t>(game.type));
    // Its instructions unfold a line a frame over the game's own screen.
    Frames(30);
    // A harder variant (type 11 to 16) opens with its base game's instructions: it is shown at
    // play, past them (a key, else a click, as the player takes them away).
    if (const auto base = baseScreens.find(game.type - 10); base != baseScreens.end()) {
      if (ScreenHash() == base->second) {
        Key(13);
        Frames(30);
      }
      if (ScreenHash() == base->second) {
        // A click on the instructions' notice box where it shows (it closes at a click), else on
        // the middle of the screen.
        if (g_ShortMsgForm && g_ShortMsgForm->Visible)
          Click(g_ShortMsgForm->Left + g_ShortMsgForm->Width / 2, g_ShortMsgForm->Top + g_ShortMsgForm->Height / 2);
        else
          Click(400, 300);
        Frames(30);
      }
    }
    shots.push_back(SceneShot(prefix + "minigame." + std::to_string(game.type)));
    baseScreens[game.type] = shots.back().screen;
    // The listening game's answer window, which the game holds, open after its opening frames.
    // The listening game's answer window, as the game opens it once every fragment has flown: the
    // fragments caught (here all of them) in its upper box, the first clicked into the answer.
    if (game.type == 3 && g_ListenGame && g_ListenGame->Input) {
      TListenGame& listen = *g_ListenGame;
      for (const std::string& fragment : listen.Fragments) {
        listen.Heard += fragment;
        listen.Input->Heard->AddFragment(fragment);
      }
      listen.Fragments.clear();
      listen.Remaining = 0;
      listen.State = TListenGame::kPlaying;
      Frames(2);
      TListenInputForm& answer = *listen.Input;
      if (!answer.Heard->Fragments.empty()) {
        answer.Heard->Clicked = answer.Heard->Fragments.front();
        answer.AppendClicked();
      }
      answer.Opening = 27;
      Frames(2);
      shots.push_back(Take(answer, prefix + "minigame." + std::to_string(game.type) + ".TListenInputForm"));
    }
    g_SmallGameCtrl->EndGame();
    if (g_ShortMsgForm) g_ShortMsgForm->Close();
    Frames(3);
  }
  TakeMapPages(prefix, shots);
  TakeMilitiaPages(prefix, shots);
}

// The problems of a run's pages together: a picture or a window shown twice, a name taken twice.
void AddPageListProblems(std::vector<Shot>& shots) {
  std::vector<gallery::PageSeen> pages;
  for (const Shot& s : shots)
    if (s.screen != 0) pages.push_back({s.name, s.screen, s.window});
  const std::vector<std::vector<std::string>> together = gallery::PageListProblems(pages);
  for (std::size_t i = 0, k = 0; i < shots.size(); ++i)
    if (shots[i].screen != 0) {
      shots[i].problems.insert(shots[i].problems.end(), together[k].begin(), together[k].end());
      ++k;
    }
}

// The problems of the pages that known_gaps.txt does not list fail the test.
// The run of a known-gap line: its stage's first word when that names one of the other runs.
std::string RunOf(const std::string& line) {
  for (const char* run : {"simplified.", "creation."})
    if (line.starts_with(run)) return run;
  return "";
}

void Gallery::Judge(const std::vector<Shot>& shots, const std::string& run) {
  const std::set<std::string> known = ReadKnownGaps();
  std::set<std::string> found;
  std::vector<std::string> fresh;
  for (const Shot& s : shots)
    for (const std::string& p : s.problems) {
      const std::string line = s.name + " " + p;
      const auto hit = std::find_if(known.begin(), known.end(), [&](const std::string& k) { return GapMatches(k, line); });
      if (hit == known.end()) {
        fresh.push_back(line);
      } else {
        found.insert(*hit);
      }
    }
  std::string stale;
  for (const std::string& line : known)
    if (!line.starts_with("? ") && RunOf(line) == run && !found.contains(line)) stale += line + "\n";
  std::string list;
  for (const std::string& line : fresh) list += line + "\n";
  EXPECT_TRUE(fresh.empty()) << "new gaps (add the pictures to the demo install, or mend the window):\n" << list;
  EXPECT_TRUE(stale.empty()) << "known gaps no longer seen (remove them from known_gaps.txt):\n" << stale;
  EXPECT_GT(shots.size(), run == "creation." ? 3u : 20u);
}

// The window classes of the client, from its sources: every class that derives from the window
// base.
std::set<std::string> ClientWindowClasses() {
  std::vector<std::string> sources;
  for (const auto& entry : fs::recursive_directory_iterator(std::string(QEL_SOURCE_DIR) + "/src")) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    if (entry.path().string().find("/updater/") != std::string::npos || entry.path().string().find("/launcher/") != std::string::npos)
      continue;
    std::ifstream in(entry.path(), std::ios::binary);
    sources.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return gallery::DerivedClasses(sources, {"Twb_Form"});
}

// Window classes that are never shown alone, each with the reason: the bases that windows derive
// their frame, moving or pages from, and a holder of commands that is never shown.
const std::map<std::string, std::string>& BaseWindowClasses() {
  static const std::map<std::string, std::string> bases = {
      {"Twb_Form", "the window base: a frame without content"},
      {"TB_Form", "the picture window base: a background picture and a close button"},
      {"Tk_MobileForm", "the base of the windows the player drags by their frame"},
      {"TSe_MobileForm", "the base of the war windows the player drags"},
      {"Twb_PopForm", "the base of the pop-up lists (the date and month pickers, item and weapon hints)"},
      {"Tk_SidePanelForm", "the shared frame of the four side panels (country, effects, system, skills)"},
      {"TB_BigMapDialog", "the shared part of the world map's dialogs"},
      {"TB_MapMenu", "the shared two-row menu of the world map's point and mark menus"},
      {"TB_MakeFormPicker", "the shared part of the fabricate window's money and number pickers"},
      {"TCraftItemForm", "the shared part of the gem and craft windows"},
      {"TRepairBoxForm", "the shared part of the two gem change windows"},
      {"TLuckyBarCycle", "the shared reels of the two prize machines"},
      {"TPointShopFrame", "the shared frame of the point shop and the phone shop"},
      {"TSe_ShortCutBar", "the shared part of the two shortcut bars"},
      {"TStorageGridForm", "the shared grid of the two storage windows"},
      {"TStoreTransferForm", "the shared part of the two store transfer windows"},
      {"TSynthesisFormBase", "the shared part of the two synthesis windows"},
      {"Tcs_AccountFormBase", "the shared part of the change-password and delete-character windows"},
      {"Tmo_AllianceForm", "the shared frame of the four alliance-war windows"},
      {"Tmo_SRPageForm", "the shared frame of the five pages of the mount's attributes"},
      {"Tyl_WeatherChoiceForm", "the shared part of the three weather choice windows"},
      {"TB_ContributeQuantityForm", "the shared part of the donation's two quantity questions"},
      {"Tk_ShortForm", "the holder of the shortcut commands: never registered nor shown"},
      {"TB_AutoMaterialForm", "the shared part of the automatic store and bank windows"},
  };
  return bases;
}

// Every window class has a page: a class that no page showed is a problem of the page list.
// The classes the creation road's pages showed (its test runs first).
std::set<std::string> g_creationClasses;

Shot PageList(const std::vector<Shot>& shots) {
  Shot list;
  list.name = "pages";
  std::set<std::string> shown = g_creationClasses;
  for (const Shot& s : shots) shown.insert(s.cls);
  for (const std::string& cls : ClientWindowClasses())
    if (!shown.contains(cls) && !BaseWindowClasses().contains(cls)) list.problems.push_back("no-page:" + cls);
  return list;
}

// The creation road of an account without a character: the creation window with its month and
// day pickers, then the personality test that its OK leads to.
TEST_F(Gallery, TheCreationRoadsWindows) {
  std::vector<Shot> shots;
  ASSERT_TRUE(StartClient());
  Click(100, 116);
  Click(306 + 19, 552 + 11);
  ASSERT_TRUE(g_LoginForm && g_LoginForm->Visible);
  // The login stage's windows that stay with the creation stage are the login road's pages.
  std::set<std::string> taken = RegisteredWindowNames();
  Login("TN21", "pass1");  // the practice server has no character for an account ending in 1
  ASSERT_TRUE(RunUntil([] { return g_StageCtrl->CurrentStage == Tcs_StageCtrl::kCreate && g_NewRoleForm && g_NewRoleForm->Visible; }, 1500));
  Frames(5);
  KeepShowing();
  // The personality test is taken as the creation's OK shows it.
  taken.insert("Tcs_PsyChoForm");
  TakeAllWindows("creation", shots, taken);
  Type("Hero");
  g_NewRoleForm->OkButton->PixelHitTest = 0;
  const Twb_Point ok = g_NewRoleForm->OkButton->ScreenPos();
  Click(ok.x + 5, ok.y + 5);
  ASSERT_TRUE(RunUntil([] { return g_PsyChoForm && g_PsyChoForm->Visible; }, 200));
  shots.push_back(Take(*g_PsyChoForm, "creation.Tcs_PsyChoForm"));
  for (const Shot& s : shots) g_creationClasses.insert(s.cls);
  AddPageListProblems(shots);
  WriteIndex(shots, "creation.html");
  Judge(shots, "creation.");
}

TEST_F(Gallery, EveryWindowIsDrawnWithItsPicturesAndTextInside) {
  std::vector<Shot> shots;
  ASSERT_NO_FATAL_FAILURE(Walk("", "TN77", shots));
  AddPageListProblems(shots);
  WriteIndex(shots);
  shots.push_back(PageList(shots));
  Judge(shots, "");
}

// On a simplified-Chinese system the windows take the simplified forms of their pictures (the
// "s" and "_GB" names) and the simplified font set, over an install whose server list is in
// GB2312: the same road, with the staged pages, finds every one of them. (CTest runs it in a
// process of its own, beside the standard road.)
TEST_F(Gallery, OnASimplifiedChineseSystemEveryWindowFindsItsPictures) {
  Locale_Override(SystemLocale{4, 2});
  Path_SetProgramFolder(test::DemoInstall_SimplifiedFolder(QEL_SOURCE_DIR));
  std::vector<Shot> shots;
  ASSERT_NO_FATAL_FAILURE(Walk("simplified.", "CN78", shots));  // the region prefix of the system
  AddPageListProblems(shots);
  WriteIndex(shots, "simplified.html");
  Judge(shots, "simplified.");
}

}  // namespace
}  // namespace qel
