/*
 * Builds debug pages and the items on them from the designer's templates and returns references
 * the caller can go on configuring. A new page gets its own container, is initialised, hidden,
 * recorded and only then announced to listeners. Value items pass through Create, which runs their
 * set-up before registering them with the page; cameras register themselves in their own two
 * methods, and dividers and buttons are not registered. A null save strategy is replaced by the
 * address of one of the factory's own gatherers, so such items depend on the factory staying
 * alive.
 */
#include "debugmenu/shell/DebugMenuFactory.h"

#include <cstdlib>

#include "debugmenu/items/DebugButton.h"
#include "debugmenu/items/DebugColor.h"
#include "debugmenu/items/DebugDivider.h"
#include "debugmenu/items/DebugFloat.h"
#include "debugmenu/items/DebugInt.h"
#include "debugmenu/items/DebugLabel.h"
#include "debugmenu/items/DebugToggle.h"
#include "debugmenu/items/DebugToggleGroup.h"
#include "debugmenu/items/DebugToggleGroupToken.h"
#include "debugmenu/items/EasyDebugCamera.h"
#include "debugmenu/shell/EasyDebugPage.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

// Set by OnCreate, so code that runs earlier cannot reach the factory through it.
engine::ObjectRef<DebugMenuFactory> DebugMenuFactory::Instance;

namespace {

// Callers pass the all-zero colour for the default white background.
engine::Color BackgroundOrWhite(const engine::Color& color) {
    // The comparison has a tolerance, so an almost clear colour turns white as well. A fully
    // transparent background therefore cannot be asked for through the full forms.
    return engine::NearlyEqual(color, engine::Color::Clear()) ? engine::Color::White() : color;
}

// Returns one of the two addresses and copies nothing, so the fallback must outlive the item that
// receives it. The callers here pass members of the factory, which meets that rule. T is deduced
// from both arguments, so a strategy of the wrong value type does not compile.
template <typename T>
IEasyDebugGenericDataGatherer<T>* Or(IEasyDebugGenericDataGatherer<T>* given,
                                     IEasyDebugGenericDataGatherer<T>& fallback) {
    return given != nullptr ? given : &fallback;
}

}  // namespace

// The factory created last wins: a second one would replace the first here.
void DebugMenuFactory::OnCreate() {
    Instance = this;
}

// Builds a fresh snapshot on each call and leaves the records untouched, so dead records stay in
// the list and are filtered again next time. The raw pointers hold only as long as the page and
// container live, so callers should not store them.
std::vector<DebugMenuFactory::PageEntry> DebugMenuFactory::Pages() const {
    std::vector<PageEntry> live;
    for (const PageRecord& record : pages) {
        // Losing either half drops the entry. With three pages made and the container of the
        // second destroyed, the result holds the first and the third.
        if (record.page && record.container) {
            live.push_back({record.page.Get(), record.container.Get()});
        }
    }
    return live;
}

// Gives every item kind its place in the scene; Create calls it for value items, and dividers,
// buttons and cameras call it directly. It does not register anything. Because it aborts rather
// than return without an item, callers get a reference and need no null check.
template <typename Item>
Item& DebugMenuFactory::InstantiateItem(const engine::Template& itemTemplate, EasyDebugPage& page) {
    // A page without an options container takes items directly under its own object.
    engine::SceneObject* parent = page.PageOptionContainer() != nullptr
                                      ? &page.PageOptionContainer()->Object()
                                      : &page.Object();
    Item* item = Object().GetWorld().Instantiate<Item>(itemTemplate, parent);
    if (item == nullptr) {
        // A template without its item is a designer error; stop here rather than later.
        engine::Log::Error("Debug menu: the template \"" + itemTemplate.name +
                           "\" does not hold the item it is used for");
        std::abort();
    }
    return *item;
}

