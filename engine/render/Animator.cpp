/*
 * Runs a state machine over a controller's data and turns the current state's clip into bone
 * transforms. Update advances the state's time, lets FindTransition pick at most one transition,
 * and ends in Sample, which Play also calls directly. Sample binds tracks to bones when the
 * binding is stale, gathers the curve values for each transform into one pose, and hands each pose
 * to WritePose. State indices refer to playing_, not to controller, so both Update and Play set
 * playing_ before they touch a state.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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
    // Without this the next Update would see a changed controller and throw away the state entered
    // here.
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
    // Indices into the old controller mean nothing in the new one, so the state is dropped; bools
    // and triggers that were set carry over.
    if (controller != playing_) {
        playing_ = controller;
        state_ = -1;
    }
    if (state_ < 0) {
        const int first =
            playing_->defaultState.empty() ? 0 : playing_->FindState(playing_->defaultState);
        // Covers an unknown default name (-1) and an empty state list (0 >= 0). state_ stays -1,
        // so the next Update tries again.
        if (first < 0 || first >= static_cast<int>(playing_->states.size())) {
            return;
        }
        // Time starts at 0 without adding this frame's delta, yet transitions are still checked
        // below, so the first state may be left in the same Update.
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

// List order is the priority: the first usable transition wins, even if later ones hold too. Needs
// a valid state_.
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

// Compares the unwrapped state time with the clip's length. A non-looping state without a clip
// counts as finished at once.
bool Animator::StateFinished() const {
    const AnimatorState& state = playing_->states[static_cast<std::size_t>(state_)];
    if (state.loop) {
        return false;
    }
    return !state.clip || stateTime_ >= state.clip->duration();
}

Animator::Bone* Animator::FindBone(const std::string& path) {
    // Creates the entry even when no bone is found, which is what lets the warned flag limit the
    // warning to one per path.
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

namespace {

bool SameBits(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool SameBits(const Quaternion& a, const Quaternion& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

constexpr unsigned kComponentBits = 0b111;
constexpr int kRotationRow = 1;

// Row in BonePose::values, which also gives the bit offset in driven: position 0, rotation 3,
// scale 6.
int PropertyRow(AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::LocalPosition:
            return 0;
        case AnimatedProperty::LocalScale:
            return 2;
        case AnimatedProperty::LocalRotation:
            break;
    }
    return kRotationRow;
}

/// `value` with the components named in `bits` taken from `driven`.
Vector3 Driven(Vector3 value, const Vector3& driven, unsigned bits) {
    for (int c = 0; c < 3; ++c) {
        if (bits & (1u << c)) {
            value[c] = driven[c];
        }
    }
    return value;
}

}  // namespace

bool Animator::BindingStale(const std::shared_ptr<AnimationClip>& clip) const {
    // The size check catches a track list that grew or shrank inside the same clip; a missing bone
    // forces a new search at every sample until it is found.
    if (trackClip_ != clip || trackPoses_.size() != clip->tracks.size() || bonesMissing_) {
        return true;
    }
    // poses_ holds raw Transform pointers, so a bone whose object is gone must be noticed here,
    // before WritePose follows them.
    return std::any_of(boundBones_.begin(), boundBones_.end(),
                       [](const Bone* bone) { return !bone->object; });
}

void Animator::BindTracks(const std::shared_ptr<AnimationClip>& clip) {
    const std::size_t count = clip->tracks.size();
    // Bones and segments already found survive a rebind of the same clip, so a retry for a missing
    // bone looks up only what is absent.
    if (trackClip_ != clip || trackBones_.size() != count) {
        trackClip_ = clip;
        trackBones_.assign(count, nullptr);
        trackSegments_.assign(count, 0);
    }
    trackPoses_.assign(count, -1);
    boundBones_.clear();
    poses_.clear();
    bonesMissing_ = false;
    for (std::size_t i = 0; i < count; ++i) {
        Bone*& bone = trackBones_[i];
        if (!bone || !bone->object) {
            bone = FindBone(clip->tracks[i].path);
        }
        if (!bone) {
            bonesMissing_ = true;
            continue;
        }
        if (std::find(boundBones_.begin(), boundBones_.end(), bone) == boundBones_.end()) {
            boundBones_.push_back(bone);
        }
        // Two paths may name one transform; its tracks then share one pose, as they share
        // the transform.
        Transform* target = &bone->object->transform();
        auto pose = std::find_if(poses_.begin(), poses_.end(),
                                 [&](const BonePose& p) { return p.target == target; });
        if (pose == poses_.end()) {
            // Growing the vector can invalidate iterators, so pose is taken again; for the same
            // reason tracks store an index rather than a pointer.
            poses_.emplace_back().target = target;
            pose = poses_.end() - 1;
        }
        trackPoses_[i] = static_cast<int>(pose - poses_.begin());
    }
}

void Animator::Sample() {
    const AnimatorState& state = playing_->states[static_cast<std::size_t>(state_)];
    if (!state.clip) {
        return;
    }
    const float length = state.clip->duration();
    float time = stateTime_;
    if (state.loop && length > 0) {
        // floor also brings negative time into range: with length 2, time 5 becomes 1 and -0.5
        // becomes 1.5. A zero length goes to the clamp below, which avoids a division by zero.
        time -= std::floor(time / length) * length;
    } else {
        time = std::clamp(time, 0.0f, length);
    }
    if (BindingStale(state.clip)) {
        BindTracks(state.clip);
    }
    for (BonePose& pose : poses_) {
        pose.driven = 0;
        pose.restEuler = nullptr;
    }
    const std::vector<AnimationTrack>& tracks = state.clip->tracks;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const AnimationTrack& track = tracks[i];
        const int poseIndex = trackPoses_[i];
        if (poseIndex < 0 || track.component < 0 || track.component > 2) {
            continue;
        }
        BonePose& pose = poses_[static_cast<std::size_t>(poseIndex)];
        const int row = PropertyRow(track.property);
        // True only for the first rotation track of this pose in this sample, since later ones
        // find a rotation bit set. This also gives WritePose a non-null rest pose whenever
        // rotation is driven.
        if (row == kRotationRow && !(pose.driven & (kComponentBits << (3 * kRotationRow)))) {
            pose.restEuler = &trackBones_[i]->restEuler;
        }
        pose.values[row][track.component] = track.curve.Evaluate(time, trackSegments_[i]);
        // Scale y, for example, is bit 3 * 2 + 1 = 7. When two tracks drive the same component,
        // the later one wins.
        pose.driven |= 1u << (3 * row + track.component);
    }
    for (BonePose& pose : poses_) {
        WritePose(pose);
    }
}

void Animator::WritePose(BonePose& pose) {
    Transform& t = *pose.target;
    // A bone is left untouched where the clip gives it the value it already has: the result is
    // the same, and a transform that was not written need not be looked at again.
    if (const unsigned bits = pose.driven & kComponentBits) {
        // Components no track drives come from the transform's present position, so changes made
        // to them elsewhere stay; rotation starts from the rest pose instead.
        const Vector3 p = Driven(t.localPosition(), pose.values[0], bits);
        if (!SameBits(p, t.localPosition())) {
            t.SetLocalPosition(p);
        }
    }
    if (const unsigned bits = (pose.driven >> 6) & kComponentBits) {
        const Vector3 s = Driven(t.localScale(), pose.values[2], bits);
        if (!SameBits(s, t.localScale())) {
            t.SetLocalScale(s);
        }
    }
    // Rotation tracks rebuild the whole rotation from Euler angles, starting from the rest pose.
    if (const unsigned bits = (pose.driven >> 3) & kComponentBits) {
        const Vector3 euler = Driven(*pose.restEuler, pose.values[1], bits);
        // The same angles give the same rotation, so it is only rebuilt when the angles moved
        // or something else (a ragdoll handing the bone back) turned the bone meanwhile.
        if (!pose.hasLast || !SameBits(euler, pose.lastEuler) ||
            !SameBits(pose.lastRotation, t.localRotation())) {
            t.SetLocalEulerAngles(euler);
            pose.lastEuler = euler;
            // Read back from the transform rather than computed, so the bitwise test above
            // compares like with like on the next sample.
            pose.lastRotation = t.localRotation();
            pose.hasLast = true;
        }
    }
}

}  // namespace engine
