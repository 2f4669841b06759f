#include "model/messageitemmodel.h"

#include "model/treeitem.h"

#include "core/lib/registry.h"
#include "core/proxy/messagereader.h"
#include "core/proxy/messagewriter.h"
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
// The role under which a column of a tree item keeps its item flags.
constexpr int FlagsRole = -1;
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

// The column lists of a new message row: empty texts. From gets its icon
// and Modified the font of an unread message later, in room kept for them.
QVector<DatumList> rowLists()
{
    QVector<DatumList> lists;
    for (int column : {MessageItemModel::FromColumn, MessageItemModel::SubjectColumn, MessageItemModel::CreatedColumn,
                       MessageItemModel::ModifiedColumn}) {
        DatumList list;
        bool const gainsARole = column == MessageItemModel::FromColumn || column == MessageItemModel::ModifiedColumn;
        list.reserve(gainsARole ? 3 : 2);
        list << Datum{Qt::DisplayRole, QString()} << Datum{FlagsRole, uint(RowFlags)};
        lists.append(list);
    }
    return lists;
}

// The column list of each new permission row: clear, with its text.
QVector<QVector<DatumList>> permissionLists()
{
    QVector<QVector<DatumList>> lists;
    for (QString const& text :
         {QObject::tr("PermissionViewMessageContents"), QObject::tr("PermissionCopyMessageContentsToClipboard"),
          QObject::tr("PermissionExportMessageContentsToTextFile"),
          QObject::tr("PermissionExportMessageContentsToPdfFile"), QObject::tr("PermissionPrintMessageContents"),
          QObject::tr("PermissionSearchMessageContents"), QObject::tr("PermissionReply"),
          QObject::tr("PermissionReplyAll"), QObject::tr("PermissionForward")}) {
        lists.append({DatumList{Datum{Qt::CheckStateRole, Unchecked}, Datum{Qt::DisplayRole, text},
                                Datum{FlagsRole, uint(PermissionFlags)}}});
    }
    QUORVANE_ASSERT(lists.size() == int(PermissionRows.size()));
    return lists;
}

// The Permissions row of a message row; every message row has one.
TreeItem const& permissionsRow(TreeItem const& rowItem)
{
    TreeItem const* const permissions = rowItem.getChild(0);
    QUORVANE_ASSERT(permissions != nullptr && permissions->getChildCount() == int(PermissionRows.size()));
    return *permissions;
}

TreeItem& permissionsRow(TreeItem& rowItem)
{
    return const_cast<TreeItem&>(permissionsRow(static_cast<TreeItem const&>(rowItem)));
}

// The server writes this date where a record was never modified. It is
// recognised in the C locale, in which it is written: the system locale may
// write other digits.
bool isNullDate(QDateTime const& utc)
{
    return QLocale::c().toString(utc.date(), QApplication::translate("QApplication", "QDateFormat"))
        == QApplication::translate("QApplication", "QNullDate");
}

} // namespace

MessageItemModel::MessageItemModel(QObject* parent)
    : AbstractItemModel(parent)
    , m_rowLists(rowLists())
    , m_permissionsLists{DatumList{Datum{Qt::DisplayRole, QObject::tr("Permissions")},
                                   Datum{FlagsRole, uint(RowFlags)}}}
    , m_permissionLists(permissionLists())
{
    setHeaderTexts({QObject::tr("From"), QObject::tr("Subject"), QObject::tr("Created"), QObject::tr("Modified")});
    QUORVANE_ASSERT(m_rowLists.size() == columnCount());
}

MessageItemModel::~MessageItemModel() = default;

std::unique_ptr<TreeItem> MessageItemModel::createRowItem() const
{
    // A folder may list a hundred thousand rows of eleven items each: they
    // share their lists with the prototypes until they are written.
    auto row = std::make_unique<TreeItem>(m_rowLists);
    auto permissions = std::make_unique<TreeItem>(m_permissionsLists);
    for (QVector<DatumList> const& lists : m_permissionLists) {
        permissions->appendChild(std::make_unique<TreeItem>(lists).release());
    }
    row->appendChild(permissions.release());
    return row;
}

LocalTimeTexts MessageItemModel::DateTexts()
{
    return LocalTimeTexts(QApplication::translate("QApplication", "QDateTimeFormat"));
}

