#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/base/Color.h"

// Record JSON: a plain record as one compact JSON object whose members follow the record's
// declaration order. A record opts in by listing its serialised members:
//
//     struct DefaultUserData {
//         int currentLevel = 0;
//     };
//     template <>
//     struct engine::RecordFields<DefaultUserData> {
//         static auto Fields() {
//             return std::make_tuple(Field("currentLevel", &DefaultUserData::currentLevel));
//         }
//     };
//
//     std::string text = engine::ToRecordJson(data);  // {"currentLevel":0}
//     engine::RecordParse<DefaultUserData> parsed = engine::FromRecordJson<DefaultUserData>(text);
//
// List the members in the order they are declared; the text keeps that order. A private member
// can be listed too once the record befriends its description:
// `friend struct engine::RecordFields<MyRecord>;`. Members that are not listed (callback lists,
// caches) are neither written nor read.
//
// Member types: int, float, bool, std::string, glm::vec3 ({"x","y","z"}), engine::Color
// ({"r","g","b","a"}), std::vector of any of these, and records with their own RecordFields.
//
// Floats are written in their shortest round-trip form ("0.1", "12", "-3.5", "1e-30"; the rare
// float whose shortest text would not survive a reader that parses doubles gets nine digits), so
// every float reads back bit-exact, here and in any other JSON reader. Parsing starts from a
// default-constructed record: members missing from the text keep their defaults, extra members are
// ignored, a float member accepts a JSON integer, and a member of the wrong type keeps its default
// with a warning in the log.

namespace engine {

// Specialise for each record; Fields() returns a tuple of Field(...) entries.
template <typename Record>
struct RecordFields;

template <typename Record, typename Member>
struct FieldInfo {
    const char* name;
    Member Record::*member;
};

template <typename Record, typename Member>
constexpr FieldInfo<Record, Member> Field(const char* name, Member Record::*member) {
    return {name, member};
}

template <typename T>
concept HasRecordFields = requires {
    RecordFields<T>::Fields();
};

// What can stand alone as a record JSON text: a colour item stores just its colour.
template <typename T>
concept IsRecordJsonObject =
    HasRecordFields<T> || std::is_same_v<T, Color> || std::is_same_v<T, glm::vec3>;

template <typename Record>
struct RecordParse {
    bool ok = false;     // a record was read; value holds it
    bool empty = false;  // the text was empty: there is no record, and that is not an error
    std::string error;   // set when the text is malformed
    Record value{};
};

// The record as compact JSON text.
template <typename Record>
std::string ToRecordJson(const Record& record);

// Empty text gives no record (empty set, ok clear); malformed text, or text that is not a JSON
// object, gives an error and no record. Never throws.
template <typename Record>
RecordParse<Record> FromRecordJson(std::string_view text);

// The building blocks of the two functions above (also used by the preference store's dump).
namespace record_json {

// A JSON string; a byte that is not part of well-formed UTF-8 is written as U+FFFD.
void AppendString(std::string& out, std::string_view text);
// Shortest text that reads back as the same float; whole values have no decimal point.
void AppendFloat(std::string& out, float value);
void AppendInt(std::string& out, int value);

// Parses the whole text; on failure returns false and says why in `error`.
bool Parse(std::string_view text, nlohmann::json& json, std::string& error);

// Each leaves `value` unchanged (and logs a warning naming `member`) when the JSON value has
// the wrong type or is out of range.
void Read(const nlohmann::json& json, int& value, std::string_view member);
void Read(const nlohmann::json& json, float& value, std::string_view member);
void Read(const nlohmann::json& json, bool& value, std::string_view member);
void Read(const nlohmann::json& json, std::string& value, std::string_view member);
void WarnWrongType(std::string_view member, std::string_view expected);

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

template <typename T>
void WriteValue(std::string& out, const T& value);
template <typename T>
void ReadValue(const nlohmann::json& json, T& value, std::string_view member);

template <typename Record>
void WriteRecord(std::string& out, const Record& record) {
    out += '{';
    bool first = true;
    const auto writeField = [&](const auto& field) {
        if (!first) {
            out += ',';
        }
        first = false;
        AppendString(out, field.name);
        out += ':';
        WriteValue(out, record.*field.member);
    };
    std::apply([&](const auto&... fields) { (writeField(fields), ...); },
               RecordFields<Record>::Fields());
    out += '}';
}

// `json` must be an object.
template <typename Record>
void ReadRecord(const nlohmann::json& json, Record& record) {
    const auto readField = [&](const auto& field) {
        const auto found = json.find(field.name);
        if (found != json.end()) {
            ReadValue(*found, record.*field.member, field.name);
        }
    };
    std::apply([&](const auto&... fields) { (readField(fields), ...); },
               RecordFields<Record>::Fields());
}

template <typename T>
void WriteValue(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, int>) {
        AppendInt(out, value);
    } else if constexpr (std::is_same_v<T, float>) {
        AppendFloat(out, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        AppendString(out, value);
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        out += "{\"x\":";
        AppendFloat(out, value.x);
        out += ",\"y\":";
        AppendFloat(out, value.y);
        out += ",\"z\":";
        AppendFloat(out, value.z);
        out += '}';
    } else if constexpr (std::is_same_v<T, Color>) {
        out += "{\"r\":";
        AppendFloat(out, value.r);
        out += ",\"g\":";
        AppendFloat(out, value.g);
        out += ",\"b\":";
        AppendFloat(out, value.b);
        out += ",\"a\":";
        AppendFloat(out, value.a);
        out += '}';
    } else if constexpr (IsVector<T>::value) {
        using Element = typename T::value_type;
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i > 0) {
                out += ',';
            }
            const Element element = value[i];
            WriteValue(out, element);
        }
        out += ']';
    } else {
        static_assert(HasRecordFields<T>,
                      "record JSON member type: use int, float, bool, std::string, glm::vec3, "
                      "engine::Color, std::vector of those, or a record with RecordFields");
        WriteRecord(out, value);
    }
}

