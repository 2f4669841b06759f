#ifndef QUORVANE_GUI_LAYOUTPROBE_LINEARTEXTLIST_H
#define QUORVANE_GUI_LAYOUTPROBE_LINEARTEXTLIST_H

#include <QTextList>

// A text list whose items join and leave it at the cost of finding their
// place, not of the whole list. Qt's own list marks each of its items for a
// new layout, one by one, every time an item joins or leaves it (the
// numbers after it change): a list read or copied item by item costs the
// square of its length, about four seconds for 10,000 items, where laying
// it out costs a tenth of that. What those marks add up to is one stretch
// of the text, from the list's first item to the end of its last, which
// this one marks at once: the layout that follows is the same.
class LinearTextList : public QTextList
{
    Q_OBJECT

public:
    explicit LinearTextList(QTextDocument* document);

protected:
    void blockInserted(QTextBlock const& block) override;
    void blockRemoved(QTextBlock const& block) override;

private:
    void markItemsForLayout();
};

#endif
