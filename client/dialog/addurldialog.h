#ifndef QUORVANE_CLIENT_DIALOG_ADDURLDIALOG_H
#define QUORVANE_CLIENT_DIALOG_ADDURLDIALOG_H

#include "gui/dialog/namedescriptionform.h"

#include <QDialog>
#include <QString>

// Asks for the address of a new web-page attachment and its description.
// OK is enabled only while the typed address is an https one, and only
// after the user has changed it: the "https://" it starts with is not an
// address yet.
class AddUrlDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AddUrlDialog(QWidget* parent);

    // The texts as typed, not trimmed.
    QString getUrl() const;
    QString getUrlDescription() const;

public slots:
    void urlEdited(QString const& text);

private:
    NameDescriptionForm const m_form;
};

#endif
