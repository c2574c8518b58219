// The shipped content is whole: every picture and clip that a scene, a
// prefab or the code names exists in the sheets and clip libraries of
// assets/sprites, with its picture file. A name that is missing would be
// drawn as a flat placeholder or a clip would end at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/type_registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/io/resources.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_animator.hpp"
#include "engine/render/sprite_assets.hpp"
#include "mechanisms/machines/scale/weight_scale_controler.hpp"

namespace {

namespace fs = std::filesystem;

// Loads the shipped scenes and prefabs without running them and follows each name they hold to a
// sheet, a frame and its image. The fixture resets the runtime, registers the types and points the
// sprite assets and resources at the asset folder before anything is built. One test walks all the
// scenes and prefabs it finds on disk; the others start from names that code uses, such as clips
// played by states or pictures a button turns into. Missing pictures are gathered in a list and
// reported together, so one run shows them all.
const fs::path kAssets = TDQ_SOURCE_DIR "/assets";

class ContentPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    app::RegisterAllTypes();
    engine::SpriteAssets::Instance().SetRoot(kAssets);
    engine::io::Resources::SetRoot(kAssets);
  }
  void TearDown() override {
    // The sprite assets are reached through a shared instance, so they are cleared here to keep
    // loaded sheets from carrying over into the next test.
    engine::Runtime::Reset();
    engine::SpriteAssets::Instance().Clear();
  }

  static std::vector<std::string> Prefabs() {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(kAssets / "resources"))
      if (e.is_regular_file() && e.path().extension() == ".json")
        out.push_back(fs::relative(e.path(), kAssets / "resources").replace_extension().generic_string());
    // Directory iteration has no specified order; sorting keeps the problem list the same from run
    // to run.
    std::sort(out.begin(), out.end());
    return out;
  }

  static std::vector<std::string> Scenes() {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(kAssets / "scenes"))
      if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  // A scene built from the file, not live (a prefab is built as a
  // one-object scene that instances it).
  static engine::io::LoadedScene Build(const std::string& what, bool prefab) {
    engine::io::SceneLoader loader(kAssets);
    // For "Candy" the braces produce {"objects":[{"prefab":"Candy"}]}: the innermost pair becomes
    // an object, the braces around it the array. Removing a level of braces changes the JSON.
    return prefab ? loader.LoadText(nlohmann::json({{"objects", {{{"prefab", what}}}}}).dump(), what, "content", 0)
                  : loader.Load(what, 0);
  }

  // The list holds plain pointers into the loaded scene, so a caller keeps the LoadedScene in a
  // local for as long as it uses them. A scene that did not load gives an empty list.
  static std::vector<engine::GameObject*> Objects(const engine::io::LoadedScene& loaded) {
    std::vector<engine::GameObject*> out;
    if (loaded.scene) loaded.scene->ForEachObject([&](engine::GameObject& g) { out.push_back(&g); }, true);
    return out;
  }

  // The picture problems of one sprite ("" when it is drawn from a real picture).
  static std::string PictureProblem(const engine::Sprite& s, const std::string& name) {
    if (name.empty()) return {};
    engine::SpriteCollection& c = engine::SpriteAssets::Instance().Collection(s.collectionName());
    if (c.placeholder()) return "sheet '" + s.collectionName() + "' does not exist (picture '" + name + "')";
    int id = c.FindId(name);
    if (id < 0) return "sheet '" + s.collectionName() + "' has no picture '" + name + "'";
    if (!c.Frame(id)->image) return "picture '" + name + "' of sheet '" + s.collectionName() + "' has no readable file";
    return {};
  }
};

