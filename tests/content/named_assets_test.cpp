// Everything the shipped game names exists and is fit to play: every sound
// a scene, a prefab or the code plays is in the sound bank, and every sound
// of the bank has a file that decodes (through the mixer the game plays it
// with) to a clean sound of the bank's length at the game's one loudness.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <set>

#include "engine/audio/sound_bank.hpp"
#include "game/core/tuxa_druv_qub_behaviour.hpp"
#include "game/model/weights.hpp"
#include "hud/game_menu_controller.hpp"
#include "hud/trophy_controller.hpp"
#include "levelcheck/asset_names.hpp"
#include "levelflow/end_level_trigger_controller.hpp"
#include "mechanisms/machines/crates/candy_controller.hpp"
#include "mechanisms/water/water_splash_collision.hpp"
#include "shipped_data.hpp"

namespace {

using content_test::AssetsDir;
using content_test::Where;

// --- sounds ------------------------------------------------------------------------

// The loudness (LUFS) tools/sounds/make_sounds.py levels every file to.
constexpr double kTargetLoudness = -18.0;

// A field holding a sound id: the scene check's own rule.
bool IsSoundField(const std::string& name) { return levelcheck::IsSoundField(name); }

engine::SoundBank LoadBank() {
  std::string error;
  auto bank = engine::SoundBank::LoadFile(AssetsDir() / "sounds" / "bank.json", error);
  EXPECT_TRUE(bank) << error;
  return bank ? std::move(*bank) : engine::SoundBank{};
}

// Each id named, with where; an empty id means "no sound" and is left out.
struct Named {
  std::string id;
  std::string where;
  bool music = false;
};

std::vector<Named> SoundsTheDataNames() {
  std::vector<Named> named;
  std::vector<std::string> broken;
  const std::regex worldButton(R"(^world:\d+$)");
  content_test::ForEachShipped(
      [&](const Where& where, const nlohmann::json& value) {
        if (!IsSoundField(where.field)) return;
        if (!value.is_string()) {
          named.push_back({"<not a text>", where.Text()});
          return;
        }
        if (!value.get<std::string>().empty())
          named.push_back({value.get<std::string>(), where.Text(), where.field == "nomeClip"});
      },
      // The world selection plays the sound named after the button picked.
      [&](const std::string& file, const std::string& path, const nlohmann::json& object) {
        const std::string name = object.value("name", "");
        if (std::regex_match(name, worldButton)) named.push_back({name, file + ": " + path + " (world button)"});
      },
      broken);
  for (const auto& file : broken) ADD_FAILURE() << file << ": not a scene or prefab file";
  return named;
}

std::vector<Named> SoundsTheCodeNames() {
  using Assets::Scripts::Core::TuxaDruvQubBehaviour;
  using Assets::Scripts::Model::Weights;
  std::vector<Named> named = {
      {CandyController::kCollectSound, "a candy collected"},
      {WaterSplashCollision::kSplashSound, "a splash"},
      {EndLevelTriggerController::kScoreSound, "the score counting up"},
      {TrophyController::kFlightSound, "a candy flying to its trophy"},
      {TrophyController::kLandingSound, "a candy landing in its trophy"},
      // The characters' actions.
      {"Jump", "a jump"},
      {"Swallow", "Qub swallowing"},
      {"Cospe", "Qub spitting"},
      {"Kick", "Druv kicking"},
      {"Pezinho", "Druv giving a hand"},
  };
  // The selection voices: the selected form's name, FatQub speaking as Qub.
  for (int w = 1; w <= 8; ++w)
    named.push_back({TuxaDruvQubBehaviour::GetWeightString(static_cast<Weights>(w), true), "a selection voice"});
  for (const auto& [where, id] : content_test::TextDefaults(IsSoundField))
    if (!id.empty()) named.push_back({id, where.type + "." + where.field + " by default", where.field == "nomeClip"});
  return named;
}

void ExpectInBank(const engine::SoundBank& bank, const std::vector<Named>& named) {
  for (const Named& n : named) {
    const engine::SoundInfo* sound = bank.Find(n.id);
    if (!sound) {
      ADD_FAILURE() << n.where << " names the sound \"" << n.id << "\", which the bank does not have";
      continue;
    }
    EXPECT_FALSE(sound->file.empty()) << n.where << ": \"" << n.id << "\" has no file";
    EXPECT_TRUE(std::filesystem::is_regular_file(bank.PathOf(*sound)))
        << n.where << ": \"" << n.id << "\" names the missing file " << bank.PathOf(*sound);
    if (n.music) {
      EXPECT_EQ(sound->category, "Music") << n.where << ": the music \"" << n.id << "\"";
      EXPECT_TRUE(sound->loop) << n.where << ": the music \"" << n.id << "\" must loop";
    }
  }
}

TEST(ShippedSounds, EverySoundAScenePrefabOrWorldButtonNamesIsInTheBankWithItsFile) {
  const std::vector<Named> named = SoundsTheDataNames();
  ASSERT_FALSE(named.empty()) << "no sound named at all: the walk through the data found nothing";
  ExpectInBank(LoadBank(), named);
}

TEST(ShippedSounds, EverySoundTheCodePlaysByItselfOrByDefaultIsInTheBankWithItsFile) {
  const std::vector<Named> named = SoundsTheCodeNames();
  ASSERT_TRUE(std::any_of(named.begin(), named.end(),
                          [](const Named& n) { return n.where.find("by default") != std::string::npos; }))
      << "no type's default sound was read";
  ExpectInBank(LoadBank(), named);
}

TEST(ShippedSounds, EveryCategoryIsOneTheVolumeControlsReach) {
  std::set<std::string> reached(std::begin(GameMenuController::kSfxCategories),
                                std::end(GameMenuController::kSfxCategories));
  reached.insert(GameMenuController::kMusicCategory);
  const engine::SoundBank bank = LoadBank();
  for (const std::string& category : bank.categories())
    EXPECT_TRUE(reached.count(category)) << "no volume control reaches the category \"" << category << "\"";
  for (const engine::SoundInfo& sound : bank.sounds()) {
    if (sound.category == GameMenuController::kMusicCategory) {
      EXPECT_TRUE(sound.loop) << "the music \"" << sound.id << "\" must loop";
    }
  }
}

// Gated loudness (LUFS) of one channel: the broadcast weighting (a high
// shelf near 1.7 kHz, a high-pass near 38 Hz), 400 ms blocks with 75 %
// overlap, gated at -70 and at 10 below the ungated mean. A sound shorter
// than a block is one block.
double Loudness(const std::vector<double>& x, int rate) {
  struct Biquad {
    double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Step(double v) {
      double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1, x1 = v, y2 = y1, y1 = y;
      return y;
    }
  };
  const double pi = std::acos(-1.0);
  double k = std::tan(pi * 1681.974450955533 / rate), q = 0.7071752369554196;
  const double vh = std::pow(10.0, 3.999843853973347 / 20.0), vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1 + k / q + k * k;
  Biquad shelf{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
               2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
  k = std::tan(pi * 38.13547087602444 / rate), q = 0.5003270373238773;
  a0 = 1 + k / q + k * k;
  Biquad high{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
  std::vector<double> y(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) y[i] = high.Step(shelf.Step(x[i]));

  const std::size_t block = static_cast<std::size_t>(0.4 * rate), hop = block / 4;
  std::vector<double> powers;
  auto power = [&](std::size_t from, std::size_t n) {
    double sum = 0;
    for (std::size_t i = from; i < from + n; ++i) sum += y[i] * y[i];
    return sum / static_cast<double>(n);
  };
  if (y.size() <= block) powers.push_back(power(0, y.size()));
  else
    for (std::size_t start = 0; start + block <= y.size(); start += hop) powers.push_back(power(start, block));
  auto lufs = [](double p) { return p > 0 ? -0.691 + 10 * std::log10(p) : -200.0; };
  auto gatedMean = [&](double threshold) {
    double sum = 0;
    int n = 0;
    for (double p : powers)
      if (lufs(p) > threshold) sum += p, ++n;
    return n ? sum / n : 0.0;
  };
  return lufs(gatedMean(lufs(gatedMean(-70.0)) - 10.0));
}

// The audio device on SDL's dummy driver: the real decoders, no sound card.
class DecodedSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    if (previous) previousDriver_ = previous;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_OGG);
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    opened_ = true;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&rate_, &format, &channels_), 1);
    ASSERT_EQ(format, AUDIO_S16SYS);
  }
  void TearDown() override {
    if (opened_) Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (previousDriver_.empty()) unsetenv("SDL_AUDIODRIVER");
    else setenv("SDL_AUDIODRIVER", previousDriver_.c_str(), 1);
  }

  // The first channel of the decoded file, from -1 to 1; empty if it does
  // not decode.
  std::vector<double> Decode(const std::filesystem::path& file) const {
    std::vector<double> out;
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) return out;
    const auto* pcm = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    const std::size_t frames = chunk->alen / sizeof(std::int16_t) / static_cast<std::size_t>(channels_);
    out.reserve(frames);
    for (std::size_t i = 0; i < frames; ++i) out.push_back(pcm[i * static_cast<std::size_t>(channels_)] / 32768.0);
    Mix_FreeChunk(chunk);
    return out;
  }

  int rate_ = 0;
  int channels_ = 0;
  bool opened_ = false;
  std::string previousDriver_;
};

