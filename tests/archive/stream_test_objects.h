// Small persisted classes for the stream, registry and object-file tests, registered under codes
// that no part of the program uses.
#pragma once

#include "archive/in_stream.h"
#include "archive/object_base.h"
#include "archive/out_stream.h"
#include "archive/polymorphic_slot.h"

#include <QString>

namespace StreamTest {

// An object class with two fields.
class Sample : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 9001; }
    int typeCode() const override { return staticTypeCode(); }
    void streamIn(InStream& in) override { in >> number >> name; }
    void streamOut(OutStream& out) const override { out << number << name; }

    qint32 number = 0;
    QString name;
};

// The root of a polymorphic record family other than the object classes.
class Record
{
public:
    virtual ~Record() = default;
    static int staticTypeCode() { return 9002; }
    virtual int typeCode() const { return staticTypeCode(); }
    virtual void streamIn(InStream& in) { in >> value; }
    virtual void streamOut(OutStream& out) const { out << value; }

    quint16 value = 0;
};

// Codes: 9003 declared without a factory; 9004 declared and attached once by attachLate().
constexpr int declaredCode = 9003;
constexpr int lateCode = 9004;
void attachLate();

} // namespace StreamTest

template <> struct Archive::RegistryRootOf<StreamTest::Record>
{
    static constexpr RegistryRoot value = RegistryRoot::PlayAction;
};
