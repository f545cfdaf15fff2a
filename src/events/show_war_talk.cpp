/*
 * Keeps a list of timed speech balloons and paints them into the work picture. Say adds or
 * refreshes a record by speaker key; Draw removes expired records and paints the rest, so a
 * balloon's time only takes effect when Draw runs. Say and Remove keep Count equal to the list's
 * size.
 */
#include "events/show_war_talk.h"

#include <algorithm>

#include "common/game_clock.h"
#include "world/npc_readers.h"
#include "world/overlay_draw.h"

namespace qel {

namespace {

// The balloon pictures in stored order.
constexpr const char* kBalloonPics[] = {"babo01_3", "babo02_3", "babo04", "babo01_2", "babo02_2"};
// Indexes PicIds, so the order must match kBalloonPics.
enum BalloonPic { kBrightBody, kBrightTail, kFaceFrame, kPlainBody, kPlainTail };
constexpr int kBodyWidth = 200, kBodyHeight = 90;

}  // namespace

// Up to 20 bytes count as 2 lines, 21 to 40 as 3 and 41 to 60 as 4, giving half-heights 24, 32 and
// 40. Widths of 16, 18 and 20 give half-widths 84, 92 and 100, which is half the body picture.
TWarTalkSize WarTalk_SizeOf(std::size_t n) {
  const int lines = n <= 20 ? 2 : 1 + static_cast<int>((n + 19) / 20);
  const int w = std::max(16, static_cast<int>(std::min<std::size_t>(n, 20)));
  // Half of w rounded to the nearest whole number, halves to the even one.
  int r = w / 2;
  // 17 stays at 8, while 19 goes from 9 to 10.
  if (w % 2 != 0 && r % 2 != 0) ++r;
  TWarTalkSize size;
  size.HalfWidth = 100 - 8 * (10 - r);
  size.HalfHeight = 40 - (4 - lines) * 8;
  size.Shift = lines <= 3 ? 1 : 0;
  return size;
}

Tk_ShowWarTalk::Tk_ShowWarTalk() {
  for (std::size_t i = 0; i < PicIds.size(); ++i) PicIds[i] = Ui_FindPicId(kBalloonPics[i]);
}

int Tk_ShowWarTalk::FindSpeaker(std::uint32_t key) const {
  for (std::size_t i = 0; i < Balloons.size(); ++i)
    if (Balloons[i].Key == key) return static_cast<int>(i);
  return -1;
}

void Tk_ShowWarTalk::Say(std::int32_t x, std::int32_t y, std::uint32_t key, const std::array<std::uint8_t, 8>& face,
                         const std::string& name, const std::string& text, std::uint32_t duration, std::uint8_t kind) {
  int i = FindSpeaker(key);
  if (i < 0) {
    // The count is a byte: beyond 255 speakers the oldest balloon gives way.
    if (Balloons.size() >= kMaxRecords) Remove(0);
    Balloons.emplace_back();
    i = static_cast<int>(Balloons.size()) - 1;
  }
  // Taken only after the list has stopped changing, since removal and growth can move records. A
  // known speaker's record is overwritten in place and keeps its drawing order.
  TWarTalkRec& rec = Balloons[static_cast<std::size_t>(i)];
  rec.Kind = kind;
  rec.X = x;
  rec.Y = y;
  rec.Face = face;
  rec.Key = key;
  rec.Name = name.substr(0, kNameBytes);
  rec.Text = text.substr(0, kTextBytes);
  rec.Start = GameClock::Now();
  rec.Duration = duration;
  Count = static_cast<std::uint8_t>(Balloons.size());
}

void Tk_ShowWarTalk::Remove(int index) {
  if (index < 0 || index >= static_cast<int>(Balloons.size())) return;
  Balloons.erase(Balloons.begin() + index);
  Count = static_cast<std::uint8_t>(Balloons.size());
}

void Tk_ShowWarTalk::Draw() {
  const std::uint32_t now = GameClock::Now();
  for (int i = 0; i < static_cast<int>(Balloons.size());) {
    const TWarTalkRec& rec = Balloons[static_cast<std::size_t>(i)];
    // Unsigned subtraction stays right when the clock wraps: start 0xFFFFFFF0 and now 0x10 give
    // 32. After a removal the next record slides into index i, so i must not advance.
    if (now - rec.Start >= rec.Duration) {
      Remove(i);
      continue;
    }
    DrawBalloon(rec);
    ++i;
  }
}

void Tk_ShowWarTalk::DrawBalloon(const TWarTalkRec& rec) {
  Twb_CachePicDB* cache = CachePicDB();
  if (!cache || !WorkPic) return;
  const TWarTalkSize size = WarTalk_SizeOf(rec.Text.size());
  const int w = size.HalfWidth, h = size.HalfHeight, s = size.Shift;
  const int x0 = rec.X + 50, y0 = rec.Y - 118;
  const bool bright = rec.Kind == 1;
  const int body = PicIds[bright ? kBrightBody : kPlainBody];
  const int tail = PicIds[bright ? kBrightTail : kPlainTail];
  TextColour = bright ? kBrightColour : kPlainColour;
  auto part = [&](int id, int x, int y, const TRect& source) {
    if (id >= 0) cache->DrawPicRectToPic(id, *WorkPic, x, y, source, true, kOverlayKey, bright);
  };
  if (PicIds[kFaceFrame] >= 0) cache->DrawPicToPic(PicIds[kFaceFrame], *WorkPic, x0 - 88, y0 + 4, true, kOverlayKey);
  if (rec.Kind <= 1)
    DrawCharacterLayersToPic(x0 - 81, y0 + 12, rec.Face, 0, *WorkPic);
  else
    NpcTable_DrawFaceToPic(x0 - 81, y0 + 12, static_cast<std::int32_t>(rec.Key), *WorkPic);
  // The four quarters are cut from the picture's corners, leaving out its middle so the edges
  // survive: with w = 84, the columns used are 0 to 84 and 116 to 200.
  part(body, x0 - s, y0, Rect(0, 0, w, h));
  part(body, x0 + w - s, y0, Rect(kBodyWidth - w, 0, kBodyWidth, h));
  part(body, x0 - s, y0 + h, Rect(0, kBodyHeight - h, w, kBodyHeight));
  part(body, x0 + w - s, y0 + h, Rect(kBodyWidth - w, kBodyHeight - h, kBodyWidth, kBodyHeight));
  part(tail, x0 - 13, y0 + h - 9, Rect(0, 0, 13, 22));
  OverlayText(x0 + 18, y0 + 5, TextColour, SecondColour, 160, 17, rec.Name + ":");
  OverlayText(x0 + 18, y0 + 25, TextColour, SecondColour, 160, 17, rec.Text);
}

}  // namespace qel
