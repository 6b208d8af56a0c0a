#pragma once
// The root of a screen of UI. A root canvas (one with no canvas above it) lays its elements out
// in canvas pixels: its size is the screen size divided by a scale factor that blends, on a log
// scale, between matching the reference width (0) and the reference height (1). It drives its
// own object's Transform so that world space below it is screen pixels with the origin at the
// bottom left; its object should therefore sit at the scene root. Canvases draw in order of
// `sortOrder` (ties: creation order), each in hierarchy order; a canvas below another canvas is
// part of that canvas.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

class Canvas final : public Component {
public:
    Vector2 referenceResolution{720.0f, 1280.0f};
    /// 0 keeps the reference width on screen, 1 the reference height.
    float matchWidthOrHeight = 0.0f;
    /// Keeps the whole reference resolution on screen instead: the canvas takes the smaller of
    /// the two scales, so it is the reference size grown in one direction only.
    bool expand = false;
    int sortOrder = 0;

    /// Screen pixels per canvas pixel for a screen of this size.
    static float ScaleFor(Vector2 screenSize, Vector2 referenceResolution,
                          float matchWidthOrHeight);

    float scaleFactor() const;
    /// The canvas's size in canvas pixels.
    Vector2 size() const;
    bool isRootCanvas() const;
    Vector2 ScreenToCanvas(Vector2 screenPoint) const { return screenPoint / scaleFactor(); }
    Vector2 CanvasToScreen(Vector2 canvasPoint) const { return canvasPoint * scaleFactor(); }

    /// Follows the current screen size: sets the Transform and the canvas's rectangle (its
    /// elements keep their anchored positions). Cheap when nothing changed.
    void Refresh();

    /// Live canvases (enabled, on active objects), root or not, in the order they went live.
    static const std::vector<Canvas*>& LiveCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// What the last refresh was made for; measuring happens often, screens change rarely.
    struct Fit {
        Vector2 screen{-1, -1}, reference{0, 0};
        float match = -1;
        bool expand = false;
        bool operator==(const Fit&) const = default;
    };
    Fit CurrentFit() const;

    Ref<RectTransform> rect_;  // on the same object
    Fit applied_;
    bool refreshing_ = false;

public:
    template <class F>
    static void Fields(F& f) {
        f("referenceResolution", &Canvas::referenceResolution);
        f("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
        f("expand", &Canvas::expand);
        f("sortOrder", &Canvas::sortOrder);
    }
};

}  // namespace engine
