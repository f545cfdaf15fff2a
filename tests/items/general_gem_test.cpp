// The general's treasure: which gems a socket takes on the client, the requests, the server's
// socket state through code 74, and the troop gem question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "gameui/item_image.h"
#include "handlers/msg_rcv_ctrl.h"
#include "items/general_gem_form.h"
#include "net/net_message.h"
#include "panels/running_form.h"
#include "support/bag_window_scope.h"
#include "support/item_table.h"
#include "support/scoped_global.h"
#include "ui/short_msg_form.h"
#include "world/man_own.h"
#include "world/world_fixture.h"

namespace qel::general_gem_test {
namespace {

// The prompts are written as byte escapes, so the comparisons hold whatever encoding this source
// is read in.
constexpr const char* kNotGeneralGem = "\xA6\xB9\xAA\xAB\xAB\x7E\xA4\xA3\xAC\x4F\xAA\x5A\xB1\x4E\xC4\x5F\xAA\xAB";
constexpr const char* kSameGem = "\xA4\xA3\xAF\xE0\xA6\x41\xA9\xF1\xA4\x4A\xA6\x50\xBC\xCB\xAA\xBA\xC4\x5F\xA5\xDB";
constexpr const char* kSameProperty =
    "\xA4\xA3\xAF\xE0\xA6\x41\xA9\xF1\xA4\x4A\xAC\xDB\xA6\x50\xAF\x53\xA9\xCA\xAA\xBA\xC4\x5F\xA5\xDB";
constexpr const char* kGemSet = "\xB8\xCB\xB3\xC6\xA6\xA8\xA5\x5C";  // 裝備成功
constexpr const char* kGemRefused =
    "\xB5\x4C\xAA\x6B\xB8\xCB\xB3\xC6\xA6\x50\xBC\xCB\xC4\xDD\xA9\xCA\xAA\xBA\xC4\x5F\xA5\xDB";
// The number needs two bytes: 500 is 0x01F4, so the recruitment message below carries F4 and then
// 01. A number below 256 would not show a lost high byte.
constexpr std::uint32_t kOwnNumber = 500;

// Stands in for the notice window and keeps each notice as text, "@" and duration, so one string
// comparison checks both. The third argument is ignored.
class RecordingNotices : public TShortMsgForm {
 public:
  void ShowMessage(const std::string& text, int durationMs, bool) override {
    shown.push_back(text + "@" + std::to_string(durationMs));
  }
  std::vector<std::string> shown;
};

// A socket-state message of code 74 sub-code 19 kind 1 (result 1) for one socket.
std::string SocketSet(int socket, std::uint16_t id) {
  // The id goes low byte first: 54801 is 0xD611 and is sent as 11 D6. Sockets count from 1 here.
  // The braces build the string from single bytes, so the closing zero stays part of the message.
  return {19, 1, 1, static_cast<char>(socket), static_cast<char>(id & 0xFF), static_cast<char>(id >> 8), 3, 5, 0};
}

// The bases are constructed before the members, so the bag world is already there when the form
// and the scopes below are built.
class GeneralGems : public ::testing::Test, public test::BagWindowScope {
 public:
  GeneralGems() {
    w.role.BagCapacity = 20;
    w.role.CharNo = kOwnNumber;
    items.Add(0);
    // Add returns the new record, which lets the stack mode be set in the same statement. These
    // ids are of kind 47; item 1001 below is of kind 5, which is what gets it refused as no
    // general's gem.
    for (std::uint16_t id = 54801; id <= 54834; ++id) items.Add(id, 47).stackMode = 0;
    items.Add(1001, 5).stackMode = 0;
    g_MenuHandler->AddForm(&form);
  }
  // The handler holds a pointer to the form, so it is taken out here, before the members are
  // destroyed.
  ~GeneralGems() override { g_MenuHandler->RemoveForm(&form); }
  // Puts one piece in the bag and returns its view index. This relies on the refreshed view
  // listing the new piece last, so call it right after the bag is in its wanted state.
  int Carry(std::uint16_t id) {
    w.role.AddItems(id, 3, 5, 0, 1);
    own.RefreshEquipment();
    return own.ViewCount() - 1;
  }
  // Sets a socket by way of the dispatcher, as a server message would, and drops the notice this
  // raises so that it does not mix with later checks.
  void Set(int socket, std::uint16_t id) {
    rcv.Dispatch(74, SocketSet(socket, id));
    notices.shown.clear();
  }

