#include "bodyshowing.h"

#include "editor/documenteditor.h"
#include "view/documenteditorview.h"

#include "core/lib/registry.h"

#include "gui/abstract/replacedialog.h"

#include <QClipboard>
#include <QDockWidget>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <time.h>

// What a user waits for while editing a body that the body gate lets
// through formatted and editable in the document editor (a document the
// user may update): Edit/<shape>/worst opens the largest body of the shape
// the gate still lets through so, searched to within an eighth by the
// editor's own verdicts (not timed), puts the cursor where an edit of it
// costs most and types "hello world" there, a key at a time, each key's
// layout and paint waited for; then leaves the editor idle with the
// cursor there, blinking. Run it under Xvfb (QT_QPA_PLATFORM=xcb), where
// the cursor blinks and paints as on a desktop.
// Counters: the size of the body (characters, rows or paragraphs), its
// markup's bytes, the mean and the longest time of a key from its press to
// its paint (key_ms, key_max_ms) and the window's processor time for it
// (key_cpu_ms), the window's processor time idle as a share of a processor
// (idle_cpu_percent) and the paints of the editor's viewport meanwhile
// (idle_paints). The time reported is key_max_ms.
//
// Some shapes hide their costly paragraph behind places that look costlier
// (longer, or first): Opened/<shape> opens each at the size it was found
// at, says whether it opens editable (editable), and types there as above
// where it does, or, where it opens as its text, times the same keys in a
// plain text edit holding it formatted (what the editor would have taken).
// Search/<bodies> makes that many bodies of random pieces (paragraphs of
// words, of tiny or huge letters, of two directions, of several scripts,
// unbroken runs, short paragraphs, lists, tables, nested tables, wide
// margins, many formats), the same ones at each run, opens each in the
// editor, and in each that opens editable types a key at every paragraph
// and table of it and takes it back: a key over 50 ms there is a costly
// place the gate missed, and is written out with the body's pieces.
// Counters: the bodies that opened editable (editable), the longest key in
// any of them (key_max_ms, the time reported) and the keys over 50 ms
// (missed).

namespace {

using namespace bodyshowing;

// The keys typed, one at a time.
QString const Typed = QStringLiteral("hello world");
// The longest a key may take in a body that opens editable, in
// milliseconds.
double const KeyTarget = 50;
// How long the editor is left idle, in milliseconds.
int const IdleMs = 10000;

double ProcessProcessorMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Registers a benchmark of one iteration, timed by hand in milliseconds.
void RegisterOnce(std::string const& name, std::function<void(benchmark::State&)> run)
{
    benchmark::RegisterBenchmark(name.c_str(), std::move(run))
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
}

// A shape of body, by its size, and where in it an edit costs most.
struct EditedShape
{
    char const* name;
    std::function<QString(int)> make;
    // The largest size searched.
    int largest;
    std::function<int(QTextDocument const&)> costliestPlace;
};

int Middle(QTextDocument const& document)
{
    return document.characterCount() / 2;
}

// The middle of the last paragraph, where the shapes that hide a costly
// paragraph put it.
int MiddleOfLast(QTextDocument const& document)
{
    QTextBlock const last = document.lastBlock();
    return last.position() + last.length() / 2;
}

// Letters that alternate between two directions, each one a run of text of
// its own to the layout.
QString TwoDirections(int letters)
{
    QString text(letters, QChar('a'));
    for (int i = 1; i < letters; i += 2) {
        text[i] = QChar(0x05D0);
    }
    return text;
}

// A paragraph of 32,000 characters of words at one pixel, about 50 pixels
// tall, then, 900 pixels below, one of `letters` letters of two directions:
// one step of the layout, whose longest paragraph is the cheap one.
QString BehindTinyWords(int letters)
{
    return "<p style=\"font-size:1px\">" + WordsOf(32000) + "</p><p style=\"margin-top:900px\">"
        + TwoDirections(letters) + "</p>";
}

// `count` paragraphs of letters a pixel high, each cheap to lay out, between
// margins of 3,000 pixels: a screen of them shows many times the letters of
// a screen of ordinary text.
QString TinyScreen(int count)
{
    return "<p>Minutes</p><p style=\"margin-top:3000px\">Notes</p>"
        + ("<p style=\"font-size:1px;margin:0\">" + WordsOf(1000) + "</p>").repeated(count)
        + "<p style=\"margin-top:3000px\">End</p>";
}

// The middle of the document's paragraphs.
int MiddleParagraph(QTextDocument const& document)
{
    QTextBlock const middle = document.findBlockByNumber(document.blockCount() / 2);
    return middle.position() + middle.length() / 2;
}

// Seven tables of one cell, then a paragraph of `characters` of words, all
// in one step of the layout.
QString BehindTables(int characters)
{
    return QStringLiteral("<table border=\"1\"><tr><td>x</td></tr></table>").repeated(7) + "<p>" + WordsOf(characters)
        + "</p>";
}

int FirstCell(QTextDocument const& document)
{
    for (QTextFrame* const frame : document.rootFrame()->childFrames()) {
        if (QTextTable const* const table = qobject_cast<QTextTable const*>(frame)) {
            return table->cellAt(0, 0).firstPosition();
        }
    }
    return 0;
}

std::vector<EditedShape> const& EditedShapes()
{
    static std::vector<EditedShape> const shapes{
        // One paragraph of words: the block the cursor is in is laid out
        // again at each key, and shaped again at each blink.
        {"paragraph", [](int characters) { return "<p>" + WordsOf(characters) + "</p>"; }, 8 * MiB / 2, Middle},
        // One unbroken run of wide letters, broken into lines a letter at
        // a time.
        {"unbroken", [](int characters) { return "<p>" + QString(characters, 'W') + "</p>"; }, 1000 * 1000, Middle},
        // A table of rows of two short cells: a key in a cell lays the whole
        // table out again.
        {"table",
         [](int rows) {
             return "<table>" + QStringLiteral("<tr><td>a b</td><td>c d</td></tr>").repeated(rows) + "</table>";
         },
         200 * 1000, FirstCell},
        // Short paragraphs: a key at the start moves every block after it.
        {"paragraphs", [](int count) { return QStringLiteral("<p>a short paragraph</p>").repeated(count); }, 300 * 1000,
         [](QTextDocument const&) { return 0; }},
        // A paragraph of letters of two directions behind a longer one of
        // tiny words.
        {"behind-tiny-words", BehindTinyWords, 30000, MiddleOfLast},
        // A paragraph of words behind seven tables.
        {"behind-tables", BehindTables, 500 * 1000, MiddleOfLast},
        // Screens of tiny letters between wide margins.
        {"tiny-screen", TinyScreen, 2000, MiddleParagraph},
    };
    return shapes;
}

// A body found to hide its costly paragraph, at the size it was found at.
struct HidingBody
{
    char const* name;
    QString body;
    std::function<int(QTextDocument const&)> costliestPlace;
};

std::vector<HidingBody> const& HidingBodies()
{
    static std::vector<HidingBody> const bodies{
        {"behind-tiny-words", BehindTinyWords(30000), MiddleOfLast},
        {"behind-tables/200000", BehindTables(200000), MiddleOfLast},
        {"behind-tables/500000", BehindTables(500000), MiddleOfLast},
        {"tiny-screen", TinyScreen(200), MiddleParagraph},
    };
    return bodies;
}

Document DocumentOf(QString const& body)
{
    Document record;
    record.set_document_id(42);
    record.set_document_user_id(TheRegistry::instance()->getUserId());
    record.set_document_name("Plan");
    record.set_document_body(body.toStdString());
    // Every right, the update right among them.
    record.mutable_document_security_descriptor()->set_permissions(0xFFF);
    return record;
}

// Waits until the editor's body is in its final form; true where it is
// formatted and editable.
bool EditableOnceMeasured(DocumentEditor const& editor)
{
    auto const* const document = qobject_cast<TextDocument const*>(editor.document());
    QElapsedTimer timer;
    timer.start();
    while (document->form() == TextDocument::BodyForm::Pending && timer.elapsed() < 10 * 60 * 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    return document->form() == TextDocument::BodyForm::Formatted && !editor.isReadOnly();
}

// Whether the document editor opens the body formatted and editable, by
// the gate's verdict, measured anew.
bool OpensEditable(QString const& body)
{
    bodygate::BodyGate::Instance().forget();
    DocumentEditorView window(DocumentOf(body), nullptr);
    window.show();
    return EditableOnceMeasured(*window.findChild<DocumentEditor*>());
}

// The largest size of the shape the editor opens formatted and editable:
// halved from the largest until one is, then bisected to within an eighth;
// 0 for none down to 64.
int LargestEditable(EditedShape const& shape)
{
    auto const editable = [&shape](int size) { return OpensEditable(shape.make(size)); };
    int high = shape.largest;
    if (editable(high)) {
        return high;
    }
    int low = high / 2;
    while (!editable(low)) {
        high = low;
        low /= 2;
        if (low < 64) {
            return 0;
        }
    }
    while (high - low > low / 8) {
        int const middle = low + (high - low) / 2;
        (editable(middle) ? low : high) = middle;
    }
    return low;
}

// Counts the paints of a widget.
class Paints : public QObject
{
public:
    explicit Paints(QWidget* widget) { widget->installEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++m_count;
        }
        return false;
    }

private:
    int m_count = 0;
};

// Closes each box that tells of an edit refused, as its user would, until
// stopped (its timer would take a turn of the keys timed after), and counts
// them.
class RefusalBoxes
{
public:
    RefusalBoxes()
    {
        m_closing.setInterval(10);
        QObject::connect(&m_closing, &QTimer::timeout, [this] {
            if (auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++m_count;
                box->close();
            }
        });
        m_closing.start();
    }

