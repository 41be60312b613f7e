// Programming editor costs beside their plain-container floors: building the complete look of
// 2000 elements with 6 functions each (against copying a vector of that many look elements,
// goal at most 10 times), and one Intensity edit over 2000 selected elements (against inserting
// 2000 look elements into a std::set, goal at most 4 times).
#include "editor/editor.h"
#include "editor/editor_playback.h"
#include "editor/look_provider.h"

#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/fixture_model_element.h"
#include "model/function.h"
#include "model/well_known_function.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include "zelkor_core/app/selection_manager.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <set>

namespace {

constexpr int elementCount = 2000;
constexpr int elementsPerFixture = 5;
const std::uint32_t benchFunctions[] = {0, 1, 2, 3, 8, 9};

class SilentPlayback : public EditorPlayback
{
public:
    void startOverrideLook(const Look&, bool) override {}
    void releaseOverrideLook() override {}
    void setPreviewSpace(std::int32_t) override {}
    void waitForEngine() override {}
};

class FixedProvider : public LookProvider
{
public:
    explicit FixedProvider(std::shared_ptr<Look> look) : m_look(std::move(look)) {}
    LookReference getLook() const override { return LookReference(m_look); }
    std::int32_t spaceId() const override { return -1; }

private:
    std::shared_ptr<Look> m_look;
};

// 400 fixtures of five elements with six functions each, every element selected and in the look.
// The project holds the built-in function records, as every project does, so an Intensity edit
// knows its function's kind and walks each element's states like an edit in a real project.
class EditorProject
{
public:
    EditorProject()
        : m_id(Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                         projectKindTable().data())),
          selection({{3, 2000}})
    {
        Archive::Database::setDefaultId(m_id);
        EditorPlayback::install(&m_playback);
        bitvector selected(2000);
        Archive::EditTransaction transaction(m_id);
        for (int number = 0; number < int(WellKnownFunctionCount); ++number) {
            Archive::ObjectId functionId = Archive::ObjectId(number);
            Archive::addObject(
                getArrayIdForType<Function>(), functionId,
                Archive::ObjectPtr<Function>::create(Function::wellKnownName(number),
                                                     Function::wellKnownCategory(number)));
        }
        auto model = Archive::ObjectPtr<FixtureModel>::create();
        std::vector<FixtureModelElement> definitions(elementsPerFixture);
        for (std::size_t i = 0; i < definitions.size(); ++i) {
            definitions[i].index = std::uint16_t(i);
            for (std::uint32_t f : benchFunctions) {
                Parameter p;
                p.type = Parameter::Ltp8Bit;
                p.ranges = {ParamRange(0, 255, QString(), ParamRange::Proportional)};
                definitions[i].parameters[f] = p;
            }
        }
        model->setElements(definitions);
        Archive::ObjectId modelId = Archive::INVALID_OBJECT;
        Archive::addObject(34, modelId, model);
        for (int n = 0; n < elementCount / elementsPerFixture; ++n) {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(2, id, Archive::ObjectPtr<Fixture>::create());
            Archive::editObject<Fixture>(id)->setModel(modelId);
        }
        transaction.commit();

        auto look = std::make_shared<Look>();
        Archive::ObjectIterator<Fixture> fixtures;
        while (fixtures.next())
            for (const std::uint32_t e : fixtures.get()->elementIds()) {
                selected.set(e);
                for (std::uint32_t f : benchFunctions) {
                    Lkel lkel;
                    lkel.setElementId(std::uint16_t(e));
                    lkel.setParamIndex(std::uint8_t(f));
                    lkel.setValue(100);
                    look->appendLkel(lkel);
                }
            }
        look->normalise();
        lookElements = look->lkels;
        selection.select(3, selected, SelectionManager::ClearAndSelect);
        editor = std::make_unique<Editor>(&selection, Editor::ElementOrder());
        editor->reloadProject();
        editor->setLookProvider(std::make_shared<FixedProvider>(look));
    }
    ~EditorProject()
    {
        editor.reset();
        EditorPlayback::install(nullptr);
        Archive::Database::destroy(m_id);
        Archive::Database::setDefaultId(-1);
    }

private:
    int m_id;
    SilentPlayback m_playback;

public:
    SelectionManager selection;
    std::unique_ptr<Editor> editor;
    std::vector<Lkel> lookElements;
};

void BM_GetLook(benchmark::State& state)
{
    EditorProject project;
    Look look;
    for (auto _ : state) {
        project.editor->getLook(look);
        benchmark::DoNotOptimize(look.lkels.data());
    }
    state.counters["elements"] = double(look.lkels.size());
}
BENCHMARK(BM_GetLook)->Unit(benchmark::kMicrosecond);

void BM_CopyLkelVector(benchmark::State& state)
{
    const std::vector<Lkel> source(std::size_t(elementCount) * 6);
    for (auto _ : state) {
        std::vector<Lkel> copy = source;
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_CopyLkelVector)->Unit(benchmark::kMicrosecond);

void BM_SetIntensityOverSelection(benchmark::State& state)
{
    EditorProject project;
    FunctionValue value;
    value.position = 0;
    for (auto _ : state) {
        value.position = (value.position + 4096) & 0xFFFF;
        benchmark::DoNotOptimize(project.editor->setFunctionValue(0, value));
    }
}
BENCHMARK(BM_SetIntensityOverSelection)->Unit(benchmark::kMicrosecond);

bool byElementAndFunction(const Lkel& a, const Lkel& b)
{
    if (a.getElementId() != b.getElementId())
        return a.getElementId() < b.getElementId();
    return a.getParamIndex() < b.getParamIndex();
}

void BM_InsertLkelsIntoSet(benchmark::State& state)
{
    std::vector<Lkel> elements(elementCount);
    for (int i = 0; i < elementCount; ++i)
        elements[std::size_t(i)].setElementId(std::uint16_t(i));
    for (auto _ : state) {
        std::set<Lkel, bool (*)(const Lkel&, const Lkel&)> set(&byElementAndFunction);
        for (const Lkel& lkel : elements)
            set.insert(lkel);
        benchmark::DoNotOptimize(set.size());
    }
}
BENCHMARK(BM_InsertLkelsIntoSet)->Unit(benchmark::kMicrosecond);

} // namespace
