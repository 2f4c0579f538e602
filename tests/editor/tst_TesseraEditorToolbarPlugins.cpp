// The plug-in statements of custom toolbar buttons and menus, run by a
// script engine in-process: each must parse whatever its title, icon and
// entries hold, define its global, and give the page editor the object it
// asks for. A stand-in page answers the few calls the plug-ins make.
#include "editor/toolbar/TesseraEditorToolbarButton.h"
#include "editor/toolbar/TesseraEditorToolbarItem.h"
#include "editor/toolbar/TesseraEditorToolbarMenu.h"
#include "framework/Picture.h"
#include "framework/RuntimeException.h"

#include <QJSEngine>
#include <QtTest>

using Icons = TesseraEditorToolbarItem::Icons;

namespace {

// What the plug-ins reach in the page: the bridge, the editor, jQuery's
// find-and-bind on the list, and the core that sets a plug-in up.
const char *const kPage = R"JS(
var window = this;
var sent = [];
function triggerServerEvent(name, args) { sent.push([name, args]); }
var editor = { core: { submenuOff: function () { sent.push(['submenuOff']); } } };
var bound = [];
function $(element) {
  return {
    find: function (selector) {
      return { on: function (type, handler) { bound.push([selector, type, handler]); } };
    },
    html: function () { return element.innerHTML; }
  };
}
var core = {
  context: {},
  util: {
    createElement: function (tag) { return { tagName: tag, className: '', innerHTML: '' }; },
    addClass: function (element, name) { element.className += name; }
  },
  initMenuTarget: function (name, target, list) { core.menuTarget = [name, target, list]; }
};
var target = { tagName: 'BUTTON' };
)JS";

// Each test builds its own Page, so globals defined by one plug-in statement never reach another
// test's engine.
struct Page {
    QJSEngine Engine;

    // Evaluates kPage once, before any plug-in statement runs, so window, sent, bound, $, editor,
    // core and target already exist when a statement or its add() refers to them. The result of
    // this evaluation is not checked.
    Page() { Engine.evaluate(QString::fromLatin1(kPage)); }

    // Runs a script; an error fails the test with its message.
    QJSValue Run(const QString &script)
    {
        // The script is named plugin.js, so an error message points there. On an error the warning
        // prints the message and the first 400 characters of the script, and the error value is
        // returned: each caller fails the test by checking isError itself.
        const QJSValue result = Engine.evaluate(script, QStringLiteral("plugin.js"));
        if (result.isError()) {
            qWarning().noquote() << result.toString() << "\n" << script.left(400);
        }
        return result;
    }
    // Plug-in statements define their objects as globals, under the name toPluginString gives, so
    // this reads them straight off the global object.
    QJSValue Global(const QString &name) { return Engine.globalObject().property(name); }
    // Wraps the expression in JSON.stringify so arrays and objects compare as one string. For
    // example, sent after one button press reads [["customButtonAction",["<ID>"]]].
    QString Json(const QString &expression)
    {
        return Run(QStringLiteral("JSON.stringify(") + expression + QStringLiteral(")")).toString();
    }
};

// A 16 by 16 opaque red image. It builds the picture row and is also what the decoded PNG must
// equal.
QImage redSquare()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image;
}

// The table icon's markup as the page reads it.
QString tableMarkup(Icons icon)
{
    // A throwaway Undo item's buildIconValues runs before IconName and IconMarkup are read; the
    // engine test keeps the same order. The stored markup carries \' for each apostrophe, so
    // undoing that gives what the page holds once the string literal is parsed.
    TesseraEditorToolbarItem(TesseraEditorToolbarItem::Types::Undo).buildIconValues();
    return TesseraEditorToolbarItem::IconMarkup(TesseraEditorToolbarItem::IconName(qint64(icon)))
        .replace(QStringLiteral("\\'"), QStringLiteral("'"));
}

} // namespace

class TestToolbarPlugins : public QObject
{
    Q_OBJECT

