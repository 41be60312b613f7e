// The plan's fixture drawing and live feedback: 2,000 fixture items (1,000 fixtures with two
// instances each, in 30 space colours) against a plain QGraphicsScene of 2,030 rectangle and
// ellipse items. One full repaint of a 1920 x 1080 image at fit (goal: at most 3 times the plain
// scene), and one feedback refresh of every element plus that repaint, against the plain scene
// recolouring its items' brushes and repainting (goal: at most 2 times).
#include "plan/feedback_element.h"
#include "plan/plan_feedback.h"
#include "plan/plan_fixture.h"

#include "components/lx_engine/playback/plan_feedback_record.h"

#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/space.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <climits>
#include <memory>
#include <vector>

namespace {

constexpr int fixtureCount = 1000;
constexpr int instancesPerFixture = 2;
constexpr int spaceCount = 30;
constexpr int columns = 50;
constexpr double pitch = 60;
const QSize viewport(1920, 1080);

// The value every element reports this round: intensity and cyan move on each refresh.
int& round()
{
    static int value = 0;
    return value;
}

void roundValue(std::int32_t elementId, std::uint32_t function, PlanFeedbackRecord& record)
{
    record = PlanFeedbackRecord();
    record.position = ((elementId + round() * 7 + int(function) * 13) % 101) * 65536;
}

QPointF placeOf(int index)
{
    return QPointF((index % columns) * pitch, (index / columns) * pitch);
}

QColor spaceColour(int space)
{
    return QColor::fromHsv(space * 12, 200, 230);
}

void renderAtFit(QGraphicsScene& scene, QImage& image)
{
    QPainter painter(&image);
    scene.render(&painter, QRectF(QPointF(0, 0), viewport), scene.sceneRect(), Qt::KeepAspectRatio);
}

// A project of the fixtures and their instances, and a scene of their items with feedback on.
class FixturePlan
{
public:
    FixturePlan()
        : m_dbId(Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                           projectKindTable().data(), -1))
    {
        Archive::Database::setDefaultId(m_dbId);
        FeedbackElement::setValueReader(&roundValue);
        buildProject();
        m_feedback.activate(m_dbId);
        for (Archive::ObjectId instance : m_instances) {
            auto* item = new PlanFixture(&m_feedback);
            m_scene.addItem(item);
            const auto record = Archive::findObject<FixtureInstance>(instance, m_dbId);
            item->setFixtureInstance(*record);
            item->setPos(placeOf(int(m_items.size())));
            item->renderer()->setFeedbackEnabled(true);
            m_items.push_back(item);
        }
        m_scene.setSceneRect(m_scene.itemsBoundingRect());
    }

    ~FixturePlan()
    {
        m_feedback.deactivate();
        m_scene.clear();
        FeedbackElement::setValueReader(nullptr);
        Archive::Database::destroy(m_dbId);
        Archive::Database::setDefaultId(-1);
    }

    // Every element changes; every item pulls its new colours.
    void refreshFeedback()
    {
        ++round();
        for (std::uint32_t id = 0; id < PlanFeedback::elementLimit; ++id)
            PlanFeedback::onFunctionChanged(std::int32_t(id), 0, &m_feedback);
        for (PlanFixture* item : m_items)
            item->refreshFeedback();
    }

