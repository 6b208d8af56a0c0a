#pragma once
// The JSON type of asset files: ordered members and 32-bit floats, so documents written back
// keep their member order and write 0.02f as 0.02.
#include <cstdint>
#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, float>;

}  // namespace engine
