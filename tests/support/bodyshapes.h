#ifndef QUORVANE_TESTS_SUPPORT_BODYSHAPES_H
#define QUORVANE_TESTS_SUPPORT_BODYSHAPES_H

#include "gui/abstract/abstracttexteditor.h"
#include "gui/abstract/documentedit.h"
#include "gui/abstract/editcount.h"
#include "gui/abstract/textreplacement.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

// Bodies of many shapes whose lists and tables are long, written with a
// cursor, the places where their parts meet, and the edits the editor makes
// there, each as the editor counts it and with where it changes the text.

namespace testsupport {

using KeyEdit = AbstractTextEditor::KeyEdit;

QString const Hebrew = QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd ");

// About 90 characters of words, numbered.
inline QString Words(int number)
{
    return QStringLiteral("item %1 of words that say little and wrap nowhere in particular, all along a line or two")
        .arg(number, 3, 10, QLatin1Char('0'));
}

// About 90 characters of Hebrew words and numbers.
inline QString RightToLeftWords(int number)
{
    return Hebrew.repeated(6) + QString::number(number) + QLatin1Char(' ') + Hebrew.repeated(3).trimmed();
}

// Words of two directions, numbers among them.
inline QString MixedWords(int number)
{
    return QStringLiteral("left %1 ").arg(number) + Hebrew.repeated(3) + QStringLiteral("and right 1 2 3 ")
        + Hebrew.repeated(2).trimmed();
}

inline QTextListFormat ListOf(QTextListFormat::Style style, int indent = 1)
{
    QTextListFormat format;
    format.setStyle(style);
    format.setIndent(indent);
    return format;
}

inline QTextBlockFormat RightToLeft()
{
    QTextBlockFormat format;
    format.setLayoutDirection(Qt::RightToLeft);
    return format;
}

// An edit as the editor counts it and as it makes it.
struct CountedEdit
{
    qint64 counted;
    DocumentEdit edit;
    // Where it changes the text, as the editor tells it.
    ChangedText changed;
};

inline int Start(QTextBlock const& block)
{
    return block.position();
}

inline int End(QTextBlock const& block)
{
    return block.position() + block.length() - 1;
}

inline int Middle(QTextBlock const& block)
{
    return block.position() + (block.length() - 1) / 2;
}

inline QTextCursor Selecting(QTextBlock const& block, int anchor, int position)
{
    QTextCursor cursor(block);
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    return cursor;
}

// A word (or what there is) about the middle of `block`, selected.
inline QTextCursor WordOf(QTextBlock const& block)
{
    return Selecting(block, std::max(Start(block), Middle(block) - 2), std::min(End(block), Middle(block) + 2));
}

// Whether the text edit takes out the end of `block`, joining it to the
// next: never the end of a cell or of a frame.
inline bool JoinsNext(QTextBlock const& block)
{
    QTextBlock const next = block.next();
    return next.isValid() && QTextCursor(block).currentFrame() == QTextCursor(next).currentFrame();
}

// A key's edit, counted as the editor counts it before the text edit makes
// it.
inline CountedEdit Keyed(KeyEdit const& key)
{
    return {key.counted(), key.result(), {key.taken.selectionStart(), key.taken.selectionEnd()}};
}

// `fragment` pasted over the selection of `at`, as the editor counts and
// puts it.
inline CountedEdit Pasted(QTextCursor const& at, QTextDocumentFragment const& fragment)
{
    return {editcount::OfPut(at, fragment), PutFragment(at, fragment), {at.selectionStart(), at.selectionEnd()}};
}

// An edit of the selection of `at`, counted as `counted` of it.
inline CountedEdit OverSelection(QTextCursor const& at, qint64 counted, std::function<void(QTextCursor&)> const& edit)
{
    int const anchor = at.anchor();
    int const position = at.position();
    return {counted,
            [anchor, position, edit](QTextCursor& cursor) {
                cursor.setPosition(anchor);
                cursor.setPosition(position, QTextCursor::KeepAnchor);
                edit(cursor);
            },
            {at.selectionStart(), at.selectionEnd()}};
}

// The selection of `at` moved to `to`, as the editor counts and moves it.
inline CountedEdit Moved(QTextCursor const& at, int to)
{
    int const start = at.selectionStart();
    int const end = at.selectionEnd();
    return {editcount::OfMove(at, to), MovedText(start, end, to), {std::min(start, to), std::max(end, to)}};
}

// A block format merged into every block the selection of `at` touches.
inline CountedEdit BlockFormatted(QTextCursor const& at, QTextBlockFormat const& format)
{
    return OverSelection(at, editcount::OfFormat(at, format),
                         [format](QTextCursor& cursor) { cursor.mergeBlockFormat(format); });
}

// The list format the editor gives the blocks of a list made where `at`
// is: the list's own, restyled, or a new one indented a step further.
inline QTextListFormat ListMadeAt(QTextCursor const& at)
{
    QTextListFormat format;
    if (QTextList const* const list = at.currentList()) {
        format = list->format();
    } else {
        format.setIndent(at.blockFormat().indent() + 1);
    }
    format.setStyle(QTextListFormat::ListUpperRoman);
    return format;
}

// A kind of edit made at a place, as the editor counts it; none where the
// editor makes no such edit there.
struct EditKind
{
    char const* name;
    std::function<std::optional<CountedEdit>(QTextBlock const&)> make;
};

inline std::vector<EditKind> const& EditKinds()
{
    static std::vector<EditKind> const kinds{
        {"letters typed over a word",
         [](QTextBlock const& at) {
             return Keyed(KeyEdit{WordOf(at), "x"});
         }},
        {"a letter typed over the paragraph's end",
         [](QTextBlock const& at) -> std::optional<CountedEdit> {
             if (!at.next().isValid()) {
                 return std::nullopt;
             }
             return Keyed(KeyEdit{Selecting(at, Middle(at), Middle(at.next())), "x"});
         }},
        {"two lines pasted over a word",
         [](QTextBlock const& at) {
             return Pasted(WordOf(at), QTextDocumentFragment::fromPlainText(QStringLiteral("one\ntwo")));
         }},
        {"a list of two pasted over a word",
         [](QTextBlock const& at) {
             return Pasted(WordOf(at),
                           QTextDocumentFragment::fromHtml(QStringLiteral("<ol><li>one</li><li>two</li></ol>")));
         }},
        {"sixty paragraphs pasted over a word",
         [](QTextBlock const& at) {
             QStringList lines;
             for (int number = 1; number <= 60; ++number) {
                 lines << Words(number);
             }
             return Pasted(WordOf(at), QTextDocumentFragment::fromPlainText(lines.join(QLatin1Char('\n'))));
         }},
        {"a rule put in over a word",
         [](QTextBlock const& at) {
             QString const rule = QStringLiteral("<hr><br>");
             QTextCursor const word = WordOf(at);
             return OverSelection(word, editcount::OfPut(word, QTextDocumentFragment::fromHtml(rule)),
                                  [rule](QTextCursor& cursor) { cursor.insertHtml(rule); });
         }},
        {"Enter at the start",
         [](QTextBlock const& at) {
             return Keyed(KeyEdit{QTextCursor(at), "\n", KeyEdit::Kind::Split});
         }},
        {"Enter in the middle",
         [](QTextBlock const& at) {
             return Keyed(KeyEdit{Selecting(at, Middle(at), Middle(at)), "\n", KeyEdit::Kind::Split});
         }},
        {"Enter at the end",
         [](QTextBlock const& at) {
             return Keyed(KeyEdit{Selecting(at, End(at), End(at)), "\n", KeyEdit::Kind::Split});
         }},
        {"a line break in the middle",
         [](QTextBlock const& at) {
             return Keyed(
                 KeyEdit{Selecting(at, Middle(at), Middle(at)), QString(QChar::LineSeparator), KeyEdit::Kind::Split});
         }},
        {"Enter over a word",
         [](QTextBlock const& at) {
             return Keyed(KeyEdit{WordOf(at), "\n"});
         }},
        {"Enter over the paragraph's end, selected backwards",
         [](QTextBlock const& at) -> std::optional<CountedEdit> {
             if (!at.next().isValid()) {
                 return std::nullopt;
             }
             return Keyed(KeyEdit{Selecting(at, Middle(at.next()), Middle(at)), "\n"});
         }},
        {"Delete at the end",
         [](QTextBlock const& at) -> std::optional<CountedEdit> {
             if (!JoinsNext(at)) {
                 return std::nullopt;
             }
             return Keyed(KeyEdit{Selecting(at, End(at), End(at) + 1), QString()});
         }},
        {"Backspace at the start",
         [](QTextBlock const& at) -> std::optional<CountedEdit> {
             // In a list, the text edit takes the item out of it instead.
             if (at.textList()) {
                 return Keyed(KeyEdit{QTextCursor(at), QString(), KeyEdit::Kind::LeaveList});
             }
             if (!JoinsNext(at.previous())) {
                 return std::nullopt;
             }
             return Keyed(KeyEdit{Selecting(at, Start(at), Start(at) - 1), QString()});
         }},
        {"Delete over the paragraph's end",
         [](QTextBlock const& at) -> std::optional<CountedEdit> {
             if (!at.next().isValid()) {
                 return std::nullopt;
             }
             return Keyed(KeyEdit{Selecting(at, Middle(at), Middle(at.next())), QString()});
         }},
        {"No Text List",
         [](QTextBlock const& at) -> std::optional<CountedEdit> {
             if (!at.textList()) {
                 return std::nullopt;
             }
             return OverSelection(QTextCursor(at), editcount::OfLeavingList(at), [](QTextCursor& cursor) {
                 cursor.currentList()->remove(cursor.block());
                 QTextBlockFormat format = cursor.blockFormat();
                 format.setIndent(0);
                 cursor.setBlockFormat(format);
             });
         }},
        {"a list made over the paragraph and the next",
         [](QTextBlock const& at) -> std::optional<CountedEdit> {
             if (!at.next().isValid()) {
                 return std::nullopt;
             }
             QTextCursor const selection = Selecting(at, Middle(at), Middle(at.next()));
             QTextListFormat const format = ListMadeAt(QTextCursor(at));
             return OverSelection(selection, editcount::OfFormat(selection, format),
                                  [format](QTextCursor& cursor) { cursor.createList(format); });
         }},
        {"a list put in",
         [](QTextBlock const& at) {
             QTextCursor const cursor = Selecting(at, Middle(at), Middle(at));
             QTextListFormat format;
             format.setStyle(QTextListFormat::ListSquare);
             format.setIndent(cursor.blockFormat().indent() + 1);
             return OverSelection(cursor,
                                  editcount::OfPut(cursor, QTextDocumentFragment::fromPlainText(QStringLiteral("\n")),
                                                   format, editcount::NewParagraphs::FormatOfTheOneTypedIn),
                                  [format](QTextCursor& edited) { edited.insertList(format); });
         }},
        {"indented",
         [](QTextBlock const& at) {
             QTextBlockFormat format;
             format.setIndent(at.blockFormat().indent() + 1);
             return BlockFormatted(QTextCursor(at), format);
         }},
        {"centred",
         [](QTextBlock const& at) {
             QTextBlockFormat format;
             format.setAlignment(Qt::AlignHCenter);
             return BlockFormatted(QTextCursor(at), format);
         }},
        {"turned right to left by its key",
         [](QTextBlock const& at) {
             return Keyed(KeyEdit{QTextCursor(at), QString(), KeyEdit::Kind::Direction, Qt::RightToLeft});
         }},
        {"a word made bold",
         [](QTextBlock const& at) {
             QTextCursor const word = WordOf(at);
             QTextCharFormat bold;
             bold.setFontWeight(QFont::Bold);
             return OverSelection(word, editcount::OfFormat(word, bold),
                                  [bold](QTextCursor& cursor) { cursor.mergeCharFormat(bold); });
         }},
        {"a word moved to the start", [](QTextBlock const& at) { return Moved(WordOf(at), 0); }},
        {"a word moved into the next paragraph",
         [](QTextBlock const& at) -> std::optional<CountedEdit> {
             if (!at.next().isValid()) {
                 return std::nullopt;
             }
             return Moved(WordOf(at), Middle(at.next()));
         }},
        {"a letter replaced there and in the last paragraph, all at once",
         [](QTextBlock const& at) -> std::optional<CountedEdit> {
             QTextBlock const last = at.document()->lastBlock();
             QString const letter = at.text().mid(Middle(at) - Start(at), 1);
             int const inLast = last.text().indexOf(letter);
             if (last == at || letter.isEmpty() || inLast < 0) {
                 return std::nullopt;
             }
             auto const replacing = std::make_shared<TextReplacement const>(
                 *at.document(), QVector<int>{Middle(at), Start(last) + inLast}, 1, QStringLiteral("y"));
             return CountedEdit{
                 replacing->changedUnits(),
                 [replacing](QTextCursor& cursor) { replacing->apply(cursor, replacing->textsIn(*cursor.document())); },
                 replacing->changed()};
         }},
        {"the paragraph moved to the start",
         [](QTextBlock const& at) -> std::optional<CountedEdit> {
             if (!JoinsNext(at) || Start(at) == 0) {
                 return std::nullopt;
             }
             return Moved(Selecting(at, Start(at), Start(at.next())), 0);
         }},
    };
    return kinds;
}

// Writes a body of a shape with a cursor, part after part, each new part in
// a paragraph of its own.
class ShapeWriter
{
public:
    explicit ShapeWriter(QTextDocument& document)
        : m_cursor(&document)
    {
    }

