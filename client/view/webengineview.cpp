/*
 * Builds one find dialog along with the view and reuses it for each search.
 */
#include "view/webengineview.h"

#include "view/findtextdialog.h"

WebEngineView::WebEngineView(QWidget* parent)
    : QWebEngineView(parent)
    , m_findTextDialog(new FindTextDialog(this))
{
}

void WebEngineView::findText()
{
    m_findTextDialog->exec();
}
