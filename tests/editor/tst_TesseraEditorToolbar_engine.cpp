// The toolbar model against the page editor in the real engine: the default
// layout, changes after ready, layout settings kept until ready, and icon
// markup that the page reads as an svg element.
#include "editor/TesseraEditor.h"
#include "editor/toolbar/TesseraEditorToolbar.h"
#include "editor/toolbar/TesseraEditorToolbarItem.h"
#include "editor/toolbar/TesseraEditorToolbarSection.h"
#include "framework/Appearance.h"
#include "support/AppTestMain.h"
#include "support/EditorPageFixture.h"
#include "support/TestDialogs.h"

using Types = TesseraEditorToolbarItem::Types;
using Icons = TesseraEditorToolbarItem::Icons;

namespace {
// Returns its argument unchanged; it only marks the expected values as text beside what Count and
// Eval return.
QString text(const QString &value)
{
    return value;
}

using Fixture = EditorPageFixture;
} // namespace

class TestEditorToolbarEngine : public QObject
{
    Q_OBJECT

private slots:
    // Before each test, the test dialogs are installed and the appearance override is set to
    // false. cleanup clears the override, so later tests see none.
    void init()
    {
        TestDialogs::Install();
        Appearance::Instance().SetOverride(false);
    }
    void cleanup() { Appearance::Instance().SetOverride(std::nullopt); }

    void defaultLayoutAndSettingsKeptUntilReady()
    {
        // Both settings are made before Show. The page only receives them once it is ready, so
        // this checks that they are kept until then.
        Fixture f;
        f.Editor.Toolbar()->SetEnabled(false);
        f.Editor.Toolbar()->SetSectionPadding(10);
        QVERIFY(f.Show());
        // The default layout makes seven modules and includes the removeFormat button.
        QCOMPARE(f.Count(QStringLiteral(".se-toolbar .se-btn-tray > .se-btn-module")), text(QStringLiteral("7")));
        QCOMPARE(f.Count(QStringLiteral(".se-toolbar button[data-command=\"removeFormat\"]")), text(QStringLiteral("1")));
        // A disabled toolbar lies under the page editor's cover.
        QCOMPARE(f.Eval(QStringLiteral("$('.se-toolbar-cover').css('display')")), text(QStringLiteral("block")));
        // The section padding of 10 set above is checked here as 5px on the left of the first
        // bordered module.
        QCOMPARE(f.Eval(QStringLiteral("$('.se-btn-module-border').first().css('padding-left')")),
                 text(QStringLiteral("5px")));
        // Changing this after ready takes effect at once, with no second Show.
        f.Editor.Toolbar()->SetEnabled(true);
        QCOMPARE(f.Eval(QStringLiteral("$('.se-toolbar-cover').css('display')")), text(QStringLiteral("none")));
    }

    void changesAfterReadyRedrawTheToolbar()
    {
        Fixture f;
        QVERIFY(f.Show());
        TesseraEditorToolbar *toolbar = f.Editor.Toolbar();
        // After RemoveAll, the toolbar holds only the new group, so one module is left and the
        // default underline button is gone.
        toolbar->RemoveAll();
        auto group = std::make_shared<TesseraEditorToolbarSection>(QStringLiteral("Mine"));
        auto head = std::make_shared<TesseraEditorToolbarItem>(QStringLiteral("It's \"more\""), Icons::MoreVertical);
        group->Add(std::make_shared<TesseraEditorToolbarItem>(Types::Bold));
        group->Add(head);
        group->Add(std::make_shared<TesseraEditorToolbarItem>(Types::Italic));
        toolbar->Add(group);
        QCOMPARE(f.Count(QStringLiteral(".se-toolbar .se-btn-tray > .se-btn-module")), text(QStringLiteral("1")));
        QCOMPARE(f.Count(QStringLiteral(".se-toolbar button[data-command=\"underline\"]")), text(QStringLiteral("0")));
        // The page names a custom entry's command __se__ followed by its ID.
        const QString command = QStringLiteral("__se__") + head->ID;
        // The group head carries its title exactly once escaped.
        QCOMPARE(f.Eval(QStringLiteral("$('.se-toolbar button[data-command=\"") + command
                        + QStringLiteral("\"]').find('.se-tooltip-text').text()")),
                 text(QStringLiteral("It's \"more\"")));
        // The entry after the head folds into its layer.
        QCOMPARE(f.Count(QStringLiteral(".se-toolbar .se-more-layer button[data-command=\"italic\"]")),
                 text(QStringLiteral("1")));
    }

    void iconMarkupIsAnSvgInThePage_data()
    {
        QTest::addColumn<qint64>("icon");
        QTest::addColumn<QString>("viewBox");
        // Each row pairs an icon with the viewBox its svg must carry in the page.
        QTest::newRow("redo") << qint64(Icons::Redo) << "0 0 15.59 14.18";
        QTest::newRow("bookmark") << qint64(Icons::Bookmark) << "0 0 24 24";
    }
    void iconMarkupIsAnSvgInThePage()
    {
        QFETCH(qint64, icon);
        QFETCH(QString, viewBox);
        Fixture f;
        QVERIFY(f.Show());
        // The icon table is built before IconName and IconMarkup are read, the same order
        // tableMarkup uses.
        TesseraEditorToolbarItem(Types::Undo).buildIconValues();
        const QString markup = TesseraEditorToolbarItem::IconMarkup(TesseraEditorToolbarItem::IconName(icon));
        // Stored markup goes between apostrophes without further escaping.
        QCOMPARE(f.Eval(QStringLiteral("var probe = $('<div>').html('") + markup
                        + QStringLiteral("'); probe.children('svg').length + ':' + probe.children('svg')[0].getAttribute('viewBox')")),
                 text(QStringLiteral("1:") + viewBox));
    }
};

PAGELOOM_APP_TEST_MAIN(TestEditorToolbarEngine)
#include "tst_TesseraEditorToolbar_engine.moc"
