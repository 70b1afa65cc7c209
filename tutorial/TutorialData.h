#pragma once

#include <functional>
#include <string>

#include "engine/base/Callback.h"
#include "engine/base/CallbackList.h"

// One message of the tutorial popup: its text, what keeps it on screen, and what runs once it
// has grown in (before the typing) and once it has shrunk away. The tutorial scripts chain
// their steps through these callbacks:
//   popup.ShowText("Lets grab an orb!", [this] { return pickUpOrb; })
//       .OnStartAddListener(...)
//       .OnCompleteAddListener(...);
class TutorialData {
public:
    using FinishCondition = std::function<bool()>;

    TutorialData(std::string text, FinishCondition finishCondition)
        : text(std::move(text)), finishCondition(std::move(finishCondition)) {}

    std::string text;
    // When set, the message stays until it returns true (polled once per frame).
    FinishCondition finishCondition;

    TutorialData& OnStartAddListener(engine::Callback<void()> onStart);
    TutorialData& OnCompleteAddListener(engine::Callback<void()> onComplete);
    void InvokeStart() const;
    void InvokeComplete() const;

private:
    engine::CallbackList<> OnStartCallback;
    engine::CallbackList<> OnCompleteCallback;
};
