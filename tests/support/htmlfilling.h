#ifndef QUORVANE_TESTS_SUPPORT_HTMLFILLING_H
#define QUORVANE_TESTS_SUPPORT_HTMLFILLING_H

#include <QString>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>

// The size of a document as an editor saves it: its HTML in UTF-8.
inline int HtmlBytes(QTextDocument const& document)
{
    return document.toHtml("utf-8").toUtf8().size();
}

// Fills the document with lines of text whose HTML is one byte short of
// `bytes` and marks it unmodified: every further letter adds one byte, so
// one letter typed makes it exactly `bytes` long. False when the HTML of an
// empty line alone is longer.
//
// The lines are of quotes, each written as the six bytes "&quot;": an editor
// showing the document lays out a sixth of the characters that letters
// would take to reach the same size, and laying out is what costs.
inline bool FillHtmlOneByteShort(QTextDocument& document, int bytes)
{
    QString const line(1000, '"');
    document.setPlainText(line);
    int const oneLine = HtmlBytes(document);
    document.setPlainText(line + '\n' + line);
    int const perLine = HtmlBytes(document) - oneLine;
    QStringList lines;
    for (int i = 0; i <= (bytes - 1 - oneLine) / perLine; ++i) {
        lines << line;
    }
    document.setPlainText(lines.join('\n'));
    int const missing = bytes - 1 - HtmlBytes(document);
    if (missing < 0) {
        return false;
    }
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString(missing, 'a'));
    document.setModified(false);
    return HtmlBytes(document) == bytes - 1;
}

#endif
