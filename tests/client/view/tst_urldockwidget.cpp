/*
 * Tests a dock that lists web pages, by driving its buttons, dialogs and drag events and reading
 * both its list and the signals it sends. Emitting the dock's addUrl signal from outside also
 * lists a page, and most tests prepare the list this way before they attach the recorder, so the
 * recorder sees what the user's action caused. Dialogs are modal, so each test first arms an
 * answer that runs while the dialog is open and then clicks the button that opens it. Pages are
 * told apart by their address text. The dock is built anew for each test and stands alone as a
 * window without a parent.
 */
#include "dialog/addurldialog.h"
#include "resources/translations/translations.h"
#include "support/consoletesting.h"
#include "support/hostiletext.h"
#include "view/urldockwidget.h"
#include "view/urllistwidget.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <memory>

// The attachment dock as the document editor window uses it: what its
// signals carry when the user adds, edits, removes, opens or drops pages,
// what its list shows, and what the dialogs it opens accept.
namespace {

using consoletesting::answerNextModal;

// One signal of the dock as it was emitted.
struct Emitted
{
    QString signal;
    QString url;
    QString description;
    unsigned int documentId;
};

// QCOMPARE needs this to compare lists of recorded signals. All four fields count, so a wrong
// description or document id fails as surely as a wrong address.
bool operator==(Emitted const& left, Emitted const& right)
{
    return left.signal == right.signal && left.url == right.url && left.description == right.description
        && left.documentId == right.documentId;
}

// Found by QtTest through the argument's type and used to print the values when a comparison
// fails. The returned buffer is released by the test library.
char* toString(Emitted const& emitted)
{
    return QTest::toString(QStringLiteral("%1(%2, \"%3\", %4)")
                               .arg(emitted.signal, emitted.url, emitted.description)
                               .arg(emitted.documentId));
}

// Every signal of the dock, in the order emitted.
class DockSignals
{
public:
    // Listens from construction on, so pages listed earlier leave no trace in the record. It must
    // stay alive while the dock can still emit.
    explicit DockSignals(UrlDockWidget* dock)
    {
        // Several names are shared by overloads, such as addUrl() and addUrl(Url); qOverload picks
        // the one that carries a page.
        record(dock, qOverload<Url>(&UrlDockWidget::loadUrl), "loadUrl");
        record(dock, &UrlDockWidget::newUrl, "newUrl");
        record(dock, qOverload<Url>(&UrlDockWidget::addUrl), "addUrl");
        record(dock, qOverload<Url>(&UrlDockWidget::editUrl), "editUrl");
        record(dock, qOverload<Url>(&UrlDockWidget::removeUrl), "removeUrl");
    }

    QList<Emitted> const& emitted() const { return m_emitted; }

private:
    void record(UrlDockWidget* dock, void (UrlDockWidget::*signal)(Url), char const* name)
    {
        QObject::connect(dock, signal, [this, name](Url const& url) {
            // Copies the texts out at the time of the signal, so later changes to the list cannot
            // alter what was recorded.
            m_emitted.append({QString::fromLatin1(name), url.toString(), url.getDescription(), url.getDocumentId()});
        });
    }

    QList<Emitted> m_emitted;
};

// Builds a page as the window would hand it over. Tests pass a non-zero document id to see whether
// it comes back in a signal.
Url Page(QString const& text, QString const& description = QString(), unsigned int documentId = 0)
{
    Url url(text);
    url.setDescription(description);
    url.setDocumentId(documentId);
    return url;
}

// Reads the rows from top to bottom, so comparing the result also checks the sorting.
QStringList ItemTexts(QListWidget const* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) {
        texts << list->item(row)->text();
    }
    return texts;
}

// The line edit a label of the dialog names, found as the user finds it.
QLineEdit* FieldOf(QWidget const* dialog, QString const& labelText)
{
    // The buddy is the field that the label's shortcut leads to, so this also checks that label
    // and field are tied together. Null comes back when no label has the text or its buddy is not
    // a line edit.
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->text() == labelText) {
            return qobject_cast<QLineEdit*>(label->buddy());
        }
    }
    return nullptr;
}

// Matches the whole text as set on the button, after translation; null when no button has it.
QPushButton* ButtonOf(QWidget const* dialog, QString const& text)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

