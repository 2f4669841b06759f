#include "view/findtextdialog.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {

int const MinimumWidth = 320;

// A title-less box around two radio buttons, which makes them exclusive
// between themselves only.
QGroupBox* CreateOptionPair(QRadioButton* first, QRadioButton* second)
{
    QGroupBox* const box = new QGroupBox;
    box->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid gray; }"));
    QVBoxLayout* const layout = new QVBoxLayout(box);
    layout->addWidget(first);
    layout->addWidget(second);
    return box;
}

} // namespace

FindTextDialog::FindTextDialog(QWebEngineView* view)
    : QDialog(view)
    , m_view(view)
    , m_findTextLineEdit(new QLineEdit(this))
    , m_searchForwardRadioButton(new QRadioButton(tr("SearchForward"), this))
    , m_searchBackwardRadioButton(new QRadioButton(tr("SearchBackward"), this))
    , m_caseInsensitiveRadioButton(new QRadioButton(tr("CaseInsensitive"), this))
    , m_caseSensitiveRadioButton(new QRadioButton(tr("CaseSensitive"), this))
    , m_findPushButton(new QPushButton(tr("Find"), this))
    , m_closePushButton(new QPushButton(tr("Close"), this))
{
    initializeLayout();
    // Return in the text finds rather than closes. With no text there is
    // nothing to find (the engine would only clear its highlighting).
    m_findPushButton->setDefault(true);
    m_findPushButton->setEnabled(false);
    connect(m_findTextLineEdit, &QLineEdit::textChanged, this,
            [this](QString const& text) { m_findPushButton->setEnabled(!text.isEmpty()); });
    connect(m_findPushButton, &QPushButton::clicked, this, &FindTextDialog::find);
    connect(m_closePushButton, &QPushButton::clicked, this, &FindTextDialog::accept);
}

QWebEnginePage::FindFlags FindTextDialog::getFindFlags() const
{
    QWebEnginePage::FindFlags flags;
    if (m_searchBackwardRadioButton->isChecked()) {
        flags |= QWebEnginePage::FindBackward;
    }
    if (m_caseSensitiveRadioButton->isChecked()) {
        flags |= QWebEnginePage::FindCaseSensitively;
    }
    return flags;
}

void FindTextDialog::find()
{
    QPointer<FindTextDialog> const dialog(this);
    m_view->page()->findText(m_findTextLineEdit->text(), getFindFlags(), [dialog](bool found) {
        // The engine answers later; a closed dialog, or one already gone
        // with its window, has nobody left to tell.
        if (found || dialog.isNull() || !dialog->isVisible()) {
            return;
        }
        QMessageBox::information(nullptr, QString(), tr("TextNotFound"), QMessageBox::Ok);
    });
}

void FindTextDialog::initializeLayout()
{
    setWindowTitle(tr("FindDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/magnifying_glass.png")));
    setMinimumWidth(MinimumWidth);

    QFrame* const frame = new QFrame;
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    QHBoxLayout* const entryRow = new QHBoxLayout(frame);
    entryRow->addWidget(m_findTextLineEdit);
    entryRow->addWidget(m_findPushButton);

    QHBoxLayout* const optionsRow = new QHBoxLayout;
    optionsRow->addWidget(CreateOptionPair(m_searchForwardRadioButton, m_searchBackwardRadioButton));
    optionsRow->addWidget(CreateOptionPair(m_caseInsensitiveRadioButton, m_caseSensitiveRadioButton));

    QHBoxLayout* const closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(m_closePushButton);
    closeRow->addStretch();

    QVBoxLayout* const layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(optionsRow);
    layout->addLayout(closeRow);

    // Checked only now: until the group boxes hold them, the four radio
    // buttons share one parent and would exclude each other.
    m_searchForwardRadioButton->setChecked(true);
    m_caseInsensitiveRadioButton->setChecked(true);
}
