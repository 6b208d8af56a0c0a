/*
 * Keeps one table per registered type and uses it to read JSON into objects. Both indexes lead to
 * the same records: the name index owns them, the type index only points at them. Registration
 * takes a record from Add and then fills it. Reading runs from ReadFields through ReadField to the
 * field's own reader, which for a nested struct looks up that type and starts again. Types are
 * looked up when a value is read, so registration has to come first.
 */
#include "engine/assets/Registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

namespace engine {
namespace {

// The demangled text is allocated with malloc, so it is released with free, which accepts null.
// When demangling fails, the raw type name is used.
std::string CppName(std::type_index type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

}  // namespace

Registry& Registry::Instance() {
    static Registry registry;
    return registry;
}

// Both conflict checks come before any write, so a rejected call leaves the two indexes as they
// were. Repeating the same name and type resets the existing record in place: pointers to it stay
// valid, but its fields are gone until the caller fills them again.
TypeInfo& Registry::Add(const std::string& name, TypeInfo::Kind kind, std::type_index type) {
    if (auto it = byName_.find(name); it != byName_.end() && it->second->type != type) {
        throw std::logic_error("the type name '" + name + "' is registered for two C++ types");
    }
    if (auto it = byType_.find(type); it != byType_.end() && it->second->name != name) {
        throw std::logic_error("the C++ type of '" + name + "' is already registered as '" +
                               it->second->name + "'");
    }
    std::unique_ptr<TypeInfo>& slot = byName_[name];
    if (!slot) {
        slot = std::make_unique<TypeInfo>();
    }
    *slot = TypeInfo{};
    slot->name = name;
    slot->kind = kind;
    slot->type = type;
    byType_[type] = slot.get();
    return *slot;
}

const TypeInfo* Registry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::string Registry::NameOf(std::type_index type) const {
    const TypeInfo* info = Find(type);
    return info ? info->name : CppName(type);
}

std::vector<std::string> Registry::ComponentNames() const {
    std::vector<std::string> names;
    for (const auto& [name, info] : byName_) {
        if (info->kind == TypeInfo::Kind::Component) {
            names.push_back(name);
        }
    }
    return names;
}

// TypeInfo ---------------------------------------------------------------------------------------

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    // The first match wins, so a field added earlier hides a later one of the same name, such as
    // one appended by Inherits.
    for (const FieldInfo& field : fields) {
        if (field.name == fieldName) {
            return &field;
        }
    }
    return nullptr;
}

std::string TypeInfo::FieldList() const {
    std::string list;
    for (const FieldInfo& field : fields) {
        list += (list.empty() ? "" : ", ") + field.name;
    }
    return list.empty() ? "none" : list;
}

void TypeInfo::ReadField(void* object, const std::string& fieldName, const Json& value,
                         LoadContext& ctx) const {
    // Entered before the lookup, so the scope covers the unknown-name failure as well as the read.
    auto scope = ctx.Enter(fieldName);
    const FieldInfo* field = FindField(fieldName);
    if (!field) {
        ctx.Fail("expected a field of " + name + " (" + FieldList() + "), found '" + fieldName +
                 "'");
    }
    field->read(object, value, ctx);
}

void TypeInfo::ReadFields(void* object, const Json& json, LoadContext& ctx) const {
    if (!json.is_object()) {
        ctx.Fail("expected an object of " + name + " fields, found " + DescribeJson(json));
    }
    // Fields the JSON leaves out keep the value they had. A failure partway leaves the earlier
    // members already written.
    for (const auto& [key, value] : json.items()) {
        ReadField(object, key, value, ctx);
    }
}

// Enums ------------------------------------------------------------------------------------------

namespace {

std::string EnumNames(const TypeInfo& info) {
    std::string list;
    for (const auto& [text, value] : info.enumValues) {
        list += (list.empty() ? "" : ", ") + text;
    }
    return list;
}

}  // namespace

long long ReadEnumValue(const Json& j, std::type_index type, LoadContext& ctx) {
    const TypeInfo* info = Registry::Instance().Find(type);
    if (!info || info->kind != TypeInfo::Kind::Enum) {
        ctx.Fail("a value of the enum " + Registry::Instance().NameOf(type) +
                 ", which is not registered");
    }
    const std::string expected =
        "expected " + WithArticle(info->name) + " (" + EnumNames(*info) + ")";
    // The match is exact, case included: with only Right registered, as 1, both "Right" and 1 give
    // 1, while "right", 1.0 and 2 end in the failure below.
    if (j.is_string()) {
        for (const auto& [text, value] : info->enumValues) {
            if (text == j.get_ref<const std::string&>()) {
                return value;
            }
        }
    } else if (j.is_number_integer()) {
        long long number = j.is_number_unsigned() ? static_cast<long long>(j.get<std::uint64_t>())
                                                  : j.get<std::int64_t>();
        for (const auto& [text, value] : info->enumValues) {
            if (value == number) {
                return value;
            }
        }
    }
    ctx.Fail(expected + ", found " + DescribeJson(j));
}

}  // namespace engine
