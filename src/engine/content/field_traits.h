/*
 * Maps each supported C++ type to a set of static functions that the type descriptions call
 * through FieldTraits. Read turns a node into a value and throws ContentError when it does not
 * fit, Check examines the same node without an object and reports to its context, and Copy carries
 * a value to a clone. Types that can be driven by a float curve also have Animate. The three
 * context classes are the interfaces through which these functions reach objects, assets and
 * templates, and the list traits apply the element's traits to each item.
 */
#pragma once
// How each kind of authored value is read from content, copied when a template
// is instantiated, checked by the content compiler and animated.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <fmt/format.h>

#include "engine/content/node.h"
#include "engine/core/math.h"
#include "engine/scene/ref.h"

namespace engine {

// Pointers are enough for the declarations here, but asset fields cast from DataAsset, so its full
// definition must be visible where those traits are instantiated.
class DataAsset;
class ObjectTemplate;
class SceneObject;

// Supplies what reading a field needs beyond the node itself.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // Object `index` of the tree being loaded, or its component of that type.
  virtual EngineObject* ResolveRef(std::int64_t index, std::string_view component) = 0;
  virtual const DataAsset* LoadAsset(std::string_view path) = 0;
  virtual const ObjectTemplate* LoadTemplate(std::string_view path) = 0;
};

// Re-points references into a template at the new copy's objects.
class CloneContext {
 public:
  virtual ~CloneContext() = default;
  // Takes and returns the common base; the reference traits cast the result back to the field's
  // type, and a null result leaves the copied reference empty.
  virtual EngineObject* Map(EngineObject* original) = 0;
};

// The content compiler's view: reports errors at the node's line.
class CheckContext {
 public:
  virtual ~CheckContext() = default;
  // The checks continue or return normally after this call, so one pass can report several errors.
  virtual void Error(const content::Node& at, std::string message) = 0;
  // Whether the referenced object or component passes `accepts`.
  virtual bool RefAccepts(const content::Node& ref, bool (*accepts)(EngineObject*)) = 0;
  // Whether the asset at `path` exists and is of a type `accepts` takes.
  virtual bool AssetAccepts(const content::Node& path, bool (*accepts)(const DataAsset*)) = 0;
  virtual bool TemplateExists(const content::Node& path) = 0;
  // The described operation `name` of the component a reference names, or null.
  virtual const struct OperationInfo* FindOperation(const content::Node& ref, const std::string& name) = 0;
};

// `name` is only a view, so the text behind it must outlive the table; string literals do.
template <class T>
struct EnumName {
  std::string_view name;
  T value;
};

// Declared but not defined, so describing a field of an unsupported type fails to compile instead
// of failing at load.
template <class T, class = void>
struct FieldTraits;

namespace detail {
// Reports "expected WHAT, found KIND" when `ok` is false.
void ExpectError(CheckContext& ctx, const content::Node& n, const char* what);
// The message is built in the function above, and only on failure, so a passing check costs a
// single test.
inline void Expect(bool ok, CheckContext& ctx, const content::Node& n, const char* what) {
  if (!ok) ExpectError(ctx, n, what);
}
}  // namespace detail

template <>
struct FieldTraits<bool> {
  static std::string Name() { return "bool"; }
  static void Read(bool& v, const content::Node& n, LoadContext&) { v = n.AsBool(); }
  static void Copy(bool& d, const bool& s, CloneContext&) { d = s; }
  static void Check(const content::Node& n, CheckContext& ctx) {
    detail::Expect(n.GetKind() == content::Node::Kind::Bool, ctx, n, "true or false");
  }
  // There is one value, so the channel is ignored. The threshold is strict: 0.5 gives false, 0.51
  // gives true.
  static bool Animate(bool& v, int, float x) {
    v = x > 0.5f;
    return true;
  }
};

// The language counts bool as integral, but it has its own traits above, which want true or false
// and not a number.
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldTraits<T> {
  static std::string Name() { return "int"; }
  static void Read(T& v, const content::Node& n, LoadContext&) { v = static_cast<T>(n.AsInt()); }
  static void Copy(T& d, const T& s, CloneContext&) { d = s; }
  static void Check(const content::Node& n, CheckContext& ctx) {
    detail::Expect(n.GetKind() == content::Node::Kind::Int, ctx, n, "a whole number");
  }
  // The fraction is dropped, so a curve rising from 2 to 3 shows 2 until it reaches 3.
  static bool Animate(T& v, int, float x) {
    v = static_cast<T>(x);
    return true;
  }
};

