#include "interactions_screenshots.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "helpers/interactions/configure_integration_bindings_helper.h"
#include "helpers/interactions/integration_binding_editor.h"
#include "helpers/interactions/integration_binding_summary_page.h"
#include "helpers/interactions/integration_bindings_list_page.h"
#include "helpers/interactions/transforms/fraction_threshold_transform_widget.h"
#include "helpers/interactions/transforms/scene_advance_transform_widget.h"
#include "helpers/interactions/transforms/scene_lookup_transform_widget.h"

#include "models/item_model_engine_services.h"
#include "models/scene_model.h"

#include "widgets/util/helper/helper_widget.h"

#include "appengine/tovik_app_engine.h"

#include "model/integrations/flip_bool_transform_definition.h"
#include "model/integrations/fraction_pair_transform_definition.h"
#include "model/integrations/fraction_threshold_transform_definition.h"
#include "model/integrations/integration_binding.h"
#include "model/integrations/scene_advance_transform_definition.h"
#include "model/integrations/scene_lookup_transform_definition.h"
#include "model/integrations/tessaro_integration.h"
#include "model/space.h"

#include "zelkor_core/app/archive_object_model.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QString>

#include <cstdio>
#include <memory>

namespace {

Archive::ObjectId
addShownInteraction(const IntegrationPropertyKey& source, const IntegrationPropertyKey& sink,
                    std::shared_ptr<const IntegrationTransformDefinition> transform)
{
    auto binding = Archive::ObjectPtr<IntegrationBinding>::create();
    binding->setSource(source);
    binding->setSink(sink);
    binding->setTransform(std::move(transform));
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(53, id, binding);
    return id;
}

bool writeSummary(TovikAppEngine& engine, Archive::ObjectId id, const QString& path)
{
    HelperWidget helper(nullptr);
    helper.setTitle(QStringLiteral("Configure Interactions"));
    auto* editor = new IntegrationBindingEditor(engine, &helper);
    auto* page = new IntegrationBindingSummaryPage(&helper, editor);
    helper.addPage(1, page);
    editor->edit(std::uint32_t(id));
    helper.resize(760, 560);
    helper.open();
    helper.showPage(1);
    return writeWindowImage(helper, path);
}

// The threshold widget, the scene lookup of the space with its first two slots filled and the
// space's scene advance on a custom list of its first scene, side by side over working
// transforms of new interactions.
bool writeTransformWidgets(TovikAppEngine& engine, std::uint32_t space, const QString& path)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* thresholdEditor = new IntegrationBindingEditor(engine, &window);
    thresholdEditor->startNew();
    thresholdEditor->setTransform(std::make_unique<FractionThresholdTransformDefinition>());
    thresholdEditor->beginTransformEdit();
    auto* threshold = new FractionThresholdTransformWidget;
    layout->addWidget(threshold);

    auto* lookupEditor = new IntegrationBindingEditor(engine, &window);
    lookupEditor->startNew();
    lookupEditor->setSink({TessaroIntegration::ActiveScene, 45, space, 0});
    auto lookup = std::make_unique<SceneLookupTransformDefinition>();
    lookup->resize(6);
    if (const SceneModel* scenes = engineSceneModel(engine)) {
        for (int row = 0; row < 2 && row < scenes->rowCount(); ++row)
            lookup->setEntry(std::uint32_t(row),
                             scenes->index(row, 0).data(ArchiveObjectModel::ObjectIdRole).toUInt());
    }
    lookupEditor->setTransform(std::move(lookup));
    lookupEditor->beginTransformEdit();
    auto* sceneLookup = new SceneLookupTransformWidget(engine);
    sceneLookup->setMinimumWidth(380);
    layout->addWidget(sceneLookup, 1);

    auto* advanceEditor = new IntegrationBindingEditor(engine, &window);
    advanceEditor->startNew();
    advanceEditor->setSink({TessaroIntegration::ActiveScene, 45, space, 0});
    auto advance = std::make_unique<SceneAdvanceTransformDefinition>();
    advance->setContent(SceneAdvanceTransformDefinition::Content::Custom);
    const std::vector<unsigned int> candidates = SceneAdvanceTransformWidget::scenesOfSpace(space);
    if (!candidates.empty())
        advance->setScenes({candidates.front()});
    advanceEditor->setTransform(std::move(advance));
    advanceEditor->beginTransformEdit();
    auto* sceneAdvance = new SceneAdvanceTransformWidget;
    layout->addWidget(sceneAdvance, 1);

