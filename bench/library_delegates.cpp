// The list delegates of the landing page and the painter panel drawing every row of a list of 5
// and of 1,000 rows into an image the size of the list: the recent projects (each row reads its
// file's modification time) and the fixture library's tiles (the tile of one model selected).
#include "widgets/fixture_library_delegate.h"
#include "widgets/fixture_painter_access.h"
#include "widgets/recent_files_item_delegate.h"

#include "zelkor_core/models/recent_files_model.h"

#include <QFile>
#include <QTemporaryDir>

#include <QImage>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

namespace {

// Places one model and stays there.
class PlacingPainter : public FixturePainterAccess
{
public:
    FixtureModelKey currentModelKey() const override { return FixtureModelKey(3, 2, 1); }
    void paintModel(const FixtureModelKey&, bool) override {}
    void dragModel(const FixtureModelKey&, QObject*) override {}
    void cloneInstance(Archive::ObjectId) override {}
    void stopPainting() override {}
};

// Draws every row of the model with the delegate into an image as wide as a list view of the
// given width, once per benchmark iteration.
void paintAllRows(benchmark::State& state, QAbstractItemDelegate& delegate,
                  QStandardItemModel& model, int width)
{
    const int rows = model.rowCount();
    QListView view;
    view.setModel(&model);
    view.resize(width, 400);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.widget = &view;
    const int rowHeight = delegate.sizeHint(option, model.index(0, 0)).height();
    QImage image(width, rowHeight * rows, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter target(&image);
        for (int row = 0; row < rows; ++row) {
            option.rect = QRect(0, row * rowHeight, width, rowHeight);
            delegate.paint(&target, option, model.index(row, 0));
        }
        target.end();
        benchmark::DoNotOptimize(image.bits());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_FixtureLibraryDelegatePaint(benchmark::State& state)
{
    const int rows = int(state.range(0));
    QStandardItemModel model;
    for (int row = 0; row < rows; ++row) {
        auto* item = new QStandardItem(QStringLiteral("Moving head model %1, mode 12").arg(row));
        item->setData(QVariant::fromValue(FixtureModelKey(3, std::uint16_t(row % 1000), 1)),
                      Qt::UserRole + 2);
        model.appendRow(item);
    }
    PlacingPainter painter;
    FixtureLibraryDelegate delegate(&painter);
    paintAllRows(state, delegate, model, 280);
}
BENCHMARK(BM_FixtureLibraryDelegatePaint)->Arg(5)->Arg(1000);

void BM_RecentFilesDelegatePaint(benchmark::State& state)
{
    const int rows = int(state.range(0));
    QTemporaryDir folder;
    QStandardItemModel model;
    for (int row = 0; row < rows; ++row) {
        const QString path = folder.filePath(QStringLiteral("Project %1.tsproj").arg(row));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the project files");
            return;
        }
        auto* item = new QStandardItem(QStringLiteral("Project %1").arg(row));
        item->setData(path, RecentFilesModel::PathRole);
        model.appendRow(item);
    }
    RecentFilesItemDelegate delegate;
    paintAllRows(state, delegate, model, 480);
}
BENCHMARK(BM_RecentFilesDelegatePaint)->Arg(5)->Arg(1000);

} // namespace
