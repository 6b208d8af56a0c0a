#pragma once
// Something with an opacity that a tween-animation component can fade: canvas groups, images
// and texts derive from it next to Component, and the animation finds it on its target object.
namespace engine {

class Fadeable {
public:
    virtual ~Fadeable() = default;
    /// Opacity, 0 (invisible) to 1.
    virtual float fadeAlpha() const = 0;
    virtual void SetFadeAlpha(float alpha) = 0;
};

}  // namespace engine
