// Helpers of the plan object tests (groups, pixel matrices, spaces, layouts, instances,
// stations): the bytes of the geometric values as the binary stream stores them (big-endian,
// doubles as their IEEE bit patterns), and a database with the arrays these objects live in.
#pragma once

#include "model_database_fixture.h"
#include "model_stream_support.h"

#include <QByteArray>
#include <QPointF>

#include <cstring>

namespace PlanTest {

inline QByteArray f64(double v)
{
    quint64 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return ModelTest::Bytes().u64(bits).bytes();
}

inline QByteArray pointF(double x, double y)
{
    return f64(x) + f64(y);
}

inline QByteArray rectF(double x, double y, double w, double h)
{
    return pointF(x, y) + pointF(w, h);
}

// QPoint and QSize: two i32.
inline QByteArray intPair(qint32 a, qint32 b)
{
    return ModelTest::Bytes().i32(a).i32(b).bytes();
}

// A model whose visible elements sit at the given grid cells, each with one channel; the second
// hidden when asked.
inline FixtureModel gridModel(const std::vector<std::pair<int, int>>& cells,
                              bool secondHidden = false)
{
    FixtureModel model;
    model.spec().name = QStringLiteral("Grid");
    model.spec().geometry.clear();
    std::vector<FixtureModelElement> elements;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        model.spec().geometry.emplace_back(cells[i].first * 0x10000, cells[i].second * 0x10000);
        FixtureModelElement element;
        element.index = quint16(i);
        element.patchPoints = {PatchPointData(0, 1)};
        if (secondHidden && i == 1)
            element.flags = FixtureModelElement::Hidden;
        elements.push_back(element);
    }
    model.setElements(elements);
    return model;
}

// A database with the fixture, element, instance, group, pixel matrix, layout, model, space,
// fixture sampler, station and background arrays, the default for the test.
class PlanDatabaseTest : public ModelTest::ModelDatabaseTest
{
protected:
    void SetUp() override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {2, 0xBFFFFFFFu, QStringLiteral("fixture"), 2000},
            {3, 0xBFFFFFFFu, QStringLiteral("fixture_element"), 20000},
            {4, 0xBFFFFFFFu, QStringLiteral("fixture_instance"), 4000},
            {5, 0xBFFFFFFFu, QStringLiteral("group"), 2000},
            {8, 0xBFFFFFFFu, QStringLiteral("pixel_matrix"), 1830},
            {23, 0xBFFFFFFFu, QStringLiteral("layout"), 30},
            {34, 0xBFFFFFFFu, QStringLiteral("fixture_model"), 1000},
            {45, 0xBFFFFFFFu, QStringLiteral("space"), 30},
            {49, 0xBFFFFFFFu, QStringLiteral("fixture_sampler"), 1830},
            {50, 0xBFFFFFFFu, QStringLiteral("station"), 100},
            {51, 0xBFFFFFFFu, QStringLiteral("background_element"), 300},
            {-1, 0, QString(), 0}};
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("plan test");
        dbId = Archive::Database::create(settings, definitions, -1);
        Archive::Database::setDefaultId(dbId);
    }

    // Adds the object under its own id (the id it carries), as a loaded project holds it.
    template <class T> Archive::ObjectId addAs(const T& object, Archive::ObjectId id)
    {
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(getArrayIdForType<T>(), id, Archive::ObjectPtr<T>::create(object), dbId);
        transaction.commit();
        return id;
    }

    void removeFrom(Archive::ArrayId arrayId, Archive::ObjectId id)
    {
        Archive::EditTransaction transaction(dbId);
        Archive::removeObject(arrayId, Archive::findObject(arrayId, id, dbId), dbId);
        transaction.commit();
    }
};

} // namespace PlanTest
