// One property of an IO module, of its instances or of one of its trigger, condition or action
// kinds: the name under which its value is stored, other names, the value type and the editor
// with its parameters. Value semantics; the package parsers fill it, the runtime reads it.
#pragma once

#include "model/io_m_property_editor_template.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>

class InStream;
class OutStream;

class IoMPropertyTemplate
{
public:
    static constexpr int staticTypeCode() { return 278; }
    // Value types: 0 int, 1 string, 2 double, 3 bool, 4 ipAddress, 100 serial, 101 digitalIn,
    // 102 digitalOut, 103 analogIn, 104 universeKey.
    static constexpr std::uint8_t noType = 255;
    // From 100 on a type names a resource and takes no editor.
    enum Type : std::uint8_t {
        Int = 0,
        String = 1,
        Double = 2,
        Bool = 3,
        IpAddress = 4,
        Serial = 100,
        DigitalIn = 101,
        DigitalOut = 102,
        AnalogIn = 103,
        UniverseKey = 104,
    };

    // The editor's default: a dropdown's chosen item value, a multidropdown's list of chosen
    // item values in index order, the default of the other editors, invalid without one.
    QVariant defaultValue() const;

    // Name, type, editor block 277, then the other names (from version 127) and whether the
    // property takes captured variables (from 143).
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const IoMPropertyTemplate& other) const;
    bool operator!=(const IoMPropertyTemplate& other) const { return !(*this == other); }

    bool variablesEnabled = false;
    QString name;
    QStringList aka;
    std::uint8_t type = noType;
    IoMPropertyEditorTemplate editor;
};

// Alternative names: a list block (tag 7) of texts. Used by the property and the trigger,
// condition and action templates.
void writeIoMAlternativeNames(OutStream& out, const QStringList& names);
void readIoMAlternativeNames(InStream& in, QStringList& names);
