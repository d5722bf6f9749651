// What is on screen: sprite draw order, canvas scaling and layout, the UI hit test, the draw record.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "HeadlessFixture.h"
#include "platform/Camera.h"
#include "platform/Sprite.h"
#include "platform/Templates.h"
#include "platform/TextLayout.h"
#include "platform/UI.h"

namespace crumble {
namespace {

// These tests read what a frame drew, so they ask for the record.
class DrawRecordTest : public testing::HeadlessTest {
protected:
    DrawRecordTest() { headless->recordDraws = true; }
};

SpriteRenderer* Sprite(const char* name, const char* layer, int order, Vector3 at = {}) {
    auto* o = GameObject::Create(name);
    o->transform().localPosition = at;
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = std::string("pictures/") + name;
    s->sortingLayerName = layer;
    s->sortingOrder = order;
    return s;
}

TEST_F(DrawRecordTest, SpritesAreRecordedBackToFrontThenCanvasesByOrder) {
    GameObject::Create("Main Camera")->AddComponent<Camera>()->orthographicSize = 6.4f;
    Sprite("Effect", "Effect", -5);
    Sprite("ItemFront", "Item", 1);
    Sprite("Tile", "Tile", 0);
    Sprite("ItemBack", "Item", 0);
    Sprite("Odd", "NoSuchLayer", 0);  // sorts as "Default"
    Sprite("Far", "Item", 2, {100, 0, 0});
    Sprite("Hidden", "Item", 0)->visible = false;
    Sprite("Clear", "Item", 0)->color.a = 0;
    Sprite("Off", "Item", 0)->gameObject().SetActive(false);

    auto ui = [](const char* text, int order) {
        auto doc =
            nlohmann::json::parse(R"({ "canvas": {}, "children": [ { "name": "Label", "ui": {}, "text": {} } ] })");
        doc["name"] = std::string("Canvas") + text;
        doc["canvas"]["sortingOrder"] = order;
        doc["children"][0]["text"]["value"] = text;
        return Templates::InstantiateFromJson(doc);
    };
    ui("Front", 5);
    ui("Back", 1);

    Run(1.0 / 60);
    const DrawRecord& r = headless->drawRecord();
    EXPECT_EQ(r.Names(),
              (std::vector<std::string>{"Odd", "Tile", "ItemBack", "ItemFront", "Far", "Effect", "Label", "Label"}));
    EXPECT_EQ(r.items[6].picture, "Back");
    EXPECT_EQ(r.items[7].picture, "Front");
    EXPECT_TRUE(r.ShowsText("Front"));
    EXPECT_TRUE(r.IsOnScreen("Tile"));
    EXPECT_TRUE(r.Contains("Far"));
    EXPECT_FALSE(r.IsOnScreen("Far"));
    EXPECT_FALSE(r.Contains("Hidden"));
    EXPECT_EQ(r.Find("Tile")->picture, "pictures/Tile");

    // The record follows the frame: a change shows in the next one.
    GameObject::Find("Tile")->SetActive(false);
    Run(1.0 / 60);
    EXPECT_FALSE(headless->drawRecord().Contains("Tile"));
}

TEST_F(DrawRecordTest, CanvasScaleBlendsWidthAndHeightLogarithmically) {
    struct Case {
        int w, h;
        float scale;
    } cases[] = {{720, 1280, 1}, {1440, 2560, 2}, {1080, 1920, 1.5f}, {1280, 720, 1}, {720, 2560, std::sqrt(2.0f)},
                 {0, 1280, 1}};
    for (auto& c : cases) EXPECT_NEAR(Canvas::ScaleFactorFor(c.w, c.h), c.scale, 1e-5) << c.w << "x" << c.h;
    EXPECT_NEAR(Canvas::ScaleFactorFor(1440, 1280, {720, 1280}, 0), 2, 1e-5);  // width only
}

TEST_F(DrawRecordTest, CanvasesScaleBySmallerSideAndLandscapeWindowsCentreAPortraitLayout) {
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    struct Case {
        int w, h;
        float scale, width, left;                   // pixels per unit, layout width and left edge in canvas units
    } cases[] = {{390, 844, 390.0f / 720, 720, 0},  // a tall phone: width decides, the layout grows tall
                 {450, 800, 0.625f, 720, 0},
                 {768, 1024, 0.8f, 960, 0},              // a tablet: height decides, the layout grows wide
                 {1280, 720, 0.5625f, 960, 657.7778f}};  // landscape: a 3:4 column in the middle
    for (auto& c : cases) {
        headless->SetScreenSize(c.w, c.h);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas->size().x, c.width, 1e-2) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas->layoutLeft(), c.left, 1e-2) << c.w << "x" << c.h;
        // The 720 x 1280 reference area always fits.
        EXPECT_GE(canvas->size().x + 1e-3, 720);
        EXPECT_GE(canvas->size().y + 1e-3, 1280);
    }
}

