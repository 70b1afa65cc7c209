#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/camera/IMainCameraOffsets.h"
#include "debugmenu/stores/DebugData.h"
#include "engine/base/CallbackList.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"

class DebugDivider;
class DebugMenu;
class EasyDebugPage;
namespace engine {
class SceneObject;
}

// The generic settings page's behaviour. When the menu is initialised it builds "Camera
// Settings" (one camera item, "Main Camera", whose offsets it republishes as the main-camera
// offsets) and "Generic Settings" (reload, wipe, copy, paste, level stepping and the frame-time
// graph switch). Copy and paste work on every page the factory made, built before or after it.
//
// It holds the main-camera offsets that the game's cameras add to their pose, and becomes the
// cameras' holder of them on creation. The offsets start at zero and are changed only by the
// "Main Camera" item, which is why their setters are not public: each stores its value first
// and then raises its list.
class DebugGeneric : public engine::Behaviour, public IMainCameraOffsets {
public:
    static constexpr const char* GENERIC_DEBUG_CATEGORY_NAME = "Generic Settings";
    static constexpr const char* CAMERA_DEBUG_CATEGORY_NAME = "Camera Settings";
    static constexpr const char* kPasteError = "Couldn't parse the clipboard";
    // The camera page's one item, whose offsets are the main-camera offsets.
    static constexpr const char* kMainCameraDescription = "Main Camera";

    // Set on creation; reads empty once the behaviour is gone.
    static engine::ObjectRef<DebugGeneric> Instance;

    // Raised with the new offset after each change.
    engine::CallbackList<glm::vec3> OnMainPositionChanged;
    engine::CallbackList<glm::vec3> OnMainRotationChanged;
    engine::CallbackList<float> OnMainFOVChanged;

    // Set by the designer.
    DebugMenu* debugMenu = nullptr;
    engine::SceneObject* fpsGraphContainer = nullptr;

    // The system clipboard's text.
    static std::string Clipboard();
    static void SetClipboard(const std::string& text);

    // World units.
    glm::vec3 MainCameraOffsetPosition() const override { return mainCameraOffsetPosition; }
    // Degrees about x, y and z.
    glm::vec3 MainCameraOffsetRotation() const override { return mainCameraOffsetRotation; }
    // Degrees.
    float MainCameraOffsetFOV() const override { return mainCameraOffsetFOV; }

    engine::CallbackList<glm::vec3>& MainPositionChanged() override {
        return OnMainPositionChanged;
    }
    engine::CallbackList<glm::vec3>& MainRotationChanged() override {
        return OnMainRotationChanged;
    }
    engine::CallbackList<float>& MainFOVChanged() override { return OnMainFOVChanged; }

    EasyDebugPage* CameraDebugSettings() const { return cameraDebugSettings.Get(); }
    EasyDebugPage* GenericDebugSettings() const { return genericDebugSettings.Get(); }
    // The pages that copy and paste work on, in creation order.
    std::vector<EasyDebugPage*> Pages() const;

    void OnDebugMenuInitializedHandler();
    void OnNewPageCreatedHandler(EasyDebugPage* newPage, engine::SceneObject* pageContainer);
    void ReloadSceneHandler();
    // Wipes the store and starts the game afresh: the user record goes back to a new user's
    // and the level reloads, so no live object of the old scene writes its values back.
    void ResetPrefsHandler();
    // Called by the scene builder before it builds a level: after a wipe, wipes once more
    // whatever the old scene wrote while the reload faded in and was torn down (a pet's
    // income, an orb), so the new scene starts from an empty store. Otherwise does nothing.
    static void CompletePendingReset();
    void CopyData();
    // Checks the clipboard whole (its pages, each page's entries against the page's items,
    // every entry's type and range) and only then applies its pages in order. Anything wrong
    // changes nothing: the error log and a row at the end of "Generic Settings" say what.
    void PasteData();
    void LoadPrevLevel();
    void LoadNextLevel();
    void ToggleFPSCounter(bool shown);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

protected:
    // The "Main Camera" item's reports.
    void SetMainCameraOffsetPosition(glm::vec3 position);
    void SetMainCameraOffsetRotation(glm::vec3 rotation);
    void SetMainCameraOffsetFOV(float fov);

private:
    void CreateDefaultCameraDebugPage();
    void CreateDefaultGenericDebugPage();
    void StepLevel(int levels);
    // Why the clipboard cannot be pasted onto these pages, or nothing.
    static std::string PasteProblem(const engine::RecordParse<DebugData>& parsed,
                                    const std::vector<EasyDebugPage*>& pages);
    // Shows the refusal on screen, or takes an earlier one away once a paste went through.
    void ShowPasteProblem(const std::string& problem);

    glm::vec3 mainCameraOffsetPosition{0.0f};
    glm::vec3 mainCameraOffsetRotation{0.0f};
    float mainCameraOffsetFOV = 0.0f;
    engine::ObjectRef<EasyDebugPage> cameraDebugSettings;
    engine::ObjectRef<EasyDebugPage> genericDebugSettings;
    // Made at the first refused paste.
    engine::ObjectRef<DebugDivider> pasteMessage;
    std::vector<engine::ObjectRef<EasyDebugPage>> allCurrentDebugPages;
    bool subscribed = false;
    static inline bool resetPending = false;
};
