#pragma once
// The component registry, the part that reads: every component, plain struct, data asset and
// enum that scene data can configure is registered here once, by name, and scenes, templates
// and data assets are all loaded through the field tables it keeps. Only registration and
// loader .cpp files include this (it brings the JSON library); a class declares its fields with
// nothing but engine/assets/FieldTable.h, which says how.
//
//   Registry& r = Registry::Instance();
//   r.Component<GridManager>("GridManager");   // calls GridManager::Fields
//   r.Struct<GridPosition>("GridPosition");
//   r.Enum<HighlightType>("HighlightType", {{"Right", HighlightType::Right}, ...});
//   r.Asset<BlockPreset>("BlockPreset");
//
// A field's JSON shape follows its C++ type through Codec<T> (specialise it for shorthands).
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/FieldTable.h"
#include "engine/assets/Json.h"
#include "engine/assets/LoadContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;

struct FieldInfo {
    std::string name;
    /// `object` points at the registered type itself (not at a base sub-object).
    std::function<void(void* object, const Json& value, LoadContext& ctx)> read;
};

/// A registered type: how to make one (components, assets) and its fields.
struct TypeInfo {
    enum class Kind { Component, Struct, Asset, Enum };
    std::string name;
    Kind kind = Kind::Struct;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> makeComponent;  // components
    /// From the Component base to the registered type, which field readers expect.
    void* (*componentObject)(Component*) = nullptr;
    std::function<std::shared_ptr<void>()> makeAsset;  // data assets
    std::vector<FieldInfo> fields;
    std::vector<std::pair<std::string, long long>> enumValues;  // enums

    const FieldInfo* FindField(const std::string& fieldName) const;
    /// Reads a JSON object into `object`: every member must be a known field.
    void ReadFields(void* object, const Json& json, LoadContext& ctx) const;
    /// Reads one member; an unknown name is an error that lists the known fields.
    void ReadField(void* object, const std::string& fieldName, const Json& value,
                   LoadContext& ctx) const;
    /// "CellSize, Grid, Offset", for error messages.
    std::string FieldList() const;
};

/// How a field of type T reads from JSON. The primary template reads registered plain structs
/// (a JSON object of their fields); the specialisations below cover everything else.
template <class T, class Enable>
struct Codec {
    static void Read(const Json& j, T& out, LoadContext& ctx);
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// A member read by the codec of its type.
    template <class Owner, class V>
    requires(!std::is_function_v<V>) TypeBuilder& Field(const std::string& name, V Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>, "a field of this type or of a base");
        info_.fields.push_back({name, [member](void* object, const Json& value, LoadContext& ctx) {
                                    Codec<V>::Read(value, static_cast<T*>(object)->*member, ctx);
                                }});
        return *this;
    }
    /// A member read by hand: `read(json, member, ctx)` (a shorthand, a checked range).
    template <class Owner, class V, class Reader>
    requires std::is_invocable_v<const Reader&, const Json&, V&, LoadContext&> TypeBuilder& Field(
        const std::string& name, V Owner::*member, Reader read) {
        static_assert(std::is_base_of_v<Owner, T>, "a field of this type or of a base");
        info_.fields.push_back(
            {name, [member, read](void* object, const Json& value, LoadContext& ctx) {
                 read(value, static_cast<T*>(object)->*member, ctx);
             }});
        return *this;
    }
    /// A setting written through a setter, for values whose change has to move other things.
    template <class Owner, class V>
    TypeBuilder& Field(const std::string& name, void (Owner::*setter)(V)) {
        static_assert(std::is_base_of_v<Owner, T>, "a setter of this type or of a base");
        info_.fields.push_back({name, [setter](void* object, const Json& value, LoadContext& ctx) {
                                    std::decay_t<V> read{};
                                    Codec<std::decay_t<V>>::Read(value, read, ctx);
                                    (static_cast<T*>(object)->*setter)(read);
                                }});
        return *this;
    }
    /// A field read by hand into the whole object (a setting that is not a plain member).
    TypeBuilder& Field(const std::string& name,
                       std::function<void(T&, const Json&, LoadContext&)> reader) {
        info_.fields.push_back({name, [reader](void* object, const Json& value, LoadContext& ctx) {
                                    reader(*static_cast<T*>(object), value, ctx);
                                }});
        return *this;
    }
    /// The form a class's `Fields(f)` uses: `f(name, ...)` is `Field(name, ...)`.
    template <class... Args>
    TypeBuilder& operator()(const std::string& name, Args&&... args) {
        return Field(name, std::forward<Args>(args)...);
    }
    /// Takes over every field of an already registered base class.
    template <class Base>
    TypeBuilder& Inherits();

    /// Fills the table from the class's own `Fields` (FieldTable.h), when it declares one.
    void FromClass() {
        if constexpr (requires(TypeBuilder & f) { T::Fields(f); }) {
            T::Fields(*this);
        }
    }

