/*
 * Checks how C++ records turn into compact JSON text and back. Each record struct here is paired
 * with a RecordFields specialisation whose Fields() tuple binds a JSON member name to a pointer to
 * member, and the order of that tuple is the order in the written text. ToRecordJson writes a
 * record; FromRecordJson returns a result with value, ok, empty and error, which the tests use to
 * tell a usable record from empty text and from malformed text. The fixture holds a QuietLog, and
 * several tests then look at Log to see what parsing reported.
 */
#include "engine/prefs/RecordJson.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tests/support/base/QuietLog.h"

// Records shaped like the ones the game stores.
namespace game {

struct DefaultUserData {
    int currentLevel = 0;
};

// An empty string is a real element in these lists and keeps its place: "A", "", "B" is written as
// three elements, not two.
struct SavePetData {
    std::vector<std::string> actives;
    std::vector<std::string> inventory;
};

// The five records with a lone data member become JSON objects, so a list of them reads
// [{"data":2}] and not [2].
struct IntData {
    int data = 0;
};
struct FloatData {
    float data = 0.0f;
};
struct TextData {
    std::string data;
};
struct ColorData {
    engine::Color data;
};
struct BoolData {
    bool data = false;
};
// An aggregate, so the tests can fill it with braces in member order: position, rotation, fov.
// Reordering the members would change what those braces mean.
struct CameraData {
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    float fov = 60.0f;
};

struct PageData {
    std::vector<IntData> debugToggleGroupData;
    std::vector<CameraData> easyDebugCamerasData;
    std::vector<FloatData> debugInputData;
    std::vector<IntData> debugIntInputData;
    std::vector<TextData> debugLabelInputData;
    std::vector<ColorData> debugColorData;
    std::vector<BoolData> debugBoolData;
};

struct DebugData {
    std::vector<PageData> pagesData;
};

// Declared order differs from alphabetical order on purpose; a private member takes part.
class Mixed {
public:
    std::string zeta = "z";
    int alpha = 1;
    std::vector<float> numbers;
    // std::vector<bool> hands out proxy objects instead of bool references, so it needs its own
    // check beside the list of floats.
    std::vector<bool> flags;
    // Lets a test see that parsing reached the private member.
    int Hidden() const { return hidden; }

    // Not serialised.
    int cache = 99;

private:
    // Without this, naming &Mixed::hidden in the specialisation further down would not compile. A
    // friend declaration does not need the complete type, so the specialisation may follow the
    // class.
    friend struct engine::RecordFields<Mixed>;
    int hidden = 5;
};

}  // namespace game

// These specialisations stand above the tests because a template must be specialised before the
// first use that would instantiate it. The string is the exact name in the text and need not
// follow a later rename of the C++ member; changing it changes the format.
template <>
struct engine::RecordFields<game::DefaultUserData> {
    static auto Fields() {
        return std::make_tuple(Field("currentLevel", &game::DefaultUserData::currentLevel));
    }
};
template <>
struct engine::RecordFields<game::SavePetData> {
    static auto Fields() {
        return std::make_tuple(Field("actives", &game::SavePetData::actives),
                               Field("inventory", &game::SavePetData::inventory));
    }
};
template <>
struct engine::RecordFields<game::IntData> {
    static auto Fields() { return std::make_tuple(Field("data", &game::IntData::data)); }
};
template <>
struct engine::RecordFields<game::FloatData> {
    static auto Fields() { return std::make_tuple(Field("data", &game::FloatData::data)); }
};
template <>
struct engine::RecordFields<game::TextData> {
    static auto Fields() { return std::make_tuple(Field("data", &game::TextData::data)); }
};
// The member is a record itself, so its text nests: {"data":{"r":1,"g":0.5,"b":0,"a":1}}.
template <>
struct engine::RecordFields<game::ColorData> {
    static auto Fields() { return std::make_tuple(Field("data", &game::ColorData::data)); }
};
template <>
struct engine::RecordFields<game::BoolData> {
    static auto Fields() { return std::make_tuple(Field("data", &game::BoolData::data)); }
};
template <>
struct engine::RecordFields<game::CameraData> {
    static auto Fields() {
        return std::make_tuple(Field("position", &game::CameraData::position),
                               Field("rotation", &game::CameraData::rotation),
                               Field("fov", &game::CameraData::fov));
    }
};
// A member missing from this tuple would be neither written nor read back, as happens to
// Mixed::cache, so a new list in PageData needs an entry here too.
template <>
struct engine::RecordFields<game::PageData> {
    static auto Fields() {
        using game::PageData;
        return std::make_tuple(Field("debugToggleGroupData", &PageData::debugToggleGroupData),
                               Field("easyDebugCamerasData", &PageData::easyDebugCamerasData),
                               Field("debugInputData", &PageData::debugInputData),
                               Field("debugIntInputData", &PageData::debugIntInputData),
                               Field("debugLabelInputData", &PageData::debugLabelInputData),
                               Field("debugColorData", &PageData::debugColorData),
                               Field("debugBoolData", &PageData::debugBoolData));
    }
};
template <>
struct engine::RecordFields<game::DebugData> {
    static auto Fields() {
        return std::make_tuple(Field("pagesData", &game::DebugData::pagesData));
    }
};
template <>
struct engine::RecordFields<game::Mixed> {
    // Lists zeta before alpha, so a writer that sorted its members by name would fail the order
    // test. cache is left out, and hidden is reachable through the friend declaration.
    static auto Fields() {
        return std::make_tuple(
            Field("zeta", &game::Mixed::zeta), Field("alpha", &game::Mixed::alpha),
            Field("numbers", &game::Mixed::numbers), Field("flags", &game::Mixed::flags),
            Field("hidden", &game::Mixed::hidden));
    }
};

