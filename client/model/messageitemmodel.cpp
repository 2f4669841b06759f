/*
 * Keeps messages as a tree of three levels: a message row, its "Permissions" row, and one check
 * box row for each permission that the list shows. New rows are stamped from one prototype and
 * then filled from a message, whose packed record stays in the row beside the texts. Reading a
 * message back joins that record with the boxes as they are ticked now. Filling and reading both
 * depend on the box rows standing in the order of one permission table. The index helpers tell the
 * levels apart by counting parents.
 */
#include "model/messageitemmodel.h"

#include "model/treeitem.h"

#include "core/lib/registry.h"
#include "core/proxy/bitword.h"
#include "core/proxy/messagereader.h"
#include "gui/lib/itemdata.h"
#include "gui/lib/localtimetexts.h"
#include "gui/lib/qutils.h"
#include "gui/log/logger.h"

#include <QApplication>
#include <QLocale>

#include <array>

namespace {

constexpr Qt::ItemFlags RowFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
constexpr Qt::ItemFlags PermissionFlags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
constexpr int FlagsRole = TreeItem::FlagsRole;
constexpr int Checked = Qt::Checked;
constexpr int Unchecked = Qt::Unchecked;

// The permission rows under "Permissions", in order. Bits 1 and 2 and those
// above 10 have no row: the list never shows or changes them.
constexpr std::array<MessageProxy::Permission, 9> PermissionRows = {MessageProxy::ViewMessageContents,
                                                                    MessageProxy::CopyMessageContentsToClipboard,
                                                                    MessageProxy::ExportMessageContentsToTextFile,
                                                                    MessageProxy::ExportMessageContentsToPdfFile,
                                                                    MessageProxy::PrintMessageContents,
                                                                    MessageProxy::SearchMessageContents,
                                                                    MessageProxy::Reply,
                                                                    MessageProxy::ReplyAll,
                                                                    MessageProxy::Forward};

// A new message row: empty texts, and every permission row clear with its
// text. From gets its icon and Modified the font of an unread message later,
// in room kept for them.
RowPrototype messageRow()
{
    RowPrototype prototype;
    for (int column : {MessageItemModel::FromColumn, MessageItemModel::SubjectColumn, MessageItemModel::CreatedColumn,
                       MessageItemModel::ModifiedColumn}) {
        DatumList list;
        bool const gainsARole = column == MessageItemModel::FromColumn || column == MessageItemModel::ModifiedColumn;
        // Text and flags make two entries; From and Modified get room for a third, so that adding
        // it later need not allocate again.
        list.reserve(gainsARole ? 3 : 2);
        list << Datum{Qt::DisplayRole, QString()} << Datum{FlagsRole, uint(RowFlags)};
        prototype.row.append(list);
    }
    prototype.permissions = {
        DatumList{Datum{Qt::DisplayRole, QObject::tr("Permissions")}, Datum{FlagsRole, uint(RowFlags)}}};
    // These labels must stand in the order of PermissionRows: the box in row i is filled from and
    // read into PermissionRows[i]. The assertion below compares only the counts, so two swapped
    // labels would pass it and show each permission under the other's name.
    for (QString const& text :
         {QObject::tr("PermissionViewMessageContents"), QObject::tr("PermissionCopyMessageContentsToClipboard"),
          QObject::tr("PermissionExportMessageContentsToTextFile"),
          QObject::tr("PermissionExportMessageContentsToPdfFile"), QObject::tr("PermissionPrintMessageContents"),
          QObject::tr("PermissionSearchMessageContents"), QObject::tr("PermissionReply"),
          QObject::tr("PermissionReplyAll"), QObject::tr("PermissionForward")}) {
        prototype.permissionRows.append({DatumList{Datum{Qt::CheckStateRole, Unchecked}, Datum{Qt::DisplayRole, text},
                                                   Datum{FlagsRole, uint(PermissionFlags)}}});
    }
    QUORVANE_ASSERT(prototype.permissionRows.size() == int(PermissionRows.size()));
    return prototype;
}

// The Permissions row of a message row; every message row has one.
TreeItem const& permissionsRow(TreeItem const& rowItem)
{
    TreeItem const* const permissions = rowItem.getChild(0);
    // The callers go through all rows of the table without testing for a missing child, so the
    // shape is checked once here.
    QUORVANE_ASSERT(permissions != nullptr && permissions->getChildCount() == int(PermissionRows.size()));
    return *permissions;
}

TreeItem& permissionsRow(TreeItem& rowItem)
{
    // The const overload does the lookup and the check. Const can be cast away again because the
    // caller came with a row it may change.
    return const_cast<TreeItem&>(permissionsRow(static_cast<TreeItem const&>(rowItem)));
}

} // namespace

