#ifndef QUORVANE_CLIENT_MODEL_TEXTSORTPROXYMODEL_H
#define QUORVANE_CLIENT_MODEL_TEXTSORTPROXYMODEL_H

#include <QSortFilterProxyModel>
#include <QStringView>

#include <vector>

// The sort proxy of the long lists (messages, keys): it sorts by the values
// of a column under the sort role, on every level, stably, in the order the
// toolkit's proxy gives, and filters nothing. A list of a hundred thousand
// rows is sorted from the column's values read once, not through the model
// at every comparison.
class TextSortProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit TextSortProxyModel(QObject* parent);
    ~TextSortProxyModel() override;

    // A row has children where its source row has: nothing is filtered out.
    // Answered without the mapping the proxy would make for every row a view
    // asks about, which a whole sort would then sort again.
    bool hasChildren(QModelIndex const& parent = QModelIndex()) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // A proxy with a sort column sorts a new source's rows as it maps them;
    // here they are mapped at once, sorted from their values read once.
    void setSourceModel(QAbstractItemModel* source) override;

protected:
    bool lessThan(QModelIndex const& sourceLeft, QModelIndex const& sourceRight) const override;

private:
    // A top-level row's value in the sorted column, read once for a sort
    // into one block of characters, where the comparisons find it near the
    // others: a text, or no value at all (length -1), which sorts after
    // every text. The row's item tells its index from that of a row at the
    // same place on another level, without a look at the item.
    struct SortText
    {
        void const* item;
        int start;
        int length;
    };

    // Reads the column's values of the source's top-level rows; none when a
    // value is neither a text nor absent, or the locale's order is asked
    // for: those are left to the general comparison.
    void readSortTexts(QAbstractItemModel const& source, int column);
    void forgetSortTexts();
    // The value read for the source index; null when it was not read.
    SortText const* sortText(QModelIndex const& sourceIndex) const;
    QStringView characters(SortText const& text) const;

    // By source row, while a sort runs.
    std::vector<SortText> m_sortTexts;
    std::vector<QChar> m_sortCharacters;
};

#endif // QUORVANE_CLIENT_MODEL_TEXTSORTPROXYMODEL_H
