/*
 * Wraps the document picker in a dialog and passes the caller's calls straight on to it, keeping
 * no selection of its own. The picker announces its state as mode numbers, and the dialog listens
 * to the same signal to switch Ok. Accepting or rejecting just closes the dialog; the caller reads
 * the selection from the picker afterwards.
 */
#include "gui/dialog/selectdocumentsdialog.h"

#include "gui/dialog/pickerlayout.h"
#include "gui/dialog/selectdocumentswidget.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>

SelectDocumentsDialog::SelectDocumentsDialog(QWidget* parent)
    : QDialog(parent)
    , m_selectDocumentsWidget(new SelectDocumentsWidget(this))
    , m_dialogButtonBox(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Reset))
{
    LayOutPickerDialog(*this, QDialog::tr("SelectDocumentsDialogWindowTitle"), ":icons/32x32/documents_empty.png",
                       m_selectDocumentsWidget->getLayout(), m_dialogButtonBox);
    connect(m_selectDocumentsWidget, &SelectDocumentsWidget::setMode, this, &SelectDocumentsDialog::setMode);
    connect(m_dialogButtonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_dialogButtonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_dialogButtonBox->button(QDialogButtonBox::Reset), &QPushButton::clicked, m_selectDocumentsWidget,
            &SelectDocumentsWidget::init);
    // The picker sends its first mode from its own constructor, before the connection above
    // exists, so the starting state of Ok is set by hand.
    m_dialogButtonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
}

SelectDocumentsDialog::~SelectDocumentsDialog() = default;

void SelectDocumentsDialog::setUserId(unsigned int userId)
{
    m_selectDocumentsWidget->setUserId(userId);
}

void SelectDocumentsDialog::addDocument(Document const& document)
{
    m_selectDocumentsWidget->addDocument(document);
}

void SelectDocumentsDialog::addExcludedDocument(unsigned int documentId)
{
    m_selectDocumentsWidget->addExcludedDocument(documentId);
}

Documents SelectDocumentsDialog::selectedDocuments() const
{
    return m_selectDocumentsWidget->selectedDocuments();
}

void SelectDocumentsDialog::init()
{
    m_selectDocumentsWidget->init();
}

// Mode 12 is what the picker sends after adding a document to the selected list, and 11 switches
// its remove buttons off. The other modes concern single buttons or the other lists and leave Ok
// as it is.
void SelectDocumentsDialog::setMode(int mode)
{
    if (mode == 12) {
        m_dialogButtonBox->button(QDialogButtonBox::Ok)->setEnabled(true);
    } else if (mode == 11) {
        m_dialogButtonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    }
}
