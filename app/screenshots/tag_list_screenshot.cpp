#include "tag_list_screenshot.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "helpers/configure_tags/configure_open_period_page.h"
#include "helpers/configure_tags/select_behaviour_page.h"
#include "helpers/configure_tags/tag_list_widget.h"

#include "models/tags/tag_proxy_model.h"

#include "commands/operations/tag_set_operations.h"

#include "appengine/tovik_app_engine.h"

#include "archive/edit_transaction.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QVBoxLayout>

#include <cstdio>

bool writeTagListImages(TovikApp& app, const QString& folder)
{
    TovikAppEngine* engine = app.engine();
    if (!engine || !engine->hasActiveProject() || !engine->flavour()) {
        std::fprintf(stderr, "no project is open for tag-list.png\n");
        return false;
    }
    std::uint32_t custom = Archive::INVALID_OBJECT;
    std::uint32_t rhythm = Archive::INVALID_OBJECT;
    std::uint32_t openingTimes = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(0);
        custom = TovikOperations::createTagSet(TagSet::Type::Custom, *engine->flavour());
        rhythm =
            TovikOperations::createTagSet(TagSet::Type::TwentyFourHourRhythm, *engine->flavour());
        TovikOperations::createTagSet(TagSet::Type::RotaryDial, *engine->flavour());
        openingTimes =
            TovikOperations::createTagSet(TagSet::Type::OpeningTimes, *engine->flavour());
        transaction.commit();
    }
    QApplication::processEvents();
    engine->afterArchiveEdit();
    QApplication::processEvents();

    bool ok = true;
    {
        QWidget page;
        page.setWindowTitle(QStringLiteral("Tag list"));
        auto* layout = new QVBoxLayout(&page);
        auto* customList = new TagListWidget(*engine, &page);
        auto* rhythmList = new TagListWidget(*engine, &page);
        layout->addWidget(customList);
        layout->addWidget(rhythmList);
        customList->setTitle(QStringLiteral("Custom"));
        rhythmList->setTitle(QStringLiteral("24-hour rhythm"));
        customList->setTagSet(int(custom));
        rhythmList->setTagSet(int(rhythm));
        const QModelIndex first = customList->proxyModel()->index(0, 0, customList->rootIndex());
        customList->view()->selectionModel()->select(first, QItemSelectionModel::ClearAndSelect);
        page.resize(420, 560);
        ok = writeWindowImage(page, folder + QStringLiteral("/tag-list.png")) && ok;
    }
    {
        QWidget helper;
        auto* layout = new QVBoxLayout(&helper);
        auto* behaviour = new SelectBehaviourPage(&helper);
        layout->addWidget(behaviour);
        behaviour->enter();
        helper.resize(520, 720);
        ok = writeWindowImage(helper, folder + QStringLiteral("/behaviour-page.png")) && ok;
    }
    {
        QWidget helper;
        auto* layout = new QVBoxLayout(&helper);
        auto* periodPage = new ConfigureOpenPeriodPage(&helper, *engine);
        layout->addWidget(periodPage);
        periodPage->setTagSetId(int(openingTimes));
        const int period =
            periodPage->createOpenPeriod(TimeRangeInWeek(5, QTime(9, 0), 5, QTime(17, 30)));
        QApplication::processEvents();
        engine->afterArchiveEdit();
        QApplication::processEvents();
        periodPage->setCreating(true);
        periodPage->enter();
        periodPage->setOpenPeriod(Archive::ObjectId(period));
        helper.resize(520, 320);
        ok = period >= 0 &&
             writeWindowImage(helper, folder + QStringLiteral("/open-period-page.png")) && ok;
    }
    return ok;
}
