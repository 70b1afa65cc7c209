/*
 * Checks how callbacks are compared, what happens to them once their object dies, and how a
 * CallbackList raises and removes them. Identity is the base for the rest: Remove finds an entry
 * by equality, so a handler can be unregistered with a newly made callback if that compares equal
 * to the registered one. Handlers write to a journal owned by each test, which shows both who ran
 * and in what order. Liveness is tracked for objects derived from LifeObject, and the list tests
 * rely on it when a listener is destroyed while still registered.
 */
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Callback.h"
#include "engine/base/CallbackList.h"
#include "engine/base/Life.h"

namespace {

using engine::Bind;
using engine::Callback;
using engine::CallbackList;

// Writes its name into a shared journal so tests can check which handlers ran, in order.
class Listener : public engine::LifeObject {
public:
    // The journal is borrowed and has to outlive the listener's last call.
    Listener(std::string name, std::vector<std::string>* journal)
        : name_(std::move(name)), journal_(journal) {}

    void OnEvent() { journal_->push_back(name_); }
    void OnOther() { journal_->push_back(name_ + ".other"); }
    void OnValue(int value) { journal_->push_back(name_ + ":" + std::to_string(value)); }
    int Twice(int value) { return value * 2; }
    int Peek() const { return 7; }

private:
    std::string name_;
    std::vector<std::string>* journal_;
};

// Not a LifeObject: identity still works, there is just no liveness to track.
struct Plain {
    int calls = 0;
    void Hit() { ++calls; }
};

TEST(CallbackIdentity, MemberCallbacksCompareByObjectAndFunction) {
    std::vector<std::string> journal;
    Listener a("a", &journal);
    Listener b("b", &journal);

    // Two separate Bind calls give equal callbacks, which lets callers unregister without keeping
    // the original.
    EXPECT_EQ(Bind(&a, &Listener::OnEvent), Bind(&a, &Listener::OnEvent));
    EXPECT_EQ(Callback<void()>(&a, &Listener::OnEvent), Bind(&a, &Listener::OnEvent));
    EXPECT_FALSE(Bind(&a, &Listener::OnEvent) == Bind(&b, &Listener::OnEvent));
    EXPECT_FALSE(Bind(&a, &Listener::OnEvent) == Bind(&a, &Listener::OnOther));

    // A const object needs a const member function, and that form has to compare by the same rule.
    const Listener& constA = a;
    EXPECT_EQ(Callback<int()>(&constA, &Listener::Peek), Callback<int()>(&constA, &Listener::Peek));

    Plain plain;
    EXPECT_EQ(Bind(&plain, &Plain::Hit), Bind(&plain, &Plain::Hit));
    Bind(&plain, &Plain::Hit)();
    EXPECT_EQ(plain.calls, 1);

    // Equal callbacks must hash alike for the keyed lookups of the event bus.
    engine::CallbackHash hash;
    EXPECT_EQ(hash(Bind(&a, &Listener::OnEvent)), hash(Bind(&a, &Listener::OnEvent)));
}

TEST(CallbackIdentity, LambdaIsItsOwnIdentityAndCopiesShareIt) {
    int calls = 0;
    const auto body = [&calls] { ++calls; };
    const Callback<void()> first(body);
    // Lambdas offer no comparison, so wrapping the same body twice gives two identities. To remove
    // a lambda later, keep the callback or a copy of it.
    const Callback<void()> second(body);
    const Callback<void()> copy = first;

    EXPECT_FALSE(first == second);
    EXPECT_EQ(copy, first);
    copy();
    EXPECT_EQ(calls, 1);
}

int freeCalls = 0;
void FreeHit() {
    ++freeCalls;
}
void OtherFreeHit() {}

TEST(CallbackIdentity, FreeFunctionIsItsOwnIdentityHoweverOftenItIsWrapped) {
    const Callback<void()> first(&FreeHit);
    EXPECT_EQ(first, Callback<void()>(FreeHit));
    EXPECT_FALSE(first == Callback<void()>(&OtherFreeHit));
    // The lambda calls the same function but is a separate callable, so it is not equal to the
    // plain pointer.
    EXPECT_FALSE(first == Callback<void()>([] { FreeHit(); }));
    engine::CallbackHash hash;
    EXPECT_EQ(hash(first), hash(Callback<void()>(&FreeHit)));

    CallbackList<> list;
    list.Add(&FreeHit);
    list.Remove(&FreeHit);
    EXPECT_TRUE(list.Empty()) << "a fresh wrapping finds the registration";
    // The counter is a global, so it is reset here to keep the count right if the test runs again
    // in the same process.
    freeCalls = 0;
    first();
    EXPECT_EQ(freeCalls, 1);
    // A null function pointer gives an empty callback, which tests as false.
    EXPECT_FALSE(Callback<void()>(static_cast<void (*)()>(nullptr)));
}

TEST(CallbackIdentity, ThenIsANewIdentityThatRunsBothInOrder) {
    std::vector<std::string> journal;
    Listener a("a", &journal);
    const Callback<void()> first = Bind(&a, &Listener::OnEvent);
    const Callback<void()> second([&journal] { journal.push_back("lambda"); });

    const Callback<void()> both = first.Then(second);
    EXPECT_FALSE(both == first);
    EXPECT_FALSE(both == second);
    // Even the same two parts combined again are a new identity, so a combination can be removed
    // only through the original or a copy of it.
    EXPECT_FALSE(both == first.Then(second));
    const Callback<void()> bothCopy = both;
    EXPECT_EQ(bothCopy, both);

    both();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "lambda"}));
}

