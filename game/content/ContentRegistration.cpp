#include "game/content/ContentRegistration.h"

#include "engine/assets/Registry.h"
#include "game/content/BarRows.h"
#include "game/content/BlockBody.h"
#include "game/content/LevelColorScheme.h"

void RegisterContentTypes(engine::Registry& r) {
    r.Component<BlockBody>("BlockBody")
        .Field("Body", &BlockBody::Body)
        .Field("GlassColor", &BlockBody::GlassColor)
        .Field("RimColor", &BlockBody::RimColor)
        .Field("CellFill", &BlockBody::CellFill)
        .Field("BurstPrefab", &BlockBody::BurstPrefab);
    r.Component<BarRows>("BarRows")
        .Field("Rows", &BarRows::Rows)
        .Field("MaxPerRow", &BarRows::MaxPerRow)
        .Field("MinButtonSize", &BarRows::MinButtonSize);
    r.Component<LevelColorScheme>("LevelColorScheme").Field("Scheme", &LevelColorScheme::Scheme);
}
