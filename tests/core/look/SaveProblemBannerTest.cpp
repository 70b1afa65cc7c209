/*
 * Checks that the banner stays hidden while the preference store can save and shows the store's
 * reason when it cannot. A test picks the store, builds a small object tree around the banner and
 * steps one frame so the behaviour can set it. The failing case comes from two stores opened on
 * one folder.
 */
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "core/look/SaveProblemBanner.h"
#include "engine/app/App.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTest.h"
#include "tests/support/base/TempDir.h"

namespace {

namespace fs = std::filesystem;
using look::SaveProblemBanner;

class SaveProblemBannerTest : public EngineTest {
protected:
    // The app stops first, as it may still be using a store in the folder being removed. The error
    // code overload reports a failed removal instead of throwing out of the destructor.
    ~SaveProblemBannerTest() override {
        StopApp();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // The banner as the HUD builds it: a holder that stays active, the banner and its text.
    void Build(engine::PreferenceStore& shown) {
        engine::AppOptions options;
        options.store = &shown;
        engine::World& world = StartApp(options).GetWorld();
        engine::SceneObject& holder = world.CreateObject("SaveProblem");
        banner = &world.CreateObject("Banner", &holder);
        text = &world.CreateObject("Text", banner).AddBehaviour<engine::Text>();
        // The behaviour sits on the holder, not on the banner, so that hiding the banner does not
        // disable the behaviour too.
        auto& view = holder.AddBehaviour<SaveProblemBanner>();
        view.banner = banner;
        view.text = text;
        app->Step(1);
    }

    const TempDir folder{"zw-banner"};
    const fs::path dir = folder.Path();
    engine::SceneObject* banner = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(SaveProblemBannerTest, HiddenWhileEveryChangeIsSaved) {
    Build(store);
    EXPECT_FALSE(banner->ActiveSelf());
    store.SetInt("PlayerEnergyCoins", 1);
    app->Step(1);
    EXPECT_FALSE(banner->ActiveSelf());
}

TEST_F(SaveProblemBannerTest, ShowsTheStoresReasonWhileNothingIsSaved) {
    // The first store takes the folder, so the second has a problem to report for as long as the
    // first lives. Both are locals that end before the fixture's destructor would stop the app.
    engine::PreferenceStore first(dir);
    engine::PreferenceStore second(dir);
    ASSERT_FALSE(second.SaveProblem().empty());
    Build(second);
    EXPECT_TRUE(banner->ActiveSelf());
    EXPECT_EQ(text->GetText(),
              "Progress can't be saved: another copy of the game is using the same data folder");
    StopApp();  // before the stores it shows
}

}  // namespace
