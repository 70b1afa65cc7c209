#include "engine/prefs/RecordJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "engine/base/FloatText.h"
#include "engine/base/Log.h"

namespace engine::record_json {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text` (1 to 4), or 0 when the
// first byte does not begin one: a stray continuation byte, a truncated, overlong or surrogate
// sequence, or a code point past U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

}  // namespace

void AppendString(std::string& out, std::string_view text) {
    static const char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += kHex[static_cast<unsigned char>(c) >> 4];
                    out += kHex[static_cast<unsigned char>(c) & 0xF];
                } else if (static_cast<unsigned char>(c) < 0x80) {
                    out += c;
                } else if (const std::size_t length = Utf8SequenceLength(text.substr(i))) {
                    out.append(text.substr(i, length));
                    i += length - 1;
                } else {
                    // JSON text is UTF-8: a byte that is not part of a character becomes the
                    // replacement character, so the output stays valid JSON.
                    out += "\\ufffd";
                }
        }
    }
    out += '"';
}

void AppendFloat(std::string& out, float value) {
    if (!std::isfinite(value)) {
        // JSON has no infinities or NaN; null reads back as "keep the default".
        Log::Warning("record JSON: a non-finite float is written as null");
        out += "null";
        return;
    }
    if (value == 0.0f && std::signbit(value)) {
        // "-0" would read back as the integer 0 and lose its sign.
        out += "-0.0";
        return;
    }
    // JSON readers (ours included) read a number as a double and then narrow it. For a couple of
    // floats the shortest text lies so close to the midpoint between two floats that this double
    // rounding picks the neighbour (7.038531e-26 is one); nine significant digits never do.
    const DecimalDigits shortest = ShortestDigits(value);
    // The shorter of the plain and the exponent form, the plain one on a tie. Plain, a whole
    // number past its shortest digits shows all of its exact digits ("33556792", not
    // "33556790"): the same length, and the value itself.
    std::string text = ExponentText(shortest);
    const int integerDigits = shortest.exponent + 1;
    if (integerDigits > static_cast<int>(shortest.digits.size())) {
        if (integerDigits + (shortest.negative ? 1 : 0) <= static_cast<int>(text.size())) {
            text = PlainText(RoundedDigits(static_cast<double>(value), integerDigits));
        }
    } else if (std::string plain = PlainText(shortest); plain.size() <= text.size()) {
        text = std::move(plain);
    }
    const std::optional<double> back = ReadDouble(text);
    if (!back || static_cast<float>(*back) != value) {
        // Nine digits, laid out as the C library's "%.9g" does.
        const DecimalDigits nine = RoundedDigits(static_cast<double>(value), 9);
        text = nine.exponent >= -4 && nine.exponent < 9 ? PlainText(nine) : ExponentText(nine);
    }
    out += text;
}

void AppendInt(std::string& out, int value) {
    char buffer[16];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

bool Parse(std::string_view text, nlohmann::json& json, std::string& error) {
    try {
        json = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
    } catch (const std::exception& e) {
        error = std::string("record JSON: ") + e.what();
    }
    return false;
}

void WarnWrongType(std::string_view member, std::string_view expected) {
    Log::Warning("record JSON: member \"" + std::string(member) + "\" is not " +
                 std::string(expected) + "; its default is kept");
}

void Read(const nlohmann::json& json, int& value, std::string_view member) {
    constexpr std::int64_t kMin = std::numeric_limits<int>::min();
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    if (json.is_number_unsigned()) {
        const std::uint64_t number = json.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(kMax)) {
            value = static_cast<int>(number);
            return;
        }
    } else if (json.is_number_integer()) {
        const std::int64_t number = json.get<std::int64_t>();
        if (number >= kMin && number <= kMax) {
            value = static_cast<int>(number);
            return;
        }
    } else if (json.is_number_float()) {
        // Whole values written with a fraction ("3.0") are still the integer they name.
        const double number = json.get<double>();
        if (number == std::trunc(number) && number >= static_cast<double>(kMin) &&
            number <= static_cast<double>(kMax)) {
            value = static_cast<int>(number);
            return;
        }
    }
    WarnWrongType(member, "an int");
}

void Read(const nlohmann::json& json, float& value, std::string_view member) {
    float number = 0.0f;
    if (json.is_number_unsigned()) {
        number = static_cast<float>(json.get<std::uint64_t>());
    } else if (json.is_number_integer()) {
        number = static_cast<float>(json.get<std::int64_t>());
    } else if (json.is_number_float()) {
        number = static_cast<float>(json.get<double>());
    } else {
        WarnWrongType(member, "a number");
        return;
    }
    if (!std::isfinite(number)) {
        WarnWrongType(member, "a float in range");
        return;
    }
    value = number;
}

void Read(const nlohmann::json& json, bool& value, std::string_view member) {
    if (json.is_boolean()) {
        value = json.get<bool>();
    } else {
        WarnWrongType(member, "a bool");
    }
}

void Read(const nlohmann::json& json, std::string& value, std::string_view member) {
    if (json.is_string()) {
        value = json.get_ref<const std::string&>();
    } else {
        WarnWrongType(member, "a string");
    }
}

}  // namespace engine::record_json