TEST_F(DrawRecordTest, TextsWrapAndShrinkToTheirBoxAndFollowTheirWidgetsScale) {
    auto measure = TextLayout::EstimateMeasure;  // 0.62 of the size per letter, lines 1.17 high
    // Fits as it stands: one line at full size.
    TextFit one = TextLayout::Fit("Level 12", 30, 18, 400, 60, measure);
    EXPECT_EQ(one.pixelSize, 30);
    EXPECT_EQ(one.lines.size(), 1u);
    EXPECT_TRUE(one.fits);
    // Too wide for one line: wraps at spaces; explicit breaks stay.
    TextFit wrapped = TextLayout::Fit("Welcome to Crumble! Swap two neighbouring cookies", 30, 18, 480, 200, measure);
    EXPECT_EQ(wrapped.pixelSize, 30);
    EXPECT_GE(wrapped.lines.size(), 2u);
    EXPECT_LE(wrapped.width, 480);
    EXPECT_EQ(TextLayout::Fit("Require\nLevel 10", 30, 18, 400, 200, measure).lines.size(), 2u);
    // Four lines do not fit a box of three: the font shrinks until they do.
    TextFit shrunk = TextLayout::Fit("Welcome to Crumble! Swap two neighbouring cookies to line up three of a kind.",
                                     30, 18, 480, 110, measure);
    EXPECT_LT(shrunk.pixelSize, 30);
    EXPECT_TRUE(shrunk.fits);
    EXPECT_LE(shrunk.height, 110.5f);
    // Past the floor it reports the overflow instead of shrinking further.
    TextFit floor = TextLayout::Fit("A very long word list that cannot fit", 30, 24, 100, 30, measure);
    EXPECT_EQ(floor.pixelSize, 24);
    EXPECT_FALSE(floor.fits);

    // In a scene: a popup at half scale draws its text at half the size, inside its box.
    headless->SetScreenSize(720, 1280);
    headless->recordDraws = true;
    auto doc = nlohmann::json::parse(R"({ "name": "Canvas", "canvas": {}, "children": [
        { "name": "Popup", "ui": { "size": [600, 400] }, "image": {}, "children": [
            { "name": "Title", "ui": { "size": [400, 80] }, "text": { "value": "Targets", "size": 60 } } ] } ] })");
    GameObject* canvas = Templates::InstantiateFromJson(doc);
    Run(1.0 / 60);
    const DrawItem* title = headless->drawRecord().Find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fontPixels, 60);
    EXPECT_TRUE(title->textFits);
    canvas->transform().Find("Popup")->localScale = {0.5f, 0.5f, 1};
    Run(1.0 / 60);
    title = headless->drawRecord().Find("Title");
    EXPECT_EQ(title->fontPixels, 30);
    EXPECT_TRUE(title->textFits);
    EXPECT_LE(title->textRect.width, title->screenRect.width);
}

