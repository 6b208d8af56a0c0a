/*
 * Fits root canvases to the screen: Refresh compares the screen size and settings with the last
 * fit and, when they differ, rewrites the transform and the rectangle on the same object. Awake
 * finds or adds that rectangle and links the two both ways; until then Refresh does nothing. A
 * canvas below another takes its scale from the root and its size from its own rectangle. Live
 * canvases share one list, joined in OnEnable and left in OnDisable.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

std::vector<Canvas*>& Live() {
    static std::vector<Canvas*> live;
    return live;
}

Vector2 ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

}  // namespace

float Canvas::ScaleFor(Vector2 screenSize, Vector2 referenceResolution, float matchWidthOrHeight) {
    if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0) {
        // A zero or negative size has no usable logarithm; 1 also keeps divisions by the scale
        // valid.
        return 1.0f;
    }
    // Blending the logs keeps the scale fair between the two: halfway between 2x and 0.5x is 1x.
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    // For a 1440 by 1280 screen and a 720 by 1280 reference the logs are 1 and 0, so a match of
    // 0.5 gives 2 to the power 0.5, about 1.41.
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(math::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        // A canvas above counts even when it is disabled, since only its presence is tested.
        if (FindExactComponent<Canvas>(t->gameObject())) {
            return false;
        }
    }
    return true;
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) {
        RectTransform* rt = GetComponent<RectTransform>();
        Canvas* root = rt ? rt->rootCanvas() : nullptr;
        return root ? root->scaleFactor() : 1.0f;
    }
    if (expand) {
        const Vector2 screen = ScreenSize();
        return std::min(ScaleFor(screen, referenceResolution, 0.0f),
                        ScaleFor(screen, referenceResolution, 1.0f));
    }
    return ScaleFor(ScreenSize(), referenceResolution, matchWidthOrHeight);
}

Vector2 Canvas::size() const {
    if (isRootCanvas()) {
        return ScreenSize() / scaleFactor();
    }
    RectTransform* rt = rect_.get();
    return rt ? rt->size() : Vector2(0, 0);
}

Canvas::Fit Canvas::CurrentFit() const {
    return {ScreenSize(), referenceResolution, matchWidthOrHeight, expand};
}

void Canvas::Refresh() {
    RectTransform* rt = rect_.get();
    // The flag turns away calls that arrive while a fit is being applied.
    if (refreshing_ || !rt) {
        return;
    }
    if (!isRootCanvas()) {
        applied_ = {};  // placed as part of the canvas above; refit if it becomes a root again
        return;
    }
    if (applied_ == CurrentFit()) {
        return;
    }
    refreshing_ = true;
    applied_ = CurrentFit();
    const Vector2 screen = ScreenSize();
    const float scale = scaleFactor();
    Transform& t = transform();
    t.SetLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
    t.SetLocalRotation(Quaternion(1, 0, 0, 0));
    t.SetLocalScale({scale, scale, scale});
    const Vector2 centre{0.5f, 0.5f};
    const Vector2 canvasSize = screen / scale;
    // Skipped when only the scale changed: going from 720 by 1280 to 1440 by 2560 leaves the
    // canvas size as it was, so the elements need no new placement.
    if (rt->pivot_ != centre || rt->anchorMin_ != centre || rt->anchorMax_ != centre ||
        rt->sizeDelta_ != canvasSize) {
        rt->KeepPlacements(false, [&] {
            rt->anchorMin_ = centre;
            rt->anchorMax_ = centre;
            rt->pivot_ = centre;
            rt->sizeDelta_ = canvasSize;
        });
    }
    refreshing_ = false;
}

const std::vector<Canvas*>& Canvas::LiveCanvases() {
    return Live();
}

void Canvas::Awake() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) {
        rt = gameObject().AddComponent<RectTransform>();
    }
    rect_ = Ref<RectTransform>(rt);
    rt->drivingCanvas_ = Ref<Canvas>(this);
    // A default Fit has a screen of -1 by -1, which no real size equals, so the next refresh of a
    // root cannot be skipped as unchanged.
    applied_ = {};
    Refresh();
}

void Canvas::OnEnable() {
    Live().push_back(this);
    applied_ = {};  // it may have been moved under another canvas or out again meanwhile
    Refresh();
}

void Canvas::OnDisable() {
    std::erase(Live(), this);
}

void Canvas::OnDestroy() {
    if (RectTransform* rt = rect_.get()) {
        rt->drivingCanvas_.Reset();
    }
}

}  // namespace engine
