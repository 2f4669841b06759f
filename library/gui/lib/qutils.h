#ifndef QUORVANE_GUI_LIB_QUTILS_H
#define QUORVANE_GUI_LIB_QUTILS_H

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <string>
#include <utility>

class QAction;
class QLineEdit;
class QMessageBox;
class QTemporaryFile;
class QWidget;

namespace utils {
// Shows the wait cursor while a blocking exchange runs. Override cursors
// stack, so nested blocks each take back only their own.
class WaitCursor
{
public:
    // true pushes the wait cursor; false takes one override cursor off at once.
    explicit WaitCursor(bool set);
    ~WaitCursor();

    WaitCursor(WaitCursor const&) = delete;
    WaitCursor& operator=(WaitCursor const&) = delete;

    // Takes the cursor back before the result is passed on; at most once.
    void restore();

private:
    bool m_restored;
};

// Copies a resource byte for byte into the caller's temporary file, for the
// libraries that read only real files. The file stays open and is removed
// with the object. Returns its native path, or empty on any failure.
QString CopyResourceToTempororyFile(QString const& resourcePath, QTemporaryFile& file);

QString GetStringFromVariant(QVariant const& variant);

// "First Middle Last" / "First Last"; empty unless first and last are given.
QString GetFullName(std::string const& first, std::string const& middle, std::string const& last);
// "Last, First Middle" / "Last, First"; empty unless first and last are given.
QString GetAlphabeticalName(std::string const& first, std::string const& middle, std::string const& last);

// Reads the leading "yyyy-MM-dd HH:mm:ss" of a server timestamp (fractional
// digits ignored) as a time of the given kind (UTC or local); invalid unless
// the text has that layout and names a real date and time of day. No
// local-time function is called: a listing reads thousands of them.
QDateTime GetDateTimeFromStringDateTime(std::string const& text, Qt::TimeSpec timeSpec);

// The UTC interval of one local calendar day: from local midnight, 24 hours
// less one millisecond.
std::pair<QDateTime, QDateTime> DateToDurationUTC(QDate const& date);

// Shows the box's text and informative text as typed, so that a name that
// looks like markup is never rendered as rich text. Call after both texts
// are set.
void SetPlainTextFormat(QMessageBox& box);

// The title that shows the text, which may be another user's, as it
// stands: a window takes each "[*]" in its title for the mark of unsaved
// changes, and shows it as "*" or not at all.
QString LiteralWindowTitle(QString const& title);

// Fills a line edit showing the start of the text: setText leaves the cursor,
// and with it the view of a text too long for the box, at the end.
void SetTextFromStart(QLineEdit& lineEdit, QString const& text);

// Switches a group of actions that go on and off together.
void SetEnabled(std::initializer_list<QAction*> actions, bool enabled);

// Brings a top-level window to the front, restored when it was minimized,
// so that the user sees which window speaks.
void BringToFront(QWidget& window);
} // namespace utils

#endif
