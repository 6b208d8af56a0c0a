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
//
// Most frames nothing a group reads has moved, so the UI system's pass compares the group's
// settings, its rectangle and every laid-out child with what the group left behind after its
// last layout, and lays out again only when something differs. Laying out is idempotent (a
// second pass over its own result changes nothing), so skipping then gives the same rectangles.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class LayoutElement;
class RectTransform;

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool operator==(const RectOffset&) const = default;

    template <class F>
    static void Fields(F& f) {
        f("left", &RectOffset::left);
        f("right", &RectOffset::right);
        f("top", &RectOffset::top);
        f("bottom", &RectOffset::bottom);
    }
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
    /// Places the children unless nothing the layout reads changed since this group last
    /// placed them (a group, child, wish, rectangle, activation or order). True if it did.
    bool SetLayoutIfChanged();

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
    struct LaidOutChild {
        RectTransform* rect;
        Transform* transform;
        const LayoutElement* element;  // null when there is none or it is switched off
    };
    /// What the layout reads of the group itself, as it was right after the last layout.
    struct GroupInputs {
        RectOffset padding;
        TextAnchor childAlignment = TextAnchor::UpperLeft;
        std::array<bool, 4> control{};  // control width, height; force expand width, height
        float spacing = 0;
        Rect rect;
        static GroupInputs Of(const HorizontalOrVerticalLayoutGroup& group, const Rect& rect);
        bool Match(const HorizontalOrVerticalLayoutGroup& group, const Rect& rect) const;
    };
    /// What the layout reads or writes of one child, as it was right after the last layout.
    struct ChildInputs {
        const RectTransform* rect = nullptr;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, position;
        bool hasElement = false;
        std::array<float, 6> wishes{};
        static ChildInputs Of(const LaidOutChild& child);
        bool Match(const LaidOutChild& child) const;
    };
    // The children, their sizes and their inputs go into lists the group keeps, so that a
    // frame's layout allocates nothing once they have grown to the row's length.
    void CollectLaidOutChildren();
    void LayOut(const Rect& groupRect);
    bool UnchangedSinceLastLayout(const Rect& groupRect) const;
    void RememberLayout(const Rect& groupRect);
    ChildSize SizeOf(const LaidOutChild& child, const Rect& groupRect, int axis) const;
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
    std::vector<LaidOutChild> children_;
    std::vector<ChildSize> sizes_;
    // What the group and its children looked like right after the last layout.
    bool laidOut_ = false;
    GroupInputs laidOutGroup_;
    std::vector<ChildInputs> laidOutChildren_;

public:
    template <class F>
    static void Fields(F& f) {
        f("padding", &HorizontalOrVerticalLayoutGroup::padding);
        f("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
        f("childAlignment", &HorizontalOrVerticalLayoutGroup::childAlignment);
        f("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
        f("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
        f("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
        f("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
    }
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
