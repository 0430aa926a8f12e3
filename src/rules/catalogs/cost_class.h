#pragma once

namespace lumera {

// A price or a payout in whole numbers of the three currencies.
struct CostClass {
    int CoinAmount = 0;    // gold
    int ElixirAmount = 0;  // oil
    int GemAmount = 0;     // gems

    friend bool operator==(const CostClass&, const CostClass&) = default;
};

inline CostClass Gold(int amount) {
    return CostClass{amount, 0, 0};
}
inline CostClass Oil(int amount) {
    return CostClass{0, amount, 0};
}
inline CostClass Gems(int amount) {
    return CostClass{0, 0, amount};
}

}  // namespace lumera