// Types into the add dialog as a user would, then clicks OK.
void TypeAndAccept(AddUrlDialog* dialog, QString const& url, QString const& description)
{
    QLineEdit* const urlEdit = FieldOf(dialog, "URL:");
    urlEdit->clear();
    // Key presses count as editing, which is what makes the dialog decide about OK; a text set by
    // the program does not.
    QTest::keyClicks(urlEdit, url);
    QTest::keyClicks(FieldOf(dialog, "URL description:"), description);
    // A click on a disabled button does nothing, so the dialog closes only if the typed address
    // enabled OK.
    QTest::mouseClick(ButtonOf(dialog, "OK"), Qt::LeftButton);
}

// Hands a drag event straight to the dock, as the drag manager does during
// a drag. Through QApplication, a move or drop would reach only the widget
// whose enter was accepted, remembered beyond the dock's life.
bool Deliver(UrlDockWidget* dock, QEvent* event)
{
    // event() is protected in the dock widget but public in QObject. The cast makes the call
    // possible, and virtual dispatch still reaches the dock's own handling.
    return static_cast<QObject*>(dock)->event(event);
}

// The object names of the dock's five buttons, so that a test can go through all of them and see
// that the ones not meant were left alone.
char const* const ButtonNames[] = {"loadButton", "addButton", "editButton", "removeButton", "closeButton"};

} // namespace

class TestUrlDockWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listSortsAndKeepsOneItemPerText_data();
    void listSortsAndKeepsOneItemPerText();
    void listItemShowsAddressWithDescriptionAsStatusTip();

    void addDialogStartsWithOkDisabled();
    void addDialogEnablesOkOnlyForHttps_data();
    void addDialogEnablesOkOnlyForHttps();
    void addDialogGivesTextsAsTyped();

    void addButtonReportsAcceptedPage_data();
    void addButtonReportsAcceptedPage();
    void addButtonCancelledReportsNothing();
    void addButtonDisabledWhileDialogOpenReportsNothing();
    void dockDestroyedWhileDialogOpenClosesDialog();

    void editButtonAcceptsOneTo255Characters_data();
    void editButtonAcceptsOneTo255Characters();
    void editDialogShowsCurrentDescription_data();
    void editDialogShowsCurrentDescription();

    void removeButtonReportsAndTakesOutSelected();
    void removedPageRelistedByWindowStays();
    void loadButtonReportsSelectedWithoutCheck();
    void clickShowsDescription_data();
    void clickShowsDescription();
    void clearUrlsEmptiesList();

    void dragIsAcceptedOnlyForHttpsWithAdd_data();
    void dragIsAcceptedOnlyForHttpsWithAdd();
    void dragWithoutAddressesIsLeftAsItCame();
    void dropAddsHttpsAddressesWithAdd_data();
    void dropAddsHttpsAddressesWithAdd();

    void buttonsEnabledAndShownByName_data();
    void buttonsEnabledAndShownByName();
    void badButtonOnlyWarns_data();
    void badButtonOnlyWarns();
    void closeButtonClosesDock();

private:
    QToolButton* button(char const* name) const;
    QListWidget* list() const;
    QLabel* descriptionLabel() const;
    void select(QString const& url) const;

    // Installed once for the whole run; the tests find labels and buttons by their translated
    // texts.
    QTranslator m_translator;
    std::unique_ptr<UrlDockWidget> m_dock;
};

void TestUrlDockWidget::initTestCase()
{
    QVERIFY(translations::Install(m_translator));
}

void TestUrlDockWidget::init()
{
    m_dock = std::make_unique<UrlDockWidget>(nullptr);
    m_dock->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dock.get()));
}

void TestUrlDockWidget::cleanup()
{
    // Does nothing if the test has already destroyed the dock, as
    // dockDestroyedWhileDialogOpenClosesDialog does.
    m_dock.reset();
}

// Looks the button up by object name and gives null for an unknown one.
QToolButton* TestUrlDockWidget::button(char const* name) const
{
    return m_dock->findChild<QToolButton*>(QLatin1String(name));
}

QListWidget* TestUrlDockWidget::list() const
{
    return m_dock->findChild<UrlListWidget*>();
}

QLabel* TestUrlDockWidget::descriptionLabel() const
{
    return m_dock->findChild<QLabel*>();
}

