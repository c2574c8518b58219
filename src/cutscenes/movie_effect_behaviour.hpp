#pragma once
// MovieEffectBehaviour: the base of the small scripted effects that play
// inside a scene of a cut-scene strip (an apple that falls, a trap that
// drops). The strip calls Play when the scene's moment comes and Reset when
// it has run back to its start, so that the movie can be played again.

#include "game/core/tuxa_druv_qub_behaviour.hpp"

class MovieEffectBehaviour : public Assets::Scripts::Core::TuxaDruvQubBehaviour {
 public:
  virtual void Play() {}
  virtual void Reset() {}
};
