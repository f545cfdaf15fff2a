#pragma once
// Rules of the city and militia economy that several windows share: the check before a donation
// to a city's granary, the militia property answer that the materiel windows wait for, and the
// two yield formulas of materiel production.
#include <cstdint>
#include <string>

namespace qel {

// The donation's kind, chosen by the donation window: 0 money, 1 food (farm, fishing and hunting
// goods), 2 ore, 3 wood, 4 herbs.
inline std::uint8_t DonationKind = 0;

// A stock query armed just before a militia property request, with the amount its answer gave.
struct TStockQuery {
  bool Pending = false;
  std::int32_t Amount = 0;
};
// The grain and the herbs in stock, asked by the provisions and medicine workshops. The first
// stock value (the militia's funds) has no query of its own: the materiel stock and order windows
// wait for it with MaterielState.AwaitFunds, raised when they send their property requests, and
// price their orders with MaterielState.MilitiaFunds, which the answer fills.
inline TStockQuery StockQueryGrain;
inline TStockQuery StockQueryHerbs;
// Arms a query.
void StockQuery_Arm(TStockQuery& query);

// True when the donation of DonationKind may be sent; shows the reasons otherwise.
bool Granary_Donate();
// True when a pending stock query took the militia property answer (one query per answer, in the
// order funds, grain, herbs). A payload too short, or a negative first amount, is not taken: the
// query stays armed and the read error ends the handling.
bool MilitiaStock_TakeAnswer(const std::string& payload);
// Provisions from grain and medicine from herbs, rounded half to even.
std::int32_t Materiel_ProvisionYield(std::int32_t grain);
std::int32_t Materiel_MedicineYield(std::int32_t herbs);

}  // namespace qel
