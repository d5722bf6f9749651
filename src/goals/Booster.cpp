// The booster panel: unlock levels, arming and disarming, stock; the purchase popup.
#include "goals/Booster.h"

#include <algorithm>
#include <string>

#include "audio/AudioManager.h"
#include "config/Configure.h"
#include "core/Board.h"
#include "goals/GoalsCommon.h"
#include "goals/HelpHooks.h"
#include "platform/Math.h"
#include "platform/Singleton.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "progress/GameData.h"
#include "screens/AnimatedButton.h"
#include "screens/Popup.h"

namespace crumble {

namespace {

constexpr BOOSTER_TYPE kPanel[] = {BOOSTER_TYPE::SINGLE_BREAKER, BOOSTER_TYPE::ROW_BREAKER,
                                   BOOSTER_TYPE::COLUMN_BREAKER, BOOSTER_TYPE::RAINBOW_BREAKER,
                                   BOOSTER_TYPE::OVEN_BREAKER};

// Position of a booster in the panel (0..4), −1 for others.
int PanelIndex(BOOSTER_TYPE check) {
    for (int k = 0; k < 5; ++k)
        if (kPanel[k] == check) return k;
    return -1;
}

void SetInteractable(GameObject* marker, bool on) {
    if (!marker) return;
    Transform* parent = marker->transform().parent();
    if (!parent) return;
    if (auto* button = parent->gameObject().GetComponent<AnimatedButton>()) button->interactable = on;
}

// The tutorial's second step of the booster lessons, shown when its button is pressed.
struct Lesson {
    BOOSTER_TYPE booster;
    int level;
    const char* path;
    const char* name;
};
constexpr Lesson kLessons[] = {
    {BOOSTER_TYPE::SINGLE_BREAKER, 7, "Prefabs/PlayScene/Help/Level7Step2", "Level 7 Step 2"},
    {BOOSTER_TYPE::ROW_BREAKER, 12, "Prefabs/PlayScene/Help/Level12Step2", "Level 12 Step 2"},
    {BOOSTER_TYPE::COLUMN_BREAKER, 15, "Prefabs/PlayScene/Help/Level15Step2", "Level 15 Step 2"},
    {BOOSTER_TYPE::RAINBOW_BREAKER, 18, "Prefabs/PlayScene/Help/Level18Step2", "Level 18 Step 2"},
    {BOOSTER_TYPE::OVEN_BREAKER, 25, "Prefabs/PlayScene/Help/Level25Step2", "Level 25 Step 2"},
};

void TutorialHook(BOOSTER_TYPE check) {
    const int level = goals::LevelNumber();
    for (const Lesson& lesson : kLessons) {
        if (lesson.booster != check || lesson.level != level) continue;
        const int step = HelpHooks::Step();
        HelpHooks::Hide();
        if (step != 1) return;
        GameObject* help = HelpHooks::object ? HelpHooks::object() : nullptr;
        GameObject* current = Templates::Instantiate(lesson.path, help ? &help->transform() : nullptr);
        if (!current) return;
        current->name = lesson.name;
        current->transform().localScale = Vector3::one();
        if (HelpHooks::setCurrent) HelpHooks::setCurrent(current, 2);
    }
}

}  // namespace

// ---- Panel ----

void Booster::Awake() { ClaimSingleton(this, instance, false); }

void Booster::BindFields(FieldBinder& fields) {
    fields.Ref("board", board);
    fields.Ref("singleBooster", singleBooster);
    fields.Ref("rowBooster", rowBooster);
    fields.Ref("columnBooster", columnBooster);
    fields.Ref("rainbowBooster", rainbowBooster);
    fields.Ref("ovenBooster", ovenBooster);
    fields.Ref("singleActive", singleActive);
    fields.Ref("rowActive", rowActive);
    fields.Ref("columnActive", columnActive);
    fields.Ref("rainbowActive", rainbowActive);
    fields.Ref("ovenActive", ovenActive);
    fields.Ref("singleAmount", singleAmount);
    fields.Ref("rowAmount", rowAmount);
    fields.Ref("columnAmount", columnAmount);
    fields.Ref("rainbowAmount", rainbowAmount);
    fields.Ref("ovenAmount", ovenAmount);
    fields.Ref("singleBoosterPopup", singleBoosterPopup);
    fields.Ref("rowBoosterPopup", rowBoosterPopup);
    fields.Ref("columnBoosterPopup", columnBoosterPopup);
    fields.Ref("rainbowBoosterPopup", rainbowBoosterPopup);
    fields.Ref("ovenBoosterPopup", ovenBoosterPopup);
}

GameObject* Booster::Button(BOOSTER_TYPE check) const {
    const Ref<GameObject>* all[] = {&singleBooster, &rowBooster, &columnBooster, &rainbowBooster, &ovenBooster};
    const int k = PanelIndex(check);
    return k >= 0 ? all[k]->get() : nullptr;
}
GameObject* Booster::Marker(BOOSTER_TYPE check) const {
    const Ref<GameObject>* all[] = {&singleActive, &rowActive, &columnActive, &rainbowActive, &ovenActive};
    const int k = PanelIndex(check);
    return k >= 0 ? all[k]->get() : nullptr;
}
Text* Booster::Amount(BOOSTER_TYPE check) const {
    const Ref<Text>* all[] = {&singleAmount, &rowAmount, &columnAmount, &rainbowAmount, &ovenAmount};
    const int k = PanelIndex(check);
    return k >= 0 ? all[k]->get() : nullptr;
}
PopupOpener* Booster::Popup(BOOSTER_TYPE check) const {
    const Ref<PopupOpener>* all[] = {&singleBoosterPopup, &rowBoosterPopup, &columnBoosterPopup, &rainbowBoosterPopup,
                                     &ovenBoosterPopup};
    const int k = PanelIndex(check);
    return k >= 0 ? all[k]->get() : nullptr;
}

Board* Booster::TheBoard() const {
    if (Board* b = board.get()) return b;
    GameObject* object = GameObject::Find("Board");
    return object ? object->GetComponent<Board>() : nullptr;
}

int Booster::UnlockLevel(BOOSTER_TYPE check) {
    switch (check) {
        case BOOSTER_TYPE::SINGLE_BREAKER:
            return 7;
        case BOOSTER_TYPE::ROW_BREAKER:
            return 12;
        case BOOSTER_TYPE::COLUMN_BREAKER:
            return 15;
        case BOOSTER_TYPE::RAINBOW_BREAKER:
            return 18;
        case BOOSTER_TYPE::OVEN_BREAKER:
            return 25;
        default:
            return 0;
    }
}

int Booster::Stock(BOOSTER_TYPE check) {
    GameData* d = goals::Data();
    if (!d) return 0;
    switch (check) {
        case BOOSTER_TYPE::SINGLE_BREAKER:
            return d->singleBreaker;
        case BOOSTER_TYPE::ROW_BREAKER:
            return d->rowBreaker;
        case BOOSTER_TYPE::COLUMN_BREAKER:
            return d->columnBreaker;
        case BOOSTER_TYPE::RAINBOW_BREAKER:
            return d->rainbowBreaker;
        case BOOSTER_TYPE::OVEN_BREAKER:
            return d->ovenBreaker;
        case BOOSTER_TYPE::BEGIN_FIVE_MOVES:
            return d->beginFiveMoves;
        case BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER:
            return d->beginRainbow;
        case BOOSTER_TYPE::BEGIN_BOMB_BREAKER:
            return d->beginBombBreaker;
        default:
            return 0;
    }
}

void Booster::SetStock(BOOSTER_TYPE check, int number) {
    GameData* d = goals::Data();
    if (!d) return;
    switch (check) {
        case BOOSTER_TYPE::SINGLE_BREAKER:
            d->SaveSingleBreaker(number);
            break;
        case BOOSTER_TYPE::ROW_BREAKER:
            d->SaveRowBreaker(number);
            break;
        case BOOSTER_TYPE::COLUMN_BREAKER:
            d->SaveColumnBreaker(number);
            break;
        case BOOSTER_TYPE::RAINBOW_BREAKER:
            d->SaveRainbowBreaker(number);
            break;
        case BOOSTER_TYPE::OVEN_BREAKER:
            d->SaveOvenBreaker(number);
            break;
        case BOOSTER_TYPE::BEGIN_FIVE_MOVES:
            d->SaveBeginFiveMoves(number);
            break;
        case BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER:
            d->SaveBeginRainbow(number);
            break;
        case BOOSTER_TYPE::BEGIN_BOMB_BREAKER:
            d->SaveBeginBombBreaker(number);
            break;
        default:
            break;
    }
}

void Booster::ShowStock(BOOSTER_TYPE check) {
    if (Text* t = Amount(check)) t->text = std::to_string(Stock(check));
}

void Booster::Start() {
    const int level = goals::LevelNumber();
    for (BOOSTER_TYPE type : kPanel) {
        if (GameObject* button = Button(type)) button->SetActive(level >= UnlockLevel(type));
        if (GameObject* marker = Marker(type)) marker->SetActive(false);
        ShowStock(type);
    }
    // On a booster's first level the tutorial's pointer goes over its new button.
    for (int k = 0; k < 5; ++k)
        if (level == UnlockLevel(kPanel[k]))
            if (GameObject* help = HelpHooks::object ? HelpHooks::object() : nullptr) {
                help->transform().SetParent(&transform(), true);
                help->transform().SetSiblingIndex(k);
            }
}

void Booster::Click(BOOSTER_TYPE check) {
    Board* b = TheBoard();
    if (!b || b->state != GAME_STATE::WAITING_USER_SWAP || b->lockSwap) return;
    if (AudioManager* audio = goals::Audio()) audio->ButtonClickAudio();
    // The oven's own swap scores nothing; the cascades after it count from 1.
    b->dropTime = check == BOOSTER_TYPE::OVEN_BREAKER ? 0 : 1;
    TutorialHook(check);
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
    if (Board* b = TheBoard()) b->state = GAME_STATE::OPENING_POPUP;
    goals::Open(Popup(check));
}

void Booster::ActiveBooster(BOOSTER_TYPE check) {
    if (Board* b = TheBoard()) b->booster = check;
    if (GameObject* marker = Marker(check)) marker->SetActive(true);
    for (BOOSTER_TYPE other : kPanel)
        if (other != check) SetInteractable(Marker(other), false);
}

void Booster::CancelBooster(BOOSTER_TYPE check) {
    if (Board* b = TheBoard()) {
        b->booster = BOOSTER_TYPE::NONE;
        // A first oven choice must not outlive the oven being disarmed.
        if (Item* first = b->ovenTouchItem.get())
            if (Node* n = first->node.get()) n->RemoveOvenBoosterActive();
        b->ovenTouchItem = nullptr;
    }
    if (GameObject* marker = Marker(check)) marker->SetActive(false);
    for (BOOSTER_TYPE other : kPanel)
        if (other != check) SetInteractable(Marker(other), true);
}

void Booster::BoosterComplete() {
    Board* b = TheBoard();
    if (!b || b->booster == BOOSTER_TYPE::NONE) return;
    const BOOSTER_TYPE used = b->booster;
    CancelBooster(used);
    if (const int stock = Stock(used); stock > 0) SetStock(used, stock - 1);
    ShowStock(used);
}

// ---- Purchase popup ----

void UIBoosterPopup::BindFields(FieldBinder& fields) {
    int kind = ToInt(booster);
    if (fields.Int("booster", kind)) booster = static_cast<BOOSTER_TYPE>(kind);
    fields.Ref("cost1", cost1);
    fields.Ref("cost2", cost2);
    fields.Ref("shopPopup", shopPopup);
}

int UIBoosterPopup::Price(BOOSTER_TYPE check, int package) {
    Configure* c = goals::Config();
    if (!c || (package != 1 && package != 2)) return 0;
    const bool one = package == 1;
    switch (check) {
        case BOOSTER_TYPE::SINGLE_BREAKER:
            return one ? c->singleBreakerCost1 : c->singleBreakerCost2;
        case BOOSTER_TYPE::COLUMN_BREAKER:
            return one ? c->columnBreakerCost1 : c->columnBreakerCost2;
        case BOOSTER_TYPE::ROW_BREAKER:
            return one ? c->rowBreakerCost1 : c->rowBreakerCost2;
        case BOOSTER_TYPE::RAINBOW_BREAKER:
            return one ? c->rainbowBreakerCost1 : c->rainbowBreakerCost2;
        case BOOSTER_TYPE::OVEN_BREAKER:
            return one ? c->ovenBreakerCost1 : c->ovenBreakerCost2;
        case BOOSTER_TYPE::BEGIN_FIVE_MOVES:
            return one ? c->beginFiveMovesCost1 : c->beginFiveMovesCost2;
        case BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER:
            return one ? c->beginRainbowCost1 : c->beginRainbowCost2;
        case BOOSTER_TYPE::BEGIN_BOMB_BREAKER:
            return one ? c->beginBombBreakerCost1 : c->beginBombBreakerCost2;
        default:
            return 0;
    }
}

void UIBoosterPopup::Start() {
    if (Text* t = cost1.get()) t->text = std::to_string(Price(booster, 1));
    if (Text* t = cost2.get()) t->text = std::to_string(Price(booster, 2));
}

Routine UIBoosterPopup::ResetButtonClick() {
    co_await WaitSeconds(1.0);
    clicking = false;
}

void UIBoosterPopup::ButtonClickAudio() {
    if (AudioManager* audio = goals::Audio()) audio->ButtonClickAudio();
}

void UIBoosterPopup::BuyButtonClick(int package) {
    if (clicking) return;
    clicking = true;
    StartCoroutine(ResetButtonClick());
    Configure* config = goals::Config();
    GameData* data = goals::Data();
    if (!config || !data || (package != 1 && package != 2)) return;
    const int price = Price(booster, package);
    const int count = package == 1 ? config->package1Amount : config->package2Amount;
    if (data->playerCoin < price) {
        goals::Open(shopPopup.get());
        return;
    }
    data->SavePlayerCoin(SaturatingAdd(data->playerCoin, -price));
    if (AudioManager* audio = goals::Audio()) audio->CoinPayAudio();
    Booster::SetStock(booster, count);

    static const char* inPlay[] = {"",
                                   "SingleBoosterPopup(Clone)",
                                   "ColumnBoosterPopup(Clone)",
                                   "RowBoosterPopup(Clone)",
                                   "RainbowBoosterPopup(Clone)",
                                   "OvenBoosterPopup(Clone)"};
    const int kind = ToInt(booster);
    if (kind >= 1 && kind <= 5) {
        if (Booster* panel = Booster::instance.get()) {
            panel->ShowStock(booster);
            panel->ActiveBooster(booster);
        }
        if (GameObject* open = GameObject::Find(inPlay[kind])) {
            if (crumble::Popup* popup = open->GetComponent<crumble::Popup>()) popup->Close();
            if (GameObject* b = GameObject::Find("Board"))
                if (Board* board = b->GetComponent<Board>()) board->state = GAME_STATE::WAITING_USER_SWAP;
        }
    } else if (kind >= 6 && kind <= 8) {
        const int begin = kind - 5;
        if (GameObject::Find("LevelPopup(Clone)") && onBeginBoosterBought) onBeginBoosterBought(begin, count);
        const std::string name = "BeginBooster" + std::to_string(begin) + "Popup(Clone)";
        goals::ClosePopup(name.c_str());
    }
}

void UIBoosterPopup::CloseButtonClick() {
    ButtonClickAudio();
    if (GameObject* b = GameObject::Find("Board"))
        if (Board* board = b->GetComponent<Board>()) board->state = GAME_STATE::WAITING_USER_SWAP;
}

}  // namespace crumble
