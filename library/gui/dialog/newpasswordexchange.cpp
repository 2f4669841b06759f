/*
 * Sends the logged-on user's id and new encoded password to the server in one update request, and
 * copies the password to the registry only after success.
 */
#include "gui/dialog/newpasswordexchange.h"

#include "core/lib/common.h"
#include "core/lib/registry.h"
#include "core/lib/secretwipe.h"
#include "gui/lib/serverexchange.h"

#include "updateuserreply.pb.h"
#include "updateuserrequest.pb.h"

#include <QtGlobal>

bool StoreNewPassword(std::string const& encodedPassword)
{
    Registry* const registry = TheRegistry::instance();
    UpdateUserRequest request;
    std::string serialized;
    // Declared after the request and its serialized form, so that it is destroyed before them and
    // can wipe both on every return path.
    secret::WipeOnExit const wipe(request, serialized);
    User* const user = request.mutable_user();
    user->set_user_id(registry->getUserId());
    user->mutable_user_security_descriptor()->set_password(encodedPassword);

    if (!request.SerializeToString(&serialized)) {
        return false;
    }
    ServerExchange const outcome = ServerExchange::run(common::UpdateUserOp, common::NoOp, serialized);
    outcome.logIfRefused<UpdateUserReply>("Password change");
    if (!outcome.dispatched) {
        qWarning("Password change: no answer from the server.");
    }
    if (!outcome.succeeded()) {
        return false;
    }
    registry->setUserPassword(encodedPassword);
    return true;
}