// Makes the page current without a click. This matters to the tests, because the description label
// follows clicks and so keeps its old text here.
void TestUrlDockWidget::select(QString const& url) const
{
    QList<QListWidgetItem*> const items = list()->findItems(url, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    list()->setCurrentItem(items.first());
}

void TestUrlDockWidget::listSortsAndKeepsOneItemPerText_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("sorted by text") << QStringList{"https://c.example/", "https://a.example/", "https://b.example/"}
                                    << QStringList{"https://a.example/", "https://b.example/", "https://c.example/"};
    QTest::newRow("same text once") << QStringList{"https://b.example/", "https://a.example/", "https://b.example/"}
                                    << QStringList{"https://a.example/", "https://b.example/"};
    // Addresses that differ only in the case of the path are two pages and get two rows.
    QTest::newRow("case of the path counts") << QStringList{"https://a.example/Page", "https://a.example/page"}
                                             << QStringList{"https://a.example/Page", "https://a.example/page"};
    // The host is lower case in the address text, so these are one page.
    QTest::newRow("case of the host does not")
        << QStringList{"https://A.example/page", "https://a.example/page"} << QStringList{"https://a.example/page"};
}

void TestUrlDockWidget::listSortsAndKeepsOneItemPerText()
{
    QFETCH(QStringList, added);
    QFETCH(QStringList, listed);

    UrlListWidget widget(nullptr);
    for (QString const& url : added) {
        widget.addUrl(Page(url));
    }
    QCOMPARE(ItemTexts(&widget), listed);
}

void TestUrlDockWidget::listItemShowsAddressWithDescriptionAsStatusTip()
{
    UrlListWidget widget(nullptr);
    QVERIFY(!widget.acceptDrops());
    // The same address is added twice with different descriptions and ids, and the second page is
    // dropped whole: one row stays, with the first description as its status tip.
    widget.addUrl(Page("https://a.example/docs?q=1", "Manual", 7));
    widget.addUrl(Page("https://a.example/docs?q=1", "Other description", 8));

    QCOMPARE(widget.count(), 1);
    QListWidgetItem const* const item = widget.item(0);
    QCOMPARE(item->text(), QString("https://a.example/docs?q=1"));
    QCOMPARE(item->data(Qt::StatusTipRole).toString(), QString("Manual"));
    QCOMPARE(int(item->flags()), 161);
}

void TestUrlDockWidget::addDialogStartsWithOkDisabled()
{
    AddUrlDialog dialog(nullptr);
    QLineEdit const* const url = FieldOf(&dialog, "URL:");
    QLineEdit const* const description = FieldOf(&dialog, "URL description:");
    QVERIFY(url && description);
    // The prefilled scheme alone does not enable OK, since the user has not typed anything yet.
    QCOMPARE(url->text(), QString("https://"));
    QCOMPARE(url->maxLength(), 2000);
    QVERIFY(description->text().isEmpty());
    QCOMPARE(description->maxLength(), 256);
    QCOMPARE(dialog.windowTitle(), QString("Add URL"));
    QVERIFY(!ButtonOf(&dialog, "OK")->isEnabled());
    QVERIFY(ButtonOf(&dialog, "Cancel")->isEnabled());
}

void TestUrlDockWidget::addDialogEnablesOkOnlyForHttps_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("https") << "https://a.example/page" << true;
    // The scheme is recognised in any case, so capitals are accepted like small letters.
    QTest::newRow("https in capitals") << "HTTPS://a.example/" << true;
    QTest::newRow("http") << "http://a.example/" << false;
    QTest::newRow("ftp") << "ftp://a.example/" << false;
    QTest::newRow("no scheme") << "a.example" << false;
    QTest::newRow("empty") << "" << false;
    // A space inside the host makes the address invalid even though the scheme is right.
    QTest::newRow("not valid") << "https://a example/" << false;
}

void TestUrlDockWidget::addDialogEnablesOkOnlyForHttps()
{
    QFETCH(QString, typed);
    QFETCH(bool, enabled);

    AddUrlDialog dialog(nullptr);
    QLineEdit* const url = FieldOf(&dialog, "URL:");
    // Set by the program, not typed: OK stays as it is.
    url->setText("https://a.example/");
    QVERIFY(!ButtonOf(&dialog, "OK")->isEnabled());

    // Clearing is a change by the program as well. In the "empty" row no key follows it, so OK
    // must still be in its disabled starting state.
    url->clear();
    QTest::keyClicks(url, typed);
    QCOMPARE(ButtonOf(&dialog, "OK")->isEnabled(), enabled);
}

