#include "core/look/Spin.h"

#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace look {

namespace {

// sin and cos of the clock times one bob speed, worked out once a frame for every spinner of
// that speed (a lobby has a hundred orbs bobbing at one speed): each spinner then adds its own
// phase by the angle-sum formula instead of a sine of its own.
struct Wave {
    double now = -1.0;
    float speed = 0.0f;
    float sin = 0.0f;
    float cos = 1.0f;
};

const Wave& WaveAt(float speed) {
    static Wave wave;
    const double now = engine::Time::Now();
    if (wave.now != now || wave.speed != speed) {
        const double at = now * static_cast<double>(speed);
        wave = {now, speed, static_cast<float>(std::sin(at)), static_cast<float>(std::cos(at))};
    }
    return wave;
}

// The turn for one angle, kept from the last spinner: spinners that started together (every orb
// of an area) stand at the same angle frame after frame and share one sine and cosine.
glm::quat TurnAt(float angle) {
    static float lastAngle = std::numeric_limits<float>::quiet_NaN();
    static glm::quat lastTurn;
    if (angle != lastAngle) {
        // A turn about +y: the half angle's cosine and sine are the whole quaternion.
        const double half = glm::radians(static_cast<double>(angle)) * 0.5;
        lastAngle = angle;
        lastTurn = glm::quat(static_cast<float>(std::cos(half)), 0.0f,
                             static_cast<float>(std::sin(half)), 0.0f);
    }
    return lastTurn;
}

}  // namespace

void Spin::OnCreate() {
    baseHeight = Object().LocalPosition().y;
    const glm::vec3 at = Object().Position();
    // In double, rounded once: the float sines of the C libraries of the desktop and of the
    // browser build differ in their last bit for some angles, the double ones round alike.
    const double phase = static_cast<double>(at.x * 0.7f + at.z * 0.4f);
    phaseSin = static_cast<float>(std::sin(phase));
    phaseCos = static_cast<float>(std::cos(phase));
}

void Spin::OnFrame() {
    angle = std::fmod(angle + degreesPerSecond * engine::Time::DeltaTime(), 360.0f);
    const glm::quat turn = TurnAt(angle);
    // sin(clock * speed + phase).
    const Wave& wave = WaveAt(bobSpeed);
    glm::vec3 local = Object().LocalPosition();
    local.y = baseHeight + bobHeight * (wave.sin * phaseCos + wave.cos * phaseSin);
    Object().SetLocalPose(local, turn);
}

}  // namespace look
