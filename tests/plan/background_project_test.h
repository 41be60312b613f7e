// A project on an engine with the undo services, layout 0 of 4000 x 3000 and the background
// model of its canvas, for the tests of the background model and the arrange scene. Images are
// real files in a temporary folder; refusals go to a recording user interface.
#pragma once

#include "appengine/engine_project_test.h"
#include "support/recording_user_interface.h"

#include "plan/arrange_background_element_scene.h"
#include "plan/background_element_property_model.h"
#include "plan/project_background_element_model.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "operations/background_element_operations.h"
#include "operations/layout_operations.h"
#include "operations/pendax_operations.h"

#include "project/pendax_project_resource_manager.h"

#include "model/background_element.h"
#include "model/layout.h"

#include "archive/object_ptr.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <QUndoStack>

namespace BackgroundTest {

// A canvas model that answers only its length unit (None).
class NoUnitCanvasModel : public AbstractPropertyModel
{
public:
    QVariant value(int propertyId) const override { return propertyId == 0 ? 0 : QVariant(); }
};

inline bitvector idSet(std::initializer_list<Archive::ObjectId> list)
{
    bitvector set(300);
    for (const Archive::ObjectId id : list)
        set.set(id);
    return set;
}

class BackgroundProjectTest : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override { registerUndoEngineServices(); }

    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        ASSERT_TRUE(images.isValid());
        activate();
        PendaxOperations::setUserInterface(&ui);
        edit([] {
            auto resources = Archive::ObjectPtr<PendaxProjectResourceManager>::edit(
                PendaxProjectResourceManager::fixedId);
            if (!Archive::ConstObjectPtr<Layout>::find(0))
                PendaxOperations::createLayout(false, *resources);
            Archive::ObjectPtr<Layout>::edit(0)->setSize(QSize(4000, 3000));
        });
        model = std::make_unique<ProjectBackgroundElementModel>(*engine, &properties);
    }

    void TearDown() override
    {
        model.reset();
        PendaxOperations::setUserInterface(nullptr);
        EngineTest::EngineProjectTest::TearDown();
    }

    template <class Edit> void edit(Edit change)
    {
        Archive::EditTransaction transaction(project->databaseId());
        change();
        transaction.commit();
    }

    QString image(const QString& name, const QSize& size, const char* format = "PNG")
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(QColor(size.width() % 256, size.height() % 256, int(qHash(name) % 256)));
        const QString path = images.filePath(name);
        EXPECT_TRUE(picture.save(path, format));
        return path;
    }

    // Adds the whole image through the model; the new element's id.
    Archive::ObjectId add(const QString& path, QPointF position, double scale = 1.0,
                          QRectF clip = QRectF())
    {
        BackgroundElement element;
        element.setImageName(path);
        element.setPosition(position);
        element.setScale(scale);
        element.setCropRect(clip.isNull() ? QRectF(QPointF(), QImage(path).size()) : clip);
        const int before = model->count();
        model->addElement(element);
        EXPECT_EQ(model->count(), before + 1);
        return model->count() > before ? model->idAt(model->count() - 1) : Archive::INVALID_OBJECT;
    }

    std::vector<Archive::ObjectId> order() const
    {
        std::vector<Archive::ObjectId> ids;
        for (int i = 0; i < model->count(); ++i)
            ids.push_back(model->idAt(i));
        return ids;
    }

    static std::vector<std::uint32_t> storedOrder()
    {
        return Archive::ConstObjectPtr<Layout>::find(0)->getBackgroundElementIds();
    }

    QUndoStack& stack() const { return engineUndoManager(*engine)->projectStack(); }

    QTemporaryDir images;
    RecordingUserInterface ui;
    NoUnitCanvasModel canvas;
    BackgroundElementPropertyModel properties{&canvas};
    std::unique_ptr<ProjectBackgroundElementModel> model;
};

} // namespace BackgroundTest
