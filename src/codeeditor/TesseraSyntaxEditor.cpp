// The code editor: construction, menu handlers and the events of its base.
#include "codeeditor/TesseraSyntaxEditor.h"

#include "framework/ClipboardService.h"
#include "framework/MenuHandlers.h"
#include "framework/WebViewEditActions.h"

TesseraSyntaxEditor::TesseraSyntaxEditor(QWidget *parent) : TesseraDesktopControl(parent)
{
    registerMenuHandlers();
}

// The Edit menu reaches the editor while its page has the focus. Each
// handler reports the command as carried out, also before the page is ready.
void TesseraSyntaxEditor::registerMenuHandlers()
{
    const auto handled = [this](void (TesseraSyntaxEditor::*command)()) {
        return [this, command] {
            (this->*command)();
            return true;
        };
    };
    MenuHandlers::Register(this, QStringLiteral("EditCopy"), handled(&TesseraSyntaxEditor::Copy));
    MenuHandlers::Register(this, QStringLiteral("EditCut"), handled(&TesseraSyntaxEditor::Cut));
    MenuHandlers::Register(this, QStringLiteral("EditDelete"),
                           handled(&TesseraSyntaxEditor::Delete));
    MenuHandlers::Register(this, QStringLiteral("EditFind"),
                           handled(&TesseraSyntaxEditor::ShowFind));
    MenuHandlers::Register(this, QStringLiteral("EditGotoLine"), [this] {
        ShowGotoLine(QStringLiteral("Enter line number: "));
        return true;
    });
    MenuHandlers::Register(this, QStringLiteral("EditPaste"), handled(&TesseraSyntaxEditor::Paste));
    MenuHandlers::Register(this, QStringLiteral("EditRedo"), handled(&TesseraSyntaxEditor::Redo));
    MenuHandlers::Register(this, QStringLiteral("EditReplace"),
                           handled(&TesseraSyntaxEditor::ShowReplace));
    MenuHandlers::Register(this, QStringLiteral("EditSelectAll"),
                           handled(&TesseraSyntaxEditor::SelectAll));
    MenuHandlers::Register(this, QStringLiteral("EditUndo"), handled(&TesseraSyntaxEditor::Undo));
    // The Delete key, which takes the selection out of the editor or of the
    // search box, whichever has the focus.
    WebViewEditActions::RegisterDeleteKey(this, [this] { return WebView(); });
    MenuHandlers::RegisterAvailability(this, [this]() -> QSet<QString> {
        std::optional<EditState> state = ReadEditState(QStringLiteral(
            "(function () {"
            "var field = document.activeElement;"
            "if (field && field.className == 'ace_search_field') {"
            "  return JSON.stringify([true, field.selectionStart !== field.selectionEnd,"
            "    document.queryCommandEnabled('undo')]);"
            "}"
            "return JSON.stringify([!window.editor.getReadOnly(),"
            "  !window.editor.selection.isEmpty(),"
            "  window.editor.getSession().getUndoManager().hasUndo()]);"
            "})();"));
        if (!state) {
            return {};
        }
        // Undo acts on what the page told just now, not on an older report.
        if (!focusOnSearch) {
            mCanUndo = state->CanUndo;
        }
        state->CanPaste = !ClipboardService::Current().Read().Text.isEmpty();
        return state->Items();
    });
}

TesseraSyntaxEditor::~TesseraSyntaxEditor() = default;

QString TesseraSyntaxEditor::BooleanText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

void TesseraSyntaxEditor::ExecuteWhenReady(const QString &js)
{
    if (!isReady()) {
        return;
    }
    ExecuteJS(js, false);
}

void TesseraSyntaxEditor::ExecuteWhenReady(const QStringList &lines)
{
    if (!isReady()) {
        return;
    }
    ExecuteJS(lines);
}

// ---- Events of the base

void TesseraSyntaxEditor::ControlReady()
{
    SetText(mContent);
    // The text the page starts with is no edit Undo could take back.
    ExecuteJS(historyReset(), false);
    SetEnabled(mEnabled);
    SetMode(mMode);
    SetSelLength(mSelLength);
    SetSelStart(mSelStart);
    SetTabSize(mTabSize);
    SetTheme(mTheme);
    SetWordWrap(mWordWrap);
}

// The page's console output, script errors and bad packets stay here.
void TesseraSyntaxEditor::DebugMessage(MessageLevels level, const QString &message)
{
    Q_UNUSED(level);
    Q_UNUSED(message);
}

bool TesseraSyntaxEditor::DebugMessageAttached() const
{
    return false;
}

void TesseraSyntaxEditor::FileDropped(const QString &url)
{
    Q_UNUSED(url);
}

TesseraDesktopControl::FileDrop TesseraSyntaxEditor::FileDropFor(const QList<QUrl> &)
{
    return mAllowFileDrop && mEnabled ? FileDrop::ToPage : FileDrop::Refused;
}

void TesseraSyntaxEditor::FocusLost()
{
    hasFocus = false;
    emit focusLost();
}

void TesseraSyntaxEditor::FocusReceived()
{
    ExecuteJS(QStringLiteral("window.editor.focus();"), false);
    hasFocus = true;
    emit focusReceived();
}

void TesseraSyntaxEditor::Resized() {}
