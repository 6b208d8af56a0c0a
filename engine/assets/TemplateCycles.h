#pragma once
// Templates that reach themselves through the templates they name, as instances or in
// template-typed fields: at run time each instantiation would build the next one without end.
#include <string>
#include <vector>

namespace engine {

/// One error per cycle among the templates under the current asset root, naming its files in
/// the order they reach each other. Files that cannot be read are left to the other checks.
std::vector<std::string> FindTemplateCycles(const std::vector<std::string>& resourcePaths);

}  // namespace engine
