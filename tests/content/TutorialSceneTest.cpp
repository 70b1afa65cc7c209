// The tutorials in the real gameplay scene, played from an empty store by fed touches as a new
// player would: the launcher, the orb, three pets from the tutorial's shop, the room and the
// merge, the portal to the first world; then the level-up tutorial from that world to the
// second. And reruns after leaving mid-way, which must always be completable.
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "content/areas/WorldPlans.h"
#include "content/tutorial/TutorialContent.h"
#include "core/timing/UpdateService.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/GlobalVariables.h"
#include "gameplay/SpeedOrbTutorial.h"
#include "gameplay/Wallet.h"
#include "gameplay/progression/LevelTeleport.h"
#include "gameplay/progression/LevelUpBuilding.h"
#include "pets/BuyPetsShop.h"
#include "pets/Pet.h"
#include "pets/PetSelectable.h"
#include "pets/PetsInventoryWorld.h"
#include "pets/PetsManager.h"
#include "pets/PetsRecord.h"
#include "pets/PlayerActivePets.h"
#include "tests/content/GameplaySceneFixture.h"
#include "tutorial/LevelUpTutorial.h"
#include "tutorial/Pointer.h"
#include "tutorial/TutorialArea.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialLauncher.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace {

using glm::vec3;
using Zipwell::Scripts::GlobalVariables;
using Zipwell::Scripts::LevelUpTutorial;
using Zipwell::Scripts::PetsManager;
using Zipwell::Scripts::SpeedOrb;
using Zipwell::Scripts::TutorialManager;

constexpr const char* kSeen = "TutorialHasSeen";
constexpr const char* kLevelUpSeen = "LevelUpTutorialHasSeen";

class TutorialSceneTest : public scenetest::GameplaySceneFixture {
protected:
    void Start(const char* sceneName = content::kLobbyScene) {
        // The pets, then the tutorials over them, as the game furnishes a scene.
        content::GameplaySceneHooks hooks;
        hooks.afterGameplay = [this](engine::World& world, const content::GameplayScene& built) {
            scene = built;
            pets = content::PetsContent::Build(world, built);
            tutorial = content::TutorialContent::Build(world, built, pets);
        };
        GameplaySceneFixture::Start(sceneName, hooks);
    }

    TutorialManager& Manager() const { return *tutorial.manager; }
    engine::SceneObject* ArrowTarget() const {
        return tutorial.arrow->Object().ActiveSelf() ? tutorial.arrow->Target() : nullptr;
    }
    const std::string& Message() const {
        static const std::string none;
        const TutorialData* data = tutorial.popup->CurrentTutorialData();
        return data != nullptr && tutorial.popup->Showing() ? data->text : none;
    }
    // Until the message shows and has grown in (its start callbacks have run).
    bool WaitForMessage(const std::string& text, float seconds = 40.0f) {
        if (!WaitFor([&] { return Message() == text; }, seconds)) {
            return false;
        }
        Step(static_cast<int>(Zipwell::Scripts::TutorialPopup::kGrowDuration * 60.0f) + 2);
        return true;
    }
    PetSlot& Slot(int i) const { return pets.activePets->petSlot[static_cast<std::size_t>(i)]; }
    int PetCount() const { return static_cast<int>(PetsManager::instance->petsViewMap.size()); }
    engine::SceneObject& InventoryButton() const { return pets.hud.inventoryButton->Object(); }
    LevelTeleport& BeachPortal() const { return *scene.lobby.worldPortals[0]; }
    LevelTeleport& SnowfieldPortal() const { return *scene.lobby.worldPortals[1]; }
    LevelTeleport& BeachHome() const { return *scene.worlds[0].homePortal; }
    bool InWorld(std::size_t world) const {
        return glm::length(scenetest::Flat(Player().Position()) -
                           scenetest::Flat(scene.worlds[world].plan->origin)) < 60.0f;
    }
    bool InLobby() const { return glm::length(PlayerAt()) < 60.0f; }
    // Runs into a portal until the runner is where it leads.
    template <typename Arrived>
    bool WarpThrough(const LevelTeleport& portal, Arrived arrived) {
        const bool done = RunToward(portal.Object().Position(), arrived, 20.0f);
        Release();
        return done;
    }
    // Onto the launcher until the first message shows.
    bool Launch() {
        const bool done = RunToward(tutorial.launcher->Object().Position(),
                                    [&] { return tutorial.popup->Showing(); });
        Release();
        return done;
    }
    bool GrabTheTutorialOrb() {
        const bool done =
            RunToward(tutorial.orb->Object().Position(), [&] { return Manager().pickUpOrb; });
        Release();
        return done;
    }
    // Experience is capped at the requirement: this fills the bar whatever it is.
    void FillTheBar() { scene.player.level->AddExperience(1e6f); }

