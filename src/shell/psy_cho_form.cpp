/*
 * Runs a question window whose answers lead through a fixed graph to a personality number.
 * LoadNode copies a node's question, answers and targets into the form; DoLeftButtonDown finds the
 * clicked answer and either loads its target or, from node 9 on, hands the number to g_NewRoleForm
 * and sends the creation request. A run takes four answers: node 1, one of 2..4, one of 5..8, one
 * of 9..13. Drawing, hovering and clicking share AnswerRect, so the lit line is the one a press
 * takes.
 */
#include "shell/psy_cho_form.h"

#include <exception>

#include "common/game_random.h"
#include "media/custom_dx_draw.h"
#include "render/mainrole.h"
#include "shell/new_role_form.h"
#include "shell/shared_ui.h"
#include "shell/small_text.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"
#include "world/npc_readers.h"

namespace qel {

namespace {

// Node n has its question at index n - 1. Literals are split where a hex escape is followed by a
// letter such as C or D, since the compiler would otherwise read that letter as part of the
// escape.
constexpr std::string_view kPsyQuestions[13] = {
    "\xA4U\xA6" "C\xA7g\xA5" "D\xA7" "A\xB3\xCC\xAAY\xBD\xE0\xBD\xD6?",  // 下列君主你最欣賞誰?
    "\xA6p\xAAG\xA7" "A\xACO\xA7g\xA5" "D\xA1" "A\xB3\xCC\xB7Q\xC5\xA5\xBD\xD6\xAA\xBA\xAB\xD8\xA8\xA5?",  // 如果你是君主，最想聽誰的建言?
    "\xA7" "A\xC4\xB1\xB1o\xC3\xF6\xA6\xD0\xA4\xA7\xA4k\xC3\xF6\xBB\xC8\xAB\xCC\xACO\xAB\xE7\xBC\xCB\xAA\xBA\xA4H?",  // 你覺得關羽之女關銀屏是怎樣的人?
    "\xA7" "d\xB0\xEA\xAA\xBA\xA4H\xAA\xAB\xA4\xA4\xA1" "A\xA7" "A\xB3\xCC\xAAY\xBD\xE0\xBD\xD6?",  // 吳國的人物中，你最欣賞誰?
    "\xA6" "b\xBE\xD4\xB3\xF5\xA4W\xA4U\xA6" "C\xBF\xEF\xB6\xB5\xA7" "A\xB3\xDF\xC5w",  // 在戰場上下列選項你喜歡
    "\xA6" "b\xBD\xCD\xA7P\xAE\xE0\xA4W\xB3Q\xB0\xDD\xA8\xEC\xA9\xB3\xB5P\xAE\xC9",  // 在談判桌上被問到底牌時
    "\xA6" "b\xB7h\xAA" "F\xA6\xE8\xAE\xC9\xA7" "A\xB2\xDF\xBA" "D",  // 在搬東西時你習慣
    "\xA6" "b\xAE" "a\xA5\xB4\xB9q\xB0\xCA\xAE\xC9\xA7" "A\xB3\xDF\xC5w",  // 在家打電動時你喜歡
    "\xB7|\xB9\xEF\xA4p\xA8\xC6\xADp\xB8\xFB\xB6\xDC?",  // 會對小事計較嗎?
    "\xA7" "A\xA6\xB3\xA8M\xC2_\xA4O\xB6\xDC?",  // 你有決斷力嗎?
    "\xA7" "A\xB0Q\xB9\xBD\xB3\xC2\xB7\xD0\xBBP\xAA\xC8\xAF\xC9",  // 你討厭麻煩與糾紛
    "\xB9\xEF\xA4\xA3\xA4\xBD\xAA\xBA\xA8\xC6\xBC\xAB\xAB\xE3\xB6\xDC?",  // 對不公的事憤怒嗎?
    "\xA7" "A\xB7|\xA4j\xB8q\xB7\xC0\xBF\xCB\xB6\xDC?",  // 你會大義滅親嗎?
};
// Answers of nodes 1..9 (nodes 10..13 show those of node 9); empty slots are skipped.
constexpr std::string_view kPsyAnswers[9][4] = {
    {
        "\xB1\xE4\xBE\xDE",  // 曹操
        "\xBC" "B\xB3\xC6",  // 劉備
        "\xAE]\xC5v",  // 孫權
    },
    {
        "\xB3\xA2\xB9\xC5",  // 郭嘉
        "\xAF\xFB\xD1{",  // 荀彧
        "\xBD\xD1\xB8\xAF\xABG",  // 諸葛亮
        "\xBE|\xB5\xC2",  // 魯肅
    },
    {
        "\xB7\xC5\xACX\xB0\xFB\xAC\xF9",  // 溫柔婉約
        "\xA4y\xB9\xF6\xAD^\xB6\xAF",  // 巾幗英雄
        "\xA4\xD5\xAAZ\xA6\xB3\xA4O",  // 孔武有力
        "\xBB\xA8\xC1\xDA\xB6}\xAE\xD4",  // 豪邁開朗
    },
    {
        "\xA9P\xB7\xEC",  // 周瑜
        "\xB3\xB0\xBB\xB9",  // 陸遜
        "\xA7" "f\xBBX",  // 呂蒙
        "\xA5\xCC\xB9\xE7",  // 甘寧
    },
    {
        "\xB8\xCB\xA6\xBA",  // 裝死
        "\xC0H\xABK\xA5\xB4\xA4@\xA5\xB4",  // 隨便打一打
        "\xB9\xB3\xBB\xAF\xB6\xB3\xA4@\xBC\xCB\xABi\xB2r",  // 像趙雲一樣勇猛
    },
    {
        "\xB3\xDC\xA4@\xA4" "f\xA4\xF4",  // 喝一口水
        "\xB7\xAB\xA4@\xA4U",  // 楞一下
        "\xAF\xBA\xA4@\xA4U",  // 笑一下
    },
    {
        "\xAC\xDD\xA8\xEC\xA4\xB0\xBB\xF2\xAE\xB3\xA4\xB0\xBB\xF2",  // 看到什麼拿什麼
        "\xBF\xEF\xAD\xAB\xAA\xBA\xAE\xB3",  // 選重的拿
        "\xA5\xFD\xBAN\xAC\xDD\xAC\xDD\xA6" "A\xA8M\xA9w\xB7h\xA8\xBA\xAD\xD3",  // 先摸看看再決定搬那個
    },
    {
        "\xB3\xDC\xAF\xF9\xC3\xFE\xB6\xBC\xAE\xC6",  // 喝茶類飲料
        "\xB3\xDC\xA9@\xB0\xD8",  // 喝咖啡
        "\xB3\xDC\xA5\xD5\xB6}\xA4\xF4",  // 喝白開水
    },
    {
        "\xACO",  // 是
        "\xA7_",  // 否
    },
};
// The next node (nodes 1..8) or the result (nodes 9..13) of each answer; 0 = no answer.
constexpr std::uint8_t kPsyNext[13][4] = {
    {2, 3, 4, 0}, {5, 7, 6, 8}, {5, 6, 7, 8}, {6, 5, 7, 8}, {11, 10, 9, 0}, {12, 11, 13, 0}, {12, 13, 10, 0},
    {9, 10, 11, 0}, {1, 2, 0, 0}, {2, 3, 0, 0}, {4, 3, 0, 0}, {5, 4, 0, 0}, {1, 5, 0, 0},
};

}  // namespace

// Reset runs here too, so the form holds a valid node and guide before Start is first called.
Tcs_PsyChoForm::Tcs_PsyChoForm() {
  Enabled = true;
  Left = 150;
  Top = 100;
  SetWidth(484);
  SetHeight(330);
  backPic_ = Ui_FindPicId("twotkf");
  Reset();
}

Tcs_PsyChoForm::~Tcs_PsyChoForm() {
  // Clears the global just when it still points here, so destroying an old form does not
  // unregister a newer one.
  if (g_PsyChoForm == this) g_PsyChoForm = nullptr;
}

void Tcs_PsyChoForm::Reset() {
  LoadNode(1);
  // Draws a new guide figure for each run; the bound matches the six entries of kGuides.
  GuideChoice = static_cast<int>(GameRandom::Below(6));
  GuideAction = 3;
  GuideFrame = 0;
  GuideFrameCount = 0;
}

void Tcs_PsyChoForm::LoadNode(int node) {
  // A number outside 1..13 leaves the current node in place.
  if (node < 1 || node > 13) return;
  Node = static_cast<std::uint8_t>(node);
  Question = std::string(kPsyQuestions[node - 1]);
  Answers.clear();
  // Answers and NextValues are matched by index. That holds because both tables keep their unused
  // places at the end of a row and have equally many used ones: node 5 has three answers and the
  // targets 11, 10, 9.
  for (std::string_view answer : kPsyAnswers[node <= 9 ? node - 1 : 8])
    if (!answer.empty()) Answers.emplace_back(answer);
  NextValues.clear();
  for (std::uint8_t next : kPsyNext[node - 1])
    if (next != 0) NextValues.push_back(std::to_string(next));
}

void Tcs_PsyChoForm::Start() {
  Reset();
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
}

void Tcs_PsyChoForm::Close() {
  if (!g_MenuHandler) return;
  g_MenuHandler->SetModal(false, this);
  g_MenuHandler->QueueHide(this);
}

// Counts 8 pixels per byte, so a two-byte Chinese character takes 16. The first answer of node 1
// is "1." plus two characters, 6 bytes or 48 pixels; at Left 150 and Top 100 the rectangle runs
// from (294, 278) to (342, 296).
Twb_Rect Tcs_PsyChoForm::AnswerRect(std::size_t i) const {
  const std::string shown = std::to_string(i + 1) + "." + (i < Answers.size() ? Answers[i] : std::string());
  const int top = Top + 178 + 18 * static_cast<int>(i);
  return {Left + 144, top, Left + 144 + 8 * static_cast<int>(shown.size()), top + 18};
}

void Tcs_PsyChoForm::DoLeftButtonDown(int, int x, int y) {
  for (std::size_t i = 0; i < Answers.size() && i < NextValues.size(); ++i) {
    if (!AnswerRect(i).Contains(x, y)) continue;
    // The same number means a node up to node 8 and a personality after it. Answering 1, 2, 2, 1
    // goes through nodes 1, 2, 7 and 13 and ends with personality 1.
    const int next = std::stoi(NextValues[i]);
    if (Node <= 8) {
      // LoadNode rebuilds the lists this loop runs over, so the method returns straight after it;
      // going on could also test the same press against the new answers.
      LoadNode(next);
      return;
    }
    // Both values are stored before SendCreate is called below, so the form already holds the
    // result when it builds the request.
    if (g_NewRoleForm) {
      g_NewRoleForm->TestDone = 1;
      g_NewRoleForm->Personality = static_cast<std::uint8_t>(next);
    }
    SharedPicIds_Load();
    Close();
    if (g_NewRoleForm) g_NewRoleForm->SendCreate(4616);
    return;
  }
}

void Tcs_PsyChoForm::Draw() {
  Ui_DrawPic(backPic_, Left + 8, Top - 2, true, 31);
  if (g_NewRoleForm) DrawCharacterLayers(Left + 41, Top + 200, g_NewRoleForm->Looks, 0);
  if (g_Mainrole && g_DXDraw) {
    // The modulo keeps the index inside the table whatever GuideChoice holds, as the field is
    // public.
    const auto& guide = kGuides[static_cast<std::size_t>(GuideChoice) % kGuides.size()];
    try {
      g_Mainrole->DrawSpriteToSurface(Left + 75, Top + 118, this, guide[0], GuideAction, guide[1], GuideFrame,
                                      GuideFrameCount, g_DXDraw->Surface(), TRect{}, 0, 0, 0);
    } catch (const std::exception&) {
      // A figure that cannot be drawn leaves the questions standing.
    }
  }
}

void Tcs_PsyChoForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  // The background goes first; drawn after the texts it would cover them. A hidden form has
  // returned by now and does not claim the mouse either.
  Draw();
  Shell_SmallText(Left + 150, Top + 27, 0xFFFF, Question);
  for (std::size_t i = 0; i < Answers.size(); ++i) {
    const Twb_Rect r = AnswerRect(i);
    const bool hovered = r.Contains(handler.MouseX, handler.MouseY);
    Shell_SmallText(r.left, r.top, hovered ? 0xFFE0 : 0xFFFF, std::to_string(i + 1) + "." + Answers[i]);
  }
  if (MouseInside(handler)) handler.UnderMouse = this;
}

}  // namespace qel
