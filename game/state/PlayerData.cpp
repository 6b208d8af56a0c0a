/*
 * Writes the player record as JSON text, reads it back, and handles buying upgrades and adding up
 * their bonuses. Stored text is treated as editable by anyone: reading checks types and ranges,
 * and the arithmetic on money, costs and levels saturates instead of overflowing. Reading is all
 * or nothing, since any helper that meets a bad value throws and FromJson turns that into a
 * message. A missing member is no error and keeps its default.
 */
#include "game/state/PlayerData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "engine/assets/Json.h"
#include "engine/core/FloatText.h"
#include "game/state/SaturatingInt.h"

namespace {

// The shortest text that reads back to the same float, in plain decimals with a decimal point
// at every magnitude (the JSON library would switch to exponent form for tiny and huge values).
std::string FloatText(float value) {
    if (!std::isfinite(value)) {
        // A non-finite bonus cannot be written as JSON; writing it would make the whole record
        // unreadable on the next start, so it is stored as no bonus.
        value = 0.0f;
    }
    std::string text = engine::ShortestFixedText(value);
    // A whole value can come without a point: a bare 2 becomes 2.0 here.
    if (text.find('.') == std::string::npos) {
        text += ".0";
    }
    return text;
}

// Adds one name and value to an object under construction. The value must already be JSON text, as
// nothing is quoted or escaped here. The text must start with its opening brace, because a last
// character other than that brace is what calls for a comma.
void AppendMember(std::string& out, const char* name, const std::string& value) {
    if (out.back() != '{') {
        out += ',';
    }
    out += '"';
    out += name;
    out += "\":";
    out += value;
}

std::string TrackText(const PlayerUpgradeData& track) {
    std::string out = "{";
    AppendMember(out, "costMultiply", std::to_string(track.costMultiply));
    AppendMember(out, "stepUpgrade", FloatText(track.stepUpgrade));
    AppendMember(out, "upgradeLevel", std::to_string(track.upgradeLevel));
    AppendMember(out, "upgradeCost", std::to_string(track.upgradeCost));
    return out + "}";
}

}  // namespace

int PlayerUpgradeData::BonusPercent() const {
    // An edited store can hold anything; a bonus past a million percent is no bonus the game
    // could pay without overflowing, so it stops there.
    constexpr float kMostPercent = 1.0e6f;
    const float percent = stepUpgrade * 100.0f;
    // This also catches a huge step that overflows to infinity in the multiplication, which then
    // counts as no bonus.
    if (!std::isfinite(percent) || percent <= 0.0f) {
        return 0;
    }
    // Rounding absorbs float error, so three steps of 0.02 give 6 even if the product lands just
    // under it. The cap comes first to keep the value within int.
    return static_cast<int>(std::lround(std::min(percent, kMostPercent)));
}

int PlayerData::BonusPercent() const {
    int total = 0;
    for (const PlayerUpgradeData& track : playerUpgradeData) {
        total = SaturatingAdd(total, track.BonusPercent());
    }
    return total;
}

