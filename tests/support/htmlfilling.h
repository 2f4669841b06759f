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

// Fills the document with lines of `typed` whose HTML is `typed` short of
// `bytes` and marks it unmodified: `typed` typed once makes it exactly
// `bytes` long. Letters outside ASCII take more bytes than characters, two
// for é and three for € or 漢, so that a limit counted in characters shows.
// False when the HTML of an empty line alone is longer.
//
// Every letter of a line is followed by a quote, written as the six bytes
// "&quot;": an editor showing the document lays out far fewer characters
// than letters alone would take to reach the same size, and laying out is
// what costs.
inline bool FillHtmlShortBy(QTextDocument& document, int bytes, QString const& typed)
{
    int const target = bytes - typed.toUtf8().size();
    QString const line = (typed + '"').repeated(1000);
    document.setPlainText(line);
    int const oneLine = HtmlBytes(document);
    document.setPlainText(line + '\n' + line);
    int const perLine = HtmlBytes(document) - oneLine;
    QStringList lines;
    for (int i = 0; i <= (target - oneLine) / perLine; ++i) {
        lines << line;
    }
    document.setPlainText(lines.join('\n'));
    // ASCII letters, one byte each, make up the rest.
    int const missing = target - HtmlBytes(document);
    if (missing < 0) {
        return false;
    }
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString(missing, 'a'));
    document.setModified(false);
    return HtmlBytes(document) == target;
}

#endif
