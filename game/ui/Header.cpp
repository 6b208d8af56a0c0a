/*
 * Slides two labels to x = 0 while their colours change, and puts them back for the next run.
 * Init() has to come before the first reset, which would otherwise move the labels to the zero
 * vector. The tweens share one list so that they can be stopped together.
 */
#include "game/ui/Header.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Velmora::UI {
namespace {

/// The slide and the colour change of one label; the colour tween is returned last.
void Animate(engine::Text& label, const Velmora::Level::Color32& to, engine::Ease ease,
             float duration, float delay, std::vector<engine::TweenHandle>& tweens) {
    tweens.push_back(engine::TweenMoveAxis(label.transform(), engine::Axis::X, 0.0f, duration,
                                           engine::Space::Local));
    engine::Ref<engine::Text> ref(&label);
    tweens.push_back(engine::TweenColor(
        &label, [ref] { return ref ? ref->color : engine::Color(); }, to.ToColor(), duration,
        [ref](const engine::Color& color) {
            if (ref) {
                ref->color = color;
            }
        }));
    // Only the two tweens just added are set: for the second label the list holds four, so i takes
    // 2 and 3 and the first label keeps its own delay.
    for (std::size_t i = tweens.size() - 2; i < tweens.size(); ++i) {
        tweens[i]->SetEase(ease).SetDelay(delay);
    }
}

}  // namespace

void Header::Init() {
    if (levelLabel) {
        _startLevelLabelPos = levelLabel->transform().localPosition();
    }
    if (actionLabel) {
        _startActionLabelPos = actionLabel->transform().localPosition();
    }
}

void Header::PlayAnimation(WindowCallback onCompleted) {
    KillTweens();
    if (levelLabel) {
        Animate(*levelLabel, _toColorLevelLabel, _ease, _baseDuration, _delay, tweens_);
    }
    if (actionLabel) {
        // With the default values this label moves from 0.3 s to 0.8 s, the level label from 0.2 s
        // to 0.7 s.
        Animate(*actionLabel, _toColorActionLabel, _ease, _baseDuration, 1.5f * _delay, tweens_);
    }
    if (!onCompleted) {
        return;
    }
    // With neither label there is no tween to carry the callback, so it runs at once.
    if (tweens_.empty()) {
        onCompleted();
        return;
    }
    // The last entry is the action label's colour tween, or the level label's when there is no
    // action label.
    tweens_.back()->OnComplete(std::move(onCompleted));
}

void Header::ResetValues() {
    KillTweens();
    if (levelLabel) {
        levelLabel->transform().SetLocalPosition(_startLevelLabelPos);
        levelLabel->color = _fromColorLevelLabel.ToColor();
    }
    if (actionLabel) {
        actionLabel->transform().SetLocalPosition(_startActionLabelPos);
        actionLabel->color = _fromColorActionLabel.ToColor();
    }
}

void Header::KillTweens() {
    for (const engine::TweenHandle& tween : tweens_) {
        tween->Kill();
    }
    tweens_.clear();
}

}  // namespace Velmora::UI