    // A paragraph of `text` in `format`, in `list` where there is one; the
    // paragraph written.
    QTextBlock paragraph(QString const& text,
                         QTextList* list = nullptr,
                         QTextBlockFormat const& format = QTextBlockFormat(),
                         QTextCharFormat const& letters = QTextCharFormat())
    {
        if (m_written) {
            m_cursor.insertBlock(format, letters);
        } else {
            m_cursor.setBlockFormat(format);
            m_cursor.setBlockCharFormat(letters);
        }
        m_written = true;
        m_cursor.insertText(text, letters);
        if (list) {
            list->add(m_cursor.block());
        }
        return m_cursor.block();
    }

    // `count` paragraphs of text made by `text` from their number, all in
    // `list` where there is one.
    void paragraphs(int count,
                    std::function<QString(int)> const& text,
                    QTextList* list = nullptr,
                    QTextBlockFormat const& format = QTextBlockFormat(),
                    QTextCharFormat const& letters = QTextCharFormat())
    {
        for (int number = 1; number <= count; ++number) {
            paragraph(text(number), list, format, letters);
        }
    }

    // A list of `format`, its first item a paragraph of `text`; the list.
    QTextList* list(QTextListFormat const& format,
                    QString const& text,
                    QTextBlockFormat const& blockFormat = QTextBlockFormat(),
                    QTextCharFormat const& letters = QTextCharFormat())
    {
        paragraph(text, nullptr, blockFormat, letters);
        return m_cursor.createList(format);
    }

