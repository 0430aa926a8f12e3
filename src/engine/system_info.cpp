#include "engine/system_info.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <random>

#include "engine/file_util.h"

namespace lumera {
namespace {

bool IsDeviceId(const std::string& id) {
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
               return std::isdigit(c) || (c >= 'a' && c <= 'f');
           });
}

std::string MakeDeviceId() {
    // Not the game's seeded source: two devices must never share an id.
    std::random_device device;
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
        id += hex[device() & 15];
    }
    return id;
}

}  // namespace

bool SystemInfo::Load(const std::string& dataDir, SystemInfo& out, std::string& error) {
    long pages = ::sysconf(_SC_PHYS_PAGES);
    long pageSize = ::sysconf(_SC_PAGE_SIZE);
    out.systemMemorySize =
        pages > 0 && pageSize > 0
            ? static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024))
            : 0;

    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    std::string path = (std::filesystem::path(dataDir) / "device_id").string();
    std::string text;
    if (files::Read(path, text)) {
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
            text.pop_back();
        }
        if (IsDeviceId(text)) {
            out.deviceUniqueIdentifier = text;
            return true;
        }
    }
    std::string id = MakeDeviceId();
    if (!files::WriteAtomically(path, id + "\n", error)) {
        error = "Cannot store the device id: " + error;
        return false;
    }
    out.deviceUniqueIdentifier = id;
    return true;
}

}  // namespace lumera