  RecordingNotices notices;
  // Each scope is declared after the object it points to. Members are destroyed in reverse order,
  // so the scope ends while its object still exists.
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notices};
  Tok_Gem_GeneralForm form;
  test::ScopedGlobal<Tok_Gem_GeneralForm> formScope{g_GemGeneralForm, &form};
  Tcs_MsgRcvCtrl rcv;
};

TEST_F(GeneralGems, SocketsRefuseRepeatsAndSharedPropertiesAndSendTheRest) {
  // Server sockets count from 1 and tags from 0, so {2, 54803} fills the socket of tag 1. A gem
  // already in the target socket blocks only its own id: 54802 may replace 54801 there, though the
  // two share a property. Tag 2 is not compared with the others, so 54801 is sent even with 54801
  // in socket 1.
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::uint16_t>> sockets;  // what the server has set
    int tag;
    std::uint16_t gem;
    const char* refusal;  // "" sent
  } cases[] = {
      {"not a general's gem", {}, 0, 1001, kNotGeneralGem},
      {"an empty treasure", {}, 0, 54801, ""},
      {"property shared with socket 2", {{2, 54803}}, 0, 54801, kSameProperty},
      {"property shared with socket 3", {{3, 54803}}, 1, 54801, kSameProperty},
      {"the same gem again", {{1, 54801}}, 0, 54801, kSameGem},
      {"another gem of the property replaces it", {{1, 54801}}, 0, 54802, ""},
      {"socket 3 leaves it to the server", {{1, 54801}, {2, 54802}}, 2, 54801, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.role.ClearBag();
    prompt.Lines.clear();
    std::string none;
    // One form serves every case, so the sockets are reset first; a gem left from the case before
    // would decide this one.
    form.SetGems(3, 0, none);
    for (auto [socket, id] : c.sockets) Set(socket, id);
    const int view = Carry(c.gem);
    form.OpenForPlayer(1, kOwnNumber);
    form.PutItem(c.tag, view);
    EXPECT_EQ(LastPrompt(), c.refusal);
    // Taking the requests also empties the capture, so the next case counts only its own.
    const std::vector<std::string> sent = w.link.Take();
    if (*c.refusal) {
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      // The socket is sent as tag + 1, and the 3, 5 and 0 are the values Carry gave the piece.
      EXPECT_EQ(sent[0], TNetMessage(72, 11, 1).Byte(c.tag + 1).Word(c.gem).Byte(3).Byte(5).Byte(0).Bytes());
    }
    form.Close();
  }
}

TEST_F(GeneralGems, ServerStateFillsTheSocketsWhetherOpenOrNot) {
  EXPECT_FALSE(form.Visible);
  // Socket 3 of the message lands in index 2, and the form takes it while closed.
  rcv.Dispatch(74, SocketSet(3, 54806));
  EXPECT_EQ(notices.shown, std::vector<std::string>{std::string(kGemSet) + "@0"});
  EXPECT_TRUE(GeneralGem_HasTroopGem());
  EXPECT_EQ(form.GemPictures[2]->ItemId, 54806u);
  EXPECT_EQ(form.GemInfo.Gems[2].Property, 2);

  rcv.Dispatch(74, {19, 1, 2});
  EXPECT_EQ(notices.shown.back(), std::string(kGemRefused) + "@0");

  // Kind 2 carries all three sockets at five bytes each, with the id first. The five zero bytes in
  // the middle leave socket 2 empty, and 54802 in socket 3 replaces 54806, which ends the troop
  // gem.
  rcv.Dispatch(74, {19, 2, '\x11', '\xD6', 1, 1, 0, 0, 0, 0, 0, 0, '\x12', '\xD6', 2, 2, 0});
  EXPECT_EQ(form.GemInfo.Gems[0].ItemId, 54801);
  EXPECT_EQ(form.GemInfo.Gems[1].ItemId, 0);
  EXPECT_EQ(form.GemInfo.Gems[2].ItemId, 54802);
  EXPECT_FALSE(form.HasTroopGem());

  // Another player's recruitment leaves the sockets; the own number empties them.
  rcv.Dispatch(74, {11, 7, 0, 0, 0, 1, 0});
  EXPECT_EQ(form.GemInfo.Gems[0].ItemId, 54801);
  rcv.Dispatch(74, {11, static_cast<char>(kOwnNumber & 0xFF), static_cast<char>(kOwnNumber >> 8), 0, 0});
  for (const TGeneralGemEntry& g : form.GemInfo.Gems) EXPECT_EQ(g.ItemId, 0);

  // There are three sockets, so number 4 is refused with an exception instead of being written
  // past the array.
  EXPECT_THROW(rcv.Dispatch(74, SocketSet(4, 54801)), RangeError);
}

TEST_F(GeneralGems, OpensOnceForTheOwnGeneralAndMapEntryClosesIt) {
  form.OpenForPlayer(1, kOwnNumber);
  EXPECT_TRUE(form.Visible);
  form.OpenForPlayer(1, 9);  // a role is set
  EXPECT_EQ(form.GemInfo.Man.Number, static_cast<std::int32_t>(kOwnNumber));
  Set(1, 54801);
  form.CloseOnMapEntry();
  EXPECT_FALSE(form.Visible);
  EXPECT_EQ(form.GemInfo.Man.Role, 0);
  EXPECT_EQ(form.GemInfo.Gems[0].ItemId, 54801);  // the sockets stay
}

}  // namespace
}  // namespace qel::general_gem_test
