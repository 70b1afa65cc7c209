#include "tutorial/state/TutorialManagerState.h"

#include "engine/base/Callback.h"
#include "engine/prefs/PreferenceStore.h"
#include "gameplay/GameplayManager.h"

namespace Zipwell::Scripts {

engine::ObjectRef<TutorialManagerState> TutorialManagerState::instance;

bool TutorialManagerState::TutorialHasSeen() {
    return engine::PreferenceStore::Current().GetInt(TUTORIAL_HAS_SEEN_KEY, 0) == 1;
}

void TutorialManagerState::MarkTutorialAsSeen() {
    engine::PreferenceStore::Current().SetInt(TUTORIAL_HAS_SEEN_KEY, 1);
}

void TutorialManagerState::RaiseStart() {
    OnStart.Raise();
}

void TutorialManagerState::OnCreate() {
    instance = this;
    // The gameplay root is created first in every gameplay scene; it cannot name this layer,
    // so its hint hiding joins the list from here.
    if (GameplayManager* root = GameplayManager::instance.Get()) {
        OnStart.Add(engine::Bind(root, &GameplayManager::OnTutorialStart));
    }
}

}  // namespace Zipwell::Scripts
