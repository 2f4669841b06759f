#include "gui/abstract/textdocument.h"

#include <QFont>

namespace {

// One font shared by every document; built on first use, after the
// application object exists.
QFont const& DefaultFont()
{
    static QFont const font(QStringLiteral("Verdana"), 10, QFont::Normal, false);
    return font;
}

} // namespace

TextDocument::TextDocument(QObject* parent)
    : QTextDocument(parent)
{
    setDefaultFont(DefaultFont());
}
