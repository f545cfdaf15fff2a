#pragma once
// Told of every glyph the text renderer draws while a text sink is installed (chinese.h), before
// the text's own report: its drawn part on the target (its advance wide, its glyph height high) and
// whether it is a full-width glyph. A host that judges how glyphs look installs one (the window
// gallery); none is installed by default.
#include "common/rect.h"

namespace qel {

using GlyphDrawnSink = void (*)(const TRect& box, bool full);
// Returns the sink it replaces.
GlyphDrawnSink Chinese_SetGlyphDrawnSink(GlyphDrawnSink sink);

}  // namespace qel
