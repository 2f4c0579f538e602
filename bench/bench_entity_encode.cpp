// Entity encoding and tag stripping over a page body of about 5 MB, most of
// it a pasted image, the rest paragraphs of mixed text. Prints the median of
// several runs for each function.
#include "webhost/TesseraHTMLExporter.h"

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Builds a body of about 5 million UTF-16 units and times the exporter's three text functions on
// it, each through medianMilliseconds, which runs the call seven times and returns the middle
// time. The body is paragraphs up to 1,000,000 units, then one img tag whose data attribute fills
// it to 4,000,000, then more paragraphs to 5,000,000, so each function meets one very long run
// inside a single tag between ordinary text.
QString makeBody()
{
    QString body;
    // Each loop can pass its target by at most one piece, so reserving 5,300,000 leaves room for
    // the last overshoot without a reallocation.
    body.reserve(5'300'000);
    const QString paragraph = QStringLiteral(
            "<p class=\"text\">Die Gr\u00F6\u00DFe  des Caf\u00E9s: 5 \u20AC &amp; \u201Cmehr\u201D "
            "\u2013 Tom's <b>bold</b> words, \u4E2D\u6587 and \U0001F600.</p>\n");
    while (body.size() < 1'000'000) {
        body += paragraph;
    }
    body += QStringLiteral("<p><img src=\"data:image/png;base64,");
    const QString base64 = QStringLiteral("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4+/==");
    while (body.size() < 4'000'000) {
        body += base64;
    }
    body += QStringLiteral("\" alt=\"Bild\"></p>\n");
    while (body.size() < 5'000'000) {
        body += paragraph;
    }
    return body;
}

double medianMilliseconds(const std::function<qsizetype()> &run)
{
    std::vector<double> times;
    qsizetype sink = 0;
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer timer;
        timer.start();
        // Adding each result into sink, and testing sink after the loop, makes every call's result
        // used, so the timed work has an effect.
        sink += run();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    if (sink < 0) {
        std::puts("");
    }
    // With seven sorted times, index 3 is the median.
    return times[times.size() / 2];
}

} // namespace

int main()
{
    const QString body = makeBody();
    // Calling it once before the timed runs keeps any first-call cost out of the first measured
    // run.
    TesseraHTMLExporter::getEntityPairs();
    std::printf("body: %lld UTF-16 units\n", static_cast<long long>(body.size()));
    std::printf("HTMLEntityEncodeSkipTags: %.1f ms\n", medianMilliseconds([&] {
                    return TesseraHTMLExporter::HTMLEntityEncodeSkipTags(body).size();
                }));
    std::printf("HTMLEntityEncode:         %.1f ms\n", medianMilliseconds([&] {
                    return TesseraHTMLExporter::HTMLEntityEncode(body).size();
                }));
    std::printf("StripTags:                %.1f ms\n", medianMilliseconds([&] {
                    return TesseraHTMLExporter::StripTags(body).size();
                }));
    return 0;
}
