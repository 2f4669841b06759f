#ifndef QUORVANE_CLIENT_VIEW_KEYRINGVIEW_H
#define QUORVANE_CLIENT_VIEW_KEYRINGVIEW_H

#include "gui/abstract/abstractmainwindow.h"
#include "gui/dialog/changefailure.h"

#include <QColor>
#include <QString>
#include <QTreeView>

#include <vector>

class AbstractItemModel;
class QAction;
class QCloseEvent;
class QAbstractItemModel;
class QModelIndex;
class QMouseEvent;
class SQLDiagRec;

namespace google::protobuf {
class MessageLite;
}

// The window in which the owner of one document or folder edits the keys
// granted on it. This base builds what both keyrings share: the actions with
// their texts, icons and tips, the menus and the tool bar, the colours of key
// rows and the question asked when a window with unsaved keys is closed. The
// operations behind the actions belong to the subclasses, which also call
// the initialization steps once their model and tree view exist. Edits stay
// in the window until they are saved; no action is ever disabled, and an
// action that needs a key does nothing without a current row.
class KeyringView : public AbstractMainWindow
{
    Q_OBJECT

public:
    explicit KeyringView(QWidget* parent);
    ~KeyringView() override;

    // The foreground of a key row in use, and of a key that can never admit
    // anyone.
    static QColor const m_NormalKeyColor;
    static QColor const m_UnusedKeyColor;

protected:
    void initializeStandardToolBar() override;
    virtual void initializeFileMenu();
    virtual void initializeEditMenu();
    virtual void initializeViewMenu();
    virtual void initializeToolsMenu();

    // Whether some key row differs from its saved key.
    virtual bool isModified() = 0;

    // Asks whether to save unsaved keys before the window closes; it stays
    // open when the user cancels or a save is refused.
    void closeEvent(QCloseEvent* event) override;

    // What the subclasses share of working on key rows.

    // The top-level row of the view's current index (a permission row
    // stands for the key above it); false without one.
    static bool currentKeyRow(QTreeView const* view, AbstractItemModel const* model, int& row);

    // Paints a key row in column 0, the key icon or the edited-key icon and
    // the normal or unused colour, and has the views repaint the whole row
    // and its permission rows, which the caller may have rewritten in the
    // items directly.
    void paintKeyRow(AbstractItemModel* model, int row, bool modified, bool unused);

    // Has every change the user makes to a cell of the model, by mouse or by
    // keyboard, redecorate the key row it belongs to.
    void watchKeyEdits(AbstractItemModel* model);

    // Appends one row of a saved key per key to the model, in their order,
    // painted as paintKeyRow paints a saved key (`unused` tells which keys
    // can never admit anyone), and fits the view's columns once: a keyring
    // may hold a hundred thousand keys. The rows take the keys over.
    template <typename Model, typename Key>
    static void appendKeyRows(Model& model, QTreeView* view, std::vector<Key*> const& keys, bool (*unused)(Key const&));

    // Shows or hides the columns first to last, then fits the columns.
    static void showColumns(QTreeView* view, int first, int last, bool shown);
    // Expands or collapses every key row and its "Permissions" row, then
    // fits the columns.
    static void expandKeyRows(QTreeView* view, bool expanded);

    // The Set wizards on one key, run modally with this window as parent
    // and the name of the document or folder and of the key's holder. Each
    // changes the key through its writer only when the wizard is accepted
    // with a choice that can be stored, and then returns true.
    template <typename Writer>
    bool askActiveHours(Writer& writer, QString const& objectName, QString const& userName);
    template <typename Writer>
    bool askSessionDuration(Writer& writer, QString const& objectName, QString const& userName);
    template <typename Writer>
    bool askExpirationDate(Writer& writer, QString const& objectName, QString const& userName);
    template <typename Writer>
    bool askPasscode(Writer& writer, QString const& objectName, QString const& userName);

    // Writes the server's diagnostics of a refused update to the log at
    // info priority, when it names an SQL code; its texts go as data with
    // their control characters replaced.
    static void logRefusedUpdate(SQLDiagRec const& diagnostics);

    // Sends a change to the keys down the bus with the minor code
    // common::NoOp; a request that does not serialize is not sent. A change
    // the server refuses or does not answer is written to the log at once
    // and told by tellFailedChanges.
    void sendChange(common::Opcode majorOpcode, google::protobuf::MessageLite const& request);
    // At the end of an action of the user's: tells once, in a box, of the
    // first change the action sent that was not made.
    void tellFailedChanges();

    QAction* m_revertAction;
    QAction* m_revertAllAction;
    QAction* m_saveAction;
    QAction* m_saveAllAction;
    QAction* m_closeAction;
    QAction* m_setActiveHoursAction;
    QAction* m_setSessionDurationAction;
    QAction* m_setExpirationDateAction;
    QAction* m_setPasscodeAction;
    QAction* m_deleteAction;
    QAction* m_viewMonthsAction;
    QAction* m_viewDaysAction;
    QAction* m_viewPermissionsAction;
    QAction* m_aboutAction;

private slots:
    virtual void revertKey() = 0;
    virtual void revertAllKeys() = 0;
    virtual void saveKey() = 0;
    virtual void saveAllKeys() = 0;
    virtual void setActiveHours() = 0;
    virtual void setSessionDuration() = 0;
    virtual void setExpirationDate() = 0;
    virtual void setPasscode() = 0;
    virtual void deleteKey() = 0;
    virtual void viewMonthsToggled(bool checked) = 0;
    virtual void viewDaysToggled(bool checked) = 0;
    virtual void viewPermissionsToggled(bool checked) = 0;

private:
    // Refreshes the icon and colour of the key row after the user changed
    // one of its cells.
    virtual void decorateKeyRow(int row) = 0;

    // Set while paintKeyRow announces its own changes, which are no edits.
    bool m_painting;
    // The failures of the changes the current action sent.
    ChangeReport m_changeReport;
};

// The key list of a keyring window: whole rows, one at a time; a press on
// empty space leaves no current key, so the key actions do nothing.
class KeyringPaneTreeView : public QTreeView
{
    Q_OBJECT

public:
    KeyringPaneTreeView(QAbstractItemModel* model, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// Fits every shown top-level column of the view's model to its contents.
void ResizeColumnsToContents(QTreeView* treeView);

#endif