// Light display words get a dark rim, which takes room in their box; sentences in the body font,
// dark words and a template's "outline": false have none; a colour sets one.
TEST_F(DrawRecordTest, LightDisplayTextsWearARimThatCountsInTheirWidth) {
    headless->SetScreenSize(720, 1280);
    auto doc = nlohmann::json::parse(R"({ "name": "Canvas", "canvas": {}, "children": [
        { "name": "Light", "ui": { "size": [600, 80] }, "text": { "value": "Play", "size": 40 } },
        { "name": "Body", "ui": { "size": [600, 80] }, "text": { "value": "Play", "size": 40, "font": "body" } },
        { "name": "Dark", "ui": { "size": [600, 80] }, "text": { "value": "Play", "size": 40, "color": "#3a1a40" } },
        { "name": "Off", "ui": { "size": [600, 80] }, "text": { "value": "Play", "size": 40, "outline": false } },
        { "name": "Gold", "ui": { "size": [600, 80] },
          "text": { "value": "Play", "size": 40, "color": "#3a1a40", "outline": "#ffcc00" } } ] })");
    GameObject* canvas = Templates::InstantiateFromJson(doc);
    ASSERT_NE(canvas, nullptr);
    auto text = [&](const char* name) { return canvas->transform().Find(name)->gameObject().GetComponent<Text>(); };
    EXPECT_TRUE(text("Light")->outlined);
    EXPECT_EQ(text("Light")->font, TEXT_FONT::DISPLAY);
    EXPECT_EQ(text("Body")->font, TEXT_FONT::BODY);
    EXPECT_FALSE(text("Body")->outlined);
    EXPECT_FALSE(text("Dark")->outlined);
    EXPECT_FALSE(text("Off")->outlined);
    EXPECT_TRUE(text("Gold")->outlined);
    EXPECT_GT(text("Light")->OutlinePixels(40), 0);
    EXPECT_EQ(text("Off")->OutlinePixels(40), 0);
    headless->recordDraws = true;
    Run(1.0 / 60);
    const DrawItem* light = headless->drawRecord().Find("Light");
    const DrawItem* off = headless->drawRecord().Find("Off");
    ASSERT_TRUE(light && off);
    EXPECT_FLOAT_EQ(light->textRect.width, off->textRect.width + 2.0f * text("Light")->OutlinePixels(40));
}

TEST_F(DrawRecordTest, LayoutFollowsAnchorsPivotsAndTransformsAndTheHitTestFindsTheTopWidget) {
    headless->SetScreenSize(1440, 2560);  // scale factor 2
    auto doc = nlohmann::json::parse(R"({ "name": "Canvas", "canvas": {}, "children": [
        { "name": "Popup", "ui": { "size": [600, 800] }, "image": {}, "children": [
            { "name": "Button", "ui": { "anchor": [1, 0], "pivot": [1, 0], "position": [-10, 20], "size": [100, 50] },
              "image": { "sprite": "button" },
              "children": [ { "name": "Caption", "ui": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
                              "text": { "value": "Play" } } ] } ] },
        { "name": "Bar", "ui": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 100] },
          "image": { "raycastTarget": false } } ] })");
    GameObject* canvas = Templates::InstantiateFromJson(doc);
    auto rectOf = [&](const char* path) { return canvas->transform().Find(path)->gameObject().GetComponent<UIRect>(); };

    // Popup centred on a 720 x 1280 canvas; the button sits in its bottom-right corner.
    EXPECT_EQ(rectOf("Popup")->CanvasRect(), (Rect{60, 240, 600, 800}));
    EXPECT_EQ(rectOf("Popup/Button")->CanvasRect(), (Rect{550, 260, 100, 50}));
    EXPECT_EQ(rectOf("Popup/Button/Caption")->ScreenRect(), (Rect{1100, 520, 200, 100}));
    EXPECT_EQ(rectOf("Bar")->CanvasRect(), (Rect{0, 1180, 720, 100}));

    // Scaling the popup to half around its centre pulls the button in with it.
    canvas->transform().Find("Popup")->localScale = {0.5f, 0.5f, 1};
    EXPECT_EQ(rectOf("Popup")->CanvasRect(), (Rect{210, 440, 300, 400}));
    EXPECT_EQ(rectOf("Popup/Button")->CanvasRect(), (Rect{455, 450, 50, 25}));
    canvas->transform().Find("Popup")->localScale = {1, 1, 1};

    auto hitName = [](Vector2 screen) {
        Graphic* g = UI::Raycast(screen);
        return g ? g->gameObject().name : std::string("none");
    };
    EXPECT_EQ(hitName({1200, 560}), "Button");  // the caption lets touches through
    EXPECT_EQ(hitName({400, 800}), "Popup");
    EXPECT_EQ(hitName({10, 2500}), "none");  // the bar takes no touches
    EXPECT_EQ(hitName({10, 10}), "none");
    canvas->transform().Find("Popup/Button")->gameObject().SetActive(false);
    EXPECT_EQ(hitName({1200, 560}), "Popup");
    // A clear hit area still takes touches; a clear picture that takes none lets them through.
    canvas->transform().Find("Popup/Button")->gameObject().SetActive(true);
    canvas->transform().Find("Popup/Button")->gameObject().GetComponent<Image>()->color.a = 0;
    EXPECT_EQ(hitName({1200, 560}), "Button");
    canvas->transform().Find("Popup/Button")->gameObject().GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(hitName({1200, 560}), "Popup");
}

}  // namespace
}  // namespace crumble
