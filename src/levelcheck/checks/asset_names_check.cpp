// Names of pictures, clip libraries and sounds that no asset answers to: a
// sprite drawn flat, an animation that never plays, a sound that is
// silence. Which text fields hold sounds is IsSoundField's to say.

#include <optional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_info.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_animator.hpp"
#include "engine/render/sprite_assets.hpp"
#include "levelcheck/asset_names.hpp"
#include "levelcheck/checks/checks.hpp"
#include "levelcheck/scene_view.hpp"

namespace levelcheck {
namespace {

void Sounds(const engine::Component& c, Warnings& warnings) {
  const engine::TypeInfo& type = engine::TypeRegistry::Instance().Of(c);
  for (const engine::FieldInfo* field : type.AllFields()) {
    if (!field->text || !IsSoundField(field->name)) continue;
    const std::string* id = field->text(c);
    if (!id) continue;
    if (auto why = MissingSound(*id)) warnings.Add(c, field->name, *why);
  }
}

// Its clips can be told: no library, or one that was read.
bool LibraryRead(const std::string& library) {
  if (library.empty()) return true;
  engine::log::Capture quiet;
  return engine::SpriteAssets::Instance().AnimationLibrary(library) != nullptr;
}

}  // namespace

void CheckAssetNames(const SceneView& scene, Warnings& warnings) {
  scene.scene().ForEachObject([&](engine::GameObject& g) {
    for (const auto& component : g.components()) Sounds(*component, warnings);
    for (engine::Sprite* sprite : g.GetComponents<engine::Sprite>()) {
      const std::string picture = sprite->CurrentSpriteName();
      if (auto why = MissingPicture(sprite->collectionName(), picture))
        warnings.Add(*sprite, picture.empty() ? "collection" : "spriteName", *why);
    }
    for (engine::SpriteAnimator* animator : g.GetComponents<engine::SpriteAnimator>()) {
      if (auto why = MissingClipLibrary(animator->library)) {
        warnings.Add(*animator, "library", *why);
      } else if (!animator->defaultClip.empty() && LibraryRead(animator->library) &&
                 !animator->GetClipByName(animator->defaultClip)) {
        warnings.Add(*animator, "defaultClip",
                     "no clip '" + animator->defaultClip + "' among its own clips or its library's");
      }
    }
  });
}

}  // namespace levelcheck
