/*
 * Keeps named functions in a plain vector, searched one by one, so that the answer lists its
 * fields in the order they were first added.
 */
#include "app/drive/see_registry.h"

#include <algorithm>

namespace lumera::drive {

void SeeRegistry::Set(const std::string& name, Field field) {
    for (auto& [key, value] : fields_) {
        if (key == name) {
            // Replacing in place keeps the field's position in the answer.
            value = std::move(field);
            return;
        }
    }
    fields_.emplace_back(name, std::move(field));
}

void SeeRegistry::Remove(const std::string& name) {
    std::erase_if(fields_, [&](const auto& f) { return f.first == name; });
}

bool SeeRegistry::Has(const std::string& name) const {
    return std::any_of(fields_.begin(), fields_.end(),
                       [&](const auto& f) { return f.first == name; });
}

void SeeRegistry::Fill(Engine& engine, nlohmann::ordered_json& out) const {
    for (const auto& [name, field] : fields_) {
        // An empty function still writes its name, with null.
        out[name] = field ? field(engine) : nlohmann::ordered_json();
    }
}

}  // namespace lumera::drive
