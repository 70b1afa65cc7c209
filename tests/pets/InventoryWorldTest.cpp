/*
 * Tests the inventory room through its own calls, without a pointer: where new pets go, how they
 * are saved and loaded, and how selecting, merging, selling and resetting change them. The tests
 * share three active slots and four cells, written to the record as two lists in which an empty
 * text marks a free place. Loading happens in the first frame after a start, so a stored record
 * has to be in place before that frame. The rule behind the loading tests is that a pet which
 * cannot be placed or read is set aside and not lost.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/base/Random.h"
#include "tests/pets/PetsFixture.h"

namespace pets_test {
namespace {

class InventoryWorldTest : public PetsFixture {
protected:
    void StartAndLoad() {
        Start();
        Step();
    }
    // The view must exist, and it is compared with the anchor's pivot within a small tolerance.
    bool OnAnchor(const Pet* pet, const PetWorldSlot& anchor) const {
        return glm::distance(manager->GetView(pet)->Position(), anchor.Pivot().Position()) < 1e-4f;
    }
    // Reads the first unreadable text kept. Later, different texts go under the same key with a
    // number added, starting at 2.
    std::string Unreadable() const {
        return store.GetString(PetsRecord::PETS_INVENTORY_UNREADABLE_KEY);
    }
    // Pets that were readable but could not be placed, stored in the same form as the record.
    std::string Kept() const { return store.GetString(PetsRecord::PETS_INVENTORY_KEPT_KEY); }
    // Checks both the text and that the notice is active, since an inactive label may still hold
    // it.
    bool NoticeShown() const {
        return room->keptNotice->Object().ActiveSelf() &&
               room->keptNotice->Text() == PetsRecord::PETS_KEPT_NOTICE;
    }
};

TEST_F(InventoryWorldTest, ANewPetTakesAFreeSlotInTheMiddleAndItsViewStandsOnThatAnchor) {
    StartAndLoad();
    Create("A");
    Pet* b = Create("B");
    Create("C");
    // Moving B to cell 2 leaves a gap between two occupied slots, which the next pet must fill in
    // preference to a cell.
    ASSERT_TRUE(room->ChangePetSlot(*manager->GetView(b), *room->slots[2]));
    Pet* fresh = Create("C");
    EXPECT_EQ(Actives(), (std::vector<std::string>{"A", "C", "C"}));
    EXPECT_EQ(activePets->petSlot[1].petInstance, fresh);
    EXPECT_TRUE(OnAnchor(fresh, *room->activeSlots[1]));
}

TEST_F(InventoryWorldTest, WithEveryActiveSlotTakenANewPetGoesInactiveToTheLowestFreeCell) {
    StartAndLoad();
    for (int i = 0; i < 5; ++i) {
        Create("A");
    }
    // Five A take three slots and cells 0 and 1. Moving the one in cell 0 to cell 3 leaves cells 0
    // and 2 free, so the test can tell the lowest free cell from the first one after the last pet.
    ASSERT_TRUE(room->ChangePetSlot(*manager->GetView(inventory->slots[0]), *room->slots[3]));
    ASSERT_EQ(Cells(), (std::vector<std::string>{"", "A", "", "A"}));
    Pet* fresh = Create("C");
    EXPECT_EQ(inventory->slots[0], fresh);
    // A pet in a cell is stored, not out in the world: its object is off and it does not follow,
    // though its view stands in the room.
    EXPECT_FALSE(fresh->Object().ActiveSelf());
    EXPECT_FALSE(fresh->IsFollowing());
    EXPECT_TRUE(OnAnchor(fresh, *room->slots[0]));
}

TEST_F(InventoryWorldTest, TheRecordHoldsEverySlotAndCellAndAFreshStartPutsEveryPetBack) {
    StartAndLoad();
    Create("A");
    Pet* c = Create("C");
    Create("B");
    ASSERT_TRUE(room->ChangePetSlot(*manager->GetView(c), *room->slots[1]));
    // Empty texts keep the positions, so the gap in slot 1 and the place in cell 1 both survive a
    // restart.
    const std::string expected = R"({"actives":["A","","B"],"inventory":["","C","",""]})";
    EXPECT_EQ(Record(), expected);

    Restart();
    Step();
    // After the restart the pets are looked up again through the slots; pointers taken before it
    // must not be used.
    EXPECT_EQ(Actives(), (std::vector<std::string>{"A", "", "B"}));
    EXPECT_EQ(Cells(), (std::vector<std::string>{"", "C", "", ""}));
    EXPECT_TRUE(activePets->petSlot[0].petInstance->IsFollowing());
    EXPECT_TRUE(activePets->petSlot[2].petInstance->Object().ActiveSelf());
    EXPECT_FALSE(inventory->slots[1]->Object().ActiveSelf());
    EXPECT_TRUE(OnAnchor(activePets->petSlot[2].petInstance, *room->activeSlots[2]));
    EXPECT_TRUE(OnAnchor(inventory->slots[1], *room->slots[1]));
    EXPECT_EQ(Record(), expected);
}

TEST_F(InventoryWorldTest, ASavedPetInTheSecondSlotComesBackThereNotInTheFirst) {
    // If the loader simply added pets one after another, B would land in slot 0 and A in cell 0.
    StoreRecord(R"({"actives":["","B",""],"inventory":["","","","A"]})");
    StartAndLoad();
    EXPECT_EQ(Actives(), (std::vector<std::string>{"", "B", ""}));
    EXPECT_EQ(Cells(), (std::vector<std::string>{"", "", "", "A"}));
}

TEST_F(InventoryWorldTest, LoadingNeverStoresARecordWithFewerPetsThanItRead) {
    const std::string saved = R"({"actives":["B","","A"],"inventory":["C","","","A"]})";
    StoreRecord(saved);
    Start();
    std::vector<std::string> seen;
    // Subscribed after the start but before the loading frame, so the record is sampled at each
    // pet change during loading. Saving after the first pet alone would show up here as a shorter
    // record.
    activePets->OnPetChange.Add([this, &seen] { seen.push_back(Record()); });
    Step();
    // Without this check the loop below would pass even if no change had been heard.
    ASSERT_FALSE(seen.empty());
    for (const std::string& record : seen) {
        EXPECT_EQ(record, saved) << "a kill here would lose pets";
    }
    EXPECT_EQ(Record(), saved);
    EXPECT_EQ(Actives(), (std::vector<std::string>{"B", "", "A"}));
}

// The name becomes part of the test's name, so it has to be unique and made of plain letters.
struct UnreadableCase {
    const char* name;
    const char* text;
};

class UnreadableRecordTest : public InventoryWorldTest,
                             public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableRecordTest, IsLoggedMeansNoPetsAndIsKeptBeforeTheFirstSave) {
    StoreRecord(GetParam().text);
    StartAndLoad();
    EXPECT_TRUE(manager->petsViewMap.empty());
    EXPECT_TRUE(engine::Log::Contains("cannot be read"));
    // The copy has to exist before the first save, because creating a pet next overwrites the
    // record and the original text would be gone.
    EXPECT_EQ(Unreadable(), GetParam().text);
    EXPECT_TRUE(NoticeShown()) << "the player is told the pets were kept";
    Create("A");
    EXPECT_EQ(Record(), R"({"actives":["A","",""],"inventory":["","","",""]})");
    EXPECT_EQ(Unreadable(), GetParam().text);
}

// The first text is cut off and is not valid JSON; the others are valid but have the wrong shape.
// In the case with a 3 beside "A" the good entry is not loaded either: one bad entry makes the
// whole record unreadable.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableRecordTest,
    ::testing::Values(UnreadableCase{"NotJson", "{\"actives\":[\"A\""},
                      UnreadableCase{"NotAnObject", R"(["A","B"])"},
                      UnreadableCase{"ActivesNotAList", R"({"actives":"A"})"},
                      UnreadableCase{"AKindNotAText", R"({"actives":["A",3],"inventory":[]})"},
                      UnreadableCase{"InventoryAnObject", R"({"actives":[],"inventory":{}})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InventoryWorldTest, ASecondUnreadableRecordKeepsTheFirstCopyToo) {
    StoreRecord("first {");
    StartAndLoad();
    Create("A");
    // Replaces the record that creating A has just saved, so the next start meets a different
    // unreadable text.
    StoreRecord("second {");
    Restart();
    Step();
    // No save happens in between, so this start reads the same text again and must recognise the
    // copy it already has.
    Restart();
    Step();
    EXPECT_EQ(Unreadable(), "first {");
    EXPECT_EQ(store.GetString(std::string(PetsRecord::PETS_INVENTORY_UNREADABLE_KEY) + "2"),
              "second {");
    EXPECT_FALSE(store.HasKey(std::string(PetsRecord::PETS_INVENTORY_UNREADABLE_KEY) + "3"))
        << "the same text is kept once";
}

TEST_F(InventoryWorldTest, SavedKindsTheCatalogueLacksAreKeptAsideOnceAndTold) {
    StoreRecord(R"({"actives":["Ghost","A",""],"inventory":["","","","Gone"]})");
    StartAndLoad();
    EXPECT_EQ(Actives(), (std::vector<std::string>{"", "A", ""}));
    EXPECT_EQ(Record(), R"({"actives":["","A",""],"inventory":["","","",""]})");
    // Places are not kept for pets set aside, so the empty entries are dropped, but the lists stay
    // separate.
    EXPECT_EQ(Kept(), R"({"actives":["Ghost"],"inventory":["Gone"]})");
    EXPECT_TRUE(NoticeShown());
    // Written as a developer would: the same pets in other bytes. Neither a save nor the next
    // start writes the kept pets again.
    const std::string byHand = R"({ "actives": ["Ghost"], "inventory": ["Gone"] })";
    store.SetString(PetsRecord::PETS_INVENTORY_KEPT_KEY, byHand);
    // Slot 0, freed when the unknown kind was set aside, goes to the new pet, and the save this
    // causes must leave the kept text alone.
    Create("C");
    EXPECT_EQ(Record(), R"({"actives":["C","A",""],"inventory":["","","",""]})");
    Restart();
    Step();
    EXPECT_EQ(Actives(), (std::vector<std::string>{"C", "A", ""}));
    EXPECT_EQ(Kept(), byHand);
    // The notice returns at the next start because the kept pets are still waiting.
    EXPECT_TRUE(NoticeShown());
}

TEST_F(InventoryWorldTest, WithoutACatalogueTheSavedPetsWaitUntouched) {
    const std::string saved = R"({"actives":["A","","B"],"inventory":["","C","",""]})";
    StoreRecord(saved);
    // An empty catalogue would make every saved kind look unknown. The load leaves the record as
    // it is instead of moving all of its pets aside.
    extra = [this](engine::World&) { manager->Pets.clear(); };
    StartAndLoad();
    EXPECT_TRUE(manager->petsViewMap.empty());
    EXPECT_TRUE(NoticeShown());
    // With nothing selected this sells nothing, and it must not save either: the empty slots would
    // replace the waiting pets.
    room->SellPets();
    EXPECT_EQ(Record(), saved);
    EXPECT_FALSE(store.HasKey(PetsRecord::PETS_INVENTORY_KEPT_KEY));
    room->Reset();
    EXPECT_EQ(Record(), R"({"actives":["","",""],"inventory":["","","",""]})")
        << "a deliberate reset clears them too";
}

TEST_F(InventoryWorldTest, KeptPetsComeBackOnceTheyCanBePlaced) {
    StoreRecord(R"({"actives":["A","","C"],"inventory":["","C","",""]})");
    extra = [this](engine::World&) {
        // Removes one kind from the catalogue, so both C become pets that cannot be placed.
        std::erase_if(manager->Pets, [](const PetDefinition* d) { return d->name == "C"; });
    };
    StartAndLoad();
    EXPECT_EQ(Actives(), (std::vector<std::string>{"A", "", ""}));
    EXPECT_EQ(Kept(), R"({"actives":["C"],"inventory":["C"]})");
    // Dropping the callback lets the next start run with the full catalogue.
    extra = nullptr;
    Restart();
    Step();
    // In the first free places: where they stood is not kept.
    EXPECT_EQ(Actives(), (std::vector<std::string>{"A", "C", "C"}));
    EXPECT_FALSE(store.HasKey(PetsRecord::PETS_INVENTORY_KEPT_KEY));
    EXPECT_FALSE(room->keptNotice->Object().ActiveSelf());

    // More pets than places: the extra ones wait aside until a sale frees a place.
    StoreRecord(R"({"actives":["A","A","A","B"],"inventory":["C","C","C","C","X","X"]})");
    engine::Log::Clear();
    Restart();
    Step();
    EXPECT_EQ(Kept(), R"({"actives":["B"],"inventory":["X","X"]})");
    EXPECT_EQ(std::count_if(
                  engine::Log::Lines().begin(), engine::Log::Lines().end(),
                  [](const auto& line) { return line.text.find("no place") != std::string::npos; }),
              1)
        << "one line for all of them";
    // Selling the pet in slot 0 frees a place for one of those waiting. B takes it at the next
    // start, and the two X go on waiting.
    room->SelectPet(ViewOf(activePets->petSlot[0].petInstance));
    room->SellPets();
    Restart();
    Step();
    EXPECT_EQ(Actives(), (std::vector<std::string>{"B", "A", "A"}));
    EXPECT_EQ(Kept(), R"({"actives":[],"inventory":["X","X"]})");
    room->Reset();
    EXPECT_FALSE(store.HasKey(PetsRecord::PETS_INVENTORY_KEPT_KEY)) << "a reset drops them too";
    EXPECT_EQ(Record(), R"({"actives":["","",""],"inventory":["","","",""]})");
}

TEST_F(InventoryWorldTest, AMemberGivenTwiceIsToldAndTheWholeTextKept) {
    const std::string saved = R"({"actives":["A"],"inventory":[],"actives":["B","C"]})";
    StoreRecord(saved);
    StartAndLoad();
    // The last list given wins, so B and C load. The A in the first list would vanish at the next
    // save, which is why the whole text is kept.
    EXPECT_EQ(Actives(), (std::vector<std::string>{"B", "C", ""}));
    EXPECT_EQ(Unreadable(), saved);
    EXPECT_TRUE(engine::Log::Contains("twice"));
    EXPECT_TRUE(NoticeShown());
}

// Whatever a readable record holds (known and unknown kinds, more entries than places), the
// record written after loading and the pets kept aside name every pet it named.
TEST_F(InventoryWorldTest, LoadingAnyRecordKeepsEveryPetItNames) {
    // The empty name stands twice to make gaps more frequent. Ghost is not in the catalogue.
    const std::vector<std::string> names = {"", "", "A", "B", "C", "X", "Ghost"};
    // A fixed seed gives the same records in each run, so a failure can be repeated.
    engine::Random random(11);
    // Makes a list of up to the given length and adds its non-empty names to the caller's set.
    // Lengths of 5 and 8 go beyond the three slots and four cells, so overflow is covered too.
    const auto list = [&](int longest, std::multiset<std::string>& named) {
        std::vector<std::string> entries(static_cast<std::size_t>(random.Range(longest + 1)));
        for (std::string& entry : entries) {
            entry = names[static_cast<std::size_t>(random.Range(static_cast<int>(names.size())))];
            if (!entry.empty()) {
                named.insert(entry);
            }
        }
        return entries;
    };
    // Takes the set by value and returns it with the names in the text added, so two calls can be
    // nested to join the record and the kept pets. An empty text is not parsed and adds nothing. A
    // multiset is needed because three A must remain three.
    const auto namedIn = [](const std::string& text, std::multiset<std::string> named) {
        PetsRecord::SavePetData data;
        std::string error;
        EXPECT_TRUE(text.empty() || PetsRecord::SavePetData::Parse(text, data, error)) << error;
        for (const auto* entries : {&data.actives, &data.inventory}) {
            for (const std::string& entry : *entries) {
                if (!entry.empty()) {
                    named.insert(entry);
                }
            }
        }
        return named;
    };
    for (int i = 0; i < 60; ++i) {
        std::multiset<std::string> named;
        PetsRecord::SavePetData data;
        data.actives = list(5, named);
        data.inventory = list(8, named);
        StoreRecord(data.ToJson());
        // Pets set aside in an earlier round would otherwise be loaded or counted along with this
        // round's.
        store.DeleteKey(PetsRecord::PETS_INVENTORY_KEPT_KEY);
        StartAndLoad();
        EXPECT_EQ(namedIn(Kept(), namedIn(Record(), {})), named)
            << data.ToJson() << " became " << Record() << " and " << Kept();
    }
}

TEST_F(InventoryWorldTest, SavedPetsBeyondTheAnchorsFindAFreePlace) {
    StoreRecord(R"({"actives":["A","A","A","B"],"inventory":["C","","","","","A"]})");
    StartAndLoad();
    EXPECT_EQ(Actives(), (std::vector<std::string>{"A", "A", "A"}));
    // The fourth active entry and the sixth cell entry have no place of their own. C keeps cell 0,
    // then B takes cell 1 and the last A takes cell 2.
    EXPECT_EQ(Cells(), (std::vector<std::string>{"C", "B", "A", ""}));
}

TEST_F(InventoryWorldTest, SelectingAnotherKindLeavesOnlyThatViewSelected) {
    StartAndLoad();
    PetSelectable& a = ViewOf(Create("A"));
    PetSelectable& b = ViewOf(Create("B"));
    room->SelectPet(a);
    EXPECT_EQ(sellText->Text(), "SELL FOR 20");
    room->SelectPet(b);
    EXPECT_FALSE(a.IsSelected());
    EXPECT_TRUE(b.IsSelected());
    EXPECT_EQ(room->selectedPets, (std::vector<PetSelectable*>{&b}));
    // Still the price of one pet: the first view has left the selection, otherwise this would show
    // 40.
    EXPECT_EQ(sellText->Text(), "SELL FOR 20");
    room->DeselectPets();
    EXPECT_FALSE(b.IsSelected());
    EXPECT_EQ(sellText->Text(), "SELL");
}

TEST_F(InventoryWorldTest, ThreeEqualPetsMergeIntoOneEvolvedPetInTheFirstFreeSlot) {
    StartAndLoad();
    Create("C");
    Pet* a1 = Create("A");
    Pet* a2 = Create("A");
    // C and two A fill the slots, so the third A lands in a cell.
    Pet* a3 = Create("A");  // in cell 0
    int merges = 0;
    Hub().OnMergePets.Add([&merges] { ++merges; });
    // The pet in the cell is selected first, yet the evolved pet must go to slot 1, the first slot
    // the merge frees, and not to the cell of the first selected.
    room->SelectPet(ViewOf(a3));
    room->SelectPet(ViewOf(a1));
    room->SelectPet(ViewOf(a2));
    EXPECT_EQ(merges, 1);
    EXPECT_TRUE(Pets("A").empty());
    ASSERT_EQ(Pets("B").size(), 1u);
    Pet* b = Pets("B")[0];
    EXPECT_EQ(Actives(), (std::vector<std::string>{"C", "B", ""}));
    EXPECT_TRUE(b->IsFollowing());
    EXPECT_TRUE(room->selectedPets.empty());
    EXPECT_EQ(sellText->Text(), "SELL") << "no \"SELL FOR 0\" with nothing selected";
    EXPECT_EQ(Record(), R"({"actives":["C","B",""],"inventory":["","","",""]})");

    SceneObject& view = *manager->GetView(b);
    // The new view swells to 1.25 times its size by 1 s and is back at normal 0.2 s later; the
    // extra frame makes sure the end has been reached.
    Step(Frames(1.0f));
    EXPECT_NEAR(view.LocalScale().x, 1.25f, 1e-3f);
    Step(Frames(0.2f) + 1);
    EXPECT_NEAR(view.LocalScale().x, 1.0f, 1e-3f);
}

TEST_F(InventoryWorldTest, ThreeOfAKindWithoutEvolutionDeselectAndStay) {
    StartAndLoad();
    std::vector<Pet*> cs = {Create("C"), Create("C"), Create("C")};
    for (Pet* c : cs) {
        // The third selection clears all three instead of leaving a full set selected with nothing
        // to become.
        room->SelectPet(ViewOf(c));
    }
    EXPECT_EQ(Pets("C").size(), 3u);
    EXPECT_TRUE(room->selectedPets.empty());
    EXPECT_FALSE(ViewOf(cs[0]).IsSelected());
}

TEST_F(InventoryWorldTest, AMergeWhoseEvolvedKindCannotBeMadeDestroysNothing) {
    StartAndLoad();
    std::vector<Pet*> xs = {Create("X"), Create("X"), Create("X")};
    const std::string before = Record();
    int merges = 0;
    Hub().OnMergePets.Add([&merges] { ++merges; });
    for (Pet* x : xs) {
        room->SelectPet(ViewOf(x));
    }
    // A removal put off until the end of the frame would show in the checks below.
    Step();
    // The evolved pet has to be possible before any of the three is given up; otherwise the player
    // would lose them for nothing.
    EXPECT_EQ(Pets("X").size(), 3u);
    EXPECT_EQ(merges, 0);
    EXPECT_EQ(Record(), before);
    EXPECT_TRUE(engine::Log::Contains("nothing is merged"));
    EXPECT_TRUE(room->selectedPets.empty());
}

TEST_F(InventoryWorldTest, SellingTwoPaysForBothRemovesThemAndSaves) {
    GlobalVariables::petExperienceOverTime = 0;
    StartAndLoad();
    Pet* a = Create("A");
    Create("B");
    Pet* c = Create("C");
    ASSERT_TRUE(room->ChangePetSlot(*manager->GetView(c), *room->slots[2]));
    room->SelectPet(ViewOf(c));
    // Selecting another kind replaces the selection, so C is dropped from it and is not sold.
    room->SelectPet(ViewOf(a));
    ASSERT_EQ(room->selectedPets.size(), 1u) << "a selection holds one kind";
    // Moving C to cell 2 freed slot 2, so this second A becomes active and the sale empties slots
    // 0 and 2 around B.
    room->SelectPet(ViewOf(Create("A")));
    room->SellPets();
    EXPECT_EQ(wallet->EnergyCoins(), 2 * GlobalVariables::sellPetPrice);
    EXPECT_TRUE(Pets("A").empty());
    EXPECT_EQ(Actives(), (std::vector<std::string>{"", "B", ""}));
    EXPECT_EQ(Cells(), (std::vector<std::string>{"", "", "C", ""}));
    EXPECT_EQ(Record(), R"({"actives":["","B",""],"inventory":["","","C",""]})");
    // Starting again shows that the sale reached the store and not just the running game.
    Restart();
    Step();
    EXPECT_EQ(Actives(), (std::vector<std::string>{"", "B", ""})) << "sold pets stay sold";
}

TEST_F(InventoryWorldTest, ResetRemovesEveryPetAndSaves) {
    // Ghost is not in the catalogue and is set aside on loading, so the reset runs with both
    // placed and kept pets.
    StoreRecord(R"({"actives":["A","Ghost",""],"inventory":["C","","",""]})");
    StartAndLoad();
    room->Reset();
    // Lets the removal of the views finish before the world is searched for any that remain.
    Step();
    EXPECT_TRUE(manager->petsViewMap.empty());
    EXPECT_TRUE(app->GetWorld().FindAll<PetSelectable>().empty());
    EXPECT_EQ(Record(), R"({"actives":["","",""],"inventory":["","","",""]})");
}

TEST_F(InventoryWorldTest, OpeningSwapsEveryControlAndClosingSwapsThemBack) {
    StartAndLoad();
    std::vector<bool> heard;
    Hub().OnInventoryOpened.Add([&heard](bool open) { heard.push_back(open); });
    // The room's camera and the back button follow the open state, while the gameplay controls do
    // the opposite. The sell button stays on in both states outside the tutorial.
    const auto expectOpen = [this](bool open) {
        EXPECT_EQ(room->IsOpen(), open);
        EXPECT_EQ(roomCamera->Object().ActiveSelf(), open);
        EXPECT_EQ(backButton->ActiveSelf(), open);
        EXPECT_EQ(inventoryButton->ActiveSelf(), !open);
        EXPECT_EQ(speedBar->ActiveSelf(), !open);
        EXPECT_EQ(gameplayCamera->ActiveSelf(), !open);
        EXPECT_EQ(input->Object().ActiveSelf(), !open);
        EXPECT_TRUE(room->sellButton->ActiveSelf());
    };
    room->ToggleInventory();
    expectOpen(true);
    room->ToggleInventory();
    expectOpen(false);
    // One event for each toggle, carrying the new state.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(InventoryWorldTest, TheRoomGivesTheTouchInputBackWhenItGoesWhileOpen) {
    StartAndLoad();
    room->ToggleInventory();
    ASSERT_FALSE(input->Object().ActiveSelf());
    // Switching the room off directly bypasses the normal closing. If the input were not given
    // back here, it would stay off with no room left to turn it on.
    room->Object().SetActive(false);
    EXPECT_TRUE(input->Object().ActiveSelf());
}

TEST_F(InventoryWorldTest, DuringTheTutorialsInventoryStepTheLinesPulseUntilAMergeAndNothingSells) {
    StartAndLoad();
    // Set before the room opens, because opening is what hides the sell button and starts the
    // pulse.
    room->inventoryTutorialStep = [] { return true; };
    room->ToggleInventory();
    EXPECT_FALSE(room->sellButton->ActiveSelf());
    Step(Frames(1.0f));
    const engine::Color pulsed = equippedLines->GetColor();
    // Blue has almost gone after 1 s, the far end of the pulse. Half a second later it is rising
    // again.
    EXPECT_NEAR(pulsed.b, 0.015686275f, 1e-3f);
    Step(Frames(0.5f));
    EXPECT_GT(equippedLines->GetColor().b, 0.1f) << "a yoyo goes back";
    Hub().OnMergePets.Raise();
    EXPECT_EQ(equippedLines->GetColor(), engine::Color::White());
    // White has to last: a pulse that was only reset and not stopped would have darkened the blue
    // again by now.
    Step(Frames(1.0f));
    EXPECT_EQ(equippedLines->GetColor(), engine::Color::White());
}

TEST_F(InventoryWorldTest, ALockedSelectionSelectsNothing) {
    StartAndLoad();
    PetSelectable& view = ViewOf(Create("A"));
    // Locked before the call, so selection is refused and neither the view nor the list may
    // change.
    room->selectionLocked = true;
    room->SelectPet(view);
    EXPECT_FALSE(view.IsSelected());
    EXPECT_TRUE(room->selectedPets.empty());
}

}  // namespace
}  // namespace pets_test
