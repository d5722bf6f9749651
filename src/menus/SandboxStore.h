// The sandbox store for test builds: every coin pack asks "Test purchase: add N coins?" and pays on yes.
#pragma once

#include <functional>
#include <memory>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Store.h"

namespace crumble {

class Text;

// Turned on by the build setting CRUMBLE_SANDBOX_STORE (`InstallBuildStore`); no money moves.
class SandboxStore final : public PurchaseProvider {
public:
    void Purchase(const StoreProduct& product, std::function<void(PURCHASE_RESULT)> done) override;
    std::string shopNote() const override { return "Test store: no money is taken"; }
};

// The sandbox's question, a popup over the shop. Its answer is reported once: yes pays, no (or
// the popup going away unanswered) cancels.
class TestPurchasePopup : public Component {
public:
    Ref<Text> question;

    void BindFields(FieldBinder& fields) override;
    void OnDestroy() override;
    void Ask(const StoreProduct& product, std::function<void(PURCHASE_RESULT)> done);
    void Yes();
    void No();

private:
    void Close();
    void Answer(PURCHASE_RESULT result);
    std::function<void(PURCHASE_RESULT)> done_;
};

// The store this build was configured with: the sandbox under CRUMBLE_SANDBOX_STORE, else none.
void InstallBuildStore();

}  // namespace crumble