// The type of registerItem ties the item to the matching list of the page, so a DebugInt cannot be
// registered as a float input. The set-up lambdas capture their caller's parameters by reference,
// which works because setUp is run here and not kept; storing it for later would leave those
// references dangling.
template <typename Item, typename SetUp>
Item& DebugMenuFactory::Create(const engine::Template& itemTemplate, EasyDebugPage& page,
                               void (EasyDebugPage::*registerItem)(Item&), SetUp setUp) {
    Item& item = InstantiateItem<Item>(itemTemplate, page);
    // Must run once only: the full forms move the value callback out of the lambda's captures, so
    // a second run would pass on a moved-from callback.
    setUp(item);
    (page.*registerItem)(item);
    return item;
}

// Creates an empty, hidden page; the caller adds items to the returned reference. Each call makes
// a new page, even when the category name is already in use.
EasyDebugPage& DebugMenuFactory::CreateDebugCategory(const std::string& categoryName,
                                                     bool useScroll) {
    engine::World& world = Object().GetWorld();
    engine::SceneObject& container =
        world.CreateObject("Debug Page Container " + categoryName, easyDebugPagesContainer);
    engine::RectTransform& rect = engine::RectTransform::Of(container);
    // Anchors on opposite corners with zero offsets make the container fill its parent: under an
    // 800 by 600 parent it is 800 by 600 and follows later size changes.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
    container.SetLocalScale(1.0f);
    EasyDebugPage* page = world.Instantiate<EasyDebugPage>(easyDebugPagePrefab, &container);
    if (page == nullptr) {
        engine::Log::Error("Debug menu: the page template holds no page");
        std::abort();
    }
    // Init comes before the announcement, so listeners already find the description and scroll
    // setting in place.
    page->Init(categoryName, useScroll);
    // Hides the container, not the page object, so whoever shows the page must activate the
    // container it is announced with.
    container.SetActive(false);
    // Recorded before the event is raised, so a listener that calls Pages() from its handler finds
    // this page too.
    pages.push_back({page, &container});
    // The caller has not received the page yet, so a listener must not expect the caller's items
    // on it at this point.
    OnNewPageCreated.Raise(page, &container);
    return *page;
}

// A divider carries no value, so it is not registered and takes no part in copying, pasting or
// resetting the page.
DebugDivider& DebugMenuFactory::CreateDebugMenuDivider(EasyDebugPage& page) {
    return InstantiateItem<DebugDivider>(debugDividerPrefab, page);
}

DebugDivider& DebugMenuFactory::CreateDebugMenuDivider(EasyDebugPage& page,
                                                       const std::string& description,
                                                       float spacing) {
    DebugDivider& divider = CreateDebugMenuDivider(page);
    divider.Init(description, spacing);
    return divider;
}

// The item is registered as soon as its strategy is set, before the caller has chained any
// setters, so the page already lists it while it is unfinished.
DebugFloat& DebugMenuFactory::CreateDebugInput(EasyDebugPage& page,
                                               IEasyDebugGenericDataGatherer<float>* saveStrategy) {
    return Create<DebugFloat>(
        debugFloatPrefab, page, &EasyDebugPage::RegisterFloatInput, [&](DebugFloat& item) {
            item.SetSaveDataStrategy(Or(saveStrategy, floatPrefsDataGatherer));
        });
}

// The last four numbers share one type, so swapped arguments compile silently. For example 0.5, 0,
// 10, 2 means steps of 0.5 within 0 to 10, starting from a default of 2.
DebugFloat& DebugMenuFactory::CreateDebugInput(EasyDebugPage& page, const std::string& valueName,
                                               engine::Callback<void(float)> onValueChanged,
                                               IEasyDebugGenericDataGatherer<float>* saveStrategy,
                                               const std::string& prefKey, float incrementalValue,
                                               float minClamp, float maxClamp, float defaultValue,
                                               const engine::Color& backgroundColor) {
    return Create<DebugFloat>(
        debugFloatPrefab, page, &EasyDebugPage::RegisterFloatInput, [&](DebugFloat& item) {
            item.Init(valueName, prefKey, Or(saveStrategy, floatPrefsDataGatherer),
                      std::move(onValueChanged), BackgroundOrWhite(backgroundColor),
                      incrementalValue, minClamp, maxClamp, defaultValue);
        });
}

