/*
 * Fills and raises a message's two callback lists; each adder returns the message itself, so start
 * and complete listeners chain onto one ShowText call.
 */
#include "tutorial/TutorialData.h"

TutorialData& TutorialData::OnStartAddListener(engine::Callback<void()> onStart) {
    OnStartCallback.Add(std::move(onStart));
    return *this;
}

TutorialData& TutorialData::OnCompleteAddListener(engine::Callback<void()> onComplete) {
    OnCompleteCallback.Add(std::move(onComplete));
    return *this;
}

void TutorialData::InvokeStart() const {
    OnStartCallback.Raise();
}

void TutorialData::InvokeComplete() const {
    OnCompleteCallback.Raise();
}