private:
    TypeInfo& info_;
};

class Registry {
public:
    static Registry& Instance();

    template <class C>
    TypeBuilder<C> Component(const std::string& name) {
        static_assert(std::is_base_of_v<engine::Component, C>, "components derive from Component");
        TypeInfo& info = Add(name, TypeInfo::Kind::Component, typeid(C));
        info.makeComponent = [] { return std::unique_ptr<engine::Component>(new C()); };
        info.componentObject = [](engine::Component* c) -> void* { return static_cast<C*>(c); };
        return Filled<C>(info);
    }
    template <class S>
    TypeBuilder<S> Struct(const std::string& name) {
        return Filled<S>(Add(name, TypeInfo::Kind::Struct, typeid(S)));
    }
    template <class A>
    TypeBuilder<A> Asset(const std::string& name) {
        TypeInfo& info = Add(name, TypeInfo::Kind::Asset, typeid(A));
        info.makeAsset = [] { return std::static_pointer_cast<void>(std::make_shared<A>()); };
        return Filled<A>(info);
    }
    template <class E>
    void Enum(const std::string& name, std::initializer_list<std::pair<const char*, E>> values) {
        TypeInfo& info = Add(name, TypeInfo::Kind::Enum, typeid(E));
        for (const auto& [text, value] : values) {
            info.enumValues.emplace_back(text, static_cast<long long>(value));
        }
    }

    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    /// The registered name of a type, or its C++ name when it has none.
    std::string NameOf(std::type_index type) const;
    std::vector<std::string> ComponentNames() const;

private:
    template <class T>
    static TypeBuilder<T> Filled(TypeInfo& info) {
        TypeBuilder<T> builder(info);
        builder.FromClass();
        return builder;
    }
    /// Registering a name again with the same type starts its table afresh (so a registration
    /// function may run twice); the same name for another type is a programming error.
    TypeInfo& Add(const std::string& name, TypeInfo::Kind kind, std::type_index type);

    std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

// Codecs ----------------------------------------------------------------------------------------

template <>
struct Codec<bool> {
    static void Read(const Json& j, bool& out, LoadContext& ctx);
};
template <>
struct Codec<int> {
    static void Read(const Json& j, int& out, LoadContext& ctx);
};
template <>
struct Codec<float> {
    static void Read(const Json& j, float& out, LoadContext& ctx);
};
template <>
struct Codec<double> {
    static void Read(const Json& j, double& out, LoadContext& ctx);
};
template <>
struct Codec<std::string> {
    static void Read(const Json& j, std::string& out, LoadContext& ctx);
};
/// [x, y]
template <>
struct Codec<Vector2> {
    static void Read(const Json& j, Vector2& out, LoadContext& ctx);
};
/// [x, y, z]
template <>
struct Codec<Vector3> {
    static void Read(const Json& j, Vector3& out, LoadContext& ctx);
};
/// [x, y, z, w]
template <>
struct Codec<Vector4> {
    static void Read(const Json& j, Vector4& out, LoadContext& ctx);
};
/// [r, g, b, a] (or [r, g, b]) in 0..1, or "#RRGGBB" / "#RRGGBBAA" with 8-bit channels.
template <>
struct Codec<Color> {
    static void Read(const Json& j, Color& out, LoadContext& ctx);
};
/// Euler angles [x, y, z] in degrees.
template <>
struct Codec<Quaternion> {
    static void Read(const Json& j, Quaternion& out, LoadContext& ctx);
};

/// Arrays.
template <class T>
struct Codec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.Fail("expected an array");
        }
        out.clear();
        out.resize(j.size());  // sized first: deferred references bind to stable elements
        for (std::size_t i = 0; i < j.size(); ++i) {
            auto scope = ctx.Enter(i);
            Codec<T>::Read(j[i], out[i], ctx);
        }
    }
};

