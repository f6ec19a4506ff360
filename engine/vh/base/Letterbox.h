#pragma once

#include "vh/base/Types.h"

namespace vh {

// The largest rectangle of `content`'s aspect that fits inside `outer`, centred, with whole-pixel
// origin and size (pixels, origin top left). What is left of `outer` on two opposite sides are the
// bars. An empty content or outer gives `outer` itself.
Rect letterboxRect(const Size& content, const Size& outer);

}  // namespace vh
