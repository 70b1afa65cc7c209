#include "debugmenu/items/EasyDebugCamera.h"

#include "engine/base/Format.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kPositionSuffixes[] = {"CamPositionX", "CamPositionY", "CamPositionZ"};
constexpr const char* kRotationSuffixes[] = {"CamRotationX", "CamRotationY", "CamRotationZ"};
constexpr const char* kFovSuffix = "CamFOV";
constexpr float kRotationSpeed = EasyDebugCamera::movementSpeed * 5.0f;
constexpr float kZoomStep = 0.1f;

void SetLabel(engine::Text* label, std::string text) {
    if (label != nullptr) {
        label->SetText(std::move(text));
    }
}

}  // namespace

std::string EasyDebugCamera::KeyPrefix() const {
    return DEBUG_CAMERA_PREF_KEY + cameraDescription;
}

EasyDebugCamera& EasyDebugCamera::Init(engine::RectTransform* container) {
    containerRect = container;
    Load();
    return *this;
}

EasyDebugCamera& EasyDebugCamera::Init(const std::string& description,
                                       engine::RectTransform* container,
                                       engine::Callback<void(glm::vec3)> onPositionChanged,
                                       engine::Callback<void(glm::vec3)> onRotationChanged,
                                       engine::Callback<void(float)> onFovChanged,
                                       bool bottomCameraSetting) {
    OnPositionChanged(std::move(onPositionChanged));
    OnRotationChanged(std::move(onRotationChanged));
    OnFovChanged(std::move(onFovChanged));
    SetItemDescription(description);
    containerRect = container;
    SetAsBottomLimit(bottomCameraSetting);
    Load();
    return *this;
}

EasyDebugCamera& EasyDebugCamera::OnPositionChanged(engine::Callback<void(glm::vec3)> callback) {
    if (callback) {
        OnPositionChange.Add(std::move(callback));
    }
    return *this;
}

EasyDebugCamera& EasyDebugCamera::OnRotationChanged(engine::Callback<void(glm::vec3)> callback) {
    if (callback) {
        OnRotationChange.Add(std::move(callback));
    }
    return *this;
}

EasyDebugCamera& EasyDebugCamera::OnFovChanged(engine::Callback<void(float)> callback) {
    if (callback) {
        OnFOVChange.Add(std::move(callback));
    }
    return *this;
}

EasyDebugCamera& EasyDebugCamera::SetItemDescription(const std::string& description) {
    cameraDescription = description;
    SetLabel(cameraDescriptionLabel, description);
    return *this;
}

EasyDebugCamera& EasyDebugCamera::SetAsBottomLimit(bool bottomCameraSetting) {
    if (containerRect == nullptr) {
        return *this;
    }
    if (bottomCameraSetting) {
        containerRect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        containerRect->SetPivot({0.5f, 0.0f});
    } else {
        containerRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        containerRect->SetPivot({0.5f, 1.0f});
    }
    containerRect->SetAnchoredPosition({0.0f, 0.0f});
    return *this;
}

EasyDebugCamera& EasyDebugCamera::Finish() {
    Load();
    return *this;
}

EasyCameraDebugData EasyDebugCamera::StoredOffsets(const std::string& description) {
    const engine::PreferenceStore& store = engine::PreferenceStore::Current();
    const std::string prefix = DEBUG_CAMERA_PREF_KEY + description;
    EasyCameraDebugData stored;
    for (int i = 0; i < 3; ++i) {
        stored.position[i] = store.GetFloat(prefix + kPositionSuffixes[i], 0.0f);
        stored.rotation[i] = store.GetFloat(prefix + kRotationSuffixes[i], 0.0f);
    }
    stored.fov = store.GetFloat(prefix + kFovSuffix, 0.0f);
    return stored;
}

void EasyDebugCamera::Load() {
    const EasyCameraDebugData stored = StoredOffsets(cameraDescription);
    cameraOffsetPosition = stored.position;
    cameraOffsetRotation = stored.rotation;
    cameraOffsetFOV = stored.fov;
    RefreshLabels();
    OnPositionChange.Raise(cameraOffsetPosition);
    OnRotationChange.Raise(cameraOffsetRotation);
    OnFOVChange.Raise(cameraOffsetFOV);
}