/// An object of named values: {"_Color": "#FF8800", "_HColor": [1, 1, 1, 1]}.
template <class V>
struct Codec<std::map<std::string, V>> {
    static void Read(const Json& j, std::map<std::string, V>& out, LoadContext& ctx) {
        if (!j.is_object()) {
            ctx.Fail("expected an object of named values");
        }
        for (const auto& [name, value] : j.items()) {
            auto scope = ctx.Enter(name);
            Codec<V>::Read(value, out[name], ctx);
        }
    }
};

long long ReadEnumValue(const Json& j, std::type_index type, LoadContext& ctx);

/// Enums: the registered name of a value, or its number.
template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const Json& j, E& out, LoadContext& ctx) {
        out = static_cast<E>(ReadEnumValue(j, typeid(E), ctx));
    }
};

/// {"ref": "Path/To/Object"}: an object of the same scene or template, by path from its root;
/// null leaves the reference empty.
template <>
struct Codec<Ref<GameObject>> {
    static void Read(const Json& j, Ref<GameObject>& out, LoadContext& ctx);
};
/// {"ref": "Path/To/Object"}: the component of this type on that object.
template <class C>
struct Codec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static void Read(const Json& j, Ref<C>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out.Reset();
            return;
        }
        std::string expectedName = Registry::Instance().NameOf(typeid(C));
        ctx.DeferRef(j, [&out, expectedName](GameObject& target, LoadContext& c) {
            C* component = target.GetComponent<C>();
            if (!component) {
                c.Fail("expected " + WithArticle(expectedName) + " component on object '" +
                       target.name + "'");
            }
            out = Ref<C>(component);
        });
    }
};

/// {"template": "UI/BlockButton"}; null for none.
template <>
struct Codec<ObjectTemplate> {
    static void Read(const Json& j, ObjectTemplate& out, LoadContext& ctx);
};

/// {"asset": "presets/L3"}: a shared data asset of the registered type A; null for none.
template <class A>
struct Codec<std::shared_ptr<A>> {
    static void Read(const Json& j, std::shared_ptr<A>& out, LoadContext& ctx) {
        out = j.is_null()
                  ? nullptr
                  : std::static_pointer_cast<A>(ctx.LoadAsset(j, typeid(std::remove_const_t<A>)));
    }
};

template <class A>
void AssetOrInline::operator()(const Json& j, std::shared_ptr<A>& out, LoadContext& ctx) const {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (j.is_object() && j.contains("asset")) {
        out = std::static_pointer_cast<A>(ctx.LoadAsset(j, typeid(A)));
        return;
    }
    if (!j.is_object()) {
        ctx.Fail("expected {\"asset\": path} or an object of " +
                 Registry::Instance().NameOf(typeid(A)) + " fields");
    }
    auto made = std::make_shared<A>();
    Registry::Instance().Find(typeid(A))->ReadFields(made.get(), j, ctx);
    out = std::move(made);
}

template <class T>
template <class Base>
TypeBuilder<T>& TypeBuilder<T>::Inherits() {
    static_assert(std::is_base_of_v<Base, T>, "Inherits names a base class");
    const TypeInfo* base = Registry::Instance().Find(typeid(Base));
    if (!base) {
        throw std::logic_error("register the base class before " + info_.name);
    }
    for (const FieldInfo& field : base->fields) {
        info_.fields.push_back(
            {field.name, [read = field.read](void* object, const Json& value, LoadContext& ctx) {
                 Base* asBase = static_cast<T*>(object);
                 read(asBase, value, ctx);
             }});
    }
    return *this;
}

template <class T, class Enable>
void Codec<T, Enable>::Read(const Json& j, T& out, LoadContext& ctx) {
    static_assert(std::is_class_v<T>, "no codec for this field type");
    const TypeInfo* info = Registry::Instance().Find(typeid(T));
    if (!info) {
        ctx.Fail("a value of a type that is not registered");
    }
    if (!j.is_object()) {
        ctx.Fail("expected an object (" + info->name + ")");
    }
    info->ReadFields(&out, j, ctx);
}

}  // namespace engine
