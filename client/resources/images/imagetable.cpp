/*
 * Reads the comma-separated image table into memory and answers lookups by path. load takes one
 * line at a time: parseRow checks the fields by themselves, then load checks the row against those
 * already stored, and only then is it appended. The order of the lines therefore matters, since a
 * row can refer only to what stands before it. The first fault ends the reading and is reported
 * with file name and line number.
 */
#include "resources/images/imagetable.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <map>

namespace images {
namespace {
const QString Artwork = QStringLiteral("artwork");
int const ColumnCount = 6;

std::map<QString, Qt::Corner> const& corners()
{
    static const std::map<QString, Qt::Corner> table{
        {QStringLiteral("top-left"), Qt::TopLeftCorner},
        {QStringLiteral("top-right"), Qt::TopRightCorner},
        {QStringLiteral("bottom-left"), Qt::BottomLeftCorner},
        {QStringLiteral("bottom-right"), Qt::BottomRightCorner},
    };
    return table;
}

// Fills row from the fields of one line; an empty result means the row is good.
QString parseRow(QStringList const& fields, ImageRow& row)
{
    // Empty fields count too: "icons/a.png,32,actions/x,,," has five commas and so six fields.
    // There is no quoting, so a field cannot contain a comma.
    if (fields.size() != ColumnCount) {
        return QStringLiteral("%1 columns instead of %2").arg(fields.size()).arg(ColumnCount);
    }
    row.path = fields.at(0);
    bool isNumber = false;
    row.size = fields.at(1).toInt(&isNumber);
    row.base = fields.at(2);
    row.overlay = fields.at(3);
    const QString corner = fields.at(4);
    const QString tint = fields.at(5);
    if (row.path.isEmpty() || !NamesRow(row.path)) {
        return QStringLiteral("the path is not a resource path under icons/ or images/");
    }
    // toInt also clears isNumber for text and for numbers too large for an int.
    if (!isNumber || row.size <= 0) {
        return QStringLiteral("the size is not a positive number");
    }
    if (row.base.isEmpty()) {
        return QStringLiteral("no base");
    }
    if (row.isArtwork() && (!row.overlay.isEmpty() || !tint.isEmpty())) {
        return QStringLiteral("artwork is drawn whole, without overlay or tint");
    }
    // Passes when both are empty or both are filled. For artwork, whose overlay is empty by now,
    // it also refuses a corner.
    if (row.overlay.isEmpty() != corner.isEmpty()) {
        return QStringLiteral("an overlay needs a corner and a corner an overlay");
    }
    if (!corner.isEmpty()) {
        auto const found = corners().find(corner);
        if (found == corners().end()) {
            return QStringLiteral("unknown corner \"%1\"").arg(corner);
        }
        row.corner = found->second;
    }
    if (!tint.isEmpty()) {
        row.tint = QColor(tint);
        if (!row.tint.isValid()) {
            return QStringLiteral("unknown colour \"%1\"").arg(tint);
        }
    }
    return QString();
}
} // namespace

bool ImageRow::isArtwork() const
{
    return base == Artwork;
}

int ImageRow::overlaySize() const
{
    // Integer division rounds down: 48 gives 24 and 33 gives 16.
    return size / 2;
}

bool NamesRow(QString const& source)
{
    return source.startsWith(QLatin1String("icons/")) || source.startsWith(QLatin1String("images/"));
}

QString ThemeFile(QString const& themeDirectory, QString const& picture, int size)
{
    // Both %2 markers take the size: "theme", "actions/edit" and 16 give
    // "theme/16x16/actions/edit.png".
    return QStringLiteral("%1/%2x%2/%3.png").arg(themeDirectory).arg(size).arg(picture);
}

bool ImageTable::load(QString const& fileName, QString* error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return false;
    }
    // Cleared only once the file is open, so a failed open keeps the earlier rows, while a faulty
    // line leaves the rows read before it. After false the contents are not a complete table.
    m_rows.clear();
    QTextStream stream(&file);
    bool headerSeen = false;
    // Skipped lines are counted as well, so the number in a message matches the one in an editor.
    for (int lineNumber = 1; !stream.atEnd(); ++lineNumber) {
        const QString line = stream.readLine().trimmed();
        // Only a leading '#' makes a comment, so a tint such as "#ff0000" at the end of a row is
        // kept.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        if (!headerSeen) {
            headerSeen = true;
            continue;
        }
        ImageRow row;
        QString fault = parseRow(line.split(QLatin1Char(',')), row);
        if (fault.isEmpty() && find(row.path)) {
            fault = QStringLiteral("%1 is listed twice").arg(row.path);
        }
        // Referring only to rows above keeps the table free of cycles.
        for (QString const& source : {row.base, row.overlay}) {
            // The row itself is not stored yet, so one that names its own path is refused too.
            if (fault.isEmpty() && NamesRow(source) && !find(source)) {
                fault = QStringLiteral("%1 is not a row above this one").arg(source);
            }
        }
        if (!fault.isEmpty()) {
            *error = QStringLiteral("%1:%2: %3").arg(fileName).arg(lineNumber).arg(fault);
            return false;
        }
        m_rows.push_back(row);
    }
    return true;
}

std::vector<ImageRow> const& ImageTable::rows() const
{
    return m_rows;
}

ImageRow const* ImageTable::find(QString const& path) const
{
    for (ImageRow const& row : m_rows) {
        if (row.path == path) {
            // Points into m_rows, so it is valid only until the table is loaded again.
            return &row;
        }
    }
    return nullptr;
}
} // namespace images
