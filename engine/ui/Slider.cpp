/*
 * Keeps a slider's value inside its range and turns it into the anchors of the fill rectangle.
 * Changes to the value, the limits and the whole-number flag all pass through Apply, which only
 * stores the value before Awake; afterwards it clamps, updates the fill and raises the event on a
 * real change. Awake settles the stored settings without raising the event.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::Awake() {
    awake_ = true;
    value_ = Clamped(value_);
    UpdateFill();
}

float Slider::Clamped(float value) const {
    // The limits may stand in either order, while std::clamp needs the lower one first.
    const float lo = std::min(min_, max_);
    const float hi = std::max(min_, max_);
    if (std::isnan(value)) {
        value = lo;
    }
    value = std::clamp(value, lo, hi);
    if (!wholeNumbers_) {
        return value;
    }
    // Ties go to the even neighbour, as in every other rounding the game shows; a rounding
    // that leaves the range takes the nearest whole number inside it.
    float whole = std::nearbyint(value);
    // In a range from 0.4 to 3 the value 0.4 rounds to 0, which is too low, and is lifted to 1.
    if (whole < lo) {
        whole = std::ceil(lo);
    } else if (whole > hi) {
        whole = std::floor(hi);
    }
    return whole;
}

float Slider::normalizedValue() const {
    if (std::abs(max_ - min_) < 1e-6f) {
        return 0.0f;
    }
    // Reversed limits work too: minimum 10, maximum 0 and value 7 give -3 / -10 = 0.3.
    return math::Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::Apply(float value, bool notify) {
    // The limits may not be set yet: clamping a value of 5 here against the default maximum of 1
    // would lose it.
    if (!awake_) {
        value_ = value;
        return;
    }
    const float next = Clamped(value);
    const bool changed = next != value_;
    value_ = next;
    UpdateFill();
    if (changed && notify) {
        onValueChanged.Raise(value_);
    }
}

void Slider::SetValue(float value) {
    Apply(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Apply(value, false);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(math::LerpUnclamped(min_, max_, math::Clamp01(value)));
}

void Slider::SetMinValue(float value) {
    min_ = value;
    Apply(value_, true);
}

void Slider::SetMaxValue(float value) {
    max_ = value;
    Apply(value_, true);
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Apply(value_, true);
}

void Slider::SetDirection(SliderDirection value) {
    direction_ = value;
    if (awake_) {
        UpdateFill();
    }
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect = Ref<RectTransform>(rect);
    if (awake_) {
        UpdateFill();
    }
}

void Slider::UpdateFill() {
    RectTransform* fill = fillRect.get();
    if (!fill) {
        return;
    }
    const float n = normalizedValue();
    switch (direction_) {
        case SliderDirection::LeftToRight:
            fill->SetAnchors({0, 0}, {n, 1});
            break;
        case SliderDirection::RightToLeft:
            fill->SetAnchors({1 - n, 0}, {1, 1});
            break;
        case SliderDirection::BottomToTop:
            fill->SetAnchors({0, 0}, {1, n});
            break;
        case SliderDirection::TopToBottom:
            fill->SetAnchors({0, 1 - n}, {1, 1});
            break;
    }
}

}  // namespace engine
