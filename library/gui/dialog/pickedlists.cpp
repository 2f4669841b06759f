/*
 * Moves records between the two lists and emits mode numbers as it goes. One action can emit
 * several modes in a row, so the order of the emits matters: the last one is the mode the picker
 * is left in.
 */
#include "gui/dialog/pickedlists.h"

#include <QListWidget>

PickedLists::PickedLists(QListWidget& unselected, QListWidget& selected, Move move, QObject* parent)
    : QObject(parent)
    , m_unselected(unselected)
    , m_selected(selected)
    , m_move(move)
{
    connect(&m_unselected, &QListWidget::itemSelectionChanged, this, &PickedLists::unselectedSelectionChanged);
    connect(&m_selected, &QListWidget::itemSelectionChanged, this, &PickedLists::selectedSelectionChanged);
}

void PickedLists::unselectedSelectionChanged()
{
    emit setMode(m_unselected.selectedItems().isEmpty() ? 9 : 10);
}

void PickedLists::selectedSelectionChanged()
{
    emit setMode(m_selected.selectedItems().isEmpty() ? 13 : 14);
}

void PickedLists::add()
{
    if (m_unselected.selectedItems().isEmpty()) {
        return;
    }
    int const count = m_selected.count();
    m_move(m_unselected, m_selected);
    unselectedSelectionChanged();
    // With three records offered, moving one emits 9 here and then 12; moving all three emits 7
    // and then 12.
    emit setMode(m_unselected.count() > 0 ? 9 : 7);
    if (m_selected.count() > count) {
        emit setMode(12);
    }
}

void PickedLists::addAll()
{
    // On an empty list nothing gets selected, and add() returns without a mode.
    m_unselected.selectAll();
    add();
}

void PickedLists::remove()
{
    if (m_selected.selectedItems().isEmpty()) {
        return;
    }
    int const count = m_unselected.count();
    m_move(m_selected, m_unselected);
    selectedSelectionChanged();
    emit setMode(m_selected.count() > 0 ? 13 : 11);
    if (m_unselected.count() > count) {
        emit setMode(8);
    }
}

void PickedLists::removeAll()
{
    m_selected.selectAll();
    remove();
}
