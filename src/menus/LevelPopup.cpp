// The level popup: what the chosen level asks, the begin boosters, and Play.
#include "menus/LevelPopup.h"

#include "audio/AudioManager.h"
#include "config/Configure.h"
#include "goals/Booster.h"
#include "goals/BoosterKinds.h"
#include "goals/HelpHooks.h"
#include "level/LevelLoader.h"
#include "menus/MapScene.h"
#include "platform/Log.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "progress/GameData.h"
#include "progress/Life.h"
#include "screens/AnimatedButton.h"
#include "screens/Popup.h"
#include "screens/Transition.h"

namespace crumble {

namespace {
// This hides the component's whole object, not just the component. A null pointer is skipped, so
// references that were never bound need no test at the call.
void Show(Component* c, bool shown) {
    if (c) c->gameObject().SetActive(shown);
}
// The same for fields that hold an object directly. It also accepts the result of parentObject(),
// which may be null.
void Show(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
}  // namespace

void UILevelPopup::BindFields(FieldBinder& fields) {
    fields.Ref("levelText", levelText);
    fields.Ref("star1", star1);
    fields.Ref("star2", star2);
    fields.Ref("star3", star3);
    fields.Ref("cake", cake);
    fields.Ref("tick1", tick1);
    fields.Ref("tick2", tick2);
    fields.Ref("tick3", tick3);
    fields.Ref("add1", add1);
    fields.Ref("add2", add2);
    fields.Ref("add3", add3);
    fields.Ref("number1", number1);
    fields.Ref("number2", number2);
    fields.Ref("number3", number3);
    fields.Ref("booster1", booster1);
    fields.Ref("booster2", booster2);
    fields.Ref("booster3", booster3);
    fields.Ref("locked1", locked1);
    fields.Ref("locked2", locked2);
    fields.Ref("locked3", locked3);
    fields.Ref("lockedText1", lockedText1);
    fields.Ref("lockedText2", lockedText2);
    fields.Ref("lockedText3", lockedText3);
    fields.Ref("targetText", targetText);
    fields.Ref("transition", transition);
    fields.Ref("beginBooster1Popup", beginBooster1Popup);
    fields.Ref("beginBooster2Popup", beginBooster2Popup);
    fields.Ref("beginBooster3Popup", beginBooster3Popup);
    fields.Ref("playButton", playButton);
    fields.Ref("errorText", errorText);
}

// Zero and negative numbers fall back to cake 1, so 0 gives "cake_1_4" and 3 gives "cake_3_4".
// Start passes 0 when there is no loader.
std::string UILevelPopup::CakePicture(int cakeNumber) {
    return Configure::Cake("cake_" + std::to_string(cakeNumber > 0 ? cakeNumber : 1) + "_4");
}

// Gathers pointers to this popup's own numbered fields, so one body of code can serve all three
// slots. Writing through `available` changes the matching member, and the pointers are good only
// while the popup lives. Any number other than 1 or 2 gives slot 3.
UILevelPopup::Slot UILevelPopup::SlotOf(int booster) {
    switch (booster) {
        case 1:
            return {&tick1, &add1, &number1, &booster1, &locked1, &lockedText1, &avaialbe1, &beginBooster1Popup};
        case 2:
            return {&tick2, &add2, &number2, &booster2, &locked2, &lockedText2, &avaialbe2, &beginBooster2Popup};
        default:
            return {&tick3, &add3, &number3, &booster3, &locked3, &lockedText3, &avaialbe3, &beginBooster3Popup};
    }
}

// Returns a reference into Configure, so assigning to the result changes the stored choice, which
// outlives the popup.
bool& UILevelPopup::Choice(int booster) {
    static thread_local bool none = false;
    Configure* config = Configure::instance.get();
    // Without a Configure the caller gets a stand-alone flag, cleared at every call, so a write to
    // it has no lasting effect.
    if (!config) return none = false;
    return booster == 1 ? config->beginFiveMoves : booster == 2 ? config->beginRainbow : config->beginBombBreaker;
}

// Slots 1..3 are the begin boosters of the booster table; any other number reads as slot 3.
static const BoosterKind& BeginKind(int booster) {
    // The fallback is dereferenced untested, so the booster table must have an entry for slot 3.
    const BoosterKind* kind = BeginBoosterInSlot(booster);
    return kind ? *kind : *BeginBoosterInSlot(3);
}

// The table entry holds a pointer to a GameData member, which picks the count to read. Without
// GameData the stock is 0.
int UILevelPopup::Stock(int booster) {
    GameData* data = GameData::instance.get();
    return data ? data->*BeginKind(booster).stock : 0;
}

int UILevelPopup::RequiredLevel(int booster) { return UnlockLevelOf(BeginKind(booster)); }

void UILevelPopup::Start() {
    LevelLoader* loader = LevelLoader::instance.get();
    const int level = loader ? loader->level : 0;
    if (levelText) levelText->text = "Level " + std::to_string(level);
    // The choices live in Configure, so those made in an earlier popup would otherwise carry over
    // to this level.
    Choice(1) = Choice(2) = Choice(3) = false;

    const int stars = GameData::instance ? GameData::instance->GetLevelStar(level) : 0;
    // The star images add up: 2 stars light star1 and star2. A value outside 1 to 3 lights none.
    Show(star1.get(), stars >= 1 && stars <= 3);
    Show(star2.get(), stars >= 2 && stars <= 3);
    Show(star3.get(), stars == 3);

    if (cake) cake->sprite = CakePicture(loader ? loader->cake : 0);
    // A level whose file failed to load keeps the previous level's data in the loader; it is
    // never offered for play (nor credited), and the popup says why.
    playable_ = loader && level > 0 && loader->lastError.empty();
    if (targetText) targetText->text = playable_ ? loader->targetText : "";
    // Play and the error text are shown on opposite conditions, so only one of them is up at a
    // time.
    Show(playButton.get(), playable_);
    if (errorText) {
        errorText->text = playable_ ? "" : "This level could not be loaded";
        Show(errorText.get(), !playable_);
    }
    for (int booster = 1; booster <= 3; ++booster) ShowSlot(booster);
}

// Draws a slot from the level and the stock, without reading Choice, and so leaves it unticked.
// Besides Start, BeginBoosterClick calls it after a granted booster changes the stock.
void UILevelPopup::ShowSlot(int booster) {
    Slot slot = SlotOf(booster);
    LevelLoader* loader = LevelLoader::instance.get();
    const int level = loader ? loader->level : 0;
    const int required = RequiredLevel(booster);
    *slot.available = level >= required;
    // A locked slot shows its lock and the level it needs, and takes no taps.
    if (GameObject* locked = slot.locked->get())
        if (GameObject* button = locked->parentObject())
            if (auto* tap = button->GetComponent<AnimatedButton>()) tap->interactable = *slot.available;
    Text* number = slot.number->get();
    if (*slot.available) {
        const int stock = Stock(booster);
        if (number) number->text = stock <= 0 ? "0" : std::to_string(stock);
        // The add mark appears only at zero stock, when a tap on the slot opens its booster popup
        // instead of choosing.
        Show(slot.add->get(), stock <= 0);
        Show(slot.tick->get(), false);
        Show(slot.locked->get(), false);
    } else {
        if (number) {
            number->text = "0";
            // Hides the number's parent, so the badge around the text goes too.
            Show(number->gameObject().parentObject(), false);
        }
        Show(slot.add->get(), false);
        Show(slot.tick->get(), false);
        Show(slot.booster->get(), false);
        Show(slot.locked->get(), true);
        if (Text* text = slot.lockedText->get()) text->text = "Require\nLevel " + std::to_string(required);
    }
}

void UILevelPopup::OnDestroy() {
    // The child count is tested first because GetChild(0) needs at least one child.
    if (GameObject* help = GameObject::Find("Help"); help && help->transform().childCount() > 0)
        help->transform().GetChild(0)->gameObject().SetActive(false);
}

void UILevelPopup::ButtonClickAudio() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->ButtonClickAudio();
}

void UILevelPopup::PlayButtonClick() {
    ButtonClickAudio();
    // One life per tap: once Play has started the fade, further taps do nothing.
    if (playing_ || !playable_ || Transition::IsRunning()) return;
    if (auto* popup = Popup::Of(gameObject()); popup && popup->closing()) return;
    Configure* config = Configure::instance.get();
    if (!config) return;
    // With no lives left the tap leads to the map's life button action. `playing_` stays false, so
    // Play can be tapped again once a life has been gained.
    if (config->life <= 0) {
        if (GameObject* map = GameObject::Find("MapScene"))
            if (auto* scene = map->GetComponent<MapScene>()) scene->LifeButtonClick();
        return;
    }
    // Set before the life is spent, so a second tap stops at the guard above. Nothing here clears
    // it again, which limits a popup to one start.
    playing_ = true;
    Life* bar = nullptr;
    if (GameObject* lifeBar = GameObject::Find("LifeBar")) bar = lifeBar->GetComponent<Life>();
    if (bar)
        bar->ReduceLife(1);
    else
        config->life -= 1;  // no life bar on screen: the life is spent all the same
    if (transition)
        transition->PerformTransition();
    else
        Transition::LoadLevel("Play", 1.0f, Color{0, 0, 0, 1});
}

// A tap toggles the choice: the first selects the booster and the next clears it. The stock is
// only read here, not reduced.
void UILevelPopup::BeginBoosterClick(int booster) {
    if (booster < 1 || booster > 3) return;
    Slot slot = SlotOf(booster);
    // Needed although ShowSlot turns off taps on a locked slot, because BoosterBought also calls
    // this method directly.
    if (!*slot.available) return;
    LevelLoader* loader = LevelLoader::instance.get();
    const int level = loader ? loader->level : 0;
    // The map's lesson on this booster ends here, with one given when the player has none.
    if ((level == 10 || level == 20 || level == 23) && HelpHooks::Step() == 1 && HelpHooks::selfDisactive) {
        HelpHooks::selfDisactive();
        // The order must follow the slot numbers, as slot 1 reads kinds[0] and slot 3 reads
        // kinds[2].
        const BOOSTER_TYPE kinds[] = {BOOSTER_TYPE::BEGIN_FIVE_MOVES, BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER,
                                      BOOSTER_TYPE::BEGIN_BOMB_BREAKER};
        // The grant comes before the stock test below, so a player who had none can choose the new
        // booster with this same tap.
        if (Booster::GrantTutorialBooster(kinds[booster - 1])) ShowSlot(booster);
    }
    ButtonClickAudio();
    if (Stock(booster) < 1) {
        if (PopupOpener* opener = slot.popup->get()) opener->OpenPopup();
        return;
    }
    bool& chosen = Choice(booster);
    chosen = !chosen;
    Show(slot.tick->get(), chosen);
    // The stock number goes with its badge, so the tick stands alone.
    if (Text* number = slot.number->get()) {
        GameObject* badge = number->gameObject().parentObject();
        // When the number sits directly under the popup, only the text is hidden, since hiding its
        // parent would hide the whole popup.
        Show(badge && badge != &gameObject() ? badge : &number->gameObject(), !chosen);
    }
}

// `count` is only displayed. BeginBoosterClick reads the stock again from GameData, so the
// purchase must be saved there before this call, or the booster popup would open again. The final
// call is a toggle, so it selects the booster only if it was not chosen already.
void UILevelPopup::BoosterBought(int booster, int count) {
    if (booster < 1 || booster > 3) return;
    Slot slot = SlotOf(booster);
    if (Text* number = slot.number->get()) number->text = std::to_string(count);
    Show(slot.add->get(), false);
    BeginBoosterClick(booster);
}

}  // namespace crumble
