#ifndef QUORVANE_GUI_DIALOG_NEWPASSWORDEXCHANGE_H
#define QUORVANE_GUI_DIALOG_NEWPASSWORDEXCHANGE_H

#include <string>

// Replaces the logged-on user's password on the server in one direct
// exchange under a wait cursor (update user, outside the bus, so without an
// audit record) and, when the server reports success, in the registry.
// Returns whether the password was replaced; on any failure nothing changes,
// and a refusal or an exchange without answer is written to the log.
bool StoreNewPassword(std::string const& encodedPassword);

#endif
