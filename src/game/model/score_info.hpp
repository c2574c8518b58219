#pragma once
// What recording a level's completion gave: whether this run set a new best
// score, the run's candy score, and how far the best score rose (the sugar
// the caller pays out). The empty result is "no best, 0, 0".

#include <cstdint>

namespace Assets::Scripts::Model {

struct ScoreInfo {
  bool Best = false;
  std::int32_t Score = 0;
  std::int32_t SugarReward = 0;

  bool operator==(const ScoreInfo&) const = default;
};

}  // namespace Assets::Scripts::Model
