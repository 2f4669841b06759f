#ifndef QUORVANE_TESTS_SUPPORT_PDFPAGES_H
#define QUORVANE_TESTS_SUPPORT_PDFPAGES_H

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace testsupport {

// The text of each page of a PDF file, as pdftotext reads it, with white
// space simplified; the pages of a document printed end in their numbers.
// None where it could not be read.
inline QStringList PdfPages(QString const& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(120000) || pdftotext.exitCode() != 0) {
        return {};
    }
    // Each page ends with a form feed.
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    pages.removeLast();
    for (QString& page : pages) {
        page = page.simplified();
    }
    return pages;
}

// How many pictures a PDF file holds, as pdfimages lists them (the mask of
// a picture's alpha apart); -1 where it could not be read.
inline int PdfPictureCount(QString const& path)
{
    QProcess pdfimages;
    pdfimages.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    if (!pdfimages.waitForFinished(120000) || pdfimages.exitCode() != 0) {
        return -1;
    }
    // A line of headings and one of dashes, then a line a picture or mask:
    // its page, its number, its type.
    int pictures = 0;
    for (QString const& line : QString::fromUtf8(pdfimages.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        pictures += line.simplified().section(QLatin1Char(' '), 2, 2) == QLatin1String("image") ? 1 : 0;
    }
    return pictures;
}

// The words of printed `pages`, in order, the number at the foot of each
// page left out.
inline QStringList PrintedWords(QStringList const& pages)
{
    QStringList words;
    for (int page = 1; page <= pages.size(); ++page) {
        QStringList pageWords = pages.at(page - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!pageWords.isEmpty() && pageWords.last() == QString::number(page)) {
            pageWords.removeLast();
        }
        words << pageWords;
    }
    return words;
}

// The pages of a print that hold nothing but their numbers, numbered from 1.
inline QList<int> PagesWithoutText(QStringList const& pages)
{
    QList<int> empty;
    for (int page = 1; page <= pages.size(); ++page) {
        QString const text = pages.at(page - 1);
        if (text.isEmpty() || text == QString::number(page)) {
            empty << page;
        }
    }
    return empty;
}

// Whether a PDF file holds a bold font, as pdffonts reads it: a body with
// bold words printed formatted does, printed as its text it does not.
inline bool HasBoldFont(QString const& path)
{
    QProcess pdffonts;
    pdffonts.start(QStringLiteral("pdffonts"), {path});
    return pdffonts.waitForFinished(60000) && pdffonts.exitCode() == 0
        && pdffonts.readAllStandardOutput().contains("Bold");
}

// The words of a body laid out by Qt in one piece, in order, as its print
// reads back: of its paragraphs, those in tables too, each item of a list
// opening with its number as its list gives it.
inline QStringList WordsOfTheWhole(QString const& html)
{
    QTextDocument whole;
    whole.setHtml(html);
    QStringList words;
    for (QTextBlock block = whole.begin(); block.isValid(); block = block.next()) {
        if (QTextList const* const list = block.textList()) {
            words << list->itemText(block);
        }
        words << block.text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return words;
}

} // namespace testsupport

#endif
