/*
 * Polls the preference store and touches the text and banner only when something has changed.
 */
#include "core/look/SaveProblemBanner.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace look {

void SaveProblemBanner::OnCreate() {
    Refresh();
}

void SaveProblemBanner::OnFrame() {
    Refresh();
}

void SaveProblemBanner::Refresh() {
    const std::string& problem = engine::PreferenceStore::Current().SaveProblem();
    // With no problem yet, shown already equals the reason; the empty-text test still gets the
    // prefix written once.
    if (text != nullptr && (problem != shown || text->GetText().empty())) {
        shown = problem;
        text->SetText(kPrefix + problem);
    }
    const bool show = !problem.empty();
    if (banner != nullptr && banner->ActiveSelf() != show) {
        banner->SetActive(show);
    }
}

}  // namespace look
