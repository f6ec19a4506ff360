/*
 * Synthesises the game's sound effects from code, without samples. Each method creates a
 * SoundWave, mixes tones, noise or plucks into it at given start times, and passes it through
 * finished() as the last step. Melodic effects go through midiToHz() and the addBell() and
 * addHorn() helpers, while impacts and whooshes set frequencies and filter cutoffs directly. The
 * methods share no state, and the noise layers and the pluck carry fixed seeds. Layers are
 * described with designated initialisers, which must follow the field order of the struct; omitted
 * fields keep its defaults.
 */
#include "sound/SoundEffects.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace {

// This is the default of finished(); an effect meant for menus has to pass kInterfacePeak
// explicitly.
constexpr double kEffectPeak = 0.85;     // leaves headroom when several effects overlap
constexpr double kInterfacePeak = 0.55;  // menu clicks and chimes sit below the battle noise

// Equal temperament with note 69 at 440 Hz: 12 steps double the frequency, so 81 gives 880 and 57
// gives 220. The 12.0 keeps the division from truncating.
double midiToHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A struck bell: a few partials (a harmonic octave and two metallic ones) dying away at
// different rates, so the strike is bright and the tail pure.
void addBell(SoundWave& wave, double start, double freq, double gain, double decay) {
    struct Partial {
        double ratio, gain, decay;
    };
    // The ratios 2.76 and 5.4 are not whole multiples of the fundamental, which is what makes the
    // sound metallic. They are also the quietest and shortest partials.
    constexpr std::array<Partial, 4> partials{
        {{1.0, 1.0, 1.0}, {2.0, 0.35, 0.6}, {2.76, 0.18, 0.4}, {5.4, 0.08, 0.2}}};
    for (const Partial& p : partials) {
        wave.addTone({.start = start,
                      .length = decay * 5.0 * p.decay + 0.02,
                      .freq = freq * p.ratio,
                      .gain = gain * p.gain,
                      .attack = 0.001,
                      .decay = decay * p.decay,
                      .release = 0.02});
    }
}

// A soft brass-like note: a saw with a square an octave down, gently swelling.
void addHorn(SoundWave& wave, double start, double length, int midi, double gain) {
    wave.addTone({.start = start,
                  .length = length,
                  .freq = midiToHz(midi),
                  .shape = SoundShape::Saw,
                  .gain = gain,
                  .attack = 0.03,
                  .decay = length * 2.0,
                  .release = 0.08,
                  .vibratoHz = 5.5,
                  .vibratoDepth = 0.004});
    wave.addTone({.start = start,
                  .length = length,
                  .freq = midiToHz(midi),
                  .shape = SoundShape::Triangle,
                  .gain = gain,
                  .attack = 0.02,
                  .decay = length * 2.0,
                  .release = 0.08});
}

// The drum head is a tone that sags by a tenth, for example from 65 to 58.5, and the short
// low-passed noise is the mallet's contact. The noise gain follows the tone's, so one argument
// sets the loudness of the whole stroke.
void addTimpani(SoundWave& wave, double start, double freq, double gain) {
    wave.addTone({.start = start,
                  .length = 1.0,
                  .freq = freq,
                  .freqEnd = freq * 0.9,
                  .gain = gain,
                  .attack = 0.002,
                  .decay = 0.3,
                  .release = 0.1});
    wave.addNoise({.start = start,
                   .length = 0.08,
                   .gain = gain * 0.3,
                   .decay = 0.02,
                   .filter = SoundFilter::LowPass,
                   .cutoff = 1200.0,
                   .seed = 31});
}

// Takes the wave by value, so the adjustment is made on the copy that is returned.
SoundWave finished(SoundWave wave, double peak = kEffectPeak) {
    wave.finish(0.0, peak);
    return wave;
}

}  // namespace

