// Configure's starting values, scene overrides, singleton rule, store page and life hooks.
#include <nlohmann/json.hpp>

#include "HeadlessFixture.h"
#include "config/Configure.h"
#include "platform/Resources.h"
#include "platform/Templates.h"

namespace crumble {
namespace {

// Checks where a Configure component gets its values and when they may change. Make adds the
// component to a new object; Awake then fills it from the tunables file, and ApplyFields lays
// scene values over that, before or after Awake. The other tests cover the single shared instance
// across a scene change, the store address chosen by compile_for, and the two static handlers
// called on pause, resume and quit. Those handlers outlive a test, so the fixture clears them.
class ConfigureTest : public testing::HeadlessTest {
protected:
    ConfigureTest() { Resources::SetRoots({CRUMBLE_ASSETS_DIR}); }
    ~ConfigureTest() override {
        // The handlers are static, and the life test's lambdas capture its local variables by
        // reference. Left in place, they would point at a dead stack frame during the next test.
        Configure::saveLifeInfoHandler = nullptr;
        Configure::resumeHandler = nullptr;
    }
    Configure* Make(const char* name = "Configure", bool active = true) {
        auto* object = GameObject::Create(name);
        // The active flag is set before the component is added, so an inactive object receives
        // Configure without running Awake and a test can apply fields first.
        object->SetActive(active);
        return object->AddComponent<Configure>();
    }
};

TEST_F(ConfigureTest, AwakeTakesTheTunablesFileAndKeepsListedDefaults) {
    auto* c = Make();
    EXPECT_EQ(Configure::instance.get(), c);
    EXPECT_FLOAT_EQ(c->swapTime, 0.2f);
    EXPECT_FLOAT_EQ(c->dropTime, 0.1f);
    EXPECT_FLOAT_EQ(c->hintDelay, 5.0f);
    EXPECT_TRUE(c->showHint);
    EXPECT_TRUE(c->checkSwap);
    EXPECT_EQ(c->rainbowBreakerCost2, 360);
    EXPECT_EQ(c->product5Coin, 6500);
    EXPECT_FLOAT_EQ(c->product3Price, 9.99f);
    EXPECT_EQ(c->lifeRecoveryMinute, 30);
    EXPECT_EQ(c->maxLife, 5);
    // Fields with their own default keep it.
    EXPECT_EQ(c->plusMoves, 5);
    EXPECT_EQ(c->maxLevel, 100);
    EXPECT_EQ(c->failed_times_show_interstitial, 3);
    EXPECT_EQ(c->won_times_show_interstitial, 5);
    EXPECT_EQ(c->compile_for, "PLAYSTORE");
    EXPECT_FALSE(Log::Contains("Tunables"));
}

TEST_F(ConfigureTest, TunablesFileGivesEveryFieldWithoutADefaultWithTheRightType) {
    const auto& tunables = Configure::Tunables();
    for (const auto& field : Configure::Fields()) {
        // Only a field without a default has to be in the file; the streamed name says which one
        // is absent.
        if (!field.hasDefault) {
            EXPECT_TRUE(tunables.contains(field.name)) << field.name;
        }
    }
    auto* c = Make();
    // ApplyFields returns a list of errors, so an empty list means that no value in the file was
    // refused for its type.
    EXPECT_TRUE(c->ApplyFields(tunables).empty());
    EXPECT_EQ(tunables["dailyRewards"], nlohmann::json({10, 20, 30, 40, 50, 75, 100}));
}

TEST_F(ConfigureTest, SceneFieldsWinWhetherTheyArriveBeforeOrAfterAwake) {
    const nlohmann::json scene = {{"swapTime", 0.35}, {"maxLevel", 40}, {"compile_for", "MISTORE"}};

    auto* before = Make("Before", false);  // inactive: Awake waits for activation
    EXPECT_TRUE(before->ApplyFields(scene, true).empty());
    before->gameObject().SetActive(true);
    ASSERT_TRUE(before->awoken());
    // Getting 0.35 and not the file's 0.2 shows that Awake leaves a field alone once the scene has
    // set it.
    EXPECT_FLOAT_EQ(before->swapTime, 0.35f);
    EXPECT_EQ(before->maxLevel, 40);
    EXPECT_EQ(before->compile_for, "MISTORE");
    EXPECT_FLOAT_EQ(before->destroyTime, 0.2f);  // not given by the scene: from the file

    auto* after = Make("After");
    // Awake has already run inside Make, so here the scene value replaces the 0.2 taken from the
    // file.
    after->ApplyFields(scene, true);
    EXPECT_FLOAT_EQ(after->swapTime, 0.35f);
}

TEST_F(ConfigureTest, ASceneTemplateSetsFieldsByName) {
    // Registration comes first because the template names its component by the string "Configure".
    RegisterConfigComponents();
    const nlohmann::json tmpl = {
        {"name", "Configure"},
        {"components", {{{"type", "Configure"}, {"fields", {{"hintDelay", 2.5}, {"showHint", false}}}}}}};
    auto* object = Templates::InstantiateFromJson(tmpl);
    ASSERT_NE(object, nullptr);
    auto* c = object->GetComponent<Configure>();
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->hintDelay, 2.5f);
    EXPECT_FALSE(c->showHint);
    EXPECT_EQ(c->scoreItem, 10);
}

TEST_F(ConfigureTest, WrongFieldTypesAreReportedAndLeaveTheField) {
    auto* c = Make();
    // Four entries give two errors: a string for an integer and an integer for a bool. The unknown
    // name is passed over without an error.
    auto errors = c->ApplyFields({{"scoreItem", "ten"}, {"showHint", 1}, {"hintDelay", 3}, {"unknown", 1}}, true);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("scoreItem"), std::string::npos);
    EXPECT_NE(errors[1].find("showHint"), std::string::npos);
    EXPECT_EQ(c->scoreItem, 10);
    EXPECT_FLOAT_EQ(c->hintDelay, 3.0f);  // an integer is a fine float
}

