#include "engine/render/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve() : keys_{{0, 0, 0, 0}, {1, 0, 0, 0}} {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    SortKeys();
}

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

void AnimationCurve::SortKeys() {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::AddKey(const Keyframe& key) {
    keys_.push_back(key);
    SortKeys();
}

float AnimationCurve::Evaluate(float time) const {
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
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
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

namespace {

struct ParsedKey {
    Keyframe key;
    bool hasTangents = false;
};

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

}  // namespace engine
