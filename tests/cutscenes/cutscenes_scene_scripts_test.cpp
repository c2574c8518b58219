// The small scene scripts: their timed operations on the exact clock, and
// the operations the scene's animation events call by name.

#include <gtest/gtest.h>

#include "cutscene_scene.hpp"
#include "cutscenes/scripts/action_by_time.hpp"
#include "cutscenes/scripts/actio_by_msg.hpp"
#include "cutscenes/scripts/cut_rope_corda.hpp"
#include "cutscenes/scripts/cut_rope_morango.hpp"
#include "cutscenes/scripts/druv_hidrante_roda.hpp"
#include "cutscenes/scripts/efeitos_controller.hpp"
#include "cutscenes/scripts/metal_gear_qub.hpp"
#include "cutscenes/scripts/musicas.hpp"
#include "cutscenes/scripts/play_sound_on_start.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite.hpp"

namespace cutscenes_test {
namespace {

using SceneScriptsTest = CutsceneTest;

TEST_F(SceneScriptsTest, TimedScriptsActAfterTheirSeconds) {
  // Each starts at 1/64 s; its delayed call runs on the first frame at or
  // after start + delay.
  auto& standing = Create("Druv");
  Animator(standing, {"Parado", "Anda"});
  // No clip is named here or for Qub below, so the clips the table expects, Parado and
  // MetalGearQub, are the scripts' own defaults. Qub's delay of 3 s is a default as well.
  auto& byTime = standing.AddComponent<actionByTime>();
  byTime.Tempo = 2;

  auto& qub = Create("Qub");
  Animator(qub, {"Idle", "MetalGearQub"});
  qub.AddComponent<MetalGearQub>();

  auto& rope = Create("Corda");
  auto& ropeSprite = rope.AddComponent<engine::Sprite>();
  rope.AddComponent<cutRopeCorda>().Tempo = 1;

  auto& berry = Create("Morango");
  berry.AddComponent<cutRopeMorango>().Tempo = 2;

  struct Row {
    double t;
    const char* druvClip;
    const char* qubClip;
    bool ropeShown, berryActive;
  };
  // Delays count from the first frame at 1/64 s, so a delay of 2 s falls due at 2 + 1/64. The rows
  // at 2 and 3 check that nothing comes a frame early. The second row asks for half a frame less
  // than 1 + 1/64, which still brings the clock to the frame that hides the rope.
  const Row rows[] = {
      {kStep, "", "", true, true},
      {1 + kStep - kStep / 2, "", "", false, true},
      {2, "", "", false, true},
      {2 + kStep, "Parado", "", false, false},
      {3, "Parado", "", false, false},
      {3 + kStep, "Parado", "MetalGearQub", false, false},
  };
  for (const Row& r : rows) {
    // The times are absolute and the clock only runs forward, so the rows must stay in rising
    // order.
    RunTo(r.t);
    SCOPED_TRACE(r.t);
    EXPECT_EQ(ClipOf(standing), r.druvClip);
    EXPECT_EQ(ClipOf(qub), r.qubClip);
    EXPECT_EQ(ropeSprite.enabled(), r.ropeShown);
    EXPECT_EQ(berry.activeSelf(), r.berryActive);
  }
  // The script sits on an object that is switched off by now, and its operation must still be
  // reachable by name.
  ASSERT_TRUE(berry.GetComponent<cutRopeMorango>()->CallOperation("activoDesativo"));
  EXPECT_TRUE(berry.activeSelf()) << "an animation event shows it again";
}

TEST_F(SceneScriptsTest, AnimationEventsReachTheScriptsOperationsByName) {
  auto& g = Create("Cena");
  auto& sprite = g.AddComponent<engine::Sprite>();
  auto& animator = Animator(g, {"Corta", "Cai"});
  // A clip whose frames call the scripts: a text, then no argument.
  engine::SpriteAnimationClip events;
  events.name = "Eventos";
  // At 64 frames a second each clip frame lasts one step of the test clock, so both events come
  // within the three frames run below.
  events.fps = 64;
  events.wrapMode = engine::SpriteWrapMode::Once;
  engine::SpriteAnimationFrame playCut;
  playCut.eventName = "action";
  playCut.eventText = "Cai";
  engine::SpriteAnimationFrame hide;
  hide.eventName = "alterna";
  // The order matters: action switches the animator to another clip, which ends this one, so an
  // event placed after it would not come.
  events.frames = {hide, playCut};
  // The list takes a copy, so the clip has to be complete before this line.
  animator.clips.push_back(events);
  g.AddComponent<actioByMsg>();
  Step();
  animator.Play("Eventos");
  Frames(3);
  EXPECT_FALSE(sprite.enabled()) << "alterna";
  EXPECT_EQ(ClipOf(g), "Cai") << "action with the frame's text";
}

TEST_F(SceneScriptsTest, TheStrawberryPlaysClipsOnQubAndTuxa) {
  auto& qub = Create("Qub");
  Animator(qub, {"Come"});
  auto& tuxa = Create("Tuxa");
  Animator(tuxa, {"Pula"});
  auto& berry = Create("Morango");
  Animator(berry, {"Cai"});
  auto& m = berry.AddComponent<cutRopeMorango>();
  m.callQub = engine::RefTo(qub);
  m.callTuxa = engine::RefTo(tuxa);
  // Puts the strawberry's own timed hiding far beyond the single frame this test runs.
  m.Tempo = 100;
  Step();
  struct Row {
    const char* operation;
    const char* clip;
    engine::GameObject* on;
  };
  const Row rows[] = {{"actQub", "Come", &qub}, {"actTuxa", "Pula", &tuxa}, {"action", "Cai", &berry}};
  for (const Row& r : rows) {
    ASSERT_TRUE(m.CallOperation(r.operation, engine::Value(std::string(r.clip))));
    EXPECT_EQ(ClipOf(*r.on), r.clip) << r.operation;
  }
  m.callQub = nullptr;
  // True means that the operation exists and was called, not that a clip was played.
  EXPECT_TRUE(m.CallOperation("actQub", engine::Value(std::string("Come")))) << "an unset partner is only warned of";
}

TEST_F(SceneScriptsTest, TheHydrantWheelTurnsByTheEventsAngle) {
  auto& g = Create("Roda");
  auto& wheel = g.AddComponent<DruvHidranteRoda>();
  Step();
  // Two calls with different angles tell turning by an angle from turning to one: 30 + 15 gives
  // 45, while setting the angle would leave 15.
  ASSERT_TRUE(wheel.CallOperation("giraAngulo", engine::Value(30.0f)));
  ASSERT_TRUE(wheel.CallOperation("giraAngulo", engine::Value(15.0f)));
  EXPECT_NEAR(g.transform().localEulerAngles().z, 45, 1e-4f);
}

TEST_F(SceneScriptsTest, TheEffectsControllerBurstsTheLeavesOnTheGround) {
  auto& g = Create("Controle");
  auto& effects = Create("Efeitos");
  engine::ParticleSystem* systems[3];
  int i = 0;
  for (const char* name : {"folhaChao", "fireworks", "raiodeLuz"}) {
    auto& p = Create(name, &effects.transform()).AddComponent<engine::ParticleSystem>();
    // Without this a system could be playing from the start, and the checks below would say
    // nothing about the operation.
    p.playOnAwake = false;
    systems[i++] = &p;
  }
  auto& c = g.AddComponent<EfeitosController>();
  c.Efeitos = engine::RefTo(effects.transform());
  Step();
  // The test sets only Efeitos, so the controller must have found this system below it by the end
  // of the first frame.
  EXPECT_EQ(c.raiodeLuz.get(), systems[2]);
  ASSERT_TRUE(c.CallOperation("cenaCaptura"));
  EXPECT_TRUE(systems[0]->isPlaying());
  EXPECT_FALSE(systems[1]->isPlaying());
}

TEST_F(SceneScriptsTest, MusicasStartsItsMusicFromTheBeginningAndPutsTheVolumeBackToOne) {
  auto& audio = engine::AudioPlayer::Get();
  // Both volumes start away from 1, so the test can tell the one the script resets from the one it
  // must leave alone. The same music is already playing, so that only a real restart passes.
  audio.SetCategoryVolume("Music", 0.3f);
  audio.SetVolume(0.2f);
  audio.PlayMusic("TemaIntro");
  // Drops the record of the call just made, so that the last entry read below can only be the
  // script's.
  audio.ClearRecord();
  // The name is set after the component is added but before the first frame, which is when the
  // script reads it.
  Create("Musica").AddComponent<Musicas>().nomeClip = "TemaIntro";
  Step();
  EXPECT_FLOAT_EQ(audio.volume(), 1);
  EXPECT_FLOAT_EQ(audio.GetCategoryVolume("Music"), 0.3f) << "the player's choice stays";
  EXPECT_EQ(audio.currentMusic(), "TemaIntro");
  ASSERT_FALSE(audio.played().empty());
  EXPECT_TRUE(audio.played().back().restart) << "from its beginning";
}

TEST_F(SceneScriptsTest, PlaySoundOnStartPlaysItsSoundOnItsObjectAndNothingWithoutAnId) {
  auto& audio = engine::AudioPlayer::Get();
  audio.ClearRecord();
  // Has no audioID. The count of exactly one sound below proves that it stayed silent.
  auto& quiet = Create("Quieto").AddComponent<PlaySoundOnStart>();
  (void)quiet;
  auto& g = Create("Porta");
  g.transform().SetPosition({40, 10, 0});
  g.AddComponent<PlaySoundOnStart>().audioID = "Batida";
  Step();
  // Ends the test on a wrong count, so that the entry read next is sure to exist.
  ASSERT_EQ(audio.played().size(), 1u);
  EXPECT_EQ(audio.played()[0].id, "Batida");
  EXPECT_TRUE(audio.played()[0].followsObject);
  EXPECT_EQ(audio.played()[0].position, Vector3(40, 10, 0));
}

}  // namespace
}  // namespace cutscenes_test
