#ifndef QUORVANE_CLIENT_MODEL_MESSAGEITEMMODEL_H
#define QUORVANE_CLIENT_MODEL_MESSAGEITEMMODEL_H

#include "model/abstractitemmodel.h"
#include "model/rowprototype.h"
#include "model/textsortproxymodel.h"
#include "model/treeitem.h"

#include "gui/lib/localtimetexts.h"

#include "message.pb.h"

#include <cstdint>
#include <memory>

// The rows of the message browser's list: one row per message with the
// author, subject and the two dates, and under it a "Permissions" row whose
// nine check-box rows show the message's content permissions. The row keeps
// the whole record under MessageRole; the cells only show parts of it. The
// author of a message edits its permissions by ticking the rows; the record
// with the ticked bits is read back with MessageFromTreeItem.
class MessageItemModel : public AbstractItemModel
{
    Q_OBJECT

public:
    enum Column
    {
        FromColumn = 0,
        SubjectColumn = 1,
        CreatedColumn = 2,
        ModifiedColumn = 3
    };

    explicit MessageItemModel(QObject* parent);
    ~MessageItemModel() override;

    // What the cells of a listing's rows are written with, looked up once
    // for all of them: the dates in local time, the author of the user's own
    // messages, and the null date that the server writes where a message was
    // never modified. Make one per listing: a later one sees a changed zone
    // or language.
    class RowTexts
    {
    public:
        RowTexts();

        QString dateText(QDateTime const& utc) const;
        bool isNullDate(QDateTime const& utc) const;
        QString const& me() const;

    private:
        LocalTimeTexts const m_dateTexts;
        QString const m_me;
        QString const m_dateFormat;
        QString const m_nullDate;
        // The last date asked about and the answer: the rows of a listing
        // mostly share their modification date, the null date.
        mutable QDate m_lastDate;
        mutable bool m_lastDateIsNull = false;
    };

    // Writes the record, its texts and its permission check states into an
    // existing message row; item flags are left as they are. The dates are
    // shown in local time. A Modified date that is missing, unreadable or the
    // null date leaves that cell as it was.
    // The check states are written through `shared` when given (the
    // sharedPermissionRows of the row's model).
    static TreeItem& InitializeTreeItemFromMessage(TreeItem& rowItem,
                                                   vesk::Message const& message,
                                                   RowTexts const& texts,
                                                   SharedPermissionRows const* shared = nullptr);
    // The same with the record as `packed` holds it (PackedRecordVariant of
    // the message's bytes as a reply carried them).
    static TreeItem& InitializeTreeItemFromMessage(TreeItem& rowItem,
                                                   vesk::Message const& message,
                                                   QVariant const& packed,
                                                   RowTexts const& texts,
                                                   SharedPermissionRows const* shared = nullptr);
    // The row's stored record with permission bits 0 and 3 to 10 as ticked
    // in its permission rows; every other field and bit as stored.
    static vesk::Message MessageFromTreeItem(TreeItem const& rowItem);
    // The permission word with bits 0 and 3 to 10 as ticked in the row's
    // permission rows; the other bits as given.
    static std::uint32_t TickedPermissions(TreeItem const& rowItem, std::uint32_t permissions);

    // A message row.
    static bool IsMessageIndex(QModelIndex const& index);
    // The Permissions row or a permission row.
    static bool IsMessagePermissionsIndex(QModelIndex const& index);
    // A permission row.
    static bool IsMessagePermissionIndex(QModelIndex const& index);
    // The message row above a Permissions or permission row, through the
    // index's own model (source or proxy); invalid for a message row.
    static QModelIndex GetMessageIndexFromDescendantIndex(QModelIndex const& index);

    // Tells the views that the cells of rows first to last were written, after
    // a listing filled new rows straight into their items: one notification
    // for the whole listing. Rows nobody has shown yet need no word for
    // their children.
    void notifyNewRowsWritten(int first, int last);

    // The permission rows, clear and ticked, that this model's rows share.
    SharedPermissionRows const& sharedPermissionRows() const;

    // Rows keep the order they were inserted in; the proxy sorts.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    // A message row with empty cells and every permission row clear.
    std::unique_ptr<TreeItem> createRowItem() const override;

private:
    // Every new row shares its lists with it until it is written.
    RowPrototype const m_prototype;
    SharedPermissionRows const m_permissionRows;
};

// Sorts the message list by the display texts of a column, on every level,
// case-sensitively and stably. It filters nothing.
class MessageItemProxyModel : public TextSortProxyModel
{
    Q_OBJECT

public:
    explicit MessageItemProxyModel(QObject* parent);
    ~MessageItemProxyModel() override;
};

#endif
