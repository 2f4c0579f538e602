// Copying out of the page editor and pasting, dropping and inserting into it
// on its real page, by every way a person or the program does: the keys and
// the Edit menu through the engine's input path, the editor's own Copy, Cut
// and Paste, a drop of the engine's drag events, and Insert.
#include "editor/TesseraEditor.h"
#include "editor/TesseraEditorFonts.h"
#include "editor/TesseraEditorSelection.h"
#include "framework/MenuHandlers.h"
#include "support/AppTestMain.h"
#include "support/EditorPageFixture.h"
#include "support/PageSettled.h"
#include "support/TestDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QWebEngineView>

namespace {

// The ways markup reaches the page editor.
const QStringList kRoutes = {QStringLiteral("keys"), QStringLiteral("menu"),
                             QStringLiteral("member"), QStringLiteral("drop"),
                             QStringLiteral("insert")};

QMimeData *markupData(const QString &html, const QString &text)
{
    auto *data = new QMimeData;
    data->setHtml(html);
    data->setText(text);
    return data;
}

} // namespace

class TestTesseraEditorClipboard : public QObject
{
    Q_OBJECT

    std::unique_ptr<EditorPageFixture> mPage;

    TesseraEditor &editor() { return mPage->Editor; }
    QWidget *keys() { return editor().WebView()->focusProxy(); }
    QString eval(const QString &script) { return mPage->Eval(script); }
    // The editing area as the editor holds it, its own marks and all.
    QString contents() { return eval(QStringLiteral("editor.core.getContents(true);")); }

    // The contents set, once the library's delayed step after a change,
    // which puts its own range back, has run.
    void setContents(const QString &html)
    {
        editor().SetHTML(html);
        QTRY_COMPARE(contents(), html);
        QVERIFY(PageSettled::Wait(editor()));
    }

    // How many events of the type (paste, drop, dragover) the page has been
    // handed, counted before any handler of its own sees them.
    int handed(const QString &type)
    {
        return eval(QStringLiteral("if (!window.handed) {"
                                   "  window.handed = {paste: 0, drop: 0, dragover: 0};"
                                   "  Object.keys(handed).forEach(function (type) {"
                                   "    window.addEventListener(type, function () { handed[type]++; }, true);"
                                   "  });"
                                   "}"
                                   "handed['%1'];")
                        .arg(type))
            .toInt();
    }

    // The point in the view at a character offset of a paragraph's text
    // (-1: its end).
    QPoint pointInLine(int line, int offset = -1)
    {
        const QJsonArray box = QJsonDocument::fromJson(
                                   eval(QStringLiteral(
                                            "(function (line, offset) {"
                                            "  var text = $('.sun-editor-editable p')[line].firstChild;"
                                            "  var r = document.createRange();"
                                            "  r.setStart(text, offset < 0 ? text.length : offset); r.collapse(true);"
                                            "  var b = r.getBoundingClientRect();"
                                            "  return JSON.stringify([b.left, (b.top + b.bottom) / 2]);"
                                            "})(%1, %2)")
                                            .arg(line)
                                            .arg(offset))
                                       .toUtf8())
                                   .array();
        return QPoint(qRound(box.at(0).toDouble()) - (offset < 0 ? 1 : 0), qRound(box.at(1).toDouble()));
    }

