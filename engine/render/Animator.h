#pragma once
// Plays the states of an AnimatorController on the bones below its object. Each Update it
// advances the current state's time, takes the first transition whose condition holds, then
// poses the bones from the current clip. Switching the component off freezes the bones where
// they are (a ragdoll takes them over); state and parameters are kept while it is off.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimatorController.h"

namespace engine {

class Transform;

class Animator : public Component {
public:
    std::shared_ptr<AnimatorController> controller;
    /// Runs on unscaled time (UI that animates while the game is paused).
    bool useUnscaledTime = false;

    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    /// The bool's value, else the controller's default for it, else false.
    bool GetBool(const std::string& name) const;
    /// Stays set until a transition takes it or ResetTrigger clears it.
    void SetTrigger(const std::string& name) { triggers_.insert(name); }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return triggers_.contains(name); }

    /// Jumps to a state (time 0) now; false when the controller has no such state.
    bool Play(const std::string& stateName);
    /// The state playing, or empty before the first Update.
    std::string currentState() const;
    /// Seconds the current state has played (scaled by its speed).
    float stateTime() const { return stateTime_; }

    void Update() override;

private:
    struct Bone {
        Ref<GameObject> object;
        Vector3 restEuler{0, 0, 0};
        bool warned = false;
    };

    /// One transform that the current clip drives, with this sample's values for it, so that
    /// a pose writes each bone once and only where its value changed.
    struct BonePose {
        Transform* target = nullptr;
        /// Values of the driven components, [position, rotation, scale][x, y, z].
        Vector3 values[3]{};
        /// Bit 3 * property + component for each component a track drove this sample.
        unsigned driven = 0;
        /// Rest pose of the bone of the first rotation track that reached this transform.
        const Vector3* restEuler = nullptr;
        /// The angles last turned into this transform's rotation and what they gave.
        Vector3 lastEuler{0, 0, 0};
        Quaternion lastRotation{1, 0, 0, 0};
        bool hasLast = false;
    };

    void EnterState(int index);
    int FindTransition() const;
    bool ConditionHolds(const AnimatorTransition& transition) const;
    bool StateFinished() const;
    void Sample();
    /// The bone at a path below this object, bound on first use; null when there is none.
    Bone* FindBone(const std::string& path);
    /// Binds every track of `clip` to its bone (a bone whose object is gone, or that was never
    /// found, is looked for again) and groups the tracks by the transform they drive. A pose
    /// is sampled every frame; looking bones up by name each time cost more than the posing.
    void BindTracks(const std::shared_ptr<AnimationClip>& clip);
    /// True when the binding no longer fits `clip` or a bound bone is gone or missing.
    bool BindingStale(const std::shared_ptr<AnimationClip>& clip) const;
    static void WritePose(BonePose& pose);

    std::map<std::string, bool> bools_;
    std::set<std::string> triggers_;
    std::map<std::string, Bone> bones_;  // nodes stay put, so pointers to them stay valid
    std::shared_ptr<AnimationClip> trackClip_;
    std::vector<Bone*> trackBones_;           // per track; null where its bone is missing
    std::vector<int> trackPoses_;             // per track: index into poses_, -1 without a bone
    std::vector<std::size_t> trackSegments_;  // per track: key segment sampled last
    std::vector<Bone*> boundBones_;           // each bone of trackBones_ once
    std::vector<BonePose> poses_;
    bool bonesMissing_ = false;
    /// The controller the current state belongs to; another one assigned starts afresh.
    std::shared_ptr<const AnimatorController> playing_;
    int state_ = -1;
    float stateTime_ = 0;

public:
    template <class F>
    static void Fields(F& f) {
        f("controller", &Animator::controller, engine::AssetOrInline{});
        f("useUnscaledTime", &Animator::useUnscaledTime);
    }
};

}  // namespace engine
