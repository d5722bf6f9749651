// The shop popups fill their product tables from Configure; the package popup shows the stock.
#include "menus/ShopPopups.h"

#include <charconv>

#include "audio/AudioManager.h"
#include "config/Configure.h"
#include "platform/Engine.h"
#include "platform/Store.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "progress/GameData.h"
#include "screens/AnimatedButton.h"

namespace crumble {

namespace {
// Fills the coin shops and the booster stock list when their popups start. The map and play shops
// share ShopTable: Bind connects its texts by field name, and Fill writes coins and prices from
// Configure and turns the buy buttons off when there is no store. The play shop also shows the
// coin balance, which can be refreshed later on its own. Labels are written through a helper that
// skips references that are not set.
void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}
void ClickSound() {
    if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
}
// Without GameData the balance reads 0.
std::string Balance() { return std::to_string(GameData::instance ? GameData::instance->playerCoin : 0); }
// A pack that can not be bought here: the button's face and its price fade to grey.
// A pack that cannot be bought wears the grey button, a little dimmed: a tint alone left it green.
constexpr const char* kGreyedSprite = "ui/button_grey";
constexpr Color kGreyedButton{0.85f, 0.85f, 0.85f, 1.0f};
constexpr Color kGreyedPrice{0.85f, 0.85f, 0.85f, 0.9f};
}  // namespace

std::string PriceText(float price) {
    char buffer[32];
    // The float overload gives the shortest digits that read back as the same float, so 0.99f
    // comes out as 0.99; widened to double first, it would print as 0.9900000095367432. No
    // terminator is written, so the string is cut at result.ptr.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, price, std::chars_format::general);
    return "$" + std::string(buffer, result.ptr);
}

void ShopTable::Bind(FieldBinder& fields) {
    for (int i = 0; i < 5; ++i) {
        // Field names count from 1 while the arrays count from 0: coin[0] binds to "coin1" and
        // cost[4] to "cost5".
        std::string n = std::to_string(i + 1);
        fields.Ref(("coin" + n).c_str(), coin[i]);
        fields.Ref(("cost" + n).c_str(), cost[i]);
    }
    fields.Ref("note", note);
}

void ShopTable::Fill() const {
    Configure* c = Configure::instance.get();
    // Without Configure the texts and buttons stay as the template has them.
    if (!c) return;
    const int coins[5] = {c->product1Coin, c->product2Coin, c->product3Coin, c->product4Coin, c->product5Coin};
    const float prices[5] = {c->product1Price, c->product2Price, c->product3Price, c->product4Price, c->product5Price};
    const bool forSale = Store::Available();
    for (int i = 0; i < 5; ++i) {
        SetText(coin[i], std::to_string(coins[i]));
        SetText(cost[i], PriceText(prices[i]));
        // The button is reached through its price label, so a row without that label is left as it
        // is.
        if (forSale || !cost[i]) continue;
        cost[i]->color = kGreyedPrice;
        if (Transform* parent = cost[i]->transform().parent()) {
            if (auto* button = parent->gameObject().GetComponent<AnimatedButton>()) button->interactable = false;
            if (auto* face = parent->gameObject().GetComponent<Image>()) {
                face->sprite = kGreyedSprite;
                face->color = kGreyedButton;
            }
        }
    }
    if (Text* line = note.get()) {
        line->text = forSale ? Store::ShopNote() : std::string(kStoreMissingNote);
        // An empty note switches its line off, so a store with nothing to say shows none.
        line->gameObject().SetActive(!line->text.empty());
    }
}

void UIShopPopupMap::BindFields(FieldBinder& fields) { products.Bind(fields); }

void UIShopPopupMap::Start() { products.Fill(); }

void UIShopPopupMap::ButtonClickAudio() { ClickSound(); }

void UIShopPopupPlay::BindFields(FieldBinder& fields) {
    fields.Ref("coinAmount", coinAmount);
    products.Bind(fields);
}

void UIShopPopupPlay::Start() {
    UpdateCoinAmountLabel();
    products.Fill();
}

void UIShopPopupPlay::UpdateCoinAmountLabel() { SetText(coinAmount, Balance()); }

void UIShopPopupPlay::ButtonClickAudio() { ClickSound(); }

void Package::BindFields(FieldBinder& fields) {
    fields.Ref("singleBreaker", singleBreaker);
    fields.Ref("rowBreaker", rowBreaker);
    fields.Ref("colBreaker", colBreaker);
    fields.Ref("rainbowBreaker", rainbowBreaker);
    fields.Ref("ovenBreaker", ovenBreaker);
    fields.Ref("beginFiveMoves", beginFiveMoves);
    fields.Ref("beginRainbow", beginRainbow);
    fields.Ref("beginBombBreaker", beginBombBreaker);
}

void Package::Start() {
    GameData* d = GameData::instance.get();
    if (!d) return;
    // A stock of 3 reads "x3", and an empty one "x0".
    auto stock = [](int n) { return "x" + std::to_string(n); };
    SetText(singleBreaker, stock(d->singleBreaker));
    SetText(rowBreaker, stock(d->rowBreaker));
    SetText(colBreaker, stock(d->columnBreaker));
    SetText(rainbowBreaker, stock(d->rainbowBreaker));
    SetText(ovenBreaker, stock(d->ovenBreaker));
    SetText(beginFiveMoves, stock(d->beginFiveMoves));
    SetText(beginRainbow, stock(d->beginRainbow));
    SetText(beginBombBreaker, stock(d->beginBombBreaker));
}

void Package::ButtonClickAudio() { ClickSound(); }

}  // namespace crumble
