/*
 * Arranges the find row from the widgets SearchDialog holds, then connects the signals; the
 * constructor's virtual call runs this class's own initializeLayout.
 */
#include "gui/abstract/finddialog.h"

#include <QHBoxLayout>

FindDialog::FindDialog(QTextEdit& textEdit, QWidget* parent)
    : SearchDialog(textEdit, parent)
{
    initializeLayout();
    connectSignals();
}

void FindDialog::initializeLayout()
{
    layOut(createEntryRow(m_findWhatLabel, m_findTextLineEdit, m_findPushButton, m_findAllPushButton),
           tr("FindDialogWindowTitle"), QStringLiteral(":icons/32x32/magnifying_glass.png"));
}