// The pluck is the string and lasts nearly the whole wave. The quick drop from 700 to 180 marks
// the release, and the noise with its rising cutoff, starting 0.01 later, is the arrow leaving.
SoundWave SoundEffects::bowShot() {
    SoundWave wave(kRate, 0.4);
    wave.addPluck({.length = 0.38, .freq = 98.0, .gain = 0.8, .brightness = 0.75, .seed = 11});
    wave.addTone(
        {.length = 0.06, .freq = 700.0, .freqEnd = 180.0, .gain = 0.3, .attack = 0.001, .decay = 0.02});
    wave.addNoise({.start = 0.01,
                   .length = 0.2,
                   .gain = 0.35,
                   .attack = 0.01,
                   .decay = 0.06,
                   .filter = SoundFilter::BandPass,
                   .cutoff = 1200.0,
                   .cutoffEnd = 3500.0,
                   .resonance = 1.2,
                   .seed = 12});
    return finished(wave);
}

// A falling low tone gives the thud its body; the muffled noise covers just the first 0.06, as the
// moment of contact.
SoundWave SoundEffects::arrowHit() {
    SoundWave wave(kRate, 0.25);
    wave.addTone(
        {.length = 0.24, .freq = 170.0, .freqEnd = 55.0, .gain = 0.9, .attack = 0.001, .decay = 0.06});
    wave.addNoise({.length = 0.06,
                   .gain = 0.5,
                   .attack = 0.0005,
                   .decay = 0.015,
                   .filter = SoundFilter::LowPass,
                   .cutoff = 1600.0,
                   .seed = 21});
    return finished(wave);
}

// Both layers are over within 0.05, the noise within 0.012, so quick repeated presses stay
// distinct.
SoundWave SoundEffects::buttonClick() {
    SoundWave wave(kRate, 0.08);
    wave.addTone(
        {.length = 0.05, .freq = 1500.0, .freqEnd = 900.0, .gain = 0.6, .attack = 0.0005, .decay = 0.012});
    wave.addNoise({.length = 0.012,
                   .gain = 0.25,
                   .attack = 0.0,
                   .decay = 0.003,
                   .filter = SoundFilter::HighPass,
                   .cutoff = 4000.0,
                   .seed = 41});
    return finished(wave, kInterfacePeak);
}

SoundWave SoundEffects::upgradeChime() {
    SoundWave wave(kRate, 0.9);
    // Notes 88 and 95 are seven semitones apart, a rising fifth, and the second bell rings longer.
    // The faint tone below rises one octave, from 500 to 1000.
    addBell(wave, 0.0, midiToHz(88), 0.5, 0.18);
    addBell(wave, 0.11, midiToHz(95), 0.5, 0.25);
    wave.addTone(
        {.length = 0.5, .freq = 500.0, .freqEnd = 1000.0, .gain = 0.08, .attack = 0.05, .release = 0.3});
    return finished(wave, kInterfacePeak);
}

// The tone and the noise's cutoff both fall, so the blast starts bright and ends as a rumble. The
// noise and its crackles run for the full 1.1 of the wave.
SoundWave SoundEffects::fireballBlast() {
    SoundWave wave(kRate, 1.1);
    wave.addTone({.length = 0.9, .freq = 95.0, .freqEnd = 35.0, .gain = 0.8, .attack = 0.002, .decay = 0.25});
    wave.addNoise({.length = 1.1,
                   .gain = 0.8,
                   .attack = 0.002,
                   .decay = 0.3,
                   .release = 0.2,
                   .filter = SoundFilter::LowPass,
                   .cutoff = 5000.0,
                   .cutoffEnd = 300.0,
                   .cracklesPerSecond = 40.0,
                   .crackleGain = 0.3,
                   .seed = 61});
    return finished(wave);
}

// No sharp start: the noise swells for 0.18 and fades for 0.28 of its 0.5 while its band moves up.
// The soft falling tone underneath gives the missile some weight.
SoundWave SoundEffects::fireballShot() {
    SoundWave wave(kRate, 0.5);
    wave.addNoise({.length = 0.5,
                   .gain = 0.9,
                   .attack = 0.18,
                   .release = 0.28,
                   .filter = SoundFilter::BandPass,
                   .cutoff = 400.0,
                   .cutoffEnd = 2500.0,
                   .resonance = 1.5,
                   .seed = 71});
    wave.addTone(
        {.length = 0.45, .freq = 210.0, .freqEnd = 120.0, .gain = 0.12, .attack = 0.1, .release = 0.25});
    return finished(wave);
}

