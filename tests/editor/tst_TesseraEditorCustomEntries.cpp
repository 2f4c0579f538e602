// The editor's custom toolbar entries with a recording script sink in place
// of its page: plug-in scripts and the toolbar sent in toolbar order, the
// entries found again by identifier, and the page's reports of their use.
#include "editor/TesseraEditor.h"
#include "editor/toolbar/TesseraEditorToolbar.h"
#include "editor/toolbar/TesseraEditorToolbarButton.h"
#include "editor/toolbar/TesseraEditorToolbarItem.h"
#include "editor/toolbar/TesseraEditorToolbarMenu.h"
#include "editor/toolbar/TesseraEditorToolbarSection.h"
#include "framework/Appearance.h"
#include "framework/MonotonicClock.h"
#include "support/AppTestMain.h"
#include "support/RecordingScriptSink.h"

#include <QSignalSpy>

using Road = RecordingScriptSink::Road;
using Types = TesseraEditorToolbarItem::Types;
using Icons = TesseraEditorToolbarItem::Icons;
using ButtonPtr = std::shared_ptr<TesseraEditorToolbarButton>;
using MenuPtr = std::shared_ptr<TesseraEditorToolbarMenu>;
using SectionPtr = std::shared_ptr<TesseraEditorToolbarSection>;

namespace {

// Makes the editor's own members callable from the tests, and adds Event, which hands the editor a
// report as if the page had sent it.
class ProbeEditor : public TesseraEditor
{
public:
    ProbeEditor() { SetName(QStringLiteral("TesseraEditor1")); }
    using TesseraEditor::buttonsToJSON;
    using TesseraEditor::getCustomButton;
    using TesseraEditor::getCustomMenu;
    using TesseraEditor::loadCustomButtons;
    using TesseraEditor::SetupJavascriptFramework;

    // The name goes in between quotes without escaping, so it must hold no quote. The content goes
    // in raw, so it must already be JSON. For example, name customButtonAction with content ["x"]
    // gives {"name" : "customButtonAction","content" : ["x"]}, which goes to JavaScriptRequest
    // under "event".
    void Event(const QString &name, const QString &content)
    {
        JavaScriptRequest(QStringLiteral("event"),
                          {QStringLiteral("{\"name\" : \"") + name
                           + QStringLiteral("\",\"content\" : ") + content + QLatin1Char('}')});
    }
};

SectionPtr section(const QString &name)
{
    return std::make_shared<TesseraEditorToolbarSection>(name);
}

// Rebuilds the exact toolbar script: the plug-in names inside the plugins array, then the
// toolbar's compact JSON dump. With no plug-ins the text holds "  plugins: [],", which
// noCustomEntries checks.
QString toolbarScript(const QString &plugins, const TesseraEditorToolbar &toolbar)
{
    return QStringLiteral("editor.setOptions({  plugins: [") + plugins + QStringLiteral("],  buttonList: ")
           + QString::fromStdString(toolbar.toJSON().dump()) + QStringLiteral("});");
}

// The scripts sent at once up to and including the toolbar's own.
QStringList upToToolbar(const RecordingScriptSink *sink)
{
    QStringList result;
    // Keeps the order in which the scripts were sent and stops after the first toolbar script, so
    // anything a second updateToolbar sends is left out. If no toolbar script was sent, every
    // at-once script is returned.
    for (const QString &script : sink->Scripts(Road::AtOnce)) {
        result << script;
        if (script.startsWith(QStringLiteral("editor.setOptions({  plugins:"))) {
            break;
        }
    }
    return result;
}

} // namespace

