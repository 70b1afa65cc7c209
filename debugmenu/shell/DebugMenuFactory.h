#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "debugmenu/items/EasyDebugBaseSaveable.h"
#include "debugmenu/stores/EasyDebugBoolPrefsDataGatherer.h"
#include "debugmenu/stores/EasyDebugFloatPrefsDataGatherer.h"
#include "debugmenu/stores/EasyDebugGenericPrefsDataGatherer.h"
#include "debugmenu/stores/EasyDebugIntPrefsDataGatherer.h"
#include "debugmenu/stores/EasyDebugLabelPrefsDataGatherer.h"
#include "engine/base/Callback.h"
#include "engine/base/CallbackList.h"
#include "engine/base/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Template.h"

class DebugButton;
class DebugColor;
class DebugDivider;
class DebugFloat;
class DebugInt;
class DebugLabel;
class DebugToggle;
class DebugToggleGroup;
class DebugToggleGroupToken;
class EasyDebugCamera;
class EasyDebugPage;
namespace engine {
class SceneObject;
}

// The one builder of debug pages and items. Items are instantiated from their templates as the
// last child of the page's options container. A short form only instantiates, picks the save
// strategy (the factory's default of the value type when none is given) and registers; the
// caller chains setters and must call Finish. A full form runs the item's Init, which ends in
// Finish, and registers afterwards.
//
// It keeps every page it made, so that a listener that comes late (the menu, the generic page)
// still learns of the pages built before it, whatever the scene's creation order.
class DebugMenuFactory : public engine::Behaviour {
public:
    static engine::ObjectRef<DebugMenuFactory> Instance;

    // Raised for every page created, with the page and its container.
    engine::CallbackList<EasyDebugPage*, engine::SceneObject*> OnNewPageCreated;

    // Set by the designer.
    engine::SceneObject* easyDebugPagesContainer = nullptr;
    engine::Template easyDebugPagePrefab;
    engine::Template toggleGroupPrefab;
    engine::Template debugSwitchPrefab;
    engine::Template debugButtonPrefab;
    engine::Template debugIntPrefab;
    engine::Template debugFloatPrefab;
    engine::Template debugLabelPrefab;
    engine::Template debugDividerPrefab;
    engine::Template colorPrefab;
    engine::Template easyDebugCameraPrefab;

    // Shared by every item created without a strategy of its own.
    EasyDebugGenericPrefsDataGatherer<engine::Color> colorPrefsDataGatherer;
    EasyDebugLabelPrefsDataGatherer stringPrefsDataGatherer;
    EasyDebugFloatPrefsDataGatherer floatPrefsDataGatherer;
    EasyDebugBoolPrefsDataGatherer boolPrefsDataGatherer;
    EasyDebugIntPrefsDataGatherer intPrefsDataGatherer;

    void OnCreate() override;

    // The pages made so far, in creation order, with their containers (gone ones left out).
    struct PageEntry {
        EasyDebugPage* page;
        engine::SceneObject* container;
    };
    std::vector<PageEntry> Pages() const;

    EasyDebugPage& CreateDebugCategory(const std::string& categoryName, bool useScroll);

    DebugDivider& CreateDebugMenuDivider(EasyDebugPage& page);
    DebugDivider& CreateDebugMenuDivider(EasyDebugPage& page, const std::string& description,
                                         float spacing);

    DebugFloat& CreateDebugInput(EasyDebugPage& page,
                                 IEasyDebugGenericDataGatherer<float>* saveStrategy);
    DebugFloat& CreateDebugInput(EasyDebugPage& page, const std::string& valueName,
                                 engine::Callback<void(float)> onValueChanged,
                                 IEasyDebugGenericDataGatherer<float>* saveStrategy,
                                 const std::string& prefKey, float incrementalValue, float minClamp,
                                 float maxClamp, float defaultValue,
                                 const engine::Color& backgroundColor);

