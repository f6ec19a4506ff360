#pragma once

namespace vh {

// ALSA, under SDL's audio backend, prints its own complaints straight to stderr ("ALSA lib ...: cannot
// find card '0'") when a machine has no sound device. This routes them into the engine log at debug
// level instead (prefix "AUDIO: ALSA "), so a plain run stays quiet and --verbose still shows them.
class AlsaMessages {
  public:
    // Installs the handler in the ALSA library the process uses (loading it if need be, as SDL does);
    // false when there is no ALSA library (always in a browser), and then nothing changes. Safe to call more
    // than once.
    static bool routeToLog();
};

}  // namespace vh