// Each test gets a fresh editor from init, with the shared clock moved forward first.
class TestEditorCustomEntries : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProbeEditor> mEditor;
    // Not owned; it is replaced each time newEditor builds an editor.
    RecordingScriptSink *mSink = nullptr;
    ButtonPtr mButton;
    MenuPtr mMenu;
    // Shared with mMenu, so appending to it later changes the menu's entries without any call on
    // the menu.
    std::shared_ptr<QStringList> mEntries;
    // The time the test clock source returns. It starts large, and init adds a million before each
    // test.
    double mNow = 1.0e9;

    // The default toolbar with a custom button added to its first section,
    // an empty section after that, and a custom menu in the section after.
    void newEditor()
    {
        mEditor = std::make_unique<ProbeEditor>();
        // Read right after the editor is built, so it names the sink that editor's scripts are
        // recorded in.
        mSink = RecordingScriptSink::Last();
        TesseraEditorToolbar *toolbar = mEditor->Toolbar();
        mButton = std::make_shared<TesseraEditorToolbarButton>(QStringLiteral("Press"), Icons::Bookmark);
        mEntries = std::make_shared<QStringList>(QStringList{QStringLiteral("<b>A</b>")});
        mMenu = std::make_shared<TesseraEditorToolbarMenu>(QStringLiteral("Pick"), Icons::MoreVertical,
                                                           mEntries);
        toolbar->Item(0)->Add(mButton);
        // The new section at index 1 pushes the old second section to index 2. The menu therefore
        // lands after it, and index 1 of the button list is the empty section.
        toolbar->AddAt(1, section(QStringLiteral("Empty")));
        toolbar->Item(2)->Add(mMenu);
        // Drops the scripts the setup sent, so each test sees only its own.
        mSink->Clear();
    }

