// The practice world's chat as the chat window shows it: the online list, the villagers' welcome
// and whisper, a player's public line heard by every player and answered, a private line to a
// villager answered in private, nearby speech to its receivers, the chatter and the notice once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "handlers/msg_rcv_ctrl.h"
#include "panels/chat_texts.h"
#include "panels/input_target_name.h"
#include "panels/stalk_form2.h"
#include "support/chat_log.h"
#include "support/headless_ui.h"
#include "support/practice_world.h"
#include "support/scoped_global.h"
#include "world/world_fixture.h"

namespace qel::test {
namespace practice_chat_test {

using namespace chat_text;

class PracticeChatTest : public ::testing::Test {
 protected:
  PracticeChatTest() {
    world.Join(1);
    world.Join(2);
    world.Step(1000);
    Deliver();
    world.Receive(1, std::string("\x07\x04", 2), 1000);
    world.Receive(2, std::string("\x07\x04", 2), 1000);
    Step(1000);
  }
  // Every message of the outbox: client 1's through the dispatcher, the others' counted.
  void Deliver() {
    for (auto& [client, m] : world.TakeOutbox()) {
      if (client == 1) rcv.Dispatch(m.code, m.payload);
      else if (m.code == 2) ++otherChat;
    }
  }
  void Step(std::uint32_t now) {
    world.Step(now);
    Deliver();
  }
  std::string Say(int client, const std::string& message, std::uint32_t now) {
    const std::string line = world.Receive(client, message, now);
    Deliver();
    return line;
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const ChatEntry& e : ChatLog(chat)) out.push_back(e.text);
    chat.ClearLog();
    return out;
  }

  HeadlessUi ui;
  WorldScope w;
  TB_InputTargetName targets;
  ScopedGlobal<TB_InputTargetName> targetsScope{g_InputTargetName, &targets};
  Tk_STalkForm2 chat;
  ScopedGlobal<Tk_STalkForm2> chatScope{g_STalkForm2, &chat};
  Tcs_MsgRcvCtrl rcv;
  PracticeWorld world;
  int otherChat = 0;
};

TEST_F(PracticeChatTest, VillagersWelcomeWhisperAnswerAndChatter) {
  const PracticeWorld::Villager& first = world.Villagers().front();
  const PracticeWorld::Villager& last = world.Villagers().back();
  // The online list names the villagers and both players.
  EXPECT_GE(w.players.FindPlayerById(first.number), 0);
  EXPECT_GE(w.players.FindPlayerById(PracticeWorld::PlayerNumber(2)), 0);
  const std::string me = world.FindPlayer(1)->name;
  Step(1000 + PracticeChat::kWhisperDelay);
  const auto greeting = Texts();
  ASSERT_EQ(greeting.size(), 2u);
  EXPECT_EQ(greeting[0].substr(0, std::string(kPublicPrefix).size() + first.name.size() + 1 + me.size()),
            std::string(kPublicPrefix) + first.name + ":" + me);
  EXPECT_EQ(greeting[1].substr(0, std::string(kPrivatePrefix).size() + last.name.size()),
            std::string(kPrivatePrefix) + last.name);
  EXPECT_EQ(targets.RecentNames, std::vector<std::string>{last.name});

  // A public line: every player hears it, a villager agrees a moment later.
  otherChat = 0;
  EXPECT_FALSE(Say(1, std::string("\x02\x07", 2) + "hello", 8000).empty());
  EXPECT_EQ(Texts(), std::vector<std::string>{std::string(kPublicPrefix) + me + ":hello"});
  EXPECT_EQ(otherChat, 1);
  Step(8000 + PracticeChat::kAnswerDelay);
  const auto answer = Texts();
  ASSERT_EQ(answer.size(), 1u);
  EXPECT_NE(answer[0].find("hello"), std::string::npos);

  // A private line to a villager comes back as sent, then the villager answers in private.
  std::string privateLine = std::string("\x02\x01", 2);
  for (int i = 0; i < 4; ++i) privateLine.push_back(static_cast<char>(first.number >> (8 * i)));
  Say(1, privateLine + "hi", 9000);
  Step(9000 + PracticeChat::kAnswerDelay);
  const auto whisper = Texts();
  ASSERT_EQ(whisper.size(), 2u);
  EXPECT_EQ(whisper[0], std::string(kPrivatePrefix) + me + "-->" + first.name + ":hi");
  EXPECT_EQ(whisper[1].substr(0, std::string(kPrivatePrefix).size() + first.name.size() + 1),
            std::string(kPrivatePrefix) + first.name + ":");

  // Nearby speech heard by a villager is answered in kind.
  std::string nearby = std::string("\x02\x02\x03", 3) + "yo!";
  for (int i = 0; i < 4; ++i) nearby.push_back(static_cast<char>(first.number >> (8 * i)));
  Say(1, nearby, 10000);
  Step(10000 + PracticeChat::kAnswerDelay);
  const auto speech = ChatLog(chat);
  chat.ClearLog();
  ASSERT_GE(speech.size(), 2u);  // the login's notice may come between
  EXPECT_EQ(speech[0].text, std::string(kWhisperPrefix) + me + ":yo!");
  const auto reply = std::find_if(speech.begin() + 1, speech.end(), [](const ChatEntry& e) { return e.kind == 7; });
  ASSERT_NE(reply, speech.end());
  EXPECT_EQ(reply->name, first.name);

  // The chatter comes by itself, again and again; the system notice (which also pops up in the
  // notice box) only once a login.
  int chatter = 0, notices = 0;
  auto count = [&] {
    for (const std::string& t : Texts()) {
      chatter += t.starts_with(kPublicPrefix);
      notices += t.starts_with(kSystemNotice);
    }
  };
  for (const ChatEntry& e : speech) notices += e.text.starts_with(kSystemNotice);
  Step(60000);
  count();
  EXPECT_GE(chatter, 1);
  EXPECT_EQ(notices, 1);
  for (std::uint32_t t = 70000; t <= 600000; t += 10000) Step(t);
  count();
  EXPECT_GE(chatter, 10);
  EXPECT_EQ(notices, 1);
}

}  // namespace practice_chat_test
}  // namespace qel::test