TEST_F(DecodedSounds, EveryBankSoundIsAFileThatPlaysCleanAtItsLengthAndTheGamesLoudness) {
  const engine::SoundBank bank = LoadBank();
  ASSERT_FALSE(bank.sounds().empty());
  for (const engine::SoundInfo& sound : bank.sounds()) {
    SCOPED_TRACE(sound.id + " (" + sound.file + ")");
    ASSERT_FALSE(sound.file.empty());
    const std::vector<double> x = Decode(bank.PathOf(sound));
    ASSERT_FALSE(x.empty()) << "does not decode: " << Mix_GetError();
    // The bank's length times the sound (and cuts it off when it is shorter
    // than the file): the two agree.
    EXPECT_NEAR(static_cast<double>(x.size()) / rate_, sound.length, 0.02);
    double peak = 0;
    std::size_t atFullScale = 0;
    for (double v : x) {
      peak = std::max(peak, std::abs(v));
      if (std::abs(v) >= 32767.0 / 32768.0) ++atFullScale;
    }
    EXPECT_GT(peak, 0.1) << "all but silent";
    EXPECT_EQ(atFullScale, 0u) << "clipped";
    EXPECT_NEAR(Loudness(x, rate_), kTargetLoudness, 1.0) << "not levelled to the game's loudness";
  }
}

}  // namespace
