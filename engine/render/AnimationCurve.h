#pragma once
// Keyframed float curves: cubic Hermite between keys, held at the first and last key's value
// outside them. Scene data gives a curve as a JSON array of keys, each [time, value] or
// [time, value, inTangent, outTangent], or as one number for a flat curve over 0..1.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/FieldTable.h"

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    /// Slopes (value per unit of time) arriving at and leaving the key.
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    /// Flat 0 from time 0 to time 1.
    AnimationCurve();
    /// Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;
    /// The same value as Evaluate(time), for a caller that samples one curve again and again
    /// at times that mostly move forward. `segment` remembers the key that began the segment
    /// used last; it starts anywhere (0 will do), is checked before it is trusted, and is
    /// updated, so a jump back in time or a curve of other keys only costs a search.
    float Evaluate(float time, std::size_t& segment) const {
        return flatZero_ ? 0.0f : EvaluateKeys(time, segment);
    }
    const std::vector<Keyframe>& keys() const { return keys_; }
    void AddKey(const Keyframe& key);
    /// Time of the last key (0 for a curve without keys).
    float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    /// Parses the JSON form above. Keys given without tangents get the slope of the line
    /// through their neighbours (one-sided at the ends), so two such keys make a straight line.
    /// On bad data returns nothing and says what was expected in `error`.
    static std::optional<AnimationCurve> FromJson(const Json& json, std::string& error);

private:
    void SortKeys();
    float EvaluateKeys(float time, std::size_t& segment) const;
    /// Index of the key that begins the segment holding `time`, which lies strictly between
    /// the first and the last key's time; `hint` and the segment after it are tried first.
    std::size_t SegmentAt(float time, std::size_t hint) const;

    std::vector<Keyframe> keys_;
    /// No key time is not-a-number, so the keys are truly in order and a segment can be
    /// recognised on its own; otherwise only the search decides, as it always has.
    bool ordered_ = true;
    /// Every key is +0 with level tangents: the curve is +0 at every time (see SortKeys).
    bool flatZero_ = false;
};

template <>
struct Codec<AnimationCurve> {
    static void Read(const Json& j, AnimationCurve& out, LoadContext& ctx);
};

}  // namespace engine
