/*
 * Keeps the one UI the game flow talks to, as a plain pointer paired with a reference to its host;
 * the pointer is handed out only while that host is alive.
 */
#include "core/flow/IGameFlowUI.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"

namespace {

struct AttachedUI {
    engine::ObjectRef<engine::Behaviour> host;
    IGameFlowUI* ui = nullptr;
};

AttachedUI& Attached() {
    static AttachedUI attached;
    return attached;
}

}  // namespace

void IGameFlowUI::Attach(engine::Behaviour& host, IGameFlowUI& ui) {
    Attached() = AttachedUI{engine::ObjectRef<engine::Behaviour>(host), &ui};
}

void IGameFlowUI::Detach(const IGameFlowUI& ui) {
    // A UI that has already been replaced must not detach its successor.
    if (Attached().ui == &ui) {
        Attached() = AttachedUI{};
    }
}

IGameFlowUI* IGameFlowUI::Current() {
    const AttachedUI& attached = Attached();
    return attached.host ? attached.ui : nullptr;
}
