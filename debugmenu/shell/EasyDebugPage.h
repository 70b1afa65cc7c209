#pragma once

#include <string>
#include <vector>

#include "debugmenu/stores/DebugData.h"
#include "engine/base/CallbackList.h"
#include "engine/scene/Behaviour.h"

class DebugColor;
class DebugFloat;
class DebugInt;
class DebugLabel;
class DebugToggle;
class DebugToggleGroup;
class EasyDebugCamera;
namespace engine {
class RectTransform;
class ScrollView;
class Text;
}  // namespace engine

// One page of the debug menu: its title and number, the container its items are placed in,
// the lists of its saveable items (in creation order per kind), and the page-level record,
// paste and reset. Buttons, dividers and options hold no value and are not listed.
class EasyDebugPage : public engine::Behaviour {
public:
    // Raised by the page's close, next and previous controls.
    engine::CallbackList<> OnCloseDebugRequested;
    engine::CallbackList<> OnNextPageRequested;
    engine::CallbackList<> OnPrevPageRequested;

    // Set on the template.
    engine::Text* pageDescriptionLabel = nullptr;
    engine::Text* pageNumberLabel = nullptr;
    engine::RectTransform* pageOptionsContainer = nullptr;
    engine::ScrollView* pageScrollRect = nullptr;

    std::vector<DebugToggleGroup*> allToggleGroups;
    std::vector<EasyDebugCamera*> allDebugCameras;
    std::vector<DebugToggle*> allSwitches;
    std::vector<DebugColor*> allColors;
    std::vector<DebugFloat*> allInputs;
    std::vector<DebugLabel*> allLabels;
    std::vector<DebugInt*> allIntInputs;

    engine::RectTransform* PageOptionContainer() const { return pageOptionsContainer; }
    int PageIndex() const { return pageIndex; }
    const std::string& PageDescription() const { return pageDescription; }

    void Init(const std::string& description, bool useScroll);
    // 1-based.
    void UpdatePageIndex(int index) { pageIndex = index; }
    // The number label: "2/5".
    void UpdatePagesCount(int pagesCount);

    void RegisterToggle(DebugToggle& item) { allSwitches.push_back(&item); }
    void RegisterToggleGroup(DebugToggleGroup& item) { allToggleGroups.push_back(&item); }
    void RegisterFloatInput(DebugFloat& item) { allInputs.push_back(&item); }
    void RegisterLabelInput(DebugLabel& item) { allLabels.push_back(&item); }
    void RegisterIntInput(DebugInt& item) { allIntInputs.push_back(&item); }
    void RegisterColor(DebugColor& item) { allColors.push_back(&item); }
    void RegisterCameraSettings(EasyDebugCamera& item) { allDebugCameras.push_back(&item); }

    void CloseDebug() { OnCloseDebugRequested.Raise(); }
    void NextPage() { OnNextPageRequested.Raise(); }
    void PrevPage() { OnPrevPageRequested.Raise(); }

    DebugPageData GetPageData() const;
    // Why the record does not fit the page (more entries of a kind than the page has items, a
    // number outside its item's range, an option index that names no option), or nothing
    // when it fits.
    std::string PageDataProblem(const DebugPageData& newPageData) const;
    // Applies the record's lists in a fixed order, entry i to item i of its kind; a shorter
    // list leaves the rest alone. A record that does not fit is refused whole: nothing
    // changes and the result is false.
    bool SetPageData(const DebugPageData& newPageData);
    // Every item back to its default (option groups to their first option).
    virtual void ResetAllPageValues();

private:
    std::string pageDescription;
    int pageIndex = 0;
};