TEST(CallbackIdentity, MemberCallbackReturnsAndForwardsArguments) {
    std::vector<std::string> journal;
    Listener a("a", &journal);
    EXPECT_EQ(Bind(&a, &Listener::Twice)(21), 42);
    Bind(&a, &Listener::OnValue)(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:5"}));
}

TEST(CallbackLife, CallbackOfDestroyedObjectIsInertButStillRemovable) {
    std::vector<std::string> journal;
    CallbackList<> list;
    Callback<int(int)> twice;
    Callback<void()> freshHandle;
    {
        Listener doomed("doomed", &journal);
        list.Add(Bind(&doomed, &Listener::OnEvent));
        twice = Bind(&doomed, &Listener::Twice);
        // It is bound while the object is alive but used after its death, to show that removal
        // works by identity and needs no living target.
        freshHandle = Bind(&doomed, &Listener::OnEvent);  // a separate wrapping
        EXPECT_FALSE(twice.IsInert());
    }
    EXPECT_TRUE(twice.IsInert());
    // A living object would return 42, so 0 shows that Twice was not run.
    EXPECT_EQ(twice(21), 0);  // default value, the object is not touched
    list.Raise();
    EXPECT_TRUE(journal.empty());

    // The dead entry stayed in the list through the raise, which skipped it without dropping it.
    // It goes only when removed.
    list.Remove(freshHandle);
    EXPECT_TRUE(list.Empty());
}

// GCC's flow analysis loses track of the optional's engaged state across reset and
// emplace below and warns about its string member; the test reads it only when engaged.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
TEST(CallbackLife, NewObjectAtADeadObjectsAddressIsADifferentIdentity) {
    // An allocator may hand a destroyed object's address to a new one. The stale entry
    // must not be mistaken for the newcomer's, or removing the newcomer's handler would
    // drop the stale one and leave the live one registered.
    std::vector<std::string> journal;
    // The optional keeps its value in its own storage, so emplacing again reuses the address every
    // time and the test does not depend on an allocator.
    std::optional<Listener> slot;
    CallbackList<> list;

    slot.emplace("old", &journal);
    const Listener* oldAddress = &*slot;
    const Callback<void()> stale = Bind(&*slot, &Listener::OnEvent);
    list.Add(stale);
    slot.reset();

    slot.emplace("new", &journal);
    // The rest proves something only if the address really is the same, hence the assertion.
    ASSERT_EQ(&*slot, oldAddress);
    EXPECT_FALSE(Bind(&*slot, &Listener::OnEvent) == stale);
    list.Add(Bind(&*slot, &Listener::OnEvent));
    list.Remove(Bind(&*slot, &Listener::OnEvent));
    list.Raise();
    // Only the stale entry is left and it is inert, so any journal entry would have come from the
    // new listener.
    EXPECT_TRUE(journal.empty()) << "the live handler survived its removal";
    EXPECT_TRUE(list.Contains(stale));
    list.Remove(stale);
    EXPECT_TRUE(list.Empty());
}
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif

TEST(CallbackListTest, RaisesInOrderAndCallsEachDuplicate) {
    std::vector<std::string> journal;
    Listener a("a", &journal);
    Listener b("b", &journal);
    CallbackList<> list;
    list.Add(Bind(&a, &Listener::OnEvent));
    list.Add(Bind(&b, &Listener::OnEvent));
    list.Add(Bind(&a, &Listener::OnEvent));

    list.Raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a"}));
}

TEST(CallbackListTest, RemoveDropsOnlyTheFirstEqualEntry) {
    std::vector<std::string> journal;
    Listener a("a", &journal);
    Listener b("b", &journal);
    CallbackList<int> list;
    list.Add(Bind(&a, &Listener::OnValue));
    list.Add(Bind(&b, &Listener::OnValue));
    list.Add(Bind(&a, &Listener::OnValue));

    // The list goes from a, b, a to b, a. Removing the last match instead would leave a, b, which
    // the journal order would show.
    list.Remove(Bind(&a, &Listener::OnValue));
    list.Raise(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:3", "a:3"}));

    // Removing something never added changes nothing, and removing a part of a combined
    // callback leaves the combination.
    list.Add(Bind(&a, &Listener::OnValue).Then(Bind(&b, &Listener::OnValue)));
    // This lambda has an identity of its own, so nothing matches and the count stays at b, a and
    // the combination.
    list.Remove(Callback<void(int)>([](int) {}));
    EXPECT_EQ(list.Count(), 3);
    list.Remove(Bind(&b, &Listener::OnValue));
    // The first removal took the plain b. The b inside the combination is not an entry of its own,
    // so this second one finds nothing and two entries stay.
    list.Remove(Bind(&b, &Listener::OnValue));
    EXPECT_EQ(list.Count(), 2);
    journal.clear();
    list.Raise(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "a:1", "b:1"}));
}

