// Store: coin packs paid for through a pluggable purchase provider; with none, this build sells nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace crumble {

// One coin pack as the shop offers it.
struct StoreProduct {
    int id = 0;         // 1..5, the shop's row
    int coins = 0;      // what the pack adds to the balance
    std::string price;  // as the shop shows it, "$0.99"
};

enum class PURCHASE_RESULT { PAID, CANCELLED, FAILED };

// What a real store (or the sandbox) plugs in. `Purchase` asks the player to pay and reports the
// outcome through `done`, at once or on a later frame; a store may report a payment more than
// once (a restored receipt), so the caller credits each purchase at most once.
class PurchaseProvider {
public:
    virtual ~PurchaseProvider() = default;
    virtual void Purchase(const StoreProduct& product, std::function<void(PURCHASE_RESULT)> done) = 0;
    // A line the shop shows about this store (the sandbox says that no money is taken).
    virtual std::string shopNote() const { return {}; }
};

namespace Store {

// Replaces the provider (none: no store, the coin packs are not for sale).
void SetProvider(std::unique_ptr<PurchaseProvider> provider);
bool Available();
// The provider's line for the shop; empty without one.
std::string ShopNote();
// Hands the purchase to the provider; false (and `done` never called) when there is none.
bool Purchase(const StoreProduct& product, std::function<void(PURCHASE_RESULT)> done);
// What was asked of the store, one line each: "purchase <id> <coins> <price>".
const std::vector<std::string>& History();
// Back to start: no provider, empty history.
void Reset();

}  // namespace Store

}  // namespace crumble
