// E-mail accounts: a second device signs in and takes the account over.
#include <sqlite3.h>

#include <fstream>
#include <sstream>

#include "service_fixture.h"

namespace lumera::service::testing {
namespace {

class Account : public ServiceTest {
  protected:
    // The outbox as recipient, subject and body lines, read straight from the database file.
    std::vector<std::string> Outbox() {
        std::vector<std::string> mails;
        sqlite3* db = nullptr;
        sqlite3_open_v2(dbPath_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(
            db, "SELECT recipient || '|' || subject || '|' || body FROM outbox ORDER BY seq", -1,
            &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            mails.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return mails;
    }
};

TEST_F(Account, SecondDeviceSignsInAndTakesTheAccountOver) {
    StartService();
    auto first = NewPlayer("phone-1", "Mira", 5, 5);
    Post("SetDataUser", {{"UserID", first.id},
                         {"Cash", "700"},
                         {"Oil", "0"},
                         {"Gems", "0"},
                         {"userExperience", "0"},
                         {"UserNetWorth", "0"}});
    const std::string password = "s3cret pass";
    EXPECT_EQ(Post("Register", {{"Email", "mira@example.org"},
                                {"Password", password},
                                {"deviceUniqueIdentifier", first.id}}),
              "1");
    EXPECT_EQ(UserInfo(first.id)["VerifiedEmail"], true);
    EXPECT_EQ(UserInfo(first.id)["Email"], "mira@example.org");
    // The address belongs to one account.
    UserInfo("phone-x");
    EXPECT_EQ(Post("Register", {{"Email", "MIRA@example.org"},
                                {"Password", "x"},
                                {"deviceUniqueIdentifier", "phone-x"}}),
              "0");

    // A new device starts as a new player, then signs in.
    EXPECT_EQ(UserInfo("phone-2")["Gems"], 50);
    EXPECT_EQ(Post("Login", {{"Email", "mira@example.org"},
                             {"Password", "wrong"},
                             {"deviceUniqueIdentifier", "phone-2"}}),
              "0");
    EXPECT_EQ(Post("Login", {{"Email", "nobody@example.org"},
                             {"Password", password},
                             {"deviceUniqueIdentifier", "phone-2"}}),
              "0");
    // A mistyped address is a refused sign-in too, not a failed request.
    EXPECT_EQ(Post("Login", {{"Email", "mira.example.org"},
                             {"Password", password},
                             {"deviceUniqueIdentifier", "phone-2"}}),
              "0");
    EXPECT_EQ(Post("Login", {{"Email", "mira@example.org"},
                             {"Password", password},
                             {"deviceUniqueIdentifier", "phone-2"}}),
              "1");
    auto info = UserInfo("phone-2");
    EXPECT_EQ(info["UserNickname"], "Mira");
    EXPECT_DOUBLE_EQ(info["Cash"].get<double>(), 700);
    EXPECT_EQ(info["UserID"], "phone-2");
    // Rows name the owner by the latest device.
    auto cities = Rows("GetDataZoomCities", {{"lat", "5"}, {"lon", "5"}, {"maxDist", "10"}});
    ASSERT_EQ(cities.size(), 1u);
    EXPECT_EQ(cities[0]["UserID"], "phone-2");
    EXPECT_EQ(Rows("GetUserCities", {{"UserID", "phone-2"}}).size(), 1u);

    // The first device is told of the other login when it spends, and spends nothing.
    EXPECT_EQ(Post("SetDataUser", {{"UserID", first.id},
                                   {"Cash", "-700"},
                                   {"Oil", "0"},
                                   {"Gems", "0"},
                                   {"userExperience", "0"},
                                   {"UserNetWorth", "0"}}),
              "LoginDetected");
    EXPECT_EQ(Post("SetDataUser", {{"UserID", "phone-2"},
                                   {"Cash", "-100"},
                                   {"Oil", "0"},
                                   {"Gems", "0"},
                                   {"userExperience", "0"},
                                   {"UserNetWorth", "0"}}),
              "True");
    EXPECT_DOUBLE_EQ(UserInfo("phone-2")["Cash"].get<double>(), 600);

    // Mail is only recorded, and never holds the password; the file holds only its hash.
    EXPECT_EQ(Post("RecoveryPassword", {{"Email", "mira@example.org"}}), "1");
    EXPECT_EQ(Post("ChangePassword", {{"Email", "mira@example.org"}}), "1");
    auto mails = Outbox();
    ASSERT_EQ(mails.size(), 3u);
    for (const auto& mail : mails) {
        EXPECT_EQ(mail.rfind("mira@example.org|", 0), 0u) << mail;
        EXPECT_EQ(mail.find(password), std::string::npos);
    }
    StopService();
    std::stringstream file;
    file << std::ifstream(dbPath_, std::ios::binary).rdbuf()
         << std::ifstream(dbPath_ + "-wal", std::ios::binary).rdbuf();
    EXPECT_EQ(file.str().find(password), std::string::npos);
    EXPECT_NE(file.str().find("$argon2id$"), std::string::npos);
}

}  // namespace
}  // namespace lumera::service::testing
