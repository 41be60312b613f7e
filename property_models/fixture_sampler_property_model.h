// The property model of the fixture sampler being edited (the pixel grid that maps fixtures to
// the pixels of a scene): its row count, column count and angle, each edit one undo command,
// and "Best fit", which gives the sampler back its default grid fitted to its fixtures. The
// fixture sampler editor names the sampler when an edit begins and clears it when it ends;
// engine member 39 owns the one instance and hands it the committed sampler changes. Main
// thread only.
#pragma once

#include "programming/presets/common_value.h"

#include "zelkor_widgets/abstract_property_model.h"

#include "zelkor_core/containers/bitvector.h"

class QAction;
class TovikAppEngine;

namespace Archive {
class ArrayChangeSignal;
}

class FixtureSamplerPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT
public:
    enum Property { Rows = 0, Columns = 1, Angle = 2 };
    enum Action { Commit = 0, Cancel = 1, BestFit = 2 };

    explicit FixtureSamplerPropertyModel(TovikAppEngine& engine, QObject* parent = nullptr);
    ~FixtureSamplerPropertyModel() override;

    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, const QVariant& value) override;
    // The pixel grid editor's Commit and Cancel (null without the editor), and Best fit.
    QAction* action(int actionId) const override;
    std::vector<int> propertyIds() const override;
    void retranslate() override;
    void setIcons();

    // The sampler being edited; -1 when the edit ends. Ids beyond the sampler capacity are
    // ignored. Invokable: the pixel grid editor calls it through the engine member's object.
    Q_INVOKABLE void setSampler(int samplerId);
    // After a commit that changed the fixture samplers.
    void onFixtureSamplersChanged(const Archive::ArrayChangeSignal& signal);
    // Project deactivation: no sampler any more, without a refresh.
    void clear();

    const bitvector& targets() const { return m_targets; }

private:
    void refresh();
    void resetGeometry();

    TovikAppEngine& m_engine;
    bitvector m_targets;
    CommonValue<unsigned> m_rows;
    CommonValue<unsigned> m_columns;
    CommonValue<double> m_angle;
    QAction* m_bestFit;
};
