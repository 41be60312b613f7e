// What the user set of one fixture sampler: its grid and its geometry, each either stored or
// left to the best fit.
#pragma once

#include "model/fixture_sampler.h"

struct FixtureSamplerShape
{
    bool hasGrid = false;
    FixtureSampler::Grid grid;
    bool hasGeometry = false;
    FixtureSamplerGeometry geometry;

    static FixtureSamplerShape of(const FixtureSampler& sampler)
    {
        FixtureSamplerShape shape;
        shape.hasGrid = sampler.hasGrid();
        if (shape.hasGrid)
            shape.grid = sampler.getGrid();
        shape.hasGeometry = sampler.hasGeometry();
        if (shape.hasGeometry)
            shape.geometry = sampler.getGeometry();
        return shape;
    }

    void applyTo(FixtureSampler& sampler) const
    {
        if (hasGrid)
            sampler.setGrid(grid.rows, grid.columns);
        else
            sampler.clearGrid();
        if (hasGeometry)
            sampler.setGeometry(geometry);
        else
            sampler.clearGeometry();
    }

    bool operator==(const FixtureSamplerShape& other) const
    {
        return hasGrid == other.hasGrid && (!hasGrid || grid == other.grid) &&
               hasGeometry == other.hasGeometry && (!hasGeometry || geometry == other.geometry);
    }
    bool operator!=(const FixtureSamplerShape& other) const { return !(*this == other); }
};