// `m_permissionRows` is built from `m_prototype`. Members are initialised in the order of their
// declaration, not of this list, so the prototype has to be declared first in the class.
MessageItemModel::MessageItemModel(QObject* parent)
    : AbstractItemModel(parent)
    , m_prototype(messageRow())
    , m_permissionRows(m_prototype)
{
    setHeaderTexts({QObject::tr("From"), QObject::tr("Subject"), QObject::tr("Created"), QObject::tr("Modified")});
    // A stamped row has just the prototype's cells, so a column added to the headers needs a cell
    // in messageRow too.
    QUORVANE_ASSERT(m_prototype.row.size() == columnCount());
}

MessageItemModel::~MessageItemModel() = default;

std::unique_ptr<TreeItem> MessageItemModel::createRowItem() const
{
    return m_prototype.stamp();
}

// Looks up the translated texts and formats once, so that one object can serve for filling many
// rows. The texts are fixed from then on: after a change of language a new object is needed.
MessageItemModel::RowTexts::RowTexts()
    : m_dateTexts(QApplication::translate("QApplication", "QDateTimeFormat"))
    , m_me(MessageItemModel::tr("Me"))
    , m_dateFormat(QApplication::translate("QApplication", "QDateFormat"))
    , m_nullDate(QApplication::translate("QApplication", "QNullDate"))
{
}

QString MessageItemModel::RowTexts::dateText(QDateTime const& utc) const
{
    return m_dateTexts.text(utc);
}

// Tells whether a date is the one that stands for "no date", by formatting it and comparing the
// text. The time of day plays no part. The answer for the last date is remembered, so a run of
// rows with the same day formats it once. The method therefore changes the object although it is
// const, and one object must not be used from two threads at once.
bool MessageItemModel::RowTexts::isNullDate(QDateTime const& utc) const
{
    // The second test matters while the remembered date is invalid: an invalid date would compare
    // equal to it, and the remembered answer might never have been worked out.
    if (utc.date() != m_lastDate || !m_lastDate.isValid()) {
        // Recognised in the C locale, in which the server writes it: the
        // system locale may write other digits.
        m_lastDate = utc.date();
        m_lastDateIsNull = QLocale::c().toString(m_lastDate, m_dateFormat) == m_nullDate;
    }
    return m_lastDateIsNull;
}

QString const& MessageItemModel::RowTexts::me() const
{
    return m_me;
}

// Callers that fill rows of this model can pass this as `shared`, since it is built from the
// prototype its rows are stamped from.
SharedPermissionRows const& MessageItemModel::sharedPermissionRows() const
{
    return m_permissionRows;
}

// For callers that have only the parsed message: it is packed here and handed to the overload
// below.
TreeItem& MessageItemModel::InitializeTreeItemFromMessage(TreeItem& rowItem,
                                                          vesk::Message const& message,
                                                          RowTexts const& texts,
                                                          SharedPermissionRows const* shared)
{
    return InitializeTreeItemFromMessage(rowItem, message, PackedRecordVariant(message), texts, shared);
}

// Fills a row, new or already filled, with the record, the texts and the permission boxes.
// `packed` must hold the same message as `message`: the cells are written from `message`, but
// MessageFromTreeItem starts from the packed record, so a mismatch would show one message and give
// back another.
TreeItem& MessageItemModel::InitializeTreeItemFromMessage(TreeItem& rowItem,
                                                          vesk::Message const& message,
                                                          QVariant const& packed,
                                                          RowTexts const& texts,
                                                          SharedPermissionRows const* shared)
{
    rowItem.setData(packed, MessageRole);

    // The user's own messages show "Me"; the name parts are used only for other senders.
    const QString from = message.message_user_id() == TheRegistry::instance()->getUserId()
        ? texts.me()
        : utils::GetAlphabeticalName(message.message_user_first_name(), message.message_user_middle_name(),
                                     message.message_user_last_name());
    rowItem.setData(from, FromColumn, Qt::DisplayRole);
    rowItem.setData(QString::fromStdString(message.message_subject()), SubjectColumn, Qt::DisplayRole);

    // The stored dates carry UTC, and dateText takes UTC. Read as local time they would be off by
    // the zone's offset. Unlike Modified, this cell is written at each filling.
    const QDateTime created = utils::GetDateTimeFromStringDateTime(message.message_creation_date(), Qt::UTC);
    rowItem.setData(texts.dateText(created), CreatedColumn, Qt::DisplayRole);
    // A recipient's update comes back without a modification date: the cell
    // keeps the date it shows.
    const QDateTime modified = utils::GetDateTimeFromStringDateTime(message.message_modification_date(), Qt::UTC);
    // A missing date comes in two forms: a text that gives no valid date, and the null date, which
    // is valid and is known only by its text. In both cases the cell is left alone, so a new row
    // stays empty and a refilled one keeps its earlier date.
    if (modified.isValid() && !texts.isNullDate(modified)) {
        rowItem.setData(texts.dateText(modified), ModifiedColumn, Qt::DisplayRole);
    }

    const MessageReader reader(message);
    TreeItem& permissions = permissionsRow(rowItem);
    for (std::size_t row = 0; row < PermissionRows.size(); ++row) {
        TreeItem& permission = *permissions.getChild(int(row));
        bool const granted = reader.permission(PermissionRows[row]);
        int const state = granted ? Checked : Unchecked;
        // A state written as it stands would only unshare the row's lists.
        QVariant const shown = permission.getData(0, Qt::CheckStateRole);
        // The type is compared too, because a cell without a value converts to 0, which equals
        // Unchecked. Such a cell gets its state written instead of being skipped.
        if (shown.userType() == QMetaType::Int && shown.toInt() == state) {
            continue;
        }
        if (shared != nullptr) {
            shared->setPermission(permission, int(row), granted);
        } else {
            permission.setData(state, 0, Qt::CheckStateRole);
        }
    }
    return rowItem;
}

