#ifndef QUORVANE_TESTS_SUPPORT_ITEMDESCRIPTION_H
#define QUORVANE_TESTS_SUPPORT_ITEMDESCRIPTION_H

#include "model/treeitem.h"

#include "gui/lib/itemdata.h"

#include <QByteArray>
#include <QIcon>
#include <QStringList>

namespace itemdescription {

// Everything an item and the items under it hold, role by role and column
// by column, each value with its type: a key record by its bytes, an icon
// as no more than an icon.
inline QStringList Described(TreeItem const& item)
{
    auto const shown = [](QVariant const& value) {
        if (value.canConvert<DocumentKey>()) {
            return QString::fromLatin1(
                QByteArray::fromStdString(value.value<DocumentKey>().SerializeAsString()).toHex());
        }
        if (value.canConvert<FolderKey>()) {
            return QString::fromLatin1(QByteArray::fromStdString(value.value<FolderKey>().SerializeAsString()).toHex());
        }
        if (value.userType() == QMetaType::QIcon) {
            return QString(value.value<QIcon>().isNull() ? "no icon" : "icon");
        }
        return value.toString();
    };
    auto const describe = [&shown](QString const& place, DatumList const& list) {
        QStringList pairs;
        for (Datum const& datum : list) {
            pairs << QString("%1 %2=%3:%4")
                         .arg(place)
                         .arg(datum.role)
                         .arg(datum.value.typeName())
                         .arg(shown(datum.value));
        }
        return pairs;
    };
    QStringList described = describe("row", item.getDatumList());
    for (int column = 0; column < item.getDatumLists().size(); ++column) {
        described << describe(QString("column %1").arg(column), item.getDatumLists().at(column));
    }
    for (TreeItem const* child : item.getChildren()) {
        described << "{" << Described(*child) << "}";
    }
    return described;
}

} // namespace itemdescription

#endif // QUORVANE_TESTS_SUPPORT_ITEMDESCRIPTION_H
