/*
 * Pins down the contract of the typed event bus and of the manager that owns one in a world.
 * Handlers are listed per event type, called in registration order, and removed by passing a
 * callback equal to the registered one. A removal only empties its slot; the list shrinks when the
 * outermost dispatch ends, which SlotCount makes visible. Handlers write to a shared journal, so
 * one comparison checks both who ran and in what order. The later tests change, clear, break or
 * destroy the bus from inside a running handler.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/events/DefaultGameEventSystemManager.h"
#include "core/events/FailedPopupClosedEvent.h"
#include "core/events/ForceOverrideUserLevelEvent.h"
#include "core/events/ForceReloadLevelEvent.h"
#include "core/events/GameEventSystem.h"
#include "core/events/LevelCompletedEvent.h"
#include "core/events/LevelLoadedEvent.h"
#include "core/events/SuccessPopupClosedEvent.h"
#include "engine/app/App.h"
#include "engine/base/Callback.h"

namespace {

using engine::Bind;
using engine::Callback;
using EventSystem::GameEventSystem;
using EventSystem::LevelCompletedEvent;
using EventSystem::LevelLoadedEvent;
using EventSystem::SuccessPopupClosedEvent;

using Journal = std::vector<std::string>;

// Handlers that write their name into a shared journal. Each test registers with one
// wrapping and removes with a fresh one, as the game does.
class Listener {
public:
    // The journal is borrowed and must outlive the listener. Tests keep listeners as locals while
    // the bus belongs to the fixture, so nothing may be dispatched to them once the test body has
    // returned.
    Listener(std::string name, Journal* journal) : name(std::move(name)), journal(journal) {}

    void OnReload() { journal->push_back(name); }
    // The suffix tells this payload overload apart from OnReload when one listener registers both
    // for the same event.
    void OnReloadEvent(const ForceReloadLevelEvent& /*e*/) { journal->push_back(name + ".event"); }
    void OnOverride(const ForceOverrideUserLevelEvent& e) {
        journal->push_back(name + ":" + std::to_string(e.LevelsToModify()));
    }

    // Each call builds a new callback, yet it equals the earlier ones because object and method
    // are the same. That is why a.Reload() can serve for adding and again for removing.
    Callback<void()> Reload() { return Bind(this, &Listener::OnReload); }

private:
    std::string name;
    Journal* journal;
};

class GameEventSystemTest : public ::testing::Test {
protected:
    GameEventSystem bus;
    Journal journal;
    // A handler that removes itself needs its own registered value.
    Callback<void()> removeMe;

    // A lambda handler that writes name and then runs extra (which may touch the bus).
    Callback<void()> Step(const std::string& name, std::function<void()> extra = {}) {
        // Name and extra are captured by value because the handler runs after Step has returned.
        // The name is written before extra runs, so anything extra writes comes later in the
        // journal. To remove such a handler, the tests pass a copy of the registered callback, not
        // the result of a second Step call.
        return Callback<void()>([this, name, extra] {
            journal.push_back(name);
            // Extra is empty by default, and calling an empty std::function throws.
            if (extra) {
                extra();
            }
        });
    }
};

