// The in-play booster panel (five boosters bought with coins) and the booster purchase popup.
#pragma once

#include <functional>

#include "core/Vocabulary.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace crumble {

class Board;
class Text;
class PopupOpener;

class Booster : public Component {
public:
    static inline thread_local Ref<Booster> instance;

    Ref<Board> board;
    Ref<GameObject> singleBooster, rowBooster, columnBooster, rainbowBooster, ovenBooster;
    Ref<GameObject> singleActive, rowActive, columnActive, rainbowActive, ovenActive;
    Ref<Text> singleAmount, rowAmount, columnAmount, rainbowAmount, ovenAmount;
    Ref<PopupOpener> singleBoosterPopup, rowBoosterPopup, columnBoosterPopup, rainbowBoosterPopup, ovenBoosterPopup;

    void Awake() override;
    void BindFields(FieldBinder& fields) override;
    // Shows the buttons unlocked at this level with their stock.
    void Start() override;

    // A panel button pressed: arms the booster (with stock), offers a purchase (without), or
    // disarms the one armed. The five below are the buttons' own actions.
    void Click(BOOSTER_TYPE check);
    void SingleBoosterClick();
    void RowBoosterClick();
    void ColumnBoosterClick();
    void RainbowBoosterClick();
    void OvenBoosterClick();

    void ShowPopup(BOOSTER_TYPE check);
    void ActiveBooster(BOOSTER_TYPE check);
    void CancelBooster(BOOSTER_TYPE check);
    void BoosterComplete();

    // The first level each in-play booster shows at (1..5 in panel order: single, row,
    // column, rainbow, oven); 0 for any other kind.
    static int UnlockLevel(BOOSTER_TYPE check);
    // The player's stock of a booster (any of the eight), and setting it through its setter.
    static int Stock(BOOSTER_TYPE check);
    static void SetStock(BOOSTER_TYPE check, int number);
    // A tutorial step asks the player to use a booster: with none in stock, one is given, once
    // ever (remembered in the settings store), so a lesson never leads to a purchase. True when
    // it gave one.
    static bool GrantTutorialBooster(BOOSTER_TYPE check);
    // Shows the stock of an in-play booster in its panel text.
    void ShowStock(BOOSTER_TYPE check);

private:
    GameObject* Button(BOOSTER_TYPE check) const;
    GameObject* Marker(BOOSTER_TYPE check) const;
    Text* Amount(BOOSTER_TYPE check) const;
    PopupOpener* Popup(BOOSTER_TYPE check) const;
    Board* TheBoard() const;
};

// The purchase popup of one booster: two packs at two prices.
class UIBoosterPopup : public Component {
public:
    BOOSTER_TYPE booster = BOOSTER_TYPE::NONE;
    Ref<Text> cost1;
    Ref<Text> cost2;
    Ref<Text> notice;  // "Not enough coins (X of N)", shown a moment before the shop opens
    bool clicking = false;
    Ref<PopupOpener> shopPopup;

    // How long the shortfall stays on screen before the shop opens.
    static constexpr float kShortNoticeSeconds = 1.0f;

    // A begin booster (6..8) was bought: the level popup shows the new count and chooses it,
    // and the map shows the new coins. Set by the map screen; its argument is 1..3.
    static inline thread_local std::function<void(int beginBooster, int count)> onBeginBoosterBought;

    void BindFields(FieldBinder& fields) override;
    void Start() override;
    void BuyButtonClick(int package);
    void CloseButtonClick();
    void ButtonClickAudio();
    Routine ResetButtonClick();
    Routine SayShortThenOpenShop(int price);

    // The price of a pack (1 or 2) of a booster; 0 for anything else.
    static int Price(BOOSTER_TYPE check, int package);
};

}  // namespace crumble
