/*
 * Checks the shape and text drawing of Graphics pixel by pixel. render paints onto a transparent
 * image through a Graphics bound to a QPainter and turns the result into rows of '#' and '.'. The
 * tests compare those rows whole or index them as rows.at(y).at(x). The checks require that
 * outlines stay inside the given box, that widths and heights count pixels exactly, and that a
 * round corner's arc is a diameter. ring builds the expected rows for a plain rectangle outline.
 */
#include "framework/Graphics.h"

#include <QImage>
#include <QPainter>
#include <QtTest>
#include <functional>

namespace {

// Draws on a transparent image with opaque black and no anti-aliasing, and
// returns the picture as rows of '#' (drawn) and '.' (untouched).
QStringList render(int width, int height, const std::function<void(Graphics &)> &draw,
                   int penSize = 1)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it is destroyed, finishing the painting,
        // before the pixels are read.
        QPainter painter(&image);
        Graphics g(painter, width, height);
        g.SetDrawingColor(Color(0, 0, 0));
        g.SetPenSize(penSize);
        draw(g);
    }
    QStringList rows;
    for (int y = 0; y < height; ++y) {
        QString row;
        for (int x = 0; x < width; ++x) {
            // Any non-zero alpha counts as drawn, so even a faint stray pixel outside a shape
            // shows as '#'.
            row += qAlpha(image.pixel(x, y)) != 0 ? QLatin1Char('#') : QLatin1Char('.');
        }
        rows << row;
    }
    return rows;
}

// The rows expected of a rectangle ring of the given thickness.
QStringList ring(int width, int height, int thickness)
{
    QStringList rows;
    for (int y = 0; y < height; ++y) {
        QString row;
        for (int x = 0; x < width; ++x) {
            // A pixel is on the ring when it lies within thickness of any side. For 10×7 and
            // thickness 1, rows 0 and 6 are full and the rows between are '#........#'.
            const bool edge = x < thickness || y < thickness || x >= width - thickness
                              || y >= height - thickness;
            row += edge ? QLatin1Char('#') : QLatin1Char('.');
        }
        rows << row;
    }
    return rows;
}

} // namespace

class TestGraphicsShapes : public QObject
{
    Q_OBJECT

private slots:
    void rectangleOutlineStaysInside_data();
    void rectangleOutlineStaysInside();
    void fillRectangleCoversExactly();
    void roundRectangleArcIsDiameter();
    void roundOutlineStaysInside();
    void ovalOutlineStaysInside();
    void polygonOutlineAndFill();
    void wrappedTextHeight();
};

void TestGraphicsShapes::rectangleOutlineStaysInside_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("pen");
    QTest::newRow("pen 1") << 10 << 7 << 1;
    QTest::newRow("pen 2") << 10 << 8 << 2;
    QTest::newRow("pen 3") << 12 << 9 << 3;
}

void TestGraphicsShapes::rectangleOutlineStaysInside()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, pen);
    const QStringList got = render(
        width, height, [&](Graphics &g) { g.DrawRectangle(0, 0, width, height); }, pen);
    // A pen of p must draw p pixels inward from the box edge, not centred on it. For 12×9 with pen
    // 3, columns 0–2 and 9–11 and rows 0–2 and 6–8 are drawn, leaving a 6×3 hole.
    QCOMPARE(got, ring(width, height, pen));
}

void TestGraphicsShapes::fillRectangleCoversExactly()
{
    // x 2, y 1, width 4 and height 3 fill columns 2 to 5 and rows 1 to 3, with no extra pixel on
    // the right or bottom.
    const QStringList got = render(8, 6, [](Graphics &g) { g.FillRectangle(2, 1, 4, 3); });
    QCOMPARE(got, QStringList({"........", "..####..", "..####..", "..####..", "........",
                               "........"}));
}

void TestGraphicsShapes::roundRectangleArcIsDiameter()
{
    // An arc of 10 is a corner circle of radius 5: the corner pixel stays
    // empty, the fifth pixel down the side is filled. Were 10 a radius, that
    // pixel would still lie outside the curve.
    const QStringList got = render(30, 20, [](Graphics &g) {
        g.FillRoundRectangle(0, 0, 30, 20, 10, 10);
    });
    QCOMPARE(got.at(0).at(0), QLatin1Char('.'));
    QCOMPARE(got.at(4).at(0), QLatin1Char('#'));
    QCOMPARE(got.at(0).at(5), QLatin1Char('#'));
    QCOMPARE(got.at(10).at(0), QLatin1Char('#'));
    // The bottom-right corner mirrors the top-left: pixel (29,19) stays empty, and row 15, the
    // fifth from the bottom, is filled.
    QCOMPARE(got.at(19).at(29), QLatin1Char('.'));
    QCOMPARE(got.at(15).at(29), QLatin1Char('#'));
    // A pill: an arc as high as the shape leaves no straight side.
    const QStringList pill = render(40, 18, [](Graphics &g) {
        g.FillRoundRectangle(0, 0, 40, 18, 18, 18);
    });
    // An arc of 18 on a height of 18 gives a radius of 9, half the height. Row 2 at the left edge
    // still lies in the empty corner, and only the middle row 9 reaches x 0.
    QCOMPARE(pill.at(2).at(0), QLatin1Char('.'));
    QCOMPARE(pill.at(9).at(0), QLatin1Char('#'));
    QCOMPARE(pill.at(0).at(20), QLatin1Char('#'));
}