namespace {

using engine::FromRecordJson;
using engine::Log;
using engine::ToRecordJson;

// Compares floats by representation, because 0.0f == -0.0f is true and would hide a lost sign.
// Copying with memcpy is the well-defined way to read the bits of another type.
std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

class RecordJson : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so this lives through one test's
    // parsing and its checks on Log.
    const QuietLog quiet;
};

TEST_F(RecordJson, WritesDeclaredOrderWithNoSpaces) {
    EXPECT_EQ(ToRecordJson(game::DefaultUserData{}), "{\"currentLevel\":0}");
    EXPECT_EQ(ToRecordJson(game::SavePetData{{"A", "", "B"}, {"", "C", "", ""}}),
              "{\"actives\":[\"A\",\"\",\"B\"],\"inventory\":[\"\",\"C\",\"\",\"\"]}");
    // Yellow's green and blue are 235/255 and 4/255, which shows how floats without a short
    // decimal form are written.
    EXPECT_EQ(ToRecordJson(engine::Color::Yellow()),
              "{\"r\":1,\"g\":0.92156863,\"b\":0.015686275,\"a\":1}");
    EXPECT_EQ(ToRecordJson(glm::vec3(0.0f, 1.5f, -2.25f)), "{\"x\":0,\"y\":1.5,\"z\":-2.25}");

    game::Mixed mixed;
    mixed.numbers = {2.5f, -3.5f};
    mixed.flags = {true, false};
    EXPECT_EQ(ToRecordJson(mixed),
              "{\"zeta\":\"z\",\"alpha\":1,\"numbers\":[2.5,-3.5],\"flags\":[true,false],"
              "\"hidden\":5}");
}

