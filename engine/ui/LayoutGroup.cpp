#include "engine/ui/LayoutGroup.h"

#include <algorithm>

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
    std::erase(Groups(), this);
}

const std::vector<HorizontalOrVerticalLayoutGroup*>& HorizontalOrVerticalLayoutGroup::All() {
    return Groups();
}

void HorizontalOrVerticalLayoutGroup::CollectLaidOutChildren() {
    std::vector<RectTransform*>& children = children_;
    children.clear();
    for (Transform* t : transform().children()) {
        GameObject& child = t->gameObject();
        if (!child.activeSelf() || child.destroyPending()) {
            continue;
        }
        const LayoutElement* element = FindExactComponent<LayoutElement>(child);
        if (element && element->enabled() && element->ignoreLayout) {
            continue;
        }
        if (RectTransform* rt = FindExactComponent<RectTransform>(child)) {
            children.push_back(rt);
        }
    }
}

HorizontalOrVerticalLayoutGroup::ChildSize HorizontalOrVerticalLayoutGroup::SizeOf(
    const RectTransform& child, const Rect& groupRect, int axis) const {
    ChildSize s;
    if (!Controls(axis)) {
        s.min = s.preferred = Axis(child.RectIn(groupRect).size(), axis);
    } else if (const LayoutElement* e = FindExactComponent<LayoutElement>(child.gameObject());
               e && e->enabled()) {
        s.min = std::max(0.0f, axis == 0 ? e->minWidth : e->minHeight);
        s.preferred = std::max(s.min, axis == 0 ? e->preferredWidth : e->preferredHeight);
        s.flexible = std::max(0.0f, axis == 0 ? e->flexibleWidth : e->flexibleHeight);
    }
    if (Expands(axis)) {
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
    return axis == 0 ? fraction.x : 1.0f - fraction.y;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    const RectTransform* own = FindExactComponent<RectTransform>(gameObject());
    if (!own) {
        return;
    }
    CollectLaidOutChildren();
    if (children_.empty()) {
        return;
    }
    // Placing children never changes the group's own rectangle, so it is measured once.
    const Rect r = own->rect();
    const int along = vertical_ ? 1 : 0;
    LayAlong(along, r);
    LayAcross(1 - along, r);
}

void HorizontalOrVerticalLayoutGroup::LayAlong(int axis, const Rect& r) {
    const std::vector<RectTransform*>& children = children_;
    const float inner = Axis(r.size(), axis) - PaddingTotal(axis);
    std::vector<ChildSize>& sizes = sizes_;
    sizes.clear();
    float totalMin = spacing * static_cast<float>(children.size() - 1);
    float totalPreferred = totalMin, totalFlexible = 0;
    for (const RectTransform* child : children) {
        sizes.push_back(SizeOf(*child, r, axis));
        totalMin += sizes.back().min;
        totalPreferred += sizes.back().preferred;
        totalFlexible += sizes.back().flexible;
    }
    float offset = PaddingStart(axis);
    float perFlexible = 0;
    const float surplus = inner - totalPreferred;
    if (surplus > 0 && totalFlexible > 0) {
        perFlexible = surplus / totalFlexible;
    } else if (surplus > 0) {
        offset += surplus * AlignmentOn(axis);
    }
    // Short of room, every child gives up the same fraction of what it wanted beyond its minimum.
    const float towardsPreferred =
        totalPreferred > totalMin ? math::Clamp01((inner - totalMin) / (totalPreferred - totalMin))
                                  : 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const ChildSize& s = sizes[i];
        const float slot =
            math::LerpUnclamped(s.min, s.preferred, towardsPreferred) + s.flexible * perFlexible;
        if (Controls(axis)) {
            PlaceChild(*children[i], r, axis, offset, slot);
        } else {
            const float own = Axis(children[i]->RectIn(r).size(), axis);
            PlaceChild(*children[i], r, axis, offset + (slot - own) * AlignmentOn(axis), -1);
        }
        offset += slot + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::LayAcross(int axis, const Rect& r) {
    const float start = PaddingStart(axis);
    const float inner = Axis(r.size(), axis) - PaddingTotal(axis);
    for (RectTransform* child : children_) {
        const ChildSize s = SizeOf(*child, r, axis);
        const float room = ClampTo(inner, s.min, s.flexible > 0 ? inner : s.preferred);
        const float offset = start + (inner - room) * AlignmentOn(axis);
        if (Controls(axis)) {
            PlaceChild(*child, r, axis, offset, room);
        } else {
            const float own = Axis(child->RectIn(r).size(), axis);
            PlaceChild(*child, r, axis, offset + (room - own) * AlignmentOn(axis), -1);
        }
    }
}

void HorizontalOrVerticalLayoutGroup::PlaceChild(RectTransform& child, const Rect& parent, int axis,
                                                 float offset, float size) const {
    if (size >= 0) {
        Vector2 sizeDelta = child.sizeDelta();
        const float stretch = Axis(parent.size() * (child.anchorMax() - child.anchorMin()), axis);
        (axis == 0 ? sizeDelta.x : sizeDelta.y) = size - stretch;
        child.SetSizeDelta(sizeDelta);
    }
    const float own = Axis(child.RectIn(parent).size(), axis);
    const float minEdge = axis == 0 ? parent.xMin() + offset : parent.yMax() - offset - own;
    Vector3 local = child.transform().localPosition();
    (axis == 0 ? local.x : local.y) = minEdge + Axis(child.pivot(), axis) * own;
    child.transform().SetLocalPosition(local);
}

}  // namespace engine
