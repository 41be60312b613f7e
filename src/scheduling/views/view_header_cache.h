// One header builder and its header per orientation (entry 0 for the horizontal strip, 1 for
// the vertical one): a base of every schedule view and of the calendar's days page, which
// override the two hooks to connect and disconnect a header's signals.
#pragma once

#include "scheduling/views/view_header_builder.h"

#include <QSize>

#include <memory>
#include <vector>

namespace Scheduling {

class ViewHeader;

class ViewHeaderCache
{
public:
    ViewHeaderCache();
    virtual ~ViewHeaderCache();

    // Installs the builder and the header it creates in the entry of the header's orientation;
    // builder then holds the previous builder. std::out_of_range for another orientation.
    void setBuilder(std::unique_ptr<ViewHeaderBuilder>& builder);
    // A hidden null header in the entry of orientation; std::out_of_range for another.
    void resetBuilder(int orientation);
    ViewHeader* header(int orientation) const;
    ViewHeaderBuilder* builder(int orientation) const;
    // (width of the visible vertical header, height of the visible horizontal header).
    QSize headerExtents() const;

protected:
    virtual void headerAdded(int orientation);
    virtual void headerRemoved(int orientation);

private:
    struct Entry
    {
        std::unique_ptr<ViewHeaderBuilder> builder;
        std::shared_ptr<ViewHeader> header;
    };
    static Entry makeNullEntry(int orientation);

    std::vector<Entry> m_entries;
};

} // namespace Scheduling
