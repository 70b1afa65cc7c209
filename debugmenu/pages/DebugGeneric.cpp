/*
 * Builds the menu's camera and generic pages, passes main-camera offsets on to listeners, and
 * carries settings between the clipboard and the pages. Creation loads the stored offsets and
 * subscribes to the menu; the menu's initialisation then builds the two pages. The page list that
 * copy and paste share is filled separately, from the factory's existing pages and its new-page
 * notices. Level stepping, reload and wipe go out as events on the game's event bus, while the
 * pending-wipe flag is static and so outlives the scene being replaced.
 */
#include "debugmenu/pages/DebugGeneric.h"

#include "core/events/DefaultGameEventSystemManager.h"
#include "core/events/ForceOverrideUserLevelEvent.h"
#include "core/events/ForceReloadLevelEvent.h"
#include "core/flow/DefaultUserData.h"
#include "core/flow/DefaultUserManager.h"
#include "debugmenu/items/DebugDivider.h"
#include "debugmenu/items/EasyDebugCamera.h"
#include "debugmenu/shell/DebugMenu.h"
#include "debugmenu/shell/DebugMenuFactory.h"
#include "debugmenu/shell/EasyDebugPage.h"
#include "debugmenu/stores/DebugData.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/RecordJson.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

engine::ObjectRef<DebugGeneric> DebugGeneric::Instance;

namespace {

// A warning red, pale enough for the heading's dark text.
constexpr engine::Color kPasteMessageBackground{0.99f, 0.8f, 0.8f, 1.0f};
constexpr float kPasteMessageSpacing = 60.0f;

// Looks the bus up at each use and returns null while there is no manager; callers then skip their
// dispatch, so the button does nothing.
EventSystem::GameEventSystem* Bus() {
    if (!DefaultGameEventSystemManager::Instance) {
        return nullptr;
    }
    return &DefaultGameEventSystemManager::Instance->GameEventSystem();
}

}  // namespace

std::string DebugGeneric::Clipboard() {
    return engine::Platform::GetClipboardText();
}

void DebugGeneric::SetClipboard(const std::string& text) {
    engine::Platform::SetClipboardText(text);
}

void DebugGeneric::OnCreate() {
    Instance = this;
    // A new scene has been built since any wipe: nothing is pending any more.
    resetPending = false;
    IMainCameraOffsets::Attach(*this, *this);
    // The camera page is built on the menu's first frame, after the cameras have taken their
    // first pose: the stored offsets are in place now, so no camera glides into them.
    const EasyCameraDebugData stored = EasyDebugCamera::StoredOffsets(kMainCameraDescription);
    // Assigned directly rather than through the setters, so loading the stored values does not
    // raise the change lists.
    mainCameraOffsetPosition = stored.position;
    mainCameraOffsetRotation = stored.rotation;
    mainCameraOffsetFOV = stored.fov;
    if (debugMenu != nullptr) {
        // Subscribed on creation because the menu raises this list on its own first frame, and
        // waiting for this behaviour's first frame could miss it.
        debugMenu->OnDebugMenuInitialized.Add(
            engine::Bind(this, &DebugGeneric::OnDebugMenuInitializedHandler));
    }
}

void DebugGeneric::OnFirstFrame() {
    if (!DebugMenuFactory::Instance) {
        return;
    }
    // The pages made before this first frame too: copy and paste cover every page.
    for (const DebugMenuFactory::PageEntry& entry : DebugMenuFactory::Instance->Pages()) {
        OnNewPageCreatedHandler(entry.page, entry.container);
    }
    // Subscribing right after the replay means a page is taken in once, whether the menu's first
    // frame builds it before or after this one.
    DebugMenuFactory::Instance->OnNewPageCreated.Add(
        engine::Bind(this, &DebugGeneric::OnNewPageCreatedHandler));
    subscribed = true;
}

void DebugGeneric::OnDestroyed() {
    IMainCameraOffsets::Detach(*this);
    // The flag stays false if the behaviour goes before its first frame or found no factory then,
    // and there is nothing to remove.
    if (subscribed && DebugMenuFactory::Instance) {
        DebugMenuFactory::Instance->OnNewPageCreated.Remove(
            engine::Bind(this, &DebugGeneric::OnNewPageCreatedHandler));
    }
    // The raw pointer does not tell whether the menu still exists. Comparing it with the menu's
    // Instance reference, which reads empty once the menu is gone, avoids calling into a destroyed
    // object during scene teardown.
    if (debugMenu != nullptr && DebugMenu::Instance.Get() == debugMenu) {
        debugMenu->OnDebugMenuInitialized.Remove(
            engine::Bind(this, &DebugGeneric::OnDebugMenuInitializedHandler));
    }
}

