// The 51 built-in effect templates in their registration order (class names in alphabetical
// order): class name, display name (translated in the context of the class name), element type
// and the fixed uuid under which projects store the template's id. The order fixes the rows of
// the built-in entries and the ids that a project starting with an empty id map gives them; the
// uuids must never change.
#pragma once

#include "model/programming/timeline_el_type.h"

#include <QString>
#include <QUuid>

#include <array>
#include <cstddef>

namespace PresetTemplates {

struct BuiltInTemplate
{
    const char* className;
    const char* displayName;
    TimelineElType elementType;
    const char* uuid;
};

constexpr std::size_t builtInTemplateTableSize = 51;

const std::array<BuiltInTemplate, builtInTemplateTableSize>& builtInTemplates();
// The row of a class in the table, -1 for another name.
int builtInTemplateRow(const char* className);
// The uuid of a row, parsed once; null outside the table.
const QUuid& builtInTemplateUuid(int row);
// Whether the uuid is one of the table's.
bool isBuiltInTemplateUuid(const QUuid& uuid);
// The display name of a row, translated in the context of its class name; empty outside.
QString builtInTemplateName(int row);

// The static name and uuid of a built-in template class, read from its row of the table (found
// once by the class's `className`).
template <class Derived> struct BuiltInIdentity
{
    // The display name, translated in the context of the class name.
    static QString getName() { return builtInTemplateName(row()); }
    static const QUuid& uuid() { return builtInTemplateUuid(row()); }

private:
    static int row()
    {
        static const int found = builtInTemplateRow(Derived::className);
        return found;
    }
};

} // namespace PresetTemplates
