/*
 * Reads a sheet of named sprite frames from a parsed document and answers lookups by name and by
 * id. FromJson takes the frames in order, checks each value, finds the picture, cuts the rect to
 * it and hands the finished frame to Add. Add keeps two members in step: the deque that holds the
 * frames and the map from a name to its place in that deque. Malformed values throw and end the
 * whole read, while a picture that cannot be used only adds a line to the caller's problem list.
 */
#include "engine/render/sprite_collection.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/io/scene_value.hpp"
#include "engine/render/asset_name.hpp"
#include "engine/render/image.hpp"
#include "engine/render/picture_folders.hpp"

namespace engine {
namespace {

using io::SceneValue;

// `what` names the value in an error; it is worked out only for one.
template <class What>
float Number(const SceneValue& v, const What& what) {
  const FieldValue n = v.field();
  if (!n.is_number()) throw std::runtime_error(what() + ": expected a number");
  return n.get<float>();
}

// The numbers of an array already known to hold `count` elements, read
// where they stand (a sheet has a hundred frames of a few pairs each).
template <std::size_t count, class What>
std::array<float, count> Numbers(const SceneValue& v, const What& what) {
  // The lambda below stores without a bounds check, so callers must compare the array's size with
  // `count` first, as Pair and the rect branch of FromJson do.
  std::array<float, count> out{};
  std::size_t i = 0;
  v.ForEachItem([&](const SceneValue& item) { out[i++] = Number(item, what); });
  return out;
}

template <class What>
Vector2 Pair(const SceneValue& v, const What& what) {
  if (!v.is_array() || v.size() != 2) throw std::runtime_error(what() + ": expected [x, y]");
  const auto xy = Numbers<2>(v, what);
  return {xy[0], xy[1]};
}

// The keys of a frame that the sheet reads, each with its last value.
struct FrameKeys {
  // An empty optional means the key was not written, which lets FromJson tell a missing size from
  // a given one.
  std::optional<SceneValue> name, file, rect, size, pivot, border, picture;

