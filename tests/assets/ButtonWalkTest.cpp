// Every button of every template, pressed as a player would in the scene it belongs to, does
// something the player can see or feel: an action that only logs, or does nothing, fails here.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/GoogleAdsController.h"
#include "app/GameComponents.h"
#include "config/Configure.h"
#include "core/Board.h"
#include "level/LevelLoader.h"
#include "menus/MapScene.h"
#include "platform/Ads.h"
#include "platform/App.h"
#include "platform/Audio.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"
#include "platform/Store.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "progress/DateText.h"
#include "progress/GameData.h"
#include "screens/AnimatedButton.h"
#include "screens/Popup.h"

namespace crumble::testing {
namespace {

namespace fs = std::filesystem;

// Actions a template may name that do nothing a player notices, for developers only. Each entry
// needs a reason; a player-facing action never belongs here.
const std::set<std::string> kDebugActions = {};

// Popups the code opens (no template names them); the scene they open over.
const std::map<std::string, std::string> kCodeOpenedPopups = {
    {"Popups/RewardCoinsVideoPopup", "Map"},  // a video's reward, on either screen
    {"Popups/TestPurchasePopup", "Map"},      // the sandbox store's question
};

constexpr int kLevel = 30;  // every booster unlocked, no tutorial step in the way
constexpr int kLives = 3;   // of 5: the lives popup sells a refill

nlohmann::json Read(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

// Catalogue path -> parsed template, for every template and scene under assets/.
std::map<std::string, nlohmann::json> AllTemplates() {
    std::map<std::string, nlohmann::json> all;
    const fs::path root = CRUMBLE_ASSETS_DIR;
    for (const char* folder : {"Effects", "Popups", "Prefabs", "StripeAnim", "Scenes"})
        for (auto& entry : fs::recursive_directory_iterator(root / folder))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                all[fs::relative(entry.path(), root).replace_extension().generic_string()] = Read(entry.path());
    return all;
}

// Every string in a template that names another template (a child's "template", a popup opener's prefab).
void Names(const nlohmann::json& j, const std::map<std::string, nlohmann::json>& all, std::set<std::string>& out) {
    if (j.is_object() || j.is_array()) {
        for (auto& v : j) Names(v, all, out);
    } else if (j.is_string() && all.count(j.get<std::string>())) {
        out.insert(j.get<std::string>());
    }
}

// Every "call" a template names, with the template.
void Calls(const nlohmann::json& j, const std::string& path, std::map<std::string, std::string>& out) {
    if (j.is_object()) {
        if (auto call = j.find("call"); call != j.end() && call->is_string())
            out.emplace(call->get<std::string>(), path);
        for (auto& v : j) Calls(v, path, out);
    } else if (j.is_array()) {
        for (auto& v : j) Calls(v, path, out);
    }
}

// The popup templates each scene reaches (through other templates too), and the scene's own.
std::map<std::string, std::string> PopupHosts(const std::map<std::string, nlohmann::json>& all) {
    std::map<std::string, std::string> host = kCodeOpenedPopups;
    for (const char* scene : {"Splash", "Map", "Play"}) {
        std::deque<std::string> todo{std::string("Scenes/") + scene};
        std::set<std::string> seen(todo.begin(), todo.end());
        while (!todo.empty()) {
            std::set<std::string> named;
            Names(all.at(todo.front()), all, named);
            todo.pop_front();
            for (const std::string& n : named)
                if (seen.insert(n).second) todo.push_back(n);
        }
        for (const std::string& t : seen) {
            const nlohmann::json& j = all.at(t);
            const bool popup =
                j.contains("components") && j["components"].dump().find("\"Popup\"") != std::string::npos;
            if (popup) host.emplace(t, scene);
        }
    }
    return host;
}

// Where a button is, from its scene root: "Canvas/ShopPopupMap(Clone)/Product1/Buy".
std::string PathOf(const GameObject& o) {
    std::string path = o.name;
    for (const GameObject* at = o.parentObject(); at; at = at->parentObject()) path = at->name + "/" + path;
    return path;
}

// A button that takes no taps must look it: its face greyed, or a lock on it.
bool LooksOff(const GameObject& button) {
    if (auto* face = button.GetComponent<Image>(); face && (face->color.r < 0.9f || face->color.a < 0.9f)) return true;
    bool locked = false;
    std::function<void(const GameObject&)> visit = [&](const GameObject& o) {
        if (!o.activeInHierarchy()) return;
        if (auto* image = o.GetComponent<Image>(); image && image->sprite.find("lock") != std::string::npos)
            locked = true;
        for (int i = 0; i < o.transform().childCount(); ++i) visit(o.transform().GetChild(i)->gameObject());
    };
    visit(button);
    return locked;
}

std::string Key(int coins, const std::string& scene, const std::string& path) {
    return std::to_string(coins) + " " + scene + " " + path;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string all;
    for (auto& n : names) all += (all.empty() ? "" : ", ") + n;
    return all;
}

// A fresh game: its own data folder and fixed clock, a player with `coins` on level 15, the
// `scene` loaded and settled, and `popup` opened over it. Every run from the same start is the
// same frame by frame, so a run with a press differs from one without only by what it did.
class World {
public:
    World(const std::string& scene, const std::string& popup, bool scrolled, int coins) {
        // Hundreds of short games save often: a folder in memory where there is one spares the disk.
        const fs::path scratch = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (scratch / "crumble-walk-XXXXXX").string();
        if (::mkdtemp(pattern.data())) folder_ = pattern;
        DataFolder::SetPath(folder_);
        Random::Seed(1);
        Log::SetEcho(false);
        Audio::Reset();
        Ads::Reset();
        Store::Reset();
        App::Reset();
        SettingsStore::DeleteAll();
        DateText::SetClock([] { return DateText::Instant(std::chrono::seconds(1714564800)); });
        auto backend = std::make_unique<HeadlessBackend>(450, 800);
        headless_ = backend.get();
        engine_ = std::make_unique<Engine>(std::move(backend));
        Templates::InstallSceneBuilder(*engine_);
        GameObject::Create("Configure")->AddComponent<Configure>();
        auto* loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        auto* data = GameObject::Create("GameData")->AddComponent<GameData>();
        GoogleAdsController::Service();
        data->SavePlayerCoin(coins);
        data->SaveOpendedLevel(kLevel);
        loader->level = kLevel;
        loader->LoadLevel(false);
        engine_->LoadScene(scene);
        Run(4.0);  // the level's target popup has come and gone, the stars of a win have landed
        if (Configure::instance) Configure::instance->life = kLives;
        if (GameObject* map = GameObject::Find("MapScene"); map && scrolled) {
            map->GetComponent<MapScene>()->ScrollTo({0, -6000, 0});  // far from the current level
            Run(2.0);
        }
        if (!popup.empty()) {
            // The lose popup follows a loss: the rules core has lost the level too, so its
            // "+5 moves" is an offer the core takes.
            if (popup == "Popups/LosePopup")
                if (GameObject* o = GameObject::Find("Board"))
                    if (Board* board = o->GetComponent<Board>(); board && board->rulesState) {
                        board->rulesState->moveLeft = 0;
                        board->rulesState->phase = rules::PHASE::LOST;
                    }
            PopupOpener::Open(popup);
            Run(4.0);
        }
    }
    ~World() {
        engine_.reset();
        DateText::SetClock(nullptr);
        std::error_code ec;
        if (!folder_.empty()) fs::remove_all(folder_, ec);
    }

    void Run(double seconds) { engine_->RunFor(seconds); }
    const std::string& scene() const { return engine_->sceneName(); }

    // The buttons a player could press now (on an active object), by path.
    std::map<std::string, AnimatedButton*> Buttons() const {
        std::map<std::string, AnimatedButton*> out;
        for (AnimatedButton* b : engine_->FindAll<AnimatedButton>())
            if (b->gameObject().activeInHierarchy() && !b->actionNames.empty()) out.emplace(PathOf(b->gameObject()), b);
        return out;
    }

    // Presses the buttons at `presses` one after another, as a player would.
    bool Press(const std::vector<std::string>& presses) {
        for (const std::string& path : presses) {
            auto buttons = Buttons();
            auto it = buttons.find(path);
            if (it == buttons.end()) return false;
            it->second->Press();
            Run(4.5);  // long enough for the lucky wheel to stop and show its prize
        }
        return true;
    }

    // What a player could notice now: everything drawn (where, how, which words), the scene,
    // and what went out of the game (addresses, shares, ads, store purchases, a quit).
    std::vector<std::string> Noticed() {
        headless_->recordDraws = true;
        engine_->Tick(1.0 / 60);
        headless_->recordDraws = false;
        std::vector<std::string> seen{"scene " + engine_->sceneName()};
        char line[160];
        for (const DrawItem& d : headless_->drawRecord().items) {
            std::snprintf(line, sizeof line, "|%d %.0f %.0f %.0f %.0f %.2f %.2f %.2f %.2f %.2f|",
                          static_cast<int>(d.kind), d.screenRect.x, d.screenRect.y, d.screenRect.width,
                          d.screenRect.height, d.color.r, d.color.g, d.color.b, d.color.a, d.fillAmount);
            seen.push_back(d.name + line + d.picture);
        }
        for (auto& a : App::OpenedAddresses()) seen.push_back("opened " + a);
        for (auto& s : App::SharedTexts()) seen.push_back("shared " + s);
        for (auto& a : Ads::History()) seen.push_back("ads " + a);
        for (auto& s : Store::History()) seen.push_back("store " + s);
        if (App::quitRequested()) seen.push_back("quit");
        return seen;
    }

private:
    fs::path folder_;
    HeadlessBackend* headless_ = nullptr;
    std::unique_ptr<Engine> engine_;
};

// A start: a scene, maybe a popup over it, and the presses that lead to the button.
struct Start {
    std::string scene, popup;
    bool scrolled = false;  // the map's strip scrolled away from the current level
    std::vector<std::string> presses;
};

class ButtonWalkTest : public ::testing::Test {
protected:
    ButtonWalkTest() {
        savedRoots_ = Resources::Roots();
        Resources::SetRoots({CRUMBLE_BUILD_ASSETS_DIR, CRUMBLE_ASSETS_DIR});
        Templates::ClearCache();
        app::RegisterGameComponents();
    }
    ~ButtonWalkTest() override {
        Resources::SetRoots(savedRoots_);
        Templates::ClearCache();
    }
    std::vector<fs::path> savedRoots_;
};

TEST_F(ButtonWalkTest, EveryTemplateButtonDoesSomethingForThePlayer) {
    const auto all = AllTemplates();
    const auto hosts = PopupHosts(all);
    std::map<std::string, std::string> named;  // every action a template names -> one such template
    for (auto& [path, j] : all) Calls(j, path, named);

    std::set<std::string> reached;  // actions some walked button runs
    std::set<std::string> walked;   // "<coins> <scene> <path>": each button once per balance and scene
    for (int coins : {0, 5000}) {
        std::deque<Start> todo;
        for (const char* scene : {"Splash", "Map", "Play"}) todo.push_back({scene, "", false, {}});
        todo.push_back({"Map", "", true, {}});
        for (auto& [popup, scene] : hosts) todo.push_back({scene, popup, false, {}});
        while (!todo.empty()) {
            const Start start = todo.front();
            todo.pop_front();
            std::map<std::string, std::vector<std::string>> buttons;  // path -> its actions
            std::map<std::string, bool> looksOff;                     // path -> turned off and greyed
            std::vector<std::string> idle;
            {
                World world(start.scene, start.popup, start.scrolled, coins);
                ASSERT_TRUE(world.Press(start.presses)) << start.scene << " " << start.popup;
                std::string popupRoot;
                if (!start.popup.empty() && start.presses.empty())
                    popupRoot = "Canvas/" + start.popup.substr(start.popup.rfind('/') + 1) + "(Clone)/";
                for (auto& [path, button] : world.Buttons()) {
                    if (!popupRoot.empty() && path.rfind(popupRoot, 0) != 0) continue;  // under the popup
                    if (!walked.insert(Key(coins, start.scene, path)).second) continue;
                    for (auto& a : button->actionNames) reached.insert(a);
                    if (!button->interactable) {
                        looksOff[path] = LooksOff(button->gameObject());
                        continue;
                    }
                    buttons[path] = button->actionNames;
                }
                world.Run(2.5);
                idle = world.Noticed();
            }
            {
                // The comparison below means something only if a run replays exactly.
                World again(start.scene, start.popup, start.scrolled, coins);
                ASSERT_TRUE(again.Press(start.presses));
                again.Run(2.5);
                ASSERT_TRUE(again.Noticed() == idle) << start.scene << " " << start.popup << ": two runs differ";
            }
            for (auto& [path, off] : looksOff)
                EXPECT_TRUE(off) << path << " is turned off but looks as if it could be pressed";
            for (auto& [path, actions] : buttons) {
                bool debug = true;
                for (auto& a : actions) debug = debug && kDebugActions.count(a);
                if (debug) continue;
                World world(start.scene, start.popup, start.scrolled, coins);
                ASSERT_TRUE(world.Press(start.presses)) << path;
                const auto before = world.Buttons();
                ASSERT_TRUE(world.Press({path})) << path;
                const std::vector<std::string> after = world.Noticed();
                EXPECT_TRUE(after != idle)
                    << path << " (" << Joined(actions) << ") does nothing a player notices, with " << coins
                    << " coins, in " << start.scene << (start.popup.empty() ? "" : " under " + start.popup);
                // Buttons the press brought out are walked from there (a question's answers, a
                // panel's buttons), a few presses deep; another scene's buttons have their own start.
                bool brought = false;
                if (world.scene() != start.scene) continue;
                for (auto& [next, button] : world.Buttons())
                    brought = brought || (!before.count(next) && !walked.count(Key(coins, start.scene, next)));
                if (brought && start.presses.size() < 2) {
                    std::vector<std::string> presses = start.presses;
                    presses.push_back(path);
                    todo.push_back({start.scene, start.popup, start.scrolled, presses});
                }
            }
        }
    }
    for (auto& [action, path] : named)
        EXPECT_TRUE(reached.count(action))
            << path << " names \"" << action << "\", which no walked button reached: a button the walk can not find";
}

}  // namespace
}  // namespace crumble::testing
