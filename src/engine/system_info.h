#pragma once
// Facts about the device.

#include <string>

namespace lumera {

struct SystemInfo {
    std::string deviceUniqueIdentifier;  // made once and kept in the data folder
    int systemMemorySize = 0;            // megabytes

    // Reads the device id from dataDir (making and storing one the first time) and the memory
    // size from the system. Returns false with a message when the folder cannot be written.
    static bool Load(const std::string& dataDir, SystemInfo& out, std::string& error);
};

}  // namespace lumera
