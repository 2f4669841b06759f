#ifndef QUORVANE_GUI_LIB_MODE_H
#define QUORVANE_GUI_LIB_MODE_H

#include <QList>
#include <QMultiMap>
#include <QObject>
#include <QPair>
#include <QVariant>

#include <set>
#include <string>

// Switches a window or composite widget between numbered states of its user
// interface, setting the properties its owner registered for entering and
// leaving each state.
class Mode : public QObject
{
    Q_OBJECT

public:
    enum Condition
    {
        Enter = 0,
        Leave = 1
    };

    struct PropertyValue
    {
        QObject* object; // not owned
        std::string name;
        QVariant value;
    };

    explicit Mode(QObject* parent);
    ~Mode() override;

    void registerMode(int mode);
    int getMode() const;

    void registerProp(int mode, Condition condition, QObject* object, std::string const& name, QVariant const& value);

    void enter(int mode);
    void leave(int mode);
    void setPropertyValues(QList<PropertyValue> const& values);

public slots:
    void setMode(int mode);

signals:
    void enterMode(int mode);
    void leaveMode(int mode);

private:
    using Key = QPair<int, int>;

    bool isRegistered(int mode) const;

    int m_mode;
    std::set<int> m_modes;
    // QMultiMap::values(key) lists the latest registration first, the order
    // in which the values are applied.
    QMultiMap<Key, PropertyValue> m_propertyValues;
};

#endif
