#pragma once
// A component that writes every lifecycle call into a shared journal as "label.Hook", so a test
// can check the order of calls across objects. Optional per-hook actions let a test act from
// inside a callback.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace enginetest {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
public:
    Recorder(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}

    std::function<void(Recorder&)> onAwake, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", nullptr); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

    void Note(const std::string& what) { journal_->push_back(label_ + "." + what); }

private:
    void Note(const char* hook, const std::function<void(Recorder&)>& action) {
        Note(std::string(hook));
        if (action) {
            action(*this);
        }
    }

    Journal* journal_;
    std::string label_;
};

/// The entries that start with `prefix` (one object's calls out of a shared journal).
inline Journal Only(const Journal& journal, const std::string& prefix) {
    Journal out;
    for (const auto& line : journal) {
        if (line.rfind(prefix, 0) == 0) {
            out.push_back(line);
        }
    }
    return out;
}

}  // namespace enginetest
