/*
 * Enters the level-flow classes and two nested enumerations into a type registry under text names.
 * Each Register call gives a class and its base, and the calls chained to it tie a name to a
 * pointer to member. Every name here repeats the member's own spelling by hand, so renaming a
 * member leaves the text behind unless both are changed, and level data already written uses the
 * text. Each enumeration is entered just before the class it is nested in.
 */
#include "levelflow/levelflow_types.hpp"

#include "engine/core/transform.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/core/game_object.hpp"
#include "levelflow/end_level_menu.hpp"
#include "levelflow/end_level_trigger_controller.hpp"
#include "levelflow/level_name_trigger_controller.hpp"
#include "levelflow/level_trigger_controller.hpp"
#include "levelflow/reset_trigger_controller.hpp"
#include "levelflow/tutorial_trigger_controller.hpp"

void RegisterLevelflowTypes(engine::TypeRegistry& registry) {
  engine::RegisterEnum<LevelTriggerController::Indicators>(registry, "LevelTriggerController.Indicators",
                                                           {{"None", 0}, {"Left", 1}, {"Right", 2}});
  engine::Register<LevelTriggerController, TriggerControllerBase>(registry, "LevelTriggerController")
      .Field("SectionId", &LevelTriggerController::SectionId)
      .Field("ShouldMoveCamera", &LevelTriggerController::ShouldMoveCamera)
      .Field("ShouldSetCheckpoint", &LevelTriggerController::ShouldSetCheckpoint)
      .Field("DeactivateOnIndicator", &LevelTriggerController::DeactivateOnIndicator)
      .Field("Indicator", &LevelTriggerController::Indicator)
      .Field("TransitionSpeed", &LevelTriggerController::TransitionSpeed)
      .Field("ShouldMakeTour", &LevelTriggerController::ShouldMakeTour)
      .Field("CameraHeight", &LevelTriggerController::CameraHeight);

  // The numbers repeat the enumerators' values in the header and must change with them. "Level"
  // gives 1, which Execute takes as a reload; a value other than 0 or 1 ends in its default case.
  engine::RegisterEnum<ResetTriggerController::Options>(registry, "ResetTriggerController.Options",
                                                        {{"Checkpoint", 0}, {"Level", 1}});
  engine::Register<ResetTriggerController, TriggerControllerBase>(registry, "ResetTriggerController")
      .Field("ResetTo", &ResetTriggerController::ResetTo)
      .Field("Delay", &ResetTriggerController::Delay);

  // The uiItem and buttonTween references are left out because OnCreated fills them at run time.
  engine::Register<TutorialTriggerController, TriggerControllerBase>(registry, "TutorialTriggerController")
      .Field("Button", &TutorialTriggerController::Button)
      .Field("Panel", &TutorialTriggerController::Panel)
      .Field("DeactivateOnCharacter", &TutorialTriggerController::DeactivateOnCharacter);

  // The base given here is not TriggerControllerBase, unlike the other trigger controllers in this
  // function.
  engine::Register<LevelNameTriggerController, Assets::Scripts::Core::TuxaDruvQubBehaviour>(
      registry, "LevelNameTriggerController")
      .Field("LevelName", &LevelNameTriggerController::LevelName)
      .Field("HitSound", &LevelNameTriggerController::HitSound)
      .Field("NameObject", &LevelNameTriggerController::NameObject)
      .Field("HideDelay", &LevelNameTriggerController::HideDelay)
      .Field("RotateTime", &LevelNameTriggerController::RotateTime)
      .Field("RotateDelay", &LevelNameTriggerController::RotateDelay)
      .Field("RotateAngle", &LevelNameTriggerController::RotateAngle)
      .Field("FallTime", &LevelNameTriggerController::FallTime);

  // The two progress values go in through Member, while every other entry in this function uses
  // Field.
  engine::Register<EndLevelTriggerController, TriggerControllerBase>(registry, "EndLevelTriggerController")
      .Field("ZoomInDuration", &EndLevelTriggerController::ZoomInDuration)
      .Field("BackgroundFadeDuration", &EndLevelTriggerController::BackgroundFadeDuration)
      .Field("ShouldGoBackToMenu", &EndLevelTriggerController::ShouldGoBackToMenu)
      .Member("progress", &EndLevelTriggerController::progress)
      .Member("scoreProgress", &EndLevelTriggerController::scoreProgress);

  // The text "levelName" keeps the member's lower-case first letter, unlike the other Field names.
  engine::Register<EndLevelMenu, engine::Behaviour>(registry, "EndLevelMenu")
      .Field("AnimationPrefab", &EndLevelMenu::AnimationPrefab)
      .Field("levelName", &EndLevelMenu::levelName);
}
