#pragma once
// The data of an animator's state machine: parameters with their defaults, states that play
// clips, and transitions taken when a condition on a parameter holds. A shared data asset.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/FieldTable.h"
#include "engine/render/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    /// Value of a bool before anything sets it.
    bool defaultBool = false;

    template <class F>
    static void Fields(F& f) {
        f("name", &AnimatorParameter::name);
        f("type", &AnimatorParameter::type);
        f("default", &AnimatorParameter::defaultBool);
    }
};

struct AnimatorState {
    std::string name;
    /// May be empty: the state then leaves the bones as they are.
    std::shared_ptr<AnimationClip> clip;
    bool loop = false;
    float speed = 1.0f;

    template <class F>
    static void Fields(F& f) {
        f("name", &AnimatorState::name);
        f("clip", &AnimatorState::clip, engine::AssetOrInline{});
        f("loop", &AnimatorState::loop);
        f("speed", &AnimatorState::speed);
    }
};

enum class AnimatorCondition {
    Trigger,   // the trigger `parameter` is set (taking the transition clears it)
    IfTrue,    // the bool `parameter` is true
    IfFalse,   // the bool `parameter` is false
    Finished,  // the state's clip has played to its end (never, for a looping state)
};

struct AnimatorTransition {
    /// The state it leaves; empty or "Any" for every state.
    std::string from;
    std::string to;
    AnimatorCondition condition = AnimatorCondition::Trigger;
    std::string parameter;

    bool fromAnyState() const { return from.empty() || from == "Any"; }

    template <class F>
    static void Fields(F& f) {
        f("from", &AnimatorTransition::from);
        f("to", &AnimatorTransition::to);
        f("condition", &AnimatorTransition::condition);
        f("parameter", &AnimatorTransition::parameter);
    }
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    /// The state entered first; empty for the first state of the list.
    std::string defaultState;

    /// Index of the state of this name, or -1.
    int FindState(const std::string& stateName) const;
    const AnimatorParameter* FindParameter(const std::string& parameterName) const;

    template <class F>
    static void Fields(F& f) {
        f("parameters", &AnimatorController::parameters);
        f("states", &AnimatorController::states);
        f("transitions", &AnimatorController::transitions);
        f("defaultState", &AnimatorController::defaultState);
    }
};

}  // namespace engine
