/*
 * Runs the talk window: it pages through the text of the event manager's current talk slot, puts
 * its choices and hands the answer back as event steps. NextPage gets a page through
 * ShowDialogueLine, which fills textLines and choiceLines, and works out the speaker; the drawing
 * methods show what it left behind. A slot that is read to its end or answered is cleared before
 * its steps are resumed, and TakeNextSlot then moves to the following slot or closes the window.
 * Draw can itself turn the page, so the window may be hidden when it returns.
 */
#include "events/npc_talk_form.h"

#include "common/big5_text.h"
#include "common/game_clock.h"
#include "events/event_manager.h"
#include "events/event_hooks.h"
#include "events/event_rows.h"
#include "media/custom_dx_draw.h"
#include "media/dx_sur_item_db.h"
#include "panels/new_hand.h"
#include "render/mainrole.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"
#include "world/npc_readers.h"
#include "world/role.h"

namespace qel {

namespace {

using namespace talk_layout;
constexpr std::uint16_t kMarked = kYellow;
constexpr std::int32_t kNoPortraitFigure = 43015;

std::string Trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

Twb_Button* MakeButton(Twb_GrBasic* parent, const char* picture, int x, int y, int w, int h, Twb_Notify onClick) {
  auto* b = new Twb_Button(parent);
  b->SetBounds(x, y, w, h);
  b->SetPictureId(Ui_FindPicId(picture));
  b->Enabled = true;
  b->OnClick = std::move(onClick);
  return b;
}

}  // namespace

void NpcTalk_Text(int x, int y, std::uint16_t colour, const std::string& text) {
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.keyed = true;
  a.textColor = colour;
  a.lineStep = 15;
  // A row of the talk and quiz windows holds 40 bytes; names and counters are shorter.
  a.maxWidth = 8 * kRowBytes;
  Ui_TextOut(0, a, text);
}

// Gives a window the common talk layout and six choice labels, which share one handler and pass it
// their number, 1 to 6.
void NpcTalk_SetUpWindow(Twb_Form& form, std::array<Tcsk_askLabel*, 6>& labels, std::function<void(int)> onChoice) {
  form.Left = 150;
  form.Top = 50;
  form.SetWidth(484);
  form.SetHeight(330);
  form.SetWindowSlot(kSlot);
  form.Enabled = true;
  for (int n = 1; n <= 6; ++n) {
    auto* l = new Tcsk_askLabel(&form);
    l->Number = n;
    l->SetTag(n);
    // Label 1 stands at 180 and label 6 at 280, 20 apart.
    l->SetBounds(146, 160 + 20 * n, 320, 16);
    l->OnChoice = onChoice;
    labels[static_cast<std::size_t>(n - 1)] = l;
  }
}

// ---- Tcsk_askLabel ----

Tcsk_askLabel::Tcsk_askLabel(Twb_GrBasic* parent) : Twb_Label(parent) {
  SetAutoSize(false);
  SetTextColor(kWhite);
  SetBackColor(0);
  SetFontSize(0);
  Enabled = true;
}

void Tcsk_askLabel::Draw() {
  const Twb_Point p = ScreenPos();
  const Twb_Rect rect{p.x, p.y, p.x + 320, p.y + 16};
  const bool inside = g_MenuHandler && rect.Contains(g_MenuHandler->MouseX, g_MenuHandler->MouseY);
  std::uint16_t back = 0;
  // Cleared on each draw and set again below just for an unselected label under the mouse, so a
  // selected one does not count as hovered.
  Hovered = false;
  // Style 1 shows the selection in kRed and the hovered label in kKey; the other styles use the
  // two the other way round.
  if (Style == 1) {
    if (Selected) back = kRed;
    else if (inside) Hovered = true, back = kKey;
  } else {
    if (Selected) back = kKey;
    else if (inside) Hovered = true, back = kRed;
    HoverCursor = Hovered && GuideMark ? 64 : 0;
  }
  BackColor = back;
  // 0 stands for no background, and the window's picture stays visible behind the text.
  if (back != 0) Ui_FillRect(rect, back);
  Ui_TextArgs a;
  a.x = p.x - 3;
  a.y = p.y;
  a.keyed = true;
  a.lineStep = 12;
  a.maxWidth = 370;
  a.textColor = TextColor;
  a.backColor = back;
  Ui_TextOut(0, a, Caption);
}

void Tcsk_askLabel::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
}

