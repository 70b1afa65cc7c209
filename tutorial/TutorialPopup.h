#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "tutorial/TutorialData.h"

namespace engine {
class Text;
}

namespace Zipwell::Scripts {

// The popup both tutorials talk through. Each message grows the popup in, types itself out
// character by character, stays until its finish condition holds (or for a fixed time),
// shrinks the popup away and hands over to the next message in the queue. The popup's own
// scale is its shown state (0 hidden, 1 shown); content starts it hidden.
class TutorialPopup : public engine::Behaviour {
public:
    static constexpr float kGrowDuration = 0.5f;
    static constexpr float kShrinkDuration = 0.5f;

    // Set by the level designer.
    engine::Text* tutorialText = nullptr;
    float charByCharDelay = 0.05f;
    float endTextDelay = 2.0f;
    float extraDelayIfNoCondition = 2.0f;

    // Starts the message at once when none is showing, or queues it behind the others. The
    // caller adds its callbacks right after: start callbacks run half a second later at the
    // earliest.
    TutorialData& ShowText(std::string text, TutorialData::FinishCondition finishCondition = {});

    // From the start of a message's display until its complete callbacks have run.
    bool Showing() const { return showing; }
    const TutorialData* CurrentTutorialData() const { return current.get(); }
    int QueuedCount() const { return static_cast<int>(queue.size()); }

private:
    void StartTutorial(std::shared_ptr<TutorialData> tutorialData);
    void CheckForQueuedTutorials();
    engine::Routine Display(std::shared_ptr<TutorialData> data);

    engine::RoutineHandle animationText;
    std::shared_ptr<TutorialData> current;
    std::deque<std::shared_ptr<TutorialData>> queue;
    bool showing = false;
};

}  // namespace Zipwell::Scripts
