/*
 * Remembers where the left button went down and starts a drag of the stored address once the
 * pointer has moved far enough.
 */
#include "view/urltoolbutton.h"

#include "gui/lib/url.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

namespace {
QSize const DragPixmapSize(32, 32);
}

UrlToolButton::UrlToolButton(QWidget* parent)
    : QToolButton(parent)
{
}

void UrlToolButton::setUrl(QUrl url)
{
    m_url = std::move(url);
}

void UrlToolButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressPosition = event->pos();
    }
    QToolButton::mousePressEvent(event);
}

void UrlToolButton::mouseMoveEvent(QMouseEvent* event)
{
    // The distance is horizontal plus vertical: with a start distance of 10, a move of 6 and 5
    // starts a drag, 6 and 4 does not.
    if ((event->buttons() & Qt::LeftButton) && Url(m_url).isSecure()
        && (event->pos() - m_pressPosition).manhattanLength() > QApplication::startDragDistance()) {
        performDrag();
    }
    QToolButton::mouseMoveEvent(event);
}

void UrlToolButton::performDrag()
{
    auto mimeData = std::make_unique<QMimeData>();
    mimeData->setUrls({m_url});
    // Qt deletes the drag once it has run.
    QDrag* const drag = new QDrag(this);
    // The drag takes ownership of the data, hence release().
    drag->setMimeData(mimeData.release());
    drag->setPixmap(icon().pixmap(icon().actualSize(DragPixmapSize), QIcon::Normal, QIcon::Off));
    drag->exec(Qt::CopyAction);
}