// Gives the row's message with its permissions as the boxes show them. The row must have been
// filled before. The result is a copy: the record in the row keeps its old permission bits, so a
// changed tick reaches a message only through this method or TickedPermissions.
vesk::Message MessageItemModel::MessageFromTreeItem(TreeItem const& rowItem)
{
    std::optional<vesk::Message> stored = RecordFromVariant<vesk::Message>(rowItem.getData(MessageRole));
    QUORVANE_ASSERT(stored.has_value());
    std::uint32_t const permissions = TickedPermissions(rowItem, stored->message_security_descriptor().permissions());
    stored->mutable_message_security_descriptor()->set_permissions(permissions);
    // `*stored` is an lvalue, so returning it plainly would copy the whole message.
    return std::move(*stored);
}

// Starts from the given word and sets or clears only the bits that have a row; the others come
// back as they were. With only the Reply box ticked, the Reply bit is set, the other eight listed
// bits are cleared, and a bit 1 that was set stays set.
std::uint32_t MessageItemModel::TickedPermissions(TreeItem const& rowItem, std::uint32_t permissions)
{
    TreeItem const& permissionRows = permissionsRow(rowItem);
    for (std::size_t row = 0; row < PermissionRows.size(); ++row) {
        const QVariant state = permissionRows.getChild(int(row))->getData(0, Qt::CheckStateRole);
        // A box without a value converts to 0 and clears its bit.
        permissions = bitword::SetBit(permissions, PermissionRows[row], state.toInt() == Checked);
    }
    return permissions;
}

// Message rows are the top level, so they are the valid indexes without a parent.
bool MessageItemModel::IsMessageIndex(QModelIndex const& index)
{
    return index.isValid() && !index.parent().isValid();
}

// Tests for one parent only, so it is true for the permission rows below the "Permissions" row as
// well. Code that must tell the two apart has to ask IsMessagePermissionIndex first.
bool MessageItemModel::IsMessagePermissionsIndex(QModelIndex const& index)
{
    return index.isValid() && index.parent().isValid();
}

bool MessageItemModel::IsMessagePermissionIndex(QModelIndex const& index)
{
    return index.isValid() && index.parent().isValid() && index.parent().parent().isValid();
}

QModelIndex MessageItemModel::GetMessageIndexFromDescendantIndex(QModelIndex const& index)
{
    // The deeper level comes first: a permission row would pass the next test too, and its parent
    // is the "Permissions" row, not the message.
    if (IsMessagePermissionIndex(index)) {
        return index.parent().parent();
    }
    if (IsMessagePermissionsIndex(index)) {
        return index.parent();
    }
    // A message index is not its own descendant: it gives an invalid index here, just as an
    // invalid one does.
    return QModelIndex();
}

// Announces the rows `first` to `last`, both included, with a single signal, however many there
// are. An empty range is not allowed, so a caller that wrote no rows must not call it. The signal
// covers the message rows' own cells, not the rows beneath them.
void MessageItemModel::notifyNewRowsWritten(int first, int last)
{
    QUORVANE_ASSERT(first >= 0 && first <= last && last < rowCount());
    // In Qt an empty role list means that any role may have changed.
    emit dataChanged(index(first, FromColumn), index(last, ModifiedColumn), {});
}

// Leaves the rows where they are whatever order is asked for, so a sort request does not change
// the row numbers that callers hold.
void MessageItemModel::sort(int, Qt::SortOrder)
{
}

// Passes on only the parent; the sorting is left to TextSortProxyModel.
MessageItemProxyModel::MessageItemProxyModel(QObject* parent)
    : TextSortProxyModel(parent)
{
}

MessageItemProxyModel::~MessageItemProxyModel() = default;
