// The page editor's script policy on its real page: with the cleaning of
// outside markup turned off, a handler that the editor library's own
// expressions let through still does not run; texts the host gives (a
// toolbar entry's title, the custom style sheet) stay text; the host's own
// scripts go on running.
#include "editor/TesseraEditor.h"
#include "editor/toolbar/TesseraEditorToolbar.h"
#include "editor/toolbar/TesseraEditorToolbarButton.h"
#include "editor/toolbar/TesseraEditorToolbarSection.h"
#include "support/AppTestMain.h"
#include "support/EditorPageFixture.h"
#include "support/PageSettled.h"
#include "support/TestDialogs.h"

#include <QSignalSpy>

using Fixture = EditorPageFixture;

namespace {

// What a script of the page would do: mark the page and call the host.
const QString kMark = QStringLiteral(
    "window.pwned = function () {"
    "  document.documentElement.setAttribute('data-pwned', '1');"
    "  executeInHost('event', '{\"name\" : \"onSave\",\"content\" : []}');"
    "};"
    "window.violations = [];"
    "document.addEventListener('securitypolicyviolation', function (e) {"
    "  violations.push(e.violatedDirective);"
    "});"
    "true");

const QString kPwned = QStringLiteral("String(document.documentElement.hasAttribute('data-pwned'))");

} // namespace

class TestEditorScriptPolicyEngine : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestDialogs::Install(); }

    void policyAloneStopsAHandler()
    {
        Fixture f;
        QVERIFY(f.Show());
        QSignalSpy saves(&f.Editor, &TesseraEditor::saveButtonPressed);
        QCOMPARE(f.Eval(kMark), QStringLiteral("true"));
        // The cleaning turned off: markup goes to the library as it came.
        QCOMPARE(f.Eval(QStringLiteral(
                     "window.keptCleaning = OutsideMarkup;"
                     "window.OutsideMarkup = {write: keptCleaning.write,"
                     "  body: function (html) {"
                     "    return new DOMParser().parseFromString(html, 'text/html').body; },"
                     "  markup: function (html) { return html; }};"
                     "true")),
                 QStringLiteral("true"));
        // A prefixed element name, which the library passes untouched, with
        // a handler that the loader's animation sets off.
        f.Editor.SetHTML(QStringLiteral(
            "<p>Before</p><p:x style=\"animation-name:lds-ring;animation-duration:0.1s\""
            " onanimationstart=\"pwned()\"><b>prefixed</b></p:x><p>After</p>"));
        QTRY_COMPARE(f.Count(QStringLiteral(".sun-editor-editable [onanimationstart]")),
                     QStringLiteral("1"));
        // The handler was refused when its animation started, and what it
        // would have sent had time to reach the host.
        QTRY_VERIFY(f.Eval(QStringLiteral("violations.join(' ')")).contains(QStringLiteral("script-src")));
        QVERIFY(PageSettled::Wait(f.Editor, 0));
        QCOMPARE(f.Eval(kPwned), QStringLiteral("false"));
        QCOMPARE(saves.count(), 0);

        // With the cleaning back, the element is not kept at all.
        QCOMPARE(f.Eval(QStringLiteral("window.OutsideMarkup = keptCleaning; true")),
                 QStringLiteral("true"));
        f.Editor.SetHTML(QStringLiteral("<p:x onanimationstart=\"pwned()\"><b>kept</b></p:x>"));
        QTRY_COMPARE(f.Editor.HTML(), QStringLiteral("<p><b>kept</b></p>"));
    }

    void hostTextsStayText()
    {
        Fixture f;
        const QString title = QStringLiteral("<img src=x onerror=pwned()> & more");
        auto button = std::make_shared<TesseraEditorToolbarButton>(title, TesseraEditorToolbarItem::Icons::Bookmark);
        auto custom = std::make_shared<TesseraEditorToolbarSection>(QStringLiteral("Custom"));
        custom->Add(button);
        f.Editor.Toolbar()->Add(custom);
        const QString css = QStringLiteral(
            "p { color: red; }</style><img src=x onerror=pwned()><script>pwned()</script>");
        f.Editor.SetCustomCSS(css);
        QVERIFY(f.Show());
        QCOMPARE(f.Eval(kMark), QStringLiteral("true"));
        // Set again on the live page, where it went through the page's own
        // markup handling.
        f.Editor.SetCustomCSS(css + QStringLiteral(" "));
        QTRY_COMPARE(f.Eval(QStringLiteral("document.getElementById('additionalCss').textContent")),
                     css + QStringLiteral(" "));
        QCOMPARE(f.Eval(QStringLiteral("$('.se-toolbar button[data-command=\"") + button->ID
                        + QStringLiteral("\"] .se-tooltip-text').text()")),
                 title);
        QCOMPARE(f.Count(QStringLiteral(".se-toolbar img, body > img, head img")), QStringLiteral("0"));
        QVERIFY(PageSettled::Wait(f.Editor, 0));
        QCOMPARE(f.Eval(kPwned), QStringLiteral("false"));
    }
};

PAGELOOM_APP_TEST_MAIN(TestEditorScriptPolicyEngine)
#include "tst_EditorScriptPolicy_engine.moc"
