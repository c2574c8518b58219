#pragma once
// Every stand-in starts fresh, with the data directory in a new temporary
// folder and nothing waiting on the main-thread queue.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/main_thread_dispatcher.hpp"
#include "engine/io/data_directory.hpp"
#include "platform/services.hpp"
#include "../support/test_folder.hpp"

class ServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.emplace("platform");
    dir_ = folder_->path();
    engine::io::SetDataDirectory(dir_);
    platform::ResetAllServices();
    engine::MainThreadDispatcher::Instance().Clear();
  }
  void TearDown() override {
    platform::ResetAllServices();
    engine::MainThreadDispatcher::Instance().Clear();
    engine::io::ResetDataDirectory();
    folder_.reset();
  }
  const std::filesystem::path& dir() const { return dir_; }
  const std::thread::id main_thread = std::this_thread::get_id();

 private:
  std::optional<test_support::TestFolder> folder_;
  std::filesystem::path dir_;
};
