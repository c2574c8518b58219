/*
 * Keeps layers in two indexes, a map from name to number and an array from number to name, which
 * Define fills together so that they agree.
 */
#include "engine/io/layer_table.hpp"

namespace engine::io {

LayerTable::LayerTable() {
  Define("Default", 0);
  Define("TransparentFX", 1);
  Define("Ignore Raycast", 2);
  Define("Water", 4);
  Define("UI", 5);
  Define("players", 8);
  Define("HUD", 9);
  Define("TOPHUD", 10);
  Define("Collisions", 11);
  Define("Ground", 12);
}

LayerTable& LayerTable::Current() {
  static LayerTable table;
  return table;
}

bool LayerTable::Define(std::string name, int layer) {
  if (name.empty() || layer < 0 || layer >= kLayerCount) return false;
  auto existing = byName_.find(name);
  // Repeating a known pair succeeds and changes nothing: Define("UI", 5) is true again,
  // Define("UI", 6) is false.
  if (existing != byName_.end()) return existing->second == layer;
  if (!byNumber_[static_cast<std::size_t>(layer)].empty()) return false;
  byNumber_[static_cast<std::size_t>(layer)] = name;
  byName_.emplace(std::move(name), layer);
  return true;
}

std::optional<int> LayerTable::Find(std::string_view name) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) return std::nullopt;
  return it->second;
}

std::string LayerTable::NameOf(int layer) const {
  if (layer < 0 || layer >= kLayerCount) return {};
  return byNumber_[static_cast<std::size_t>(layer)];
}

// Each name found sets the bit of its number: {"Water", "UI"} gives 1 << 4 | 1 << 5 = 48.
std::uint32_t LayerTable::Mask(std::initializer_list<std::string_view> names) const {
  std::uint32_t mask = 0;
  for (std::string_view n : names)
    if (auto l = Find(n)) mask |= 1u << *l;
  return mask;
}

}  // namespace engine::io
