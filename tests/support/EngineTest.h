#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/support/base/QuietLog.h"

// A clean engine for each test: derive the fixture from EngineTest and call StartApp().
//
// The test starts with an empty, muted log and `store`, a fresh preference store in memory.
// StartApp makes a fresh headless app (it resets time, input, the screen and UI events) that
// installs the engine's services and reads and writes `store`. The app is destroyed in
// TearDown, before the fixture's own members (the data its scene points to) and before the
// store, so a test may still read what was saved; then the input state, UI events and
// registered templates are cleared and the log speaks again.
class EngineTest : public ::testing::Test {
protected:
    ~EngineTest() override {
        StopApp();
        engine::Input::Reset();
        engine::UiEventSystem::Reset();
        engine::TemplateRegistry::Clear();
    }
    void TearDown() override { StopApp(); }

    // Replaces the test's app, if any (the old one goes first). The store is `store` unless
    // the options name another.
    engine::App& StartApp(engine::AppOptions options = {}) {
        StopApp();
        if (options.store == nullptr) {
            options.store = &store;
        }
        app = std::make_unique<engine::App>(options);
        return *app;
    }
    void StopApp() { app.reset(); }

    // First, so that it outlives the rest: the log speaks again once all is gone.
    const QuietLog quiet;
    engine::PreferenceStore store;
    std::unique_ptr<engine::App> app;
};
