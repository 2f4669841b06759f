#ifndef QUORVANE_CLIENT_WIZARD_REVISIONHISTORYLISTWIDGET_H
#define QUORVANE_CLIENT_WIZARD_REVISIONHISTORYLISTWIDGET_H

#include <QListWidget>
#include <QString>

// The earlier revisions of a document, one item each: the revision's
// sys_start to the microsecond as its text and the whole sys_start under
// Qt::UserRole. Its properties name the selected revision for the wizard
// fields of the same names.
class RevisionHistoryListWidget : public QListWidget
{
    Q_OBJECT
    Q_PROPERTY(QString revisionDateTime READ revisionDateTime)
    Q_PROPERTY(QString revisionSysStart READ revisionSysStart)

public:
    explicit RevisionHistoryListWidget(QWidget* parent = nullptr);

    // The selected item's text, or empty unless exactly one is selected.
    QString revisionDateTime() const;
    // The selected item's whole sys_start, or empty unless exactly one is
    // selected.
    QString revisionSysStart() const;

    // Adds the revision that began at sysStart (a 32-character timestamp as
    // the server wrote it).
    void addRevision(QString const& sysStart);
};

#endif
