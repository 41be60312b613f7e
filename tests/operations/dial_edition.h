// An edition for the tag-set tests whose rotary dial has the run label, position count and
// position label prefix the test gives ("RUN" and four positions "PG1" to "PG4" by default, as
// two of the editions label theirs).
#pragma once

#include "project/flavour_definition.h"

#include <memory>

namespace OperationsTest {

class DialLabels : public RotaryDialProperties
{
public:
    DialLabels(QString run, int positions, QString prefix)
        : m_run(std::move(run)), m_positions(positions), m_prefix(std::move(prefix))
    {
    }
    QString runPositionLabel() const override { return m_run; }
    int programPositionCount() const override { return m_positions; }
    QString programPositionLabel(int index) const override
    {
        return m_prefix + QString::number(index + 1);
    }

private:
    QString m_run;
    int m_positions;
    QString m_prefix;
};

class DialEdition : public FlavourDefinition
{
public:
    explicit DialEdition(const QString& run = QStringLiteral("RUN"), int positions = 4,
                         const QString& prefix = QStringLiteral("PG"))
        : FlavourDefinition(std::make_unique<DialLabels>(run, positions, prefix), nullptr, {})
    {
    }
    int flavourCode() const override { return 1; }
    void applyGuiFeatureDefaults(GuiFeatures&) const override {}
};

} // namespace OperationsTest
