#include "gui/abstract/changenoting.h"
#include "gui/abstract/editcount.h"
#include "gui/body/cheaprule.h"
#include "support/bodyshapes.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

// What the editor counts for an edit (editcount, as the editor asks it),
// against what Qt lays out again once the edit is made, as a copy's layout
// is told it (ChangeNoting): an edit counted within the cheap bound is made
// at once, unmeasured, so it must not have Qt lay out again more than that
// bound, beside the paragraph or table the edit is in, which a key there
// lays out again anyway and the layout probe bounded. The edits are made
// in bodies of many shapes whose lists and tables are long, at the places
// where their parts meet, and undone and done again: an undo or a redo
// changes what its edit changed, and counts as it did.

namespace {

using namespace testsupport;

// What a key at `position` lays out again anyway, which the layout probe
// bounds: the paragraph it is in, or its outermost table, whole.
int KeyUnitsAt(QTextDocument const& document, int position)
{
    if (QTextTable const* const table = editcount::OutermostTableAt(document, position)) {
        return table->lastPosition() - table->firstPosition() + 2;
    }
    return document.findBlock(position).length() - 1;
}

// A copy of a document on which edits are made, undone and done again,
// and what Qt lays out again at each.
class NotedCopy
{
public:
    explicit NotedCopy(QTextDocument const& document)
        : m_copy(document.clone())
        , m_noting(new ChangeNoting(m_copy.get()))
    {
        // A clone's first undo step is its whole text, put in.
        m_copy->clearUndoRedoStacks();
        m_copy->setDocumentLayout(m_noting);
    }

    // What Qt lays out again at `step`, made on the copy.
    ChangeNoting::Span laidOutAgainAt(std::function<void(QTextDocument&)> const& step)
    {
        m_noting->noteFromNow();
        step(*m_copy);
        return m_noting->span();
    }

private:
    std::unique_ptr<QTextDocument> const m_copy;
    ChangeNoting* const m_noting;
};

} // namespace

class TestEditCount : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cheapEditLaysOutLittleAgain_data();
    void cheapEditLaysOutLittleAgain();

private:
    std::vector<std::unique_ptr<QTextDocument>> m_bodies;
};

void TestEditCount::initTestCase()
{
    m_bodies = WrittenShapes();
    for (std::size_t shape = 0; shape < m_bodies.size(); ++shape) {
        // Long enough that a miss is plain: a whole list is far past the
        // bound.
        QVERIFY2(m_bodies[shape]->characterCount() > 2 * bodygate::MaximumCheapCharacters, Shapes()[shape].name);
    }
}

void TestEditCount::cheapEditLaysOutLittleAgain_data()
{
    AddEditRows(m_bodies);
}

// An edit counted within the cheap bound, its undo and its redo each have
// Qt lay out again no more than that bound beside what a key where the
// edit is lays out anyway.
void TestEditCount::cheapEditLaysOutLittleAgain()
{
    QFETCH(int, shape);
    QFETCH(int, place);
    QFETCH(int, kind);
    QTextDocument const& body = *m_bodies.at(size_t(shape));
    QTextBlock const block = body.findBlockByNumber(place);
    CountedEdit const edit = *EditKinds().at(size_t(kind)).make(block);
    if (edit.counted > bodygate::MaximumCheapCharacters) {
        // Measured first.
        return;
    }
    qint64 const allowed = bodygate::MaximumCheapCharacters + KeyUnitsAt(body, Start(block))
        + (block.next().isValid() ? KeyUnitsAt(body, Start(block.next())) : 0);

    NotedCopy copy(body);
    ChangeNoting::Span const made = copy.laidOutAgainAt([&edit](QTextDocument& document) {
        QTextCursor cursor(&document);
        EditBlock const block(cursor);
        edit.edit(cursor);
    });
    ChangeNoting::Span const undone = copy.laidOutAgainAt([](QTextDocument& document) { document.undo(); });
    ChangeNoting::Span const redone = copy.laidOutAgainAt([](QTextDocument& document) { document.redo(); });
    QString const laidOut = QStringLiteral("counted %1, at most %2 laid out again; made: %3 (%4 to %5), undone: %6, "
                                           "redone: %7")
                                .arg(edit.counted)
                                .arg(allowed)
                                .arg(made.units())
                                .arg(made.start)
                                .arg(made.end)
                                .arg(undone.units())
                                .arg(redone.units());
    QVERIFY2(made.units() <= allowed && undone.units() <= allowed && redone.units() <= allowed, qPrintable(laidOut));
}

QTEST_MAIN(TestEditCount)
#include "tst_editcount.moc"
