/*
 * Walks a runner by key presses through a small world of three portals and checks locking,
 * warping, arrival and labels. PortalTest's constructor leaves a builder in `extra`; through it a
 * and b become each other's target, while c asks for level 3 and leads to a. A test calls
 * StartPortals first, which starts the scene and begins counting the hub's warp announcements.
 * RunUntilWarp watches that count, and the checks then compare the runner's place, the portals'
 * flags and colours, and the contacts counted at the trigger volumes.
 */
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextLabel3D.h"
#include "gameplay/progression/LevelTeleport.h"
#include "gameplay/progression/LockedPortalTouch.h"
#include "tests/gameplay/PlayerFixture.h"

namespace player_test {
namespace {

const engine::Color kOpenColor{0.1f, 0.6f, 1.0f, 1.0f};
const engine::Color kLockedColor{0.3f, 0.3f, 0.3f, 1.0f};
// The glow material's colour before any portal touches it. It differs from both state colours, so
// a portal that painted the shared material would show up.
const engine::Color kAuthoredColor{0.0f, 1.0f, 0.0f, 1.0f};
// Not zero, so that a stopped emitter (rate 0) and a restored one can be told apart.
constexpr float kPortalRate = 20.0f;

// Counts the player's controller entering and leaving the trigger volume it sits beside.
class ContactCounter : public engine::Behaviour {
public:
    // The cast lets a character controller through and drops other collider types, so the count
    // stays at crossings of the body itself.
    void OnTriggerEnter(engine::Collider& other) override {
        if (dynamic_cast<engine::CharacterController*>(&other) != nullptr) {
            ++enters;
        }
    }
    void OnTriggerExit(engine::Collider& other) override {
        if (dynamic_cast<engine::CharacterController*>(&other) != nullptr) {
            ++exits;
        }
    }
    int enters = 0;
    int exits = 0;
};

// A portal as content builds one: a trigger volume on the portal layer; a solid lock box
// around it; the arrival point and the centre inside the volume; a renderer whose second
// material carries the colour; both particle sets; the level label; the two bursts.
struct Portal {
    LevelTeleport* teleport = nullptr;
    SceneObject* object = nullptr;
    SceneObject* label = nullptr;
    ContactCounter* contacts = nullptr;
    std::shared_ptr<engine::Material> sharedGlow;
};

class PortalTest : public PlayerFixture {
protected:
    PortalTest() {
        extra = [this](engine::World& world) {
            a = MakePortal(world, "PortalA", {6.0f, 0.0f, 0.0f}, 1);
            b = MakePortal(world, "PortalB", {-20.0f, 0.0f, 0.0f}, 1);
            c = MakePortal(world, "PortalC", {0.0f, 0.0f, 8.0f}, 3);
            // The links come after all three portals exist, since a and b need each other's
            // pointer. No portal targets c, so no warp ends there.
            a.teleport->targetTeleport = b.teleport;
            b.teleport->targetTeleport = a.teleport;
            c.teleport->targetTeleport = a.teleport;
        };
    }

