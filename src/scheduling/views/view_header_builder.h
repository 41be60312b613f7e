// Creates a header strip and keeps it current as the view's size, zoom and dates change.
#pragma once

#include <QSize>
#include <QSizeF>

#include <memory>

namespace Scheduling {

class DateMapper;
class ViewHeader;

class ViewHeaderBuilder
{
public:
    virtual ~ViewHeaderBuilder();

    // A new header; the builder keeps a shared reference where it updates it later.
    virtual std::shared_ptr<ViewHeader> createHeader() = 0;
    virtual void setThickness(int thickness) = 0;
    virtual void setVisible(bool visible) = 0;
    // The view's size in cells.
    virtual void setLogicalSize(const QSize& size) = 0;
    // The view's content size in pixels, zoom included.
    virtual void setContentSize(const QSizeF& size) = 0;
    // The view's mapper, read at the call; not owned.
    virtual void setDateMapper(const DateMapper* mapper) = 0;
};

} // namespace Scheduling