template <typename T>
void ReadValue(const nlohmann::json& json, T& value, std::string_view member) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, std::string>) {
        Read(json, value, member);
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        if (!json.is_object()) {
            WarnWrongType(member, "a 3-vector object");
            return;
        }
        const char* const names[] = {"x", "y", "z"};
        for (int i = 0; i < 3; ++i) {
            const auto found = json.find(names[i]);
            if (found != json.end()) {
                Read(*found, value[i], names[i]);
            }
        }
    } else if constexpr (std::is_same_v<T, Color>) {
        if (!json.is_object()) {
            WarnWrongType(member, "a colour object");
            return;
        }
        const std::tuple<const char*, float*> channels[] = {
            {"r", &value.r}, {"g", &value.g}, {"b", &value.b}, {"a", &value.a}};
        for (const auto& [name, channel] : channels) {
            const auto found = json.find(name);
            if (found != json.end()) {
                Read(*found, *channel, name);
            }
        }
    } else if constexpr (IsVector<T>::value) {
        using Element = typename T::value_type;
        if (!json.is_array()) {
            WarnWrongType(member, "an array");
            return;
        }
        // A list is replaced as a whole, so the text decides its length; an element of the
        // wrong type stays a default element and keeps the others at their places.
        T list;
        list.reserve(json.size());
        for (const nlohmann::json& item : json) {
            Element element{};
            ReadValue(item, element, member);
            list.push_back(element);
        }
        value = std::move(list);
    } else {
        static_assert(HasRecordFields<T>,
                      "record JSON member type: use int, float, bool, std::string, glm::vec3, "
                      "engine::Color, std::vector of those, or a record with RecordFields");
        if (!json.is_object()) {
            WarnWrongType(member, "an object");
            return;
        }
        ReadRecord(json, value);
    }
}

}  // namespace record_json

template <typename Record>
std::string ToRecordJson(const Record& record) {
    static_assert(IsRecordJsonObject<Record>,
                  "ToRecordJson needs a record with RecordFields, a colour or a 3-vector");
    std::string out;
    record_json::WriteValue(out, record);
    return out;
}

template <typename Record>
RecordParse<Record> FromRecordJson(std::string_view text) {
    static_assert(IsRecordJsonObject<Record>,
                  "FromRecordJson needs a record with RecordFields, a colour or a 3-vector");
    RecordParse<Record> result;
    if (text.empty()) {
        result.empty = true;
        return result;
    }
    nlohmann::json json;
    if (!record_json::Parse(text, json, result.error)) {
        return result;
    }
    if (!json.is_object()) {
        result.error = "record JSON must be an object";
        return result;
    }
    record_json::ReadValue(json, result.value, "(record)");
    result.ok = true;
    return result;
}

}  // namespace engine
