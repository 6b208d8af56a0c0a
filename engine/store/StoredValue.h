#pragma once
// A value as the store file holds it, with its SQLite type, for readers that must tell an
// integer from the same digits written as text, a real or raw bytes.
#include <cstdint>
#include <string>

namespace engine {

struct StoredValue {
    enum class Kind { Absent, Integer, Real, Text, Blob };

    Kind kind = Kind::Absent;
    std::int64_t integer = 0;
    double real = 0.0;
    /// The text or the bytes of a blob, exactly as stored.
    std::string bytes;

    /// The size the value takes in the file: the length of a text or a blob.
    std::size_t size() const { return bytes.size(); }
};

}  // namespace engine
