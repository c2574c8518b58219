/*
 * Describes the drawing components to the type registry, so that scene data, copies, tweens and
 * calls by name can reach their members. RegisterRenderTypes first checks that it has not filled
 * this registry before and that the core types are there, then adds enums, components and the
 * records that animations are made of. Fields are the values that data and copies carry,
 * properties and members are what tweens change, and operations are calls by name. FieldAccessor
 * entries go through getters and setters, while Field entries point straight at public data.
 */
#include "engine/render/render_types.hpp"

#include <typeindex>

#include "engine/core/type_builder.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/clipped_sprite.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sliced_sprite.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_animator.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/render/tiled_sprite.hpp"

namespace engine {
namespace {

// The numbers run row by row from the upper left, three to a row, so LowerCenter is 2 * 3 + 1 = 7.
// They have to agree with the values of SpriteAnchor, which sprites and text meshes both use.
const std::vector<std::pair<std::string, std::int64_t>> kAnchors = {
    {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2},  {"MiddleLeft", 3}, {"MiddleCenter", 4},
    {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}};

// The fields every sprite type reads, for the base and for each kind.
template <class S>
void SpriteFields(TypeBuilder<S>& b) {
  // Going through the setters gives a value from scene data the same treatment as one set by code:
  // SetDimensions turns a negative size into 0, and SetClipRect keeps the rectangle within 0 to 1.
  b.template FieldAccessor<std::string>(
         "collection", [](const S& s) { return s.collectionName(); },
         [](S& s, const std::string& v) { s.SetCollection(v); })
      .template FieldAccessor<std::string>(
          "spriteName", [](const S& s) { return s.CurrentSpriteName(); },
          [](S& s, const std::string& v) {
            // An empty name is skipped, because SetSprite would switch to lookup by name and an id
            // set before would no longer count. When both a name and an id are given, the one
            // applied last wins, since each overload of SetSprite replaces the other's choice.
            if (!v.empty()) s.SetSprite(std::string_view(v));
          })
      .template FieldAccessor<std::int32_t>(
          "spriteId", [](const S& s) { return static_cast<std::int32_t>(s.spriteId()); },
          [](S& s, const std::int32_t& v) {
            // spriteId() gives -1 for a sprite that is not found. Handing that on would switch to
            // lookup by id and clear the name, so a copy of such a sprite would lose what it was
            // asked to show.
            if (v >= 0) s.SetSprite(static_cast<int>(v));
          })
      .template FieldAccessor<Sprite::Kind>(
          "kind", [](const S& s) { return s.kind(); }, [](S& s, const Sprite::Kind& v) { s.SetKind(v); })
      .template FieldAccessor<Color>(
          "color", [](const S& s) { return s.color(); }, [](S& s, const Color& v) { s.SetColor(v); })
      .template FieldAccessor<Vector3>(
          "scale", [](const S& s) { return s.scale(); }, [](S& s, const Vector3& v) { s.SetScale(v); })
      .template FieldAccessor<Vector2>(
          "dimensions", [](const S& s) { return s.dimensions(); }, [](S& s, const Vector2& v) { s.SetDimensions(v); })
      .template FieldAccessor<SpriteAnchor>(
          "anchor", [](const S& s) { return s.anchor(); }, [](S& s, const SpriteAnchor& v) { s.SetAnchor(v); })
      .template FieldAccessor<Rect>(
          "ClipRect", [](const S& s) { return s.ClipRect(); }, [](S& s, const Rect& v) { s.SetClipRect(v); });
}

}  // namespace

// Sprite serves as the mark that the whole set is registered. Bases go in before the types that
// name them: Renderer before Sprite and TextMesh, and Sprite before its three kinds. A new type
// has to be placed after its base in the same way.
void RegisterRenderTypes(TypeRegistry& registry) {
  // Registering twice would add every field twice.
  if (registry.Find(std::type_index(typeid(Sprite)))) return;
  // Behaviour is the mark for the core types. It and Component are bases of the types below, so
  // the core set has to be there first.
  if (!registry.Find(std::type_index(typeid(Behaviour)))) RegisterCoreTypes(registry);

  // The strings are the names that data uses for the values, so changing one here breaks the data
  // that mentions it, even though the C++ code still compiles.
  RegisterEnum<SpriteAnchor>(registry, "SpriteAnchor", kAnchors);
  // With these names a "Sprite" in scene data can become another kind through its "kind" field,
  // without using the separate types registered below.
  RegisterEnum<Sprite::Kind>(registry, "SpriteKind", {{"Plain", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Clipped", 3}});
  RegisterEnum<SpriteWrapMode>(registry, "SpriteWrapMode", {{"Loop", 0}, {"Once", 1}, {"PingPong", 2}});
  RegisterEnum<Camera::ClearFlags>(registry, "CameraClearFlags", {{"SolidColor", 0}, {"DepthOnly", 1}, {"Nothing", 2}});
  RegisterEnum<ParticleSystem::StopAction>(registry, "ParticleStopAction", {{"None", 0}, {"Destroy", 1}});
  RegisterEnum<ParticleSystem::SimulationSpace>(registry, "ParticleSimulationSpace", {{"Local", 0}, {"World", 1}});

  // Renderer derives from Component and holds its own enabled flag, so the field is registered
  // here once, for sprites and text meshes alike.
  Register<Renderer, Component>(registry, "Renderer")
      .FieldAccessor<bool>(
          "enabled", [](const Renderer& r) { return r.enabled(); }, [](Renderer& r, const bool& v) { r.SetEnabled(v); });

  auto sprite = Register<Sprite, Renderer>(registry, "Sprite");
  SpriteFields(sprite);
  // These four appear a second time under the same names because the field entries serve data and
  // copies, while the property entries serve tweens. A member that should do both needs both
  // entries.
  sprite.Property<Vector3>("scale", &Sprite::scale, &Sprite::SetScale)
      .Property<Vector2>("dimensions", &Sprite::dimensions, &Sprite::SetDimensions)
      .Property<Rect>("ClipRect", &Sprite::ClipRect, &Sprite::SetClipRect)
      .Property<Color>("color", &Sprite::color, &Sprite::SetColor);
  // The kinds by their own names; they inherit the fields and members.
  Register<SlicedSprite, Sprite>(registry, "SlicedSprite");
  Register<TiledSprite, Sprite>(registry, "TiledSprite");
  Register<ClippedSprite, Sprite>(registry, "ClippedSprite");

  // color and scale are fields and properties, so tweens can move them; color2, size and wrapWidth
  // are fields alone, which leaves them out of reach of tweens.
  Register<TextMesh, Renderer>(registry, "TextMesh")
      .FieldAccessor<std::string>(
          "text", [](const TextMesh& t) { return t.shownText(); },
          [](TextMesh& t, const std::string& v) { t.SetTextNow(v); })
      .FieldAccessor<Color>(
          "color", [](const TextMesh& t) { return t.color(); }, [](TextMesh& t, const Color& v) { t.SetColor(v); })
      .FieldAccessor<Color>(
          "color2", [](const TextMesh& t) { return t.color2(); }, [](TextMesh& t, const Color& v) { t.SetColor2(v); })
      .FieldAccessor<bool>(
          "useGradient", [](const TextMesh& t) { return t.useGradient(); },
          [](TextMesh& t, const bool& v) { t.SetUseGradient(v); })
      .FieldAccessor<SpriteAnchor>(
          "anchor", [](const TextMesh& t) { return t.anchor(); },
          [](TextMesh& t, const SpriteAnchor& v) { t.SetAnchor(v); })
      .FieldAccessor<float>(
          "size", [](const TextMesh& t) { return t.size(); }, [](TextMesh& t, const float& v) { t.SetSize(v); })
      .FieldAccessor<Vector3>(
          "scale", [](const TextMesh& t) { return t.scale(); }, [](TextMesh& t, const Vector3& v) { t.SetScale(v); })
      .FieldAccessor<std::string>(
          "font", [](const TextMesh& t) { return t.font(); }, [](TextMesh& t, const std::string& v) { t.SetFont(v); })
      .FieldAccessor<float>(
          "wrapWidth", [](const TextMesh& t) { return t.wrapWidth(); },
          [](TextMesh& t, const float& v) { t.SetWrapWidth(v); })
      .Property<Color>("color", &TextMesh::color, &TextMesh::SetColor)
      .Property<Vector3>("scale", &TextMesh::scale, &TextMesh::SetScale)
      .Operation("Commit", &TextMesh::Commit);

  // ZoomFactor and orthographicSize can both be tweened but are registered differently: Property
  // takes a getter and a setter, Member takes a pointer to public data. The other camera values
  // are fields alone.
  Register<Camera, Behaviour>(registry, "Camera")
      .Field("orthographicSize", &Camera::orthographicSize)
      .FieldAccessor<float>(
          "ZoomFactor", [](const Camera& c) { return c.ZoomFactor(); },
          [](Camera& c, const float& v) { c.SetZoomFactor(v); })
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("rect", &Camera::rect)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .FieldAccessor<Vector2>(
          "targetResolution", [](const Camera& c) { return c.TargetResolution(); },
          [](Camera& c, const Vector2& v) { c.SetTargetResolution(v); })
      .Property<float>("ZoomFactor", &Camera::ZoomFactor, &Camera::SetZoomFactor)
      .Member("orthographicSize", &Camera::orthographicSize);

  // Frames and clips are plain records, not components, so they are registered without a base. The
  // order runs from frame to clip to animator, from the innermost data outwards.
  RegisterRecord<SpriteAnimationFrame>(registry, "SpriteAnimationFrame")
      .Field("collection", &SpriteAnimationFrame::collection)
      .Field("spriteName", &SpriteAnimationFrame::spriteName)
      .Field("spriteId", &SpriteAnimationFrame::spriteId)
      .Field("triggerEvent", &SpriteAnimationFrame::triggerEvent)
      .Field("eventName", &SpriteAnimationFrame::eventName)
      .Field("eventText", &SpriteAnimationFrame::eventText)
      .Field("eventNumber", &SpriteAnimationFrame::eventNumber);
  RegisterRecord<SpriteAnimationClip>(registry, "SpriteAnimationClip")
      .Field("name", &SpriteAnimationClip::name)
      .Field("fps", &SpriteAnimationClip::fps)
      .Field("wrapMode", &SpriteAnimationClip::wrapMode)
      .Field("frames", &SpriteAnimationClip::frames);
  Register<SpriteAnimator, Behaviour>(registry, "SpriteAnimator")
      .Field("library", &SpriteAnimator::library)
      .Field("clips", &SpriteAnimator::clips)
      .Field("defaultClip", &SpriteAnimator::defaultClip)
      .Field("playAutomatically", &SpriteAnimator::playAutomatically)
      .Operation("Play", [](SpriteAnimator& a, const Value& v) {
        // None selects the Play overload without arguments. Other values are turned into text
        // first, so the call also accepts a value that is not a string.
        if (v.IsNone()) a.Play();
        else a.Play(v.ToString());
      })
      .Operation("Stop", &SpriteAnimator::Stop);

  // Public members are registered by pointer and are not checked here; limits are applied where
  // the values are used, as when EmitParticles raises a startLifetime of 0 to 0.001. Speed and
  // lifetime are fixed at a particle's birth, while sizes, colours and gravity are read again
  // later, so changing those affects live particles too. lengthScale goes through its setter,
  // which turns negative values into 0. The Stop operation ignores its argument and leaves the
  // live particles to run out.
  Register<ParticleSystem, Behaviour>(registry, "ParticleSystem")
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("loop", &ParticleSystem::loop)
      .Field("duration", &ParticleSystem::duration)
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("burstCount", &ParticleSystem::burstCount)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("endSize", &ParticleSystem::endSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("direction", &ParticleSystem::direction)
      .Field("spread", &ParticleSystem::spread)
      .Field("shapeSize", &ParticleSystem::shapeSize)
      .Field("stretched", &ParticleSystem::stretched)
      .Field("stopAction", &ParticleSystem::stopAction)
      .Field("simulationSpace", &ParticleSystem::simulationSpace)
      .Field("collection", &ParticleSystem::collection)
      .Field("spriteName", &ParticleSystem::spriteName)
      .FieldAccessor<bool>(
          "emissionEnabled", [](const ParticleSystem& p) { return p.emissionEnabled(); },
          [](ParticleSystem& p, const bool& v) { p.SetEmissionEnabled(v); })
      .FieldAccessor<float>(
          "lengthScale", [](const ParticleSystem& p) { return p.lengthScale(); },
          [](ParticleSystem& p, const float& v) { p.SetLengthScale(v); })
      .Property<float>("lengthScale", &ParticleSystem::lengthScale, &ParticleSystem::SetLengthScale)
      .Operation("Play", &ParticleSystem::Play)
      .Operation("Stop", [](ParticleSystem& p, const Value&) { p.Stop(); });
}

}  // namespace engine
