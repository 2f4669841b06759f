#ifndef QUORVANE_CLIENT_VIEW_DOCUMENTKEYSVIEW_H
#define QUORVANE_CLIENT_VIEW_DOCUMENTKEYSVIEW_H

#include "gui/abstract/abstractmainwindow.h"
#include "gui/dialog/lookupfailure.h"

#include "selectdocumentkeyrequest.pb.h"

#include <QTreeView>

#include <cstdint>
#include <string>

class AbstractItemModel;
class DocumentKeysItemModel;
class QAction;
class QMouseEvent;
class QSortFilterProxyModel;
class TreeItem;

// The tree of a key list window: whole rows, one at a time; a press beside
// the rows leaves no row selected and none current.
class DocumentKeysTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit DocumentKeysTreeView(QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The texts, icons and columns by which a key list window shows its kind of
// key. Texts are translation keys: the caption and the tips in `context`,
// the Open action's text in the context QObject.
struct KeyListLook
{
    char const* context;
    char const* title;
    char const* windowIcon;
    // The Open action's text; with "StatusTip" and "ToolTip" appended, the
    // keys of its tips.
    char const* open;
    int januaryColumn; // the twelve months follow from here
    int sundayColumn; // the seven weekdays follow from here
    int createdColumn;
    // The sorting proxy through which the window shows its source model.
    QSortFilterProxyModel* (*createProxyModel)(QObject* parent);
};

// Fills the request that lists the document keys the user holds and that
// have not expired, each with its document's name and its owner's names.
void BuildSelectMyDocumentKeysRequest(SelectDocumentKeyRequest* request, std::uint32_t userId);

// "My Document Keyring": every unexpired document key that others granted to
// the logged-on user, newest first, loaded by a direct exchange when the
// window opens and on Refresh. A list that could not be read is empty and
// says so, so that it never reads as holding no keys. Keys that cannot be
// used now are drawn disabled; keys never opened are bold, and lose that
// mark whenever any window reports having opened them. Open Document opens
// the selected key's document in the document editor, through the document
// browser's procedure of opening a document through a key.
//
// It is also the base of the other key list windows, which give their look
// to the protected constructor, call load() from their own, and override
// loadModel and openKey.
class DocumentKeysView : public AbstractMainWindow
{
    Q_OBJECT

public:
    explicit DocumentKeysView(QWidget* parent = nullptr);
    ~DocumentKeysView() override;

protected:
    // Builds the window with its actions, menus, tool bar and tree, and
    // loads nothing.
    DocumentKeysView(QWidget* parent, KeyListLook const& look);

    void processReply(common::Opcode const majorOpcode,
                      common::Opcode const minorOpcode,
                      std::string const& request,
                      std::string const& reply) override;
    void initializeStandardToolBar() override;

    // Hides the month and weekday columns, collapses the permissions,
    // unchecks the View actions, and sorts by creation, newest first.
    virtual void initializeWindow();
    virtual void initializeFileMenu();
    virtual void initializeEditMenu();
    virtual void initializeViewMenu();
    virtual void initializeToolsMenu();

    // A new source model, parented to the window, and whether it holds the
    // keys the server lists for the user: an empty model when the listing
    // failed, which is written to the log.
    struct LoadedModel
    {
        AbstractItemModel* model;
        bool listed;
    };
    virtual LoadedModel loadModel();

    // Loads the list as the window opens: while the bus delivers the request
    // that opened it, so a failure is told in the status bar, where a box
    // may not open.
    void load();

    // The top-level row of the current index, even when the "Permissions"
    // row or one of its rows is current; null when there is none.
    TreeItem const* currentKeyRow() const;

    // The source model the tree shows through the proxy.
    AbstractItemModel* sourceModel() const;
    QTreeView* treeView() const;

protected slots:
    // Opens the object of the current row's key.
    virtual void openKey();
    // Loads the list anew into a new source model and resets the display; a
    // failure is told in a box.
    void refresh();
    void viewMonthsToggled(bool checked);
    void viewDaysToggled(bool checked);
    void viewPermissionsToggled(bool checked);

private:
    void reload(FailureNotice notice);
    // False when the listing failed.
    bool initializeModel(DocumentKeysItemModel* model);
    void handleUpdateDocumentKey(std::string const& request);
    void showColumns(int first, int count, bool shown);
    // What each View action shows, and its check mark; the columns are not
    // fitted.
    void showMonths(bool shown);
    void showDays(bool shown);
    void showPermissions(bool shown);
    QString text(char const* key) const;

    KeyListLook const m_look;
    QAction* m_openAction;
    QAction* m_refreshAction;
    QAction* m_viewMonthsAction;
    QAction* m_viewDaysAction;
    QAction* m_viewPermissionsAction;
    QAction* m_aboutAction;
    QSortFilterProxyModel* m_proxyModel;
    DocumentKeysTreeView* m_treeView;
};

#endif // QUORVANE_CLIENT_VIEW_DOCUMENTKEYSVIEW_H
