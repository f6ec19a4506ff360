/*
 * Composes two pieces of looping music by adding single tones, plucks and noise bursts to one
 * wave. Each piece walks through its bars, turning bar and beat numbers into seconds and letting
 * small helpers lay down the accompaniment from the bar's chord. The melody is then added in one
 * pass from a table that carries its own bar numbers, so chords and melody have to be kept in step
 * by hand. Echo and finishing come last, when the wave holds all its notes. The tables are only
 * read, and noise seeds are computed from positions, so a piece comes out the same each time.
 */
#include "sound/SoundMusic.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kMusicRate = 44100;  // Hz

// The arpeggios count on notes rising and spanning less than an octave, because they continue the
// figure by repeating the same notes 12 semitones higher.
struct Chord {
    std::array<int, 3> notes;  // MIDI note numbers, close voicing around middle C
    int bass;                  // MIDI note of the root, two octaves down
};

constexpr Chord kC{{60, 64, 67}, 36};
constexpr Chord kAm{{57, 60, 64}, 33};
constexpr Chord kF{{53, 57, 60}, 41};
constexpr Chord kG{{55, 59, 62}, 43};
// In the two E chords the root is the top note, 64, so code that needs the root must take it from
// bass and not from notes[0]. They differ in one semitone: 55 makes the chord minor, 56 makes it
// major.
constexpr Chord kEm{{55, 59, 64}, 40};
constexpr Chord kE{{56, 59, 64}, 40};

// One melody note: bar, beat within the bar, length in beats, MIDI note.
struct MelodyNote {
    int bar;
    double beat;
    double beats;
    int midi;
};

