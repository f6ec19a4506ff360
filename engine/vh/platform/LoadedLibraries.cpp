#include "vh/platform/LoadedLibraries.h"

#include <dlfcn.h>
#include <link.h>

namespace vh {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeakCheckAtExit = true;
#else
constexpr bool kLeakCheckAtExit = false;
#endif

// A second reference to the loaded object, flagged never to be unmapped; the handle is kept for good.
int pin(dl_phdr_info* info, size_t, void*) {
    if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
        dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

}  // namespace

void keepLoadedLibrariesForLeakCheck() {
    if (kLeakCheckAtExit) {
        dl_iterate_phdr(pin, nullptr);
    }
}

}  // namespace vh