    // A drop of the markup at the point, with the engine's own drag
    // events, as from another program.
    void drop(const QString &html, const QString &text, const QPoint &at)
    {
        std::unique_ptr<QMimeData> data(markupData(html, text));
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(keys(), &enter);
        const int moves = handed(QStringLiteral("dragover"));
        QDragMoveEvent move(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(keys(), &move);
        QTRY_VERIFY(handed(QStringLiteral("dragover")) > moves);
        QDropEvent dropped(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(keys(), &dropped);
    }

    // A click into the first line, then the caret moved with the keys to
    // the character offset (-1: the end), as a person starts there (once
    // more if the engine took the first click for the end of a drag).
    void caretInFirstLine(int offset = -1)
    {
        const auto placed = [this, offset] {
            return eval(QStringLiteral(
                       "(function (offset) {"
                       "  var s = window.getSelection(), line = $('.sun-editor-editable p')[0];"
                       "  var before = document.createRange(); before.setStart(line, 0);"
                       "  before.setEnd(s.focusNode, s.focusOffset);"
                       "  var text = line.textContent;"
                       "  return String(s.isCollapsed && line.contains(s.focusNode) && before.toString()"
                       "    === (offset < 0 ? text : text.slice(0, offset)));"
                       "})(%1)")
                            .arg(offset))
                   == QLatin1String("true");
        };
        for (int tries = 0; tries < 3; ++tries) {
            QTest::mouseClick(keys(), Qt::LeftButton, {}, pointInLine(0));
            QTest::keyClick(keys(), offset < 0 ? Qt::Key_End : Qt::Key_Home);
            for (int i = 0; i < offset; ++i) {
                QTest::keyClick(keys(), Qt::Key_Right);
            }
            if (QTest::qWaitFor(placed, 500)) {
                return;
            }
        }
        QFAIL("the caret is not where it was put");
    }

    // The whole first line selected with the keys.
    void selectFirstLine()
    {
        const auto selected = [this] {
            return eval(QStringLiteral("String(window.getSelection().toString()"
                                       " === $('.sun-editor-editable p')[0].innerText)"))
                   == QLatin1String("true");
        };
        for (int tries = 0; tries < 3; ++tries) {
            caretInFirstLine(0);
            QTest::keyClick(keys(), Qt::Key_End, Qt::ShiftModifier);
            if (QTest::qWaitFor(selected, 1000)) {
                return;
            }
        }
        QFAIL("the first line is not selected");
    }

    // The markup (with its plain text) brought the way route names, at a
    // character offset of the first paragraph (-1: its end).
    void bring(const QString &route, const QString &html, const QString &text = QStringLiteral("plain"),
               int offset = -1)
    {
        if (route == QLatin1String("drop")) {
            drop(html, text, pointInLine(0, offset));
            return;
        }
        caretInFirstLine(offset);
        if (route == QLatin1String("insert")) {
            editor().Insert(html);
            return;
        }
        QGuiApplication::clipboard()->setMimeData(markupData(html, text));
        if (route == QLatin1String("keys")) {
            QTest::keyClick(keys(), Qt::Key_V, Qt::ControlModifier);
        } else if (route == QLatin1String("menu")) {
            QVERIFY(MenuHandlers::Dispatch(QStringLiteral("EditPaste")));
        } else {
            editor().Selection()->Paste();
        }
    }

    // bring(), then a wait until all it set off is over: the page was
    // handed the paste or drop (the program's own routes are scripts), and
    // what the editor did about it, at once and later, has run.
    void bringAndSettle(const QString &route, const QString &html, const QString &text = QStringLiteral("plain"))
    {
        const QString event = route == QLatin1String("drop") ? QStringLiteral("drop") : QStringLiteral("paste");
        const int before = handed(event);
        bring(route, html, text);
        if (route == QLatin1String("keys") || route == QLatin1String("menu") || route == QLatin1String("drop")) {
            QTRY_VERIFY(handed(event) > before);
        }
        QVERIFY(PageSettled::Wait(editor()));
    }

    void addRoutes()
    {
        QTest::addColumn<QString>("route");
        for (const QString &route : kRoutes) {
            QTest::newRow(qPrintable(route)) << route;
        }
    }

private slots:
    void initTestCase()
    {
        TestDialogs::Install();
        mPage = std::make_unique<EditorPageFixture>();
        QVERIFY(mPage->Show());
        editor().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor()));
    }
    void cleanupTestCase() { mPage.reset(); }

    // Markup that ends in a link inside a drawing is pasted once, cleaned:
    // nothing of the engine's own paste reaches the page beside it.
    void drawingLinkPastedOnce_data() { addRoutes(); }
    void drawingLinkPastedOnce()
    {
        QFETCH(QString, route);
        setContents(QStringLiteral("<p>Start here.</p>"));
        eval(QStringLiteral("window.pageErrors = [];"
                            "window.onerror = function (message) {"
                            "  if (!/ResizeObserver/.test(message)) pageErrors.push(message); };"));
        bringAndSettle(route, QStringLiteral(
                                  "<p>Pasted mark.</p><form action=\"https://example.org/send\"><input autofocus"
                                  " name=\"q\"></form><xmp>raw <b>text</b></xmp><svg width=\"40\" height=\"20\">"
                                  "<animate attributeName=\"x\" dur=\"1s\"></animate><a href=\"https://example.org/\">"
                                  "<text x=\"2\" y=\"15\">link</text></a></svg>"));
        const QString pasted = contents();
        QCOMPARE(pasted.count(QStringLiteral("Pasted mark.")), 1);
        // One copy, as the cleaning gives it: a form kept once, the text the
        // parser reads as plain text a code block, no animation.
        QCOMPARE(mPage->Count(QStringLiteral(".sun-editor-editable svg a")), QStringLiteral("1"));
        QCOMPARE(mPage->Count(QStringLiteral(".sun-editor-editable form")), QStringLiteral("1"));
        QCOMPARE(mPage->Count(QStringLiteral(".sun-editor-editable :is(xmp, animate)")), QStringLiteral("0"));
        QCOMPARE(eval(QStringLiteral("pageErrors.join(' | ')")), QString());
        // The page goes on being saved.
        QVERIFY(editor().HTML().contains(QStringLiteral("Pasted mark.")));
    }

