#include "archive/polymorphic_slot.h"

namespace Archive {
namespace SlotDetail {

namespace {

QString describe(int code)
{
    return QStringLiteral("%1 (%2)").arg(code).arg(Registry::nameOf(code));
}

[[noreturn]] void throwText(const QString& text)
{
    throw std::runtime_error(text.toLatin1().toStdString());
}

} // namespace

void throwWrongRoot(int code, RegistryRoot expected)
{
    if (expected == RegistryRoot::ObjectBase)
        throwText(QStringLiteral("Registry code %1 is not an object class").arg(code));
    throwText(QStringLiteral("Registry code %1 is not a class of this object slot's kind")
                  .arg(describe(code)));
}

void throwWrongClass(int code)
{
    throwText(QStringLiteral("Registry code %1 is not a class of the object slot's type")
                  .arg(describe(code)));
}

void requireRegistered(int code)
{
    if (!Registry::isRegistered(code))
        Registry::create(code); // throws "Bad registry lookup, id %1"
}

} // namespace SlotDetail
} // namespace Archive
