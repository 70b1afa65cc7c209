/*
 * Reads settings text in two passes: the record reader fills the values, then the raw JSON is
 * checked for its shape.
 */
#include "debugmenu/DebugData.h"

#include <nlohmann/json.hpp>

engine::RecordParse<DebugData> DebugData::Parse(std::string_view text) {
    engine::RecordParse<DebugData> parsed = engine::FromRecordJson<DebugData>(text);
    if (!parsed.ok) {
        return parsed;
    }
    // The record reader keeps defaults for members of the wrong type; a paste must know.
    nlohmann::json json;
    std::string error;
    engine::record_json::Parse(text, json, error);
    // On a value that is not an object, find gives end(), so that case is refused here too.
    const auto pages = json.find("pagesData");
    if (pages == json.end() || !pages->is_array()) {
        parsed.ok = false;
        parsed.error = "no pagesData array";
        return parsed;
    }
    // An empty array passes with no pages, while [1] is refused at its first entry.
    for (const nlohmann::json& page : *pages) {
        if (!page.is_object()) {
            parsed.ok = false;
            parsed.error = "a page that is not an object";
            return parsed;
        }
    }
    return parsed;
}
