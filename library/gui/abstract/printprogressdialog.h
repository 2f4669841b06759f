#ifndef QUORVANE_GUI_ABSTRACT_PRINTPROGRESSDIALOG_H
#define QUORVANE_GUI_ABSTRACT_PRINTPROGRESSDIALOG_H

#include <QDialog>
#include <QTimer>

class PrintProgress;
class QLabel;
class QProgressBar;
class QPushButton;

// Tells how far a print under way got (its pages being laid out, then the
// page painted of all those it prints) and lets the user cancel it. The
// print goes on in a thread of its own with the caller's device, so the
// dialog does not close when it is cancelled, nor when it is rejected in any
// other way (Escape, its window's close button, a window that closes and
// rejects its dialogs): it tells the print to stop, says so, and closes
// once the print has ended, when its caller accepts it.
class PrintProgressDialog : public QDialog
{
    Q_OBJECT

public:
    PrintProgressDialog(PrintProgress& progress, QWidget* parent);

    // The print it tells of.
    PrintProgress& progress() const { return m_progress; }

    void reject() override;

signals:
    // Each time it is shown, once it is.
    void shown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The print stepped on: shown at once where it started painting its
    // pages, at the next look otherwise.
    void takeStep();
    void showProgress();

    PrintProgress& m_progress;
    QLabel* const m_line;
    QProgressBar* const m_bar;
    QPushButton* const m_cancelButton;
    QTimer m_update;
    bool m_paintingShown = false;
};

#endif
