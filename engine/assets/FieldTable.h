#pragma once
// What a class needs to name its scene-data fields: nothing of the JSON library is read here,
// so a component header that includes this (or nothing at all) stays cheap to compile.
//
// A component, plain struct or data asset lists its fields beside its members, in a static
// member template that the registry calls when the type is registered:
//
//   class Block : public engine::Component {
//   public:
//       template <class F>
//       static void Fields(F& f) {
//           f("destination", &Block::destination);                 // read by its type's codec
//           f("CellSize", &Block::CellSize, ReadCellSize);         // a member, read by hand
//           f("anchorMin", &RectTransform::SetAnchorMin);          // through a setter
//           f("Columns", ReadRowColumns);                          // the whole object, by hand
//       }
//   };
//
// The body is a template, so the header pays nothing for it: the field table is built only in
// the registration file that calls `Registry::Component<Block>("Block")` (engine/assets/
// Registry.h), and that is the only file that includes the JSON library for it. Being a member,
// the table reaches private fields without friends. A derived class's table starts with its
// base's: `Base::Fields(f);`. Names are the ones scene files use and never change with C++.
//
// A hand reader is a function declared here with the forward-declared JSON type and defined in a
// .cpp file: `void ReadCellSize(const engine::Json&, engine::Vector3&, engine::LoadContext&)` for
// a member, `void ReadRowColumns(Row&, const engine::Json&, engine::LoadContext&)` for the
// object. A type with its own JSON shape declares `template <> struct engine::Codec<T>` with a
// `Read` declared the same way, beside the type, so every field of that type finds it.
#include <memory>

#include "engine/assets/JsonFwd.h"

namespace engine {

class LoadContext;

/// How a field of type T reads from JSON (engine/assets/Registry.h defines the common ones).
template <class T, class Enable = void>
struct Codec;

/// A count read from scene data and refused above `most`: a typo in the millions would make
/// that many things as the scene wakes.
struct CountUpTo {
    const char* what;  // "a count", "a pool size": what the error message calls it
    int most;
    void operator()(const Json& value, int& count, LoadContext& ctx) const;
};

/// {"asset": path} for a shared data asset, an object of the asset's fields for one of its own,
/// or null for none. Defined in engine/assets/Registry.h, where fields are read.
struct AssetOrInline {
    template <class A>
    void operator()(const Json& value, std::shared_ptr<A>& out, LoadContext& ctx) const;
};

}  // namespace engine
