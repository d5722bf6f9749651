// Templates: building object trees from files, binding fields and references, caching, scenes.
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "HeadlessFixture.h"
#include "TempFolder.h"
#include "platform/Collider.h"
#include "platform/Resources.h"
#include "platform/Sprite.h"
#include "platform/Templates.h"
#include "platform/UI.h"

namespace crumble {
namespace {

// Records what it was given and what it saw when it woke.
class Probe : public Component {
public:
    // Starts at -1 so that a number the binder refused can be told apart from one it stored.
    int count = -1;
    float speed = 0;
    std::string title;
    bool flag = false;
    Ref<GameObject> label;
    Ref<Probe> self;
    std::vector<Ref<GameObject>> items;
    int awakes = 0;
    bool labelSetAtAwake = false;
    bool startedOnce = false;

    // The strings are the keys under "fields" in a template. Each member is passed along for the
    // binder to fill, so a key that is absent or refused leaves the initial value in place.
    void BindFields(FieldBinder& f) override {
        f.Int("count", count);
        f.Float("speed", speed);
        f.String("title", title);
        f.Bool("flag", flag);
        f.Ref("label", label);
        f.Ref("self", self);
        f.Refs("items", items);
    }
    void Awake() override {
        ++awakes;
        // Recorded at this moment because a label bound after waking would look just the same by
        // the time a test reads it.
        labelSetAtAwake = label != nullptr;
    }
    void Start() override { startedOnce = true; }
};

class TemplatesTest : public testing::HeadlessTest {
protected:
    // The resource roots are static, so the current ones are saved before being replaced and the
    // destructor puts them back for later tests. Registering Probe here is what lets a template's
    // "type": "Probe" create one.
    TemplatesTest() {
        saved = Resources::Roots();
        Resources::SetRoots({folder.path()});
        Templates::RegisterComponent<Probe>("Probe");
    }
    ~TemplatesTest() override { Resources::SetRoots(saved); }

    testing::TempFolder folder;
    std::vector<std::filesystem::path> saved;
};

TEST_F(TemplatesTest, ResourcesSearchTheRootsInOrderWithTheKnownExtensions) {
    testing::TempFolder built;  // stands for the built assets, searched first
    built.Write("Levels/3.txt", "built");
    folder.Write("Levels/3.txt", "source");
    folder.Write("Levels/4", "plain");
    folder.Write("Sounds/pop.wav", "RIFF");
    // A root that does not exist is passed over, and the search goes on to the next one.
    Resources::SetRoots({built.path() / "missing-folder", built.path(), folder.path()});
    // Both roots hold Levels/3.txt and the earlier root wins. Levels/4 exists only in the later
    // one, without an extension, and is still found.
    EXPECT_EQ(Resources::LoadText("Levels/3"), "built");
    EXPECT_EQ(Resources::LoadText("Levels/4"), "plain");
    EXPECT_EQ(Resources::Locate("Sounds/pop"), folder.path() / "Sounds/pop.wav");
    EXPECT_EQ(Resources::LoadText("Levels/5"), std::nullopt);
    EXPECT_EQ(Resources::Locate(""), std::nullopt);
    EXPECT_EQ(Resources::Locate("Levels"), std::nullopt);  // a folder is not an asset
}

// "scale" is a single number here and applies to all three axes. "Nowhere" and "NoSuchThing" match
// nothing: each must be logged while the rest of the tree is still built.
constexpr const char* kBox = R"({
  "name": "Box", "position": [1, 2, 0], "scale": 2,
  "sprite": { "image": "cookies/blue", "layer": "Item", "order": 3, "color": [1, 1, 1, 0.5] },
  "collider": { "circle": 0.42 },
  "children": [ { "name": "Label", "children": [ { "name": "Deep", "active": false } ] } ],
  "components": [
    { "type": "Probe", "fields": { "count": 3, "speed": 1.5, "title": "hi", "flag": true,
                                   "label": "Label/Deep", "self": "", "items": ["Label", "Nowhere"] } },
    { "type": "NoSuchThing" } ] })";

