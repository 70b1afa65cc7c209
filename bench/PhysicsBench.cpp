#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include "engine/base/Service.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

// Ray casts through the engine against the same casts straight on the Bullet world the
// engine keeps for them (target: at most 1.5 times Bullet's time; the engine's exact shape
// tests make it faster). The hit shares differ by about 0.6% (62 of the 10,000 rays, the
// `differ` counter): on every one Bullet hits and the engine misses, and where we looked,
// Bullet's hit lies outside the exact shape, on a ray that skims past a box's edge by a
// centimetre or so (one at y = -1.073 under a box whose bottom is at -1.06, with a normal
// no face of the box has).
// Bullet casts rays at convex shapes with an iterative solver that stops within a small
// tolerance of the surface; the engine intersects the exact box, sphere or capsule, so its
// count is the true one and the two are compared on the same rays and the same tree.
// Then one physics step with 1,000 trigger volumes against the same step with none (the
// volumes the player is not near should cost next to nothing).

namespace {

constexpr int kRaysPerIteration = 10000;
constexpr float kRayLength = 100.0f;

struct TestRay {
    glm::vec3 origin;
    glm::vec3 direction;
};

// About a hundred solid colliders on a 10 x 10 grid: boxes and spheres, some turned.
void BuildRayScene(engine::World& world) {
    for (int i = 0; i < 100; ++i) {
        engine::SceneObject& o = world.CreateObject("collider");
        const float x = static_cast<float>(i % 10) * 3.0f;
        const float z = static_cast<float>(i / 10) * 3.0f;
        o.SetPosition(glm::vec3(x, 0.0f, z));
        if (i % 2 == 0) {
            o.SetEulerAngles(glm::vec3(0.0f, static_cast<float>(i) * 7.0f, 0.0f));
            o.AddBehaviour<engine::BoxCollider>(glm::vec3(1.5f, 1.0f + 0.02f * i, 1.5f));
        } else {
            o.AddBehaviour<engine::SphereCollider>(0.6f + 0.004f * i);
        }
    }
}

// From above the grid toward points on it: most rays hit, some pass between colliders.
std::vector<TestRay> MakeRays() {
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> across(-2.0f, 29.0f);
    std::vector<TestRay> rays;
    rays.reserve(kRaysPerIteration);
    for (int i = 0; i < kRaysPerIteration; ++i) {
        const glm::vec3 origin(across(random), 12.0f, across(random));
        const glm::vec3 target(across(random), 0.0f, across(random));
        rays.push_back({origin, glm::normalize(target - origin)});
    }
    return rays;
}

void BM_EngineRaycasts(benchmark::State& state) {
    engine::Time::Reset();
    engine::World world;
    engine::PhysicsWorld physics;
    const engine::Service<engine::World>::Scope worldInstalled(world);
    const engine::Service<engine::PhysicsWorld>::Scope physicsInstalled(physics);
    BuildRayScene(world);
    const std::vector<TestRay> rays = MakeRays();
    std::int64_t hits = 0;
    for (auto _ : state) {
        for (const TestRay& ray : rays) {
            engine::RaycastHit hit;
            hits += physics.Raycast(ray.origin, ray.direction, hit, kRayLength) ? 1 : 0;
            benchmark::DoNotOptimize(hit);
        }
    }
    state.counters["hit_share"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations() * kRaysPerIteration);
    state.SetItemsProcessed(state.iterations() * kRaysPerIteration);
}
BENCHMARK(BM_EngineRaycasts);

// One of the rays cast straight on Bullet's world, as the engine's casts it would be.
btCollisionWorld::ClosestRayResultCallback BulletCast(btCollisionWorld& bullet,
                                                      const TestRay& ray) {
    const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
    const glm::vec3 end = ray.origin + ray.direction * kRayLength;
    const btVector3 to(end.x, end.y, end.z);
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    bullet.rayTest(from, to, callback);
    return callback;
}

void BM_BulletRaycasts(benchmark::State& state) {
    engine::Time::Reset();
    engine::World world;
    engine::PhysicsWorld physics;
    const engine::Service<engine::World>::Scope worldInstalled(world);
    const engine::Service<engine::PhysicsWorld>::Scope physicsInstalled(physics);
    BuildRayScene(world);
    physics.SyncTransforms();
    btCollisionWorld& bullet = physics.BulletWorld();
    const std::vector<TestRay> rays = MakeRays();
    std::int64_t hits = 0;
    for (auto _ : state) {
        for (const TestRay& ray : rays) {
            const auto callback = BulletCast(bullet, ray);
            hits += callback.hasHit() ? 1 : 0;
            benchmark::DoNotOptimize(callback.m_hitPointWorld);
        }
    }
    state.counters["hit_share"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations() * kRaysPerIteration);
    state.SetItemsProcessed(state.iterations() * kRaysPerIteration);
    // Outside the clock: the rays on which the engine and Bullet disagree.
    int differ = 0;
    for (const TestRay& ray : rays) {
        engine::RaycastHit hit;
        differ += physics.Raycast(ray.origin, ray.direction, hit, kRayLength) !=
                  BulletCast(bullet, ray).hasHit();
    }
    state.counters["differ"] = differ;
}
BENCHMARK(BM_BulletRaycasts);

// What a trigger volume in the game carries besides its collider.
class CountingHearer : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider&) override { heard++; }
    void OnTriggerStay(engine::Collider&) override { heard++; }
    void OnTriggerExit(engine::Collider&) override { heard++; }
    std::int64_t heard = 0;
};

