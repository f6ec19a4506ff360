#pragma once

namespace vh {

// Keeps every shared library loaded now mapped until the process ends, even when SDL or a driver later
// unloads it (the GL and sound drivers SDL opens and closes again at shut-down). The leak checker of a
// sanitizer build runs at exit: the process-lifetime caches those drivers keep are then reported with the
// library that allocated them, so its suppressions by library name match them, instead of as frames of an
// "<unknown module>" that no suppression can name. Does nothing in a build without the leak checker,
// where unloading at shut-down is left as it was.
void keepLoadedLibrariesForLeakCheck();

}  // namespace vh