void TestGraphicsShapes::roundOutlineStaysInside()
{
    const QStringList got = render(20, 12, [](Graphics &g) {
        g.DrawRoundRectangle(0, 0, 20, 12, 4, 4);
    });
    // Straight parts on the outermost ring, nothing inside it.
    QCOMPARE(got.at(0).mid(4, 12), QString(12, QLatin1Char('#')));
    QCOMPARE(got.at(11).mid(4, 12), QString(12, QLatin1Char('#')));
    QCOMPARE(got.at(6).at(0), QLatin1Char('#'));
    QCOMPARE(got.at(6).at(19), QLatin1Char('#'));
    // Row 1 and the inside of row 6 stay empty, so a pen of 1 draws only the outermost ring of
    // pixels. An arc of 4 (radius 2) leaves columns 4 to 15 straight.
    QCOMPARE(got.at(1).mid(4, 12), QString(12, QLatin1Char('.')));
    QCOMPARE(got.at(6).mid(1, 18), QString(18, QLatin1Char('.')));
}

void TestGraphicsShapes::ovalOutlineStaysInside()
{
    const QStringList got = render(20, 20, [](Graphics &g) { g.DrawOval(2, 2, 16, 16); });
    // The box covers pixels 2 to 17, so at the middle the outline touches row and column 2 and 17
    // and never 1 or 18; the centre stays empty.
    QCOMPARE(got.at(2).at(10), QLatin1Char('#'));
    QCOMPARE(got.at(1).at(10), QLatin1Char('.'));
    QCOMPARE(got.at(17).at(10), QLatin1Char('#'));
    QCOMPARE(got.at(18).at(10), QLatin1Char('.'));
    QCOMPARE(got.at(10).at(2), QLatin1Char('#'));
    QCOMPARE(got.at(10).at(1), QLatin1Char('.'));
    QCOMPARE(got.at(10).at(17), QLatin1Char('#'));
    QCOMPARE(got.at(10).at(18), QLatin1Char('.'));
    QCOMPARE(got.at(10).at(10), QLatin1Char('.'));
    // The filled oval of the same box reaches the same edges.
    const QStringList filled = render(20, 20, [](Graphics &g) { g.FillOval(2, 2, 16, 16); });
    QCOMPARE(filled.at(10).mid(2, 16), QString(16, QLatin1Char('#')));
    QCOMPARE(filled.at(10).at(1), QLatin1Char('.'));
    QCOMPARE(filled.at(10).at(18), QLatin1Char('.'));
}

void TestGraphicsShapes::polygonOutlineAndFill()
{
    // Vertices on pixel centres 2.5 to 7.5 put the outline exactly on pixel rows and columns 2 to
    // 7.
    const QList<QPointF> square{{2.5, 2.5}, {7.5, 2.5}, {7.5, 7.5}, {2.5, 7.5}};
    const QStringList outline = render(10, 10, [&](Graphics &g) { g.DrawPolygon(square); });
    QCOMPARE(outline.at(2).mid(2, 6), QStringLiteral("######"));
    QCOMPARE(outline.at(5).mid(2, 6), QStringLiteral("#....#"));
    QCOMPARE(outline.at(1), QStringLiteral(".........."));
    const QStringList filled = render(10, 10, [&](Graphics &g) { g.FillPolygon(square); });
    QCOMPARE(filled.at(5).at(5), QLatin1Char('#'));
    QCOMPARE(filled.at(1).at(5), QLatin1Char('.'));
}

void TestGraphicsShapes::wrappedTextHeight()
{
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    Graphics g(painter, 10, 10);
    // With no arguments TextHeight gives one line's height, the unit the checks below compare
    // against.
    const double line = g.TextHeight();
    QVERIFY(line > 0);
    // One line when it fits, more when the width forces wrapping.
    QVERIFY(qAbs(g.TextHeight(QStringLiteral("Open"), 1000) - line) < line / 2);
    // A width just over that of "three" forces the six words onto several lines, and the result
    // must exceed three lines' height.
    const double wrapped = g.TextHeight(QStringLiteral("one two three four five six"),
                                        g.TextWidth(QStringLiteral("three")) + 1);
    QVERIFY2(wrapped > 3 * line, qPrintable(QString::number(wrapped)));
}

QTEST_MAIN(TestGraphicsShapes)
#include "tst_GraphicsShapes.moc"