    // A table of `rows` and `columns`, each of its cells written by
    // `cell`, given a writer in it and the cell's number; the writer goes
    // on after it.
    void table(int rows, int columns, std::function<void(ShapeWriter&, int)> const& cell)
    {
        paragraph(QStringLiteral("Table"));
        QTextTable* const table = m_cursor.insertTable(rows, columns);
        for (int number = 0; number < rows * columns; ++number) {
            ShapeWriter inCell(table->cellAt(number / columns, number % columns).firstCursorPosition());
            cell(inCell, number);
        }
        m_cursor = table->lastCursorPosition();
        m_cursor.movePosition(QTextCursor::NextBlock);
        m_written = false;
    }

private:
    explicit ShapeWriter(QTextCursor const& cursor)
        : m_cursor(cursor)
    {
    }

    QTextCursor m_cursor;
    // Whether the paragraph the cursor is in holds a part already.
    bool m_written = false;
};

// A shape of body, written into a document.
struct Shape
{
    char const* name;
    std::function<void(ShapeWriter&)> write;
};

inline std::vector<Shape> const& Shapes()
{
    static std::vector<Shape> const shapes{
        {"paragraphs", [](ShapeWriter& writer) { writer.paragraphs(100, Words); }},
        {"bulleted list",
         [](ShapeWriter& writer) {
             writer.paragraph(QStringLiteral("Before"));
             writer.paragraphs(99, Words, writer.list(ListOf(QTextListFormat::ListDisc), Words(0)));
             writer.paragraph(QStringLiteral("After"));
         }},
        {"numbered list with an empty item",
         [](ShapeWriter& writer) {
             QTextList* const list = writer.list(ListOf(QTextListFormat::ListDecimal), Words(0));
             writer.paragraphs(50, Words, list);
             writer.paragraph(QString(), list);
             writer.paragraphs(50, Words, list);
         }},
        {"nested lists",
         [](ShapeWriter& writer) {
             QTextList* const outer = writer.list(ListOf(QTextListFormat::ListDecimal), Words(0));
             for (int item = 1; item <= 4; ++item) {
                 writer.paragraphs(23, Words, writer.list(ListOf(QTextListFormat::ListCircle, 2), Words(0)));
                 writer.paragraph(Words(item), outer);
             }
         }},
        {"list going on after paragraphs",
         [](ShapeWriter& writer) {
             QTextList* const list = writer.list(ListOf(QTextListFormat::ListDecimal), Words(0));
             writer.paragraphs(45, Words, list);
             writer.paragraphs(10, Words);
             writer.paragraphs(45, Words, list);
         }},
        {"list going on after a table",
         [](ShapeWriter& writer) {
             QTextList* const list = writer.list(ListOf(QTextListFormat::ListDecimal), Words(0));
             writer.paragraphs(45, Words, list);
             writer.table(2, 2, [](ShapeWriter& cell, int number) { cell.paragraph(Words(number)); });
             writer.paragraphs(45, Words, list);
         }},
        {"list going on in a table's cells",
         [](ShapeWriter& writer) {
             QTextList* const list = writer.list(ListOf(QTextListFormat::ListDecimal), Words(0));
             writer.paragraphs(45, Words, list);
             writer.table(2, 2, [list](ShapeWriter& cell, int number) { cell.paragraph(Words(number), list); });
             writer.paragraphs(45, Words, list);
         }},
        {"table of lists",
         [](ShapeWriter& writer) {
             writer.table(12, 2, [](ShapeWriter& cell, int) {
                 cell.paragraphs(3, Words, cell.list(ListOf(QTextListFormat::ListDisc), Words(0)));
             });
             writer.paragraphs(4, Words);
         }},
        {"nested tables",
         [](ShapeWriter& writer) {
             writer.table(2, 2, [](ShapeWriter& cell, int number) {
                 if (number == 0) {
                     cell.table(3, 3, [](ShapeWriter& inner, int) {
                         inner.paragraphs(3, Words, inner.list(ListOf(QTextListFormat::ListDecimal), Words(0)));
                     });
                 } else {
                     cell.paragraphs(19, Words, cell.list(ListOf(QTextListFormat::ListDisc), Words(0)));
                 }
             });
             writer.paragraphs(4, Words);
         }},
        {"right-to-left list",
         [](ShapeWriter& writer) {
             writer.paragraph(Hebrew, nullptr, RightToLeft());
             writer.paragraphs(99, RightToLeftWords,
                               writer.list(ListOf(QTextListFormat::ListDecimal), RightToLeftWords(0), RightToLeft()),
                               RightToLeft());
             writer.paragraph(Hebrew, nullptr, RightToLeft());
         }},
        {"paragraphs of two directions, and a list of them",
         [](ShapeWriter& writer) {
             writer.paragraphs(20, MixedWords);
             writer.paragraphs(79, MixedWords, writer.list(ListOf(QTextListFormat::ListDisc), MixedWords(0)));
             writer.paragraphs(20, MixedWords, nullptr, RightToLeft());
         }},
        {"list of large letters",
         [](ShapeWriter& writer) {
             QTextCharFormat large;
             large.setFontPointSize(28);
             writer.paragraphs(99, Words,
                               writer.list(ListOf(QTextListFormat::ListDecimal), Words(0), QTextBlockFormat(), large),
                               QTextBlockFormat(), large);
         }},
        {"list of fixed tall lines",
         [](ShapeWriter& writer) {
             QTextBlockFormat tall;
             tall.setLineHeight(120, QTextBlockFormat::FixedHeight);
             writer.paragraphs(99, Words, writer.list(ListOf(QTextListFormat::ListDecimal), Words(0), tall), tall);
         }},
    };
    return shapes;
}

// What a part of the body a block is in: its list, its outermost table.
inline std::pair<void const*, void const*> PartOf(QTextDocument const& document, QTextBlock const& block)
{
    return {block.textList(), editcount::OutermostTableAt(document, block.position())};
}

// The places of `document` where edits are made: its first, middle and
// last paragraph, every empty one, and those on either side of where one
// part of it (a list, a table, plain paragraphs) meets another.
inline std::set<int> PlacesOf(QTextDocument const& document)
{
    std::set<int> places{0, document.findBlockByNumber(document.blockCount() / 2).blockNumber(),
                         document.lastBlock().blockNumber()};
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.length() == 1) {
            places.insert(block.blockNumber());
        }
        QTextBlock const next = block.next();
        if (next.isValid() && PartOf(document, block) != PartOf(document, next)) {
            places.insert(block.blockNumber());
            places.insert(next.blockNumber());
        }
    }
    return places;
}