// Goes three levels deep, from DebugData to PageData to the element records, first as text and
// then back again.
TEST_F(RecordJson, WritesNestedListsOfRecords) {
    game::PageData page;
    // The outer braces are the list and the inner ones a single record, so this is one IntData
    // holding 2.
    page.debugToggleGroupData = {{2}};
    page.easyDebugCamerasData = {{{0.0f, 1.5f, -2.25f}, {30.0f, 0.0f, 0.0f}, 60.0f}};
    page.debugInputData = {{0.1f}};
    page.debugIntInputData = {{-7}};
    page.debugLabelInputData = {{"say \"hi\"\n"}};
    page.debugColorData = {{{1.0f, 0.5f, 0.0f, 1.0f}}};
    page.debugBoolData = {{true}, {false}};
    // The second page is left at its defaults to show that empty lists are written as [] and not
    // dropped.
    const game::DebugData data{{page, game::PageData{}}};

    const std::string text = ToRecordJson(data);
    EXPECT_EQ(text,
              "{\"pagesData\":[{\"debugToggleGroupData\":[{\"data\":2}],"
              "\"easyDebugCamerasData\":[{\"position\":{\"x\":0,\"y\":1.5,\"z\":-2.25},"
              "\"rotation\":{\"x\":30,\"y\":0,\"z\":0},\"fov\":60}],"
              "\"debugInputData\":[{\"data\":0.1}],\"debugIntInputData\":[{\"data\":-7}],"
              "\"debugLabelInputData\":[{\"data\":\"say \\\"hi\\\"\\n\"}],"
              "\"debugColorData\":[{\"data\":{\"r\":1,\"g\":0.5,\"b\":0,\"a\":1}}],"
              "\"debugBoolData\":[{\"data\":true},{\"data\":false}]},"
              "{\"debugToggleGroupData\":[],\"easyDebugCamerasData\":[],\"debugInputData\":[],"
              "\"debugIntInputData\":[],\"debugLabelInputData\":[],\"debugColorData\":[],"
              "\"debugBoolData\":[]}]}");

    const auto parsed = FromRecordJson<game::DebugData>(text);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    // Stops the test before pagesData[0] is read from a list of the wrong length.
    ASSERT_EQ(parsed.value.pagesData.size(), 2u);
    const game::PageData& back = parsed.value.pagesData[0];
    EXPECT_EQ(back.easyDebugCamerasData[0].position, glm::vec3(0.0f, 1.5f, -2.25f));
    EXPECT_EQ(back.easyDebugCamerasData[0].rotation, glm::vec3(30.0f, 0.0f, 0.0f));
    EXPECT_EQ(back.debugInputData[0].data, 0.1f);
    EXPECT_EQ(back.debugLabelInputData[0].data, "say \"hi\"\n");
    const engine::Color orange{1.0f, 0.5f, 0.0f, 1.0f};
    EXPECT_EQ(back.debugColorData[0].data, orange);
    EXPECT_EQ(back.debugBoolData.size(), 2u);
    EXPECT_TRUE(back.debugBoolData[0].data);
    // Writing the parsed value again covers the members not compared one by one above, such as the
    // toggle and integer lists.
    EXPECT_EQ(ToRecordJson(parsed.value), text);
}

// Two promises are held together: the text is short, and reading it gives the same 32 bits. For
// 1e-4f the exponent form "1e-04" has five characters against six for "0.0001", so it wins;
// 0.00015f ties at seven and stays plain. Negative zero is written "-0.0" because a JSON reader
// may take "-0" for an integer, which has no signed zero.
TEST_F(RecordJson, FloatsUseTheShortestFormAndReadBackBitExact) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {12.0f, "12"},
        {2.5f, "2.5"},
        {0.1f, "0.1"},
        {-3.5f, "-3.5"},
        {30.0f, "30"},
        {1e-30f, "1e-30"},
        {-0.0f, "-0.0"},
        {0.0f, "0"},
        {1.0f / 3.0f, "0.33333334"},
        // The shorter of the plain and the exponent form; a whole number plain in full.
        {1e-4f, "1e-04"},
        {0.00015f, "0.00015"},
        {1e10f, "1e+10"},
        {1e15f, "1e+15"},
        {33556792.0f, "33556792"},
        {-1.371e9f, "-1.371e+09"},
        {4194304.5f, "4194304.5"},
    };
    for (const auto& c : cases) {
        const std::string text = ToRecordJson(game::FloatData{c.value});
        EXPECT_EQ(text, std::string("{\"data\":") + c.text + "}");
        const auto parsed = FromRecordJson<game::FloatData>(text);
        ASSERT_TRUE(parsed.ok) << text;
        EXPECT_EQ(Bits(parsed.value.data), Bits(c.value)) << text;
    }

    // The shortest text of this float, "7.038531e-26", read as a double (as JSON readers do)
    // narrows to its neighbour, so the writer must spend more digits on it.
    const std::uint32_t nearMidpointBits = 0x15ae43fd;
    // Built from its bits so that no decimal literal is rounded on the way in.
    float nearMidpoint = 0.0f;
    std::memcpy(&nearMidpoint, &nearMidpointBits, sizeof nearMidpoint);
    const std::string nearMidpointText = ToRecordJson(game::FloatData{nearMidpoint});
    EXPECT_NE(nearMidpointText, "{\"data\":7.038531e-26}");
    EXPECT_EQ(Bits(FromRecordJson<game::FloatData>(nearMidpointText).value.data), nearMidpointBits);

    // A spread of bit patterns over every exponent, both signs, normal and subnormal.
    int checked = 0;
    // The counter has 64 bits because a 32-bit one could never exceed 0xFFFFFFFF and the loop
    // would not end. The step is odd, so the low bits vary as well as the exponent.
    for (std::uint64_t bits = 1; bits <= 0xFFFFFFFFu; bits += 65521) {
        const std::uint32_t pattern = static_cast<std::uint32_t>(bits);
        float value = 0.0f;
        std::memcpy(&value, &pattern, sizeof value);
        // JSON has no infinity or NaN, so patterns with all exponent bits set are left out; they
        // are 1 in 256.
        if (!std::isfinite(value)) {
            continue;
        }
        const auto parsed = FromRecordJson<game::FloatData>(ToRecordJson(game::FloatData{value}));
        ASSERT_TRUE(parsed.ok);
        ASSERT_EQ(Bits(parsed.value.data), pattern) << ToRecordJson(game::FloatData{value});
        ++checked;
    }
    // The loop visits about 65,550 patterns and skips roughly 256, so a count below 60,000 would
    // mean the sweep had been cut short.
    EXPECT_GT(checked, 60000);
}

