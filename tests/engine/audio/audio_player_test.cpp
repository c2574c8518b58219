/*
 * Plays sounds through the AudioPlayer singleton, runs whole Runtime frames of 1/60 s and checks
 * what handles, volumes and the play record say afterwards. Each test starts from a reset Runtime
 * with a small bank parsed from text, so a sound's end can be worked out as a number of frames. A
 * handle is expected to turn empty when its sound ends or is stopped, and to stay empty when the
 * slot goes to another sound. Tests that need to see what reaches the output swap in a FakeMixer.
 */
#include "engine/audio/audio_player.hpp"

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"

using namespace engine;

namespace {

// Short sounds at 60 frames a second: "Clique" lasts 6 frames.
const char* kBank = R"({
  "categories": ["Seleciona", "Objetos", "AcoesPersonagens", "Music"],
  "sounds": [
    { "id": "Clique",  "file": "clique.ogg",  "category": "Seleciona", "length": 0.1 },
    { "id": "Batida",  "file": "batida.ogg",  "category": "Objetos",   "length": 0.5 },
    { "id": "Esteira", "file": "esteira.ogg", "category": "Objetos",   "length": 2.0, "loop": true, "volume": 0.5 },
    { "id": "Jump",    "file": "jump.ogg",    "category": "AcoesPersonagens", "length": 0.5 },
    { "id": "TemaLab", "file": "lab.ogg",     "category": "Music",     "length": 60, "loop": true },
    { "id": "TemaMenu","file": "menu.ogg",    "category": "Music",     "length": 60, "loop": true }
  ]
})";

// Records what it is asked; can refuse every file like a missing one.
class FakeMixer final : public Mixer {
 public:
  // The flag is the answer to every Load, so one fake stands for a disk with all the files or with
  // none.
  explicit FakeMixer(bool filesExist) : filesExist_(filesExist) {}
  const char* name() const override { return "fake"; }
  bool Load(const std::filesystem::path&, bool) override {
    ++loads;
    return filesExist_;
  }
  // Voices count up from 1, so 0 is never handed out and no two sounds share a number.
  Voice Start(const std::filesystem::path&, bool, bool, float volume) override {
    ++starts;
    lastVolume = volume;
    return ++next_;
  }
  // The voice is ignored: lastVolume holds the latest value given for any sound, so a test must
  // know which sound was touched last.
  void SetVolume(Voice, float volume) override { lastVolume = volume; }
  void Stop(Voice) override { ++stops; }
  void SetPaused(bool p) override { paused = p; }
  int loads = 0, starts = 0, stops = 0;
  // Starts outside 0..1, which tells a mixer that was never given a volume from one that was given
  // silence.
  float lastVolume = -1;
  bool paused = false;

 private:
  bool filesExist_;
  Voice next_ = 0;
};

class AudioTest : public ::testing::Test {
 protected:
  // The reset comes first so that the bank goes to the player the test will use. A bank that fails
  // to parse ends the test here, before the empty result is dereferenced.
  void SetUp() override {
    Runtime::Reset();
    std::string error;
    auto bank = SoundBank::Parse(kBank, "/sounds", error);
    ASSERT_TRUE(bank) << error;
    audio().SetBank(std::move(*bank));
  }
  void TearDown() override { Runtime::Reset(); }
  // Looks the player up on each call, so no reference to it is kept across Runtime::Reset().
  static AudioPlayer& audio() { return AudioPlayer::Get(); }
  // Simulated time only, nothing sleeps: 30 frames are half a second to the player however fast
  // the test runs.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Runtime::Instance().Frame(1.0 / 60);
  }
};

TEST_F(AudioTest, HandleReadsEmptyOnceTheBanksLengthHasPlayed) {
  SoundHandle h = audio().Play("Clique", {1, 2, 3});
  EXPECT_FALSE(h.IsEmpty());
  EXPECT_EQ(*audio().PositionOf(h), Vector3(1, 2, 3));
  // 5 / 60 = 0.083 s, still short of the 0.1 s length.
  Frames(5);
  EXPECT_FALSE(h.IsEmpty());
  Frames(1);  // 6 frames = 0.1 s
  EXPECT_TRUE(h.IsEmpty());
  EXPECT_TRUE(SoundHandle().IsEmpty());
}

