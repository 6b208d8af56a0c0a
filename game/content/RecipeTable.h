#pragma once
// The game's generated content (models, sounds, icons) is a table of named recipes; these are
// the two questions every such table answers.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace content {

/// The names of a recipe table, in its order.
template <class Table>
std::vector<std::string> RecipeNames(const Table& recipes) {
    std::vector<std::string> names;
    names.reserve(recipes.size());
    for (const auto& entry : recipes) {
        names.push_back(entry.first);
    }
    return names;
}

/// The recipe called `name`; std::invalid_argument "no <what> is called '<name>'" otherwise.
template <class Table>
const typename Table::mapped_type& RecipeNamed(const Table& recipes, const std::string& name,
                                               std::string_view what) {
    auto recipe = recipes.find(name);
    if (recipe == recipes.end()) {
        throw std::invalid_argument("no " + std::string(what) + " is called '" + name + "'");
    }
    return recipe->second;
}

}  // namespace content