// Volumes stand on a 32 x 32 grid this far apart: a level's zones, portals and pickups,
// of which the running player touches one now and then.
constexpr float kVolumeSpacing = 5.0f;
constexpr float kLevelCentre = 15.5f * kVolumeSpacing;

// A frame's worth of physics for a running player: two controller moves (across, then
// gravity) and one physics step, with `state.range(0)` static trigger volumes on the floor.
void BM_TriggerStep(benchmark::State& state) {
    const int volumes = static_cast<int>(state.range(0));
    engine::Time::Reset();
    engine::World world;
    engine::PhysicsWorld physics;
    const engine::Service<engine::World>::Scope worldInstalled(world);
    const engine::Service<engine::PhysicsWorld>::Scope physicsInstalled(physics);
    engine::SceneObject& floor = world.CreateObject("floor");
    floor.SetPosition(glm::vec3(kLevelCentre, -0.5f, kLevelCentre));
    floor.AddBehaviour<engine::BoxCollider>(glm::vec3(300.0f, 1.0f, 300.0f));
    for (int i = 0; i < volumes; ++i) {
        engine::SceneObject& v = world.CreateObject("volume");
        v.SetPosition(glm::vec3(static_cast<float>(i % 32) * kVolumeSpacing, 1.0f,
                                static_cast<float>(i / 32) * kVolumeSpacing));
        v.AddBehaviour<engine::BoxCollider>(glm::vec3(2.0f)).SetTrigger(true);
        v.AddBehaviour<CountingHearer>();
    }
    engine::SceneObject& player = world.CreateObject("player");
    player.AddBehaviour<engine::PhysicsBody>();
    auto& controller = player.AddBehaviour<engine::CharacterController>(0.5f, 2.0f);
    controller.SetCenter(glm::vec3(0.0f, 1.0f, 0.0f));
    player.SetPosition(glm::vec3(kLevelCentre + 20.0f, 0.1f, kLevelCentre));

    float angle = 0.0f;
    const float dt = engine::Time::kFixedDeltaTime;
    for (auto _ : state) {
        engine::Time::BeginFrame(dt);
        // Round and round a circle of radius 20 at 6 units per second.
        const float next = angle + 6.0f * dt / 20.0f;
        const glm::vec3 step(20.0f * (std::cos(next) - std::cos(angle)), 0.0f,
                             20.0f * (std::sin(next) - std::sin(angle)));
        angle = next;
        controller.Move(step);
        controller.Move(glm::vec3(0.0f, -9.81f * dt * dt, 0.0f));
        engine::Time::BeginPhysicsStep();
        physics.Step();
        engine::Time::EndPhysicsStep();
    }
    std::int64_t heard = 0;
    for (CountingHearer* hearer : world.FindAll<CountingHearer>()) {
        heard += hearer->heard;
    }
    state.counters["grounded"] = controller.IsGrounded() ? 1.0 : 0.0;
    // Share of steps with the player inside some volume.
    state.counters["in_volume"] =
        static_cast<double>(heard) /
        static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
}
BENCHMARK(BM_TriggerStep)->Arg(0)->Arg(1000);

}  // namespace
