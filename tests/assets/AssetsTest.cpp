// Every template under assets/ and every scene builds with the whole game registered and without
// a complaint: an unknown component, click action, key or field fails here instead of being ignored.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "HeadlessFixture.h"
#include "app/GameComponents.h"
#include "core/Vocabulary.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Templates.h"
#include "platform/UI.h"

namespace crumble::testing {
namespace {

namespace fs = std::filesystem;

// Catalogue paths of every template file ("Popups/WinPopup"); levels and settings are not templates.
std::vector<std::string> TemplatePaths(const std::string& under) {
    std::vector<std::string> paths;
    const fs::path root = CRUMBLE_ASSETS_DIR;
    for (auto& entry : fs::recursive_directory_iterator(root / under)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::string path = fs::relative(entry.path(), root).replace_extension().generic_string();
        paths.push_back(path);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// What the template builder and buttons report about assets (the "assets" log category). A
// reference to a scene object ("/Board") is left out: it names an object of the scene the
// template is placed in.
std::vector<std::string> AssetProblems() {
    std::vector<std::string> found;
    for (const std::string& line : Log::LinesOf("assets"))
        if (line.find("names no object \"/") == std::string::npos) found.push_back(line);
    return found;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (auto& l : lines) all += "\n  " + l;
    return all;
}

class AssetsTest : public HeadlessTest {
protected:
    AssetsTest() {
        Resources::SetRoots({CRUMBLE_BUILD_ASSETS_DIR, CRUMBLE_ASSETS_DIR});
        app::RegisterGameComponents();
        Templates::InstallSceneBuilder(*engine);
    }
};

TEST_F(AssetsTest, EveryTemplateBuildsWithoutALogLine) {
    std::vector<std::string> paths;
    for (const char* folder : {"Effects", "Popups", "Prefabs", "StripeAnim"})
        for (auto& p : TemplatePaths(folder)) paths.push_back(p);
    ASSERT_GT(paths.size(), 100u);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    for (const std::string& path : paths) {
        Log::Clear();
        GameObject* made = Templates::Instantiate(path, &canvas->transform());
        EXPECT_NE(made, nullptr) << path;
        EXPECT_TRUE(AssetProblems().empty()) << path << ":" << Joined(AssetProblems());
        if (made) GameObject::Destroy(made);
        Run(0.02);
    }
}

// Every panel popup wears its title on a ribbon across the panel's top edge, the ribbon within
// the panel's sides and the title inside the ribbon's band (a title left in the panel's top band
// was white on the cream panel at some heights). The lives and level popups are the map's.
TEST_F(AssetsTest, EveryPopupTitleSitsOnARibbonAcrossThePanelsTopEdge) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    int checked = 0;
    std::vector<std::string> paths = TemplatePaths("Popups");
    for (const char* map : {"Prefabs/MapScene/LifePopup", "Prefabs/MapScene/LevelPopup"}) paths.push_back(map);
    for (const std::string& path : paths) {
        GameObject* made = Templates::Instantiate(path, &canvas->transform());
        ASSERT_NE(made, nullptr) << path;
        const auto* panel = made->GetComponent<Image>();
        if (!panel || panel->sprite != "ui/popup_panel" || path == "Popups/WinPopup") {
            GameObject::Destroy(made);
            Run(0.02);
            continue;
        }
        EXPECT_EQ(made->transform().Find("Title"), nullptr) << path << ": a title outside the ribbon";
        const Transform* ribbon = made->transform().Find("Ribbon");
        const Transform* title = made->transform().Find("Ribbon/Title");
        if (!title) title = made->transform().Find("Ribbon/LevelText");  // the level popup's "Level 12"
        if (!ribbon || !title) {
            // Popups that only say one thing (the encouragements) have no title at all.
            EXPECT_EQ(made->transform().Find("Ribbon"), nullptr) << path;
        } else {
            const Rect box = made->GetComponent<UIRect>()->CanvasRect();
            const Rect band = ribbon->gameObject().GetComponent<UIRect>()->CanvasRect();
            const Rect text = title->gameObject().GetComponent<UIRect>()->CanvasRect();
            const float top = box.y + box.height;
            EXPECT_LT(band.y, top) << path;
            EXPECT_GT(band.y + band.height, top) << path;
            EXPECT_GE(band.x, box.x) << path;
            EXPECT_LE(band.x + band.width, box.x + box.width) << path;
            // The ribbon picture's red band is its rows 14 to 94 of 120, between its folded tails.
            const float bandBottom = band.y + band.height * (26.0f / 120),
                        bandTop = band.y + band.height * (106.0f / 120);
            EXPECT_GE(text.y, bandBottom - 1) << path;
            EXPECT_LE(text.y + text.height, bandTop + 1) << path;
            EXPECT_GE(text.x, band.x + band.width * 60 / 560) << path;
            EXPECT_LE(text.x + text.width, band.x + band.width * 500 / 560) << path;
            ++checked;
        }
        GameObject::Destroy(made);
        Run(0.02);
    }
    EXPECT_GT(checked, 15);
}

TEST_F(AssetsTest, EverySceneLoadsWithoutALogLine) {
    for (const std::string& path : TemplatePaths("Scenes")) {
        std::string scene = path.substr(std::string("Scenes/").size());
        Log::Clear();
        engine->LoadScene(scene);
        Run(0.1);
        EXPECT_TRUE(AssetProblems().empty()) << path << ":" << Joined(AssetProblems());
    }
}

TEST_F(AssetsTest, EveryItemKindNamesTemplatesThatExist) {
    for (const ItemKind& kind : kItemKinds) {
        SCOPED_TRACE(std::string(kind.name));
        if (!kind.templatePath.empty()) {
            EXPECT_TRUE(Templates::Exists(kind.templatePath));
        }
        if (!kind.flyingTemplate.empty()) {
            EXPECT_TRUE(Templates::Exists(kind.flyingTemplate));
        }
        EXPECT_EQ(kind.templatePath.empty(),
                  kind.family == ITEM_FAMILY::NONE || kind.family == ITEM_FAMILY::PLACEHOLDER);
        EXPECT_EQ(kind.flyingName.empty(), kind.target == TARGET_TYPE::NONE);
        // What its destruction plays and shows, by the names its row gives.
        if (!kind.sound.empty()) {
            EXPECT_TRUE(Resources::Locate("Sounds/" + std::string(kind.sound))) << kind.sound;
        }
        if (!kind.effect.empty()) {
            EXPECT_TRUE(Templates::Exists(kind.effect)) << kind.effect;
        }
    }
    // Every target type's panel picture.
    for (const TargetKind& target : kTargetKinds) {
        if (const std::string_view picture = TargetPicture(target.type, 1); !picture.empty()) {
            EXPECT_TRUE(Templates::Exists(picture)) << target.name;
        }
    }
}

// The checks themselves: each kind of slip is reported, naming the template.
TEST_F(AssetsTest, SlipsInATemplateAreReported) {
    struct Case {
        const char* json;
        const char* words;
    } cases[] = {
        {R"({"name": "A", "sprtie": {}})", "unknown key \"sprtie\""},
        {R"({"name": "A", "components": [{"type": "NoSuchThing"}]})", "unknown component type \"NoSuchThing\""},
        {R"({"name": "A", "sprite": {"image": "x", "layr": "Item"}})", "has no field \"layr\""},
        {R"({"name": "A", "components": [{"type": "AnimatedButton", "fields": {"onClick": [{"call": "Nope.Click"}]}}]})",
         "unknown action \"Nope.Click\""},
        {R"({"name": "A", "children": [{"template": "Popups/WinPopup", "sprite": {}}]})",
         "can not take the key \"sprite\""},
    };
    for (auto& c : cases) {
        Log::Clear();
        Templates::InstantiateFromJson(nlohmann::json::parse(c.json), nullptr, "Slip");
        EXPECT_TRUE(Log::Contains(c.words)) << c.json << ":" << Joined(Log::Lines());
        EXPECT_TRUE(Log::Contains("Slip")) << c.json;
    }
}

}  // namespace
}  // namespace crumble::testing
