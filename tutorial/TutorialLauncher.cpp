#include "tutorial/TutorialLauncher.h"

#include "engine/scene/SceneObject.h"
#include "tutorial/TutorialArea.h"
#include "tutorial/TutorialManager.h"

void TutorialLauncher::OnFirstFrame() {
    if (Zipwell::Scripts::TutorialManager::TutorialHasSeen()) {
        Object().SetActive(false);
        return;
    }
    press.Capture();
}

void TutorialLauncher::OnTriggerEnter(engine::Collider& other) {
    // The collider goes off with the first start; a second body may still be reported in the
    // same step.
    if (!Zipwell::Scripts::TutorialArea::IsPlayer(other) || tutorialManager == nullptr ||
        (collider != nullptr && !collider->Enabled())) {
        return;
    }
    press.Play();
    if (collider != nullptr) {
        collider->SetEnabled(false);
    }
    tutorialManager->StartTutorial();
}