    // Titles and icons for both kinds of entry. pageTitle and pageIcon are
    // what the plug-in object holds once the page has read the statement
    // (the title as markup that shows it as text); a picture's icon is
    // checked apart.
    void entryTable()
    {
        // Columns in the order the row lambda streams them. icon is an Icons value held as qint64,
        // and iconValue is whatever SetIconValue is given.
        QTest::addColumn<QString>("title");
        QTest::addColumn<qint64>("icon");
        QTest::addColumn<QVariant>("iconValue");
        QTest::addColumn<QString>("pageTitle");
        QTest::addColumn<QString>("pageIcon");

        const QString star = QStringLiteral("<i class='fa fa-star'></i>");
        // Casts the icon to qint64 so that QFETCH in rowEntry reads back the type the column was
        // declared with.
        const auto row = [](const char *name, const QString &title, Icons icon, const QVariant &value,
                            const QString &pageTitle, const QString &pageIcon) {
            QTest::newRow(name) << title << qint64(icon) << value << pageTitle << pageIcon;
        };
        const QVariant starClass = QStringLiteral("fa fa-star");
        row("plain title, table icon", "Insert", Icons::Bookmark, {}, "Insert", tableMarkup(Icons::Bookmark));
        // The title reaches the page escaped as HTML: an apostrophe becomes &#39;, and " < > &
        // become entities, as the next rows show.
        row("apostrophe", "Don't", Icons::CustomClass, starClass, "Don&#39;t", star);
        row("double quotes", "say \"hi\"", Icons::CustomClass, starClass, "say &quot;hi&quot;", star);
        row("markup", "<img src=x onerror=alert(1)> & co", Icons::CustomClass, starClass,
            "&lt;img src=x onerror=alert(1)&gt; &amp; co", star);
        // Backslashes are no HTML, so the page must read them unchanged. The statement has to
        // escape them for its string literal so that both single and double ones survive.
        row("backslashes", "a\\b\\\\c", Icons::CustomClass, starClass, "a\\b\\\\c", star);
        // Every line end reaches the page as a carriage return.
        row("line ends", "one\ntwo\r\nthree\rfour", Icons::CustomClass, starClass,
            "one\rtwo\rthree\rfour", star);
        // A title that would close the literal and call a function stays text: its apostrophes
        // come out as &#39;.
        row("script breakout", "');alert(1);('", Icons::CustomClass, starClass,
            "&#39;);alert(1);(&#39;", star);
        // Characters outside ASCII reach the page unchanged, not as entities.
        row("non-ASCII", QStringLiteral("Stern ★ ü"), Icons::CustomClass, starClass,
            QStringLiteral("Stern ★ ü"), star);
        // The icon goes in after the title, the identifier before it.
        row("icon placeholder in the title", "%ICON%", Icons::CustomClass, starClass, star, star);
        // %ID% in a title stays literal, because the identifier is replaced before the title goes
        // in.
        row("identifier placeholder in the title", "%ID%", Icons::CustomClass, starClass, "%ID%", star);
        row("class list", "C", Icons::CustomClass, QStringLiteral("fa' onclick='x"), "C",
            "<i class='fa' onclick='x'></i>");
        // A CustomClass value that is no string gives empty icon markup; making the statement does
        // not fail.
        row("class that is no text", "C", Icons::CustomClass, 42, "C", "");
        // A line break in an icon address becomes a carriage return, the same as in a title.
        row("address with a line break", "U", Icons::CustomURL, QStringLiteral("http://x/a.png\nb"), "U",
            "<img src='http://x/a.png\rb' width=16 height=16>");
        // CustomHTML markup goes in verbatim, with its quotes, apostrophe and backslash. The
        // statement must therefore escape it for the literal and nothing more.
        row("markup", "H", Icons::CustomHTML, QStringLiteral("<b title=\"q\">it's \\ </b>"), "H",
            "<b title=\"q\">it's \\ </b>");
        row("markup that is a number", "H", Icons::CustomHTML, 5, "H", "");
        row("markup that is empty", "H", Icons::CustomHTML, QVariant(), "H", "");
        // Only a shared Picture yields an icon. A file name given as text, or an empty value,
        // gives no markup.
        row("picture that is text", "P", Icons::CustomPicture, QStringLiteral("a.png"), "P", "");
        row("picture that is empty", "P", Icons::CustomPicture, QVariant(), "P", "");
        // The expected icon <picture> is a marker that compareIcon recognises; the real value is a
        // PNG data address.
        row("picture", "P", Icons::CustomPicture,
            QVariant::fromValue(std::make_shared<Picture>(redSquare(), QImage())), "P", "<picture>");
    }