    Portal MakePortal(engine::World& world, const std::string& name, const glm::vec3& at,
                      int requiredLevel) {
        Portal portal;
        SceneObject& object = world.CreateObject(name);
        object.SetPosition(at);
        object.SetLayer(kPortalLayer);
        // Two units wide about the portal's origin, so a's volume spans x 5 to 7 and c's spans z 7
        // to 9.
        object.AddBehaviour<engine::BoxCollider>(glm::vec3(2.0f, 3.0f, 2.0f)).SetTrigger(true);
        auto& volume = *object.GetBehaviour<engine::BoxCollider>();
        volume.SetCenter({0.0f, 1.5f, 0.0f});
        auto& teleport = object.AddBehaviour<LevelTeleport>();
        portal.contacts = &object.AddBehaviour<ContactCounter>();
        teleport.requiredLevel = requiredLevel;
        teleport.activeColor = kOpenColor;
        teleport.underLevelColor = kLockedColor;

        SceneObject& lock = world.CreateObject(name + "Lock", &object);
        // Half a unit wider than the trigger on each side, so a runner meets the solid box before
        // reaching the volume: for c at z 6.5 against 7.
        lock.AddBehaviour<engine::BoxCollider>(glm::vec3(3.0f, 3.0f, 3.0f))
            .SetCenter({0.0f, 1.5f, 0.0f});
        teleport.lockCollider = lock.GetBehaviour<engine::BoxCollider>();
        SceneObject& touch = world.CreateObject(name + "LockTouch", &lock);
        // Reaches half a unit beyond the solid lock, to z 6 for c, so a runner stopped by the lock
        // can still overlap it and give LockedPortalTouch a contact.
        touch.AddBehaviour<engine::BoxCollider>(glm::vec3(4.0f, 3.0f, 4.0f))
            .SetCenter({0.0f, 1.5f, 0.0f});
        touch.GetBehaviour<engine::BoxCollider>()->SetTrigger(true);
        touch.AddBehaviour<LockedPortalTouch>().portal = &teleport;
        SceneObject& lockedText = world.CreateObject(name + "LockedText", &object);
        teleport.lockedText = &lockedText.AddBehaviour<engine::TextLabel3D>();
        SceneObject& arrival = world.CreateObject(name + "In", &object);
        arrival.SetLocalPosition({0.0f, kStandingY, 0.0f});
        teleport.inPosition = &arrival;
        SceneObject& centre = world.CreateObject(name + "Centre", &object);
        centre.SetLocalPosition({0.0f, 1.0f, 0.0f});
        teleport.warpParticlesPosition = &centre;

        // Portals share their authored material: each must colour only itself.
        portal.sharedGlow = sharedGlow;
        teleport.renderer = &object.AddBehaviour<engine::MeshRenderer>(
            engine::Primitives::Torus(1.0f),
            std::vector<std::shared_ptr<engine::Material>>{frame, sharedGlow});
        SceneObject& activeFx = world.CreateObject(name + "ActiveParticles", &object);
        teleport.activeParticles = &activeFx.AddBehaviour<engine::ParticleEmitter>();
        teleport.activeParticles->SetRateOverTime(kPortalRate);
        SceneObject& lockedFx = world.CreateObject(name + "LockedParticles", &object);
        teleport.lockedParticles = &lockedFx.AddBehaviour<engine::ParticleEmitter>();

        SceneObject& label = world.CreateObject(name + "Label", &object);
        teleport.levelText = &label.AddBehaviour<engine::TextLabel3D>();
        // Works from requiredLevel and levelText, so it comes after both are set.
        teleport.FillLevelText();
        teleport.warpParticlesPrefab = departBurst;
        teleport.warpDestinyParticlesPrefab = arriveBurst;

        portal.teleport = &teleport;
        portal.object = &object;
        portal.label = &label;
        return portal;
    }

    void StartPortals() {
        Start();
        Hub().OnWarp.Add([this] {
            ++warps;
            // Taken inside the callback, because the runner is moved later and the departure place
            // could not be read afterwards.
            warpedFrom.push_back(PlayerPosition());
        });
        Step(10);
    }

    // Holds a key until the hub announces a warp (or the time runs out), then lets go.
    bool RunUntilWarp(Key key, float seconds) {
        // Compared with the count at entry, so warps from earlier in the test do not end the run.
        // A timeout returns false, with the key released as well.
        const int before = warps;
        Input::FeedKeyDown(key);
        for (int i = 0; i < Frames(seconds) && warps == before; ++i) {
            Step();
        }
        Input::FeedKeyUp(key);
        return warps > before;
    }
    // Keeps the key down for the whole time even if a warp happens, unlike RunUntilWarp. The extra
    // frame lets the release take effect before anything is checked.
    void Walk(Key key, float seconds) {
        Input::FeedKeyDown(key);
        Step(Frames(seconds));
        Input::FeedKeyUp(key);
        Step();
    }

    // Asks the renderer, not the shared material, which keeps its authored colour whatever the
    // portal shows.
    engine::Color Glow(const Portal& portal) const {
        return portal.teleport->renderer->GetColor(LevelTeleport::kColorMaterialIndex);
    }
    // An effect of the pool that is out and playing.
    SceneObject* LiveBurst(const std::string& name) const {
        for (SceneObject* child : FxsManagerSystem::FxsManager::Instance->Object().Children()) {
            // An inactive child of the same name does not count, and null means no such burst is
            // out.
            if (child->Name() == name && child->ActiveSelf()) {
                return child;
            }
        }
        return nullptr;
    }

