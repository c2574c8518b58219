#pragma once
// Every stand-in starts fresh, with the data directory in a new temporary
// folder and nothing waiting on the main-thread queue.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/main_thread_dispatcher.hpp"
#include "engine/io/data_directory.hpp"
#include "platform/services.hpp"

class ServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tdq-platform-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    engine::io::SetDataDirectory(dir_);
    platform::ResetAllServices();
    engine::MainThreadDispatcher::Instance().Clear();
  }
  void TearDown() override {
    platform::ResetAllServices();
    engine::MainThreadDispatcher::Instance().Clear();
    engine::io::ResetDataDirectory();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::filesystem::path& dir() const { return dir_; }
  const std::thread::id main_thread = std::this_thread::get_id();

 private:
  std::filesystem::path dir_;
};
