#include "gui/lib/qutils.h"
#include "gui/log/logger.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryFile>
#include <QWidget>

namespace utils {
namespace {
QString FromUtf8(std::string const& text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// One number of a server timestamp: `width` ASCII digits from `start`. A
// plus sign may stand for the first digit: the toolkit's general parser
// takes it, and a text must read the same with either.
bool ReadDateTimeField(std::string const& text, std::size_t start, std::size_t width, int& value)
{
    value = 0;
    for (std::size_t at = start; at < start + width; ++at) {
        char const c = text[at];
        if (at == start && c == '+') {
            continue;
        }
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return true;
}

// Both name forms need the first and the last name; the middle one is
// optional.
bool HasFirstAndLast(std::string const& first, std::string const& last)
{
    return !first.empty() && !last.empty();
}
} // namespace

WaitCursor::WaitCursor(bool set)
    : m_restored(!set)
{
    if (set) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
        QApplication::restoreOverrideCursor();
    }
}

WaitCursor::~WaitCursor()
{
    restore();
}

void WaitCursor::restore()
{
    if (!m_restored) {
        QApplication::restoreOverrideCursor();
        m_restored = true;
    }
}

QString CopyResourceToTempororyFile(QString const& resourcePath, QTemporaryFile& file)
{
    if (resourcePath.isEmpty()) {
        return QString();
    }
    QFile resource(resourcePath);
    if (!file.open() || !resource.open(QIODevice::ReadOnly)) {
        return QString();
    }
    const QByteArray content = resource.readAll();
    if (file.write(content) != content.size() || !file.flush()) {
        return QString();
    }
    return QDir::toNativeSeparators(file.fileName());
}

QString GetStringFromVariant(QVariant const& variant)
{
    QUORVANE_ASSERT(variant.isValid());
    QUORVANE_ASSERT(variant.canConvert<QString>());
    return variant.toString();
}

QString GetFullName(std::string const& first, std::string const& middle, std::string const& last)
{
    if (!HasFirstAndLast(first, last)) {
        return QString();
    }
    return middle.empty() ? QStringLiteral("%1 %2").arg(FromUtf8(first), FromUtf8(last))
                          : QStringLiteral("%1 %2 %3").arg(FromUtf8(first), FromUtf8(middle), FromUtf8(last));
}

QString GetAlphabeticalName(std::string const& first, std::string const& middle, std::string const& last)
{
    if (!HasFirstAndLast(first, last)) {
        return QString();
    }
    return middle.empty() ? QStringLiteral("%1, %2").arg(FromUtf8(last), FromUtf8(first))
                          : QStringLiteral("%1, %2 %3").arg(FromUtf8(last), FromUtf8(first), FromUtf8(middle));
}

QDateTime GetDateTimeFromStringDateTime(std::string const& text, Qt::TimeSpec timeSpec)
{
    // "yyyy-MM-dd HH:mm:ss" at fixed places; whatever follows (the
    // fractional digits) is not read. Read by hand as UTC, where every time
    // of day exists: the toolkit's general parser goes through the local-time
    // functions, which look at the zone file on every call, and a listing
    // reads two dates per row. '#' marks a place of a number; every other
    // character must be there.
    constexpr char Layout[] = "####-##-## ##:##:##";
    constexpr std::size_t Length = sizeof Layout - 1;
    if (text.size() < Length) {
        return QDateTime();
    }
    for (std::size_t at = 0; at < Length; ++at) {
        if (Layout[at] != '#' && text[at] != Layout[at]) {
            return QDateTime();
        }
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDateTimeField(text, 0, 4, year) || !ReadDateTimeField(text, 5, 2, month)
        || !ReadDateTimeField(text, 8, 2, day) || !ReadDateTimeField(text, 11, 2, hour)
        || !ReadDateTimeField(text, 14, 2, minute) || !ReadDateTimeField(text, 17, 2, second)) {
        return QDateTime();
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid()) {
        return QDateTime();
    }
    return QDateTime(date, time, timeSpec);
}

std::pair<QDateTime, QDateTime> DateToDurationUTC(QDate const& date)
{
    // Where the clock jumps from 23:59 to 01:00, the day starts at 01:00.
    const QDateTime start = date.startOfDay(Qt::LocalTime).toUTC();
    return std::make_pair(start, start.addDays(1).addMSecs(-1));
}

void SetPlainTextFormat(QMessageBox& box)
{
    box.setTextFormat(Qt::PlainText);
    // QMessageBox applies its text format to the main text only; the
    // informative text has a label of its own that guesses its format.
    for (QLabel* const label : box.findChildren<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        label->setTextFormat(Qt::PlainText);
    }
}

QString LiteralWindowTitle(QString const& title)
{
    // A doubled mark is shown once, as it stands.
    return QString(title).replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
}

void SetTextFromStart(QLineEdit& lineEdit, QString const& text)
{
    lineEdit.setText(text);
    lineEdit.setCursorPosition(0);
}

void SetEnabled(std::initializer_list<QAction*> actions, bool enabled)
{
    for (QAction* const action : actions) {
        action->setEnabled(enabled);
    }
}

void BringToFront(QWidget& window)
{
    if (window.isMinimized()) {
        window.showNormal();
    }
    window.activateWindow();
    window.raise();
}
} // namespace utils
