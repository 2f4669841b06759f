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

namespace utils {
namespace {
QString FromUtf8(std::string const& text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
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
    if (text.empty()) {
        return QDateTime();
    }
    const QString format = QApplication::translate("QApplication", "QDateTimeFormat");
    const std::string head = text.substr(0, static_cast<std::size_t>(format.size()));
    // Read as UTC, where every time of day exists: read as the machine's
    // local time, a time in the hour its clock skips when daylight saving
    // starts would not parse.
    const QDateTime parsed =
        QDateTime::fromString(FromUtf8(head) + QStringLiteral(" Z"), format + QStringLiteral(" t"));
    if (!parsed.isValid()) {
        return QDateTime();
    }
    return QDateTime(parsed.date(), parsed.time(), timeSpec);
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
} // namespace utils