// Falls back to the same gatherer as the toggle groups, so a change to intPrefsDataGatherer
// reaches both kinds.
DebugInt& DebugMenuFactory::CreateDebugInputInt(EasyDebugPage& page,
                                                IEasyDebugGenericDataGatherer<int>* saveStrategy) {
    return Create<DebugInt>(
        debugIntPrefab, page, &EasyDebugPage::RegisterIntInput,
        [&](DebugInt& item) { item.SetSaveDataStrategy(Or(saveStrategy, intPrefsDataGatherer)); });
}

// Takes its arguments in the same order as the float form, with whole numbers for step, range and
// default.
DebugInt& DebugMenuFactory::CreateDebugInputInt(EasyDebugPage& page, const std::string& valueName,
                                                engine::Callback<void(int)> onValueChanged,
                                                IEasyDebugGenericDataGatherer<int>* saveStrategy,
                                                const std::string& prefKey, int incrementalValue,
                                                int minClamp, int maxClamp, int defaultValue,
                                                const engine::Color& backgroundColor) {
    return Create<DebugInt>(
        debugIntPrefab, page, &EasyDebugPage::RegisterIntInput, [&](DebugInt& item) {
            item.Init(valueName, prefKey, Or(saveStrategy, intPrefsDataGatherer),
                      std::move(onValueChanged), BackgroundOrWhite(backgroundColor),
                      incrementalValue, minClamp, maxClamp, defaultValue);
        });
}

DebugLabel& DebugMenuFactory::CreateDebugLabel(
    EasyDebugPage& page, IEasyDebugGenericDataGatherer<std::string>* saveStrategy) {
    return Create<DebugLabel>(
        debugLabelPrefab, page, &EasyDebugPage::RegisterLabelInput, [&](DebugLabel& item) {
            item.SetSaveDataStrategy(Or(saveStrategy, stringPrefsDataGatherer));
        });
}

// Text has no step or range, so the default follows the key directly.
DebugLabel& DebugMenuFactory::CreateDebugLabel(
    EasyDebugPage& page, const std::string& valueName,
    engine::Callback<void(std::string)> onValueChanged,
    IEasyDebugGenericDataGatherer<std::string>* saveStrategy, const std::string& prefKey,
    const std::string& defaultValue, const engine::Color& backgroundColor) {
    return Create<DebugLabel>(
        debugLabelPrefab, page, &EasyDebugPage::RegisterLabelInput, [&](DebugLabel& item) {
            item.Init(valueName, prefKey, Or(saveStrategy, stringPrefsDataGatherer),
                      std::move(onValueChanged), BackgroundOrWhite(backgroundColor), defaultValue);
        });
}

DebugToggle& DebugMenuFactory::CreateSwitchDebug(
    EasyDebugPage& page, IEasyDebugGenericDataGatherer<bool>* saveStrategy) {
    return Create<DebugToggle>(
        debugSwitchPrefab, page, &EasyDebugPage::RegisterToggle, [&](DebugToggle& item) {
            item.SetSaveDataStrategy(Or(saveStrategy, boolPrefsDataGatherer));
        });
}

// The key comes before the strategy here, the reverse of the number and label forms, and there is
// no background colour to pass.
DebugToggle& DebugMenuFactory::CreateSwitchDebug(EasyDebugPage& page, const std::string& valueName,
                                                 engine::Callback<void(bool)> onValueChanged,
                                                 const std::string& prefKey,
                                                 IEasyDebugGenericDataGatherer<bool>* saveStrategy,
                                                 bool defaultValue) {
    return Create<DebugToggle>(
        debugSwitchPrefab, page, &EasyDebugPage::RegisterToggle, [&](DebugToggle& item) {
            item.Init(valueName, prefKey, Or(saveStrategy, boolPrefsDataGatherer),
                      std::move(onValueChanged), defaultValue);
        });
}

DebugColor& DebugMenuFactory::CreateColorDebug(
    EasyDebugPage& page, IEasyDebugGenericDataGatherer<engine::Color>* saveStrategy) {
    return Create<DebugColor>(
        colorPrefab, page, &EasyDebugPage::RegisterColor, [&](DebugColor& item) {
            item.SetSaveDataStrategy(Or(saveStrategy, colorPrefsDataGatherer));
        });
}