namespace {

// Reading ------------------------------------------------------------------------------------

struct Unreadable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Returns a pointer into the given object, or null when the name is absent, so the object must
// outlive its use.
const engine::Json* Member(const engine::Json& object, const char* name) {
    auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

void ReadInt(const engine::Json& object, const char* name, const std::string& where, int& out) {
    const engine::Json* value = Member(object, name);
    if (!value) {
        return;
    }
    // Unsigned values are compared as unsigned, since one above the signed 64-bit range would wrap
    // and could pass as a small number. 3000000000 is refused, and so is 2.0, which is not stored
    // as an integer.
    bool fits = value->is_number_integer() &&
                (value->is_number_unsigned() ? value->get<std::uint64_t>() <= INT_MAX
                                             : value->get<std::int64_t>() >= INT_MIN &&
                                                   value->get<std::int64_t>() <= INT_MAX);
    if (!fits) {
        throw Unreadable(where + name + ": expected a 32-bit integer");
    }
    out = static_cast<int>(value->get<std::int64_t>());
}

void ReadFloat(const engine::Json& object, const char* name, const std::string& where, float& out) {
    const engine::Json* value = Member(object, name);
    if (!value) {
        return;
    }
    // The test is made on the converted float, the form that is kept, and not on the wider number
    // in the JSON.
    if (!value->is_number() || !std::isfinite(value->get<float>())) {
        throw Unreadable(where + name + ": expected a finite number");
    }
    out = value->get<float>();
}

void ReadBool(const engine::Json& object, const char* name, bool& out) {
    const engine::Json* value = Member(object, name);
    if (!value) {
        return;
    }
    if (!value->is_boolean()) {
        throw Unreadable(std::string(name) + ": expected true or false");
    }
    out = value->get<bool>();
}

PlayerUpgradeData ReadTrack(const engine::Json& json, std::size_t index) {
    // The index goes into the error path, as in "playerUpgradeData/2/upgradeCost: expected a
    // 32-bit integer".
    std::string where = "playerUpgradeData/" + std::to_string(index);
    if (!json.is_object()) {
        throw Unreadable(where + ": expected an object");
    }
    where += "/";
    PlayerUpgradeData track;
    ReadInt(json, "costMultiply", where, track.costMultiply);
    ReadFloat(json, "stepUpgrade", where, track.stepUpgrade);
    ReadInt(json, "upgradeLevel", where, track.upgradeLevel);
    ReadInt(json, "upgradeCost", where, track.upgradeCost);
    return track;
}

PlayerData ReadRecord(const engine::Json& json) {
    if (!json.is_object()) {
        throw Unreadable("expected a JSON object");
    }
    PlayerData record;
    ReadInt(json, "money", "", record.money);
    ReadInt(json, "equippedHatID", "", record.equippedHatID);
    ReadInt(json, "equippedWeaponID", "", record.equippedWeaponID);
    // A missing list leaves the record without tracks, but one that is present and not an array,
    // null included, makes the record unreadable.
    if (const engine::Json* tracks = Member(json, "playerUpgradeData")) {
        if (!tracks->is_array()) {
            throw Unreadable("playerUpgradeData: expected an array");
        }
        for (std::size_t i = 0; i < tracks->size(); ++i) {
            record.playerUpgradeData.push_back(ReadTrack((*tracks)[i], i));
        }
    }
    ReadBool(json, "allLevelComplete", record.allLevelComplete);
    return record;
}

}  // namespace

void PlayerUpgradeData::Upgrade() {
    // The order matters, because the new cost adds the already raised costMultiply. From
    // costMultiply 60 and cost 100, the first becomes 70 and the second 170. The division drops
    // fractions, so a costMultiply from 0 to 5 stays as it is.
    costMultiply = SaturatingAdd(costMultiply, costMultiply / 6);
    stepUpgrade += 0.02f;
    upgradeLevel = SaturatingAdd(upgradeLevel, 1);
    upgradeCost = SaturatingAdd(upgradeCost, costMultiply);
}

// Pays for one upgrade of the track at this index. An unknown index or too little money returns
// false and changes nothing; money equal to the price is enough.
bool PlayerData::BuyUpgrade(int upgradeID) {
    if (upgradeID < 0 || static_cast<std::size_t>(upgradeID) >= playerUpgradeData.size()) {
        return false;
    }
    PlayerUpgradeData& track = playerUpgradeData[static_cast<std::size_t>(upgradeID)];
    if (money < track.upgradeCost) {
        return false;
    }
    // A price read from an edited store may be negative: the bank stops at the ends of int.
    money = SaturatingAdd(money, track.upgradeCost == INT_MIN ? INT_MAX : -track.upgradeCost);
    // This follows the payment because it changes upgradeCost; done earlier, the player would be
    // charged the next price.
    track.Upgrade();
    return true;
}

std::string PlayerData::ToJson() const {
    std::string tracks = "[";
    for (const PlayerUpgradeData& track : playerUpgradeData) {
        // More than the opening bracket means a track is already in the list.
        if (tracks.size() > 1) {
            tracks += ',';
        }
        tracks += TrackText(track);
    }
    tracks += "]";
    std::string out = "{";
    AppendMember(out, "money", std::to_string(money));
    AppendMember(out, "equippedHatID", std::to_string(equippedHatID));
    AppendMember(out, "equippedWeaponID", std::to_string(equippedWeaponID));
    AppendMember(out, "playerUpgradeData", tracks);
    AppendMember(out, "allLevelComplete", allLevelComplete ? "true" : "false");
    return out + "}";
}

PlayerDataReadResult PlayerData::FromJson(std::string_view text) {
    PlayerDataReadResult result;
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value.
    engine::Json json = engine::Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        result.problem = "not a JSON document";
        return result;
    }
    try {
        // If ReadRecord throws, this assignment never happens, so the result holds no half-read
        // record.
        result.record = ReadRecord(json);
        result.readable = true;
    } catch (const Unreadable& error) {
        result.problem = error.what();
    }
    return result;
}