SoundWave SoundEffects::logoJingle() {
    SoundWave wave(kRate, 1.6);
    // A rising C major triad. The third bell falls at 0.15 * 2 = 0.3, exactly where the sustained
    // chord enters, so the two starts have to be changed together.
    const std::array<int, 3> notes{84, 88, 91};
    for (size_t i = 0; i < notes.size(); ++i) {
        addBell(wave, 0.15 * static_cast<double>(i), midiToHz(notes[i]), 0.4, 0.3);
    }
    // The same triad two octaves lower, held from 0.3 to 1.6, the end of the wave.
    for (int note : {60, 64, 67}) {
        wave.addTone({.start = 0.3,
                      .length = 1.3,
                      .freq = midiToHz(note),
                      .shape = SoundShape::Triangle,
                      .gain = 0.12,
                      .attack = 0.2,
                      .release = 0.6});
    }
    return finished(wave);
}

SoundWave SoundEffects::countTicks() {
    SoundWave wave(kRate, 0.7);
    constexpr int kTicks = 12;
    // Ticks start 0.05 apart and last 0.03, which leaves a gap of 0.02 between them. The pitch
    // climbs a semitone per tick, from 1200 to about 2265 at the twelfth. The last tick ends at
    // 0.58, inside the 0.7 wave, so more ticks would need a longer one.
    for (int i = 0; i < kTicks; ++i) {
        wave.addTone({.start = 0.05 * i,
                      .length = 0.03,
                      .freq = 1200.0 * std::pow(2.0, i / 12.0),
                      .gain = 0.5,
                      .attack = 0.0005,
                      .decay = 0.008});
    }
    return finished(wave, kInterfacePeak);
}

SoundWave SoundEffects::fireWhoosh() {
    SoundWave wave(kRate, 1.0);
    // The rush of air: the band sweeps upwards during a slow swell and fade.
    wave.addNoise({.length = 0.55,
                   .gain = 0.8,
                   .attack = 0.2,
                   .release = 0.3,
                   .filter = SoundFilter::BandPass,
                   .cutoff = 300.0,
                   .cutoffEnd = 1800.0,
                   .resonance = 1.3,
                   .seed = 103});
    // The crackling fire enters at 0.2, just as the first layer reaches its full level, and lasts
    // until the wave ends at 1.0.
    wave.addNoise({.start = 0.2,
                   .length = 0.8,
                   .gain = 0.3,
                   .attack = 0.1,
                   .release = 0.4,
                   .filter = SoundFilter::LowPass,
                   .cutoff = 1800.0,
                   .cracklesPerSecond = 60.0,
                   .crackleGain = 0.9,
                   .seed = 101});
    return finished(wave);
}

// Two noise layers share the work: the first is the burst, at full level almost at once, and the
// second, from 0.1 to 1.2, is the crackling that remains. The falling tone adds the low thump.
// Their seeds differ, so the layers do not repeat the same noise.
SoundWave SoundEffects::fireBurst() {
    SoundWave wave(kRate, 1.2);
    wave.addNoise({.length = 0.5,
                   .gain = 1.0,
                   .attack = 0.002,
                   .decay = 0.12,
                   .release = 0.1,
                   .filter = SoundFilter::LowPass,
                   .cutoff = 6000.0,
                   .cutoffEnd = 500.0,
                   .seed = 111});
    wave.addTone(
        {.length = 0.6, .freq = 110.0, .freqEnd = 40.0, .gain = 0.6, .attack = 0.002, .decay = 0.18});
    wave.addNoise({.start = 0.1,
                   .length = 1.1,
                   .gain = 0.4,
                   .attack = 0.05,
                   .decay = 0.4,
                   .release = 0.3,
                   .filter = SoundFilter::LowPass,
                   .cutoff = 3000.0,
                   .cutoffEnd = 800.0,
                   .cracklesPerSecond = 80.0,
                   .crackleGain = 0.8,
                   .seed = 112});
    return finished(wave);
}