void Tcsk_askLabel::DoLeftButtonDown(int shift, int x, int y) {
  Twb_Label::DoLeftButtonDown(shift, x, y);
  if (OnChoice) OnChoice(Number);
}

// ---- Tok_NpcTalkForm ----

Tok_NpcTalkForm::Tok_NpcTalkForm() {
  NpcTalk_SetUpWindow(*this, labels, [this](int number) { OnChoiceClick(number); });
  yesButton = MakeButton(this, "btn_yes1", 370, 294, 38, 22, [this] { OnYesClick(); });
  noButton = MakeButton(this, "btn_No1", 420, 294, 38, 22, [this] { OnNoClick(); });
  continueButton = MakeButton(this, "CtrBtn", 447, 145, 20, 14, [this] { NextPage(); });
  framePic1 = Ui_FindPicId("talkha1");
  framePic2 = Ui_FindPicId("talkha2");
  framePic3 = Ui_FindPicId("talkha3");
  SetVisible(false);
}

// Reads a field of the slot being shown. Without an event manager or a valid slot number it gives
// 0, which the callers take as the plain style, no text or no picture.
std::int32_t Tok_NpcTalkForm::SlotField(int field) const {
  const Tok_eventManager* em = g_EventManager;
  if (!em || em->talkShown < 1 || em->talkShown > Tok_eventManager::kTalkSlots) return 0;
  return em->talkSlots[static_cast<std::size_t>(em->talkShown)][field];
}

void Tok_NpcTalkForm::SetChoiceColour(std::uint16_t colour) {
  for (Tcsk_askLabel* l : labels) l->SetTextColor(colour);
}

void Tok_NpcTalkForm::ClearSelection() {
  for (Tcsk_askLabel* l : labels) l->Selected = false;
}

void Tok_NpcTalkForm::Open() {
  if (g_MenuHandler) {
    // A window that already has the focus is shown directly; otherwise the focus change is to
    // bring it up.
    if (g_MenuHandler->GetTopFocused() == this) SetVisible(true);
    else g_MenuHandler->SetFocus(this, true);
    g_MenuHandler->UnqueueShow(this);
  } else {
    SetVisible(true);
  }
  // If the window did not come up, it must not become modal, and no line of the text is used up.
  if (!Visible) return;
  if (g_MenuHandler) g_MenuHandler->SetModal(true, this);
  NextPage();
}

// Moves to the slot behind the current one if it is active, otherwise closes the window and
// returns false. It does not look past an inactive slot, so waiting talks have to lie in a row.
bool Tok_NpcTalkForm::TakeNextSlot() {
  Tok_eventManager* em = g_EventManager;
  textLines.clear();
  choiceLines.clear();
  if (em) {
    // Slots are numbered from 1 and form a ring: after number kTalkSlots comes 1 again.
    const int next = em->talkShown % Tok_eventManager::kTalkSlots + 1;
    if (em->talkSlots[static_cast<std::size_t>(next)][TTalkSlot::kActive] != 0) {
      em->talkShown = next;
      return true;
    }
  }
  Close();
  return false;
}

