#include "platform/Autoplay.h"

bool Autoplay::mEnabled = false;

void Autoplay::setEnabled(bool enabled) {
    mEnabled = enabled;
}

bool Autoplay::isEnabled() {
    return mEnabled;
}
