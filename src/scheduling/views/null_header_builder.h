// The builder of a view without that header: a hidden, empty header it does not keep.
#pragma once

#include "scheduling/views/view_header_builder.h"

namespace Scheduling {

class NullHeaderBuilder : public ViewHeaderBuilder
{
public:
    explicit NullHeaderBuilder(int orientation) : m_orientation(orientation) {}

    std::shared_ptr<ViewHeader> createHeader() override;
    void setThickness(int) override {}
    void setVisible(bool) override {}
    void setLogicalSize(const QSize&) override {}
    void setContentSize(const QSizeF&) override {}
    void setDateMapper(const DateMapper*) override {}

private:
    int m_orientation;
};

} // namespace Scheduling
