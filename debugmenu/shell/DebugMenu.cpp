/*
 * Keeps the ordered list of debug pages, opens and closes the menu, and moves between pages with
 * wrap-around. Pages come from the factory, and their next, previous and close requests are routed
 * back here. The page to show passes through the preference store: a move writes the new index,
 * and the opening code reads it back and activates that page's container. Closing leaves the
 * stored index alone, so reopening returns to the same page.
 */
#include "debugmenu/shell/DebugMenu.h"

#include "debugmenu/shell/DebugMenuFactory.h"
#include "debugmenu/shell/EasyDebugPage.h"
#include "engine/anim/Animator.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneObject.h"

engine::ObjectRef<DebugMenu> DebugMenu::Instance;

void DebugMenu::OnCreate() {
    CheckScriptingSymbols();
    Instance = this;
}

void DebugMenu::CheckScriptingSymbols() {
    // The content shows the button again in developer mode; a player never sees it.
    if (debugButton != nullptr) {
        debugButton->SetActive(false);
    }
}

void DebugMenu::OnFirstFrame() {
    if (DebugMenuFactory::Instance) {
        for (const DebugMenuFactory::PageEntry& entry : DebugMenuFactory::Instance->Pages()) {
            OnNewPageCreatedHandler(entry.page, entry.container);
        }
        DebugMenuFactory::Instance->OnNewPageCreated.Add(
            engine::Bind(this, &DebugMenu::OnNewPageCreatedHandler));
    }
    // Raised last, once this menu listens for new pages, so that pages built by listeners, such as
    // the camera and generic pages, are taken in too.
    OnDebugMenuInitialized.Raise();
}

void DebugMenu::OnDestroyed() {
    for (const Entry& entry : allCurrentDebugPages) {
        // Pages may be torn down before the menu, so each reference is tested before use.
        if (EasyDebugPage* page = entry.page.Get()) {
            Unsubscribe(*page);
        }
    }
    if (DebugMenuFactory::Instance) {
        DebugMenuFactory::Instance->OnNewPageCreated.Remove(
            engine::Bind(this, &DebugMenu::OnNewPageCreatedHandler));
    }
}

std::vector<EasyDebugPage*> DebugMenu::Pages() const {
    std::vector<EasyDebugPage*> pages;
    for (const Entry& entry : allCurrentDebugPages) {
        if (EasyDebugPage* page = entry.page.Get()) {
            pages.push_back(page);
        }
    }
    return pages;
}

// Removes by a newly made binding, so the object and method named here must stay the same as those
// added in OnNewPageCreatedHandler.
void DebugMenu::Unsubscribe(EasyDebugPage& page) {
    page.OnNextPageRequested.Remove(engine::Bind(this, &DebugMenu::HandleOnNextPage));
    page.OnPrevPageRequested.Remove(engine::Bind(this, &DebugMenu::HandleOnPrevPage));
    page.OnCloseDebugRequested.Remove(engine::Bind(this, &DebugMenu::CloseDebug));
}

// A new page changes the count shown on the others, so the whole list is renumbered: a third page
// makes them 1, 2 and 3 of 3. Subscriptions are dropped first and added again in the loop, so a
// page does not gather a second one. With three on one page, a single press would step three times
// and land where it began.
void DebugMenu::OnNewPageCreatedHandler(EasyDebugPage* newPage,
                                        engine::SceneObject* pageContainer) {
    for (const Entry& entry : allCurrentDebugPages) {
        if (EasyDebugPage* page = entry.page.Get()) {
            Unsubscribe(*page);
        }
    }
    allCurrentDebugPages.push_back({newPage, pageContainer});
    const int count = static_cast<int>(allCurrentDebugPages.size());
    for (int i = 0; i < count; ++i) {
        EasyDebugPage* page = allCurrentDebugPages[static_cast<std::size_t>(i)].page.Get();
        // A page that is gone keeps its slot, so the indices of later pages do not shift.
        if (page == nullptr) {
            continue;
        }
        page->UpdatePageIndex(i + 1);
        page->UpdatePagesCount(count);
        page->OnNextPageRequested.Add(engine::Bind(this, &DebugMenu::HandleOnNextPage));
        page->OnPrevPageRequested.Add(engine::Bind(this, &DebugMenu::HandleOnPrevPage));
        page->OnCloseDebugRequested.Add(engine::Bind(this, &DebugMenu::CloseDebug));
    }
}