    RefusalBoxes(RefusalBoxes const&) = delete;
    RefusalBoxes& operator=(RefusalBoxes const&) = delete;

    void stop() { m_closing.stop(); }
    int count() const { return m_count; }

private:
    QTimer m_closing;
    int m_count = 0;
};

// The steps of an edit that may be measured first, on `clock`, as the
// windows that tell them are shown: the bar of a search for the matches to
// replace, hidden at its end, the busy dialog of each measurement, shown
// and hidden, and the first box that tells of an edit refused (which
// RefusalBoxes answers).
class EditSteps : public QObject
{
public:
    explicit EditSteps(QElapsedTimer const& clock)
        : m_clock(clock)
    {
        qApp->installEventFilter(this);
    }

    // When the first search's bar was hidden; -1 for none (a search
    // made at once shows none).
    double searchedMs() const { return m_searchedMs; }
    int measurements() const { return m_measurements; }
    // When the first busy dialog was shown, and the last hidden; -1 for none.
    double measuringMs() const { return m_measuringMs; }
    double measuredMs() const { return m_measuredMs; }
    // When the first box was shown; -1 for none.
    double boxMs() const { return m_boxMs; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        bool const shown = event->type() == QEvent::Show;
        if (!shown && event->type() != QEvent::Hide) {
            return false;
        }
        double const now = m_clock.isValid() ? Milliseconds(m_clock) : 0;
        if (auto const* const bar = qobject_cast<QProgressBar const*>(watched);
            bar && bar->objectName() == QLatin1String("searchProgress")) {
            // Busy (no range) while the edit is made, after the search.
            if (!shown && m_searchedMs < 0 && bar->maximum() > 0) {
                m_searchedMs = now;
            }
        } else if (watched->objectName() == QLatin1String("measuringDialog")) {
            if (!shown) {
                m_measuredMs = now;
            } else if (++m_measurements == 1) {
                m_measuringMs = now;
            }
        } else if (shown && m_boxMs < 0 && qobject_cast<QMessageBox*>(watched)) {
            m_boxMs = now;
        }
        return false;
    }

private:
    QElapsedTimer const& m_clock;
    double m_searchedMs = -1;
    int m_measurements = 0;
    double m_measuringMs = -1;
    double m_measuredMs = -1;
    double m_boxMs = -1;
};

// The keys typed, each from its press to its paint.
struct Keys
{
    int typed = 0;
    double longest = 0;
    double total = 0;
    double processor = 0;

