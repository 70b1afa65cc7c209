#include "engine/audio/SoundBank.h"

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::json;

struct Reader {
    std::vector<std::string>& problems;

    // A number within [low, high] under key, else the default (reported unless absent).
    void Number(const Json& object, const char* key, float low, float high, float& out,
                const std::string& where) {
        const auto it = object.find(key);
        if (it == object.end()) {
            return;
        }
        // Compared as the float it becomes: 0.0005 written in the file is the bound 0.0005f.
        const float value = it->is_number() ? it->get<float>() : 0.0f;
        if (!it->is_number() || !std::isfinite(value) || value < low || value > high) {
            std::ostringstream range;
            range << low << " to " << high;
            problems.push_back(where + "." + key + ": wants a number from " + range.str() +
                               ", not " + it->dump());
            return;
        }
        out = value;
    }

    bool Layer(const Json& j, bool relative, SynthLayer& layer, const std::string& where) {
        if (!j.is_object()) {
            problems.push_back(where + ": a layer is an object, not " + j.dump());
            return false;
        }
        const auto named = j.find("wave");
        const std::string wave =
            named == j.end() ? "sine"
                             : (named->is_string() ? named->get<std::string>() : named->dump());
        static const std::pair<const char*, Wave> kWaves[] = {{"sine", Wave::Sine},
                                                              {"triangle", Wave::Triangle},
                                                              {"square", Wave::Square},
                                                              {"saw", Wave::Saw},
                                                              {"noise", Wave::Noise}};
        bool known = false;
        for (const auto& [name, kind] : kWaves) {
            if (wave == name) {
                layer.wave = kind;
                known = true;
            }
        }
        if (!known) {
            problems.push_back(where + ".wave: unknown wave '" + wave + "'");
            return false;
        }
        if (relative) {
            layer.frequency = 1.0f;
        }
        const float maxFrequency = relative ? 16.0f : 20000.0f;
        Number(j, "frequency", 0.0f, maxFrequency, layer.frequency, where);
        Number(j, "slideTo", 0.0f, maxFrequency, layer.slideTo, where);
        Number(j, "slideTime", 0.0f, 10.0f, layer.slideTime, where);
        Number(j, "duty", 0.05f, 0.95f, layer.duty, where);
        Number(j, "vibratoRate", 0.0f, 50.0f, layer.vibratoRate, where);
        Number(j, "vibratoDepth", 0.0f, 12.0f, layer.vibratoDepth, where);
        Number(j, "delay", 0.0f, 10.0f, layer.delay, where);
        Number(j, "hold", 0.0f, 10.0f, layer.hold, where);
        Number(j, "attack", 0.0005f, 10.0f, layer.envelope.attack, where);
        Number(j, "decay", 0.0005f, 10.0f, layer.envelope.decay, where);
        Number(j, "sustain", 0.0f, 1.0f, layer.envelope.sustain, where);
        Number(j, "release", 0.0f, 10.0f, layer.envelope.release, where);
        Number(j, "gain", 0.0f, 2.0f, layer.gain, where);
        Number(j, "lowpass", 0.0f, 20000.0f, layer.lowpass, where);
        Number(j, "highpass", 0.0f, 20000.0f, layer.highpass, where);
        return true;
    }

