#ifndef QUORVANE_CLIENT_VIEW_DOCUMENTBROWSERDROP_H
#define QUORVANE_CLIENT_VIEW_DOCUMENTBROWSERDROP_H

#include "document.pb.h"
#include "folder.pb.h"

#include <Qt>

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>

class QListWidget;
class QListWidgetItem;
class QMimeData;
class QObject;

// Drag and drop between the document browser's panes: a folder or document
// travels as its serialized record under a format of its own, and a drop
// always moves it. These functions decide; the panes only pass their events
// through them.
namespace browserdrop {

extern char const* const DocumentFormat; // "vesk/proto/Document"
extern char const* const FolderFormat; // "vesk/proto/Folder"

// Where a drag comes from, seen from the pane it passes over. Only the
// browser's own list panes start drags that a pane takes.
enum class DragSource
{
    Elsewhere,
    ThisPane,
    OtherList
};

DragSource SourceOf(QObject const* source, QListWidget const& pane);

// What a drag of the item carries: its folder or document record, never
// empty; null for items of any other kind.
std::unique_ptr<QMimeData> DragData(QListWidgetItem const& item);

// A move a drop asks for: the record and the folder to move it into; without
// a folder, into the one the window shows.
struct Move
{
    std::variant<Document, Folder> record;
    std::optional<std::uint32_t> folderId;
};

// The main pane takes a drag of a record meant to move; passing over, only
// above empty space or a folder.
bool MainPaneTakesDrag(QMimeData const& data, Qt::DropAction action);
bool MainPaneTakesDragOver(QMimeData const& data, Qt::DropAction action, QListWidgetItem const* target);

// The side pane takes a drag of a record meant to move from another list;
// passing over, only above the Home Folder or a folder shortcut.
bool SidePaneTakesDrag(QMimeData const& data, DragSource source, Qt::DropAction action);
bool SidePaneTakesDragOver(QMimeData const& data,
                           DragSource source,
                           Qt::DropAction action,
                           QListWidgetItem const* target);

// The move a drop asks for, or nothing when it is refused. A payload that is
// empty, does not parse, names no record id or a record of another user than
// `userId` is refused, and so is a folder dropped onto itself. The main pane
// logs a payload it cannot read; the side pane refuses it silently.
std::optional<Move> MainPaneDrop(QMimeData const& data,
                                 DragSource source,
                                 Qt::DropAction action,
                                 QListWidgetItem const* target,
                                 std::uint32_t userId);
std::optional<Move> SidePaneDrop(QMimeData const& data,
                                 DragSource source,
                                 Qt::DropAction action,
                                 QListWidgetItem const* target,
                                 std::uint32_t userId);

} // namespace browserdrop

#endif