void TestUrlDockWidget::addDialogGivesTextsAsTyped()
{
    AddUrlDialog dialog(nullptr);
    // Armed before exec(), which does not return until the dialog is closed; the answer runs
    // inside its event loop.
    auto const answering = answerNextModal<AddUrlDialog>(
        [](AddUrlDialog* shown) { TypeAndAccept(shown, "https://a.example/ page", "  Spaced  "); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    // Both texts come back exactly as typed: the space in the path is not encoded, and the spaces
    // round the description are not trimmed. Unlike one in the host, a space in the path does not
    // keep OK disabled.
    QCOMPARE(dialog.getUrl(), QString("https://a.example/ page"));
    QCOMPARE(dialog.getUrlDescription(), QString("  Spaced  "));
}

void TestUrlDockWidget::addButtonReportsAcceptedPage_data()
{
    QTest::addColumn<QStringList>("listedBefore");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("listedAfter");

    QTest::newRow("new page") << QStringList{"https://b.example/"} << "https://a.example/"
                              << "Home" << QStringList{"https://a.example/", "https://b.example/"};
    QTest::newRow("empty description") << QStringList() << "https://a.example/"
                                       << "" << QStringList{"https://a.example/"};
    // The window still sends the insertion; the list keeps one item.
    QTest::newRow("listed already") << QStringList{"https://a.example/"} << "https://a.example/"
                                    << "Again" << QStringList{"https://a.example/"};
}

void TestUrlDockWidget::addButtonReportsAcceptedPage()
{
    QFETCH(QStringList, listedBefore);
    QFETCH(QString, typed);
    QFETCH(QString, description);
    QFETCH(QStringList, listedAfter);

    for (QString const& url : listedBefore) {
        // Emitting the dock's own signal is how a page gets listed from outside. It happens before
        // the recorder exists, so it is not counted.
        emit m_dock->addUrl(Page(url));
    }
    DockSignals const reported(m_dock.get());
    auto const answering = answerNextModal<AddUrlDialog>([&](AddUrlDialog* dialog) {
        // The dialog has no parent, so it is not destroyed along with the dock as a child widget
        // would be.
        QVERIFY(!dialog->parentWidget());
        TypeAndAccept(dialog, typed, description);
    });
    // The dialog opens and is answered within this click, so both signals are on record when it
    // returns.
    QTest::mouseClick(button("addButton"), Qt::LeftButton);

    // newUrl comes before addUrl, with the same contents. The document id is 0, as a page typed by
    // the user brings none.
    QCOMPARE(reported.emitted(),
             (QList<Emitted>{{"newUrl", typed, description, 0}, {"addUrl", typed, description, 0}}));
    QCOMPARE(ItemTexts(list()), listedAfter);
}

void TestUrlDockWidget::addButtonCancelledReportsNothing()
{
    DockSignals const reported(m_dock.get());
    bool shown = false;
    auto const answering = answerNextModal<AddUrlDialog>([&shown](AddUrlDialog* dialog) {
        shown = true;
        // Completes the prefilled scheme to a valid address, so that Cancel is the one reason why
        // nothing is reported.
        QTest::keyClicks(FieldOf(dialog, "URL:"), "a.example/");
        QTest::mouseClick(ButtonOf(dialog, "Cancel"), Qt::LeftButton);
    });
    QTest::mouseClick(button("addButton"), Qt::LeftButton);

    QVERIFY(shown);
    QVERIFY(reported.emitted().isEmpty());
    QCOMPARE(list()->count(), 0);
}

// The window takes the update permission away (the key's session ended)
// while the user is still typing: the page must not be sent.
void TestUrlDockWidget::addButtonDisabledWhileDialogOpenReportsNothing()
{
    DockSignals const reported(m_dock.get());
    bool shown = false;
    auto const answering = answerNextModal<AddUrlDialog>([this, &shown](AddUrlDialog* dialog) {
        shown = true;
        // Disabled after the dialog was opened, so checking the button at the click is not enough:
        // its state has to be looked at again once the dialog is accepted.
        m_dock->setButtonEnabled(UrlDockWidget::AddButton, false);
        TypeAndAccept(dialog, "https://a.example/", "Late");
    });
    QTest::mouseClick(button("addButton"), Qt::LeftButton);

    // Guards against a pass without a dialog, in which case nothing would have been reported
    // either.
    QVERIFY(shown);
    QVERIFY(reported.emitted().isEmpty());
    QCOMPARE(list()->count(), 0);
}

void TestUrlDockWidget::dockDestroyedWhileDialogOpenClosesDialog()
{
    // Turns null by itself when the dialog is destroyed, so it can be watched without touching a
    // dead object.
    QPointer<AddUrlDialog> shown;
    auto const answering = answerNextModal<AddUrlDialog>([&](AddUrlDialog* dialog) {
        shown = dialog;
        // Destroys the dock from within the dialog's event loop, while the dock's addUrl() is
        // still waiting for the dialog to end. After that loop ends the dock must not use its own
        // members.
        m_dock.reset();
    });
    // Started from the event loop and not by a click, so that no simulated click is under way on a
    // button that gets destroyed.
    QTimer::singleShot(0, m_dock.get(), qOverload<>(&UrlDockWidget::addUrl));
    // Waiting for the dock to go comes first. The dialog pointer is null before the dialog opens
    // too, so checking it alone could succeed too early.
    QTRY_VERIFY(!m_dock);
    QTRY_VERIFY(!shown);
}

void TestUrlDockWidget::editButtonAcceptsOneTo255Characters_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<bool>("accepted");

    // Both ends of the accepted range are tried from inside and outside: 1 and 255 characters
    // pass, 0 and 256 do not.
    QTest::newRow("1 character") << "x" << true;
    QTest::newRow("255 characters") << QString(255, QChar('d')) << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("256 characters") << QString(256, QChar('d')) << false;
}

void TestUrlDockWidget::editButtonAcceptsOneTo255Characters()
{
    QFETCH(QString, entered);
    QFETCH(bool, accepted);

    emit m_dock->addUrl(Page("https://a.example/", "Old", 3));
    select("https://a.example/");
    DockSignals const reported(m_dock.get());
    auto const answering = answerNextModal<QInputDialog>([&](QInputDialog* dialog) {
        // The answer accepts the dialog whatever the length, so it is the dock that has to turn
        // down a text of the wrong length afterwards.
        dialog->setTextValue(entered);
        dialog->accept();
    });
    QTest::mouseClick(button("editButton"), Qt::LeftButton);

    QString const description = accepted ? entered : QString("Old");
    // A rejected text leaves the old description on the item, just as if the dialog had been
    // cancelled.
    QCOMPARE(list()->item(0)->data(Qt::StatusTipRole).toString(), description);
    // The page was selected without a click, so the label still holds its starting single space
    // unless an accepted edit writes the new text there.
    QCOMPARE(descriptionLabel()->text(), accepted ? entered : QString(" "));
    // The page was listed with document id 3, but the edit is reported with 0: the id does not
    // travel through the list.
    QList<Emitted> const expected{{"editUrl", "https://a.example/", entered, 0}};
    QCOMPARE(reported.emitted(), accepted ? expected : QList<Emitted>());
}

void TestUrlDockWidget::editDialogShowsCurrentDescription_data()
{
    QTest::addColumn<QString>("url");

    QTest::newRow("plain address") << "https://a.example/";
    // A window takes "[*]" in its title for the mark of unsaved changes.
    QTest::newRow("address holding the modified mark") << "https://a.example/#[*]";
}

void TestUrlDockWidget::editDialogShowsCurrentDescription()
{
    QFETCH(QString, url);

    emit m_dock->addUrl(Page(url, "Old"));
    select(url);
    DockSignals const reported(m_dock.get());
    QString caption;
    QString label;
    QString text;
    bool hasParent = true;
    auto const answering = answerNextModal<QInputDialog>([&](QInputDialog* dialog) {
        // Reads the caption as the user sees it, so a "[*]" taken for the modified mark would be
        // gone from it and the comparison below would fail.
        caption = testsupport::ShownCaption(*dialog);
        label = dialog->labelText();
        text = dialog->textValue();
        hasParent = dialog->parentWidget() != nullptr;
        // Entered and then rejected, so that a dock which used the text without looking at the
        // dialog's result would be caught.
        dialog->setTextValue("New");
        dialog->reject();
    });
    QTest::mouseClick(button("editButton"), Qt::LeftButton);

    QCOMPARE(caption, QString("Edit URL Description [%1]").arg(url));
    QCOMPARE(label, QString("URL Description:"));
    QCOMPARE(text, QString("Old"));
    QVERIFY(!hasParent);
    QVERIFY(reported.emitted().isEmpty());
    QCOMPARE(list()->item(0)->data(Qt::StatusTipRole).toString(), QString("Old"));
}

void TestUrlDockWidget::removeButtonReportsAndTakesOutSelected()
{
    emit m_dock->addUrl(Page("https://a.example/", "A"));
    emit m_dock->addUrl(Page("https://b.example/", "B"));
    // A real click is needed here to fill the description label. The item's rectangle is in
    // viewport coordinates, so the click goes to the viewport and not to the list itself.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(list()->item(1)).center());
    QCOMPARE(descriptionLabel()->text(), QString("B"));
    DockSignals const reported(m_dock.get());

    QTest::mouseClick(button("removeButton"), Qt::LeftButton);

    // The removal names the address alone; the description "B" is not sent with it.
    QCOMPARE(reported.emitted(), (QList<Emitted>{{"removeUrl", "https://b.example/", "", 0}}));
    QCOMPARE(ItemTexts(list()), QStringList{"https://a.example/"});
    // Removing the page does not clear the label, which goes on showing the description last
    // clicked.
    QCOMPARE(descriptionLabel()->text(), QString("B"));
}

// The window answers each change by listing what the server holds; when the
// server refused the removal the page is listed again and must stay.
void TestUrlDockWidget::removedPageRelistedByWindowStays()
{
    emit m_dock->addUrl(Page("https://a.example/", "A"));
    int removals = 0;
    // Plays the window's part and relists the page while removeUrl is still being emitted. A dock
    // that took its row out after the signal would remove the new item, or use one that
    // clearUrls() has already deleted.
    connect(m_dock.get(), qOverload<Url>(&UrlDockWidget::removeUrl), m_dock.get(), [this, &removals] {
        ++removals;
        m_dock->clearUrls();
        emit m_dock->addUrl(Page("https://a.example/", "A"));
    });
    select("https://a.example/");

    QTest::mouseClick(button("removeButton"), Qt::LeftButton);

    // Exactly one removal: listing the page again must not set off another.
    QCOMPARE(removals, 1);
    QCOMPARE(ItemTexts(list()), QStringList{"https://a.example/"});
}

void TestUrlDockWidget::loadButtonReportsSelectedWithoutCheck()
{
    // The window lists only https pages, but the dock itself checks nothing.
    emit m_dock->addUrl(Page("http://a.example/", "Plain", 9));
    select("http://a.example/");
    DockSignals const reported(m_dock.get());

    QTest::mouseClick(button("loadButton"), Qt::LeftButton);

    // Description and document id were set when the page was listed, yet the signal carries
    // neither: only the address comes back.
    QCOMPARE(reported.emitted(), (QList<Emitted>{{"loadUrl", "http://a.example/", "", 0}}));
    QCOMPARE(list()->count(), 1);
}

void TestUrlDockWidget::clickShowsDescription_data()
{
    QTest::addColumn<QString>("description");
    QTest::newRow("described") << "Project pages";
    // A page without a description empties the label, which is not the same as the single space it
    // starts with.
    QTest::newRow("no description") << "";
}

void TestUrlDockWidget::clickShowsDescription()
{
    QFETCH(QString, description);

    QCOMPARE(descriptionLabel()->text(), QString(" "));
    QCOMPARE(descriptionLabel()->frameStyle(), 50);
    // Listing a page does not select it; the label changes with the click below.
    emit m_dock->addUrl(Page("https://a.example/", description));

    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(list()->item(0)).center());

    QCOMPARE(descriptionLabel()->text(), description);
}