SoundWave SoundEffects::gameOverSting() {
    SoundWave wave(kRate, 3.2);
    // Three notes falling by semitones. They start 0.45 apart and last 0.42, so small gaps
    // separate them, and the chord and drum at 1.35 land on the next step of that rhythm.
    const std::array<int, 3> falling{67, 66, 65};
    for (size_t i = 0; i < falling.size(); ++i) {
        addHorn(wave, 0.45 * static_cast<double>(i), 0.42, falling[i], 0.12);
    }
    // Four horns sound together, hence 0.08 each instead of 0.12. They end at 3.15, just before
    // the wave does.
    for (int note : {52, 55, 60, 64}) {
        addHorn(wave, 1.35, 1.8, note, 0.08);
    }
    addTimpani(wave, 1.35, 65.0, 0.6);
    return finished(wave);
}

SoundWave SoundEffects::iceTinkle() {
    SoundWave wave(kRate, 0.9);
    // The notes jump up and down instead of forming a scale, so the pings sound scattered. The
    // last starts at 0.35 and its longest partial lasts 0.52, which ends within the 0.9 wave.
    const std::array<int, 6> pings{96, 100, 103, 98, 105, 101};
    for (size_t i = 0; i < pings.size(); ++i) {
        addBell(wave, 0.07 * static_cast<double>(i), midiToHz(pings[i]), 0.3, 0.1);
    }
    // A very quiet high hiss under the bells that fades over its last 0.5.
    wave.addNoise({.length = 0.8,
                   .gain = 0.08,
                   .attack = 0.1,
                   .release = 0.5,
                   .filter = SoundFilter::HighPass,
                   .cutoff = 6000.0,
                   .seed = 131});
    return finished(wave);
}

// First a very short bright crack, then from 0.02 a crackling spray of splinters, with bell notes
// on top as the falling pieces. The noise is high-passed throughout, so no low thump blurs the
// glassy sound.
SoundWave SoundEffects::iceShatter() {
    SoundWave wave(kRate, 1.0);
    wave.addNoise({.length = 0.08,
                   .gain = 0.9,
                   .attack = 0.0005,
                   .decay = 0.02,
                   .filter = SoundFilter::HighPass,
                   .cutoff = 2000.0,
                   .seed = 141});
    wave.addNoise({.start = 0.02,
                   .length = 0.6,
                   .gain = 0.35,
                   .decay = 0.15,
                   .filter = SoundFilter::HighPass,
                   .cutoff = 3500.0,
                   .cracklesPerSecond = 120.0,
                   .crackleGain = 0.7,
                   .seed = 142});
    const std::array<int, 8> shards{100, 97, 104, 99, 102, 95, 106, 98};
    for (size_t i = 0; i < shards.size(); ++i) {
        // The bells start after the crack, at 0.03, and follow every 0.06 up to 0.45. The short
        // decay of 0.07 keeps neighbouring shards apart.
        addBell(wave, 0.03 + 0.06 * static_cast<double>(i), midiToHz(shards[i]), 0.2, 0.07);
    }
    return finished(wave);
}

SoundWave SoundEffects::levelUp() {
    SoundWave wave(kRate, 1.2);
    const std::array<int, 4> arpeggio{72, 76, 79, 84};
    // Steps of 0.09 with notes of 0.16 make neighbours overlap slightly. Each note is a square
    // over a triangle of twice its gain; the square dies away sooner, so the edge is heard mainly
    // at the start.
    for (size_t i = 0; i < arpeggio.size(); ++i) {
        const double start = 0.09 * static_cast<double>(i);
        wave.addTone({.start = start,
                      .length = 0.16,
                      .freq = midiToHz(arpeggio[i]),
                      .shape = SoundShape::Square,
                      .gain = 0.15,
                      .attack = 0.003,
                      .decay = 0.1});
        wave.addTone({.start = start,
                      .length = 0.16,
                      .freq = midiToHz(arpeggio[i]),
                      .shape = SoundShape::Triangle,
                      .gain = 0.3,
                      .attack = 0.003,
                      .decay = 0.12});
    }
    // The closing major chord enters at 0.36, which is 4 * 0.09, the place a fifth arpeggio note
    // would take. Its lowest note, 84, repeats the arpeggio's top one. It ends at 1.16, within the
    // 1.2 wave.
    for (int note : {84, 88, 91}) {
        wave.addTone({.start = 0.36,
                      .length = 0.8,
                      .freq = midiToHz(note),
                      .shape = SoundShape::Triangle,
                      .gain = 0.2,
                      .attack = 0.01,
                      .decay = 0.4,
                      .release = 0.2,
                      .vibratoHz = 6.0,
                      .vibratoDepth = 0.005});
    }
    return finished(wave);
}

