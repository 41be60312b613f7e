// Two-way tables between the numbers and the package-file names of the three IO-module type
// enumerations: property value types, property editor kinds and the trigger, condition and
// action template kinds. The package parsers read "type" values and template list keys with it
// and list the allowed names in their messages. Each table is built once, on first use.
#pragma once

#include "model/io_m_property_editor_template.h"
#include "model/io_m_property_template.h"
#include "model/io_m_trigger_condition_action_template.h"

#include <QString>
#include <QStringList>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>

namespace IoModules::JsonStreaming::detail {

template <class T> class TypeLookup
{
public:
    struct Entry
    {
        T value;
        QString name;
    };
    struct ByValue
    {
    };
    struct ByName
    {
    };
    using Table = boost::multi_index_container<
        Entry,
        boost::multi_index::indexed_by<
            boost::multi_index::ordered_unique<boost::multi_index::tag<ByValue>,
                                               boost::multi_index::member<Entry, T, &Entry::value>>,
            boost::multi_index::ordered_unique<
                boost::multi_index::tag<ByName>,
                boost::multi_index::member<Entry, QString, &Entry::name>>>>;

    static const Table& get();
    // 255 for a name outside the table; names compare exactly (case, blanks).
    static T typeFromString(const QString& name);
    // A shared null string for a value without a name.
    static const QString& toString(T value);
    // Every name, by ascending value.
    static QStringList allStrings();
};

extern template class TypeLookup<IoMPropertyTemplate::Type>;
extern template class TypeLookup<IoMPropertyEditorTemplate::Type>;
extern template class TypeLookup<IoMTriggerConditionActionTemplate::Type>;

} // namespace IoModules::JsonStreaming::detail