TEST_F(AudioTest, SoundsKeepTimeWhileTheGameIsStoppedButWaitWhileTheAppIsPaused) {
  SoundHandle h = audio().Play("Clique");
  // Scaled time now stands still, so the sound can only end after its usual 6 frames if the player
  // counts unscaled time.
  Time::SetTimeScale(0);  // the pause menu
  Frames(6);
  EXPECT_TRUE(h.IsEmpty());
  h = audio().Play("Clique");
  Runtime::Instance().SetPaused(true);  // in the background
  // More than three times the sound's length, yet none of it counts: after the pause the sound
  // still needs its full 6 frames.
  Frames(20);
  EXPECT_FALSE(h.IsEmpty());
  Runtime::Instance().SetPaused(false);
  Frames(6);
  EXPECT_TRUE(h.IsEmpty());
}

TEST_F(AudioTest, AStaleHandleNeverStopsOrRestartsTheNextSoundOfItsSlot) {
  SoundHandle old = audio().Play("Clique");
  Frames(6);
  ASSERT_TRUE(old.IsEmpty());
  SoundHandle next = audio().Play("Batida");
  // An assertion rather than an expectation: with different slots the checks below would prove
  // nothing about stale handles.
  ASSERT_EQ(next.slot(), old.slot());  // the pool gave the same object back
  old.Stop();
  EXPECT_FALSE(old.Restart());
  EXPECT_FALSE(next.IsEmpty());
  EXPECT_EQ(*audio().IdOf(next), "Batida");
  // The two entries are the plays of "Clique" and "Batida"; a restart that went through would have
  // added a third.
  EXPECT_EQ(audio().played().size(), 2u);  // no restart recorded
}

TEST_F(AudioTest, HandlesOfAnEarlierRuntimeStayEmpty) {
  SoundHandle old = audio().Play("Batida");
  Runtime::Reset();
  SoundHandle fresh = AudioPlayer::Get().Play("Batida");
  // Both runtimes give out the same slot, so the slot number alone cannot tell the old handle from
  // the fresh one.
  EXPECT_EQ(fresh.slot(), old.slot());
  EXPECT_TRUE(old.IsEmpty());
  old.Stop();
  EXPECT_FALSE(fresh.IsEmpty());
}

TEST_F(AudioTest, StopWithAFadeRampsTheVolumeDownThenEmptiesTheHandle) {
  SoundHandle h = audio().Play("Esteira");
  EXPECT_FLOAT_EQ(audio().EffectiveVolume(h), 0.5f);  // its own volume
  h.Stop(0.5f);
  // 15 frames are 0.25 s, half of the 0.5 s fade, so the sound's own 0.5 has dropped to 0.25. The
  // other 15 frames finish the fade and end the sound, although it loops.
  Frames(15);
  EXPECT_FALSE(h.IsEmpty());
  EXPECT_NEAR(audio().EffectiveVolume(h), 0.25f, 1e-3);
  Frames(15);
  EXPECT_TRUE(h.IsEmpty());
  SoundHandle now = audio().Play("Esteira");
  // A fade of zero ends the sound inside the call, with no frame needed.
  now.Stop(0);
  EXPECT_TRUE(now.IsEmpty());
}

TEST_F(AudioTest, RestartPlaysFromTheStartAndCancelsAFade) {
  SoundHandle h = audio().Play("Batida");
  // By the restart 25 of the sound's 30 frames have gone by, and the fade has run for 5 of its 60.
  // If the restart kept the old position, the sound would end 5 frames later instead of 30.
  Frames(20);
  h.Stop(1.0f);
  Frames(5);
  ASSERT_TRUE(h.Restart());
  EXPECT_FLOAT_EQ(audio().EffectiveVolume(h), 1.0f);
  Frames(29);  // a fresh half second
  EXPECT_FALSE(h.IsEmpty());
  Frames(1);
  EXPECT_TRUE(h.IsEmpty());
  ASSERT_EQ(audio().played().size(), 2u);
  EXPECT_TRUE(audio().played()[1].restart);
}

