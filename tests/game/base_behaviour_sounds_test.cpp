// The base behaviour's sounds (one handle per sound, played at the audio
// position, following the object) and its weight and sugar texts.

#include <gtest/gtest.h>

#include "engine/audio/audio_player.hpp"
#include "game/core/i_camera_views.hpp"
#include "game/core/tuxa_druv_qub_behaviour.hpp"
#include "game/localization/script_localization.hpp"
#include "game_core_test_support.hpp"

namespace game_core_test {
namespace sounds {

// A camera controller reduced to one rectangle that the test sets. Both cameras are null and the
// HUD view is empty, so a sound's position can come only from the object and this view.
class CameraController : public engine::Behaviour, public Assets::Scripts::Core::ICameraViews {
 public:
  engine::Rect view;
  engine::Camera* Camera() const override { return nullptr; }
  engine::Camera* HudCamera() const override { return nullptr; }
  engine::Rect GetCamBoundaries() const override { return view; }
  engine::Rect GetHudCamBoundaries() const override { return {}; }
};

}  // namespace sounds

namespace {

using Assets::Scripts::Core::TuxaDruvQubBehaviour;
using Assets::Scripts::Model::Weights;
using engine::AudioPlayer;
using engine::Vector3;

// Each test gets a bank with the single sound "Porta" and a scene with one object carrying the
// behaviour under test. There is no camera controller until a test adds one.
class BaseSoundsTest : public GameCoreTest {
 protected:
  void SetUp() override {
    GameCoreTest::SetUp();
    std::string error;
    // The length of 2.0 s matters: the restart test steps the clock past it to see the sound end.
    auto bank = engine::SoundBank::Parse(R"({"categories": ["Objetos"], "sounds": [
          {"id": "Porta", "file": "porta.ogg", "category": "Objetos", "length": 2.0}]})",
                                         FixtureAssets(), error);
    ASSERT_TRUE(bank) << error;
    audio().SetBank(*bank);
    runtime().NewEmptyScene("labFase01");
    object = &runtime().activeScene().CreateObject("Door");
    // The z of 7 is there to be ignored: the expected positions below all have -250 in its place.
    object->transform().SetPosition({30, 40, 7});
    owner = &object->AddComponent<TuxaDruvQubBehaviour>();
  }
  static AudioPlayer& audio() { return AudioPlayer::Get(); }

  engine::GameObject* object = nullptr;
  TuxaDruvQubBehaviour* owner = nullptr;
  // Owned by the test and handed to Play and Stop, which work on it in place. It starts empty, is
  // filled by Play and becomes empty again once the sound has ended or faded out.
  engine::SoundHandle handle;
};

TEST_F(BaseSoundsTest, PlayingAgainWhileTheSoundPlaysRestartsIt) {
  owner->Play(handle, "Porta");
  // A copy, because the second Play may write to the handle itself and there would be nothing left
  // to compare with.
  const engine::SoundHandle first = handle;
  Step(0.5);
  owner->Play(handle, "Porta");
  EXPECT_EQ(handle, first);
  EXPECT_EQ(audio().playingCount(), 1);
  // The record grows with every Play, restarts included, while playingCount counts the sounds now
  // running. Two calls on one handle therefore give two records but one sound.
  ASSERT_EQ(audio().played().size(), 2u);
  EXPECT_FALSE(audio().played()[0].restart);
  EXPECT_TRUE(audio().played()[1].restart);
  // Once it has ended, the handle is empty and the next Play is a new sound.
  Step(0.3);
  Step(0.3);
  Step(0.3);
  Step(0.3);
  Step(0.3);
  Step(0.3);
  Step(0.3);
  // The seven steps add up to 2.1 s since the restart, just over the sound's 2.0 s. The test must
  // stop here if the handle is still filled, because the next Play would then be another restart.
  ASSERT_TRUE(handle.IsEmpty());
  owner->Play(handle, "Porta");
  EXPECT_NE(handle, first);
  EXPECT_FALSE(audio().played().back().restart);
}

