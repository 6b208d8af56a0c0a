#pragma once
// Writes gathered to be committed to the store together: after a crash either all of them are
// there or none is, so values that only make sense side by side never disagree.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// One write of a batch: an integer, a text, or the key's removal.
struct StoreWrite {
    struct Removal {};
    std::string key;
    std::variant<int, std::string, Removal> value;
};

class StoreBatch {
public:
    StoreBatch& SetInt(std::string_view key, int value) {
        writes_.push_back({std::string(key), value});
        return *this;
    }
    StoreBatch& SetString(std::string_view key, std::string_view value) {
        writes_.push_back({std::string(key), std::string(value)});
        return *this;
    }
    StoreBatch& DeleteKey(std::string_view key) {
        writes_.push_back({std::string(key), StoreWrite::Removal{}});
        return *this;
    }

    /// In the order given; a later write to the same key wins.
    const std::vector<StoreWrite>& writes() const { return writes_; }
    bool empty() const { return writes_.empty(); }

private:
    std::vector<StoreWrite> writes_;
};

}  // namespace engine