void Tok_NpcTalkForm::NextPage() {
  Tok_eventManager* em = g_EventManager;
  // Close takes this mark back, but leaves a different value alone.
  if (em) em->serviceWindowMark = 888;
  yesButton->SetVisible(false);
  noButton->SetVisible(false);
  textLines.clear();
  choiceLines.clear();
  selection = -1;
  ClearSelection();
  // Cleared so that the previous speaker's picture does not stay on a page that sets none.
  figure = face = sprite = 0;
  if (!em || em->talkShown < 1 || em->talkShown > Tok_eventManager::kTalkSlots) {
    Close();
    return;
  }
  TTalkSlot& slot = em->talkSlots[static_cast<std::size_t>(em->talkShown)];
  std::int32_t result = 2;
  // The slot's own line cursor is passed by reference, so each page goes on where the last one
  // stopped. Without a text number the result stays 2 and the slot is finished at once.
  if (slot[TTalkSlot::kTextNo] > 0)
    result = em->ShowDialogueLine(slot[TTalkSlot::kTextNo], slot[TTalkSlot::kLineCursor], slot[TTalkSlot::kTableSet]);
  const std::int32_t subject = slot[TTalkSlot::kSubject];
  const std::int32_t subjectFigure = subject != 0 ? Evt_RowField(subject, 2) : 0;
  std::string name;
  // A speaker 2, 3 or 4 by its slot fields.
  auto speaker = [&](int a) {
    if (a == 3 || a == 4) name = em->GetText(slot[a == 3 ? TTalkSlot::kName3 : TTalkSlot::kName4], slot[TTalkSlot::kTableSet]);
    // Speaker 2 is the subject itself, with the face from its row; its name stays empty here and
    // is filled in from the row's text further down. Speakers 3 and 4 bring name, face and sprite
    // in the slot.
    face = a == 2 ? Evt_RowField(subject, 3) : slot[a == 3 ? TTalkSlot::kFace3 : TTalkSlot::kFace4];
    if (a != 2) sprite = slot[a == 3 ? TTalkSlot::kSprite3 : TTalkSlot::kSprite4];
    const std::int32_t own = a == 3 ? slot[TTalkSlot::kFigure3] : a == 4 ? slot[TTalkSlot::kFigure4] : 0;
    // A speaker without a figure of its own borrows the subject's.
    figure = own > 0 ? own : subjectFigure;
  };
  const std::int32_t a = em->lineAttr;
  ownSpeaker = false;
  if (a == 0) {
    name = g_Role ? g_Role->Name : std::string();
    ownSpeaker = true;
    twoFrames = false;
  } else if (a == 1) {
    // A choice line names no speaker, so the line shown just before it decides; -1 means there was
    // none, and the subject's figure is used.
    const std::int32_t t = em->prevLineAttr;
    if (t == 0) {
      name = g_Role ? g_Role->Name : std::string();
      ownSpeaker = true;
    } else if (t == 1 || t == -1) {
      figure = subjectFigure;
    } else if (t >= 2 && t <= 4) {
      speaker(t);
    }
    twoFrames = true;
  } else if (a >= 2 && a <= 4) {
    speaker(a);
    twoFrames = false;
  }
  // This event puts its own name and face over whatever the line's attribute chose.
  if (em->dialogueEventId == kGeneralEvent) {
    name = em->generalName;
    face = em->generalFigure;
  }
  name = Trim(name);
  if (name.empty() && subject != 0) name = Trim(Evt_RowText(subject));
  // Measured before the padding below: a name over 10 bytes does not fit one row and is drawn on
  // two.
  longName = name.size() >= 11;
  // Centres the name in 10 bytes: a 6-byte name gets 2 spaces in front. The odd byte of a 7-byte
  // name is made up in DrawTalkText.
  if (name.size() < 10) name = std::string((10 - name.size()) / 2, ' ') + name;
  speakerName = name;

  // The text is used up. What the steps need is copied out and the slot cleared before they are
  // resumed, so clearing cannot wipe a talk that a step puts into the same slot.
  if (result == 2) {
    const std::int32_t eventNo = slot[TTalkSlot::kEventNo];
    for (int i = 0; i < TTalkSlot::kExtraKeys; ++i) heldKeys[static_cast<std::size_t>(i)] = slot[TTalkSlot::kExtraKey1 + i];
    slot.Clear();
    // The loop runs over a local copy, so it keeps its keys even if heldKeys is filled again
    // meanwhile.
    const std::array<std::int32_t, 10> keys = heldKeys;
    for (std::int32_t key : keys)
      if (key > 0) em->ResumeEvent(eventNo, key, subject, 99);
    heldKeys.fill(0);
    em->prevLineAttr = -1;
    // The next slot's first page is loaded by a nested call, which sets up the whole page; hence
    // the return right after it.
    if (TakeNextSlot() && SlotField(TTalkSlot::kTextNo) > 0) NextPage();
    return;
  }
  const std::int32_t style = slot[TTalkSlot::kStyle];
  for (Tcsk_askLabel* l : labels) l->Style = style;
  autoAdvance = style == 2;
  if (result == 1) {
    continueButton->SetVisible(true);
  } else {
    continueButton->SetVisible(false);
    // Style 1 asks for a confirmed choice, so it alone shows the yes and no buttons.
    yesButton->SetVisible(style == 1);
    noButton->SetVisible(style == 1);
    autoAdvance = style == 2;
  }
  // Draw measures the wait of a page that turns by itself from here.
  pageTime = GameClock::Now();
}