    // The icon as the page holds it, with a picture's data checked here.
    static void compareIcon(const QString &actual, const QString &expected)
    {
        // Any expected value other than the marker is compared as plain text.
        if (expected != QLatin1String("<picture>")) {
            QCOMPARE(actual, expected);
            return;
        }
        const QString head = QStringLiteral("<img src='data:image/png;base64,");
        const QString tail = QStringLiteral("' width=16 height=16>");
        QVERIFY2(actual.startsWith(head) && actual.endsWith(tail), qPrintable(actual));
        // The base64 between the fixed head and tail must be one unbroken line. It is decoded as
        // PNG, and the pixels are compared after conversion to ARGB32, because a loaded PNG may
        // come back in another format.
        const QByteArray data = actual.mid(head.size(), actual.size() - head.size() - tail.size()).toLatin1();
        QVERIFY(!data.contains('\n'));
        QImage image;
        QVERIFY(image.loadFromData(QByteArray::fromBase64(data), "PNG"));
        QCOMPARE(image.convertToFormat(QImage::Format_ARGB32), redSquare());
    }

    // An entry made from the row's title, icon and icon value.
    template <typename Entry>
    static std::unique_ptr<Entry> rowEntry()
    {
        QFETCH(QString, title);
        QFETCH(qint64, icon);
        QFETCH(QVariant, iconValue);
        // Entry needs a constructor taking (title, icon). The icon value is set after
        // construction.
        auto entry = std::make_unique<Entry>(title, Icons(icon));
        entry->SetIconValue(iconValue);
        return entry;
    }

    // Runs the entry's statement and checks the plug-in object it defines
    // against the row.
    static void checkPlugin(Page &page, const TesseraEditorToolbarItem &entry, const QString &prefix,
                            const QString &display, const QString &buttonClass)
    {
        QFETCH(QString, pageTitle);
        QFETCH(QString, pageIcon);
        // toString gives the bare ID, and the global's name is the prefix followed by that ID.
        QCOMPARE(entry.toString(), entry.ID);
        QCOMPARE(entry.toPluginString(), prefix + entry.ID);
        // The statement must run without error and leave an object under that global.
        QVERIFY(!page.Run(entry.toJavaScript()).isError());
        const QJSValue plugin = page.Global(entry.toPluginString());
        QVERIFY(plugin.isObject());
        QCOMPARE(plugin.property("name").toString(), entry.ID);
        // Callers pass command with no button class for buttons, and submenu with the ID as class
        // for menus.
        QCOMPARE(plugin.property("display").toString(), display);
        QCOMPARE(plugin.property("title").toString(), pageTitle);
        QCOMPARE(plugin.property("buttonClass").toString(), buttonClass);
        // The plug-in object's innerHTML holds the icon markup.
        compareIcon(plugin.property("innerHTML").toString(), pageIcon);
    }

private slots:
    void buttonStatement_data() { entryTable(); }
    void buttonStatement()
    {
        const auto button = rowEntry<TesseraEditorToolbarButton>();
        Page page;
        checkPlugin(page, *button, QStringLiteral("buttonPlugin"), QStringLiteral("command"), QString());
        // A failed QCOMPARE in checkPlugin only returns from checkPlugin. This check stops the
        // test before it calls methods on a plug-in that may not exist.
        if (QTest::currentTestFailed()) {
            return;
        }

        const QString name = button->toPluginString();
        // add(core, target) stores the button's context under core.context.customCommand.
        QVERIFY(!page.Run(name + QStringLiteral(".add(core, target);")).isError());
        QCOMPARE(page.Run(QStringLiteral("core.context.customCommand.targetButton === target")).toBool(), true);
        // The tag is made through core.util.createElement and addClass. Because the page's
        // addClass appends names, className shows exactly what the plug-in added.
        QCOMPARE(page.Json(QStringLiteral("core.context.customCommand.tag")),
                 QStringLiteral("{\"tagName\":\"div\",\"className\":\"__se__format__range_custom\",\"innerHTML\":\"\"}"));
        QCOMPARE(page.Run(name + QStringLiteral(".active(null)")).toBool(), true);
        // A press only tells the host which button it was.
        QVERIFY(!page.Run(name + QStringLiteral(".action();")).isError());
        // Exactly one message is sent, carrying only the ID; a button press sends no submenuOff.
        QCOMPARE(page.Json(QStringLiteral("sent")),
                 QStringLiteral("[[\"customButtonAction\",[\"") + button->ID + QStringLiteral("\"]]]"));
    }