TEST_F(TemplatesTest, InstantiateBuildsTreeBindsFieldsAndResolvesReferencesBeforeAwake) {
    folder.Write("Prefabs/Test/Box.json", kBox);
    GameObject* box = Templates::Instantiate("Prefabs/Test/Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->name, "Box(Clone)");
    EXPECT_EQ(box->transform().localPosition, (Vector3{1, 2, 0}));
    EXPECT_EQ(box->transform().localScale, (Vector3{2, 2, 2}));

    // Find reaches Deep even though that object is inactive.
    Transform* deep = box->transform().Find("Label/Deep");
    ASSERT_NE(deep, nullptr);
    EXPECT_FALSE(deep->gameObject().activeSelf());

    auto* sprite = box->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sprite, "cookies/blue");
    EXPECT_EQ(sprite->sortingLayerName, "Item");
    EXPECT_EQ(sprite->sortingOrder, 3);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
    auto* circle = box->GetComponent<CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->radius, 0.42f);

    auto* probe = box->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 3);
    EXPECT_FLOAT_EQ(probe->speed, 1.5f);
    EXPECT_EQ(probe->title, "hi");
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->label.get(), &deep->gameObject());
    // An empty path means the object that holds the component, and a Ref to a component type then
    // picks that component on it.
    EXPECT_EQ(probe->self.get(), probe);
    ASSERT_EQ(probe->items.size(), 2u);
    EXPECT_EQ(probe->items[0].get(), &box->transform().Find("Label")->gameObject());
    // A name that cannot be resolved keeps its slot as null, so the list has the same length and
    // positions as in the file.
    EXPECT_EQ(probe->items[1], nullptr);
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_TRUE(probe->labelSetAtAwake);
    EXPECT_TRUE(Log::Contains("unknown component type \"NoSuchThing\""));
    EXPECT_TRUE(Log::Contains("names no object \"Nowhere\""));

    // Awake has already run inside Instantiate, while Start waits for a frame. Running that frame
    // must not wake the object again.
    Run(0.02);
    EXPECT_TRUE(probe->startedOnce);
    EXPECT_EQ(probe->awakes, 1);
}

TEST_F(TemplatesTest, MissingOrBrokenTemplateLogsOneLineNamingThePathAndYieldsNone) {
    folder.Write("Prefabs/Broken.json", "{ \"name\": ");
    // One path has no file and the other holds JSON that breaks off after the colon. The log is
    // cleared on each pass so that the single line belongs to that path.
    for (const char* path : {"Prefabs/Nope", "Prefabs/Broken"}) {
        Log::Clear();
        EXPECT_EQ(Templates::Instantiate(path), nullptr) << path;
        ASSERT_EQ(Log::Lines().size(), 1u) << path;
        EXPECT_NE(Log::Lines()[0].find(path), std::string::npos) << Log::Lines()[0];
    }
    // A failed load must not leave a half-built object in the scene.
    EXPECT_TRUE(engine->roots().empty());
}

TEST_F(TemplatesTest, NumbersBeyondAnIntAndDeepNestingAreRefused) {
    // The first four lie outside the int range, and 2.5 is in range but not whole. Each is refused
    // without being rounded or clamped, so count stays at -1 while the object itself is still
    // made.
    for (const char* count : {"1e300", "-1e300", "99999999999", "18446744073709551615", "2.5"}) {
        // Templates are cached by path, so each count needs its own file name; with a shared one,
        // later passes would get the first document again.
        const std::string path = std::string("Prefabs/Count") + std::to_string(std::hash<std::string>{}(count));
        folder.Write(path + ".json",
                     std::string(R"({ "name": "P", "components": [ { "type": "Probe", "fields": { "count": )") + count +
                         " } } ] }");
        GameObject* made = Templates::Instantiate(path);
        ASSERT_NE(made, nullptr) << count;
        EXPECT_EQ(made->GetComponent<Probe>()->count, -1) << count;
    }
    // The brackets sit under a key that no other template here uses, yet the depth limit applies
    // to the whole document, so nothing is built.
    folder.Write("Prefabs/Deep.json",
                 R"({ "name": "D", "x": )" + std::string(5000, '[') + std::string(5000, ']') + "}");
    Log::Clear();
    EXPECT_EQ(Templates::Instantiate("Prefabs/Deep"), nullptr);
    EXPECT_TRUE(Log::Contains("Prefabs/Deep is nested deeper than 64 levels"));
}

