/*
 * Turns clicks and drops on the dock into signals and keeps the list and the description label in
 * step with them. The buttons call slots without arguments, which work on the addresses of the
 * selected items. New addresses, whether from the dialog or from a drop, meet in addNewUrl. The
 * add button's enabled state doubles as the permission to add: it is read after the add dialog
 * closes and at each drag event. A dialog runs its own event loop, during which the dock or its
 * items may go, so the slots carry address texts across it, not item pointers.
 */
#include "view/urldockwidget.h"

#include "dialog/addurldialog.h"
#include "gui/lib/qutils.h"
#include "view/urllistwidget.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtGlobal>

#include <algorithm>

namespace {
int const MaximumDescriptionLength = 255;
// Pixels that editUrl adds to the measured caption: a caption 300 wide makes the dialog 500 wide.
int const CaptionMargin = 200;
QString const NoDescription = QStringLiteral(" ");

// One insecure address makes the whole list fail; an empty list passes, as all_of defines it.
bool AllSecure(QList<QUrl> const& urls)
{
    return std::all_of(urls.cbegin(), urls.cend(), [](QUrl const& url) { return Url(url).isSecure(); });
}
} // namespace

UrlDockWidget::UrlDockWidget(QWidget* parent)
    : QDockWidget(parent)
    , m_listWidget(new UrlListWidget(this))
    , m_descriptionLabel(new QLabel(NoDescription, this))
    , m_loadButton(createButton("loadButton", ":icons/32x32/compass.png"))
    , m_addButton(createButton("addButton", ":icons/32x32/document_attachment_add.png"))
    , m_editButton(createButton("editButton", ":icons/32x32/document_attachment_edit.png"))
    , m_removeButton(createButton("removeButton", ":icons/32x32/document_attachment_delete.png"))
    , m_closeButton(createButton("closeButton", ":icons/32x32/close.png"))
{
    setAcceptDrops(true);
    m_descriptionLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A description is written by a person, maybe another user: shown as
    // typed, never as markup that could name local files to load.
    m_descriptionLabel->setTextFormat(Qt::PlainText);

    QVBoxLayout* const listLayout = new QVBoxLayout;
    listLayout->addWidget(m_listWidget);
    listLayout->addWidget(m_descriptionLabel);

    QVBoxLayout* const buttonLayout = new QVBoxLayout;
    buttonLayout->addStretch();
    for (QToolButton* button : {m_loadButton, m_addButton, m_editButton, m_removeButton, m_closeButton}) {
        buttonLayout->addWidget(button);
        buttonLayout->addStretch();
    }

    QWidget* const content = new QWidget(this);
    QHBoxLayout* const layout = new QHBoxLayout(content);
    layout->addLayout(listLayout);
    layout->addLayout(buttonLayout);
    // The layouts are in place by now, as QDockWidget requires: a layout given to the widget after
    // setWidget would leave it invisible.
    setWidget(content);

    // addUrl, loadUrl, editUrl and removeUrl each name both a signal taking a Url and a slot
    // taking nothing, so these connections have to pick an overload.
    connect(this, qOverload<Url>(&UrlDockWidget::addUrl), m_listWidget, &UrlListWidget::addUrl);
    connect(m_listWidget, &QListWidget::itemClicked, this, &UrlDockWidget::urlClicked);
    connect(m_loadButton, &QToolButton::clicked, this, qOverload<>(&UrlDockWidget::loadUrl));
    connect(m_addButton, &QToolButton::clicked, this, qOverload<>(&UrlDockWidget::addUrl));
    connect(m_editButton, &QToolButton::clicked, this, qOverload<>(&UrlDockWidget::editUrl));
    connect(m_removeButton, &QToolButton::clicked, this, qOverload<>(&UrlDockWidget::removeUrl));
    connect(m_closeButton, &QToolButton::clicked, this, &QDockWidget::close);
}

// Disabling the add button also closes the dock to drops, because mayTakeUrls reads that state;
// hiding it with setButtonVisible does not.
void UrlDockWidget::setButtonEnabled(UrlDockWidget::Buttons button, bool enabled)
{
    for (QToolButton* toolButton : buttons(button, "UrlDockWidget::setButtonEnabled: bad button")) {
        toolButton->setEnabled(enabled);
    }
}

void UrlDockWidget::setButtonVisible(UrlDockWidget::Buttons button, bool visible)
{
    for (QToolButton* toolButton : buttons(button, "UrlDockWidget::setButtonVisible: bad button")) {
        toolButton->setVisible(visible);
    }
}

void UrlDockWidget::loadUrl()
{
    for (QString const& text : selectedUrls()) {
        emit loadUrl(Url(text));
    }
}

void UrlDockWidget::addUrl()
{
    QPointer<UrlDockWidget> const alive(this);
    AddUrlDialog dialog(nullptr);
    // The dialog has no parent; it must not outlive the dock it adds to.
    connect(this, &QObject::destroyed, &dialog, &QDialog::reject);
    // alive is tested before m_addButton, a member that goes with the dock. The button is asked
    // again because it may have been disabled while the dialog was open.
    if (dialog.exec() != QDialog::Accepted || !alive || !m_addButton->isEnabled()) {
        return;
    }
    Url url(dialog.getUrl());
    if (!url.isSecure()) {
        return;
    }
    url.setDescription(dialog.getUrlDescription());
    addNewUrl(url);
}

