#pragma once
// The production pickers: material, quantity and money. A press outside a visible one hides it.
#include "ui/form.h"

namespace qel {

class TB_MaterialSelectForm : public Twb_Form {};
class TB_MakeFormNumSelect : public Twb_Form {};
class TB_MakeFormMoneySelect : public Twb_Form {};

inline TB_MaterialSelectForm* g_MaterialSelectForm = nullptr;
inline TB_MakeFormNumSelect* g_MakeFormNumSelect = nullptr;
inline TB_MakeFormMoneySelect* g_MakeFormMoneySelect = nullptr;

}  // namespace qel
