#include "shell/granary_stock.h"

#include <cmath>
#include <string_view>

#include "common/byte_io.h"
#include "common/errors.h"
#include "nation/nation_tables.h"
#include "shell/porter_supply.h"
#include "shell/work_kinds.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "warprep/materiel_question.h"
#include "warprep/war_materiel.h"
#include "world/role.h"

namespace qel {

namespace {

constexpr std::string_view kBelowMinimum =  // 身上物資未達可捐贈底限
    "\xA8\xAD\xA4W\xAA\xAB\xB8\xEA\xA5\xBC\xB9" "F\xA5i\xAE\xBD\xC3\xD8\xA9\xB3\xAD\xAD";
constexpr std::string_view kNoActionPoints = "\xA7" "A\xAA\xBA\xA6\xE6\xB0\xCA\xA4O\xA4\xA3\xA8\xAC";  // 你的行動力不足
constexpr std::string_view kNoFunds = "\xB8\xEA\xAA\xF7\xA4\xA3\xA8\xAC";  // 資金不足
constexpr std::string_view kGranaryTooSmall = "\xC2\xB3\xAD\xDC\xB3W\xBC\xD2\xA4\xA3\xA8\xAC\xA1" "A\xB5L\xAAk\xAE\xBD\xC4m";  // 糧倉規模不足，無法捐獻
constexpr std::string_view kMaterialNeeded = "\xA7\xF7\xAE\xC6\xBB\xDD\xADn";  // 材料需要

void GranaryNotice(std::string_view text, int ms) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(std::string(text), ms, false);
}

bool InSubScenes(int sub, int first, int last) { return sub >= first && sub <= last; }

// The donation value of the bag in the given material rows, the first `entries` materials each.
std::int64_t BagValue(std::initializer_list<int> rows, int entries) {
  std::int64_t value = 0;
  for (const TBagSlotRec& slot : g_Role->Bag) {
    for (int row : rows) {
      bool found = false;
      for (int e = 0; e < entries && !found; ++e) {
        const TWorkMaterial& m = WorkMaterials[static_cast<std::size_t>(row)][static_cast<std::size_t>(e)];
        if (slot.ItemId != m.code) continue;
        value += static_cast<std::int64_t>(slot.Count) * m.donationValue;
        found = true;
      }
      if (found) break;
    }
  }
  return value;
}


int WorkSkill(int k) { return g_Role ? g_Role->JobSkills[static_cast<std::size_t>(k)].Level : 0; }

// Skips a length-prefixed text.
void SkipText(ByteReader& r) { r.Skip(r.U8()); }

}  // namespace

void StockQuery_Arm(TStockQuery& query) { query.Pending = true; }

bool Granary_Donate() {
  if (!g_Role) return false;
  const int kind = DonationKind;
  if (g_Role->BagCount == 0 && kind != 0) {
    PromptLine_Show(kBelowMinimum, 0);
    return false;
  }
  const int sub = g_Role->MapNo % 100;
  const int city = g_Role->MapNo / 100;
  bool result = true;
  if ((sub == 1 && g_Role->ActionPoints < 10) || (InSubScenes(sub, 51, 55) && g_Role->ActionPoints < 5)) {
    PromptLine_Show(kNoActionPoints, 0);
    result = false;
  }
  const bool granarySub = InSubScenes(sub, 33, 37) || InSubScenes(sub, 65, 69);
  const int entries = granarySub && city >= 1 && city <= 44 ? 11 : 10;
  std::int64_t value = 0;
  switch (kind) {
    case 0:
      if (g_Role->Money < 3000) {
        GranaryNotice(kNoFunds, 3000);
        return false;
      }
      break;
    case 1:
      // The granary's level is the militia's facility table's (facility 2), which the resources
      // window's caps read too; the camp window keeps no building levels of its own.
      if (FacilityTable_Level(kFacilityGranary) == 0 && granarySub) {
        GranaryNotice(kGranaryTooSmall, 0);
        return false;
      }
      value = BagValue({0, 1, 2}, entries);
      break;
    case 2: value = BagValue({3}, entries); break;
    case 3: value = BagValue({4}, entries); break;
    case 4: value = BagValue({5}, entries); break;
    default: break;
  }
  if (kind != 0 && value < 100) {
    GranaryNotice(kBelowMinimum, 3000);
    return false;
  }
  return result;
}

bool MilitiaStock_TakeAnswer(const std::string& payload) {
  // The funds come first: the materiel windows' wait for them is the first query.
  const bool funds = MaterielState.AwaitFunds;
  TStockQuery* query = nullptr;
  std::size_t skip = 0;
  if (!funds && StockQueryGrain.Pending) {
    query = &StockQueryGrain, skip = 4;
  } else if (!funds && StockQueryHerbs.Pending) {
    // Decided: the herbs are the fifth value after the two texts (16 bytes on), where the militia
    // page reads them too, not 12 bytes after the grain.
    query = &StockQueryHerbs, skip = 16;
  } else if (!funds) {
    return false;
  }
  ByteReader r(payload);
  SkipText(r);
  SkipText(r);
  r.Skip(skip);
  const std::int32_t amount = r.I32();
  if (!query) {
    if (amount < 0) throw RangeError("negative materiel stock");
    // The materiel windows price their orders with the funds.
    MaterielState.MilitiaFunds = amount;
    MaterielState.AwaitFunds = false;
    return true;
  }
  query->Amount = amount;
  query->Pending = false;
  const bool grain = query == &StockQueryGrain;
  const std::int32_t need = grain ? 1000 : 100;
  if (amount >= need) {
    MaterielQuestion_Open(grain ? 1 : 2, grain ? Materiel_ProvisionYield(1000) : Materiel_MedicineYield(100));
  } else {
    GranaryNotice(std::string(kMaterialNeeded) + std::to_string(need), 0);
  }
  return true;
}

std::int32_t Materiel_ProvisionYield(std::int32_t grain) {
  const double v = grain * 0.45 + Work_JobLevel() * 1.5 + WorkSkill(4) * 0.5 +
                   (WorkSkill(1) + WorkSkill(2) + WorkSkill(3)) * 0.2;
  return static_cast<std::int32_t>(std::nearbyint(v));
}

std::int32_t Materiel_MedicineYield(std::int32_t herbs) {
  const double v = herbs * 0.04 + Work_JobLevel() * 0.025 + WorkSkill(11) * 0.02 + WorkSkill(7) * 0.015;
  return static_cast<std::int32_t>(std::nearbyint(v));
}

}  // namespace qel
