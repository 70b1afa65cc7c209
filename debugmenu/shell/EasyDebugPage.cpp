/*
 * Converts the values of a page's items into one data record and back, checks a record before
 * applying it, and resets the items. Entries carry no item identity here: entry i belongs to item
 * i of the list of its kind, so inserting or reordering items changes where an older copy's values
 * land. SetPageData relies on PageDataProblem to reject a bad record before the first item
 * changes.
 */
#include "debugmenu/shell/EasyDebugPage.h"

#include <algorithm>

#include "debugmenu/items/DebugColor.h"
#include "debugmenu/items/DebugFloat.h"
#include "debugmenu/items/DebugInt.h"
#include "debugmenu/items/DebugLabel.h"
#include "debugmenu/items/DebugToggle.h"
#include "debugmenu/items/DebugToggleGroup.h"
#include "debugmenu/items/EasyDebugCamera.h"
#include "engine/base/Format.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace {

// Entry i comes from item i, the pairing Scatter relies on. Entry cannot be deduced from the
// arguments, so callers spell out both types.
template <typename Item, typename Entry, typename Get>
std::vector<Entry> Gather(const std::vector<Item*>& items, Get get) {
    std::vector<Entry> entries;
    entries.reserve(items.size());
    for (const Item* item : items) {
        entries.push_back((item->*get)());
    }
    return entries;
}

// Entry i to item i; the caller has made sure every entry has its item.
template <typename Item, typename Entry, typename Apply>
void Scatter(const std::vector<Item*>& items, const std::vector<Entry>& entries, Apply apply) {
    // Runs over the entries, not the items: with two entries and five items, the last three items
    // keep their values. A copy taken before items were appended can thus still be applied.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        apply(*items[i], entries[i]);
    }
}

// Only too many entries are a problem; fewer are accepted. Seven entries for five items give "7
// debugBoolData entries for 5 items", and an empty result means the list fits.
template <typename Item, typename Entry>
std::string Surplus(const std::vector<Item*>& items, const std::vector<Entry>& entries,
                    const char* list) {
    if (entries.size() <= items.size()) {
        return {};
    }
    return engine::FormatInt(static_cast<int>(entries.size())) + " " + list + " entries for " +
           engine::FormatInt(static_cast<int>(items.size())) + " items";
}

// The first entry beyond its number item's range: a copy holds only values its items took, so
// one outside is an edit the item would clamp into another value.
template <typename Item, typename Entry>
std::string OutOfRange(const std::vector<Item*>& items, const std::vector<Entry>& entries,
                       const char* list) {
    // Stops at the shorter list, because this check also runs on records that have surplus
    // entries.
    for (std::size_t i = 0; i < entries.size() && i < items.size(); ++i) {
        const Item& item = *items[i];
        // Both bounds are allowed values. With a range of 0 to 10, an entry of 10 passes and 12 is
        // reported with its index and the item's description.
        if (entries[i].data < item.MinClamp() || entries[i].data > item.MaxClamp()) {
            return std::string(list) + "[" + engine::FormatInt(static_cast<int>(i)) + "] (" +
                   item.ValueDescription() + ") is " + engine::ToText(entries[i].data) +
                   ", outside " + engine::ToText(item.MinClamp()) + ".." +
                   engine::ToText(item.MaxClamp());
        }
    }
    return {};
}

// The first option index that names no option (a group without options keeps 0).
std::string NoSuchOption(const std::vector<DebugToggleGroup*>& groups,
                         const std::vector<DebugToggleGroupData>& entries) {
    for (std::size_t i = 0; i < entries.size() && i < groups.size(); ++i) {
        const int options = static_cast<int>(groups[i]->AllDebugToggleTokens().size());
        // A group of three options accepts 0 to 2. The max treats an empty group as if it had one
        // option, so its stored 0 passes.
        if (entries[i].data < 0 || entries[i].data >= std::max(options, 1)) {
            return "debugToggleGroupData[" + engine::FormatInt(static_cast<int>(i)) + "] (" +
                   groups[i]->ValueDescription() + ") is option " +
                   engine::FormatInt(entries[i].data) + " of " + engine::FormatInt(options);
        }
    }
    return {};
}

}  // namespace

// The label and scroll view are optional parts of the template; the description is kept even when
// no label shows it.
void EasyDebugPage::Init(const std::string& description, bool useScroll) {
    pageDescription = description;
    if (pageDescriptionLabel != nullptr) {
        pageDescriptionLabel->SetText(description);
    }
    if (pageScrollRect != nullptr) {
        pageScrollRect->SetEnabled(useScroll);
    }
}

// Prints pageIndex as it stands, so the index must be set before this call: index 2 of 5 pages
// reads "2/5".
void EasyDebugPage::UpdatePagesCount(int pagesCount) {
    if (pageNumberLabel != nullptr) {
        pageNumberLabel->SetText(engine::FormatInt(pageIndex) + "/" +
                                 engine::FormatInt(pagesCount));
    }
}

