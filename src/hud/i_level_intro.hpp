#pragma once
// A part of a level scene that brings the HUD in itself once it is done:
// the level's title intro closes the pause menu into view and slides the
// selector wheel in when its board has gone. The pause menu looks for one
// when the level starts; a level without an intro gets its top bar and
// selector wheel at once, so that it can still be paused and played.

class ILevelIntro {
 public:
  virtual ~ILevelIntro() = default;
};
