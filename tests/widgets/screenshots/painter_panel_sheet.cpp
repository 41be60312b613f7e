#include "painter_panel_sheet.h"

#include "widgets/fixture_library_widget.h"
#include "widgets/painter_widget.h"

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include "model/fixture_model_key.h"

#include <QAction>
#include <QHBoxLayout>
#include <QStandardItemModel>

#include <memory>

namespace {

// The engine's fixture model list with a few models of one maker.
class SheetModelList : public EngineService
{
public:
    explicit SheetModelList(bool withModels)
    {
        if (!withModels)
            return;
        const char* names[] = {"Par 10", "Par 2", "Wash 3",
                               "Moving head with a long name for the tile, mode 12"};
        std::uint16_t model = 1;
        for (const char* name : names) {
            auto* item = new QStandardItem(QString::fromUtf8(name));
            item->setData(QVariant::fromValue(FixtureModelKey(3, model++, 1)), Qt::UserRole + 2);
            m_model.appendRow(item);
        }
    }
    QObject* object() override { return &m_model; }

private:
    QStandardItemModel m_model;
};

// Owns the engine of its panels and frees the panels first.
class SheetPage : public QWidget
{
public:
    explicit SheetPage(bool withModels)
    {
        EngineServiceFactories::set(
            FixtureLibraryWidget::fixtureModelsMember, [withModels](TovikAppEngine&) {
                return std::unique_ptr<EngineService>(std::make_unique<SheetModelList>(withModels));
            });
        engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
        EngineServiceFactories::clearAll();
    }
    ~SheetPage() override
    {
        qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
        engine.reset();
    }

    std::unique_ptr<TovikAppEngine> engine;
};

} // namespace

QWidget* createPainterPanelSheet(bool withModels)
{
    auto* page = new SheetPage(withModels);
    auto* layout = new QHBoxLayout(page);
    for (int shown = 0; shown < 5; ++shown) {
        auto* panel = new PainterWidget(*page->engine, page);
        QAction* const opens[] = {nullptr, panel->fixturesAction(), panel->groupsAction(),
                                  panel->devicesAction(), panel->scenesAction()};
        if (opens[shown])
            opens[shown]->trigger();
        layout->addWidget(panel, 0, Qt::AlignTop);
    }
    page->resize(page->sizeHint().expandedTo(QSize(1200, 500)));
    return page;
}
