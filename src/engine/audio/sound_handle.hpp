#pragma once
// A handle to one playing sound of the audio player: a pool slot and the
// generation of the sound that took it. The generation is never reused (not
// even after Runtime::Reset), so a handle kept after its sound has finished
// reads empty and can never stop or restart the next sound of its slot.

#include <cstdint>

namespace engine {

class SoundHandle {
 public:
  SoundHandle() = default;
  SoundHandle(std::uint32_t slot, std::uint64_t generation) : slot_(slot), generation_(generation) {}

  // True once the sound has finished, been stopped (after its fade), or
  // when the handle never held one.
  bool IsEmpty() const;
  explicit operator bool() const { return !IsEmpty(); }
  // Stops the sound with a fade in seconds (0: at once); nothing when empty.
  void Stop(float fadeSeconds = 0) const;
  // Plays the sound again from its start; false when empty.
  bool Restart() const;
  void Clear() { *this = SoundHandle(); }

  std::uint32_t slot() const { return slot_; }
  std::uint64_t generation() const { return generation_; }
  bool operator==(const SoundHandle&) const = default;

 private:
  std::uint32_t slot_ = 0;
  std::uint64_t generation_ = 0;
};

}  // namespace engine