    DebugInt& CreateDebugInputInt(EasyDebugPage& page,
                                  IEasyDebugGenericDataGatherer<int>* saveStrategy);
    DebugInt& CreateDebugInputInt(EasyDebugPage& page, const std::string& valueName,
                                  engine::Callback<void(int)> onValueChanged,
                                  IEasyDebugGenericDataGatherer<int>* saveStrategy,
                                  const std::string& prefKey, int incrementalValue, int minClamp,
                                  int maxClamp, int defaultValue,
                                  const engine::Color& backgroundColor);

    DebugLabel& CreateDebugLabel(EasyDebugPage& page,
                                 IEasyDebugGenericDataGatherer<std::string>* saveStrategy);
    DebugLabel& CreateDebugLabel(EasyDebugPage& page, const std::string& valueName,
                                 engine::Callback<void(std::string)> onValueChanged,
                                 IEasyDebugGenericDataGatherer<std::string>* saveStrategy,
                                 const std::string& prefKey, const std::string& defaultValue,
                                 const engine::Color& backgroundColor);

    DebugToggle& CreateSwitchDebug(EasyDebugPage& page,
                                   IEasyDebugGenericDataGatherer<bool>* saveStrategy);
    DebugToggle& CreateSwitchDebug(EasyDebugPage& page, const std::string& valueName,
                                   engine::Callback<void(bool)> onValueChanged,
                                   const std::string& prefKey,
                                   IEasyDebugGenericDataGatherer<bool>* saveStrategy,
                                   bool defaultValue);

    DebugColor& CreateColorDebug(EasyDebugPage& page,
                                 IEasyDebugGenericDataGatherer<engine::Color>* saveStrategy);
    DebugColor& CreateColorDebug(EasyDebugPage& page, const std::string& valueName,
                                 engine::Callback<void(engine::Color)> onColorChanged,
                                 const engine::Color& defaultColor, const std::string& prefKey,
                                 IEasyDebugGenericDataGatherer<engine::Color>* saveStrategy);

    DebugToggleGroup& CreateDebugToggleGroup(EasyDebugPage& page,
                                             IEasyDebugGenericDataGatherer<int>* saveStrategy);
    DebugToggleGroup& CreateDebugToggleGroup(EasyDebugPage& page, const std::string& valueName,
                                             const std::string& prefKey,
                                             IEasyDebugGenericDataGatherer<int>* saveStrategy);
    DebugToggleGroupToken& CreateDebugToggleGroupToken(DebugToggleGroup& toggleGroup,
                                                       const std::string& valueName,
                                                       engine::Callback<void()> onOptionEnabled);

    DebugButton& CreateDebugButton(EasyDebugPage& page);
    DebugButton& CreateDebugButton(EasyDebugPage& page, const std::string& valueName,
                                   engine::Callback<void()> onButtonClicked);

    EasyDebugCamera& CreateCameraDebug(EasyDebugPage& page);
    EasyDebugCamera& CreateCameraDebug(EasyDebugPage& page, const std::string& cameraDescription,
                                       engine::Callback<void(glm::vec3)> onPositionChanged,
                                       engine::Callback<void(glm::vec3)> onRotationChanged,
                                       engine::Callback<void(float)> onFovChanged,
                                       bool bottomCameraSetting);

private:
    template <typename Item>
    Item& InstantiateItem(const engine::Template& itemTemplate, EasyDebugPage& page);
    // Instantiates, sets the item up and then registers it with its page: a full form's item
    // has loaded and reported its value before the page knows it.
    template <typename Item, typename SetUp>
    Item& Create(const engine::Template& itemTemplate, EasyDebugPage& page,
                 void (EasyDebugPage::*registerItem)(Item&), SetUp setUp);

    struct PageRecord {
        engine::ObjectRef<EasyDebugPage> page;
        engine::ObjectRef<engine::SceneObject> container;
    };
    std::vector<PageRecord> pages;
};
