/*
 * Implements the tree of authored values and its compact binary form. Each node has a kind that
 * decides which of its members are meaningful, and the accessors throw ContentError on a mismatch.
 * Write and Read mirror each other: a kind byte, then a payload of variable-length numbers,
 * length-prefixed texts or nested nodes. Any change to one side must be made to the other.
 */
#include "engine/content/node.h"

#include <cstring>

namespace engine::content {
namespace {

// Bounds the recursion of Read, so deeply nested input ends in an error and does not exhaust the
// stack.
constexpr int kMaxDepth = 64;
// Lookups return this by reference for a missing key, so it has to outlive them.
const Node kNull;

// Writes seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes
// 0xac 0x02.
void PutVarint(std::string& out, std::uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7f) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}

std::uint64_t GetVarint(std::string_view& in) {
  std::uint64_t v = 0;
  // Shifts from 0 to 63 allow ten bytes, enough for 64 bits; a tenth byte that still announces
  // another is refused.
  for (int shift = 0; shift < 64; shift += 7) {
    if (in.empty()) throw ContentError("content ends inside a number");
    auto b = static_cast<std::uint8_t>(in.front());
    in.remove_prefix(1);
    v |= std::uint64_t{b & 0x7fu} << shift;
    if (!(b & 0x80)) return v;
  }
  throw ContentError("content holds an overlong number");
}

void PutString(std::string& out, std::string_view s) {
  PutVarint(out, s.size());
  out.append(s);
}

std::string GetString(std::string_view& in) {
  std::uint64_t n = GetVarint(in);
  // Must precede substr, which would quietly return a shorter text.
  if (n > in.size()) throw ContentError("content ends inside a text");
  std::string s(in.substr(0, n));
  in.remove_prefix(n);
  return s;
}

// The low bit holds the sign: 3 shifts to 1, and flipping every bit gives -2.
std::int64_t Unzigzag(std::uint64_t v) {
  return static_cast<std::int64_t>((v >> 1) ^ (~(v & 1) + 1));
}
// Interleaves signs so that small negative numbers stay short: 0, -1, 1, -2 become 0, 1, 2, 3. The
// shift is done unsigned so it cannot overflow.
std::uint64_t Zigzag(std::int64_t v) {
  return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}

}  // namespace

Node Node::Bool(bool v) {
  Node n(Kind::Bool);
  n.bool_ = v;
  return n;
}
Node Node::Int(std::int64_t v) {
  Node n(Kind::Int);
  n.int_ = v;
  return n;
}
Node Node::Float(double v) {
  Node n(Kind::Float);
  n.float_ = v;
  return n;
}
Node Node::String(std::string v) {
  Node n(Kind::String);
  n.string_ = std::move(v);
  return n;
}
Node Node::List() {
  return Node(Kind::List);
}
Node Node::Map() {
  return Node(Kind::Map);
}
// Uses the same members as whole numbers and texts, so only the kind tells them apart.
Node Node::Ref(std::int64_t objectIndex, std::string component) {
  Node n(Kind::Ref);
  n.int_ = objectIndex;
  n.string_ = std::move(component);
  return n;
}

const char* Node::KindName() const {
  switch (kind_) {
    case Kind::Null: return "nothing";
    case Kind::Bool: return "a truth value";
    case Kind::Int: return "a whole number";
    case Kind::Float: return "a number";
    case Kind::String: return "a text";
    case Kind::List: return "a list";
    case Kind::Map: return "a map";
    case Kind::Ref: return "a reference";
  }
  return "?";
}

bool Node::AsBool() const {
  if (kind_ != Kind::Bool) throw ContentError(std::string("expected true or false, found ") + KindName());
  return bool_;
}
std::int64_t Node::AsInt() const {
  if (kind_ != Kind::Int) throw ContentError(std::string("expected a whole number, found ") + KindName());
  return int_;
}
// Whole numbers widen to double here, but AsInt does not accept a Float in return.
double Node::AsFloat() const {
  if (kind_ == Kind::Int) return static_cast<double>(int_);
  if (kind_ != Kind::Float) throw ContentError(std::string("expected a number, found ") + KindName());
  return float_;
}
const std::string& Node::AsString() const {
  if (kind_ != Kind::String) throw ContentError(std::string("expected a text, found ") + KindName());
  return string_;
}
std::int64_t Node::RefIndex() const {
  if (kind_ != Kind::Ref) throw ContentError(std::string("expected a reference, found ") + KindName());
  return int_;
}
const std::string& Node::RefComponent() const {
  if (kind_ != Kind::Ref) throw ContentError(std::string("expected a reference, found ") + KindName());
  return string_;
}

const std::vector<Node>& Node::Items() const {
  static const std::vector<Node> none;
  // Null reads as an empty list, so optional lists need no test by the caller. The overload below
  // throws instead, as it must hand out a list that can be changed.
  if (kind_ == Kind::Null) return none;
  if (kind_ != Kind::List) throw ContentError(std::string("expected a list, found ") + KindName());
  return items_;
}
std::vector<Node>& Node::Items() {
  if (kind_ != Kind::List) throw ContentError(std::string("expected a list, found ") + KindName());
  return items_;
}
Node& Node::Append(Node n) {
  // A null node becomes a list on its first append. The returned reference may dangle after the
  // next one, when the vector grows.
  if (kind_ == Kind::Null) kind_ = Kind::List;
  return Items().emplace_back(std::move(n));
}

