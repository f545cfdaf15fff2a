// The message dispatcher: the code table, dropped codes, and one guard per received message.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/errors.h"
#include "handlers/msg_rcv_ctrl.h"

namespace qel {
namespace {

TEST(Dispatcher, DroppedCodes) {
  // Besides gaps inside the table, this covers both ends: 0, negative codes down to the smallest
  // integer, and codes past 107.
  for (std::int32_t code : {0, 56, 57, 63, 66, 69, 79, 90, 100, 108, 1000, -1, INT32_MIN})
    EXPECT_TRUE(Tcs_MsgRcvCtrl::IsDroppedCode(code)) << code;
  for (std::int32_t code : {1, 2, 46, 55, 58, 62, 70, 78, 101, 102, 107})
    EXPECT_FALSE(Tcs_MsgRcvCtrl::IsDroppedCode(code)) << code;
}

TEST(Dispatcher, HandsThePayloadToTheHandlerOfItsCode) {
  Tcs_MsgRcvCtrl d;
  std::vector<std::string> seen;
  d.SetHandler(101, [&](std::string& p) { seen.push_back("war:" + p); });
  d.SetHandler(2, [&](std::string& p) { seen.push_back("chat:" + std::to_string(p.size())); });
  // The lengths 5 here and 9 below count the \x07 as one byte, so the first byte must reach the
  // handler unchanged.
  d.Dispatch(101, std::string("\x07rest", 5));
  d.Dispatch(2, "");
  d.Dispatch(3, "no handler yet");
  d.Dispatch(108, "dropped");
  d.Dispatch(-5, "dropped");
  EXPECT_EQ(seen, (std::vector<std::string>{std::string("war:\x07rest", 9), "chat:0"}));
  // A dropped code cannot be given a handler at all, while a null handler for a valid code removes
  // the installed one.
  EXPECT_THROW(d.SetHandler(56, [](std::string&) {}), RangeError);
  EXPECT_TRUE(d.HasHandler(2));
  d.SetHandler(2, nullptr);
  EXPECT_FALSE(d.HasHandler(2));
}

// A new dispatcher needs no setup: each code from 1 to 107 either is dropped or has a handler,
// never both or neither.
TEST(Dispatcher, EveryCodeOfTheTableHasItsHandlerInstalled) {
  Tcs_MsgRcvCtrl d;
  for (std::int32_t code = 1; code <= 107; ++code)
    EXPECT_EQ(d.HasHandler(code), !Tcs_MsgRcvCtrl::IsDroppedCode(code)) << code;
}

// Dispatchers start from one table of the installed handlers: a handler changed or removed in one
// is changed there alone.
TEST(Dispatcher, AHandlerChangedInOneDispatcherLeavesTheOthers) {
  Tcs_MsgRcvCtrl first;
  Tcs_MsgRcvCtrl second;
  int seen = 0;
  first.SetHandler(2, [&](std::string&) { ++seen; });
  second.SetHandler(5, nullptr);
  // The copy is made after the change, so it starts with the counting handler; removing it there
  // must leave the one in first.
  Tcs_MsgRcvCtrl copy = first;
  copy.SetHandler(2, nullptr);
  first.Dispatch(2, "");
  EXPECT_EQ(seen, 1);
  EXPECT_FALSE(copy.HasHandler(2));
  EXPECT_TRUE(first.HasHandler(5));
  EXPECT_FALSE(second.HasHandler(5));
  // Built after the changes above, it still gets the full table.
  Tcs_MsgRcvCtrl third;
  EXPECT_TRUE(third.HasHandler(2));
  EXPECT_TRUE(third.HasHandler(5));
  // Runs the installed handler of second, so the count stays at 1.
  second.Dispatch(2, "");
  EXPECT_EQ(seen, 1);
}

// Dispatch lets a handler's exception through, so the caller decides what a broken message means.
TEST(Dispatcher, HandlerErrorsReachTheCaller) {
  Tcs_MsgRcvCtrl d;
  d.SetHandler(5, [](std::string&) { throw RangeError("text length above 255"); });
  EXPECT_THROW(d.Dispatch(5, ""), RangeError);
}

}  // namespace
}  // namespace qel