// The default colour is the item's value, not its background, so it bypasses BackgroundOrWhite and
// a clear default stays clear.
DebugColor& DebugMenuFactory::CreateColorDebug(
    EasyDebugPage& page, const std::string& valueName,
    engine::Callback<void(engine::Color)> onColorChanged, const engine::Color& defaultColor,
    const std::string& prefKey, IEasyDebugGenericDataGatherer<engine::Color>* saveStrategy) {
    return Create<DebugColor>(
        colorPrefab, page, &EasyDebugPage::RegisterColor, [&](DebugColor& item) {
            item.Init(valueName, prefKey, Or(saveStrategy, colorPrefsDataGatherer), defaultColor,
                      std::move(onColorChanged));
        });
}

// A group stores the index of its chosen option, which is why it takes an int strategy.
DebugToggleGroup& DebugMenuFactory::CreateDebugToggleGroup(
    EasyDebugPage& page, IEasyDebugGenericDataGatherer<int>* saveStrategy) {
    return Create<DebugToggleGroup>(
        toggleGroupPrefab, page, &EasyDebugPage::RegisterToggleGroup, [&](DebugToggleGroup& item) {
            item.SetSaveDataStrategy(Or(saveStrategy, intPrefsDataGatherer));
        });
}

// Takes neither a default nor a callback: callbacks belong to the options, which are added
// afterwards through CreateDebugToggleGroupToken.
DebugToggleGroup& DebugMenuFactory::CreateDebugToggleGroup(
    EasyDebugPage& page, const std::string& valueName, const std::string& prefKey,
    IEasyDebugGenericDataGatherer<int>* saveStrategy) {
    return Create<DebugToggleGroup>(
        toggleGroupPrefab, page, &EasyDebugPage::RegisterToggleGroup, [&](DebugToggleGroup& item) {
            item.Init(valueName, prefKey, Or(saveStrategy, intPrefsDataGatherer));
        });
}

// The group builds the option itself, so no template of the factory is used here and the page is
// not told. The page reaches options through their group.
DebugToggleGroupToken& DebugMenuFactory::CreateDebugToggleGroupToken(
    DebugToggleGroup& toggleGroup, const std::string& valueName,
    engine::Callback<void()> onOptionEnabled) {
    return toggleGroup.CreateToggleOption(valueName, std::move(onOptionEnabled));
}

// Like a divider, a button has no value to save and stays unregistered.
DebugButton& DebugMenuFactory::CreateDebugButton(EasyDebugPage& page) {
    return InstantiateItem<DebugButton>(debugButtonPrefab, page);
}

DebugButton& DebugMenuFactory::CreateDebugButton(EasyDebugPage& page, const std::string& valueName,
                                                 engine::Callback<void()> onButtonClicked) {
    DebugButton& item = CreateDebugButton(page);
    item.Init(valueName, std::move(onButtonClicked));
    return item;
}

// Registers first and initialises second, as the short forms do, while the full form below
// initialises first.
EasyDebugCamera& DebugMenuFactory::CreateCameraDebug(EasyDebugPage& page) {
    EasyDebugCamera& item = InstantiateItem<EasyDebugCamera>(easyDebugCameraPrefab, page);
    page.RegisterCameraSettings(item);
    item.Init(page.PageOptionContainer());
    return item;
}

// Position and rotation callbacks have the same type, so exchanging them compiles without
// complaint.
EasyDebugCamera& DebugMenuFactory::CreateCameraDebug(
    EasyDebugPage& page, const std::string& cameraDescription,
    engine::Callback<void(glm::vec3)> onPositionChanged,
    engine::Callback<void(glm::vec3)> onRotationChanged, engine::Callback<void(float)> onFovChanged,
    bool bottomCameraSetting) {
    EasyDebugCamera& item = InstantiateItem<EasyDebugCamera>(easyDebugCameraPrefab, page);
    // Init precedes registration, the order Create keeps for the full forms of the value items.
    item.Init(cameraDescription, page.PageOptionContainer(), std::move(onPositionChanged),
              std::move(onRotationChanged), std::move(onFovChanged), bottomCameraSetting);
    page.RegisterCameraSettings(item);
    return item;
}
