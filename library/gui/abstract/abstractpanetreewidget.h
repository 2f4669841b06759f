#ifndef QUORVANE_GUI_ABSTRACT_ABSTRACTPANETREEWIDGET_H
#define QUORVANE_GUI_ABSTRACT_ABSTRACTPANETREEWIDGET_H

#include "gui/abstract/icomponent.h"

#include <QTreeWidget>

// A QTreeWidget pane of a two-pane browser window, shaped like a window of the
// bus. The window that holds the pane sends and receives for it: nothing
// links the pane's bus signals or slots, and its receive slots do nothing.
class AbstractPaneTreeWidget : public QTreeWidget, public IComponent
{
    Q_OBJECT

public:
    explicit AbstractPaneTreeWidget(QWidget* parent);
    ~AbstractPaneTreeWidget() override;

    // The selected item when exactly one is selected, else null.
    QTreeWidgetItem* getSelectedTreeWidgetItem() const;

signals:
    void deliverEvent(common::Evcode const majorEvcode,
                      common::Evcode const minorEvcode = common::NoEv,
                      std::string const& event = std::string());
    void deliverReply(common::Opcode const majorOpcode,
                      common::Opcode const minorOpcode = common::NoOp,
                      std::string const& request = std::string(),
                      common::Ercode const majorErcode = common::NoEr,
                      common::Ercode const minorErcode = common::NoEr,
                      std::string const& reply = std::string());
    void deliverRequest(common::Opcode const majorOpcode,
                        common::Opcode const minorOpcode = common::NoOp,
                        std::string const& request = std::string());

protected slots:
    void receiveEvent(common::Evcode const majorEvcode,
                      common::Evcode const minorEvcode = common::NoEv,
                      std::string const& event = std::string()) override;
    void receiveReply(common::Opcode const majorOpcode,
                      common::Opcode const minorOpcode = common::NoOp,
                      std::string const& request = std::string(),
                      common::Ercode const majorErcode = common::NoEr,
                      common::Ercode const minorErcode = common::NoEr,
                      std::string const& reply = std::string()) override;
    void receiveRequest(common::Opcode const majorOpcode,
                        common::Opcode const minorOpcode = common::NoOp,
                        std::string const& request = std::string()) override;

protected:
    // The parent given at construction; not owned.
    QWidget* const m_parentWidget;
};

#endif