    void count(benchmark::State& state) const
    {
        state.counters["key_ms"] = total / qMax(1, typed);
        state.counters["key_max_ms"] = longest;
        state.counters["key_cpu_ms"] = processor / qMax(1, typed);
    }
};

// Sends a key to `widget` as the window system delivers it: pressed, then
// let go.
void SendKey(QWidget& widget,
             int key,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             QString const& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(&widget, &press);
    QCoreApplication::sendEvent(&widget, &release);
}

// Types `text` into `edit` at its cursor, a key at a time, each waited for
// until the viewport, whose paints `paints` counts, is painted.
Keys TypeKeys(QTextEdit& edit, Paints const& paints, QString const& text)
{
    Keys keys;
    for (QChar const key : text) {
        QElapsedTimer timer;
        timer.start();
        double const start = ProcessProcessorMs();
        int const before = paints.count();
        SendKey(edit, Qt::Key_unknown, Qt::NoModifier, QString(key));
        // Until the key's change is painted.
        while (paints.count() == before && timer.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        }
        double const ms = Milliseconds(timer);
        keys.processor += ProcessProcessorMs() - start;
        keys.longest = qMax(keys.longest, ms);
        keys.total += ms;
        ++keys.typed;
    }
    return keys;
}

// Puts the cursor of `edit` at `position`, in view, and lets the editor
// paint it there.
void PlaceCursor(QTextEdit& edit, int position)
{
    QTextCursor cursor(edit.document());
    cursor.setPosition(qBound(0, position, edit.document()->characterCount() - 1));
    edit.setTextCursor(cursor);
    edit.ensureCursorVisible();
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

void EditWorst(benchmark::State& state, EditedShape const& shape)
{
    if (!ProbeFound()) {
        state.SkipWithError("no layout probe beside the benchmark");
        return;
    }
    int size = LargestEditable(shape);
    // Near the limit the verdict depends on the machine's load: a size let
    // through in the search may not be when opened again, and the next
    // size down is tried, a few times.
    std::unique_ptr<DocumentEditorView> window;
    DocumentEditor* editor = nullptr;
    for (int tries = 0; size > 0 && tries < 4; ++tries, size = size * 7 / 8) {
        bodygate::BodyGate::Instance().forget();
        window = std::make_unique<DocumentEditorView>(DocumentOf(shape.make(size)), nullptr);
        window->show();
        window->activateWindow();
        editor = window->findChild<DocumentEditor*>();
        if (EditableOnceMeasured(*editor)) {
            break;
        }
        editor = nullptr;
    }
    if (!editor) {
        state.SkipWithError("never editable formatted");
        return;
    }
    QString const body = shape.make(size);
    editor->setFocus();
    QTextCursor cursor(editor->document());
    cursor.setPosition(shape.costliestPlace(*editor->document()));
    editor->setTextCursor(cursor);
    editor->ensureCursorVisible();
    Settle(1000);

    Paints const paints(editor->viewport());
    Keys keys;
    for (auto _ : state) {
        keys = TypeKeys(*editor, paints, Typed);
        state.SetIterationTime(keys.longest / 1000);
    }
    Settle(1000);
    int const paintsBefore = paints.count();
    double const start = ProcessProcessorMs();
    QElapsedTimer idle;
    idle.start();
    // The event loop as the program runs it, waiting for events.
    QEventLoop loop;
    QTimer::singleShot(IdleMs, &loop, &QEventLoop::quit);
    loop.exec();
    double const idleShare = (ProcessProcessorMs() - start) / Milliseconds(idle) * 100;

    state.counters["size"] = size;
    state.counters["bytes"] = body.toUtf8().size();
    keys.count(state);
    state.counters["idle_cpu_percent"] = idleShare;
    state.counters["idle_paints"] = paints.count() - paintsBefore;
    state.counters["typed"] = editor->toPlainText().contains(Typed) ? 1 : 0;
    editor->document()->setModified(false);
}

void OpenHiding(benchmark::State& state, HidingBody const& hiding)
{
    if (!ProbeFound()) {
        state.SkipWithError("no layout probe beside the benchmark");
        return;
    }
    bodygate::BodyGate::Instance().forget();
    DocumentEditorView window(DocumentOf(hiding.body), nullptr);
    window.show();
    window.activateWindow();
    auto* const editor = window.findChild<DocumentEditor*>();
    bool const editable = EditableOnceMeasured(*editor);
    // Opened as its text: the keys it would have cost formatted, in a text
    // edit of the editor's size laid out to its end.
    QTextEdit plain;
    QTextEdit* typedIn = editor;
    if (!editable) {
        plain.resize(editor->size());
        plain.setHtml(hiding.body);
        plain.show();
        plain.document()->documentLayout()->blockBoundingRect(plain.document()->lastBlock());
        typedIn = &plain;
    }
    typedIn->setFocus();
    PlaceCursor(*typedIn, hiding.costliestPlace(*typedIn->document()));
    Settle(1000);
    Paints const paints(typedIn->viewport());
    Keys keys;
    for (auto _ : state) {
        keys = TypeKeys(*typedIn, paints, Typed);
        state.SetIterationTime(keys.longest / 1000);
    }
    keys.count(state);
    state.counters["editable"] = editable ? 1 : 0;
    state.counters["bytes"] = hiding.body.toUtf8().size();
    editor->document()->setModified(false);
}

// A number from `low` to `high`, as likely in each decade.
int Spread(std::mt19937& random, int low, int high)
{
    std::uniform_real_distribution<double> exponent(std::log(double(low)), std::log(double(high)));
    return int(std::exp(exponent(random)));
}

// A piece of a body, and what it is.
struct Piece
{
    QString html;
    QString what;
};

QString WordsOfScripts(int characters)
{
    QString const words = QString::fromUtf8("lorem \u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627 "
                                            "\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35 \u4F60\u597D ");
    return Filled(QString(), words, QString(), characters);
}

Piece RandomPiece(std::mt19937& random)
{
    // A style of letters: plain, tiny, huge, squeezed, or lines on top of
    // each other.
    static QStringList const styles{QString(),
                                    QStringLiteral("font-size:1px"),
                                    QStringLiteral("font-size:2px"),
                                    QStringLiteral("font-size:48px"),
                                    QStringLiteral("letter-spacing:-3px"),
                                    QStringLiteral("line-height:1px"),
                                    QStringLiteral("margin-top:1500px")};
    QString const style = styles.at(int(random() % unsigned(styles.size())));
    QString const open = style.isEmpty() ? QStringLiteral("<p>") : "<p style=\"" + style + "\">";
    switch (random() % 11) {
    case 0: {
        int const characters = Spread(random, 50, 200000);
        return {open + WordsOf(characters) + "</p>", QStringLiteral("words %1 {%2}").arg(characters).arg(style)};
    }
    case 1: {
        int const letters = Spread(random, 50, 40000);
        return {open + TwoDirections(letters) + "</p>",
                QStringLiteral("two directions %1 {%2}").arg(letters).arg(style)};
    }
    case 2: {
        int const characters = Spread(random, 50, 100000);
        return {open + WordsOfScripts(characters) + "</p>",
                QStringLiteral("scripts %1 {%2}").arg(characters).arg(style)};
    }
    case 3: {
        int const letters = Spread(random, 50, 30000);
        return {open + QString(letters, QChar('W')) + "</p>", QStringLiteral("run %1 {%2}").arg(letters).arg(style)};
    }
    case 4: {
        int const count = Spread(random, 5, 300);
        return {(open + WordsOf(Spread(random, 20, 200)) + "</p>").repeated(count),
                QStringLiteral("short paragraphs %1 {%2}").arg(count).arg(style)};
    }
    case 5: {
        int const count = Spread(random, 1, 12);
        return {QStringLiteral("<table border=\"1\"><tr><td>x</td></tr></table>").repeated(count),
                QStringLiteral("one-cell tables %1").arg(count)};
    }
    case 6: {
        int const rows = Spread(random, 1, 400);
        int const columns = Spread(random, 1, 10);
        return {"<table border=\"1\">"
                    + ("<tr>" + QStringLiteral("<td>dolor sit</td>").repeated(columns) + "</tr>").repeated(rows)
                    + "</table>",
                QStringLiteral("table %1 x %2").arg(rows).arg(columns)};
    }
    case 7: {
        int const depth = Spread(random, 1, 4);
        int const characters = Spread(random, 50, 50000);
        return {Nested(depth, WordsOf(characters)),
                QStringLiteral("nested %1 deep, words %2").arg(depth).arg(characters)};
    }
    case 8: {
        int const count = Spread(random, 5, 300);
        return {"<ul>" + ("<li>" + WordsOf(Spread(random, 10, 300)) + "</li>").repeated(count) + "</ul>",
                QStringLiteral("list %1").arg(count)};
    }
    case 9: {
        int const spans = Spread(random, 10, 5000);
        QString html = open;
        for (int span = 0; span < spans; ++span) {
            html += QStringLiteral("<span style=\"color:#%1\">ab </span>").arg(span % 4096, 3, 16, QChar('0'));
        }
        return {html + "</p>", QStringLiteral("formats %1 {%2}").arg(spans).arg(style)};
    }
    default: {
        int const lines = Spread(random, 1, 2000);
        int const width = Spread(random, 10, 2000);
        return {"<pre>" + (QString(width, QChar('m')) + "\n").repeated(lines) + "</pre>",
                QStringLiteral("pre %1 lines of %2").arg(lines).arg(width)};
    }
    }
}

// A body of a few random pieces, the same for each `seed`, and what each
// piece is.
QString RandomBody(unsigned seed, QStringList& pieces)
{
    std::mt19937 random(seed);
    int const count = Spread(random, 1, 12);
    QString body;
    for (int piece = 0; piece < count; ++piece) {
        Piece const made = RandomPiece(random);
        body += made.html;
        pieces << made.what;
    }
    return body;
}

// Where a key goes in each paragraph and table of the document's root
// frame: the middle of a paragraph, the first cell of a table.
std::vector<int> ItemPlaces(QTextDocument const& document)
{
    std::vector<int> places;
    QTextFrame* const root = document.rootFrame();
    for (QTextFrame::iterator it = root->begin(); !it.atEnd(); ++it) {
        if (QTextFrame const* const frame = it.currentFrame()) {
            places.push_back(frame->firstCursorPosition().position());
        } else {
            places.push_back(it.currentBlock().position() + (it.currentBlock().length() - 1) / 2);
        }
    }
    return places;
}

void Search(benchmark::State& state)
{
    if (!ProbeFound()) {
        state.SkipWithError("no layout probe beside the benchmark");
        return;
    }
    int editable = 0;
    int missed = 0;
    double longest = 0;
    for (auto _ : state) {
        for (unsigned seed = 1; seed <= unsigned(state.range(0)); ++seed) {
            QStringList pieces;
            QString const body = RandomBody(seed, pieces);
            bodygate::BodyGate::Instance().forget();
            DocumentEditorView window(DocumentOf(body), nullptr);
            window.show();
            window.activateWindow();
            auto* const editor = window.findChild<DocumentEditor*>();
            if (!EditableOnceMeasured(*editor)) {
                continue;
            }
            ++editable;
            editor->setFocus();
            Paints const paints(editor->viewport());
            for (int const place : ItemPlaces(*editor->document())) {
                PlaceCursor(*editor, place);
                double const key = TypeKeys(*editor, paints, QStringLiteral("x")).longest;
                editor->undo();
                QCoreApplication::processEvents(QEventLoop::AllEvents);
                longest = qMax(longest, key);
                if (key > KeyTarget) {
                    ++missed;
                    std::fprintf(stderr, "Search: body %u, a key of %.0f ms at %d: %s\n", seed, key, place,
                                 qPrintable(pieces.join(QStringLiteral(" + "))));
                }
            }
            editor->document()->setModified(false);
        }
        state.SetIterationTime(longest / 1000);
    }
    state.counters["editable"] = editable;
    state.counters["key_max_ms"] = longest;
    state.counters["missed"] = missed;
}

// Grown by pastes: a body that opens editable, at the end of one paragraph
// of which the user pastes the same text again and again with the keyboard,
// each measuring dialog ending by itself and each box that tells of a paste
// refused closed; then keys typed in the middle of what the pastes made,
// each key's layout and paint waited for, as Edit/<shape>/worst types them.
// Counters: the pastes made and refused (refusals), the paragraph's length
// after (paragraph), and the keys' times, as above. The time reported is
// key_max_ms.
struct PastedText
{
    char const* name;
    QString text;
    int pastes;
};

std::vector<PastedText> const& PastedTexts()
{
    static QString const hebrew = QString::fromUtf8("\u05d1");
    static std::vector<PastedText> const texts{
        {"words", WordsOf(4000), 150},
        {"latin-hebrew", QString(QStringLiteral("a") + hebrew).repeated(1500), 10},
    };
    return texts;
}

void EditGrownByPastes(benchmark::State& state, PastedText const& pasted)
{
    if (!ProbeFound()) {
        state.SkipWithError("no layout probe beside the benchmark");
        return;
    }
    bodygate::BodyGate::Instance().forget();
    DocumentEditorView window(DocumentOf(QStringLiteral("<p>Pasted here: </p>")), nullptr);
    window.show();
    window.activateWindow();
    auto* const editor = window.findChild<DocumentEditor*>();
    if (!EditableOnceMeasured(*editor)) {
        state.SkipWithError("never editable formatted");
        return;
    }
    editor->setFocus();
    QGuiApplication::clipboard()->setText(pasted.text);
    RefusalBoxes refusals;
    int made = 0;
    for (int paste = 0; paste < pasted.pastes; ++paste) {
        editor->moveCursor(QTextCursor::End);
        int const before = editor->document()->characterCount();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::sendEvent(editor, &press);
        made += editor->document()->characterCount() > before ? 1 : 0;
    }
    refusals.stop();
    QTextCursor cursor(editor->document());
    cursor.setPosition(editor->document()->characterCount() / 2);
    editor->setTextCursor(cursor);
    editor->ensureCursorVisible();
    Settle(1000);

    Paints const paints(editor->viewport());
    Keys keys;
    for (auto _ : state) {
        keys = TypeKeys(*editor, paints, Typed);
        state.SetIterationTime(keys.longest / 1000);
    }
    keys.count(state);
    state.counters["made"] = made;
    state.counters["refusals"] = refusals.count();
    state.counters["paragraph"] = editor->document()->firstBlock().length() - 1;
    editor->document()->setModified(false);
}

void RegisterGrownByPastes()
{
    for (PastedText const& pasted : PastedTexts()) {
        RegisterOnce(std::string("Edit/grown by pastes/") + pasted.name,
                     [&pasted](benchmark::State& state) { EditGrownByPastes(state, pasted); });
    }
}

// At the bound of a paragraph: bodies that the document editor lays out
// at once and lets the user edit unmeasured, each of their paragraphs as
// long as bodygate::MaximumCheapParagraph, in the shapes whose keys cost
// most (letters alternating between the scripts written either way; in the
// largest font, each wider than half of a narrow line, so that a line holds
// one), as many paragraphs as a cheap body holds, in an editor narrowed by a
// dock at its side to `width` pixels of text; the cursor in the middle of
// the first paragraph, keys typed there as Edit/<shape>/worst types them.
// Edit/one long paragraph/<width>: the body of 3,568 letters alternating
// between Latin and Arabic in one paragraph that the editor laid out at
// once before, cheap to read but not to edit: measured now at the width.
// Edit/joined paragraphs/<shape>/<width>: two paragraphs at the bound, the
// second joined to the first by Backspace at its start (measured first,
// each box of a refusal closed), then keys typed in the first.
// Counters: whether the body opened at once (at_once), formatted and
// editable (editable), the width of its text and the width it is laid out
// at (text_width, laid_out_width; 0 for the editor's own), the join's
// time, its measurements and whether it was made (join_ms, measured,
// joined, refusals), the first paragraph's units after, and the keys'
// times as above. The time reported is key_max_ms.
namespace atthebound {

QString const Hebrew = QString::fromUtf8("\u05d1");
QString const Arabic = QString::fromUtf8("\u0628");
// A stored body says how it is encoded, or is read as Latin-1.
QString const Utf8 = QStringLiteral("<meta charset=\"utf-8\">");

struct Shape
{
    char const* name;
    // A paragraph of the units given, as markup.
    std::function<QString(int)> paragraph;
};

std::vector<Shape> const& Shapes()
{
    static std::vector<Shape> const shapes{
        {"72pt latin-hebrew",
         [](int units) {
             return "<p style=\"font-size:72pt\">" + (QStringLiteral("W") + Hebrew).repeated(units / 2) + "</p>";
         }},
        {"latin-arabic", [](int units) { return "<p>" + (QStringLiteral("a") + Arabic).repeated(units / 2) + "</p>"; }},
        {"words", [](int units) { return "<p>" + WordsOf(units).left(units) + "</p>"; }},
    };
    return shapes;
}

Shape const& ShapeNamed(char const* name)
{
    auto const& shapes = Shapes();
    return *std::find_if(shapes.begin(), shapes.end(),
                         [name](Shape const& shape) { return std::string(shape.name) == name; });
}

// As many paragraphs of the shape at the bound as a cheap body holds, at
// most `most`.
QString AtTheBound(Shape const& shape, int most)
{
    QString const paragraph = shape.paragraph(bodygate::MaximumCheapParagraph);
    return Utf8 + paragraph.repeated(qMin(most, (bodygate::MaximumCheapCharacters - Utf8.size()) / paragraph.size()));
}

// The document editor, shown, its text narrowed to about `width` pixels by
// a dock at its side, once its body is in its final form there.
class NarrowedEditor
{
public:
    NarrowedEditor(QString const& body, int width)
        : m_window(DocumentOf(body), nullptr)
        , m_dock(new QDockWidget(&m_window))
    {
        bodygate::BodyGate::Instance().forget();
        m_window.resize(1000, 700);
        m_dock->setWidget(new QWidget(m_dock));
        m_window.addDockWidget(Qt::LeftDockWidgetArea, m_dock);
        m_window.show();
        m_window.activateWindow();
        m_editor = m_window.findChild<DocumentEditor*>();
        auto const* const document = qobject_cast<TextDocument const*>(m_editor->document());
        m_atOnce = document->form() == TextDocument::BodyForm::Formatted;
        // A dock as wide as the rest leaves, a few times over: the
        // window's own layout has the last word.
        for (int tries = 0; tries < 4 && m_editor->viewport()->width() != width; ++tries) {
            int const dock = m_dock->width() + m_editor->viewport()->width() - width;
            m_window.resizeDocks({m_dock}, {qMax(1, dock)}, Qt::Horizontal);
            Settle(200);
        }
        // The body measured at the width it is shown at, and again at the
        // width it is narrowed to, a while after the last resize.
        m_editable = EditableOnceMeasured(*m_editor);
        Settle(1500);
        m_editable = EditableOnceMeasured(*m_editor);
    }

    ~NarrowedEditor() { m_editor->document()->setModified(false); }

    DocumentEditor& editor() const { return *m_editor; }
    bool atOnce() const { return m_atOnce; }
    bool editable() const { return m_editable; }
    int layoutWidth() const { return qobject_cast<TextDocument const*>(m_editor->document())->layoutWidth(); }

private:
    DocumentEditorView m_window;
    QDockWidget* const m_dock;
    DocumentEditor* m_editor = nullptr;
    bool m_atOnce = false;
    bool m_editable = false;
};

// Types the keys in the middle of the first paragraph, each key's layout
// and paint waited for, into the counters.
void TypeInTheFirstParagraph(benchmark::State& state, DocumentEditor& editor)
{
    editor.setFocus();
    QTextCursor cursor(editor.document());
    cursor.setPosition(editor.document()->firstBlock().length() / 2);
    editor.setTextCursor(cursor);
    editor.ensureCursorVisible();
    Settle(500);
    Paints const paints(editor.viewport());
    Keys keys;
    for (auto _ : state) {
        keys = TypeKeys(editor, paints, Typed);
        state.SetIterationTime(keys.longest / 1000);
    }
    keys.count(state);
}

void Report(benchmark::State& state, NarrowedEditor const& narrowed)
{
    state.counters["at_once"] = narrowed.atOnce() ? 1 : 0;
    state.counters["editable"] = narrowed.editable() ? 1 : 0;
    state.counters["text_width"] = narrowed.editor().viewport()->width();
    state.counters["laid_out_width"] = narrowed.layoutWidth();
    state.counters["paragraph"] = narrowed.editor().document()->firstBlock().length() - 1;
}

// Keys where they cost most, or, for a body not editable there, none.
void TypeIfEditable(benchmark::State& state, NarrowedEditor const& narrowed)
{
    if (narrowed.editable()) {
        TypeInTheFirstParagraph(state, narrowed.editor());
        return;
    }
    for (auto _ : state) {
        state.SetIterationTime(0);
    }
}

void EditAtTheBound(benchmark::State& state, Shape const& shape, int width)
{
    NarrowedEditor const narrowed(AtTheBound(shape, 8), width);
    TypeIfEditable(state, narrowed);
    Report(state, narrowed);
}

void EditOneLongParagraph(benchmark::State& state, int width)
{
    NarrowedEditor const narrowed(Utf8 + "<p>" + (QStringLiteral("a") + Arabic).repeated(3568 / 2) + "</p>", width);
    TypeIfEditable(state, narrowed);
    Report(state, narrowed);
}

void EditJoined(benchmark::State& state, Shape const& shape, int width)
{
    NarrowedEditor const narrowed(AtTheBound(shape, 2), width);
    DocumentEditor& editor = narrowed.editor();
    RefusalBoxes refusals;
    editor.setFocus();
    QTextCursor second(editor.document()->firstBlock().next());
    editor.setTextCursor(second);
    int const before = editor.document()->blockCount();
    QElapsedTimer join;
    EditSteps const steps(join);
    join.start();
    SendKey(editor, Qt::Key_Backspace);
    double const joinMs = Milliseconds(join);
    Settle(200);
    refusals.stop();
    TypeIfEditable(state, narrowed);
    Report(state, narrowed);
    state.counters["join_ms"] = joinMs;
    state.counters["joined"] = editor.document()->blockCount() < before ? 1 : 0;
    state.counters["measured"] = steps.measurements();
    state.counters["refusals"] = refusals.count();
}

void Register()
{
    int const widths[] = {624, 228, 128, 55};
    for (char const* const name : {"72pt latin-hebrew", "latin-arabic"}) {
        for (int const width : widths) {
            RegisterOnce(std::string("Edit/at the bound/") + name + "/" + std::to_string(width),
                         [name, width](benchmark::State& state) { EditAtTheBound(state, ShapeNamed(name), width); });
        }
    }
    for (int const width : widths) {
        RegisterOnce("Edit/one long paragraph/latin-arabic/" + std::to_string(width),
                     [width](benchmark::State& state) { EditOneLongParagraph(state, width); });
    }
    for (char const* const name : {"72pt latin-hebrew", "words"}) {
        for (int const width : {624, 128}) {
            RegisterOnce(std::string("Edit/joined paragraphs/") + name + "/" + std::to_string(width),
                         [name, width](benchmark::State& state) { EditJoined(state, ShapeNamed(name), width); });
        }
    }
}

} // namespace atthebound

// Edits measured first, in the document editor window at 800 × 600, for a
// document the user may update (so the window offers Show Formatting, and
// every body it lays out is measured for editing too), its body given by
// setHtml through the gate and the probe, the gate's verdicts forgotten
// first; each edit once the body is shown formatted, editable and laid
// out to its end (opened again where it is not, three times at most:
// openings).
// Ordinary/delete across paragraphs/<size>: an ordinary document of 20,000
// words or of about 1 MB (Writer), Delete over a selection from the middle
// of a paragraph near the middle of the document into the middle of the
// next, where the paragraph that makes is longer than
// bodygate::MaximumCheapParagraph, so that it is measured first.
// Ordinary/replace all shorter/<size>/<word>: Replace All through the
// Replace dialog of a word found in most paragraphs ("that") or in about
// one in ten ("government") with a shorter one.
// Hostile/replace all spaces/10x<characters>: Replace All of every space
// with nothing in ten paragraphs of 150,000 characters of words of 39
// letters, which makes each an unbroken run; and in ten of 50,000, since
// the gate finds that a key in a paragraph of 150,000 such characters
// costs about as much as an edit may, and mostly shows that body as its
// text.
// Hostile/list <edit>/<items>: a numbered list of 140 items of 5,000
// characters of Hebrew words (about 703,000 characters), right to left:
// Enter at the end of its middle item, Backspace at that item's start (which
// takes it out of the list), and the Undo of such an Enter; Qt lays out the
// whole list again at each, whose items are the list's.
// Ordinary/list <edit>/<items>: the same edits in an ordinary numbered list
// of 2,500, 10,000 or 50,000 items of 30 to 60 characters (a to-do list, a
// list of parts), which Qt lays out again whole at each.
// Hostile/replace all into a list/<spaces>: Replace All of every space with
// a line break pasted into "Replace with", a paragraph end, in a numbered
// list of a hundred items holding 8,000 or 16,000 spaces: each paragraph it
// makes is an item of the list, and Qt takes each into the list over all
// the list's items (exact: the text as it was where refused, every space a
// paragraph end where made).
// Hostile/join of a tall line/<way>: a paragraph of one line 10,000 pixels
// tall, then one of 100,000 characters of words: the end of the first and
// the first letter of the second, selected with the keys, taken out by
// Delete, by the Cut action, by a letter typed over them, or, selected
// backwards, by Enter, each of which gives the long paragraph the tall
// line's height. An edit that holds the window for a minute ends the run
// (HangWatch): these come last.
// Each is timed from the key or the click: to the edit decided (decided_ms:
// made, or refused by the box shown, which is answered at once), and, where
// it was made, to its result painted (shown_ms); the time reported is
// shown_ms where it was made, decided_ms otherwise. Other counters: the
// longest the window's event loop waited meanwhile (longest_stall_ms),
// and of that once the edit was made (stall_after_made_ms);
// when a Replace All's search ended (searched_ms, where it took turns of
// the event loop); the busy dialogs of the measurements shown (measured),
// when the first was shown (to_measuring_ms: what the edit costs before
// the probe is asked) and how long until the last was hidden
// (measuring_ms); made, refused, and whether the text is exactly as it was
// (unchanged); a key typed after the edit, from its press to its paint
// (key_after_ms); the matches a Replace All found and replaced, and the
// share of paragraphs that hold the word; the units of the paragraph a
// Delete made; the body's bytes, and the width the body is laid out at
// beside the editor's.
namespace measured {

// The longest anything is waited for: a body in its final form, an edit
// decided, a paint. Waited longer, the benchmark is skipped, saying what
// it waited for.
qint64 const WaitLimitMs = 60000;

// Runs the event loop until `done`, the wait limit at most; whether it was
// done.
bool RunUntil(std::function<bool()> const& done)
{
    // Turns the loop now and then, so that `done` is looked at.
    QTimer wake;
    wake.start(10);
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > WaitLimitMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Common English words, the commonest first, drawn as often as Zipf's law
// has words drawn: "that", eighth, is in most paragraphs of 40 to 160
// words, "government", 171st, in about one in ten.
QStringList const& Vocabulary()
{
    static QStringList const words =
        QStringLiteral(
            "the of and to a in is that for it as was with be by on not he this are or his from at which but have an "
            "they you were her she there been one all we their has would when if so no will more can out up who said "
            "do about some into what them only time than other new also its people two may after could these first "
            "like over such years then most any how where did our made between many even back well must through much "
            "before those because should each under still being very life while both world same last us here own "
            "work long day state great way without school another since used part against come again house every "
            "place old might system water during early never later small off high family number best right down "
            "public often need around city group few three point different possible large country program year local "
            "members law today money night market court week question power government health business children "
            "report service social field young policy order month change interest information education history "
            "word father mother table church paper story fact control study news matter office book college science "
            "nature minister student issue president center friend season period economy action")
            .split(QLatin1Char(' '));
    return words;
}

// Writes ordinary text: words drawn from the vocabulary, each as often as
// its rank has it, in sentences of 6 to 24 words, the same at every run.
class Writer
{
public:
    Writer()
        : m_random(20240611)
    {
        double sum = 0;
        for (int rank = 1; rank <= Vocabulary().size(); ++rank) {
            sum += 1.0 / rank;
            m_cumulative.push_back(sum);
        }
    }

    // A paragraph of `words` words, in sentences.
    QString paragraph(int words)
    {
        QString text;
        int left = 0;
        for (int word = 0; word < words; ++word) {
            double const drawn = m_random.generateDouble() * m_cumulative.back();
            auto const at = std::upper_bound(m_cumulative.begin(), m_cumulative.end(), drawn);
            QString next = Vocabulary().at(qMin(int(at - m_cumulative.begin()), Vocabulary().size() - 1));
            if (left == 0) {
                next[0] = next.at(0).toUpper();
                left = m_random.bounded(6, 25);
            }
            --left;
            text += next;
            if (word + 1 == words) {
                text += QLatin1Char('.');
            } else {
                text += left == 0 ? QStringLiteral(". ") : QStringLiteral(" ");
            }
        }
        return text;
    }

    // Paragraphs of 40 to 160 words, until `words` words (the last one
    // shorter) or `characters` characters of text.
    QStringList paragraphs(int words, int characters)
    {
        QStringList paragraphs;
        int written = 0;
        int length = 0;
        while (written < words && length < characters) {
            int const count = qMin(int(m_random.bounded(40, 161)), words - written);
            paragraphs << paragraph(count);
            written += count;
            length += paragraphs.last().size() + 1;
        }
        return paragraphs;
    }

private:
    QRandomGenerator m_random;
    std::vector<double> m_cumulative;
};

// An ordinary document, by its size.
struct Ordinary
{
    char const* name;
    int words;
    int characters;
};

std::vector<Ordinary> const& OrdinarySizes()
{
    static std::vector<Ordinary> const sizes{
        {"20000", 20000, std::numeric_limits<int>::max()},
        {"1MB", std::numeric_limits<int>::max(), 1000 * 1000},
    };
    return sizes;
}

QString Markup(QStringList const& paragraphs)
{
    return "<p>" + paragraphs.join(QStringLiteral("</p>\n<p>")) + "</p>";
}

QString OrdinaryBody(Ordinary const& size)
{
    return Markup(Writer().paragraphs(size.words, size.characters));
}

// The document editor window over `body`, opened as the user opens a
// document they may update, at 800 × 600, once the body is in its final
// form there and laid out to its end, and is still a second later: the
// window's first sizes may have it measured again at the width it ends up
// at.
class OpenedEditor
{
public:
    explicit OpenedEditor(QString const& body)
    {
        bodygate::BodyGate::Instance().forget();
        m_window = std::make_unique<DocumentEditorView>(DocumentOf(body), nullptr);
        m_window->resize(800, 600);
        m_window->show();
        m_window->activateWindow();
        m_editor = m_window->findChild<DocumentEditor*>();
        m_editor->setFocus();
        auto const* const document = qobject_cast<TextDocument const*>(m_editor->document());
        auto const final = [document] {
            return document->form() != TextDocument::BodyForm::Pending
                && (document->form() != TextDocument::BodyForm::Formatted || LaidOutToEnd(*document));
        };
        m_final = RunUntil(final);
        Settle(1000);
        m_final = m_final && RunUntil(final);
    }

    ~OpenedEditor() { m_editor->document()->setModified(false); }

    OpenedEditor(OpenedEditor const&) = delete;
    OpenedEditor& operator=(OpenedEditor const&) = delete;

    DocumentEditor& editor() const { return *m_editor; }
    bool editable() const { return m_final && !m_editor->isShowingTextOnly() && !m_editor->isReadOnly(); }

    void report(benchmark::State& state) const
    {
        state.counters["laid_out_width"] = qobject_cast<TextDocument const*>(m_editor->document())->layoutWidth();
        state.counters["text_width"] = m_editor->viewport()->width();
    }

private:
    std::unique_ptr<DocumentEditorView> m_window;
    DocumentEditor* m_editor = nullptr;
    bool m_final = false;
};

// Opens `body` as OpenedEditor does, and again where it is not shown
// formatted and editable, three times at most: near the limits, the gate's
// verdict of what an edit costs depends on the machine's load. None, the
// row skipped and told why, where it never was or no probe is there to
// measure it. How many times it was opened is reported (`openings`).
std::unique_ptr<OpenedEditor const> OpenEditable(benchmark::State& state, QString const& body)
{
    if (!ProbeFound()) {
        state.SkipWithError("no layout probe beside the benchmark");
        return nullptr;
    }
    for (int openings = 1; openings <= 3; ++openings) {
        auto opened = std::make_unique<OpenedEditor const>(body);
        if (opened->editable()) {
            state.counters["openings"] = openings;
            return opened;
        }
    }
    state.SkipWithError("the body was not shown formatted and editable, opened three times");
    return nullptr;
}

// When a text edit's text first changed, and when its viewport was first
// painted after the last change (its result shown), on `clock`; -1 before.
class ResultPaint : public QObject
{
public:
    ResultPaint(QTextEdit& edit, QElapsedTimer const& clock)
        : m_clock(clock)
    {
        edit.viewport()->installEventFilter(this);
        connect(edit.document(), &QTextDocument::contentsChange, this, [this] {
            if (m_changedMs < 0) {
                m_changedMs = Milliseconds(m_clock);
            }
            m_shownMs = -1;
        });
    }

    double changedMs() const { return m_changedMs; }
    double shownMs() const { return m_shownMs; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_changedMs >= 0 && m_shownMs < 0) {
            m_shownMs = Milliseconds(m_clock);
        }
        return false;
    }

private:
    QElapsedTimer const& m_clock;
    double m_changedMs = -1;
    double m_shownMs = -1;
};

// What an edit came to, from the key or the click that asked for it.
struct TimedEdit
{
    bool made = false;
    bool refused = false;
    // Neither made nor refused within the wait limit.
    bool late = false;
    double decidedMs = -1;
    double shownMs = -1;
    double longestStallMs = 0;
    // Of those that ended once the edit was made: the window's own work on
    // its result.
    double stallAfterMadeMs = 0;
    double searchedMs = -1;
    int measurements = 0;
    double toMeasuringMs = -1;
    double measuringMs = -1;

    void note(ResultPaint const& result, LoopWatch const& stalls, EditSteps const& steps)
    {
        made = result.changedMs() >= 0;
        longestStallMs = stalls.longestMs();
        if (made) {
            stallAfterMadeMs = stalls.longestEndingAfterMs(qint64(result.changedMs() * 1e6));
        }
        refused = steps.boxMs() >= 0;
        decidedMs = made ? result.changedMs() : steps.boxMs();
        shownMs = result.shownMs();
        searchedMs = steps.searchedMs();
        measurements = steps.measurements();
        toMeasuringMs = steps.measuringMs();
        if (steps.measuringMs() >= 0 && steps.measuredMs() >= 0) {
            measuringMs = steps.measuredMs() - steps.measuringMs();
        }
    }

    void count(benchmark::State& state) const
    {
        state.SetIterationTime(qMax(0.0, made ? shownMs : decidedMs) / 1e3);
        state.counters["decided_ms"] = decidedMs;
        state.counters["shown_ms"] = shownMs;
        state.counters["longest_stall_ms"] = longestStallMs;
        if (made) {
            state.counters["stall_after_made_ms"] = stallAfterMadeMs;
        }
        if (searchedMs >= 0) {
            state.counters["searched_ms"] = searchedMs;
        }
        state.counters["measured"] = measurements;
        state.counters["to_measuring_ms"] = toMeasuringMs;
        state.counters["measuring_ms"] = measuringMs;
        state.counters["made"] = made ? 1 : 0;
        state.counters["refused"] = refused ? 1 : 0;
    }
};

// Makes an edit by `act` (a key sent, an action triggered), which returns
// once the edit is decided: made, or refused by a box, answered at once;
// one not decided within the wait limit is cancelled, as its user would.
// Then waits for its result to be painted. `what` names the edit where it
// hangs the window.
TimedEdit TimeEdit(DocumentEditor& editor, std::string const& what, std::function<void()> const& act)
{
    TimedEdit timed;
    QElapsedTimer clock;
    std::optional<HangWatch> hang(std::in_place, what);
    LoopWatch stalls(clock, [&hang] { hang->alive(); });
    EditSteps const steps(clock);
    ResultPaint const result(editor, clock);
    RefusalBoxes boxes;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [&timed] {
        timed.late = true;
        if (QWidget* const modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
    clock.start();
    stalls.start();
    limit.start(int(WaitLimitMs));
    act();
    limit.stop();
    boxes.stop();
    if (result.changedMs() >= 0 && !RunUntil([&result] { return result.shownMs() >= 0; })) {
        timed.late = true;
    }
    stalls.stop();
    hang.reset();
    timed.note(result, stalls, steps);
    return timed;
}

// Replace All of `find` with `replacement` through the Replace dialog, from
// the click to the result painted or the box that refuses it, which is
// answered at once; then the dialog is closed. One not decided within the
// wait limit is cancelled by closing the dialog.
TimedEdit TimeReplaceAll(DocumentEditor& editor,
                         QString const& find,
                         QString const& replacement,
                         std::string const& what)
{
    TimedEdit timed;
    QElapsedTimer clock;
    std::optional<HangWatch> hang;
    LoopWatch stalls(clock, [&hang] { hang->alive(); });
    EditSteps const steps(clock);
    ResultPaint const result(editor, clock);
    RefusalBoxes boxes;
    QPointer<QWidget> dialog;
    WhileModal([&editor] { QMetaObject::invokeMethod(&editor, "replaceText"); },
               [&](QWidget* window) {
                   if (!dialog && qobject_cast<ReplaceDialog*>(window)) {
                       dialog = window;
                       FillReplaceDialog(window, find, replacement);
                       hang.emplace(what);
                       clock.start();
                       stalls.start();
                       ClickButton(window, ReplaceDialog::tr("ReplaceAll"));
                       return true;
                   }
                   // A box over the dialog is answered; the dialog is closed
                   // once the edit is decided and, where made, shown.
                   if (window != dialog) {
                       return true;
                   }
                   bool const decided = result.shownMs() >= 0 || steps.boxMs() >= 0;
                   timed.late = !decided && clock.elapsed() > WaitLimitMs;
                   if (!decided && !timed.late) {
                       return true;
                   }
                   stalls.stop();
                   hang.reset();
                   window->close();
                   return false;
               });
    boxes.stop();
    timed.note(result, stalls, steps);
    return timed;
}

// Types a letter at `position`, in view, to its paint; in milliseconds.
double KeyAfter(DocumentEditor& editor, int position)
{
    PlaceCursor(editor, position);
    Settle(500);
    Paints const paints(editor.viewport());
    return TypeKeys(editor, paints, QStringLiteral("x")).longest;
}

void DeleteAcrossParagraphs(benchmark::State& state, std::string const& name, Ordinary const& size)
{
    QString const body = OrdinaryBody(size);
    std::unique_ptr<OpenedEditor const> const opened = OpenEditable(state, body);
    if (!opened) {
        return;
    }
    DocumentEditor& editor = opened->editor();
    // The first paragraph from the middle on whose first half and the next
    // one's second half make a paragraph past the bound.
    QTextBlock first = editor.document()->findBlockByNumber(editor.document()->blockCount() / 2);
    int start = 0;
    int end = 0;
    int joined = 0;
    for (; first.next().isValid(); first = first.next()) {
        QTextBlock const next = first.next();
        start = first.position() + (first.length() - 1) / 2;
        end = next.position() + (next.length() - 1) / 2;
        joined = (start - first.position()) + (next.position() + next.length() - 1 - end);
        if (joined > bodygate::MaximumCheapParagraph) {
            break;
        }
    }
    if (joined <= bodygate::MaximumCheapParagraph) {
        state.SkipWithError("no two paragraphs that join past the bound");
        return;
    }
    QString const expected = editor.toPlainText().remove(start, end - start);
    QTextCursor selection(editor.document());
    selection.setPosition(start);
    selection.setPosition(end, QTextCursor::KeepAnchor);
    editor.setTextCursor(selection);
    editor.ensureCursorVisible();
    Settle(1000);
    TimedEdit timed;
    for (auto _ : state) {
        timed = TimeEdit(editor, name, [&editor] { SendKey(editor, Qt::Key_Delete); });
        timed.count(state);
    }
    if (timed.late) {
        state.SkipWithError("the Delete was neither made nor refused within a minute");
        return;
    }
    if (timed.made && editor.toPlainText() != expected) {
        state.SkipWithError("the Delete did not take out the selection");
        return;
    }
    state.counters["key_after_ms"] = KeyAfter(editor, start);
    state.counters["paragraph"] = joined;
    state.counters["bytes"] = body.toUtf8().size();
    opened->report(state);
}

// A word replaced with a shorter one.
struct Shortened
{
    char const* word;
    char const* shorter;
};

std::vector<Shortened> const& ShortenedWords()
{
    static std::vector<Shortened> const words{{"that", "it"}, {"government", "state"}};
    return words;
}

void ReplaceAllShorter(benchmark::State& state,
                       std::string const& name,
                       Ordinary const& size,
                       Shortened const& shortened)
{
    QString const body = OrdinaryBody(size);
    std::unique_ptr<OpenedEditor const> const opened = OpenEditable(state, body);
    if (!opened) {
        return;
    }
    DocumentEditor& editor = opened->editor();
    QString const word = QString::fromLatin1(shortened.word);
    QString const before = editor.toPlainText();
    QStringList const paragraphs = before.split(QLatin1Char('\n'));
    int const holding = int(std::count_if(paragraphs.cbegin(), paragraphs.cend(), [&word](QString const& paragraph) {
        return paragraph.contains(word, Qt::CaseInsensitive);
    }));
    int const matches = before.count(word, Qt::CaseInsensitive);
    QString const expected = QString(before).replace(word, QString::fromLatin1(shortened.shorter), Qt::CaseInsensitive);
    TimedEdit timed;
    for (auto _ : state) {
        timed = TimeReplaceAll(editor, word, QString::fromLatin1(shortened.shorter), name);
        timed.count(state);
    }
    if (timed.late) {
        state.SkipWithError("Replace All was neither made nor refused within a minute");
        return;
    }
    QString const after = editor.toPlainText();
    if (timed.made && after != expected) {
        state.SkipWithError("Replace All did not make the replacement");
        return;
    }
    state.counters["unchanged"] = after == before ? 1 : 0;
    state.counters["matches"] = matches;
    state.counters["replaced"] = timed.made ? matches : 0;
    state.counters["word_share"] = double(holding) / qMax(1, paragraphs.size());
    // Where Replace All left the cursor: after the last match, in view.
    state.counters["key_after_ms"] = KeyAfter(editor, editor.textCursor().position());
    state.counters["bytes"] = body.toUtf8().size();
    opened->report(state);
}

// A way of taking out the end of the tall line's paragraph and the long
// paragraph's first letter.
struct JoinWay
{
    char const* name;
    // Selected from after the letter to the end of the tall line.
    bool backwards;
    std::function<void(DocumentEditor&)> act;
};

std::vector<JoinWay> const& JoinWays()
{
    static std::vector<JoinWay> const ways{
        {"Delete", false, [](DocumentEditor& editor) { SendKey(editor, Qt::Key_Delete); }},
        {"Cut", false, [](DocumentEditor& editor) { QMetaObject::invokeMethod(&editor, "cutToClipboard"); }},
        {"letter typed over", false,
         [](DocumentEditor& editor) { SendKey(editor, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y")); }},
        {"Enter backwards", true,
         [](DocumentEditor& editor) { SendKey(editor, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); }},
    };
    return ways;
}

QString TallLineBody()
{
    Writer writer;
    QString words;
    while (words.size() < 100000) {
        words += writer.paragraph(100) + QLatin1Char(' ');
    }
    return "<p>Hello</p><p style=\"-qt-line-height-type:fixed; line-height:10000px\">x</p><p>" + words.left(100000)
        + "</p><p>tail</p>";
}

// The longest paragraph of the document, its end.
int EndOfLongest(QTextDocument const& document)
{
    QTextBlock longest = document.firstBlock();
    for (QTextBlock block = longest; block.isValid(); block = block.next()) {
        if (block.length() > longest.length()) {
            longest = block;
        }
    }
    return longest.position() + longest.length() - 1;
}

void JoinOfATallLine(benchmark::State& state, std::string const& name, JoinWay const& way)
{
    QString const body = TallLineBody();
    std::unique_ptr<OpenedEditor const> const opened = OpenEditable(state, body);
    if (!opened) {
        return;
    }
    DocumentEditor& editor = opened->editor();
    if (!editor.isCopyPermitted()) {
        state.SkipWithError("the window's Copy action is not enabled");
        return;
    }
    // Ctrl+Home, Down, End, then Shift+Right twice, or, backwards, Right
    // twice and Shift+Left twice.
    SendKey(editor, Qt::Key_Home, Qt::ControlModifier);
    SendKey(editor, Qt::Key_Down);
    SendKey(editor, Qt::Key_End);
    for (int step = 0; step < 2; ++step) {
        SendKey(editor, Qt::Key_Right, way.backwards ? Qt::NoModifier : Qt::ShiftModifier);
    }
    for (int step = 0; way.backwards && step < 2; ++step) {
        SendKey(editor, Qt::Key_Left, Qt::ShiftModifier);
    }
    QTextCursor const selection = editor.textCursor();
    QTextBlock const tall = editor.document()->findBlockByNumber(1);
    if (selection.selectionStart() != tall.position() + tall.length() - 1
        || selection.selectionEnd() != tall.next().position() + 1
        || (selection.position() < selection.anchor()) != way.backwards) {
        state.SkipWithError("the keys did not select the end of the tall line and the next letter");
        return;
    }
    Settle(500);
    QString const before = editor.document()->toHtml();
    TimedEdit timed;
    for (auto _ : state) {
        timed = TimeEdit(editor, name, [&editor, &way] { way.act(editor); });
        timed.count(state);
    }
    if (timed.late) {
        state.SkipWithError("the edit was neither made nor refused within a minute");
        return;
    }
    state.counters["unchanged"] = editor.document()->toHtml() == before ? 1 : 0;
    state.counters["key_after_ms"] = KeyAfter(editor, EndOfLongest(*editor.document()));
    state.counters["bytes"] = body.toUtf8().size();
    opened->report(state);
}

// Ten paragraphs of about `characters` characters of words of 39 letters.
QString SpacedBody(int characters)
{
    QString const word = QStringLiteral("abcdefghijklmnopqrstuvwxyzabcdefghijklm ");
    return Markup(QStringList() << word.repeated(characters / word.size()).trimmed()).repeated(10);
}

void ReplaceAllSpaces(benchmark::State& state, std::string const& name, int characters)
{
    QString const body = SpacedBody(characters);
    std::unique_ptr<OpenedEditor const> const opened = OpenEditable(state, body);
    if (!opened) {
        return;
    }
    DocumentEditor& editor = opened->editor();
    QString const before = editor.document()->toHtml();
    int const matches = editor.toPlainText().count(QLatin1Char(' '));
    TimedEdit timed;
    for (auto _ : state) {
        timed = TimeReplaceAll(editor, QStringLiteral(" "), QString(), name);
        timed.count(state);
    }
    if (timed.late) {
        state.SkipWithError("Replace All was neither made nor refused within a minute");
        return;
    }
    state.counters["unchanged"] = editor.document()->toHtml() == before ? 1 : 0;
    state.counters["matches"] = matches;
    state.counters["replaced"] = timed.made ? matches : 0;
    QTextBlock const middle = editor.document()->findBlockByNumber(editor.document()->blockCount() / 2);
    state.counters["key_after_ms"] = KeyAfter(editor, middle.position() + middle.length() / 2);
    state.counters["bytes"] = body.toUtf8().size();
    opened->report(state);
}

// A numbered list of `items` items of 5,000 characters of Hebrew words
// each, which their letters lay out right to left.
QString RightToLeftListBody(int items)
{
    QString const words = QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd \u05e1\u05e4\u05e8 "
                                            "\u05d1\u05d9\u05ea \u05de\u05d9\u05dd ");
    QString const item = "<li>" + words.repeated(5000 / words.size() + 1).left(5000).trimmed() + "</li>";
    return "<ol>" + item.repeated(items) + "</ol>";
}

// An edit of the list's middle item, where the cursor is put first
// (`atEnd`, or its start), made after an Enter there (untimed) where
// `afterEnter`.
struct ListEdit
{
    char const* name;
    bool atEnd;
    bool afterEnter;
    std::function<void(DocumentEditor&)> act;
};

void PressEnter(DocumentEditor& editor)
{
    SendKey(editor, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
}

std::vector<ListEdit> const& ListEdits()
{
    static std::vector<ListEdit> const edits{
        {"enter", true, false, PressEnter},
        // Which takes the item out of its list.
        {"backspace", false, false,
         [](DocumentEditor& editor) { SendKey(editor, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b")); }},
        {"undo of enter", true, true, [](DocumentEditor& editor) { QMetaObject::invokeMethod(&editor, "undoEdit"); }},
    };
    return edits;
}

// A numbered list of `items` items of 30 to 60 characters each, as a
// to-do list or a list of parts holds.
QString ShortItemsListBody(int items)
{
    static QStringList const things{QStringLiteral("bolts"), QStringLiteral("the quarterly report"),
                                    QStringLiteral("washers for the pump"), QStringLiteral("the supplier's invoice"),
                                    QStringLiteral("cable ties")};
    QString list;
    for (int item = 0; item < items; ++item) {
        list += QStringLiteral("<li>Item %1: check %2 and order more</li>").arg(item).arg(things[item % things.size()]);
    }
    return "<ol>" + list + "</ol>";
}

void EditInAList(benchmark::State& state, std::string const& name, ListEdit const& edit, QString const& body, int items)
{
    std::unique_ptr<OpenedEditor const> const opened = OpenEditable(state, body);
    if (!opened) {
        return;
    }
    DocumentEditor& editor = opened->editor();
    QTextDocument& document = *editor.document();
    QTextBlock const middle = document.findBlockByNumber(document.blockCount() / 2);
    if (!middle.textList()) {
        state.SkipWithError("the middle paragraph is not an item of the list");
        return;
    }
    PlaceCursor(editor, edit.atEnd ? middle.position() + middle.length() - 1 : middle.position());
    if (edit.afterEnter) {
        QString const before = document.toHtml();
        RefusalBoxes boxes;
        PressEnter(editor);
        boxes.stop();
        Settle(1000);
        if (document.toHtml() == before) {
            state.SkipWithError("the Enter to undo was not made");
            return;
        }
    }
    QString const edited = document.toHtml();
    TimedEdit timed;
    for (auto _ : state) {
        timed = TimeEdit(editor, name, [&editor, &edit] { edit.act(editor); });
        timed.count(state);
    }
    if (timed.late) {
        state.SkipWithError("the edit was neither made nor refused within a minute");
        return;
    }
    state.counters["unchanged"] = document.toHtml() == edited ? 1 : 0;
    state.counters["key_after_ms"] = KeyAfter(editor, editor.textCursor().position());
    state.counters["items"] = items;
    state.counters["bytes"] = body.toUtf8().size();
    opened->report(state);
}

// A numbered list of a hundred items, holding `spaces` spaces between
// words of five letters all together.
QString SpacedListBody(int spaces)
{
    QString const item = "<li>" + QStringLiteral("abcde ").repeated(spaces / 100).trimmed() + " abcde</li>";
    return "<ol>" + item.repeated(100) + "</ol>";
}

void ReplaceAllIntoAList(benchmark::State& state, std::string const& name, int spaces)
{
    QString const body = SpacedListBody(spaces);
    std::unique_ptr<OpenedEditor const> const opened = OpenEditable(state, body);
    if (!opened) {
        return;
    }
    DocumentEditor& editor = opened->editor();
    QString const before = editor.document()->toHtml();
    QString const text = editor.toPlainText();
    int const matches = text.count(QLatin1Char(' '));
    // A line break pasted into "Replace with": a paragraph end, and each
    // paragraph an item of the list.
    QString const expected = QString(text).replace(QLatin1Char(' '), QLatin1Char('\n'));
    TimedEdit timed;
    for (auto _ : state) {
        timed = TimeReplaceAll(editor, QStringLiteral(" "), QStringLiteral("\n"), name);
        timed.count(state);
    }
    if (timed.late) {
        state.SkipWithError("Replace All was neither made nor refused within a minute");
        return;
    }
    state.counters["unchanged"] = editor.document()->toHtml() == before ? 1 : 0;
    state.counters["exact"] =
        (timed.made ? editor.toPlainText() == expected : editor.document()->toHtml() == before) ? 1 : 0;
    state.counters["matches"] = matches;
    state.counters["replaced"] = timed.made ? matches : 0;
    state.counters["key_after_ms"] = KeyAfter(editor, editor.textCursor().position());
    state.counters["bytes"] = body.toUtf8().size();
    opened->report(state);
}

void Register()
{
    // Each benchmark is given its name, which a hang of the window is told by.
    auto const add = [](std::string const& name, std::function<void(benchmark::State&, std::string const&)> run) {
        RegisterOnce(name, [name, run](benchmark::State& state) { run(state, name); });
    };
    for (Ordinary const& size : OrdinarySizes()) {
        add(std::string("Ordinary/delete across paragraphs/") + size.name,
            [&size](benchmark::State& state, std::string const& name) { DeleteAcrossParagraphs(state, name, size); });
    }
    for (Ordinary const& size : OrdinarySizes()) {
        for (Shortened const& shortened : ShortenedWords()) {
            add(std::string("Ordinary/replace all shorter/") + size.name + "/" + shortened.word,
                [&size, &shortened](benchmark::State& state, std::string const& name) {
                    ReplaceAllShorter(state, name, size, shortened);
                });
        }
    }
    for (int const items : {2500, 10000, 50000}) {
        for (ListEdit const& edit : ListEdits()) {
            add(std::string("Ordinary/list ") + edit.name + "/" + std::to_string(items),
                [&edit, items](benchmark::State& state, std::string const& name) {
                    EditInAList(state, name, edit, ShortItemsListBody(items), items);
                });
        }
    }
    for (int const characters : {150000, 50000}) {
        add("Hostile/replace all spaces/10x" + std::to_string(characters),
            [characters](benchmark::State& state, std::string const& name) {
                ReplaceAllSpaces(state, name, characters);
            });
    }
    for (ListEdit const& edit : ListEdits()) {
        add(std::string("Hostile/list ") + edit.name + "/140",
            [&edit](benchmark::State& state, std::string const& name) {
                EditInAList(state, name, edit, RightToLeftListBody(140), 140);
            });
    }
    for (int const spaces : {8000, 16000}) {
        add("Hostile/replace all into a list/" + std::to_string(spaces),
            [spaces](benchmark::State& state, std::string const& name) { ReplaceAllIntoAList(state, name, spaces); });
    }
    for (JoinWay const& way : JoinWays()) {
        add(std::string("Hostile/join of a tall line/") + way.name,
            [&way](benchmark::State& state, std::string const& name) { JoinOfATallLine(state, name, way); });
    }
}

} // namespace measured

void RegisterEditing()
{
    TheRegistry::instance()->setUserId(100001);
    for (EditedShape const& shape : EditedShapes()) {
        RegisterOnce(std::string("Edit/") + shape.name + "/worst",
                     [&shape](benchmark::State& state) { EditWorst(state, shape); });
    }
    for (HidingBody const& hiding : HidingBodies()) {
        RegisterOnce(std::string("Opened/") + hiding.name,
                     [&hiding](benchmark::State& state) { OpenHiding(state, hiding); });
    }
    benchmark::RegisterBenchmark("Search", Search)
        ->Arg(400)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
    RegisterGrownByPastes();
    atthebound::Register();
    measured::Register();
}

} // namespace

int main(int argc, char** argv)
{
    return bodyshowing::Main(argc, argv, RegisterEditing);
}
