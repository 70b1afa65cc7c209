// Record JSON the game reads back from the preference store (user data, and what a player may
// have typed into the store by hand): any text parses or is refused with an error; a record
// that parses writes out as text that parses back to the very same text. The strings the store
// dumps stay valid JSON whatever their bytes.
//
// One line per record the game stores, in Records below.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/flow/DefaultUserData.h"
#include "engine/base/Color.h"
#include "engine/prefs/RecordJson.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

template <typename Record>
void RoundTrip(std::string_view text) {
    const engine::RecordParse<Record> parsed = engine::FromRecordJson<Record>(text);
    fuzz::Check(parsed.ok + parsed.empty + !parsed.error.empty() == 1,
                "a text is a record, no record, or an error");
    if (!parsed.ok) {
        return;
    }
    const std::string written = engine::ToRecordJson(parsed.value);
    const engine::RecordParse<Record> again = engine::FromRecordJson<Record>(written);
    fuzz::Check(again.ok, "a written record parses");
    fuzz::Check(engine::ToRecordJson(again.value) == written, "a written record reads back");
}

template <typename... Records>
struct RecordList {
    static void RoundTripAll(std::string_view text) { (RoundTrip<Records>(text), ...); }
};

using Records = RecordList<DefaultUserData,  // "UserData"
                           engine::Color>;   // the colour items of the debug pages

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Records::RoundTripAll(text);

    std::string quoted;
    engine::record_json::AppendString(quoted, text);
    nlohmann::json json;
    std::string error;
    fuzz::Check(engine::record_json::Parse(quoted, json, error) && json.is_string(),
                "a written string is a JSON string");
    return 0;
}
