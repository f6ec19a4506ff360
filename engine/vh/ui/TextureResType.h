#pragma once

namespace vh::ui {

// Where a widget's pictures come from: image files, or frames of the sprite-frame cache.
enum class TextureResType { LOCAL, PLIST };

}  // namespace vh::ui