    // Whatever fails in the library's handling of a paste or a drop, the
    // page stays as it was, and the engine adds nothing of its own; an
    // insertion that fails halfway is taken back and left to the engine's
    // own command, which inserts each block once at most.
    void failedPasteLeavesThePage_data() { addRoutes(); }
    void failedPasteLeavesThePage()
    {
        QFETCH(QString, route);
        const QString page = QStringLiteral("<p>Start here.</p><p>Second line.</p>");
        setContents(page);
        // The second block of the paste fails to go in.
        eval(QStringLiteral("window.insertNode = editor.core.insertNode; var calls = 0;"
                            "editor.core.insertNode = function () {"
                            "  if (++calls === 2) throw new Error('failed on purpose');"
                            "  return insertNode.apply(this, arguments);"
                            "};"));
        bringAndSettle(route, QStringLiteral("<p>one</p><p>two</p><p>three</p>"), QStringLiteral("one two three"));
        eval(QStringLiteral("editor.core.insertNode = insertNode;"));
        const QString after = contents();
        if (route == QLatin1String("insert") || route == QLatin1String("member")) {
            for (const QString &text : {QStringLiteral("Start here."), QStringLiteral("Second line.")}) {
                QVERIFY2(after.count(text) == 1, qPrintable(after));
            }
            for (const QString &text : {QStringLiteral(">one<"), QStringLiteral(">two<"),
                                        QStringLiteral(">three<")}) {
                QVERIFY2(after.count(text) <= 1, qPrintable(after));
            }
        } else {
            QCOMPARE(after, page);
        }
    }

    // Every route keeps what the page's cleaning keeps and takes out what
    // it takes out: the host's Paste once took frames, plug-ins with their
    // fallback text and every reference of a drawing out as well.
    void everyRouteCleansAlike_data() { addRoutes(); }
    void everyRouteCleansAlike()
    {
        QFETCH(QString, route);
        setContents(QStringLiteral("<p>Start here.</p>"));
        bring(route, QStringLiteral(
                         "<p>Kept mark.</p><svg width=\"40\" height=\"20\">"
                         "<defs><rect id=\"r\" width=\"4\" height=\"4\"></rect></defs><use href=\"#r\"></use>"
                         "<text x=\"8\" y=\"15\">Drawn</text></svg><p><iframe src=\"https://example.org/frame\">Frame text</iframe>"
                         "<object data=\"https://example.org/o.png\">Object text</object>"
                         "<embed src=\"https://example.org/e.png\"></p><p onclick=\"taken()\"><a href=\" &#106;ava&#x09;script&colon;taken()\">"
                         "Link</a><script>taken()</script><style>p { color: red; }</style></p>"));
        // The markup goes in whole, once cleaned.
        QTRY_VERIFY2(contents().contains(QStringLiteral("Kept mark.")), qPrintable(contents()));
        const QString kept = contents();
        for (const QString &selector :
             {QStringLiteral("iframe[src=\"https://example.org/frame\"]"),
              QStringLiteral("object[data=\"https://example.org/o.png\"]"),
              QStringLiteral("embed[src=\"https://example.org/e.png\"]"),
              QStringLiteral("svg use[href=\"#r\"]")}) {
            QVERIFY2(mPage->Count(QStringLiteral(".sun-editor-editable ") + selector) == QStringLiteral("1"),
                     qPrintable(selector + QStringLiteral(" in ") + kept));
        }
        QVERIFY2(kept.contains(QStringLiteral("Object text")), qPrintable(kept));
        QCOMPARE(mPage->Count(QStringLiteral(".sun-editor-editable :is(script, style, [onclick], a[href])")),
                 QStringLiteral("0"));
    }