void Tok_NpcTalkForm::OnChoiceClick(int n) {
  if (n < 1 || n > kChoices) return;
  for (Tcsk_askLabel* l : labels) l->Selected = l->Number == n;
  selection = n - 1;
  // In style 1 a click just marks the choice and the yes button sends it; in the other styles the
  // click is the answer.
  if (SlotField(TTalkSlot::kStyle) != 1) Answer(1);
}

void Tok_NpcTalkForm::OnYesClick() {
  // Without a marked choice the yes button does nothing.
  if (selection >= 0) Answer(2);
}

void Tok_NpcTalkForm::OnNoClick() {
  selection = -1;
  ClearSelection();
}

void Tok_NpcTalkForm::DoLeftButtonDown(int, int, int) {
  // On a page with choices a click beside them must not skip the question.
  if (!twoFrames) NextPage();
}

// Ends the current slot with the marked choice: the choice's step is resumed first, then the
// slot's extra steps in their order, and after them the next slot is taken.
void Tok_NpcTalkForm::Answer(int) {
  Tok_eventManager* em = g_EventManager;
  if (!em || em->talkShown < 1 || em->talkShown > Tok_eventManager::kTalkSlots) {
    Close();
    return;
  }
  // Stored from 1, so the first choice is 1 and no choice is 0.
  em->lastAnswer = selection + 1;
  TTalkSlot& slot = em->talkSlots[static_cast<std::size_t>(em->talkShown)];
  const std::int32_t eventNo = slot[TTalkSlot::kEventNo];
  const std::int32_t key = selection >= 0 && selection < kChoices ? slot[TTalkSlot::kChoiceKey1 + selection] : 0;
  const std::int32_t subject = slot[TTalkSlot::kSubject];
  for (int i = 0; i < TTalkSlot::kExtraKeys; ++i) heldKeys[static_cast<std::size_t>(i)] = slot[TTalkSlot::kExtraKey1 + i];
  // Cleared before the steps are resumed, as in NextPage; the event number, keys and subject were
  // copied out above.
  slot.Clear();
  em->ResumeEvent(eventNo, key, subject, 99);
  const std::array<std::int32_t, 10> keys = heldKeys;
  for (std::int32_t k : keys)
    if (k > 0) em->ResumeEvent(eventNo, k, subject, 99);
  heldKeys.fill(0);
  // If the window is hidden by now, the talks still waiting are dropped with it instead of opening
  // it again.
  if (!Visible) {
    em->ClearTalkSlots();
    Close();
    return;
  }
  if (TakeNextSlot()) NextPage();
}

void Tok_NpcTalkForm::Close() {
  if (Tok_eventManager* em = g_EventManager) {
    em->runningFlag = 0;
    if (em->serviceWindowMark == 888) em->serviceWindowMark = 0;
  }
  if (g_MenuHandler) {
    // Modality is given up just when this window holds it, so another modal window keeps its own.
    if (g_MenuHandler->ModalWindow == this) g_MenuHandler->SetModal(false, nullptr);
    g_MenuHandler->QueueHide(this);
  } else {
    SetVisible(false);
  }
  autoAdvance = false;
  if (g_EventShellHooks.talkClosed) g_EventShellHooks.talkClosed();
}

// Matches the six labels to the choice lines of the page; labels without a line are hidden, and
// lines beyond the sixth get no label.
void Tok_NpcTalkForm::UpdateChoiceLabels() {
  for (int n = 1; n <= kChoices; ++n) {
    Tcsk_askLabel* l = labels[static_cast<std::size_t>(n - 1)];
    const bool shown = n <= static_cast<int>(choiceLines.size());
    if (shown) l->SetCaption(choiceLines[static_cast<std::size_t>(n - 1)]);
    if (l->Visible != shown) l->SetVisible(shown);
  }
}

