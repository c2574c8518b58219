/*
 * Gathers the level's camera sections and merges the unlocked ones into one bounding rectangle.
 * Queries go through Sections(), which fills its list of refs once and hands out only the living
 * ones. The cached rectangle changes only in RecomputeBoundaries, so a section opened directly
 * with SetLocked does not widen it until the next recompute.
 */
#include "characters/camera/sections_controller.hpp"

#include <algorithm>
#include <stdexcept>

#include "characters/camera/section.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"

std::vector<Section*> SectionsController::Sections() {
  if (!sectionsBuilt_) {
    sectionsBuilt_ = true;
    for (engine::Transform* child : transform().children())
      if (Section* section = child->gameObject().GetComponent<Section>()) sections_.push_back(engine::RefTo(*section));
  }
  std::vector<Section*> live;
  live.reserve(sections_.size());
  for (const auto& ref : sections_)
    if (Section* section = ref.get()) live.push_back(section);
  return live;
}

engine::Rect SectionsController::Boundaries() {
  if (boundaries_ == engine::Rect()) RecomputeBoundaries();
  return boundaries_;
}

void SectionsController::UnlockSection(std::int32_t id) {
  Section* section = GetSection(id);
  if (!section) return;
  section->SetLocked(false);
  lastUnlockedSection_ = id;
  RecomputeBoundaries();
}

Section* SectionsController::GetSection(std::int32_t id) {
  for (Section* section : Sections())
    if (section->id == id) return section;
  return nullptr;
}

void SectionsController::OnStarted() {
  RecomputeBoundaries();
  if (boundaries_.width == 0 || boundaries_.height == 0) throw std::logic_error(kNoUnlockedSection);
}

void SectionsController::RecomputeBoundaries() {
  engine::Rect area;
  for (Section* section : Sections()) {
    if (section->Locked()) continue;
    const engine::Rect& r = section->Boundaries();
    // A zero area means nothing has been taken yet, so the first open section replaces it. Merging
    // instead would drag the union to the origin: a section starting at x 10 would give xMin 0.
    if (area.width == 0 && area.height == 0) {
      area = r;
      continue;
    }
    area = engine::Rect::MinMax(std::min(area.xMin(), r.xMin()), std::min(area.yMin(), r.yMin()),
                                std::max(area.xMax(), r.xMax()), std::max(area.yMax(), r.yMax()));
  }
  boundaries_ = area;
}
