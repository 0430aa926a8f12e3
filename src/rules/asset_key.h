#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace lumera {

// A loadable asset: its key text (a building or unit type for models) and its index from 1.
struct AssetKey {
    std::string key;
    int index = 1;

    friend bool operator==(const AssetKey&, const AssetKey&) = default;
};

struct AssetKeyHash {
    std::size_t operator()(const AssetKey& k) const {
        return std::hash<std::string>()(k.key) * 31u + std::hash<int>()(k.index);
    }
};

}  // namespace lumera
