/*
 * Shows one stored revision as read-only rich text, with its local time in the title. The
 * constructor copies the texts first, and the initialize methods then work from those members. A
 * time that cannot be read costs only the title: the body is still shown.
 */
#include "gui/dialog/documentrevisiondialog.h"

#include "gui/abstract/textreader.h"
#include "gui/lib/qutils.h"

#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFrame>
#include <QIcon>
#include <QVBoxLayout>

namespace {

int const RevisionDialogMinimumWidth = 800;
int const RevisionDialogMinimumHeight = 600;
int const SeparatorHeight = 10;

} // namespace

QString LocalRevisionText(QString const& sysEnd)
{
    // The text is read as UTC here; read as local time, it would make the conversion below change
    // nothing.
    const QDateTime utc = utils::GetDateTimeFromStringDateTime(sysEnd.toUtf8().toStdString(), Qt::UTC);
    if (!utc.isValid()) {
        return QString();
    }
    // The same instant is expressed in the local zone: 12:00 UTC reads 14:00 where local time is
    // two hours ahead. The pattern comes from the translation, so it follows the language of the
    // user interface.
    return utc.toTimeSpec(Qt::LocalTime).toString(QApplication::translate("QApplication", "QDateTimeFormat"));
}

DocumentRevisionDialog::DocumentRevisionDialog(QString const& documentName,
                                               QString const& documentRevision,
                                               QString const& documentBody,
                                               QWidget* parent)
    : QDialog(parent)
    , m_documentName(documentName)
    , m_documentRevision(documentRevision)
    , m_documentBody(documentBody)
    , m_textReader(new TextReader(this))
    , m_buttonBox(new QDialogButtonBox(QDialogButtonBox::Close))
{
    initializeTitle();
    setWindowIcon(QIcon(":icons/32x32/clock_forward.png"));
    setMinimumSize(RevisionDialogMinimumWidth, RevisionDialogMinimumHeight);
    initializeLayout();
    initializeBody();
    // Close has the reject role, so the button box emits rejected() for it and never accepted().
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &DocumentRevisionDialog::close);
}

void DocumentRevisionDialog::initializeTitle()
{
    const QString revision = LocalRevisionText(m_documentRevision);
    if (revision.isEmpty()) {
        qWarning("DocumentRevisionDialog::DocumentRevisionDialog: not documentRevisionDateTimeUTC.isValid()");
        return;
    }
    // One pass over both values, so a name holding "%2" stays as typed.
    setWindowTitle(utils::LiteralWindowTitle(tr("WindowTitle").arg(m_documentName, revision)));
}

void DocumentRevisionDialog::initializeLayout()
{
    QFrame* const separator = new QFrame;
    separator->setFrameStyle(QFrame::HLine | QFrame::Raised);
    separator->setMinimumHeight(SeparatorHeight);

    // The separator and the button box are created without a parent; setLayout() below makes them
    // children of the dialog, which then deletes them.
    QVBoxLayout* const layout = new QVBoxLayout;
    layout->addWidget(m_textReader);
    layout->addWidget(separator);
    layout->addWidget(m_buttonBox);
    setLayout(layout);
}

void DocumentRevisionDialog::initializeBody()
{
    m_textReader->setHtml(m_documentBody);
    m_textReader->setReadOnly(true);
    // The revision can be scrolled, but neither selected nor copied: the
    // reader has no copy action, and no text can be selected.
    m_textReader->setTextInteractionFlags(Qt::NoTextInteraction);
}
