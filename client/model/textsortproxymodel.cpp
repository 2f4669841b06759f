#include "model/textsortproxymodel.h"

TextSortProxyModel::TextSortProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

TextSortProxyModel::~TextSortProxyModel() = default;

bool TextSortProxyModel::hasChildren(QModelIndex const& parent) const
{
    if (parent.isValid() && parent.model() != this) {
        return false;
    }
    return sourceModel() != nullptr && sourceModel()->hasChildren(mapToSource(parent));
}

void TextSortProxyModel::sort(int column, Qt::SortOrder order)
{
    // A sort compares each row about seventeen times over a hundred thousand
    // rows, and each comparison through the model walks from the row to its
    // value in another place in memory.
    bool const sorts = !(dynamicSortFilter() && column == sortColumn() && order == sortOrder());
    if (sorts && sourceModel() != nullptr) {
        readSortTexts(*sourceModel(), column);
    }
    QSortFilterProxyModel::sort(column, order);
    forgetSortTexts();
}

void TextSortProxyModel::setSourceModel(QAbstractItemModel* source)
{
    // The views ask for the new rows while the proxy resets, and the first
    // question maps them, sorted: their values are read before.
    bool const sorted = source != nullptr && sortColumn() >= 0;
    if (sorted) {
        readSortTexts(*source, sortColumn());
    }
    QSortFilterProxyModel::setSourceModel(source);
    if (sorted) {
        // Mapped now, should no view have asked.
        rowCount();
        forgetSortTexts();
    }
}

void TextSortProxyModel::readSortTexts(QAbstractItemModel const& source, int column)
{
    // Texts compared code by code only: the locale's order is left to the
    // general comparison.
    if (column < 0 || isSortLocaleAware()) {
        return;
    }
    int const rows = source.rowCount();
    m_sortTexts.reserve(std::size_t(rows));
    for (int row = 0; row < rows; ++row) {
        QModelIndex const index = source.index(row, column);
        QVariant const value = index.data(sortRole());
        if (!value.isValid()) {
            m_sortTexts.push_back(SortText{index.internalPointer(), 0, -1});
            continue;
        }
        if (value.userType() != QMetaType::QString) {
            forgetSortTexts();
            return;
        }
        QString const text = value.toString();
        m_sortTexts.push_back(SortText{index.internalPointer(), int(m_sortCharacters.size()), text.size()});
        m_sortCharacters.insert(m_sortCharacters.end(), text.cbegin(), text.cend());
    }
}

void TextSortProxyModel::forgetSortTexts()
{
    // Given back, not only emptied: a list of a hundred thousand rows holds
    // megabytes of them.
    m_sortTexts = std::vector<SortText>();
    m_sortCharacters = std::vector<QChar>();
}

bool TextSortProxyModel::lessThan(QModelIndex const& sourceLeft, QModelIndex const& sourceRight) const
{
    SortText const* const left = sortText(sourceLeft);
    SortText const* const right = sortText(sourceRight);
    if (left == nullptr || right == nullptr) {
        return QSortFilterProxyModel::lessThan(sourceLeft, sourceRight);
    }
    // As the general comparison has it: no value is less than nothing, and
    // a text is less than no value.
    if (left->length < 0) {
        return false;
    }
    if (right->length < 0) {
        return true;
    }
    return characters(*left).compare(characters(*right), sortCaseSensitivity()) < 0;
}

TextSortProxyModel::SortText const* TextSortProxyModel::sortText(QModelIndex const& sourceIndex) const
{
    int const row = sourceIndex.row();
    if (row < 0 || std::size_t(row) >= m_sortTexts.size()
        || m_sortTexts[std::size_t(row)].item != sourceIndex.internalPointer()) {
        return nullptr;
    }
    return &m_sortTexts[std::size_t(row)];
}

QStringView TextSortProxyModel::characters(SortText const& text) const
{
    return QStringView(m_sortCharacters.data() + text.start, text.length);
}
