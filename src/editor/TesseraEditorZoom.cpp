// Zoom of the page editor's wrapper, which holds the editing area and the
// source view; the toolbar keeps its size.
#include "editor/TesseraEditor.h"

#include "editor/TesseraEditorFonts.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this the editing area is unreadable; 0 or less would read as 100 %.
constexpr double kLeastZoom = 0.1;
constexpr double kZoomStep = 0.1;

QString zoomScript(double factor)
{
    return QStringLiteral("$('.se-wrapper').css('zoom', ")
           + TesseraEditorFonts::formatFactor(std::max(factor, kLeastZoom)) + QStringLiteral(");");
}

} // namespace

void TesseraEditor::ZoomText(qint64 percent)
{
    ExecuteJavaScript(zoomScript(static_cast<double>(percent) / 100.0));
}

void TesseraEditor::ZoomTextIn()
{
    ExecuteJavaScript(zoomScript(currentZoom() + kZoomStep));
}

void TesseraEditor::ZoomTextOut()
{
    ExecuteJavaScript(zoomScript(currentZoom() - kZoomStep));
}

void TesseraEditor::ZoomReset()
{
    ExecuteJavaScript(QStringLiteral("$('.se-wrapper').css('zoom', 1);"));
}

double TesseraEditor::currentZoom()
{
    const std::optional<QString> answer =
        ExecuteJavaScriptSync(QStringLiteral("$('.se-wrapper').css('zoom') || '1';"));
    bool ok = false;
    const double factor = answer ? answer->trimmed().toDouble(&ok) : 0.0;
    // No answer, or none that is a zoom, reads as normal size.
    return ok && std::isfinite(factor) && factor > 0.0 ? factor : 1.0;
}
