#ifndef QUORVANE_GUI_DIALOG_NAMEDESCRIPTIONFORM_H
#define QUORVANE_GUI_DIALOG_NAMEDESCRIPTIONFORM_H

#include <QString>

class QDialog;
class QLineEdit;
class QPushButton;

// The form of the dialogs that ask for the name and the description of a
// new group, document or folder: two labelled fields, a raised line, OK at
// the left and Cancel at the right. It lays itself out on the dialog it is
// given, and OK accepts that dialog and Cancel rejects it whatever the
// fields hold: the window that opened the dialog decides what an empty name
// means. The widgets belong to the dialog.
class NameDescriptionForm
{
public:
    struct Texts
    {
        QString nameLabel;
        QString descriptionLabel;
        QString ok;
        QString cancel;
    };

    NameDescriptionForm(QDialog& dialog, Texts const& texts);

    // The texts as typed, without leading and trailing white space.
    QString name() const;
    QString description() const;

    // Put a text into a field unchanged.
    void setName(QString const& text);
    void setDescription(QString const& text);

    // For a dialog that limits or checks what is typed, or reads it as
    // typed.
    QLineEdit* nameLineEdit() const;
    QLineEdit* descriptionLineEdit() const;
    QPushButton* okPushButton() const;

private:
    QLineEdit* const m_nameLineEdit;
    QLineEdit* const m_descriptionLineEdit;
    QPushButton* const m_okPushButton;
};

#endif
