#pragma once
// Bad data from an asset file: names the file, the JSON path inside it and what was expected.
#include <stdexcept>
#include <string>

namespace engine {

class AssetError : public std::runtime_error {
public:
    AssetError(std::string file, std::string jsonPath, std::string expected)
        : std::runtime_error(file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + expected),
          file_(std::move(file)),
          path_(std::move(jsonPath)),
          expected_(std::move(expected)) {}
    const std::string& file() const { return file_; }
    const std::string& jsonPath() const { return path_; }
    const std::string& expected() const { return expected_; }

private:
    std::string file_, path_, expected_;
};

}  // namespace engine