void Tok_NpcTalkForm::Draw() {
  const Tok_eventManager* em = g_EventManager;
  const std::int32_t attr = em ? em->lineAttr : -1;
  // A page with choices does not turn by itself, however long it stands.
  if (attr != 1 && autoAdvance && GameClock::Now() - pageTime >= kAutoAdvanceMs) NextPage();
  // NextPage may just have closed the window, so this is tested after it.
  if (!Visible) return;
  const std::int32_t style = SlotField(TTalkSlot::kStyle);
  const char* back = style == 3 ? (twoFrames ? "marry02" : "marry01") : (twoFrames ? "twotkf" : "onetkf");
  Ui_DrawPic(Ui_FindPicId(back), Left + 8, Top - 2, true, kKey);
  if (twoFrames) DrawHoveredChoice();
  // This figure shows no portrait, and DrawTalkText leaves out the name for it as well.
  if (figure == kNoPortraitFigure) return;
  if (ownSpeaker) {
    // A long name needs two rows, so frame and portrait move up by 12; DrawTalkText starts the
    // name 12 higher to match, at 116 instead of 128.
    const int dy = longName ? 0 : 12;
    Ui_DrawPic(longName ? framePic2 : framePic3, Left + 26, Top + 16 + dy, true, kKey);
    if (g_Role) g_Role->DrawPortrait(Left + 38, Top + 24 + dy, 0);
    return;
  }
  if (face > 0) {
    Ui_DrawPic(framePic3, Left + 26, Top + 28, true, kKey);
    if (DrawSurfacePicture(Left + 38, Top + 36, static_cast<std::uint16_t>(face))) return;
    // A face that cannot be drawn is given up for the rest of the page: the sprite or figure takes
    // its place, and the name moves to that frame's position.
    face = 0;
  }
  if (sprite > 0 || figure > 0) {
    Ui_DrawPic(framePic1, Left + 26, Top + 16, true, kKey);
    DrawPortraitFigure();
  }
}

void Tok_NpcTalkForm::DrawHoveredChoice() {
  if (!g_MenuHandler) return;
  for (int n = 1; n <= kChoices; ++n) {
    const Tcsk_askLabel* l = labels[static_cast<std::size_t>(n - 1)];
    if (!l->Visible || !l->MouseInside(*g_MenuHandler)) continue;
    // The first hovered choice shows its item or its figure.
    const std::int32_t item = SlotField(TTalkSlot::kChoiceItem1 + n - 1);
    // The field has 32 bits, so its range is checked before it is narrowed to the 16-bit item
    // number.
    if (item > 0 && item <= 0xFFFF && g_DXSurItemDB)
      g_DXSurItemDB->DrawItemIcon(Left + 26, Top + 180, static_cast<std::uint16_t>(item), true, -1, -1, 0);
    const std::int32_t code = SlotField(TTalkSlot::kChoiceFigure1 + n - 1);
    if (code > 0 && g_Mainrole && g_DXDraw) {
      try {
        g_Mainrole->DrawSpriteToSurface(Left + 80, Top + 260, this, code, kSpriteStandAction, 0, choiceFrame, choiceFrameCount,
                                        g_DXDraw->Surface(), TRect{}, 0, 0, 0);
      } catch (const std::exception&) {
        // A choice's figure without its sprite is left out.
      }
    }
    return;
  }
}

void Tok_NpcTalkForm::DrawPortraitFigure() {
  if (!g_Mainrole || !g_DXDraw) return;
  std::int32_t code = sprite > 0 ? sprite : figure;
  // A sprite and a figure hang from different points, 60 and 118 below the window's top.
  int x = 75, y = sprite > 0 ? 60 : 118;
  std::int32_t mode = 0;
  if (sprite <= 0) {
    // Some figures stand at their own offsets, drawn with the alternate options.
    struct FigureSpot {
      std::int32_t first, last;
      int x, y;
    };
    static constexpr FigureSpot kSpots[] = {
        {40005, 40005, 61, 102}, {40006, 40006, 69, 96}, {58016, 58016, 69, 40}, {58034, 58034, 69, 30}, {58049, 58049, 69, 30}};
    for (const FigureSpot& spot : kSpots)
      if (code >= spot.first && code <= spot.last) x = spot.x, y = spot.y, mode = 1;
    // These five figures are drawn under other codes: 43019 becomes 123001 and 43023 becomes
    // 123005.
    if (code >= 43019 && code <= 43023) code += 79982;
  }
  try {
    g_Mainrole->DrawSpriteToSurface(Left + x, Top + y, this, code, kSpriteStandAction, 0, portraitFrame, portraitFrameCount,
                                    g_DXDraw->Surface(), TRect{}, mode, 0, 0);
  } catch (const std::exception&) {
    // A figure without its sprite leaves the talk standing.
  }
}

