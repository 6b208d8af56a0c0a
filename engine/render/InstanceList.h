#pragma once
// Every live instance of a class, in creation order, for lookups such as the main camera and
// for the renderer's walk. Members add themselves when constructed and leave when destroyed,
// so the list never holds a destroyed object.
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class InstanceList {
public:
    static const std::vector<T*>& All() { return items(); }
    static void Add(T* item) { items().push_back(item); }
    /// Searched from the back: a scene is torn down newest first, so freeing it stays linear.
    static void Remove(T* item) {
        std::vector<T*>& list = items();
        auto found = std::find(list.rbegin(), list.rend(), item);
        if (found != list.rend()) {
            list.erase(std::next(found).base());
        }
    }

private:
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace engine