TEST_F(GameEventSystemTest, DispatchCallsHandlersInRegistrationOrderAndReportsIfAnyRan) {
    Listener a("a", &journal);
    Listener b("b", &journal);
    bus.AddEventListener<ForceReloadLevelEvent>(a.Reload());
    bus.AddEventListener<ForceReloadLevelEvent>(Bind(&b, &Listener::OnReloadEvent));
    bus.AddEventListener<ForceReloadLevelEvent>(b.Reload());

    EXPECT_TRUE(bus.Dispatch(ForceReloadLevelEvent{}));
    EXPECT_EQ(journal, (Journal{"a", "b.event", "b"}));

    // Nothing is registered for this type, so the result is false and the journal keeps its three
    // entries.
    EXPECT_FALSE(bus.Dispatch(LevelLoadedEvent{}));
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(GameEventSystemTest, HandlerReceivesThePayload) {
    Listener a("a", &journal);
    // No event type is named here: it is deduced from the parameter of OnOverride. Handlers
    // without a parameter have to name theirs.
    bus.AddEventListener(Bind(&a, &Listener::OnOverride));
    bus.Dispatch(ForceOverrideUserLevelEvent(-1));
    bus.Dispatch(ForceOverrideUserLevelEvent(1));
    EXPECT_EQ(journal, (Journal{"a:-1", "a:1"}));
}

TEST_F(GameEventSystemTest, TheKeyIsTheTypeNamedAtDispatchNotTheRuntimeType) {
    class LateReload : public ForceReloadLevelEvent {};
    Listener a("a", &journal);
    bus.AddEventListener<ForceReloadLevelEvent>(a.Reload());

    // The type is deduced as LateReload, which has no list of its own; handlers of the base type
    // are not tried.
    EXPECT_FALSE(bus.Dispatch(LateReload{}));
    const ForceReloadLevelEvent reload;
    // Naming the base type looks up the GameEvent list, although the object is a
    // ForceReloadLevelEvent.
    EXPECT_FALSE(bus.Dispatch<EventSystem::GameEvent>(reload));
    EXPECT_TRUE(journal.empty());

    const LateReload late;
    // Here the named type is the registered one, so the derived object reaches the handler.
    EXPECT_TRUE(bus.Dispatch<ForceReloadLevelEvent>(late));
    EXPECT_EQ(journal, (Journal{"a"}));
}

TEST_F(GameEventSystemTest, FreshlyMadeMemberCallbackFindsTheRegistration) {
    Listener a("a", &journal);
    Listener b("b", &journal);
    bus.AddEventListener<ForceReloadLevelEvent>(Bind(&a, &Listener::OnReload));
    bus.AddEventListener<ForceReloadLevelEvent>(Bind(&b, &Listener::OnReload));
    bus.AddEventListener(Bind(&a, &Listener::OnOverride));

    // Both listeners registered the same method, so the match has to compare the object too: a's
    // entry goes and b's stays.
    bus.RemoveEvent<ForceReloadLevelEvent>(Bind(&a, &Listener::OnReload));
    bus.RemoveEventListener(Bind(&a, &Listener::OnOverride));

    bus.Dispatch(ForceReloadLevelEvent{});
    EXPECT_FALSE(bus.Dispatch(ForceOverrideUserLevelEvent(1)));
    EXPECT_EQ(journal, (Journal{"b"}));
}

TEST_F(GameEventSystemTest, RemovalMatchesOnlyTheTypeItNames) {
    Listener a("a", &journal);
    bus.AddEventListener<ForceReloadLevelEvent>(a.Reload());
    bus.AddEventListener<LevelCompletedEvent>(a.Reload());

    // The same callback sits in two lists; only the LevelCompletedEvent entry is removed, so the
    // reload handler still runs below.
    bus.RemoveEvent<LevelCompletedEvent>(a.Reload());
    bus.RemoveEvent<LevelLoadedEvent>(a.Reload());  // no list: nothing happens

    EXPECT_TRUE(bus.Dispatch(ForceReloadLevelEvent{}));
    EXPECT_FALSE(bus.Dispatch(LevelCompletedEvent{}));
    EXPECT_EQ(journal, (Journal{"a"}));
}

TEST_F(GameEventSystemTest, DuplicateRegistrationsAreCalledAndRemovedOneAtATime) {
    Listener a("a", &journal);
    bus.AddEventListener<ForceReloadLevelEvent>(a.Reload());
    bus.AddEventListener<ForceReloadLevelEvent>(a.Reload());

    bus.Dispatch(ForceReloadLevelEvent{});
    EXPECT_EQ(journal.size(), 2u);

    // One removal takes one of the two equal entries, so the next dispatch adds a single line: 2 +
    // 1 = 3.
    bus.RemoveEvent<ForceReloadLevelEvent>(a.Reload());
    bus.Dispatch(ForceReloadLevelEvent{});
    EXPECT_EQ(journal.size(), 3u);

    bus.RemoveEvent<ForceReloadLevelEvent>(a.Reload());
    // The list holds no live entry by now, so this extra removal does nothing.
    bus.RemoveEvent<ForceReloadLevelEvent>(a.Reload());
    EXPECT_FALSE(bus.Dispatch(ForceReloadLevelEvent{}));
    // The dispatch just above returned false but still compacted the emptied slots, hence 0.
    EXPECT_EQ(bus.SlotCount<ForceReloadLevelEvent>(), 0);
}

TEST_F(GameEventSystemTest, HandlerRemovingItselfLetsTheOthersRunAndIsCompactedAfterwards) {
    Listener a("a", &journal);
    Listener c("c", &journal);
    // The lambda reads removeMe when it runs, because self does not exist yet while its own body
    // is being written. removeMe must therefore be set before the first dispatch.
    const Callback<void()> self = Step("self", [this] {
        // The same callback value, as a handler holding its own registration would.
        bus.RemoveEvent<ForceReloadLevelEvent>(removeMe);
        journal.push_back("slots:" + std::to_string(bus.SlotCount<ForceReloadLevelEvent>()));
    });
    removeMe = self;
    bus.AddEventListener<ForceReloadLevelEvent>(a.Reload());
    bus.AddEventListener<ForceReloadLevelEvent>(self);
    bus.AddEventListener<ForceReloadLevelEvent>(c.Reload());

    EXPECT_TRUE(bus.Dispatch(ForceReloadLevelEvent{}));
    // The count is taken inside the handler, right after the removal: the emptied slot still
    // counts, giving 3, and c keeps its place in the walk. Once the dispatch ends, the list is
    // down to 2.
    EXPECT_EQ(journal, (Journal{"a", "self", "slots:3", "c"}));
    EXPECT_EQ(bus.SlotCount<ForceReloadLevelEvent>(), 2);

    journal.clear();
    bus.Dispatch(ForceReloadLevelEvent{});
    EXPECT_EQ(journal, (Journal{"a", "c"}));
}

TEST_F(GameEventSystemTest, HandlerRemovingALaterHandlerSkipsItInTheSameDispatch) {
    Listener later("later", &journal);
    Listener last("last", &journal);
    // The removed handler lies ahead of the walk. Its emptied slot is passed over, and the walk
    // goes on to last.
    bus.AddEventListener<ForceReloadLevelEvent>(
        Step("first", [&] { bus.RemoveEvent<ForceReloadLevelEvent>(later.Reload()); }));
    bus.AddEventListener<ForceReloadLevelEvent>(later.Reload());
    bus.AddEventListener<ForceReloadLevelEvent>(last.Reload());

    bus.Dispatch(ForceReloadLevelEvent{});
    EXPECT_EQ(journal, (Journal{"first", "last"}));
}

TEST_F(GameEventSystemTest, OnlyRegistrationRemovedMeansNextDispatchReportsFalse) {
    Listener a("a", &journal);
    bus.AddEventListener<ForceReloadLevelEvent>(a.Reload());
    bus.RemoveEvent<ForceReloadLevelEvent>(a.Reload());
    // An emptied slot does not count as a handler that ran.
    EXPECT_FALSE(bus.Dispatch(ForceReloadLevelEvent{}));
    EXPECT_TRUE(journal.empty());
}

TEST_F(GameEventSystemTest, NestedDispatchCompletesInsideTheOuterHandlerAndCompactsAtTheEnd) {
    Listener user("user", &journal);
    // This handler removes itself during the inner reload dispatch, so its slot is emptied while
    // the popup dispatch is still running.
    const Callback<void()> reloadOnce =
        Step("reload", [this] { bus.RemoveEvent<ForceReloadLevelEvent>(removeMe); });
    removeMe = reloadOnce;
    bus.AddEventListener(Bind(&user, &Listener::OnOverride));
    bus.AddEventListener<ForceReloadLevelEvent>(reloadOnce);
    bus.AddEventListener<SuccessPopupClosedEvent>(Step("closed", [this] {
        EXPECT_TRUE(bus.Dispatch(ForceOverrideUserLevelEvent(1)));
        EXPECT_TRUE(bus.Dispatch(ForceReloadLevelEvent{}));
        // The inner dispatch is not the outermost one: its emptied slot waits.
        journal.push_back("slots:" + std::to_string(bus.SlotCount<ForceReloadLevelEvent>()));
    }));
    bus.AddEventListener<SuccessPopupClosedEvent>(Step("after"));

    EXPECT_TRUE(bus.Dispatch(SuccessPopupClosedEvent{}));
    // Both inner dispatches finish before "closed" returns, so "user:1" and "reload" precede
    // "after". The reload list still shows 1 slot inside the outer handler and drops to 0 when the
    // outer dispatch ends.
    EXPECT_EQ(journal, (Journal{"closed", "user:1", "reload", "slots:1", "after"}));
    EXPECT_EQ(bus.SlotCount<ForceReloadLevelEvent>(), 0);
}

TEST_F(GameEventSystemTest, RemovalOutsideADispatchWaitsForTheNextDispatchOfAnyType) {
    Listener a("a", &journal);
    bus.AddEventListener<ForceReloadLevelEvent>(a.Reload());
    bus.AddEventListener<ForceReloadLevelEvent>(Step("b"));
    bus.RemoveEvent<ForceReloadLevelEvent>(a.Reload());
    EXPECT_EQ(bus.SlotCount<ForceReloadLevelEvent>(), 2);

    // No handler listens to this type, yet ending the dispatch compacts the reload list as well,
    // from 2 slots to 1.
    EXPECT_FALSE(bus.Dispatch(LevelLoadedEvent{}));
    EXPECT_EQ(bus.SlotCount<ForceReloadLevelEvent>(), 1);
}

TEST_F(GameEventSystemTest, HandlerAddedDuringADispatchRunsFromTheNextOne) {
    bool added = false;
    bus.AddEventListener<ForceReloadLevelEvent>(Step("first", [&] {
        // Without the flag, each dispatch would register one more "new" handler.
        if (!added) {
            added = true;
            bus.AddEventListener<ForceReloadLevelEvent>(Step("new"));
        }
    }));

    bus.Dispatch(ForceReloadLevelEvent{});
    EXPECT_EQ(journal, (Journal{"first"}));
    bus.Dispatch(ForceReloadLevelEvent{});
    // The first dispatch gives "first" alone, since the walk does not reach an entry added while
    // it runs; the second gives "first" and "new".
    EXPECT_EQ(journal, (Journal{"first", "first", "new"}));
}

TEST_F(GameEventSystemTest, ClearDuringADispatchStopsTheWalkAndDropsEverything) {
    bus.AddEventListener<ForceReloadLevelEvent>(Step("first", [this] { bus.Clear(); }));
    bus.AddEventListener<ForceReloadLevelEvent>(Step("second"));
    bus.AddEventListener<LevelLoadedEvent>(Step("loaded"));

    // The result is true because one handler had run before the bus was cleared.
    EXPECT_TRUE(bus.Dispatch(ForceReloadLevelEvent{}));
    EXPECT_EQ(journal, (Journal{"first"}));
    EXPECT_FALSE(bus.Dispatch(ForceReloadLevelEvent{}));
    // Clear drops the lists of other event types too, not just the one being walked.
    EXPECT_FALSE(bus.Dispatch(LevelLoadedEvent{}));
    EXPECT_EQ(bus.SlotCount<ForceReloadLevelEvent>(), 0);
}

TEST_F(GameEventSystemTest, AThrowingHandlerLeavesTheBusUsable) {
    const Callback<void()> failing = Step("failing", [this] {
        // The removal comes before the throw, so an emptied slot is still pending when the
        // exception leaves the handler.
        bus.RemoveEvent<ForceReloadLevelEvent>(removeMe);
        throw std::runtime_error("handler failed");
    });
    removeMe = failing;
    bus.AddEventListener<ForceReloadLevelEvent>(failing);
    bus.AddEventListener<ForceReloadLevelEvent>(Step("next"));

    EXPECT_THROW(bus.Dispatch(ForceReloadLevelEvent{}), std::runtime_error);
    // The failed dispatch still ended: its removal was compacted, and the next
    // dispatch is an outermost one again.
    EXPECT_EQ(bus.SlotCount<ForceReloadLevelEvent>(), 1);
    journal.clear();
    EXPECT_TRUE(bus.Dispatch(ForceReloadLevelEvent{}));
    EXPECT_EQ(journal, (Journal{"next"}));
}

// A handler that destroys the bus (its owner torn down at once) ends the dispatch there.
TEST(GameEventSystemLifeTest, AHandlerMayDestroyTheBus) {
    auto bus = std::make_unique<GameEventSystem>();
    Journal journal;
    // The owning pointer is captured by reference so that the handler can reset it. After the
    // reset the handler touches nothing of the bus.
    bus->AddEventListener<ForceReloadLevelEvent>(Callback<void()>([&journal, &bus] {
        journal.push_back("first");
        bus.reset();
    }));
    bus->AddEventListener<ForceReloadLevelEvent>(
        Callback<void()>([&journal] { journal.push_back("second"); }));
    // The owner becomes null during the call, so the bus is reached through a raw pointer. It
    // dangles once Dispatch returns and is not used again.
    GameEventSystem* const dispatching = bus.get();
    EXPECT_TRUE(dispatching->Dispatch(ForceReloadLevelEvent{}));
    EXPECT_EQ(journal, Journal{"first"});
    EXPECT_EQ(bus, nullptr);
}

// The bus manager in a real world: the bus is there before creation, Instance is set
// on creation and reads as gone once the manager is destroyed.
TEST(DefaultGameEventSystemManagerTest, InstanceIsSetOnCreationAndGoneAfterDestruction) {
    engine::App app;
    engine::World& world = app.GetWorld();
    Journal journal;
    Listener listener("user", &journal);

    engine::SceneObject& object = world.CreateObject("Managers");
    // Adding a behaviour to an inactive object holds back its creation hook, which lets the test
    // use the bus before Instance is set.
    object.SetActive(false);
    auto& manager = object.AddBehaviour<DefaultGameEventSystemManager>();
    // Made with the object, before its creation hook: early registrations work.
    manager.GameEventSystem().AddEventListener<ForceReloadLevelEvent>(listener.Reload());
    EXPECT_FALSE(DefaultGameEventSystemManager::Instance);
    object.SetActive(true);
    // An assertion, because the lines below dereference Instance.
    ASSERT_EQ(DefaultGameEventSystemManager::Instance.Get(), &manager);
    EXPECT_TRUE(manager.GameEventSystem().Dispatch(ForceReloadLevelEvent{}));
    IGameEventSystemManager& asInterface = manager;
    // Access through the interface must give the very same bus, or handlers and dispatches could
    // miss each other.
    EXPECT_EQ(&asInterface.GameEventSystem(), &manager.GameEventSystem());

    DefaultGameEventSystemManager::Instance->GameEventSystem().AddEventListener(
        Bind(&listener, &Listener::OnOverride));
    EXPECT_TRUE(DefaultGameEventSystemManager::Instance->GameEventSystem().Dispatch(
        ForceOverrideUserLevelEvent(2)));
    EXPECT_EQ(journal, (Journal{"user", "user:2"}));

    world.Destroy(object);
    EXPECT_TRUE(DefaultGameEventSystemManager::Instance);  // deferred to the end of the frame
    app.Step(1);
    EXPECT_FALSE(DefaultGameEventSystemManager::Instance);
}

}  // namespace
