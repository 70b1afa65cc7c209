/*
 * Builds the loader at the first request; the table pointer must be set by then, as later changes
 * to it are not seen.
 */
#include "core/flow/DefaultLevelLoaderScriptable.h"

ILevelLoader& DefaultLevelLoaderScriptable::LevelLoader() {
    if (!defaultLevelLoader) {
        defaultLevelLoader = std::make_unique<DefaultLevelLoader>(levelDefinitionScriptable);
    }
    return *defaultLevelLoader;
}
