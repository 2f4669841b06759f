#include "gui/dialog/newpasswordexchange.h"

#include "core/lib/common.h"
#include "core/lib/registry.h"
#include "network/messagedispatcher.h"

#include "updateuserrequest.pb.h"

#include <QtGlobal>

#include <exception>

bool StoreNewPassword(const std::string& encodedPassword)
{
    Registry* const registry = TheRegistry::instance();
    UpdateUserRequest request;
    User* const user = request.mutable_user();
    user->set_user_id(registry->getUserId());
    user->mutable_user_security_descriptor()->set_password(encodedPassword);

    std::string serialized;
    if (!request.SerializeToString(&serialized)) {
        return false;
    }
    try {
        MessageDispatcher dispatcher(common::UpdateUserOp, common::NoOp, serialized);
        if (!dispatcher.dispatch() || dispatcher.getMajorErcode() != common::NoEr
            || dispatcher.getMinorErcode() != common::NoEr) {
            return false;
        }
    } catch (const std::exception& error) {
        qWarning("The new password could not be sent: %s", error.what());
        return false;
    }
    registry->setUserPassword(encodedPassword);
    return true;
}