void EasyDebugCamera::Move(int movement) {
    const float step = movementSpeed * engine::Time::DeltaTime();
    switch (movement) {
        case 1:
            cameraOffsetPosition.y += step;
            break;
        case 2:
            cameraOffsetPosition.x += step;
            break;
        case 3:
            cameraOffsetPosition.y -= step;
            break;
        case 4:
            cameraOffsetPosition.x -= step;
            break;
        case 5:
            cameraOffsetPosition.z += step;
            break;
        case 6:
            cameraOffsetPosition.z -= step;
            break;
        default:
            break;
    }
    ShowPosition();
    SaveCameraPosition();
    OnPositionChange.Raise(cameraOffsetPosition);
}

void EasyDebugCamera::Rotate(int movement) {
    const float step = kRotationSpeed * engine::Time::DeltaTime();
    switch (movement) {
        case 1:
            cameraOffsetRotation.y -= step;
            break;
        case 2:
            cameraOffsetRotation.x += step;
            break;
        case 3:
            cameraOffsetRotation.y += step;
            break;
        case 4:
            cameraOffsetRotation.x -= step;
            break;
        default:
            break;
    }
    ShowRotation();
    SaveCameraRotation();
    OnRotationChange.Raise(cameraOffsetRotation);
}

void EasyDebugCamera::DoZoom(bool in) {
    if (in) {
        cameraOffsetFOV -= kZoomStep;
        if (cameraOffsetFOV < static_cast<float>(minFov)) {
            cameraOffsetFOV = static_cast<float>(minFov);
        }
    } else {
        cameraOffsetFOV += kZoomStep;
        if (cameraOffsetFOV > static_cast<float>(maxFov)) {
            cameraOffsetFOV = static_cast<float>(maxFov);
        }
    }
    SetLabel(Fov, engine::FormatGeneral(cameraOffsetFOV));
    SaveCameraFOV();
    OnFOVChange.Raise(cameraOffsetFOV);
}

void EasyDebugCamera::ResetPosition() {
    cameraOffsetPosition = glm::vec3(0.0f);
    OnPositionChange.Raise(cameraOffsetPosition);
    SaveCameraPosition();
    RefreshLabels();
}

void EasyDebugCamera::ResetRotation() {
    cameraOffsetRotation = glm::vec3(0.0f);
    OnRotationChange.Raise(cameraOffsetRotation);
    SaveCameraRotation();
    RefreshLabels();
}

void EasyDebugCamera::ResetFov() {
    cameraOffsetFOV = 0.0f;
    OnFOVChange.Raise(cameraOffsetFOV);
    SaveCameraFOV();
    RefreshLabels();
}

void EasyDebugCamera::ResetData() {
    ResetPosition();
    ResetRotation();
    ResetFov();
}

void EasyDebugCamera::UpdateValue(glm::vec3 position, glm::vec3 rotation, float fov) {
    cameraOffsetPosition = position;
    cameraOffsetRotation = rotation;
    cameraOffsetFOV = fov;
    OnPositionChange.Raise(cameraOffsetPosition);
    OnRotationChange.Raise(cameraOffsetRotation);
    OnFOVChange.Raise(cameraOffsetFOV);
    RefreshLabels();
    SaveCameraPosition();
    SaveCameraRotation();
    SaveCameraFOV();
}

void EasyDebugCamera::SaveCameraPosition() const {
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    const std::string prefix = KeyPrefix();
    for (int i = 0; i < 3; ++i) {
        store.SetFloat(prefix + kPositionSuffixes[i], cameraOffsetPosition[i]);
    }
}

void EasyDebugCamera::SaveCameraRotation() const {
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    const std::string prefix = KeyPrefix();
    for (int i = 0; i < 3; ++i) {
        store.SetFloat(prefix + kRotationSuffixes[i], cameraOffsetRotation[i]);
    }
}

void EasyDebugCamera::SaveCameraFOV() const {
    engine::PreferenceStore::Current().SetFloat(KeyPrefix() + kFovSuffix, cameraOffsetFOV);
}

EasyCameraDebugData EasyDebugCamera::GetCameraDebugData() const {
    return EasyCameraDebugData{cameraOffsetPosition, cameraOffsetRotation, cameraOffsetFOV};
}

void EasyDebugCamera::RefreshLabels() {
    SetLabel(Fov, engine::FormatFixed00_00(cameraOffsetFOV));
    ShowPosition();
    ShowRotation();
}

void EasyDebugCamera::ShowPosition() {
    SetLabel(Position, engine::FormatVector3(cameraOffsetPosition));
}

void EasyDebugCamera::ShowRotation() {
    SetLabel(Rotation, engine::FormatVector3(cameraOffsetRotation));
}
