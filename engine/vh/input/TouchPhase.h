#pragma once

namespace vh {

// Phase of a touch as the dispatcher delivers it.
enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };

}  // namespace vh
