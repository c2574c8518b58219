// The character selector wheel on the shipped first level: the slots and
// links of every selected form, the animation's steps, locked slots,
// showing and hiding, and the wheel's faults with FatQub and with cut-short
// animations.

#include <gtest/gtest.h>

#include "characters/fat_qub.hpp"
#include "hud_level.hpp"

namespace hud_test {
namespace {

// The fixture reads the wheel only through its visible parts: sprite names, scales and line
// heights. The lists follow the slots from top to bottom, which is Tuxa, Druv, Qub throughout the
// tests.
class SelectorWheelTest : public HudLevelTest {
 protected:
  // At 60 frames a second this is 246 frames or 4.1 s, so a change started just before the wait is
  // at rest when it ends.
  static constexpr int kAnimFrames = 4 * 60 + 6;  // the four steps of 1 s, and a little

  static std::vector<std::string> SlotSprites() {
    std::vector<std::string> names;
    // An empty slot reference gives "none" here, so a missing sprite shows up as a failed
    // comparison. SlotScales follows the same references without that check and needs all of them
    // set.
    for (const auto& s : Wheel().buttonSprites) names.push_back(s ? s->CurrentSpriteName() : "none");
    return names;
  }
  static std::vector<float> SlotScales() {
    std::vector<float> scales;
    for (const auto& s : Wheel().buttonSprites) scales.push_back(s->scale().x);
    return scales;
  }
  // Heights of upperLine, upperCenterLine, lowerLine, lowerCenterLine.
  static std::vector<float> LineHeights() {
    MandalaController& w = Wheel();
    return {w.upperLine->dimensions().y, w.upperCenterLine->dimensions().y, w.lowerLine->dimensions().y,
            w.lowerCenterLine->dimensions().y};
  }
  // Switches the characters' objects as the pair actions leave them.
  static void Form(std::initializer_list<const char*> active, std::initializer_list<const char*> inactive) {
    // The inactive names go first, so a pair and its members are never switched on together by
    // this call, and a name in both lists would end active.
    for (const char* name : inactive) Char(name).SetIsActive(false);
    for (const char* name : active) Char(name).SetIsActive(true);
  }
  static int Bursts(const std::string& name) {
    int n = 0;
    // rfind with position 0 matches only at the start of the name. A full pair name still counts
    // when something is appended to it, and the bare "ParticulaBotao" counts the bursts of every
    // pair.
    engine::Runtime::Instance().activeScene().ForEachObject(
        [&](engine::GameObject& g) { n += g.name().rfind(name, 0) == 0 ? 1 : 0; }, false);
    return n;
  }
  // Runs out whatever the start of play sets in motion, so that the frame counts in the tests
  // begin from a wheel at rest.
  void Settle() {
    StartPlaying();
    Frames(kAnimFrames);
  }
};

TEST_F(SelectorWheelTest, EachSelectedFormHighlightsItsSlotsAndLinksItsMembers) {
  struct Case {
    const char* what;
    std::initializer_list<const char*> active, inactive;
    const char* selected;
    // Null means that FatQub holds no one; the two FatQub cases differ only in this and in whether
    // Druv's object is switched off.
    const char* swallowed;
    std::vector<std::string> slots;
    std::vector<float> lines;  // upper, upperCenter, lower, lowerCenter
  };
  // A sprite ending in "Masc" is the highlighted one. The upper pair of lines belongs to Tuxa's
  // side and the lower pair to Qub's: TuxaDruv draws {100, 100, 0, 0}, while TuxaQub skips the
  // middle slot and draws only the outer lines, {100, 0, 100, 0}.
  const Case cases[] = {
      {"Tuxa", {}, {}, "Tuxa", nullptr, {"TuxaBotaoMasc", "DruvBotao", "QubBotao"}, {0, 0, 0, 0}},
      {"Qub", {}, {}, "Qub", nullptr, {"TuxaBotao", "DruvBotao", "QubBotaoMasc"}, {0, 0, 0, 0}},
      {"TuxaDruv", {"TuxaDruv"}, {"Tuxa", "Druv"}, "TuxaDruv", nullptr,
       {"TuxaBotaoMasc", "DruvBotaoMasc", "QubBotao"}, {100, 100, 0, 0}},
      {"TuxaQub: the upper and lower slots, no centre links", {"TuxaQub"}, {"Tuxa", "Qub"}, "TuxaQub", nullptr,
       {"TuxaBotaoMasc", "DruvBotao", "QubBotaoMasc"}, {100, 0, 100, 0}},
      {"DruvQub", {"DruvQub"}, {"Druv", "Qub"}, "DruvQub", nullptr, {"TuxaBotao", "DruvBotaoMasc", "QubBotaoMasc"},
       {0, 0, 100, 100}},
      {"TuxaDruvQub: all slots, all four links", {"TuxaDruvQub"}, {"Tuxa", "Druv", "Qub"}, "TuxaDruvQub", nullptr,
       {"TuxaBotaoMasc", "DruvBotaoMasc", "QubBotaoMasc"}, {100, 100, 100, 100}},
      {"FatQub holding Druv: Druv and Qub, linked", {"FatQub"}, {"Druv", "Qub"}, "FatQub", "Druv",
       {"TuxaBotao", "DruvBotaoMasc", "QubBotaoMasc"}, {0, 0, 100, 100}},
      {"FatQub holding no one: Qub alone", {"FatQub"}, {"Qub"}, "FatQub", nullptr,
       {"TuxaBotao", "DruvBotao", "QubBotaoMasc"}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture is rebuilt by hand because gtest sets it up once per test, not once per case.
    // Without this the switched-off characters of one form would carry over into the next; gtest's
    // own TearDown then matches the last SetUp.
    TearDown();
    SetUp();
    Settle();
    Form(c.active, c.inactive);
    // The held character is set before the selection, since the slots to highlight depend on it.
    // The cast to a reference throws if the object is not a FatQub, so a wrong level fails here.
    if (c.swallowed) dynamic_cast<FatQub&>(Char("FatQub")).SetSwallowedChar(&Char(c.swallowed));
    Characters().SetSelectedCharacter(&Char(c.selected));
    Frames(kAnimFrames);
    EXPECT_EQ(SlotSprites(), c.slots);
    EXPECT_EQ(LineHeights(), c.lines);
    EXPECT_EQ(SlotScales(), (std::vector<float>{1, 1, 1}));
  }
}

// Follows one change along its timeline: links retract in the first second, slots shrink in the
// second, are repainted at 2 s, grow until 3 s, and links grow out until 4 s. The frame waits add
// up, 90 + 24 + 12 + 84 + 40 = 250, and each comment gives the time since the selection.
TEST_F(SelectorWheelTest, AChangeRetractsShrinksRepaintsGrowsAndLinksOneSecondEach) {
  Settle();
  Form({"TuxaDruv"}, {"Tuxa", "Druv"});
  Characters().SetSelectedCharacter(&Char("TuxaDruv"));
  Frames(90);  // 1.5 s: the changing slots are shrinking, the others rest
  const std::vector<float> mid = SlotScales();
  // Tuxa's slot shrinks too, although it is highlighted both for Tuxa alone and for TuxaDruv.
  EXPECT_LT(mid[0], 1);
  EXPECT_GT(mid[0], MandalaController::kShrunkScale);
  EXPECT_LT(mid[1], 1);
  EXPECT_FLOAT_EQ(mid[2], 1) << "Qub's slot does not change";
  Frames(24);  // 1.9 s
  EXPECT_EQ(SlotSprites()[1], "DruvBotao");
  Frames(12);  // 2.1 s: repainted
  EXPECT_EQ(SlotSprites()[1], "DruvBotaoMasc");
  Frames(84);  // 3.5 s: the links are growing out
  EXPECT_GT(LineHeights()[0], 0);
  EXPECT_LT(LineHeights()[0], 100);
  Frames(40);  // 4.2 s
  EXPECT_EQ(LineHeights(), (std::vector<float>{100, 100, 0, 0}));
}

TEST_F(SelectorWheelTest, ALockedSlotShowsEmptyAndSelectsNothingUntilItsCharacterIsFreed) {
  Settle();
  // The command sits on an object of its own and is attached after the wheel has settled, so its
  // count covers only what this test does.
  CountingCommand& command = engine::CreateGameObject("Command").get()->AddComponent<CountingCommand>();
  Wheel().TargetCommand = engine::RefTo(command.transform());
  Char("Druv").SetIsLocked(true);
  Frames(66);
  EXPECT_EQ(SlotSprites()[1], MandalaController::kLockedSprite) << "empty after AnimDuration";
  Click(std::string(kWheelPath) + "/BotoesPersonagens/BotaoMeio");
  EXPECT_EQ(Characters().SelectedCharacter(), &Char("Tuxa")) << "a locked slot selects nothing";
  Click(std::string(kWheelPath) + "/BotoesPersonagens/BotaoCima");
  // Exactly one drive since the command was attached also means that the click on the locked slot
  // did not reach it.
  EXPECT_EQ(command.count, 1) << "the upper slot drives its command first";

  Char("Druv").SetIsLocked(false);
  // No frame runs between the unlock and these two checks, so the scale and the sprite must change
  // inside SetIsLocked itself.
  EXPECT_FLOAT_EQ(SlotScales()[1], 0) << "the freed slot vanishes at once";
  EXPECT_EQ(SlotSprites()[1], "DruvBotao") << "is repainted";
  Frames(2);
  EXPECT_EQ(Bursts("ParticulaBotaoDruvDruv"), 1) << "bursts";
  Frames(62);
  EXPECT_FLOAT_EQ(SlotScales()[1], 1) << "and grows back";
  Click(std::string(kWheelPath) + "/BotoesPersonagens/BotaoMeio");
  EXPECT_EQ(Characters().SelectedCharacter(), &Char("Druv"));
}

TEST_F(SelectorWheelTest, WhileFatQubHoldsSomeoneTheOthersStaySelectable) {
  Settle();
  Form({"FatQub"}, {"Druv", "Qub"});
  // Druv's and Qub's own objects are off now; FatQub stands for both, which is why a click on
  // Druv's slot further down has to select FatQub.
  dynamic_cast<FatQub&>(Char("FatQub")).SetSwallowedChar(&Char("Druv"));
  Characters().SetSelectedCharacter(&Char("FatQub"));
  Frames(kAnimFrames);
  Characters().SetSelectedCharacter(&Char("Tuxa"));
  Frames(kAnimFrames);
  EXPECT_EQ(SlotSprites(), (std::vector<std::string>{"TuxaBotaoMasc", "DruvBotao", "QubBotao"}))
      << "Druv and Qub are reached through FatQub";
  Click(std::string(kWheelPath) + "/BotoesPersonagens/BotaoMeio");
  EXPECT_EQ(Characters().SelectedCharacter(), &Char("FatQub"));
}

TEST_F(SelectorWheelTest, AnAnimationCutShortLeavesNoShrunkSlotAndNoHalfDrawnLink) {
  Settle();
  MandalaController& w = Wheel();
  // SwapButtons is called directly, without the character selection, so that the cuts fall at
  // chosen frames. The three flags are the highlights of Tuxa, Druv and Qub.
  const MandalaController::Colors colors = w.mandalaColors;
  // Druv's highlight is cut while Tuxa's slot shrinks.
  w.SwapButtons(colors, {false, true, false}, 0, false);
  Frames(90);
  // The cut comes 1.5 s in, in the middle of shrinking. The new change highlights neither of the
  // slots involved before, so their scales return to 1 only if the cut itself takes care of them.
  w.SwapButtons(colors, {false, false, true}, 0, false);
  Frames(kAnimFrames);
  EXPECT_EQ(SlotScales(), (std::vector<float>{1, 1, 1}));
  // The links of a pair are cut while they retract.
  w.SwapButtons(colors, {true, true, false}, 0, false);
  Frames(kAnimFrames);
  w.SwapButtons(colors, {false, false, true}, 0, false);
  // Half a second is inside the first step, so the pair's links are partly retracted when the next
  // change arrives.
  Frames(30);
  w.SwapButtons(colors, {false, true, false}, 0, false);
  Frames(kAnimFrames);
  EXPECT_EQ(LineHeights(), (std::vector<float>{0, 0, 0, 0}));
  EXPECT_EQ(SlotSprites(), (std::vector<std::string>{"TuxaBotao", "DruvBotaoMasc", "QubBotao"}))
      << "the last change is the one painted";
}

TEST_F(SelectorWheelTest, WithoutBurstTemplatesTheWheelStillChanges) {
  Settle();
  // Emptying the list must cost only the bursts: the repaint and the highlight still have to
  // arrive.
  Wheel().particles.clear();
  Characters().SetSelectedCharacter(&Char("Qub"));
  Frames(kAnimFrames);
  EXPECT_EQ(SlotSprites(), (std::vector<std::string>{"TuxaBotao", "DruvBotao", "QubBotaoMasc"}));
  EXPECT_EQ(Bursts("ParticulaBotao"), 0);
}

TEST_F(SelectorWheelTest, ShowingAndHidingInterruptEachOtherAndTheLastCallWins) {
  Settle();
  Wheel().HideMandala(1);
  Frames(30);
  Wheel().ShowMandala(1);
  Frames(30);
  Wheel().HideMandala(1);
  // The earlier calls were cut after half a second each; this one gets 1.1 s and must end exactly
  // at the hidden place, though it starts from somewhere on the way.
  Frames(66);
  EXPECT_EQ(Wheel().transform().localPosition(), Vector3(-180, 180, 20));
}

TEST(SelectorWheelBursts, TemplatesAreReadByTheirPairName) {
  // A bare scene is enough, since Load looks at an object's name; the HUD level is not needed,
  // hence TEST without the fixture.
  engine::Scene scene("bursts", -1);
  struct Case {
    const char* name;
    bool matches;
    Weights from, to;
  };
  // The pair name may stand inside a longer object name, with text before and after it. FatQub is
  // not accepted as a member of a pair, and a single name is not a pair.
  const Case cases[] = {
      {"ParticulaBotaoTuxaDruv", true, Weights::Tuxa, Weights::Druv},
      {"HUD ParticulaBotaoQubQub (1)", true, Weights::Qub, Weights::Qub},
      {"ParticulaBotaoFatQubDruv", false, {}, {}},
      {"ParticulaBotaoTuxa", false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto record = MandalaController::ButtonParticle::Load(scene.CreateObject(c.name));
    ASSERT_EQ(record.has_value(), c.matches);
    // A name that is rightly refused has no record to read, so its from and to are left at their
    // defaults and never compared.
    if (!record) continue;
    EXPECT_EQ(record->from, c.from);
    EXPECT_EQ(record->to, c.to);
  }
}

}  // namespace
}  // namespace hud_test
