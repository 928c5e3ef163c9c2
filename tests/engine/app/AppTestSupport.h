#pragma once

#include "engine/app/AppOptions.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/services/Services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace apptest {

// A clean runtime and input state, and a data directory of the test's own so that no run
// touches the player's files.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Input::Reset();
        directory = std::filesystem::temp_directory_path() /
                    ("gorvane-app-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                     "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        options.services.dataDirectory = directory.string();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Services::Reset();
        engine::Input::Reset();
        std::filesystem::remove_all(directory);
    }

    std::filesystem::path directory;
    engine::AppOptions options;
};

} // namespace apptest
