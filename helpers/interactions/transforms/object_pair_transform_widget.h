// What the scene and tag pair widgets share: for the input's off and on states a question,
// the segments "No change" and "Activate …", and a combo box of the objects the output can
// activate. Choosing the second segment stores the default object, the first one stores -1;
// picking a row stores its object. Subclasses say where the ids are stored and which row shows
// an id.
#pragma once

#include "helpers/interactions/transforms/integration_transform_properties_widget.h"

#include <cstdint>

class QAbstractItemModel;
class QComboBox;
class QLabel;
class TovikSegmentedControl;

class ObjectPairTransformWidget : public IntegrationTransformPropertiesWidget
{
    Q_OBJECT

protected:
    static constexpr std::uint32_t noChange = 0xFFFFFFFFu;

    explicit ObjectPairTransformWidget(QWidget* parent);

    // Both combo boxes show the model; a row's object id is its data under idRole.
    void setUp(QAbstractItemModel* model, int idRole);
    void setTexts(const QString& offQuestion, const QString& onQuestion, const QString& noText,
                  const QString& setText);

    virtual bool hasDefinition() const = 0;
    virtual std::uint32_t value(int state) const = 0;
    virtual void setValue(int state, std::uint32_t id) = 0;
    // The combo box row of the state that shows the object; -1 for none.
    virtual int rowOf(int state, std::uint32_t id) const = 0;

    // Shows the state's object (0 off, 1 on) without writing back.
    void showValue(int state);
    // Without an endpoint: neither state selected, both combo boxes empty and disabled.
    void showNoEndpoint();
    void setSegmentsEnabled(bool enabled);

    QComboBox* combo(int state) const { return m_combos[state]; }

    int m_defaultId = -1;

private:
    void onSegmentChanged(int state, int index);

    QLabel* m_questions[2];
    TovikSegmentedControl* m_segments[2];
    QComboBox* m_combos[2];
};