// Leaves out pages that are gone, so positions in the result can differ from those in the stored
// list. Copy and paste both number pages by this result.
std::vector<EasyDebugPage*> DebugGeneric::Pages() const {
    std::vector<EasyDebugPage*> pages;
    for (const engine::ObjectRef<EasyDebugPage>& page : allCurrentDebugPages) {
        if (page) {
            pages.push_back(page.Get());
        }
    }
    return pages;
}

void DebugGeneric::OnDebugMenuInitializedHandler() {
    if (!DebugMenuFactory::Instance) {
        engine::Log::Error("Debug menu: there is no page factory; the generic pages are not built");
        return;
    }
    // Both builders use the factory without checking it and rely on the test above. Their order
    // also sets the order of the two pages, and with it their places in copied text.
    CreateDefaultCameraDebugPage();
    CreateDefaultGenericDebugPage();
}

void DebugGeneric::OnNewPageCreatedHandler(EasyDebugPage* newPage,
                                           engine::SceneObject* /*pageContainer*/) {
    allCurrentDebugPages.emplace_back(newPage);
}

void DebugGeneric::CreateDefaultCameraDebugPage() {
    DebugMenuFactory& factory = *DebugMenuFactory::Instance;
    EasyDebugPage& page = factory.CreateDebugCategory(CAMERA_DEBUG_CATEGORY_NAME, false);
    cameraDebugSettings = &page;
    factory.CreateCameraDebug(page, kMainCameraDescription,
                              engine::Bind(this, &DebugGeneric::SetMainCameraOffsetPosition),
                              engine::Bind(this, &DebugGeneric::SetMainCameraOffsetRotation),
                              engine::Bind(this, &DebugGeneric::SetMainCameraOffsetFOV), true);
}

void DebugGeneric::CreateDefaultGenericDebugPage() {
    DebugMenuFactory& factory = *DebugMenuFactory::Instance;
    EasyDebugPage& page = factory.CreateDebugCategory(GENERIC_DEBUG_CATEGORY_NAME, true);
    genericDebugSettings = &page;
    factory.CreateDebugButton(page, "Reload Current Scene",
                              engine::Bind(this, &DebugGeneric::ReloadSceneHandler));
    factory.CreateDebugButton(page, "Reset Player Prefs",
                              engine::Bind(this, &DebugGeneric::ResetPrefsHandler));
    factory.CreateDebugButton(page, "Copy Settings", engine::Bind(this, &DebugGeneric::CopyData));
    factory.CreateDebugButton(page, "Paste Settings", engine::Bind(this, &DebugGeneric::PasteData));
    factory.CreateDebugButton(page, "Load Prev Level",
                              engine::Bind(this, &DebugGeneric::LoadPrevLevel));
    factory.CreateDebugButton(page, "Load Next Level",
                              engine::Bind(this, &DebugGeneric::LoadNextLevel));
    factory.CreateSwitchDebug(page, "Toggle FPS Counter",
                              engine::Bind(this, &DebugGeneric::ToggleFPSCounter), "", nullptr,
                              false);
}

void DebugGeneric::ReloadSceneHandler() {
    if (EventSystem::GameEventSystem* bus = Bus()) {
        bus->Dispatch(ForceReloadLevelEvent{});
    }
}

void DebugGeneric::ResetPrefsHandler() {
    engine::PreferenceStore::Current().DeleteAll();
    // The record in memory would otherwise be saved again at the next level change; the new
    // user's record is not written, so the store stays empty.
    if (DefaultUserManager::Instance) {
        // Replaces the live record in memory only.
        DefaultUserManager::Instance->SetUserData(DefaultUserData::DefaultNewUserData());
    }
    // Set before the reload is dispatched, so the flag already stands whenever the scene builder
    // asks for it.
    resetPending = true;
    ReloadSceneHandler();
}

void DebugGeneric::CompletePendingReset() {
    if (resetPending) {
        // Cleared on use, so one wipe request leads to one extra wipe and later level builds leave
        // the store alone.
        resetPending = false;
        engine::PreferenceStore::Current().DeleteAll();
    }
}

void DebugGeneric::CopyData() {
    DebugData data;
    // Pages are written by position, so the text fits a menu whose pages were created in the same
    // order.
    for (const EasyDebugPage* page : Pages()) {
        data.pagesData.push_back(page->GetPageData());
    }
    SetClipboard(engine::ToRecordJson(data));
}