void UrlDockWidget::editUrl()
{
    QPointer<UrlDockWidget> const alive(this);
    for (QString const& text : selectedUrls()) {
        // Looked up afresh for each address, since the list may have been refilled during the
        // dialog before; an address no longer listed is skipped.
        QListWidgetItem* const item = findItem(text);
        if (!item) {
            continue;
        }
        QVariant const description = item->data(Qt::StatusTipRole);
        QString const caption = QStringLiteral("%1 [%2]").arg(tr("EditUrlDescription"), text);

        QInputDialog dialog(nullptr);
        connect(this, &QObject::destroyed, &dialog, &QDialog::reject);
        dialog.setInputMode(QInputDialog::TextInput);
        dialog.setLabelText(tr("UrlDescription"));
        dialog.setTextValue(description.isValid() ? description.toString() : QString());
        dialog.setWindowTitle(utils::LiteralWindowTitle(caption));
        dialog.resize(QFontMetrics(dialog.font()).horizontalAdvance(caption) + CaptionMargin, dialog.height());
        bool const accepted = dialog.exec() == QDialog::Accepted;
        // A cancelled dialog only moves on to the next address, but a destroyed dock ends the
        // loop, as no member may be read any more.
        if (!alive) {
            return;
        }
        if (!accepted || !m_editButton->isEnabled()) {
            continue;
        }
        QString const newDescription = dialog.textValue();
        // The window may have refilled the list while the dialog was open.
        QListWidgetItem* const edited = findItem(text);
        // 255 characters pass and 256 do not, counted in UTF-16 units as QString does. A rejected
        // text leaves the old description in place.
        if (newDescription.isEmpty() || newDescription.length() > MaximumDescriptionLength || !edited) {
            continue;
        }
        Url url(text);
        url.setDescription(newDescription);
        // Item and label are updated before the signal, because a slot that refills the list would
        // delete this item.
        edited->setData(Qt::StatusTipRole, newDescription);
        m_descriptionLabel->setText(newDescription);
        emit editUrl(url);
    }
}

void UrlDockWidget::removeUrl()
{
    // Each item leaves the list before its signal, so that a window which
    // fills the list again in answer has the last word on what it shows.
    for (QString const& text : selectedUrls()) {
        // Deleting an item also takes it out of its QListWidget; if the address is no longer
        // listed, this deletes null, which does nothing.
        delete findItem(text);
        emit removeUrl(Url(text));
    }
}

void UrlDockWidget::urlClicked(QListWidgetItem* item)
{
    QVariant const description = item->data(Qt::StatusTipRole);
    if (description.isValid()) {
        m_descriptionLabel->setText(description.toString());
    }
}

void UrlDockWidget::clearUrls()
{
    m_listWidget->clear();
}

void UrlDockWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // QDragEnterEvent derives from QDragMoveEvent, so entering and moving share one check.
    acceptSecureDrag(event);
}

void UrlDockWidget::dragMoveEvent(QDragMoveEvent* event)
{
    acceptSecureDrag(event);
}

void UrlDockWidget::dropEvent(QDropEvent* event)
{
    if (!mayTakeUrls(event)) {
        return;
    }
    for (QUrl const& dropped : event->mimeData()->urls()) {
        Url const url(dropped);
        // Judged address by address: an insecure one is left out without stopping the others.
        if (url.isSecure()) {
            addNewUrl(url);
        }
    }
    // Copy tells the source to keep its data. accept() leaves this action set, whereas
    // acceptProposedAction() would bring back the proposed one.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

QToolButton* UrlDockWidget::createButton(char const* objectName, char const* iconPath)
{
    QToolButton* const button = new QToolButton(this);
    button->setObjectName(QLatin1String(objectName));
    button->setIcon(QIcon(QLatin1String(iconPath)));
    return button;
}

QList<QToolButton*> UrlDockWidget::buttons(UrlDockWidget::Buttons button, char const* warning) const
{
    switch (button) {
    case AllButtons:
        return {m_loadButton, m_addButton, m_editButton, m_removeButton, m_closeButton};
    case LoadButton:
        return {m_loadButton};
    case AddButton:
        return {m_addButton};
    case EditButton:
        return {m_editButton};
    case RemoveButton:
        return {m_removeButton};
    case CloseButton:
        return {m_closeButton};
    }
    // Reached by a value outside the enumerators, such as 6. The empty list then makes the
    // callers' loops do nothing.
    qWarning("%s", warning);
    return {};
}

// Without the update permission, which the add button stands for, the
// event is refused; without addresses it is left as it came.
bool UrlDockWidget::mayTakeUrls(QDropEvent* event) const
{
    if (!m_addButton->isEnabled()) {
        event->ignore();
        return false;
    }
    return event->mimeData()->hasUrls();
}

// Only a drag of https addresses alone may be dropped.
void UrlDockWidget::acceptSecureDrag(QDragMoveEvent* event) const
{
    if (!mayTakeUrls(event)) {
        return;
    }
    if (!AllSecure(event->mimeData()->urls())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void UrlDockWidget::addNewUrl(Url const& url)
{
    emit newUrl(url);
    emit addUrl(url);
}

// Returns texts, so that callers can delete items or open dialogs while they go through the
// result.
QStringList UrlDockWidget::selectedUrls() const
{
    QStringList urls;
    for (QListWidgetItem const* item : m_listWidget->selectedItems()) {
        urls << item->text();
    }
    return urls;
}

QListWidgetItem* UrlDockWidget::findItem(QString const& url) const
{
    QList<QListWidgetItem*> const items = m_listWidget->findItems(url, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return items.isEmpty() ? nullptr : items.first();
}
