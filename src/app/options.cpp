/*
 * Fills AppOptions from the command line through CLI11. Addresses are checked by validators during
 * the parse, while the size and the seed are taken as text and checked afterwards, so their
 * messages are written here. A failure returns 2 and may leave the options partly filled; a
 * request for help returns 0.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <regex>

#include "app/drive/drive.h"

namespace lumera {
namespace {

// One line, whatever the library wrote.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    // A closing newline is a space by now, so it goes too.
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

// Follows the validator convention: an empty string accepts the value, any other is the reason to
// refuse it. The scheme may be in either case, at least one host character must follow it, and
// white space is refused throughout.
std::string CheckUrl(const std::string& value) {
    static const std::regex url(R"(^https?://[^\s/?#]+([/?#]\S*)?$)", std::regex::icase);
    return std::regex_match(value, url)
               ? std::string()
               : "expected an http:// or https:// address, got '" + value + "'";
}

std::string CheckTileUrl(const std::string& value) {
    if (!CheckUrl(value).empty()) {
        return CheckUrl(value);
    }
    // The first placeholder not found is the one named in the message.
    for (const char* part : {"{z}", "{x}", "{y}"}) {
        if (value.find(part) == std::string::npos) {
            return std::string("the template needs ") + part + ": '" + value + "'";
        }
    }
    return {};
}

}  // namespace

std::optional<int> ParseOptions(const std::string& program, const std::vector<std::string>& args,
                                AppOptions& options, std::ostream& out, std::ostream& err) {
    bool drive = program == "lumera-drive";
    CLI::App app(drive ? "Lumera without a window, driven by one command a line on stdin"
                       : "Lumera, a strategy game on the map of the world",
                 program);
    std::string size;
    if (drive) {
        app.footer(drive::kCommandHelp);
    }
    app.add_option("--server", options.server,
                   "Address of the game service (default: a local service in the process)")
        ->check(CLI::Validator(CheckUrl, ""))
        ->type_name("URL");
    app.add_option("--notify-server", options.notifyServer,
                   "Address of the notification functions (default: the same as --server)")
        ->check(CLI::Validator(CheckUrl, ""))
        ->type_name("URL");
    app.add_option("--tile-url", options.tileUrl,
                   "Map tile address with {z}, {x} and {y} (default: none, so no downloads)")
        ->check(CLI::Validator(CheckTileUrl, ""))
        ->type_name("TEMPLATE");
    app.add_option("--data-dir", options.dataDir,
                   "Folder for the device id, preferences and the local world "
                   "(default: the user's data folder)")
        ->type_name("DIR");
    app.add_option("--size", size, "Window size in pixels, such as 1280x640")->type_name("WxH");
    app.add_flag("--no-host", options.noHost, "Run without the host activity");
    std::string seed;
    // In the windowed game the option is not registered, so the parser refuses --seed as unknown.
    if (drive) {
        app.add_option("--seed", seed, "Seed of the random source (default: 1)")->type_name("N");
    }

    // CLI11 takes a vector of arguments from its back, so the first argument has to stand last.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so its handler must come first, or asking for help
        // would end as an error with status 2.
        out << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << program << ": " << OneLine(e.what()) << "\n";
        return 2;
    }
    if (!size.empty()) {
        // Five digits at most keep stoi within an int; the range is tested after that. "1280X640"
        // matches, "1280x" and "-1x640" do not.
        static const std::regex shape(R"(^(\d{1,5})[xX](\d{1,5})$)");
        std::smatch m;
        if (!std::regex_match(size, m, shape)) {
            err << program << ": --size: expected WxH such as 1280x640, got '" << size << "'\n";
            return 2;
        }
        options.width = std::stoi(m[1]);
        options.height = std::stoi(m[2]);
        if (options.width < 320 || options.height < 160 || options.width > 8192 ||
            options.height > 8192) {
            err << program << ": --size: " << size
                << " is out of range (from 320x160 to 8192x8192)\n";
            return 2;
        }
    }
    if (!seed.empty()) {
        // The largest number of 19 digits is below 2^64, so stoull cannot overflow.
        static const std::regex digits(R"(^\d{1,19}$)");
        if (!std::regex_match(seed, digits)) {
            err << program << ": --seed: expected a whole number from 0, got '" << seed << "'\n";
            return 2;
        }
        options.seed = std::stoull(seed);
    }
    // Done after the parse, so that the order of the two options on the command line does not
    // matter.
    if (options.notifyServer.empty()) {
        options.notifyServer = options.server;
    }
    // count throws for an option that was never added, so the test of drive has to stand first.
    options.seedGiven = drive && app.count("--seed") > 0;
    return std::nullopt;
}

}  // namespace lumera
