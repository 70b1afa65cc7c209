// The HUD's layout as rules, in the three screen sizes the game is played in, in the park and in
// the inventory room, with the tutorial's longest message up and the developer's corner keys
// there, the frame-time graph too: no two of its pieces lie on one another, and every label of
// the HUD is on the screen. A world label whose middle the HUD covers is drawn faint, and the
// tap-to-start hint gives way to the joystick.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/camera/SimpleFollowCamera.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/TextLabel3D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGraphic.h"
#include "pets/PetsInventoryWorld.h"
#include "tests/content/GameplaySceneFixture.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace {

using Zipwell::Scripts::TutorialManager;

// What stands on its own on the screen; the parts inside each are its own business.
const char* const kPieces[] = {"TopPanel",      "IncomePill",      "SoundButton",
                               "DebugButton",   "InventoryButton", "BackToWorldButton",
                               "TutorialPopup", "TapToStart"};

// The name travels with the rectangle so that a failed overlap check can say which two pieces met.
struct Piece {
    std::string name;
    engine::ScreenRect rect;
};

// The comparisons are strict, so pieces that only share an edge do not overlap: with x from 0 to
// 100 and from 100 to 200, 100 < 100 fails and the answer is false. Both axes have to cross before
// two rectangles count as overlapping.
bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class HudLayoutTest : public scenetest::GameplaySceneFixture {
protected:
    // Collects the active pieces in the order of kPieces; an object switched off, itself or
    // through a parent, is left out, and a name nobody carries adds nothing. The rectangles are
    // copies of this moment's layout, so call it again after a resize or a change of room.
    std::vector<Piece> Shown() const {
        std::vector<Piece> shown;
        for (const char* name : kPieces) {
            for (engine::SceneObject* object : app->GetWorld().Objects()) {
                if (object->Name() == name && object->ActiveInHierarchy()) {
                    shown.push_back({name, engine::RectTransform::Of(*object).Rect()});
                }
            }
        }
        return shown;
    }
};

