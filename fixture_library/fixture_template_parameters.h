// The plain record of one fixture template: a grid of copies of one single-element fixture type
// of the library (the source fixture), walked in a flow order and patched as groups of
// consecutive elements (patch points). The template files are read into it and the library
// builds a fixture type of manufacturer 800 from it.
#pragma once

#include "model/cell_grid_layout.h"
#include "model/fixture_model_key.h"

#include <QString>
#include <QUuid>

#include <cstdint>

struct FixtureTemplateParameters
{
    static constexpr std::uint32_t unset = 0xFFFFFFFFu;
    enum PatchMode : std::uint32_t { ElementsPerPointGiven = 0, PointCountGiven = 1 };

    // The fixture type whose single element every template element copies; invalid for none.
    FixtureModelKey sourceKey;
    QUuid uuid;
    QString name;
    // Empty: the elements take the source fixture's display name.
    QString elementName;
    // Drawn size of one element and the gaps between them, in the unit of the fixture models'
    // element sizes.
    std::uint32_t elementWidth = unset;
    std::uint32_t elementHeight = unset;
    std::uint32_t gapHorizontal = 0;
    std::uint32_t gapVertical = 0;
    // The grid and its flow; a new template has one column, one row and one element.
    CellGridLayout array = singleCell();
    // DMX address distance from one element to the next; unset means the source's footprint.
    std::uint32_t spacing = unset;
    // 0 and 1 say which of the two counts below was given; other values give no patch points.
    std::uint32_t patchMode = PointCountGiven;
    std::uint32_t elementsPerPoint = 0;
    std::uint32_t pointCount = 1;

    static CellGridLayout singleCell()
    {
        CellGridLayout layout;
        layout.setSize(1, 1);
        return layout;
    }
};

// The patch point of element `index`: 256 (none) when the patch mode gives no patch points,
// otherwise the index divided by the elements per point (256 as well when that is 0).
std::uint32_t fixtureTemplateElementPart(const FixtureTemplateParameters& parameters,
                                         std::uint32_t index);
