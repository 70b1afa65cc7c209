/*
 * Tests a map from keys to lists of values, first with string keys and then with callbacks as
 * keys. The cases fix what differs from a plain map: a key outlives its last value, reading an
 * absent key adds nothing, and copies share their lists until one of them replaces its own.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/timing/GenericDatabase.h"
#include "engine/base/Callback.h"

namespace {

using Database = GenericDatabase<std::string, int>;
using List = std::vector<int>;

TEST(GenericDatabaseTest, RemovingValuesKeepsTheKey) {
    Database db;
    db.AddData("k", 5);
    db.AddData("k", 7);
    db.AddData("k", 5);
    // Removes both fives, not just the first, which leaves only the 7.
    db.RemoveData("k", 5);
    EXPECT_EQ(db.GetData("k"), (List{7}));

    db.RemoveData("k", 7);
    EXPECT_EQ(db.GetKeysCount(), 1);
    // True although the list is now empty: what counts is having a key, not having a value.
    EXPECT_TRUE(db.ContainsAnyData());
    EXPECT_EQ(db.GetValueCount("k"), 0);

    db.RemoveData("absent", 7);
    EXPECT_EQ(db.GetKeysCount(), 1);
}

TEST(GenericDatabaseTest, AbsentKeysReadAsEmptyWithoutBeingAdded) {
    Database db;
    EXPECT_TRUE(db.GetData("k").empty());
    EXPECT_EQ(db.GetValueCount("k"), 0);
    EXPECT_EQ(db.GetKeysCount(), 0);
    EXPECT_FALSE(db.ContainsAnyData());
    // Failed lookups give a default-constructed key or value, here an empty string and 0, so a
    // result of 0 can't be told from a stored 0.
    EXPECT_EQ(db.GetKeyByData(1), "");
    EXPECT_EQ(db.SearchDataByPredicate("k", [](int) { return true; }), 0);
}

TEST(GenericDatabaseTest, SearchFindsTheMostRecentMatch) {
    Database db;
    for (int v : {3, 4, 8, 9}) {
        db.AddData("k", v);
    }
    const auto even = [](int v) { return v % 2 == 0; };
    // The search runs from the newest end: of 3, 4, 8, 9 both 4 and 8 are even, and 8 was added
    // later.
    EXPECT_EQ(db.SearchDataByPredicate("k", even), 8);
    EXPECT_EQ(db.SearchDataByPredicate("k", [](int v) { return v > 100; }), 0);

    db.SearchAndRemoveDataByPredicate("k", even);
    EXPECT_EQ(db.GetData("k"), (List{3, 4, 9}));
    // No match: removes the default value, of which there is none here.
    db.SearchAndRemoveDataByPredicate("k", [](int v) { return v > 100; });
    EXPECT_EQ(db.GetData("k"), (List{3, 4, 9}));
}

TEST(GenericDatabaseTest, KeyAndListOperations) {
    Database db;
    db.AddData("a", 1);
    db.AddData("b", 2);
    EXPECT_EQ(db.GetKeyByData(2), "b");

    // Clearing empties the list but keeps the key, and clearing an absent key doesn't create it;
    // only RemoveKeyFrom below lowers the key count.
    db.ClearAllDataFrom("a");
    db.ClearAllDataFrom("absent");
    EXPECT_EQ(db.GetKeysCount(), 2);
    EXPECT_EQ(db.GetValueCount("a"), 0);

    db.RemoveKeyFrom("a");
    EXPECT_EQ(db.GetKeysCount(), 1);
    EXPECT_EQ(db.GetAllData().count("b"), 1u);

    db.ClearData();
    EXPECT_FALSE(db.ContainsAnyData());
}

TEST(GenericDatabaseTest, CopiesShareListsUntilAnAdditionReplacesOne) {
    Database original;
    original.AddData("k", 1);
    original.AddData("k", 2);
    Database copy(original);
    Database fromMap(original.GetAllData());

    original.RemoveData("k", 1);  // in place: every sharer sees it
    EXPECT_EQ(copy.GetData("k"), (List{2}));
    EXPECT_EQ(fromMap.GetData("k"), (List{2}));

    copy.AddData("k", 3);  // a fresh list for the copy only
    EXPECT_EQ(copy.GetData("k"), (List{2, 3}));
    EXPECT_EQ(original.GetData("k"), (List{2}));

    // Unlike RemoveData, clearing gives the original a list of its own, so the other sharers keep
    // their 2.
    original.ClearAllDataFrom("k");
    EXPECT_EQ(fromMap.GetData("k"), (List{2}));
}

// The service's use: callbacks as keys, found again by a freshly made callback.
TEST(GenericDatabaseTest, CallbackKeysCompareByIdentity) {
    struct Target {
        void Run() {}
        void Other() {}
    } a, b;
    GenericDatabase<engine::Callback<void()>, int, engine::CallbackHash> db;
    db.AddData(engine::Bind(&a, &Target::Run), 1);
    db.AddData(engine::Bind(&a, &Target::Run), 2);
    db.AddData(engine::Bind(&b, &Target::Run), 3);
    db.AddData(engine::Bind(&a, &Target::Other), 4);

    EXPECT_EQ(db.GetData(engine::Bind(&a, &Target::Run)), (List{1, 2}));
    // The keys are a's Run, b's Run and a's Other: both the target and the method count towards
    // identity, and the second binding of a's Run joined the first one's list.
    EXPECT_EQ(db.GetKeysCount(), 3);

    const engine::Callback<void()> lambda([] {});
    db.AddData(lambda, 5);
    EXPECT_EQ(db.GetValueCount(lambda), 1);
    // Chaining another callback on makes a different key, so the lambda's record isn't found
    // through it.
    EXPECT_EQ(db.GetValueCount(lambda.Then(engine::Bind(&a, &Target::Run))), 0);
    EXPECT_EQ(db.GetValueCount(engine::Callback<void()>([] {})), 0);
}

}  // namespace