    // Line breaks in pasted markup are the markup's: they neither end a
    // drawing nor go into a text field's text, and break lines only where
    // the text is preformatted.
    void lineBreaksInMarkupAreNoText_data() { addRoutes(); }
    void lineBreaksInMarkupAreNoText()
    {
        QFETCH(QString, route);
        setContents(QStringLiteral("<p>Start here.</p>"));
        bringAndSettle(route, QStringLiteral("<p>Lines mark.</p><svg width=\"40\" height=\"20\">\n"
                                             "<rect width=\"10\" height=\"10\"></rect>\n</svg>"
                                             "<p><textarea>first\nsecond</textarea></p>"
                                             "<pre>code one\ncode two</pre><p>wrapped\nparagraph</p>"));
        QVERIFY2(contents().contains(QStringLiteral("wrapped")), qPrintable(contents()));
        QCOMPARE(mPage->Count(QStringLiteral(".sun-editor-editable svg > rect")), QStringLiteral("1"));
        QCOMPARE(eval(QStringLiteral("JSON.stringify($('.sun-editor-editable textarea').val())")),
                 QStringLiteral("\"first\\nsecond\""));
        QCOMPARE(eval(QStringLiteral("JSON.stringify($('.sun-editor-editable pre').text())")),
                 QStringLiteral("\"code one\\ncode two\""));
        QVERIFY2(contents().contains(QStringLiteral("<p>wrapped paragraph")), qPrintable(contents()));
        QCOMPARE(contents().count(QStringLiteral("Lines mark.")), 1);
    }

    // Blocks and pictures stay in a drawing's foreign object. Moved into the
    // drawing itself, a block ended the drawing when read again, so the
    // drawing's title became the page's, whose text ends at the first
    // "</title>", even one in a value; and the foreign object left behind
    // went with the pictures still in it. The host's own cleaning of a
    // paste read every title as the page's.
    void drawingsKeepTheirForeignObjects_data() { addRoutes(); }
    void drawingsKeepTheirForeignObjects()
    {
        QFETCH(QString, route);
        setContents(QStringLiteral("<p>Start here.</p>"));
        bringAndSettle(route, QStringLiteral("<svg width=\"40\" height=\"20\"><foreignObject width=\"40\" height=\"20\">"
                                             "<img src=\"x.png\"><p>Object text.</p></foreignObject><title><a title=\""
                                             "</title><img src=y.png>\">Drawing title.</a></title></svg>"));
        QVERIFY2(contents().contains(QStringLiteral("Drawing title.")), qPrintable(contents()));
        QCOMPARE(mPage->Count(QStringLiteral(".sun-editor-editable svg > foreignObject img")), QStringLiteral("1"));
        QCOMPARE(mPage->Count(QStringLiteral(".sun-editor-editable svg > foreignObject > p")), QStringLiteral("1"));
        QCOMPARE(mPage->Count(QStringLiteral(".sun-editor-editable img")), QStringLiteral("1"));
        QCOMPARE(eval(QStringLiteral("$('.sun-editor-editable svg > title > a').attr('title')")),
                 QStringLiteral("</title><img src=y.png>"));
    }

    // Code blocks that go in one after the other keep their lines, also one
    // that begins with an empty line.
    void codeBlocksKeepTheirLines_data() { addRoutes(); }
    void codeBlocksKeepTheirLines()
    {
        QFETCH(QString, route);
        setContents(QStringLiteral("<p>Start here.</p>"));
        bring(route, QStringLiteral("<pre>first one\nfirst two</pre><pre>second one\nsecond two</pre>"
                                    "<pre>\n\nafter an empty line</pre>"));
        QTRY_COMPARE(mPage->Count(QStringLiteral(".sun-editor-editable pre")), QStringLiteral("3"));
        QCOMPARE(eval(QStringLiteral("JSON.stringify($('.sun-editor-editable pre').map(function () {"
                                     "  return this.textContent; }).get())")),
                 QStringLiteral("[\"first one\\nfirst two\",\"second one\\nsecond two\","
                                "\"\\nafter an empty line\"]"));
    }

