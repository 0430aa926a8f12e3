#include "net/request_protocol.h"

#include <cassert>

namespace lumera {
namespace {

std::string WithoutTrailingSlash(std::string address) {
    while (!address.empty() && address.back() == '/') {
        address.pop_back();
    }
    return address;
}

ReplyHolder& RecordFor(RowRecord record, ReplyRecords records) {
    switch (record) {
        case RowRecord::Buildings:
            return records.buildings;
        case RowRecord::AttackLog:
            return records.attackLog;
        case RowRecord::General:
        case RowRecord::None:
            break;
    }
    return records.general;
}

std::string FailureDescription(const HttpRequest& request) {
    if (!request.error.empty()) {
        return request.error;
    }
    if (request.status >= 400) {
        return "HTTP status " + std::to_string(request.status);
    }
    return "the request failed";
}

}  // namespace

PlannedRequest PlanRequest(const OperationSpec& spec, const std::vector<FormValue>& arguments,
                           const RequestSettings& settings) {
    assert(static_cast<int>(arguments.size()) == ArgumentFieldCount(spec));
    FormFields fields;
    fields.reserve(spec.fields.size());
    std::size_t next = 0;
    for (std::string_view name : spec.fields) {
        std::string value;
        if (name == kVersionField) {
            value = settings.version;
        } else if (name == kProductionServerField) {
            value = settings.ProductionServer;
        } else if (next < arguments.size()) {
            value = FormatValue(arguments[next++]);
        }
        fields.emplace_back(std::string(name), std::move(value));
    }

    PlannedRequest plan;
    switch (spec.root) {
        case ServiceRoot::Game:
            plan.url = WithoutTrailingSlash(settings.gameServer) + "/tarvo/ws.asmx/";
            break;
        case ServiceRoot::Account:
            plan.url = WithoutTrailingSlash(settings.gameServer) + "/tarvo/wslogin.asmx/";
            break;
        case ServiceRoot::Notification:
            plan.url = WithoutTrailingSlash(settings.notifyServer) + "/";
            break;
    }
    plan.url += spec.path;
    if (spec.root == ServiceRoot::Notification) {
        plan.get = true;
        plan.url += "?" + EncodeQuery(fields);
    } else {
        plan.fields = std::move(fields);
    }
    return plan;
}

ReplyOutcome HandleReply(const OperationSpec& spec, const HttpRequest& request,
                         ReplyRecords records) {
    ReplyOutcome outcome;
    bool success = request.succeeded() && request.status < 400;
    if (!success) {
        outcome.logError = std::string(spec.name) + " failed: " + FailureDescription(request);
        if (spec.reply != ReplyKind::Unread) {
            outcome.handOn = "error";
        }
        return outcome;
    }
    switch (spec.reply) {
        case ReplyKind::Text:
            outcome.handOn = request.text;
            break;
        case ReplyKind::Rows:
            if (request.text == "error") {
                outcome.handOn = "error";
            } else {
                outcome.handOn = ReadRowReply(request.text, RecordFor(spec.record, records));
                if (*outcome.handOn == "error") {
                    outcome.logError = std::string(spec.name) + ": the reply could not be read";
                }
            }
            break;
        case ReplyKind::Unread:
            records.general.response = request.text;
            break;
    }
    return outcome;
}

}  // namespace lumera
