/*
 * Checks how a SpriteAnimator turns elapsed seconds into frames, completion calls and named
 * events. The fixture puts a sprite, an animator and an event receiver on one object; a test then
 * fills the animator's clip list, calls Play, feeds time through Advance and reads back the frame
 * index, the sprite's name or the receiver's log. Clips are mostly built in memory, so the
 * expected frames follow from their rate and length. The last test instead takes its clips from a
 * library asset and lets the runtime's own frames move the time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_animator.hpp"
#include "render_test_support.hpp"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Receives the frame events of a cut-scene animation by name.
class FootSteps : public Behaviour {
 public:
  // Calls in order of arrival, so a test can check the sequence and the argument as well as the
  // count.
  std::vector<std::string> heard;
  void Step(const std::string& foot) { heard.push_back("Step " + foot); }
  void Turn(float degrees) { heard.push_back("Turn " + std::to_string(static_cast<int>(degrees))); }
};

// Frames are named F0, F1 and so on, which lets a test read the frame index off the sprite's
// current name. A count of 0 gives a clip without frames.
SpriteAnimationClip MakeClip(std::string name, float fps, SpriteWrapMode wrap, int frames) {
  SpriteAnimationClip clip;
  clip.name = std::move(name);
  clip.fps = fps;
  clip.wrapMode = wrap;
  for (int i = 0; i < frames; ++i) {
    SpriteAnimationFrame f;
    f.spriteName = "F" + std::to_string(i);
    clip.frames.push_back(f);
  }
  return clip;
}

class SpriteAnimatorTest : public engine::testing::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // The type registry is one shared instance, so the receiver is registered only if an earlier
    // test has not already done it. Its operations are entered under the names that the clips'
    // events use.
    if (!TypeRegistry::Instance().Find(std::type_index(typeid(FootSteps))))
      Register<FootSteps, Behaviour>(TypeRegistry::Instance(), "FootSteps")
          .Operation("Step", &FootSteps::Step)
          .Operation("Turn", &FootSteps::Turn);
    GameObject& g = Make("Actor");
    sprite = &g.AddComponent<Sprite>();
    sprite->SetCollection("anim_frames");  // no asset: frames made up by name
    animator = &g.AddComponent<SpriteAnimator>();
    steps = &g.AddComponent<FootSteps>();
  }

  // The frames shown over `count` updates of `dt`, the first before any.
  std::vector<int> Run(int count, double dt) {
    // The result has count + 1 entries: Run(6, 0.1) gives seven.
    std::vector<int> shown{animator->CurrentFrame()};
    for (int i = 0; i < count; ++i) {
      animator->Advance(dt);
      shown.push_back(animator->CurrentFrame());
    }
    return shown;
  }

  Sprite* sprite = nullptr;
  SpriteAnimator* animator = nullptr;
  FootSteps* steps = nullptr;
};

TEST_F(SpriteAnimatorTest, FramesFollowTheClipTimeForEachWrapMode) {
  struct Case {
    SpriteWrapMode wrap;
    std::vector<int> frames;  // one update of 0.1 s each at 10 fps
  };
  // With three frames, ping-pong repeats every four steps (0, 1, 2, 1), as neither end frame is
  // shown twice in a row.
  const Case cases[] = {
      {SpriteWrapMode::Loop, {0, 1, 2, 0, 1, 2, 0}},
      {SpriteWrapMode::Once, {0, 1, 2, 2, 2, 2, 2}},
      {SpriteWrapMode::PingPong, {0, 1, 2, 1, 0, 1, 2}},
  };
  for (const auto& c : cases) {
    // Play starts the new clip at frame 0, so no case depends on where the one before it stopped.
    animator->clips = {MakeClip("Walk", 10, c.wrap, 3)};
    ASSERT_TRUE(animator->Play("Walk"));
    EXPECT_EQ(Run(6, 0.1), c.frames) << static_cast<int>(c.wrap);
  }
  // The sprite shows the frame.
  animator->clips = {MakeClip("Walk", 10, SpriteWrapMode::Loop, 3)};
  animator->Play("Walk");
  // 0.25 s at 10 fps is 2.5 frames, which lies inside frame 2.
  animator->Advance(0.25);
  EXPECT_EQ(animator->CurrentFrame(), 2);
  EXPECT_EQ(sprite->CurrentSpriteName(), "F2");
}

TEST_F(SpriteAnimatorTest, FrameTimesAreNotBrokenByUnevenUpdates) {
  animator->clips = {MakeClip("Walk", 12, SpriteWrapMode::Loop, 4)};
  animator->Play("Walk");
  // 1/12 s per frame, fed in slivers of 1/60 s: five updates per frame.
  std::vector<int> shown = Run(20, 1.0 / 60);
  std::vector<int> expected{0};
  // Update 5 gives 1 and update 20 gives 4 % 4 = 0, the wrap. Sums of 1/60 need not hit 1/12
  // exactly in floating point, yet the frame must change on the fifth update and not on the sixth.
  for (int i = 1; i <= 20; ++i) expected.push_back((i / 5) % 4);
  EXPECT_EQ(shown, expected);
}

TEST_F(SpriteAnimatorTest, OnceClipCompletesOnceWhenItsLastFrameIsOver) {
  animator->clips = {MakeClip("Jump", 4, SpriteWrapMode::Once, 2)};
  int completed = 0;
  animator->AnimationCompleted.Subscribe([&](SpriteAnimator& a, const SpriteAnimationClip& clip) {
    ++completed;
    EXPECT_EQ(&a, animator);
    EXPECT_EQ(clip.name, "Jump");
  });
  animator->Play("Jump");
  animator->Advance(0.25);  // second frame
  EXPECT_TRUE(animator->Playing());
  // Two frames at 4 fps last 0.5 s. This update brings the total to 0.4999 s and the next to
  // 0.5001 s, so completion falls between them.
  animator->Advance(0.2499);  // still in it
  EXPECT_EQ(completed, 0);
  animator->Advance(0.0002);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(animator->Playing());
  EXPECT_EQ(animator->CurrentFrame(), 1);  // holds the last frame
  ASSERT_NE(animator->CurrentClip(), nullptr);
  EXPECT_EQ(animator->CurrentClip()->name, "Jump");
  animator->Advance(1);
  EXPECT_EQ(completed, 1);
}

TEST_F(SpriteAnimatorTest, CompletionHandlerMayPlayTheNextClip) {
  animator->clips = {MakeClip("Jump", 10, SpriteWrapMode::Once, 1), MakeClip("Land", 10, SpriteWrapMode::Once, 2)};
  std::vector<std::string> done;
  animator->AnimationCompleted.Subscribe([&](SpriteAnimator& a, const SpriteAnimationClip& clip) {
    done.push_back(clip.name);
    // Play is called here while Advance is still running for the old clip; the animator must not
    // overwrite the new clip's state when the handler returns.
    if (clip.name == "Jump") a.Play("Land");
  });
  animator->Play("Jump");
  // Jump lasts 0.1 s, so this update ends it with 0.05 s to spare. Land is on frame 0 whether or
  // not that rest is carried over.
  animator->Advance(0.15);
  EXPECT_TRUE(animator->IsPlaying("Land"));
  EXPECT_EQ(animator->CurrentFrame(), 0);
  animator->Advance(0.2);
  EXPECT_THAT(done, ElementsAre("Jump", "Land"));
}

TEST_F(SpriteAnimatorTest, FrameEventsCallOperationsWithTheirTextOrNumber) {
  SpriteAnimationClip clip = MakeClip("Dance", 10, SpriteWrapMode::Once, 4);
  clip.frames[0].eventName = "Step";
  clip.frames[0].eventText = "left";
  clip.frames[2].eventName = "Turn";
  clip.frames[2].eventNumber = 90;
  clip.frames[3].triggerEvent = true;  // an event for the handlers only
  animator->clips = {clip};
  std::vector<int> raised;
  animator->AnimationEventTriggered.Subscribe(
      [&](SpriteAnimator&, const SpriteAnimationClip&, int frame) { raised.push_back(frame); });
  animator->Play("Dance");
  EXPECT_TRUE(steps->heard.empty());  // the first frame's event waits for the first update
  animator->Advance(0.05);
  EXPECT_THAT(steps->heard, ElementsAre("Step left"));
  // One long update passes frames 1 to 3: their events still come, in order.
  animator->Advance(0.3);
  EXPECT_THAT(steps->heard, ElementsAre("Step left", "Turn 90"));
  // Frames 0 and 2 are here too: an event with a name reaches the handlers as well as the named
  // operation. Frame 1 has no event and is passed silently.
  EXPECT_THAT(raised, ElementsAre(0, 2, 3));
}

TEST_F(SpriteAnimatorTest, AnEventNobodyAnswersIsReported) {
  // The capture has to exist before the update that logs the message.
  log::Capture capture;
  SpriteAnimationClip clip = MakeClip("Wave", 10, SpriteWrapMode::Loop, 1);
  clip.frames[0].eventName = "Hello";
  animator->clips = {clip};
  animator->Play("Wave");
  animator->Advance(0.01);
  EXPECT_TRUE(capture.Contains("Animation event 'Hello' of clip 'Wave' on 'Actor' has no receiver"));
}

TEST_F(SpriteAnimatorTest, PlayStopAndUnknownClips) {
  log::Capture capture;
  animator->clips = {MakeClip("Idle", 5, SpriteWrapMode::Loop, 3), MakeClip("Empty", 5, SpriteWrapMode::Loop, 0)};
  EXPECT_FALSE(animator->Play("Fly"));
  EXPECT_TRUE(capture.Contains("Sprite animator on 'Actor' has no clip 'Fly'"));
  // A clip that exists but has no frames is refused like an unknown one, and neither attempt
  // leaves a current clip behind.
  EXPECT_FALSE(animator->Play("Empty"));
  EXPECT_EQ(animator->CurrentClip(), nullptr);

  ASSERT_TRUE(animator->PlayFromFrame("Idle", 2));
  EXPECT_EQ(animator->CurrentFrame(), 2);
  EXPECT_EQ(sprite->CurrentSpriteName(), "F2");
  // At 5 fps a frame lasts 0.2 s, so this leaves the last of three frames and loops to the first.
  animator->Advance(0.2);
  EXPECT_EQ(animator->CurrentFrame(), 0);
  animator->Stop();
  EXPECT_FALSE(animator->Playing());
  animator->Advance(1);
  EXPECT_EQ(animator->CurrentFrame(), 0);
  EXPECT_EQ(animator->CurrentClip()->name, "Idle");  // kept after a stop
  // Playing the same clip again restarts it.
  animator->Play("Idle");
  // Moves to frame 1 first; otherwise the check for frame 0 would pass even without a restart.
  animator->Advance(0.2);
  animator->Play("Idle");
  EXPECT_EQ(animator->CurrentFrame(), 0);
}

TEST_F(SpriteAnimatorTest, ClipsComeFromTheLibraryAssetAndRunWithTheFrame) {
  animator->library = "render_demo";
  sprite->SetCollection("render_demo");
  animator->defaultClip = "Walk";
  animator->playAutomatically = true;
  ASSERT_NE(animator->GetClipByName("Jump"), nullptr);
  EXPECT_EQ(animator->GetClipByName("Jump")->wrapMode, SpriteWrapMode::Once);
  // Started with the scene, advanced by game time (1/60 s a frame).
  for (int i = 0; i < 13; ++i) Runtime::Instance().Frame(1.0 / 60);
  // Nothing here calls Play or Advance: the default clip was started by playAutomatically, and 13
  // frames gave it about 0.217 s.
  EXPECT_TRUE(animator->IsPlaying("Walk"));
  EXPECT_EQ(animator->CurrentFrame(), 2);
  EXPECT_EQ(sprite->CurrentSpriteName(), "Link");
  EXPECT_THAT(steps->heard, ElementsAre("Step left"));
  // A paused game stops the clip.
  Time::SetTimeScale(0);
  // Half a second of frames, more than twice the time played above, yet with a time scale of 0 the
  // clip gains nothing.
  for (int i = 0; i < 30; ++i) Runtime::Instance().Frame(1.0 / 60);
  EXPECT_EQ(animator->CurrentFrame(), 2);
}

}  // namespace
