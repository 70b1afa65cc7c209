#pragma once

#include <glm/vec3.hpp>

#include "engine/base/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// Sunlight along its object's forward axis. The renderer uses the first active one;
// with none, a default soft light from above and behind the viewer.
class DirectionalLight : public Behaviour {
public:
    DirectionalLight() = default;
    DirectionalLight(const Color& color, float intensity) : color_(color), intensity_(intensity) {}

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }
    // The way the light travels (its object's forward).
    glm::vec3 Direction() const;

    // Joins the world's list of these while active and enabled; the renderer draws that list.
    void OnEnable() final;
    void OnDisable() final;

private:
    Color color_{1.0f, 0.98f, 0.94f, 1.0f};
    float intensity_ = 0.8f;
};

}  // namespace engine
