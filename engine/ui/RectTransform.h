#pragma once
// The placement of a UI element inside its parent's rectangle.
//
// The object's Transform stays the one truth for where the element is: its local position is
// the element's pivot in the parent's local space (the parent's pivot is the origin), its local
// scale and rotation apply about that pivot. The anchored position is read from and written to
// that local position, so tweening either the anchored position or the Transform works, and
// when a rectangle changes size its children are moved to keep their anchored positions.
//
// Units are canvas pixels below a canvas; the root canvas maps them to screen pixels.
#include <array>
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    /// Anchor and pivot changes keep the anchored position (the rectangle moves instead).
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetSizeDelta(Vector2 value);
    /// Sets the size delta so that the rectangle has this size with the current anchors.
    void SetSize(Vector2 size);

    /// The pivot's offset from the anchor reference point (the anchors blended by the pivot).
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);

    /// The rectangle in local space, relative to the pivot, before scale and rotation.
    Rect rect() const;
    /// The same, given the parent's rectangle (for callers that already hold it).
    Rect RectIn(const Rect& parentRect) const;
    Vector2 size() const { return rect().size(); }

    /// Corners after the whole Transform chain: bottom left, top left, top right, bottom right.
    /// Below a root canvas these are screen pixels.
    std::array<Vector3, 4> GetWorldCorners() const;
    /// Bounds of the world corners: screen pixels, origin bottom left.
    Rect screenRect() const;
    /// The same bounds in the canvas's own pixels (origin at its bottom left).
    Rect canvasRect() const;
    /// The local point under a screen point; false when the element is collapsed (scale 0).
    bool ScreenPointToLocal(Vector2 screenPoint, Vector2& localPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    /// The root canvas this element is drawn on, or null.
    Canvas* rootCanvas() const;

    void Awake() override;

private:
    friend class Canvas;

    Rect ParentRect() const;
    /// The rectangle on the parent object, or null.
    RectTransform* ParentRectTransform() const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    /// Moves the pivot so that the anchored position is `value` under the current parent.
    void PlaceAt(Vector2 value);
    /// Runs a change of this rectangle while keeping the anchored positions of the element
    /// (if asked) and of every element below it.
    void KeepPlacements(bool keepSelf, const std::function<void()>& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    // Set while a scene is being built: the anchored position is applied on waking, once the
    // parents and the canvas have their final rectangles.
    std::optional<Vector2> pendingAnchoredPosition_;
    bool awake_ = false;
    Ref<Canvas> drivingCanvas_;  // the root canvas on this object, which sets its size
    // Measuring walks up the parent chain many times a frame, so the parent's rectangle is
    // looked up again only when the parent changes or that rectangle is destroyed. A later
    // second rectangle on the parent cannot take its place: components are only appended.
    mutable const Transform* lookedUpParent_ = nullptr;
    mutable Ref<RectTransform> parentRect_;

public:
    template <class F>
    static void Fields(F& f) {
        f("anchorMin", &RectTransform::SetAnchorMin);
        f("anchorMax", &RectTransform::SetAnchorMax);
        f("pivot", &RectTransform::SetPivot);
        f("sizeDelta", &RectTransform::SetSizeDelta);
        f("anchoredPosition", &RectTransform::SetAnchoredPosition);
    }
};

}  // namespace engine
