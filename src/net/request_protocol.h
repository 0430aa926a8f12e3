#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/http.h"
#include "net/form_values.h"
#include "net/operations.h"
#include "net/reply_records.h"

namespace lumera {

// Where the client sends its requests and what every POST carries besides its own fields.
struct RequestSettings {
    std::string gameServer;    // e.g. https://host:port, without the /tarvo roots
    std::string notifyServer;  // the notification functions' base address
    std::string version;
    std::string ProductionServer;
};

// One request as it will be sent.
struct PlannedRequest {
    bool get = false;  // GET with a query; otherwise a form POST
    std::string url;
    FormFields fields;  // the POST form in order (empty for a GET, whose query is in the url)
};

// Builds the request of an operation from its arguments, given in the order of its field list
// without version and ProductionServer, which come from the settings.
PlannedRequest PlanRequest(const OperationSpec& spec, const std::vector<FormValue>& arguments,
                           const RequestSettings& settings);

// The three reply records the row replies are read into.
struct ReplyRecords {
    ClassInfo& general;
    ClassInfo2& buildings;
    ClassInfo3& attackLog;
};

struct ReplyOutcome {
    std::optional<std::string> handOn;  // what the result handler receives; none for unread replies
    std::optional<std::string> logError;  // the line for the engine log, if the request failed
};

// Handles a completed request by the operation's reply kind: text and row replies hand on the body,
// "finish" or "error"; unread replies keep the body in ClassInfo's response. The log line names the
// operation and the transport's description, never a form value.
ReplyOutcome HandleReply(const OperationSpec& spec, const HttpRequest& request,
                         ReplyRecords records);

}  // namespace lumera
