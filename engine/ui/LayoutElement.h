#pragma once
// Size wishes of one child of a layout group that controls its children's sizes: the smallest
// size it accepts, the size it prefers and its share of spare room (negative: not set). It can
// also take the child out of the layout entirely.
#include "engine/core/Component.h"

namespace engine {

class LayoutElement final : public Component {
public:
    LayoutElement() { ++count_; }
    ~LayoutElement() override { --count_; }
    /// How many exist, switched off or not: with none at all, layout groups need not look for
    /// one on each child every frame.
    static int count() { return count_; }

    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;

private:
    inline static int count_ = 0;

public:
    template <class F>
    static void Fields(F& f) {
        f("ignoreLayout", &LayoutElement::ignoreLayout);
        f("minWidth", &LayoutElement::minWidth);
        f("minHeight", &LayoutElement::minHeight);
        f("preferredWidth", &LayoutElement::preferredWidth);
        f("preferredHeight", &LayoutElement::preferredHeight);
        f("flexibleWidth", &LayoutElement::flexibleWidth);
        f("flexibleHeight", &LayoutElement::flexibleHeight);
    }
};

}  // namespace engine
