// An engine with its undo manager and a small city list, an open default project database (the
// properties object holds the records the helper pages edit) and a window for the helpers to
// cover. Settings go to a temporary store.
#pragma once

#include "project/project_folder_sandbox.h"
#include "support/settings_sandbox.h"

#include "appengine/city_model_access.h"
#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"
#include "scheduling/dst_rules.h"

#include "project/new_project_defaults.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "model/project_properties.h"

#include "archive/const_object_ptr.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_ptr.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QUndoStack>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace HelperPagesTest {

// The city list of the tests: London (EU rules), Lagos (no daylight saving) and Sydney (rules
// that the rule table does not hold), under the roles of the city list.
class TestCityService : public EngineService, public CityModelAccess
{
public:
    TestCityService()
    {
        addCity(QStringLiteral("London, United Kingdom"), GeoCoord(0, 51, 30, 26),
                GeoCoord(1, 0, 7, 39), 0, QStringLiteral("EU"));
        addCity(QStringLiteral("Lagos, Nigeria"), GeoCoord(0, 6, 27, 6), GeoCoord(0, 3, 23, 44), 60,
                QString());
        addCity(QStringLiteral("Sydney, Australia"), GeoCoord(1, 33, 52, 4),
                GeoCoord(0, 151, 12, 36), 600, QStringLiteral("AU"));
    }

    QObject* object() override { return &model; }

    QModelIndex indexOfLocation(const GeoCoord& latitude, const GeoCoord& longitude) const override
    {
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 0);
            if (index.data(Qt::UserRole + 1).value<GeoCoord>() == latitude &&
                index.data(Qt::UserRole + 2).value<GeoCoord>() == longitude)
                return index;
        }
        return QModelIndex();
    }

    DstRules dstRules(const QString& ruleName) const override
    {
        return ruleName == QStringLiteral("EU") ? euRules() : DstRules();
    }

    // Last Sunday of March and of October.
    static DstRules euRules()
    {
        DstRules rules;
        rules.start = DaylightSavingRule(3, 7, 0, DaylightSavingRule::Universal, 60);
        rules.end = DaylightSavingRule(10, 7, 0, DaylightSavingRule::Universal, 60);
        return rules;
    }

    QStandardItemModel model;

private:
    void addCity(const QString& text, const GeoCoord& latitude, const GeoCoord& longitude,
                 int offset, const QString& rules)
    {
        auto* item = new QStandardItem(text);
        item->setData(QVariant::fromValue(latitude), Qt::UserRole + 1);
        item->setData(QVariant::fromValue(longitude), Qt::UserRole + 2);
        item->setData(offset, Qt::UserRole + 3);
        item->setData(rules, Qt::UserRole + 4);
        if (rules == QStringLiteral("EU"))
            item->setData(QVariant::fromValue(euRules()), Qt::UserRole + 5);
        model.appendRow(item);
    }
};

class ProjectPropertiesHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useTemporarySettings();
        registerUndoEngineServices();
        EngineServiceFactories::set(CityModelAccess::member, [](TovikAppEngine&) {
            return std::unique_ptr<EngineService>(new TestCityService);
        });
        engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
        dbId = Archive::Database::create(makePendaxKindRecord(0, 0), projectKindTable().data(), -1);
        Archive::Database::setDefaultId(dbId);
        {
            Archive::EditTransaction transaction(dbId);
            ensureProjectDefaults(dbId, flavour, [] { return 7u; });
            transaction.commit();
        }
        window = std::make_unique<QWidget>();
        window->resize(1000, 800);
        window->show();
    }

    void TearDown() override
    {
        window.reset();
        engine.reset();
        if (Archive::Database::exists(dbId))
            Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
        EngineServiceFactories::clearAll();
    }

    TovikUndoManager& undoManager() const { return *engineUndoManager(*engine); }
    QUndoStack& projectStack() const { return undoManager().projectStack(); }

    const ProjectProperties& storedProperties() const
    {
        const auto properties =
            Archive::ConstObjectPtr<ProjectProperties>::find(ProjectProperties::singletonId);
        EXPECT_TRUE(properties);
        return *properties;
    }

    // Writes the properties object directly, as a stored project would hold it.
    void editStoredProperties(const std::function<void(ProjectProperties&)>& edit)
    {
        Archive::EditTransaction transaction(dbId);
        edit(*Archive::ObjectPtr<ProjectProperties>::edit(ProjectProperties::singletonId, dbId));
        transaction.commit();
    }

    // Clicks the visible push button with that text once a modal overlay shows it; the click
    // runs from the overlay's own event loop.
    static void answerOverlayWith(const QString& text)
    {
        auto attempt = std::make_shared<std::function<void(int)>>();
        *attempt = [text, attempt](int triesLeft) {
            for (QWidget* widget : QApplication::allWidgets()) {
                auto* button = qobject_cast<QPushButton*>(widget);
                if (button && button->isVisible() && button->text() == text &&
                    button->window()->isVisible() && !button->objectName().endsWith("Button")) {
                    button->click();
                    return;
                }
            }
            if (triesLeft > 0)
                QTimer::singleShot(10, [attempt, triesLeft] { (*attempt)(triesLeft - 1); });
        };
        QTimer::singleShot(0, [attempt] { (*attempt)(200); });
    }

    ProjectTest::TestFlavour flavour;
    std::unique_ptr<TovikAppEngine> engine;
    std::unique_ptr<QWidget> window;
    int dbId = -1;
};

} // namespace HelperPagesTest
