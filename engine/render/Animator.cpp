#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

bool Animator::GetBool(const std::string& name) const {
    if (auto found = bools_.find(name); found != bools_.end()) {
        return found->second;
    }
    const AnimatorParameter* parameter = controller ? controller->FindParameter(name) : nullptr;
    return parameter && parameter->defaultBool;
}

bool Animator::Play(const std::string& stateName) {
    const int index = controller ? controller->FindState(stateName) : -1;
    if (index < 0) {
        return false;
    }
    playing_ = controller;
    EnterState(index);
    Sample();
    return true;
}

std::string Animator::currentState() const {
    return playing_ && state_ >= 0 ? playing_->states[static_cast<std::size_t>(state_)].name
                                   : std::string();
}

void Animator::EnterState(int index) {
    state_ = index;
    stateTime_ = 0;
}

void Animator::Update() {
    if (!controller) {
        return;
    }
    if (controller != playing_) {
        playing_ = controller;
        state_ = -1;
    }
    if (state_ < 0) {
        const int first =
            playing_->defaultState.empty() ? 0 : playing_->FindState(playing_->defaultState);
        if (first < 0 || first >= static_cast<int>(playing_->states.size())) {
            return;
        }
        EnterState(first);
    } else {
        const float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        stateTime_ += dt * playing_->states[static_cast<std::size_t>(state_)].speed;
    }
    if (int taken = FindTransition(); taken >= 0) {
        const AnimatorTransition& transition =
            playing_->transitions[static_cast<std::size_t>(taken)];
        if (transition.condition == AnimatorCondition::Trigger) {
            triggers_.erase(transition.parameter);
        }
        EnterState(playing_->FindState(transition.to));
    }
    Sample();
}

int Animator::FindTransition() const {
    const std::string& current = playing_->states[static_cast<std::size_t>(state_)].name;
    for (std::size_t i = 0; i < playing_->transitions.size(); ++i) {
        const AnimatorTransition& transition = playing_->transitions[i];
        if (!transition.fromAnyState() && transition.from != current) {
            continue;
        }
        const int target = playing_->FindState(transition.to);
        // Only a trigger restarts the state that is already playing; a condition that simply
        // holds would restart it every frame.
        if (target < 0 ||
            (target == state_ && transition.condition != AnimatorCondition::Trigger)) {
            continue;
        }
        if (ConditionHolds(transition)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Animator::ConditionHolds(const AnimatorTransition& transition) const {
    switch (transition.condition) {
        case AnimatorCondition::Trigger:
            return IsTriggerSet(transition.parameter);
        case AnimatorCondition::IfTrue:
            return GetBool(transition.parameter);
        case AnimatorCondition::IfFalse:
            return !GetBool(transition.parameter);
        case AnimatorCondition::Finished:
            return StateFinished();
    }
    return false;
}

bool Animator::StateFinished() const {
    const AnimatorState& state = playing_->states[static_cast<std::size_t>(state_)];
    if (state.loop) {
        return false;
    }
    return !state.clip || stateTime_ >= state.clip->duration();
}

Animator::Bone* Animator::FindBone(const std::string& path) {
    Bone& bone = bones_[path];
    if (!bone.object) {
        Transform* found = path.empty() ? &transform() : transform().Find(path);
        if (!found) {
            if (!bone.warned) {
                bone.warned = true;
                Log::Warning("Animator on '" + gameObject().name + "': no bone at '" + path + "'");
            }
            return nullptr;
        }
        bone.object = &found->gameObject();
        // Rotation tracks rebuild the whole rotation from Euler angles; the components that no
        // track drives keep the pose the bone had when the animator first reached it.
        bone.restEuler = found->localEulerAngles();
    }
    return &bone;
}

Animator::Bone* Animator::TrackBone(const std::shared_ptr<AnimationClip>& clip, std::size_t i) {
    if (trackClip_ != clip || trackBones_.size() != clip->tracks.size()) {
        trackClip_ = clip;
        trackBones_.assign(clip->tracks.size(), nullptr);
    }
    Bone*& bone = trackBones_[i];
    // A bone whose object is gone (or was never found) is looked for again, as FindBone does.
    if (!bone || !bone->object) {
        bone = FindBone(clip->tracks[i].path);
    }
    return bone;
}

void Animator::Sample() {
    const AnimatorState& state = playing_->states[static_cast<std::size_t>(state_)];
    if (!state.clip) {
        return;
    }
    const float length = state.clip->duration();
    float time = stateTime_;
    if (state.loop && length > 0) {
        time -= std::floor(time / length) * length;
    } else {
        time = std::clamp(time, 0.0f, length);
    }
    std::vector<std::pair<Transform*, Vector3>>& rotations = rotations_;
    rotations.clear();
    for (std::size_t i = 0; i < state.clip->tracks.size(); ++i) {
        const AnimationTrack& track = state.clip->tracks[i];
        Bone* bone = TrackBone(state.clip, i);
        if (!bone || track.component < 0 || track.component > 2) {
            continue;
        }
        Transform& t = bone->object->transform();
        const float value = track.curve.Evaluate(time);
        if (track.property == AnimatedProperty::LocalPosition) {
            Vector3 p = t.localPosition();
            p[track.component] = value;
            t.SetLocalPosition(p);
        } else if (track.property == AnimatedProperty::LocalScale) {
            Vector3 s = t.localScale();
            s[track.component] = value;
            t.SetLocalScale(s);
        } else {
            auto entry = std::find_if(rotations.begin(), rotations.end(),
                                      [&](const auto& r) { return r.first == &t; });
            if (entry == rotations.end()) {
                rotations.emplace_back(&t, bone->restEuler);
                entry = rotations.end() - 1;
            }
            entry->second[track.component] = value;
        }
    }
    for (const auto& [t, euler] : rotations) {
        t->SetLocalEulerAngles(euler);
    }
}

}  // namespace engine