    // Stands on the tutorial's shop until the tutorial owns three of its kind.
    void BuyAtTheTutorialShop() {
        ASSERT_TRUE(WaitFor([&] { return tutorial.shop.root->ActiveSelf(); }, 40.0f));
        EXPECT_EQ(ArrowTarget(), tutorial.shop.root);
        ASSERT_TRUE(RunTo(tutorial.shop.root->Position()));
        Release();
        ASSERT_TRUE(WaitFor([&] { return Manager().buyPetCounter >= 3; }, 20.0f));
    }

    // Messages 9 to 11: the room from the HUD, three taps on the pointed views, back out.
    void MergeInTheRoom() {
        ASSERT_TRUE(WaitForMessage("Tap the inventory button and merge them!"));
        ASSERT_TRUE(InventoryButton().ActiveSelf());
        EXPECT_NE(Manager().PointerUI(), nullptr);
        EXPECT_NE(Manager().RingUI(), nullptr);
        EXPECT_TRUE(Manager().isRunningInventoryTutorialStep);
        EXPECT_FALSE(pets.hud.backButton->Interactable());
        ASSERT_TRUE(TapNamed("InventoryButton"));
        ASSERT_TRUE(pets.room.world->IsOpen());
        EXPECT_EQ(Manager().PointerUI(), nullptr) << "the hand goes once the room is open";
        EXPECT_FALSE(pets.room.world->sellButton->ActiveSelf());

        ASSERT_TRUE(WaitForMessage("Select 3 equal pets to evolve them!"));
        Step(2);
        Zipwell::Scripts::Pointer* hand = Manager().RoomPointer();
        ASSERT_NE(hand, nullptr);
        ASSERT_EQ(hand->Selectables().size(), 3u);
        EXPECT_TRUE(hand->Object().ActiveSelf());
        for (int i = 0; i < 3; ++i) {
            Tap(OnScreen(hand->Selectables()[static_cast<std::size_t>(i)]->Object()));
            if (i == 0) {
                EXPECT_FALSE(hand->Object().ActiveSelf()) << "hidden while a view is selected";
            }
        }
        Step(60);
        EXPECT_TRUE(Manager().waitForMerge);
        EXPECT_FALSE(Manager().isRunningInventoryTutorialStep);

        ASSERT_TRUE(WaitForMessage("Now you have an evolved pet! Lets go back!"));
        EXPECT_EQ(Manager().RoomPointer(), nullptr);
        EXPECT_TRUE(pets.hud.backButton->Interactable());
        ASSERT_TRUE(TapNamed("BackToWorldButton"));
        ASSERT_FALSE(pets.room.world->IsOpen());
    }

    // Message 12: through the open portal to the first world.
    void ExploreTheFirstWorld() {
        ASSERT_TRUE(WaitForMessage("It's time to explore the worlds!"));
        EXPECT_FALSE(IsLocked(BeachPortal()));
        EXPECT_EQ(ArrowTarget(), &tutorial.wayToTheBeach->Object()) << "the pad on the way";
        // By the spawn and up the middle: clear of the lobby's shop and the level-up platform.
        ASSERT_TRUE(RunTo(content::LobbyArea::kSpawn));
        ASSERT_TRUE(RunTo(vec3(1.0f, 0.0f, 10.5f)));
        ASSERT_TRUE(WarpThrough(BeachPortal(), [&] { return InWorld(0); }));
        EXPECT_EQ(store.GetInt(kSeen, 0), 1);
        const PlatformPress& pad = tutorial.wayToTheBeach->press;
        EXPECT_NEAR(pad.view->LocalPosition().y, pad.yDown, 1e-3f) << "pressed on the way in";
        // The last message leaves (the level-up tutorial may follow on the popup at once: the
        // pets have been paying experience all along).
        ASSERT_TRUE(
            WaitFor([&] { return Message() != "It's time to explore the worlds!"; }, 10.0f));
        EXPECT_FALSE(tutorial.launcher->Object().ActiveSelf());
    }

