#pragma once
// Code 12: every answer and notice of the militia system. Founding, supporting, joining, leaving,
// expulsion, the heir, the rights and renaming (sub-codes 1 to 32 and 44 to 90 of the first
// group), and the militia's stores, funds, camp, taxes, laws, the city table and owners, the
// law switches, the wanted list, the recall to the camp and the cities' mood (the second group).
// Also the facility upgrades (code 33) and the faction data (code 104).
#include <cstdint>
#include <string>

namespace qel {

class Tcs_MsgRcvCtrl;

void InstallMilitiaHandlers(Tcs_MsgRcvCtrl& ctrl);

// The handler of code 12, from the sub-code byte on.
void Rcv_Militia(std::string& payload);
// Code 33: the facility upgrades of the militia (refusals, start, levels, progress, completion).
void Rcv_Facility(std::string& payload);
// Code 104 kind 1: the faction data (the own faction, the faction lists, the legions and the
// players of the own legion); the merging and alliance kinds come with their windows.
void Rcv_MilitiaMerge(std::string& payload);

// The notice of a facility upgrade's progress report (code 33 kind 5): the bonus line only for the
// own work 6, a main facility (index mod 7 is 1) counting double.
std::string FacilityProgressText(int index, int completion, int rate, int gain, int assignedWork);

}  // namespace qel
