#pragma once

namespace vh {

// Vertical placement of a label's text block inside its box.
enum class TextVAlignment { TOP, CENTER, BOTTOM };

}  // namespace vh
