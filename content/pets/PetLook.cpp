/*
 * Reads a kind's look from JSON and puts a default in place of whatever it cannot use, so a faulty
 * entry still gives a figure that can be built. FromJson first makes sure it has an object, then
 * reads each field on its own, so one bad value does not spoil the rest. Left-out shape, extra and
 * size are accepted silently, while a left-out colour is logged.
 */
#include "content/pets/PetLook.h"

#include <cstdio>
#include <map>

#include "content/look/Look.h"
#include "engine/base/Log.h"

namespace content {

namespace {

using nlohmann::json;

// "#A1B2C3" gives 161, 178, 195. A missing key, a value that is no string and a malformed text all
// end in the same warning and white.
engine::Color ParseColor(const json& look, const char* key, const std::string& kind) {
    const auto found = look.find(key);
    if (found != look.end() && found->is_string()) {
        const std::string text = found->get<std::string>();
        unsigned r = 0;
        unsigned g = 0;
        unsigned b = 0;
        int length = 0;
        // The count of 3 does not include %n, which stores how far the scan got. It is needed
        // because %2x is content with one digit: "#12345G" yields three numbers but stops after 6
        // characters, so it is refused.
        if (text.size() == 7 && text[0] == '#' &&
            std::sscanf(text.c_str(), "#%2x%2x%2x%n", &r, &g, &b, &length) == 3 && length == 7) {
            return palette::Rgb(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b));
        }
    }
    engine::Log::Warning("Pet catalogue: " + kind + "'s " + key +
                         " is not a colour like \"#A1B2C3\"; white");
    return engine::Color::White();
}

// Looks a word up in names, matching case exactly: "Crab" is unknown and gives the fallback with a
// warning that quotes the value as written.
template <typename Enum>
Enum ParseName(const json& look, const char* key, const std::map<std::string, Enum>& names,
               Enum fallback, const std::string& kind) {
    const auto found = look.find(key);
    if (found == look.end()) {
        return fallback;
    }
    if (found->is_string()) {
        const auto named = names.find(found->get<std::string>());
        if (named != names.end()) {
            return named->second;
        }
    }
    engine::Log::Warning("Pet catalogue: " + kind + " has an unknown " + key + " " + found->dump() +
                         "; the default");
    return fallback;
}

}  // namespace

PetLook PetLook::FromJson(const json& look, const std::string& kind) {
    PetLook result;
    // Returning here also avoids a separate warning for each colour.
    if (!look.is_object()) {
        engine::Log::Warning("Pet catalogue: " + kind + " has no look; a white bunny");
        return result;
    }
    result.shape = ParseName<Shape>(look, "shape",
                                    {{"bunny", Shape::Bunny},
                                     {"crab", Shape::Crab},
                                     {"penguin", Shape::Penguin},
                                     {"scorpion", Shape::Scorpion},
                                     {"bird", Shape::Bird},
                                     {"frog", Shape::Frog},
                                     {"lizard", Shape::Lizard}},
                                    Shape::Bunny, kind);
    // One value only, so a kind cannot have wings and a crown together. Whether the shape can show
    // the extra is not checked here.
    result.extra = ParseName<Extra>(look, "extra",
                                    {{"none", Extra::None},
                                     {"antlers", Extra::Antlers},
                                     {"shell", Extra::Shell},
                                     {"patches", Extra::Patches},
                                     {"tufts", Extra::Tufts},
                                     {"wings", Extra::Wings},
                                     {"crown", Extra::Crown}},
                                    Extra::None, kind);
    const auto size = look.find("size");
    if (size != look.end()) {
        // The type is tested first because get<float> throws on a string. Both limits are allowed.
        // A value outside them is not clamped: 5 leaves the size at 1.0, not 3.
        if (size->is_number() && size->get<float>() >= 0.2f && size->get<float>() <= 3.0f) {
            result.size = size->get<float>();
        } else {
            engine::Log::Warning("Pet catalogue: " + kind + "'s size must be a number in 0.2..3");
        }
    }
    result.body = ParseColor(look, "body", kind);
    result.belly = ParseColor(look, "belly", kind);
    result.accent = ParseColor(look, "accent", kind);
    return result;
}

}  // namespace content
