// How the plain field types read from JSON.
#include <cmath>
#include <limits>

#include "engine/assets/Registry.h"

namespace engine {
namespace {

// Fail does not return, so the conversion below runs for numbers only. An integer converts as
// well, rounded to the nearest float: 16777217 reads as 16777216.
float ReadNumber(const Json& j, LoadContext& ctx, const char* what) {
    if (!j.is_number()) {
        ctx.Fail(std::string("expected ") + what + ", found " + DescribeJson(j));
    }
    return j.get<float>();
}

/// A fixed-size array of numbers, such as [x, y, z].
template <std::size_t N>
void ReadNumbers(const Json& j, float (&out)[N], LoadContext& ctx, const char* what) {
    // The length must match exactly. This check also covers the indexing below, because operator[]
    // on a const array does no bounds check of its own.
    if (!j.is_array() || j.size() != N) {
        ctx.Fail(std::string("expected ") + what + ", found " + DescribeJson(j));
    }
    for (std::size_t i = 0; i < N; ++i) {
        // Puts the index in the error path, so in [1, "a", 3] the failure is reported at element
        // 1.
        auto scope = ctx.Enter(i);
        out[i] = ReadNumber(j[i], ctx, "a number");
    }
}

// Gives 0 to 15, or -1 for a character that is not a hex digit. ParseHexColor relies on the
// negative value to refuse the text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

/// "#RRGGBB" or "#RRGGBBAA" into 8-bit channels; false when it is neither.
bool ParseHexColor(const std::string& text, int (&bytes)[4]) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    // Alpha for the six-digit form. With eight digits the loop overwrites it at i = 3.
    bytes[3] = 255;
    // Seven characters give i = 0..2 and nine give i = 0..3, so the size check above keeps every
    // write inside bytes[4].
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int high = HexDigit(text[1 + i * 2]);
        int low = HexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) {
            return false;
        }
        // "8F" becomes 8 * 16 + 15 = 143.
        bytes[i] = high * 16 + low;
    }
    return true;
}

}  // namespace

void Codec<bool>::Read(const Json& j, bool& out, LoadContext& ctx) {
    if (!j.is_boolean()) {
        ctx.Fail("expected true or false, found " + DescribeJson(j));
    }
    out = j.get<bool>();
}

void Codec<int>::Read(const Json& j, int& out, LoadContext& ctx) {
    // 3.0 is accepted: tools that write JSON often cannot tell integers from floats.
    double value = 0;
    bool whole = false;
    // Tested before is_number_integer, which is true for unsigned values too. Read as int64,
    // 18446744073709551615 would wrap to -1 and pass the range check.
    if (j.is_number_unsigned()) {
        value = static_cast<double>(j.get<std::uint64_t>());
        whole = true;
    } else if (j.is_number_integer()) {
        value = static_cast<double>(j.get<std::int64_t>());
        whole = true;
    } else if (j.is_number_float()) {
        value = j.get<float>();
        whole = std::isfinite(value) && std::floor(value) == value;
    }
    // The range is checked while the value is still a double, because casting an out-of-range
    // double to int is undefined. 2147483647 passes and 2147483648 fails, as does 2.5, whose floor
    // is 2.
    if (!whole || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
        ctx.Fail("expected a whole number, found " + DescribeJson(j));
    }
    out = static_cast<int>(value);
}

void Codec<float>::Read(const Json& j, float& out, LoadContext& ctx) {
    out = ReadNumber(j, ctx, "a number");
}

// Goes through float, the type in which Json stores fractions, so 0.1 arrives with float
// precision.
void Codec<double>::Read(const Json& j, double& out, LoadContext& ctx) {
    out = ReadNumber(j, ctx, "a number");
}

void Codec<std::string>::Read(const Json& j, std::string& out, LoadContext& ctx) {
    if (!j.is_string()) {
        ctx.Fail("expected a string, found " + DescribeJson(j));
    }
    out = j.get<std::string>();
}

void Codec<Vector2>::Read(const Json& j, Vector2& out, LoadContext& ctx) {
    float v[2];
    ReadNumbers(j, v, ctx, "[x, y]");
    out = Vector2(v[0], v[1]);
}

void Codec<Vector3>::Read(const Json& j, Vector3& out, LoadContext& ctx) {
    float v[3];
    ReadNumbers(j, v, ctx, "[x, y, z]");
    out = Vector3(v[0], v[1], v[2]);
}

void Codec<Vector4>::Read(const Json& j, Vector4& out, LoadContext& ctx) {
    float v[4];
    ReadNumbers(j, v, ctx, "[x, y, z, w]");
    out = Vector4(v[0], v[1], v[2], v[3]);
}

// A string is read as hex, three numbers get alpha 1, and four numbers are taken as they are.
void Codec<Color>::Read(const Json& j, Color& out, LoadContext& ctx) {
    static const char* kExpected = "[r, g, b, a] in 0..1 or \"#RRGGBB\" / \"#RRGGBBAA\"";
    if (j.is_string()) {
        int bytes[4];
        if (!ParseHexColor(j.get_ref<const std::string&>(), bytes)) {
            ctx.Fail(std::string("expected a colour ") + kExpected + ", found " + DescribeJson(j));
        }
        out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
        return;
    }
    if (j.is_array() && j.size() == 3) {
        float v[3];
        ReadNumbers(j, v, ctx, "[r, g, b]");
        out = Color(v[0], v[1], v[2], 1.0f);
        return;
    }
    // Checked here, ahead of ReadNumbers, so the message lists every accepted form and not just
    // the four-number one.
    if (!j.is_array() || j.size() != 4) {
        ctx.Fail(std::string("expected a colour ") + kExpected + ", found " + DescribeJson(j));
    }
    float v[4];
    ReadNumbers(j, v, ctx, "[r, g, b, a]");
    out = Color(v[0], v[1], v[2], v[3]);
}

// Takes three angles, so an array of four quaternion components is refused.
void Codec<Quaternion>::Read(const Json& j, Quaternion& out, LoadContext& ctx) {
    float v[3];
    ReadNumbers(j, v, ctx, "Euler angles [x, y, z] in degrees");
    out = math::Euler(Vector3(v[0], v[1], v[2]));
}

void Codec<Ref<GameObject>>::Read(const Json& j, Ref<GameObject>& out, LoadContext& ctx) {
    if (j.is_null()) {
        out.Reset();
        return;
    }
    // The binder keeps a reference to the field itself, so the field must stay at the same address
    // until ResolveRefs runs. Until then it holds its earlier value.
    ctx.DeferRef(j, [&out](GameObject& target, LoadContext&) { out = Ref<GameObject>(&target); });
}

void Codec<ObjectTemplate>::Read(const Json& j, ObjectTemplate& out, LoadContext& ctx) {
    out = j.is_null() ? nullptr : ctx.LoadTemplate(j);
}

// Reads through the int codec, so 3.0 counts as 3. Both ends are allowed: with most = 50, 50
// passes and 51 fails. The caller's count is written only after the check.
void CountUpTo::operator()(const Json& value, int& count, LoadContext& ctx) const {
    int read = 0;
    Codec<int>::Read(value, read, ctx);
    if (read < 0 || read > most) {
        ctx.Fail(std::string("expected ") + what + " from 0 to " + std::to_string(most) +
                 ", found " + std::to_string(read));
    }
    count = read;
}

}  // namespace engine
