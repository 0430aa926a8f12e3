// lumera-service: the game's web service alone, so that several players on a machine share a
// world. The first line of output holds its URL.
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <iostream>

#include "service/database.h"
#include "service/service.h"

int main(int argc, char** argv) {
    CLI::App app{"Lumera's local web service, listening on 127.0.0.1 only", "lumera-service"};
    int port = 0;
    std::string db = "lumera.db";
    int rivals = 300;
    app.add_option("--port", port, "port to listen on (0: any free port)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--db", db, "database file, created when missing");
    app.add_option("--rivals", rivals, "rival players made for a new database")
        ->check(CLI::Range(0, 1000000));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& error) {
        std::cerr << "lumera-service: " << error.what() << " (see --help)\n";
        return 2;
    }

    // Stop cleanly on Ctrl-C or a termination request.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        lumera::service::ServiceSettings settings;
        settings.databasePath = db;
        settings.rivals = rivals;
        lumera::service::Service service(settings);
        service.Start(port);
        std::cout << service.Url() << std::endl;
        spdlog::info("serving {} on {} (loopback only: the protocol has no authentication)", db,
                     service.Url());
        int received = 0;
        sigwait(&signals, &received);
        service.Stop();
    } catch (const lumera::service::DatabaseError& error) {
        std::cerr << "lumera-service: " << error.what() << "; the file was left untouched\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "lumera-service: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
