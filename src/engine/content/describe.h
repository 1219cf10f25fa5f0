#pragma once
// One description per type, next to its members, serves loading, the content
// compiler's checks, instantiation with references re-pointed, event bindings
// and property animation:
//
//   static void Describe(Describer<SimpleSceneLoader>& d) {
//     d.Field("sceneName", &SimpleSceneLoader::sceneName);
//     d.Field("sceneList", &SimpleSceneLoader::sceneList);
//     d.Field("isLoadingAnimation", &SimpleSceneLoader::isLoadingAnimation);
//     d.Operation("LoadSceneList", &SimpleSceneLoader::LoadSceneList);
//   }
//
// A base class offers `template <class T> static void Describe(Describer<T>&)`
// and a derived class calls it first.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/content/field_traits.h"
#include "engine/content/node.h"

namespace engine {

struct FieldInfo {
  std::string name;
  std::string typeName;
  bool required = false;
  std::function<void(void* object, const content::Node&, LoadContext&)> read;
  std::function<void(void* object, const void* source, CloneContext&)> copy;
  std::function<void(const content::Node&, CheckContext&)> check;
  // Property animation: sets channel `channel` (x y z w, or r g b a) to `value`.
  std::function<bool(void* object, int channel, float value)> animate;
};

// An argument of a bound operation, as authored.
using OperationArgument = content::Node;

struct OperationInfo {
  std::string name;
  std::string argumentType;  // empty for none
  std::function<void(void* object, const OperationArgument&, LoadContext*)> invoke;
  // The content compiler's check of an authored argument (none without one).
  std::function<void(const OperationArgument&, CheckContext&)> checkArgument;
};

struct TypeDescription {
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;

  const FieldInfo* FindField(std::string_view n) const;
  const OperationInfo* FindOperation(std::string_view n) const;
};

template <class T>
class Describer {
 public:
  explicit Describer(TypeDescription& d) : d_(d) {}

  class FieldOptions {
   public:
    explicit FieldOptions(FieldInfo& f) : f_(f) {}
    // The content compiler refuses content that leaves this field empty.
    FieldOptions& Required() {
      f_.required = true;
      return *this;
    }

   private:
    FieldInfo& f_;
  };

  template <class C, class F>
  requires std::is_base_of_v<C, T> FieldOptions Field(std::string_view name, F C::*member) {
    using Traits = FieldTraits<F>;
    FieldInfo f;
    f.name = std::string(name);
    f.typeName = Traits::Name();
    f.read = [member](void* o, const content::Node& n, LoadContext& ctx) {
      Traits::Read(static_cast<T*>(o)->*member, n, ctx);
    };
    f.copy = [member](void* o, const void* src, CloneContext& ctx) {
      Traits::Copy(static_cast<T*>(o)->*member, static_cast<const T*>(src)->*member, ctx);
    };
    f.check = [](const content::Node& n, CheckContext& ctx) { Traits::Check(n, ctx); };
    if constexpr (requires(F & v) { Traits::Animate(v, 0, 0.0f); }) {
      f.animate = [member](void* o, int channel, float value) {
        return Traits::Animate(static_cast<T*>(o)->*member, channel, value);
      };
    }
    d_.fields.push_back(std::move(f));
    return FieldOptions(d_.fields.back());
  }

  template <class C, class R>
  requires std::is_base_of_v<C, T>
  void Operation(std::string_view name, R (C::*fn)()) {
    d_.operations.push_back(
        OperationInfo{std::string(name),
                      {},
                      [fn](void* o, const OperationArgument&, LoadContext*) { (static_cast<T*>(o)->*fn)(); },
                      {}});
  }
  template <class C, class R, class A>
  requires std::is_base_of_v<C, T>
  void Operation(std::string_view name, R (C::*fn)(A)) {
    using Arg = std::decay_t<A>;
    d_.operations.push_back(
        OperationInfo{std::string(name), FieldTraits<Arg>::Name(),
                      [fn](void* o, const OperationArgument& arg, LoadContext* ctx) {
                        Arg value{};
                        if (ctx) FieldTraits<Arg>::Read(value, arg, *ctx);
                        (static_cast<T*>(o)->*fn)(value);
                      },
                      [](const OperationArgument& arg, CheckContext& ctx) { FieldTraits<Arg>::Check(arg, ctx); }});
  }

 private:
  TypeDescription& d_;
};

// The description of T, built once from T::Describe (empty when T has none).
template <class T>
const TypeDescription& DescriptionOf() {
  static const TypeDescription description = [] {
    TypeDescription d;
    if constexpr (requires(Describer<T> & ds) { T::Describe(ds); }) {
      Describer<T> describer(d);
      T::Describe(describer);
    }
    return d;
  }();
  return description;
}

}  // namespace engine

namespace engine {

// Plain records with a Describe of their own are maps of their fields.
template <class T>
concept DescribedRecord = std::is_class_v<T> && requires(Describer<T>& d) {
  T::Describe(d);
};

namespace detail {
void ReadRecord(const TypeDescription& d, void* object, const content::Node& n, LoadContext& ctx);
void CopyRecord(const TypeDescription& d, void* object, const void* source, CloneContext& ctx);
void CheckRecord(const TypeDescription& d, const content::Node& n, CheckContext& ctx);
}  // namespace detail

template <class T>
requires DescribedRecord<T>
struct FieldTraits<T> {
  static std::string Name() { return "record"; }
  static void Read(T& v, const content::Node& n, LoadContext& ctx) {
    detail::ReadRecord(DescriptionOf<T>(), &v, n, ctx);
  }
  static void Copy(T& d, const T& s, CloneContext& ctx) { detail::CopyRecord(DescriptionOf<T>(), &d, &s, ctx); }
  static void Check(const content::Node& n, CheckContext& ctx) { detail::CheckRecord(DescriptionOf<T>(), n, ctx); }
};

}  // namespace engine