    // Text and inline markup in the middle of a line go in before the rest
    // of the line, in their order.
    void inlinePiecesKeepTheirOrder_data() { addRoutes(); }
    void inlinePiecesKeepTheirOrder()
    {
        QFETCH(QString, route);
        setContents(QStringLiteral("<p>Start here.</p>"));
        bring(route, QStringLiteral("<b>bold</b> and <i>italic</i> text"), QStringLiteral("bold and italic text"),
              6);
        QTRY_VERIFY2(contents().contains(QStringLiteral("italic")), qPrintable(contents()));
        QCOMPARE(eval(QStringLiteral("$('.sun-editor-editable p:first').text().replace(/\\u200B/g, '')")),
                 QStringLiteral("Start bold and italic texthere."));
    }

    // What is copied or cut for other programs is the page's markup and the
    // text as it shows, without the editor's styles and marks.
    void copiedAsTheSavedPageHasIt_data()
    {
        QTest::addColumn<QString>("how");
        for (const char *how : {"copy keys", "copy menu", "copy member", "cut keys"}) {
            QTest::newRow(how) << QString::fromLatin1(how);
        }
    }
    void copiedAsTheSavedPageHasIt()
    {
        QFETCH(QString, how);
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(Qt::green);
        editor().SetHTML(QStringLiteral("<p>Before <strong>bold</strong> and <span style=\"color: rgb(255, 0, 0);\">"
                                        "red</span> line <img src=\"data:image/png;base64,%1\" width=\"20\""
                                        " height=\"10\"> end</p><p>Second line.</p>")
                             .arg(TesseraDesktopControl::PNGBase64(picture)));
        // The editor marks the picture as one of the page's own.
        QTRY_VERIFY(contents().contains(QStringLiteral("data-se-embed")));
        QVERIFY(PageSettled::Wait(editor()));
        QGuiApplication::clipboard()->clear();
        selectFirstLine();
        if (how == QLatin1String("copy keys")) {
            QTest::keyClick(keys(), Qt::Key_C, Qt::ControlModifier);
        } else if (how == QLatin1String("copy menu")) {
            QVERIFY(MenuHandlers::Dispatch(QStringLiteral("EditCopy")));
        } else if (how == QLatin1String("copy member")) {
            editor().Selection()->Copy();
        } else {
            QTest::keyClick(keys(), Qt::Key_X, Qt::ControlModifier);
        }
        QTRY_VERIFY(QGuiApplication::clipboard()->mimeData()
                    && QGuiApplication::clipboard()->mimeData()->hasHtml());
        const QString html = QGuiApplication::clipboard()->mimeData()->html();
        for (const QString &editorOnly :
             {QStringLiteral("-webkit-user-drag"), QStringLiteral("content-visibility"),
              QStringLiteral("contain-intrinsic-block-size"), QStringLiteral("data-se-embed"),
              QStringLiteral("data-origin"), QStringLiteral("font-family"), QStringLiteral("background-color")}) {
            QVERIFY2(!html.contains(editorOnly), qPrintable(html));
        }
        QVERIFY2(html.contains(QStringLiteral("<strong>bold</strong>"))
                     && html.contains(QStringLiteral("<span style=\"color: rgb(255, 0, 0);\">red</span>"))
                     && html.contains(QStringLiteral("width=\"20\"")),
                 qPrintable(html));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Before bold and red line  end"));
        if (how == QLatin1String("cut keys")) {
            QTRY_VERIFY2(!contents().contains(QStringLiteral("Before")), qPrintable(contents()));
            QVERIFY(contents().contains(QStringLiteral("Second line.")));
        }
    }