    // The lock box and the locked particles must be on exactly when the active particles are off.
    // Colours are compared exactly, so this fails while a tween is still under way.
    void ExpectShownOpen(const Portal& portal, bool open) const {
        const LevelTeleport& t = *portal.teleport;
        EXPECT_EQ(t.lockCollider->Object().ActiveSelf(), !open) << portal.object->Name();
        EXPECT_EQ(t.activeParticles->Object().ActiveSelf(), open) << portal.object->Name();
        EXPECT_EQ(t.lockedParticles->Object().ActiveSelf(), !open) << portal.object->Name();
        EXPECT_EQ(Glow(portal), open ? kOpenColor : kLockedColor) << portal.object->Name();
    }

    std::shared_ptr<engine::Material> frame = std::make_shared<engine::Material>("PortalFrame");
    std::shared_ptr<engine::Material> sharedGlow =
        std::make_shared<engine::Material>("PortalGlow", kAuthoredColor);
    // The builder adds nothing to the object: the tests recognise a burst by its name and position
    // alone.
    engine::Template departBurst{"WarpBurst", [](SceneObject&) {}, true};
    engine::Template arriveBurst{"ArrivalBurst", [](SceneObject&) {}, true};
    Portal a, b, c;
    int warps = 0;
    std::vector<glm::vec3> warpedFrom;
};

TEST_F(PortalTest, PortalsShowTheirLockByLevelAndLookAgainAtEveryLevelChange) {
    StartPortals();
    ExpectShownOpen(a, true);  // the default level 1: open for a new player
    ExpectShownOpen(c, false);
    EXPECT_EQ(sharedGlow->GetColor(), kAuthoredColor) << "each portal coloured its own copy";
    EXPECT_EQ(a.teleport->rateAux, kPortalRate);

    level->LevelUp();
    ExpectShownOpen(c, false);  // level 2 of 3
    level->LevelUp();
    ExpectShownOpen(c, true);  // the same frame as the level-up
    level->ResetLevel();
    ExpectShownOpen(c, false);
    ExpectShownOpen(a, true);
}

TEST_F(PortalTest, LockingDuringAWarpsColourTweensEndsInTheLockedColour) {
    StartPortals();
    ASSERT_TRUE(RunUntilWarp(Key::D, 3.0f));
    // RunUntilWarp has just returned on the announcement, so the colour tween is still running
    // here. A late tween step would repaint the portal; the second check, 3 seconds on, would
    // catch it.
    a.teleport->SetLocked(true);
    ExpectShownOpen(a, false);
    Step(Frames(3.0f));  // past the entry tween and the exit tween after the warp
    ExpectShownOpen(a, false);
}

TEST_F(PortalTest, TheLockColliderKeepsThePlayerOutUntilTheLevelIsReached) {
    StartPortals();
    Walk(Key::Up, 3.0f);
    EXPECT_EQ(warps, 0);
    EXPECT_EQ(c.contacts->enters, 0);
    // Stopped at the lock box (its near face at z 6.5) with the capsule's radius and skin.
    EXPECT_NEAR(PlayerPosition().z, 6.5f - 0.4f - 0.08f, 0.05f);

    level->LevelUp();
    level->LevelUp();
    ASSERT_TRUE(RunUntilWarp(Key::Up, 2.0f));
    Step(Frames(0.7f));
    EXPECT_NEAR(glm::distance(PlayerPosition(), a.teleport->inPosition->Position()), 0.0f, 0.05f);
}

TEST_F(PortalTest, WalkingIntoALockedPortalSaysWhatLevelItNeedsForAMoment) {
    StartPortals();
    const engine::TextLabel3D& text = *c.teleport->lockedText;
    EXPECT_FALSE(text.Object().ActiveSelf());
    Walk(Key::Up, 3.0f);
    ASSERT_TRUE(text.Object().ActiveSelf());
    EXPECT_EQ(text.Text(), "LVL 3 needed");
    // No key is held meanwhile, so the text has to vanish by its own time and not because the
    // runner walks away.
    Step(Frames(LevelTeleport::kLockedTextTime));
    EXPECT_FALSE(text.Object().ActiveSelf()) << "gone after its moment";
    EXPECT_FALSE(a.teleport->lockedText->Object().ActiveSelf()) << "an open portal says nothing";
}

TEST_F(PortalTest, EnteringAPortalPullsFreezesAndWarpsThePlayerToItsPartner) {
    StartPortals();
    ASSERT_TRUE(RunUntilWarp(Key::D, 3.0f));
    ASSERT_EQ(warps, 1) << "the gatherer volume must not count as a second entry";
    // Announced at once: hearers see the player still at the departure portal.
    // The capsule's edge (radius 0.4) has just crossed the volume's face at x 5.
    EXPECT_GE(warpedFrom[0].x, 4.5f);
    // The crossing is expected at 5 - 0.4 = 4.6, with a tenth allowed either way.
    EXPECT_LT(warpedFrom[0].x, 4.7f);
    EXPECT_FALSE(movement->CanMove());
    // The target is flagged at the announcement, before the runner gets there; without that,
    // arriving in b's volume would count as an entry and send the runner back to a.
    EXPECT_TRUE(b.teleport->waitingForPlayerExit);
    EXPECT_FALSE(a.teleport->waitingForPlayerExit);
    ASSERT_NE(LiveBurst("WarpBurst"), nullptr);
    EXPECT_EQ(LiveBurst("WarpBurst")->Position(), glm::vec3(6.0f, 1.0f, 0.0f));

    // One frame short of 0.35 seconds the runner still has to be at a's centre; 0.1 second later
    // it has to stand in b.
    Step(Frames(0.35f) - 1);
    EXPECT_NEAR(PlayerPosition().x, 6.0f, 0.02f) << "pulled to the centre";
    EXPECT_NEAR(PlayerPosition().z, 0.0f, 0.02f);
    EXPECT_GT(Glow(a).r, 0.9f) << "turning to the highlight";

    Step(Frames(0.1f));
    const glm::vec3 arrival = b.teleport->inPosition->Position();
    EXPECT_LT(glm::distance(PlayerPosition(), arrival), 0.01f) << "warped to the arrival point";

    // The departure portal has seen the player leave, and calms down.
    EXPECT_EQ(a.contacts->enters, 1);
    EXPECT_EQ(a.contacts->exits, 1);
    Step(Frames(2.3f));
    EXPECT_EQ(Glow(a), kOpenColor);
    EXPECT_EQ(a.teleport->activeParticles->RateOverTime(), kPortalRate);
}

TEST_F(PortalTest, TheArrivalPortalGreetsButNeverSendsThePlayerBackUntilItStepsOutAndIn) {
    StartPortals();
    ASSERT_TRUE(RunUntilWarp(Key::D, 3.0f));
    Step(Frames(0.5f));
    EXPECT_EQ(b.contacts->enters, 1);
    EXPECT_EQ(Glow(b), LevelTeleport::kWarpColor) << "highlighted at once on arrival";
    EXPECT_EQ(b.teleport->activeParticles->RateOverTime(), 0.0f);
    EXPECT_EQ(b.teleport->activeParticles->ParticleCount(), 0);
    ASSERT_NE(LiveBurst("ArrivalBurst"), nullptr);
    EXPECT_EQ(LiveBurst("ArrivalBurst")->Position(), glm::vec3(-20.0f, 1.0f, 0.0f));

    Step(Frames(2.0f));  // standing in the arrival portal, free to move again
    EXPECT_TRUE(movement->CanMove());
    EXPECT_EQ(warps, 1);
    EXPECT_TRUE(b.teleport->waitingForPlayerExit);

    // D leaves b on the side facing a, so A leads back in afterwards.
    Walk(Key::D, 0.8f);  // out of it
    EXPECT_EQ(b.contacts->exits, 1);
    EXPECT_FALSE(b.teleport->waitingForPlayerExit);
    EXPECT_EQ(b.teleport->activeParticles->RateOverTime(), kPortalRate);

    ASSERT_TRUE(RunUntilWarp(Key::A, 2.0f));  // and back in: to the first portal
    EXPECT_TRUE(a.teleport->waitingForPlayerExit);
    Step(Frames(0.7f));
    EXPECT_LT(glm::distance(PlayerPosition(), a.teleport->inPosition->Position()), 0.01f);
    Step(Frames(1.0f));
    EXPECT_EQ(warps, 2);
}

TEST_F(PortalTest, ASilentlyLockedPortalLooksTheSameButIgnoresThePlayerCompletely) {
    StartPortals();
    a.teleport->LockWithOutViewChanges(true);
    Walk(Key::D, 3.0f);  // straight through it
    // The volume of a ends at x 7, so past 8 the runner has crossed it completely.
    EXPECT_GT(PlayerPosition().x, 8.0f);
    EXPECT_EQ(warps, 0);
    EXPECT_TRUE(movement->CanMove());
    EXPECT_FALSE(b.teleport->waitingForPlayerExit);
    ExpectShownOpen(a, true);
    EXPECT_EQ(LiveBurst("WarpBurst"), nullptr);

    // Silently locked as the arrival end: no greeting either.
    a.teleport->LockWithOutViewChanges(false);
    b.teleport->LockWithOutViewChanges(true);
    // The runner now stands beyond a, so A brings it in from the far side. Portal b still receives
    // it while silently locked, but must skip the highlight, the pause of its particles and the
    // burst.
    ASSERT_TRUE(RunUntilWarp(Key::A, 3.0f));
    Step(Frames(0.5f));
    EXPECT_LT(glm::distance(PlayerPosition(), b.teleport->inPosition->Position()), 0.01f);
    EXPECT_EQ(b.contacts->enters, 1);
    EXPECT_EQ(Glow(b), kOpenColor);
    EXPECT_EQ(b.teleport->activeParticles->RateOverTime(), kPortalRate);
    EXPECT_EQ(LiveBurst("ArrivalBurst"), nullptr);
}

// Released while the runner stands in it (a tutorial held it shut): it warps at once, without
// the runner having to step out and in again; released as an arrival end, it still keeps the
// runner who has just come through.
TEST_F(PortalTest, ASilentLockReleasedWithTheRunnerInsideWarpsItThere) {
    StartPortals();
    a.teleport->LockWithOutViewChanges(true);
    Input::FeedKeyDown(Key::D);
    // Waits for the contact, not for a warp, since the silent lock lets none happen.
    for (int i = 0; i < Frames(3.0f) && a.contacts->enters == 0; ++i) {
        Step();
    }
    Input::FeedKeyUp(Key::D);
    Step(10);
    ASSERT_EQ(a.contacts->enters, 1);
    ASSERT_EQ(a.contacts->exits, 0) << "standing inside";
    Step(Frames(1.0f));
    EXPECT_EQ(warps, 0);

    // No key is held from here on, so the warp has to come from the release itself and not from a
    // new entry.
    a.teleport->LockWithOutViewChanges(false);
    Step(Frames(0.5f));
    EXPECT_EQ(warps, 1);
    EXPECT_LT(glm::distance(PlayerPosition(), b.teleport->inPosition->Position()), 0.01f);

    // Locking and releasing must not lose the mark that the runner has just arrived, or this
    // release would send it back to a.
    b.teleport->LockWithOutViewChanges(true);
    b.teleport->LockWithOutViewChanges(false);
    Step(Frames(1.0f));
    EXPECT_EQ(warps, 1) << "the arrival end waits for the runner to step out";
}

struct LabelCase {
    int requiredLevel;
    const char* text;
    bool shown;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in LabelCase's namespace;
// without it a failing case is printed as raw bytes.
void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << "level " << c.requiredLevel;
}

class PortalLabelTest : public PortalTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(PortalLabelTest, TheLabelNamesTheRequiredLevelAndIsHiddenForLevelZero) {
    StartPortals();
    // The level is changed after the portal was built, so the label has to be filled again to take
    // it up.
    c.teleport->requiredLevel = GetParam().requiredLevel;
    c.teleport->FillLevelText();
    EXPECT_EQ(c.teleport->levelText->Text(), GetParam().text);
    EXPECT_EQ(c.label->ActiveSelf(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Levels, PortalLabelTest,
                         ::testing::Values(LabelCase{3, "LVL 3", true},
                                           LabelCase{12, "LVL 12", true},
                                           LabelCase{0, "LVL 0", false}));

}  // namespace
}  // namespace player_test
