#ifndef QUORVANE_CLIENT_VIEW_URLDOCKWIDGET_H
#define QUORVANE_CLIENT_VIEW_URLDOCKWIDGET_H

#include "gui/lib/url.h"

#include <QDockWidget>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QLabel;
class QListWidgetItem;
class QToolButton;
class UrlListWidget;

// The document editor's dock of web-page attachments: the list of the
// document's https pages, the description of the clicked one, and buttons
// to open, add, edit and remove pages. It never talks to the server: it
// reports what the user did through its signals and the window that owns it
// decides, fills the list through addUrl(Url) and empties it through
// clearUrls() before filling it again.
//
// Secure https addresses dropped onto the dock are added as if typed into
// the add dialog, but only while the add button is enabled: the window
// enables it only for a user allowed to change the document.
class UrlDockWidget : public QDockWidget
{
    Q_OBJECT

public:
    // Any other value names no button; the fixed underlying type makes
    // every int a value of the type.
    enum Buttons : int
    {
        AllButtons = 0,
        LoadButton = 1,
        AddButton = 2,
        EditButton = 3,
        RemoveButton = 4,
        CloseButton = 5
    };
    Q_ENUM(Buttons)

    explicit UrlDockWidget(QWidget* parent);

    // AllButtons acts on all five, the close button included; any value
    // that names no button only writes a warning.
    void setButtonEnabled(UrlDockWidget::Buttons button, bool enabled);
    void setButtonVisible(UrlDockWidget::Buttons button, bool visible);

signals:
    // The selected page to open in a web browser.
    void loadUrl(Url url);
    // A page the user added; addUrl follows with the same page and lists it.
    void newUrl(Url url);
    // Lists the page (connected to the list); the window emits it too when
    // it fills the list with the document's stored pages.
    void addUrl(Url url);
    // A listed page with the description the user gave it.
    void editUrl(Url url);
    // A page the user took out of the list.
    void removeUrl(Url url);

public slots:
    void loadUrl();
    void addUrl();
    void editUrl();
    void removeUrl();
    void urlClicked(QListWidgetItem* item);
    // Empties the list, so that the window can fill it again with what the
    // server holds.
    void clearUrls();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QToolButton* createButton(char const* objectName, char const* iconPath);
    QList<QToolButton*> buttons(UrlDockWidget::Buttons button, char const* warning) const;
    bool mayTakeUrls(QDropEvent* event) const;
    void acceptSecureDrag(QDragMoveEvent* event) const;
    void addNewUrl(Url const& url);
    QStringList selectedUrls() const;
    QListWidgetItem* findItem(QString const& url) const;

    UrlListWidget* const m_listWidget;
    QLabel* const m_descriptionLabel;
    QToolButton* const m_loadButton;
    QToolButton* const m_addButton;
    QToolButton* const m_editButton;
    QToolButton* const m_removeButton;
    QToolButton* const m_closeButton;
};

#endif
