// Custom toolbar buttons and menus on the page editor's real page: they
// stand in the toolbar beside the default layout, a click reaches the host
// with the entry that was used, quotes in titles keep the editor up, and
// changes after ready show in the page.
#include "editor/TesseraEditor.h"
#include "editor/toolbar/TesseraEditorToolbar.h"
#include "editor/toolbar/TesseraEditorToolbarButton.h"
#include "editor/toolbar/TesseraEditorToolbarMenu.h"
#include "editor/toolbar/TesseraEditorToolbarSection.h"
#include "framework/Appearance.h"
#include "support/AppTestMain.h"
#include "support/EditorPageFixture.h"
#include "support/PageSettled.h"
#include "support/TestDialogs.h"

#include <QSignalSpy>

using Icons = TesseraEditorToolbarItem::Icons;
using ButtonPtr = std::shared_ptr<TesseraEditorToolbarButton>;
using MenuPtr = std::shared_ptr<TesseraEditorToolbarMenu>;

namespace {

using Fixture = EditorPageFixture;

// The page's toolbar button of an entry, as a selector.
QString toolbarButton(const QString &id)
{
    return QStringLiteral(".se-toolbar button[data-command=\"") + id + QStringLiteral("\"]");
}

// A menu's drop-down list, as a selector.
QString menuList(const MenuPtr &menu)
{
    return QStringLiteral(".se-list-") + menu->ID;
}

// A native click on the first element the selector finds.
void click(Fixture &f, const QString &selector)
{
    f.Eval(QStringLiteral("document.querySelector('") + selector + QStringLiteral("').click(); 1"));
}

QString tooltip(Fixture &f, const QString &id)
{
    return f.Eval(QStringLiteral("$('") + toolbarButton(id) + QStringLiteral(" .se-tooltip-text').text()"));
}

// Saved when PAGELOOM_SCREENSHOT_DIR names a folder.
void screenshot(Fixture &f, const QString &name)
{
    const QString dir = qEnvironmentVariable("PAGELOOM_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QVERIFY(PageSettled::Wait(f.Editor));
        QVERIFY(f.Editor.grab().toImage().save(dir + QLatin1Char('/') + name));
    }
}

} // namespace

