#include "debugmenu/stores/DebugData.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// The value as the clipboard has it, cut short: enough to find it in the text.
std::string Quote(const json& value) {
    constexpr std::size_t kLongest = 32;
    std::string text = value.dump();
    if (text.size() > kLongest) {
        text = text.substr(0, kLongest) + "...";
    }
    return text;
}

std::string Wrong(const std::string& where, const json& value, const char* expected) {
    return where + " is " + Quote(value) + ", not " + expected;
}

bool IsInt(const json& value) {
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax);
    }
    if (value.is_number_integer()) {
        const std::int64_t number = value.get<std::int64_t>();
        return number >= kMin && number <= kMax;
    }
    // A whole number written with a fraction ("3.0") is still that integer.
    if (value.is_number_float()) {
        const double number = value.get<double>();
        return number == std::trunc(number) && number >= kMin && number <= kMax;
    }
    return false;
}

// Any JSON number that stays finite as a float (1e39 does not).
bool IsFloat(const json& value) {
    return value.is_number() && std::isfinite(static_cast<float>(value.get<double>()));
}

template <typename T>
std::string Problem(const json& value, const std::string& where);

// Every named member must be there, except lists: a list left out is an empty list, which
// leaves the page's items of that kind as they are.
template <typename Record>
std::string RecordProblem(const json& value, const std::string& where) {
    if (!value.is_object()) {
        return Wrong(where, value, "an object");
    }
    std::string problem;
    const auto check = [&](const auto& field) {
        using Member = std::remove_cvref_t<decltype(std::declval<Record>().*field.member)>;
        if (!problem.empty()) {
            return;
        }
        const std::string at = where.empty() ? field.name : where + "." + field.name;
        const auto found = value.find(field.name);
        if (found != value.end()) {
            problem = Problem<Member>(*found, at);
        } else if (!engine::record_json::IsVector<Member>::value) {
            problem = at + " is missing";
        }
    };
    std::apply([&](const auto&... fields) { (check(fields), ...); },
               engine::RecordFields<Record>::Fields());
    return problem;
}

// The named float members of an object, each required.
std::string ChannelsProblem(const json& value, const std::string& where,
                            std::initializer_list<const char*> names, bool unit) {
    if (!value.is_object()) {
        return Wrong(where, value, "an object");
    }
    for (const char* name : names) {
        const std::string at = where + "." + name;
        const auto found = value.find(name);
        if (found == value.end()) {
            return at + " is missing";
        }
        if (!IsFloat(*found)) {
            return Wrong(at, *found, "a float");
        }
        const double channel = found->get<double>();
        if (unit && (channel < 0.0 || channel > 1.0)) {
            return Wrong(at, *found, "a colour channel in 0..1");
        }
    }
    return {};
}

template <typename T>
std::string Problem(const json& value, const std::string& where) {
    if constexpr (std::is_same_v<T, int>) {
        return IsInt(value) ? std::string() : Wrong(where, value, "an int");
    } else if constexpr (std::is_same_v<T, float>) {
        return IsFloat(value) ? std::string() : Wrong(where, value, "a float");
    } else if constexpr (std::is_same_v<T, bool>) {
        return value.is_boolean() ? std::string() : Wrong(where, value, "true or false");
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value.is_string() ? std::string() : Wrong(where, value, "a string");
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        return ChannelsProblem(value, where, {"x", "y", "z"}, false);
    } else if constexpr (std::is_same_v<T, engine::Color>) {
        return ChannelsProblem(value, where, {"r", "g", "b", "a"}, true);
    } else if constexpr (engine::record_json::IsVector<T>::value) {
        if (!value.is_array()) {
            return Wrong(where, value, "a list");
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            std::string problem =
                Problem<typename T::value_type>(value[i], where + "[" + std::to_string(i) + "]");
            if (!problem.empty()) {
                return problem;
            }
        }
        return {};
    } else {
        return RecordProblem<T>(value, where);
    }
}

}  // namespace

engine::RecordParse<DebugData> DebugData::Parse(std::string_view text) {
    engine::RecordParse<DebugData> parsed;
    if (text.empty()) {
        parsed.empty = true;
        return parsed;
    }
    // The record reader keeps a default for a member it cannot read; a paste takes no value
    // it was not given, so every member is checked first.
    json json;
    if (!engine::record_json::Parse(text, json, parsed.error)) {
        parsed.error = "the text is not JSON";
        return parsed;
    }
    if (!json.is_object() || !json.contains("pagesData")) {
        parsed.error = "the text has no pagesData";
        return parsed;
    }
    parsed.error = RecordProblem<DebugData>(json, "");
    if (!parsed.error.empty()) {
        return parsed;
    }
    return engine::FromRecordJson<DebugData>(text);
}
