#include "vh/host/SocialPlugin.h"

namespace vh {

namespace {

SocialPlugin* installed = nullptr;  // plain link; set by the host at start-up and cleared before it goes

}  // namespace

SocialPlugin* SocialPlugin::getInstance() {
    return installed;
}

void SocialPlugin::setInstance(SocialPlugin* plugin) {
    installed = plugin;
}

}  // namespace vh