class TestEditorCustomEntriesEngine : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TestDialogs::Install();
        Appearance::Instance().SetOverride(false);
    }
    void cleanup() { Appearance::Instance().SetOverride(std::nullopt); }

    void entriesStandInTheToolbarAndReportTheirUse()
    {
        Fixture f;
        auto button = std::make_shared<TesseraEditorToolbarButton>(QStringLiteral("Don't \"stop\""),
                                                                   Icons::CustomClass);
        button->SetIconValue(QStringLiteral("fas fa-star"));
        auto entries = std::make_shared<QStringList>(
            QStringList{QStringLiteral("<b>Bold</b>"), QStringLiteral("A & B")});
        auto menu = std::make_shared<TesseraEditorToolbarMenu>(QStringLiteral("Pick one"), Icons::MoreVertical,
                                                               entries);
        auto custom = std::make_shared<TesseraEditorToolbarSection>(QStringLiteral("Custom"));
        custom->Add(button);
        custom->Add(menu);
        f.Editor.Toolbar()->Add(custom);

        ButtonPtr pressed;
        int presses = 0;
        MenuPtr selected;
        QStringList values;
        connect(&f.Editor, &TesseraEditor::customButtonPressed, this, [&](const ButtonPtr &b) {
            pressed = b;
            ++presses;
        });
        connect(&f.Editor, &TesseraEditor::customMenuSelected, this,
                [&](const MenuPtr &m, const QString &value) {
                    selected = m;
                    values << value;
                });
        QVERIFY(f.Show());

        // The seven default groups and the custom one.
        QCOMPARE(f.Count(QStringLiteral(".se-toolbar .se-btn-tray > .se-btn-module")), QStringLiteral("8"));
        QCOMPARE(tooltip(f, button->ID), QStringLiteral("Don't \"stop\""));
        QCOMPARE(f.Count(toolbarButton(button->ID) + QStringLiteral(" i.fas.fa-star")), QStringLiteral("1"));
        QCOMPARE(tooltip(f, menu->ID), QStringLiteral("Pick one"));
        QCOMPARE(f.Count(toolbarButton(menu->ID) + QStringLiteral(".") + menu->ID + QStringLiteral(" > svg")),
                 QStringLiteral("1"));
        screenshot(f, QStringLiteral("custom-entries.png"));

        click(f, toolbarButton(button->ID));
        QTRY_COMPARE(presses, 1);
        QCOMPARE(pressed, button);

        // The list opens under its button; a choice reports it and closes it.
        click(f, toolbarButton(menu->ID));
        QTRY_COMPARE(f.Eval(QStringLiteral("$('") + menuList(menu) + QStringLiteral("').css('display')")),
                     QStringLiteral("block"));
        QCOMPARE(f.Count(menuList(menu) + QStringLiteral(" button.se-btn-list")), QStringLiteral("2"));
        screenshot(f, QStringLiteral("custom-menu-open.png"));
        click(f, menuList(menu) + QStringLiteral(" button.se-btn-list"));
        QTRY_COMPARE(values.size(), 1);
        QCOMPARE(selected, menu);
        QCOMPARE(values.at(0), QStringLiteral("<b>Bold</b>"));
        QTRY_COMPARE(f.Eval(QStringLiteral("$('") + menuList(menu) + QStringLiteral("').css('display')")),
                     QStringLiteral("none"));
        // The value is the entry as the page writes it back.
        click(f, toolbarButton(menu->ID));
        click(f, menuList(menu) + QStringLiteral(" li:nth-child(2) button"));
        QTRY_COMPARE(values.size(), 2);
        QCOMPARE(values.at(1), QStringLiteral("A &amp; B"));
        QCOMPARE(presses, 1);
    }

    void changesAfterReadyShowInThePage()
    {
        Fixture f;
        QVERIFY(f.Show());
        int presses = 0;
        connect(&f.Editor, &TesseraEditor::customButtonPressed, this, [&](const ButtonPtr &) { ++presses; });

        // A quote in the title neither breaks the plug-in nor the editor.
        auto button = std::make_shared<TesseraEditorToolbarButton>(QStringLiteral("It's \\ 'quoted'"),
                                                                   Icons::Bookmark);
        f.Editor.Toolbar()->Item(0)->Add(button);
        QCOMPARE(f.Count(toolbarButton(button->ID)), QStringLiteral("1"));
        QCOMPARE(tooltip(f, button->ID), QStringLiteral("It's \\ 'quoted'"));
        QCOMPARE(f.Count(QStringLiteral(".se-toolbar .se-btn-tray > .se-btn-module")), QStringLiteral("7"));
        f.Editor.SetHTML(QStringLiteral("<p>still editing</p>"));
        QTRY_COMPARE(f.Editor.HTML(), QStringLiteral("<p>still editing</p>"));

        // A new title and icon replace the old ones.
        button->SetTitle(QStringLiteral("Renamed"));
        button->SetIcon(Icons::CustomHTML);
        button->SetIconValue(QStringLiteral("<span class=\"mine\">M</span>"));
        QCOMPARE(tooltip(f, button->ID), QStringLiteral("Renamed"));
        QCOMPARE(f.Count(toolbarButton(button->ID) + QStringLiteral(" span.mine")), QStringLiteral("1"));
        click(f, toolbarButton(button->ID));
        QTRY_COMPARE(presses, 1);

        // A menu's entries follow its caller's list when the toolbar is sent.
        auto entries = std::make_shared<QStringList>(QStringList{QStringLiteral("one")});
        auto menu = std::make_shared<TesseraEditorToolbarMenu>(QStringLiteral("M"), Icons::MoreVertical, entries);
        f.Editor.Toolbar()->Item(0)->Add(menu);
        entries->append(QStringLiteral("two"));
        f.Editor.updateToolbar();
        click(f, toolbarButton(menu->ID));
        QTRY_COMPARE(f.Count(menuList(menu) + QStringLiteral(" button.se-btn-list")), QStringLiteral("2"));

        // Taken out, the button leaves the page.
        f.Editor.Toolbar()->Item(0)->Remove(f.Editor.Toolbar()->Item(0)->LastIndex() - 1);
        QCOMPARE(f.Count(toolbarButton(button->ID)), QStringLiteral("0"));
        QCOMPARE(f.Count(toolbarButton(menu->ID)), QStringLiteral("1"));
    }
};

PAGELOOM_APP_TEST_MAIN(TestEditorCustomEntriesEngine)
#include "tst_TesseraEditorCustomEntries_engine.moc"
