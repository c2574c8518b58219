#pragma once
// Where the input controller hands a tap (a press on the level that never
// became a drag). The characters controller implements it:
//
//   class CharactersController : public TuxaDruvQubBehaviour, public ITapReceiver {
//     void HandleClick(engine::Vector3 screenPosition) override;
//   };
//
// The input controller finds the receiver as the first component that
// implements this interface on the object "CharactersController" under
// "Controllers", so it needs neither the controller's header nor a
// subscription; anything else placed there (a test double, a tutorial
// stand-in) can take the taps the same way.

#include "engine/core/math.hpp"

class ITapReceiver {
 public:
  virtual ~ITapReceiver() = default;

  // A tap at a screen position (pixels, y up, z 0): where the press began.
  virtual void HandleClick(engine::Vector3 screenPosition) = 0;
};
