#pragma once
// A switch that a character holds down by standing on it (the pressure
// switch). While one character holds it, another sent to it only walks to
// its point: stepping on would do nothing, and stepping off again would
// release the switch under the one still standing there. The switches live
// in the mechanisms library, above this one; they implement this so that a
// character can ask without a link back.

class IPressureSwitch {
 public:
  virtual ~IPressureSwitch() = default;

  // Some character stands on it and holds it down.
  virtual bool IsHeld() const = 0;
};
