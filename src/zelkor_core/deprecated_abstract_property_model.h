// The older property-model base: a QObject holding numbered properties, read and written as
// QVariants and announced through `valueChanged`. The set of present properties is a bit set
// sized to the property count; an id outside it has no value. Editors of single records (the
// fixture template builder) derive from it.
#pragma once

#include <QFlags>
#include <QObject>
#include <QString>
#include <QVariant>

#include <boost/dynamic_bitset.hpp>

namespace Deprecated {

class AbstractPropertyModel : public QObject
{
    Q_OBJECT

public:
    enum Flag {
        Readable = 1,
        Writable = 2,
        // The shown value is a default taken from elsewhere (an empty text shows it).
        ShowsDefault = 256
    };
    Q_DECLARE_FLAGS(Flags, Flag)

    explicit AbstractPropertyModel(QObject* parent = nullptr);

    // A text describing the model; empty by default.
    virtual QString title() const;
    // The size of the property set by default.
    virtual int propertyCount() const;
    // Invalid by default and for every id outside the property set.
    virtual QVariant value(int id) const;
    // False (refused) by default.
    virtual bool setValue(int id, const QVariant& value);
    // The editor kind of a property; 0 (the default editor) by default.
    virtual int editorKind(int id) const;
    // Readable and writable by default.
    virtual Flags flags(int id) const;
    // The group a property is shown in; 0 by default.
    virtual int propertyGroup(int id) const;
    // Reads every value again from the source; nothing by default.
    virtual void refresh();
    // Emits `valueChanged` (id, value (id)).
    virtual void emitValueChanged(int id);

    bool hasProperty(int id) const;

signals:
    void valueChanged(int propertyId, const QVariant& value);
    void flagsChanged(int propertyId, Deprecated::AbstractPropertyModel::Flags flags);

protected:
    // Resizes the property set; every property of the new size is present or absent.
    void setPropertyCount(int count, bool present);
    void setPropertyPresent(int id, bool present);
    const boost::dynamic_bitset<>& properties() const { return m_properties; }

private:
    boost::dynamic_bitset<> m_properties;
};

} // namespace Deprecated

Q_DECLARE_OPERATORS_FOR_FLAGS(Deprecated::AbstractPropertyModel::Flags)
