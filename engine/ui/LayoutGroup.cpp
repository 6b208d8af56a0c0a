/*
 * Places a group's children in a row or column by writing their size deltas and local positions.
 * Both entry points gather the children that take part, measure the group's rectangle once, then
 * place along the row and after that across it; the conditional one goes on to place only if a
 * bitwise comparison with a stored snapshot finds a difference. That snapshot is taken after
 * placing, so it holds results as well as inputs. The gathered list is shared by sizing, placing,
 * comparing and remembering, so gathering has to come first.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Clamp that tolerates lo > hi (lo wins), as a child's minimum may exceed the room there is.
float ClampTo(float value, float lo, float hi) {
    if (value < lo) {
        return lo;
    }
    return value > hi ? hi : value;
}

float Axis(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Inputs compare bit for bit: a layout fed the same bits gives the same bits, while -0 and 0
// (equal as numbers) can still come out differently.
bool SameBits(float a, float b) {
    std::uint32_t bitsA = 0, bitsB = 0;
    // Copying the bytes reads the float's bits without breaking the aliasing rules. A NaN with the
    // same bits matches itself here, where == would report a change at every comparison.
    std::memcpy(&bitsA, &a, sizeof a);
    std::memcpy(&bitsB, &b, sizeof b);
    return bitsA == bitsB;
}

bool SameBits(Vector2 a, Vector2 b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y);
}

bool SameBits(const Rect& a, const Rect& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.width, b.width) &&
           SameBits(a.height, b.height);
}

// Remembering and comparing both go through here, so the order only has to agree with itself.
// ignoreLayout is left out because a child that sets it is never gathered.
std::array<float, 6> WishesOf(const LayoutElement& e) {
    return {e.minWidth,        e.minHeight,     e.preferredWidth,
            e.preferredHeight, e.flexibleWidth, e.flexibleHeight};
}

// Built on first use, so a group constructed during static initialisation still finds a list to
// join.
std::vector<HorizontalOrVerticalLayoutGroup*>& Groups() {
    static std::vector<HorizontalOrVerticalLayoutGroup*> groups;
    return groups;
}

}  // namespace

HorizontalOrVerticalLayoutGroup::HorizontalOrVerticalLayoutGroup(bool vertical)
    : vertical_(vertical) {
    Groups().push_back(this);
}

HorizontalOrVerticalLayoutGroup::~HorizontalOrVerticalLayoutGroup() {
    // Erasing keeps the creation order of the rest but shifts them down, so a loop over All() must
    // not create or destroy groups.
    std::erase(Groups(), this);
}

const std::vector<HorizontalOrVerticalLayoutGroup*>& HorizontalOrVerticalLayoutGroup::All() {
    return Groups();
}

void HorizontalOrVerticalLayoutGroup::CollectLaidOutChildren() {
    children_.clear();
    const bool anyElements = LayoutElement::count() > 0;
    for (Transform* t : transform().children()) {
        GameObject& child = t->gameObject();
        if (!child.activeSelf() || child.destroyPending()) {
            continue;
        }
        const LayoutElement* element =
            anyElements ? FindExactComponent<LayoutElement>(child) : nullptr;
        // A disabled element counts as none at all, so its ignoreLayout has no effect either and
        // the child is still laid out.
        if (element && !element->enabled()) {
            element = nullptr;
        }
        if (element && element->ignoreLayout) {
            continue;
        }
        // Children without a RectTransform take no slot and add no spacing.
        if (RectTransform* rt = FindExactComponent<RectTransform>(child)) {
            children_.push_back({rt, t, element});
        }
    }
}

HorizontalOrVerticalLayoutGroup::ChildSize HorizontalOrVerticalLayoutGroup::SizeOf(
    const LaidOutChild& child, const Rect& groupRect, int axis) const {
    ChildSize s;
    // An uncontrolled child wants exactly the size it has, so it never shrinks. A controlled child
    // without an element matches neither branch and keeps the zeros.
    if (!Controls(axis)) {
        s.min = s.preferred = Axis(child.rect->RectIn(groupRect).size(), axis);
    } else if (const LayoutElement* e = child.element) {
        s.min = std::max(0.0f, axis == 0 ? e->minWidth : e->minHeight);
        // Preferred is never below min, so the total of preferred sizes cannot fall below the
        // total of minimums. Min 80 with preferred 50 gives 80 for both.
        s.preferred = std::max(s.min, axis == 0 ? e->preferredWidth : e->preferredHeight);
        s.flexible = std::max(0.0f, axis == 0 ? e->flexibleWidth : e->flexibleHeight);
    }
    if (Expands(axis)) {
        // Expanding guarantees a share of at least 1, and a larger flexible wish still gets its
        // larger share.
        s.flexible = std::max(s.flexible, 1.0f);
    }
    return s;
}

float HorizontalOrVerticalLayoutGroup::PaddingStart(int axis) const {
    return static_cast<float>(axis == 0 ? padding.left : padding.top);
}

float HorizontalOrVerticalLayoutGroup::PaddingTotal(int axis) const {
    return static_cast<float>(axis == 0 ? padding.left + padding.right
                                        : padding.top + padding.bottom);
}

float HorizontalOrVerticalLayoutGroup::AlignmentOn(int axis) const {
    const Vector2 fraction = AnchorFraction(childAlignment);
    // AnchorFraction counts y up from the bottom, while offsets here run down from the top, so y
    // is flipped: an upper anchor gives 0, a lower one 1.
    return axis == 0 ? fraction.x : 1.0f - fraction.y;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    const RectTransform* own = FindExactComponent<RectTransform>(gameObject());
    if (!own) {
        return;
    }
    CollectLaidOutChildren();
    // LayAlong counts the gaps as size() - 1, which would wrap around for an empty list.
    if (children_.empty()) {
        return;
    }
    // Placing children never changes the group's own rectangle, so it is measured once.
    const Rect r = own->rect();
    LayOut(r);
}

bool HorizontalOrVerticalLayoutGroup::SetLayoutIfChanged() {
    const RectTransform* own = FindExactComponent<RectTransform>(gameObject());
    if (!own) {
        return false;
    }
    CollectLaidOutChildren();
    if (children_.empty()) {
        return false;
    }
    const Rect r = own->rect();
    // Needs the freshly gathered children, since it compares them with the snapshot one by one in
    // order.
    if (UnchangedSinceLastLayout(r)) {
        return false;
    }
    LayOut(r);
    return true;
}

void HorizontalOrVerticalLayoutGroup::LayOut(const Rect& r) {
    const int along = vertical_ ? 1 : 0;
    LayAlong(along, r);
    LayAcross(1 - along, r);
    // Has to follow both placements: a snapshot taken earlier would differ from the positions just
    // written, and the next check would lay out again for nothing.
    RememberLayout(r);
}

// Change tracking --------------------------------------------------------------------------------

using Group = HorizontalOrVerticalLayoutGroup;

Group::GroupInputs Group::GroupInputs::Of(const HorizontalOrVerticalLayoutGroup& group,
                                          const Rect& rect) {
    // The values follow the field order of GroupInputs, and the four flags the order in which
    // Match reads them back.
    return {group.padding,
            group.childAlignment,
            {group.childControlWidth, group.childControlHeight, group.childForceExpandWidth,
             group.childForceExpandHeight},
            group.spacing,
            rect};
}

bool Group::GroupInputs::Match(const HorizontalOrVerticalLayoutGroup& group, const Rect& r) const {
    return padding == group.padding && childAlignment == group.childAlignment &&
           control[0] == group.childControlWidth && control[1] == group.childControlHeight &&
           control[2] == group.childForceExpandWidth &&
           control[3] == group.childForceExpandHeight && SameBits(spacing, group.spacing) &&
           SameBits(rect, r);
}

Group::ChildInputs Group::ChildInputs::Of(const LaidOutChild& child) {
    const RectTransform& rt = *child.rect;
    ChildInputs inputs;
    inputs.rect = &rt;
    inputs.anchorMin = rt.anchorMin();
    inputs.anchorMax = rt.anchorMax();
    inputs.pivot = rt.pivot();
    inputs.sizeDelta = rt.sizeDelta();
    // Only x and y are kept, so moving a child in z does not trigger a layout.
    inputs.position = Vector2(child.transform->localPosition());
    inputs.hasElement = child.element != nullptr;
    if (child.element) {
        inputs.wishes = WishesOf(*child.element);
    }
    return inputs;
}

// Read straight from the child, field by field: the UI system asks this of every laid-out
// child twice a frame.
bool Group::ChildInputs::Match(const LaidOutChild& child) const {
    const RectTransform& rt = *child.rect;
    // The remembered pointer is compared as an address and never followed, as that child may be
    // gone by now. Since entries are matched by index, a change of order shows up here too.
    if (rect != &rt || !SameBits(position, Vector2(child.transform->localPosition())) ||
        !SameBits(sizeDelta, rt.sizeDelta()) || !SameBits(pivot, rt.pivot()) ||
        !SameBits(anchorMin, rt.anchorMin()) || !SameBits(anchorMax, rt.anchorMax()) ||
        hasElement != (child.element != nullptr)) {
        return false;
    }
    if (!child.element) {
        return true;
    }
    const std::array<float, 6> now = WishesOf(*child.element);
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (!SameBits(wishes[i], now[i])) {
            return false;
        }
    }
    return true;
}

bool HorizontalOrVerticalLayoutGroup::UnchangedSinceLastLayout(const Rect& r) const {
    // The size test comes before the loop, which indexes both lists with the same i.
    if (!laidOut_ || laidOutChildren_.size() != children_.size() ||
        !laidOutGroup_.Match(*this, r)) {
        return false;
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (!laidOutChildren_[i].Match(children_[i])) {
            return false;
        }
    }
    return true;
}

void HorizontalOrVerticalLayoutGroup::RememberLayout(const Rect& r) {
    laidOut_ = true;
    laidOutGroup_ = GroupInputs::Of(*this, r);
    laidOutChildren_.clear();
    for (const LaidOutChild& child : children_) {
        laidOutChildren_.push_back(ChildInputs::Of(child));
    }
}

// Placement ------------------------------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::LayAlong(int axis, const Rect& r) {
    const std::vector<LaidOutChild>& children = children_;
    const float inner = Axis(r.size(), axis) - PaddingTotal(axis);
    std::vector<ChildSize>& sizes = sizes_;
    sizes.clear();
    // Spacing counts towards both totals. Two children with min 50 and preferred 100, spaced by
    // 10, give a minimum of 110 and a preferred total of 210.
    float totalMin = spacing * static_cast<float>(children.size() - 1);
    float totalPreferred = totalMin, totalFlexible = 0;
    for (const LaidOutChild& child : children) {
        sizes.push_back(SizeOf(child, r, axis));
        totalMin += sizes.back().min;
        totalPreferred += sizes.back().preferred;
        totalFlexible += sizes.back().flexible;
    }
    float offset = PaddingStart(axis);
    float perFlexible = 0;
    const float surplus = inner - totalPreferred;
    // With 300 inside, those two children leave a surplus of 90. If each has a flexible share of
    // 1, each slot grows by 45; if neither has any, the whole row moves by 90 times the alignment,
    // so 45 when centred.
    if (surplus > 0 && totalFlexible > 0) {
        perFlexible = surplus / totalFlexible;
    } else if (surplus > 0) {
        offset += surplus * AlignmentOn(axis);
    }
    // Short of room, every child gives up the same fraction of what it wanted beyond its minimum.
    const float towardsPreferred =
        totalPreferred > totalMin ? math::Clamp01((inner - totalMin) / (totalPreferred - totalMin))
                                  : 0;
    // With 160 inside, the fraction is (160 - 110) / 100 = 0.5 and each slot is 75, which with the
    // gap fills 160 exactly. Below the total minimum the slots stay at their minimums and the row
    // runs past the far edge.
    for (std::size_t i = 0; i < children.size(); ++i) {
        const ChildSize& s = sizes[i];
        const float slot =
            math::LerpUnclamped(s.min, s.preferred, towardsPreferred) + s.flexible * perFlexible;
        RectTransform& child = *children[i].rect;
        if (Controls(axis)) {
            PlaceChild(child, r, axis, offset, slot);
        } else {
            // The child keeps its size and is aligned within its slot: 100 wide in a slot of 145,
            // centred, it starts 22.5 in.
            const float own = Axis(child.RectIn(r).size(), axis);
            PlaceChild(child, r, axis, offset + (slot - own) * AlignmentOn(axis), -1);
        }
        offset += slot + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::LayAcross(int axis, const Rect& r) {
    const float start = PaddingStart(axis);
    const float inner = Axis(r.size(), axis) - PaddingTotal(axis);
    for (const LaidOutChild& laidOut : children_) {
        const ChildSize s = SizeOf(laidOut, r, axis);
        // With 200 inside, min 50 and preferred 120, the room is 120, or 200 if the child is
        // flexible. A minimum of 250 wins over both, and the negative remainder then lets a
        // centred child stick out equally on either side.
        const float room = ClampTo(inner, s.min, s.flexible > 0 ? inner : s.preferred);
        const float offset = start + (inner - room) * AlignmentOn(axis);
        RectTransform& child = *laidOut.rect;
        if (Controls(axis)) {
            PlaceChild(child, r, axis, offset, room);
        } else {
            const float own = Axis(child.RectIn(r).size(), axis);
            PlaceChild(child, r, axis, offset + (room - own) * AlignmentOn(axis), -1);
        }
    }
}

void HorizontalOrVerticalLayoutGroup::PlaceChild(RectTransform& child, const Rect& parent, int axis,
                                                 float offset, float size) const {
    if (size >= 0) {
        Vector2 sizeDelta = child.sizeDelta();
        // Undoes the sum in RectIn, where the anchors' share of the parent is added to the size
        // delta. For a size of 145 in a parent of 300 with anchors 0 to 1, the delta is -155.
        const float stretch = Axis(parent.size() * (child.anchorMax() - child.anchorMin()), axis);
        (axis == 0 ? sizeDelta.x : sizeDelta.y) = size - stretch;
        child.SetSizeDelta(sizeDelta);
    }
    // Measured after the size delta is set, because the edge and pivot below depend on the final
    // size.
    const float own = Axis(child.RectIn(parent).size(), axis);
    // The minimum edge is the bottom one in y, so a top offset also has to subtract the height.
    // With yMax 100, offset 10 and height 40 it is 50, and a centred pivot lands at 70.
    const float minEdge = axis == 0 ? parent.xMin() + offset : parent.yMax() - offset - own;
    Vector3 local = child.transform().localPosition();
    (axis == 0 ? local.x : local.y) = minEdge + Axis(child.pivot(), axis) * own;
    child.transform().SetLocalPosition(local);
}

}  // namespace engine
