// A project database for the frame-array tests: fixture models whose element definitions mix
// colour or not, fixtures of them, frame arrays, and the pixel-matrix cells that hold their
// elements. The frame-array file table is emptied before and after each test.
#pragma once

#include "build/frame_array_file_table.h"

#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/fixture_model_element.h"
#include "model/param_range.h"
#include "model/parameter.h"
#include "model/pixel_occupancy.h"
#include "model/programming/frame_array.h"
#include "model/well_known_function.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "support/kind_table_database.h"

#include <cstdint>
#include <utility>
#include <vector>

// The colour channels of one element definition: {low, high} of cyan, magenta and yellow, the
// inverted ones marked; `colour` false gives a definition without colour capability.
struct ColourDefinition
{
    bool colour = true;
    std::uint16_t ranges[3][2] = {{0, 255}, {0, 255}, {0, 255}};
    std::uint8_t invertMask = 0;
};

class FrameProjectTest : public KindTableDatabaseTest
{
protected:
    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        clearFrameArrayFileTable(false);
    }
    void TearDown() override
    {
        clearFrameArrayFileTable(false);
        KindTableDatabaseTest::TearDown();
    }

    Archive::ObjectId addModel(const std::vector<ColourDefinition>& definitions)
    {
        std::vector<FixtureModelElement> elements(definitions.size());
        for (std::size_t i = 0; i < definitions.size(); ++i) {
            FixtureModelElement& element = elements[i];
            element.index = std::uint16_t(i);
            element.flags = definitions[i].colour ? FixtureModelElement::ColourMixing : 0;
            const std::uint32_t functions[] = {FunctionCyan, FunctionMagenta, FunctionYellow};
            for (int part = 0; part < 3; ++part) {
                Parameter parameter;
                parameter.type = Parameter::Ltp8Bit;
                parameter.patchOffset = std::uint16_t(part);
                const bool inverted = (definitions[i].invertMask >> part) & 1;
                parameter.ranges.push_back(ParamRange(
                    definitions[i].ranges[part][0], definitions[i].ranges[part][1], QString(),
                    ParamRange::Proportional | (inverted ? ParamRange::Inverted : 0)));
                element.parameters[functions[part]] = parameter;
            }
        }
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto model = Archive::ObjectPtr<FixtureModel>::create();
            model->setElements(elements);
            Archive::addObject(34, id, model);
        });
        return id;
    }

    // A fixture of the model; its element ids in definition order.
    std::vector<std::uint32_t> addFixture(Archive::ObjectId modelId)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            Archive::addObject(2, id, Archive::ObjectPtr<Fixture>::create());
            Archive::editObject<Fixture>(id)->setModel(modelId);
        });
        return Archive::ConstObjectPtr<Fixture>::find(id)->elementIds();
    }

    // A committed frame array; its id.
    Archive::ObjectId addFrameArray()
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] { Archive::addObject(9, id, Archive::ObjectPtr<FrameArray>::create()); });
        return id;
    }
    Archive::ConstObjectPtr<FrameArray> frameArray(Archive::ObjectId id)
    {
        return Archive::ConstObjectPtr<FrameArray>::find(id);
    }

    // Cells along row 0, one per list of element ids.
    static PixelOccupancy::Cells rowOfCells(const std::vector<std::vector<std::uint32_t>>& cells)
    {
        PixelOccupancy::Cells result;
        int x = 0;
        for (const auto& elements : cells) {
            auto& occupants = result[QPoint(x++, 0)];
            for (const std::uint32_t element : elements)
                occupants.push_back({0, element});
        }
        return result;
    }
};