TreeItem& MessageItemModel::InitializeTreeItemFromMessage(TreeItem& rowItem,
                                                          vesk::Message const& message,
                                                          LocalTimeTexts const& dateTexts)
{
    rowItem.setData(QVariant::fromValue(message), MessageRole);

    const QString from = message.message_user_id() == TheRegistry::instance()->getUserId()
        ? tr("Me")
        : utils::GetAlphabeticalName(message.message_user_first_name(), message.message_user_middle_name(),
                                     message.message_user_last_name());
    rowItem.setData(from, FromColumn, Qt::DisplayRole);
    rowItem.setData(QString::fromStdString(message.message_subject()), SubjectColumn, Qt::DisplayRole);

    const QDateTime created = utils::GetDateTimeFromStringDateTime(message.message_creation_date(), Qt::UTC);
    rowItem.setData(dateTexts.text(created), CreatedColumn, Qt::DisplayRole);
    // A recipient's update comes back without a modification date: the cell
    // keeps the date it shows.
    const QDateTime modified = utils::GetDateTimeFromStringDateTime(message.message_modification_date(), Qt::UTC);
    if (modified.isValid() && !isNullDate(modified)) {
        rowItem.setData(dateTexts.text(modified), ModifiedColumn, Qt::DisplayRole);
    }

    const MessageReader reader(message);
    TreeItem& permissions = permissionsRow(rowItem);
    for (std::size_t row = 0; row < PermissionRows.size(); ++row) {
        TreeItem& permission = *permissions.getChild(int(row));
        int const state = reader.permission(PermissionRows[row]) ? Checked : Unchecked;
        // A state written as it stands would only unshare the row's lists.
        QVariant const shown = permission.getData(0, Qt::CheckStateRole);
        if (shown.userType() != QMetaType::Int || shown.toInt() != state) {
            permission.setData(state, 0, Qt::CheckStateRole);
        }
    }
    return rowItem;
}

vesk::Message MessageItemModel::MessageFromTreeItem(TreeItem const& rowItem)
{
    const std::optional<vesk::Message> stored = RecordFromVariant<vesk::Message>(rowItem.getData(MessageRole));
    QUORVANE_ASSERT(stored.has_value());
    vesk::Message message = *stored;
    MessageWriter writer(message);
    TreeItem const& permissions = permissionsRow(rowItem);
    for (std::size_t row = 0; row < PermissionRows.size(); ++row) {
        const QVariant state = permissions.getChild(int(row))->getData(0, Qt::CheckStateRole);
        writer.setPermission(PermissionRows[row], state.toInt() == Checked);
    }
    return message;
}

bool MessageItemModel::IsMessageIndex(QModelIndex const& index)
{
    return index.isValid() && !index.parent().isValid();
}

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
    if (IsMessagePermissionIndex(index)) {
        return index.parent().parent();
    }
    if (IsMessagePermissionsIndex(index)) {
        return index.parent();
    }
    return QModelIndex();
}

void MessageItemModel::notifyNewRowsWritten(int first, int last)
{
    QUORVANE_ASSERT(first >= 0 && first <= last && last < rowCount());
    emit dataChanged(index(first, FromColumn), index(last, ModifiedColumn), {});
}

void MessageItemModel::sort(int, Qt::SortOrder)
{
}

MessageItemProxyModel::MessageItemProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

MessageItemProxyModel::~MessageItemProxyModel() = default;

bool MessageItemProxyModel::hasChildren(QModelIndex const& parent) const
{
    if (parent.isValid() && parent.model() != this) {
        return false;
    }
    return sourceModel() != nullptr && sourceModel()->hasChildren(mapToSource(parent));
}

void MessageItemProxyModel::sort(int column, Qt::SortOrder order)
{
    // A sort compares each row about seventeen times over a hundred thousand
    // rows, and each comparison through the model walks from the row to its
    // text in another place in memory. Texts compared code by code only:
    // other values and the locale's order are left to the general
    // comparison.
    QAbstractItemModel const* const source = sourceModel();
    bool const sorts = !(dynamicSortFilter() && column == sortColumn() && order == sortOrder());
    if (source != nullptr && column >= 0 && sorts && !isSortLocaleAware()) {
        int const rows = source->rowCount();
        m_sortTexts.reserve(std::size_t(rows));
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = source->index(row, column);
            const QVariant value = index.data(sortRole());
            if (value.userType() != QMetaType::QString) {
                m_sortTexts.clear();
                break;
            }
            const QString text = value.toString();
            m_sortTexts.push_back(SortText{index.internalPointer(), int(m_sortCharacters.size()), text.size()});
            m_sortCharacters.insert(m_sortCharacters.end(), text.cbegin(), text.cend());
        }
    }
    QSortFilterProxyModel::sort(column, order);
    m_sortTexts = {};
    m_sortCharacters = {};
}

bool MessageItemProxyModel::lessThan(QModelIndex const& sourceLeft, QModelIndex const& sourceRight) const
{
    std::optional<QStringView> const left = sortText(sourceLeft);
    std::optional<QStringView> const right = sortText(sourceRight);
    if (!left || !right) {
        return QSortFilterProxyModel::lessThan(sourceLeft, sourceRight);
    }
    return left->compare(*right, sortCaseSensitivity()) < 0;
}

std::optional<QStringView> MessageItemProxyModel::sortText(QModelIndex const& sourceIndex) const
{
    int const row = sourceIndex.row();
    if (row < 0 || std::size_t(row) >= m_sortTexts.size()
        || m_sortTexts[std::size_t(row)].item != sourceIndex.internalPointer()) {
        return std::nullopt;
    }
    SortText const& text = m_sortTexts[std::size_t(row)];
    return QStringView(m_sortCharacters.data() + text.start, text.length);
}
