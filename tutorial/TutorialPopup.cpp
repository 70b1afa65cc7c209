#include "tutorial/TutorialPopup.h"

#include "engine/base/Log.h"
#include "engine/routines/Scheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace Zipwell::Scripts {

TutorialData& TutorialPopup::ShowText(std::string text,
                                      TutorialData::FinishCondition finishCondition) {
    auto data = std::make_shared<TutorialData>(std::move(text), std::move(finishCondition));
    TutorialData& result = *data;
    if (showing) {
        queue.push_back(std::move(data));
    } else {
        StartTutorial(std::move(data));
    }
    return result;
}

void TutorialPopup::StartTutorial(std::shared_ptr<TutorialData> tutorialData) {
    current = tutorialData;
    engine::StopRoutine(animationText);
    if (!IsActiveAndEnabled()) {
        // A hosted routine is refused on an inactive host; the message would never show and
        // its script would wait for ever.
        engine::Log::Error("TutorialPopup: '" + Object().Name() + "' is inactive; the message \"" +
                           tutorialData->text + "\" cannot be shown");
        return;
    }
    animationText = engine::StartRoutine(*this, Display(std::move(tutorialData)));
}

void TutorialPopup::CheckForQueuedTutorials() {
    if (queue.empty()) {
        return;
    }
    std::shared_ptr<TutorialData> next = std::move(queue.front());
    queue.pop_front();
    StartTutorial(std::move(next));
}

engine::Routine TutorialPopup::Display(std::shared_ptr<TutorialData> data) {
    showing = true;
    if (tutorialText != nullptr) {
        tutorialText->SetText(data->text);
        tutorialText->SetVisibleCharacters(0);
    }
    engine::Tweens::ScaleTo(Object(), 1.0f, kGrowDuration).SetEase(engine::Ease::OutCircular);
    co_await engine::WaitSeconds(kGrowDuration);

    data->InvokeStart();
    // Markup is laid out, not shown: only the characters a player sees are typed.
    const int characters = tutorialText != nullptr ? tutorialText->LaidOutCharacterCount() : 0;
    for (int i = 0; i <= characters; ++i) {
        if (tutorialText != nullptr) {
            tutorialText->SetVisibleCharacters(i);
        }
        co_await engine::WaitSeconds(charByCharDelay);
    }

    if (data->finishCondition) {
        co_await engine::WaitUntil(data->finishCondition);
        co_await engine::WaitSeconds(endTextDelay);
    } else {
        co_await engine::WaitSeconds(extraDelayIfNoCondition);
        co_await engine::WaitSeconds(endTextDelay);
    }

    engine::Tweens::ScaleTo(Object(), 0.0f, kShrinkDuration);
    co_await engine::WaitSeconds(kShrinkDuration);

    showing = false;
    data->InvokeComplete();
    // A message asked for by the complete callbacks has started already, ahead of the queue.
    if (!showing) {
        CheckForQueuedTutorials();
    }
}

}  // namespace Zipwell::Scripts
