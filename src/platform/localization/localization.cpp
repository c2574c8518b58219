/*
 * Keeps the languages' terms behind one mutex and answers lookups by term. The first query loads
 * the list of languages from the default directory unless LoadFrom ran before it; a language's own
 * file is read later, when one of its terms is first asked for. A text lookup copies the text
 * under the lock and fills its placeholders after the lock is released. Methods ending in Locked
 * expect the caller to hold the mutex, which is not recursive, so parameter sources and
 * subscribers are called without it. A change of language ends by invoking the subscribers.
 */
#include "platform/localization/localization.hpp"

#include <simdjson.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "engine/core/asset_path.hpp"
#include "engine/core/log.hpp"
#include "engine/io/json_reader.hpp"
#include "engine/io/resources.hpp"
#include "engine/io/text_file.hpp"

namespace platform {
namespace {

using Element = simdjson::dom::element;

// The data files' nesting limit, as the careful reader counts it.
constexpr std::size_t kMaxDepth = engine::io::JsonLimits{}.maxDepth;

// A data file's object, read by the fast reader (the list of languages at
// start, a language's terms when it is first asked for one). What that refuses goes to the careful reader, which
// says why, or, for what it takes after all, gives a plain text to read
// again; so the files read as they always have, errors and all.
std::optional<simdjson::dom::object> ReadObject(const std::filesystem::path& file, simdjson::dom::parser& parser,
                                                std::string& error) {
  // The object returned points into the parser's own storage, not into this text, so the caller
  // keeps the parser alive, and parses nothing else with it, for as long as it uses the object.
  std::optional<std::string> text = engine::io::ReadTextFile(file, &error);
  if (!text) return std::nullopt;
  // The nesting limit has to be set before the parse; a parser that already has it is not
  // allocated again.
  if (parser.max_depth() != kMaxDepth && parser.allocate(text->size(), kMaxDepth) != simdjson::SUCCESS) {
    error = "out of memory";
    return std::nullopt;
  }
  simdjson::dom::element root;
  // A text above the size limit skips the fast parse and goes straight to the careful reader.
  if (text->size() > engine::io::JsonLimits{}.maxBytes || parser.parse(*text).get(root) != simdjson::SUCCESS) {
    engine::io::JsonReadResult read = engine::io::JsonReader::Read(*text);
    if (!read.value) {
      error = read.error;
      return std::nullopt;
    }
    *text = read.value->dump();
    if (parser.parse(*text).get(root) != simdjson::SUCCESS) {
      error = "malformed JSON";
      return std::nullopt;
    }
  }
  simdjson::dom::object object;
  if (root.get(object) != simdjson::SUCCESS) {
    error = "not a JSON object";
    return std::nullopt;
  }
  return object;
}

// The value of `key`; a key written twice keeps its last value.
std::optional<Element> Find(simdjson::dom::object object, std::string_view key) {
  std::optional<Element> found;
  for (simdjson::dom::key_value_pair member : object)
    if (member.key == key) found = member.value;
  return found;
}

// Gives none both for a missing value and for one that is not a string. The text is copied because
// the view points into the parser's storage.
std::optional<std::string> TextOf(std::optional<Element> value) {
  std::string_view text;
  if (!value || value->get(text) != simdjson::SUCCESS) return std::nullopt;
  return std::string(text);
}

// Works in two passes so that only a term's last value is judged: with "A": "x" followed by "A":
// 5, the number wins and A is left out, where storing at once would have kept "x". A missing
// table, or one that is not an object, adds nothing.
void ReadTable(simdjson::dom::object doc, const char* name, std::map<std::string, std::string, std::less<>>& into) {
  simdjson::dom::object table;
  if (std::optional<Element> found = Find(doc, name); !found || found->get(table) != simdjson::SUCCESS) return;
  // A term written twice counts as its last value, text or not.
  std::unordered_map<std::string_view, Element> last;
  for (simdjson::dom::key_value_pair member : table) last.insert_or_assign(member.key, member.value);
  for (const auto& [term, value] : last) {
    std::string_view text;
    if (value.get(text) == simdjson::SUCCESS) into[std::string(term)] = std::string(text);
  }
}

}  // namespace

Localization& Localization::Instance() {
  static Localization instance;
  return instance;
}

std::filesystem::path Localization::DefaultDirectory() { return engine::io::Resources::Root() / "localization"; }

bool Localization::LoadFrom(const std::filesystem::path& directory) {
  // Marking the data as loaded first means that a failed load here stays in force: later queries
  // find no languages and do not turn to the default directory.
  std::lock_guard lock(mutex_);
  loaded_ = true;
  return LoadLocked(directory);
}

bool Localization::LoadLocked(const std::filesystem::path& directory) const {
  // The old languages go before anything is read, so a failure leaves an empty list and an empty
  // current code. Being const, this relies on the mutable fields.
  languages_.clear();
  current_.clear();
  directory_ = directory;
  std::string error;
  simdjson::dom::parser listParser;
  std::optional<simdjson::dom::object> list = ReadObject(directory / "languages.json", listParser, error);
  simdjson::dom::array entries;
  // The error text is still empty when the file was read but holds no "languages" array, which is
  // how the warning tells the two cases apart.
  if (std::optional<Element> found = list ? Find(*list, "languages") : std::nullopt;
      !found || found->get(entries) != simdjson::SUCCESS) {
    engine::log::Warning("Localisation data in {} not read: {}", directory.string(),
                         error.empty() ? "no \"languages\" list" : error);
    return false;
  }
  for (Element item : entries) {
    simdjson::dom::object entry;
    // An entry that is not an object, or has no text as its code, is passed over without a
    // warning; the rest of the list still counts.
    if (item.get(entry) != simdjson::SUCCESS) continue;
    std::optional<std::string> code = TextOf(Find(entry, "code"));
    if (!code) continue;
    Language lang;
    lang.code = std::move(*code);
    // The code names a file beside the list: it may not lead out of the
    // folder ("../../x"), nor name a folder below it.
    if (auto problem = engine::AssetPath::Problem(lang.code); problem || lang.code.find('/') != std::string::npos) {
      engine::log::Warning("Localisation: the language code \"{}\" is not allowed ({}); it is left out", lang.code,
                           problem ? *problem : std::string("a code is one name"));
      continue;
    }
    lang.name = TextOf(Find(entry, "name")).value_or(lang.code);
    languages_.push_back(std::move(lang));
  }
  if (!languages_.empty()) current_ = languages_.front().code;
  return true;
}

void Localization::EnsureLoadedLocked() const {
  if (loaded_) return;
  // Set before the load, so a default directory that does not read is tried and warned about once,
  // not on each query. Reset makes the next query try again.
  loaded_ = true;
  LoadLocked(DefaultDirectory());
}

void Localization::Reset() {
  // Parameter sources and subscribers go too, so both have to be registered again afterwards. No
  // subscriber is told of the reset.
  std::lock_guard lock(mutex_);
  loaded_ = false;
  languages_.clear();
  current_.clear();
  sources_.clear();
  localize_.Clear();
}

// The pointer is good only while the mutex is held, since a reload clears the vector. Of two
// entries with the same code, the first is found. TermsLocked needs the result writable to fill in
// the terms.
Localization::Language* Localization::FindLocked(std::string_view code) const {
  for (auto& l : languages_) {
    if (l.code == code) return &l;
  }
  return nullptr;
}

const Localization::Language* Localization::TermsLocked(std::string_view code) const {
  Language* l = FindLocked(code);
  if (l && !l->termsRead) {
    // Once, whatever the file holds: a file that cannot be read is told
    // once and leaves the language without terms.
    l->termsRead = true;
    std::string error;
    simdjson::dom::parser parser;
    if (std::optional<simdjson::dom::object> terms = ReadObject(directory_ / (l->code + ".json"), parser, error)) {
      ReadTable(*terms, "texts", l->texts);
      ReadTable(*terms, "assets", l->assets);
    } else {
      engine::log::Warning("Localisation terms for \"{}\" not read: {}", l->code, error);
    }
  }
  return l;
}

std::vector<std::string> Localization::LanguageCodes() const {
  std::lock_guard lock(mutex_);
  EnsureLoadedLocked();
  std::vector<std::string> codes;
  for (const auto& l : languages_) codes.push_back(l.code);
  return codes;
}

std::optional<std::string> Localization::LanguageName(std::string_view code) const {
  std::lock_guard lock(mutex_);
  EnsureLoadedLocked();
  const Language* l = FindLocked(code);
  if (!l) return std::nullopt;
  return l->name;
}

std::string Localization::CurrentLanguageCode() const {
  std::lock_guard lock(mutex_);
  EnsureLoadedLocked();
  return current_;
}

bool Localization::SetCurrentLanguageCode(std::string_view code) {
  {
    // The inner block ends the lock before LocalizeAll: a subscriber will usually ask for a
    // translation, which takes the same mutex and would deadlock.
    std::lock_guard lock(mutex_);
    EnsureLoadedLocked();
    if (!FindLocked(code)) {
      engine::log::Warning("Localisation: no language \"{}\"; keeping \"{}\"", code, current_);
      return false;
    }
    // Choosing the language already in use succeeds without calling the subscribers.
    if (current_ == code) return true;
    current_ = std::string(code);
  }
  LocalizeAll();
  return true;
}

std::optional<std::string> Localization::GetTranslation(std::string_view term) const {
  // The current code is copied out first because the overload called below takes the mutex itself.
  std::string language;
  {
    std::lock_guard lock(mutex_);
    EnsureLoadedLocked();
    language = current_;
  }
  return GetTranslation(term, language);
}

std::optional<std::string> Localization::GetTranslation(std::string_view term, std::string_view language) const {
  // The text is copied so that ApplyParameters can run unlocked; it takes the mutex itself and
  // then calls the sources.
  std::string text;
  {
    std::lock_guard lock(mutex_);
    EnsureLoadedLocked();
    const Language* l = TermsLocked(language);
    if (!l) return std::nullopt;
    auto it = l->texts.find(term);
    if (it == l->texts.end()) return std::nullopt;
    text = it->second;
  }
  return ApplyParameters(std::move(text));
}

std::optional<std::string> Localization::GetTranslatedAsset(std::string_view term) const {
  // Works like a text lookup in the current language, but the name is returned as stored, without
  // filling placeholders.
  std::lock_guard lock(mutex_);
  EnsureLoadedLocked();
  const Language* l = TermsLocked(current_);
  if (!l) return std::nullopt;
  auto it = l->assets.find(term);
  if (it == l->assets.end()) return std::nullopt;
  return it->second;
}

// "{[NAME]}" takes the value of the first source that knows NAME; unknown
// names stay as they are.
std::string Localization::ApplyParameters(std::string text) const {
  // Taking shared pointers keeps each source alive through the calls below, and the mutex is free
  // by then, so a source may itself ask for a translation. Sources keep the order in which they
  // were added.
  std::vector<std::shared_ptr<LocalizationParameterSource>> sources;
  {
    std::lock_guard lock(mutex_);
    for (const auto& w : sources_) {
      if (auto s = w.lock()) sources.push_back(std::move(s));
    }
  }
  if (sources.empty()) return text;
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    // In "Hi {[NAME]}!" open is 3 and close is 9, so "Hi " is copied, the name is the 4 characters
    // from 5, and i moves on to 11. A value put in is not searched for further placeholders.
    std::size_t open = text.find("{[", i);
    if (open == std::string::npos) break;
    std::size_t close = text.find("]}", open + 2);
    if (close == std::string::npos) break;
    out.append(text, i, open - i);
    std::string_view name(text.data() + open + 2, close - open - 2);
    std::optional<std::string> value;
    for (const auto& s : sources) {
      if ((value = s->GetParameterValue(name))) break;
    }
    out += value ? *value : text.substr(open, close + 2 - open);
    i = close + 2;
  }
  // Adds what follows the last placeholder, including a "{[" that has no "]}" after it.
  out.append(text, i, std::string::npos);
  return out;
}