TEST_F(HudLayoutTest, NoTwoPiecesOverlapAndEveryLabelIsOnTheScreen) {
    developerMode = true;
    store.SetInt("TutorialHasSeen", 1);
    StartFurnished();
    TutorialManager* tutorial = TutorialManager::Current();
    ASSERT_NE(tutorial, nullptr);
    // The message is put up directly on the popup, so the tutorial need not be played up to the
    // step that shows it.
    tutorial->tutorialPopup->ShowText(
        "Now you have 3 pets, if you have 3 equals you can merge them and make it more powerful.");
    // The developer's frame-time graph, switched on.
    engine::SceneObject* graph = app->GetWorld().FindObject("FpsGraph", true);
    ASSERT_NE(graph, nullptr);
    graph->SetActive(true);
    Step(40);
    // The park has to come first: the button is tapped once, on entering the second round, and
    // nothing taps the way back. That tap happens at 540x960, the size the park round ended on.
    for (const bool inRoom : {false, true}) {
        if (inRoom) {
            ASSERT_TRUE(TapNamed("InventoryButton"));
        }
        for (const glm::ivec2 size :
             {glm::ivec2(720, 1280), glm::ivec2(1280, 720), glm::ivec2(540, 960)}) {
            SCOPED_TRACE(std::string(inRoom ? "room " : "park ") + std::to_string(size.x) + "x" +
                         std::to_string(size.y));
            engine::Screen::SetSize(size.x, size.y);
            // The frames after the resize let the layout and the camera settle on the new size
            // before any rectangle is read.
            Step(2);
            const std::vector<Piece> shown = Shown();
            // Without this floor a short or empty list would let the pair loop below pass with
            // hardly anything compared.
            ASSERT_GE(shown.size(), 5u) << "panel, pill, sound, debug, corner button, message";
            for (std::size_t i = 0; i < shown.size(); ++i) {
                // Starting at i + 1 takes each pair once and never sets a piece against itself,
                // which would always overlap.
                for (std::size_t j = i + 1; j < shown.size(); ++j) {
                    EXPECT_FALSE(Overlap(shown[i].rect, shown[j].rect))
                        << shown[i].name << " and " << shown[j].name;
                }
            }
            {
                // A world label the HUD covers reads faint, in the park and in the room.
                const engine::Camera& camera = inRoom ? *app->GetWorld()
                                                             .FindObject("InventoryCamera")
                                                             ->GetBehaviour<engine::Camera>()
                                                      : *scene.camera->Camera();
                int covered = 0;
                for (const engine::TextLabel3D* label :
                     app->GetWorld().FindAll<engine::TextLabel3D>()) {
                    // Only the point at the label's position is projected, so a label with just an
                    // edge under a piece need not be faint. A depth of zero or less means the
                    // point is not in front of the camera, and its x and y say nothing about the
                    // screen.
                    const glm::vec3 at = camera.WorldToScreenPoint(label->Object().Position());
                    if (at.z <= 0.0f || label->Text().empty()) {
                        continue;
                    }
                    const bool under = std::any_of(
                        shown.begin(), shown.end(),
                        [&at](const Piece& piece) { return piece.rect.Contains(glm::vec2(at)); });
                    covered += under ? 1 : 0;
                    if (under) {
                        EXPECT_LT(label->GetColor().a, 0.5f) << label->Text() << " under the HUD";
                    }
                }
                // In the park at least one label must have been covered, otherwise the faintness
                // check above never ran. The room may have none.
                EXPECT_TRUE(inRoom || covered > 0)
                    << "the park's titles stand behind the top panel's row";
            }
            if (inRoom) {
                // The room's title and every cell show, none under the top panel.
                const engine::Camera* camera =
                    app->GetWorld().FindObject("InventoryCamera")->GetBehaviour<engine::Camera>();
                const engine::ScreenRect panel =
                    engine::RectTransform::Of(*app->GetWorld().FindObject("TopPanel")).Rect();
                for (engine::SceneObject* object : app->GetWorld().Objects()) {
                    // Searching backwards from index 0 can only match at the very start, so this
                    // is a prefix test: "Cell 4" gives 0 and is kept, a name with "Cell " further
                    // in is skipped.
                    if (object->Name() != "MY PETS" && object->Name().rfind("Cell ", 0) != 0) {
                        continue;
                    }
                    const glm::vec2 at(camera->WorldToScreenPoint(object->Position()));
                    EXPECT_TRUE(at.x > 0.0f && at.x < static_cast<float>(size.x) && at.y > 0.0f &&
                                at.y < static_cast<float>(size.y))
                        << object->Name() << " off the screen";
                    EXPECT_FALSE(panel.Contains(at)) << object->Name() << " under the top panel";
                }
            }
            // This goes through the texts inside the pieces too, which the pair check leaves
            // alone. Empty or zero-width texts are passed over, as they have nothing to show.
            for (const engine::Text* text : app->GetWorld().FindAll<engine::Text>()) {
                const engine::ScreenRect rect = text->PixelRect();
                if (text->GetText().empty() || rect.Width() <= 0.0f) {
                    continue;
                }
                // A label flush with the border passes, so a right edge of exactly 720 is fine on
                // a 720 wide screen. These are EXPECTs, so one run reports every label that sticks
                // out.
                EXPECT_GE(rect.min.x, 0.0f) << text->GetText();
                EXPECT_GE(rect.min.y, 0.0f) << text->GetText();
                EXPECT_LE(rect.max.x, static_cast<float>(size.x)) << text->GetText();
                EXPECT_LE(rect.max.y, static_cast<float>(size.y)) << text->GetText();
            }
        }
    }
    // The screen size is static and outlives the scene; without this the next test would begin at
    // 540x960.
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

TEST_F(HudLayoutTest, TapToStartHintGivesWayToTheJoystickUnderTheThumb) {
    Start();
    engine::SceneObject* hint = app->GetWorld().FindObject("TapToStart");
    ASSERT_NE(hint, nullptr);
    // Looks at the colour each graphic is drawn with and wants all of them below half alpha. The
    // empty check matters because all_of is true for an empty range, which would make a hint
    // without graphics count as faint.
    const auto faint = [hint] {
        std::vector<engine::UiGraphic*> graphics;
        hint->GetBehavioursInChildren<engine::UiGraphic>(graphics);
        return !graphics.empty() && std::all_of(graphics.begin(), graphics.end(),
                                                [](auto* g) { return g->DrawColor().a < 0.5f; });
    };
    Step(5);
    EXPECT_FALSE(faint()) << "before the first touch";
    // The run is only a means to keep the joystick under the thumb; it stops as soon as the hint
    // turns faint. The short limit of 0.5 ends it well before the hint is due to vanish, so the
    // next check still finds it active.
    ASSERT_TRUE(RunToward(
        Player().Position() + glm::vec3(0.0f, 0.0f, 2.0f), [&] { return faint(); }, 0.5f))
        << "faint while the joystick shows";
    EXPECT_TRUE(hint->ActiveSelf()) << "it still goes only two seconds after the first drag";
    Release();
    Step(2);
    // Either end is accepted: the hint has gone for good by now, or it is still there and must be
    // back to full strength.
    EXPECT_TRUE(!hint->ActiveInHierarchy() || !faint()) << "back once the thumb lifts";
}

}  // namespace
