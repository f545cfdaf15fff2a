#pragma once
// The war section of the city function menu: each entry sends the war requests whose answers open
// a war-preparation window, and the line-up entries set the purpose of the next troop dispatch
// window.
#include <cstdint>

namespace qel {

// 1 the militia's line-up for a war ("出戰"), 2 the preview of the members' line-ups ("陣容"),
// 3 the own character's personal line-up ("編組"); 0 before any.
inline std::uint8_t DispatchAmy_Mode = 0;

// "宣戰": asks for the city states, whose answer opens the declare page.
void WarMenu_Declare();
// "場次": asks for the war schedule.
void WarMenu_Schedule();
// "出戰" (kind 0), "陣容" (1), "編組" (2): the war opening, then the requests of the kind; any
// other kind sends only the opening.
void WarMenu_Dispatch(int kind);

}  // namespace qel
