// Renders an SVG drawing into a PNG of the drawing's own size: used at build time for the second
// style's images, so the tree holds only their SVG sources.
// Usage: pendax_image_renderer <input.svg> <output.png>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdlib>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream errors(stderr);
    if (arguments.size() != 3) {
        errors << "usage: pendax_image_renderer <input.svg> <output.png>\n";
        return EXIT_FAILURE;
    }
    QSvgRenderer renderer(arguments.at(1));
    if (!renderer.isValid()) {
        errors << "cannot read " << arguments.at(1) << '\n';
        return EXIT_FAILURE;
    }
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    if (!image.save(arguments.at(2), "PNG")) {
        errors << "cannot write " << arguments.at(2) << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
