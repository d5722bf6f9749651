// A fresh headless engine per test, with the backend at hand for scripted input.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/Ads.h"
#include "platform/App.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/backend/headless/HeadlessBackend.h"

namespace crumble::testing {

class HeadlessTest : public ::testing::Test {
protected:
    HeadlessTest() {
        auto backend = std::make_unique<HeadlessBackend>();
        headless = backend.get();
        engine = std::make_unique<Engine>(std::move(backend));
        Log::SetEcho(false);
        Log::Clear();
        // Sound, ads and app services are run-wide; each test starts them afresh.
        Audio::Reset();
        Ads::Reset();
        App::Reset();
    }
    ~HeadlessTest() override { engine.reset(); }

    // Runs whole frames of 1/60 s until `seconds` of simulated time have passed.
    void Run(double seconds) { engine->RunFor(seconds); }

    HeadlessBackend* headless = nullptr;
    std::unique_ptr<Engine> engine;
};

}  // namespace crumble::testing