TEST(CallbackListTest, ChangesDuringARaiseApplyFromTheNextRaise) {
    std::vector<std::string> journal;
    CallbackList<> list;
    const Callback<void()> late([&journal] { journal.push_back("late"); });
    const Callback<void()> added([&journal] { journal.push_back("added"); });
    // The handler captures the list by reference and changes it while it is being raised. Both
    // callbacks are wrapped beforehand, so the list and the removal share one identity.
    list.Add([&] {
        journal.push_back("first");
        list.Remove(late);
        list.Add(added);
    });
    list.Add(late);

    list.Raise();
    // "late" still runs although it was removed before its turn, and "added" does not run yet. The
    // list now holds first, added.
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "late"}));

    journal.clear();
    list.Raise();
    // "first" removes nothing now (late is gone) and adds a second "added".
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "added"}));
    // The second raise appended another "added" without calling it, so the entries are first,
    // added, added.
    EXPECT_EQ(list.Count(), 3);
}

TEST(CallbackListTest, HandlerRemovingItselfStillFinishesTheRaise) {
    std::vector<std::string> journal;
    CallbackList<> list;
    // Declared before it is assigned so that the lambda can capture the variable by reference. By
    // the time the handler runs, it holds the callback that was registered.
    Callback<void()> self;
    self = Callback<void()>([&] {
        journal.push_back("self");
        list.Remove(self);
    });
    list.Add(self);
    list.Add([&journal] { journal.push_back("after"); });

    list.Raise();
    list.Raise();
    // The first raise gives "self" and "after". The second finds only "after", so removing the
    // running entry neither skips its neighbour nor leaves itself behind.
    EXPECT_EQ(journal, (std::vector<std::string>{"self", "after", "after"}));
}

TEST(CallbackListTest, RaisingAnEmptyListDoesNothing) {
    CallbackList<int> list;
    list.Raise(1);
    EXPECT_TRUE(list.Empty());
    list.Add([](int) {});
    // Clearing drops the handler just added, so the next raise again has nothing to call.
    list.Clear();
    list.Raise(2);
    EXPECT_EQ(list.Count(), 0);
}

}  // namespace