    void menuStatement_data() { entryTable(); }
    void menuStatement()
    {
        const auto menu = rowEntry<TesseraEditorToolbarMenu>();
        Page page;
        // Menus use the prefix submenu, and their button class is their ID.
        checkPlugin(page, *menu, QStringLiteral("submenu"), QStringLiteral("submenu"), menu->ID);
        if (QTest::currentTestFailed()) {
            return;
        }
        // Made without entries: an empty list.
        QCOMPARE(page.Json(menu->toPluginString() + QStringLiteral(".values")), QStringLiteral("[]"));
    }

    void menuEntriesAndChoice()
    {
        // Entries chosen to break a string literal or a script block: markup, both quote kinds, a
        // backslash, line ends, a character outside the basic plane, and </script>.
        auto entries = std::make_shared<QStringList>(QStringList{
            QStringLiteral("<b>A & B</b>"), QStringLiteral("say \"x\""), QStringLiteral("it's"),
            QStringLiteral("back\\slash"), QStringLiteral("line\nend\r\n"), QStringLiteral("ünï ✓ 😀"),
            QStringLiteral("</script>")});
        // The menu takes the shared list itself, which menuSharesTheCallersList relies on.
        TesseraEditorToolbarMenu menu(QStringLiteral("Menu"), Icons::MoreVertical, entries);
        const QString name = menu.toPluginString();

        Page page;
        QVERIFY(!page.Run(menu.toJavaScript()).isError());
        // The page reads every entry back unchanged.
        QCOMPARE(page.Global(name).property("values").toVariant().toStringList(), *entries);

        QVERIFY(!page.Run(name + QStringLiteral(".add(core, target);")).isError());
        // A menu's context is keyed by its ID, so two menus do not share one.
        const QString context = QStringLiteral("core.context.customSubmenu") + menu.ID;
        QCOMPARE(page.Run(context + QStringLiteral(".targetButton === target")).toBool(), true);
        // The context starts with no text element and no current span.
        QCOMPARE(page.Json(context + QStringLiteral(".textElement")), QStringLiteral("null"));
        QCOMPARE(page.Json(context + QStringLiteral(".currentSpan")), QStringLiteral("null"));
        // The list becomes the drop-down of the toolbar button.
        QCOMPARE(page.Run(QStringLiteral("core.menuTarget[0]")).toString(), menu.ID);
        QCOMPARE(page.Run(QStringLiteral("core.menuTarget[1] === target")).toBool(), true);
        QCOMPARE(page.Run(QStringLiteral("core.menuTarget[2].className")).toString(),
                 QStringLiteral("se-submenu se-list-layer se-list-") + menu.ID);
        // Unlike values, the list markup holds each entry raw, in list order, inside its own
        // button.
        QString list = QStringLiteral("<div class=\"se-list-inner\"><ul class=\"se-list-basic\">");
        for (const QString &entry : *entries) {
            list += QStringLiteral("<li><button type=\"button\" class=\"se-btn-list\">") + entry
                    + QStringLiteral("</button></li>");
        }
        list += QStringLiteral("</ul></div>");
        QCOMPARE(page.Run(QStringLiteral("core.menuTarget[2].innerHTML")).toString(), list);

        // A click on an entry reports it, then closes the list.
        QCOMPARE(page.Json(QStringLiteral("bound.map(function (b) { return [b[0], b[1]]; })")),
                 QStringLiteral("[[\"button\",\"click\"]]"));
        // The handler is called with this set to an element whose markup is already escaped. It
        // reads that markup through $(this).html() and sends it unchanged, followed by submenuOff.
        QVERIFY(!page.Run(QStringLiteral("bound[0][2].call({ innerHTML: '<b>A &amp; B</b>' });")).isError());
        QCOMPARE(page.Json(QStringLiteral("sent")),
                 QStringLiteral("[[\"customSubmenu\",[\"") + menu.ID
                     + QStringLiteral("\",\"<b>A &amp; B</b>\"]],[\"submenuOff\"]]"));
    }

