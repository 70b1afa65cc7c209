#pragma once

#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/app/App.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/input/Input.h"

// Taps the `index`-th (from 1) shown object that goes by `name` where it shows this frame, as
// an input script's 'tap NAME N' aims (engine::FindOnScreen): a finger down, two frames, up, two
// frames. Fails, saying why, when nothing so named shows.
inline ::testing::AssertionResult TapByName(engine::App& app, const std::string& name,
                                            int index = 1,
                                            int finger = engine::Input::kMousePointerId) {
    glm::vec2 at(0.0f);
    const std::string missing = engine::FindOnScreen(app.GetWorld(), name, index, at);
    if (!missing.empty()) {
        return ::testing::AssertionFailure() << "tap " << name << " " << index << ": " << missing;
    }
    engine::Input::FeedPointerDown(finger, at);
    app.Step(2);
    engine::Input::FeedPointerUp(finger, at);
    app.Step(2);
    return ::testing::AssertionSuccess();
}