    content::TutorialScene tutorial;
};

TEST_F(TutorialSceneTest, ANewPlayerIsLedThroughBothTutorialsByTouchesAlone) {
    Start();
    ASSERT_TRUE(engine::Log::Errors().empty()) << engine::Log::Errors().front();
    // A fresh start: the launcher and the arrow at it; no room, no tutorial shop, the first
    // portal locked; the ordinary lobby shop is there.
    EXPECT_TRUE(tutorial.launcher->Object().ActiveSelf());
    EXPECT_EQ(ArrowTarget(), &tutorial.launcher->Object());
    EXPECT_FALSE(InventoryButton().ActiveSelf());
    EXPECT_FALSE(tutorial.shop.root->ActiveSelf());
    EXPECT_TRUE(pets.shops[0].root->ActiveSelf());
    EXPECT_TRUE(IsLocked(BeachPortal()));
    EXPECT_FALSE(tutorial.orb->Object().ActiveSelf());

    int starts = 0;
    Manager().OnStart.Add([&starts] { ++starts; });
    ASSERT_TRUE(Launch());
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(scene.hud.tapToStart->ActiveSelf());
    EXPECT_FALSE(tutorial.launcher->collider->Enabled());
    EXPECT_EQ(ArrowTarget(), nullptr);
    // Off the launcher and back on: it started once and does not start again.
    ASSERT_TRUE(RunTo(content::LobbyArea::kSpawn));
    ASSERT_TRUE(RunTo(tutorial.launcher->Object().Position()));
    Release();
    EXPECT_EQ(starts, 1);

    // The orb.
    ASSERT_TRUE(WaitForMessage("Lets grab an orb!"));
    ASSERT_TRUE(tutorial.orb->Object().ActiveSelf());
    EXPECT_EQ(ArrowTarget(), &tutorial.orb->Object());
    // An ordinary orb on the way is only an orb: the step waits, the arrow keeps pointing.
    SpeedOrb* ordinary = NearestOrb();
    ASSERT_NE(ordinary, nullptr);
    ASSERT_TRUE(RunToward(ordinary->Object().Position(),
                          [&] { return !ordinary->collider->Object().ActiveSelf(); }));
    Release();
    Step(30);
    EXPECT_FALSE(Manager().pickUpOrb);
    EXPECT_EQ(Message(), "Lets grab an orb!");
    EXPECT_EQ(ArrowTarget(), &tutorial.orb->Object());
    const int coinsBefore = Coins();
    ASSERT_TRUE(GrabTheTutorialOrb());
    EXPECT_GE(Coins() - coinsBefore, 3 * GlobalVariables::buyPetCost);

    // Three pets, one kind, from the tutorial's own shop; no fourth.
    BuyAtTheTutorialShop();
    EXPECT_EQ(PetCount(), 3);
    EXPECT_FALSE(tutorial.shop.shop->collider->Enabled());
    // Standing on past another gauge's worth buys nothing more.
    Step(static_cast<int>((tutorial.shop.shop->buyDelay + 0.5f) * 60.0f));
    EXPECT_EQ(PetCount(), 3);
    const std::string kind = tutorial.shop.shop->pets[0]->name;
    const std::string evolved = tutorial.shop.shop->pets[0]->evolveTo->name;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Slot(i).petInstance->Object().Name(), kind);
    }
    ASSERT_TRUE(WaitFor([&] { return !tutorial.shop.root->ActiveSelf(); }, 10.0f));
    EXPECT_FALSE(IsLocked(BeachPortal())) << "the portal opens once the pets are bought";

    MergeInTheRoom();
    ExploreTheFirstWorld();
    ASSERT_EQ(PetCount(), 1);
    ASSERT_NE(Slot(0).petInstance, nullptr);
    EXPECT_EQ(Slot(0).petInstance->Object().Name(), evolved);

    // The first full bar, while the warp into the first world may still be under way: the
    // level-up tutorial waited for this one to be seen and finds the runner in that world:
    // home, the platform, the second world.
    scene.player.level->AddExperience(1.0e6f);
    ASSERT_TRUE(scene.player.level->CanLevelUp());
    ASSERT_TRUE(WaitFor([&] { return tutorial.levelUp->IsRunning(); }, 2.0f));
    EXPECT_FALSE(BeachHome().locked) << "the way home is never shut";
    EXPECT_TRUE(BeachPortal().locked);
    ASSERT_TRUE(WaitForMessage("Let's go back to the lobby."));
    EXPECT_FALSE(BeachHome().locked);
    EXPECT_TRUE(BeachPortal().locked);
    EXPECT_EQ(ArrowTarget(), &BeachHome().Object());
    // Out of the portal the runner arrived by, and back in.
    const content::WorldPlan& beach = *scene.worlds[0].plan;
    ASSERT_TRUE(RunTo(beach.origin + beach.spawn));
    ASSERT_TRUE(WarpThrough(BeachHome(), [&] { return InLobby(); }));

    ASSERT_TRUE(WaitForMessage("Go to the green platform to level up and rebirth!"));
    EXPECT_EQ(ArrowTarget(), &scene.lobby.levelUp->Object());
    ASSERT_TRUE(RunToward(scene.lobby.levelUp->Object().Position(),
                          [&] { return scene.player.level->PlayerCurrentLevel() == 2; }));
    Release();
    EXPECT_FALSE(IsLocked(SnowfieldPortal())) << "the next world opens at the first level-up";

    ASSERT_TRUE(WaitForMessage("Let's go!"));
    EXPECT_EQ(ArrowTarget(), &SnowfieldPortal().Object());
    ASSERT_TRUE(WarpThrough(SnowfieldPortal(), [&] { return InWorld(1); }));
    ASSERT_TRUE(WaitFor([&] { return store.GetInt(kLevelUpSeen, 0) == 1; }, 10.0f));
    EXPECT_FALSE(BeachPortal().locked);
    EXPECT_FALSE(BeachHome().locked);
    EXPECT_FALSE(tutorial.levelUp->IsRunning());
    EXPECT_TRUE(engine::Log::Errors().empty()) << engine::Log::Errors().front();
}

