/*
 * Keeps the table that resolves a slot and generation to a live object. Register reuses the last
 * freed slot or appends one, and Release empties it.
 */
#include "engine/scene/ref.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

struct TableState {
  std::vector<ObjectTable::Slot> slots{ObjectTable::Slot{}};  // slot 0 is never used
  std::vector<std::uint32_t> free;
  std::size_t live = 0;
  // Generations never repeat, even across engine restarts in one process.
  std::uint32_t nextGeneration = 1;
};

TableState& State() {
  static TableState state;
  return state;
}

}  // namespace

std::vector<ObjectTable::Slot>& ObjectTable::Slots() {
  return State().slots;
}

std::uint32_t ObjectTable::Register(EngineObject* object, std::uint32_t& generation) {
  TableState& s = State();
  std::uint32_t slot;
  if (!s.free.empty()) {
    slot = s.free.back();
    s.free.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(s.slots.size());
    s.slots.emplace_back();
  }
  // The first object gets slot 1, generation 1. Once it is freed, the next takes slot 1 with
  // generation 2, so a Ref holding 1 and 1 reads as null.
  generation = s.nextGeneration++;
  // Zero marks an empty Ref, so the counter skips it on wrapping.
  if (s.nextGeneration == 0) s.nextGeneration = 1;
  s.slots[slot] = Slot{object, generation};
  s.live++;
  return slot;
}

void ObjectTable::Release(std::uint32_t slot) {
  TableState& s = State();
  s.slots[slot] = Slot{};
  s.free.push_back(slot);
  s.live--;
}

std::size_t ObjectTable::LiveCount() {
  return State().live;
}

void StaleRefAbort(const std::type_info& type) {
  std::fprintf(stderr, "fatal: used a reference to a destroyed or missing object (%s)\n", type.name());
  std::abort();
}

}  // namespace engine
