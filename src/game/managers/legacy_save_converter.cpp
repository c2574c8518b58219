#include "game/managers/legacy_save_converter.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>
#include <utility>

#include "engine/text/number_parse.hpp"
#include "game/managers/save_document.hpp"

namespace Assets::Scripts::Managers {
namespace {

struct Malformed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

constexpr std::string_view kSchemaInstance = "http://www.w3.org/2001/XMLSchema-instance";

// The text of an element that must hold text only: every text and CDATA
// piece in order, as the serializer reads it. An element or a comment
// inside is refused: the serializer fails on either.
std::string TextOf(const pugi::xml_node& node) {
  std::string text;
  for (pugi::xml_node child : node.children()) {
    switch (child.type()) {
      case pugi::node_pcdata:
      case pugi::node_cdata: text += child.value(); break;
      case pugi::node_element:
        throw Malformed(std::string("<") + node.name() + "> holds elements instead of a value");
      case pugi::node_comment: throw Malformed(std::string("<") + node.name() + "> holds a comment inside its value");
      default: break;
    }
  }
  return text;
}

// The namespace a prefix stands for where `node` is.
std::string_view NamespaceOf(const pugi::xml_node& node, std::string_view prefix) {
  const std::string attribute = prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
  for (pugi::xml_node n = node; n; n = n.parent())
    if (pugi::xml_attribute a = n.attribute(attribute.c_str())) return a.value();
  return {};
}

// xsi:nil="true" (under whatever prefix the schema-instance namespace has).
bool IsNil(const pugi::xml_node& node) {
  for (pugi::xml_attribute a : node.attributes()) {
    std::string_view name = a.name();
    std::size_t colon = name.find(':');
    if (colon == std::string_view::npos || name.substr(colon + 1) != "nil") continue;
    if (NamespaceOf(node, name.substr(0, colon)) != kSchemaInstance) continue;
    std::string_view v = a.value();
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t' || v.front() == '\r' || v.front() == '\n'))
      v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r' || v.back() == '\n'))
      v.remove_suffix(1);
    if (v == "true" || v == "1") return true;
  }
  return false;
}

std::string_view TrimXmlWhite(std::string_view s) {
  constexpr std::string_view white = " \t\r\n";
  auto b = s.find_first_not_of(white);
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(white) - b + 1);
}

bool ReadXmlBool(const pugi::xml_node& node) {
  std::string text = TextOf(node);
  std::string_view t = TrimXmlWhite(text);
  if (t == "true" || t == "1") return true;
  if (t == "false" || t == "0") return false;
  throw Malformed("The string '" + text + "' is not a valid Boolean value.");
}

std::int32_t ReadXmlInt(const pugi::xml_node& node) {
  std::string text = TextOf(node);
  if (auto v = engine::text::ParseInt32(text)) return *v;
  throw Malformed("<" + std::string(node.name()) + "> holds '" + text + "', not a whole number");
}

SaveManager::LevelInfo ReadLevel(const pugi::xml_node& item) {
  // A nil item is a record that is not there; the older version's
  // conversion of its list fails on it.
  if (IsNil(item)) throw Malformed("a <LevelInfo> of the level list is nil");
  SaveManager::LevelInfo level;
  // A child that comes again is one the serializer no longer expects: the
  // first one counts, the others are passed over unread.
  bool readOpen = false, readMask = false, readName = false, readScore = false;
  for (pugi::xml_node child : item.children()) {
    if (child.type() != pugi::node_element) continue;
    std::string_view name = child.name();
    if (name == "IsOpen" && !std::exchange(readOpen, true))
      level.IsOpen = ReadXmlBool(child);
    else if (name == "CollectibleMask" && !std::exchange(readMask, true))
      level.CollectibleMask = ReadXmlInt(child);
    else if (name == "Name" && !std::exchange(readName, true))
      level.Name = TextOf(child);
    else if (name == "BestScore" && !std::exchange(readScore, true))
      level.BestScore = ReadXmlInt(child);
  }
  return level;
}

// The old settings dictionary: each entry an "Item" holding "Key" (a
// serialized string) and then "Value" (a serialized untyped value). Only
// its form is checked; nothing of it is kept.
void CheckConfigParameter(const pugi::xml_node& dictionary) {
  std::set<std::string> keys;
  for (pugi::xml_node item : dictionary.children()) {
    if (item.type() != pugi::node_element) continue;
    if (std::string_view(item.name()) != "Item") throw Malformed("Error in Deserialization of Dictionary");
    pugi::xml_node key = item.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
    if (!key || std::string_view(key.name()) != "Key") throw Malformed("Error in Deserialization of Dictionary");
    pugi::xml_node value = key.next_sibling();
    while (value && value.type() != pugi::node_element) value = value.next_sibling();
    if (!value || std::string_view(value.name()) != "Value") throw Malformed("Error in Deserialization of Dictionary");
    pugi::xml_node keyText = key.child("string");
    if (!keyText) throw Malformed("Error in Deserialization of Dictionary");
    if (!keys.insert(TextOf(keyText)).second) throw Malformed("An item with the same key has already been added.");
  }
}

}  // namespace

bool LegacySaveConverter::Convert(std::string_view xml, SaveManager::GameData& into, std::string* error,
                                  std::vector<std::string>* repairs) {
  try {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (xml.starts_with(bom)) xml.remove_prefix(bom.size());
    pugi::xml_document doc;
    // The text is UTF-8 whatever its declaration says (the old serializer
    // wrote "utf-16" into the text it handed over as a string).
    // Comments are kept to be refused inside a value; white space to be
    // kept inside one.
    pugi::xml_parse_result parsed = doc.load_buffer(
        xml.data(), xml.size(), pugi::parse_default | pugi::parse_comments | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    if (!parsed) {
      throw Malformed("There is an error in the XML document (offset " + std::to_string(parsed.offset) +
                      "): " + parsed.description());
    }
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "SaveData") {
      throw Malformed("<" + std::string(root.name()) + "> was not expected; the document is not a SaveData");
    }
    if (pugi::xml_node config = root.child("ConfigParameter")) CheckConfigParameter(config);
    pugi::xml_node list = root.child("LevelData");
    if (!list || IsNil(list)) throw Malformed("The document has no level list (LevelData)");

    SaveManager::GameData converted;
    converted.Levels.clear();
    for (pugi::xml_node item : list.children("LevelInfo")) converted.Levels.push_back(ReadLevel(item));
    std::vector<std::string> mended = SaveDocument::Repair(converted);
    std::int64_t sugar = 0;
    for (const auto& level : converted.Levels) sugar += level.BestScore;
    converted.Sugar = static_cast<std::int32_t>(std::clamp<std::int64_t>(sugar, 0, std::numeric_limits<std::int32_t>::max()));
    into = std::move(converted);
    if (repairs) *repairs = std::move(mended);
    return true;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

}  // namespace Assets::Scripts::Managers