    std::shared_ptr<const SoundRecipe> Recipe(const Json& j, const std::string& name, bool relative,
                                              const std::string& where) {
        auto recipe = std::make_shared<SoundRecipe>();
        recipe->name = name;
        if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array()) {
            problems.push_back(where + ": wants an object with a list of layers");
            return nullptr;
        }
        Number(j, "gain", 0.0f, 4.0f, recipe->gain, where);
        const Json& layers = j["layers"];
        for (std::size_t i = 0; i < layers.size(); ++i) {
            const std::string at = where + ".layers[" + std::to_string(i) + "]";
            if (recipe->layers.size() == SoundRecipe::kMaxLayers) {
                problems.push_back(at + ": more than " + std::to_string(SoundRecipe::kMaxLayers) +
                                   " layers; the rest are left out");
                break;
            }
            SynthLayer layer;
            if (Layer(layers[i], relative, layer, at)) {
                recipe->layers.push_back(layer);
            }
        }
        if (recipe->layers.empty()) {
            problems.push_back(where + ": no layer to play");
            return nullptr;
        }
        return recipe;
    }

    std::shared_ptr<const Tune> Music(const Json& j, const std::string& name,
                                      const std::string& where) {
        if (!j.is_object() || !j.contains("tracks") || !j["tracks"].is_array()) {
            problems.push_back(where + ": wants an object with a list of tracks");
            return nullptr;
        }
        auto tune = std::make_shared<Tune>();
        tune->name = name;
        Number(j, "stepsPerSecond", 0.25f, 64.0f, tune->stepsPerSecond, where);
        Number(j, "gain", 0.0f, 4.0f, tune->gain, where);
        const Json& tracks = j["tracks"];
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            const std::string at = where + ".tracks[" + std::to_string(i) + "]";
            const Json& t = tracks[i];
            if (!t.is_object() || !t.contains("notes") || !t["notes"].is_string()) {
                problems.push_back(at + ": wants an instrument and a string of notes");
                continue;
            }
            TuneTrack track;
            track.instrument = Recipe(t.value("instrument", Json::object()),
                                      name + "/" + std::to_string(i), true, at + ".instrument");
            std::istringstream notes(t["notes"].get<std::string>());
            for (std::string token; notes >> token;) {
                const int note = token == "." ? TuneTrack::kRest : ParseNoteName(token);
                if (token != "." && note < 0) {
                    problems.push_back(at + ".notes: '" + token + "' is no note; it rests");
                }
                track.notes.push_back(note < 0 ? TuneTrack::kRest : note);
            }
            if (track.instrument && !track.notes.empty()) {
                tune->tracks.push_back(std::move(track));
            }
        }
        if (tune->tracks.empty()) {
            problems.push_back(where + ": no track to play");
            return nullptr;
        }
        return tune;
    }
};

// The object under key; none (reported, unless absent) when it is something else.
Json Section(const Json& j, const char* key, std::vector<std::string>& problems) {
    const auto it = j.find(key);
    if (it == j.end()) {
        return Json::object();
    }
    if (!it->is_object()) {
        problems.push_back(std::string(key) + ": wants an object of names, not " + it->dump());
        return Json::object();
    }
    return *it;
}

template <typename T>
std::vector<std::string> Names(const std::map<std::string, T, std::less<>>& map) {
    std::vector<std::string> names;
    for (const auto& [name, value] : map) {
        names.push_back(name);
    }
    return names;
}

}  // namespace

int ParseNoteName(std::string_view name) {
    static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        return -1;
    }
    int note = kSteps[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == '#' || name[at] == 'b') {
        note += name[at] == '#' ? 1 : -1;
        ++at;
    }
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') {
        return -1;
    }
    return note + 12 * (name[at] - '0' + 1);
}

SoundBank SoundBank::Parse(const std::string& text, std::vector<std::string>& problems) {
    SoundBank bank;
    const Json j = Json::parse(text, nullptr, false);
    if (!j.is_object()) {
        problems.push_back("the sound bank is not a JSON object");
        return bank;
    }
    Reader reader{problems};
    const Json sounds = Section(j, "sounds", problems);
    for (const auto& [name, recipe] : sounds.items()) {
        if (auto made = reader.Recipe(recipe, name, false, "sounds." + name)) {
            bank.sounds_[name] = std::move(made);
        }
    }
    const Json music = Section(j, "music", problems);
    for (const auto& [name, tune] : music.items()) {
        if (auto made = reader.Music(tune, name, "music." + name)) {
            bank.music_[name] = std::move(made);
        }
    }
    return bank;
}

std::shared_ptr<const SoundRecipe> SoundBank::Sound(std::string_view name) const {
    const auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : it->second;
}

std::shared_ptr<const Tune> SoundBank::Music(std::string_view name) const {
    const auto it = music_.find(name);
    return it == music_.end() ? nullptr : it->second;
}

std::vector<std::string> SoundBank::SoundNames() const {
    return Names(sounds_);
}

std::vector<std::string> SoundBank::MusicNames() const {
    return Names(music_);
}

}  // namespace engine