// Turns the rows into pieces of text with position and colour. Rows without "[[" stay whole;
// otherwise the text is laid out character by character, with the part between "[[" and "]]" in
// kMarked.
std::vector<TTalkGlyph> NpcTalk_LayoutText(const std::vector<std::string>& rows, std::uint16_t colour) {
  std::vector<TTalkGlyph> out;
  bool markup = false;
  for (const std::string& row : rows) markup = markup || row.find("[[") != std::string::npos;
  if (!markup) {
    for (std::size_t i = 0; i < rows.size(); ++i) out.push_back({143, 29 + 21 * static_cast<int>(i), colour, rows[i]});
    return out;
  }
  // The rows are joined because the marks take no room: dropping them moves the following
  // characters left and up, so the old row breaks no longer hold.
  std::string all;
  for (const std::string& row : rows) all += row;
  bool marking = false;
  int shown = 0;
  for (std::size_t k = 0; k < all.size();) {
    if (all.compare(k, 2, "[[") == 0 || all.compare(k, 2, "]]") == 0) {
      marking = all[k] == '[';
      k += 2;
      continue;
    }
    const std::size_t len = Big5_CharLength(all, k);
    // With 40 bytes to a row, the character after 45 shown bytes stands in column 5 of the second
    // row, at 183, 50.
    out.push_back({143 + 8 * (shown % kRowBytes), 29 + 21 * (shown / kRowBytes), marking ? kMarked : colour, all.substr(k, len)});
    shown += static_cast<int>(len);
    k += len;
  }
  return out;
}

void Tok_NpcTalkForm::DrawTalkText() {
  const std::uint16_t colour = SlotField(TTalkSlot::kStyle) == 3 ? kDark : kWhite;
  for (const TTalkGlyph& g : NpcTalk_LayoutText(textLines, colour)) NpcTalk_Text(Left + g.x, Top + g.y, g.colour, g.text);
  if (figure == kNoPortraitFigure) return;
  const int base = (ownSpeaker && !longName) || face > 0 ? 128 : ownSpeaker && longName ? 116 : 138;
  const std::string trimmed = Trim(speakerName);
  // An odd name is moved by half a character. With 8 pixels a byte, a 7-byte name gets one space
  // and 4 pixels, 12 in all, which centres its 56 pixels in 80.
  const int x = Left + 35 + (trimmed.size() % 2 == 1 ? 4 : 0);
  if (ownSpeaker && longName) {
    // The first row takes up to 10 bytes of the name and the second row the rest.
    const std::size_t cut = Big5_FitLength(speakerName, 10);
    NpcTalk_Text(x, Top + base - 2, kDark, speakerName.substr(0, cut));
    NpcTalk_Text(x, Top + base + 18, kDark, speakerName.substr(cut));
  } else {
    NpcTalk_Text(x, Top + base - 2, kDark, speakerName);
  }
}

void Tok_NpcTalkForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  if (!Visible) return;
  DrawTalkText();
  // Comes before UpdateChildren, so the labels are drawn with the captions of the current page.
  UpdateChoiceLabels();
  // The new-player guide marks the window while a line is read and the choices while one is asked.
  const bool guide = g_NewHand.NewPlayer != 0;
  const bool choiceLine = g_EventManager && g_EventManager->lineAttr == 1;
  for (Tcsk_askLabel* l : labels) l->GuideMark = guide && choiceLine;
  HoverCursor = 0;
  if (MouseInside(handler)) {
    HoverCursor = guide && !choiceLine ? 64 : 0;
    const int bg = Ui_FindPicId(SlotField(TTalkSlot::kStyle) == 3 ? (twoFrames ? "marry02" : "marry01") : (twoFrames ? "twotkf" : "onetkf"));
    // Transparent parts of the background do not catch the mouse. The offsets undo the position in
    // Draw, 8 to the right and 2 up, so the picture name and offsets must stay the same in both
    // places.
    if (Ui_IsOpaqueAt(bg, handler.MouseX - Left - 8, handler.MouseY - Top + 2, kKey)) handler.UnderMouse = this;
  }
  UpdateChildren(handler);
}

}  // namespace qel
