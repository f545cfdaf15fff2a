#pragma once
// The production pickers: material, quantity and money. A press outside a visible one hides it.
#include "warprep/make_form.h"
#include "warprep/material_set_form.h"
