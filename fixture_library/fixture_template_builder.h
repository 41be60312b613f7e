// The editable form of a fixture template: a property model of 25 numbered properties over a
// `FixtureTemplateParameters` record that keeps the grid, the patch points and the source
// fixture consistent and announces every change through `valueChanged`. The template reader
// fills one; the template store copies the record out of it; a preview scene, made by the
// factory the application installs, draws it.
#pragma once

#include "fixture_library/fixture_template_parameters.h"

#include "zelkor_core/deprecated_abstract_property_model.h"

#include <QGraphicsScene>

#include <cstdint>
#include <functional>
#include <memory>

class FixtureLibrary;

class FixtureTemplateBuilder : public Deprecated::AbstractPropertyModel
{
    Q_OBJECT

public:
    enum Property {
        TemplateName = 0,
        ElementName = 1,
        SourceFootprint = 2,
        EffectiveSpacing = 3,
        Columns = 4,
        Rows = 5,
        StartCorner = 6,
        Direction = 7,
        LineLength = 8,
        StartOffset = 9,
        ElementCount = 10,
        ElementWidth = 11,
        ElementHeight = 12,
        SourceShape = 13,
        GapHorizontal = 14,
        GapVertical = 15,
        Spacing = 16,
        PatchMode = 17,
        ElementsPerPoint = 18,
        PointCount = 19,
        MinElementsPerPoint = 20,
        MaxElementsPerPoint = 21,
        MinPointCount = 22,
        MaxPointCount = 23,
        TemplateUuid = 24,
        PropertyTotal = 25
    };

    // Makes the preview scene of a new builder; the builder owns it. The application installs
    // one; without it a builder has no preview.
    using PreviewSceneFactory =
        std::function<std::unique_ptr<QGraphicsScene>(FixtureTemplateBuilder& builder)>;
    static void setPreviewSceneFactory(PreviewSceneFactory factory);

    FixtureTemplateBuilder();
    ~FixtureTemplateBuilder() override;

    QVariant value(int id) const override;
    // Always true; read-only and unknown ids change nothing.
    bool setValue(int id, const QVariant& value) override;
    Flags flags(int id) const override;

    void setSourceFixture(const FixtureLibrary& library, const FixtureModelKey& key);
    void setElementsPerPoint(std::uint32_t count) { setValue(ElementsPerPoint, count); }
    void setPointCount(std::uint32_t count) { setValue(PointCount, count); }
    // Takes the source fixture's element width (horizontal) or height; nothing while unknown.
    void resetElementSize(bool horizontal);
    std::uint32_t effectiveSpacing() const;
    bool isPointStart(std::uint32_t ordinal) const;
    bool isValid() const;
    const FixtureTemplateParameters& parameters() const { return m_parameters; }
    QGraphicsScene* previewScene() const { return m_preview.get(); }

private:
    void emitIds(std::initializer_list<int> ids);
    void setUnsigned(int id, std::uint32_t value);
    void setGrid(int id, std::uint32_t value);
    void setElementsPerPointValue(std::uint32_t value);
    void setPointCountValue(std::uint32_t value);
    void updatePatchLimits();
    bool verticalFlow() const;

    FixtureTemplateParameters m_parameters;
    bool m_useSourceName = true;
    std::int32_t m_sourceShape = 0;
    QString m_sourceName;
    std::uint32_t m_sourceFootprint = 0;
    std::uint32_t m_minElementsPerPoint = 1;
    std::uint32_t m_maxElementsPerPoint = 512;
    std::uint32_t m_minPointCount = 1;
    std::uint32_t m_maxPointCount = 1;
    std::int32_t m_sourceElementWidth = -1;
    std::int32_t m_sourceElementHeight = -1;
    std::unique_ptr<QGraphicsScene> m_preview;
};
