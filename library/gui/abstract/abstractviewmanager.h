#ifndef QUORVANE_GUI_ABSTRACT_ABSTRACTVIEWMANAGER_H
#define QUORVANE_GUI_ABSTRACT_ABSTRACTVIEWMANAGER_H

#include "gui/abstract/component.h"

// Base of the managers that open, raise and close the windows of one kind;
// they sit on the bus beside the service router.
class AbstractViewManager : public Component
{
    Q_OBJECT

public:
    explicit AbstractViewManager(QObject* parent = nullptr);
};

#endif
