#pragma once

#include <string>

namespace vh {

// Tells whether the bytes of a sound file stop before the file's own structure says it ends, as a file
// cut short by a failed copy or download does. Decoders play such a file as far as it goes without a
// word; this is how the audio engine refuses it and names it instead. Judged from the structure alone,
// without decoding:
// - WAV: a chunk whose stated size runs past the end;
// - Ogg: a page that runs past the end, or a last page without the end-of-stream mark;
// - MP3 (layer III, after any ID3v2 tag): a frame whose header promises more bytes than remain.
//   An MP3 cut exactly between two frames is a shorter whole file: nothing in it tells the two apart.
// Anything else, or bytes the walk does not understand, is not called cut short (the decoder decides).
class CutShortSound {
  public:
    static bool isCutShort(const std::string& bytes);
};

}  // namespace vh