TEST_F(TutorialSceneTest, OnceSeenNothingOfEitherTutorialShowsAndTheRoomIsOpenToAll) {
    store.SetInt(kSeen, 1);
    store.SetInt(kLevelUpSeen, 1);
    Start();
    EXPECT_FALSE(tutorial.launcher->Object().ActiveSelf());
    EXPECT_EQ(ArrowTarget(), nullptr);
    EXPECT_FALSE(tutorial.arrow->Object().ActiveSelf()) << "no arrow by the runner's feet";
    EXPECT_TRUE(InventoryButton().ActiveSelf());
    EXPECT_FALSE(tutorial.shop.root->ActiveSelf());
    // The first portal follows its own rule: open at level 1.
    EXPECT_FALSE(IsLocked(BeachPortal()));
    EXPECT_FALSE(BeachPortal().locked);
    // A full bar asks nothing either.
    FillTheBar();
    FillTheBar();
    Step(30);
    EXPECT_FALSE(tutorial.popup->Showing());
    EXPECT_FALSE(tutorial.levelUp->IsRunning());
}

TEST_F(TutorialSceneTest, AStoredTwoIsNotSeenAndTheLevelUpTutorialWaitsForTheFirstRunOne) {
    store.SetInt(kSeen, 2);
    Start();
    EXPECT_TRUE(tutorial.launcher->Object().ActiveSelf());
    EXPECT_FALSE(InventoryButton().ActiveSelf());
    // A full bar while the first-run tutorial is not seen asks nothing of the popup.
    FillTheBar();
    scene.player.level->AddExperience(1.0f);
    Step(30);
    EXPECT_FALSE(tutorial.popup->Showing());
    EXPECT_FALSE(tutorial.levelUp->IsRunning());

    // Seen from now on: the next full bar starts it, in the lobby with no way home to ask.
    store.SetInt(kSeen, 1);
    scene.player.level->AddExperience(1.0f);
    ASSERT_TRUE(WaitForMessage("Wow! You have enough experience to level up!", 2.0f));
    // A level-up before the platform's message: that message only types and stays
    // endTextDelay (about 5 s in all), no wait on the platform.
    ASSERT_TRUE(scene.player.level->CanLevelUp());
    scene.player.level->LevelUp();
    ASSERT_TRUE(WaitForMessage("Go to the green platform to level up and rebirth!", 20.0f));
    EXPECT_EQ(tutorial.popup->QueuedCount(), 2) << "no way home to ask from the lobby";
    EXPECT_TRUE(WaitForMessage("Amazing! The next world has been unlocked!", 6.0f));
}

