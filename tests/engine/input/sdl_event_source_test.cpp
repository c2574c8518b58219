/*
 * Feeds hand-made SDL events to an SdlEventSource and checks the InputEvent it gives back, or that
 * it gives none for an event the game should not see. Positions come out in screen coordinates
 * with y upwards, using the sizes set on Input: a 960 by 540 window on a 1920 by 1080 screen
 * doubles every distance. The source remembers which fingers are down, so the order of finger
 * events matters; the fixture gives each test a new one.
 */
#include "engine/input/sdl_event_source.hpp"

#include <gtest/gtest.h>

#include "engine/core/runtime.hpp"
#include "engine/input/input.hpp"

using namespace engine;
using T = InputEvent::Type;

namespace {

class SdlEventSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Reset();
    Input::Get().SetScreenSize(1920, 1080);
    Input::Get().SetWindowSize(960, 540);  // no SDL window: the input layer's size is used
  }
  void TearDown() override { Runtime::Reset(); }
  std::optional<InputEvent> Translate(const SDL_Event& e) { return source.Translate(e, Input::Get()); }
  SdlEventSource source;
};

// Zeroes the whole event first, so fields that a test does not set have a known value. The last
// parameter tells which mouse sent it; SDL_TOUCH_MOUSEID marks one that SDL made from a touch.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}
// SDL gives finger positions as fractions of the window, from 0 to 1, not in pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

TEST_F(SdlEventSourceTest, MouseButtonsAreMappedOntoTheScreenAndTouchMiceDropped) {
  auto down = Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 480, 0));
  ASSERT_TRUE(down);
  EXPECT_EQ(down->type, T::MouseDown);
  EXPECT_EQ(down->button, 0);
  // 480 * 2 = 960, and the window's top row is the top of the screen, 1080.
  EXPECT_EQ(down->position, Vector2(960, 1080));
  auto right = Translate(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0, 540));
  ASSERT_TRUE(right);
  EXPECT_EQ(right->type, T::MouseUp);
  // The numbering differs from SDL's: left is 0 and right is 1 here, while SDL has 1 and 3.
  EXPECT_EQ(right->button, 1);
  EXPECT_EQ(right->position, Vector2(0, 0));
  // A side button has no counterpart and is dropped.
  EXPECT_FALSE(Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 1)));
  // SDL's mouse made from a finger: the finger itself comes as a touch.
  EXPECT_FALSE(Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID)));
}

TEST_F(SdlEventSourceTest, FingersGetSmallIdsTheLowestFreeFirst) {
  // SDL's finger ids can be any large number, so each finger gets the lowest small id not in use
  // when it lands.
  auto a = Translate(Finger(SDL_FINGERDOWN, 123456789, 0.5f, 0.5f));
  auto b = Translate(Finger(SDL_FINGERDOWN, 42, 0.0f, 1.0f));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->finger, 0);
  EXPECT_EQ(b->finger, 1);
  EXPECT_EQ(a->position, Vector2(960, 540));
  EXPECT_EQ(b->position, Vector2(0, 0));
  auto up = Translate(Finger(SDL_FINGERUP, 123456789, 0.5f, 0.5f));
  ASSERT_TRUE(up);
  EXPECT_EQ(up->type, T::TouchUp);
  // The lift still carries the finger's id and only then frees it. The next finger takes 0, as
  // finger 42 still holds 1.
  EXPECT_EQ(up->finger, 0);
  auto c = Translate(Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f));
  EXPECT_EQ(c->finger, 0);  // free again
  // An unknown finger is ignored; giving it an id here would produce a move without a press.
  EXPECT_FALSE(Translate(Finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f)));  // never went down
}

TEST_F(SdlEventSourceTest, WindowAndApplicationEventsPauseResumeAndQuit) {
  struct Case {
    SDL_Event event;
    // Empty when the event must be dropped.
    std::optional<T> type;
  } cases[] = {
      {Window(SDL_WINDOWEVENT_CLOSE), T::Quit},
      {Window(SDL_WINDOWEVENT_MINIMIZED), T::FocusLost},
      {Window(SDL_WINDOWEVENT_FOCUS_LOST), T::FocusLost},
      {Window(SDL_WINDOWEVENT_RESTORED), T::FocusGained},
      {Window(SDL_WINDOWEVENT_FOCUS_GAINED), T::FocusGained},
      {Window(SDL_WINDOWEVENT_MOVED), std::nullopt},
  };
  for (auto& c : cases) {
    auto e = Translate(c.event);
    // Presence is compared first, so the type is read only when there is an event.
    ASSERT_EQ(e.has_value(), c.type.has_value());
    if (e) {
      EXPECT_EQ(e->type, *c.type);
    }
  }
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(Translate(quit)->type, T::Quit);
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  // A mobile app sent to the background pauses the same way as a window that loses focus.
  EXPECT_EQ(Translate(background)->type, T::FocusLost);
}

TEST_F(SdlEventSourceTest, KeysWithoutAutoRepeat) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_AC_BACK;
  auto e = Translate(key);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->type, T::KeyDown);
  EXPECT_TRUE(Input::IsBackKey(e->key));
  // SDL marks the repeats of a held key with a nonzero value; they are dropped so that one press
  // gives one down.
  key.key.repeat = 1;
  EXPECT_FALSE(Translate(key));
}

}  // namespace
