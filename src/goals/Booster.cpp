// The booster panel: unlock levels, arming and disarming, stock; the purchase popup.
#include "goals/Booster.h"

#include <algorithm>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "config/Configure.h"
#include "core/Board.h"
#include "goals/BoosterKinds.h"
#include "goals/GoalsCommon.h"
#include "goals/HelpHooks.h"
#include "platform/Math.h"
#include "platform/SettingsStore.h"
#include "platform/Singleton.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "progress/GameData.h"
#include "screens/AnimatedButton.h"
#include "screens/Popup.h"

namespace crumble {

namespace {

// The in-play boosters in panel order.
std::vector<const BoosterKind*> PanelBoosters() {
    // The pointers refer to rows of the table that BoosterKinds() yields, so they are usable only
    // while that table stays in place. A kind with a negative panelSlot is not in the panel and is
    // skipped.
    std::vector<const BoosterKind*> panel;
    for (const BoosterKind& kind : BoosterKinds())
        if (kind.panelSlot >= 0) panel.push_back(&kind);
    // Two kinds sharing a panelSlot would come out in no fixed order, because std::sort is not
    // stable.
    std::sort(panel.begin(), panel.end(), [](auto* a, auto* b) { return a->panelSlot < b->panelSlot; });
    return panel;
}

// The row of an in-play booster; none for a begin booster or NONE.
const BoosterKind* InPlay(BOOSTER_TYPE check) {
    const BoosterKind* kind = BoosterKindOf(check);
    return kind && kind->panelSlot >= 0 ? kind : nullptr;
}

// Reaches a booster's button through its marker: the AnimatedButton sits on the marker's parent. A
// missing marker, parent or button component leaves everything unchanged.
void SetInteractable(GameObject* marker, bool on) {
    if (!marker) return;
    Transform* parent = marker->transform().parent();
    if (!parent) return;
    if (auto* button = parent->gameObject().GetComponent<AnimatedButton>()) button->interactable = on;
}

// On the level that teaches a booster, pressing its button moves the lesson to its second step.
void TutorialHook(BOOSTER_TYPE check) {
    const BoosterKind* lesson = InPlay(check);
    if (!lesson || lesson->tutorialLevel != goals::LevelNumber()) return;
    // The step is read before Hide() so that the test below sees the step the press happened on.
    // The current help is hidden on the lesson level whatever the step, but only step 1 leads on
    // to the second prefab.
    const int step = HelpHooks::Step();
    HelpHooks::Hide();
    if (step != 1) return;
    GameObject* help = HelpHooks::object ? HelpHooks::object() : nullptr;
    const std::string path = "Prefabs/PlayScene/Help/" + std::string(lesson->lessonStep);
    GameObject* current = Templates::Instantiate(path, help ? &help->transform() : nullptr);
    if (!current) return;
    current->name = "Level " + std::to_string(lesson->tutorialLevel) + " Step 2";
    current->transform().localScale = Vector3::one();
    // Registers the new object as step 2. Click reads the step straight after this hook to decide
    // on the free booster.
    if (HelpHooks::setCurrent) HelpHooks::setCurrent(current, 2);
}

}  // namespace

// ---- Panel ----

void Booster::Awake() { ClaimSingleton(this, instance, false); }

// The kind table drives the binding: each row holds pointers to the members that store its four
// references, and its fieldPrefix builds their names. A prefix of "row" would bind "rowBooster",
// "rowActive", "rowAmount" and "rowBoosterPopup". The name strings are temporaries, gone once each
// call ends.
void Booster::BindFields(FieldBinder& fields) {
    fields.Ref("board", board);
    for (const BoosterKind* kind : PanelBoosters()) {
        const std::string prefix(kind->fieldPrefix);
        fields.Ref((prefix + "Booster").c_str(), this->*kind->button);
        fields.Ref((prefix + "Active").c_str(), this->*kind->marker);
        fields.Ref((prefix + "Amount").c_str(), this->*kind->amount);
        fields.Ref((prefix + "BoosterPopup").c_str(), this->*kind->popup);
    }
}

GameObject* Booster::Button(BOOSTER_TYPE check) const {
    const BoosterKind* kind = InPlay(check);
    return kind ? (this->*kind->button).get() : nullptr;
}
GameObject* Booster::Marker(BOOSTER_TYPE check) const {
    const BoosterKind* kind = InPlay(check);
    return kind ? (this->*kind->marker).get() : nullptr;
}
Text* Booster::Amount(BOOSTER_TYPE check) const {
    const BoosterKind* kind = InPlay(check);
    return kind ? (this->*kind->amount).get() : nullptr;
}
PopupOpener* Booster::Popup(BOOSTER_TYPE check) const {
    const BoosterKind* kind = InPlay(check);
    return kind ? (this->*kind->popup).get() : nullptr;
}

// The bound field wins and the play board is the fallback. The result can still be null, so
// callers check it.
Board* Booster::TheBoard() const {
    if (Board* b = board.get()) return b;
    return goals::PlayBoard();
}

int Booster::UnlockLevel(BOOSTER_TYPE check) {
    const BoosterKind* kind = InPlay(check);
    return kind ? kind->unlockLevel : 0;
}

// Looks the kind up without the panel filter, so it also answers for begin boosters. Missing game
// data or an unknown kind reads as a stock of 0.
int Booster::Stock(BOOSTER_TYPE check) {
    GameData* d = goals::Data();
    const BoosterKind* kind = BoosterKindOf(check);
    return d && kind ? d->*kind->stock : 0;
}

// Replaces the stored amount rather than adding to it, so a caller that wants to change the stock
// by one must read it first.
void Booster::SetStock(BOOSTER_TYPE check, int number) {
    GameData* d = goals::Data();
    if (const BoosterKind* kind = BoosterKindOf(check); d && kind) (d->*kind->saveStock)(number);
}

// Gives one free booster per kind, once for as long as the setting is kept. It returns true only
// when it has just given one. A player who still has stock gets nothing and the flag stays unset,
// so the gift remains available for later.
bool Booster::GrantTutorialBooster(BOOSTER_TYPE check) {
    const BoosterKind* kind = BoosterKindOf(check);
    if (!kind || Stock(check) > 0) return false;
    const std::string key = "tutorial_booster_given_" + std::to_string(static_cast<int>(check));
    if (SettingsStore::GetInt(key, 0) != 0) return false;
    SetStock(check, 1);
    SettingsStore::SetInt(key, 1);
    SettingsStore::Save();
    return true;
}

void Booster::ShowStock(BOOSTER_TYPE check) {
    if (Text* t = Amount(check)) t->text = std::to_string(Stock(check));
}

// Lays out the panel for the current level: locked buttons are hidden, markers start off and
// amounts are filled in.
void Booster::Start() {
    const int level = goals::LevelNumber();
    const auto panel = PanelBoosters();
    std::vector<GameObject*> shown;
    for (const BoosterKind* kind : panel) {
        if (GameObject* button = Button(kind->type)) {
            button->SetActive(level >= kind->unlockLevel);
            if (level >= kind->unlockLevel) shown.push_back(button);
        }
        if (GameObject* marker = Marker(kind->type)) marker->SetActive(false);
        ShowStock(kind->type);
    }
    // The unlocked slots sit side by side in the middle of the strip; before the first unlock the
    // strip says when boosters come instead of showing an empty box.
    const float spacing = 0.2f;
    for (std::size_t k = 0; k < shown.size(); ++k)
        if (auto* rect = shown[k]->GetComponent<UIRect>()) {
            // Centres the row on 0.5. Three shown buttons land at 0.3, 0.5 and 0.7, two at 0.4 and
            // 0.6, and a single one at 0.5. The subtraction of 1 from the unsigned size cannot
            // wrap, because the loop does not run for an empty list.
            const float x = 0.5f + (static_cast<float>(k) - static_cast<float>(shown.size() - 1) / 2) * spacing;
            rect->SetAnchor({x, rect->anchorMin.y});
        }
    // The level in the note is that of the lowest panel slot, so the text holds as long as that
    // slot is the first to unlock.
    if (Transform* note = transform().Find("LockedNote")) {
        note->gameObject().SetActive(shown.empty());
        if (auto* words = note->gameObject().GetComponent<Text>())
            words->text = "Boosters unlock at level " + std::to_string(panel.empty() ? 0 : panel.front()->unlockLevel);
    }
    // On a booster's first level the tutorial's pointer goes over its new button.
    for (const BoosterKind* kind : panel)
        if (level == kind->unlockLevel)
            if (GameObject* help = HelpHooks::object ? HelpHooks::object() : nullptr) {
                help->transform().SetParent(&transform(), true);
                help->transform().SetSiblingIndex(kind->panelSlot);
            }
}

// Common path for the panel buttons. With no stock it opens the purchase popup, with a booster
// armed it disarms, and otherwise it arms this one.
void Booster::Click(BOOSTER_TYPE check) {
    Board* b = TheBoard();
    // A press counts only while the board waits for a swap and nothing blocks play. Otherwise it
    // is dropped before any sound or state change.
    if (!b || b->state != GAME_STATE::WAITING_USER_SWAP || b->lockSwap || b->PlayIsBlocked()) return;
    if (AudioManager* audio = goals::Audio()) audio->ButtonClickAudio();
    // The oven's own swap scores nothing; the cascades after it count from 1.
    b->dropTime = check == BOOSTER_TYPE::OVEN_BREAKER ? 0 : 1;
    // Must run before the gift check below, which looks for the step this hook may just have set.
    TutorialHook(check);
    // The lesson on its own level goes on with a free one rather than a purchase popup.
    if (const BoosterKind* lesson = InPlay(check); lesson && lesson->tutorialLevel == goals::LevelNumber() &&
                                                   HelpHooks::Step() == 2 && GrantTutorialBooster(check))
        ShowStock(check);
    // Stock is tested after the possible gift, so a lesson player at 0 now has 1 and goes on to
    // arm the booster.
    if (Stock(check) <= 0)
        ShowPopup(check);
    else if (b->booster != BOOSTER_TYPE::NONE)
        CancelBooster(check);
    else
        ActiveBooster(check);
}

void Booster::SingleBoosterClick() { Click(BOOSTER_TYPE::SINGLE_BREAKER); }
void Booster::RowBoosterClick() { Click(BOOSTER_TYPE::ROW_BREAKER); }
void Booster::ColumnBoosterClick() { Click(BOOSTER_TYPE::COLUMN_BREAKER); }
void Booster::RainbowBoosterClick() { Click(BOOSTER_TYPE::RAINBOW_BREAKER); }
void Booster::OvenBoosterClick() { Click(BOOSTER_TYPE::OVEN_BREAKER); }

void Booster::ShowPopup(BOOSTER_TYPE check) {
    // The purchase popup blocks play by itself while it is open.
    goals::Open(Popup(check));
}

// Arms the booster without touching stock. The other buttons are disabled while its own stays
// usable, so a second press on it reaches CancelBooster.
void Booster::ActiveBooster(BOOSTER_TYPE check) {
    if (Board* b = TheBoard()) b->booster = check;
    if (GameObject* marker = Marker(check)) marker->SetActive(true);
    for (const BoosterKind* other : PanelBoosters())
        if (other->type != check) SetInteractable(Marker(other->type), false);
}

// Undoes ActiveBooster and costs nothing, since stock is spent only in BoosterComplete.
void Booster::CancelBooster(BOOSTER_TYPE check) {
    if (Board* b = TheBoard()) {
        b->booster = BOOSTER_TYPE::NONE;
        // A first oven choice must not outlive the oven being disarmed.
        if (Item* first = b->ovenTouchItem.get())
            if (Node* n = first->node.get()) n->RemoveOvenBoosterActive();
        // Cleared even when the item has no node, so the next oven use starts without a first
        // choice.
        b->ovenTouchItem = nullptr;
    }
    if (GameObject* marker = Marker(check)) marker->SetActive(false);
    for (const BoosterKind* other : PanelBoosters())
        if (other->type != check) SetInteractable(Marker(other->type), true);
}

// Called once the armed booster has done its work; with none armed it does nothing, so a repeated
// call cannot spend a second one.
void Booster::BoosterComplete() {
    Board* b = TheBoard();
    if (!b || b->booster == BOOSTER_TYPE::NONE) return;
    // Copied first because CancelBooster resets the board's booster to NONE, and the kind is still
    // needed for the stock.
    const BOOSTER_TYPE used = b->booster;
    CancelBooster(used);
    if (const int stock = Stock(used); stock > 0) SetStock(used, stock - 1);
    ShowStock(used);
}

// ---- Purchase popup ----

void UIBoosterPopup::BindFields(FieldBinder& fields) {
    // Starts from the current value, and the enum is written back only if the field was read.
    int kind = ToInt(booster);
    if (fields.Int("booster", kind)) booster = static_cast<BOOSTER_TYPE>(kind);
    fields.Ref("cost1", cost1);
    fields.Ref("cost2", cost2);
    fields.Ref("notice", notice);
    fields.Ref("shopPopup", shopPopup);
}

// Package is 1 or 2. A result of 0 also stands for missing configuration or a bad package number,
// so BuyButtonClick rules those out before it trusts the price.
int UIBoosterPopup::Price(BOOSTER_TYPE check, int package) {
    Configure* c = goals::Config();
    const BoosterKind* kind = BoosterKindOf(check);
    if (!c || !kind || (package != 1 && package != 2)) return 0;
    return c->*(package == 1 ? kind->price1 : kind->price2);
}

void UIBoosterPopup::Start() {
    if (Text* t = cost1.get()) t->text = std::to_string(Price(booster, 1));
    if (Text* t = cost2.get()) t->text = std::to_string(Price(booster, 2));
}

Routine UIBoosterPopup::ResetButtonClick() {
    // Holds the buy buttons for one second after a press, so a quick double tap pays once.
    co_await WaitSeconds(1.0);
    clicking = false;
}

// The player reads why before the shop takes over; a popup without the line opens the shop at once.
Routine UIBoosterPopup::SayShortThenOpenShop(int price) {
    if (Text* line = notice.get()) {
        GameData* data = goals::Data();
        line->text =
            "Not enough coins (" + std::to_string(data ? data->playerCoin : 0) + " of " + std::to_string(price) + ")";
        line->gameObject().SetActive(true);
        co_await WaitSeconds(kShortNoticeSeconds);
        // The player may have closed the popup during the wait, in which case the shop must not
        // open.
        if (crumble::Popup* own = crumble::Popup::Of(gameObject()); own && own->closing()) co_return;
    }
    goals::Open(shopPopup.get());
}

void UIBoosterPopup::ButtonClickAudio() {
    if (AudioManager* audio = goals::Audio()) audio->ButtonClickAudio();
}

void UIBoosterPopup::BuyButtonClick(int package) {
    if (clicking) return;
    clicking = true;
    // Started before any early return, so a refused purchase also frees the buttons again after
    // the second.
    StartCoroutine(ResetButtonClick());
    Configure* config = goals::Config();
    GameData* data = goals::Data();
    if (!config || !data || (package != 1 && package != 2)) return;
    const int price = Price(booster, package);
    const int count = package == 1 ? config->package1Amount : config->package2Amount;
    // Having exactly the price is enough. With 90 coins and a price of 100 the player sees "Not
    // enough coins (90 of 100)" and nothing is charged.
    if (data->playerCoin < price) {
        StartCoroutine(SayShortThenOpenShop(price));
        return;
    }
    data->SavePlayerCoin(SaturatingAdd(data->playerCoin, -price));
    if (AudioManager* audio = goals::Audio()) audio->CoinPayAudio();
    Booster::SetStock(booster, count);

    const BoosterKind* kind = BoosterKindOf(booster);
    if (!kind) return;
    crumble::Popup* own = crumble::Popup::Of(gameObject());
    // An in-play booster is armed as soon as it is bought, so the player can use it without
    // pressing its button again. ShowStock comes after SetStock above, or the panel would show the
    // old amount.
    if (kind->panelSlot >= 0) {
        if (Booster* panel = Booster::instance.get()) {
            panel->ShowStock(booster);
            panel->ActiveBooster(booster);
        }
        // The popup that sold it closes, and with it the block on play.
        if (own && !own->closing()) own->Close();
    } else {
        // A begin booster has no panel button. Its slot and count are reported through the
        // callback, and only while the level popup exists and a callback is set; the popup closes
        // either way.
        if (GameObject::Find("LevelPopup(Clone)") && onBeginBoosterBought) onBeginBoosterBought(kind->beginSlot, count);
        if (own) own->Close();
    }
}

void UIBoosterPopup::CloseButtonClick() { ButtonClickAudio(); }

}  // namespace crumble