// Left after buying: the rerun skips the buying the pets already did and merges them.
TEST_F(TutorialSceneTest, ARerunAfterBuyingCountsThePetsOwnedAndCompletes) {
    store.SetString(Zipwell::Scripts::PetsRecord::PETS_INVENTORY_KEY,
                    R"({"actives":["Bunny","Bunny","Bunny"],"inventory":[]})");
    Start();
    ASSERT_EQ(PetCount(), 3);
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(WaitForMessage("Lets grab an orb!"));
    ASSERT_TRUE(GrabTheTutorialOrb());
    ASSERT_TRUE(WaitForMessage(
        "Now you have 3 pets, if you have 3 equals you can merge them and make it more powerful."));
    EXPECT_FALSE(tutorial.shop.root->ActiveSelf()) << "nothing left to buy";
    MergeInTheRoom();
    ExploreTheFirstWorld();
    EXPECT_EQ(PetCount(), 1);
}

// Left with a full collection of other pets: the shop could not sell, the room and the portal
// would stay shut. The rerun gives them at once instead.
TEST_F(TutorialSceneTest, ARerunWithAFullCollectionSkipsBuyingAndMergingAndCompletes) {
    std::string grid;
    for (int i = 0; i < content::PetsContent::kGridColumns * content::PetsContent::kGridRows; ++i) {
        grid += std::string(i > 0 ? "," : "") + "\"Crab\"";
    }
    store.SetString(Zipwell::Scripts::PetsRecord::PETS_INVENTORY_KEY,
                    R"({"actives":["Crab","Crab","Bunny"],"inventory":[)" + grid + "]}");
    Start();
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(WaitForMessage("Lets grab an orb!"));
    ASSERT_TRUE(GrabTheTutorialOrb());
    ASSERT_TRUE(WaitForMessage("It's time to explore the worlds!", 60.0f));
    EXPECT_FALSE(tutorial.shop.root->ActiveSelf());
    EXPECT_TRUE(InventoryButton().ActiveSelf());
    EXPECT_FALSE(Manager().isRunningInventoryTutorialStep);
    ExploreTheFirstWorld();
}

// The bar fills in the first world and the runner heads home at once: the home portal warps
// it (it is never shut, and takes a runner already standing in it), and the tutorial goes on to
// the platform, asking the way home at most for a moment.
TEST_F(TutorialSceneTest, GoingHomeAsSoonAsTheBarFillsLeadsOnToThePlatform) {
    store.SetInt(kSeen, 1);
    Start("Beach");
    const content::WorldPlan& beach = *scene.worlds[0].plan;
    ASSERT_TRUE(RunTo(beach.origin + beach.spawn));
    Release();
    FillTheBar();
    ASSERT_TRUE(WaitForMessage("Wow! You have enough experience to level up!", 2.0f));
    ASSERT_TRUE(WarpThrough(BeachHome(), [&] { return InLobby(); }));
    ASSERT_TRUE(WaitForMessage("Go to the green platform to level up and rebirth!", 20.0f));
    EXPECT_EQ(ArrowTarget(), &scene.lobby.levelUp->Object());
}

