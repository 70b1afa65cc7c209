#pragma once

#include <string>

#include "engine/base/CallbackList.h"

namespace engine {
class Behaviour;
}

// What the game flow needs of the screen-space UI: the full-screen fade mask around level
// loads, and the result popups. The UI is built on top of the game flow (its popups read the
// user data), so the flow cannot name the UI service; the service implements this and
// attaches itself when it becomes the live service.
class IGameFlowUI {
public:
    virtual ~IGameFlowUI() = default;

    // Starts making the mask opaque; FadeInCompleted is raised when it is.
    virtual void StartFadeIn() = 0;
    // Starts making the mask transparent (from fully opaque, whatever it showed before).
    virtual void StartFadeOut() = 0;
    // The UI's fade-in-completed list; handlers are added and removed by identity.
    virtual engine::CallbackList<>& FadeInCompleted() = 0;
    // Opens the popup template "Popups/Prefabs/" + popUpName on the popup stack.
    virtual void OpenGameFlowPopup(const std::string& popUpName, bool closeOthers) = 0;

    // The UI the game flow talks to from now on. It counts as gone, and Current() reads
    // nullptr, once host (the behaviour implementing it) is destroyed.
    static void Attach(engine::Behaviour& host, IGameFlowUI& ui);
    // Detaches ui if it is the current one.
    static void Detach(const IGameFlowUI& ui);
    static IGameFlowUI* Current();
};
