// UICoinBalance: the balance label that refreshes itself when the stored balance changes.
#include "progress/CoinBalance.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "progress/GameData.h"

namespace crumble {

// Keeps a text in step with the stored coins: each frame it compares the balance with the number
// last shown and rewrites the text only when they differ. Without a GameData instance the balance
// counts as 0.
void UICoinBalance::BindFields(FieldBinder& fields) { fields.Ref("amount", amount); }

void UICoinBalance::Start() {
    if (!amount) amount = Ref<Text>(GetComponent<Text>());
    Show();
}

void UICoinBalance::Update() {
    const GameData* data = GameData::instance.get();
    if ((data ? data->playerCoin : 0) != shown_) Show();
}

void UICoinBalance::Show() {
    const GameData* data = GameData::instance.get();
    shown_ = data ? data->playerCoin : 0;
    if (Text* text = amount.get()) text->text = std::to_string(shown_);
}

}  // namespace crumble
