/*
 * Raises the debug menu's corner button at creation and toggles the menu on backquote, fetching
 * the menu's instance at each use, so without a menu both do nothing.
 */
#include "cheats/DebugMenuKey.h"

#include "debugmenu/shell/DebugMenu.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiEventSystem.h"

namespace Zipwell::Scripts {

void DebugMenuKey::OnCreate() {
    DebugMenu* menu = DebugMenu::Instance.Get();
    // A menu that is already open leaves its button alone.
    if (menu != nullptr && menu->debugButton != nullptr && !menu->Open()) {
        menu->debugButton->SetActive(true);
    }
}

void DebugMenuKey::OnFrame() {
    if (engine::Input::KeyDown(engine::Key::Backquote) &&
        engine::UiEventSystem::Focused() == nullptr) {
        if (DebugMenu* menu = DebugMenu::Instance.Get()) {
            menu->ToggleDebug();
        }
    }
}

}  // namespace Zipwell::Scripts
