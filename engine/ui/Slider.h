#pragma once
// A value between a minimum and a maximum, shown by stretching a fill rectangle across the
// slider from one side. The value is always kept inside the range (and whole when asked);
// onValueChanged is raised when it changes. While a scene is still being built the settings
// are taken as written, in any order, and settled when the slider wakes.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable {
public:
    /// The rectangle stretched from the start side to the value; its anchors are set.
    Ref<RectTransform> fillRect;
    Event<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    SliderDirection direction() const { return direction_; }
    /// Where the value lies in the range, 0..1 (0 when the range is empty).
    float normalizedValue() const;

    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    void SetNormalizedValue(float value);
    void SetWholeNumbers(bool value);
    void SetDirection(SliderDirection value);
    void SetFillRect(RectTransform* rect);

    void Awake() override;

private:
    float Clamped(float value) const;
    void Apply(float value, bool notify);
    void UpdateFill();

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    bool awake_ = false;

public:
    template <class F>
    static void Fields(F& f) {
        f("interactable", &Selectable::interactable);
        f("minValue", &Slider::SetMinValue);
        f("maxValue", &Slider::SetMaxValue);
        f("value", &Slider::SetValue);
        f("wholeNumbers", &Slider::SetWholeNumbers);
        f("direction", &Slider::SetDirection);
        f("fillRect", &Slider::fillRect);
    }
};

}  // namespace engine
