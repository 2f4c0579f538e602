// The toolbar model: default layout, collections, entries and the scripts
// that reach the editor's page, with a recording script sink for the page.
#include "editor/TesseraEditor.h"
#include "editor/toolbar/TesseraEditorToolbar.h"
#include "editor/toolbar/TesseraEditorToolbarItem.h"
#include "editor/toolbar/TesseraEditorToolbarSection.h"
#include "framework/RuntimeException.h"
#include "support/AppTestMain.h"
#include "support/RecordingScriptSink.h"
#include "webhost/TesseraHTMLExporter.h"

using Road = RecordingScriptSink::Road;
using Types = TesseraEditorToolbarItem::Types;
using Icons = TesseraEditorToolbarItem::Icons;
using ItemPtr = std::shared_ptr<TesseraEditorToolbarItem>;
using SectionPtr = std::shared_ptr<TesseraEditorToolbarSection>;

namespace {
// The toolbar sends itself with one script that sets the button list.
int toolbarSends(const RecordingScriptSink *sink)
{
    // Counts only AtOnce scripts that mention buttonList, so layout scripts such as show or
    // disable don't raise the number of toolbar sends.
    int count = 0;
    for (const QString &script : sink->Scripts(Road::AtOnce)) {
        count += script.contains(QStringLiteral("buttonList")) ? 1 : 0;
    }
    return count;
}

QByteArray dump(const nlohmann::ordered_json &value)
{
    return QByteArray::fromStdString(value.dump());
}

ItemPtr item(Types type)
{
    return std::make_shared<TesseraEditorToolbarItem>(type);
}

SectionPtr section(const QString &name)
{
    return std::make_shared<TesseraEditorToolbarSection>(name);
}

// Walks indices 0 through LastIndex inclusive, so an empty toolbar with LastIndex -1 gives an
// empty list.
QStringList names(const TesseraEditorToolbar &toolbar)
{
    QStringList result;
    for (qint64 i = 0; i <= toolbar.LastIndex(); ++i) {
        result.append(toolbar.Item(i)->Name);
    }
    return result;
}
} // namespace

// Tests use either the toolbar owned by mEditor, whose changes reach the sink, or a stand-alone
// TesseraEditorToolbar with no parent, which only stores what it is given.
class TestEditorToolbar : public QObject
{
    Q_OBJECT

    std::unique_ptr<TesseraEditor> mEditor;
    RecordingScriptSink *mSink = nullptr;

    // A fresh editor; its toolbar already knows it.
    void newEditor()
    {
        // Each new editor makes the sink that Last() returns; it is cleared so the editor's own
        // start-up scripts are not counted.
        mEditor = std::make_unique<TesseraEditor>();
        mSink = RecordingScriptSink::Last();
        // On failure QVERIFY records the failure and leaves only this helper; the calling test
        // keeps running.
        QVERIFY(mSink);
        mSink->Clear();
    }

private slots:
    void initTestCase() { RecordingScriptSink::Install(); }
    void cleanupTestCase()
    {
        mEditor.reset();
        RecordingScriptSink::Uninstall();
    }
    void init() { newEditor(); }

    void defaultLayout()
    {
        // A parentless toolbar already holds the default layout of seven sections, so LastIndex is
        // 6.
        TesseraEditorToolbar toolbar;
        QCOMPARE(toolbar.mParent(), nullptr);
        QCOMPARE(toolbar.LastIndex(), 6);
        QVERIFY(toolbar.Enabled());
        QVERIFY(toolbar.Visible());
        QCOMPARE(toolbar.SectionPadding(), 0);
        // Each inner array is one section's entry strings in order; the matching section names are
        // checked just below.
        const QByteArray expected =
            R"([["undo","redo"],["formatBlock","font","fontSize","lineHeight"],)"
            R"(["fontColor","hiliteColor"],)"
            R"(["bold","italic","underline","strike","subscript","superscript","blockquote","removeFormat"],)"
            R"(["align","outdent","indent"],)"
            R"(["list","horizontalRule","table","link","image","video","audio"],)"
            R"(["showBlocks","codeView"]])";
        QCOMPARE(dump(toolbar.toJSON()), expected);
        QCOMPARE(names(toolbar), QStringList({"Edit", "Font", "Color", "Style", "Indent", "Insert", "View"}));
    }

