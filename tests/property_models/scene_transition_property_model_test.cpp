// The scene transition model over a recording scene editor and a project database: it shows
// the look's fade time in milliseconds for static and dynamic scenes only, sets it in whole
// centiseconds, hands a dynamic scene's time to the selected timeline elements, and emits only
// when the shown time changes.
#include "property_signal_log.h"
#include "support/kind_table_database.h"

#include "property_models/scene_transition_access.h"
#include "property_models/scene_transition_property_model.h"

#include "zelkor_core/chrono_meta_type.h"

#include "model/programming/scene.h"

#include "archive/object_access.h"

#include <QObject>

#include <vector>

namespace {

using namespace std::chrono_literals;

// The look editor's fade time, announced through a QObject signal as the editor's would be.
class RecordingSceneEditor : public SceneTransitionAccess
{
public:
    std::int32_t lookFadeTime() const override { return fadeTime; }
    void setLookFadeTime(std::int32_t centiseconds) override
    {
        ++lookSets;
        if (centiseconds == fadeTime)
            return;
        fadeTime = centiseconds;
        announce();
    }
    QMetaObject::Connection connectFadeTimeChanged(QObject* context,
                                                   std::function<void()> changed) override
    {
        return QObject::connect(&notifier, &QObject::objectNameChanged, context,
                                [changed](const QString&) { changed(); });
    }
    bool setSelectedElementsFadeTime(std::int32_t milliseconds) override
    {
        elementFades.push_back(milliseconds);
        return true;
    }

    // Changes the time as an edit elsewhere would.
    void changeElsewhere(std::int32_t centiseconds)
    {
        fadeTime = centiseconds;
        announce();
    }

    std::int32_t fadeTime = 0;
    int lookSets = 0;
    std::vector<std::int32_t> elementFades;

private:
    void announce() { notifier.setObjectName(QString::number(++changes)); }

    QObject notifier;
    int changes = 0;
};

class SceneTransitionPropertyModelTest : public KindTableDatabaseTest
{
protected:
    Archive::ObjectId addScene(std::uint8_t type)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto scene = Archive::ObjectPtr<Scene>::create();
            scene->setType(type);
            Archive::addObject(getArrayIdForType<Scene>(), id, scene);
        });
        return id;
    }

    std::chrono::milliseconds shown() const
    {
        return model.value(SceneTransitionPropertyModel::TransitionTime)
            .value<std::chrono::milliseconds>();
    }

    RecordingSceneEditor editor;
    SceneTransitionPropertyModel model{editor};
    PropertySignalLog log{model};
};

TEST_F(SceneTransitionPropertyModelTest, ShowsAndSetsTheLookFadeTime)
{
    editor.fadeTime = 150;
    model.setScene(addScene(Scene::Static));
    EXPECT_EQ(shown(), 1500ms);
    EXPECT_EQ(log.values, (std::vector<int>{0}));
    EXPECT_EQ(log.flags, (std::vector<int>{0}));
    EXPECT_EQ(model.flags(0), AbstractPropertyModel::Flags(AbstractPropertyModel::Enabled |
                                                           AbstractPropertyModel::Visible));
    EXPECT_EQ(model.propertyIds(), (std::vector<int>{0}));

    EXPECT_TRUE(model.setValue(0, QVariant::fromValue(1234ms)));
    EXPECT_EQ(editor.fadeTime, 123);
    EXPECT_EQ(shown(), 1230ms);
    // A static scene's elements are not touched.
    EXPECT_TRUE(editor.elementFades.empty());

    editor.changeElsewhere(20);
    EXPECT_EQ(shown(), 200ms);
    // The shown time again, and other ids, change nothing.
    const int sets = editor.lookSets;
    EXPECT_TRUE(model.setTransitionTime(200ms));
    EXPECT_EQ(editor.lookSets, sets);
    EXPECT_FALSE(model.setValue(1, QVariant::fromValue(500ms)));
    EXPECT_FALSE(model.value(1).isValid());
    EXPECT_EQ(model.flags(7), model.flags(0));
}

TEST_F(SceneTransitionPropertyModelTest, ADynamicSceneAlsoSetsTheSelectedElements)
{
    model.setScene(addScene(Scene::Dynamic));
    EXPECT_TRUE(model.setTransitionTime(2505ms));
    EXPECT_EQ(editor.fadeTime, 250);
    EXPECT_EQ(editor.elementFades, (std::vector<std::int32_t>{2505}));
    // Values that do not convert count as 0.
    EXPECT_TRUE(model.setValue(0, QVariant(QStringLiteral("soon"))));
    EXPECT_EQ(editor.fadeTime, 0);
    EXPECT_TRUE(model.setValue(0, QVariant(700)));
    EXPECT_EQ(editor.fadeTime, 70);
    EXPECT_TRUE(model.setValue(0, QVariant::fromValue(std::chrono::milliseconds(1LL << 40))));
    EXPECT_EQ(editor.fadeTime, INT32_MAX);
    // The largest look time shows whole, without wrapping.
    EXPECT_EQ(shown(), std::chrono::milliseconds(std::int64_t(INT32_MAX) * 10));
}

TEST_F(SceneTransitionPropertyModelTest, ScenesWithoutATransitionCountAsNone)
{
    editor.fadeTime = 150;
    for (const Archive::ObjectId scene : {addScene(Scene::Timeline), addScene(Scene::Off),
                                          Archive::ObjectId(321), Archive::INVALID_OBJECT}) {
        model.setScene(scene);
        EXPECT_EQ(model.scene(), Archive::INVALID_OBJECT);
        EXPECT_EQ(shown(), 0ms);
        EXPECT_TRUE(model.setTransitionTime(900ms));
        EXPECT_EQ(editor.fadeTime, 150);
    }
    EXPECT_TRUE(log.values.empty());
}

TEST_F(SceneTransitionPropertyModelTest, TheSameSceneEmitsNothingAndClosingEmitsOnce)
{
    editor.fadeTime = 40;
    const Archive::ObjectId scene = addScene(Scene::Static);
    model.setScene(scene);
    log.clear();
    model.setScene(scene);
    EXPECT_TRUE(log.values.empty());

    model.setScene(Archive::INVALID_OBJECT);
    EXPECT_EQ(shown(), 0ms);
    EXPECT_EQ(log.values, (std::vector<int>{0}));
    EXPECT_EQ(log.flags, (std::vector<int>{0}));
    // Disconnected: changes of the look reach the model no more.
    log.clear();
    editor.changeElsewhere(90);
    EXPECT_EQ(shown(), 0ms);
    EXPECT_TRUE(log.values.empty());
    model.setScene(Archive::INVALID_OBJECT);
    EXPECT_TRUE(log.values.empty());
}

} // namespace
