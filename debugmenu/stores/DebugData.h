#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/base/Color.h"
#include "engine/prefs/RecordJson.h"

// The values of the debug pages as plain records: one entry record per kind of item, the
// record of one page and the record of the whole menu. Their record JSON is the settings
// clipboard text; entries carry no names and are matched to items by position.

struct DebugInputData {
    float data = 0.0f;
};
struct DebugInputIntData {
    int data = 0;
};
struct DebugLabelData {
    std::string data;
};
struct DebugBoolData {
    bool data = false;
};
struct DebugToggleGroupData {
    int data = 0;
};
struct DebugColorData {
    engine::Color data{};
};
struct EasyCameraDebugData {
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    float fov = 0.0f;
};

// All saveable values of one page; entry i of a list belongs to item i of that kind.
struct DebugPageData {
    std::vector<DebugToggleGroupData> debugToggleGroupData;
    std::vector<EasyCameraDebugData> easyDebugCamerasData;
    std::vector<DebugInputData> debugInputData;
    std::vector<DebugInputIntData> debugIntInputData;
    std::vector<DebugLabelData> debugLabelInputData;
    std::vector<DebugColorData> debugColorData;
    std::vector<DebugBoolData> debugBoolData;
};

// All pages; entry i belongs to page i of the list it was built from.
struct DebugData {
    std::vector<DebugPageData> pagesData;

    // The settings clipboard text read back, whole or not at all: a member of the wrong type
    // or beyond its type's range (an int past 32 bits, a float past the float range, a colour
    // channel outside 0..1) or missing refuses the text (ok false), and error says which
    // member and why. Only a list may be left out: it reads as an empty list.
    static engine::RecordParse<DebugData> Parse(std::string_view text);
};

template <>
struct engine::RecordFields<DebugInputData> {
    static auto Fields() { return std::make_tuple(Field("data", &DebugInputData::data)); }
};
template <>
struct engine::RecordFields<DebugInputIntData> {
    static auto Fields() { return std::make_tuple(Field("data", &DebugInputIntData::data)); }
};
template <>
struct engine::RecordFields<DebugLabelData> {
    static auto Fields() { return std::make_tuple(Field("data", &DebugLabelData::data)); }
};
template <>
struct engine::RecordFields<DebugBoolData> {
    static auto Fields() { return std::make_tuple(Field("data", &DebugBoolData::data)); }
};
template <>
struct engine::RecordFields<DebugToggleGroupData> {
    static auto Fields() { return std::make_tuple(Field("data", &DebugToggleGroupData::data)); }
};
template <>
struct engine::RecordFields<DebugColorData> {
    static auto Fields() { return std::make_tuple(Field("data", &DebugColorData::data)); }
};
template <>
struct engine::RecordFields<EasyCameraDebugData> {
    static auto Fields() {
        return std::make_tuple(Field("position", &EasyCameraDebugData::position),
                               Field("rotation", &EasyCameraDebugData::rotation),
                               Field("fov", &EasyCameraDebugData::fov));
    }
};
template <>
struct engine::RecordFields<DebugPageData> {
    static auto Fields() {
        return std::make_tuple(Field("debugToggleGroupData", &DebugPageData::debugToggleGroupData),
                               Field("easyDebugCamerasData", &DebugPageData::easyDebugCamerasData),
                               Field("debugInputData", &DebugPageData::debugInputData),
                               Field("debugIntInputData", &DebugPageData::debugIntInputData),
                               Field("debugLabelInputData", &DebugPageData::debugLabelInputData),
                               Field("debugColorData", &DebugPageData::debugColorData),
                               Field("debugBoolData", &DebugPageData::debugBoolData));
    }
};
template <>
struct engine::RecordFields<DebugData> {
    static auto Fields() { return std::make_tuple(Field("pagesData", &DebugData::pagesData)); }
};
