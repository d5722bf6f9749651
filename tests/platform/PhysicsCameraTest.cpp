// The point query over colliders and the camera's screen <-> world mapping.
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Sprite.h"

namespace crumble {
namespace {

using PhysicsCameraTest = testing::HeadlessTest;

GameObject* WithSprite(const char* name, Vector3 at, const char* layer, int order) {
    auto* o = GameObject::Create(name);
    o->transform().localPosition = at;
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = name;
    s->sortingLayerName = layer;
    s->sortingOrder = order;
    return o;
}

TEST_F(PhysicsCameraTest, PointQueryReturnsTheTopmostActiveCollider) {
    // A circle on "Item" order 0 overlapped by a box in front of it (order 1), a rotated box
    // on a lower layer, and a scaled circle with an offset.
    auto* circle = WithSprite("Circle", {0, 0, 0}, "Item", 0);
    circle->AddComponent<CircleCollider2D>()->radius = 0.5f;
    auto* box = WithSprite("Box", {0.6f, 0, 0}, "Item", 1);
    box->AddComponent<BoxCollider2D>()->size = {1, 1};
    auto* diamond = WithSprite("Diamond", {0, 3, 0}, "Tile", 9);
    diamond->transform().localEulerAngles = {0, 0, 45};
    diamond->AddComponent<BoxCollider2D>()->size = {1, 1};
    auto* big = GameObject::Create("Big");  // no sprite: counts as "Default", order 0
    big->transform().localPosition = {-5, 0, 0};
    big->transform().localScale = {2, 0.5f, 1};
    auto* bigCircle = big->AddComponent<CircleCollider2D>();
    bigCircle->radius = 0.5f;
    bigCircle->offset = {0.5f, 0};  // scaled with the object: centre at x = -4

    struct Case {
        Vector2 at;
        const char* hit;
    } cases[] = {
        {{0.3f, 0}, "Box"},        // both shapes: the box is in front
        {{-0.4f, 0}, "Circle"},    // the circle alone
        {{0.6f, 0.5f}, "Box"},     // on the box's edge
        {{0.36f, 0.36f}, "Box"},   // outside the circle's round corner, inside the box
        {{0, 3.65f}, "Diamond"},   // the rotated box's corner reaches higher than its side
        {{0.45f, 3.45f}, "none"},  // inside the unturned square, outside the turned one
        {{-4.9f, 0}, "Big"},       // radius 0.5 scaled by the larger scale, 2
        {{-2.9f, 0}, "none"},     {{5, 5}, "none"},
    };
    auto nameAt = [](Vector2 at) {
        Collider2D* hit = Physics2D::OverlapPoint(at);
        return hit ? hit->gameObject().name : std::string("none");
    };
    for (auto& c : cases) EXPECT_EQ(nameAt(c.at), c.hit) << c.at.x << ", " << c.at.y;

    box->SetActive(false);
    EXPECT_EQ(nameAt({0.3f, 0}), "Circle");
    circle->GetComponent<CircleCollider2D>()->enabled = false;
    EXPECT_EQ(Physics2D::OverlapPoint({0.3f, 0}), nullptr);

    // Equal layer and order: the later one is on top; destroyed ones are gone.
    auto* first = WithSprite("First", {10, 0, 0}, "Item", 0);
    first->AddComponent<CircleCollider2D>();
    auto* second = WithSprite("Second", {10, 0, 0}, "Item", 0);
    second->AddComponent<CircleCollider2D>();
    EXPECT_EQ(nameAt({10, 0}), "Second");
    EXPECT_EQ(Physics2D::OverlapPointAll({10, 0}).size(), 2u);
    GameObject::Destroy(second);
    Run(1.0 / 60);
    EXPECT_EQ(nameAt({10, 0}), "First");
}

TEST_F(PhysicsCameraTest, CameraMapsScreenCornersAndRoundTrips) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto* cam = GameObject::Create("Main Camera");
    cam->transform().localPosition = {1, -1, -10};
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 8;
    ASSERT_EQ(Camera::main(), camera);

    for (auto [w, h] : {std::pair{720, 1280}, std::pair{1080, 1920}, std::pair{1280, 720}}) {
        headless->SetScreenSize(w, h);
        float halfW = 8.0f * static_cast<float>(w) / static_cast<float>(h);
        Vector3 bottomLeft = camera->ScreenToWorldPoint({0, 0, 10});
        EXPECT_NEAR(bottomLeft.x, 1 - halfW, 1e-4);
        EXPECT_NEAR(bottomLeft.y, -9, 1e-4);
        EXPECT_NEAR(bottomLeft.z, 0, 1e-4);
        Vector3 centre = camera->ScreenToWorldPoint({w / 2.0f, h / 2.0f, 0});
        EXPECT_NEAR(centre.x, 1, 1e-4);
        EXPECT_NEAR(centre.y, -1, 1e-4);
        for (Vector3 p : {Vector3{0, 0, 0}, Vector3{123, 456, 0}, Vector3{float(w), float(h), 0}}) {
            Vector3 back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint(p));
            EXPECT_NEAR(back.x, p.x, 1e-2);
            EXPECT_NEAR(back.y, p.y, 1e-2);
        }
    }

    cam->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace crumble
