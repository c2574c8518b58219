// The executable started from a folder that is not the source tree: every
// service that reads assets finds them through --assets.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>

#include "app_fixture.hpp"
#include "game/managers/save_manager.hpp"
#include "game/model/candy_info.hpp"

namespace {

using app_test::AppElsewhere;

TEST_F(AppElsewhere, AScoreReportsItsAchievementFromAnyWorkingFolder) {
  // A player who signed in before: the silent sign-in at start succeeds.
  std::filesystem::create_directories(root_ / "data");
  { std::ofstream(root_ / "data" / platform::GameServicesPlatform::kStateFileName) << R"({"signed_in":true})"; }
  app::Options options;
  options.scene = "labFase01";
  Start(options);
  auto& services = platform::GameServicesPlatform::Instance();
  for (int i = 0; i < 10 && !services.IsAuthenticated(); ++i) {
    services.WaitIdle();
    app_->Step();
  }
  ASSERT_TRUE(services.IsAuthenticated());

  const std::vector<Assets::Scripts::Model::CandyInfo> candies = {{0, 300}};
  Assets::Scripts::Managers::Managers::Get<Assets::Scripts::Managers::SaveManager>().SetScore("labFase01", candies);
  std::optional<platform::Achievement> tier = services.GetAchievement("achievement_candy_tier_1");
  ASSERT_TRUE(tier) << "the achievement list was not found";
  EXPECT_EQ(tier->current_steps, 30);
}

}  // namespace
