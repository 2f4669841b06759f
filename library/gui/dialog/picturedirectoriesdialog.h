#ifndef QUORVANE_GUI_DIALOG_PICTUREDIRECTORIESDIALOG_H
#define QUORVANE_GUI_DIALOG_PICTUREDIRECTORIESDIALOG_H

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QPushButton;

// Edits the list of directories in which the pictures of documents and
// messages are looked up. The caller fills the rows before running the
// dialog and reads them afterwards; a row that the caller makes
// unselectable (the home picture directory) can be neither edited nor
// removed. No two rows ever carry the same path.
class PictureDirectoriesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PictureDirectoriesDialog(QWidget* parent);

    QListWidget* getDirectoryListWidget() const;

private slots:
    void addDirectory();
    void editDirectory();
    void removeDirectory();

private:
    bool isListed(QString const& directory) const;
    QListWidgetItem* getSelectedItem() const;

    QListWidget* const m_directoryListWidget;
    QPushButton* const m_addPushButton;
    QPushButton* const m_editPushButton;
    QPushButton* const m_removePushButton;
    QPushButton* const m_okPushButton;
    QPushButton* const m_cancelPushButton;
};

#endif
