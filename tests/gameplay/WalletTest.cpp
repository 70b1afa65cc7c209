/*
 * Checks the coin balance that is kept in the preference store, announced on the hub and shown on
 * a label. Tests seed the store, call Start and then change the balance through the wallet. The
 * operation table also records what hearers read during each announcement, which shows that the
 * store is written first. Listen is called after Start, since it needs the hub, and before the
 * operation it is to hear.
 */
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/gameplay/GameplayFixture.h"

namespace gameplay_test {
namespace {

class WalletTest : public GameplayFixture {
protected:
    // Each announcement with the balance a hearer reads at that moment.
    struct Heard {
        std::string list;
        int amount;
        int balance;
        // Lets a whole list be compared at once, so a missing, extra or misplaced announcement
        // fails the test.
        bool operator==(const Heard&) const = default;
    };

    void Listen() {
        Hub().OnCoinCollected.Add([this](int amount) {
            // The balance is read inside the callback; read afterwards, it would not show whether
            // the store was written before the announcement.
            heard.push_back({"collected", amount, wallet->EnergyCoins()});
        });
        Hub().OnCoinConsumed.Add([this](int amount) {
            heard.push_back({"consumed", amount, wallet->EnergyCoins()});
        });
    }

    std::vector<Heard> heard;
};

TEST_F(WalletTest, WithNothingStoredTheBalanceIsZeroAndTheLabelShowsIt) {
    Start();
    // Reading a missing balance gives zero without creating the key.
    EXPECT_FALSE(store.HasKey(Wallet::PLAYER_COINS_KEY));
    EXPECT_EQ(wallet->EnergyCoins(), 0);
    EXPECT_EQ(coinsText->GetText(), "0");
}

TEST_F(WalletTest, TheLabelShowsTheStoredBalanceOnCreationWithoutGrouping) {
    // Long enough that a thousands separator would show.
    store.SetInt(Wallet::PLAYER_COINS_KEY, 1234567);
    Start();
    EXPECT_EQ(coinsText->GetText(), "1234567");
}

struct WalletCase {
    const char* name;
    int start;
    // Takes the wallet as an argument because the rows are built before a test has one.
    std::function<void(Wallet&)> operation;
    int balance;
    const char* list;
    // The amount announced, which can differ from the change in the balance.
    int reported;
};

class WalletOperationTest : public WalletTest, public ::testing::WithParamInterface<WalletCase> {};

TEST_P(WalletOperationTest, StoresThenAnnouncesSoHearersReadTheNewBalance) {
    const WalletCase& c = GetParam();
    store.SetInt(Wallet::PLAYER_COINS_KEY, c.start);
    Start();
    Listen();
    c.operation(*wallet);
    EXPECT_EQ(wallet->EnergyCoins(), c.balance);
    EXPECT_EQ(store.GetInt(Wallet::PLAYER_COINS_KEY), c.balance);
    // Exactly one announcement is allowed, on the right list.
    EXPECT_EQ(heard, (std::vector<Heard>{{c.list, c.reported, c.balance}}));
    EXPECT_EQ(coinsText->GetText(), std::to_string(c.balance));
}

// Removing 5 from 3 gives -2, as callers are meant to ask CanAfford first. In the last row only 1
// fits below INT_MAX, yet the full 5 is reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, WalletOperationTest,
    ::testing::Values(
        WalletCase{"Add", 5, [](Wallet& w) { w.AddCoins(3); }, 8, "collected", 3},
        WalletCase{"AddZeroStillAnnounces", 4, [](Wallet& w) { w.AddCoins(0); }, 4, "collected", 0},
        WalletCase{"Remove", 10, [](Wallet& w) { w.RemoveCoins(4); }, 6, "consumed", 4},
        WalletCase{"RemoveDoesNotCheckTheBalance", 3, [](Wallet& w) { w.RemoveCoins(5); }, -2,
                   "consumed", 5},
        WalletCase{"ResetReportsTheOldBalance", 37, [](Wallet& w) { w.ResetWallet(); }, 0,
                   "consumed", 37},
        WalletCase{"ResetOfAnEmptyWallet", 0, [](Wallet& w) { w.ResetWallet(); }, 0, "consumed", 0},
        WalletCase{"AddStopsAtTheTopOfTheRange", INT_MAX - 1, [](Wallet& w) { w.AddCoins(5); },
                   INT_MAX, "collected", 5}),
    [](const ::testing::TestParamInfo<WalletCase>& info) { return std::string(info.param.name); });

TEST_F(WalletTest, CanAffordIsTrueUpToTheBalanceExactly) {
    store.SetInt(Wallet::PLAYER_COINS_KEY, 100);
    Start();
    EXPECT_TRUE(wallet->CanAfford(99));
    // The limit is included: a price equal to the balance can be paid.
    EXPECT_TRUE(wallet->CanAfford(100));
    EXPECT_FALSE(wallet->CanAfford(101));
}

TEST_F(WalletTest, TheBalanceIsReadFromTheStoreAtEveryAccess) {
    Start();
    wallet->AddCoins(40);
    // Changed behind the wallet's back. A cached 40 would fail here, and again after DeleteAll,
    // when the missing key reads as 0.
    store.SetInt(Wallet::PLAYER_COINS_KEY, 7);
    EXPECT_EQ(wallet->EnergyCoins(), 7);
    store.DeleteAll();
    EXPECT_EQ(wallet->EnergyCoins(), 0);
    EXPECT_TRUE(wallet->CanAfford(0));
    EXPECT_FALSE(wallet->CanAfford(1));
}

}  // namespace
}  // namespace gameplay_test