TEST_F(BaseSoundsTest, InAMenuSceneWithoutACameraControllerTheSoundPlaysAtTheObject) {
  owner->Play(handle, "Porta");
  ASSERT_FALSE(handle.IsEmpty());
  const engine::SoundRecord& r = audio().played().back();
  // Without a camera controller x and y are the object's own, and only z is replaced.
  EXPECT_EQ(r.position, Vector3(30, 40, -250));
  EXPECT_TRUE(r.followsObject);
}

TEST_F(BaseSoundsTest, InALevelTheSoundIsPlacedByTheCameraView) {
  engine::Scene& s = runtime().activeScene();
  engine::GameObject& root = s.CreateObject("Controllers");
  // The object is made as a child of "Controllers", giving it the path
  // Controllers/CameraController in the scene.
  auto& camera = s.CreateObject("CameraController", &root.transform()).AddComponent<sounds::CameraController>();
  camera.view = {-100, -100, 400, 300};
  // Half the view's width and height is taken from the object's position: 400 / 2 = 200 and 300 /
  // 2 = 150, so (30, 40) becomes (-170, -110). The view's corner at -100, -100 plays no part in
  // the result.
  EXPECT_EQ(owner->GetAudioPosition(), Vector3(30 - 200, 40 - 150, -250));
  owner->Play(handle, "Porta");
  EXPECT_EQ(audio().played().back().position, Vector3(-170, -110, -250));
}

TEST_F(BaseSoundsTest, StopFadesTheHandlesSoundAndAnEmptyHandleIsLeftAlone) {
  owner->Stop(handle, 0.5f);  // nothing playing: nothing happens
  EXPECT_EQ(audio().playingCount(), 0);
  owner->Play(handle, "Porta");
  owner->Stop(handle, 0.25f);
  // Stop only begins the fade, so the handle keeps its sound until the 0.25 s are over. The first
  // step of 0.2 is too short for that; the second brings the total to 0.4.
  EXPECT_FALSE(handle.IsEmpty()) << "still fading";
  Step(0.2);
  Step(0.2);
  EXPECT_TRUE(handle.IsEmpty());
}

// The weight is a set of bits, and the names are joined from the lowest bit up: 1 is Tuxa, 2 Druv,
// 4 Qub and 8 FatQub. So 7 gives "TuxaDruvQub" and 12, which is 4 + 8, gives "QubFatQub". With
// fixFatQub set, bit 8 is written "Qub", which turns 12 into "QubQub".
TEST(BaseBehaviourTexts, WeightNamesInValueOrder) {
  struct Case {
    int weight;
    bool fixFatQub;
    const char* text;
  };
  for (const Case& c : {Case{0, false, ""}, Case{1, false, "Tuxa"}, Case{7, false, "TuxaDruvQub"},
                        Case{6, true, "DruvQub"}, Case{8, false, "FatQub"}, Case{8, true, "Qub"},
                        Case{12, false, "QubFatQub"}, Case{12, true, "QubQub"}, Case{15, true, "TuxaDruvQubQub"}})
    EXPECT_EQ(TuxaDruvQubBehaviour::GetWeightString(static_cast<Weights>(c.weight), c.fixFatQub), c.text)
        << c.weight << " " << c.fixFatQub;
}

TEST(BaseBehaviourTexts, SugarIsShownInThousandsThroughTheLocalisedPattern) {
  const std::string pattern = ScriptLocalization::SugarAmountPattern();
  // Only the start of the placeholder is looked for, so a format may follow the 0 inside the
  // braces.
  ASSERT_NE(pattern.find("{0"), std::string::npos);
  const std::string text = TuxaDruvQubBehaviour::GetSugarAmountString(2500);
  // The text around the number depends on the localised pattern, so the test searches for the
  // number alone: 2500 / 1000 = 2.5. The sign of a negative amount has to survive the division.
  EXPECT_NE(text.find("2.5"), std::string::npos) << text;
  EXPECT_EQ(text.find("2500"), std::string::npos) << text;
  EXPECT_NE(TuxaDruvQubBehaviour::GetSugarAmountString(-1500).find("-1.5"), std::string::npos);
}

}  // namespace
}  // namespace game_core_test
