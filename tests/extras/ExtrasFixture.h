// A headless engine with its own data folder, a fixed wall clock, the progress store and configuration.
#pragma once

#include <chrono>

#include "audio/AudioComponents.h"
#include "config/Configure.h"
#include "goals/GoalsComponents.h"
#include "level/LevelLoader.h"
#include "menus/ExtrasComponents.h"
#include "platform/SettingsStore.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "progress/ProgressComponents.h"
#include "progress/ProgressFixture.h"
#include "screens/ScreenComponents.h"

namespace crumble::testing {

// Puts every test on the same footing: the constructor empties the settings, pins the clock and
// creates Configure and LevelLoader before it starts the store, and the destructor empties the
// settings again so the next test inherits none.
class ExtrasTest : public ProgressTest {
protected:
    ExtrasTest() {
        // The constructor runs for each test but registration is wanted once per process, so the
        // flag is static and outlives the fixture.
        static bool registered = false;
        if (!registered) {
            RegisterConfigComponents();
            RegisterLevelComponents();
            RegisterAudioComponents();
            RegisterScreenComponents();
            RegisterProgressComponents();
            RegisterGoalsComponents();
            RegisterExtrasComponents();
            registered = true;
        }
        SettingsStore::DeleteAll();
        // 2024-05-01 12:00:00 UTC, moved by the tests.
        now = DateText::Instant(std::chrono::seconds(1714564800));
        // The clock reads now at each call, so a test moves time just by adding to now. Run leaves
        // now alone.
        DateText::SetClock([this] { return now; });
        GameObject::Create("Configure")->AddComponent<Configure>();
        GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        data = StartStore();
        Canvas();
    }
    ~ExtrasTest() override { SettingsStore::DeleteAll(); }

    // The screen canvas popups open on.
    GameObject* Canvas() {
        // An existing canvas is reused, so popups opened one after another share one parent.
        if (GameObject* c = GameObject::Find("Canvas")) return c;
        GameObject* c = GameObject::Create("Canvas");
        c->AddComponent<crumble::Canvas>();
        return c;
    }
    GameObject* Open(const std::string& path) { return Templates::Instantiate(path, &Canvas()->transform()); }
    // A missing object or label gives a text naming the path, so a failed comparison prints what
    // was not found.
    static std::string TextOf(GameObject* root, const char* path) {
        Transform* t = root->transform().Find(path);
        auto* text = t ? t->gameObject().GetComponent<Text>() : nullptr;
        return text ? text->text : "<no text at " + std::string(path) + ">";
    }
    // An inactive parent hides its children too, and a path that finds nothing counts as not
    // shown.
    static bool Shown(GameObject* root, const char* path) {
        Transform* t = root->transform().Find(path);
        return t && t->gameObject().activeInHierarchy();
    }

    DateText::Instant now;
    GameData* data = nullptr;
};

}  // namespace crumble::testing
