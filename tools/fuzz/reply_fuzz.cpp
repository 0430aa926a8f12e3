// Fuzzes the reply reader: any body, read by every operation's reply handling. The reader must
// answer "finish" or "error", leave the record as it was on "error", and never crash.
//
// Built by run.sh with libFuzzer; the corpus beside it is replayed by the play tests.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "net/operations.h"
#include "net/reply_records.h"
#include "net/request_protocol.h"

namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "reply fuzz: %s\n", what);
        std::abort();
    }
}

bool SameRows(const lumera::ReplyHolder& a, const lumera::ReplyHolder& b) {
    if (a.UserInfo.size() != b.UserInfo.size() || a.infoReady != b.infoReady) {
        return false;
    }
    for (std::size_t i = 0; i < a.UserInfo.size(); ++i) {
        if (a.UserInfo[i].UserID != b.UserInfo[i].UserID ||
            a.UserInfo[i].uniqueCityID != b.UserInfo[i].uniqueCityID) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumera;
    const std::string body(reinterpret_cast<const char*>(data), size);

    ClassInfo holder;
    holder.UserInfo.resize(1);
    holder.UserInfo[0].UserID = "earlier";
    ClassInfo before = holder;
    std::string read = ReadRowReply(body, holder);
    Require(read == "finish" || read == "error", "the reader answered neither finish nor error");
    if (read == "error") {
        Require(SameRows(holder, before), "an unreadable reply changed the record");
    }

    HttpRequest request;
    request.done = true;
    request.result = HttpResult::Success;
    request.status = 200;
    request.text = body;
    for (int i = 0; i < kServiceOperationCount; ++i) {
        const OperationSpec& spec = Operation(static_cast<ServiceOperation>(i));
        ClassInfo general;
        ClassInfo2 buildings;
        ClassInfo3 attackLog;
        ReplyOutcome outcome = HandleReply(spec, request, {general, buildings, attackLog});
        if (spec.reply == ReplyKind::Rows) {
            Require(outcome.handOn && (*outcome.handOn == "finish" || *outcome.handOn == "error"),
                    "a row reply handed on neither finish nor error");
        }
    }
    return 0;
}