    window.resize(1400, 460);
    window.show();
    threshold->loadFromEditor(*thresholdEditor);
    sceneLookup->loadFromEditor(*lookupEditor);
    sceneAdvance->loadFromEditor(*advanceEditor);
    QCoreApplication::processEvents();
    return writeWindowImage(window, path);
}

// The helper itself on each of its pages while a new interaction from a digital input to the
// space's intensity master is put together, then cancelled.
bool writeHelperPages(TovikAppEngine& engine, std::uint32_t space, const QString& folder)
{
    ConfigureIntegrationBindingsHelper helper(engine);
    helper.resize(760, 600);
    helper.open();
    const auto write = [&helper, &folder](const char* name) {
        QCoreApplication::processEvents();
        return writeWindowImage(helper,
                                folder + QStringLiteral("/interactions-helper-%1.png").arg(name));
    };
    using Page = ConfigureIntegrationBindingsHelper;
    IntegrationBindingEditor& editor = helper.editor();
    IntegrationBindingEditorModels& models = helper.models();
    bool ok = write("list");
    editor.startNew();
    ok = write("summary") && ok;
    models.setAccessor(IntegrationSinkList);
    helper.showPage(Page::PropertyPage);
    ok = write("kinds") && ok;
    models.setPropertyId(TessaroIntegration::IntensityMaster);
    models.setProvider({});
    helper.showPage(Page::PropertyProviderPage);
    ok = write("providers") && ok;
    helper.goBackToPage(Page::BindingSummaryPage);
    models.setAccessor(IntegrationSourceList);
    models.setPropertyId(TessaroIntegration::DigitalInput);
    models.setProvider(models.uniqueProvider().first);
    helper.showPage(Page::PropertyInstancePage);
    ok = write("instances") && ok;
    helper.goBackToPage(Page::BindingSummaryPage);
    editor.setSource({TessaroIntegration::DigitalInput, 19, 0, 0});
    editor.setSink({TessaroIntegration::IntensityMaster, 45, space, 0});
    helper.showPage(Page::TransformPage);
    ok = write("transforms") && ok;
    editor.setTransform(std::make_unique<FractionPairTransformDefinition>());
    helper.showPage(Page::EditTransformPage);
    ok = write("properties") && ok;
    // Back to the list without keeping anything, then closed.
    helper.reject();
    editor.reset();
    helper.goBackToPage(Page::BindingsListPage);
    helper.reject();
    return ok;
}

} // namespace

bool writeInteractionsImages(TovikApp& app, const QString& folder)
{
    TovikAppEngine& engine = *app.engine();
    if (!engine.hasActiveProject()) {
        std::fprintf(stderr, "no project for the interactions pages\n");
        return false;
    }
    Archive::ObjectIterator<Space> spaces;
    if (!spaces.next()) {
        std::fprintf(stderr, "the project has no space for the interactions pages\n");
        return false;
    }
    const std::uint32_t space = spaces.id();
    Archive::ObjectId flipped = Archive::INVALID_OBJECT;
    Archive::ObjectId impossible = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(0);
        flipped = addShownInteraction({TessaroIntegration::DigitalInput, 19, 0, 0},
                                      {TessaroIntegration::DigitalOutput, 19, 0, 1},
                                      std::make_shared<FlipBoolTransformDefinition>());
        impossible =
            addShownInteraction({TessaroIntegration::ActiveScene, 45, space, 0},
                                {TessaroIntegration::IntensityMaster, 45, space, 0}, nullptr);
        transaction.commit();
    }
    QCoreApplication::processEvents();

    bool ok = true;
    {
        HelperWidget helper(nullptr);
        helper.setTitle(QStringLiteral("Configure Interactions"));
        auto* editor = new IntegrationBindingEditor(engine, &helper);
        helper.addPage(1, new IntegrationBindingsListPage(&helper, engine, editor));
        helper.resize(760, 560);
        helper.open();
        helper.showPage(1);
        ok = writeWindowImage(helper, folder + QStringLiteral("/interactions-list.png"));
    }
    ok = writeSummary(engine, flipped, folder + QStringLiteral("/interaction-summary.png")) && ok;
    ok = writeSummary(engine, impossible,
                      folder + QStringLiteral("/interaction-summary-error.png")) &&
         ok;
    ok = writeTransformWidgets(engine, space, folder + QStringLiteral("/transform-widgets.png")) &&
         ok;
    ok = writeHelperPages(engine, space, folder) && ok;
    return ok;
}
