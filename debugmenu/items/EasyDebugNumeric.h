#pragma once

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include "debugmenu/items/EasyDebugBaseSaveable.h"
#include "engine/base/Callback.h"
#include "engine/base/CallbackList.h"
#include "engine/base/Format.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// A number in a range, edited by a slider, a text field and step controls: the one design of
// DebugFloat and DebugInt. Self supplies ParseInput (typed text, or nothing when it is not a
// number of its type) and FromSlider (the slider's float as a value).
//
// The item is inert until Finish: slider and field events before it are ignored, so the range
// set-up (which may move the slider) neither reports nor saves.
template <typename T, typename Self>
class EasyDebugNumeric : public EasyDebugBaseSaveable<T, Self> {
    using Base = EasyDebugBaseSaveable<T, Self>;

public:
    // Raised with the new value by every UpdateValue.
    engine::CallbackList<T> OnValueUpdated;

    // Set on the template.
    engine::InputField* debugInputField = nullptr;
    engine::Text* valueLabel = nullptr;
    engine::Slider* debugSlider = nullptr;

    Self& OnValueChanged(engine::Callback<void(T)> callback) {
        if (callback) {
            OnValueUpdated.Add(std::move(callback));
        }
        return AsSelf();
    }
    Self& SetIncrementalValue(T value) {
        incrementalValue = value;
        return AsSelf();
    }
    Self& SetMinClamp(T value) {
        minClamp = value;
        if (debugSlider != nullptr) {
            debugSlider->SetMinValue(static_cast<float>(value));
        }
        return AsSelf();
    }
    Self& SetMaxClamp(T value) {
        maxClamp = value;
        if (debugSlider != nullptr) {
            debugSlider->SetMaxValue(static_cast<float>(value));
        }
        return AsSelf();
    }

    // The whole set-up in one call, ending in Finish.
    Self& Init(const std::string& description, const std::string& customPrefKey,
               typename Base::Strategy* strategy, engine::Callback<void(T)> onValueUpdated,
               const engine::Color& backgroundColor, T increment, T min, T max, T defaultValue) {
        this->SetSaveDataStrategy(strategy);
        this->SetItemDescription(description);
        this->SetCustomItemPref(customPrefKey);
        this->SetDefaultValue(defaultValue);
        OnValueChanged(std::move(onValueUpdated));
        SetIncrementalValue(increment);
        this->SetBackgroundColor(backgroundColor);
        SetMaxClamp(max);
        SetMinClamp(min);
        Finish();
        return AsSelf();
    }

    // Loads the stored value (or the default), clamped, reported, shown and written back.
    EasyDebugBase& Finish() override {
        loaded = true;
        UpdateValue(this->StoredOrDefault(), true);
        this->OnFinish.Raise();
        return *this;
    }

    void IncreaseValue() { UpdateValue(Stepped(true), true); }
    void DecreaseValue() { UpdateValue(Stepped(false), true); }
    void UpdateValueFromInput(std::string input) {
        if (!loaded) {
            return;
        }
        if (const std::optional<T> parsed = Self::ParseInput(input)) {
            UpdateValue(*parsed, true);
        } else {
            // Not a number: the field goes back to the value it stands for.
            ShowValue();
        }
    }
    void UpdateValueFromSlider(float value) {
        if (loaded) {
            UpdateValue(Self::FromSlider(value), true);
        }
    }
    void ResetValue() { UpdateValue(this->defaultValue, true); }

    void UpdateValue(T newValue, bool updateSlider) {
        // The lower bound first, so a range with min above max gives min or max.
        if (newValue < minClamp) {
            newValue = minClamp;
        } else if (newValue > maxClamp) {
            newValue = maxClamp;
        }
        this->currentValue = newValue;
        OnValueUpdated.Raise(this->currentValue);
        if (updateSlider && debugSlider != nullptr) {
            debugSlider->SetValueWithoutNotify(static_cast<float>(this->currentValue));
        }
        ShowValue();
        this->Save();
    }

    T IncrementalValue() const { return incrementalValue; }
    T MinClamp() const { return minClamp; }
    T MaxClamp() const { return maxClamp; }
    bool Loaded() const { return loaded; }

protected:
    void ShowDescription(const std::string& description) override {
        if (valueLabel != nullptr) {
            valueLabel->SetText(description);
        }
    }

    T incrementalValue{};
    T minClamp{};
    T maxClamp{};
    bool loaded = false;

private:
    // An int step near the ends of the int range stops there instead of wrapping.
    T Stepped(bool up) const {
        if constexpr (std::is_integral_v<T>) {
            const long long step = incrementalValue;
            const long long sum = static_cast<long long>(this->currentValue) + (up ? step : -step);
            return static_cast<T>(std::clamp<long long>(sum, std::numeric_limits<T>::min(),
                                                        std::numeric_limits<T>::max()));
        } else {
            return up ? this->currentValue + incrementalValue
                      : this->currentValue - incrementalValue;
        }
    }
    // Display only: the rounded text is never parsed back.
    void ShowValue() {
        if (debugInputField != nullptr) {
            debugInputField->SetTextWithoutNotify(
                engine::Format0_00Hash(static_cast<float>(this->currentValue)));
        }
    }
    Self& AsSelf() { return static_cast<Self&>(*this); }
};
