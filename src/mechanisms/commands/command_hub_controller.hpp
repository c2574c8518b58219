#pragma once
// Turns the states of several switches into one stop value per target. The
// switches (ids 1 to N) each own a bit of a mask; the mask picks a row of
// CommandValuesTable and every target is sent its column of that row as
// "stop", with "instant" and "hub". Id 0 is the hub's own on/off switch:
// while it is off the hub sends DefaultCommandValues instead.
//
// The mask and the on/off flag are the hub's checkpointed state; a restore
// sends nothing (the receivers restore their own positions). A null
// command is ignored.

#include <cstdint>
#include <vector>

#include "engine/core/ref.hpp"
#include "game/core/i_command.hpp"
#include "game/core/trackable_behaviour.hpp"

namespace engine {
class Transform;
}

class CommandHubController : public Assets::Scripts::Core::TrackableBehaviour, public Assets::Scripts::Core::ICommand {
 public:
  // One stop value per target, in Targets order.
  struct Row {
    std::vector<std::int32_t> Columns;
  };

  // The mask holds one bit per switch in an int32.
  static constexpr std::int32_t kMaxActivators = 31;

  // --- level data --------------------------------------------------------------
  bool IsActive = true;
  std::vector<engine::Ref<engine::Transform>> Targets;
  std::int32_t NumberOfActivators = 0;
  std::vector<bool> DefaultActivatorStates;
  // Indexed by the mask: 2^N rows.
  std::vector<Row> CommandValuesTable;
  Row DefaultCommandValues;

  // --- run time -------------------------------------------------------------------
  // Bit k is switch id k+1.
  std::int32_t currentState = 0;
  bool cpIsActive = false;
  std::int32_t cpState = 0;

  void OnStarted() override;

  // A switch's package: "id" (default -1) and "state" (default true) update
  // the mask, then the current row is sent.
  void Execute(const engine::ValueMapPtr& param) override;
  // Level data's call with an explicit "instant".
  void ExecuteHub(std::int32_t id, bool state, bool instant);
  // Id 0 switches the hub on or off, 1 to N set or clear that switch's bit,
  // any other id changes nothing; the trackable State follows the mask.
  void UpdateState(std::int32_t id, bool state);
  // Sends every target its column of the current row.
  void ExecuteCommands(bool instant);

  void SaveState() override;
  void LoadState() override;

 private:
  // The row the hub sends now, or null (logged) when the table lacks it.
  const Row* CurrentRow() const;
};