  explicit FrameKeys(const SceneValue& frame) {
    // Every key as written, in order: a key written twice ends with its last value.
    frame.ForEachWritten([this](std::string_view key, const SceneValue& value) {
      // One pass picks up all the keys; a key that matches no name here is ignored.
      if (key == "name") name = value;
      else if (key == "file") file = value;
      else if (key == "rect") rect = value;
      else if (key == "size") size = value;
      else if (key == "pivot") pivot = value;
      else if (key == "border") border = value;
      else if (key == "picture") picture = value;
    });
  }
};

}  // namespace

SpriteCollection::SpriteCollection(std::string name, bool placeholder)
    : name_(std::move(name)), placeholder_(placeholder) {}

// A repeated name returns the id already held and drops the frame passed in. The map entry copies
// the name before the frame is moved, since the move would take the name with it.
int SpriteCollection::Add(SpriteFrame frame) {
  if (auto it = byName_.find(frame.name); it != byName_.end()) return it->second;
  int id = static_cast<int>(frames_.size());
  byName_.emplace(frame.name, id);
  frames_.push_back(std::move(frame));
  return id;
}

int SpriteCollection::FindId(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? -1 : it->second;
}

// Only a placeholder collection grows here, and not for an empty name, which still gives -1. The
// new frame keeps the defaults of SpriteFrame, so it is 64 x 64 and has no picture.
int SpriteCollection::GetSpriteIdByName(std::string_view name) {
  int id = FindId(name);
  if (id >= 0 || !placeholder_ || name.empty()) return id;
  SpriteFrame frame;
  frame.name = std::string(name);
  return Add(std::move(frame));
}

// An id of -1 from a failed lookup gives null, so the result of FindId can be passed straight in.
const SpriteFrame* SpriteCollection::Frame(int id) const {
  if (id < 0 || id >= static_cast<int>(frames_.size())) return nullptr;
  return &frames_[static_cast<std::size_t>(id)];
}

SpriteCollection SpriteCollection::FromJson(std::string name, const io::SceneValue& doc,
                                            const std::string& spriteFolder, std::vector<std::string>& problems) {
  // A document that is not an object takes the same path as one without the key, so both end in
  // one error.
  const std::optional<SceneValue> frames = doc.is_object() ? doc.find("frames") : std::nullopt;
  if (!frames || !frames->is_array()) throw std::runtime_error("expected an object with an array \"frames\"");
  SpriteCollection c(std::move(name));
  render::PictureFolders folders(spriteFolder);
  int index = 0;
  for (const SceneValue& f : frames->items()) {
    // The position names the frame in an error raised before its name is known.
    const int number = index++;
    const FrameKeys keys(f);
    if (!f.is_object() || !keys.name || !keys.name->is_string())
      throw std::runtime_error("frame " + std::to_string(number) + ": expected an object with a \"name\"");
    SpriteFrame frame;
    frame.name = std::string(keys.name->text());
    const auto where = [&frame] { return "frame '" + frame.name + "'"; };
    if (keys.file) {
      if (!keys.file->is_string()) throw std::runtime_error(where() + ": \"file\" must be a text");
      frame.file = std::string(keys.file->text());
    }
    if (const auto& r = keys.rect) {
      if (!r->is_array() || r->size() != 4)
        throw std::runtime_error(where() + ": \"rect\" must be [x, y, width, height]");
      const auto xywh = Numbers<4>(*r, where);
      frame.rect = Rect(xywh[0], xywh[1], xywh[2], xywh[3]);
      // A rect with no area counts as not given: [0, 0, 0, 32] is later replaced by the whole
      // picture, if there is one.
      frame.hasRect = frame.rect.width > 0 && frame.rect.height > 0;
    }
    const bool sized = keys.size.has_value();
    if (sized) frame.size = Pair(*keys.size, [&] { return where() + " size"; });
    if (keys.pivot) frame.pivot = Pair(*keys.pivot, [&] { return where() + " pivot"; });
    if (const auto& b = keys.border) {
      if (!b->is_object()) throw std::runtime_error(where() + ": \"border\" must be an object");
      if (const auto v = b->find("left")) frame.border.left = Number(*v, where);
      if (const auto v = b->find("right")) frame.border.right = Number(*v, where);
      if (const auto v = b->find("top")) frame.border.top = Number(*v, where);
      if (const auto v = b->find("bottom")) frame.border.bottom = Number(*v, where);
    }
    if (!frame.file.empty()) {
      if (!render::IsSafeAssetName(frame.file)) {
        problems.push_back(where() + ": picture name '" + frame.file + "' is not allowed; drawn flat");
        // Cleared only after the message has used it; the frame then goes on without an image.
        frame.file.clear();
      } else {
        std::string error;
        std::string path;
        path.reserve(spriteFolder.size() + 1 + frame.file.size());
        path.append(spriteFolder).append(1, '/').append(frame.file);
        // A sheet that gives a vector picture's size spares reading it
        // until it is drawn (start-up reads whole sheets).
        if (keys.picture) {
          const Vector2 units = Pair(*keys.picture, [&] { return where() + " picture"; });
          // Turns a declared side into an int from 1 to 1000000: 63.5 becomes 64, while 0.4, a NaN
          // or an infinity becomes 1. The cap comes before the rounding so that the result fits an
          // int.
          const auto whole = [](float v) { return std::isfinite(v) && v >= 1 ? static_cast<int>(std::lround(std::min(v, 1e6f))) : 1; };
          frame.image =
              render::Image::Declare(std::move(path), whole(units.x), whole(units.y), error, folders.Find(frame.file));
        } else {
          frame.image = render::Image::Load(std::move(path), error);
        }
        if (!frame.image) problems.push_back(where() + ": cannot read '" + frame.file + "' (" + error + "); drawn flat");
      }
    }
    if (frame.image) {
      Rect whole(0, 0, static_cast<float>(frame.image->width()), static_cast<float>(frame.image->height()));
      if (!frame.hasRect) frame.rect = whole;
      // A rect reaching outside the picture is cut to it.
      float x0 = std::clamp(frame.rect.x, 0.0f, whole.width), y0 = std::clamp(frame.rect.y, 0.0f, whole.height);
      float x1 = std::clamp(frame.rect.xMax(), 0.0f, whole.width), y1 = std::clamp(frame.rect.yMax(), 0.0f, whole.height);
      // With a 64 x 64 picture, the rect [48, 0, 32, 32] has its right edge moved from 80 to 64
      // and ends 16 wide. A rect wholly outside gets two equal edges and so no area.
      frame.rect = Rect::MinMax(x0, y0, x1, y1);
      frame.hasRect = true;
      // The size follows the rect after the cut, not the one written in the sheet.
      if (!sized) frame.size = frame.rect.size();
    } else if (!sized && frame.hasRect) {
      frame.size = frame.rect.size();
    }
    frame.size.x = std::max(frame.size.x, 0.0f);
    frame.size.y = std::max(frame.size.y, 0.0f);
    // A repeated name is read and checked in full, then dropped by Add. Frames named A, A, B thus
    // get the ids 0, 0, 1, although errors count them as 0, 1, 2.
    c.Add(std::move(frame));
  }
  return c;
}

}  // namespace engine
