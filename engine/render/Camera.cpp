/*
 * Builds a perspective camera's matrices from its object's pose and converts between pixels, rays
 * and world points. The conversions do not use the matrices: they repeat the same half-angle and
 * aspect arithmetic by hand, so a change to the projection has to be made in both places. Position
 * and rotation are read afresh on every call. Enabling and disabling the component moves it in and
 * out of the world's live list.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

float Aspect(const glm::vec2& size) {
    return size.y > 0.0f ? size.x / size.y : 1.0f;
}

// A 0 x 0 screen counts as 1 x 1, which keeps the divisions by size finite.
glm::vec2 SafeSize(const glm::vec2& size) {
    return {std::max(size.x, 1.0f), std::max(size.y, 1.0f)};
}

}  // namespace

void Camera::SetFieldOfView(float degrees) {
    // std::clamp would let NaN through, so a non-finite angle falls back to 60; 200 becomes 179.
    fieldOfView_ = std::isfinite(degrees) ? std::clamp(degrees, 1.0f, 179.0f) : 60.0f;
}

void Camera::SetNearClip(float distance) {
    near_ = std::max(distance, 0.001f);
}

void Camera::SetFarClip(float distance) {
    // Measured against the current near clip, so set that first when changing both: with near 0.3,
    // a far of 0.1 becomes 0.301.
    far_ = std::max(distance, near_ + 0.001f);
}

void Camera::SetSky(const Color& top, const Color& bottom) {
    skyTop_ = top;
    skyBottom_ = bottom;
}

glm::mat4 Camera::ViewMatrix() const {
    const SceneObject& object = Object();
    const glm::mat4 pose =
        glm::translate(glm::mat4(1.0f), object.Position()) * glm::mat4_cast(object.Rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // This variant maps the near plane to depth -1 and the far plane to 1, as OpenGL expects.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect, near_, far_);
}

glm::mat4 Camera::ViewProjection(const glm::vec2& screenSize) const {
    return ProjectionMatrix(Aspect(SafeSize(screenSize))) * ViewMatrix();
}

Ray Camera::ScreenPointToRay(const glm::vec2& pixel) const {
    return ScreenPointToRay(pixel, Renderer::CurrentScreenSize());
}

Ray Camera::ScreenPointToRay(const glm::vec2& pixel, const glm::vec2& screenSize) const {
    const glm::vec2 size = SafeSize(screenSize);
    const glm::vec2 ndc = pixel / size * 2.0f - 1.0f;
    const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    // The direction in camera space that lands on this pixel, at depth 1.
    const glm::vec3 local(ndc.x * tanHalf * Aspect(size), ndc.y * tanHalf, 1.0f);
    const glm::quat rotation = Object().Rotation();
    Ray ray;
    // local has depth 1, so scaling it by near_ puts the origin on the near plane.
    ray.origin = Object().Position() + rotation * (local * near_);
    ray.direction = glm::normalize(rotation * local);
    return ray;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return WorldToScreenPoint(world, Renderer::CurrentScreenSize());
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize) const {
    const glm::vec2 size = SafeSize(screenSize);
    const glm::vec3 local = glm::inverse(Object().Rotation()) * (world - Object().Position());
    const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    if (std::abs(local.z) < 1e-7f) {
        // On the camera plane: no finite projection; report the centre at depth 0.
        return {size * 0.5f, 0.0f};
    }
    const glm::vec2 ndc(local.x / (local.z * tanHalf * Aspect(size)),
                        local.y / (local.z * tanHalf));
    // A negative depth flips the signs of x and y, so check z before using the pixel.
    return {(ndc + 1.0f) * 0.5f * size, local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ScreenToWorldPoint(screen, Renderer::CurrentScreenSize());
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen, const glm::vec2& screenSize) const {
    const glm::vec2 size = SafeSize(screenSize);
    const glm::vec2 ndc = glm::vec2(screen) / size * 2.0f - 1.0f;
    const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    // Multiplying by the depth undoes the division in WorldToScreenPoint.
    const glm::vec3 local(ndc.x * tanHalf * Aspect(size) * screen.z, ndc.y * tanHalf * screen.z,
                          screen.z);
    return Object().Position() + Object().Rotation() * local;
}

void Camera::OnEnable() {
    GetWorld().Live<Camera>().Add(*this);
}

void Camera::OnDisable() {
    GetWorld().Live<Camera>().Remove(*this);
}

}  // namespace engine
