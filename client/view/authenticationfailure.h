#ifndef QUORVANE_CLIENT_VIEW_AUTHENTICATIONFAILURE_H
#define QUORVANE_CLIENT_VIEW_AUTHENTICATIONFAILURE_H

#include "core/lib/common.h"

#include <QMessageBox>
#include <QString>

// What the console tells the user about a log-on the server refused or that
// failed on the way: one text per error code, and a text naming both codes
// for every code that has none of its own.
struct AuthenticationFailure
{
    QMessageBox::Icon icon;
    QString text;

    static AuthenticationFailure fromErcodes(common::Ercode majorErcode, common::Ercode minorErcode);
};

#endif
