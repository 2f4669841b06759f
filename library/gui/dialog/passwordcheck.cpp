/*
 * Tells whether typed text belongs to the logged-on user by hashing it and matching the hash
 * against what the registry holds. Both checks run inside FailClosed, so a standard exception
 * thrown on the way is logged and counts as no match.
 */
#include "gui/dialog/passwordcheck.h"

#include "core/lib/registry.h"
#include "core/lib/secretwipe.h"
#include "network/cryptographer.h"

#include <QtGlobal>

#include <exception>

namespace {

// A check that cannot be made fails: the user stays on the page.
template <typename Check>
bool FailClosed(Check check)
{
    try {
        return check();
    } catch (std::exception const& error) {
        qWarning("The logged-on user cannot be checked: %s", error.what());
        return false;
    }
}

} // namespace

bool IsLoggedOnUserName(QStringView userName)
{
    return FailClosed([userName] {
        std::string hashed = TheCryptographer::instance()->hashTypedUserName(userName);
        // Declared after the string it watches, so it is destroyed first, once the comparison has
        // its result.
        secret::WipeOnExit const wipe(hashed);
        return hashed == TheRegistry::instance()->getUserName();
    });
}

bool IsLoggedOnUserPassword(QStringView password)
{
    return FailClosed([password] {
        const Cryptographer* const cryptographer = TheCryptographer::instance();
        std::string hashed = cryptographer->hashTypedPassword(password);
        secret::WipeOnExit const wipe(hashed);
        return cryptographer->decodePassword(hashed, TheRegistry::instance()->getUserPassword());
    });
}