TEST_F(TemplatesTest, ATemplateThatHoldsItselfIsBuiltOnceAndNamed) {
    // Covers a template that names itself directly and a loop through two files, where A holds B
    // and B holds A.
    folder.Write("Prefabs/Self.json", R"({ "name": "S", "children": [ { "template": "Prefabs/Self" } ] })");
    folder.Write("Prefabs/A.json", R"({ "name": "A", "children": [ { "template": "Prefabs/B" } ] })");
    folder.Write("Prefabs/B.json", R"({ "name": "B", "children": [ { "template": "Prefabs/A" } ] })");
    for (const char* path : {"Prefabs/Self", "Prefabs/A"}) {
        Log::Clear();
        // The outer object is still returned; the repeated template inside it is reported in the
        // log and does not make the whole call fail.
        EXPECT_NE(Templates::Instantiate(path), nullptr) << path;
        EXPECT_TRUE(Log::Contains("holds itself")) << path;
    }
}

TEST_F(TemplatesTest, RepeatedInstantiationReadsTheFileOnce) {
    folder.Write("Prefabs/Dot.json", R"({ "name": "Dot", "sprite": { "image": "dot" } })");
    // The counter is shared by all tests, so only its growth from here on is compared.
    std::size_t before = Templates::FilesRead();
    auto* holder = GameObject::Create("Holder");
    for (int i = 0; i < 1000; ++i) ASSERT_NE(Templates::Instantiate("Prefabs/Dot", &holder->transform()), nullptr);
    EXPECT_EQ(Templates::FilesRead() - before, 1u);
    EXPECT_EQ(holder->transform().childCount(), 1000);
    EXPECT_EQ(holder->transform().GetChild(999)->gameObject().name, "Dot(Clone)");
}

TEST_F(TemplatesTest, InactiveTemplateOrInactiveParentWakesOnlyWhenActivated) {
    auto inactive = nlohmann::json::parse(R"({ "name": "Sleeper", "active": false,
        "components": [ { "type": "Probe", "fields": { "label": "" } } ] })");
    GameObject* sleeper = Templates::InstantiateFromJson(inactive);
    ASSERT_NE(sleeper, nullptr);
    auto* probe = sleeper->GetComponent<Probe>();
    // Fields are bound while the object is asleep; only Awake is held back until SetActive(true).
    EXPECT_EQ(probe->awakes, 0);
    sleeper->SetActive(true);
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_TRUE(probe->labelSetAtAwake);

    auto* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    auto active = nlohmann::json::parse(R"({ "name": "Child", "components": [ "Probe" ] })");
    // The child is active in its own right, but an inactive parent keeps it from waking.
    // Activating the parent wakes it exactly once.
    GameObject* child = Templates::InstantiateFromJson(active, &hidden->transform());
    EXPECT_EQ(child->GetComponent<Probe>()->awakes, 0);
    hidden->SetActive(true);
    EXPECT_EQ(child->GetComponent<Probe>()->awakes, 1);
}

// Added by a section handler while the tree is built; must wake with the rest, not before.
class Late : public Component {
public:
    std::string value;
    bool probeReadyAtAwake = false;
    void Awake() override {
        // The sibling's label is checked from inside Awake, so this is true only if Probe was
        // added and its references resolved before Late woke.
        auto* probe = GetComponent<Probe>();
        probeReadyAtAwake = probe && probe->label != nullptr;
    }
};

TEST_F(TemplatesTest, SectionHandlersReadTheirKeyAndWhatTheyAddWakesWithTheTree) {
    // The handler receives the value stored under its key, here "x". It sets value after
    // AddComponent returns, so waking at once inside AddComponent would come before value is set.
    Templates::RegisterSection(
        "late", [](GameObject& o, const nlohmann::json& v) { o.AddComponent<Late>()->value = v.get<std::string>(); });
    auto doc = nlohmann::json::parse(R"({ "name": "Host", "late": "x", "children": [ { "name": "C" } ],
        "components": [ { "type": "Probe", "fields": { "label": "C" } } ] })");
    GameObject* host = Templates::InstantiateFromJson(doc);
    auto* late = host->GetComponent<Late>();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->value, "x");
    EXPECT_TRUE(late->probeReadyAtAwake);
}

