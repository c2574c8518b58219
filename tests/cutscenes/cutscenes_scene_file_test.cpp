// The intro strip read from a scene file: the scenes with their effects,
// and every small script with the field names the scene data uses.

#include <gtest/gtest.h>

#include "cutscene_scene.hpp"
#include "cutscenes/apple_drop_effect.hpp"
#include "cutscenes/capture_tuxa_druv_qub_effect.hpp"
#include "cutscenes/movie_controller.hpp"
#include "cutscenes/scripts/action_by_time.hpp"
#include "cutscenes/scripts/cut_rope_morango.hpp"
#include "cutscenes/scripts/efeitos_controller.hpp"
#include "cutscenes/scripts/musicas.hpp"
#include "engine/core/log.hpp"

namespace cutscenes_test {
namespace {

TEST_F(CutsceneTest, TheIntroStripLoadsWithItsScenesEffectsAndScripts) {
  // Starts before the load, so that messages from reading the file and from the first frame are
  // both caught for the check at the end.
  engine::log::Capture log;
  ASSERT_TRUE(LoadFixture("cutscenes_intro"));
  Step();
  auto& scene = engine::Runtime::Instance().activeScene();
  // Find and GetComponent are dereferenced unchecked here and below, so renaming an object in the
  // fixture crashes the test instead of failing an expectation.
  auto& movie = *scene.Find("VideoIntro")->GetComponent<MovieController>();
  ASSERT_EQ(movie.Scenes.size(), 3u);
  EXPECT_TRUE(movie.movieContainer);
  EXPECT_FLOAT_EQ(movie.Scenes[0].Width, 1920);
  EXPECT_FLOAT_EQ(movie.Scenes[0].Acceleration, 0.05f);
  EXPECT_DOUBLE_EQ(movie.Scenes[0].SceneEffectDelay, 1.5);
  EXPECT_DOUBLE_EQ(movie.Scenes[1].SceneEffectDelay, -1);
  EXPECT_FALSE(movie.Scenes[2].Effect);

  // A scene holds its effect by the common base type. The cast shows that the file created the
  // right class, and the assertion stops the test before a null pointer is used.
  auto* apple = dynamic_cast<AppleDropEffect*>(movie.Scenes[0].Effect.get());
  ASSERT_NE(apple, nullptr);
  EXPECT_FLOAT_EQ(apple->DropDistance, 450);
  EXPECT_TRUE(apple->apple);
  auto* capture = dynamic_cast<CaptureTuxaDruvQubEffect*>(movie.Scenes[1].Effect.get());
  ASSERT_NE(capture, nullptr);
  EXPECT_FLOAT_EQ(capture->TrapDropHeight, 250);
  EXPECT_FLOAT_EQ(capture->AppleDropSpeed, 100) << "a default";
  EXPECT_TRUE(capture->trap) << "the trap below the falling group";
  EXPECT_TRUE(capture->leaves);

  EXPECT_EQ(scene.Find("VideoIntro/CenasMovem/Cena1")->GetComponent<Musicas>()->nomeClip, "TemaIntro");
  EXPECT_EQ(scene.Find("VideoIntro/CenasMovem/Cena1")->GetComponent<actionByTime>()->text, "Acorda");
  auto& berry = *scene.Find("VideoIntro/CenasMovem/Cena4")->GetComponent<cutRopeMorango>();
  EXPECT_EQ(berry.Tempo, 3);
  // Compares addresses: the reference must lead to the very object in the live scene, not to one
  // that merely looks like it.
  EXPECT_EQ(berry.callTuxa.get(), scene.Find("VideoIntro/CenasMovem/Cena2"));
  EXPECT_TRUE(scene.Find("VideoIntro/CenasMovem/Cena4")->GetComponent<EfeitosController>()->Efeitos);
  // Only messages of level Error fail the test; a warning while loading does not.
  EXPECT_TRUE(log.Texts(engine::log::Level::Error).empty());
}

}  // namespace
}  // namespace cutscenes_test
