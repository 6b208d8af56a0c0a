/*
 * Stores keys sorted by time and evaluates the cubic between the two that surround a given time.
 * The constructors and AddKey() end in SortKeys(), which also derives the two flags that
 * evaluation depends on: flatZero_ skips the work altogether and ordered_ allows the segment hint.
 * EvaluateKeys() deals with empty curves and times outside the keys, then SegmentAt() finds the
 * segment and Hermite() blends it. FromJson() checks and sorts its keys first, because missing
 * tangents are computed from neighbours in time.
 */
#include "engine/render/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Json.h"
#include "engine/assets/LoadContext.h"

namespace engine {

// These keys meet the flatZero_ test, so a default curve is evaluated without looking at its keys.
AnimationCurve::AnimationCurve() : keys_{{0, 0, 0, 0}, {1, 0, 0, 0}} {
    SortKeys();
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    SortKeys();
}

// Tangents equal to the line's slope make the cubic a straight line: from (0, 2) to (4, 10) the
// slope is 2, and time 1 gives 4. Equal times get slope 0 to avoid dividing by zero.
AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
    const float span = timeEnd - timeStart;
    const float slope = span != 0 ? (valueEnd - valueStart) / span : 0.0f;
    return AnimationCurve(
        {{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

namespace {

// -0.0f == 0.0f is true, so the sign bit has to be tested as well. A key of -0 would otherwise let
// the shortcut return +0 where the curve itself gives -0.
bool IsPositiveZero(float v) {
    return v == 0.0f && !std::signbit(v);
}

// Tangents are slopes per unit of time, while s runs from 0 to 1, hence their factor span. With
// level tangents from (0, 0) to (2, 10), time 0.5 gives s = 0.25, h01 = 0.15625 and the value
// 1.5625. Keys at the same time form a step and yield the later key's value.
float Hermite(const Keyframe& k0, const Keyframe& k1, float time) {
    const float span = k1.time - k0.time;
    if (span <= 0) {
        return k1.value;
    }
    const float s = (time - k0.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

}  // namespace

// Has to run after every change to keys_, since both flags describe the current keys. The stable
// sort keeps keys with equal times in the order given, which decides the direction of a step.
void AnimationCurve::SortKeys() {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    ordered_ = std::none_of(keys_.begin(), keys_.end(),
                            [](const Keyframe& k) { return std::isnan(k.time); });
    // Most tracks of a pose hold a bone's component at 0. Between two such keys the cubic sums
    // h00 * 0, h01 * 0 and two level tangents times finite spans: zeros of either sign, and
    // h01 = 3s^2 - 2s^3 never rounds below 0 for s in [0, 1], so h01 * 0 is +0 and so is the
    // sum. That needs finite key times whose whole span is finite (s then stays in [0, 1]).
    flatZero_ = !keys_.empty() && ordered_ &&
                std::isfinite(keys_.back().time - keys_.front().time) &&
                std::all_of(keys_.begin(), keys_.end(), [](const Keyframe& k) {
                    return std::isfinite(k.time) && IsPositiveZero(k.value) &&
                           k.inTangent == 0.0f && k.outTangent == 0.0f;
                });
}

void AnimationCurve::AddKey(const Keyframe& key) {
    keys_.push_back(key);
    SortKeys();
}

float AnimationCurve::Evaluate(float time) const {
    std::size_t segment = 0;
    return Evaluate(time, segment);
}

float AnimationCurve::EvaluateKeys(float time, std::size_t& segment) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    // Not-a-number fails every comparison below; treat it as before the first key.
    if (std::isnan(time) || time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    segment = SegmentAt(time, segment);
    return Hermite(keys_[segment], keys_[segment + 1], time);
}

// With keys at 0, 1, 2 and 5 and hint 0, time 1.5 fails segment 0 and matches segment 1. Time 3
// misses both, and the search finds the key at 5, index 3, so the answer is 2. A hint past the
// last segment skips the loop and goes straight to the search.
std::size_t AnimationCurve::SegmentAt(float time, std::size_t hint) const {
    // Keys in order make the segment unique: its start is at or before `time`, its end after.
    if (ordered_) {
        const std::size_t last = keys_.size() - 1;
        for (std::size_t k = hint; k < last && k <= hint + 1; ++k) {
            if (keys_[k].time <= time && time < keys_[k + 1].time) {
                return k;
            }
        }
    }
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    return static_cast<std::size_t>(next - keys_.begin()) - 1;
}

namespace {

// hasTangents travels with its key through the sort, so the slopes can be filled in afterwards.
struct ParsedKey {
    Keyframe key;
    bool hasTangents = false;
};

// The index in the messages is the key's place in the JSON as written, because parsing comes
// before sorting.
bool ParseKey(const Json& j, std::size_t index, ParsedKey& out, std::string& error) {
    const std::string where = "key " + std::to_string(index) + ": ";
    if (!j.is_array() || (j.size() != 2 && j.size() != 4)) {
        error = where + "expected [time, value] or [time, value, inTangent, outTangent]";
        return false;
    }
    for (const Json& number : j) {
        if (!number.is_number()) {
            error = where + "expected numbers";
            return false;
        }
    }
    out.key.time = j[0].get<float>();
    out.key.value = j[1].get<float>();
    out.hasTangents = j.size() == 4;
    if (out.hasTangents) {
        out.key.inTangent = j[2].get<float>();
        out.key.outTangent = j[3].get<float>();
    }
    return true;
}

float Slope(const Keyframe& a, const Keyframe& b) {
    const float span = b.time - a.time;
    return span != 0 ? (b.value - a.value) / span : 0.0f;
}

}  // namespace

// A plain number becomes a flat curve. An empty array is accepted and gives a curve without keys,
// which evaluates to 0.
std::optional<AnimationCurve> AnimationCurve::FromJson(const Json& json, std::string& error) {
    if (json.is_number()) {
        return Constant(0, 1, json.get<float>());
    }
    if (!json.is_array()) {
        error = "expected a curve: an array of [time, value] keys, or a number";
        return std::nullopt;
    }
    std::vector<ParsedKey> parsed(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (!ParseKey(json[i], i, parsed[i], error)) {
            return std::nullopt;
        }
    }
    std::stable_sort(parsed.begin(), parsed.end(), [](const ParsedKey& a, const ParsedKey& b) {
        return a.key.time < b.key.time;
    });
    const std::size_t n = parsed.size();
    // For (0, 0), (1, 4) and (3, 6) without tangents, the slopes are 4, 6 / 3 = 2 and 1. Slope()
    // reads only times and values, so tangents already filled in do not affect later keys. A lone
    // key has no neighbour and keeps level tangents.
    for (std::size_t i = 0; i < n && n > 1; ++i) {
        if (parsed[i].hasTangents) {
            continue;
        }
        const Keyframe& before = parsed[i == 0 ? 0 : i - 1].key;
        const Keyframe& after = parsed[i + 1 == n ? n - 1 : i + 1].key;
        parsed[i].key.inTangent = parsed[i].key.outTangent = Slope(before, after);
    }
    std::vector<Keyframe> keys;
    keys.reserve(n);
    for (const ParsedKey& p : parsed) {
        keys.push_back(p.key);
    }
    return AnimationCurve(std::move(keys));
}

// Passes FromJson()'s message to ctx.Fail(). On success the parsed curve replaces the old one
// whole, so no earlier keys remain.
void Codec<AnimationCurve>::Read(const Json& j, AnimationCurve& out, LoadContext& ctx) {
    std::string error;
    std::optional<AnimationCurve> curve = AnimationCurve::FromJson(j, error);
    if (!curve) {
        ctx.Fail(error);
    }
    out = std::move(*curve);
}

}  // namespace engine
