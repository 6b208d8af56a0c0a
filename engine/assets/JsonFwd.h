#pragma once
// The JSON type of asset files by name only, for headers that pass documents along without
// reading them: including this costs a few hundred lines, the whole library (Json.h) over
// twenty thousand.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, float>;

}  // namespace engine
