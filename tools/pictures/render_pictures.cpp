// Build-time tool: renders the toolbar pictures (16 px and 32 px PNG pairs)
// from Font Awesome Free's SVG icons, tinted, into the asset folder.
//
//   render_pictures <fontawesome-free package dir> <output dir>

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>

namespace {

struct PictureSource {
    const char *name;  // picture name; files are name.png and name@2x.png
    const char *icon;  // Font Awesome solid icon
    const char *color; // tint
};

// The toolbar buttons keep one picture in both appearances, so their tints
// read on the light (#EFEFEF) and the dark (#1B1B1B) strip alike.
const PictureSource kPictures[] = {
    {"open_16", "folder-open", "#D8962B"},
    {"save_16", "save", "#3B7DD8"},
    {"clear_16", "eraser", "#D2553C"},
    {"print_16", "print", "#7A7A7A"},
    {"help_16", "question-circle", "#3B8FD8"},
    {"undo_16", "undo", "#4A4A4A"},
    {"undo_16_dk", "undo", "#E2E2E2"},
    {"redo_16", "redo", "#4A4A4A"},
    {"redo_16_dk", "redo", "#E2E2E2"},
};

bool renderOne(QSvgRenderer &svg, const QColor &tint, int size, const QString &path)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Fit the icon's box into the square, keeping its proportions.
        const QSizeF box = svg.viewBoxF().size();
        const qreal scale = qMin(size / box.width(), size / box.height());
        const QSizeF drawn = box * scale;
        const QRectF target((size - drawn.width()) / 2.0, (size - drawn.height()) / 2.0,
                            drawn.width(), drawn.height());
        svg.render(&painter, target);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), tint);
    }
    return image.save(path, "PNG");
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: render_pictures <fontawesome-free dir> <output dir>\n");
        return 2;
    }
    const QString faDir = QString::fromLocal8Bit(argv[1]);
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "render_pictures: cannot create %s\n", argv[2]);
        return 1;
    }
    for (const PictureSource &source : kPictures) {
        const QString svgPath = faDir + QStringLiteral("/svgs/solid/") + QLatin1String(source.icon)
                                + QStringLiteral(".svg");
        QSvgRenderer svg(svgPath);
        if (!svg.isValid()) {
            std::fprintf(stderr, "render_pictures: cannot read %s\n", qPrintable(svgPath));
            return 1;
        }
        const QColor tint(QLatin1String(source.color));
        const QString base = outDir + QLatin1Char('/') + QLatin1String(source.name);
        if (!renderOne(svg, tint, 16, base + QStringLiteral(".png"))
            || !renderOne(svg, tint, 32, base + QStringLiteral("@2x.png"))) {
            std::fprintf(stderr, "render_pictures: cannot write %s\n", qPrintable(base));
            return 1;
        }
    }
    QFile notice(outDir + QStringLiteral("/NOTICE.txt"));
    if (!notice.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "render_pictures: cannot write the notice\n");
        return 1;
    }
    QTextStream(&notice)
        << "The toolbar pictures in this folder are rendered from Font Awesome Free 5.15.1\n"
           "icons (folder-open, save, eraser, print, question-circle, undo, redo) by\n"
           "Fonticons, Inc., https://fontawesome.com, used under the Creative Commons\n"
           "Attribution 4.0 International licence (CC BY 4.0). They were resized and tinted.\n";
    return 0;
}
