#include "view/documentbrowseritems.h"

#include <QAbstractItemModel>

BrowserItemIndex::BrowserItemIndex(QListWidget& list)
    : m_list(list)
{
    QAbstractItemModel const* const model = list.model();
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](QModelIndex const&, int first, int last) { forgetRows(first, last); });
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &BrowserItemIndex::forgetAll);
}

// The index is a member of its pane and goes before the list: its
// connections end with it, so the list's own destruction finds no index.
BrowserItemIndex::~BrowserItemIndex() = default;

QIcon BrowserItemIndex::icon(ItemType type, char const* path)
{
    auto found = m_icons.find(type);
    if (found == m_icons.end()) {
        found = m_icons.insert(type, QIcon(QString::fromLatin1(path)));
    }
    return *found;
}

void BrowserItemIndex::remember(QListWidgetItem& item, std::uint64_t key)
{
    m_items[key] = &item;
    m_keys[&item] = key;
}

void BrowserItemIndex::forgetRows(int first, int last)
{
    for (int row = first; row <= last; ++row) {
        auto const found = m_keys.find(m_list.item(row));
        if (found != m_keys.end()) {
            m_items.erase(found->second);
            m_keys.erase(found);
        }
    }
}

void BrowserItemIndex::forgetAll()
{
    m_items.clear();
    m_keys.clear();
}
