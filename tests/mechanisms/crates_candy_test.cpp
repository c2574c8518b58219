// Candies: collecting, the fade and its report, the pause menu's list, and
// coming back at a checkpoint restore.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "crates_scene.hpp"
#include "effects/color_pulser.hpp"
#include "effects/transform_pulser.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite.hpp"

namespace mechanisms_test {
namespace {

// Follows a candy from touch to collection and back through a checkpoint restore. SetUp loads the
// crates scene and lets it run for half a second before a test acts. A touch marks the candy
// consumed at once, while its State changes only when the fade ends, so tests step frames to land
// before, during or after that moment. WatchStates records play changes and restored states in
// separate lists, which shows which path set the state.
class CandyTest : public CratesSceneTest {
 protected:
  void SetUp() override {
    CratesSceneTest::SetUp();
    Load();
    Frames(FramesFor(0.5));
  }
  // Tuxa steps onto the loose candy.
  void TuxaTakes(CandyController& candy) {
    Character& tuxa = Hero("Tuxa");
    const Vector3 at = candy.transform().position();
    // Keeps the hero's own depth and changes only x and y; the two frames let the contact be
    // noticed while the fade is still running.
    tuxa.SetPosition({at.x, at.y + 2, tuxa.Z()});
    Frames(2);
  }
  // A missing pulser counts as not glowing, so a test must see true once before a later false
  // means anything.
  static bool Glowing(const CandyController& c) { return c.colorPulser && c.colorPulser->IsActive; }
  static bool Bobbing(const CandyController& c) { return c.transformPulser && c.transformPulser->IsActive; }
  static bool ColliderOn(const CandyController& c) { return c.GetComponent<engine::BoxCollider>()->enabled(); }
  void WatchStates(CandyController& c) {
    c.StateChanged().Subscribe([this](auto&, int s) { changed.push_back(s); });
    c.StateLoaded().Subscribe([this](auto&, int s) { loaded.push_back(s); });
  }
  std::vector<int> changed, loaded;
};

TEST_F(CandyTest, ATouchCollectsAtOnceAndTheStateFollowsWhenTheFadeEnds) {
  CandyController& candy = Candy("DoceSolto");
  WatchStates(candy);
  ASSERT_TRUE(candy.IsCollectable());
  // Establishes that both pulsers exist and run, which gives the checks for false further down
  // their meaning.
  ASSERT_TRUE(Glowing(candy) && Bobbing(candy));
  EXPECT_EQ(candy.Sprite()->CurrentSpriteName(), "Lollypop");
  TuxaTakes(candy);

  EXPECT_TRUE(candy.WasConsumed);
  EXPECT_EQ(candyReports, (std::vector<std::pair<int, std::string>>{{0, "Tuxa"}}));
  EXPECT_EQ(Sounds("Coletavel"), 1);
  EXPECT_TRUE(candy.particle->isPlaying());
  EXPECT_FALSE(ColliderOn(candy));
  EXPECT_FALSE(Glowing(candy));
  EXPECT_FALSE(Bobbing(candy));
  EXPECT_TRUE(changed.empty()) << "the state waits for the fade";
  const float alpha = candy.Sprite()->alpha();
  EXPECT_GT(alpha, 0.0f);
  // Lying strictly between zero and the initial value shows a fade in progress, neither skipped
  // nor finished.
  EXPECT_LT(alpha, candy.initialAlpha);

  Frames(FramesFor(0.3));
  EXPECT_EQ(changed, std::vector<int>{1});
  EXPECT_FLOAT_EQ(candy.Sprite()->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(candy.lightSprite->alpha(), 0.0f);
  // Others walking through it later take nothing.
  Hero("Druv").SetPosition(candy.transform().position());
  Frames(5);
  EXPECT_EQ(candyReports.size(), 1u);
  EXPECT_EQ(Sounds("Coletavel"), 1);
}

TEST_F(CandyTest, OnlyCharactersCollect) {
  CandyController& candy = Candy("DoceSolto");
  CrateController& crate = Crate("CaixaBaixo");
  // The crate is put 20 above the candy and given ten frames; the candy must stay collectable with
  // nothing reported.
  crate.transform().SetPosition(candy.transform().position() + Vector3(0, 20, 0));
  Frames(10);
  EXPECT_TRUE(candy.IsCollectable());
  EXPECT_TRUE(candyReports.empty());
}

TEST_F(CandyTest, ACandyCollectedAfterTheCheckpointComesBackWithItsGlowAndCollider) {
  CandyController& candy = Candy("DoceSolto");
  Save();
  WatchStates(candy);
  TuxaTakes(candy);
  Frames(FramesFor(0.4));
  ASSERT_EQ(candy.State(), 1);
  // She has to be off the candy before the restore, or the returning candy could be taken again at
  // once and spoil the checks.
  Hero("Tuxa").SetPosition({-900, 32, 71});
  Frames(2);
  Restore();

  EXPECT_FALSE(candy.WasConsumed);
  EXPECT_TRUE(candy.IsCollectable());
  EXPECT_TRUE(ColliderOn(candy));
  EXPECT_TRUE(Glowing(candy));
  EXPECT_TRUE(Bobbing(candy));
  EXPECT_FLOAT_EQ(candy.Sprite()->alpha(), candy.initialAlpha);
  EXPECT_EQ(candy.State(), 0);
  EXPECT_EQ(changed, std::vector<int>{1}) << "a restore raises no StateChanged";
  EXPECT_EQ(loaded, std::vector<int>{0});

  // A second touch proves the reset complete: the consumed flag and the collider must both be back
  // for another report to come.
  TuxaTakes(candy);
  EXPECT_EQ(candyReports.size(), 2u) << "collected again";
}

TEST_F(CandyTest, ARestoreDuringTheFadeCutsItShort) {
  CandyController& candy = Candy("DoceSolto");
  Save();
  WatchStates(candy);
  TuxaTakes(candy);
  Frames(FramesFor(0.1));
  Hero("Tuxa").SetPosition({-900, 32, 71});
  Frames(1);
  Restore();
  // Runs well past the point where the fade would have ended, so a fade that survived the restore
  // would show up as state 1.
  Frames(FramesFor(0.5));
  EXPECT_FALSE(candy.WasConsumed);
  EXPECT_EQ(candy.State(), 0);
  EXPECT_TRUE(changed.empty()) << "the cut fade never marks it collected";
  EXPECT_FLOAT_EQ(candy.Sprite()->alpha(), candy.initialAlpha);
}

TEST_F(CandyTest, ACheckpointTakenDuringTheFadeRecordsTheCandyCollected) {
  CandyController& candy = Candy("DoceSolto");
  TuxaTakes(candy);
  Frames(FramesFor(0.1));
  // At this moment the candy is consumed but its State has not yet changed. The checkpoint must
  // record it as collected, or the restore would bring back a candy already reported.
  Save();
  WatchStates(candy);
  Frames(FramesFor(0.5));
  Restore();
  EXPECT_TRUE(candy.WasConsumed);
  EXPECT_EQ(candy.State(), 1);
  EXPECT_EQ(loaded, std::vector<int>{1}) << "what the restore shows";
  EXPECT_FALSE(ColliderOn(candy));
  EXPECT_FLOAT_EQ(candy.Sprite()->alpha(), 0.0f);
}

TEST_F(CandyTest, ACandyInsideAnIntactCrateIsNeverCollectableAfterARestore) {
  CandyController& candy = Candy("Doce");
  CrateController& crate = Crate("CaixaDoce");
  Save();
  Restore();
  EXPECT_FALSE(candy.IsCollectable());
  EXPECT_FALSE(ColliderOn(candy));
  EXPECT_FALSE(Bobbing(candy));
  // Qub swallows it, a restore puts it back in, and it is held again.
  crate.Interact(engine::Value(crate.transform().position() + Vector3(-100, 0, 0)));
  Frames(FramesFor(0.8));
  // Confirms that the candy really left the crate; without this the restore below would have
  // nothing to put back.
  ASSERT_TRUE(candy.IsCollectable());
  Restore();
  EXPECT_FALSE(candy.IsCollectable());
  EXPECT_FALSE(ColliderOn(candy));
  EXPECT_FALSE(crate.bonus->gameObject().activeSelf());
}

// Builds on the base fixture directly because its test loads a different scene, and CandyTest
// would already have loaded the default one in SetUp.
class CandyMenuTest : public CratesSceneTest {};

TEST_F(CandyMenuTest, EveryCandyRegistersWithThePauseMenuAsItStarts) {
  Load("crates_menu");
  auto* menu = Object("HudCamera/MenuPausa").GetComponent<TestCandyMenu>();
  // Both candies must be listed before this test steps any frames of its own, including the one
  // about to be hidden.
  ASSERT_EQ(menu->candies.size(), 2u);
  EXPECT_EQ(menu->candies[0]->gameObject().name(), "Primeiro");
  EXPECT_EQ(menu->candies[1]->gameObject().name(), "Escondido");
  EXPECT_EQ(menu->candies[1]->CandyId, 2);
  EXPECT_EQ(menu->candies[1]->Sprite()->CurrentSpriteName(), "Cake");
  // The hiding is checked only after these frames: a candy hidden before it started could not have
  // registered itself.
  Frames(FramesFor(0.2));
  EXPECT_FALSE(Object("Escondido").activeInHierarchy()) << "hidden in its crate once registered";
}

}  // namespace
}  // namespace mechanisms_test
