/*
 * Measures and places UI rectangles on top of the object's Transform, which holds the actual
 * position. Measuring recurses up through the parents' rectangles, refreshing a driving canvas on
 * the way. The anchored position is derived from the local position, so a change of anchors, pivot
 * or size records the affected anchored positions first and writes them back afterwards. Until
 * Awake runs, a position that was set is also held as pending, then applied again.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExactComponent.h"

namespace engine {
namespace {

RectTransform* RectOf(const Transform* t) {
    return t ? FindExactComponent<RectTransform>(t->gameObject()) : nullptr;
}

// Every rectangle below `root`, parents before children. An object without a rectangle places
// its children around its own origin, which no change above it moves, so the walk stops there.
void CollectPlacedDescendants(const Transform& root,
                              std::vector<std::pair<RectTransform*, Vector2>>& out) {
    for (Transform* child : root.children()) {
        if (RectTransform* rt = RectOf(child)) {
            // Reading the anchored position measures the parents, so this has to run while the old
            // rectangles still hold.
            out.emplace_back(rt, rt->anchoredPosition());
            CollectPlacedDescendants(*child, out);
        }
    }
}

}  // namespace

void RectTransform::Awake() {
    // Set first, so that any setter called from here on keeps placements and no longer defers.
    awake_ = true;
    if (Canvas* canvas = drivingCanvas_.get()) {
        pendingAnchoredPosition_.reset();  // a root canvas places itself
        canvas->Refresh();
        return;
    }
    if (pendingAnchoredPosition_) {
        Vector2 value = *pendingAnchoredPosition_;
        // Cleared before placing, because anchoredPosition() returns the pending value for as long
        // as there is one.
        pendingAnchoredPosition_.reset();
        PlaceAt(value);
    }
}

// Geometry -------------------------------------------------------------------------------------

RectTransform* RectTransform::ParentRectTransform() const {
    const Transform* parent = gameObject().transform().parent();
    if (!parent) {
        return nullptr;
    }
    if (parent == lookedUpParent_) {
        // Only a rectangle that was found is reused. After a failed lookup the search runs again
        // each time, so one added to the parent later is noticed.
        if (RectTransform* known = parentRect_.get()) {
            return known;
        }
    }
    RectTransform* found = RectOf(parent);
    lookedUpParent_ = parent;
    parentRect_ = Ref<RectTransform>(found);
    return found;
}

Rect RectTransform::ParentRect() const {
    if (RectTransform* parent = ParentRectTransform()) {
        return parent->rect();
    }
    // Without a parent rectangle the anchors add nothing: the size is the size delta, and the
    // anchored position equals the local position.
    return {};
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    // With a parent 400 wide whose left edge is at -200, anchors 0 to 1 and pivot 0.25 give the
    // reference -200 + 400 * 0.25 = -100.
    const Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parentRect.min() + parentRect.size() * anchor;
}

Rect RectTransform::rect() const {
    if (Canvas* canvas = drivingCanvas_.get()) {
        canvas->Refresh();  // the canvas follows the screen before anyone measures it
    }
    return RectIn(ParentRect());
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
    // A parent 400 wide, anchors 0 to 1 and a size delta of -20 give a width of 380; with a
    // centred pivot x is then -190.
    const Vector2 size = parentRect.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // Measured before the matrix is read, since measuring may refresh the canvas, which places
    // itself.
    const Rect r = rect();
    const Matrix4 toWorld = transform().localToWorldMatrix();
    auto world = [&toWorld](float x, float y) {
        return Vector3(toWorld * Vector4(x, y, 0.0f, 1.0f));
    };
    return {world(r.xMin(), r.yMin()), world(r.xMin(), r.yMax()), world(r.xMax(), r.yMax()),
            world(r.xMax(), r.yMin())};
}

namespace {

Rect Bounds(const std::array<Vector2, 4>& points) {
    // Starts from a real point, as starting from zero would stretch the bounds to the origin.
    Vector2 lo = points[0], hi = points[0];
    for (const Vector2& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::FromMinMax(lo, hi);
}

}  // namespace

Rect RectTransform::screenRect() const {
    const auto corners = GetWorldCorners();
    return Bounds(
        {Vector2(corners[0]), Vector2(corners[1]), Vector2(corners[2]), Vector2(corners[3])});
}

Rect RectTransform::canvasRect() const {
    Canvas* canvas = rootCanvas();
    RectTransform* canvasRt =
        canvas ? FindExactComponent<RectTransform>(canvas->gameObject()) : nullptr;
    if (!canvasRt) {
        return screenRect();
    }
    // Canvas-local points are relative to its pivot, so its bottom left corner is subtracted. On
    // an 800 by 600 canvas with a centred pivot, the local point (0, 0) becomes (400, 300).
    const Vector2 origin = canvasRt->rect().min();
    const Matrix4 toCanvas = canvas->transform().worldToLocalMatrix();
    const auto corners = GetWorldCorners();
    std::array<Vector2, 4> local;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        local[i] = Vector2(toCanvas * Vector4(corners[i], 1.0f)) - origin;
    }
    return Bounds(local);
}

bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, Vector2& localPoint) const {
    // UI lies in the screen plane: only the 2D part of the Transform chain matters.
    const Matrix4 m = transform().localToWorldMatrix();
    // The matrix is indexed by column, then row, so b is what local y adds to x. At scale 2 and
    // translation (100, 50), the point (120, 90) maps back to (10, 20).
    const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    const float det = a * d - b * c;
    // The finite test is needed as well, because a NaN determinant passes the comparison. On
    // failure localPoint is left untouched.
    if (std::abs(det) < 1e-8f || !std::isfinite(det)) {
        return false;
    }
    const Vector2 p = screenPoint - Vector2(m[3][0], m[3][1]);
    localPoint = {(d * p.x - b * p.y) / det, (a * p.y - c * p.x) / det};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    // Testing in local space follows the element's rotation, which its screen bounds would not.
    // The && keeps local from being read when it was not filled in.
    return ScreenPointToLocal(screenPoint, local) && rect().Contains(local);
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (Canvas* canvas = FindExactComponent<Canvas>(t->gameObject())) {
            // The walk goes on after a hit, so the topmost canvas wins over nested ones.
            found = canvas;
        }
    }
    return found;
}

// Placement ------------------------------------------------------------------------------------

Vector2 RectTransform::anchoredPosition() const {
    if (pendingAnchoredPosition_) {
        return *pendingAnchoredPosition_;
    }
    return Vector2(transform().localPosition()) - AnchorReference(ParentRect());
}

void RectTransform::PlaceAt(Vector2 value) {
    const Vector2 pivotPosition = AnchorReference(ParentRect()) + value;
    const Vector3 local = transform().localPosition();
    // The depth is carried over, since anchors only describe x and y.
    transform().SetLocalPosition({pivotPosition.x, pivotPosition.y, local.z});
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    // The value is placed now as well, but the parents may still change size, so Awake places it
    // again.
    if (!awake_) {
        pendingAnchoredPosition_ = value;
    }
    PlaceAt(value);
}

void RectTransform::KeepPlacements(bool keepSelf, const std::function<void()>& change) {
    if (!awake_) {
        change();  // still being built: placements are settled when the elements wake
        return;
    }
    std::vector<std::pair<RectTransform*, Vector2>> placed;
    if (keepSelf) {
        placed.emplace_back(this, anchoredPosition());
    }
    // Goes below the direct children, because a stretched child changes size too and shifts the
    // reference points of its own children.
    CollectPlacedDescendants(transform(), placed);
    change();
    for (const auto& [rt, position] : placed) {
        rt->PlaceAt(position);
    }
}

void RectTransform::SetAnchorMin(Vector2 value) {
    SetAnchors(value, anchorMax_);
}

void RectTransform::SetAnchorMax(Vector2 value) {
    SetAnchors(anchorMin_, value);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_) {
        return;
    }
    // The element itself is included because its reference point depends on its anchors and pivot.
    KeepPlacements(true, [&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(Vector2 value) {
    if (value == pivot_) {
        return;
    }
    KeepPlacements(true, [&] { pivot_ = value; });
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (value == sizeDelta_) {
        return;
    }
    // The element's own reference point does not use its size, so only those below it move. If
    // this grows from 100 to 200 wide around a centred pivot, a child at anchor 1 and anchored x
    // -10 goes from local x 40 to 90.
    KeepPlacements(false, [&] { sizeDelta_ = value; });
}

void RectTransform::SetSize(Vector2 size) {
    // The inverse of RectIn: a width of 380 in a parent of 400 with anchors 0 to 1 stores -20. The
    // delta is fixed from then on, so the size follows later changes of a parent it stretches
    // with.
    SetSizeDelta(size - ParentRect().size() * (anchorMax_ - anchorMin_));
}

}  // namespace engine
