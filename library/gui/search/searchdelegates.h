#ifndef QUORVANE_GUI_SEARCH_SEARCHDELEGATES_H
#define QUORVANE_GUI_SEARCH_SEARCHDELEGATES_H

#include <QStyledItemDelegate>

class AbstractSearchEditor;

// Gives every row of a criteria table its editor, loads the editor from the
// row's four criterion roles and writes it back into them each time the
// editor commits. The delegates hold no state.
class AbstractSearchDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit AbstractSearchDelegate(QObject* parent);

    // Only a row that holds all four roles changes the editor.
    void setEditorData(QWidget* editor, QModelIndex const& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, QModelIndex const& index) const override;
    void updateEditorGeometry(QWidget* editor,
                              QStyleOptionViewItem const& option,
                              QModelIndex const& index) const override;

protected:
    // The editor's commits become this delegate's, so that the view writes
    // the editor back through setModelData.
    QWidget* relayCommits(AbstractSearchEditor* editor) const;
};

class DocumentSearchDelegate : public AbstractSearchDelegate
{
    Q_OBJECT

public:
    explicit DocumentSearchDelegate(QObject* parent);

    QWidget* createEditor(QWidget* parent, QStyleOptionViewItem const& option, QModelIndex const& index) const override;
};

class MessageSearchDelegate : public AbstractSearchDelegate
{
    Q_OBJECT

public:
    explicit MessageSearchDelegate(QObject* parent);

    QWidget* createEditor(QWidget* parent, QStyleOptionViewItem const& option, QModelIndex const& index) const override;
};

#endif
