// debugmenu: the developer's in-game menu of tuning pages: value items (numbers, text,
// switches, options, colours, buttons, dividers, camera offsets) that keep their values in the
// preference store, pages of them, the menu that pages through them, and the generic page that
// copies every value to the clipboard as JSON and pastes it back, skips levels and wipes the store.
// Depends on: the engine (scene, ui, prefs, anim, platform) and core's events, flow and camera
// (the main-camera offsets the cameras read).
// Floors, each including only those below it: stores/ (save strategies, the value records),
// items/ (EasyDebugBase.h, then the kinds), shell/ (this menu, EasyDebugPage.h, and
// DebugMenuFactory.h, the one builder of pages and items), pages/ (DebugGeneric.h and the
// sample page). Start here, then DebugMenuFactory.h; cheats/ZipwellDebugMenu.cpp is the game's
// tuning page built with it, and content/debugmenu/ makes the templates and places the menu.

#pragma once

#include <vector>

#include "engine/base/CallbackList.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"

class EasyDebugPage;
namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

// The debug overlay: it numbers every page the factory makes, opens and closes, pages forward
// and backward with wrap-around and remembers the open page in the preference store.
//
// On its first frame it takes over the pages the factory made before (a page built on
// creation, say) and then hears every new one, so every page is shown whatever the order in
// which the scene creates its page builders.
class DebugMenu : public engine::Behaviour {
public:
    static constexpr const char* EASY_DEBUG_PAGE_PREF_KEY = "EasyDebugOpenPageNumber";
    static constexpr const char* kAnimatorParameter = "easyDebugMenu";

    static engine::ObjectRef<DebugMenu> Instance;

    // True when the menu opens, false when it closes.
    engine::CallbackList<bool> OnDebugMenuOpened;
    // Raised once on the first frame, after the menu has taken over the factory's pages.
    engine::CallbackList<> OnDebugMenuInitialized;

    // Set by the designer.
    engine::SceneObject* easyDebugContainer = nullptr;
    engine::SceneObject* debugButton = nullptr;
    // Optional: the menu's animation, driven by the boolean kAnimatorParameter.
    engine::Animator* anim = nullptr;

    bool Open() const { return open; }
    // 0 while the menu is open, 1 otherwise.
    float DebugTime() const { return open ? 0.0f : 1.0f; }
    int CurrentPageIndex() const { return currentPageIndex; }
    // The known pages in order (gone ones left out).
    std::vector<EasyDebugPage*> Pages() const;

    void OpenDebug();
    void CloseDebug();
    // Opens a closed menu and closes an open one (the developer's menu key).
    void ToggleDebug();
    void HandleOnNextPage();
    void HandleOnPrevPage();
    // Shows the container and the remembered page.
    void OpenEasyebugHandler();
    void CloseEasyDebugDebugHandler();
    void OnOpenDebugHandler(bool isOpen) { open = isOpen; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    void CheckScriptingSymbols();
    void OnNewPageCreatedHandler(EasyDebugPage* newPage, engine::SceneObject* pageContainer);
    void Unsubscribe(EasyDebugPage& page);
    void ShowPage(int index, bool shown);
    void StorePageIndex();

    struct Entry {
        engine::ObjectRef<EasyDebugPage> page;
        engine::ObjectRef<engine::SceneObject> container;
    };
    std::vector<Entry> allCurrentDebugPages;
    int currentPageIndex = 0;
    bool open = false;
};
