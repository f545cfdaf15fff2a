#include "panels/affect_form.h"

#include <cmath>
#include <string>

#include "charset/cv_code.h"
#include "common/game_clock.h"
#include "net/msg_sender.h"
#include "pets/special_ride.h"
#include "ui/b_button.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/image.h"
#include "ui/scroll_button.h"
#include "ui/ui_draw.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/npc.h"
#include "world/role.h"
#include "world/sender_rules.h"
#include "world/suite.h"

namespace qel {
namespace {

struct EmoteEntry {
  int code;
  const char* name;
  const char* word;
};

// In creation order: expressions, mutual, sounds, actions, more actions.
constexpr EmoteEntry kEmoteTable[Tk_AffectForm::kEmotes] = {
    {1, "\xAE`\xB2\xDB", "shy"},  // 害羞
    {2, "\xAB\xA2\xAB\xA2\xA4j\xAF\xBA", "laugh"},  // 哈哈大笑
    {3, "\xB0\xAA\xBF\xB3", "happy"},  // 高興
    {4, "\xBF\xB3\xBE\xC4", "excited"},  // 興奮
    {5, "\xA7t\xB1\xA1\xAF\xDF\xAF\xDF", "love"},  // 含情脈脈
    {6, "\xB9\xC4\xAE\xA7", "sigh"},  // 嘆息
    {7, "\xB8\xB9\xB0\xDE\xA4j\xAD\xFA", "cry"},  // 號啕大哭
    {8, "\xAD\xFA\xAD\xFA\xB3\xDA\xB3\xDA", "weep"},  // 哭哭啼啼
    {51, "\xB9\xAA\xB4x", "applaud"},  // 鼓掌
    {52, "\xA6w\xBC\xA2", "console"},  // 安慰
    {53, "\xAE\xA5\xB3\xDF", "congra"},  // 恭喜
    {54, "\xA5\xB4\xA9\xDB\xA9I", "hi"},  // 打招呼
    {55, "\xB4\xA7\xA4\xE2\xB9" "D\xA7O", "bye"},  // 揮手道別
    {56, "\xBCx\xA8k\xA4\xCD", "bf"},  // 徵男友
    {57, "\xBCx\xA4k\xA4\xCD", "gf"},  // 徵女友
    {58, "\xA8" "D\xB1" "B", "propose"},  // 求婚
    {59, "\xB3\xE6\xAC" "D", "pk"},  // 單挑
    {60, "\xB9" "D\xBAp", "sorry"},  // 道歉
    {61, "\xA7N\xB3\xF5", "cold"},  // 冷場
    {101, "\xAFT\xC0z", "wolf"},  // 狼嚎
    {102, "\xB6\xC3\xB6\xC3\xA7p", "dog"},  // 亂亂吠
    {103, "\xBE\xC7\xBD\xDE\xA5s", "pig"},  // 學豬叫
    {104, "\xA5\xB4\xC2M\xC1n", "zzz"},  // 打鼾聲
    {151, "\xB8\xF5\xBBR", "dance"},  // 跳舞
    {152, "\xBF\xCB\xA7k", "kiss"},  // 親吻
    {153, "\xA7\xEC\xA7\xEC\xC0s", "massage"},  // 抓抓龍
    {154, "\xBD\xF0\xA7\xBE\xAA\xD1", "kick"},  // 踢屁股
    {155, "\xB9\xC3\xA6R", "vomit"},  // 嘔吐
    {156, "\xA6R\xA4@\xA4" "f\xB7\xF0", "spit"},  // 吐一口痰
    {157, "\xA9\xFC\xAD\xCB", "daze"},  // 昏倒
    {158, "\xACy\xA4" "f\xA4\xF4", "saliva"},  // 流口水
    {159, "\xB0\xC5\xA4M", "scissor"},  // 剪刀
    {160, "\xA5\xDB\xC0Y", "stone"},  // 石頭
    {161, "\xA5\xAC", "cloth"},  // 布
    {162, "\xA5\xB4\xA4H", "hit"},  // 打人
    {163, "\xC3@\xA5\xB4", "whip"},  // 鞭打
    {164, "\xAD\xB8\xA7k", "fkiss"},  // 飛吻
    {165, "\xB7P\xC1\xC2", "thx"},  // 感謝
    {166, "\xB4" "A\xB2\xB4", "leer"},  // 媚眼
    {167, "\xB0Q\xB9\xBD", "hate"},  // 討厭
    {168, "\xA7\xEA\xB0\xAD\xC1y", "trick"},  // 扮鬼臉
    {169, "\xB7n\xC0Y", "no"},  // 搖頭
    {170, "\xABy\xB9\xC2", "cough"},  // 咳嗽
    {171, "\xB9\xCA\xBCL", "unhappy"},  // 嘟嘴
    {172, "\xB8\xCB\xA6\xBA", "die"},  // 裝死
    {173, "\xBF\xDF\xA5s", "cat"},  // 貓叫
};

constexpr const char* kWordMark = "\xA1G/";  // ：/
constexpr int kEmoteCursor = 3;
constexpr int kThumbTop = 55;
constexpr int kThumbTravel = 137;

// The creation indexes of the groups in display order: expressions, actions, sounds, mutual, more.
constexpr std::pair<int, int> kDisplayGroups[] = {{0, 8}, {23, 30}, {19, 23}, {8, 19}, {30, 46}};

// Rounds half to even, as the panel's thumb arithmetic does.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

std::string PictureName(int code, int creationIndex) {
  std::string digits = std::to_string(code);
  while (digits.size() < 3) digits.insert(digits.begin(), '0');
  return (creationIndex < 30 ? "Ksbtn" : "ksbtn") + digits;
}

int FindPicture(int code, int creationIndex) {
  const std::string name = PictureName(code, creationIndex);
  if (creationIndex < 30 && Locale_IsSimplifiedChinese()) {
    const int id = Ui_FindPicId("c" + name);
    if (id != -1) return id;
  }
  return Ui_FindPicId(name);
}

}  // namespace

Tk_AffectForm::Tk_AffectForm() : Tk_SidePanelForm(280, 363, 17, "multiFunc1Form") {
  Tag = 1;
  CloseButton->SetBounds(212, 25, 16, 16);
  auto* title = new Twb_Image(this);
  if (Locale_GetKind() == 3) title->SetBounds(60, 4, 120, 25);
  else title->SetBounds(80, 4, 85, 25);
  title->SetPictureId(Ui_FindPicId("TagEmotion"));
  for (int i = 0; i < kEmotes; ++i) {
    const EmoteEntry& e = kEmoteTable[i];
    auto* b = new TB_Button(this);
    b->SetBounds(36 * (i % 5) + 25, 46, 32, 32);
    b->Value = e.code;
    b->Enabled = true;
    b->Draggable = 1;
    b->RightDrag = 1;
    b->DropMode = 1;
    b->ShowHint = true;
    b->SetHint(std::string(e.name) + kWordMark + e.word);
    b->SetPictureId(FindPicture(e.code, i));
    b->OnLeftDown = [this](int code) { BeginEmote(code); };
    b->OnDrop = [this](TB_Button* button, TObject* target) { OnEmoteDrop(button, target); };
    EmoteButtons[static_cast<std::size_t>(i)] = b;
  }
  Thumb = new Twb_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetBounds(204, kThumbTop, 13, 22);
  Thumb->SetMinPos(kThumbTop);
  Thumb->SetMaxPos(kThumbTop + kThumbTravel);
  Thumb->SetPictureId(Ui_FindPicId("scrollBtn"));
  Thumb->OnMove = [this] { OnThumbMoved(); };
  UpButton = new Twb_Button(this);
  UpButton->SetBounds(205, 43, 13, 13);
  UpButton->SetPictureId(Ui_FindPicId("BtnArrowUp"));
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = new Twb_Button(this);
  DownButton->SetBounds(205, 213, 13, 13);
  DownButton->SetPictureId(Ui_FindPicId("BtnArrowDn"));
  DownButton->OnClick = [this] { ScrollDown(); };
  TopRow = 0;
  SetTopRow(1);
  PlaceThumb();
}

int Tk_AffectForm::EmoteCodeAt(int creationIndex) {
  return creationIndex >= 0 && creationIndex < kEmotes ? kEmoteTable[creationIndex].code : -1;
}

TB_Button* Tk_AffectForm::EmoteButton(int creationIndex) const {
  return creationIndex >= 0 && creationIndex < kEmotes ? EmoteButtons[static_cast<std::size_t>(creationIndex)] : nullptr;
}

void Tk_AffectForm::SetTopRow(int row) {
  if (row < 1 || row > kRows) return;
  TopRow = row;
  const int first = 5 * (row - 1) + 1;
  int k = 0, shown = 0;
  for (const auto& [from, to] : kDisplayGroups) {
    for (int i = from; i < to; ++i) {
      ++k;
      TB_Button* b = EmoteButtons[static_cast<std::size_t>(i)];
      if (k < first || k > first + 24) {
        b->SetVisible(false);
        continue;
      }
      b->SetTop(36 * (shown / 5) + 46);
      b->SetVisible(true);
      ++shown;
    }
  }
}

void Tk_AffectForm::ScrollDown() {
  SetTopRow(TopRow + 1);
  PlaceThumb();
}

void Tk_AffectForm::ScrollUp() {
  SetTopRow(TopRow - 1);
  PlaceThumb();
}

// Placed directly: the thumb's own move would read the row back through OnThumbMoved.
void Tk_AffectForm::PlaceThumb() { Thumb->Top = kThumbTop + RoundEven((TopRow - 1) * kThumbTravel / 10.0); }

void Tk_AffectForm::OnThumbMoved() {
  const int row = RoundEven(10.0 * (Thumb->Top - kThumbTop) / kThumbTravel);
  if (row != TopRow) SetTopRow(row);
}

void Tk_AffectForm::DoMouseWheelDown(int, Twb_Point, bool& handled) {
  ScrollDown();
  handled = true;
}

void Tk_AffectForm::DoMouseWheelUp(int, Twb_Point, bool& handled) {
  ScrollUp();
  handled = true;
}

void Tk_AffectForm::BeginEmote(int emote) {
  EmoteCode = emote;
  if (g_Cursor) {
    g_Cursor->SetShape(kEmoteCursor);
    g_Cursor->BeginTargeting([](TObject* target) {
      if (g_AffectForm) g_AffectForm->SendEmote(target);
    });
  }
  HudPanels_Switch(9);
}

void Tk_AffectForm::SendEmote(TObject* target) {
  if (g_Cursor) g_Cursor->SetShape(0);
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  // An emote still playing on the own figure holds the next one back for six times its length.
  if (own && own->EmotionOn == 1 && GameClock::Now() - own->EmotionStart < 6u * own->EmotionFrameMs) return;
  int kind = 1;
  std::int64_t number = 0;
  if (const auto* man = dynamic_cast<const Tcs_Man*>(target)) {
    number = man->CharId;
  } else if (dynamic_cast<const Tcs_Role*>(target)) {
    number = g_Role ? g_Role->CharNo : 0;
  } else if (const auto* npc = dynamic_cast<const Tcs_Npc*>(target)) {
    kind = 2;
    number = npc->Key;
  } else if (const auto* follower = dynamic_cast<const Tcs_Suite*>(target)) {
    kind = 3;
    number = follower->Code;
  } else if (const auto* steed = dynamic_cast<const Tmo_SpecialRide*>(target)) {
    kind = 4;
    number = steed->Owner ? steed->Owner->CharId : 0;
  }
  if (EmoteCode < 0 || EmoteCode >= 256 || number < 0) return;
  if (g_MsgSender) g_MsgSender->SendEmote(EmoteCode, kind, number, sender::NearbyMen());
}

void Tk_AffectForm::OnEmoteDrop(TB_Button* button, TObject* target) {
  if (button) SidePanel_DropCommand(button->Value, button, target, true);
}

}  // namespace qel
