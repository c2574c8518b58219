#pragma once
// The keys of a command package (the map handed to ICommand::Execute).
// Every key is optional; readers take it with Extensions::GetIfContains and
// their own default. Keys starting with "@" are instructions about the
// command, not target values.

#include <string_view>

struct CommandPackageKeys {
  CommandPackageKeys() = delete;

  // int: the sending switch's SwitchId (hub default -1).
  static constexpr std::string_view Id = "id";
  // bool: the sending switch is on (hub default true; elsewhere tested for
  // presence).
  static constexpr std::string_view State = "state";
  // int: the stop to move to (default -1, none).
  static constexpr std::string_view Stop = "stop";
  // bool: move without animation (tested for presence).
  static constexpr std::string_view Instant = "instant";
  // bool: the package comes from a hub (tested for presence).
  static constexpr std::string_view Hub = "hub";
  // bool through a boolean conversion (default false): the receiver's
  // checkpoint records its starting state instead of its current one.
  static constexpr std::string_view IgnoreCheckpoint = "@ignoreCheckpoint";
  // callback taking one object: called when the commanded motion is over.
  static constexpr std::string_view OnComplete = "@onComplete";
  // text (default "WTF Bro?"): a named action.
  static constexpr std::string_view Action = "Action";
  static constexpr std::string_view DefaultAction = "WTF Bro?";
  // int (default -1): the stop at which the claw's drop or release applies.
  static constexpr std::string_view Index = "Index";
  // list of transforms: extra gears to spin during the move.
  static constexpr std::string_view Gears = "Gears";
  // list of particle systems: extra sparks to play during the move.
  static constexpr std::string_view Particles = "Particles";
};
