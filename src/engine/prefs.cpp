/*
 * Loads a JSON object of numbers into a map at construction, answers every read from that map and
 * writes it back whole on request. Setters and DeleteKey change memory and mark it dirty; the disk
 * is touched only by Save, so callers must call it to keep a change. Values are held as doubles,
 * whichever setter stored them.
 */
#include "engine/prefs.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/file_util.h"
#include "engine/log.h"

namespace lumera {
namespace {

// The file holds a few numbers; anything far larger is not this game's preferences.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

}  // namespace

Preferences::Preferences(std::string path) : path_(std::move(path)) {
    if (path_.empty() || !std::filesystem::exists(path_)) {
        return;
    }
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path_, ec);
    // Returning here leaves the map empty but not dirty, so the big file stays as it is until a
    // later change is saved over it.
    if (!ec && size > kMaxFileBytes) {
        log::Warning("Preferences in " + path_ + " are larger than " +
                     std::to_string(kMaxFileBytes / 1024) + " KB (" + std::to_string(size) +
                     " bytes); every preference is reset to its default");
        return;
    }
    std::string text;
    nlohmann::json doc;
    bool ok = files::Read(path_, text);
    if (ok) {
        // With exceptions turned off, broken text parses to a discarded value, which is not an
        // object; bad syntax and a top-level array thus share one branch.
        doc = nlohmann::json::parse(text, nullptr, false);
        ok = doc.is_object();
    }
    if (!ok) {
        log::Warning("Preferences in " + path_ + " are damaged; starting from the defaults");
        return;
    }
    std::string reset;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_number()) {
            values_[key] = value.get<double>();
        } else {
            // A skipped key stays in the file until the next Save that writes, which replaces the
            // file with the map's contents.
            reset += (reset.empty() ? "" : ", ") + key;
        }
    }
    if (!reset.empty()) {
        log::Warning("Preferences in " + path_ +
                     " that are not numbers are reset to their defaults: " + reset);
    }
}

bool Preferences::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

float Preferences::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : static_cast<float>(it->second);
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    // The bound keeps the cast within int's range: 3e9 gives the fallback, 2.9 gives 2.
    if (it == values_.end() || !std::isfinite(it->second) || std::abs(it->second) > 2e9) {
        return fallback;
    }
    return static_cast<int>(it->second);
}

void Preferences::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        return;  // the file holds numbers only
    }
    values_[key] = value;
    dirty_ = true;
}

void Preferences::SetInt(const std::string& key, int value) {
    values_[key] = value;
    dirty_ = true;
}

void Preferences::DeleteKey(const std::string& key) {
    // Deleting an absent key leaves the flag alone, sparing a write.
    if (values_.erase(key) != 0) {
        dirty_ = true;
    }
}

bool Preferences::Save() {
    if (path_.empty() || !dirty_) {
        return true;
    }
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        doc[key] = value;
    }
    std::string error;
    if (!files::WriteAtomically(path_, doc.dump(2) + "\n", error)) {
        log::Error("Preferences not saved: " + error);
        return false;
    }
    // Cleared only after a successful write, so a failed Save can be tried again.
    dirty_ = false;
    return true;
}

}  // namespace lumera
