#include "scheduling/views/null_header_builder.h"

#include "scheduling/views/view_header.h"

namespace Scheduling {

std::shared_ptr<ViewHeader> NullHeaderBuilder::createHeader()
{
    auto header = std::make_shared<ViewHeader>(m_orientation);
    header->setVisible(false);
    return header;
}

} // namespace Scheduling
