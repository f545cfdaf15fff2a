#pragma once
// The war answers of groups 1 and 2 (code 101, the group byte already taken): the declaration's
// city states, results and city details, and the war schedule, battle reports and war news. They
// fill the declare-war window, made on the first of them.
#include <string>

namespace qel {

void War_DeclareAnswer(std::string payload);
void War_ScheduleAnswer(std::string payload);

}  // namespace qel
