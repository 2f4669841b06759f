#ifndef QUORVANE_CLIENT_VIEW_WEBENGINEVIEW_H
#define QUORVANE_CLIENT_VIEW_WEBENGINEVIEW_H

#include <QWebEngineView>

class FindTextDialog;

// The view of a browser window; it owns the dialog that finds text in its
// page.
class WebEngineView : public QWebEngineView
{
    Q_OBJECT

public:
    explicit WebEngineView(QWidget* parent);

    // Shows the find dialog modally.
    void findText();

private:
    FindTextDialog* const m_findTextDialog;
};

#endif
