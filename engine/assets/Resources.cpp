/*
 * Turns a failed load into a logged error and a null result, so callers test the pointer instead
 * of catching AssetError; other kinds of exception still pass through.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Json.h"
#include "engine/assets/LoadContext.h"
#include "engine/core/Log.h"

namespace engine {

ObjectTemplate Resources::Load(const std::string& path) {
    try {
        LoadContext ctx("Resources.Load(\"" + path + "\")");
        return ctx.LoadTemplatePath(path);
    } catch (const AssetError& error) {
        Log::Error(error.what());
        return nullptr;
    }
}

std::shared_ptr<void> Resources::LoadData(const std::string& path, std::type_index type) {
    try {
        LoadContext ctx("Resources.LoadData(\"" + path + "\")");
        // The path is wrapped in the same object a data asset field uses in JSON.
        return ctx.LoadAsset(Json{{"asset", path}}, type);
    } catch (const AssetError& error) {
        Log::Error(error.what());
        return nullptr;
    }
}

}  // namespace engine
