#pragma once
// Checking an asset folder before anyone plays it (cellmates --validate).
#include <string>
#include <vector>

namespace engine {

/// Checks build.json and every scene it lists, every template under resources/ and every data
/// asset under data/ of the asset folder `root`. Scenes and templates are built in a scratch
/// engine, so types, fields and references are checked exactly as a load would, but none of
/// their components' code runs. Returns one message per bad file: "file: /json/path: expected".
std::vector<std::string> ValidateAssets(const std::string& root);

}  // namespace engine