double midiToHz(int midi) {
    // Equal temperament with note 69 at 440 Hz: 81 gives 880 Hz and 60 gives about 261.6 Hz.
    // Dividing by 12.0 keeps the fraction that an integer division would drop.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// ---- title theme ----

constexpr double kTitleBeat = 60.0 / 90.0;  // s
// Twelve bars of four beats at 2/3 s make a loop of 32 s.
constexpr int kTitleBars = 12;
// One chord per bar. With too few entries the array would still compile and fill up with zeros,
// which would play as notes near 8 Hz. The closing G chord leads back to the C of the first bar.
const std::array<Chord, kTitleBars> kTitleChords{kC, kAm, kF, kG, kC, kEm, kF, kG, kAm, kF, kC, kG};

// The lengths in each bar add up to four beats, so the melody has no gaps. Bars must stay below
// kTitleBars. The vector is filled during static initialisation, so the theme can't be built from
// another file's static initialiser.
const std::vector<MelodyNote> kTitleMelody{
    {0, 0, 1.5, 76}, {0, 1.5, 0.5, 74}, {0, 2, 1, 72},     {0, 3, 1, 76},     {1, 0, 2, 69},  {1, 2, 1, 72},
    {1, 3, 1, 76},   {2, 0, 1.5, 77},   {2, 1.5, 0.5, 76}, {2, 2, 1, 72},     {2, 3, 1, 69},  {3, 0, 3, 74},
    {3, 3, 1, 71},   {4, 0, 1, 79},     {4, 1, 1, 76},     {4, 2, 1, 79},     {4, 3, 1, 84},  {5, 0, 2, 83},
    {5, 2, 1, 79},   {5, 3, 1, 76},     {6, 0, 1, 81},     {6, 1, 1, 77},     {6, 2, 1, 72},  {6, 3, 1, 77},
    {7, 0, 2, 79},   {7, 2, 2, 74},     {8, 0, 1.5, 76},   {8, 1.5, 0.5, 77}, {8, 2, 1, 76},  {8, 3, 1, 72},
    {9, 0, 2, 77},   {9, 2, 1, 81},     {9, 3, 1, 77},     {10, 0, 1, 79},    {10, 1, 1, 76}, {10, 2, 2, 72},
    {11, 0, 3, 74},  {11, 3, 1, 71},
};

void addTitlePad(SoundWave& wave, double barStart, const Chord& chord) {
    for (int note : chord.notes) {
        // Two copies of each note, the second 0.4 percent sharp, beat slowly against each other
        // and thicken the sound. For middle C the difference is about 1 Hz.
        for (double detune : {1.0, 1.004}) {
            // The extra 0.4 s lets a chord fade while the next one is still in its 0.5 s attack,
            // which hides the change of bar.
            wave.addTone({.start = barStart,
                          .length = 4 * kTitleBeat + 0.4,
                          .freq = midiToHz(note) * detune,
                          .shape = SoundShape::Triangle,
                          .gain = 0.045,
                          .attack = 0.5,
                          .release = 0.8,
                          .vibratoHz = 4.5,
                          .vibratoDepth = 0.002});
        }
    }
}

// Eighth-note harp figure up and down the chord.
void addTitleArpeggio(SoundWave& wave, double barStart, const Chord& chord, int bar) {
    const std::array<int, 8> figure{0, 1, 2, 3, 4, 3, 2, 1};
    for (int step = 0; step < 8; ++step) {
        const int index = figure[step];
        // The remainder picks the chord note and the quotient the octave. For kC the figure gives
        // 60, 64, 67, 72, 76, 72, 67, 64.
        const int midi = chord.notes[index % 3] + 12 * (index / 3);
        // Plucks start every 1/3 s but last 1.2 s, so up to four ring together. The seed depends
        // on bar and step, running from 100 to 195 without repeats, so each pluck gets its own.
        wave.addPluck({.start = barStart + step * kTitleBeat / 2,
                       .length = 1.2,
                       .freq = midiToHz(midi),
                       .gain = step == 0 ? 0.16 : 0.11,
                       .brightness = 0.25,
                       .seed = static_cast<uint32_t>(100 + bar * 8 + step)});
    }
}

void addTitleBass(SoundWave& wave, double barStart, const Chord& chord) {
    for (int beat : {0, 2}) {
        // Two half-bar notes, played an octave above the stored bass: for kC that is note 48,
        // about 131 Hz.
        wave.addTone({.start = barStart + beat * kTitleBeat,
                      .length = 2 * kTitleBeat,
                      .freq = midiToHz(chord.bass + 12),
                      .gain = 0.22,
                      .attack = 0.01,
                      .decay = 0.9,
                      .release = 0.1});
    }
}

void addTitleMelody(SoundWave& wave) {
    for (const MelodyNote& note : kTitleMelody) {
        // Bars and beats count from zero. The note at bar 3, beat 3 starts after 15 beats, which
        // is 10 s.
        const double start = (note.bar * 4 + note.beat) * kTitleBeat;
        const double length = note.beats * kTitleBeat;
        // The added 0.15 s makes each note run into the next, for a smooth, sung line.
        wave.addTone({.start = start,
                      .length = length + 0.15,
                      .freq = midiToHz(note.midi),
                      .gain = 0.20,
                      .attack = 0.03,
                      .decay = 1.6,
                      .release = 0.2,
                      .vibratoHz = 5.0,
                      .vibratoDepth = 0.003});
        // A faint copy an octave higher, which decays twice as fast and so brightens mainly the
        // start of the note.
        wave.addTone({.start = start,
                      .length = length + 0.15,
                      .freq = midiToHz(note.midi + 12),
                      .gain = 0.035,
                      .attack = 0.03,
                      .decay = 0.8,
                      .release = 0.2});
    }
}

// ---- battle theme ----

constexpr double kBattleBeat = 60.0 / 128.0;  // s
// Sixteen bars of four beats at 0.46875 s make a loop of 30 s. A whole number of chord cycles
// keeps the E major chord last, where it pulls back to the A minor of the first bar.
constexpr int kBattleBars = 16;
constexpr std::array<Chord, 4> kBattleCycle{kAm, kF, kG, kE};

// The tune enters at bar 8, after two chord cycles of accompaniment. Notes 68 and 80 are the G
// sharp of kE and fall in bars 11 and 15, where that chord sounds, so a change to the cycle has to
// be matched here.
const std::vector<MelodyNote> kBattleMelody{
    {8, 0, 1.5, 76}, {8, 1.5, 0.5, 74}, {8, 2, 1, 72},      {8, 3, 1, 74},  {9, 0, 2, 72},  {9, 2, 1, 69},
    {9, 3, 1, 72},   {10, 0, 1.5, 74},  {10, 1.5, 0.5, 72}, {10, 2, 1, 71}, {10, 3, 1, 74}, {11, 0, 3, 76},
    {11, 3, 1, 68},  {12, 0, 1, 81},    {12, 1, 1, 79},     {12, 2, 1, 76}, {12, 3, 1, 81}, {13, 0, 2, 84},
    {13, 2, 1, 81},  {13, 3, 1, 77},    {14, 0, 1, 79},     {14, 1, 1, 83}, {14, 2, 1, 86}, {14, 3, 1, 83},
    {15, 0, 2, 80},  {15, 2, 2, 76},
};

// A quick fall in pitch from 140 to 42 Hz gives the thump, and 12 ms of noise adds the click of
// the beater. The noise seed is fixed, so every kick gets the same click.
void addKick(SoundWave& wave, double start) {
    wave.addTone({.start = start,
                  .length = 0.28,
                  .freq = 140.0,
                  .freqEnd = 42.0,
                  .gain = 0.55,
                  .attack = 0.001,
                  .decay = 0.11,
                  .release = 0.03});
    wave.addNoise({.start = start,
                   .length = 0.012,
                   .gain = 0.15,
                   .attack = 0.0,
                   .release = 0.008,
                   .filter = SoundFilter::LowPass,
                   .cutoff = 3000.0,
                   .seed = 7});
}

// A short pitched tone stands for the drum's body and the louder band of noise for its rattle. The
// caller varies the seed so that successive hits don't use identical noise.
void addSnare(SoundWave& wave, double start, uint32_t seed) {
    wave.addTone({.start = start,
                  .length = 0.12,
                  .freq = 200.0,
                  .freqEnd = 160.0,
                  .gain = 0.18,
                  .attack = 0.001,
                  .decay = 0.05,
                  .release = 0.02});
    wave.addNoise({.start = start,
                   .length = 0.2,
                   .gain = 0.5,
                   .attack = 0.001,
                   .decay = 0.06,
                   .release = 0.03,
                   .filter = SoundFilter::BandPass,
                   .cutoff = 2200.0,
                   .resonance = 0.8,
                   .seed = seed});
}

void addHat(SoundWave& wave, double start, double gain, uint32_t seed) {
    wave.addNoise({.start = start,
                   .length = 0.05,
                   .gain = gain,
                   .attack = 0.0005,
                   .decay = 0.015,
                   .release = 0.01,
                   .filter = SoundFilter::HighPass,
                   .cutoff = 7000.0,
                   .seed = seed});
}

// Takes the bar number instead of a start time because the seeds and the closing fill depend on
// it. Snare seeds stay between 1000 and 1063 and hat seeds between 2000 and 2127, so the two
// ranges don't meet.
void addBattleDrums(SoundWave& wave, int bar) {
    const double barStart = bar * 4 * kBattleBeat;
    for (int beat = 0; beat < 4; ++beat) {
        addKick(wave, barStart + beat * kBattleBeat);
        // Beats count from zero, so the snare falls on the second and fourth beats.
        if (beat % 2 == 1) {
            addSnare(wave, barStart + beat * kBattleBeat, static_cast<uint32_t>(1000 + bar * 4 + beat));
        }
    }
    for (int eighth = 0; eighth < 8; ++eighth) {
        // The hats between the beats are twice as loud as those on them, which drives the rhythm
        // forward.
        addHat(wave, barStart + eighth * kBattleBeat / 2, eighth % 2 == 1 ? 0.16 : 0.08,
               static_cast<uint32_t>(2000 + bar * 8 + eighth));
    }
    if (bar == kBattleBars - 1) {
        // A falling tom fill that leads back into the first bar.
        for (int i = 0; i < 4; ++i) {
            // Four sixteenths fill the last beat, starting at 220, 185, 150 and 115 Hz, with each
            // one also falling in pitch while it sounds.
            wave.addTone({.start = barStart + (3 + i * 0.25) * kBattleBeat,
                          .length = 0.2,
                          .freq = 220.0 - 35.0 * i,
                          .freqEnd = 150.0 - 25.0 * i,
                          .gain = 0.3,
                          .attack = 0.001,
                          .decay = 0.08});
        }
    }
}

void addBattleBass(SoundWave& wave, double barStart, const Chord& chord) {
    // Offsets in semitones: 12 is an octave and 7 a fifth. Over kAm the line is 33, 33, 45, 33,
    // 33, 45, 33, 40.
    const std::array<int, 8> octaves{0, 0, 12, 0, 0, 12, 0, 7};
    for (int step = 0; step < 8; ++step) {
        wave.addTone({.start = barStart + step * kBattleBeat / 2,
                      .length = kBattleBeat / 2,
                      .freq = midiToHz(chord.bass + octaves[step]),
                      .shape = SoundShape::Saw,
                      .gain = 0.17,
                      .attack = 0.003,
                      .decay = 0.14,
                      .release = 0.03});
        // Doubles each note an octave lower to give weight under the buzzing saw.
        wave.addTone({.start = barStart + step * kBattleBeat / 2,
                      .length = kBattleBeat / 2,
                      .freq = midiToHz(chord.bass + octaves[step] - 12),
                      .gain = 0.18,
                      .attack = 0.003,
                      .decay = 0.18,
                      .release = 0.03});
    }
}

void addBattleArpeggio(SoundWave& wave, double barStart, const Chord& chord) {
    const std::array<int, 8> figure{0, 1, 2, 3, 2, 1, 0, 2};
    for (int step = 0; step < 8; ++step) {
        const int index = figure[step];
        // Same index scheme as the title arpeggio but an octave higher, which keeps it clear of
        // the pad. Over kAm it plays 69, 72, 76, 81, 76, 72, 69, 76.
        const int midi = chord.notes[index % 3] + 12 * (index / 3) + 12;
        wave.addTone({.start = barStart + step * kBattleBeat / 2,
                      .length = kBattleBeat / 2,
                      .freq = midiToHz(midi),
                      .shape = SoundShape::Square,
                      .gain = 0.05,
                      .attack = 0.002,
                      .decay = 0.09,
                      .release = 0.02});
    }
}

void addBattlePad(SoundWave& wave, double barStart, const Chord& chord) {
    for (int note : chord.notes) {
        // Unlike the title pad, each chord lasts exactly one bar, and its short attack keeps the
        // changes crisp at this tempo.
        wave.addTone({.start = barStart,
                      .length = 4 * kBattleBeat,
                      .freq = midiToHz(note),
                      .shape = SoundShape::Saw,
                      .gain = 0.025,
                      .attack = 0.08,
                      .release = 0.2});
    }
}

void addBattleMelody(SoundWave& wave) {
    for (const MelodyNote& note : kBattleMelody) {
        const double start = (note.bar * 4 + note.beat) * kBattleBeat;
        const double length = note.beats * kBattleBeat;
        wave.addTone({.start = start,
                      .length = length,
                      .freq = midiToHz(note.midi),
                      .shape = SoundShape::Saw,
                      .gain = 0.11,
                      .attack = 0.02,
                      .decay = 1.2,
                      .release = 0.05,
                      .vibratoHz = 6.0,
                      .vibratoDepth = 0.004});
        // The square wave an octave below thickens the lead at under half its level. Both voices
        // share start and length, so they must be changed together.
        wave.addTone({.start = start,
                      .length = length,
                      .freq = midiToHz(note.midi - 12),
                      .shape = SoundShape::Square,
                      .gain = 0.05,
                      .attack = 0.02,
                      .decay = 1.2,
                      .release = 0.05});
    }
}

}  // namespace