    // A picture of the page clicked and copied or cut alone, by the menu or
    // the keys, goes to other programs as the saved page has it (the editor
    // once copied nothing); a cut takes it out of the page.
    void copiedPictureAsTheSavedPageHasIt_data()
    {
        QTest::addColumn<QString>("how");
        for (const char *how : {"copy menu", "cut menu", "Ctrl+C", "Ctrl+X"}) {
            QTest::newRow(how) << QString::fromLatin1(how);
        }
    }
    void copiedPictureAsTheSavedPageHasIt()
    {
        QFETCH(QString, how);
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(Qt::green);
        editor().SetHTML(QStringLiteral("<p>Before <img src=\"data:image/png;base64,%1\" width=\"20\""
                                        " height=\"10\"> end</p><p>Second line.</p>")
                             .arg(TesseraDesktopControl::PNGBase64(picture)));
        QTRY_VERIFY(contents().contains(QStringLiteral("data-se-embed")));
        QVERIFY(PageSettled::Wait(editor()));
        QGuiApplication::clipboard()->clear();
        const QJsonArray box =
            QJsonDocument::fromJson(eval(QStringLiteral("(function (r) { return JSON.stringify([r.left, r.top]); })"
                                                         "($('.sun-editor-editable img')[0].getBoundingClientRect());"))
                                        .toUtf8())
                .array();
        QTest::mouseClick(keys(), Qt::LeftButton, {},
                          QPoint(qRound(box.at(0).toDouble()) + 10, qRound(box.at(1).toDouble()) + 5));
        // Clicked, the picture is selected whole, with its handles.
        QTRY_COMPARE(eval(QStringLiteral("String(!!editor.core.currentFileComponentInfo)")), QStringLiteral("true"));
        const bool cut = how.startsWith(QLatin1String("cut")) || how == QLatin1String("Ctrl+X");
        if (how.startsWith(QLatin1String("Ctrl+"))) {
            QTest::keyClick(keys(), cut ? Qt::Key_X : Qt::Key_C, Qt::ControlModifier);
        } else {
            QVERIFY(MenuHandlers::Dispatch(cut ? QStringLiteral("EditCut") : QStringLiteral("EditCopy")));
        }
        QTRY_VERIFY(QGuiApplication::clipboard()->mimeData()
                    && QGuiApplication::clipboard()->mimeData()->hasHtml());
        const QString html = QGuiApplication::clipboard()->mimeData()->html();
        QVERIFY2(html.contains(QStringLiteral("<img")) && html.contains(QStringLiteral("width=\"20\"")),
                 qPrintable(html));
        for (const QString &editorOnly : {QStringLiteral("data-se-embed"), QStringLiteral("data-origin"),
                                          QStringLiteral("-webkit-user-drag"), QStringLiteral("Before")}) {
            QVERIFY2(!html.contains(editorOnly), qPrintable(html));
        }
        if (cut) {
            QTRY_VERIFY2(!contents().contains(QStringLiteral("<img")), qPrintable(contents()));
            QVERIFY2(contents().contains(QStringLiteral("Before")) && contents().contains(QStringLiteral("end")),
                     qPrintable(contents()));
        }
    }

