/*
 * Keeps the registered mode numbers and, for each pair of mode and condition, the property values
 * to apply. setMode runs leave for the old mode and then enter for the new one, and each applies
 * its values before it emits its signal. A mode has to be registered before properties are
 * registered for it or it is entered.
 */
#include "gui/lib/mode.h"
#include "gui/log/logger.h"

#include <ace/Log_Msg.h>

#include <algorithm>

// A macro, so that the log names the line that warns.
#define MODE_WARNING(text) ACE_DEBUG((LM_WARNING, ACE_TEXT("[%N:%l] %s\n"), text))

namespace {
int const NoMode = -1;
}

Mode::Mode(QObject* parent)
    : QObject(parent)
    , m_mode(NoMode)
{
}

Mode::~Mode() = default;

void Mode::registerMode(int mode)
{
    if (!m_modes.insert(mode).second) {
        MODE_WARNING("Mode already registered.");
    }
}

int Mode::getMode() const
{
    return m_mode;
}

void Mode::registerProp(int mode, Condition condition, QObject* object, std::string const& name, QVariant const& value)
{
    if (!isRegistered(mode)) {
        MODE_WARNING("Unregistered mode.");
        return;
    }
    QUORVANE_ASSERT(object);
    QUORVANE_ASSERT(!name.empty());
    QUORVANE_ASSERT(value.isValid());
    QUORVANE_ASSERT(object->property(name.c_str()).isValid());

    const Key key(mode, condition);
    QList<PropertyValue> const registered = m_propertyValues.values(key);
    // Only the object and the name are compared, so a second value for the same property is turned
    // down and the first one stays.
    bool const known = std::any_of(registered.cbegin(), registered.cend(), [object, &name](PropertyValue const& held) {
        return held.object == object && held.name == name;
    });
    if (known) {
        MODE_WARNING("Property value already registered.");
        return;
    }
    m_propertyValues.insert(key, PropertyValue{object, name, value});
}

void Mode::enter(int mode)
{
    if (!isRegistered(mode)) {
        MODE_WARNING("Unregistered mode.");
        return;
    }
    setPropertyValues(m_propertyValues.values(Key(mode, Enter)));
    emit enterMode(mode);
}

void Mode::leave(int mode)
{
    // The first setMode comes here with NoMode, so an unregistered mode is passed over without a
    // warning.
    if (!isRegistered(mode)) {
        return;
    }
    setPropertyValues(m_propertyValues.values(Key(mode, Leave)));
    emit leaveMode(mode);
}

void Mode::setPropertyValues(QList<PropertyValue> const& values)
{
    for (PropertyValue const& value : values) {
        value.object->setProperty(value.name.c_str(), value.value);
    }
}

void Mode::setMode(int mode)
{
    if (!isRegistered(mode)) {
        MODE_WARNING("Unregistered mode.");
        return;
    }
    // m_mode changes between the two calls: a directly connected leaveMode handler still gets the
    // old mode from getMode, an enterMode handler the new one.
    leave(m_mode);
    m_mode = mode;
    enter(m_mode);
}

bool Mode::isRegistered(int mode) const
{
    return m_modes.count(mode) != 0;
}
