// E-mail accounts: registration, log-in, password mails and comments to the game's makers.

#include "state/game_info.h"

namespace lumera {
namespace {

// Log-in and comment replies: "1" yes, "0" no, "error" the connection-lost screen.
void AccountReply(GameManagerPort* m, const std::string& reply, const BoolCallback& callback) {
    // Only "0" and "1" reach the callback. On "error" the player gets the connection-lost screen
    // and the callback stays silent, so callers must not count on it as a signal that the request
    // has ended. Any other reply is dropped without a trace.
    if (reply == "error") {
        if (m != nullptr) {
            m->ConnectionLostUI();
        }
    } else if (reply == "0") {
        if (callback) {
            callback(false);
        }
    } else if (reply == "1") {
        if (callback) {
            callback(true);
        }
    }
}

}  // namespace

void GameInfo::SendRegistration(const std::string& email, const std::string& password) {
    web()->SendRegistration(email, password, UserID);
}

void GameInfo::AttemptLogIn(const std::string& email, const std::string& password,
                            BoolCallback callback) {
    // The two extra strings of the reply are ignored, and the verdict goes through AccountReply.
    web()->AttemptLogIn(email, password, UserID, callback,
                        [this](const std::string& reply, std::string, std::string,
                               BoolCallback cb) { AccountReply(manager(), reply, cb); });
}

void GameInfo::RememberPassword(const std::string& email) {
    web()->RememberPassword(email);
}

void GameInfo::SwitchPassword(const std::string& email) {
    web()->SwitchPassword(email);
}

void GameInfo::SendComment(const std::string& message, BoolCallback callback) {
    // manager() is asked for when the reply is handled, not when the comment is sent, which is why
    // AccountReply takes a pointer that may be null.
    web()->SendComment(UserID, message, callback,
                       [this](const std::string& reply, std::string, BoolCallback cb) {
                           AccountReply(manager(), reply, cb);
                       });
}

}  // namespace lumera
