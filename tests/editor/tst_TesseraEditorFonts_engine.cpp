// Fonts, line heights, styles and templates against the page editor in the
// real engine.
#include "editor/TesseraEditor.h"
#include "editor/TesseraEditorFonts.h"
#include "editor/TesseraEditorLineHeights.h"
#include "editor/TesseraEditorStyles.h"
#include "editor/TesseraEditorTemplates.h"
#include "editor/toolbar/TesseraEditorToolbar.h"
#include "editor/toolbar/TesseraEditorToolbarSection.h"
#include "framework/Appearance.h"
#include "support/AppTestMain.h"
#include "support/EditorPageFixture.h"
#include "support/TestDialogs.h"

using Types = TesseraEditorToolbarItem::Types;

namespace {
// Returns its argument unchanged.
QString text(const QString &value)
{
    return value;
}

using Fixture = EditorPageFixture;

// Opens a submenu of the toolbar and lists its entries.
QString menuEntries(EditorPageFixture &f, const QString &command)
{
    // Clicks the toolbar button whose data-command matches, then joins with '|' the texts of the
    // list buttons in the now visible layer, leaving out the one marked default_value. A menu with
    // no entries gives an empty string.
    return f.Eval(QStringLiteral("$('.se-toolbar button[data-command=\"") + command
                + QStringLiteral("\"]').click(); $('.se-toolbar .se-list-layer:visible button.se-btn-list:not(.default_value)').map(function () { return $(this).text(); }).get().join('|')"));
}
} // namespace

// Each test builds its own page fixture around a real editor and checks what the rendered page
// shows. init installs the test dialogs and forces the appearance override off, and cleanup clears
// the override again.
class TestEditorFontsEngine : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TestDialogs::Install();
        Appearance::Instance().SetOverride(false);
    }
    void cleanup() { Appearance::Instance().SetOverride(std::nullopt); }

    void lineHeightKeptUntilThePageAndReadBack()
    {
        Fixture f;
        // The factor is set before Show, so it has to reach the page at set-up. It is then checked
        // on the editing area's inline style and through the settings, and a later set is read
        // back as well.
        f.Editor.Fonts()->SetDefaultLineHeight(1.25);
        QVERIFY(f.Show());
        QCOMPARE(f.Eval(QStringLiteral("$('.sun-editor-editable')[0].style.lineHeight")), text(QStringLiteral("1.25")));
        QCOMPARE(f.Editor.Fonts()->DefaultLineHeight(), 1.25);
        f.Editor.Fonts()->SetDefaultLineHeight(2);
        QCOMPARE(f.Editor.Fonts()->DefaultLineHeight(), 2.0);
    }

    void listsReachTheMenus()
    {
        Fixture f;
        TesseraEditorFonts *fonts = f.Editor.Fonts();
        // Names added out of order, Beta then Alpha, must appear sorted in the menu, and the
        // line-height menu must list only the entry added after RemoveAll.
        fonts->RemoveAll();
        fonts->Add(QStringLiteral("Beta Face"));
        fonts->Add(QStringLiteral("Alpha Face"));
        fonts->LineHeights()->RemoveAll();
        fonts->LineHeights()->Add(std::make_shared<TesseraEditorLineHeight>(QStringLiteral("Airy"), 1.8));
        // The template and text-style buttons are added in an extra toolbar section so that their
        // menus can be opened.
        auto extras = std::make_shared<TesseraEditorToolbarSection>(QStringLiteral("Extras"));
        extras->Add(std::make_shared<TesseraEditorToolbarItem>(Types::Template));
        extras->Add(std::make_shared<TesseraEditorToolbarItem>(Types::TextStyle));
        f.Editor.Toolbar()->Add(extras);
        f.Editor.Templates()->Add(std::make_shared<TesseraEditorTemplate>(QStringLiteral("Note"), QStringLiteral("<p>n</p>")));
        f.Editor.Styles()->Add(std::make_shared<TesseraEditorStyle>(TesseraEditorStyle::Types::Text, QStringLiteral("red"),
                                                                     QStringLiteral("Red"), QStringLiteral("color: rgb(255, 0, 0);")));
        QVERIFY(f.Show());
        QCOMPARE(menuEntries(f, QStringLiteral("font")), text(QStringLiteral("Alpha Face|Beta Face")));
        QCOMPARE(menuEntries(f, QStringLiteral("lineHeight")), text(QStringLiteral("Airy")));
        QCOMPARE(menuEntries(f, QStringLiteral("template")), text(QStringLiteral("Note")));
        QCOMPARE(menuEntries(f, QStringLiteral("textStyle")), text(QStringLiteral("Red")));
        // The style's rule is in the page and acts on its class.
        QCOMPARE(f.Eval(QStringLiteral("$('<span class=\"__se__red\">').appendTo('body').css('color')")),
                 text(QStringLiteral("rgb(255, 0, 0)")));
        QCOMPARE(f.Eval(QStringLiteral("$('link#gwstyle-red').length")), text(QStringLiteral("1")));

        // Emptied after ready, the font list reaches the page as an empty menu.
        fonts->RemoveAll();
        QCOMPARE(menuEntries(f, QStringLiteral("font")), text(QString()));
    }

    void emptyListsKeepTheEditorUp()
    {
        // Every list reaches the page as an empty array; the menus that use
        // them still let the editor come up.
        Fixture f;
        f.Editor.Fonts()->RemoveAll();
        f.Editor.Fonts()->LineHeights()->RemoveAll();
        auto extras = std::make_shared<TesseraEditorToolbarSection>(QStringLiteral("Extras"));
        extras->Add(std::make_shared<TesseraEditorToolbarItem>(Types::Template));
        extras->Add(std::make_shared<TesseraEditorToolbarItem>(Types::ParagraphStyle));
        extras->Add(std::make_shared<TesseraEditorToolbarItem>(Types::TextStyle));
        f.Editor.Toolbar()->Add(extras);
        QVERIFY(f.Show());
        // Even with every list empty, the page's options hold an array for font and an empty
        // templates list.
        QCOMPARE(f.Eval(QStringLiteral("Array.isArray(editor.core.options.font) && editor.core.options.templates.length === 0")),
                 text(QStringLiteral("true")));
        QCOMPARE(menuEntries(f, QStringLiteral("font")), text(QString()));
        QCOMPARE(menuEntries(f, QStringLiteral("lineHeight")), text(QString()));
        QCOMPARE(menuEntries(f, QStringLiteral("textStyle")), text(QString()));
        // Setting HTML and reading it back unchanged shows the editor still works after the empty
        // menus.
        f.Editor.SetHTML(QStringLiteral("<p>still here</p>"));
        QCOMPARE(f.Editor.HTML(), QStringLiteral("<p>still here</p>"));
    }
};

PAGELOOM_APP_TEST_MAIN(TestEditorFontsEngine)
#include "tst_TesseraEditorFonts_engine.moc"
