#pragma once
// A sprite collection: an ordered list of named frames. A frame's id is its
// index. Collections are assets (assets/sprites/<name>.json):
//
//   { "frames": [
//       { "name": "Lab_Porta", "file": "lab/porta.png" },
//       { "name": "Lab_Corrente", "file": "lab/atlas.png", "rect": [0, 0, 16, 32],
//         "size": [16, 32], "pivot": [0.5, 0.5],
//         "border": { "left": 4, "right": 4, "top": 4, "bottom": 4 } },
//       { "name": "Tuxa", "size": [64, 96] } ] }
//
// "file" is a picture below assets/sprites/ (absent: the frame is drawn as a
// flat shape); "rect" the frame's pixels in it (x, y from the top left, as
// pictures are stored; default the whole picture); "size" the frame's size
// in world units (default: the rect's pixel size, one world unit a pixel,
// or 64 x 64 without a picture); "pivot" the frame's origin as a fraction
// of its size (default the centre); "border" the nine-patch borders in
// world units, used by sliced sprites.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"

namespace engine::render {
class Image;
}
namespace engine::io {
class SceneValue;
}

namespace engine {

struct SpriteBorder {
  float left = 0, right = 0, top = 0, bottom = 0;
};

struct SpriteFrame {
  std::string name;
  std::string file;  // below assets/sprites/; empty: a flat shape
  bool hasRect = false;
  Rect rect;  // pixels in the picture, y down
  Vector2 size{64, 64};
  Vector2 pivot{0.5f, 0.5f};
  SpriteBorder border;
  std::shared_ptr<const render::Image> image;  // loaded with the collection; null: flat
};

class SpriteCollection {
 public:
  static constexpr float kDefaultFrameSize = 64;

  // `placeholder`: made up for a collection that has no asset, so that a
  // level without art can still be laid out and shown; every name asked
  // for becomes a flat frame of its own.
  explicit SpriteCollection(std::string name, bool placeholder = false);

  const std::string& name() const { return name_; }
  bool placeholder() const { return placeholder_; }
  int size() const { return static_cast<int>(frames_.size()); }

  // The new frame's id. A name already present keeps its first id.
  int Add(SpriteFrame frame);
  // -1 when the collection has no frame of that name (a placeholder
  // collection makes one).
  int GetSpriteIdByName(std::string_view name);
  int FindId(std::string_view name) const;
  // Frames stay where they are while frames are added.
  const SpriteFrame* Frame(int id) const;
  const std::deque<SpriteFrame>& frames() const { return frames_; }

  // Reads the asset format above. Frames whose picture is missing or
  // unreadable stay, drawn flat; each problem is appended to `problems`.
  // Throws std::runtime_error on a malformed document.
  static SpriteCollection FromJson(std::string name, const io::SceneValue& doc, const std::string& spriteFolder,
                                   std::vector<std::string>& problems);

 private:
  std::string name_;
  bool placeholder_;
  std::deque<SpriteFrame> frames_;
  std::unordered_map<std::string, int> byName_;
};

}  // namespace engine