void TestUrlDockWidget::clearUrlsEmptiesList()
{
    emit m_dock->addUrl(Page("https://a.example/"));
    emit m_dock->addUrl(Page("https://b.example/"));
    m_dock->clearUrls();
    QCOMPARE(list()->count(), 0);
    // After clearing, the same address can be listed again, so the check for duplicates does not
    // remember pages that are gone.
    emit m_dock->addUrl(Page("https://a.example/"));
    QCOMPARE(ItemTexts(list()), QStringList{"https://a.example/"});
}

void TestUrlDockWidget::dragIsAcceptedOnlyForHttpsWithAdd_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<bool>("addEnabled");
    QTest::addColumn<bool>("accepted");

    QList<QUrl> const secure{QUrl("https://a.example/"), QUrl("https://b.example/")};
    // One http address among https ones is enough to refuse the whole drag, wherever it stands in
    // the list.
    QList<QUrl> const mixed{QUrl("https://a.example/"), QUrl("http://b.example/"), QUrl("https://c.example/")};
    QTest::newRow("all https") << secure << true << true;
    QTest::newRow("one not https") << mixed << true << false;
    QTest::newRow("a local file") << QList<QUrl>{QUrl::fromLocalFile("/etc/passwd")} << true << false;
    QTest::newRow("all https, no update permission") << secure << false << false;
}

