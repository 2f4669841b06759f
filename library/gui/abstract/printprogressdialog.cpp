#include "gui/abstract/printprogressdialog.h"

#include "gui/abstract/printprogress.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// How often the dialog shows how far the print got: the print tells every
// piece of its layout and every page, far more often, and is shown at once
// only when it starts painting its pages.
std::chrono::milliseconds const UpdateInterval{100};

// The steps of the bar while the pages are laid out.
int const LayoutSteps = 1000;

} // namespace

PrintProgressDialog::PrintProgressDialog(PrintProgress& progress, QWidget* parent)
    : QDialog(parent)
    , m_progress(progress)
    , m_line(new QLabel(this))
    , m_bar(new QProgressBar(this))
    , m_cancelButton(new QPushButton(tr("Cancel"), this))
{
    setObjectName(QStringLiteral("printProgressDialog"));
    setWindowTitle(tr("Printing"));
    m_line->setObjectName(QStringLiteral("printProgressLine"));
    m_line->setTextFormat(Qt::PlainText);
    m_bar->setObjectName(QStringLiteral("printProgressBar"));
    m_bar->setTextVisible(false);
    auto* const buttons = new QDialogButtonBox(this);
    buttons->addButton(m_cancelButton, QDialogButtonBox::RejectRole);
    connect(m_cancelButton, &QPushButton::clicked, this, &PrintProgressDialog::reject);
    auto* const layout = new QVBoxLayout(this);
    layout->addWidget(m_line);
    layout->addWidget(m_bar);
    layout->addWidget(buttons);
    // As wide as the longest line it shows, about.
    setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    m_update.setInterval(UpdateInterval);
    connect(&m_update, &QTimer::timeout, this, &PrintProgressDialog::showProgress);
    m_update.start();
    connect(&progress, &PrintProgress::stepped, this, &PrintProgressDialog::takeStep);
    showProgress();
}

void PrintProgressDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    emit shown();
}

void PrintProgressDialog::takeStep()
{
    if (!m_paintingShown && m_progress.step().painting) {
        showProgress();
    }
}

void PrintProgressDialog::reject()
{
    m_progress.cancel();
    showProgress();
}

void PrintProgressDialog::showProgress()
{
    if (m_progress.isCancelled()) {
        m_line->setText(tr("CancellingPrint"));
        m_cancelButton->setEnabled(false);
        return;
    }
    PrintProgress::Step const step = m_progress.step();
    m_paintingShown = step.painting;
    if (step.painting) {
        m_line->setText(tr("PrintingPage").arg(QString::number(step.done), QString::number(step.total)));
        m_bar->setRange(0, int(step.total));
        m_bar->setValue(int(step.done));
    } else if (step.total > 0) {
        m_line->setText(tr("LayingOutPages"));
        m_bar->setRange(0, LayoutSteps);
        m_bar->setValue(int(step.done * LayoutSteps / step.total));
    } else {
        m_line->setText(tr("LayingOutPages"));
        m_bar->setRange(0, 0);
    }
}
