#pragma once
// The fields that `see` answers, in order. Each is a function of the running game; layers that
// know more (the player's state, the tutorial's hand) replace a field or add one.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace lumera {
class Engine;
}

namespace lumera::drive {

class SeeRegistry {
  public:
    using Field = std::function<nlohmann::ordered_json(Engine&)>;

    // Replaces the field of that name, or adds it at the end.
    void Set(const std::string& name, Field field);
    void Remove(const std::string& name);
    bool Has(const std::string& name) const;
    // Every field's value, in order, into the object.
    void Fill(Engine& engine, nlohmann::ordered_json& out) const;

  private:
    std::vector<std::pair<std::string, Field>> fields_;
};

}  // namespace lumera::drive
