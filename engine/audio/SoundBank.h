#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Synth.h"

namespace engine {

// The game's sounds and tunes, read from designer data (JSON):
//
//   { "sounds": { "<name>": { "gain": 1, "layers": [ <layer>, ... ] }, ... },
//     "music":  { "<name>": { "stepsPerSecond": 4, "gain": 1,
//                             "tracks": [ { "instrument": { "layers": [...] },
//                                           "notes": "C4 . E4 G4 . Bb3 ." } ] } } }
//
// A layer: "wave" (sine, triangle, square, saw, noise), "frequency", "slideTo", "slideTime",
// "duty", "vibratoRate", "vibratoDepth", "delay", "hold", "attack", "decay", "sustain",
// "release", "gain", "lowpass", "highpass" (times in seconds, frequencies in Hz; an
// instrument's frequencies are relative to the note, 1 by default). Notes are names with an
// octave ("C4", "F#3", "Bb2") or "." for a rest, one per step.
//
// What cannot be read (a bad number, an unknown wave, a malformed note) is reported and left
// at its default or left out; the rest of the bank still loads.
class SoundBank {
public:
    // Problems go to `problems`, one line each, naming where they are.
    static SoundBank Parse(const std::string& text, std::vector<std::string>& problems);

    // Null when there is none of that name.
    std::shared_ptr<const SoundRecipe> Sound(std::string_view name) const;
    std::shared_ptr<const Tune> Music(std::string_view name) const;
    std::vector<std::string> SoundNames() const;
    std::vector<std::string> MusicNames() const;

private:
    std::map<std::string, std::shared_ptr<const SoundRecipe>, std::less<>> sounds_;
    std::map<std::string, std::shared_ptr<const Tune>, std::less<>> music_;
};

// The MIDI number of a note name ("A4" = 69, "C#5", "Eb3"), or -1 when it is none.
int ParseNoteName(std::string_view name);

}  // namespace engine
