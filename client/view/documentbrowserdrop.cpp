/*
 * Turns a folder or document item into drag data, and a drop back into a Move or a refusal. While
 * a drag is passing over, only its formats, action, source and target are looked at; the bytes are
 * parsed at the drop. There ReadPayload restores the record and MoveOf applies the rules on owner
 * and self-drop. Nothing is remembered between calls, so the drop functions check source, action
 * and target again.
 */
#include "view/documentbrowserdrop.h"

#include "gui/lib/itemdata.h"

#include <QByteArray>
#include <QListWidget>
#include <QMimeData>

#include <ace/Log_Msg.h>

#include <string>

namespace browserdrop {

// Copy and paste of documents use this format too, so a change here also affects the clipboard.
char const* const DocumentFormat = "vesk/proto/Document";
char const* const FolderFormat = "vesk/proto/Folder";

namespace {

using Record = std::variant<Document, Folder>;

// What a drag's data hold: whether they announce a record, and the record
// when their bytes name one. Empty bytes parse as a record with no field
// set, so they are refused before parsing.
struct Payload
{
    // Null or one of the two format pointers themselves, which is why comparing with == works. Set
    // without a record, it marks a payload that could not be read.
    char const* announced = nullptr;
    std::optional<Record> record;
};

// An id of 0 counts as no id, so bytes that parse well can still give nothing.
template <typename Kind>
std::optional<Kind> ReadRecord(QByteArray const& bytes)
{
    Kind record;
    if (bytes.isEmpty() || !record.ParseFromArray(bytes.constData(), bytes.size())
        || RecordItem<Kind>::id(record) == 0) {
        return std::nullopt;
    }
    return record;
}

// The document format wins when both are present, and an unreadable document does not fall back to
// the folder.
Payload ReadPayload(QMimeData const& data)
{
    Payload payload;
    if (data.hasFormat(DocumentFormat)) {
        payload.announced = DocumentFormat;
        if (std::optional<Document> const document = ReadRecord<Document>(data.data(DocumentFormat))) {
            payload.record = *document;
        }
    } else if (data.hasFormat(FolderFormat)) {
        payload.announced = FolderFormat;
        if (std::optional<Folder> const folder = ReadRecord<Folder>(data.data(FolderFormat))) {
            payload.record = *folder;
        }
    }
    return payload;
}

// Looks at the formats alone, so a drag accepted on the way may still be refused at the drop.
bool CarriesRecord(QMimeData const& data)
{
    return data.hasFormat(DocumentFormat) || data.hasFormat(FolderFormat);
}

bool IsFolderItem(QListWidgetItem const* item)
{
    return item && (item->type() == FolderType || item->type() == HomeFolderType);
}

// A record that names its owner must name the logged-on user: the browser
// moves only within the user's own tree.
bool BelongsTo(Record const& record, std::uint32_t userId)
{
    // Whatever is not a Document is read as a Folder below; a third kind of record would need its
    // own branch.
    if (Document const* const document = std::get_if<Document>(&record)) {
        return !document->has_document_user_id() || document->document_user_id() == userId;
    }
    Folder const& folder = std::get<Folder>(record);
    return !folder.has_folder_user_id() || folder.folder_user_id() == userId;
}

std::optional<Move> MoveOf(Record const& record, std::optional<std::uint32_t> folderId, std::uint32_t userId)
{
    if (!BelongsTo(record, userId)) {
        return std::nullopt;
    }
    Folder const* const folder = std::get_if<Folder>(&record);
    // Only folders are compared: folder 12 dropped onto folder 12 is refused, while document 12
    // may go into folder 12, since their ids are of different kinds.
    if (folder && folderId && *folderId == folder->folder_id()) {
        return std::nullopt;
    }
    return Move{record, folderId};
}

// The id of the folder a folder item stands for; the Home Folder is 0.
std::optional<std::uint32_t> TargetFolderId(QListWidgetItem const& item)
{
    // An item without a folder record gives nothing rather than 0, which would name the Home
    // Folder.
    if (std::optional<Folder> const folder = ItemRecord<Folder>(item)) {
        return folder->folder_id();
    }
    return std::nullopt;
}

template <typename Kind>
std::unique_ptr<QMimeData> RecordData(QListWidgetItem const& item, char const* format)
{
    std::optional<Kind> const record = ItemRecord<Kind>(item);
    if (!record) {
        return nullptr;
    }
    std::string const bytes = record->SerializeAsString();
    // ReadRecord refuses empty bytes, so a drag carrying them could never be dropped.
    if (bytes.empty()) {
        return nullptr;
    }
    auto data = std::make_unique<QMimeData>();
    data->setData(format, QByteArray::fromStdString(bytes));
    return data;
}

} // namespace

DragSource SourceOf(QObject const* source, QListWidget const& pane)
{
    // Tested first, because the pane is itself a QListWidget and would otherwise pass for another
    // list. A null source, as with a drag from another program, ends up as Elsewhere.
    if (source == &pane) {
        return DragSource::ThisPane;
    }
    return qobject_cast<QListWidget const*>(source) ? DragSource::OtherList : DragSource::Elsewhere;
}

std::unique_ptr<QMimeData> DragData(QListWidgetItem const& item)
{
    switch (item.type()) {
    case FolderType:
        return RecordData<Folder>(item, FolderFormat);
    case DocumentType:
        return RecordData<Document>(item, DocumentFormat);
    // The Home Folder item lands here as well, so it can receive drops but not be dragged.
    default:
        return nullptr;
    }
}

bool MainPaneTakesDrag(QMimeData const& data, Qt::DropAction action)
{
    return action == Qt::MoveAction && CarriesRecord(data);
}

bool MainPaneTakesDragOver(QMimeData const& data, Qt::DropAction action, QListWidgetItem const* target)
{
    // No target means empty space, which the main pane accepts and the side pane does not.
    return MainPaneTakesDrag(data, action) && (!target || target->type() == FolderType);
}

bool SidePaneTakesDrag(QMimeData const& data, DragSource source, Qt::DropAction action)
{
    return source == DragSource::OtherList && action == Qt::MoveAction && CarriesRecord(data);
}

bool SidePaneTakesDragOver(QMimeData const& data,
                           DragSource source,
                           Qt::DropAction action,
                           QListWidgetItem const* target)
{
    return SidePaneTakesDrag(data, source, action) && IsFolderItem(target);
}

// Document 5 dragged from the other list onto folder 8 gives a Move with folder id 8; dropped on
// empty space, it gives a Move without a folder id.
std::optional<Move> MainPaneDrop(QMimeData const& data,
                                 DragSource source,
                                 Qt::DropAction action,
                                 QListWidgetItem const* target,
                                 std::uint32_t userId)
{
    // Refused before the payload is read, so these drops log nothing. An item dropped on empty
    // space in its own pane is already in the folder shown.
    if (source == DragSource::Elsewhere || action != Qt::MoveAction || (source == DragSource::ThisPane && !target)) {
        return std::nullopt;
    }
    Payload const payload = ReadPayload(data);
    if (!payload.record) {
        if (payload.announced == DocumentFormat) {
            ACE_ERROR((LM_ERROR, ACE_TEXT("%N:%l: document.ParseFromString() error \n")));
        } else if (payload.announced == FolderFormat) {
            ACE_ERROR((LM_ERROR, ACE_TEXT("%N:%l: folder.ParseFromString() error \n")));
        }
        return std::nullopt;
    }
    // Only drags from the other list get this far without a target.
    if (!target) {
        return MoveOf(*payload.record, std::nullopt, userId);
    }
    if (target->type() != FolderType) {
        return std::nullopt;
    }
    std::optional<std::uint32_t> const folderId = TargetFolderId(*target);
    return folderId ? MoveOf(*payload.record, folderId, userId) : std::nullopt;
}

std::optional<Move> SidePaneDrop(QMimeData const& data,
                                 DragSource source,
                                 Qt::DropAction action,
                                 QListWidgetItem const* target,
                                 std::uint32_t userId)
{
    // IsFolderItem is false for null, so the target may be dereferenced below.
    if (source != DragSource::OtherList || action != Qt::MoveAction || !IsFolderItem(target)) {
        return std::nullopt;
    }
    std::optional<std::uint32_t> const folderId = TargetFolderId(*target);
    Payload const payload = ReadPayload(data);
    // Tests whether there is an id, not whether it is nonzero: a drop on the Home Folder arrives
    // with 0 and must go through.
    if (!folderId || !payload.record) {
        return std::nullopt;
    }
    return MoveOf(*payload.record, folderId, userId);
}

} // namespace browserdrop