    void lookUp()
    {
        TesseraEditorToolbar toolbar;
        // Lookup by name and by index return the same shared section object.
        QCOMPARE(toolbar.Item(QStringLiteral("Insert")), toolbar.Item(5));
        QCOMPARE(toolbar.Item(0)->Name, QStringLiteral("Edit"));
        QCOMPARE(toolbar.Item(6)->Name, QStringLiteral("View"));
        // Index 7 is one past the seven defaults; out-of-range indices and unknown names return
        // null, whereas a section's AddAt throws.
        QCOMPARE(toolbar.Item(7), nullptr);
        QCOMPARE(toolbar.Item(-1), nullptr);
        QCOMPARE(toolbar.Item(QStringLiteral("Nowhere")), nullptr);
        // The first of two equal names wins.
        const SectionPtr second = section(QStringLiteral("Font"));
        toolbar.Add(second);
        // The duplicate sits at index 7, but lookup by name returns the first match, at index 1.
        QCOMPARE(toolbar.Item(QStringLiteral("Font")), toolbar.Item(1));
    }

    void addAt_data()
    {
        QTest::addColumn<qint64>("index");
        QTest::addColumn<qint64>("landsAt");
        // Toolbar AddAt clamps its index: a negative index inserts at the front and one beyond the
        // end appends, so 100 lands at 7 when seven sections exist.
        QTest::newRow("negative is first") << qint64(-5) << qint64(0);
        QTest::newRow("first") << qint64(0) << qint64(0);
        QTest::newRow("middle") << qint64(3) << qint64(3);
        QTest::newRow("one past the end") << qint64(7) << qint64(7);
        QTest::newRow("far past the end") << qint64(100) << qint64(7);
    }
    void addAt()
    {
        QFETCH(qint64, index);
        QFETCH(qint64, landsAt);
        TesseraEditorToolbar *toolbar = mEditor->Toolbar();
        const SectionPtr added = section(QStringLiteral("Mine"));
        toolbar->AddAt(index, added);
        // Every row adds one section, so LastIndex goes from 6 to 7, the new section takes the
        // editor as parent and exactly one buttonList script is sent.
        QCOMPARE(toolbar->LastIndex(), 7);
        QCOMPARE(toolbar->Item(landsAt), added);
        QCOMPARE(added->mParent(), mEditor.get());
        QCOMPARE(toolbarSends(mSink), 1);
        // Inserting at 3 pushes the former Style section from 3 to 4.
        if (landsAt == 3) {
            QCOMPARE(toolbar->Item(4)->Name, QStringLiteral("Style"));
        }
    }

    void nullSectionsChangeNothing()
    {
        TesseraEditorToolbar *toolbar = mEditor->Toolbar();
        // Add and AddAt both ignore null sections and send nothing.
        toolbar->Add(nullptr);
        toolbar->AddAt(2, nullptr);
        QCOMPARE(toolbar->LastIndex(), 6);
        QCOMPARE(toolbarSends(mSink), 0);
    }

