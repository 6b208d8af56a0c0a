/*
 * Finds templates that reach themselves through the templates they name. ReadGraph reads each file
 * and records the names found in it, CycleSearch walks that graph depth first, and a name met
 * again while it is still on the current trail closes a cycle and becomes one message. Both graph
 * containers are ordered, so the same files give the same messages in the same order.
 */
#include "engine/assets/TemplateCycles.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/assets/Assets.h"
#include "engine/assets/JsonFile.h"

namespace engine {
namespace {

using Graph = std::map<std::string, std::set<std::string>>;

// Every template path named anywhere in the description: an instance's "template" member and a
// field's {"template": ...} value look the same.
void CollectNamedTemplates(const Json& value, std::set<std::string>& named) {
    if (value.is_object()) {
        if (auto it = value.find("template"); it != value.end() && it->is_string()) {
            // Only a string counts as a name. The walk below still enters the other members, so
            // templates named deep inside an instance are found too.
            named.insert(it->get<std::string>());
        }
        for (const auto& [key, member] : value.items()) {
            CollectNamedTemplates(member, named);
        }
    } else if (value.is_array()) {
        for (const Json& item : value) {
            CollectNamedTemplates(item, named);
        }
    }
}

Graph ReadGraph(const std::vector<std::string>& resourcePaths) {
    Graph graph;
    for (const std::string& path : resourcePaths) {
        try {
            CollectNamedTemplates(ReadJsonFile(Assets::ResourceFile(path)), graph[path]);
        } catch (const std::exception&) {
            // Argument order is unspecified, so a throw may come before graph[path] above has made
            // the entry. This makes sure the path is a node, and any names collected so far stay.
            graph[path];  // unreadable: reported by the file's own check
        }
    }
    return graph;
}

// Depth-first search that reports each cycle once, from the template where it is first entered.
class CycleSearch {
public:
    explicit CycleSearch(const Graph& graph) : graph_(graph) {}

    std::vector<std::string> Run() {
        for (const auto& [path, named] : graph_) {
            Visit(path);
        }
        return errors_;
    }

private:
    void Visit(const std::string& path) {
        if (done_.count(path)) {
            return;
        }
        if (auto open = std::find(trail_.begin(), trail_.end(), path); open != trail_.end()) {
            // With the trail A, B, C and C naming B, the slice is B, C: A only leads to the cycle
            // and is left out.
            Report(std::vector<std::string>(open, trail_.end()));
            return;
        }
        auto node = graph_.find(path);
        if (node == graph_.end()) {
            return;  // a missing template: the builder names it
        }
        trail_.push_back(path);
        for (const std::string& next : node->second) {
            Visit(next);
        }
        trail_.pop_back();
        // Marked only after everything it names has been followed, so later visits return at once
        // instead of walking the same part again.
        done_.insert(path);
    }

    void Report(const std::vector<std::string>& cycle) {
        std::string chain;
        std::string files;
        for (const std::string& path : cycle) {
            chain += "'" + path + "' -> ";
            files += (files.empty() ? "" : ", ") + Assets::ResourceFile(path);
        }
        chain += "'" + cycle.front() + "'";
        errors_.push_back(Assets::ResourceFile(cycle.front()) +
                          ": expected templates that do not instantiate themselves, found the "
                          "cycle " +
                          chain + " (files: " + files + ")");
    }

    const Graph& graph_;
    std::vector<std::string> trail_;
    std::set<std::string> done_;
    std::vector<std::string> errors_;
};

}  // namespace

std::vector<std::string> FindTemplateCycles(const std::vector<std::string>& resourcePaths) {
    // CycleSearch keeps only a reference to the graph. The temporary lives until the end of this
    // full expression, so it outlasts Run.
    return CycleSearch(ReadGraph(resourcePaths)).Run();
}

}  // namespace engine
