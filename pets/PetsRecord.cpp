/*
 * Moves the pets record between the preference store and two lists of kind names, and keeps track
 * of the names that found no place. Read resets the state, loads the list set aside earlier and
 * then the record itself, copying a text it cannot parse to another key. The caller places what it
 * can and reports the rest through KeepAside, or calls Hold when it can place nothing. The first
 * Write after Read then stores the record and brings the list set aside up to date in one
 * transaction; later writes store the record alone.
 */
#include "pets/PetsRecord.h"

#include <algorithm>
#include <set>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/RecordJson.h"

// The quoted names are the JSON members of the saved record. Parse compares against the same two
// words and skips other members, so a name changed only here would make saved pets vanish on the
// next read.
template <>
struct engine::RecordFields<Zipwell::Scripts::PetsRecord::SavePetData> {
    using Data = Zipwell::Scripts::PetsRecord::SavePetData;
    static auto Fields() {
        return std::make_tuple(Field("actives", &Data::actives),
                               Field("inventory", &Data::inventory));
    }
};

namespace Zipwell::Scripts {

namespace {

// Read back when the stored value is not a string, which GetString cannot tell otherwise.
constexpr const char* kNotAString = "\x01not a string";

// An empty list passes. Parse must ask this before Append, whose get throws on an entry that is
// not a string, outside Parse's try block.
bool IsListOfStrings(const nlohmann::json& json) {
    return json.is_array() && std::all_of(json.begin(), json.end(),
                                          [](const nlohmann::json& e) { return e.is_string(); });
}

void Append(std::vector<std::string>& to, const nlohmann::json& list) {
    for (const nlohmann::json& entry : list) {
        to.push_back(entry.get<std::string>());
    }
}

// Counts pets and not places: "Cat", "" and "Dog" make 2.
std::size_t Named(const PetsRecord::SavePetData& data) {
    std::size_t named = 0;
    for (const auto* list : {&data.actives, &data.inventory}) {
        named += static_cast<std::size_t>(
            std::count_if(list->begin(), list->end(), [](const auto& e) { return !e.empty(); }));
    }
    return named;
}

}  // namespace

bool PetsRecord::SavePetData::Parse(std::string_view text, SavePetData& data, std::string& error,
                                    SavePetData* repeated) {
    data = {};
    // Every top-level member in the order given, a repeated one as often as it is given:
    // a plain parse would keep only the last.
    std::vector<std::pair<std::string, nlohmann::json>> members;
    std::string key;
    const auto collect = [&](int depth, nlohmann::json::parse_event_t event,
                             nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        // Depth 1 is the inside of the top-level object. A scalar is complete at its value event,
        // a list or object at its end event, so nested content arrives as part of its member and
        // not on its own.
        if (depth == 1 && event == Event::key) {
            key = parsed.get<std::string>();
        } else if (depth == 1 && (event == Event::value || event == Event::array_end ||
                                  event == Event::object_end)) {
            // Moved out: only the members are read from here on.
            members.emplace_back(key, std::move(parsed));
        }
        return true;
    };
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text.begin(), text.end(), collect);
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return false;
    }
    // The callback also collects the elements of a top-level array, so the kind of the whole text
    // is checked before the members are used.
    if (!json.is_object()) {
        error = "the record is not a JSON object";
        return false;
    }
    std::set<std::string> seen;
    for (const auto& [member, value] : members) {
        std::vector<std::string>* list = member == "actives"     ? &data.actives
                                         : member == "inventory" ? &data.inventory
                                                                 : nullptr;
        if (list == nullptr) {
            continue;
        }
        if (!IsListOfStrings(value)) {
            error = "\"" + member + "\" is not a list of kind names";
            return false;
        }
        // With actives given as "Cat" and then as "Dog", the second finds the name already seen:
        // "Cat" moves to repeated, the list is emptied and "Dog" is appended. A third would move
        // "Dog" as well.
        if (!seen.insert(member).second) {
            if (repeated == nullptr) {
                error = "\"" + member + "\" is given twice";
                return false;
            }
            std::vector<std::string>& earlier =
                member == "actives" ? repeated->actives : repeated->inventory;
            earlier.insert(earlier.end(), list->begin(), list->end());
            list->clear();
        }
        Append(*list, value);
    }
    return true;
}

std::string PetsRecord::SavePetData::ToJson() const {
    return engine::ToRecordJson(*this);
}

void PetsRecord::CopyUnreadable(const std::string& text, const std::string& why) {
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    // An earlier unreadable record keeps its own key; the same text is kept once.
    std::string key = PETS_INVENTORY_UNREADABLE_KEY;
    // Stops at the first key that is free or already holds this very text. If the plain key holds
    // another text, the next one tried ends in 2, then 3.
    for (int n = 2; store.HasKey(key) && store.GetString(key) != text; ++n) {
        key = PETS_INVENTORY_UNREADABLE_KEY + std::to_string(n);
    }
    engine::Log::Error("PetsRecord: " + why + "; the text is kept under " + key);
    store.SetString(key, text);
    problem = PETS_KEPT_NOTICE;
}

