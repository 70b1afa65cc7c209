#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Every layer bit set: what ray casts and contacts see by default.
inline constexpr std::uint32_t kAllLayers = ~0u;

// Names of the 32 object layers (SceneObject::Layer() is the index). The table starts
// with the engine's own names and content can add more:
//   0 "Default", 1 "UI", 8 "Slot", 9 "Player", 10 "Gatherer".
class Layers {
public:
    static constexpr int kCount = 32;

    // The index of a named layer, or -1 (with a warning) when no layer has the name.
    static int NameToLayer(const std::string& name);
    // The name of a layer; empty when unnamed or out of range.
    static std::string LayerToName(int index);
    // Names a layer (an empty name clears it). A name used elsewhere moves here.
    static void Define(int index, const std::string& name);
    // 1 << index; 0 (with an error) when the index is outside 0..31.
    static std::uint32_t Mask(int index);
    // The mask of a named layer; 0 when no layer has the name.
    static std::uint32_t Mask(const std::string& name);
    // Back to the engine's own table.
    static void Reset();
};

}  // namespace engine
