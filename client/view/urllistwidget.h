#ifndef QUORVANE_CLIENT_VIEW_URLLISTWIDGET_H
#define QUORVANE_CLIENT_VIEW_URLLISTWIDGET_H

#include "gui/lib/url.h"

#include <QListWidget>

// The web-page attachments of one document, sorted by address. An item's
// text is the address and its status tip the description; items can be
// selected but neither edited nor dragged, and no two share an address.
class UrlListWidget : public QListWidget
{
    Q_OBJECT

public:
    explicit UrlListWidget(QWidget* parent);

public slots:
    // Adds an item for the address unless one with exactly the same text
    // (compared case-sensitively) is listed already.
    void addUrl(Url url);
};

#endif