// Every sprite names a picture of a real sheet, and every clip of every
// animator shows real pictures, in each shipped scene and prefab.
TEST_F(ContentPictures, EveryPictureAndClipASceneOrPrefabNamesExists) {
  std::vector<std::string> problems;
  auto check = [&](const std::string& what, bool prefab) {
    engine::io::LoadedScene loaded = Build(what, prefab);
    if (!loaded.scene) {
      problems.push_back(what + ": does not load");
      return;
    }
    for (engine::GameObject* g : Objects(loaded)) {
      // An object may carry several sprites and each is checked, while the clips below take their
      // default sheet from the single sprite that GetComponent returns.
      for (auto* s : g->GetComponents<engine::Sprite>()) {
        std::string p = PictureProblem(*s, s->CurrentSpriteName());
        if (!p.empty()) problems.push_back(what + " " + g->Path() + ": " + p);
      }
      auto* animator = g->GetComponent<engine::SpriteAnimator>();
      auto* sprite = g->GetComponent<engine::Sprite>();
      if (!animator) continue;
      if (!animator->library.empty() && !engine::SpriteAssets::Instance().AnimationLibrary(animator->library))
        problems.push_back(what + " " + g->Path() + ": no clip library " + animator->library);
      // An animator can have clips of its own and clips from a named library, so both sets go into
      // one list. The pointers stay valid because neither source changes during the check.
      std::vector<const engine::SpriteAnimationClip*> clips;
      for (const auto& c : animator->clips) clips.push_back(&c);
      if (!animator->library.empty())
        if (auto* lib = engine::SpriteAssets::Instance().AnimationLibrary(animator->library))
          for (const auto& c : lib->clips()) clips.push_back(&c);
      for (const engine::SpriteAnimationClip* clip : clips)
        for (const auto& f : clip->frames) {
          // A frame without a sheet of its own uses the sheet of the object's sprite; a frame that
          // names one keeps it.
          std::string sheet = f.collection.empty() && sprite ? sprite->collectionName() : f.collection;
          engine::SpriteCollection& c = engine::SpriteAssets::Instance().Collection(sheet);
          // A frame names its picture or gives its number. Either can miss, so the frame pointer
          // is tested before its image is read.
          int id = f.spriteName.empty() ? f.spriteId : c.FindId(f.spriteName);
          if (c.placeholder() || !c.Frame(id) || !c.Frame(id)->image)
            problems.push_back(what + " " + g->Path() + ": clip " + clip->name + " shows no picture " + f.spriteName);
        }
    }
  };
  for (const std::string& scene : Scenes()) check(scene, false);
  for (const std::string& prefab : Prefabs()) check(prefab, true);
  EXPECT_TRUE(problems.empty()) << problems.size() << " missing:\n" << ::testing::PrintToString(problems);
}

// What the code plays on each character form, by the states that play it.
struct FormClips {
  const char* form;
  std::vector<const char*> clips;
};

// This table is kept by hand, and nothing ties it to the states: a state that plays a new clip
// needs its name added here to be covered. TuxaDruvQub has no plain "Agrupa" but one joining clip
// for each way the three can pair up.
const std::vector<FormClips> kPlayedClips = {
    {"Tuxa", {"Parado", "Anda", "ViraFrenteLado", "Cai", "Lanca", "Escada", "UsaManivela", "Engolido", "Pezinho", "Levanta"}},
    {"Druv", {"Parado", "Anda", "ViraFrenteLado", "Cai", "Pula01", "Chuta", "PulaPezinho", "Engolido", "Levanta"}},
    {"Qub", {"Parado", "Anda", "ViraFrenteLado", "Cai", "EngoleTuxa", "EngoleCaixa", "Cospe"}},
    {"FatQub", {"Parado", "Anda", "ViraFrenteLado", "Cai", "Vomita"}},
    {"TuxaDruv", {"Parado", "Anda", "ViraFrenteLado", "Cai", "Agrupa", "DesagrupaChao", "DesagrupaPlataforma"}},
    {"TuxaQub", {"Parado", "Anda", "ViraFrenteLado", "Cai", "Agrupa", "DesagrupaChao", "DesagrupaPlataforma"}},
    {"DruvQub", {"Parado", "Anda", "ViraFrenteLado", "Cai", "Agrupa", "DesagrupaChao", "DesagrupaPlataforma"}},
    {"TuxaDruvQub",
     {"Parado", "Anda", "ViraFrenteLado", "Cai", "AgrupaTuxa_DruvQub", "AgrupaTuxaDruv_Qub", "DesagrupaChao",
      "DesagrupaPlataforma", "DesagrupaPlataformaTuxa_DruvQub", "DesagrupaPlataformaTuxaDruv_Qub"}},
};