void TestUrlDockWidget::dragIsAcceptedOnlyForHttpsWithAdd()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(bool, addEnabled);
    QFETCH(bool, accepted);

    m_dock->setButtonEnabled(UrlDockWidget::AddButton, addEnabled);
    QMimeData data;
    data.setUrls(urls);
    QPoint const inside = m_dock->rect().center();

    // Copy and move are both offered, so the dock has to choose copy itself; the source must not
    // delete what was dragged.
    QDragEnterEvent enter(inside, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    Deliver(m_dock.get(), &enter);
    QCOMPARE(enter.isAccepted(), accepted);
    if (accepted) {
        QCOMPARE(enter.dropAction(), Qt::CopyAction);
    }

    // A new event that starts out unaccepted, so the result is the dock's decision about the move
    // and not left over from the enter event.
    QDragMoveEvent move(inside, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    Deliver(m_dock.get(), &move);
    QCOMPARE(move.isAccepted(), accepted);
}

void TestUrlDockWidget::dragWithoutAddressesIsLeftAsItCame()
{
    QMimeData data;
    // The address is there as plain text, not as a list of addresses, and that must not count as a
    // page.
    data.setText("https://a.example/");
    DockSignals const reported(m_dock.get());

    QDragMoveEvent move(m_dock->rect().center(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Starts out accepted with the move action, so the checks can tell an untouched event from one
    // that the dock refused or switched to copy.
    move.setDropAction(Qt::MoveAction);
    move.accept();
    Deliver(m_dock.get(), &move);
    QVERIFY(move.isAccepted());
    QCOMPARE(move.dropAction(), Qt::MoveAction);

    // The drop gets the same treatment: text that looks like a page is not added.
    QDropEvent drop(m_dock->rect().center(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    Deliver(m_dock.get(), &drop);
    QVERIFY(reported.emitted().isEmpty());
}

void TestUrlDockWidget::dropAddsHttpsAddressesWithAdd_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<bool>("addEnabled");
    QTest::addColumn<QStringList>("added");

    // Unlike the drag check, which refuses a mixed list, the drop picks the https addresses out of
    // it. They are given out of alphabetical order to show that the signals follow the drop while
    // the list sorts.
    QList<QUrl> const mixed{QUrl("https://c.example/"), QUrl("http://b.example/"), QUrl("https://a.example/"),
                            QUrl("ftp://d.example/")};
    QTest::newRow("https ones in their order")
        << mixed << true << QStringList{"https://c.example/", "https://a.example/"};
    // A page already in the list is still reported, and the list keeps its one row.
    QTest::newRow("listed already") << QList<QUrl>{QUrl("https://z.example/")} << true
                                    << QStringList{"https://z.example/"};
    QTest::newRow("no update permission") << mixed << false << QStringList();
}

void TestUrlDockWidget::dropAddsHttpsAddressesWithAdd()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(bool, addEnabled);
    QFETCH(QStringList, added);

    emit m_dock->addUrl(Page("https://z.example/", "Listed"));
    m_dock->setButtonEnabled(UrlDockWidget::AddButton, addEnabled);
    DockSignals const reported(m_dock.get());
    QMimeData data;
    data.setUrls(urls);

    QDropEvent drop(m_dock->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    Deliver(m_dock.get(), &drop);

    QList<Emitted> expected;
    for (QString const& url : added) {
        // Each address gives its newUrl and addUrl together before the next one starts, so two
        // accepted addresses make four entries.
        expected << Emitted{"newUrl", url, "", 0} << Emitted{"addUrl", url, "", 0};
    }
    QCOMPARE(reported.emitted(), expected);
    QStringList listed = added;
    listed << "https://z.example/";
    // For the first row, c and a with the listed z become a, c, z; when z itself is dropped, the
    // double entry shrinks to one.
    listed.removeDuplicates();
    listed.sort();
    QCOMPARE(ItemTexts(list()), listed);
    // The page listed first keeps its description, even when the same address is dropped without
    // one.
    QCOMPARE(list()->item(listed.indexOf("https://z.example/"))->data(Qt::StatusTipRole).toString(), QString("Listed"));
}

void TestUrlDockWidget::buttonsEnabledAndShownByName_data()
{
    QTest::addColumn<UrlDockWidget::Buttons>("named");
    QTest::addColumn<QStringList>("affected");

    QTest::newRow("all") << UrlDockWidget::AllButtons
                         << QStringList{"loadButton", "addButton", "editButton", "removeButton", "closeButton"};
    QTest::newRow("load") << UrlDockWidget::LoadButton << QStringList{"loadButton"};
    QTest::newRow("add") << UrlDockWidget::AddButton << QStringList{"addButton"};
    QTest::newRow("edit") << UrlDockWidget::EditButton << QStringList{"editButton"};
    QTest::newRow("remove") << UrlDockWidget::RemoveButton << QStringList{"removeButton"};
    QTest::newRow("close") << UrlDockWidget::CloseButton << QStringList{"closeButton"};
}

void TestUrlDockWidget::buttonsEnabledAndShownByName()
{
    QFETCH(UrlDockWidget::Buttons, named);
    QFETCH(QStringList, affected);

    // Enabling and showing are separate calls, so both are made for the named button and both are
    // checked on all five.
    m_dock->setButtonEnabled(named, false);
    m_dock->setButtonVisible(named, false);
    for (char const* name : ButtonNames) {
        QToolButton const* const toolButton = button(name);
        QVERIFY2(toolButton, name);
        QCOMPARE(toolButton->isEnabled(), !affected.contains(name));
        // isHidden() tells whether the button itself was hidden, whatever the state of the dock
        // around it.
        QCOMPARE(toolButton->isHidden(), affected.contains(name));
    }

    // Switching back must restore everything, which also shows that the first step left no other
    // button changed.
    m_dock->setButtonEnabled(named, true);
    m_dock->setButtonVisible(named, true);
    for (char const* name : ButtonNames) {
        QVERIFY(button(name)->isEnabled());
        QVERIFY(!button(name)->isHidden());
    }
}

void TestUrlDockWidget::badButtonOnlyWarns_data()
{
    // Held as an int because neither value names a button; the cast to the enum happens at the
    // call.
    QTest::addColumn<int>("value");
    QTest::newRow("one past the last") << 6;
    QTest::newRow("negative") << -1;
}

void TestUrlDockWidget::badButtonOnlyWarns()
{
    QFETCH(int, value);

    // Has to be announced before the call that prints it. If the warning does not come, the test
    // fails.
    QTest::ignoreMessage(QtWarningMsg, "UrlDockWidget::setButtonEnabled: bad button");
    m_dock->setButtonEnabled(static_cast<UrlDockWidget::Buttons>(value), false);
    QTest::ignoreMessage(QtWarningMsg, "UrlDockWidget::setButtonVisible: bad button");
    m_dock->setButtonVisible(static_cast<UrlDockWidget::Buttons>(value), false);

    // A bad value must not be taken for AllButtons or for a neighbouring button, so all five have
    // to be as they were.
    for (char const* name : ButtonNames) {
        QVERIFY(button(name)->isEnabled());
        QVERIFY(!button(name)->isHidden());
    }
}

void TestUrlDockWidget::closeButtonClosesDock()
{
    QTest::mouseClick(button("closeButton"), Qt::LeftButton);
    // Closing takes the dock off the screen; the object still belongs to m_dock until cleanup().
    QVERIFY(!m_dock->isVisible());
}

QTEST_MAIN(TestUrlDockWidget)
#include "tst_urldockwidget.moc"
