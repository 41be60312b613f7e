// A parameter function: what a fixture parameter controls (intensity, a colour component, pan,
// a gobo wheel, ...). A fixture library keeps an ordered list of them, and element definitions
// key their parameters by a function's position in that list. The category is a bit mask that
// groups functions for the user interface and the definition rules; each bit has a letter in the
// function list file ("ipcbsmla", bit value 1 << position).
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>

#include <cstdint>

class Function : public Archive::ObjectBase
{
public:
    enum Category : std::uint8_t {
        CategoryIntensity = 0x01, // "i"
        CategoryPosition = 0x02,  // "p"
        CategoryColour = 0x04,    // "c"
        CategoryBeam = 0x08,      // "b"
        CategoryShape = 0x10,     // "s"
        CategoryM = 0x20,         // "m"
        CategoryL = 0x40,         // "l"
        CategoryAdditive = 0x80   // "a"
    };

    Function() = default;
    Function(const QString& name, std::uint8_t category) : m_name(name), m_category(category) {}

    static int staticTypeCode() { return 123; }
    // The category letters in bit order.
    static QString categoryLetters();
    // The bit a letter selects, 0 for a letter outside the letter string.
    static std::uint8_t categoryBit(QChar letter);
    // The name of a well-known function (0 to 27), empty for any other number.
    static QString wellKnownName(int number);
    // The name as the user interface shows it: a well-known function's name translated (context
    // "Function", so that US English reads "Color"), any other name as it is. The stored name
    // stays the key.
    static QString displayName(const QString& name);
    // The category mask of a well-known function (one bit), 0 for any other number.
    static std::uint8_t wellKnownCategory(int number);
    // Reads one line of a function list file: the part before "//", trimmed, must be a name, an
    // equals sign and one category letter. False for an empty or malformed line.
    static bool parseListLine(const QString& line, Function& function);

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    std::uint8_t category() const { return m_category; }
    void setCategory(std::uint8_t category) { m_category = category; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    Function* clone() const override;

private:
    void readLegacyCategory(InStream& in);

    QString m_name;
    std::uint8_t m_category = 0;
};

template <> inline Archive::ArrayId getArrayIdForType<Function>()
{
    return 1;
}