TEST_F(ContentPictures, EveryCharacterFormPlaysEveryClipItsStatesAskForFromRealPictures) {
  std::map<std::string, engine::GameObject*> forms;
  std::vector<std::string> problems;
  engine::io::LoadedScene characters = Build("Characters", true);
  // Each form's animator sits on a child called "Sprite", so the parent's name becomes the key:
  // the "Sprite" under "Tuxa" is filed as "Tuxa".
  for (engine::GameObject* g : Objects(characters))
    if (g->name() == "Sprite" && g->transform().parent()) forms[g->transform().parent()->gameObject().name()] = g;
  for (const auto& row : kPlayedClips) {
    SCOPED_TRACE(row.form);
    // The name is looked up with count first, because operator[] would insert a null pointer for a
    // missing form and the next line would dereference it.
    ASSERT_TRUE(forms.count(row.form)) << "no form " << row.form;
    engine::GameObject& g = *forms[row.form];
    auto* sprite = g.GetComponent<engine::Sprite>();
    auto* animator = g.GetComponent<engine::SpriteAnimator>();
    ASSERT_TRUE(sprite && animator);
    for (const char* name : row.clips) {
      const engine::SpriteAnimationClip* clip = animator->GetClipByName(name);
      // A clip without frames is as useless as a missing one, so both are noted here, and the loop
      // goes on to the next name.
      if (!clip || clip->frames.empty()) {
        problems.push_back(std::string(row.form) + ": no clip " + name);
        continue;
      }
      for (const auto& f : clip->frames) {
        engine::SpriteCollection& c =
            engine::SpriteAssets::Instance().Collection(f.collection.empty() ? sprite->collectionName() : f.collection);
        int id = f.spriteName.empty() ? f.spriteId : c.FindId(f.spriteName);
        if (c.placeholder() || !c.Frame(id) || !c.Frame(id)->image)
          problems.push_back(std::string(row.form) + " " + name + ": no picture " + f.spriteName);
      }
    }
  }
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

TEST_F(ContentPictures, TheKickHitsOnItsOwnFrameAndTheWalkKeepsPaceWithTheFeet) {
  const engine::SpriteAnimationLibrary* druv = engine::SpriteAssets::Instance().AnimationLibrary("Druv");
  ASSERT_NE(druv, nullptr);
  const engine::SpriteAnimationClip* kick = druv->Find("Chuta");
  ASSERT_NE(kick, nullptr);
  std::vector<int> hits;
  for (int i = 0; i < kick->frameCount(); ++i)
    if (kick->frames[static_cast<std::size_t>(i)].eventText == "Hit") hits.push_back(i);
  // One hit, after a wind-up and before the follow-through.
  ASSERT_EQ(hits.size(), 1u);
  // The bounds are strict at both ends: in a clip of five frames the hit may lie on index 1, 2 or
  // 3, but not on 0 or 4.
  EXPECT_GT(hits[0], 0);
  EXPECT_LT(hits[0], kick->frameCount() - 1);
  EXPECT_TRUE(kick->frames[static_cast<std::size_t>(hits[0])].eventName.empty()) << "the hit calls no operation";

  // Clips a state waits for end; loops are the ones that go on.
  for (const char* lib : {"Tuxa", "Druv", "Qub", "FatQub", "TuxaDruv", "TuxaQub", "DruvQub", "TuxaDruvQub"}) {
    const engine::SpriteAnimationLibrary* l = engine::SpriteAssets::Instance().AnimationLibrary(lib);
    ASSERT_NE(l, nullptr) << lib;
    for (const auto& clip : l->clips()) {
      // The rule works in both directions. A looping clip outside these four would never end for a
      // state that waits on it, and one of these four played once would stop while its state goes
      // on.
      bool loops = clip.name == "Parado" || clip.name == "Anda" || clip.name == "Cai" || clip.name == "Escada";
      EXPECT_EQ(clip.wrapMode == engine::SpriteWrapMode::Loop, loops) << lib << " " << clip.name;
      EXPECT_GT(clip.fps, 0) << lib << " " << clip.name;
      // The length follows from frames and fps: 10 frames at 10 fps last one second and pass,
      // while 16 frames at that rate last 1.6 and fail.
      EXPECT_LE(clip.Duration(), 1.5) << lib << " " << clip.name << " holds a state too long";
    }
  }
}

TEST_F(ContentPictures, TheButtonsTheCodeRenamesHaveEveryPictureTheyTurnInto) {
  std::vector<std::string> problems;
  auto expect = [&](const std::string& collection, const std::string& name, const std::string& why) {
    engine::SpriteCollection& c = engine::SpriteAssets::Instance().Collection(collection);
    int id = c.FindId(name);
    // The order matters here too: FindId gives a negative id for an unknown name, and Frame(id) is
    // dereferenced without a test of its own.
    if (c.placeholder() || id < 0 || !c.Frame(id)->image) problems.push_back(collection + "/" + name + " (" + why + ")");
  };
  // A disabled skill button shows its picture with "Off".
  engine::io::LoadedScene characters = Build("Characters", true);
  for (engine::GameObject* g : Objects(characters)) {
    // Only direct children of an object called "Buttons" count. The parent is tested first, since
    // a root object has none.
    if (!g->transform().parent() || g->transform().parent()->gameObject().name() != "Buttons") continue;
    if (auto* s = g->GetComponent<engine::Sprite>()) {
      expect(s->collectionName(), s->CurrentSpriteName(), g->Path());
      // The disabled picture must lie in the same sheet as the enabled one: "BotaoAgrupar" needs
      // "BotaoAgruparOff" beside it.
      expect(s->collectionName(), s->CurrentSpriteName() + "Off", g->Path() + " disabled");
    }
  }
  // The selector wheel paints its buttons and links by the characters' names.
  std::string wheel;
  engine::io::LoadedScene mandala = Build("HUD/MandalaSelecao", true);
  for (engine::GameObject* g : Objects(mandala))
    if (auto* s = g->GetComponent<engine::Sprite>(); s && g->name() == "CimaSprite") wheel = s->collectionName();
  for (const char* who : {"Tuxa", "Druv", "Qub"}) {
    // For Tuxa the three names come out as "TuxaBotao", "TuxaBotaoMasc" and "linhaTuxa"; the link
    // puts the character's name last.
    expect(wheel, std::string(who) + "Botao", "wheel button");
    expect(wheel, std::string(who) + "BotaoMasc", "wheel button, highlighted");
    expect(wheel, std::string("linha") + who, "wheel link");
  }
  expect(wheel, "transparente", "a locked character's button");
  // A candy shows the picture named after its kind.
  std::string candies;
  engine::io::LoadedScene candy = Build("Candy", true);
  for (engine::GameObject* g : Objects(candy))
    if (auto* s = g->GetComponent<engine::Sprite>(); s && g->name() == "Candy") candies = s->collectionName();
  // The kinds are spelled out by hand, so a new candy kind is checked only once it is added to
  // this list.
  for (const char* kind : {"Lollypop", "GummyBear", "Banana", "CupCake", "Strawberry", "Cake"})
    expect(candies, kind, "candy kind");
  // The scale's dial turns its face from white to green as the load grows.
  std::string dial;
  engine::io::LoadedScene scale = Build("Mechanisms/Scale/WeightScale", true);
  for (engine::GameObject* g : Objects(scale))
    if (auto* s = g->GetComponent<engine::Sprite>(); s && g->name() == "BalancaMostrador") dial = s->collectionName();
  // The faces come from the controller's own array, so a face added or renamed there is checked
  // without touching this test.
  for (const char* face : WeightScaleControler::kBackgroundSpriteNames) expect(dial, face, "dial face");
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

}  // namespace
