/*
 * Polls the preference store's save problem on each frame, and rewrites and switches the banner
 * only when the text differs from the one last shown.
 */
#include "content/gameplay/SaveProblemBanner.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace content {

void SaveProblemBanner::OnCreate() {
    // Runs without the comparison, so an empty problem hides the banner from the start.
    Show(engine::PreferenceStore::Current().SaveProblem());
}

void SaveProblemBanner::OnFrame() {
    const std::string& problem = engine::PreferenceStore::Current().SaveProblem();
    if (problem != shown) {
        Show(problem);
    }
}

void SaveProblemBanner::Show(const std::string& problem) {
    shown = problem;
    if (text != nullptr) {
        text->SetText(kPrefix + problem);
    }
    if (banner != nullptr) {
        banner->SetActive(!problem.empty());
    }
}

}  // namespace content