void DebugMenu::OpenDebug() {
    OnDebugMenuOpened.Raise(true);
    if (debugButton != nullptr) {
        debugButton->SetActive(false);
    }
    OpenEasyebugHandler();
    open = true;
}

void DebugMenu::CloseDebug() {
    OnDebugMenuOpened.Raise(false);
    if (debugButton != nullptr) {
        debugButton->SetActive(true);
    }
    CloseEasyDebugDebugHandler();
    open = false;
}

void DebugMenu::ToggleDebug() {
    if (open) {
        CloseDebug();
    } else {
        OpenDebug();
    }
}

// Takes a zero-based index, while the pages themselves are told numbers from 1. An index out of
// range or a container that is gone is ignored.
void DebugMenu::ShowPage(int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(allCurrentDebugPages.size())) {
        return;
    }
    if (engine::SceneObject* container =
            allCurrentDebugPages[static_cast<std::size_t>(index)].container.Get()) {
        container->SetActive(shown);
    }
}

// Serves both opening the menu and changing page. It takes the index from the store and not from
// currentPageIndex, so a caller that moves must store the new index first.
void DebugMenu::OpenEasyebugHandler() {
    if (easyDebugContainer != nullptr) {
        easyDebugContainer->SetActive(true);
    }
    const int count = static_cast<int>(allCurrentDebugPages.size());
    if (count > 0) {
        const engine::PreferenceStore& store = engine::PreferenceStore::Current();
        int index = 0;
        // Without a stored index, on a first run or after a wipe, the first page is shown.
        if (store.HasKey(EASY_DEBUG_PAGE_PREF_KEY)) {
            index = store.GetInt(EASY_DEBUG_PAGE_PREF_KEY, 0);
        }
        // A page remembered from a run with more pages would leave the menu open on nothing,
        // with no page controls to leave it by: the first page stands in for it.
        if (index < 0 || index >= count) {
            index = 0;
        }
        currentPageIndex = index;
        // One page at a time, also when the stored index moved under an open menu (a wipe).
        for (int i = 0; i < count; ++i) {
            ShowPage(i, i == currentPageIndex);
        }
    }
    if (anim != nullptr) {
        anim->SetBool(kAnimatorParameter, true);
    }
}

void DebugMenu::CloseEasyDebugDebugHandler() {
    if (easyDebugContainer != nullptr) {
        easyDebugContainer->SetActive(false);
    }
}

void DebugMenu::StorePageIndex() {
    engine::PreferenceStore::Current().SetInt(EASY_DEBUG_PAGE_PREF_KEY, currentPageIndex);
}

void DebugMenu::HandleOnNextPage() {
    const int count = static_cast<int>(allCurrentDebugPages.size());
    if (count == 0) {
        return;
    }
    ShowPage(currentPageIndex, false);
    // Wraps at the end: with three pages, index 2 goes to 3 % 3 = 0.
    currentPageIndex = (currentPageIndex + 1) % count;
    // Has to come before the open call, which would otherwise read the old index and return to the
    // page just left.
    StorePageIndex();
    OpenEasyebugHandler();
}

void DebugMenu::HandleOnPrevPage() {
    const int count = static_cast<int>(allCurrentDebugPages.size());
    if (count == 0) {
        return;
    }
    ShowPage(currentPageIndex, false);
    // Wraps by a test, because in C++ -1 % 3 is -1 and not 2. With three pages, index 0 goes to 2.
    currentPageIndex = currentPageIndex - 1 < 0 ? count - 1 : currentPageIndex - 1;
    StorePageIndex();
    OpenEasyebugHandler();
}
