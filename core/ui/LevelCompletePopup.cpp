/*
 * Shows the number of the completed level and, on a button press, closes the popup and announces
 * it on the event bus. Open starts the base transition first, then fills in the text and binds the
 * button. Text and button are optional; each is skipped when null.
 */
#include "core/ui/LevelCompletePopup.h"

#include "core/events/DefaultGameEventSystemManager.h"
#include "core/events/SuccessPopupClosedEvent.h"
#include "core/flow/DefaultUserManager.h"
#include "engine/base/Callback.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void LevelCompletePopup::Open() {
    IPopUp::Open();
    int level = 0;
    if (DefaultUserManager::Instance) {
        level = DefaultUserManager::Instance->UserData().CurrentLevel();
    } else {
        engine::Log::Error("LevelCompletePopup: there is no user data; showing level 1");
    }
    if (text != nullptr) {
        // The stored level counts from 0: a current level of 4 reads "Level 5 Completed!".
        text->SetText(engine::Format(TEXT_FORMAT, level + 1));
    }
    if (nextLevelButton != nullptr) {
        nextLevelButton->OnClick().Add(engine::Bind(this, &LevelCompletePopup::OnClickNext));
    }
}

void LevelCompletePopup::OnClickNext() {
    if (nextLevelButton != nullptr) {
        // Disabled before closing, so that further presses during the exit transition do not
        // dispatch the event again.
        nextLevelButton->SetInteractable(false);
    }
    // Closing first takes the popup off the service's stack before the bus handlers (the
    // level advance and reload) run.
    Close();
    if (!DefaultGameEventSystemManager::Instance) {
        engine::Log::Error("LevelCompletePopup: there is no event bus to announce the close on");
        return;
    }
    DefaultGameEventSystemManager::Instance->GameEventSystem().Dispatch(
        EventSystem::SuccessPopupClosedEvent{});
}
