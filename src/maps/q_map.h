#pragma once
// The quick map: fed mouse moves while visible.
#include "ui/form.h"

namespace qel {

class TZo_QMap : public Twb_Form {};

inline TZo_QMap* g_QMap = nullptr;

}  // namespace qel
