/*
 * Carries criteria between the rows of a search table and the editors shown in them. A concrete
 * delegate creates its editor and passes it through relayCommits; from then on a commit makes the
 * view call setModelData, which stores the four criterion roles. setEditorData takes the opposite
 * way, from the roles to the editor. Both work through AbstractSearchEditor, so the two concrete
 * delegates differ only in the editor they create.
 */
#include "gui/search/searchdelegates.h"

#include "gui/search/abstractsearcheditor.h"
#include "gui/search/criteria.h"

AbstractSearchDelegate::AbstractSearchDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void AbstractSearchDelegate::setEditorData(QWidget* editor, QModelIndex const& index) const
{
    auto* const searchEditor = qobject_cast<AbstractSearchEditor*>(editor);
    const QVariant subject = index.data(CriterionSubjectRole);
    const QVariant predicate = index.data(CriterionPredicateRole);
    const QVariant text = index.data(CriterionTextRole);
    const QVariant date = index.data(CriterionDateRole);
    // A newly inserted row has none of the roles yet; returning here leaves its editor in its
    // initial state instead of loading zeros and empty values.
    if (searchEditor == nullptr || !subject.isValid() || !predicate.isValid() || !text.isValid() || !date.isValid()) {
        return;
    }
    searchEditor->setSubject(subject.toInt());
    searchEditor->setPredicate(predicate.toInt());
    searchEditor->setText(text.toString());
    searchEditor->setDate(date.toDate());
}

void AbstractSearchDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, QModelIndex const& index) const
{
    auto const* const searchEditor = qobject_cast<AbstractSearchEditor const*>(editor);
    // An editor of another type leaves the model untouched.
    if (searchEditor == nullptr) {
        return;
    }
    model->setData(index, searchEditor->getSubject(), CriterionSubjectRole);
    model->setData(index, searchEditor->getPredicate(), CriterionPredicateRole);
    model->setData(index, searchEditor->getText(), CriterionTextRole);
    model->setData(index, searchEditor->getDate(), CriterionDateRole);
}

void AbstractSearchDelegate::updateEditorGeometry(QWidget* editor,
                                                  QStyleOptionViewItem const& option,
                                                  QModelIndex const&) const
{
    editor->setGeometry(option.rect);
}

QWidget* AbstractSearchDelegate::relayCommits(AbstractSearchEditor* editor) const
{
    // The connection changes no state of the delegate, only whom its signal
    // reaches.
    auto* const self = const_cast<AbstractSearchDelegate*>(this);
    // A signal connected to a signal: the view listens to its delegate's commitData, not to the
    // editor's, so without this link changes would not be written to the model by a commit.
    connect(editor, &AbstractSearchEditor::commitData, self, &QAbstractItemDelegate::commitData);
    return editor;
}

DocumentSearchDelegate::DocumentSearchDelegate(QObject* parent)
    : AbstractSearchDelegate(parent)
{
}

QWidget* DocumentSearchDelegate::createEditor(QWidget* parent, QStyleOptionViewItem const&, QModelIndex const&) const
{
    // The view passes its viewport as the parent, which then owns the editor.
    return relayCommits(new DocumentSearchEditor(parent));
}

MessageSearchDelegate::MessageSearchDelegate(QObject* parent)
    : AbstractSearchDelegate(parent)
{
}

QWidget* MessageSearchDelegate::createEditor(QWidget* parent, QStyleOptionViewItem const&, QModelIndex const&) const
{
    return relayCommits(new MessageSearchEditor(parent));
}
