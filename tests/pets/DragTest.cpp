/*
 * Plays taps and drags on pet views in the inventory room and checks where the pets end up, what
 * is selected and what is saved. The drag tests usually open the room, create pets that fill the
 * active slots in order, and turn view or anchor positions into screen points for the pointer. A
 * drop either moves the pet and updates the record or sends the view back to its old anchor. The
 * last tests turn to the screen grids, checking the cell size arithmetic alone and then through
 * real layouts.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "pets/PetsInventoryUI.h"
#include "tests/pets/PetsFixture.h"

namespace pets_test {
namespace {

class DragTest : public PetsFixture {
protected:
    // Pointer tests need the room open, since taps and drags have no effect on the views while it
    // is closed.
    void StartOpen() {
        GlobalVariables::petExperienceOverTime = 0;
        Start();
        Step();
        OpenRoom();
    }
    glm::vec3 ViewPosition(const Pet* pet) const { return manager->GetView(pet)->Position(); }
    // Measures against the anchor's pivot, where views stand, with a small tolerance for rounding.
    // The pet must have a view, as the result of the lookup is used unchecked.
    bool OnAnchor(const Pet* pet, const PetWorldSlot& anchor) const {
        return glm::distance(ViewPosition(pet), anchor.Pivot().Position()) < 1e-4f;
    }

    // Both stay null until the grid test's setup callback fills them.
    engine::GridLayout* grid = nullptr;
    engine::GridLayout* row = nullptr;
};

TEST_F(DragTest, AGridPetDroppedOnAFreeActiveAnchorMovesThereStartsFollowingAndIsSaved) {
    StartOpen();
    // Two A and one B fill the three active slots, so C goes to cell 0. Moving the middle A to
    // cell 3 then frees slot 1 for the drop.
    for (int i = 0; i < 2; ++i) {
        Create("A");
    }
    Create("B");
    Pet* stored = Create("C");
    ASSERT_EQ(inventory->slots[0], stored);
    Pet* leaving = activePets->petSlot[1].petInstance;
    ASSERT_TRUE(room->ChangePetSlot(*manager->GetView(leaving), *room->slots[3]));
    // The anchor is handed the view of a pet that now belongs to cell 3. The drop below must still
    // succeed, so a leftover view does not make a place taken; the slot's own pet decides.
    room->activeSlots[1]->AddPet(*manager->GetView(leaving));

    DragTo(stored, *room->activeSlots[1]);
    EXPECT_EQ(activePets->petSlot[1].petInstance, stored);
    EXPECT_TRUE(stored->Object().ActiveSelf());
    EXPECT_TRUE(stored->IsFollowing());
    EXPECT_TRUE(OnAnchor(stored, *room->activeSlots[1]));
    EXPECT_EQ(Record(), R"({"actives":["A","C","B"],"inventory":["","","","A"]})");
    // Later frames must not pull the view back to cell 0, where the pet came from.
    Step(10);
    EXPECT_TRUE(OnAnchor(stored, *room->activeSlots[1])) << "the view stays on its new anchor";
    EXPECT_FALSE(drag->IsDragging());
}

TEST_F(DragTest, APetDroppedOnAnOccupiedAnchorGoesBackAndNothingChanges) {
    StartOpen();
    Pet* a = Create("A");
    Create("B");
    // Comparing the whole record shows that a refused drop alters no slot or cell, and not just
    // the two involved.
    const std::string before = Record();
    DragTo(a, *room->activeSlots[1]);
    EXPECT_TRUE(OnAnchor(a, *room->activeSlots[0]));
    EXPECT_EQ(Actives(), (std::vector<std::string>{"A", "B", ""}));
    EXPECT_EQ(Record(), before);
    EXPECT_FALSE(ViewOf(a).IsSelected()) << "a drag is not a tap";
    // It says why, for a moment.
    EXPECT_TRUE(infoText->Object().ActiveSelf());
    EXPECT_EQ(infoText->Text(), PetsInventoryWorld::PLACE_TAKEN);
    // One frame past the display time, so the message must be gone.
    Step(Frames(PetsInventoryWorld::kTakenSeconds) + 1);
    EXPECT_FALSE(infoText->Object().ActiveSelf());
    // A tap on a pet on its own anchor is no refused drop.
    TapView(a);
    EXPECT_NE(infoText->Text(), PetsInventoryWorld::PLACE_TAKEN);
}

TEST_F(DragTest, APetDroppedOutsideEveryAnchorGoesBack) {
    StartOpen();
    Pet* a = Create("A");
    PointerDown(ScreenOfView(a));
    const glm::vec2 away = ScreenOf(kRoom + glm::vec3(0.0f, 0.0f, 12.0f));
    PointerMove(away);
    // Gives the view time to follow the pointer, so that its return on release is a visible move
    // and not a view that never left.
    Step(20);
    EXPECT_GT(glm::distance(ViewPosition(a), room->activeSlots[0]->Pivot().Position()), 1.0f)
        << "the view follows the finger over the floor";
    PointerUp(away);
    EXPECT_TRUE(OnAnchor(a, *room->activeSlots[0]));
}

// Distance between press and release in pixels, and whether that still counts as a tap.
struct TapCase {
    float moved;
    bool selects;
};

class DragTapTest : public DragTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(DragTapTest, APressAndReleaseOnAViewSelectsOnlyWhenThePointerStayedWithinFiftyPixels) {
    StartOpen();
    Pet* a = Create("A");
    const glm::vec2 at = ScreenOfView(a);
    PointerDown(at);
    // The release point alone carries the movement. 49 pixels still selects and 50 does not, so
    // the limit itself already counts as a drag.
    PointerUp(at + glm::vec2(GetParam().moved, 0.0f));
    EXPECT_EQ(ViewOf(a).IsSelected(), GetParam().selects);
    // Holds in the dragged cases too: releasing 80 pixels away is not near enough to another
    // anchor to move the pet.
    EXPECT_TRUE(OnAnchor(a, *room->activeSlots[0]));
    EXPECT_EQ(sellText->Text(), GetParam().selects ? "SELL FOR 20" : "SELL");
    // A selected pet is named with what it pays (A: 1 x the pets' income of 2).
    EXPECT_EQ(infoText->Object().ActiveSelf(), GetParam().selects);
    if (GetParam().selects) {
        EXPECT_EQ(infoText->Text(),
                  "A  +" + std::to_string(GlobalVariables::petExperienceOverTime) + "/sec");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DragTapTest,
                         ::testing::Values(TapCase{0.0f, true}, TapCase{49.0f, true},
                                           TapCase{50.0f, false}, TapCase{80.0f, false}));

TEST_F(DragTest, TappingASelectedViewAgainKeepsItSelectedAndTappingNothingClearsTheSelection) {
    StartOpen();
    Pet* a = Create("A");
    TapView(a);
    // A second tap must neither toggle the selection off nor list the same view twice, which would
    // count it double in a sale or a merge.
    TapView(a);
    EXPECT_TRUE(ViewOf(a).IsSelected());
    EXPECT_EQ(room->selectedPets.size(), 1u);
    Tap(ScreenOf(kRoom + glm::vec3(0.0f, 0.0f, 12.0f)));
    EXPECT_FALSE(ViewOf(a).IsSelected());
    EXPECT_EQ(sellText->Text(), "SELL");
}

TEST_F(DragTest, TappingThreeEqualViewsMergesThem) {
    StartOpen();
    std::vector<Pet*> as = {Create("A"), Create("A"), Create("A")};
    // The third tap completes the merge and removes all three pets, so these pointers must not be
    // used after the loop.
    for (Pet* a : as) {
        TapView(a);
    }
    EXPECT_EQ(Actives(), (std::vector<std::string>{"B", "", ""}));
    EXPECT_EQ(sellText->Text(), "SELL") << "nothing left selected to sell";
    EXPECT_FALSE(infoText->Object().ActiveSelf());
}

TEST_F(DragTest, TheSellButtonSellsTheSelectionOnceAndScrollsItsTexture) {
    StartOpen();
    Pet* a1 = Create("A");
    Pet* a2 = Create("A");
    TapView(a1);
    TapView(a2);
    int clicks = 0;
    sellButton->OnClick.Add([&clicks] { ++clicks; });
    const glm::vec2 button = ScreenOf(room->sellButton->Position());
    // The sale happens on the press. The release that follows must not sell or click again, which
    // is why the click count is checked twice.
    PointerDown(button);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(wallet->EnergyCoins(), 2 * GlobalVariables::sellPetPrice);
    EXPECT_TRUE(manager->petsViewMap.empty());
    PointerUp(button);
    EXPECT_EQ(sellText->Text(), "SELL");
    EXPECT_EQ(clicks, 1);
    // The texture offset reaches 0.5 about 0.2 s after the press and is back at 0 after another
    // 0.2 s.
    Step(Frames(0.2f) - 2);
    EXPECT_NEAR(sellRenderer->SharedMaterial()->TextureOffset().x, 0.5f, 1e-3f);
    Step(Frames(0.2f));
    EXPECT_NEAR(sellRenderer->SharedMaterial()->TextureOffset().x, 0.0f, 1e-3f);
}

TEST_F(DragTest, ADragUnderWayWhenTheRoomClosesEndsWithTheViewBackOnItsAnchor) {
    StartOpen();
    Pet* a = Create("A");
    PointerDown(ScreenOfView(a));
    PointerMove(ScreenOf(kRoom + glm::vec3(0.0f, 0.0f, 12.0f)));
    Step(10);
    ASSERT_TRUE(drag->IsDragging());
    // Closing in the middle of a drag has to end it, or the view would be left hanging over the
    // floor.
    room->ToggleInventory();
    Step();
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_TRUE(OnAnchor(a, *room->activeSlots[0]));
    // The release, and the next opening, find nothing left of the drag.
    Input::FeedPointerUp(Input::kMousePointerId, glm::vec2(Input::PointerPosition()));
    Step();
    OpenRoom();
    Step(10);
    EXPECT_TRUE(OnAnchor(a, *room->activeSlots[0]));
    EXPECT_EQ(Actives(), (std::vector<std::string>{"A", "", ""}));
}

TEST_F(DragTest, ADragWhosePetIsRemovedEndsAndTheReleaseOnlyClearsTheSelection) {
    StartOpen();
    Pet* a = Create("A");
    Pet* b = Create("B");
    // With B selected and A under the pointer, the reset removes both a selected pet and a dragged
    // one.
    TapView(b);
    PointerDown(ScreenOfView(a));
    ASSERT_TRUE(drag->IsDragging());
    room->Reset();
    Step();
    EXPECT_FALSE(drag->IsDragging());
    // Released over an anchor on purpose: a drag that was still alive would try to put a removed
    // pet there, and the record would show it.
    PointerUp(ScreenOf(room->activeSlots[2]->Object().Position()));
    EXPECT_TRUE(manager->petsViewMap.empty());
    EXPECT_EQ(Record(), R"({"actives":["","",""],"inventory":["","","",""]})");
}

TEST_F(DragTest, WhileTheRoomIsClosedThePointerDoesNothingThere) {
    GlobalVariables::petExperienceOverTime = 0;
    // Starts without opening the room, unlike the other drag tests.
    Start();
    Step();
    Pet* a = Create("A");
    Create("B");
    // Where the view would be under the room's camera.
    Tap(ScreenOfView(a));
    EXPECT_FALSE(ViewOf(a).IsSelected());
    // Slot 2 is free, so this drop would be accepted in an open room; the closed room is the only
    // reason it fails.
    DragTo(a, *room->activeSlots[2]);
    EXPECT_EQ(Actives(), (std::vector<std::string>{"A", "B", ""}));
}

// The rectangle, the grid's counts and padding, and the cell size expected from them.
struct CellCase {
    glm::vec2 size;
    int columns;
    int rows;
    int padding;
    glm::vec2 cell;
};

class CellSizeTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellSizeTest, CellsPaddingAndSpacingFillTheRectangle) {
    const CellCase& c = GetParam();
    // Padding lies on both edges and between cells, so n cells share the length less n + 1
    // paddings: (425 - 5 x 5) / 4 = 100. Two cells in 8 units would get (8 - 15) / 2, which is
    // negative, so the result is 0. A count of zero gives 0 as well instead of a division by zero.
    const glm::vec2 cell =
        Zipwell::Scripts::PetsInventoryUI::CellSize(c.size, c.columns, c.rows, c.padding);
    EXPECT_NEAR(cell.x, c.cell.x, 1e-4f);
    EXPECT_NEAR(cell.y, c.cell.y, 1e-4f);
    // A cell of 0 is skipped, because there the paddings alone exceed the rectangle and the sum
    // cannot match.
    if (cell.x > 0.0f) {
        EXPECT_NEAR(c.columns * cell.x + (c.columns + 1) * c.padding, c.size.x, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CellSizeTest,
                         ::testing::Values(CellCase{{425.0f, 320.0f}, 4, 3, 5, {100.0f, 100.0f}},
                                           CellCase{{320.0f, 110.0f}, 3, 1, 5, {100.0f, 100.0f}},
                                           CellCase{{100.0f, 100.0f}, 1, 1, 0, {100.0f, 100.0f}},
                                           CellCase{{210.0f, 210.0f}, 2, 2, 10, {90.0f, 90.0f}},
                                           CellCase{{8.0f, 8.0f}, 2, 2, 5, {0.0f, 0.0f}},
                                           CellCase{{100.0f, 100.0f}, 0, 1, 5, {0.0f, 0.0f}}));

TEST_F(DragTest, TheScreenGridsGetCellsThatFitTheirRectangles) {
    // Set before the start so that the grids are in the world when the game begins and the
    // component can size them.
    extra = [this](engine::World& world) {
        SceneObject& screen = world.CreateObject("Grids");
        SceneObject& gridObject = world.CreateObject("InventoryGrid", &screen);
        // Two columns with three paddings of 5 leave (215 - 15) / 2 = 100 for each cell; the row
        // below gets (320 - 20) / 3 = 100.
        engine::RectTransform::Of(gridObject).SetSizeDelta(glm::vec2(215.0f, 215.0f));
        grid = &gridObject.AddBehaviour<engine::GridLayout>();
        SceneObject& rowObject = world.CreateObject("ActiveRow", &screen);
        engine::RectTransform::Of(rowObject).SetSizeDelta(glm::vec2(320.0f, 110.0f));
        row = &rowObject.AddBehaviour<engine::GridLayout>();
        auto& ui = screen.AddBehaviour<Zipwell::Scripts::PetsInventoryUI>();
        ui.activePets = activePets;
        ui.petsInventory = inventory;
        ui.inventoryGridLayout = grid;
        ui.activePetsGridLayout = row;
    };
    Start();
    Step();
    EXPECT_EQ(grid->CellSize(), glm::vec2(100.0f, 100.0f));
    EXPECT_EQ(row->CellSize(), glm::vec2(100.0f, 100.0f));
    EXPECT_EQ(grid->FixedColumns(), 2);
    EXPECT_EQ(grid->GetPadding().left, 5);
    EXPECT_EQ(grid->Spacing(), glm::vec2(5.0f));
}

}  // namespace
}  // namespace pets_test