void Localization::AddParameterSource(const std::shared_ptr<LocalizationParameterSource>& source) {
  // A null source and one already registered are ignored. The check comes before the lock because
  // HasParameterSource takes the same mutex.
  if (!source || HasParameterSource(source)) return;
  std::lock_guard lock(mutex_);
  sources_.push_back(source);
}

void Localization::RemoveParameterSource(const std::shared_ptr<LocalizationParameterSource>& source) {
  std::lock_guard lock(mutex_);
  // Entries whose source no longer exists are dropped in the same sweep.
  std::erase_if(sources_, [&](const std::weak_ptr<LocalizationParameterSource>& w) {
    auto s = w.lock();
    return !s || s == source;
  });
}

bool Localization::HasParameterSource(const std::shared_ptr<LocalizationParameterSource>& source) const {
  std::lock_guard lock(mutex_);
  return std::any_of(sources_.begin(), sources_.end(),
                     [&](const std::weak_ptr<LocalizationParameterSource>& w) { return w.lock() == source; });
}

CallbackToken Localization::SubscribeLocalize(std::function<void()> retranslate) {
  return localize_.Add(std::move(retranslate));
}

void Localization::UnsubscribeLocalize(CallbackToken token) { localize_.Remove(token); }

void Localization::LocalizeAll() { localize_.Invoke(); }

std::string Localization::SystemLanguage() {
  const char* value = nullptr;
  // The first variable that is set and not empty decides alone: with LC_ALL=C and LANG=de_DE the
  // answer is "en", not "de". An empty variable counts as unset.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (v != nullptr && v[0] != '\0') {
      value = v;
      break;
    }
  }
  if (value == nullptr) return "en";
  std::string locale(value);
  // Without this test "C.UTF-8" would be cut at the dot and give "c" as a language.
  if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return "en";
  std::string code;
  // Copies up to the first separator and lowers ASCII capitals, so "EN-us" gives "en". A value
  // that starts with a separator leaves nothing and falls back to "en".
  for (char c : locale) {
    if (c == '_' || c == '.' || c == '@' || c == '-') break;
    code.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
  }
  return code.empty() ? "en" : code;
}

}  // namespace platform