    void menuSharesTheCallersList()
    {
        // The entry appended after construction still shows: the list is read when the statement
        // is made, not when the menu is built.
        auto entries = std::make_shared<QStringList>(QStringList{QStringLiteral("one")});
        TesseraEditorToolbarMenu menu(QStringLiteral("Menu"), Icons::MoreVertical, entries);
        entries->append(QStringLiteral("two"));
        Page page;
        QVERIFY(!page.Run(menu.toJavaScript()).isError());
        QCOMPARE(page.Json(menu.toPluginString() + QStringLiteral(".values")), QStringLiteral("[\"one\",\"two\"]"));
        // No list at all reads as no entries.
        TesseraEditorToolbarMenu empty(QStringLiteral("Empty"), Icons::MoreVertical, nullptr);
        QVERIFY(!page.Run(empty.toJavaScript()).isError());
        QCOMPARE(page.Json(empty.toPluginString() + QStringLiteral(".values")), QStringLiteral("[]"));
    }

    void valuesPlaceholderInAMenuTitle()
    {
        auto entries = std::make_shared<QStringList>(QStringList{QStringLiteral("it's \"x\"")});
        TesseraEditorToolbarMenu menu(QStringLiteral("%VALUES%"), Icons::MoreVertical, entries);
        Page page;
        QVERIFY(!page.Run(menu.toJavaScript()).isError());
        QCOMPARE(page.Global(menu.toPluginString()).property("title").toString(),
                 QStringLiteral("[\"it's \"x\"\"]"));
    }

    void iconWithoutTableEntryFails()
    {
        // Construction with an icon outside the table succeeds. Only making the statement throws,
        // for values above and below the table alike.
        TesseraEditorToolbarButton button(QStringLiteral("B"), Icons(99));
        QVERIFY_THROWS_EXCEPTION(RuntimeException, button.toJavaScript());
        TesseraEditorToolbarMenu menu(QStringLiteral("M"), Icons(-1));
        QVERIFY_THROWS_EXCEPTION(RuntimeException, menu.toJavaScript());
    }

    void statementsOfTwoEntriesStandApart()
    {
        TesseraEditorToolbarButton first(QStringLiteral("First"), Icons::Bold);
        TesseraEditorToolbarButton second(QStringLiteral("Second"), Icons::Italic);
        // Distinct IDs give distinct global names, so both statements can stand in one engine.
        QVERIFY(first.ID != second.ID);
        Page page;
        // Run together, one after the other, as a page set-up may.
        QVERIFY(!page.Run(first.toJavaScript() + QStringLiteral(";") + second.toJavaScript()).isError());
        QCOMPARE(page.Global(first.toPluginString()).property("title").toString(), QStringLiteral("First"));
        QCOMPARE(page.Global(second.toPluginString()).property("title").toString(), QStringLiteral("Second"));
        // Running a statement again replaces the object.
        first.SetTitle(QStringLiteral("Again"));
        QVERIFY(!page.Run(first.toJavaScript()).isError());
        QCOMPARE(page.Global(first.toPluginString()).property("title").toString(), QStringLiteral("Again"));
    }
};

QTEST_MAIN(TestToolbarPlugins)
#include "tst_TesseraEditorToolbarPlugins.moc"
