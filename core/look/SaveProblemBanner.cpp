/*
 * Gathers the store's messages anew every frame, but rewrites the text and resizes the banner only
 * when the joined text changes.
 */
#include "core/look/SaveProblemBanner.h"

#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace look {

void SaveProblemBanner::OnCreate() {
    Refresh();
}

void SaveProblemBanner::OnFrame() {
    Refresh();
}

void SaveProblemBanner::Refresh() {
    const engine::PreferenceStore& store = engine::PreferenceStore::Current();
    std::vector<std::string> messages = store.Notices();
    if (!store.SaveProblem().empty()) {
        messages.insert(messages.begin(), kPrefix + store.SaveProblem());
    }
    std::string joined;
    for (const std::string& message : messages) {
        joined += (joined.empty() ? "" : "\n") + message;
    }
    if (text != nullptr && joined != shown) {
        shown = joined;
        text->SetText(joined);
        // Two notices under a write problem make three messages, so a messageHeight of 40 gives a
        // height of 120; the width stays.
        if (banner != nullptr && messageHeight > 0.0f && !messages.empty()) {
            engine::RectTransform& rect = engine::RectTransform::Of(*banner);
            rect.SetSizeDelta(
                {rect.SizeDelta().x, messageHeight * static_cast<float>(messages.size())});
        }
    }
    // Kept apart from the text check: with no messages at the start, joined equals the empty
    // shown, yet a banner that begins active must still be hidden.
    const bool show = !messages.empty();
    if (banner != nullptr && banner->ActiveSelf() != show) {
        banner->SetActive(show);
    }
}

}  // namespace look