SoundWave SoundMusic::titleTheme() {
    SoundWave wave(kMusicRate, kTitleBars * 4 * kTitleBeat, true);
    for (int bar = 0; bar < kTitleBars; ++bar) {
        const double barStart = bar * 4 * kTitleBeat;
        addTitlePad(wave, barStart, kTitleChords[bar]);
        addTitleArpeggio(wave, barStart, kTitleChords[bar], bar);
        addTitleBass(wave, barStart, kTitleChords[bar]);
    }
    addTitleMelody(wave);
    // The delay is three quarters of a beat, 0.5 s, so it falls between the harp's eighth notes
    // and follows any change of tempo.
    wave.addEcho(kTitleBeat * 0.75, 0.28, 3);
    wave.finish(1.2, 0.8);
    return wave;
}

SoundWave SoundMusic::battleTheme() {
    SoundWave wave(kMusicRate, kBattleBars * 4 * kBattleBeat, true);
    for (int bar = 0; bar < kBattleBars; ++bar) {
        const double barStart = bar * 4 * kBattleBeat;
        // Bar 6, for example, takes entry 2, the G chord.
        const Chord& chord = kBattleCycle[bar % kBattleCycle.size()];
        addBattleDrums(wave, bar);
        addBattleBass(wave, barStart, chord);
        // The arrangement builds up in steps: drums, bass and pad alone for four bars, then the
        // arpeggio, and from bar 8 the melody through its table.
        if (bar >= 4) {
            addBattleArpeggio(wave, barStart, chord);
        }
        addBattlePad(wave, barStart, chord);
    }
    addBattleMelody(wave);
    wave.addEcho(kBattleBeat * 0.75, 0.18, 2);
    wave.finish(1.5, 0.85);
    return wave;
}