    void duplicatesAndRemove()
    {
        TesseraEditorToolbar toolbar;
        // Empties the seven defaults first so the sections below start at index 0.
        toolbar.RemoveAll();
        const SectionPtr twice = section(QStringLiteral("Twice"));
        twice->Add(item(Types::Bold));
        // One section object can be added twice; toJSON writes it at both places, giving
        // ["bold"],[],["bold"].
        toolbar.Add(twice);
        toolbar.Add(section(QStringLiteral("Between")));
        toolbar.Add(twice);
        QCOMPARE(dump(toolbar.toJSON()), QByteArray(R"([["bold"],[],["bold"]])"));
        // Removing index 2 drops only the second occurrence; the same section at index 0 stays.
        toolbar.Remove(2);
        QCOMPARE(names(toolbar), QStringList({"Twice", "Between"}));
        // Both -1 and 2, which is past LastIndex 1, are out of range and leave the toolbar
        // unchanged.
        toolbar.Remove(-1);
        toolbar.Remove(2);
        QCOMPARE(toolbar.LastIndex(), 1);
    }

    void removeAllSendsEvenWhenEmpty()
    {
        TesseraEditorToolbar *toolbar = mEditor->Toolbar();
        // Two RemoveAll calls give two sends, the second on an already empty toolbar.
        toolbar->RemoveAll();
        QCOMPARE(toolbar->LastIndex(), -1);
        QCOMPARE(dump(toolbar->toJSON()), QByteArray("[]"));
        toolbar->RemoveAll();
        QCOMPARE(toolbarSends(mSink), 2);
        // Out of range changes nothing and sends nothing.
        toolbar->Remove(0);
        QCOMPARE(toolbarSends(mSink), 2);
    }

    void removedSectionStillNamesItsEditor()
    {
        TesseraEditorToolbar *toolbar = mEditor->Toolbar();
        // The removed section keeps its editor parent, so later changes to it still make the
        // toolbar send even though the toolbar no longer lists it.
        const SectionPtr style = toolbar->Item(3);
        toolbar->Remove(3);
        mSink->Clear();
        QCOMPARE(style->mParent(), mEditor.get());
        style->Add(item(Types::Save));
        QCOMPARE(toolbarSends(mSink), 1);
        // The toolbar that was sent no longer shows the section.
        QVERIFY(!mSink->Scripts(Road::AtOnce).last().contains(QStringLiteral("\"bold\"")));
    }