// A bright, densely crackling snap comes first. The thunder follows from 0.05 as noise whose
// cutoff sinks from 450 to 120, together with a low tone. That noise lasts 1.45, so it reaches
// exactly to the end of the 1.5 wave.
SoundWave SoundEffects::lightningCrack() {
    SoundWave wave(kRate, 1.5);
    wave.addNoise({.length = 0.15,
                   .gain = 1.0,
                   .attack = 0.0005,
                   .decay = 0.03,
                   .filter = SoundFilter::LowPass,
                   .cutoff = 9000.0,
                   .cracklesPerSecond = 400.0,
                   .crackleGain = 1.0,
                   .seed = 161});
    wave.addNoise({.start = 0.05,
                   .length = 1.45,
                   .gain = 1.2,
                   .attack = 0.05,
                   .decay = 0.5,
                   .release = 0.3,
                   .filter = SoundFilter::LowPass,
                   .cutoff = 450.0,
                   .cutoffEnd = 120.0,
                   .seed = 162});
    wave.addTone({.start = 0.05,
                  .length = 1.2,
                  .freq = 60.0,
                  .freqEnd = 40.0,
                  .gain = 0.4,
                  .attack = 0.02,
                  .decay = 0.4});
    return finished(wave);
}

SoundWave SoundEffects::magicReady() {
    SoundWave wave(kRate, 1.0);
    // A pentatonic run, C D E G A C D E. It has no semitone steps, so the overlapping tails of the
    // bells do not clash.
    const std::array<int, 8> rising{84, 86, 88, 91, 93, 96, 98, 100};
    for (size_t i = 0; i < rising.size(); ++i) {
        addBell(wave, 0.06 * static_cast<double>(i), midiToHz(rising[i]), 0.18, 0.12);
    }
    // A wavering tone climbs one octave, from 600 to 1200, behind the bells. It swells slowly so
    // that it does not mask the first strikes.
    wave.addTone({.length = 0.8,
                  .freq = 600.0,
                  .freqEnd = 1200.0,
                  .gain = 0.12,
                  .attack = 0.2,
                  .release = 0.4,
                  .vibratoHz = 9.0,
                  .vibratoDepth = 0.01});
    return finished(wave);
}

// The second tone stays exactly an octave above the first at both ends of the glide, 800 to 1800
// over 400 to 900. Change the frequencies in pairs to keep it an overtone of the first and not a
// separate voice.
SoundWave SoundEffects::manaRecover() {
    SoundWave wave(kRate, 0.75);
    wave.addTone({.length = 0.7,
                  .freq = 400.0,
                  .freqEnd = 900.0,
                  .gain = 0.5,
                  .attack = 0.12,
                  .release = 0.35,
                  .vibratoHz = 8.0,
                  .vibratoDepth = 0.01});
    wave.addTone(
        {.length = 0.7, .freq = 800.0, .freqEnd = 1800.0, .gain = 0.15, .attack = 0.15, .release = 0.35});
    return finished(wave);
}

SoundWave SoundEffects::monsterDead() {
    SoundWave wave(kRate, 0.55);
    // The falling saw is the voice. A vibrato of 25 per second is too fast to follow as a wobble
    // and is heard as a growl; the muffled noise adds breath at the start.
    wave.addTone({.length = 0.5,
                  .freq = 190.0,
                  .freqEnd = 70.0,
                  .shape = SoundShape::Saw,
                  .gain = 0.5,
                  .attack = 0.01,
                  .decay = 0.2,
                  .release = 0.1,
                  .vibratoHz = 25.0,
                  .vibratoDepth = 0.05});
    wave.addNoise({.length = 0.3,
                   .gain = 0.25,
                   .attack = 0.005,
                   .decay = 0.1,
                   .filter = SoundFilter::LowPass,
                   .cutoff = 800.0,
                   .seed = 191});
    return finished(wave);
}

