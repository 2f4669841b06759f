#ifndef QUORVANE_GUI_DIALOG_PASSWORDCHECK_H
#define QUORVANE_GUI_DIALOG_PASSWORDCHECK_H

#include <QString>

// Compares what the user typed with the logged-on user held in the
// registry, without asking the server. A stored password that cannot be
// decoded matches nothing.
bool IsLoggedOnUserName(QString const& userName);
bool IsLoggedOnUserPassword(QString const& password);

#endif
