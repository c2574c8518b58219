#include "engine/render/sprite_collection.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/render/asset_name.hpp"
#include "engine/render/image.hpp"

namespace engine {
namespace {

float Number(const nlohmann::json& j, const std::string& what) {
  if (!j.is_number()) throw std::runtime_error(what + ": expected a number");
  return j.get<float>();
}

Vector2 Pair(const nlohmann::json& j, const std::string& what) {
  if (!j.is_array() || j.size() != 2) throw std::runtime_error(what + ": expected [x, y]");
  return {Number(j[0], what), Number(j[1], what)};
}

}  // namespace

SpriteCollection::SpriteCollection(std::string name, bool placeholder)
    : name_(std::move(name)), placeholder_(placeholder) {}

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

int SpriteCollection::GetSpriteIdByName(std::string_view name) {
  int id = FindId(name);
  if (id >= 0 || !placeholder_ || name.empty()) return id;
  SpriteFrame frame;
  frame.name = std::string(name);
  return Add(std::move(frame));
}

const SpriteFrame* SpriteCollection::Frame(int id) const {
  if (id < 0 || id >= static_cast<int>(frames_.size())) return nullptr;
  return &frames_[static_cast<std::size_t>(id)];
}

SpriteCollection SpriteCollection::FromJson(std::string name, const nlohmann::json& doc,
                                            const std::string& spriteFolder, std::vector<std::string>& problems) {
  if (!doc.is_object() || !doc.contains("frames") || !doc["frames"].is_array())
    throw std::runtime_error("expected an object with an array \"frames\"");
  SpriteCollection c(std::move(name));
  int index = 0;
  for (const auto& f : doc["frames"]) {
    std::string where = "frame " + std::to_string(index++);
    if (!f.is_object() || !f.contains("name") || !f["name"].is_string())
      throw std::runtime_error(where + ": expected an object with a \"name\"");
    SpriteFrame frame;
    frame.name = f["name"].get<std::string>();
    where = "frame '" + frame.name + "'";
    if (f.contains("file")) {
      if (!f["file"].is_string()) throw std::runtime_error(where + ": \"file\" must be a text");
      frame.file = f["file"].get<std::string>();
    }
    if (f.contains("rect")) {
      const auto& r = f["rect"];
      if (!r.is_array() || r.size() != 4) throw std::runtime_error(where + ": \"rect\" must be [x, y, width, height]");
      frame.rect = Rect(Number(r[0], where), Number(r[1], where), Number(r[2], where), Number(r[3], where));
      frame.hasRect = frame.rect.width > 0 && frame.rect.height > 0;
    }
    bool sized = f.contains("size");
    if (sized) frame.size = Pair(f["size"], where + " size");
    if (f.contains("pivot")) frame.pivot = Pair(f["pivot"], where + " pivot");
    if (f.contains("border")) {
      const auto& b = f["border"];
      if (!b.is_object()) throw std::runtime_error(where + ": \"border\" must be an object");
      if (b.contains("left")) frame.border.left = Number(b["left"], where);
      if (b.contains("right")) frame.border.right = Number(b["right"], where);
      if (b.contains("top")) frame.border.top = Number(b["top"], where);
      if (b.contains("bottom")) frame.border.bottom = Number(b["bottom"], where);
    }
    if (!frame.file.empty()) {
      if (!render::IsSafeAssetName(frame.file)) {
        problems.push_back(where + ": picture name '" + frame.file + "' is not allowed; drawn flat");
        frame.file.clear();
      } else {
        std::string error;
        const std::string path = spriteFolder + "/" + frame.file;
        // A sheet that gives a vector picture's size spares reading it
        // until it is drawn (start-up reads whole sheets).
        if (f.contains("picture")) {
          const Vector2 units = Pair(f["picture"], where + " picture");
          const auto whole = [](float v) { return std::isfinite(v) && v >= 1 ? static_cast<int>(std::lround(std::min(v, 1e6f))) : 1; };
          frame.image = render::Image::Declare(path, whole(units.x), whole(units.y), error);
        } else {
          frame.image = render::Image::Load(path, error);
        }
        if (!frame.image) problems.push_back(where + ": cannot read '" + frame.file + "' (" + error + "); drawn flat");
      }
    }
    if (frame.image) {
      Rect whole(0, 0, static_cast<float>(frame.image->width()), static_cast<float>(frame.image->height()));
      if (!frame.hasRect) frame.rect = whole;
      // A rect reaching outside the picture is cut to it.
      float x0 = std::clamp(frame.rect.x, 0.0f, whole.width), y0 = std::clamp(frame.rect.y, 0.0f, whole.height);
      float x1 = std::clamp(frame.rect.xMax(), 0.0f, whole.width), y1 = std::clamp(frame.rect.yMax(), 0.0f, whole.height);
      frame.rect = Rect::MinMax(x0, y0, x1, y1);
      frame.hasRect = true;
      if (!sized) frame.size = frame.rect.size();
    } else if (!sized && frame.hasRect) {
      frame.size = frame.rect.size();
    }
    frame.size.x = std::max(frame.size.x, 0.0f);
    frame.size.y = std::max(frame.size.y, 0.0f);
    c.Add(std::move(frame));
  }
  return c;
}

}  // namespace engine
