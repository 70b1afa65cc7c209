#pragma once

#include <deque>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/base/Color.h"
#include "engine/base/Gradient.h"
#include "engine/scene/Behaviour.h"

namespace engine {

struct TrailPoint {
    glm::vec3 position{0.0f};
    double time = 0.0;  // game time when it was laid
};

// One corner of the drawn ribbon (a plain triangle list).
struct RibbonVertex {
    glm::vec3 position{0.0f};
    Color color;
};

// Leaves a camera-facing ribbon behind its object. Points are laid after every frame
// once the object has moved MinVertexDistance, and fade out after TrailTime seconds of
// game time. Clear() drops every point: clearing before and after a teleport leaves no
// streak between the two places.
class TrailRenderer : public Behaviour {
public:
    TrailRenderer() = default;

    // Seconds a point lives.
    float TrailTime() const { return trailTime_; }
    void SetTrailTime(float seconds);
    float StartWidth() const { return startWidth_; }
    float EndWidth() const { return endWidth_; }
    void SetWidth(float start, float end);
    // Over the trail, 0 at the head (the object) to 1 at the tail; alpha included.
    const Gradient& ColorGradient() const { return gradient_; }
    void SetColorGradient(Gradient gradient) { gradient_ = std::move(gradient); }
    void SetColor(const Color& head, const Color& tail);
    float MinVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float distance);
    // Off: no new points; the old ones still fade.
    bool Emitting() const { return emitting_; }
    void SetEmitting(bool emitting) { emitting_ = emitting; }

    void Clear() { points_.clear(); }
    const std::deque<TrailPoint>& Points() const { return points_; }

    // Ages and lays points for game time `now` (AfterFrame passes the clock's).
    void UpdateTrail(double now);
    // The ribbon facing a viewer at eye, from the tail to the object's current position.
    void BuildRibbon(const glm::vec3& eye, double now, std::vector<RibbonVertex>& out) const;

    // Also joins the world's list of these while active and enabled (see MeshRenderer).
    void OnEnable() final;
    void OnDisable() final;
    void AfterFrame() override;

private:
    std::deque<TrailPoint> points_;
    float trailTime_ = 0.5f;
    float startWidth_ = 0.3f;
    float endWidth_ = 0.0f;
    float minVertexDistance_ = 0.1f;
    bool emitting_ = true;
    Gradient gradient_{{{0.0f, Color::White()}, {1.0f, Color{1.0f, 1.0f, 1.0f, 0.0f}}}};
};

}  // namespace engine
