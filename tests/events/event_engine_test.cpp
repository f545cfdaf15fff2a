// The event engine: condition rows against the own character, the trigger and scene tests of a
// run, a step the server confirms (its report's bytes, the busy gate, the answers), and the talk
// window's dialogue: its pages, mark-up and the routing of its choices.
#include <gtest/gtest.h>

#include <limits>
#include <span>
#include <string>
#include <utility>

#include "events/ask_question_form.h"
#include "events/event_hooks.h"
#include "events/event_manager.h"
#include "events/event_rows.h"
#include "events/event_text_values.h"
#include "events/npc_talk_form.h"
#include "common/game_clock.h"
#include "gamebase/game_calendar.h"
#include "gamebase/text_tables.h"
#include "handlers/msg_rcv_ctrl.h"
#include "nation/country_form.h"
#include "nation/list_board_form.h"
#include "net/msg_sender.h"
#include "net/net_frame.h"
#include "panels/new_hand.h"
#include "panels/running_form.h"
#include "ui/menu_handler.h"
#include "shell/scene_ctrl.h"
#include "support/event_writers.h"
#include "support/headless.h"
#include "support/link_capture.h"
#include "support/scoped_global.h"
#include "world/npc.h"
#include "world/npc_manager.h"
#include "world/role.h"
#include "world/world_texts.h"

#include "event_reports.h"

namespace qel {
namespace {

using test::EventArchiveWriter;
using test::EventRowSpec;
using test::EventTextBook;
using test::ScopedGlobal;
using test::ScriptRowSpec;

constexpr std::uint16_t kMap = 140;
constexpr std::int32_t kTalkId = 200;

ScriptRowSpec Act(std::int32_t id, std::uint8_t key, std::int32_t code, std::initializer_list<std::pair<int, std::int32_t>> ops,
                  std::uint8_t kind = 2) {
  ScriptRowSpec r{.eventId = id, .stepKey = key, .rowKind = kind, .code = code};
  for (auto [n, v] : ops) r.p[static_cast<std::size_t>(n - 1)] = v;
  return r;
}

class EventEngineTest : public ::testing::Test {
 protected:
  EventEngineTest() {
    link.commute().ApplyKeyBlock(std::string("\x05\x09\x0b\x03\x11\x07\x02\x0d\x13\x17", 10));
    role.MapNo = kMap;
    role.CharNo = 5000;
    role.Name = "Hero";
  }
  ~EventEngineTest() override { Evt_Tables() = {}; }

  // The events of the tests: 0 a gate, 1 an NPC talk with a choice leading to a step the server
  // confirms, 2 a walk-in area, 3 disabled (scene 97), 4 a talk on another map, 5 a kind-1 talk.
  void LoadTalkArchive() {
    texts.Dialogue({{2, "Well met, [[traveller]]."}, {2, "Will you help?"}, {1, "Gladly~^Not now~^"}});
    confirmed = texts.Text("Thank you!");
    refused = texts.Text("Too bad.");
    goodbye = texts.Text("Farewell.");
    const std::vector<EventRowSpec> rows{
        {.id = 100, .kind = 1, .subKind = 1, .scene = 98, .firstStep = 1, .stepCount = 1},
        {.id = kTalkId, .kind = 2, .subKind = 2, .scene = 98, .firstStep = 2, .stepCount = 4},
        {.id = 300, .kind = 1, .subKind = 17, .scene = 98, .firstStep = 1, .stepCount = 1},
        {.id = 400, .kind = 2, .subKind = 2, .scene = 97, .firstStep = 1, .stepCount = 1},
        {.id = 500, .kind = 2, .subKind = 2, .scene = 555, .firstStep = 1, .stepCount = 1},
        {.id = 600, .kind = 1, .subKind = 4, .scene = kMap, .firstStep = 1, .stepCount = 1}};
    std::vector<ScriptRowSpec> script;
    for (std::int32_t id : {100, 300, 400, 500, 600}) script.push_back(Act(id, 1, 50, {}));
    script.push_back(Act(kTalkId, 1, 10, {{1, 1}, {2, 5}, {3, 6}}));
    script.push_back(Act(kTalkId, 5, 50, {}));
    script.push_back(Act(kTalkId, 5, 3, {{1, 9}}));
    script.push_back(Act(kTalkId, 5, 42, {{1, refused}}, 3));
    script.push_back(Act(kTalkId, 6, 42, {{1, goodbye}}));
    script.push_back(Act(kTalkId, 9, 42, {{1, confirmed}}));
    test::NpcRowSpec villager;
    villager.name = "Ahfu";
    villager.fields[2] = 20202;
    env.install.Write("dat/evt2.mrg", EventArchiveWriter()
                                          .Add("ok_k2", test::EventRowBytes(rows))
                                          .Add("ok_k3", test::EventStepBytes({{.key = 1},
                                                                              {.key = 1},
                                                                              {.code = 222, .key = 5},
                                                                              {.code = 222, .key = 6},
                                                                              {.code = 222, .key = 9}}))
                                          .AddTexts(texts)
                                          .Add("ok_ks98", test::ScriptRowBytes(script))
                                          .Add("ok_ks" + std::to_string(kMap), test::ScriptRowBytes({Act(600, 1, 50, {})}))
                                          .Add("ok_ks555", test::ScriptRowBytes({Act(500, 1, 42, {{1, goodbye}})}))
                                          .Add("ok_npcc", test::NpcEventBytes({{.npc = 1, .map = kMap, .position = 1, .eventNo = 1}}))
                                          .Add("okm" + std::to_string(kMap), test::NpcRowBytes({villager}))
                                          .Build());
    Evt_LoadNpcTables();
    events.Create();
  }
  // Action row `at` of the talk event's first step in the script cache.
  void PutRow(int at, std::int32_t code, std::span<const std::pair<int, std::int32_t>> ops) {
    TScriptRow& r = events.Set2.cache.At(at);
    r = TScriptRow{};
    r.eventId = kTalkId, r.stepKey = 1, r.rowKind = 2, r.code = code;
    for (auto [n, v] : ops) r.p[static_cast<std::size_t>(n - 1)] = v;
  }
  void PutRow(int at, std::int32_t code, std::initializer_list<std::pair<int, std::int32_t>> ops) {
    PutRow(at, code, std::span(ops.begin(), ops.size()));
  }
  std::string Report(int eventNo, int step, int code) {
    std::string m{26, 1, static_cast<char>(eventNo & 0xFF), static_cast<char>(eventNo >> 8), static_cast<char>(step),
                  static_cast<char>(code)};
    return m + Tcs_MsgSender::WordToStr(static_cast<std::uint16_t>(Link_CheckFormula(4, link.commute().Frames().keys.keyBytes)));
  }
  // The last prompt line without the spaces that pad its text pieces.
  std::string LastPrompt() const {
    std::string s = prompt.Lines.empty() ? std::string() : prompt.Lines.back().Text;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }

