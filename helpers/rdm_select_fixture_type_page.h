// The library types offered for an RDM device kind, restricted to the kind's footprint; a type
// row carries the chevron and activates with its key.
#pragma once

#include "widgets/util/helper/helper_tree_page.h"

class QAbstractItemModel;

class RdmSelectFixtureTypePage : public HelperTreePage
{
    Q_OBJECT

public:
    RdmSelectFixtureTypePage(QWidget* helper, QAbstractItemModel& library);
    ~RdmSelectFixtureTypePage() override;

    // The footprint the helper filtered the library to; 0 for none.
    void setFootprint(unsigned footprint) { m_footprint = footprint; }
    unsigned footprint() const { return m_footprint; }

    void retranslate() override;
    void enter() override;

private:
    void updateDescription();

    QAbstractItemModel& m_library;
    unsigned m_footprint = 0;
};
