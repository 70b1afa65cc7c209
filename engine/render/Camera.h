#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/base/Color.h"
#include "engine/base/Ray.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// What a camera paints before its scene.
enum class CameraClear {
    Sky,         // vertical gradient from SkyBottom (horizon) to SkyTop
    SolidColor,  // ClearColor
    DepthOnly,   // keeps what earlier cameras drew
};

// A perspective view from its object's pose (scale ignored). Renders while its object
// is active in hierarchy; with several active cameras, higher Depth draws later, on top.
// The projection is left-handed like the world: looking along +z with +y up, +x is on
// the right of the screen. Screen points are pixels with the origin bottom-left.
class Camera : public Behaviour {
public:
    Camera() = default;

    // Vertical, in degrees; kept in 1..179.
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    float NearClip() const { return near_; }
    void SetNearClip(float distance);
    float FarClip() const { return far_; }
    void SetFarClip(float distance);
    int Depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }

    CameraClear ClearMode() const { return clear_; }
    void SetClearMode(CameraClear clear) { clear_ = clear; }
    const Color& ClearColor() const { return clearColor_; }
    void SetClearColor(const Color& color) { clearColor_ = color; }
    const Color& SkyTop() const { return skyTop_; }
    const Color& SkyBottom() const { return skyBottom_; }
    void SetSky(const Color& top, const Color& bottom);

    // World to camera space (camera at the origin looking along +z).
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    glm::mat4 ViewProjection(const glm::vec2& screenSize) const;

    // The ray from the near plane through a pixel; screenSize defaults to the current
    // renderer's screen (usable without GL).
    Ray ScreenPointToRay(const glm::vec2& pixel) const;
    Ray ScreenPointToRay(const glm::vec2& pixel, const glm::vec2& screenSize) const;
    // Pixel x and y of a world point, and its depth along the camera's forward in world
    // units (negative behind the camera).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize) const;
    // The inverse: pixel x, y and a depth along forward back to a world point.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen, const glm::vec2& screenSize) const;

    // Joins the world's list of these while active and enabled; the renderer draws that list.
    void OnEnable() final;
    void OnDisable() final;

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    int depth_ = 0;
    CameraClear clear_ = CameraClear::Sky;
    Color clearColor_{0.75f, 0.93f, 0.98f, 1.0f};
    // Light cyan overhead fading to white at the horizon.
    Color skyTop_{0.62f, 0.89f, 0.98f, 1.0f};
    Color skyBottom_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