    // A picture in the editor's frame, copied and pasted back into the
    // editor, comes back in its frame: other programs are handed the saved
    // form, the editor the frame too, under a type of its own.
    void framedPictureCopiedBackInItsFrame()
    {
        QTemporaryDir folder;
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(Qt::green);
        const QFileInfo pictureFile(folder.filePath(QStringLiteral("green.png")));
        QVERIFY(picture.save(pictureFile.filePath()));
        setContents(QStringLiteral("<p>Before</p><p>Second line.</p>"));
        caretInFirstLine();
        editor().InsertImage(&pictureFile);
        const QString framed = QStringLiteral("String($('.sun-editor-editable .se-component img').length)");
        QTRY_COMPARE(eval(framed), QStringLiteral("1"));
        QVERIFY(PageSettled::Wait(editor()));
        QGuiApplication::clipboard()->clear();
        const QJsonArray box =
            QJsonDocument::fromJson(eval(QStringLiteral("(function (r) { return JSON.stringify([r.left, r.top]); })"
                                                         "($('.sun-editor-editable img')[0].getBoundingClientRect());"))
                                        .toUtf8())
                .array();
        QTest::mouseClick(keys(), Qt::LeftButton, {},
                          QPoint(qRound(box.at(0).toDouble()) + 10, qRound(box.at(1).toDouble()) + 5));
        QTRY_COMPARE(eval(QStringLiteral("String(!!editor.core.currentFileComponentInfo)")), QStringLiteral("true"));
        QVERIFY(MenuHandlers::Dispatch(QStringLiteral("EditCopy")));
        QTRY_VERIFY(QGuiApplication::clipboard()->mimeData()
                    && QGuiApplication::clipboard()->mimeData()->hasHtml());
        QVERIFY2(!QGuiApplication::clipboard()->mimeData()->html().contains(QStringLiteral("se-component")),
                 qPrintable(QGuiApplication::clipboard()->mimeData()->html()));
        caretInFirstLine();
        QTest::keyClick(keys(), Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(eval(framed), QStringLiteral("2"));
    }

    // Words copied and pasted inside the editor carry no styles of the
    // place they came from, and neither does markup the engine wrote with
    // the computed look of the place it was copied from: only what a person
    // gave them (bold, a colour) stays.
    void pastedStylesOnlyWhereTheyShow_data()
    {
        QTest::addColumn<QString>("route");
        for (const char *route : {"keys", "menu", "drop"}) {
            QTest::newRow(route) << QString::fromLatin1(route);
        }
    }
    void pastedStylesOnlyWhereTheyShow()
    {
        QFETCH(QString, route);
        setContents(QStringLiteral("<p>Start here.</p><p>Copy <strong>bold</strong> and "
                                   "<span style=\"color: rgb(255, 0, 0);\">red</span> words</p>"));
        // The editing area's look as the engine writes it into a copy.
        const QString look = eval(QStringLiteral(
            "(function (s) {"
            "  return 'color: ' + s.color + '; font-family: ' + s.fontFamily + '; font-size: ' + s.fontSize"
            "    + '; font-style: normal; letter-spacing: normal; orphans: 2; text-align: start;"
            " text-indent: 0px; text-transform: none; white-space: normal; widows: 2; word-spacing: 0px;"
            " background-color: ' + s.backgroundColor + ';';"
            "})(getComputedStyle($('.sun-editor-editable')[0]))"));
        bring(route, QStringLiteral("<span style=\"%1 font-weight: 400; display: inline !important; float: none;\">"
                                    "Pasted </span><strong style=\"%1\">strong</strong><span style=\"%1"
                                    " font-weight: 400; display: inline !important; float: none;\"> and </span>"
                                    "<span style=\"%1 color: rgb(0, 0, 255);\">blue</span>")
                         .arg(look),
              QStringLiteral("Pasted strong and blue"));
        QTRY_VERIFY2(contents().contains(QStringLiteral("blue")), qPrintable(contents()));
        QVERIFY2(contents().startsWith(QStringLiteral("<p>Start here.Pasted <strong>strong</strong> and "
                                                      "<span style=\"color: rgb(0, 0, 255);\">blue</span>")),
                 qPrintable(contents()));

        // Copied inside the editor with the keys and pasted at the end of
        // the line it came from.
        setContents(QStringLiteral("<p>Copy <strong>bold</strong> and "
                                   "<span style=\"color: rgb(255, 0, 0);\">red</span> words</p><p>Second.</p>"));
        selectFirstLine();
        QTest::keyClick(keys(), Qt::Key_C, Qt::ControlModifier);
        QTRY_VERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Copy bold")));
        bring(route, QGuiApplication::clipboard()->mimeData()->html(), QGuiApplication::clipboard()->text());
        QTRY_COMPARE(contents().count(QStringLiteral("<strong>bold</strong>")), 2);
        QVERIFY2(contents().count(QStringLiteral("style=")) == 2
                     && contents().count(QStringLiteral("<span style=\"color: rgb(255, 0, 0);\">red</span>")) == 2,
                 qPrintable(contents()));
    }

    // A drop from another program keeps what the person had selected, also
    // once the editor has built its editing area anew and listens there, as
    // it does when a list of its options changes.
    void dropFromElsewhereKeepsTheSelection_data()
    {
        QTest::addColumn<bool>("optionsSent");
        QTest::newRow("as opened") << false;
        QTest::newRow("after a font was added") << true;
    }
    void dropFromElsewhereKeepsTheSelection()
    {
        QFETCH(bool, optionsSent);
        if (optionsSent) {
            editor().Fonts()->Add(QStringLiteral("Zeta"));
            QTRY_COMPARE(eval(QStringLiteral("String(editor.core.options.font.indexOf('Zeta') >= 0)")),
                         QStringLiteral("true"));
        }
        setContents(QStringLiteral("<p>Start here.</p><p>Second line.</p>"));
        // "Start" selected with the keys.
        caretInFirstLine();
        QTest::keyClick(keys(), Qt::Key_Home);
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(keys(), Qt::Key_Right, Qt::ShiftModifier);
        }
        QTRY_COMPARE(eval(QStringLiteral("window.getSelection().toString()")), QStringLiteral("Start"));
        drop(QStringLiteral("<b>dropped</b>"), QStringLiteral("dropped"), pointInLine(1));
        QTRY_VERIFY2(contents().contains(QStringLiteral("dropped")), qPrintable(contents()));
        QVERIFY2(contents().startsWith(QStringLiteral("<p>Start here.</p><p>Second line.")),
                 qPrintable(contents()));
    }
};

PAGELOOM_APP_TEST_MAIN(TestTesseraEditorClipboard)
#include "tst_TesseraEditorClipboard_engine.moc"
