#pragma once
// Stored preferences: float and integer values by key, kept in one JSON file in the data folder.
// Saving writes a temporary file and renames it over the old one, so a crash never leaves half a
// file; a damaged file, one over 64 KB, or a value that is not a number gives the defaults and
// a log line naming the file or the keys reset.

#include <map>
#include <string>

namespace lumera {

class Preferences {
  public:
    explicit Preferences(std::string path);  // empty path: kept in memory only

    bool HasKey(const std::string& key) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    int GetInt(const std::string& key, int fallback = 0) const;
    void SetFloat(const std::string& key, float value);
    void SetInt(const std::string& key, int value);
    void DeleteKey(const std::string& key);
    // Writes the file; false (and a log line) when it cannot be written.
    bool Save();

  private:
    std::string path_;
    std::map<std::string, double> values_;
    bool dirty_ = false;
};

}  // namespace lumera
