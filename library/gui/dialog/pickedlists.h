#ifndef QUORVANE_GUI_DIALOG_PICKEDLISTS_H
#define QUORVANE_GUI_DIALOG_PICKEDLISTS_H

#include <QObject>

class QListWidget;

// The two record lists of a picker, the records on offer and the records
// picked, and the moves between them: add and addAll move the selected or
// every offered record to the picked list, remove and removeAll move them
// back. Each move and each change of selection in either list is reported as
// the mode the picker enters.
class PickedLists : public QObject
{
    Q_OBJECT

public:
    // Moves the selected items of one list to the other, each record at most
    // once in a list.
    using Move = void (*)(QListWidget& from, QListWidget& to);

    PickedLists(QListWidget& unselected, QListWidget& selected, Move move, QObject* parent);

signals:
    void setMode(int mode);

public slots:
    void add();
    void addAll();
    void remove();
    void removeAll();

private slots:
    void unselectedSelectionChanged();
    void selectedSelectionChanged();

private:
    QListWidget& m_unselected;
    QListWidget& m_selected;
    Move const m_move;
};

#endif
