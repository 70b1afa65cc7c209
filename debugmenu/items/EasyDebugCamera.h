#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "debugmenu/stores/DebugData.h"
#include "engine/base/Callback.h"
#include "engine/base/CallbackList.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// Tunes a camera by offsets: position, rotation (degrees) and field of view, each changed by
// press-and-hold controls, shown in three labels, stored under "DebugCamera" + description +
// one suffix per component, and reported through three lists. It moves no camera itself: its
// owner turns the reports into camera changes.
//
// Every change is written at once; the store keeps each write without a flush, so holding a
// control costs one write per component and frame and no disk sync.
class EasyDebugCamera : public engine::Behaviour {
public:
    static constexpr const char* DEBUG_CAMERA_PREF_KEY = "DebugCamera";
    static constexpr int minFov = -30;
    static constexpr int maxFov = 30;
    // Units (and, times 5, degrees) per second of a held control.
    static constexpr float movementSpeed = 5.0f;

    engine::CallbackList<glm::vec3> OnPositionChange;
    engine::CallbackList<glm::vec3> OnRotationChange;
    engine::CallbackList<float> OnFOVChange;

    // Set on the template.
    engine::Text* Fov = nullptr;
    engine::Text* Rotation = nullptr;
    engine::Text* Position = nullptr;
    engine::Text* cameraDescriptionLabel = nullptr;

    glm::vec3 CameraOffsetPosition() const { return cameraOffsetPosition; }
    glm::vec3 CameraOffsetRotation() const { return cameraOffsetRotation; }
    float CameraOffsetFOV() const { return cameraOffsetFOV; }
    engine::RectTransform* ContainerRect() const { return containerRect; }
    // The first part of every key: "DebugCamera" + description.
    std::string KeyPrefix() const;

    EasyDebugCamera& Init(engine::RectTransform* container);
    EasyDebugCamera& Init(const std::string& description, engine::RectTransform* container,
                          engine::Callback<void(glm::vec3)> onPositionChanged,
                          engine::Callback<void(glm::vec3)> onRotationChanged,
                          engine::Callback<void(float)> onFovChanged, bool bottomCameraSetting);
    EasyDebugCamera& OnPositionChanged(engine::Callback<void(glm::vec3)> callback);
    EasyDebugCamera& OnRotationChanged(engine::Callback<void(glm::vec3)> callback);
    EasyDebugCamera& OnFovChanged(engine::Callback<void(float)> callback);
    EasyDebugCamera& SetItemDescription(const std::string& description);
    // Re-anchors the page's options container: rows along the bottom edge, or filling down
    // from the top.
    EasyDebugCamera& SetAsBottomLimit(bool bottomCameraSetting);
    // Loads the stored offsets and reports them.
    EasyDebugCamera& Finish();

    // The controls; codes: 1 up, 2 right, 3 down, 4 left, 5 forward, 6 back. Both z codes
    // move at the same rate, so holding forward then back for as long returns to the start.
    void Move(int movement);
    // 1 turns left, 2 tilts up, 3 turns right, 4 tilts down; 25 degrees per second.
    void Rotate(int movement);
    // In: 0.1 less, down to minFov; out: 0.1 more, up to maxFov.
    void DoZoom(bool in);
    void ResetPosition();
    void ResetRotation();
    void ResetFov();
    void ResetData();
    // A page record: unclamped.
    void UpdateValue(glm::vec3 position, glm::vec3 rotation, float fov);
    void SaveCameraPosition() const;
    void SaveCameraRotation() const;
    void SaveCameraFOV() const;
    EasyCameraDebugData GetCameraDebugData() const;
    // What an item of that description would load, read without making one: a holder of the
    // offsets can have them in place before the item's page is built.
    static EasyCameraDebugData StoredOffsets(const std::string& description);

private:
    void Load();
    void RefreshLabels();
    void ShowPosition();
    void ShowRotation();

    glm::vec3 cameraOffsetPosition{0.0f};
    glm::vec3 cameraOffsetRotation{0.0f};
    float cameraOffsetFOV = 0.0f;
    engine::RectTransform* containerRect = nullptr;
    std::string cameraDescription;
};
