// The coin shops of the map and the play screen, and the package popup that lists the booster stock.
#pragma once

#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace crumble {

class Text;
class Image;

// The product table of a shop: coins and "$" + price, for products 1..5. Without a store the
// buy buttons (the price texts' parents) are turned off and greyed, and the note says why; the
// sandbox store's note says no money is taken.
struct ShopTable {
    std::array<Ref<Text>, 5> coin;
    std::array<Ref<Text>, 5> cost;
    Ref<Text> note;
    void Bind(FieldBinder& fields);
    void Fill() const;
};

inline constexpr const char* kStoreMissingNote = "Not available here";

// "$" + the price in its shortest general form: 0.99 gives "$0.99", 5 gives "$5".
std::string PriceText(float price);

class UIShopPopupMap : public Component {
public:
    ShopTable products;

    void BindFields(FieldBinder& fields) override;
    void Start() override;
    void ButtonClickAudio();
};

class UIShopPopupPlay : public Component {
public:
    Ref<Text> coinAmount;
    ShopTable products;

    void BindFields(FieldBinder& fields) override;
    void Start() override;
    void UpdateCoinAmountLabel();
    void ButtonClickAudio();
};

class Package : public Component {
public:
    Ref<Text> singleBreaker, rowBreaker, colBreaker, rainbowBreaker, ovenBreaker;
    Ref<Text> beginFiveMoves, beginRainbow, beginBombBreaker;

    void BindFields(FieldBinder& fields) override;
    void Start() override;
    void ButtonClickAudio();
};

}  // namespace crumble