bool PetsRecord::Read(SavePetData& data) {
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    keptRead = {};
    keptNow = {};
    problem.clear();
    // Arms the next Write to settle the pets set aside, once.
    settleKept = true;
    keptReadFromStore = false;
    held = false;
    // Read before the record, whose absence ends the method early, so that Kept is filled even
    // when there is no record.
    if (store.HasKey(PETS_INVENTORY_KEPT_KEY)) {
        const std::string kept = store.GetString(PETS_INVENTORY_KEPT_KEY, kNotAString);
        std::string error;
        if (kept == kNotAString) {
            engine::Log::Error("PetsRecord: the pets kept aside are not a text");
            problem = PETS_KEPT_NOTICE;
        } else if (SavePetData::Parse(kept, keptRead, error)) {
            keptReadFromStore = true;
        } else {
            CopyUnreadable(kept, "the pets kept aside cannot be read (" + error + ")");
        }
    }
    data = {};
    if (!store.HasKey(PETS_INVENTORY_KEY)) {
        return false;
    }
    const std::string text = store.GetString(PETS_INVENTORY_KEY, kNotAString);
    if (text == kNotAString) {
        engine::Log::Error("PetsRecord: the saved pets are not a text; starting without them");
        problem = PETS_KEPT_NOTICE;
        return false;
    }
    if (text.empty()) {
        return false;
    }
    std::string error;
    SavePetData repeated;
    if (!SavePetData::Parse(text, data, error, &repeated)) {
        CopyUnreadable(text,
                       "the saved pets cannot be read (" + error + "); starting without them");
        // A failed parse can leave the members before the bad one in data; they are dropped, so
        // the caller gets an empty record with the false.
        data = {};
        return false;
    }
    // An earlier member that was an empty list loses no pets, so it leaves repeated empty and
    // causes no copy.
    if (!repeated.Empty()) {
        // As before, the last of each member counts; the whole text is kept, so the pets of
        // the others can still be had back by hand.
        CopyUnreadable(text, "the saved pets give a member twice; the last one counts, and the " +
                                 std::to_string(Named(repeated)) +
                                 " pets of the others are not placed");
    }
    return true;
}

// Changes memory only; the store follows with the next Write. The lists replace the earlier ones,
// so the caller must pass again the kept pets that failed once more.
void PetsRecord::KeepAside(std::vector<std::string> actives, std::vector<std::string> inventory) {
    keptNow.actives = std::move(actives);
    keptNow.inventory = std::move(inventory);
    if (!keptNow.Empty()) {
        engine::Log::Warning("PetsRecord: " + std::to_string(Named(keptNow)) +
                             " saved pets found no place (a kind the catalogue lacks, or no "
                             "free slot or cell); they are kept under " +
                             PETS_INVENTORY_KEPT_KEY);
        problem = PETS_KEPT_NOTICE;
    }
}

void PetsRecord::Hold() {
    engine::Log::Error(
        "PetsRecord: there is no pet catalogue; the saved pets stay in the store "
        "untouched until a run that has one");
    held = true;
    problem = PETS_KEPT_NOTICE;
}

void PetsRecord::Write(const SavePetData& data) {
    // Comes before the transaction, so a held record and the pets set aside both stay as they are.
    if (held) {
        return;
    }
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    const engine::PreferenceStore::Transaction move(store);
    store.SetString(PETS_INVENTORY_KEY, data.ToJson());
    if (!settleKept) {
        return;
    }
    // Once per start, with the record that no longer holds them.
    settleKept = false;
    // When the kept pets have all been placed, the record stored above holds them, and a list left
    // under its own key would bring them in a second time at the next start.
    if (keptNow.Empty()) {
        if (store.HasKey(PETS_INVENTORY_KEPT_KEY)) {
            store.DeleteKey(PETS_INVENTORY_KEPT_KEY);
        }
    } else if (!keptReadFromStore || keptNow.actives != keptRead.actives ||
               keptNow.inventory != keptRead.inventory) {
        // Reached when the names left over differ from those read, or when no list was read; an
        // unchanged list is not written again.
        store.SetString(PETS_INVENTORY_KEPT_KEY, keptNow.ToJson());
    }
}

void PetsRecord::Clear() {
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    // The key is deleted below, so the Write that follows has nothing to settle and stores just
    // the record.
    settleKept = false;
    held = false;
    keptRead = {};
    keptNow = {};
    problem.clear();
    if (store.HasKey(PETS_INVENTORY_KEPT_KEY)) {
        store.DeleteKey(PETS_INVENTORY_KEPT_KEY);
    }
}

}  // namespace Zipwell::Scripts
