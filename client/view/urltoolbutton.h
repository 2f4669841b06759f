#ifndef QUORVANE_CLIENT_VIEW_URLTOOLBUTTON_H
#define QUORVANE_CLIENT_VIEW_URLTOOLBUTTON_H

#include <QPoint>
#include <QToolButton>
#include <QUrl>

// The button beside a browser window's address field: it carries the address
// of the shown page, and a drag that starts on it takes that address along
// (onto a document's web-page list, for example) when it is an https one.
class UrlToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit UrlToolButton(QWidget* parent);

public slots:
    // The address a drag will carry.
    void setUrl(QUrl url);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Runs a copy-only drag of the address, shown with the button's icon.
    void performDrag();

private:
    QUrl m_url;
    QPoint m_pressPosition;
};

#endif
