#pragma once

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/Service.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

// A world with one object and a tween manager, installed and driven frame by frame like the
// app's.
class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Log::Clear();
    }

    // Runs frames of dt seconds (0.1 s unless told).
    void Frames(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i) {
            engine::Time::BeginFrame(dt);
            tweens.Update(dt);
            world.EndOfFrame();
        }
    }

    float ScaleX() const { return obj.LocalScale().x; }

    engine::World world;
    engine::TweenManager tweens;
    const engine::Service<engine::World>::Scope worldInstalled{world};
    const engine::Service<engine::TweenManager>::Scope tweensInstalled{tweens};
    engine::SceneObject& obj = world.CreateObject("obj");
};
