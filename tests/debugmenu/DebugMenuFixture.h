#pragma once

// The debug menu as the game builds it (its canvas, templates, factory, menu and generic page)
// in a scene of its own, headless, with the pages a test adds; clicks and typing go through
// the real controls.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>

#include "content/debugmenu/DebugMenuContent.h"
#include "debugmenu/shell/DebugMenu.h"
#include "debugmenu/shell/DebugMenuFactory.h"
#include "debugmenu/shell/EasyDebugPage.h"
#include "engine/base/Color.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace debugtest {

// The colour an item is given for "no colour of its own".
inline constexpr engine::Color kNone = engine::Color::Clear();

// A behaviour that builds its page on creation, as the game's tuning page does: before the
// menu's first frame.
class PageOnCreation : public engine::Behaviour {
public:
    explicit PageOnCreation(std::function<void(DebugMenuFactory&)> build)
        : build_(std::move(build)) {}
    void OnCreate() override { build_(*DebugMenuFactory::Instance); }

private:
    std::function<void(DebugMenuFactory&)> build_;
};

class DebugMenuFixture : public EngineTest {
protected:
    // Builds the menu scene; `extra` adds to it after the menu (page builders, the bus).
    // Past the first frames, so the menu's own pages exist.
    void Start(std::function<void(engine::World&)> extra = {}) {
        engine::AppOptions options;
        options.store = startStore;
        engine::World& world = StartApp(options).GetWorld();
        world.RegisterScene("DebugMenuScene", [this, extra](engine::World& w) {
            menu = content::DebugMenuContent::Build(w, developerMode);
            if (extra) {
                extra(w);
            }
        });
        world.LoadSceneNow("DebugMenuScene");
        app->Step(2);
    }

    // A page built through the factory on creation, before the menu's first frame.
    static std::function<void(engine::World&)> BuildOnCreation(
        std::function<void(DebugMenuFactory&)> build) {
        return [build](engine::World& w) {
            w.CreateObject("PageBuilder").AddBehaviour<PageOnCreation>(build);
        };
    }

    DebugMenuFactory& Factory() const { return *menu.factory; }
    DebugMenu& Menu() const { return *menu.menu; }

    EasyDebugPage* PageTitled(const std::string& title) const {
        for (EasyDebugPage* page : Menu().Pages()) {
            if (page->PageDescription() == title) {
                return page;
            }
        }
        return nullptr;
    }
    std::vector<std::string> PageTitles() const {
        std::vector<std::string> titles;
        for (EasyDebugPage* page : Menu().Pages()) {
            titles.push_back(page->PageDescription());
        }
        return titles;
    }
    // The page on show, if exactly one is.
    EasyDebugPage* ShownPage() const {
        EasyDebugPage* shown = nullptr;
        for (EasyDebugPage* page : Menu().Pages()) {
            if (page->Object().ActiveInHierarchy()) {
                if (shown != nullptr) {
                    return nullptr;
                }
                shown = page;
            }
        }
        return shown;
    }

    // Opens the menu on that page.
    void Show(EasyDebugPage& page) {
        store.SetInt(DebugMenu::EASY_DEBUG_PAGE_PREF_KEY, page.PageIndex() - 1);
        Menu().OpenDebug();
        app->Step();
    }
    // A page of the test's own, made after the menu's first frame.
    EasyDebugPage& NewPage(const std::string& title = "Test Page") {
        return Factory().CreateDebugCategory(title, true);
    }

    static glm::vec2 CentreOf(const engine::SceneObject& object) {
        const engine::ScreenRect rect =
            engine::RectTransform::Of(const_cast<engine::SceneObject&>(object)).Rect();
        return (rect.min + rect.max) * 0.5f;
    }
    // A tap on the object's middle: down in one frame, up in the next.
    void Click(const engine::SceneObject& object) {
        const glm::vec2 at = CentreOf(object);
        engine::Input::FeedPointerDown(engine::Input::kMousePointerId, at);
        app->Step();
        engine::Input::FeedPointerUp(engine::Input::kMousePointerId, at);
        app->Step();
    }
    // The first object of that name under `root`.
    static engine::SceneObject* Find(engine::SceneObject& root, const std::string& name) {
        if (root.Name() == name) {
            return &root;
        }
        for (engine::SceneObject* child : root.Children()) {
            if (engine::SceneObject* found = Find(*child, name)) {
                return found;
            }
        }
        return nullptr;
    }
    // Taps the control named `name` on the page's header.
    void ClickHeader(EasyDebugPage& page, const std::string& name) {
        engine::SceneObject* control = Find(page.Object(), name);
        ASSERT_NE(control, nullptr) << name;
        Click(*control);
    }
    // Types into a field: a tap to focus it, the text, then Return.
    void Type(const engine::SceneObject& field, const std::string& text) {
        Click(field);
        engine::Input::FeedText(text);
        app->Step();
        engine::Input::FeedKeyDown(engine::Key::Return);
        app->Step();
        engine::Input::FeedKeyUp(engine::Key::Return);
        app->Step();
    }

    bool developerMode = false;
    // The store the next Start uses; none: the fixture's own.
    engine::PreferenceStore* startStore = nullptr;
    content::DebugMenuObjects menu;
};

}  // namespace debugtest
