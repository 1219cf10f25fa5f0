#pragma once
// The compiled form of authored content: a tree of values that the content
// compiler writes from YAML and the engine reads back. References to objects
// inside a scene or template are resolved by the compiler to an object index
// and a component type.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::content {

// Content that does not have the shape that was expected of it.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Node {
 public:
  enum class Kind : std::uint8_t { Null, Bool, Int, Float, String, List, Map, Ref };

  Node() = default;
  static Node Bool(bool v);
  static Node Int(std::int64_t v);
  static Node Float(double v);
  static Node String(std::string v);
  static Node List();
  static Node Map();
  // A reference to object `objectIndex` of the same tree, or to its component
  // of type `component` when that is not empty.
  static Node Ref(std::int64_t objectIndex, std::string component);
  static Node NullRef() { return Ref(-1, {}); }

  Kind GetKind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }
  bool IsNumber() const { return kind_ == Kind::Int || kind_ == Kind::Float; }
  const char* KindName() const;

  bool AsBool() const;
  std::int64_t AsInt() const;
  double AsFloat() const;
  const std::string& AsString() const;
  std::int64_t RefIndex() const;
  const std::string& RefComponent() const;

  // Lists.
  const std::vector<Node>& Items() const;
  std::vector<Node>& Items();
  Node& Append(Node n);
  // Maps keep their order of insertion.
  const std::vector<std::pair<std::string, Node>>& Fields() const;
  std::vector<std::pair<std::string, Node>>& MutableFields();
  const Node* Find(std::string_view key) const;
  Node* Find(std::string_view key);
  Node& Set(std::string key, Node value);
  const Node& operator[](std::string_view key) const;  // a Null node when absent

  int line = 0;  // where the compiler found it; 0 in compiled content

  void Write(std::string& out) const;
  // Reads one node and advances `in`; damaged input throws ContentError.
  static Node Read(std::string_view& in, int depth = 0);

 private:
  explicit Node(Kind kind) : kind_(kind) {}

  Kind kind_ = Kind::Null;
  bool bool_ = false;
  std::int64_t int_ = 0;
  double float_ = 0;
  std::string string_;
  std::vector<Node> items_;
  std::vector<std::pair<std::string, Node>> fields_;
};

}  // namespace engine::content
