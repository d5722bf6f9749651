// The purchase provider switch and its record.
#include "platform/Store.h"

namespace crumble::Store {

namespace {
struct StoreState {
    std::unique_ptr<PurchaseProvider> provider;
    std::vector<std::string> history;
};
// Each thread has its own provider and history, so a provider set on one thread is not seen by
// Purchase on another.
StoreState& State() {
    static thread_local StoreState state;
    return state;
}
}  // namespace

void SetProvider(std::unique_ptr<PurchaseProvider> provider) { State().provider = std::move(provider); }

bool Available() { return State().provider != nullptr; }

std::string ShopNote() { return State().provider ? State().provider->shopNote() : std::string(); }

bool Purchase(const StoreProduct& product, std::function<void(PURCHASE_RESULT)> done) {
    if (!State().provider) return false;
    // Noted before the provider runs, so a purchase that ends cancelled or failed still has its
    // line, such as "purchase 2 500 $0.99"; one refused above for want of a provider leaves none.
    State().history.push_back("purchase " + std::to_string(product.id) + " " + std::to_string(product.coins) + " " +
                              product.price);
    State().provider->Purchase(product, std::move(done));
    return true;
}

const std::vector<std::string>& History() { return State().history; }

void Reset() { State() = StoreState{}; }

}  // namespace crumble::Store