TEST_F(TemplatesTest, SceneChildrenBecomeRootObjectsWithReferencesAcrossThem) {
    // The label's path starts at the scene's level, since A has no child named B. It also points
    // to an object listed later, so references can be resolved only once all the scene's children
    // exist.
    folder.Write("Scenes/Mini.json", R"({ "name": "Mini", "children": [
        { "name": "A", "components": [ { "type": "Probe", "fields": { "label": "B/Inner" } } ] },
        { "name": "B", "children": [ { "name": "Inner" } ] } ] })");
    Templates::InstallSceneBuilder(*engine);
    auto* old = GameObject::Create("Old");
    // A Ref turns null when its object is destroyed, so it can be tested after the scene change,
    // when the raw pointer would dangle.
    Ref<GameObject> oldRef(old);
    engine->LoadScene("Mini");
    Run(1.0 / 60);

    EXPECT_EQ(oldRef, nullptr);
    ASSERT_EQ(engine->roots().size(), 2u);
    EXPECT_EQ(engine->roots()[0]->name, "A");
    EXPECT_EQ(engine->roots()[1]->name, "B");
    // The document's top level only groups the scene, and no object named after it exists.
    EXPECT_EQ(GameObject::Find("Mini"), nullptr);
    auto* probe = GameObject::Find("A")->GetComponent<Probe>();
    EXPECT_EQ(probe->label.get(), GameObject::Find("Inner"));
    EXPECT_TRUE(probe->labelSetAtAwake);
    Run(1.0 / 60);
    EXPECT_TRUE(probe->startedOnce);
}

TEST_F(TemplatesTest, NestedTemplateBuildsWholeUnderItsSceneNameAndAMissingOneIsSkipped) {
    folder.Write("Prefabs/Holder.json", R"({ "name": "Holder", "children": [ { "name": "Slot" } ],
        "components": [ { "type": "Probe", "fields": { "label": "Slot", "count": 3 } } ] })");
    // The first child overrides the template's name and position, the second takes both from the
    // template, and the third names a file that does not exist.
    folder.Write("Scenes/Nest.json", R"({ "name": "Nest", "children": [
        { "name": "Placed", "template": "Prefabs/Holder", "position": [1, 2, 0] },
        { "template": "Prefabs/Holder" },
        { "name": "Lost", "template": "Prefabs/Nowhere" } ] })");
    Templates::InstallSceneBuilder(*engine);
    engine->LoadScene("Nest");
    Run(1.0 / 60);

    // Two of the three entries become roots; the missing template costs only its own entry.
    ASSERT_EQ(engine->roots().size(), 2u);
    GameObject* placed = GameObject::Find("Placed");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform().localPosition, (Vector3{1, 2, 0}));
    auto* probe = placed->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 3);
    // "Slot" is looked up inside this copy of the template, not from the scene's level, so each
    // copy refers to its own child.
    EXPECT_EQ(probe->label.get(), &placed->transform().Find("Slot")->gameObject());
    EXPECT_EQ(probe->awakes, 1);
    // A nested template keeps its plain name, without the "(Clone)" that Instantiate adds.
    EXPECT_EQ(engine->roots()[1]->name, "Holder");
    EXPECT_TRUE(Log::Contains("nested template not found: Prefabs/Nowhere"));
}

TEST_F(TemplatesTest, UiSectionsMakeWidgets) {
    auto popup = nlohmann::json::parse(R"({ "name": "LosePopup", "ui": { "size": [620, 760] },
        "image": { "sprite": "popup/back", "fill": 1.5 },
        "children": [ { "name": "Coins", "ui": { "anchor": [0.5, 0.8] },
                        "text": { "value": "90", "size": 40, "color": "#ff000080", "alignment": "left" } } ] })");
    GameObject* p = Templates::InstantiateFromJson(popup);
    auto* rect = p->GetComponent<UIRect>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->sizeDelta, (Vector2{620, 760}));
    EXPECT_FLOAT_EQ(p->GetComponent<Image>()->fillAmount, 1.0f);  // clamped
    auto* text = p->transform().Find("Coins")->gameObject().GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "90");
    EXPECT_EQ(text->fontSize, 40);
    EXPECT_EQ(text->alignment, TEXT_ALIGN::LEFT);
    EXPECT_FLOAT_EQ(text->color.r, 1.0f);
    // The last two hex digits of "#ff000080" are the alpha: 0x80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(text->color.a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(p->transform().Find("Coins")->gameObject().GetComponent<UIRect>()->anchorMin, (Vector2{0.5f, 0.8f}));
}

}  // namespace
}  // namespace crumble