private slots:
    void initTestCase()
    {
        // Installed before any editor exists, so every editor made in this run sends into a
        // recording sink.
        RecordingScriptSink::Install();
        // Held for the whole run and set back to no override in cleanupTestCase.
        Appearance::Instance().SetOverride(false);
        // The lambda reads mNow on each call, so the step in init changes the time the bridge
        // sees.
        MonotonicClock::SetSourceForTesting([this] { return mNow; });
    }
    void cleanupTestCase()
    {
        // The editor goes first, while the sink and clock source it was made with are still in
        // place.
        mEditor.reset();
        RecordingScriptSink::Uninstall();
        Appearance::Instance().SetOverride(std::nullopt);
        MonotonicClock::SetSourceForTesting(nullptr);
    }
    void init()
    {
        // Past the bridge's filter of repeated reports.
        mNow += 1.0e6;
        newEditor();
    }

    // A default editor has no custom entries. Loading them returns an empty list and sends
    // nothing, yet updateToolbar still sends the toolbar first, with an empty plugins array.
    void noCustomEntries()
    {
        ProbeEditor editor;
        RecordingScriptSink *sink = RecordingScriptSink::Last();
        sink->Clear();
        QCOMPARE(editor.loadCustomButtons(), QStringList());
        QVERIFY(sink->Entries.isEmpty());
        editor.updateToolbar();
        const QStringList sent = sink->Scripts(Road::AtOnce);
        QVERIFY(!sent.isEmpty());
        QCOMPARE(sent.first(), toolbarScript(QString(), *editor.Toolbar()));
        QVERIFY(sent.first().contains(QStringLiteral("  plugins: [],")));
    }

    void entriesInToolbarOrder()
    {
        // The expected plug-in strings in toolbar order: the first section's button comes before
        // the menu in the third section.
        const QStringList names{mButton->toPluginString(), mMenu->toPluginString()};
        QCOMPARE(mEditor->loadCustomButtons(), names);
        // Each script at once, unwrapped, the button's first.
        QCOMPARE(mSink->Describe(),
                 (QStringList{QStringLiteral("at once: ") + mButton->toJavaScript(),
                              QStringLiteral("at once: ") + mMenu->toJavaScript()}));

        mSink->Clear();
        mEditor->updateToolbar();
        // Between the plug-ins and the toolbar, the page drops the objects
        // that the plug-ins have just replaced.
        const QStringList sent = upToToolbar(mSink);
        // The four scripts are the two plug-in definitions, the script that touches
        // editor.core.options.plugins, and the toolbar script with the names joined by ", ".
        QCOMPARE(sent.size(), 4);
        QCOMPARE(sent.at(0), mButton->toJavaScript());
        QCOMPARE(sent.at(1), mMenu->toJavaScript());
        QVERIFY(sent.at(2).contains(QStringLiteral("editor.core.options.plugins")));
        QCOMPARE(sent.at(3), toolbarScript(names.join(QStringLiteral(", ")), *mEditor->Toolbar()));
        // The button list names each entry by its identifier where it stands.
        const auto list = mEditor->Toolbar()->toJSON();
        // back() is the section's last item, where Add put the entry, and the list holds its
        // identifier as a string.
        QCOMPARE(QString::fromStdString(list.at(0).back().get<std::string>()), mButton->ID);
        QVERIFY(list.at(1).empty());
        QCOMPARE(QString::fromStdString(list.at(2).back().get<std::string>()), mMenu->ID);
    }

    void duplicatesAreKept()
    {
        // The same button again, in the last section.
        mEditor->Toolbar()->Item(mEditor->Toolbar()->LastIndex())->Add(mButton);
        mSink->Clear();
        const QString button = mButton->toPluginString();
        QCOMPARE(mEditor->loadCustomButtons(),
                 (QStringList{button, mMenu->toPluginString(), button}));
        QCOMPARE(mSink->Scripts(Road::AtOnce).count(mButton->toJavaScript()), 2);

        // Two sends in a row send everything twice.
        mSink->Clear();
        mEditor->updateToolbar();
        mEditor->updateToolbar();
        const QStringList sent = mSink->Scripts(Road::AtOnce);
        // The button occurs twice in the toolbar and the update runs twice, giving 2 × 2 = 4
        // button scripts. The menu gives 1 × 2 = 2.
        QCOMPARE(sent.count(mButton->toJavaScript()), 4);
        QCOMPARE(sent.count(mMenu->toJavaScript()), 2);
        QCOMPARE(sent.count(toolbarScript(QStringList{button, mMenu->toPluginString(), button}.join(", "),
                                          *mEditor->Toolbar())),
                 2);
    }

    void lookUps()
    {
        // A plain item of the custom kind heads a fold-out group; it is no
        // custom button or menu, and built-in items have no identifier.
        auto head = std::make_shared<TesseraEditorToolbarItem>(QStringLiteral("More"), Icons::MoreText);
        mEditor->Toolbar()->Item(0)->Add(head);
        mSink->Clear();
        // Each look-up returns the shared pointer stored in the toolbar, not a copy. A null
        // pointer means not found, whether the kind is wrong, the identifier is empty, or there is
        // no match.
        QCOMPARE(mEditor->getCustomButton(mButton->ID), mButton);
        QCOMPARE(mEditor->getCustomMenu(mMenu->ID), mMenu);
        QCOMPARE(mEditor->getCustomButton(mMenu->ID), ButtonPtr());
        QCOMPARE(mEditor->getCustomMenu(mButton->ID), MenuPtr());
        QCOMPARE(mEditor->getCustomButton(head->ID), ButtonPtr());
        QCOMPARE(mEditor->getCustomMenu(head->ID), MenuPtr());
        QCOMPARE(mEditor->getCustomButton(QString()), ButtonPtr());
        QCOMPARE(mEditor->getCustomMenu(QString()), MenuPtr());
        QCOMPARE(mEditor->getCustomButton(mButton->ID.toLower()), ButtonPtr());
        // Look-ups send no scripts.
        QVERIFY(mSink->Entries.isEmpty());

        // Two entries with one identifier: the first in toolbar order.
        auto twin = std::make_shared<TesseraEditorToolbarButton>(QStringLiteral("Twin"), Icons::Bold);
        twin->ID = mButton->ID;
        // AddAt(0) places the twin ahead of mButton in the first section, so a search in toolbar
        // order meets it first.
        mEditor->Toolbar()->Item(0)->AddAt(0, twin);
        QCOMPARE(mEditor->getCustomButton(mButton->ID), twin);
    }

    // Columns: the report's name, its JSON content with @button@ and @menu@ standing for the
    // identifiers, the expected number of presses, and the expected selected value. An empty value
    // means no selection; "(empty)" means the empty string was selected. A button report needs an
    // array whose first element is a button's identifier. A menu report needs at least two
    // elements, the first a menu's identifier.
    void pageReports_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<QString>("selected");
        QTest::newRow("button") << "customButtonAction" << "[\"@button@\"]" << 1 << "";
        QTest::newRow("button, more elements") << "customButtonAction" << "[\"@button@\", 1]" << 1 << "";
        QTest::newRow("button, unknown") << "customButtonAction" << "[\"nobody\"]" << 0 << "";
        QTest::newRow("button, a menu's id") << "customButtonAction" << "[\"@menu@\"]" << 0 << "";
        QTest::newRow("button, no elements") << "customButtonAction" << "[]" << 0 << "";
        QTest::newRow("button, no array") << "customButtonAction" << "\"@button@\"" << 0 << "";
        // The value comes back exactly as sent; &amp; is not decoded.
        QTest::newRow("menu") << "customSubmenu" << "[\"@menu@\", \"<b>A &amp; B</b>\"]" << 0
                              << "<b>A &amp; B</b>";
        QTest::newRow("menu, empty entry") << "customSubmenu" << "[\"@menu@\", \"\"]" << 0 << "(empty)";
        QTest::newRow("menu, one element") << "customSubmenu" << "[\"@menu@\"]" << 0 << "";
        QTest::newRow("menu, a button's id") << "customSubmenu" << "[\"@button@\", \"x\"]" << 0 << "";
        QTest::newRow("menu, no array") << "customSubmenu" << "{\"0\": \"@menu@\"}" << 0 << "";
    }
    void pageReports()
    {
        QFETCH(QString, name);
        QFETCH(QString, content);
        QFETCH(int, pressed);
        QFETCH(QString, selected);
        // The spies count emissions, while the lambdas keep the arguments of the last one.
        QSignalSpy buttonSpy(mEditor.get(), &TesseraEditor::customButtonPressed);
        QSignalSpy menuSpy(mEditor.get(), &TesseraEditor::customMenuSelected);
        ButtonPtr pressedButton;
        MenuPtr selectedMenu;
        QString selectedValue;
        connect(mEditor.get(), &TesseraEditor::customButtonPressed, this,
                [&](const ButtonPtr &button) { pressedButton = button; });
        connect(mEditor.get(), &TesseraEditor::customMenuSelected, this,
                [&](const MenuPtr &menu, const QString &value) {
                    selectedMenu = menu;
                    // Maps an empty value to a marker, so it differs from no selection at all.
                    selectedValue = value.isEmpty() ? QStringLiteral("(empty)") : value;
                });

        // The placeholders are replaced in a copy of the row's content.
        mEditor->Event(name, QString(content)
                                 .replace(QStringLiteral("@button@"), mButton->ID)
                                 .replace(QStringLiteral("@menu@"), mMenu->ID));
        QCOMPARE(buttonSpy.count(), pressed);
        QCOMPARE(pressedButton, pressed ? mButton : ButtonPtr());
        QCOMPARE(menuSpy.count(), selected.isEmpty() ? 0 : 1);
        QCOMPARE(selectedMenu, selected.isEmpty() ? MenuPtr() : mMenu);
        QCOMPARE(selectedValue, selected);
    }

    void pressAfterRemovalFindsNothing()
    {
        QSignalSpy spy(mEditor.get(), &TesseraEditor::customButtonPressed);
        TesseraEditorToolbarSection &first = *mEditor->Toolbar()->Item(0);
        // newEditor added the button last in the first section, so this removes it. A report with
        // its identifier then finds nothing.
        first.Remove(first.LastIndex());
        mEditor->Event(QStringLiteral("customButtonAction"), QStringLiteral("[\"") + mButton->ID + "\"]");
        QCOMPARE(spy.count(), 0);
    }

    void changesSendTheToolbar()
    {
        // Counts the toolbar scripts recorded so far.
        const auto sends = [this] {
            return mSink->Scripts(Road::AtOnce).filter(QStringLiteral("editor.setOptions({  plugins:")).size();
        };
        // Every assignment sends once, also the same value again.
        mButton->SetIconValue(QStringLiteral("fa fa-star"));
        mButton->SetIconValue(QStringLiteral("fa fa-star"));
        mMenu->SetIconValue(5);
        mButton->SetTitle(QStringLiteral("New"));
        QCOMPARE(sends(), 4);
        QCOMPARE(mButton->IconValue(), QVariant(QStringLiteral("fa fa-star")));
        QCOMPARE(mMenu->IconValue(), QVariant(5));
        // The newest title went to the page.
        QVERIFY(mSink->Scripts(Road::AtOnce).contains(mButton->toJavaScript()));

        // Without an editor a value is only kept.
        mSink->Clear();
        // These items stand in no editor's toolbar: the setters store the values, and the sink
        // stays empty.
        TesseraEditorToolbarButton loose(QStringLiteral("Loose"), Icons::CustomHTML);
        TesseraEditorToolbarMenu looseMenu(QStringLiteral("Loose"), Icons::CustomHTML);
        loose.SetIconValue(QStringLiteral("<b>x</b>"));
        looseMenu.SetIconValue(QStringLiteral("<b>y</b>"));
        QCOMPARE(loose.IconValue(), QVariant(QStringLiteral("<b>x</b>")));
        QVERIFY(mSink->Entries.isEmpty());
    }

    void menuEntriesFollowTheCallersList()
    {
        // The menu holds this same list, so the next update's values array lists both entries.
        mEntries->append(QStringLiteral("<i>B</i>"));
        mEditor->updateToolbar();
        QCOMPARE(mSink->Scripts(Road::AtOnce).filter(QStringLiteral("values: [\"<b>A</b>\",\"<i>B</i>\"] ,")).size(), 1);
    }

    void startUpDefinesThePluginsFirst()
    {
        mButton->SetTitle(QStringLiteral("Don't"));
        mSink->Clear();
        // The plug-in definitions are sent at once, button first, before anything else. The
        // returned setup text assigns options.plugins with the names in the same order.
        const QString setup = mEditor->SetupJavascriptFramework();
        const QStringList sent = mSink->Scripts(Road::AtOnce);
        QVERIFY(sent.size() >= 2);
        QCOMPARE(sent.at(0), mButton->toJavaScript());
        QCOMPARE(sent.at(1), mMenu->toJavaScript());
        QVERIFY(setup.contains(QStringLiteral("options.plugins = [") + mButton->toPluginString()
                               + QStringLiteral(", ") + mMenu->toPluginString() + QStringLiteral("];")));
    }

    // buttonsToJSON is static and gives this fixed layout. Removing every section of an editor's
    // toolbar does not change it.
    void fixedLayout()
    {
        const auto expected = TesseraEditor::JSON::parse(
            "[[\"font\",\"fontSize\",\"fontColor\",\":p-More Paragraph-default.more_paragraph\",\"lineHeight\","
            "\"formatBlock\",\"hiliteColor\",\"blockquote\",\"textStyle\",\"paragraphStyle\"],"
            "[\"bold\",\"underline\",\"italic\",\"strike\",\":t-More Text-default.more_text\",\"subscript\","
            "\"superscript\"],[\"align\",\"outdent\",\"indent\"],"
            "[\"list\",\"horizontalRule\",\"table\",\"link\",\"image\",\"video\",\"audio\"],"
            "[\"template\"],[\"showBlocks\",\"codeView\"],[\"removeFormat\"],[\"save\"]]");
        // The custom entries in mEditor's toolbar do not show in it either.
        QCOMPARE(ProbeEditor::buttonsToJSON(), expected);
        mEditor->Toolbar()->RemoveAll();
        QCOMPARE(ProbeEditor::buttonsToJSON(), expected);
    }
};

// Runs the test class under the application's test main.
PAGELOOM_APP_TEST_MAIN(TestEditorCustomEntries)
#include "tst_TesseraEditorCustomEntries.moc"
