#pragma once
// A map that level and asset data can hold. In data it is stored as two
// parallel arrays, {"_keys": [...], "_values": [...]}; the map itself is
// created on first write. Reading a map that was never written behaves as
// reading an empty one, except At / operator[], which throw
// std::out_of_range for a missing key. Iteration follows insertion order (a
// replaced value keeps its place).
//
// Data loading: RegisterSerializableDictionary<K, V>(registry, name) makes
// the type readable as a record field; the two arrays may come in either
// order and are applied once both are there.

#include <cstddef>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/field_codec.hpp"
#include "engine/core/type_info.hpp"

namespace Assets::Scripts::Utils {

// The common base of every SerializableDictionary, so that code can tell a
// stored map apart without knowing its key and value types.
class SerializableDictionaryBase {
 public:
  virtual ~SerializableDictionaryBase() = default;
};

template <class K, class V>
class SerializableDictionary : public SerializableDictionaryBase {
 public:
  using Entry = std::pair<K, V>;

  std::size_t Count() const { return _dict ? _dict->entries.size() : 0; }
  bool ContainsKey(const K& key) const { return _dict && _dict->index.count(key) != 0; }

  bool TryGetValue(const K& key, V& value) const {
    if (const V* found = Find(key)) {
      value = *found;
      return true;
    }
    value = V{};
    return false;
  }

  const V& At(const K& key) const {
    if (const V* found = Find(key)) return *found;
    throw std::out_of_range("SerializableDictionary: the key is not present");
  }
  const V& operator[](const K& key) const { return At(key); }

  // Adds a new key; throws std::invalid_argument when the key is present.
  void Add(const K& key, V value) {
    Storage& d = Map();
    if (d.index.count(key) != 0) throw std::invalid_argument("SerializableDictionary: the key is already present");
    d.index.emplace(key, d.entries.size());
    d.entries.emplace_back(key, std::move(value));
  }
  // Sets the key's value, adding it when missing (the indexer write).
  void Set(const K& key, V value) {
    Storage& d = Map();
    auto it = d.index.find(key);
    if (it != d.index.end()) {
      d.entries[it->second].second = std::move(value);
      return;
    }
    d.index.emplace(key, d.entries.size());
    d.entries.emplace_back(key, std::move(value));
  }
  bool Remove(const K& key) {
    if (!_dict) return false;
    auto it = _dict->index.find(key);
    if (it == _dict->index.end()) return false;
    std::size_t at = it->second;
    _dict->index.erase(it);
    _dict->entries.erase(_dict->entries.begin() + static_cast<std::ptrdiff_t>(at));
    for (auto& [k, i] : _dict->index)
      if (i > at) --i;
    return true;
  }
  void Clear() {
    if (_dict) *_dict = Storage{};
  }

  std::vector<K> Keys() {
    std::vector<K> out;
    for (const auto& e : Map().entries) out.push_back(e.first);
    return out;
  }
  std::vector<V> Values() {
    std::vector<V> out;
    for (const auto& e : Map().entries) out.push_back(e.second);
    return out;
  }

  auto begin() const { return Entries().begin(); }
  auto end() const { return Entries().end(); }

  // Before the data is saved: the arrays hold the pairs in iteration order,
  // or none for an absent or empty map.
  void OnBeforeSerialize() {
    if (Count() == 0) {
      _keys.reset();
      _values.reset();
      return;
    }
    _keys.emplace();
    _values.emplace();
    for (const auto& [k, v] : _dict->entries) {
      _keys->push_back(k);
      _values->push_back(v);
    }
  }
  // After the data is loaded: when both arrays are there, the map becomes
  // key i -> value i (the value type's default past the end of the values; a
  // later equal key overwrites an earlier one). The arrays are then none.
  void OnAfterDeserialize() {
    if (_keys && _values) {
      Map() = Storage{};
      for (std::size_t i = 0; i < _keys->size(); ++i)
        Set((*_keys)[i], i < _values->size() ? (*_values)[i] : V{});
    }
    _keys.reset();
    _values.reset();
  }

  // The arrays used only while loading or saving.
  std::optional<std::vector<K>> _keys;
  std::optional<std::vector<V>> _values;

 private:
  struct Storage {
    std::vector<Entry> entries;
    std::map<K, std::size_t> index;
  };

  const V* Find(const K& key) const {
    if (!_dict) return nullptr;
    auto it = _dict->index.find(key);
    return it == _dict->index.end() ? nullptr : &_dict->entries[it->second].second;
  }
  Storage& Map() {
    if (!_dict) _dict.emplace();
    return *_dict;
  }
  const std::vector<Entry>& Entries() const {
    static const std::vector<Entry> kEmpty;
    return _dict ? _dict->entries : kEmpty;
  }

  std::optional<Storage> _dict;
};

// Makes SerializableDictionary<K, V> readable from data as
// {"_keys": [...], "_values": [...]}, and copied whole by Instantiate
// (references among the values remapped into the copy).
template <class K, class V>
void RegisterSerializableDictionary(engine::TypeRegistry& registry, std::string name) {
  using Dict = SerializableDictionary<K, V>;
  engine::RecordInfo& info = registry.AddRecord(std::type_index(typeid(Dict)), std::move(name));
  info.fields.clear();
  info.fields.push_back(
      {"_keys",
       [](void* o, const nlohmann::json& j, engine::FieldReader& r) {
         auto& d = *static_cast<Dict*>(o);
         std::vector<K> keys;
         engine::FieldCodec<std::vector<K>>::Read(j, r, keys);
         d._keys = std::move(keys);
         if (d._values) d.OnAfterDeserialize();
       },
       // The whole map travels with this field; "_values" copies nothing.
       [](void* dst, const void* src, const engine::RefRemap& remap) {
         auto& d = *static_cast<Dict*>(dst);
         d = Dict{};
         for (const auto& [k, v] : *static_cast<const Dict*>(src)) {
           V copy{};
           engine::FieldCodec<V>::Copy(copy, v, remap);
           d.Set(k, std::move(copy));
         }
       }});
  info.fields.push_back({"_values",
                         [](void* o, const nlohmann::json& j, engine::FieldReader& r) {
                           auto& d = *static_cast<Dict*>(o);
                           std::vector<V> values;
                           engine::FieldCodec<std::vector<V>>::Read(j, r, values);
                           d._values = std::move(values);
                           if (d._keys) d.OnAfterDeserialize();
                         },
                         [](void*, const void*, const engine::RefRemap&) {}});
}

}  // namespace Assets::Scripts::Utils
