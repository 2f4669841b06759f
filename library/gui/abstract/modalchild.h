#ifndef QUORVANE_GUI_ABSTRACT_MODALCHILD_H
#define QUORVANE_GUI_ABSTRACT_MODALCHILD_H

#include <QDialog>
#include <QPointer>

// A dialog that is a child of the widget that runs it modally and that lives
// for one run. The parent owns it while it runs: when the parent goes away
// during the run (its window closed), the parent deletes the dialog, the run
// ends rejected and this holder does not delete it a second time.
template <class Dialog>
class ModalChild
{
public:
    explicit ModalChild(Dialog* dialog)
        : m_dialog(dialog)
    {
    }
    ~ModalChild() { delete m_dialog.data(); }

    ModalChild(ModalChild const&) = delete;
    ModalChild& operator=(ModalChild const&) = delete;

    Dialog* operator->() const { return m_dialog.data(); }
    Dialog* get() const { return m_dialog.data(); }

    // Runs the dialog modally; true when it was accepted and still exists.
    bool exec() { return m_dialog->exec() == QDialog::Accepted && m_dialog; }

private:
    QPointer<Dialog> m_dialog;
};

#endif
