// The debug menu's paste: whatever the clipboard holds parses as a settings record, is no
// record (empty text), or is refused with an error, the refusal the menu logs as "Couldn't
// parse the clipboard". A record that parses writes out as text that parses back to the very
// same text, so a copy pasted elsewhere reproduces it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "debugmenu/stores/DebugData.h"
#include "engine/prefs/RecordJson.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::RecordParse<DebugData> parsed = DebugData::Parse(text);
    fuzz::Check(parsed.ok + parsed.empty + !parsed.error.empty() == 1,
                "a paste is a record, no record, or an error");
    if (!parsed.ok) {
        return 0;
    }
    const std::string written = engine::ToRecordJson(parsed.value);
    const engine::RecordParse<DebugData> again = DebugData::Parse(written);
    fuzz::Check(again.ok, "a copied record pastes");
    fuzz::Check(again.value.pagesData.size() == parsed.value.pagesData.size(),
                "a copy keeps its pages");
    fuzz::Check(engine::ToRecordJson(again.value) == written, "a copy reads back as itself");
    return 0;
}