TEST_F(ConfigureTest, ADuplicateDestroysItselfAndTheFirstKeepsItsValues) {
    auto* first = Make("First");
    first->beginRainbow = true;
    first->autoPopup = 7;
    Run(0.1);
    // The first component has to survive a scene change, so the second meets an instance that is
    // still alive.
    engine->LoadScene("Next");
    Run(0.1);
    auto* second = Make("Second");
    // These frames let the duplicate's destruction take effect; after them the pointer in second
    // must not be used.
    Run(0.1);
    EXPECT_EQ(Configure::instance.get(), first);
    EXPECT_TRUE(first->beginRainbow);
    EXPECT_EQ(first->autoPopup, 7);
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
    EXPECT_NE(GameObject::Find("First"), nullptr);
    (void)second;
}

TEST_F(ConfigureTest, StorePageFollowsCompileFor) {
    auto* c = Make();
    // Out of the box each store has an address of its own, from the build settings.
    EXPECT_EQ(c->playstore_url.rfind("https://", 0), 0u);
    EXPECT_NE(c->playstore_url, c->mistore_url);
    EXPECT_NE(c->mistore_url, c->amzstore_url);
    // Short markers replace the addresses, so the cases below prove which field StoreUrl reads.
    c->playstore_url = "play";
    c->mistore_url = "mi";
    c->amzstore_url = "amz";
    const std::pair<const char*, const char*> cases[] = {
        {"PLAYSTORE", "play"}, {"MISTORE", "mi"}, {"AMZSTORE", "amz"}, {"mistore", "play"}, {"", "play"}};
    // The match is exact: "mistore" in lower case is not MISTORE and falls back to the Play Store
    // address.
    for (auto [compileFor, url] : cases) {
        c->compile_for = compileFor;
        EXPECT_EQ(c->StoreUrl(), url) << compileFor;
    }
}

TEST_F(ConfigureTest, PauseAndQuitSaveLivesAndResumeReadsThemBack) {
    auto* c = Make();
    int saves = 0, resumes = 0;
    Configure::saveLifeInfoHandler = [&](Configure& self) {
        EXPECT_EQ(&self, c);
        ++saves;
    };
    Configure::resumeHandler = [&](Configure&) { ++resumes; };
    engine->SendApplicationPause(true);
    EXPECT_EQ(saves, 1);
    engine->SendApplicationPause(false);
    EXPECT_EQ(resumes, 1);
    // Quit saves once more without a pause before it, taking the count from 1 to 2; the resume in
    // between added no save.
    engine->SendApplicationQuit();
    EXPECT_EQ(saves, 2);
}

}  // namespace
}  // namespace crumble