    QGraphicsScene& scene() { return m_scene; }

private:
    void buildProject()
    {
        Archive::EditTransaction transaction(m_dbId);
        FixtureModel model;
        model.spec().modelClass = 4;
        model.spec().elementShape = 0;
        FixtureModelElement element;
        element.flags = 0x0001;
        for (std::uint32_t function : {0u, 1u, 2u, 3u})
            element.parameters[function] = Parameter();
        model.setElements({element});
        Archive::ObjectId modelId = Archive::INVALID_OBJECT;
        Archive::addObject(34, modelId, Archive::ObjectPtr<FixtureModel>::create(model), m_dbId);
        std::vector<Archive::ObjectId> spaces;
        for (int i = 0; i < spaceCount; ++i) {
            auto space = Archive::ObjectPtr<Space>::create();
            space->setColour(spaceColour(i).rgba());
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(45, id, space, m_dbId);
            spaces.push_back(id);
        }
        for (int i = 0; i < fixtureCount; ++i) {
            Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
            Archive::addObject(2, fixtureId, Archive::ObjectPtr<Fixture>::create(), m_dbId);
            Archive::ObjectPtr<Fixture>::edit(fixtureId)->setModel(modelId);
            for (int copy = 0; copy < instancesPerFixture; ++copy) {
                FixtureInstanceSettings settings;
                settings.spaceId =
                    spaces[std::size_t((i * instancesPerFixture + copy) % spaceCount)];
                settings.width = 40;
                settings.height = 40;
                Archive::ObjectId instanceId = Archive::INVALID_OBJECT;
                Archive::addObject(
                    4, instanceId,
                    Archive::ObjectPtr<FixtureInstance>::create(fixtureId, QPointF(), settings),
                    m_dbId);
                m_instances.push_back(instanceId);
            }
        }
        transaction.commit();
    }

    int m_dbId;
    PlanFeedback m_feedback;
    QGraphicsScene m_scene;
    std::vector<Archive::ObjectId> m_instances;
    std::vector<PlanFixture*> m_items;
};

// The plain scene: one item per fixture instance and space, rectangles and ellipses by turns.
class PlainPlan
{
public:
    PlainPlan()
    {
        const int count = fixtureCount * instancesPerFixture + spaceCount;
        for (int i = 0; i < count; ++i) {
            QAbstractGraphicsShapeItem* item = i % 2
                                                   ? static_cast<QAbstractGraphicsShapeItem*>(
                                                         new QGraphicsEllipseItem(-20, -20, 40, 40))
                                                   : new QGraphicsRectItem(-20, -20, 40, 40);
            item->setPos(placeOf(i));
            item->setBrush(spaceColour(i % spaceCount));
            m_scene.addItem(item);
            m_items.push_back(item);
        }
        m_scene.setSceneRect(m_scene.itemsBoundingRect());
    }

    void recolour()
    {
        ++round();
        for (std::size_t i = 0; i < m_items.size(); ++i)
            m_items[i]->setBrush(QColor::fromHsv(int((i + std::size_t(round())) % 360), 255, 255));
    }

    QGraphicsScene& scene() { return m_scene; }

private:
    QGraphicsScene m_scene;
    std::vector<QAbstractGraphicsShapeItem*> m_items;
};

void BM_FixtureItemsRepaintAtFit(benchmark::State& state)
{
    FixturePlan plan;
    QImage image(viewport, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        renderAtFit(plan.scene(), image);
    }
}
BENCHMARK(BM_FixtureItemsRepaintAtFit)->Unit(benchmark::kMillisecond);

void BM_PlainItemsRepaintAtFit(benchmark::State& state)
{
    PlainPlan plan;
    QImage image(viewport, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        renderAtFit(plan.scene(), image);
    }
}
BENCHMARK(BM_PlainItemsRepaintAtFit)->Unit(benchmark::kMillisecond);

void BM_FeedbackRefreshAndRepaint(benchmark::State& state)
{
    FixturePlan plan;
    QImage image(viewport, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        plan.refreshFeedback();
        image.fill(Qt::white);
        renderAtFit(plan.scene(), image);
    }
}
BENCHMARK(BM_FeedbackRefreshAndRepaint)->Unit(benchmark::kMillisecond);

void BM_PlainRecolourAndRepaint(benchmark::State& state)
{
    PlainPlan plan;
    QImage image(viewport, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        plan.recolour();
        image.fill(Qt::white);
        renderAtFit(plan.scene(), image);
    }
}
BENCHMARK(BM_PlainRecolourAndRepaint)->Unit(benchmark::kMillisecond);

} // namespace