template <class T>
requires std::is_floating_point_v<T>
struct FieldTraits<T> {
  static std::string Name() { return "float"; }
  // AsFloat also takes whole numbers, so an authored 3 loads as 3.0.
  static void Read(T& v, const content::Node& n, LoadContext&) { v = static_cast<T>(n.AsFloat()); }
  static void Copy(T& d, const T& s, CloneContext&) { d = s; }
  static void Check(const content::Node& n, CheckContext& ctx) { detail::Expect(n.IsNumber(), ctx, n, "a number"); }
  static bool Animate(T& v, int, float x) {
    v = static_cast<T>(x);
    return true;
  }
};

// Without an Animate here, Describer::Field leaves the field's `animate` function empty. Code that
// animates must test it before calling, as an empty std::function throws. The same holds for the
// other traits that lack one.
template <>
struct FieldTraits<std::string> {
  static std::string Name() { return "string"; }
  static void Read(std::string& v, const content::Node& n, LoadContext&) { v = n.AsString(); }
  static void Copy(std::string& d, const std::string& s, CloneContext&) { d = s; }
  static void Check(const content::Node& n, CheckContext& ctx) {
    detail::Expect(n.GetKind() == content::Node::Kind::String, ctx, n, "a text");
  }
};

// Enumerations with names: `constexpr auto EnumNames(GameMode)` found by ADL
// returns an array of EnumName. Without it, the value is a whole number.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames(E{});
};

template <class E>
requires std::is_enum_v<E>
struct FieldTraits<E> {
  static std::string Name() { return "enum"; }
  static void Read(E& v, const content::Node& n, LoadContext&) {
    // The test must be `if constexpr`: for an enumeration without names, the call to EnumNames
    // would not compile.
    if constexpr (NamedEnum<E>) {
      if (n.GetKind() == content::Node::Kind::String) {
        for (auto& e : EnumNames(E{})) {
          if (e.name == n.AsString()) {
            v = e.value;
            return;
          }
        }
        // Thrown here so that the message shows the misspelt name; falling through to AsInt would
        // only report that a text was found.
        throw content::ContentError("unknown name '" + n.AsString() + "'");
      }
    }
    // Reached for a whole number, which named enumerations accept as well, and for any other kind,
    // which AsInt refuses.
    v = static_cast<E>(n.AsInt());
  }
  static void Copy(E& d, const E& s, CloneContext&) { d = s; }
  static void Check(const content::Node& n, CheckContext& ctx) {
    if constexpr (NamedEnum<E>) {
      if (n.GetKind() == content::Node::Kind::String) {
        for (auto& e : EnumNames(E{})) {
          if (e.name == n.AsString()) return;
        }
        // The table is joined into the message, so an author sees for instance "expected one of
        // Easy, Hard, found 'Hrad'".
        std::string names;
        for (auto& e : EnumNames(E{}))
          names += (names.empty() ? "" : ", ") + std::string(e.name);
        ctx.Error(n, "expected one of " + names + ", found '" + n.AsString() + "'");
        return;
      }
    }
    detail::Expect(n.GetKind() == content::Node::Kind::Int, ctx, n, "a name or a whole number");
  }
  // Drops the fraction before the cast, so 1.9 selects the enumerator with value 1.
  static bool Animate(E& v, int, float x) {
    v = static_cast<E>(static_cast<int>(x));
    return true;
  }
};

// Vectors are lists of numbers; a colour is "#rrggbb", "#rrggbbaa" or a list.
template <int N, class V>
struct VectorTraits {
  // Serves as the base of the vector traits below and as a helper for rotations and colours. V
  // must offer `value_type` and indexing from 0 to N - 1.
  static std::string Name() { return "vector" + std::to_string(N); }
  static void Read(V& v, const content::Node& n, LoadContext&) {
    const auto& items = n.Items();
    // The count must match exactly, with no padding or cutting. A null node reads as an empty list
    // and so fails here too.
    if (items.size() != N) throw content::ContentError("expected " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i)
      v[i] = static_cast<typename V::value_type>(items[i].AsFloat());
  }
  static void Copy(V& d, const V& s, CloneContext&) { d = s; }
  static void Check(const content::Node& n, CheckContext& ctx) {
    // The kind comes first because Items throws on a node such as a text, and a check should
    // report instead of throwing.
    if (n.GetKind() != content::Node::Kind::List || n.Items().size() != N) {
      ctx.Error(n, "expected a list of " + std::to_string(N) + " numbers");
      return;
    }
    for (auto& i : n.Items())
      detail::Expect(i.IsNumber(), ctx, i, "a number");
  }
  static bool Animate(V& v, int channel, float x) {
    // False tells the caller that the channel does not exist; a Vec2 takes 0 and 1 and leaves 2
    // alone.
    if (channel < 0 || channel >= N) return false;
    v[channel] = static_cast<typename V::value_type>(x);
    return true;
  }
};
template <>
struct FieldTraits<Vec2> : VectorTraits<2, Vec2> {};
template <>
struct FieldTraits<Vec3> : VectorTraits<3, Vec3> {};
template <>
struct FieldTraits<Vec4> : VectorTraits<4, Vec4> {};
template <>
struct FieldTraits<Vec2i> : VectorTraits<2, Vec2i> {};
template <>
struct FieldTraits<Vec3i> : VectorTraits<3, Vec3i> {};