    void layoutScripts_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("script");
        // Enabled maps to enable and disable scripts, Visible to show and hide.
        QTest::newRow("disable") << "Enabled" << qint64(0) << "editor.toolbar.disable();";
        QTest::newRow("enable") << "Enabled" << qint64(1) << "editor.toolbar.enable();";
        QTest::newRow("hide") << "Visible" << qint64(0) << "editor.toolbar.hide();";
        QTest::newRow("show again") << "Visible" << qint64(1) << "editor.toolbar.show();";
        // The padding is split between both sides of a section border: 10 gives 5px on each side.
        QTest::newRow("padding 10")
            << "SectionPadding" << qint64(10)
            << "$('.se-btn-module-border').css({'padding-right': '5px','padding-left': '5px'});";
        // Integer halving: 5 gives 2px per side and 1 gives 0px, so odd values lose a pixel.
        QTest::newRow("padding 5 halves down")
            << "SectionPadding" << qint64(5)
            << "$('.se-btn-module-border').css({'padding-right': '2px','padding-left': '2px'});";
        QTest::newRow("padding 1")
            << "SectionPadding" << qint64(1)
            << "$('.se-btn-module-border').css({'padding-right': '0px','padding-left': '0px'});";
        // The halving truncates toward zero, so -3 gives -1px rather than -2px.
        QTest::newRow("padding -3 toward zero")
            << "SectionPadding" << qint64(-3)
            << "$('.se-btn-module-border').css({'padding-right': '-1px','padding-left': '-1px'});";
    }
    void layoutScripts()
    {
        QFETCH(QString, setting);
        QFETCH(qint64, value);
        QFETCH(QString, script);
        TesseraEditorToolbar *toolbar = mEditor->Toolbar();
        // A toolbar without an editor stores the value and sends nothing, so every script in the
        // sink comes from the editor's toolbar.
        TesseraEditorToolbar loose;
        if (setting == QLatin1String("Enabled")) {
            toolbar->SetEnabled(value != 0);
            loose.SetEnabled(value != 0);
            QCOMPARE(loose.Enabled(), value != 0);
        } else if (setting == QLatin1String("Visible")) {
            toolbar->SetVisible(value != 0);
            loose.SetVisible(value != 0);
            QCOMPARE(loose.Visible(), value != 0);
        } else {
            toolbar->SetSectionPadding(value);
            loose.SetSectionPadding(value);
            QCOMPARE(toolbar->SectionPadding(), value);
            QCOMPARE(loose.SectionPadding(), value);
        }
        // Straight to the page, never queued; a toolbar of no editor only stores.
        QCOMPARE(mSink->Scripts(Road::AtOnce), QStringList{script});
        QCOMPARE(mSink->Scripts(Road::Queued), QStringList());
    }

    void sameValueSendsAgain()
    {
        // Setters don't compare with the stored value; each call sends its script again.
        mEditor->Toolbar()->SetVisible(true);
        mEditor->Toolbar()->SetVisible(true);
        QCOMPARE(mSink->Scripts(Road::AtOnce),
                 QStringList({"editor.toolbar.show();", "editor.toolbar.show();"}));
    }

    void enabledSetBeforeReadyIsAppliedAtReady()
    {
        // Disabled before the page reports ready; the sink is then cleared so only scripts sent
        // while handling ready are seen.
        mEditor->Toolbar()->SetEnabled(false);
        mSink->Clear();
        // The two requests play the page announcing it is ready; after both isReady holds, and the
        // stored disabled state must have been sent again at that point.
        mEditor->JavaScriptRequest(QStringLiteral("ready"), {QStringLiteral("true")});
        mEditor->JavaScriptRequest(QStringLiteral("ui"), {QStringLiteral("ready")});
        QVERIFY(mEditor->isReady());
        // On failure the message lists everything the sink recorded, one entry per line.
        QVERIFY2(mSink->Scripts(Road::AtOnce).contains(QStringLiteral("editor.toolbar.disable();")),
                 qPrintable(mSink->Describe().join(QLatin1Char('\n'))));
    }

    void parentReachesEveryItem()
    {
        TesseraEditorToolbar toolbar;
        // The first item of the first section, undo, of a stand-alone toolbar has no parent yet.
        const ItemPtr first = toolbar.Item(0)->Item(0);
        QCOMPARE(first->mParent.data(), nullptr);
        // Setting the toolbar's parent reaches every section and every item inside them, and sends
        // nothing by itself.
        toolbar.SetmParent(mEditor.get());
        QCOMPARE(toolbar.mParent(), mEditor.get());
        QCOMPARE(toolbar.Item(6)->mParent(), mEditor.get());
        QCOMPARE(first->mParent.data(), mEditor.get());
        QCOMPARE(toolbarSends(mSink), 0);
        // Once parented, a structural change sends the button list.
        toolbar.Add(section(QStringLiteral("Later")));
        QCOMPARE(toolbarSends(mSink), 1);
    }

    void goneEditorIsNoParent()
    {
        TesseraEditorToolbar *toolbar = mEditor->Toolbar();
        const SectionPtr kept = toolbar->Item(0);
        const ItemPtr undo = kept->Item(0);
        // After the editor is destroyed, the kept section and item report a null parent rather
        // than the destroyed editor.
        mEditor.reset();
        QCOMPARE(kept->mParent(), nullptr);
        QCOMPARE(undo->mParent.data(), nullptr);
        // Changes after the editor has gone reach nothing and do not crash.
        kept->Add(item(Types::Save));
        undo->SetTitle(QStringLiteral("after"));
        // The default Edit section holds undo and redo, LastIndex 1; the added Save makes it 2.
        QCOMPARE(kept->LastIndex(), 2);
    }

    // Sections.

    void sectionCollection()
    {
        // A new section is empty: its JSON is an empty array and Item(0) is null.
        auto group = section(QStringLiteral("Group"));
        QCOMPARE(group->LastIndex(), -1);
        QCOMPARE(dump(group->toJSON()), QByteArray("[]"));
        QCOMPARE(group->Item(0), nullptr);
        group->Add(nullptr);
        QCOMPARE(group->LastIndex(), -1);
        const ItemPtr bold = item(Types::Bold);
        group->Add(bold);
        QCOMPARE(dump(group->toJSON()), QByteArray(R"(["bold"])"));
        // A section's AddAt accepts 0 through the item count: 0 inserts at the front, and 2
        // appends after the two items present.
        group->AddAt(0, item(Types::Italic));
        group->AddAt(2, item(Types::Strike));
        QCOMPARE(dump(group->toJSON()), QByteArray(R"(["italic","bold","strike"])"));
        QCOMPARE(group->Item(1), bold);
        QCOMPARE(group->Item(-1), nullptr);
        QCOMPARE(group->Item(3), nullptr);
        // Remove ignores -1 and 3, past LastIndex 2, while AddAt with such indices throws.
        group->Remove(-1);
        group->Remove(3);
        QCOMPARE(group->LastIndex(), 2);
        group->Remove(0);
        QCOMPARE(dump(group->toJSON()), QByteArray(R"(["bold","strike"])"));
    }

    // The Edit section holds two items, so -1 and 3 lie outside the 0 to 2 range AddAt accepts.
    void sectionAddAtOutOfRangeThrows_data()
    {
        QTest::addColumn<qint64>("index");
        QTest::newRow("negative") << qint64(-1);
        QTest::newRow("past the end") << qint64(3);
    }
    void sectionAddAtOutOfRangeThrows()
    {
        QFETCH(qint64, index);
        const SectionPtr group = mEditor->Toolbar()->Item(0);
        const ItemPtr stray = item(Types::Save);
        QVERIFY_THROWS_EXCEPTION(RuntimeException, group->AddAt(index, stray));
        // The failed insert leaves the section's size, the item's parent and the sink untouched.
        QCOMPARE(group->LastIndex(), 1);
        QCOMPARE(stray->mParent.data(), nullptr);
        QCOMPARE(toolbarSends(mSink), 0);
    }

    void sectionItemByKind_data()
    {
        QTest::addColumn<qint64>("kind");
        QTest::addColumn<qint64>("index");
        // Item with a kind returns the index of the first item of that type, or -1 when none
        // matches; the default Edit section holds Undo then Redo.
        QTest::newRow("first place") << qint64(Types::Undo) << qint64(0);
        QTest::newRow("second place") << qint64(Types::Redo) << qint64(1);
        QTest::newRow("no match") << qint64(Types::Bold) << qint64(-1);
    }
    void sectionItemByKind()
    {
        QFETCH(qint64, kind);
        QFETCH(qint64, index);
        TesseraEditorToolbar toolbar;
        QCOMPARE(toolbar.Item(0)->Item(static_cast<Types>(kind)), index);
    }

    void sectionSends()
    {
        // The editor's Color section; its changes make the editor's toolbar send.
        const SectionPtr group = mEditor->Toolbar()->Item(2);
        // A null Add and an out-of-range Remove both send nothing.
        group->Add(nullptr);
        group->Remove(5);
        QCOMPARE(toolbarSends(mSink), 0);
        // Add, AddAt and Remove each send once, three sends in total.
        group->Add(item(Types::Save));
        group->AddAt(0, item(Types::Template));
        group->Remove(0);
        QCOMPARE(toolbarSends(mSink), 3);
        const ItemPtr removed = group->Item(0);
        // Each RemoveAll sends, even on a section already emptied, bringing the total to five.
        group->RemoveAll();
        group->RemoveAll();
        QCOMPARE(toolbarSends(mSink), 5);
        // A removed item still names the editor and still makes it send.
        removed->SetTitle(QStringLiteral("gone"));
        QCOMPARE(toolbarSends(mSink), 6);
    }

    void sectionParentFollowsTheSection()
    {
        // An item with an editor added to a section of none loses it.
        const ItemPtr owned = mEditor->Toolbar()->Item(0)->Item(0);
        auto loose = section(QStringLiteral("Loose"));
        // Adding to a parentless section sets the item's parent to null, so an item's parent
        // follows the section that holds it.
        loose->Add(owned);
        QCOMPARE(owned->mParent.data(), nullptr);
        // Giving the section a parent later reaches the items it already holds, without sending
        // anything.
        loose->SetmParent(mEditor.get());
        QCOMPARE(owned->mParent.data(), mEditor.get());
        QCOMPARE(toolbarSends(mSink), 0);
        loose->Add(item(Types::Save));
        QCOMPARE(toolbarSends(mSink), 1);
    }

    void sectionConstructorSkipsNullItems()
    {
        // The null in the initializer list is skipped, leaving bold and italic at 0 and 1.
        TesseraEditorToolbarSection group(QStringLiteral("Given"),
                                          {item(Types::Bold), nullptr, item(Types::Italic)});
        QCOMPARE(group.LastIndex(), 1);
        QCOMPARE(dump(group.toJSON()), QByteArray(R"(["bold","italic"])"));
        group.SetmParent(mEditor.get());
        QCOMPARE(group.Item(1)->mParent.data(), mEditor.get());
    }

    // Items.

    void builtInEntries_data()
    {
        QTest::addColumn<qint64>("type");
        QTest::addColumn<QString>("entry");
        // Entry strings in Types value order: row i pairs value i with entries[i], so the list
        // must follow the enum order.
        const QStringList entries = {
            "undo", "redo", "template", "font", "fontSize", "fontColor", "hiliteColor",
            "lineHeight", "align", "formatBlock", "paragraphStyle", "textStyle", "blockquote",
            "bold", "italic", "underline", "strike", "subscript", "superscript", "removeFormat",
            "outdent", "indent", "list", "horizontalRule", "table", "link", "image", "video",
            "audio", "showBlocks", "codeView"};
        for (qint64 i = 0; i < entries.size(); ++i) {
            QTest::newRow(qPrintable(entries.at(i))) << i << entries.at(i);
        }
        // The list covers values 0 to 30 and 32 gets its own row; values 33, 99 and -1 have no
        // built-in entry and give an empty string.
        QTest::newRow("save") << qint64(32) << "save";
        QTest::newRow("33") << qint64(33) << "";
        QTest::newRow("99") << qint64(99) << "";
        QTest::newRow("negative") << qint64(-1) << "";
    }
    void builtInEntries()
    {
        QFETCH(qint64, type);
        QFETCH(QString, entry);
        QCOMPARE(TesseraEditorToolbarItem(static_cast<Types>(type)).toString(), entry);
    }

    void newItems()
    {
        // A Custom item built from its type has an empty ID and title and the MoreText icon; its
        // entry is ":" + ID + "-" + title + "-default." + icon name, so empty parts give
        // ":--default.more_text".
        TesseraEditorToolbarItem builtIn(Types::Custom);
        QVERIFY(builtIn.ID.isEmpty());
        QVERIFY(builtIn.Title().isEmpty());
        QCOMPARE(builtIn.Icon(), Icons::MoreText);
        QCOMPARE(builtIn.toString(), QStringLiteral(":--default.more_text"));

        // Built from a title and icon, the item becomes Custom and gets a generated ID of 25
        // letters, different for each new item.
        TesseraEditorToolbarItem custom(QStringLiteral("More"), Icons::MoreHorizontal);
        QCOMPARE(custom.Type, Types::Custom);
        QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z]{25}$")).match(custom.ID).hasMatch());
        QCOMPARE(custom.toString(), QLatin1Char(':') + custom.ID + QStringLiteral("-More-default.more_horizontal"));
        QVERIFY(custom.ID != TesseraEditorToolbarItem(QStringLiteral("More"), Icons::MoreHorizontal).ID);
    }

    void groupHeadTitleEscapedOnce_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QByteArray>("written");
        // The page writes the title into its button as markup: it goes as text.
        QTest::newRow("apostrophe") << "It's" << QByteArray(R"(It&#39;s)");
        QTest::newRow("double quote") << "a\"b" << QByteArray(R"(a&quot;b)");
        QTest::newRow("markup") << "<img src=x onerror=alert(1)>"
                                << QByteArray(R"(&lt;img src=x onerror=alert(1)&gt;)");
        // Backslash and line break are left alone by the entity encoding; only the JSON dump
        // escapes them, once.
        QTest::newRow("backslash") << "a\\b" << QByteArray(R"(a\\b)");
        QTest::newRow("line break") << "a\nb" << QByteArray(R"(a\nb)");
    }
    void groupHeadTitleEscapedOnce()
    {
        QFETCH(QString, title);
        QFETCH(QByteArray, written);
        TesseraEditorToolbarSection group(QStringLiteral("Group"));
        auto head = std::make_shared<TesseraEditorToolbarItem>(Types::Custom);
        head->SetTitle(title);
        group.Add(head);
        // The expected bytes have JSON escaping applied over the entity encoding; parsing below
        // removes the JSON layer only.
        const QByteArray text = dump(group.toJSON());
        QCOMPARE(text, "[\":-" + written + "-default.more_text\"]");
        // The page reads back exactly the title given, as text.
        const auto parsed = nlohmann::json::parse(text.toStdString());
        QCOMPARE(QString::fromStdString(parsed.at(0).get<std::string>()),
                 QStringLiteral(":-") + TesseraHTMLExporter::AttributeEncode(title)
                     + QStringLiteral("-default.more_text"));
    }

    void customIconWithoutNameFails_data()
    {
        QTest::addColumn<qint64>("icon");
        // On an untitled Custom item toString throws for each of these icon values; switching to
        // an ordinary icon makes the same item produce its entry again.
        QTest::newRow("CustomPicture") << qint64(Icons::CustomPicture);
        QTest::newRow("CustomHTML") << qint64(Icons::CustomHTML);
        QTest::newRow("negative") << qint64(-1);
    }
    void customIconWithoutNameFails()
    {
        QFETCH(qint64, icon);
        TesseraEditorToolbarItem head(Types::Custom);
        head.SetIcon(static_cast<Icons>(icon));
        QVERIFY_THROWS_EXCEPTION(RuntimeException, head.toString());
        head.SetIcon(Icons::Unlink);
        QCOMPARE(head.toString(), QStringLiteral(":--default.unlink"));
    }

    void itemSends()
    {
        const ItemPtr undo = mEditor->Toolbar()->Item(0)->Item(0);
        undo->SetTitle(QStringLiteral("t"));
        undo->SetTitle(QStringLiteral("t"));
        undo->SetIcon(Icons::Bold);
        QCOMPARE(toolbarSends(mSink), 3);
        // Assigning the public fields Type, ID and Tag directly bypasses the setters, so no script
        // is sent.
        undo->Type = Types::Redo;
        undo->ID = QStringLiteral("x");
        undo->Tag = 5;
        QCOMPARE(toolbarSends(mSink), 3);
        // A parentless item's setter only stores the title.
        TesseraEditorToolbarItem loose(Types::Bold);
        loose.SetTitle(QStringLiteral("only stored"));
        QCOMPARE(loose.Title(), QStringLiteral("only stored"));
        QCOMPARE(toolbarSends(mSink), 3);
    }
};

PAGELOOM_APP_TEST_MAIN(TestEditorToolbar)
#include "tst_TesseraEditorToolbar.moc"
