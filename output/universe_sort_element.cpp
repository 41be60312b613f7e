#include "output/universe_sort_element.h"

bool UniverseSortElement::operator<(const UniverseSortElement& other) const
{
    if (name.isEmpty() != other.name.isEmpty())
        return name.isEmpty();
    if (!name.isEmpty())
        return name < other.name;
    return number < other.number;
}

void UniverseSortElement::registerMetaType()
{
    static const bool registered = [] {
        qRegisterMetaType<UniverseSortElement>("UniverseSortElement");
        QMetaType::registerComparators<UniverseSortElement>();
        return true;
    }();
    (void)registered;
}
