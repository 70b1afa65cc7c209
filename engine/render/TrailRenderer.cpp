/*
 * Lays timed points behind a moving object and turns them into a camera-facing ribbon of
 * triangles. AfterFrame passes the game clock to UpdateTrail, which drops expired points from the
 * front of the deque and appends new ones at the back, so the points stay oldest first.
 * BuildRibbon only reads them, so it can run for several viewers in one frame.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {

void TrailRenderer::SetTrailTime(float seconds) {
    // The floor keeps BuildRibbon's division by the trail time away from zero.
    trailTime_ = std::isfinite(seconds) ? std::max(seconds, 0.001f) : 0.5f;
}

void TrailRenderer::SetWidth(float start, float end) {
    startWidth_ = std::max(start, 0.0f);
    endWidth_ = std::max(end, 0.0f);
}

void TrailRenderer::SetColor(const Color& head, const Color& tail) {
    gradient_.SetKeys({{0.0f, head}, {1.0f, tail}});
}

void TrailRenderer::SetMinVertexDistance(float distance) {
    minVertexDistance_ = std::max(distance, 0.0f);
}

void TrailRenderer::OnEnable() {
    Clear();
    GetWorld().Live<TrailRenderer>().Add(*this);
}

void TrailRenderer::OnDisable() {
    GetWorld().Live<TrailRenderer>().Remove(*this);
}

void TrailRenderer::AfterFrame() {
    UpdateTrail(Time::Now());
}

void TrailRenderer::UpdateTrail(double now) {
    while (!points_.empty() && now - points_.front().time >= trailTime_) {
        points_.pop_front();
    }
    if (!emitting_) {
        return;
    }
    const glm::vec3 position = Object().Position();
    if (points_.empty() || glm::distance(points_.back().position, position) >= minVertexDistance_) {
        points_.push_back({position, now});
    }
}

void TrailRenderer::BuildRibbon(const glm::vec3& eye, double now,
                                std::vector<RibbonVertex>& out) const {
    if (points_.empty()) {
        return;
    }
    // The laid points plus the object itself as the head, oldest first.
    std::vector<TrailPoint> line(points_.begin(), points_.end());
    const glm::vec3 head = Object().Position();
    // The object may have moved on since the last laid point; this extra point closes the gap. It
    // is skipped when both coincide, as it would add no length.
    if (emitting_ && glm::distance(line.back().position, head) > 1e-5f) {
        line.push_back({head, now});
    }
    if (line.size() < 2) {
        return;
    }
    struct Edge {
        glm::vec3 left;
        glm::vec3 right;
        Color color;
    };
    std::vector<Edge> edges;
    edges.reserve(line.size());
    glm::vec3 lastSide(1.0f, 0.0f, 0.0f);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const glm::vec3& p = line[i].position;
        // Runs from the previous point to the next, clamped at the ends: of three points, index 0
        // uses 1 minus 0, index 1 uses 2 minus 0, index 2 uses 2 minus 1.
        const glm::vec3 along =
            line[std::min(i + 1, line.size() - 1)].position - line[i == 0 ? 0 : i - 1].position;
        glm::vec3 side = glm::cross(along, eye - p);
        const float length = glm::length(side);
        // Seen end-on the ribbon has no side; keep the last good one.
        side = length > 1e-6f ? side / length : lastSide;
        lastSide = side;
        // With a trail time of 0.5, a point laid 0.25 seconds ago has age 0.5 and, at widths 0.3
        // and 0, is 0.15 wide.
        const float age =
            static_cast<float>(std::clamp((now - line[i].time) / trailTime_, 0.0, 1.0));
        const float width = startWidth_ + (endWidth_ - startWidth_) * age;
        edges.push_back(
            {p - side * (width * 0.5f), p + side * (width * 0.5f), gradient_.Evaluate(age)});
    }
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const Edge& a = edges[i];
        const Edge& b = edges[i + 1];
        out.push_back({a.left, a.color});
        out.push_back({b.left, b.color});
        out.push_back({b.right, b.color});
        out.push_back({a.left, a.color});
        out.push_back({b.right, b.color});
        out.push_back({a.right, a.color});
    }
}

}  // namespace engine
