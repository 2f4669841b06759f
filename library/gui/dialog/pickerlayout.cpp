/*
 * Builds the parts that picker dialogs share: a button row, the dialog frame and the id text for a
 * query.
 */
#include "gui/dialog/pickerlayout.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QStringList>
#include <QVBoxLayout>

QHBoxLayout* ButtonRow(QWidget* first, QWidget* second)
{
    QHBoxLayout* const row = new QHBoxLayout;
    row->addWidget(first);
    row->addWidget(second);
    return row;
}

void LayOutPickerDialog(
    QDialog& dialog, QString const& title, char const* icon, QLayout* pickerLayout, QDialogButtonBox* buttonBox)
{
    dialog.setWindowTitle(title);
    dialog.setWindowIcon(QIcon(QString::fromLatin1(icon)));
    dialog.setMinimumWidth(800);
    dialog.setMinimumHeight(600);

    // Needs no parent here: the layout installed on the dialog below reparents it when it is
    // added.
    QFrame* const line = new QFrame;
    line->setFrameStyle(QFrame::HLine | QFrame::Raised);
    line->setMinimumHeight(10);

    QVBoxLayout* const layout = new QVBoxLayout(&dialog);
    layout->addLayout(pickerLayout);
    layout->addWidget(line);
    layout->addWidget(buttonBox);
}

std::string IdList(std::set<std::uint32_t> const& ids)
{
    QStringList texts;
    // A set holds no duplicates, so neither does the text; an empty set gives an empty string.
    for (const std::uint32_t id : ids) {
        texts << QString::number(id);
    }
    return texts.join(QStringLiteral(", ")).toStdString();
}