SoundWave SoundEffects::stageComplete() {
    SoundWave wave(kRate, 3.0);
    // Pick-up notes start 0.13 apart and last 0.14, so they join without gaps. The last ends at
    // 0.53, just before the chord, drum and bell that all enter at 0.55; those three starts belong
    // together.
    const std::array<int, 4> pickup{67, 72, 76, 79};
    for (size_t i = 0; i < pickup.size(); ++i) {
        addHorn(wave, 0.13 * static_cast<double>(i), 0.14, pickup[i], 0.12);
    }
    for (int note : {72, 76, 79, 84}) {
        addHorn(wave, 0.55, 2.2, note, 0.07);
    }
    addTimpani(wave, 0.55, 98.0, 0.5);
    // Note 96 is an octave above the chord's top note, 84, so the bell brightens the chord without
    // adding a new harmony.
    addBell(wave, 0.55, midiToHz(96), 0.15, 0.4);
    return finished(wave);
}

// Two bells only 0.05 apart and a fourth apart merge into one ding with a lift. The quieter second
// one has the slightly longer decay.
SoundWave SoundEffects::starDing() {
    SoundWave wave(kRate, 0.8);
    addBell(wave, 0.0, midiToHz(91), 0.5, 0.22);
    addBell(wave, 0.05, midiToHz(96), 0.3, 0.25);
    return finished(wave, kInterfacePeak);
}

SoundWave SoundEffects::stoneFix() {
    SoundWave wave(kRate, 0.7);
    // The creak of a wooden frame being wound, then two clunks as it locks.
    wave.addTone({.length = 0.3,
                  .freq = 150.0,
                  .freqEnd = 115.0,
                  .shape = SoundShape::Saw,
                  .gain = 0.18,
                  .attack = 0.03,
                  .release = 0.08,
                  .vibratoHz = 23.0,
                  .vibratoDepth = 0.06});
    for (int i = 0; i < 2; ++i) {
        // The clunks fall at 0.3, where the creak ends, and at 0.48.
        const double start = 0.3 + 0.18 * i;
        wave.addTone({.start = start,
                      .length = 0.15,
                      .freq = 230.0,
                      .freqEnd = 120.0,
                      .gain = 0.7,
                      .attack = 0.0005,
                      .decay = 0.035});
        // Each clunk gets its own seed, 221 and 222, so the knocks differ a little. The cast is
        // needed because an int to unsigned conversion would be narrowing inside the braces.
        wave.addNoise({.start = start,
                       .length = 0.05,
                       .gain = 0.4,
                       .decay = 0.012,
                       .filter = SoundFilter::BandPass,
                       .cutoff = 1200.0,
                       .seed = static_cast<uint32_t>(221 + i)});
    }
    return finished(wave);
}

SoundWave SoundEffects::stoneMove() {
    SoundWave wave(kRate, 0.9);
    // Wooden wheels: a bump each time a wheel's flat spot comes round, over a low rumble.
    for (int i = 0; i < 9; ++i) {
        // Nine bumps start every 0.09 and last 0.1, the last one ending at 0.82. With a decay of
        // only 0.03 they are heard as separate knocks even though they touch.
        wave.addTone({.start = 0.09 * i,
                      .length = 0.1,
                      .freq = 95.0,
                      .freqEnd = 70.0,
                      .gain = 0.45,
                      .attack = 0.002,
                      .decay = 0.03});
    }
    wave.addNoise({.length = 0.9,
                   .gain = 0.5,
                   .attack = 0.08,
                   .release = 0.25,
                   .filter = SoundFilter::LowPass,
                   .cutoff = 300.0,
                   .cracklesPerSecond = 40.0,
                   .crackleGain = 0.3,
                   .seed = 232});
    // A quiet creak from 0.2 to 0.55, so it comes once over the steady bumps.
    wave.addTone({.start = 0.2,
                  .length = 0.35,
                  .freq = 180.0,
                  .freqEnd = 150.0,
                  .shape = SoundShape::Saw,
                  .gain = 0.08,
                  .attack = 0.05,
                  .release = 0.1,
                  .vibratoHz = 19.0,
                  .vibratoDepth = 0.05});
    return finished(wave);
}

