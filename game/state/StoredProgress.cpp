/*
 * Turns stored values of whatever kind into a level counter or a record text. Both readers look at
 * the value's kind first, treat an absent value as a normal first start without a log entry, and
 * pass what they cannot use to KeepAside before falling back. The record is only screened by kind
 * and size here; parsing it is left to the caller.
 */
#include "game/state/StoredProgress.h"

#include <climits>
#include <cmath>

#include "engine/core/FloatText.h"
#include "engine/core/Log.h"

namespace stored_progress {
namespace {

using Kind = engine::StoredValue::Kind;

std::optional<int> WholeNumber(double number) {
    // The range is compared as doubles before the cast, because converting a double outside int's
    // range is undefined. So 7.0 gives 7, while 7.5 and 3e9 give nothing.
    if (!std::isfinite(number) || number != std::trunc(number) || number < INT_MIN ||
        number > INT_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

std::optional<int> WholeNumberInText(const std::string& text) {
    std::optional<double> number = engine::ParseDecimalText(text);
    if (!number) {
        return std::nullopt;
    }
    return WholeNumber(*number);
}

std::string Describe(const engine::StoredValue& value) {
    switch (value.kind) {
        case Kind::Integer:
            return "the integer " + std::to_string(value.integer) + " does not fit a level";
        case Kind::Real:
            return "the real " + std::to_string(value.real) + " is no whole number";
        case Kind::Blob:
            return "it is " + std::to_string(value.size()) + " bytes that spell no whole number";
        default:
            // Quotes at most 40 bytes, so a long stored text cannot flood the log.
            return "the text \"" + value.bytes.substr(0, 40) + (value.size() > 40 ? "..." : "") +
                   "\" is no whole number";
    }
}

}  // namespace

std::string UnreadableKey(const std::string& key) {
    return key + ".unreadable";
}

std::optional<int> StoredWholeNumber(const engine::StoredValue& value) {
    switch (value.kind) {
        case Kind::Integer:
            // Checked at the stored width: 2147483648 gives nothing instead of wrapping to a
            // negative level.
            if (value.integer < INT_MIN || value.integer > INT_MAX) {
                return std::nullopt;
            }
            return static_cast<int>(value.integer);
        case Kind::Real:
            return WholeNumber(value.real);
        case Kind::Text:
        case Kind::Blob:
            // Anything over 64 bytes is refused without being parsed.
            return value.size() > 64 ? std::nullopt : WholeNumberInText(value.bytes);
        default:
            return std::nullopt;
    }
}

void KeepAside(engine::Store& store, const std::string& key, const std::string& problem,
               const std::string& consequence) {
    const std::string aside = UnreadableKey(key);
    engine::Log::Warning("Stored " + key + " is unreadable (" + problem + "); " + consequence +
                         " and keeping the stored value under " + aside);
    store.CopyValue(key, aside);
}

int ReadLevelCounter(engine::Store& store) {
    engine::StoredValue value = store.Read(kLevelIdKey);
    if (value.kind == Kind::Absent) {
        return 0;
    }
    std::optional<int> level = StoredWholeNumber(value);
    if (!level) {
        KeepAside(store, kLevelIdKey, Describe(value), "starting from level 0");
        return 0;
    }
    // A negative number was read correctly, so it is only warned about and no copy is kept aside.
    if (*level < 0) {
        engine::Log::Warning("Stored LevelID " + std::to_string(*level) +
                             " is negative; starting from level 0");
        return 0;
    }
    return *level;
}

std::optional<std::string> ReadRecordText(engine::Store& store) {
    engine::StoredValue value = store.Read(kPlayerDataKey);
    const std::string consequence = "playing with the start record";
    switch (value.kind) {
        case Kind::Absent:
            return std::nullopt;
        case Kind::Blob:
            KeepAside(store, kPlayerDataKey, "it is stored as bytes, not text", consequence);
            return std::nullopt;
        case Kind::Integer:
        case Kind::Real:
            KeepAside(store, kPlayerDataKey, "it is a number, not a record", consequence);
            return std::nullopt;
        default:
            break;
    }
    // Only text gets this far. A text of exactly 1048576 bytes still passes.
    if (value.size() > kLargestRecordBytes) {
        KeepAside(store, kPlayerDataKey,
                  "it is " + std::to_string(value.size()) + " bytes, far more than any record",
                  consequence);
        return std::nullopt;
    }
    // A member of a local is not moved implicitly on return; without std::move the whole text
    // would be copied.
    return std::move(value.bytes);
}

}  // namespace stored_progress