template <>
struct FieldTraits<Quat> {
  static std::string Name() { return "rotation"; }
  // Three authored angles are converted to a quaternion. They go through a local vector, so a
  // failed read leaves `q` unchanged.
  static void Read(Quat& q, const content::Node& n, LoadContext& ctx) {
    Vec3 e;
    VectorTraits<3, Vec3>::Read(e, n, ctx);
    q = EulerToQuat(e);
  }
  static void Copy(Quat& d, const Quat& s, CloneContext&) { d = s; }
  static void Check(const content::Node& n, CheckContext& ctx) { VectorTraits<3, Vec3>::Check(n, ctx); }
};

template <>
struct FieldTraits<Color> {
  static std::string Name() { return "color"; }
  // Accepts a hex text or a list of four numbers; the bodies are in describe.cpp.
  static void Read(Color& c, const content::Node& n, LoadContext& ctx);
  static void Copy(Color& d, const Color& s, CloneContext&) { d = s; }
  static void Check(const content::Node& n, CheckContext& ctx);
  static bool Animate(Color& c, int channel, float x);
};

// References to scene objects and components of the same scene or template.
template <class T>
struct FieldTraits<Ref<T>> {
  static std::string Name() { return "reference"; }
  static void Read(Ref<T>& r, const content::Node& n, LoadContext& ctx) {
    // Null is tested first because RefIndex throws on anything but a reference. A negative index
    // is a reference left unset.
    if (n.IsNull() || n.RefIndex() < 0) {
      r.Reset();
      return;
    }
    EngineObject* o = ctx.ResolveRef(n.RefIndex(), n.RefComponent());
    T* t = o ? dynamic_cast<T*>(o) : nullptr;
    // Only an object that was found but has the wrong type is an error; a null from ResolveRef
    // gives an empty reference.
    if (o && !t) throw content::ContentError("the reference points at something of another type");
    r = Ref<T>(t);
  }
  // Goes from T to EngineObject for the lookup in the clone context and then back to T, since Map
  // knows only the base class.
  static void Copy(Ref<T>& d, const Ref<T>& s, CloneContext& ctx) {
    T* t = s.Get();
    if (!t) {
      d.Reset();
      return;
    }
    EngineObject* base;
    // T may also be an interface that does not derive from EngineObject. The object behind it is
    // then found by a cast at run time, which needs T to be polymorphic.
    if constexpr (std::is_base_of_v<EngineObject, T>) {
      base = t;
    } else {
      base = dynamic_cast<EngineObject*>(t);
    }
    d = Ref<T>(dynamic_cast<T*>(ctx.Map(base)));
  }
  static void Check(const content::Node& n, CheckContext& ctx) {
    if (n.IsNull()) return;
    if (n.GetKind() != content::Node::Kind::Ref) {
      ctx.Error(n, std::string("expected a reference, found ") + n.KindName());
      return;
    }
    if (n.RefIndex() < 0) return;
    // The lambda captures nothing, so it converts to a plain function pointer. That is how the
    // type T reaches a virtual function, which cannot be a template.
    if (!ctx.RefAccepts(n, [](EngineObject* o) { return dynamic_cast<T*>(o) != nullptr; })) {
      ctx.Error(n, "the reference points at something of another type");
    }
  }
};

