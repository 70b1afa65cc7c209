#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/pets/PetsFixture.h"
#include "tests/support/base/TempDir.h"

namespace pets_test {
namespace {

// The game on a store file: what a fresh start would read from that file is what a kill at
// that instant leaves.
class PetMovesTest : public PetsFixture {
protected:
    PetMovesTest() {
        file.emplace(dir.Path());
        gameStore = &*file;
    }
    ~PetMovesTest() override {
        StopApp();
        file.reset();
    }

    // The coins and the saved pets as the file holds them.
    std::string OnDisk() const {
        const engine::PreferenceStore reader(dir.Path());
        return std::to_string(reader.GetInt(Wallet::PLAYER_COINS_KEY)) + " " +
               reader.GetString(PetsRecord::PETS_INVENTORY_KEY);
    }

    const TempDir dir{"zw-pets"};
    std::optional<engine::PreferenceStore> file;
};

// Each move announces itself (a new pet placed, coins spent or paid) while it is still under
// way: at every such instant the file must still hold the state before the move, and once the
// move is done, the state after it.
TEST_F(PetMovesTest, APurchaseAMergeAndASaleReachTheFileWholeOrNotAtAll) {
    file->SetInt(Wallet::PLAYER_COINS_KEY, 1000);
    Start();
    Step();
    shop->buyDelay = 0.0f;
    std::vector<std::string> midway;
    const auto look = [&] { midway.push_back(OnDisk()); };
    manager->OnPetPlaced.Add([&](Pet&) { look(); });
    Hub().OnCoinConsumed.Add([&](int) { look(); });
    Hub().OnCoinCollected.Add([&](int) { look(); });
    Create("A");
    Create("A");

    struct Move {
        const char* name;
        std::function<void()> run;
    };
    const std::vector<Move> moves = {
        {"purchase",
         [&] {
             shop->ForcePet(true, 0);
             ASSERT_TRUE(shop->TryBuy());
         }},
        {"merge",
         [&] {
             for (Pet* pet : Pets("A")) {
                 room->SelectPet(ViewOf(pet));
             }
             ASSERT_EQ(Pets("B").size(), 1u);
         }},
        {"sale",
         [&] {
             room->SelectPet(ViewOf(Pets("B").front()));
             room->SellPets();
         }},
    };
    for (const Move& move : moves) {
        midway.clear();
        const std::string before = OnDisk();
        move.run();
        const std::string after = OnDisk();
        EXPECT_NE(after, before) << move.name;
        EXPECT_EQ(after, std::to_string(file->GetInt(Wallet::PLAYER_COINS_KEY)) + " " +
                             file->GetString(PetsRecord::PETS_INVENTORY_KEY))
            << move.name;
        ASSERT_FALSE(midway.empty()) << move.name;
        for (const std::string& seen : midway) {
            EXPECT_EQ(seen, before) << move.name << ": half a move reached the file";
        }
    }
}

}  // namespace
}  // namespace pets_test
