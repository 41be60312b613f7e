// The canvas's background layers over a project with 50 images of 2000 x 1500 pixels: a committed
// move of one image rebuilds the layers (each layer keeps its decoded picture while its file and
// clip stay the same), against one clipped read of every image with QImageReader. Target: the
// rebuild at most 1.2x the reads. Settings, documents and working folders live in a temporary
// home.
#include "plan/background_element_property_model.h"
#include "plan/project_background_element_model.h"

#include "commands/undo_engine_services.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"
#include "tests/support/default_project_database.h"

#include "operations/layout_operations.h"

#include "project/flavour_definition.h"
#include "project/pendax_project_resource_manager.h"
#include "project/pendax_tessaro_project.h"

#include "model/background_element.h"
#include "model/layout.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_ptr.h"

#include "zelkor_core/progress_handler.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int imageCount = 50;
const QSize imageSize(2000, 1500);
const QRect clip(100, 100, 1800, 1300);

class BackgroundProject
{
public:
    BackgroundProject()
    {
        qputenv("HOME", QFile::encodeName(m_home.path()));
        QStandardPaths::setTestModeEnabled(true);
        for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, m_home.path() + "/settings");
        registerUndoEngineServices();
        m_flavour = FlavourDefinition::create(QStringLiteral("veloran"), false);
        m_engine = std::make_unique<TovikAppEngine>(nullptr, m_flavour.get());
        m_dbId = createDefaultProjectDatabase(*m_flavour);
        {
            Archive::EditTransaction transaction(m_dbId);
            auto resources = Archive::ObjectPtr<PendaxProjectResourceManager>::edit(
                PendaxProjectResourceManager::fixedId);
            if (!Archive::ConstObjectPtr<Layout>::find(0))
                PendaxOperations::createLayout(false, *resources);
            Archive::ObjectPtr<Layout>::edit(0)->setSize(QSize(40000, 30000));
            transaction.commit();
        }
        m_document = std::make_unique<PendaxTessaroProject>(*m_flavour, false);
        m_document->create(QUuid::createUuid(), QString(), nullptr);
        m_document->setDatabaseId(m_dbId);
        ProgressHandler quiet;
        m_engine->activateProject(*m_document, m_document->workingFolderPath(), quiet);
        model = std::make_unique<ProjectBackgroundElementModel>(*m_engine, &m_properties);
        for (int i = 0; i < imageCount; ++i)
            addImage(i);
    }

    ~BackgroundProject()
    {
        model.reset();
        ProgressHandler quiet;
        if (m_engine->hasActiveProject())
            m_engine->deactivateProject(quiet);
        m_engine.reset();
        m_document.reset();
        Archive::Database::destroy(m_dbId);
        Archive::Database::setDefaultId(-1);
        EngineServiceFactories::clearAll();
        QStandardPaths::setTestModeEnabled(false);
    }

    // Moves the first image by one millimetre in a committed edit; the model rebuilds its layers.
    void moveFirst()
    {
        Archive::EditTransaction transaction(m_dbId);
        auto element = Archive::ObjectPtr<BackgroundElement>::edit(model->idAt(0));
        element->setPosition(element->getPosition() + QPointF(1, 0));
        transaction.commit();
    }

    QStringList files;
    std::unique_ptr<ProjectBackgroundElementModel> model;

private:
    void addImage(int i)
    {
        // A gradient with a diagonal band: the pictures compress as plans do, not as flat colour.
        QImage picture(imageSize, QImage::Format_RGB32);
        QPainter painter(&picture);
        QLinearGradient gradient(0, 0, imageSize.width(), imageSize.height());
        gradient.setColorAt(0, QColor::fromHsv(i * 7 % 360, 120, 240));
        gradient.setColorAt(1, Qt::white);
        painter.fillRect(picture.rect(), gradient);
        painter.setPen(QPen(Qt::black, 9));
        painter.drawLine(0, i * 20, imageSize.width(), imageSize.height() - i * 20);
        painter.end();
        const QString path = m_images.filePath(QString("plan%1.png").arg(i));
        picture.save(path, "PNG");
        BackgroundElement element;
        element.setImageName(path);
        element.setScale(2.0);
        element.setPosition(QPointF((i % 10) * 4000, (i / 10) * 3000));
        element.setCropRect(QRectF(clip));
        model->addElement(element);
        files << path;
    }

    QTemporaryDir m_home;
    QTemporaryDir m_images;
    std::unique_ptr<FlavourDefinition> m_flavour;
    std::unique_ptr<TovikAppEngine> m_engine;
    std::unique_ptr<PendaxTessaroProject> m_document;
    BackgroundElementPropertyModel m_properties{nullptr};
    int m_dbId = -1;
};

BackgroundProject& project()
{
    static BackgroundProject instance;
    return instance;
}

void BM_RebuildLayersAfterOneMove(benchmark::State& state)
{
    BackgroundProject& shared = project();
    for (auto _ : state)
        shared.moveFirst();
    state.counters["images"] = double(shared.model->count());
}
BENCHMARK(BM_RebuildLayersAfterOneMove)->Unit(benchmark::kMillisecond);

void BM_ClippedReadOfEveryImage(benchmark::State& state)
{
    const QStringList files = project().files;
    for (auto _ : state) {
        for (const QString& file : files) {
            QImageReader reader(file);
            reader.setClipRect(clip);
            benchmark::DoNotOptimize(reader.read());
        }
    }
    state.counters["images"] = double(files.size());
}
BENCHMARK(BM_ClippedReadOfEveryImage)->Unit(benchmark::kMillisecond);

} // namespace
