#pragma once
// One candy collected in a level run, handed to the save service: its id
// within the level (a bit number of the level's candy mask) and its points.

#include <cstdint>

namespace Assets::Scripts::Model {

struct CandyInfo {
  std::int32_t Id = 0;
  std::int32_t Score = 0;

  bool operator==(const CandyInfo&) const = default;
};

}  // namespace Assets::Scripts::Model
