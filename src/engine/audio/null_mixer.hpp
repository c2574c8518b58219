#pragma once
// Audio off: plays nothing and reads no file. The audio player above it
// keeps the same timing and records what was played.

#include "engine/audio/mixer.hpp"

namespace engine {

class NullMixer final : public Mixer {
 public:
  const char* name() const override { return "null"; }
  bool Load(const std::filesystem::path&, bool) override { return true; }
  Voice Start(const std::filesystem::path&, bool, bool, float) override { return ++next_; }
  void SetVolume(Voice, float) override {}
  void Stop(Voice) override {}
  void SetPaused(bool) override {}

 private:
  Voice next_ = 0;
};

}  // namespace engine
