#ifndef QUORVANE_TESTS_CLIENT_EDITOR_EDITORFRAME_H
#define QUORVANE_TESTS_CLIENT_EDITOR_EDITORFRAME_H

#include "editor/documenteditor.h"
#include "gui/abstract/abstracttexteditorview.h"

#include <QAction>
#include <QComboBox>
#include <QTest>
#include <QToolBar>

#include <memory>

// An editor in a window, driven as the editor windows drive it: each editing
// slot is reached through the signal of an action on a tool bar, or of a
// combo box, that a test clicks or chooses from.
class EditorFrame
{
public:
    // In `view`, a plain editor window unless a test gives one of its own.
    explicit EditorFrame(
        std::unique_ptr<AbstractTextEditorView> view = std::make_unique<AbstractTextEditorView>(nullptr))
        : m_view(std::move(view))
        , m_editor(new DocumentEditor(m_view.get()))
        , m_toolBar(new QToolBar(m_view.get()))
    {
        m_view->setCentralWidget(m_editor);
        m_view->addToolBar(m_toolBar);
        m_view->show();
    }

    DocumentEditor* editor() const { return m_editor; }
    AbstractTextEditorView* view() const { return m_view.get(); }

    // Clicks the tool button of an action wired to `slot` with `signal`, a
    // checkable one set to `checked` by the click.
    void click(char const* signal, char const* slot, bool checked = true)
    {
        QAction* const action = new QAction(QString(slot), m_toolBar);
        action->setCheckable(QByteArray(signal).contains("bool"));
        action->setChecked(!checked);
        QObject::connect(action, signal, m_editor, slot);
        m_toolBar->addAction(action);
        QTest::mouseClick(m_toolBar->widgetForAction(action), Qt::LeftButton);
    }

    // A plain action's click: triggered() to the slot.
    void trigger(char const* slot) { click(SIGNAL(triggered()), slot); }

    // Chooses `text` in a combo box whose activated(QString) reaches the slot.
    void choose(char const* slot, QStringList const& items, QString const& text)
    {
        QComboBox* const comboBox = new QComboBox(m_toolBar);
        comboBox->addItem(QString());
        comboBox->addItems(items);
        QObject::connect(comboBox, SIGNAL(activated(QString)), m_editor, slot);
        m_toolBar->addWidget(comboBox);
        comboBox->setFocus();
        while (comboBox->currentText() != text && comboBox->currentIndex() + 1 < comboBox->count()) {
            QTest::keyClick(comboBox, Qt::Key_Down);
        }
    }

private:
    std::unique_ptr<AbstractTextEditorView> m_view;
    DocumentEditor* const m_editor;
    QToolBar* const m_toolBar;
};

#endif
