/*
 * Checks the menu around the items: the order and numbering of its pages, paging and closing
 * through the header controls, and page records read and applied as a whole. Pages come from three
 * places, namely a builder run with the scene, the generic page and the test itself, and the
 * expected titles and indexes rest on that order. The index of the page on show is kept in the
 * store, which survives a second Start. That lets a test play a restart or plant an index of its
 * own.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debugmenu/items/DebugFloat.h"
#include "debugmenu/items/DebugInt.h"
#include "debugmenu/pages/DebugGeneric.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/debugmenu/DebugMenuFixture.h"

namespace debugtest {
namespace {

using ::testing::ElementsAre;

class DebugMenuTest : public DebugMenuFixture {
protected:
    // The menu with a page built on creation (as the tuning page is) and the generic page's
    // two, then three pages of the test's own.
    void StartWithPages() {
        // "Early" is made while the scene is being built, ahead of the generic page's two, which
        // exist once Start has stepped its frames. The builder belongs to the scene and runs again
        // on a reload; A, B and C do not.
        Start(BuildOnCreation(
            [](DebugMenuFactory& factory) { factory.CreateDebugCategory("Early", true); }));
        NewPage("A");
        NewPage("B");
        NewPage("C");
    }
    // Gives a readable text when no single page is on show, so a failed check prints it instead of
    // following a null pointer.
    std::string Shown() const {
        EasyDebugPage* page = ShownPage();
        return page != nullptr ? page->PageDescription() : "(none or several)";
    }
};

TEST_F(DebugMenuTest, EveryPageIsShownAndNumberedWhateverItsCreationOrder) {
    StartWithPages();
    EXPECT_THAT(PageTitles(),
                ElementsAre("Early", "Camera Settings", "Generic Settings", "A", "B", "C"));
    const std::vector<EasyDebugPage*> pages = Menu().Pages();
    // Labels count from 1 while indexes count from 0. The 6 is one early page, two generic ones
    // and three of the test's own.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i]->pageNumberLabel->GetText(), std::to_string(i + 1) + "/6");
    }
    // The generic page copies every one of them too.
    EXPECT_EQ(menu.generic->Pages(), pages);
}

TEST_F(DebugMenuTest, OnePageReadsOneOfOneUntilASecondComes) {
    Start();
    // Past the generic page's two: a page count of its own would show 3/3 and then 3/4.
    EasyDebugPage& first = NewPage("First");
    EXPECT_EQ(first.pageNumberLabel->GetText(), "3/3");
    EasyDebugPage& second = NewPage("Second");
    // A new page has to refresh the labels of those already there: "First" goes from 3/3 to 3/4
    // without being touched.
    EXPECT_EQ(first.pageNumberLabel->GetText(), "3/4");
    EXPECT_EQ(second.pageNumberLabel->GetText(), "4/4");
}

TEST_F(DebugMenuTest, PagingWrapsAroundAndIsRemembered) {
    StartWithPages();
    EXPECT_FALSE(store.HasKey(DebugMenu::EASY_DEBUG_PAGE_PREF_KEY));
    Menu().OpenDebug();
    app->Step();
    EXPECT_TRUE(Menu().Open());
    EXPECT_EQ(Menu().DebugTime(), 0.0f);
    EXPECT_EQ(Shown(), "Early");

    // The six pages have indexes 0 to 5, so Prev from 0 wraps to 5 and Next from 5 back to 0. The
    // page is looked up again before each click because the header clicked belongs to the page on
    // show.
    ClickHeader(*ShownPage(), "Prev");
    EXPECT_EQ(Shown(), "C");
    EXPECT_EQ(store.GetInt(DebugMenu::EASY_DEBUG_PAGE_PREF_KEY), 5);
    ClickHeader(*ShownPage(), "Next");
    EXPECT_EQ(Shown(), "Early");
    EXPECT_EQ(store.GetInt(DebugMenu::EASY_DEBUG_PAGE_PREF_KEY), 0);
    ClickHeader(*ShownPage(), "Next");
    ClickHeader(*ShownPage(), "Next");
    EXPECT_EQ(Shown(), "Generic Settings");

    ClickHeader(*ShownPage(), "Close");
    EXPECT_FALSE(Menu().Open());
    EXPECT_EQ(Menu().DebugTime(), 1.0f);
    EXPECT_FALSE(menu.menu->easyDebugContainer->ActiveSelf());

    // A restart opens on the same page.
    StartWithPages();
    // The stored index is 2. It means "Generic Settings" again because the pages are rebuilt in
    // the same order; the store keeps a position, not a title.
    Menu().OpenDebug();
    app->Step();
    EXPECT_EQ(Shown(), "Generic Settings");
}

TEST_F(DebugMenuTest, AStoredPageBeyondThePagesOpensTheFirstPage) {
    store.SetInt(DebugMenu::EASY_DEBUG_PAGE_PREF_KEY, 9);
    StartWithPages();
    Menu().OpenDebug();
    app->Step();
    EXPECT_EQ(Shown(), "Early");
    EXPECT_EQ(Menu().CurrentPageIndex(), 0);
    // Shows that the index itself was put back to 0 and not just the view: Next leads to page 1,
    // as it would from the first page.
    ClickHeader(*ShownPage(), "Next");
    EXPECT_EQ(Shown(), "Camera Settings");
}

TEST_F(DebugMenuTest, APageMadeWhileOpenChangesNeitherTheShownPageNorItsControls) {
    StartWithPages();
    Menu().OpenDebug();
    app->Step();
    ClickHeader(*ShownPage(), "Next");
    NewPage("Late");
    EXPECT_EQ(Shown(), "Camera Settings");
    int opened = 0;
    int closed = 0;
    // Added once the menu is already open, so the opening is not counted and the single Close must
    // give closed 1 and opened 0. The counters are captured by reference and have to outlive the
    // menu's calls.
    Menu().OnDebugMenuOpened.Add([&](bool open) { (open ? opened : closed)++; });
    // One subscription each: a single click moves by a single page and closes once.
    ClickHeader(*ShownPage(), "Next");
    EXPECT_EQ(Shown(), "Generic Settings");
    ClickHeader(*ShownPage(), "Close");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(menu.debugButton->ActiveSelf());
}

TEST_F(DebugMenuTest, AReloadedSceneHasAFreshMenuWithItsOwnPages) {
    StartWithPages();
    Menu().OpenDebug();
    app->Step();
    engine::World& world = app->GetWorld();
    world.LoadScene("DebugMenuScene");
    // The load asked for above is not done on the spot. These frames let it happen, run the
    // scene's builder again, which refills the fixture's menu, and bring the generic page's two
    // back.
    app->Step(3);
    ASSERT_EQ(world.CurrentSceneName(), "DebugMenuScene");
    EXPECT_EQ(DebugMenu::Instance.Get(), menu.menu);
    EXPECT_EQ(DebugMenuFactory::Instance.Get(), menu.factory);
    // A, B and C are gone because the test made them, not the scene. Pages left over from the old
    // menu would show up here.
    EXPECT_THAT(PageTitles(), ElementsAre("Early", "Camera Settings", "Generic Settings"));
    EXPECT_EQ(menu.generic->Pages(), Menu().Pages());
    Menu().OpenDebug();
    app->Step();
    ClickHeader(*ShownPage(), "Next");
    EXPECT_EQ(Shown(), "Camera Settings");
}

TEST_F(DebugMenuTest, ThePlayersMenuHasNoButton) {
    Start();
    EXPECT_FALSE(menu.debugButton->ActiveSelf());
    EXPECT_FALSE(Menu().Open());
}

TEST_F(DebugMenuTest, PageRecordsApplyByPositionAndOneThatDoesNotFitChangesNothing) {
    Start();
    EasyDebugPage& page = NewPage();
    std::vector<DebugFloat*> floats;
    for (const char* name : {"f1", "f2", "f3"}) {
        floats.push_back(
            &Factory().CreateDebugInput(page, name, {}, nullptr, "", 1, 0, 100, 5, kNone));
    }
    DebugPageData empty;
    EXPECT_TRUE(page.SetPageData(empty));
    EXPECT_EQ(floats[0]->CurrentValue(), 5.0f);

    DebugPageData one;
    // Entries go to the items in order of creation. One entry sets f1, and f2 and f3 keep their
    // default of 5.
    one.debugInputData = {{42.0f}};
    EXPECT_TRUE(page.SetPageData(one));
    EXPECT_EQ(floats[0]->CurrentValue(), 42.0f);
    EXPECT_EQ(floats[1]->CurrentValue(), 5.0f);

    DebugPageData surplus;
    // Four entries for three rows are refused before anything is written. Had the fitting ones
    // been applied first, f1 would now read 1 and not 42.
    surplus.debugInputData = {{1.0f}, {2.0f}, {3.0f}, {4.0f}};
    EXPECT_EQ(page.PageDataProblem(surplus), "4 debugInputData entries for 3 items");
    EXPECT_FALSE(page.SetPageData(surplus));
    EXPECT_EQ(floats[0]->CurrentValue(), 42.0f);
    EXPECT_EQ(floats[2]->CurrentValue(), 5.0f);
    // A surplus of a kind applied after the floats stops the floats too.
    surplus.debugInputData = {{1.0f}};
    // The float entry fits this time, but the page has no switch for the bool. The whole record
    // must be checked before the first value is applied, or f1 would change to 1.
    surplus.debugBoolData = {{true}};
    EXPECT_EQ(page.PageDataProblem(surplus), "1 debugBoolData entries for 0 items");
    EXPECT_FALSE(page.SetPageData(surplus));
    EXPECT_EQ(floats[0]->CurrentValue(), 42.0f);

    page.ResetAllPageValues();
    EXPECT_EQ(floats[0]->CurrentValue(), 5.0f);
    EXPECT_EQ(page.GetPageData().debugInputData.size(), 3u);
}

TEST_F(DebugMenuTest, ABackgroundOfNoColourBecomesWhite) {
    Start();
    EasyDebugPage& page = NewPage();
    EXPECT_EQ(Factory()
                  .CreateDebugInput(page, "white", {}, nullptr, "", 1, 0, 1, 0, kNone)
                  .backgroundImage->GetColor(),
              engine::Color::White());
    // Black at half opacity is a colour of its own, though partly see-through, and must come back
    // unchanged. White replaces the clear colour that stands for none.
    const engine::Color halfBlack{0.0f, 0.0f, 0.0f, 0.5f};
    EXPECT_EQ(Factory()
                  .CreateDebugInputInt(page, "dark", {}, nullptr, "", 1, 0, 1, 0, halfBlack)
                  .backgroundImage->GetColor(),
              halfBlack);
}

}  // namespace
}  // namespace debugtest
