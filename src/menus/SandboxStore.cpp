// The sandbox store: a yes-or-no question in place of a payment, for trying the shop in test builds.
#include "menus/SandboxStore.h"

#include "audio/AudioManager.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "screens/Popup.h"

namespace crumble {

namespace {
void ClickSound() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->ButtonClickAudio();
}
}  // namespace

void SandboxStore::Purchase(const StoreProduct& product, std::function<void(PURCHASE_RESULT)> done) {
    GameObject* popup = PopupOpener::Open("Popups/TestPurchasePopup");
    auto* ask = popup ? popup->GetComponent<TestPurchasePopup>() : nullptr;
    if (!ask) {
        if (done) done(PURCHASE_RESULT::FAILED);
        return;
    }
    ask->Ask(product, std::move(done));
}

void TestPurchasePopup::BindFields(FieldBinder& fields) { fields.Ref("question", question); }

void TestPurchasePopup::Ask(const StoreProduct& product, std::function<void(PURCHASE_RESULT)> done) {
    done_ = std::move(done);
    if (Text* t = question.get()) t->text = "Test purchase: add " + std::to_string(product.coins) + " coins?";
}

void TestPurchasePopup::Yes() {
    ClickSound();
    Close();
    Answer(PURCHASE_RESULT::PAID);
}

void TestPurchasePopup::No() {
    ClickSound();
    Close();
    Answer(PURCHASE_RESULT::CANCELLED);
}

// Gone unanswered (a scene change): nothing is paid.
void TestPurchasePopup::OnDestroy() { Answer(PURCHASE_RESULT::CANCELLED); }

// Either answer closes the question, even one left with no purchase behind it.
void TestPurchasePopup::Close() {
    if (auto* popup = Popup::Of(gameObject()); popup && !popup->closing()) popup->Close();
}

void TestPurchasePopup::Answer(PURCHASE_RESULT result) {
    if (!done_) return;
    auto done = std::move(done_);
    done_ = nullptr;
    done(result);
}

void InstallBuildStore() {
#ifdef CRUMBLE_SANDBOX_STORE
    Store::SetProvider(std::make_unique<SandboxStore>());
#endif
}

}  // namespace crumble
