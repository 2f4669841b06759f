/*
 * Hands the parent to Component and sets up nothing else.
 */
#include "gui/abstract/abstractviewmanager.h"

AbstractViewManager::AbstractViewManager(QObject* parent)
    : Component(parent)
{
}