// After both tutorials a full bar away from the lobby shows the way home; in the lobby the
// platform's own hint calls, and the arrow goes.
TEST_F(TutorialSceneTest, AFullBarInAWorldPointsTheWayHomeOnceBothTutorialsAreSeen) {
    store.SetInt(kSeen, 1);
    store.SetInt(kLevelUpSeen, 1);
    Start("Beach");
    Step(10);
    EXPECT_EQ(ArrowTarget(), nullptr) << "nothing to point at with room in the bar";
    FillTheBar();
    Step(2);
    EXPECT_EQ(ArrowTarget(), &BeachHome().Object());
    EXPECT_FALSE(tutorial.popup->Showing()) << "no tutorial again";
    const content::WorldPlan& beach = *scene.worlds[0].plan;
    ASSERT_TRUE(RunTo(beach.origin + beach.spawn));
    ASSERT_TRUE(WarpThrough(BeachHome(), [&] { return InLobby(); }));
    Step(30);
    EXPECT_EQ(ArrowTarget(), nullptr);
}

// The orb pays for the three pets once: a rerun after it was taken yields an ordinary orb.
TEST_F(TutorialSceneTest, TheTutorialOrbPaysForThePetsOnlyOnTheFirstRun) {
    for (const int run : {1, 2}) {
        SCOPED_TRACE(run == 1 ? "first run" : "rerun");
        Start();
        const int before = Coins();
        ASSERT_TRUE(Launch());
        ASSERT_TRUE(WaitForMessage("Lets grab an orb!"));
        ASSERT_TRUE(GrabTheTutorialOrb());
        Step();
        const int paid = Coins() - before;
        if (run == 1) {
            EXPECT_GE(paid, 3 * GlobalVariables::buyPetCost);
        } else {
            EXPECT_LT(paid, GlobalVariables::buyPetCost) << "about one ordinary orb's yield";
        }
    }
}

// Left before the last warp: the launcher is back, the whole tutorial runs again.
TEST_F(TutorialSceneTest, LeavingBeforeTheLastWarpBringsTheLauncherBack) {
    Start();
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(WaitForMessage("Lets grab an orb!"));
    Start();
    EXPECT_EQ(store.GetInt(kSeen, 0), 0);
    EXPECT_TRUE(tutorial.launcher->Object().ActiveSelf());
    EXPECT_EQ(ArrowTarget(), &tutorial.launcher->Object());
    EXPECT_FALSE(InventoryButton().ActiveSelf());
}

// The longest message, upright and on its side: on screen whole, off the top panel, away from
// the runner in the middle, its lines inside the panel.
TEST_F(TutorialSceneTest, ThePopupReadsUprightAndOnItsSideClearOfTheHudAndTheRunner) {
    store.SetInt(kSeen, 1);
    Start();
    engine::Text& text = *tutorial.popup->tutorialText;
    tutorial.popup->ShowText(
        "Now you have 3 pets, if you have 3 equals you can merge them and make it more powerful.");
    Step(40);
    engine::SceneObject& topPanel = *scene.hud.coinsText->Object().Parent();
    for (const glm::ivec2 size : {glm::ivec2(720, 1280), glm::ivec2(1280, 720)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        engine::Screen::SetSize(size.x, size.y);
        Step();
        const engine::ScreenRect popup = engine::RectTransform::Of(tutorial.popup->Object()).Rect();
        const engine::ScreenRect panel = engine::RectTransform::Of(topPanel).Rect();
        EXPECT_GE(popup.min.x, 0.0f);
        EXPECT_LE(popup.max.x, static_cast<float>(size.x));
        EXPECT_GE(popup.min.y, 0.0f);
        EXPECT_LE(popup.max.y, static_cast<float>(size.y));
        const bool apart = popup.max.x <= panel.min.x || popup.min.x >= panel.max.x ||
                           popup.max.y <= panel.min.y || popup.min.y >= panel.max.y;
        EXPECT_TRUE(apart) << "over the top panel";
        const glm::vec2 middle(size.x * 0.5f, size.y * 0.5f);
        EXPECT_FALSE(middle.x > popup.min.x && middle.x < popup.max.x && middle.y > popup.min.y &&
                     middle.y < popup.max.y)
            << "over the runner";
        EXPECT_LE(text.Layout().size.y, engine::RectTransform::Of(text.Object()).Height())
            << "the message fits";
    }
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

}  // namespace
