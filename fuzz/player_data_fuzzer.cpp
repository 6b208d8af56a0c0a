// The stored player record as the store hands it back, any bytes at all. Reading never crashes;
// a record that reads writes a text that reads back to the same record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "game/state/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const PlayerDataReadResult read = PlayerData::FromJson(text);
    FuzzRequire(read.readable == read.problem.empty(),
                "a problem is given exactly when unreadable");
    if (!read.readable) {
        FuzzRequire(read.record.ToJson() == PlayerData().ToJson(),
                    "an unreadable text leaves the constructor values");
        return 0;
    }
    const std::string written = read.record.ToJson();
    const PlayerDataReadResult again = PlayerData::FromJson(written);
    FuzzRequire(again.readable, "a written record reads back");
    FuzzRequire(again.record.ToJson() == written, "a written record reads back unchanged");

    // Buying on the record read must keep it writable and readable, whatever its numbers are.
    PlayerData bought = read.record;
    bought.money = 2147483647;
    for (int track = -1; track <= static_cast<int>(bought.playerUpgradeData.size()); ++track) {
        bought.BuyUpgrade(track);
    }
    FuzzRequire(PlayerData::FromJson(bought.ToJson()).readable, "a record after buying reads back");
    return 0;
}
