#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/flow/GenericDefinition.h"
#include "engine/base/Log.h"

// A data asset holding a table of definitions in level order. Lookups are served from a
// private copy made at the first lookup, so the run keeps seeing the table as it was then,
// whatever is done to `definitions` later. One instance per asset serves the whole run.
template <typename T>
class GenericLevelDefinitionScriptable {
    static_assert(std::is_base_of_v<GenericDefinition, T>,
                  "table rows derive from GenericDefinition");

public:
    GenericLevelDefinitionScriptable() = default;
    explicit GenericLevelDefinitionScriptable(std::vector<T> rows) : definitions(std::move(rows)) {}
    GenericLevelDefinitionScriptable(const GenericLevelDefinitionScriptable&) = delete;
    GenericLevelDefinitionScriptable& operator=(const GenericLevelDefinitionScriptable&) = delete;

    int DefinitionCount() const { return static_cast<int>(definitions.size()); }

    // Row definitionIndex of the copy; a row that does not exist is logged and reads as an
    // empty definition.
    T GetDefinition(int definitionIndex) {
        if (!clone) {
            clone = std::make_unique<GenericLevelDefinitionScriptable>(definitions);
        }
        const std::vector<T>& rows = clone->definitions;
        if (definitionIndex < 0 || definitionIndex >= static_cast<int>(rows.size())) {
            engine::Log::Error("Level table: there is no row " + std::to_string(definitionIndex) +
                               " in a table of " + std::to_string(rows.size()) + " rows");
            return T{};
        }
        return rows[static_cast<std::size_t>(definitionIndex)];
    }

    // Set by the level designer.
    std::vector<T> definitions;

private:
    std::unique_ptr<GenericLevelDefinitionScriptable> clone;
};