// Parsing starts from a default record and overwrites the members it finds. Members missing from
// the text keep their defaults, and names unknown to Fields() are passed over without a log line.
TEST_F(RecordJson, ParsingKeepsDefaultsAndIgnoresExtras) {
    const struct {
        const char* text;
        int level;
    } cases[] = {
        {"{}", 0},
        {"{\"currentLevel\":4}", 4},
        {" { \"currentLevel\" : 4 } \n", 4},
        {"{\"other\":[1,{\"x\":2}],\"currentLevel\":5,\"more\":null}", 5},
        {"{\"currentlevel\":6}", 0},  // member names are case-sensitive
        {"{\"currentLevel\":3.0}", 3},
    };
    for (const auto& c : cases) {
        const auto parsed = FromRecordJson<game::DefaultUserData>(c.text);
        EXPECT_TRUE(parsed.ok) << c.text;
        EXPECT_FALSE(parsed.empty) << c.text;
        EXPECT_TRUE(parsed.error.empty()) << c.text;
        EXPECT_EQ(parsed.value.currentLevel, c.level) << c.text;
    }

    // Defaults hold inside nested records too: only y is given, so x and z stay 0, and the absent
    // rotation is no error.
    const auto camera = FromRecordJson<game::CameraData>("{\"position\":{\"y\":2},\"fov\":45}");
    ASSERT_TRUE(camera.ok);
    EXPECT_EQ(camera.value.position, glm::vec3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(camera.value.fov, 45.0f);  // a float member takes a JSON integer

    // The members left out keep Color's defaults, here green 0 and alpha 1.
    const auto color = FromRecordJson<engine::Color>("{\"r\":1,\"b\":0.25}");
    ASSERT_TRUE(color.ok);
    const engine::Color expected{1.0f, 0.0f, 0.25f, 1.0f};
    EXPECT_EQ(color.value, expected);

    // "cache" is in the text but not in Fields(), so it counts as an unknown name and 99 survives.
    const auto mixed = FromRecordJson<game::Mixed>("{\"hidden\":8,\"cache\":1}");
    ASSERT_TRUE(mixed.ok);
    EXPECT_EQ(mixed.value.Hidden(), 8);
    EXPECT_EQ(mixed.value.cache, 99);
    EXPECT_EQ(mixed.value.zeta, "z");
    EXPECT_TRUE(Log::Lines().empty());
}

// A member of the wrong type does not fail the record: ok stays true, the member keeps its
// default, and the warning names it.
TEST_F(RecordJson, WrongMemberTypesKeepDefaultsWithAWarning) {
    const auto user = FromRecordJson<game::DefaultUserData>("{\"currentLevel\":\"3\"}");
    EXPECT_TRUE(user.ok);
    EXPECT_EQ(user.value.currentLevel, 0);
    EXPECT_TRUE(Log::Contains("currentLevel"));

    // 2.5 is not whole, 3000000000 is above the int maximum of 2147483647, and null is no number.
    // In contrast, 3.0 in the test above is accepted as 3.
    for (const char* text :
         {"{\"currentLevel\":2.5}", "{\"currentLevel\":3000000000}", "{\"currentLevel\":null}"}) {
        const auto parsed = FromRecordJson<game::DefaultUserData>(text);
        EXPECT_TRUE(parsed.ok) << text;
        EXPECT_EQ(parsed.value.currentLevel, 0) << text;
    }
    // 1e39 is a valid double but beyond the largest float, about 3.4e38, so the default stays
    // instead of infinity.
    EXPECT_EQ(FromRecordJson<game::FloatData>("{\"data\":1e39}").value.data, 0.0f);

    // A bad element keeps its place in the list as a default element.
    const auto pets = FromRecordJson<game::SavePetData>(
        "{\"actives\":[\"A\",7,\"B\"],\"inventory\":\"not a list\"}");
    ASSERT_TRUE(pets.ok);
    EXPECT_EQ(pets.value.actives, (std::vector<std::string>{"A", "", "B"}));
    EXPECT_TRUE(pets.value.inventory.empty());
    // A wrong member is reported below error level.
    EXPECT_TRUE(Log::Errors().empty());
}

// Three outcomes must stay apart: a record (ok), zero-length text (empty, without an error
// message) and anything else (an error message). A single space already belongs to the last group.
TEST_F(RecordJson, EmptyTextIsNoRecordAndMalformedTextIsAnError) {
    const auto none = FromRecordJson<game::SavePetData>("");
    EXPECT_FALSE(none.ok);
    EXPECT_TRUE(none.empty);
    EXPECT_TRUE(none.error.empty());

    // [1], 5, "text" and null are valid JSON, but a record must be an object, so they are errors
    // as well.
    for (const char* text : {"{", "{\"currentLevel\":}", "{\"currentLevel\":1}x", "[1]", "5",
                             "\"text\"", "null", " ", "{'currentLevel':1}", "\xff"}) {
        const auto parsed = FromRecordJson<game::DefaultUserData>(text);
        EXPECT_FALSE(parsed.ok) << text;
        EXPECT_FALSE(parsed.empty) << text;
        EXPECT_FALSE(parsed.error.empty()) << text;
    }
    // The caller decides what to report.
    EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(RecordJson, StringsRoundTripExactly) {
    // The zero byte is appended as a char because a string literal would end there. The tail holds
    // characters of two, three and four UTF-8 bytes.
    const std::string tricky = std::string("quote\" back\\ slash/ tab\t nul") + '\0' +
                               "\x01\x1f \xc3\xa9\xe2\x82\xac\xf0\x9f\x90\xb6";
    const std::string text = ToRecordJson(game::TextData{tricky});
    // The zero byte must be escaped in the text, or code treating it as a C string would stop
    // there.
    EXPECT_EQ(text.find('\0'), std::string::npos);
    const auto parsed = FromRecordJson<game::TextData>(text);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.value.data, tricky);
}

}  // namespace

