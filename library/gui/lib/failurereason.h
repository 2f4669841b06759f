#ifndef QUORVANE_GUI_LIB_FAILUREREASON_H
#define QUORVANE_GUI_LIB_FAILUREREASON_H

#include <QCoreApplication>
#include <QString>

#include <exception>

// Why an action that a standard exception ended failed, told to the user as
// the end of a sentence: the program ran out of memory, a text or a list would
// have grown past what it can hold, or the exception's own words.
class FailureReason
{
    Q_DECLARE_TR_FUNCTIONS(FailureReason)

public:
    static QString Of(std::exception const& error);
};

#endif