TEST_F(AudioTest, LoopsPlayUntilStopped) {
  SoundHandle h = audio().Play("Esteira");
  // Ten seconds, five times the length the bank gives this sound.
  Frames(600);
  EXPECT_FALSE(h.IsEmpty());
  audio().StopAll();
  EXPECT_TRUE(h.IsEmpty());
}

TEST_F(AudioTest, CategoryVolumesApplyToPlayingSoundsOfThatCategoryOnly) {
  auto fake = std::make_unique<FakeMixer>(true);
  // Taken before the move, since the player owns the mixer afterwards; it can be used as long as
  // the player keeps that mixer.
  FakeMixer& mixer = *fake;
  audio().SetMixer(std::move(fake));
  SoundHandle objects = audio().Play("Batida");
  SoundHandle actions = audio().Play("Jump");
  EXPECT_FLOAT_EQ(audio().GetCategoryVolume("Objetos"), 1.0f);  // never set
  for (const char* c : {"Seleciona", "Objetos", "AcoesPersonagens"}) audio().SetCategoryVolume(c, 0.5f);
  // No music is playing, so setting this to 0 must not reach the mixer: lastVolume is still 0.5
  // below.
  audio().SetCategoryVolume("Music", 0);
  EXPECT_FLOAT_EQ(audio().EffectiveVolume(objects), 0.5f);
  EXPECT_FLOAT_EQ(audio().EffectiveVolume(actions), 0.5f);
  EXPECT_FLOAT_EQ(mixer.lastVolume, 0.5f);  // the mixer was told at once
  audio().SetCategoryVolume("Objetos", 0);
  EXPECT_FLOAT_EQ(audio().EffectiveVolume(objects), 0.0f);
  EXPECT_FLOAT_EQ(audio().EffectiveVolume(actions), 0.5f);
  EXPECT_FALSE(objects.IsEmpty());  // silent, still playing
  SoundHandle later = audio().Play("Batida");
  EXPECT_FLOAT_EQ(mixer.lastVolume, 0.0f);  // new sounds start at the category's volume
  EXPECT_FALSE(later.IsEmpty());
  // Out-of-range values are held to 0..1.
  struct Case {
    // NaN needs a case of its own because every ordered comparison with it is false, so a plain
    // clamp can let it through.
    float in, out;
  } cases[] = {{2.0f, 1.0f}, {-1.0f, 0.0f}, {std::nanf(""), 0.0f}, {0.25f, 0.25f}};
  for (auto c : cases) {
    audio().SetCategoryVolume("Seleciona", c.in);
    EXPECT_FLOAT_EQ(audio().GetCategoryVolume("Seleciona"), c.out) << c.in;
  }
}

TEST_F(AudioTest, ThePlayersOwnVolumeScalesEveryCategoryAndLeavesTheirsAsSet) {
  auto fake = std::make_unique<FakeMixer>(true);
  FakeMixer& mixer = *fake;
  audio().SetMixer(std::move(fake));
  SoundHandle objects = audio().Play("Batida");
  audio().SetCategoryVolume("Objetos", 0.5f);
  audio().SetVolume(0.5f);
  // Sound 1.0 x category 0.5 x player 0.5 = 0.25.
  EXPECT_FLOAT_EQ(audio().EffectiveVolume(objects), 0.25f);
  EXPECT_FLOAT_EQ(mixer.lastVolume, 0.25f);
  // Going back to 1 brings the result to 0.5 again, which shows that the category's value was not
  // overwritten by the scaled one.
  audio().SetVolume(1);
  EXPECT_FLOAT_EQ(audio().EffectiveVolume(objects), 0.5f);
  EXPECT_FLOAT_EQ(audio().GetCategoryVolume("Objetos"), 0.5f);
  audio().SetVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(audio().volume(), 0.0f);
}

TEST_F(AudioTest, ASoundFollowsItsObjectAndStopsWhenTheObjectIsDestroyed) {
  auto& scene = Runtime::Instance().NewEmptyScene();
  GameObject& door = scene.CreateObject("Porta");
  door.transform().SetPosition({10, 0, 0});
  // The sound keeps its offset from the object: (12, 1, -250) - (10, 0, 0) = (2, 1, -250). With
  // the door at (20, 5, 0) that gives (22, 6, -250) after the next frame.
  SoundHandle h = audio().Play("Esteira", {12, 1, -250}, door.transform());
  door.transform().SetPosition({20, 5, 0});
  Frames(1);
  EXPECT_EQ(*audio().PositionOf(h), Vector3(22, 6, -250));
  EXPECT_TRUE(audio().played()[0].followsObject);
  // This sound loops, so it cannot have run out by itself: only the loss of its object can empty
  // the handle.
  Destroy(&door);
  Frames(2);
  EXPECT_TRUE(h.IsEmpty());
}