void DebugGeneric::PasteData() {
    const engine::RecordParse<DebugData> parsed = DebugData::Parse(Clipboard());
    const std::vector<EasyDebugPage*> pages = Pages();
    // The same page list serves the check and the writing below, so the entry checked for a page
    // is the one applied to it.
    const std::string problem = PasteProblem(parsed, pages);
    // Called on success too: an empty problem hides the row left by an earlier refusal.
    ShowPasteProblem(problem);
    if (!problem.empty()) {
        engine::Log::Error(std::string(kPasteError) + ": " + problem);
        return;
    }
    // Surplus pages in the text are for pages this menu does not have.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        pages[i]->SetPageData(parsed.value.pagesData[i]);
    }
}

// Tests run from the whole to the parts, and the first failure is the one reported. The size test
// has to come before the loop, which indexes the text's pages by the menu's count.
std::string DebugGeneric::PasteProblem(const engine::RecordParse<DebugData>& parsed,
                                       const std::vector<EasyDebugPage*>& pages) {
    if (parsed.empty) {
        return "the clipboard is empty";
    }
    if (!parsed.ok) {
        return parsed.error;
    }
    const std::vector<DebugPageData>& pagesData = parsed.value.pagesData;
    // Only too few pages are refused: two for a menu of three gives "2 pages for the menu's 3",
    // while five for three passes.
    if (pagesData.size() < pages.size()) {
        return engine::FormatInt(static_cast<int>(pagesData.size())) + " pages for the menu's " +
               engine::FormatInt(static_cast<int>(pages.size()));
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string problem = pages[i]->PageDataProblem(pagesData[i]);
        if (!problem.empty()) {
            // Pages are numbered from 1 for the reader, so index 1 is reported as "page 2".
            return "page " + engine::FormatInt(static_cast<int>(i) + 1) + " (" +
                   pages[i]->PageDescription() + "): " + problem;
        }
    }
    return {};
}

void DebugGeneric::ShowPasteProblem(const std::string& problem) {
    if (problem.empty()) {
        if (pasteMessage) {
            pasteMessage->Object().SetActive(false);
        }
        return;
    }
    // The row is made once and reused for later refusals. If the generic page or the factory is
    // missing, no row appears and the log alone carries the reason.
    if (!pasteMessage && genericDebugSettings && DebugMenuFactory::Instance) {
        pasteMessage =
            &DebugMenuFactory::Instance->CreateDebugMenuDivider(*genericDebugSettings, "", 0.0f);
        pasteMessage->SetBackgroundColor(kPasteMessageBackground);
        // Room for the reason on a second line.
        pasteMessage->SetSpacing(kPasteMessageSpacing);
        if (pasteMessage->valueLabel != nullptr) {
            pasteMessage->valueLabel->SetWrap(true);
        }
    }
    if (pasteMessage) {
        // Set at every refusal, so a reused row shows the latest reason, for example "Couldn't
        // parse the clipboard: the clipboard is empty".
        pasteMessage->SetItemDescription(std::string(kPasteError) + ": " + problem);
        pasteMessage->Object().SetActive(true);
    }
}

// Takes a step relative to the current level, -1 or 1 from the two buttons. The override goes out
// before the reload, so that the reload finds the level already changed.
void DebugGeneric::StepLevel(int levels) {
    if (EventSystem::GameEventSystem* bus = Bus()) {
        bus->Dispatch(ForceOverrideUserLevelEvent(levels));
        bus->Dispatch(ForceReloadLevelEvent{});
    }
}

void DebugGeneric::LoadPrevLevel() {
    StepLevel(-1);
}

void DebugGeneric::LoadNextLevel() {
    StepLevel(1);
}

void DebugGeneric::ToggleFPSCounter(bool shown) {
    if (fpsGraphContainer != nullptr) {
        fpsGraphContainer->SetActive(shown);
    }
}

void DebugGeneric::SetMainCameraOffsetPosition(glm::vec3 position) {
    // Stored before the raise, so a listener that reads the offset back through the getter gets
    // the new value. The rotation and field-of-view setters keep the same order.
    mainCameraOffsetPosition = position;
    OnMainPositionChanged.Raise(position);
}

void DebugGeneric::SetMainCameraOffsetRotation(glm::vec3 rotation) {
    mainCameraOffsetRotation = rotation;
    OnMainRotationChanged.Raise(rotation);
}

void DebugGeneric::SetMainCameraOffsetFOV(float fov) {
    mainCameraOffsetFOV = fov;
    OnMainFOVChanged.Raise(fov);
}
