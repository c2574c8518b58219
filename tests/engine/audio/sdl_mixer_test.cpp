// The SDL mixer under SDL's dummy audio driver (no sound card needed).

#include "engine/audio/sdl_mixer.hpp"

#include <SDL2/SDL_mixer.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace engine;

namespace {

// A few seconds of silence as an 8-bit mono WAV, long enough to be still
// playing when the test looks.
std::filesystem::path WriteSilence() {
  auto path = std::filesystem::temp_directory_path() / ("tdq_silence_" + std::to_string(::getpid()) + ".wav");
  const std::uint32_t rate = 8000, samples = rate * 30;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + samples);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate);
  u16(1);
  u16(8);
  out.write("data", 4);
  u32(samples);
  std::vector<char> data(samples, static_cast<char>(128));
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  return path;
}

TEST(SdlMixerTest, AStoppedVoiceWhoseChannelWasReusedLeavesTheNewSoundAlone) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlMixer mixer;
  std::string error;
  if (!mixer.Open(error)) GTEST_SKIP() << "no audio device: " << error;
  EXPECT_FALSE(mixer.Load("/nonexistent/sound.ogg", false));
  EXPECT_EQ(mixer.Start("/nonexistent/sound.ogg", false, false, 1), 0);

  auto file = WriteSilence();
  ASSERT_TRUE(mixer.Load(file, false));
  Mixer::Voice first = mixer.Start(file, false, false, 1);
  ASSERT_NE(first, 0);
  EXPECT_EQ(Mix_Playing(-1), 1);
  mixer.Stop(first);
  EXPECT_EQ(Mix_Playing(-1), 0);
  Mixer::Voice second = mixer.Start(file, false, false, 1);  // takes the freed channel
  ASSERT_NE(second, 0);
  EXPECT_NE(second, first);
  mixer.Stop(first);  // stale: must not halt the new sound
  mixer.SetVolume(first, 0);
  EXPECT_EQ(Mix_Playing(-1), 1);
  mixer.Stop(second);
  EXPECT_EQ(Mix_Playing(-1), 0);
  std::filesystem::remove(file);
}

}  // namespace
