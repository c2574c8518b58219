// The world buttons: locks from the save document, a pick that zooms the
// menu camera into the level selection and drops the world's cards, a swap
// between worlds, clicks while a grid moves or the camera zooms, a locked
// world's unlock, and set-ups that never pile up click routes.

#include "selector_scene.hpp"

namespace selector_test {
namespace {

const char* const kLab = "SeletorMundos/world:1";
const char* const kAirport = "SeletorMundos/world:3";

engine::Color SpriteColor(const std::string& path) { return SelectorTest::Get<engine::Sprite>(path).color(); }
// Reads the local y, the value the tests compare with kGridAwayY and kGridShownY to tell whether a
// world's cards are out of sight or in place.
float GridY(int world) {
  return SelectorTest::Object("LevelCards/world:" + std::to_string(world)).transform().localPosition().y;
}

TEST_F(SelectorTest, LocksFollowTheSaveDocument) {
  LoadSelector();
  // The tint is read from the lock itself rather than written as a constant. The later check that
  // it differs from white matters: with a white lock, an untinted button would pass the comparison
  // too.
  const engine::Color lockerColor = SpriteColor(std::string(kAirport) + "/Moveable/Locker");
  EXPECT_FALSE(Shown(std::string(kLab) + "/Moveable/Locker"));
  EXPECT_TRUE(Shown(std::string(kAirport) + "/Moveable/Locker"));
  EXPECT_TRUE(Shown(std::string(kAirport) + "/Moveable/Locker/Bottom")) << "the price tag, with the economy on";
  EXPECT_EQ(SpriteColor(std::string(kLab) + "/Moveable"), engine::Color::white());
  EXPECT_EQ(SpriteColor(std::string(kAirport) + "/Moveable"), lockerColor) << "a locked world is tinted like its lock";
  EXPECT_NE(lockerColor, engine::Color::white());
  // True means locked. Comparing the whole map also shows that it holds entries for worlds 1 and 3
  // and for no other world.
  EXPECT_EQ(Selection().worldLocks, (std::map<int, bool>{{1, false}, {3, true}}));
  // The fallback of -1 tells a stored 0 from a key that was not written at all.
  EXPECT_EQ(Prefs().GetInt("World", -1), 0);
}

TEST_F(SelectorTest, WithTheEconomyOffALockedWorldHasNoPriceTagAndNoUnlock) {
  // Switched off before the load, so the buttons are set up with the economy already off. The lock
  // stays, because it follows the save; its Bottom child and the unlock window go.
  GameContext::SugarMeterEnabled = false;
  LoadSelector();
  EXPECT_TRUE(Shown(std::string(kAirport) + "/Moveable/Locker"));
  EXPECT_FALSE(Shown(std::string(kAirport) + "/Moveable/Locker/Bottom"));
  Click(kAirport);
  EXPECT_FALSE(Unlock().IsShown());
}

TEST_F(SelectorTest, APickedWorldZoomsIntoTheLevelSelectionAndDropsItsCards) {
  LoadSelector();
  // A click is ignored while the menu camera zooms, so Enter has to leave the zoom finished for
  // the next click to count.
  Enter(States::WorldSelection);
  Click(kLab);
  EXPECT_EQ(Menu().CurrentState(), States::LevelSelection);
  EXPECT_EQ(Selection().SelectedWorld(), 1);
  EXPECT_EQ(Prefs().GetInt("World", 0), 1);
  EXPECT_TRUE(Shown("LevelCards/world:1"));
  EXPECT_TRUE(Shown(std::string(kLab) + "/Luz"));
  EXPECT_TRUE(Shown("SeletorMundos/FundoBotoes"));
  // Stops just short of the half-second wait, when the cards are shown but have not moved. The
  // next run brings the total to 1.65 seconds, past both the wait and the drop.
  RunFor(0.45);
  EXPECT_FLOAT_EQ(GridY(1), WorldSelection::kGridAwayY) << "the cards wait half a second";
  RunFor(1.2);
  EXPECT_FLOAT_EQ(GridY(1), WorldSelection::kGridShownY);
  // The fade of the button background ends at the selection's own alpha field, not at a fixed
  // value.
  EXPECT_FLOAT_EQ(Get<engine::Sprite>("SeletorMundos/FundoBotoes").alpha(), Selection().alpha);
  EXPECT_TRUE(Get<TransformPulser>(std::string(kLab) + "/Moveable").IsActive);

  // The world already picked: nothing more.
  Click(kLab);
  // Still world 1 with nothing animating: a second click on the picked world neither clears the
  // pick nor starts the cards moving again.
  EXPECT_EQ(Selection().SelectedWorld(), 1);
  EXPECT_FALSE(Selection().isAnimating());

  // Back to the world selection: the cards go away.
  Back();
  // Gives the cards time to leave before they are expected hidden; they are switched off, not just
  // moved away.
  RunFor(1.5);
  EXPECT_EQ(Menu().CurrentState(), States::WorldSelection);
  // Zero stands for no world picked.
  EXPECT_EQ(Selection().SelectedWorld(), 0);
  EXPECT_FALSE(Shown("LevelCards/world:1"));
  EXPECT_FALSE(Shown("SeletorMundos/FundoBotoes"));
  EXPECT_FALSE(Get<TransformPulser>(std::string(kLab) + "/Moveable").IsActive);
}

TEST_F(SelectorTest, PickingAnotherWorldSwapsTheGridsAndAClickWhileOneMovesIsIgnored) {
  // With aeroFase01 open, world 3 is not locked. Otherwise the click on the airport would offer
  // its unlock instead of swapping the grids.
  Levels({{"aeroFase01", true, 0, 0}, {"labFase01", true, 0, 0}});
  LoadSelector();
  Enter(States::WorldSelection);
  Click(kLab);
  // The cards start after 0.5 seconds, so at 0.8 they are on the way down. The further second
  // below takes the total to 1.8, when the drop has ended and the same click is accepted.
  RunFor(0.8);
  Click(kAirport);
  EXPECT_EQ(Selection().SelectedWorld(), 1) << "the lab's cards are still dropping";
  RunFor(1);
  Click(kAirport);
  EXPECT_EQ(Selection().SelectedWorld(), 3);
  // Covers the whole swap: the lab's grid goes back to its away height and is hidden, and the
  // airport's grid arrives.
  RunFor(1.6);
  EXPECT_FALSE(Shown("LevelCards/world:1"));
  EXPECT_FLOAT_EQ(GridY(1), WorldSelection::kGridAwayY);
  EXPECT_FLOAT_EQ(GridY(3), WorldSelection::kGridShownY);
  EXPECT_FALSE(Shown(std::string(kLab) + "/Luz"));
  EXPECT_TRUE(Shown(std::string(kAirport) + "/Luz"));
}

TEST_F(SelectorTest, AClickWhileTheCameraZoomsPicksNoWorld) {
  LoadSelector();
  // SetState and a single step, instead of Enter, leave the camera in the middle of its zoom. The
  // assertion on isZooming makes sure that the click below really falls inside it.
  Menu().SetState(States::WorldSelection);
  Step();
  ASSERT_TRUE(Menu().isZooming);
  Click(kLab);
  EXPECT_EQ(Menu().CurrentState(), States::WorldSelection);
  EXPECT_EQ(Selection().SelectedWorld(), 0);
  EXPECT_FALSE(Shown("LevelCards/world:1"));

  RunFor(1.5);
  // The same click works once the zoom has run out, so it was the zoom that blocked the first one.
  Click(kLab);
  EXPECT_EQ(Menu().CurrentState(), States::LevelSelection);
  EXPECT_EQ(Selection().SelectedWorld(), 1);
}

TEST_F(SelectorTest, ALockedWorldOffersItsOwnUnlockAndTheUnlockOpensItsFirstLevel) {
  // The airport costs 1500, so 1600 pays for it and leaves the 100 checked below.
  SetSugar(1600);
  LoadSelector();
  Enter(States::WorldSelection);
  Click(kAirport);
  // A locked world is not picked: SelectedWorld stays 0, and WorldToUnlock remembers which world
  // the window is about to open.
  EXPECT_EQ(Selection().SelectedWorld(), 0);
  EXPECT_EQ(Selection().WorldToUnlock, 3);
  ASSERT_TRUE(Unlock().IsShown());
  EXPECT_TRUE(Shown(std::string(kUnlock) + "/Aeroporto"));
  Step();
  Click(std::string(kUnlock) + "/Aeroporto/BotaoDesbloquear");
  EXPECT_EQ(Save().Data.Sugar, 100);
  EXPECT_TRUE(Save().IsOpen("aeroFase01"));
  // The lock goes without a reload of the scene, both on the button and in the worldLocks map.
  EXPECT_FALSE(Shown(std::string(kAirport) + "/Moveable/Locker"));
  EXPECT_EQ(Selection().worldLocks[3], false);
}

TEST_F(SelectorTest, SettingUpAgainLeavesOneClickRoutePerButtonAndCard) {
  LoadSelector();
  // Together with the load, this makes three set-ups. A set-up that added its route without
  // dropping the earlier one would leave three on each button and card, and one click would then
  // act three times.
  Selection().Setup();
  Save().LoadPlayerData("", false);  // a player's document loaded: set up again
  for (const char* path : {kLab, kAirport, "LevelCards/world:1/2:labFase01", "LevelCards/world:1/3:labFase02",
                           "LevelCards/world:3/5:aeroFase01"})
    EXPECT_EQ(Get<engine::ui::UIItem>(path).OnClick.size(), 1u) << path;
}

// The player's finger, through the menu camera: a quick tap on a world
// button picks it once the tap has been replayed.
TEST_F(SelectorTest, ATapOnAWorldButtonPicksIt) {
  LoadSelector();
  Enter(States::WorldSelection);
  // One screen point serves for both press and release, so the finger does not move and the touch
  // counts as a tap, not a drag. The step between them gives the press a frame of its own.
  const engine::Vector2 at = ScreenOf(kLab);
  Down(at);
  Step();
  Up(at);
  // Time for the tap to be replayed as a click; the pick does not have to happen on release.
  RunFor(0.5);
  EXPECT_EQ(Selection().SelectedWorld(), 1);
  EXPECT_EQ(Menu().CurrentState(), States::LevelSelection);
}

// The shipped selector: its world buttons, meter and windows reach each
// other through the names the scene gives them.
TEST_F(SelectorTest, TheShippedSelectorsWorldsMeterAndWindowsAreWired) {
  // Far below the airport's price, so the unlock window opens but its button ends in the offer of
  // more sugar.
  SetSugar(100);
  // Loads the shipped scene by name. Its object paths differ from those of the other tests: the
  // worlds sit under Mundos, and the meter has another name.
  LoadSelector(true, "SeletorFasesMundial");
  const std::string meter = "CameraBotoes/UpperRight/MedidorAcucar";
  EXPECT_EQ(Get<engine::TextMesh>(meter + "/Painel/Quantidade").shownText(), Grams(100));
  Enter(States::WorldSelection);
  Click("Mundos/SeletorMundos/world:3");
  ASSERT_TRUE(Unlock().IsShown()) << "a locked world offers its unlock";
  EXPECT_TRUE(Shown(std::string(kUnlock) + "/Aeroporto"));
  EXPECT_EQ(Menu().TopReturnActionName(), "PopUpUnlock");
  Step();
  Click(std::string(kUnlock) + "/Aeroporto/BotaoDesbloquear");
  EXPECT_EQ(Save().Data.Sugar, 100) << "too little sugar spends nothing";
  ASSERT_TRUE(MoreSugar().IsShown()) << "and offers more";
  Step();
  // Back acts on the open window first: it closes the offer, and the menu stays in the world
  // selection.
  Back();
  Step();
  EXPECT_FALSE(MoreSugar().IsShown()) << "the back key closes the window";
  EXPECT_EQ(Menu().CurrentState(), States::WorldSelection);
}

}  // namespace
}  // namespace selector_test
