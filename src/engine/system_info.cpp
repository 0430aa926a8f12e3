/*
 * Finds the memory size and a device id that stays the same between runs. Load accepts a stored id
 * only if it is well formed; otherwise it tries to move the old file aside, makes a new id and
 * stores it. The memory size is set first, so it is filled in even when storing the id fails.
 */
#include "engine/system_info.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <random>

#include "engine/file_util.h"
#include "engine/log.h"

namespace lumera {
namespace {

// Accepts just the form MakeDeviceId writes; capital hex digits are refused.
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
        // Each digit takes four random bits, 128 in all.
        id += hex[device() & 15];
    }
    return id;
}

// Moves a device id file that cannot be read aside, to device_id.damaged-<UTC time> (with a
// number after it when that name is taken), so that what it held is not lost.
void KeepDamaged(const std::filesystem::path& path) {
    char stamp[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = path.filename().string() + ".damaged-" + stamp;
    std::error_code ec;
    std::filesystem::path kept = path.parent_path() / base;
    for (int n = 2; std::filesystem::exists(kept, ec) && n < 10000; ++n) {
        kept = path.parent_path() / (base + "-" + std::to_string(n));
    }
    // A rename would silently replace an existing file, so the name is checked once more after the
    // loop gives up.
    if (std::filesystem::exists(kept, ec)) {
        ec = std::make_error_code(std::errc::file_exists);  // never over an earlier one
    } else {
        std::filesystem::rename(path, kept, ec);
    }
    if (ec) {
        log::Error("The device id in " + path.string() +
                   " cannot be read and cannot be kept aside (" + ec.message() +
                   "); this device starts as a new player");
        return;
    }
    log::Error("The device id in " + path.string() + " cannot be read; it is kept as " +
               kept.string() + " and this device starts as a new player");
}

}  // namespace

bool SystemInfo::Load(const std::string& dataDir, SystemInfo& out, std::string& error) {
    long pages = ::sysconf(_SC_PHYS_PAGES);
    long pageSize = ::sysconf(_SC_PAGE_SIZE);
    // The product is widened first so it cannot overflow a 32-bit long: 2097152 pages of 4096
    // bytes give 8192. An unknown size gives 0.
    out.systemMemorySize =
        pages > 0 && pageSize > 0
            ? static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024))
            : 0;

    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    std::string path = (std::filesystem::path(dataDir) / "device_id").string();
    std::string text;
    // A failed check counts as existing, so an unreachable file goes through KeepDamaged before
    // anything is written.
    const bool exists = std::filesystem::exists(path, ec) || ec;
    if (exists && files::Read(path, text)) {
        // The newline stored after the id would otherwise fail the length check.
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
            text.pop_back();
        }
        if (IsDeviceId(text)) {
            out.deviceUniqueIdentifier = text;
            return true;
        }
    }
    if (exists) {
        KeepDamaged(path);
    }
    std::string id = MakeDeviceId();
    if (!files::WriteAtomically(path, id + "\n", error)) {
        error = "Cannot store the device id: " + error;
        return false;
    }
    // Set only once stored, so a caller never gets an id from here that was not saved.
    out.deviceUniqueIdentifier = id;
    return true;
}

}  // namespace lumera