// Data assets, by path; loaded once, shared and never changed.
template <class T>
requires std::is_base_of_v<DataAsset, T>
struct FieldTraits<const T*> {
  static std::string Name() { return "asset"; }
  static void Read(const T*& p, const content::Node& n, LoadContext& ctx) {
    // Null and an empty path both mean no asset, and neither reaches the loader.
    if (n.IsNull() || (n.GetKind() == content::Node::Kind::String && n.AsString().empty())) {
      p = nullptr;
      return;
    }
    const DataAsset* a = ctx.LoadAsset(n.AsString());
    p = dynamic_cast<const T*>(a);
    // Tells a wrong type from no asset: if LoadAsset returned null, the field simply becomes null.
    if (a && !p) throw content::ContentError("asset '" + n.AsString() + "' is of another type");
  }
  // The copy shares the asset, so the context has nothing to re-point.
  static void Copy(const T*& d, const T* const& s, CloneContext&) { d = s; }
  static void Check(const content::Node& n, CheckContext& ctx) {
    if (n.IsNull()) return;
    if (n.GetKind() != content::Node::Kind::String) {
      ctx.Error(n, std::string("expected an asset path, found ") + n.KindName());
      return;
    }
    if (n.AsString().empty()) return;
    if (!ctx.AssetAccepts(n, [](const DataAsset* a) { return dynamic_cast<const T*>(a) != nullptr; })) {
      ctx.Error(n, "no asset of the right type at '" + n.AsString() + "'");
    }
  }
};

template <>
struct FieldTraits<const ObjectTemplate*> {
  static std::string Name() { return "template"; }
  static void Read(const ObjectTemplate*& p, const content::Node& n, LoadContext& ctx) {
    // The order matters, as AsString throws on null. No cast follows, because templates have a
    // single type.
    p = (n.IsNull() || n.AsString().empty()) ? nullptr : ctx.LoadTemplate(n.AsString());
  }
  static void Copy(const ObjectTemplate*& d, const ObjectTemplate* const& s, CloneContext&) { d = s; }
  static void Check(const content::Node& n, CheckContext& ctx) {
    if (n.IsNull()) return;
    if (n.GetKind() != content::Node::Kind::String) {
      ctx.Error(n, std::string("expected a template path, found ") + n.KindName());
      return;
    }
    if (!n.AsString().empty() && !ctx.TemplateExists(n)) ctx.Error(n, "no template '" + n.AsString() + "'");
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  // Nested lists build up their name, as in "list of list of int".
  static std::string Name() { return "list of " + FieldTraits<T>::Name(); }
  static void Read(std::vector<T>& v, const content::Node& n, LoadContext& ctx) {
    const auto& items = n.Items();
    // Clearing before resizing gives every element a fresh start. Reading a record keeps the
    // values of omitted fields, so without this a second load would let old elements show through.
    v.clear();
    v.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
      FieldTraits<T>::Read(v[i], items[i], ctx);
  }
  static void Copy(std::vector<T>& d, const std::vector<T>& s, CloneContext& ctx) {
    // Old elements may survive the resize, but each is then overwritten. Copying goes item by item
    // so that references inside the elements are re-pointed.
    d.resize(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
      FieldTraits<T>::Copy(d[i], s[i], ctx);
  }
  static void Check(const content::Node& n, CheckContext& ctx) {
    // Null passes because Read takes it as an empty list.
    if (n.IsNull()) return;
    if (n.GetKind() != content::Node::Kind::List) {
      ctx.Error(n, std::string("expected a list, found ") + n.KindName());
      return;
    }
    for (auto& i : n.Items())
      FieldTraits<T>::Check(i, ctx);
  }
};

template <class T, std::size_t N>
struct FieldTraits<std::array<T, N>> {
  static std::string Name() { return "list of " + std::to_string(N) + " " + FieldTraits<T>::Name(); }
  static void Read(std::array<T, N>& v, const content::Node& n, LoadContext& ctx) {
    const auto& items = n.Items();
    // The size is part of the type, so unlike a vector the array refuses a shorter list, and also
    // null unless N is 0.
    if (items.size() != N) throw content::ContentError("expected " + std::to_string(N) + " items");
    for (std::size_t i = 0; i < N; ++i)
      FieldTraits<T>::Read(v[i], items[i], ctx);
  }
  static void Copy(std::array<T, N>& d, const std::array<T, N>& s, CloneContext& ctx) {
    for (std::size_t i = 0; i < N; ++i)
      FieldTraits<T>::Copy(d[i], s[i], ctx);
  }
  static void Check(const content::Node& n, CheckContext& ctx) {
    if (n.GetKind() != content::Node::Kind::List || n.Items().size() != N) {
      ctx.Error(n, "expected a list of " + std::to_string(N) + " items");
      return;
    }
    for (auto& i : n.Items())
      FieldTraits<T>::Check(i, ctx);
  }
};

}  // namespace engine
