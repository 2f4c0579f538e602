#include "editor/TesseraEditorSelection.h"

#include "editor/TesseraEditorFormat.h"

TesseraEditorSelection::TesseraEditorSelection() : mFormat(std::make_unique<TesseraEditorFormat>())
{
}

TesseraEditorSelection::~TesseraEditorSelection() = default;
