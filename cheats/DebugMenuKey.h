#pragma once

#include "engine/scene/Behaviour.h"

namespace Zipwell::Scripts {

// The developer's ways into the debug menu: on creation it shows the menu's corner button (the
// menu hides it on its own creation, which comes first), and the backquote key opens the menu
// when it is closed and closes it when it is open. Like the cheat keys, the key is quiet while
// a screen field has the keyboard focus (a backquote typed into a field is the field's).
// Content adds this in developer mode only.
class DebugMenuKey : public engine::Behaviour {
public:
    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace Zipwell::Scripts