// Fills one list per kind of registered item; a kind without items gives an empty list.
DebugPageData EasyDebugPage::GetPageData() const {
    DebugPageData data;
    data.debugBoolData =
        Gather<DebugToggle, DebugBoolData>(allSwitches, &DebugToggle::GetDebugBoolData);
    data.debugColorData =
        Gather<DebugColor, DebugColorData>(allColors, &DebugColor::GetDebugColorData);
    data.debugInputData =
        Gather<DebugFloat, DebugInputData>(allInputs, &DebugFloat::GetDebugFloatData);
    data.debugIntInputData =
        Gather<DebugInt, DebugInputIntData>(allIntInputs, &DebugInt::GetDebugIntData);
    data.debugLabelInputData =
        Gather<DebugLabel, DebugLabelData>(allLabels, &DebugLabel::GetDebugLabelData);
    data.debugToggleGroupData = Gather<DebugToggleGroup, DebugToggleGroupData>(
        allToggleGroups, &DebugToggleGroup::GetDebugGroupData);
    data.easyDebugCamerasData = Gather<EasyDebugCamera, EasyCameraDebugData>(
        allDebugCameras, &EasyDebugCamera::GetCameraDebugData);
    return data;
}

// Changes nothing and returns the first problem in the order listed, or an empty string when the
// record can be applied.
std::string EasyDebugPage::PageDataProblem(const DebugPageData& data) const {
    // The whole list is built before the loop starts, so all checks run even if the first one
    // fails. The later checks therefore cannot count on the surplus checks having passed.
    for (std::string problem :
         {Surplus(allToggleGroups, data.debugToggleGroupData, "debugToggleGroupData"),
          Surplus(allDebugCameras, data.easyDebugCamerasData, "easyDebugCamerasData"),
          Surplus(allInputs, data.debugInputData, "debugInputData"),
          Surplus(allIntInputs, data.debugIntInputData, "debugIntInputData"),
          Surplus(allLabels, data.debugLabelInputData, "debugLabelInputData"),
          Surplus(allColors, data.debugColorData, "debugColorData"),
          Surplus(allSwitches, data.debugBoolData, "debugBoolData"),
          NoSuchOption(allToggleGroups, data.debugToggleGroupData),
          OutOfRange(allInputs, data.debugInputData, "debugInputData"),
          OutOfRange(allIntInputs, data.debugIntInputData, "debugIntInputData")}) {
        if (!problem.empty()) {
            return problem;
        }
    }
    return {};
}

// All or nothing as far as the checks go: one bad entry rejects the record before any item is
// touched. The result is only a bool, so a caller wanting the reason asks PageDataProblem.
bool EasyDebugPage::SetPageData(const DebugPageData& newPageData) {
    if (!PageDataProblem(newPageData).empty()) {
        return false;
    }
    // Groups go first: should choosing an option change other items on the page, their own entries
    // are applied afterwards and win.
    Scatter(allToggleGroups, newPageData.debugToggleGroupData,
            [](DebugToggleGroup& item, const DebugToggleGroupData& entry) {
                item.UpdateValue(entry.data);
            });
    Scatter(allColors, newPageData.debugColorData,
            [](DebugColor& item, const DebugColorData& entry) { item.UpdateValue(entry.data); });
    Scatter(
        allInputs, newPageData.debugInputData,
        [](DebugFloat& item, const DebugInputData& entry) { item.UpdateValue(entry.data, true); });
    Scatter(
        allIntInputs, newPageData.debugIntInputData,
        [](DebugInt& item, const DebugInputIntData& entry) { item.UpdateValue(entry.data, true); });
    Scatter(allLabels, newPageData.debugLabelInputData,
            [](DebugLabel& item, const DebugLabelData& entry) { item.UpdateValue(entry.data); });
    Scatter(
        allSwitches, newPageData.debugBoolData,
        [](DebugToggle& item, const DebugBoolData& entry) { item.UpdateValue(entry.data, true); });
    // A camera takes position, rotation and field of view in one call, so one entry covers all
    // three.
    Scatter(allDebugCameras, newPageData.easyDebugCamerasData,
            [](EasyDebugCamera& item, const EasyCameraDebugData& entry) {
                item.UpdateValue(entry.position, entry.rotation, entry.fov);
            });
    return true;
}

// Works on registered items only, so buttons and dividers are left alone.
void EasyDebugPage::ResetAllPageValues() {
    // Groups have no default of their own and return to option 0, the index that is also valid for
    // an empty group. They go first here too, so the resets below have the last word.
    for (DebugToggleGroup* item : allToggleGroups) {
        item->UpdateValue(0);
    }
    for (DebugColor* item : allColors) {
        item->ResetValue();
    }
    for (DebugFloat* item : allInputs) {
        item->ResetValue();
    }
    for (DebugInt* item : allIntInputs) {
        item->ResetValue();
    }
    for (DebugLabel* item : allLabels) {
        item->ResetValue();
    }
    for (DebugToggle* item : allSwitches) {
        item->ResetValue();
    }
    for (EasyDebugCamera* item : allDebugCameras) {
        item->ResetData();
    }
}
