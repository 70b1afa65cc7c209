/*
 * Maps layer indices to names and to single-bit masks. Lookups and Define share one table, built
 * with the default names on first use, and Reset restores those defaults.
 */
#include "engine/physics/Layers.h"

#include <array>

#include "engine/base/Log.h"

namespace engine {

namespace {

using NameTable = std::array<std::string, Layers::kCount>;

// Slots not set here stay empty, which means unnamed.
NameTable DefaultNames() {
    NameTable names;
    names[0] = "Default";
    names[1] = "UI";
    names[8] = "Slot";
    names[9] = "Player";
    names[10] = "Gatherer";
    return names;
}

NameTable& Names() {
    static NameTable names = DefaultNames();
    return names;
}

bool InRange(int index) {
    return index >= 0 && index < Layers::kCount;
}

}  // namespace

int Layers::NameToLayer(const std::string& name) {
    // An empty name would match the first unnamed slot, so it is refused before the search.
    if (!name.empty()) {
        const NameTable& names = Names();
        for (int i = 0; i < kCount; ++i) {
            if (names[static_cast<std::size_t>(i)] == name) {
                return i;
            }
        }
    }
    Log::Warning("Layers: no layer named '" + name + "'");
    return -1;
}

std::string Layers::LayerToName(int index) {
    return InRange(index) ? Names()[static_cast<std::size_t>(index)] : std::string();
}

void Layers::Define(int index, const std::string& name) {
    if (!InRange(index)) {
        Log::Error("Layers: cannot name layer " + std::to_string(index) + " (valid: 0..31)");
        return;
    }
    NameTable& names = Names();
    // A name belongs to one layer at a time: Define(12, "Player") clears slot 9 first. An empty
    // name just unnames the slot.
    if (!name.empty()) {
        for (std::string& other : names) {
            if (other == name) {
                other.clear();
            }
        }
    }
    names[static_cast<std::size_t>(index)] = name;
}

std::uint32_t Layers::Mask(int index) {
    if (!InRange(index)) {
        Log::Error("Layers: no mask for layer " + std::to_string(index) + " (valid: 0..31)");
        return 0;
    }
    // The shift is unsigned so that layer 31 can use the top bit; layer 10 gives 1024.
    return 1u << static_cast<unsigned>(index);
}

std::uint32_t Layers::Mask(const std::string& name) {
    const int index = NameToLayer(name);
    // An unknown name has already been logged, and its mask of 0 selects no layer.
    return index < 0 ? 0u : Mask(index);
}

void Layers::Reset() {
    Names() = DefaultNames();
}

}  // namespace engine
