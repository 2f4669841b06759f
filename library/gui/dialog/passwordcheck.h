#ifndef QUORVANE_GUI_DIALOG_PASSWORDCHECK_H
#define QUORVANE_GUI_DIALOG_PASSWORDCHECK_H

#include <QStringView>

// Compares what the user typed with the logged-on user held in the
// registry, without asking the server. A stored password that cannot be
// decoded matches nothing.
bool IsLoggedOnUserName(QStringView userName);
bool IsLoggedOnUserPassword(QStringView password);

#endif
