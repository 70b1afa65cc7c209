#include "content/debugmenu/DebugMenuContent.h"

#include <glm/vec2.hpp>

#include "content/debugmenu/DebugMenuTemplates.h"
#include "content/debugmenu/FpsReadout.h"
#include "content/hud/HudTextures.h"
#include "content/look/Look.h"
#include "core/look/OrientedCanvas.h"
#include "debugmenu/pages/DebugGeneric.h"
#include "debugmenu/pages/EasyDebugImplementation.h"
#include "debugmenu/shell/DebugMenu.h"
#include "debugmenu/shell/DebugMenuFactory.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FrameTimeGraph.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKit.h"

namespace content {

namespace {

using engine::SceneObject;
using glm::vec2;

// Dims the game a little under the menu, and catches every press that misses a row, so that
// nothing reaches the runner's joystick beneath while the menu is open.
constexpr engine::Color kBackdrop = palette::Rgb(0x1F, 0x29, 0x37, 0.3f);
constexpr float kPanelMargin = 12.0f;
// Below the HUD's top panel, on the right, left of the sound button (170 wide, 16 from the
// edge) in the income pill's row.
constexpr vec2 kButtonSize{132.0f, 64.0f};
constexpr vec2 kButtonPlace{-198.0f, -176.0f};
// On the left, below the HUD's top panel.
constexpr vec2 kGraphSize{300.0f, 110.0f};
constexpr vec2 kGraphPlace{16.0f, 340.0f};
constexpr float kGraphLabelHeight = 36.0f;
constexpr int kGraphFont = 26;

SceneObject& BuildDebugButton(SceneObject& root, DebugMenu& menu) {
    SceneObject& button =
        engine::Hang(engine::Child(root, "DebugButton"), {1.0f, 1.0f}, kButtonSize, kButtonPlace);
    engine::CaptionedButton<engine::Button>(
        button, palette::kText, HudTextures::RoundedRect(kButtonSize.x, kButtonSize.y, 16.0f),
        "DEBUG", {.size = 26, .color = engine::Color::White()})
        .OnClick()
        .Add(engine::Bind(&menu, &DebugMenu::OpenDebug));
    return button;
}

}  // namespace

DebugMenuObjects DebugMenuContent::Build(engine::World& world, bool developerMode) {
    DebugMenuObjects objects;
    SceneObject& root = world.CreateObject("DebugMenu");
    root.AddBehaviour<engine::Canvas>().SetSortOrder(kSortOrder);
    root.AddBehaviour<look::OrientedCanvas>();
    engine::RectTransform::Of(root);
    objects.root = &root;

    // The factory first: every page builder needs it on creation.
    auto& factory = root.AddBehaviour<DebugMenuFactory>();
    DebugMenuTemplates::Fill(factory);
    objects.factory = &factory;

    SceneObject& container = world.CreateObject("EasyDebugContainer", &root);
    engine::RectTransform::Of(container).Stretch();
    auto& backdrop = container.AddBehaviour<engine::Image>();
    backdrop.SetColor(kBackdrop);
    backdrop.SetRaycastTarget(true);
    SceneObject& pages = world.CreateObject("Pages", &container);
    engine::RectTransform& pagesRect = engine::RectTransform::Of(pages);
    pagesRect.Stretch();
    pagesRect.SetOffsetMin({kPanelMargin, kPanelMargin});
    pagesRect.SetOffsetMax({-kPanelMargin, -kPanelMargin});
    factory.easyDebugPagesContainer = &pages;
    container.SetActive(false);

    auto& menu = root.AddBehaviour<DebugMenu>();
    menu.easyDebugContainer = &container;
    objects.menu = &menu;
    objects.debugButton = &BuildDebugButton(root, menu);
    menu.debugButton = objects.debugButton;

    // Over the menu, so that it can be watched while the menu is open; bottom left, out of the
    // way of the park's portals and the HUD, its rate written over it.
    SceneObject& graph = world.CreateObject("FpsGraph", &root);
    engine::Hang(graph, {0.0f, 0.0f}, kGraphSize, kGraphPlace);
    auto& bars = graph.AddBehaviour<engine::FrameTimeGraph>();
    SceneObject& rate = engine::Hang(engine::Child(graph, "FpsText"), {0.0f, 1.0f},
                                     {kGraphSize.x, kGraphLabelHeight}, {0.0f, kGraphLabelHeight});
    auto& readout = graph.AddBehaviour<FpsReadout>();
    readout.graph = &bars;
    readout.text = &engine::Label(rate, "",
                                  {.size = kGraphFont,
                                   .alignment = engine::TextAlignment::MiddleLeft,
                                   .color = engine::Color::White()});
    graph.SetActive(false);
    objects.fpsGraph = &graph;

    auto& generic = root.AddBehaviour<DebugGeneric>();
    generic.debugMenu = &menu;
    // A player has no menu to turn a stored graph off again: it is a developer's only.
    generic.fpsGraphContainer = developerMode ? &graph : nullptr;
    objects.generic = &generic;

    if (developerMode) {
        world.CreateObject("DebugSamplePages", &root).AddBehaviour<EasyDebugImplementation>();
    }
    return objects;
}

}  // namespace content