namespace {

// Each byte that cannot be part of a valid sequence gets its own replacement: the pair e2 82
// before a letter gives two, and the three bytes of a surrogate give three. Valid sequences pass
// through unescaped.
TEST_F(RecordJson, BytesThatAreNotUtf8BecomeReplacementCharactersAndTheTextStaysJson) {
    struct Case {
        std::string bytes;
        std::string written;  // between the quotes
    };
    // Six ASCII characters, the JSON escape for U+FFFD, and not the encoded character itself.
    const std::string kReplacement = "\\ufffd";
    const Case cases[] = {
        {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x90\xb6", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x90\xb6"},
        {"a\xff", "a" + kReplacement},
        {"\x80x", kReplacement + "x"},                                 // a stray continuation
        {"\xc3", kReplacement},                                        // cut short at the end
        {"\xe2\x82x", kReplacement + kReplacement + "x"},              // cut short before a letter
        {"\xc0\xaf", kReplacement + kReplacement},                     // overlong '/'
        {"\xed\xa0\x80", kReplacement + kReplacement + kReplacement},  // a UTF-16 surrogate
        {"\xf4\x90\x80\x80",
         kReplacement + kReplacement + kReplacement + kReplacement},  // > U+10FFFF
    };
    for (const Case& c : cases) {
        std::string out;
        engine::record_json::AppendString(out, c.bytes);
        EXPECT_EQ(out, "\"" + c.written + "\"") << c.written;
        nlohmann::json json;
        std::string error;
        // The output is a bare quoted string. Parse takes it, whereas FromRecordJson accepts only
        // an object, so the lower-level call is used here.
        EXPECT_TRUE(engine::record_json::Parse(out, json, error)) << out << ": " << error;
    }
}

}  // namespace
