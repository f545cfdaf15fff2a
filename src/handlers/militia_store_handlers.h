#pragma once
// Code 12's answers of the militia stores window and the resources and equipment list: the item store's content and its deposit and
// withdrawal answers (sub-codes 33 to 36), the equipment list (37), the material store's (86) and the treasury's (87).
// The bank windows that pair a store with the material store take their answers first.
#include <string>

namespace qel {

// True when the sub-code was the store window's; the payload is then used up.
bool Rcv_MilitiaStorage(int sub, std::string& payload);
// Code 12: the city's tax law (sub-code 62), a changed tax (63, which its own handling also
// takes), the taxes' revenue (72) and the city's law switches (75).
bool Rcv_CityTaxes(int sub, std::string& payload);
// Code 36: the resources list (pages 5 and 15) and an allied barracks' stores (pages 10, 20, 21).
bool Rcv_MilitiaStoreProperty(int page, std::string& payload);

}  // namespace qel
