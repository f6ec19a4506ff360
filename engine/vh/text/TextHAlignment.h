#pragma once

namespace vh {

// Horizontal placement of text lines inside a label's box.
enum class TextHAlignment { LEFT, CENTER, RIGHT };

}  // namespace vh
