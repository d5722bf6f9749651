// Scene fades: opaque at half time with the new scene loaded then, gone at the end, one at a time.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "screens/Transition.h"

namespace crumble {
namespace {

// Plays scene fades on a test engine and samples them at chosen moments: the canvas, the overlay's
// alpha, the current scene and the objects left behind. The constructor writes two small scenes;
// each test starts a fade and moves time on, mostly with Run. Those amounts add up, so changing
// one shifts the moment of the checks after it.
class TransitionTest : public testing::ScreensTest {
protected:
    TransitionTest() {
        WriteAsset("Scenes/Map.json", R"({"name": "Map", "children": [{"name": "MapScene"}]})");
        WriteAsset("Scenes/Splash.json", R"({"name": "Splash", "children": [
            {"name": "Splash", "components": [
                {"type": "SceneTransition", "fields": {"scene": "Map", "duration": 1.0}},
                {"type": "SplashScene"}]}]})");
    }
    // Counting, unlike Find, shows duplicates as well: each object whose name matches adds one, as
    // the bool converts to 0 or 1.
    static int Count(std::string_view name) {
        int n = 0;
        Engine::Current().ForEachObject([&](GameObject& o) { n += o.name == name; });
        return n;
    }
    // Follows m_overlay unchecked, so call it only while a fade is up.
    static float OverlayAlpha() { return Transition::m_overlay->GetComponent<Image>()->color.a; }
};

TEST_F(TransitionTest, OneSecondFadeIsOpaqueAtHalfWithTheSceneLoadedThenAndGoneAtTheEnd) {
    engine->LoadScene("Splash");
    Run(0.05);
    ASSERT_NE(GameObject::Find("Splash"), nullptr);
    GameObject::Find("Splash")->GetComponent<SplashScene>()->TouchStartClick();

    ASSERT_TRUE(Transition::m_canvas);
    GameObject* canvas = Transition::m_canvas.get();
    EXPECT_EQ(canvas->name, "TransitionCanvas");
    EXPECT_EQ(canvas->GetComponent<Canvas>()->referenceResolution, (Vector2{720, 1280}));
    EXPECT_EQ(canvas->transform().GetChild(0)->gameObject().name, "Background Layer");
    ASSERT_NE(canvas->transform().Find("Loading Image(Clone)"), nullptr);  // the game's own picture
    Image* picture = canvas->transform().Find("Loading Image(Clone)")->gameObject().GetComponent<Image>();
    EXPECT_NE(canvas->transform().Find("Transition"), nullptr);

    // A straight ramp to opaque at 0.5 s would read 0.5 here, 0.9 at 0.55 s and 0.4 at 0.8 s; the
    // bounds leave room around those values.
    Run(0.25);
    EXPECT_GT(OverlayAlpha(), 0.3f);
    EXPECT_LT(OverlayAlpha(), 0.7f);
    EXPECT_EQ(engine->sceneName(), "Splash");
    Run(0.3);  // 0.55 s
    EXPECT_EQ(engine->sceneName(), "Map");
    EXPECT_NE(GameObject::Find("MapScene"), nullptr);
    EXPECT_EQ(GameObject::Find("Splash"), nullptr);
    ASSERT_TRUE(Transition::m_canvas);  // survived the scene change
    EXPECT_GT(OverlayAlpha(), 0.8f);
    EXPECT_FLOAT_EQ(picture->color.a, OverlayAlpha());
    Run(0.25);  // 0.8 s: fading back in
    EXPECT_LT(OverlayAlpha(), 0.7f);
    Run(0.3);  // 1.1 s
    EXPECT_FALSE(Transition::m_canvas);
    EXPECT_EQ(Count("TransitionCanvas"), 0);
    EXPECT_FALSE(Transition::IsRunning());
}

TEST_F(TransitionTest, OverlayIsFullyOpaqueWhenTheSceneChanges) {
    engine->LoadScene("Splash");
    Run(0.05);
    float alphaAtLoad = -1;
    Transition::LoadLevel("Map", 1.0f, Color{0, 0, 0, 1});
    engine->RunUntil([&] { return engine->sceneName() == "Map"; }, 2.0);
    alphaAtLoad = OverlayAlpha();
    // The 0.05 s run before the fade is taken off; the load may fall two 60 Hz frames, about 0.033
    // s, from 0.5 s.
    EXPECT_NEAR(engine->time() - 0.05, 0.5, 2.0 / 60 + 1e-6);
    EXPECT_GT(alphaAtLoad, 0.95f);
}

TEST_F(TransitionTest, SecondFadeDuringTheFirstStartsNoSecondCanvasAndLaterFadesStillWork) {
    engine->LoadScene("Splash");
    Run(0.05);
    Transition::LoadLevel("Map", 1.0f, Color{0, 0, 0, 1});
    Run(0.2);
    // This request comes 0.2 s into a one-second fade and is dropped, not queued: 1.0 s later the
    // scene is Map and no canvas is left.
    Transition::LoadLevel("Splash", 1.0f, Color{1, 1, 1, 1});
    EXPECT_EQ(Count("TransitionCanvas"), 1);
    EXPECT_EQ(Count("Transition"), 1);
    Run(1.0);
    EXPECT_EQ(engine->sceneName(), "Map");
    EXPECT_EQ(Count("TransitionCanvas"), 0);

    Transition::LoadLevel("Splash", 0.4f, Color{0, 0, 0, 1});
    Run(0.5);
    EXPECT_EQ(engine->sceneName(), "Splash");
    EXPECT_EQ(Count("TransitionCanvas"), 0);
}

TEST_F(TransitionTest, ZeroDurationStillLoadsAndCleansUp) {
    // There is no ramp to step through, yet load and clean-up must both happen within 0.1 s.
    Transition::LoadLevel("Map", 0.0f, Color{0, 0, 0, 1});
    Run(0.1);
    EXPECT_EQ(engine->sceneName(), "Map");
    EXPECT_EQ(Count("TransitionCanvas"), 0);
}

}  // namespace
}  // namespace crumble