  test::Headless env;
  test::ScopedEvtReports reports;
  test::LinkCapture link;
  Tcs_MsgSender sender;
  ScopedGlobal<Tcs_MsgSender> senderScope{g_MsgSender, &sender};
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  Tk_RunningForm prompt;
  ScopedGlobal<Tk_RunningForm> promptScope{g_RunningForm, &prompt};
  Tok_NpcTalkForm talk;
  ScopedGlobal<Tok_NpcTalkForm> talkScope{g_NpcTalkForm, &talk};
  Tok_ask_question_Form quiz;
  ScopedGlobal<Tok_ask_question_Form> quizScope{g_QuizForm, &quiz};
  Tok_eventManager events;
  ScopedGlobal<Tok_eventManager> eventsScope{g_EventManager, &events};
  EventTextBook texts;
  int confirmed = 0, refused = 0, goodbye = 0;
};

TEST_F(EventEngineTest, ConditionRowsAsATable) {
  struct Case {
    const char* name;
    std::vector<ScriptRowSpec> rows;
    std::int32_t want;
  };
  role.Kind = 21;
  role.Level = 7;
  role.Force = 30;
  role.MoralValue = -5;
  role.SetFlag(12, true);
  role.SpouseFlag = 3;
  role.SpouseOnline = 0;
  g_GameCalendar.DoubleHour = 1;
  auto c = [](std::int32_t code, std::initializer_list<std::pair<int, std::int32_t>> ops) { return Act(1, 1, code, ops, 1); };
  const std::vector<Case> cases{
      {"no rows", {}, 1},
      {"items, all mode, no tests", {c(4, {})}, 1},
      {"items, any mode, no tests", {c(4, {{6, 1}})}, 0},
      {"item missing", {c(4, {{2, 777}, {7, 1}})}, 0},
      {"male figures both, all", {c(7, {{2, 2}, {3, 2}})}, 0},
      {"male figures both, any", {c(7, {{2, 2}, {3, 2}, {6, 1}})}, 1},
      {"figure differs", {c(7, {{3, 1}})}, 0},
      {"level 5..10", {c(9, {{13, 10}, {18, 5}})}, 1},
      {"level 5..10 inverted", {c(9, {{13, 10}, {18, 5}, {6, 2}})}, 0},
      {"level above 8", {c(9, {{18, 8}})}, 0},
      {"force at most 30", {c(9, {{2, 30}})}, 1},
      {"spouse byte at least 3", {c(22, {{17, 3}})}, 1},
      {"spouse byte at most 2", {c(22, {{12, 2}})}, 0},
      {"p1 set: unjudged", {c(9, {{1, 1}, {18, 99}})}, 2},
      {"mode 3: unjudged", {c(9, {{6, 3}})}, 2},
      {"conscience at least -5", {c(36, {{9, -5}})}, 1},
      {"hp row with p10: unjudged", {c(36, {{10, 1}, {7, 9999}})}, 2},
      {"bit 12 set", {c(39, {{1, 12}})}, 1},
      {"bit 12 must be clear", {c(39, {{6, 12}})}, 0},
      {"no bits named", {c(39, {})}, 1},
      {"bit beyond the set", {c(39, {{1, 5000}})}, 0},
      {"ability operand 3", {c(58, {{2, 3}, {6, 2}})}, 1},
      {"hour 22..2 at 1", {c(61, {{4, 22}, {9, 2}})}, 1},
      {"hour 3..5 at 1", {c(61, {{4, 3}, {9, 5}})}, 0},
      {"unknown code", {c(77, {})}, 2},
      {"unknown and failing", {c(77, {}), c(9, {{18, 50}})}, 3},
  };
  for (const Case& k : cases) {
    events.Events = {TEventRow{.tableSet = 2}};
    for (std::size_t i = 0; i < k.rows.size(); ++i) {
      TScriptRow& r = events.Set2.cache.At(static_cast<int>(i) + 1);
      r = TScriptRow{};
      r.code = k.rows[i].code, r.p = k.rows[i].p, r.rowKind = 1;
    }
    const auto n = static_cast<std::int32_t>(k.rows.size());
    EXPECT_EQ(events.EvalConditions(n ? 1 : 0, n, 0, 1), k.want) << k.name;
  }
  g_GameCalendar = {};
}

TEST_F(EventEngineTest, TriggersAndScenesDecideWhetherAnEventRuns) {
  LoadTalkArchive();
  struct Case {
    const char* name;
    int eventNo, subject, trigger;
    bool runs;
  };
  const Case cases[] = {
      {"gate from its area", 0, 0, 2, true},
      {"gate clicked as an NPC", 0, 1, 1, false},
      {"walk-in from its area", 2, 0, 4, true},
      {"walk-in as a gate", 2, 0, 2, false},
      {"talk row clicked", 5, 1, 1, true},
      {"NPC without a figure", 5, 2, 1, false},
      {"disabled event", 3, 1, 5, false},
      {"other map", 4, 1, 5, false},
      {"program start, any row", 2, 0, 5, true},
      {"beyond the table", 40, 0, 5, false},
  };
  for (const Case& c : cases) {
    events.answered = true;
    events.gateLock = 0;
    link.Take();
    events.RunEvent(c.eventNo, c.subject, c.trigger);
    const std::vector<std::string> sent = link.Take();
    // A clicked talk row first reports the own position (4/2).
    const bool reported = !sent.empty() && sent.back()[0] == 26;
    EXPECT_EQ(reported, c.runs) << c.name;
    if (c.runs) {
      EXPECT_EQ(sent.back(), Report(c.eventNo, 0, 21)) << c.name;
    }
    EXPECT_EQ(events.runningFlag, 0) << c.name;
  }
}

TEST_F(EventEngineTest, ClickChooseAndTheServerConfirmsTheStep) {
  LoadTalkArchive();
  events.RunEvent(1, 1, 1);
  const std::vector<std::string> walk = link.Take();
  ASSERT_EQ(walk.size(), 1u);
  EXPECT_EQ(walk[0][0], 4);  // the own position as a walk step
  ASSERT_TRUE(talk.Visible);
  EXPECT_EQ(events.runningFlag, 0);  // the run is over; the open window keeps the engine busy
  EXPECT_TRUE(events.IsBusy());
  EXPECT_EQ(talk.textLines, (std::vector<std::string>{"Well met, [[traveller]]."}));
  EXPECT_TRUE(talk.choiceLines.empty());
  EXPECT_EQ(talk.speakerName, "   Ahfu");

  talk.DoLeftButtonDown(0, 0, 0);  // the second line comes with the closing choice line
  EXPECT_EQ(talk.textLines, (std::vector<std::string>{"Will you help?"}));
  ASSERT_EQ(talk.choiceLines.size(), 2u);
  EXPECT_EQ(talk.choiceLines[0], "Gladly" + std::string(34, ' '));
  EXPECT_TRUE(talk.twoFrames);
  talk.DoLeftButtonDown(0, 0, 0);  // a click does not pass a choice page
  EXPECT_EQ(talk.choiceLines.size(), 2u);

  talk.OnChoiceClick(1);
  EXPECT_FALSE(talk.Visible);
  EXPECT_EQ(events.lastAnswer, 1);
  EXPECT_EQ(link.TakeOne(), Report(1, 1, 21));  // step 1 of event 1 ran its rows with the conditions held
  // The step waits for the server's answer, and its continuation runs at once: the thanks.
  EXPECT_TRUE(events.IsBusy());
  EXPECT_EQ(events.reportedCount, 1);
  EXPECT_EQ(LastPrompt(), "Thank you!");

  // The answers arrive as code 30: a byte not used, the event row, the step's ordinal, the answer.
  Tcs_MsgRcvCtrl receiver;
  receiver.Dispatch(30, std::string("\x00\x01\x00\x01", 4));  // too short: nothing changes
  receiver.Dispatch(30, std::string("\x00\x01\x00\x09\x01", 5));  // an ordinal beyond the step table
  EXPECT_TRUE(events.IsBusy());
  receiver.Dispatch(30, std::string("\x00\x01\x00\x01\x03", 5));  // 3 closes the step, running nothing
  EXPECT_FALSE(events.IsBusy());
  int thanks = 0;
  for (const TPromptLine& line : prompt.Lines) thanks += line.Text.starts_with("Thank you!") ? 1 : 0;
  EXPECT_EQ(thanks, 1);  // said once
  EXPECT_TRUE(link.Take().empty());
}

// For a new player the guide's cursor marks the window while a line is read and the choices while
// one is asked; the window's close ends the new character's talk hint.
TEST_F(EventEngineTest, TheGuideMarksTheTalkAndItsCloseEndsTheNewCharacterHint) {
  LoadTalkArchive();
  static int closes;
  closes = 0;
  struct Scope {
    TEventShellHooks saved = g_EventShellHooks;
    std::uint8_t newPlayer = g_NewHand.NewPlayer;
    ~Scope() { g_EventShellHooks = saved, g_NewHand.NewPlayer = newPlayer; }
  } scope;
  g_EventShellHooks.talkClosed = [] { ++closes; };
  g_NewHand.NewPlayer = 1;
  events.RunEvent(1, 1, 1);
  ASSERT_TRUE(talk.Visible);
  Twb_MenuHandler menus;
  menus.MouseX = talk.Left + 240, menus.MouseY = talk.Top + 100;
  talk.Update(menus);
  EXPECT_EQ(talk.HoverCursor, 64);
  EXPECT_FALSE(talk.labels[0]->GuideMark);
  talk.DoLeftButtonDown(0, 0, 0);  // the choice page
  talk.Update(menus);
  EXPECT_EQ(talk.HoverCursor, 0);
  EXPECT_TRUE(talk.labels[0]->GuideMark);
  g_NewHand.NewPlayer = 0;
  talk.Update(menus);
  EXPECT_FALSE(talk.labels[0]->GuideMark);
  EXPECT_EQ(closes, 0);
  talk.OnChoiceClick(2);
  EXPECT_FALSE(talk.Visible);
  EXPECT_EQ(closes, 1);
}

TEST_F(EventEngineTest, ServerAnswersFailureRefusalAndOtherChoices) {
  LoadTalkArchive();
  struct Case {
    const char* name;
    std::uint8_t answer;
    std::string prompt;
  };
  // 事件傳送錯誤3
  const Case cases[] = {{"the held rows again", 1, "Thank you!"}, {"failure", 2, "Too bad."}, {"failure, 12", 12, "Too bad."}, {"no rows", 3, ""},
                        {"refusal", 35, "\xA8\xC6\xA5\xF3\xB6\xC7\xB0\x65\xBF\xF9\xBB\x7E" "3"}};
  for (const Case& c : cases) {
    prompt.Lines.clear();
    events.RunEvent(1, 1, 1);
    events.ResumeEvent(1, 5, 1, 99);
    ASSERT_TRUE(events.IsBusy()) << c.name;
    prompt.Lines.clear();
    link.Take();
    events.OnStepAnswer(1, 1, c.answer);
    EXPECT_EQ(LastPrompt(), c.prompt) << c.name;
    EXPECT_TRUE(events.answered) << c.name;
    EXPECT_TRUE(link.Take().empty()) << c.name;  // rows run from an answer are not reported again
    talk.SetVisible(false);
  }
  // The other choice resumes its own key: no report, a line on the prompt.
  link.Take();
  events.RunEvent(1, 1, 1);
  talk.DoLeftButtonDown(0, 0, 0);
  talk.OnChoiceClick(2);
  EXPECT_EQ(LastPrompt(), "Farewell.");
  EXPECT_EQ(link.Take().size(), 1u);  // only the walk step of the click
  EXPECT_FALSE(events.IsBusy());
}

TEST_F(EventEngineTest, StepsOfCode222RunOnlyOnResume) {
  LoadTalkArchive();
  events.RunEvent(1, 1, 5);
  talk.SetVisible(false);
  events.runningFlag = 0;
  EXPECT_EQ(LastPrompt(), "");  // steps 5, 6 and 9 did not run
  events.ResumeEvent(1, 9, 1, 99);
  EXPECT_EQ(LastPrompt(), "Thank you!");
  prompt.Lines.clear();
  events.ResumeEvent(4, 1, 0, 99);  // a row of another map does not run, but resumes: only scene 97 stops that
  EXPECT_EQ(LastPrompt(), "Farewell.");
}

std::vector<test::QuizSpec> Questions(int n) {
  std::vector<test::QuizSpec> out;
  for (int i = 0; i < n; ++i) out.push_back({"Question " + std::to_string(i), {"right", "wrong a", "wrong b", "wrong c"}});
  return out;
}

TEST_F(EventEngineTest, QuizRunsItsQuestionsAndResumesTheEventWithItsResult) {
  // A file larger than the store fills the store only.
  env.install.Write("dat/evta.dat", test::QuizFileBytes(Questions(600)));
  quiz.LoadQuestions();
  ASSERT_EQ(quiz.records.size(), 571u);
  EXPECT_EQ(quiz.records[570].question, "Question 570");
  EXPECT_EQ(quiz.records[3].answers[1], "wrong a");

  LoadTalkArchive();
  env.install.Write("dat/evta.dat", test::QuizFileBytes(Questions(12)));
  quiz.Prepare(2004, 9, 6, 1, 1);  // six questions; the success key 9 thanks, the failure key 6 says farewell
  quiz.Open();
  ASSERT_TRUE(quiz.Visible);
  EXPECT_TRUE(events.IsBusy());
  quiz.Draw();  // the first frame asks the first question
  ASSERT_EQ(quiz.asked, 1);
  ASSERT_EQ(quiz.answerLines.size(), 4u);
  EXPECT_EQ(quiz.answerLines[static_cast<std::size_t>(quiz.rightPosition - 1)], "right" + std::string(35, ' '));
  auto animate = [&] {
    for (int i = 0; i < 8; ++i) {
      env.clock.Advance(300);
      quiz.Draw();
    }
  };
  quiz.SelectAnswer(quiz.rightPosition);
  EXPECT_EQ(quiz.rightCount, 1);
  quiz.SelectAnswer(quiz.rightPosition);  // ignored while the animation runs
  EXPECT_EQ(quiz.rightCount + quiz.wrongCount, 1);
  animate();
  env.clock.Advance(15000);  // a question not answered in time counts as wrong
  quiz.DrawTexts();
  EXPECT_EQ(quiz.wrongCount, 1);
  animate();
  for (int q = 0; q < 4; ++q) {
    quiz.SelectAnswer(q < 2 ? quiz.rightPosition : quiz.rightPosition % 4 + 1);
    animate();
  }
  EXPECT_EQ(quiz.rightCount, 3);
  EXPECT_FALSE(quiz.Visible);
  EXPECT_EQ(LastPrompt(), "Thank you!");  // 3 of 6 passes
  EXPECT_TRUE(Tok_ask_question_Form::Passes(15, 12));
  EXPECT_FALSE(Tok_ask_question_Form::Passes(15, 11));
  EXPECT_FALSE(Tok_ask_question_Form::Passes(25, 19));
}

TEST_F(EventEngineTest, ADelayedContinuationHoldsTheEngineUntilItFires) {
  LoadTalkArchive();
  // An action row of the talk event that continues at key 9 three seconds later; nine of the ten
  // records already wait.
  for (int i = 1; i < Tok_eventManager::kDelayed; ++i) events.delayed[static_cast<std::size_t>(i)].active = 1;
  TScriptRow& r = events.Set2.cache.At(1);
  r = TScriptRow{};
  r.eventId = kTalkId, r.stepKey = 1, r.rowKind = 2, r.code = 93, r.p[1] = 3, r.p[2] = 9;
  events.ExecuteActions(1, 1, 1, 0, 1, 1, false, 5);
  EXPECT_EQ(events.delayed[10].key, 9);
  EXPECT_TRUE(events.IsBusy());
  events.ExecuteActions(1, 1, 1, 0, 1, 1, false, 5);  // all ten records wait: nothing more is scheduled
  for (int i = 1; i < Tok_eventManager::kDelayed; ++i) events.delayed[static_cast<std::size_t>(i)].active = 0;
  events.RunDueResumes(GameClock::Now() + 2999);
  EXPECT_TRUE(events.IsBusy());
  events.RunDueResumes(GameClock::Now() + 3000);
  EXPECT_FALSE(events.IsBusy());
  EXPECT_EQ(LastPrompt(), "Thank you!");
}

TEST_F(EventEngineTest, AReportedStepPresentsItsEffects) {
  LoadTalkArchive();
  static std::vector<std::array<int, 3>> variants;
  static std::vector<int> weathers;
  variants.clear(), weathers.clear();
  struct HookScope {
    TEventShellHooks saved = g_EventShellHooks;
    ~HookScope() { g_EventShellHooks = saved; }
  } hooks;
  g_EventShellHooks.mapVariant = [](int layer, int variant, int mode) { variants.push_back({layer, variant, mode}); };
  g_EventShellHooks.eventWeather = [](int kind) { weathers.push_back(kind); };
  // A step of the talk event: a server action, the weather and a map variant for the next entry,
  // and a continuation at key 9.
  PutRow(1, 50, {});
  PutRow(2, 42, {{7, 6}, {8, 3}});
  PutRow(3, 103, {{2, 2}, {8, 4}, {12, 7}});
  PutRow(4, 3, {{1, 9}});
  // The subject NPC shows emote 2 of the NPC emotes (operand 3 less one).
  Tcs_NpcManager npcs;
  ScopedGlobal<Tcs_NpcManager> npcsScope{g_NpcManager, &npcs};
  Tcs_Npc& npc = *npcs.GetNpc(npcs.AddOrUpdateNpc(0, 1, kMap, 300, 300, 0, 0));
  link.Take();
  events.ExecuteActions(1, 4, 1, 0, 1, 1, false, 5);
  EXPECT_EQ(link.TakeOne(), Report(1, 0, 21));
  EXPECT_EQ(weathers, std::vector<int>{6});
  EXPECT_EQ(npc.EmotionOn, 1);
  EXPECT_EQ(npc.EmotionName, "chnl160");
  EXPECT_EQ(variants, (std::vector<std::array<int, 3>>{{1, 4, 1}, {2, 7, 1}}));
  EXPECT_EQ(LastPrompt(), "Thank you!");
}

// After the report of a step the call goes on with the step's closing steps: the random pick, the
// calendar keys, the talk window of its dialogue, its continuations; a full list of waiting steps
// ends it after the report.
TEST_F(EventEngineTest, AReportedStepGoesOnWithItsClosingSteps) {
  LoadTalkArchive();
  g_GameCalendar.Month = 4;
  struct Row {
    std::int32_t code;
    std::vector<std::pair<int, std::int32_t>> ops;
  };
  struct Case {
    const char* name;
    std::vector<Row> rows;
    bool listFull;
    std::string prompt;
    bool talkOpen;
    std::array<std::int32_t, 3> extraKeys;  // the first three of the dialogue's slot
  };
  const Case cases[] = {
      {"continuation", {{50, {}}, {3, {{1, 9}}}}, false, "Thank you!", false, {}},
      {"random pick", {{50, {}}, {44, {{1, 9}}}}, false, "Thank you!", false, {}},
      {"month key", {{50, {}}, {62, {{4, 9}, {5, 6}}}}, false, "Thank you!", false, {}},
      {"dialogue", {{50, {}}, {10, {{1, 1}}}, {3, {{1, 9}}}, {44, {{1, 6}}}, {62, {{4, 5}}}}, false, "", true, {9, 6, 5}},
      {"list full", {{50, {}}, {3, {{1, 9}}}, {10, {{1, 1}}}}, true, "", false, {}},
  };
  for (const Case& c : cases) {
    for (int at = 1; at <= 6; ++at) events.Set2.cache.At(at) = TScriptRow{};
    int at = 0;
    for (const Row& r : c.rows) PutRow(++at, r.code, r.ops);
    events.ClearTalkSlots();
    talk.SetVisible(false);
    prompt.Lines.clear();
    events.currentEvent = 1;
    events.reportedCount = c.listFull ? Tok_eventManager::kReportedSteps : 0;
    link.Take();
    events.ExecuteActions(1, at, 1, 0, 1, 1, false, 5);
    EXPECT_EQ(link.TakeOne(), Report(1, 0, 21)) << c.name;
    EXPECT_EQ(LastPrompt(), c.prompt) << c.name;
    EXPECT_EQ(talk.Visible, c.talkOpen) << c.name;
    const TTalkSlot& slot = events.talkSlots[static_cast<std::size_t>(events.talkRing)];
    if (c.talkOpen)
      for (int k = 0; k < 3; ++k) EXPECT_EQ(slot[TTalkSlot::kExtraKey1 + k], c.extraKeys[static_cast<std::size_t>(k)]) << c.name << k;
  }
  g_GameCalendar = {};
}

TEST_F(EventEngineTest, AWalkInEventsStepLetsTheWalkGo) {
  LoadTalkArchive();
  role.HoldWalk = 1;
  events.ClearWalkInFlag(0);  // a gate event keeps the walk
  EXPECT_EQ(role.HoldWalk, 1);
  events.ClearWalkInFlag(2);  // the walk-in area's event
  EXPECT_EQ(role.HoldWalk, 0);
  // The scene's held-button walk ends with it.
  Tcs_SceneCtrl scene;
  ScopedGlobal<Tcs_SceneCtrl> sceneScope{g_SceneCtrl, &scene};
  scene.MouseWalk = true;
  role.HoldWalk = 1;
  events.ClearWalkInFlag(2);
  EXPECT_FALSE(scene.MouseWalk);
  EXPECT_EQ(role.HoldWalk, 0);
}

TEST(NpcTalkMarkupTest, RowsAndMarkedPassages) {
  auto g = [](int col, int row, std::uint16_t c, std::string t) { return TTalkGlyph{143 + 8 * col, 29 + 21 * row, c, std::move(t)}; };
  const std::uint16_t w = 0xFFFF, y = 0xFFE0;
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<TTalkGlyph> want;
  };
  const std::string pair = "\xA4\x6A";
  const Case cases[] = {
      {"plain rows", {"one", "two"}, {{143, 29, w, "one"}, {143, 50, w, "two"}}},
      {"closing marks alone", {"a]]b"}, {{143, 29, w, "a]]b"}}},
      {"marked passage", {"a[[bc]]d"}, {g(0, 0, w, "a"), g(1, 0, y, "b"), g(2, 0, y, "c"), g(3, 0, w, "d")}},
      {"pair at column 39", {"[[" + std::string(39, 'x') + "]]" + pair + "z"}, {}},
  };
  for (const Case& c : cases) {
    const std::vector<TTalkGlyph> got = NpcTalk_LayoutText(c.rows, w);
    if (!c.want.empty()) {
      EXPECT_EQ(got, c.want) << c.name;
      continue;
    }
    ASSERT_EQ(got.size(), 41u) << c.name;
    EXPECT_EQ(got[38], g(38, 0, y, "x"));
    EXPECT_EQ(got[39], g(39, 0, w, pair));
    EXPECT_EQ(got[40], g(1, 1, w, "z"));
  }
}

// Variable 26 names the own figure type's class by its units digit; other digits are wanderers.
TEST_F(EventEngineTest, TheFigureTypeVariableNamesTheClass) {
  const std::pair<int, std::string> cases[] = {
      {11, "\xB8q\xA4h"},  // 義士
      {13, "\xBF\xEB\xA4h"},  // 辨士
      {26, "\xAC\xFC\xA4k"},  // 美女
      {27, "\xAB\x4C\xAB\xC8"},  // 俠客
      {10, "\xAB\x4C\xAB\xC8"},
  };
  for (const auto& [kind, want] : cases) {
    role.Kind = static_cast<decltype(role.Kind)>(kind);
    EXPECT_EQ(events.ExpandTextVariables("[ok_026]"), "[" + want + "]") << kind;
  }
}

// A city's prices go by the scale of the city that the list board last received (code 36 kind
// 7 or the city page), and by the city's price entry where it has one; the further values and
// the crafts come from the city's entries on its own maps; the ranking numbers have not come.
TEST_F(EventEngineTest, CityVariablesFollowTheListBoard) {
  struct Case {
    const char* name;
    int map;
    int scale;  // -1: no list board
    bool priceEntry;
    const char* text;
    std::string want;
  };
  const char* prices = "ok_010/ok_011/ok_012/ok_013";
  const Case cases[] = {
      {"no list board", 1500, -1, false, prices, " 110/ 500/60/60"},
      {"scale 2", 1500, 2, false, prices, "90/ 500/40/40"},
      {"scale 1 and a price entry", 1500, 1, true, prices, " 105/ 700/57/58"},
      {"price entry of another city", 1600, 1, true, prices, " 100/ 500/50/50"},
      {"not a city map", 99, 2, true, "[ok_010]", "[]"},
      {"no craft table", 1500, 2, false, "[ok_016][ok_020]", "[][]"},
      {"ranking numbers not received", 1500, 2, false, "[ok_031][ok_032]", "[??][??]"},
      {"further values", 1500, 2, true, "[ok_014][ok_015]", "[ 9][10]"},
      {"no further values without an entry", 1500, 2, false, "[ok_014][ok_015]", "[][]"},
      // 冶鐵 and 煉丹 with their values right-aligned in four.
      {"crafts of the city", 1500, 2, true, "[ok_016][ok_020]",
       "[\xA7\x4D\xC5\x4B  12][\xB7\xD2\xA4\xA6" "1234]"},
      {"crafts of another city", 1600, 2, true, "[ok_016]", "[]"},
      {"crafts not on a city's own map", 1300, 2, true, "[ok_017]", "[]"},
  };
  Tcs_MsgRcvCtrl receiver;
  for (const Case& c : cases) {
    role.MapNo = static_cast<std::uint16_t>(c.map);
    EventCityPrices.Entries.clear();
    EventCityPrices.Crafts.clear();
    if (c.priceEntry) EventCityPrices.Entries = {{15, 5, 700, 7, 8, 9, 10}};
    if (c.priceEntry) EventCityPrices.Crafts = {{15, {12, 0, 0, 0, 1234}}, {13, {1, 1, 1, 1, 1}}};
    Ti_ListBoardForm board;
    ScopedGlobal<Ti_ListBoardForm> boardScope{g_ListBoardForm, c.scale < 0 ? nullptr : &board};
    if (c.scale >= 0) receiver.Dispatch(36, std::string{7, 0, static_cast<char>(c.scale)});
    EXPECT_EQ(events.ExpandTextVariables(c.text), c.want) << c.name;
  }
  EventCityPrices = {};
  // A scale page cut after its first byte reads scale 0, as the field readers read a short page.
  Ti_ListBoardForm board;
  ScopedGlobal<Ti_ListBoardForm> boardScope{g_ListBoardForm, &board};
  board.CityScale = 3;
  receiver.Dispatch(36, std::string{7, 0});
  EXPECT_EQ(board.GetCityScale(), 0);
}

TEST_F(EventEngineTest, TextHelpers) {
  EXPECT_EQ(Tok_eventManager::FitLength("abcdef", 10), 0);
  EXPECT_EQ(Tok_eventManager::FitLength("ab\xA4\x6A" "cd", 3), 2);  // byte 3 starts a pair
  EXPECT_EQ(Tok_eventManager::FitLength("abcdef", 4), 4);
  EXPECT_EQ(Tok_eventManager::PadText("12", 4, true), "  12");
  EXPECT_EQ(Tok_eventManager::PadText("12345", 4, false), "1234");
  EXPECT_EQ(events.ExpandTextVariables("Hi ok_0a4!"), "Hi Hero!");
  EXPECT_EQ(events.ExpandTextVariables("<OK_abc>"), "<>");
  role.Kind = 12;
  EXPECT_EQ(events.ExpandTextVariables("ok_026"), "\xA5\x4B\xA4\x6B");  // 仕女
  // The nation name the nation window holds.
  EXPECT_EQ(events.ExpandTextVariables("[ok_005]"), "[]");
  {
    Ti_CountryForm nation;
    test::ScopedGlobal<Ti_CountryForm> nationScope{g_CountryForm, &nation};
    nation.MilitiaName = "\xA4\x6A\xAB\x4C";
    EXPECT_EQ(events.ExpandTextVariables("[ok_005]"), "[\xA4\x6A\xAB\x4C]");
  }
  // The own registered city's own name: the first city, the last, none for 0 or past the last.
  for (int city : {0, 1, 43, 44}) {
    role.Residence = static_cast<std::uint8_t>(city);
    const std::string name = city >= 1 && city <= 43 ? std::string(CityNames[city - 1]) : std::string();
    EXPECT_EQ(events.ExpandTextVariables("[ok_009]"), "[" + name + "]") << city;
  }
  // The own official title by its number; none for 0 or past the last title.
  for (int title : {0, 1, 60, 61}) {
    role.Title = static_cast<std::uint8_t>(title);
    const std::string name = title >= 1 && title <= 60 ? std::string(ImperialTitles[title]) : std::string();
    EXPECT_EQ(events.ExpandTextVariables("[ok_006]"), "[" + name + "]") << title;
  }
  // The own score points are the survival game's points.
  role.Gauges[2].Score = 1234;
  EXPECT_EQ(events.ExpandTextVariables("[ok_028]"), "[ 1234 ]");
  role.Gauges[2].Score = 0;
  events.AddTalkText("one~^two~^rest", 1);
  events.AddTalkText("no choices here", 1);
  EXPECT_EQ(talk.choiceLines.size(), 2u);
  events.AddTalkText(std::string(38, 'a') + "\xA4\x6A\xA4\x6A" + "   ", 2);
  EXPECT_EQ(talk.textLines, (std::vector<std::string>{std::string(38, 'a') + "\xA4\x6A", "\xA4\x6A"}));
  // A dialogue whose first line bears the smallest number shows nothing (and does not overflow).
  events.Set2.dialogueIndex = {{.firstLine = std::numeric_limits<std::int32_t>::min(), .lineCount = 3}};
  std::int32_t cursor = 0;
  EXPECT_EQ(events.ShowDialogueLine(1, cursor, 2), 2);
}

}  // namespace
}  // namespace qel
