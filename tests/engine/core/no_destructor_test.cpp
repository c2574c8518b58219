// A never-destroyed holder: the object is made once, in place, and its
// destructor does not run when the holder goes away.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/no_destructor.hpp"

namespace {

struct Counted {
  static inline int destroyed = 0;
  explicit Counted(std::string n) : name(std::move(n)) {}
  ~Counted() { ++destroyed; }
  std::string name;
};

class OnlyItsOwn {
 public:
  static int Made() {
    engine::NoDestructor<OnlyItsOwn> held([] { return OnlyItsOwn(7); });
    return held->value;
  }
  int value;

 private:
  explicit OnlyItsOwn(int v) : value(v) {}
};

TEST(NoDestructor, MakesItsObjectInPlaceAndNeverDestroysIt) {
  Counted::destroyed = 0;
  {
    engine::NoDestructor<Counted> held("registry");
    EXPECT_EQ(held->name, "registry");
    (*held).name += " kept";
    EXPECT_EQ(held.get()->name, "registry kept");
  }
  EXPECT_EQ(Counted::destroyed, 0);
  // A type whose constructor is private is made by a function of its own.
  EXPECT_EQ(OnlyItsOwn::Made(), 7);
}

}  // namespace
