#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Zipwell::Scripts {

// The saved pets record under "PetsInventory": reading it, writing it, and keeping safe what
// the game cannot use. Nothing saved is ever dropped in silence:
// - a record that cannot be read, or reads two ways (a member twice: the last one counts), is
//   copied under "PetsInventoryUnreadable" before anything overwrites it (when that key holds
//   an earlier one, under "PetsInventoryUnreadable2", ...);
// - saved pets the game cannot place (a kind the catalogue lacks, no free slot or cell) are
//   set aside once under "PetsInventoryKept", in the form of the record, and leave the record;
//   every start tries them again, and those that find a place go back into the collection.
// With no catalogue at all (its file missing) nothing is placed and nothing is written: the
// record waits untouched for a run that has the catalogue.
// Each problem is logged in one line, however many entries it concerns, and Problem() gives
// the player's words for it. A plain class with no scene of its own; PetsManager owns one.
class PetsRecord {
public:
    // The saved pets: the kind in each active slot and each cell, "" for an empty one.
    struct SavePetData {
        std::vector<std::string> actives;
        std::vector<std::string> inventory;

        // Record JSON; false with the reason when the text is not an object whose members
        // actives and inventory (each optional) are arrays of strings. A member given twice
        // is refused, unless `repeated` is given: then the last one counts and `repeated`
        // receives the entries of the others.
        static bool Parse(std::string_view text, SavePetData& data, std::string& error,
                          SavePetData* repeated = nullptr);
        std::string ToJson() const;
        bool Empty() const { return actives.empty() && inventory.empty(); }
    };

    static constexpr const char* PETS_INVENTORY_KEY = "PetsInventory";
    static constexpr const char* PETS_INVENTORY_UNREADABLE_KEY = "PetsInventoryUnreadable";
    static constexpr const char* PETS_INVENTORY_KEPT_KEY = "PetsInventoryKept";
    static constexpr const char* PETS_KEPT_NOTICE = "Some pets could not be read and were kept";

    // The record as saved, "" entries included, and true; false and an empty record when there
    // is none or it cannot be read (then copied aside first). Also reads the pets kept aside
    // earlier, which Kept() hands back for another try.
    bool Read(SavePetData& data);
    // The pets set aside by earlier starts.
    const SavePetData& Kept() const { return keptRead; }

    // After Read: the pets that still found no place (from the record or from Kept()). The next
    // Write sets them aside, in the same transaction as the record.
    void KeepAside(std::vector<std::string> actives, std::vector<std::string> inventory);

    // After Read, when this run can place no pet at all (the catalogue is missing): the record
    // and the pets kept aside stay as they are, and Write stores nothing until Clear.
    void Hold();

    // Stores the record; the first write after Read also settles what is kept aside.
    void Write(const SavePetData& data);
    // Drops what is kept aside, for a deliberate reset; the caller writes the emptied record in
    // the same transaction.
    void Clear();

    // Empty while every saved pet was read and placed; else the player's words for it.
    const std::string& Problem() const { return problem; }

private:
    void CopyUnreadable(const std::string& text, const std::string& why);

    SavePetData keptRead;
    SavePetData keptNow;
    bool keptReadFromStore = false;
    bool settleKept = false;
    bool held = false;
    std::string problem;
};

}  // namespace Zipwell::Scripts
