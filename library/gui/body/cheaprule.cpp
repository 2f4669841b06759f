#include "gui/body/cheaprule.h"

#include <QLatin1String>
#include <QRegularExpression>

namespace bodygate {

bool IsTriviallyCheap(BoundedBody const& body)
{
    if (body.textOnly || body.hasTables || body.html.size() > MaximumCheapCharacters || body.cost > LayoutBudget) {
        return false;
    }
    // What loads a file or a picture, or takes an element out of the flow
    // of its text, in the markup or in a style: the text layout loads
    // <img src>, background="..." and url(...) and @import, <link href>,
    // and floats tables and pictures.
    static QLatin1String const costly[] = {
        QLatin1String("img"), QLatin1String("image"),  QLatin1String("background"), QLatin1String("url"),
        QLatin1String("src"), QLatin1String("import"), QLatin1String("link"),       QLatin1String("float"),
    };
    // Nor may the words be spelled otherwise: by a numeric character
    // reference, which the reader of the markup decodes in attributes and
    // styles, or by an escape of a style sheet.
    if (body.html.contains(QLatin1String("&#")) || body.html.contains(QLatin1Char('\\'))) {
        return false;
    }
    // A style sheet costs little read once, but the layout's reader reads
    // one again at every end tag that a stray tag leaves inside it: only
    // the sheet every body the editor writes holds, whole, is cheap.
    static QRegularExpression const styleTag(QStringLiteral("<\\s*style"), QRegularExpression::CaseInsensitiveOption);
    static QLatin1String const ownSheet("<style type=\"text/css\">\np, li { white-space: pre-wrap; }\n</style>");
    int sheets = 0;
    for (QRegularExpressionMatchIterator tags = styleTag.globalMatch(body.html); tags.hasNext(); tags.next()) {
        ++sheets;
    }
    if (sheets > 1 || (sheets == 1 && !body.html.contains(ownSheet))) {
        return false;
    }
    for (QLatin1String const word : costly) {
        if (body.html.contains(word, Qt::CaseInsensitive)) {
            return false;
        }
    }
    return true;
}

} // namespace bodygate
