// Record JSON the game reads back from the preference store (user data, and what a player may
// have typed into the store by hand): any text parses or is refused with an error; a record
// that parses writes out as text that parses back to the very same text. The strings the store
// dumps stay valid JSON whatever their bytes.
//
// One line per record the game stores, in RoundTripAll below (the settings clipboard's record
// joins it once it exists).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/flow/DefaultUserData.h"
#include "engine/base/Color.h"
#include "engine/prefs/RecordJson.h"
#include "pets/PetsRecord.h"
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

// A record with its own reader and writer (Parse and ToJson) instead of RecordFields.
template <typename Record>
void RoundTripOwn(std::string_view text) {
    Record parsed;
    std::string error;
    if (!Record::Parse(text, parsed, error)) {
        fuzz::Check(!error.empty(), "a refused text says why");
        return;
    }
    const std::string written = parsed.ToJson();
    Record again;
    fuzz::Check(Record::Parse(written, again, error), "a written record parses");
    fuzz::Check(again.ToJson() == written, "a written record reads back");
}

void RoundTripAll(std::string_view text) {
    RoundTrip<DefaultUserData>(text);                               // "UserData"
    RoundTrip<engine::Color>(text);                                 // the debug colour items
    RoundTripOwn<Zipwell::Scripts::PetsRecord::SavePetData>(text);  // "PetsInventory"
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTripAll(text);

    std::string quoted;
    engine::record_json::AppendString(quoted, text);
    nlohmann::json json;
    std::string error;
    fuzz::Check(engine::record_json::Parse(quoted, json, error) && json.is_string(),
                "a written string is a JSON string");
    return 0;
}