const std::vector<std::pair<std::string, Node>>& Node::Fields() const {
  static const std::vector<std::pair<std::string, Node>> none;
  if (kind_ == Kind::Null) return none;
  if (kind_ != Kind::Map) throw ContentError(std::string("expected a map, found ") + KindName());
  return fields_;
}
std::vector<std::pair<std::string, Node>>& Node::MutableFields() {
  if (kind_ != Kind::Map) throw ContentError(std::string("expected a map, found ") + KindName());
  return fields_;
}

const Node* Node::Find(std::string_view key) const {
  if (kind_ != Kind::Map) return nullptr;
  for (auto& [k, v] : fields_) {
    if (k == key) return &v;
  }
  return nullptr;
}
Node* Node::Find(std::string_view key) {
  return const_cast<Node*>(static_cast<const Node*>(this)->Find(key));
}
Node& Node::Set(std::string key, Node value) {
  if (kind_ == Kind::Null) kind_ = Kind::Map;
  if (kind_ != Kind::Map) throw ContentError("set a key on a node that is not a map");
  // Replacing in place keeps keys unique and in the order they were first set.
  if (Node* existing = Find(key)) return *existing = std::move(value);
  return fields_.emplace_back(std::move(key), std::move(value)).second;
}
// Never throws, even on a node that is not a map, so lookups can be chained: `n["a"]["b"]` gives
// null if either is missing.
const Node& Node::operator[](std::string_view key) const {
  const Node* n = Find(key);
  return n ? *n : kNull;
}

void Node::Write(std::string& out) const {
  // The numeric values of Kind are thus part of the binary form, and renumbering them would make
  // stored content unreadable.
  out.push_back(static_cast<char>(kind_));
  switch (kind_) {
    case Kind::Null: break;
    case Kind::Bool: out.push_back(bool_ ? 1 : 0); break;
    case Kind::Int: PutVarint(out, Zigzag(int_)); break;
    case Kind::Float: {
      char b[8];
      std::memcpy(b, &float_, 8);
      out.append(b, 8);
      break;
    }
    case Kind::String: PutString(out, string_); break;
    case Kind::List:
      PutVarint(out, items_.size());
      for (auto& i : items_)
        i.Write(out);
      break;
    case Kind::Map:
      PutVarint(out, fields_.size());
      for (auto& [k, v] : fields_) {
        PutString(out, k);
        v.Write(out);
      }
      break;
    case Kind::Ref:
      PutVarint(out, Zigzag(int_));
      PutString(out, string_);
      break;
  }
}

// Reads one node and moves `in` past it; bytes left over remain in `in` for the caller.
Node Node::Read(std::string_view& in, int depth) {
  if (depth > kMaxDepth) throw ContentError("content nests too deeply");
  if (in.empty()) throw ContentError("content ends early");
  auto kind = static_cast<std::uint8_t>(in.front());
  in.remove_prefix(1);
  Node n;
  switch (static_cast<Kind>(kind)) {
    case Kind::Null: return n;
    case Kind::Bool:
      if (in.empty()) throw ContentError("content ends early");
      n = Bool(in.front() != 0);
      in.remove_prefix(1);
      return n;
    case Kind::Int: return Int(Unzigzag(GetVarint(in)));
    case Kind::Float: {
      if (in.size() < 8) throw ContentError("content ends inside a number");
      double d;
      std::memcpy(&d, in.data(), 8);
      in.remove_prefix(8);
      return Float(d);
    }
    case Kind::String: return String(GetString(in));
    case Kind::List: {
      std::uint64_t count = GetVarint(in);
      // Each item takes at least its kind byte, so a larger count cannot be true. Testing it first
      // keeps a corrupt count from reserving huge memory.
      if (count > in.size()) throw ContentError("content lists more items than it holds");
      n = List();
      n.items_.reserve(count);
      for (std::uint64_t i = 0; i < count; ++i)
        n.items_.push_back(Read(in, depth + 1));
      return n;
    }
    case Kind::Map: {
      std::uint64_t count = GetVarint(in);
      if (count > in.size()) throw ContentError("content lists more fields than it holds");
      n = Map();
      n.fields_.reserve(count);
      for (std::uint64_t i = 0; i < count; ++i) {
        // The key needs its own statement: as function arguments, key and value could be read in
        // either order. The index of a reference is read separately for the same reason.
        std::string key = GetString(in);
        n.fields_.emplace_back(std::move(key), Read(in, depth + 1));
      }
      return n;
    }
    case Kind::Ref: {
      std::int64_t index = Unzigzag(GetVarint(in));
      return Ref(index, GetString(in));
    }
  }
  // Reached when the kind byte matches no case above.
  throw ContentError("content holds an unknown kind of value");
}

}  // namespace engine::content
