#include "screenshot_file.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QTest>
#include <QWidget>

#include <cstdio>

bool writeWindowImage(QWidget& window, const QString& path)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "window for %s was never exposed\n", qPrintable(path));
        return false;
    }
    // Queued layout requests and repaints settle before the grab.
    QApplication::processEvents();
    QTest::qWait(50);
    const QImage image = window.grab().toImage();
    const bool saved = !image.isNull() && image.save(path, "PNG") && QFileInfo(path).size() > 0;
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}