// The creak of the arm ends at 0.16, while the whoosh already starts at 0.1 and takes 0.12 to
// swell. The overlap ties the two together as one movement.
SoundWave SoundEffects::stoneThrow() {
    SoundWave wave(kRate, 0.6);
    wave.addTone({.length = 0.16,
                  .freq = 220.0,
                  .freqEnd = 160.0,
                  .shape = SoundShape::Saw,
                  .gain = 0.15,
                  .attack = 0.01,
                  .release = 0.05,
                  .vibratoHz = 30.0,
                  .vibratoDepth = 0.03});
    wave.addNoise({.start = 0.1,
                   .length = 0.45,
                   .gain = 0.8,
                   .attack = 0.12,
                   .release = 0.28,
                   .filter = SoundFilter::BandPass,
                   .cutoff = 300.0,
                   .cutoffEnd = 1200.0,
                   .resonance = 1.3,
                   .seed = 241});
    return finished(wave);
}

SoundWave SoundEffects::wallHit() {
    SoundWave wave(kRate, 0.5);
    wave.addTone(
        {.length = 0.4, .freq = 110.0, .freqEnd = 45.0, .gain = 0.8, .attack = 0.001, .decay = 0.12});
    wave.addNoise({.length = 0.5,
                   .gain = 0.5,
                   .attack = 0.001,
                   .decay = 0.15,
                   .release = 0.05,
                   .filter = SoundFilter::LowPass,
                   .cutoff = 2500.0,
                   .cutoffEnd = 600.0,
                   .cracklesPerSecond = 120.0,
                   .crackleGain = 0.5,
                   .seed = 251});
    return finished(wave);
}

// The collapse is built like wallHit(), but lower, longer and with denser crackles.
SoundWave SoundEffects::wallBroken() {
    SoundWave wave(kRate, 1.7);
    wave.addTone({.length = 1.2, .freq = 80.0, .freqEnd = 30.0, .gain = 0.8, .attack = 0.002, .decay = 0.4});
    wave.addNoise({.length = 1.6,
                   .gain = 0.8,
                   .attack = 0.002,
                   .decay = 0.5,
                   .release = 0.2,
                   .filter = SoundFilter::LowPass,
                   .cutoff = 6000.0,
                   .cutoffEnd = 250.0,
                   .cracklesPerSecond = 200.0,
                   .crackleGain = 0.6,
                   .seed = 261});
    // A second wave of rubble enters at 0.3 in a middle band, so it stays audible as the main
    // noise grows darker. Both noises end at 1.6, leaving 0.1 before the end of the wave.
    wave.addNoise({.start = 0.3,
                   .length = 1.3,
                   .gain = 0.3,
                   .attack = 0.05,
                   .decay = 0.4,
                   .release = 0.2,
                   .filter = SoundFilter::BandPass,
                   .cutoff = 1500.0,
                   .cutoffEnd = 600.0,
                   .cracklesPerSecond = 150.0,
                   .crackleGain = 0.7,
                   .seed = 262});
    return finished(wave);
}

SoundWave SoundEffects::alarmHorn() {
    SoundWave wave(kRate, 1.0);
    // Two calls, the second five semitones higher. Each is doubled an octave below, 67 over 55 and
    // then 72 over 60, with the lower horn quieter. At 0.42 long and 0.5 apart they leave a gap of
    // 0.08.
    for (int i = 0; i < 2; ++i) {
        addHorn(wave, 0.5 * i, 0.42, i == 0 ? 67 : 72, 0.18);
        addHorn(wave, 0.5 * i, 0.42, i == 0 ? 55 : 60, 0.12);
    }
    return finished(wave);
}
