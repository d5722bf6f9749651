// The tutorial controller: which step each level shows when, and how the tutorial ends.
#include "tutorial/Help.h"

#include <algorithm>
#include <array>

#include "config/Configure.h"
#include "core/Board.h"
#include "goals/HelpHooks.h"
#include "level/LevelLoader.h"
#include "menus/MapScene.h"
#include "platform/Log.h"
#include "platform/Singleton.h"
#include "platform/Templates.h"
#include "progress/GameData.h"

namespace crumble {

namespace {

// Decides from the level number and the counter `step` which tutorial template to show. Awake
// installs the hooks through which other code drives the tutorial, and OnDestroy removes them.
// Start enables the tutorial on a level that has one and ends it on others. Show looks up a row by
// level and step, and the counter moves on only when the template really appears. Hide and
// HideOnSwapBack finish through SelfDisactive, which hands over to the board's hints. On the map a
// separate table and hook are used.
struct StepRow {
    int level;
    int before;  // `step` before the step is shown; it becomes before + 1
    const char* name;
    std::string (*path)();  // the catalogue operation of its template
};

// One name gives both the text and the function: CRUMBLE_STEP(2, 1, Level2Step2) becomes {2, 1,
// "Level2Step2", &Configure::Level2Step2}, so a misspelt step doesn't compile.
#define CRUMBLE_STEP(level, before, name) \
    { level, before, #name, &Configure::name }

// Steps that `Show` brings up when the board goes idle.
constexpr StepRow kShown[] = {
    CRUMBLE_STEP(1, 0, Level1Step1),   CRUMBLE_STEP(1, 2, Level1Step3),   CRUMBLE_STEP(2, 0, Level2Step1),
    CRUMBLE_STEP(2, 1, Level2Step2),   CRUMBLE_STEP(2, 2, Level2Step3),   CRUMBLE_STEP(3, 0, Level3Step1),
    CRUMBLE_STEP(3, 1, Level3Step2),   CRUMBLE_STEP(3, 2, Level3Step3),   CRUMBLE_STEP(3, 3, Level3Step4),
    CRUMBLE_STEP(3, 4, Level3Step5),   CRUMBLE_STEP(4, 0, Level4Step1),   CRUMBLE_STEP(4, 1, Level4Step2),
    CRUMBLE_STEP(4, 2, Level4Step3),   CRUMBLE_STEP(5, 0, Level5Step1),   CRUMBLE_STEP(5, 1, Level5Step2),
    CRUMBLE_STEP(6, 0, Level6Step1),   CRUMBLE_STEP(7, 0, Level7Step1),   CRUMBLE_STEP(9, 0, Level9Step1),
    CRUMBLE_STEP(12, 0, Level12Step1), CRUMBLE_STEP(13, 0, Level13Step1), CRUMBLE_STEP(15, 0, Level15Step1),
    CRUMBLE_STEP(16, 0, Level16Step1), CRUMBLE_STEP(18, 0, Level18Step1), CRUMBLE_STEP(25, 0, Level25Step1),
    CRUMBLE_STEP(31, 0, Level31Step1), CRUMBLE_STEP(61, 0, Level61Step1), CRUMBLE_STEP(76, 0, Level76Step1),
};

// Steps that the map shows over the level popup of a level that brings a begin booster.
constexpr StepRow kOnMap[] = {CRUMBLE_STEP(10, 0, Level10BeginStep1), CRUMBLE_STEP(20, 0, Level20BeginStep1),
                              CRUMBLE_STEP(23, 0, Level23BeginStep1)};

#undef CRUMBLE_STEP

// Holds the same levels as kShown. A level added only there would have its tutorial ended by
// Start.
constexpr std::array kPlayLevels{1, 2, 3, 4, 5, 6, 7, 9, 12, 13, 15, 16, 18, 25, 31, 61, 76};

// "Level1Step2" -> "Level 1 Step 2", "Level10BeginStep1" -> "Level 10 Begin Step 1".
std::string ObjectName(std::string_view templateName) {
    std::string out;
    for (std::size_t k = 0; k < templateName.size(); ++k) {
        const char c = templateName[k];
        const bool digit = c >= '0' && c <= '9';
        const bool upper = c >= 'A' && c <= 'Z';
        if (k > 0) {
            const char prev = templateName[k - 1];
            const bool prevDigit = prev >= '0' && prev <= '9';
            // A space goes before a capital and before the first digit of a number, so
            // "Level12Step1" becomes "Level 12 Step 1" with the 12 kept whole.
            if ((digit && !prevDigit) || upper) out.push_back(' ');
        }
        out.push_back(c);
    }
    return out;
}

const StepRow* Find(const StepRow* begin, const StepRow* end, int level, int before) {
    for (const StepRow* row = begin; row != end; ++row)
        if (row->level == level && row->before == before) return row;
    return nullptr;
}

bool In(int level, std::initializer_list<int> levels) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

void StartBoardHints() {
    if (GameObject* object = GameObject::Find("Board"))
        if (Board* board = object->GetComponent<Board>()) board->Hint();
}

}  // namespace

int Help::Level() {
    LevelLoader* loader = LevelLoader::instance.get();
    // Without a loader the level is 0, which no table contains, so no step is found.
    return loader ? loader->level : 0;
}

bool Help::IsPlayTutorialLevel(int level) {
    return std::find(kPlayLevels.begin(), kPlayLevels.end(), level) != kPlayLevels.end();
}

void Help::BindFields(FieldBinder& fields) { fields.Bool("onMap", onMap); }

void Help::Awake() {
    // An object that fails to claim the singleton installs no hooks; OnDestroy makes the matching
    // check.
    if (!ClaimSingleton(this, instance, false)) return;
    // The board and the boosters reach the tutorial through these hooks.
    HelpHooks::active = [] { return instance && instance->help; };
    // The hooks capture nothing and go through `instance`, so they cope with its being empty. This
    // one then still starts the hints, or the board would get none.
    HelpHooks::show = [] {
        if (instance)
            instance->Show();
        else
            StartBoardHints();
    };
    HelpHooks::step = [] { return instance ? instance->step : 0; };
    HelpHooks::hide = [] {
        if (instance) instance->Hide();
    };
    HelpHooks::hideOnSwapBack = [] {
        // SelfDisactive deactivates the object, so a swap back after the tutorial's end is ignored
        // here.
        if (instance && instance->gameObject().activeInHierarchy()) instance->HideOnSwapBack();
    };
    HelpHooks::selfDisactive = [] {
        if (instance) instance->SelfDisactive();
    };
    HelpHooks::object = []() -> GameObject* { return instance ? &instance->gameObject() : nullptr; };
    // Lets code outside this class put up a step of its own and move the counter, including to
    // values that Show never reaches by itself.
    HelpHooks::setCurrent = [](GameObject* shown, int newStep) {
        if (!instance) return;
        instance->current = Ref<GameObject>(shown);
        instance->step = newStep;
    };
    // The map asks for its begin-booster step through this when a level popup opens.
    if (onMap)
        MapScene::showHelpOnMap = [] {
            if (!instance) return;
            // Start leaves a map instance switched off, so the tutorial becomes active only when a
            // level popup asks for it.
            instance->help = true;
            instance->ShowOnMap();
        };
}

void Help::OnDestroy() {
    // An object that isn't the current instance must not remove the hooks the current one
    // installed.
    if (instance.get() != this) return;
    instance = nullptr;
    HelpHooks::active = nullptr;
    HelpHooks::show = nullptr;
    HelpHooks::step = nullptr;
    HelpHooks::hide = nullptr;
    HelpHooks::hideOnSwapBack = nullptr;
    HelpHooks::selfDisactive = nullptr;
    HelpHooks::object = nullptr;
    HelpHooks::setCurrent = nullptr;
    if (onMap) MapScene::showHelpOnMap = nullptr;
}

void Help::Start() {
    if (onMap) return;
    if (IsPlayTutorialLevel(Level()))
        help = true;
    else
        SelfDisactive();
}

GameObject* Help::ShowStep(const std::string& templatePath, const std::string& name, Transform* parent, int newStep) {
    GameObject* shown = Templates::Instantiate(templatePath, parent);
    // On failure `current` and `step` stay as they were, so the same step can be tried again.
    if (!shown) return nullptr;
    shown->name = name;
    shown->transform().localScale = Vector3::one();
    current = Ref<GameObject>(shown);
    step = newStep;
    return shown;
}

void Help::Show() {
    const int level = Level();
    // After Level1Step1 the counter is 1, for which level 1 has no row, so Show runs the hints.
    // Level1Step3 follows once setCurrent has moved the counter to 2.
    const StepRow* row = Find(std::begin(kShown), std::end(kShown), level, step);
    if (!row || !ShowStep(row->path(), ObjectName(row->name), &transform(), step + 1)) {
        // Nothing to show: the hint check runs, so a board without moves is still reshuffled.
        StartBoardHints();
    }
}

void Help::ShowOnMap() {
    const int level = Level();
    GameData* data = GameData::instance.get();
    // With level 12 opened, level 10 counts as replayed and shows nothing, while level 12 itself
    // passes. Without GameData the check is skipped.
    if (data && level < data->GetOpendedLevel()) return;  // a replayed level
    if (const StepRow* row = Find(std::begin(kOnMap), std::end(kOnMap), level, step))
        ShowStep(row->path(), ObjectName(row->name), &transform(), step + 1);
}

void Help::Hide() {
    // An ended tutorial has nothing to hide and must not start the hints a second time.
    if (!help) return;
    const int level = Level();
    // Levels 16, 31, 61 and 76 need no entry here: their step is a child of this object and
    // disappears when SelfDisactive deactivates it.
    if (In(level, {1, 2, 3, 4, 5, 6, 7, 9, 12, 15, 18, 25}))
        if (GameObject* shown = current.get()) shown->SetActive(false);
    // The first group ends at the first Hide. The second waits for a second step: on level 7 Show
    // brings the counter to 1, and only after setCurrent raises it to 2 does Hide end the
    // tutorial.
    if (In(level, {6, 9, 16, 31, 61, 76}) || (In(level, {7, 12, 15, 18, 25}) && step == 2)) {
        step = 0;
        SelfDisactive();
    }
}

void Help::HideOnSwapBack() {
    if (!help) return;
    const int level = Level();
    // Only levels 2 and 3 end their tutorial when a swap goes back; on others the step stays.
    if (level == 2 || level == 3) {
        step = 0;
        SelfDisactive();
    }
}

// Ends the tutorial whatever its state and starts the hints on each call, which is why Hide and
// HideOnSwapBack check `help` first.
void Help::SelfDisactive() {
    StartBoardHints();
    help = false;
    gameObject().SetActive(false);
}

}  // namespace crumble
