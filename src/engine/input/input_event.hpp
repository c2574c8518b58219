#pragma once
// A raw input event in the game's own terms: the SDL event pump, input
// scripts and tests all feed the input layer through this one form, so that
// a scripted press goes down exactly the road of a real one. Positions are
// game screen pixels with y up.

#include "engine/core/math.hpp"

namespace engine {

struct InputEvent {
  enum class Type {
    MouseMove,
    MouseDown,
    MouseUp,
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    KeyDown,
    KeyUp,
    FocusLost,    // minimised, sent to the background, focus lost
    FocusGained,  // restored, back in the foreground, focus gained
    Quit,         // window closed
  };

  Type type = Type::MouseMove;
  Vector2 position;
  int button = 0;  // mouse: 0 left, 1 right, 2 middle
  int finger = 0;  // touch: 0..Input::kMaxTouches-1
  int key = 0;     // SDL key code

  static InputEvent Mouse(Type t, Vector2 p, int button = 0) {
    InputEvent e;
    e.type = t;
    e.position = p;
    e.button = button;
    return e;
  }
  static InputEvent Finger(Type t, int finger, Vector2 p) {
    InputEvent e;
    e.type = t;
    e.position = p;
    e.finger = finger;
    return e;
  }
  static InputEvent Key(Type t, int key) {
    InputEvent e;
    e.type = t;
    e.key = key;
    return e;
  }
  static InputEvent Of(Type t) {
    InputEvent e;
    e.type = t;
    return e;
  }
};

}  // namespace engine