// Each shape's body, written.
inline std::vector<std::unique_ptr<QTextDocument>> WrittenShapes()
{
    std::vector<std::unique_ptr<QTextDocument>> bodies;
    for (Shape const& shape : Shapes()) {
        auto body = std::make_unique<QTextDocument>();
        ShapeWriter writer(*body);
        shape.write(writer);
        bodies.push_back(std::move(body));
    }
    return bodies;
}

// A test's rows of every kind of edit the editor makes at each place of each
// of `bodies` (WrittenShapes()), by the numbers of the shape, of the place's
// paragraph and of the kind.
inline void AddEditRows(std::vector<std::unique_ptr<QTextDocument>> const& bodies)
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("kind");
    for (int shape = 0; shape < int(bodies.size()); ++shape) {
        QTextDocument const& body = *bodies.at(size_t(shape));
        for (int const place : PlacesOf(body)) {
            QTextBlock const block = body.findBlockByNumber(place);
            for (int kind = 0; kind < int(EditKinds().size()); ++kind) {
                if (EditKinds().at(size_t(kind)).make(block)) {
                    QTest::addRow("%s/paragraph %d/%s", Shapes().at(size_t(shape)).name, place,
                                  EditKinds().at(size_t(kind)).name)
                        << shape << place << kind;
                }
            }
        }
    }
}

} // namespace testsupport

#endif
