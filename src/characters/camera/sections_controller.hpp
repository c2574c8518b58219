#pragma once
// The camera sections of a level and the union of the open ones, the area
// the level camera keeps its view inside. The sections are the direct
// children of this controller's object that carry a Section, in child
// order; the list is built on first use and kept.
//
// The union is recomputed when the level starts and when a section is
// unlocked, never per frame. A level must start with at least one open
// section of some size: OnStarted throws otherwise.

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

class Section;

class SectionsController : public engine::Behaviour {
 public:
  static constexpr const char* kNoUnlockedSection = "At least one section must be unlocked.";

  // The sections in child order (built on the first call; sections destroyed
  // since are skipped).
  std::vector<Section*> Sections();
  // The union of the unlocked sections; recomputed first while it is still
  // the zero rectangle.
  engine::Rect Boundaries();
  // Opens the section with that id and grows the union; an id no section
  // has changes nothing (LastUnlockedSection included).
  void UnlockSection(std::int32_t id);
  // The first section with that id, in Sections order; null when none has it.
  Section* GetSection(std::int32_t id);

  std::int32_t LastUnlockedSection() const { return lastUnlockedSection_; }
  void SetLastUnlockedSection(std::int32_t id) { lastUnlockedSection_ = id; }

  // Engine call: computes the union and throws std::logic_error with
  // kNoUnlockedSection when it has no width or no height.
  void OnStarted() override;

 private:
  void RecomputeBoundaries();

  std::vector<engine::Ref<Section>> sections_;
  bool sectionsBuilt_ = false;
  engine::Rect boundaries_;
  std::int32_t lastUnlockedSection_ = 0;
};
