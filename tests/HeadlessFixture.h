// A fresh headless engine per test, with the backend at hand for scripted input. Every test
// starts alike whatever ran before it: its own empty data folder (a test never writes a
// player's real save), and a fixed random seed.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "platform/Ads.h"
#include "platform/App.h"
#include "platform/Audio.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Store.h"
#include "platform/backend/headless/HeadlessBackend.h"

namespace crumble::testing {

class HeadlessTest : public ::testing::Test {
protected:
    HeadlessTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crumble-test-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dataFolder = pattern;
        DataFolder::SetPath(dataFolder);
        Random::Seed(1);
        auto backend = std::make_unique<HeadlessBackend>();
        headless = backend.get();
        engine = std::make_unique<Engine>(std::move(backend));
        Log::SetEcho(false);
        Log::Clear();
        // Sound, ads, store and app services are run-wide; each test starts them afresh.
        Audio::Reset();
        Ads::Reset();
        Store::Reset();
        App::Reset();
    }
    ~HeadlessTest() override {
        engine.reset();
        std::error_code ec;
        if (!dataFolder.empty()) std::filesystem::remove_all(dataFolder, ec);
    }

    // Runs whole frames of 1/60 s until `seconds` of simulated time have passed.
    void Run(double seconds) { engine->RunFor(seconds); }

    HeadlessBackend* headless = nullptr;
    std::unique_ptr<Engine> engine;
    std::filesystem::path dataFolder;  // this test's own; subclasses may point elsewhere
};

}  // namespace crumble::testing
