#include <gtest/gtest.h>

#include "core/look/PunchOnRaise.h"
#include "engine/app/App.h"
#include "engine/base/CallbackList.h"

namespace {

using look::PunchOnRaise;

class PunchOnRaiseTest : public ::testing::Test {
protected:
    PunchOnRaiseTest() {
        label = &world.CreateObject("CoinsText");
        label->SetLocalScale(glm::vec3(2.0f));
        punch =
            &label->AddBehaviour<PunchOnRaise>([this](PunchOnRaise& self) { self.Listen(gains); });
        app.Step(1);
    }

    float Scale() const { return label->LocalScale().x; }

    engine::CallbackList<int> gains;
    engine::App app;
    engine::World& world = app.GetWorld();
    engine::SceneObject* label = nullptr;
    PunchOnRaise* punch = nullptr;
};

TEST_F(PunchOnRaiseTest, EveryRaisePunchesAndTheScaleSettlesWhereItWas) {
    gains.Raise(1);
    bool moved = false;
    for (int i = 0; i < 10; ++i) {
        app.Step(1);
        moved = moved || Scale() != 2.0f;
    }
    EXPECT_TRUE(moved);
    app.Step(30);
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
}

TEST_F(PunchOnRaiseTest, RaisesMidPunchDoNotLetTheScaleCreep) {
    for (int i = 0; i < 8; ++i) {
        gains.Raise(1);
        app.Step(4);
    }
    app.Step(30);
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
}

// The list outlives the label (a hub outlives a HUD torn down early): a raise after the label
// is gone must not reach it (the sanitizer build sees a touch of the freed behaviour).
TEST_F(PunchOnRaiseTest, AGoneObjectIsNoLongerPunched) {
    world.Destroy(*label);
    app.Step(1);
    gains.Raise(1);
    app.Step(1);
}

}  // namespace
