// The fixture page editor's properties for the spaces and groups selected in the page tree: one
// on/off property per page template and per template option, merged over the selection, each
// edit an undo command on the page's own stack that changes the working configuration of every
// selected key at once.
#pragma once

#include "helpers/touch_station/merged_flag.h"

#include "model/interface/fixture_page_key.h"
#include "model/interface/touch_types.h"

#include "zelkor_widgets/abstract_property_model.h"

#include <map>
#include <vector>

class ActiveFixturePageTemplates;
class QUndoStack;

class FixturePagePropertyModel : public AbstractPropertyModel
{
    Q_OBJECT
public:
    FixturePagePropertyModel(ActiveFixturePageTemplates* activeTemplates, QUndoStack* undoStack,
                             QObject* parent = nullptr);

    void setSelectedKeys(const Touch::FixturePageKeys& keys);

    void commitPageTemplateActiveForSelection(Touch::PageTemplateType type, bool active);
    void commitPageTemplateOptionActiveForSelection(Touch::PageTemplateType type,
                                                    Touch::PageTemplateOption flag, bool active);

    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, const QVariant& value) override;
    Flags flags(int propertyId) const override;
    std::vector<int> propertyIds() const override;

public slots:
    void updateStates();

private:
    std::vector<int> m_propertyIds;
    std::map<Touch::PageTemplateType, MergedFlag> m_templateStates;
    std::map<Touch::PageTemplateType, std::map<std::uint32_t, MergedFlag>> m_optionStates;
    Touch::FixturePageKeys m_selectedKeys;
    bool m_selectionHasGroup = false;
    ActiveFixturePageTemplates* m_activeTemplates;
    QUndoStack* m_undoStack;
};
