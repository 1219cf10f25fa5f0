/*
 * Applies a type's description to whole records and reads and checks colours. The three record
 * functions match authored keys or described fields to the stored functions of each field, which
 * in turn may come back here for nested records. Loading stops with a ContentError at the first
 * problem, while checking reports to the context and carries on.
 */
#include "engine/content/describe.h"

#include <cstdlib>

namespace engine {

// A linear search that takes the first match. The pointer leads into `fields`, so it lasts only
// until that vector changes.
const FieldInfo* TypeDescription::FindField(std::string_view n) const {
  for (auto& f : fields) {
    if (f.name == n) return &f;
  }
  return nullptr;
}

const OperationInfo* TypeDescription::FindOperation(std::string_view n) const {
  for (auto& o : operations) {
    if (o.name == n) return &o;
  }
  return nullptr;
}

namespace detail {

void ExpectError(CheckContext& ctx, const content::Node& n, const char* what) {
  std::string message = "expected ";
  message += what;
  message += ", found ";
  message += n.KindName();
  ctx.Error(n, message);
}

// Walks the authored keys, not the described fields, so a field the content leaves out keeps the
// value the object already had.
void ReadRecord(const TypeDescription& d, void* object, const content::Node& n, LoadContext& ctx) {
  for (auto& [key, value] : n.Fields()) {
    const FieldInfo* f = d.FindField(key);
    if (!f) throw content::ContentError("unknown field '" + key + "'");
    try {
      f->read(object, value, ctx);
    } catch (const content::ContentError& e) {
      // Each enclosing record puts its key in front, so a nested failure reads like "outer: inner:
      // expected a number, found a text".
      throw content::ContentError(key + ": " + e.what());
    }
  }
}

// Both pointers must be objects of the type `d` describes, because the stored functions cast them
// from void without a test.
void CopyRecord(const TypeDescription& d, void* object, const void* source, CloneContext& ctx) {
  for (auto& f : d.fields)
    f.copy(object, source, ctx);
}

void CheckRecord(const TypeDescription& d, const content::Node& n, CheckContext& ctx) {
  if (n.GetKind() != content::Node::Kind::Map) {
    if (!n.IsNull()) ctx.Error(n, std::string("expected a map of fields, found ") + n.KindName());
    return;
  }
  for (auto& [key, value] : n.Fields()) {
    const FieldInfo* f = d.FindField(key);
    if (!f) {
      std::string known;
      for (auto& k : d.fields)
        known += (known.empty() ? "" : ", ") + k.name;
      ctx.Error(value, "unknown field '" + key + "' (fields: " + (known.empty() ? "none" : known) + ")");
      continue;
    }
    f->check(value, ctx);
  }
  // A second pass is needed because an omitted key has no node to visit; the error is placed on
  // the record instead.
  for (auto& f : d.fields) {
    if (!f.required) continue;
    const content::Node* v = n.Find(f.name);
    // Null, a negative reference index and an empty text count as unset. Zero, false and an empty
    // list count as set.
    bool empty = !v || v->IsNull() || (v->GetKind() == content::Node::Kind::Ref && v->RefIndex() < 0) ||
                 (v->GetKind() == content::Node::Kind::String && v->AsString().empty());
    if (empty) ctx.Error(n, "the required field '" + f.name + "' is not set");
  }
}

}  // namespace detail

void FieldTraits<Color>::Read(Color& c, const content::Node& n, LoadContext& ctx) {
  if (n.GetKind() == content::Node::Kind::String) {
    const std::string& s = n.AsString();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') throw content::ContentError("expected #rrggbb or #rrggbbaa");
    char* end = nullptr;
    auto v = static_cast<std::uint32_t>(std::strtoul(s.c_str() + 1, &end, 16));
    if (*end != 0) throw content::ContentError("expected #rrggbb or #rrggbbaa");
    // Six digits carry no alpha, so it is filled in as opaque: "#ff8000" parses to 0xff8000 and
    // becomes 0xff8000ff.
    c = Color::FromHex(s.size() == 7 ? (v << 8) | 0xff : v);
    return;
  }
  Vec4 v;
  VectorTraits<4, Vec4>::Read(v, n, ctx);
  c = Color{v.x, v.y, v.z, v.w};
}

void FieldTraits<Color>::Check(const content::Node& n, CheckContext& ctx) {
  if (n.GetKind() == content::Node::Kind::String) {
    const std::string& s = n.AsString();
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
              s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!ok) ctx.Error(n, "expected a colour #rrggbb or #rrggbbaa, found '" + s + "'");
    return;
  }
  VectorTraits<4, Vec4>::Check(n, ctx);
}

bool FieldTraits<Color>::Animate(Color& c, int channel, float x) {
  switch (channel) {
    case 0: c.r = x; return true;
    case 1: c.g = x; return true;
    case 2: c.b = x; return true;
    case 3: c.a = x; return true;
  }
  return false;
}

}  // namespace engine
