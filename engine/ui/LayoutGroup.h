#pragma once
// Layout groups place the active children of their object in a row (horizontal) or a column
// (vertical), in hierarchy order, inside the group's rectangle less its padding.
//
// Along the row each child takes its own size, or with `childControl*` the size its
// LayoutElement asks for (0 without one); with `childForceExpand*` children share the spare
// room (controlled children grow into it, others are centred in their share by the alignment).
// Without any share the whole row is placed by the child alignment. Across the row a child is
// aligned the same way, and a controlled child that expands fills the padded height (width).
// A child's scale is not counted, so a child shrinking to nothing keeps its place until it is
// switched off. The UI system lays groups out before it handles pointers and before drawing;
// SetLayout() does it at once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

class HorizontalOrVerticalLayoutGroup : public Component {
public:
    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    /// Places the children now.
    void SetLayout();

    /// Every layout group that exists, in creation order: the UI system lays them out from
    /// this list instead of searching the whole interface for them every frame.
    static const std::vector<HorizontalOrVerticalLayoutGroup*>& All();

    ~HorizontalOrVerticalLayoutGroup() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical);

private:
    struct ChildSize {
        float min = 0, preferred = 0, flexible = 0;
    };
    // The children and their sizes go into lists the group keeps, so that a frame's layout
    // allocates nothing once they have grown to the row's length.
    void CollectLaidOutChildren();
    ChildSize SizeOf(const RectTransform& child, const Rect& groupRect, int axis) const;
    void LayAlong(int axis, const Rect& groupRect);
    void LayAcross(int axis, const Rect& groupRect);
    /// Puts the child `offset` in from the group's left (x) or top (y) edge; `size` < 0 keeps
    /// its size.
    void PlaceChild(RectTransform& child, const Rect& groupRect, int axis, float offset,
                    float size) const;
    float PaddingStart(int axis) const;  // left or top
    float PaddingTotal(int axis) const;
    /// 0 at the start edge (left, top), 1 at the far one.
    float AlignmentOn(int axis) const;
    bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool Expands(int axis) const {
        return axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    }

    bool vertical_;
    std::vector<RectTransform*> children_;
    std::vector<ChildSize> sizes_;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