TEST_F(AudioTest, MissingFilesPlaySilenceOnTheBanksTimingAndAreLoggedOnce) {
  log::Capture capture;
  audio().SetMixer(std::make_unique<FakeMixer>(false));
  SoundHandle a = audio().Play("Batida");
  SoundHandle b = audio().Play("Batida");
  EXPECT_EQ(capture.Texts(log::Level::Warning),
            std::vector<std::string>{"Sound file missing or unreadable: /sounds/batida.ogg"});
  EXPECT_FALSE(a.IsEmpty());
  // 30 frames are the bank's 0.5 s: the length is kept although the mixer loaded nothing.
  Frames(30);
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_TRUE(b.IsEmpty());
}

TEST_F(AudioTest, UnknownIdsPlayOneSecondOfSilenceAndAreLoggedOnce) {
  log::Capture capture;
  SoundHandle h = audio().Play("NaoExiste");
  audio().Play("NaoExiste");
  EXPECT_EQ(capture.Texts(log::Level::Warning),
            std::vector<std::string>{"Unknown sound id \"NaoExiste\": it plays as silence"});
  Frames(59);
  EXPECT_FALSE(h.IsEmpty());
  Frames(1);
  EXPECT_TRUE(h.IsEmpty());
}

TEST_F(AudioTest, AFullPoolGivesUpItsLongestPlayingEffectNotALoop) {
  SoundHandle loop = audio().Play("Esteira");
  std::vector<SoundHandle> shots;
  shots.push_back(audio().Play("Batida"));
  // Makes shots[0] one frame older than the effects that fill the pool next. The loop was started
  // before all of them, so age alone would have picked it to make room.
  Frames(1);
  while (audio().playingCount() < static_cast<int>(AudioPlayer::kMaxVoices)) shots.push_back(audio().Play("Batida"));
  SoundHandle extra = audio().Play("Jump");
  EXPECT_FALSE(extra.IsEmpty());
  EXPECT_FALSE(loop.IsEmpty());
  EXPECT_TRUE(shots[0].IsEmpty());  // the oldest effect made room
  EXPECT_FALSE(shots[1].IsEmpty());
}

TEST_F(AudioTest, MusicByClipGoesOnForTheSameClipAndIsReplacedByAnother) {
  SoundHandle first = audio().PlayMusic("TemaLab");
  EXPECT_EQ(audio().currentMusic(), "TemaLab");
  // Asking for the clip already playing returns the handle in use and starts nothing, hence the
  // single entry in the play record.
  EXPECT_EQ(audio().PlayMusic("TemaLab"), first);
  EXPECT_EQ(audio().played().size(), 1u);
  audio().SetCategoryVolume("Music", 0.5f);
  EXPECT_FLOAT_EQ(audio().EffectiveVolume(first), 0.5f);
  // The second argument is the fade in seconds: the old clip stays alive for 60 frames beside the
  // new one, while currentMusic() names the new one at once.
  SoundHandle second = audio().PlayMusic("TemaMenu", 1.0f);
  EXPECT_EQ(audio().currentMusic(), "TemaMenu");
  EXPECT_FALSE(first.IsEmpty());  // fading out
  Frames(60);
  EXPECT_TRUE(first.IsEmpty());
  EXPECT_FALSE(second.IsEmpty());
  audio().StopMusic();
  EXPECT_TRUE(second.IsEmpty());
  EXPECT_EQ(audio().currentMusic(), "");
}

TEST_F(AudioTest, TheNullMixerIsUsedUnderTheDummyDriver) {
  // SDL reads its driver from the environment, so this has to be set before UseDevice() is called.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_FALSE(audio().UseDevice());
  EXPECT_STREQ(audio().mixer().name(), "null");
}

}  // namespace
