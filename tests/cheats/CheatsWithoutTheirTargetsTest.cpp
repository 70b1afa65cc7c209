// The tuning page and the cheat keys in a scene that lacks what they act on: they say so or
// skip it, and never crash.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "cheats/InputCheats.h"
#include "cheats/ZipwellDebugMenu.h"
#include "core/timing/UpdateService.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Wallet.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Input;
using engine::Key;
using Zipwell::Scripts::Wallet;

class CheatsWithoutTheirTargetsTest : public EngineTest {
protected:
    // The gameplay root and a wallet, but no player, no pets and no debug menu.
    void Start() {
        engine::World& world = StartApp().GetWorld();
        world.RegisterScene("Bare", [this](engine::World& w) {
            w.CreateObject("Services").AddBehaviour<UpdateService>();
            w.CreateObject("GameplayRoot").AddBehaviour<Zipwell::Scripts::GameplayManager>();
            wallet = &w.CreateObject("Wallet").AddBehaviour<Wallet>();
            engine::SceneObject& tools = w.CreateObject("Tools");
            tools.AddBehaviour<Zipwell::Scripts::ZipwellDebugMenu>();
            tools.AddBehaviour<Zipwell::Scripts::InputCheats>();
        });
        world.LoadSceneNow("Bare");
        app->Step();
    }

    Wallet* wallet = nullptr;
};

TEST_F(CheatsWithoutTheirTargetsTest, EveryKeySkipsWhatIsMissing) {
    Start();
    const std::vector<std::string> errors = engine::Log::Errors();
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
        return e.find("no debug menu factory") != std::string::npos;
    })) << "the page cannot be built and says so";

    for (Key key : {Key::KeypadPlus, Key::Space, Key::R, Key::C, Key::I}) {
        Input::FeedKeyDown(key);
    }
    app->Step();
    EXPECT_EQ(wallet->EnergyCoins(), 0) << "plus paid 50, then R emptied the wallet";
    for (Key key : {Key::KeypadPlus, Key::Space, Key::R, Key::C, Key::I}) {
        Input::FeedKeyUp(key);
    }
    app->Step();
    Input::FeedKeyDown(Key::KeypadPlus);
    app->Step();
    EXPECT_EQ(wallet->EnergyCoins(), Zipwell::Scripts::InputCheats::kCoins);
}

}  // namespace
