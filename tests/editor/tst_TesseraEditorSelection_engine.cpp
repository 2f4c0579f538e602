// The page editor's selection, its formatting and the clipboard on the real
// page, with the real clipboard.
#include "editor/TesseraEditorFormat.h"
#include "editor/TesseraEditorSelection.h"
#include "support/AppTestMain.h"
#include "support/EditorPageFixture.h"
#include "support/PageSettled.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>

#include <cmath>
#include <limits>

using Range = TesseraEditorSelectionRange;
using Alignments = TesseraEditorFormat::Alignments;
using Blocks = TesseraEditorFormat::Blocks;

namespace {

// A picture in another document whose failing image runs its handler in the
// page that refers to it.
const QString kOutsideReference = QStringLiteral(
    "<svg><use href=\"data:image/svg+xml;base64,"
    "PHN2ZyBpZD0neCcgeG1sbnM9J2h0dHA6Ly93d3cudzMub3JnLzIwMDAvc3ZnJyB4bWxuczp4bGluaz0naHR0cDovL3d3dy53"
    "My5vcmcvMTk5OS94bGluaycgd2lkdGg9JzEwMCcgaGVpZ2h0PScxMDAnPgo8aW1hZ2UgaHJlZj0iMSIgb25lcnJvcj0id2lu"
    "ZG93LnB3bmVkPTUiIC8+Cjwvc3ZnPg==#x\"/></svg>");

} // namespace

// Drives one shown editor page, made once for the whole run, through its selection, formatting and
// clipboard calls, and checks each result both through the host API and by running script in the
// page. Each test first replaces the page's contents, then places a selection, either with page
// script or with the selection object. It applies a format, selection or clipboard call and reads
// the outcome back as markup, computed style or selection offsets. The tests share the page, its
// window globals such as the report recorder, and the system clipboard, so none of them relies on
// an empty page at its start. Layout and selection reports in the page arrive later than the calls
// that cause them, so the helpers and tests poll with QTRY or wait for the page to settle.
class TestSelectionEngine : public QObject
{
    Q_OBJECT

    std::unique_ptr<EditorPageFixture> mPage;

    TesseraEditor &editor() { return mPage->Editor; }
    TesseraEditorSelection &selection() { return *editor().Selection(); }
    TesseraEditorFormat &format() { return *editor().Selection()->Format(); }
    QString eval(const QString &script) { return mPage->Eval(script); }
    // Every exact markup comparison in the tests is against this serialisation of the editing
    // area, not against the raw DOM.
    QString contents() { return eval(QStringLiteral("editor.getContents(true);")); }

    void setContents(const QString &html)
    {
        // Checking the round trip right away means each test starts from markup the page keeps
        // exactly as given, so the later whole-string comparisons only see the change under test.
        editor().SetHTML(html);
        QCOMPARE(contents(), html);
    }

    // Selects the first occurrence of the text in the editing area.
    bool selectText(const QString &text)
    {
        // Only single text nodes are searched, so the needle must lie inside one node: in "Hello
        // <span>world</span>" the text "Hello world" is reported missing and the result is false.
        // The needle is escaped into a single-quoted script literal, and the first match in
        // document order wins.
        return eval(QStringLiteral(
                        "(function (needle) {"
                        "  var walker = document.createTreeWalker($('.sun-editor-editable')[0],"
                        "      NodeFilter.SHOW_TEXT), node;"
                        "  while ((node = walker.nextNode())) {"
                        "    var at = node.data.indexOf(needle);"
                        "    if (at < 0) continue;"
                        "    var range = document.createRange();"
                        "    range.setStart(node, at);"
                        "    range.setEnd(node, at + needle.length);"
                        "    window.getSelection().removeAllRanges();"
                        "    window.getSelection().addRange(range);"
                        "    return 'selected';"
                        "  }"
                        "  return 'missing';"
                        "})('")
                    + TesseraDesktopControl::EscapeString(text) + QStringLiteral("');"))
               == QLatin1String("selected");
    }

    // Resizes the editor, then waits until the page has laid out its
    // editing area for the new size, as its resize pass does.
    void resizeEditor(const QSize &size)
    {
        editor().resize(size);
        // Page script returns a string, so the condition is turned into "true" or "false". For a
        // 400 px editor with a 40 px toolbar showing, the editing area must read "360px"; with the
        // toolbar hidden it must read the whole 400 px. The total must also equal the requested
        // height, so an earlier layout cannot satisfy the wait.
        QTRY_COMPARE(eval(QStringLiteral(
                         "(function (total, toolbar) {"
                         "  var shown = toolbar.css('display') == 'none' ? 0 : toolbar.height();"
                         "  return String($('.sun-editor-editable').css('height') === (total - shown) + 'px'"
                         "      && total === %1);"
                         "})($('#TesseraEditor1').height(), $('.se-toolbar'))")
                         .arg(size.height())),
                     QStringLiteral("true"));
    }

    // Waits until a picture that cannot load has failed: a picture of the
    // page's own by that address, put in now, fails after any put in before.
    void failedPicture(const QString &address)
    {
        // The error listener is attached before src is set, so the flag cannot miss the failure.
        // Appending the image to the body puts it in the page like any picture a test has
        // inserted.
        eval(QStringLiteral("window.pictureFailed = false; var failing = new Image();"
                            "failing.addEventListener('error', function () { pictureFailed = true; });"
                            "failing.src = '%1'; document.body.appendChild(failing); true")
                 .arg(address));
        // Once this image has failed, the error handlers of failing pictures put in earlier have
        // already had their chance to run.
        QTRY_COMPARE(eval(QStringLiteral("String(pictureFailed)")), QStringLiteral("true"));
    }

    // From now on the page's selection reports are kept in its
    // selectionReports, oldest first.
    void recordReports()
    {
        // The wrapper is installed only once, guarded by sendToHost. A second wrap would make
        // sendToHost point at the first wrapper, and that wrapper calls sendToHost, so each report
        // would recurse. Calling this again therefore only empties the list. Every event,
        // selection report or not, is still passed on to the host.
        eval(QStringLiteral("window.selectionReports = [];"
                            "if (!window.sendToHost) {"
                            "  window.sendToHost = triggerServerEvent;"
                            "  window.triggerServerEvent = function (name, content) {"
                            "    if (name === 'onSelChange') selectionReports.push(content);"
                            "    return sendToHost(name, content);"
                            "  };"
                            "}"));
    }

private slots:
    void initTestCase()
    {
        // One page serves every test, and the run stops here if it cannot be shown.
        mPage = std::make_unique<EditorPageFixture>();
        QVERIFY(mPage->Show());
    }
    // Destroys the page before the application shuts down.
    void cleanupTestCase() { mPage.reset(); }

    void boldToggles()
    {
        setContents(QStringLiteral("<p>Hello world</p>"));
        QVERIFY(selectText(QStringLiteral("world")));
        QVERIFY(!format().Bold());
        format().SetBold(true);
        QVERIFY(format().Bold());
        const QString bold = contents();
        // The selected word must end up inside a new element, and the paragraph must no longer
        // start with the plain text, so formatting was applied to the selection rather than added
        // somewhere else.
        QVERIFY2(bold.contains(QStringLiteral(">world</")) && !bold.startsWith(QStringLiteral("<p>Hello world")),
                 qPrintable(bold));
        // Already bold: nothing is sent, so it stays bold.
        format().SetBold(true);
        QVERIFY(format().Bold());
        format().SetBold(false);
        QVERIFY(!format().Bold());
        // Unbolding must remove the wrapper completely and leave no empty element behind.
        QCOMPARE(contents(), QStringLiteral("<p>Hello world</p>"));
    }

    void colorsReadBack()
    {
        setContents(QStringLiteral("<p>Hello world</p>"));
        QVERIFY(selectText(QStringLiteral("world")));
        format().SetFontColor(Color(0x12, 0x34, 0x56));
        // Value() is compared rather than the colours themselves, so what is checked is the colour
        // the page reports back.
        QCOMPARE(format().FontColor().Value(), Color(0x12, 0x34, 0x56).Value());
        // Four fifths opaque: alpha 51 here is 0.8 in the page.
        format().SetFontColor(Color(255, 0, 0, 51));
        // In Color the alpha counts away from opaque: 51 of 255 is 0.2, so the page's opacity is 1
        // - 0.2 = 0.8. By the same rule an alpha of 255 reads as no colour at all.
        QCOMPARE(format().FontColor().Value(), Color(255, 0, 0, 51).Value());
        QVERIFY2(contents().contains(QStringLiteral("rgba(255, 0, 0, 0.8)")), qPrintable(contents()));

        setContents(QStringLiteral("<p>Hello world</p>"));
        QVERIFY(selectText(QStringLiteral("Hello")));
        // No background of its own.
        QCOMPARE(format().HighlightColor().Alpha(), 255);
        format().SetHighlightColor(Color(255, 255, 0));
        // The word is selected again before reading back, so the read is of the text's own style.
        QVERIFY(selectText(QStringLiteral("Hello")));
        QCOMPARE(format().HighlightColor().Value(), Color(255, 255, 0).Value());
    }

    void paragraphFormatReadsBack()
    {
        setContents(QStringLiteral("<p>one</p><p>two</p>"));
        QVERIFY(selectText(QStringLiteral("two")));
        // A plain paragraph reads back as Paragraph before any block change is made.
        QCOMPARE(format().Block(), Blocks::Paragraph);
        format().SetAlignment(Alignments::Center);
        QCOMPARE(format().Alignment(), Alignments::Center);
        format().SetAlignment(Alignments::Right);
        QCOMPARE(format().Alignment(), Alignments::Right);
        format().SetBlock(Blocks::Heading2);
        QCOMPARE(format().Block(), Blocks::Heading2);
        // Only the selected block becomes a heading, and the first paragraph is untouched. The
        // heading's tag is matched without its closing bracket because it may carry attributes,
        // such as the alignment set just before.
        QVERIFY2(contents().startsWith(QStringLiteral("<p>one</p><h2")), qPrintable(contents()));
    }

    void fontReadsBack()
    {
        setContents(QStringLiteral("<p>Hello world</p>"));
        QVERIFY(selectText(QStringLiteral("world")));
        // Whatever mode the highlight left behind.
        format().SetHighlightColor(Color(255, 255, 0));
        format().SetFontFace(QStringLiteral("Courier New"));
        // The word is reselected after the face is applied, so FontFace reads the styled text.
        QVERIFY(selectText(QStringLiteral("world")));
        QCOMPARE(format().FontFace(), QStringLiteral("Courier New"));

        setContents(QStringLiteral("<p>Hello <span>world</span></p>"));
        QVERIFY(selectText(QStringLiteral("world")));
        format().SetFontSize(18);
        QCOMPARE(format().FontSize(), 18);
        // An existing span around the selection receives the size itself, with no further wrapper
        // nested inside it.
        QCOMPARE(contents(), QStringLiteral("<p>Hello <span style=\"font-size: 18px;\">world</span></p>"));

        QVERIFY(selectText(QStringLiteral("Hello")));
        // Line height is a block property, so selecting only "Hello" styles the whole paragraph,
        // span included.
        format().SetLineHeight(1.5);
        QCOMPARE(contents(),
                 QStringLiteral("<p style=\"line-height: 1.5;\">Hello <span style=\"font-size: 18px;\">world</span></p>"));
        QVERIFY(selectText(QStringLiteral("Hello")));
        // The exact comparison of 1.5 works because the value is read back from "line-height:
        // 1.5".
        QCOMPARE(format().LineHeight(), 1.5);
    }

    // A face with characters that CSS would read otherwise goes to the page
    // as one quoted name, and reads back as it was given.
    void fontFacesReadBack_data()
    {
        QTest::addColumn<QString>("face");
        // Each row uses a character that would end or escape a CSS string, start a tag, or split
        // the name into words.
        QTest::newRow("spaces") << "Courier New";
        QTest::newRow("apostrophe") << "O'Brien Sans";
        QTest::newRow("double quotes") << "The \"Best\" Face";
        QTest::newRow("angle bracket") << "A<B";
        QTest::newRow("backslash") << "A\\B";
    }
    void fontFacesReadBack()
    {
        QFETCH(QString, face);
        setContents(QStringLiteral("<p>Hello world</p>"));
        QVERIFY(selectText(QStringLiteral("world")));
        format().SetFontFace(face);
        QVERIFY(selectText(QStringLiteral("world")));
        // The face must come back exactly as given, however the page had to quote or escape it.
        QCOMPARE(format().FontFace(), face);
        // The face must land as a font-family declaration in the markup, not just in the editor's
        // own state.
        QVERIFY2(contents().contains(QStringLiteral("font-family")), qPrintable(contents()));
    }

    // The engine applies a face as the family list it is: its first family
    // the engine has, else a generic family in it; a name that reads as more
    // than a name is one family it does not have. The text is drawn as a
    // reference element with the list written by hand draws it, and keeps
    // its colour.
    void fontFacesApply_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("reference"); // the family list as CSS
        // The reference draws unlike a list of no face the engine has.
        QTest::addColumn<bool>("distinct");
        // Each row gives the face as typed, the family list written by hand that should draw the
        // same way, and whether that list draws differently from a face the engine lacks.
        QTest::newRow("generic") << "monospace" << "monospace" << true;
        QTest::newRow("missing face, then generic") << "No Such Face, monospace"
                                                    << "\"No Such Face\", monospace" << true;
        QTest::newRow("quoted names") << "\"DejaVu Sans Mono\", serif"
                                      << "\"DejaVu Sans Mono\", serif" << true;
        QTest::newRow("single-quoted name") << "'Liberation Serif', monospace"
                                            << "'Liberation Serif', monospace" << true;
        // A trailing comma adds no empty family, so the list is the single quoted name.
        QTest::newRow("trailing comma") << "Liberation Mono," << "\"Liberation Mono\"" << true;
        // The whole string is taken as one family name with its quotes escaped, so no colour
        // declaration comes out of it. Because no such face exists, the text draws like the
        // missing-face fallback, which is why distinct is false.
        QTest::newRow("declarations after a quote")
            << "x\"; color: red; font-family: \"y" << "\"x\\\"; color: red; font-family: \\\"y\""
            << false;
    }
    void fontFacesApply()
    {
        QFETCH(QString, face);
        QFETCH(QString, reference);
        QFETCH(bool, distinct);
        // A run of one repeated narrow letter makes the width depend strongly on the face, so
        // widths tell faces apart.
        const QString text = QStringLiteral("iiiiiiiiii");
        // [width, family, colour, paragraph's colour, reference's width and
        // family, width in no face the engine has]
        const auto measure = [&](const QString &family) {
            // Returns an empty array if no text node equals the needle, and the size check that
            // follows then fails. The reference copies the text's size, weight and style, so only
            // the family differs from it. Entries 4 and 5 come from the reference, and entry 6
            // from a face name no engine has.
            return QJsonDocument::fromJson(
                       eval(QStringLiteral(
                                "(function (needle, family) {"
                                "  var walker = document.createTreeWalker("
                                "      $('.sun-editor-editable')[0], NodeFilter.SHOW_TEXT), node;"
                                "  while ((node = walker.nextNode()) && node.data !== needle) {}"
                                "  if (!node) return '[]';"
                                "  var range = document.createRange();"
                                "  range.selectNodeContents(node);"
                                "  var style = getComputedStyle(node.parentElement);"
                                "  var drawn = function (family) {"
                                "    var ref = document.createElement('span');"
                                "    ['fontSize', 'fontWeight', 'fontStyle'].forEach(function (name) {"
                                "      ref.style[name] = style[name];"
                                "    });"
                                "    ref.style.fontFamily = family;"
                                "    ref.textContent = needle;"
                                "    document.body.appendChild(ref);"
                                "    var result = [ref.getBoundingClientRect().width,"
                                "        getComputedStyle(ref).fontFamily];"
                                "    ref.remove();"
                                "    return result;"
                                "  };"
                                "  return JSON.stringify([range.getBoundingClientRect().width,"
                                "      style.fontFamily, style.color,"
                                "      getComputedStyle(node.parentElement.closest('p')).color]"
                                "      .concat(drawn(family), drawn('\"no such face\"')[0]));"
                                "})('")
                            + text + QStringLiteral("', '")
                            + TesseraDesktopControl::EscapeString(family) + QStringLiteral("');"))
                           .toUtf8())
                .array();
        };
        setContents(QStringLiteral("<p>Hello ") + text + QStringLiteral("</p>"));
        QVERIFY(selectText(text));
        format().SetFontFace(face);
        // The reference list is drawn after the face has been applied, in the same layout as the
        // styled text.
        const QJsonArray after = measure(reference);
        QCOMPARE(after.size(), 7);
        // The computed family of the styled text must equal the one the browser computes for the
        // hand-written list.
        QCOMPARE(after.at(1).toString(), after.at(5).toString());
        // Widths within half a pixel count as the same drawing: for example 41.3 against 41.6
        // passes.
        QVERIFY2(std::abs(after.at(0).toDouble() - after.at(4).toDouble()) < 0.5,
                 qPrintable(QString::number(after.at(0).toDouble()) + QStringLiteral(" against ")
                            + QString::number(after.at(4).toDouble())));
        // Only the distinct rows may differ from the fallback drawing. A row that resolves to the
        // fallback anyway must not differ from it.
        QCOMPARE(std::abs(after.at(4).toDouble() - after.at(6).toDouble()) >= 0.5, distinct);
        // If a face had injected "color: red", the text's colour would differ from its
        // paragraph's.
        QCOMPARE(after.at(2).toString(), after.at(3).toString());
    }

    // The commands leave the page's own names alone: the editing area keeps
    // its padding when the editor is resized afterwards.
    void commandsKeepThePadding()
    {
        setContents(QStringLiteral("<p>Hello <span>world</span></p>"));
        QVERIFY(selectText(QStringLiteral("world")));
        format().SetFontSize(20);
        format().SetLineHeight(2.0);
        // The caret is collapsed before resizing, so no selection is active while the page lays
        // out again.
        selection().Set(Range(1, 0));
        const QSize size = editor().size();
        // The editor is shrunk and then restored, so the page's resize pass runs twice over the
        // styled content.
        resizeEditor(QSize(size.width() - 40, size.height() - 30));
        resizeEditor(size);
        // The padding is read after both passes and must still be 16px.
        QCOMPARE(eval(QStringLiteral("$('.sun-editor-editable').css('padding');")), QStringLiteral("16px"));
    }

    void selectionRoundTrip_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<Range>("range");
        QTest::addColumn<QString>("before");
        // Offsets count text characters only, and a block boundary adds nothing: in "ab|cd",
        // offset 3 falls after the "c".
        QTest::newRow("first paragraph") << "<p>ab</p><p>cd</p>" << Range(1, 0) << "a";
        QTest::newRow("second paragraph") << "<p>ab</p><p>cd</p>" << Range(3, 0) << "abc";
        QTest::newRow("nested") << "<p>a<strong>bc</strong>d</p>" << Range(2, 0) << "ab";
        QTest::newRow("start") << "<p>ab</p>" << Range(0, 0) << "";
        // Offset 4 is the end of "abcd", the last position there is.
        QTest::newRow("end") << "<p>ab</p><p>cd</p>" << Range(4, 0) << "abcd";
        // A caret, whatever the length.
        QTest::newRow("with length") << "<p>abcdef</p>" << Range(2, 3) << "ab";
    }
    void selectionRoundTrip()
    {
        QFETCH(QString, html);
        QFETCH(Range, range);
        QFETCH(QString, before);
        setContents(html);
        selection().Set(range);
        const auto got = selection().Get();
        QVERIFY(got.has_value());
        // Set places only a caret, so Get returns the same start and a length of zero.
        QCOMPARE(got->Start, range.Start);
        QCOMPARE(got->Length, 0);
        // The text from the start of the editing area up to the caret is the before string, so it
        // checks where the caret really sits in the DOM, not only what Get says.
        QCOMPARE(eval(QStringLiteral("var r = document.createRange();"
                                     "r.setStart($('.sun-editor-editable')[0], 0);"
                                     "var s = window.getSelection().getRangeAt(0);"
                                     "r.setEnd(s.startContainer, s.startOffset);"
                                     "r.toString();")),
                 before);
    }

    // Past the end of the text, however far, the caret lands at its end.
    void placingPastTheEnd_data()
    {
        QTest::addColumn<Range>("range");
        // Rows near the qint64 limit would overflow if start and length were added together.
        const qint64 most = std::numeric_limits<qint64>::max();
        QTest::newRow("just past") << Range(9, 0);
        QTest::newRow("start near the limit") << Range(most - 1, 10);
        QTest::newRow("start and length at the limit") << Range(most, most);
    }
    void placingPastTheEnd()
    {
        QFETCH(Range, range);
        setContents(QStringLiteral("<p>ab</p><p>cd</p>"));
        // The caret is first placed at 1, so landing at 4 is an actual move and not what was
        // already there.
        selection().Set(Range(1, 0));
        selection().Set(range);
        // 4 is the length of "abcd", the end of the text.
        QCOMPARE(selection().Get(), std::optional<Range>(Range(4, 0)));
    }

    void selectionRead()
    {
        setContents(QStringLiteral("<p>ab</p><p>cdef</p>"));
        QVERIFY(selectText(QStringLiteral("de")));
        // "ab" plus the "c" before "de" make a start of 3, and the selection is 2 long.
        QCOMPARE(selection().Get(), std::optional<Range>(Range(3, 2)));
        QCOMPARE(selection().Text(), QStringLiteral("de"));
        // Made backwards: anchored at its end.
        eval(QStringLiteral("var t = $('.sun-editor-editable p')[1].firstChild;"
                            "window.getSelection().setBaseAndExtent(t, 3, t, 1);"));
        // The anchor at offset 3 in "cdef" is 2 + 3 = 5 and the focus at offset 1 is 3, so the
        // start is 5 and the length is -2: the start is the anchor and the length is signed.
        QCOMPARE(selection().Get(), std::optional<Range>(Range(5, -2)));
        selection().DeselectAll();
        // With nothing selected, Get returns a caret at the very start, not an empty optional.
        QCOMPARE(selection().Get(), std::optional<Range>(Range(0, 0)));
        QCOMPARE(selection().Text(), QString());
        selection().SelectAll();
        // SelectAll's text puts line breaks between the blocks, so they are removed before
        // comparing.
        QCOMPARE(selection().Text().remove(QLatin1Char('\n')), QStringLiteral("abcdef"));
    }

    void selectionReports_data()
    {
        QTest::addColumn<QString>("html");
        // setBaseAndExtent's arguments; "area" is the editing area.
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("report");
        QTest::newRow("caret in the first paragraph")
            << "<p>ab</p><p>cd</p>" << "area.children[0].firstChild, 1, area.children[0].firstChild, 1"
            << "[1,0]";
        QTest::newRow("caret in the second paragraph")
            << "<p>ab</p><p>cd</p>" << "area.children[1].firstChild, 1, area.children[1].firstChild, 1"
            << "[3,0]";
        QTest::newRow("caret in a list after inline markup")
            << "<p>a<strong>bc</strong>d</p><ul><li>ef</li><li>gh</li></ul>"
            << "area.querySelectorAll('li')[1].firstChild, 1, area.querySelectorAll('li')[1].firstChild, 1"
            << "[7,0]";
        QTest::newRow("across blocks, backwards")
            << "<p>ab</p><p>cd</p>" << "area.children[1].firstChild, 1, area.children[0].firstChild, 1"
            << "[3,-2]";
        // Element offsets in the editing area fall between blocks: area,1 is after "ab", which is
        // 2, and area,2 is after "cd", which is 4, so the length is 2.
        QTest::newRow("between blocks") << "<p>ab</p><p>cd</p>" << "area, 1, area, 2" << "[2,2]";
    }
    // The page reports its selection as the text before each end in the
    // editing area, as Get reads it, not the whole area's text plus the
    // offset inside a node.
    void selectionReports()
    {
        QFETCH(QString, html);
        QFETCH(QString, points);
        QFETCH(QString, report);
        setContents(html);
        recordReports();
        // The row's arguments are spliced into a call that sees the editing area as area.
        eval(QStringLiteral("(function (area) { window.getSelection().setBaseAndExtent(") + points
             + QStringLiteral("); })($('.sun-editor-editable')[0]);"));
        // A report arrives only after the page's next frame or timer, so this polls. Before any
        // report has arrived the expression reads "null".
        QTRY_COMPARE(eval(QStringLiteral("JSON.stringify(selectionReports.slice(-1)[0] || null);")),
                     report);
    }

    // The font and size of the selection go to the toolbar's buttons only:
    // a page's own button of the same kind keeps its text.
    void reportsLeaveThePageAlone()
    {
        // A button in the content that looks like a toolbar command is a trap for code that
        // searches the whole document for its target.
        const QString html = QStringLiteral("<p>Hello <span style=\"font-size: 20px;\">big</span></p>"
                                            "<p><button data-command=\"font\"><span class=\"txt\">Buy</span>"
                                            "</button></p>");
        setContents(html);
        QVERIFY(selectText(QStringLiteral("ig")));
        // The toolbar's size button shows the number without its unit, "20" for the span's 20px.
        QTRY_COMPARE(eval(QStringLiteral("$(editor.getContext().element.toolbar)"
                                         ".find('button[data-command=fontSize] .txt').text();")),
                     QStringLiteral("20"));
        // The content's own button must still read "Buy", so the markup is unchanged.
        QCOMPARE(contents(), html);
    }

    // The counts the page keeps between reports follow every kind of change
    // of the editing area; each read is checked against counting afresh.
    void reportsFollowChanges()
    {
        setContents(QStringLiteral("<p>first</p>"));
        // Compares the page's kept start offset with a fresh count of the text before the anchor.
        const QString check = QStringLiteral(
            "(function (area) {"
            "  var s = window.getSelection(), r = document.createRange();"
            "  r.setStart(area, 0); r.setEnd(s.anchorNode, s.anchorOffset);"
            "  return selectionOffsets().start + ' ' + r.toString().length;"
            "})($('.sun-editor-editable')[0]);");
        const auto same = [this, &check](const char *step) {
            const QStringList counts = eval(check).split(QLatin1Char(' '));
            QVERIFY2(counts.size() == 2 && counts[0] == counts[1],
                     qPrintable(QString::fromUtf8(step) + QStringLiteral(": ") + counts.join(" vs ")));
        };
        // The steps run in order on one area, each starting from the last one's result. The first
        // step puts the caret at offset 3 in the twenty-first of thirty paragraphs. Later steps
        // change text, remove, insert, move, replace, split and merge nodes, add loose text and a
        // comment, edit after the caret, and rebuild everything.
        const char *const steps[] = {
            "area.innerHTML = Array.from({length: 30}, (x, i) => '<p>para ' + i + '</p>').join('');"
            "var t = area.children[20].firstChild; getSelection().setBaseAndExtent(t, 3, t, 3);",
            "area.children[5].firstChild.data += ' longer';",
            "area.children[3].remove();",
            "area.children[9].before(document.createElement('p'), document.createElement('p'));"
            "area.children[9].textContent = 'new one';",
            "area.prepend(area.children[24]);",
            "var q = document.createElement('blockquote'); area.children[1].replaceWith(q);"
            "q.innerHTML = '<p>quoted <b>text</b></p>';",
            "area.children[15].firstChild.splitText(2); area.children[15].normalize();",
            "area.lastElementChild.after(document.createTextNode('loose text'));"
            "area.firstChild.before(document.createComment('note'));",
            "var t = area.children[0].firstChild; getSelection().setBaseAndExtent(t, 2, t, 2);"
            "area.lastElementChild.textContent = 'last';",
            "area.innerHTML = '<p>all</p><p>anew</p>';"
            "var t = area.children[1].firstChild; getSelection().setBaseAndExtent(t, 3, t, 3);",
            "area.children[0].textContent = 'changed and longer';",
        };
        for (const char *step : steps) {
            // Read at once, with the changes not yet handed to the page's
            // observers, and again once they have been.
            const QString run = QStringLiteral("(function (area) {") + QString::fromUtf8(step)
                                + QStringLiteral("})($('.sun-editor-editable')[0]);");
            // The step and the check run in one evaluation, so the check runs before the page's
            // mutation observers have been handed the changes.
            const QString immediate = eval(run + check);
            const QStringList counts = immediate.split(QLatin1Char(' '));
            QVERIFY2(counts.size() == 2 && counts[0] == counts[1],
                     qPrintable(QString::fromUtf8(step) + QStringLiteral(" (at once): ") + immediate));
            // A separate evaluation runs after the observers have handled the changes, so the kept
            // counts are checked a second time.
            same(step);
        }
    }

    // A burst of selection changes, as a paste of many blocks makes, is
    // reported once.
    void burstReportedOnce()
    {
        setContents(QStringLiteral("<p>x</p>"));
        // The caret is placed at the end of "x".
        selection().Set(Range(1, 0));
        // The report of that selection has come and gone; the page reports
        // on the next frame, or within 100 ms when it is not drawn.
        QVERIFY(PageSettled::Wait(editor(), 100));
        // Recording starts only after the page has settled, so the report of that earlier caret is
        // not counted.
        recordReports();
        // 200 paragraphs are inserted in one call, as a paste of many blocks would be.
        editor().Insert(QString(QStringLiteral("<p>pasted block</p>")).repeated(200));
        QTRY_VERIFY(eval(QStringLiteral("selectionReports.length;")).toInt() > 0);
        // A second settle gives any later report time to arrive before counting.
        QVERIFY(PageSettled::Wait(editor(), 100));
        QCOMPARE(eval(QStringLiteral("selectionReports.length;")), QStringLiteral("1"));
        // The single report must match the page's offsets after the whole insertion, not at some
        // moment during it.
        QCOMPARE(eval(QStringLiteral("JSON.stringify(selectionReports[0]);")),
                 eval(QStringLiteral("var o = selectionOffsets(); JSON.stringify([o.start, o.length]);")));
    }

    void textAndDelete()
    {
        setContents(QStringLiteral("<p>Hello world</p>"));
        QVERIFY(selectText(QStringLiteral("world")));
        // The apostrophe, quotes and backslash must reach the page unchanged as text, not end a
        // script string early.
        selection().SetText(QStringLiteral("it's \"there\" \\o/"));
        QCOMPARE(contents(), QStringLiteral("<p>Hello it's \"there\" \\o/</p>"));
        QVERIFY(selectText(QStringLiteral("Hello ")));
        selection().Delete();
        QCOMPARE(contents(), QStringLiteral("<p>it's \"there\" \\o/</p>"));
    }

    void copyThenPaste()
    {
        const QString html = QStringLiteral("<p>one <strong>two</strong> three</p>");
        setContents(html);
        // The range spans the whole strong element, not just its text node, so the element itself
        // is copied.
        eval(QStringLiteral("var r = document.createRange(), b = $('.sun-editor-editable strong')[0];"
                            "r.setStartBefore(b); r.setEndAfter(b);"
                            "window.getSelection().removeAllRanges(); window.getSelection().addRange(r);"));
        selection().Copy();
        // The copy leaves the page as it was.
        QCOMPARE(contents(), html);
        // No helper span may be left in the content once the copy is done.
        QCOMPARE(eval(QStringLiteral("$('.sun-editor-editable span').length;")), QStringLiteral("0"));
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        QCOMPARE(data->text(), QStringLiteral("two"));
        // The clipboard holds both forms: plain text without markup and HTML with the element.
        QCOMPARE(data->html(), QStringLiteral("<strong>two</strong>"));

        // "one two three" is 3 + 1 + 3 + 1 + 5 = 13 characters, so the caret sits at the end of
        // the paragraph.
        selection().Set(Range(13, 0));
        selection().Paste();
        // The zero-width space the page editor leaves after an insertion at
        // the end of a paragraph keeps the caret there, not in the content.
        QVERIFY(eval(QStringLiteral("$('.sun-editor-editable').html()")).contains(QChar(0x200B)));
        // The getContents serialisation leaves out the zero-width space found in the raw HTML just
        // above.
        QCOMPARE(contents(), QStringLiteral("<p>one <strong>two</strong> three<strong>two</strong></p>"));
    }

    void cutTakesTheSelection()
    {
        setContents(QStringLiteral("<p>keep cut</p>"));
        QVERIFY(selectText(QStringLiteral(" cut")));
        selection().Cut();
        QCOMPARE(contents(), QStringLiteral("<p>keep</p>"));
        // The leading space belongs to the selected text, so the clipboard keeps it.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(" cut"));
    }

    void pastedTextStaysText()
    {
        setContents(QStringLiteral("<p>x</p>"));
        selection().Set(Range(1, 0));
        // The text holds characters that markup would read as a tag and an entity.
        QGuiApplication::clipboard()->setText(QStringLiteral("a<b & c"));
        selection().Paste();
        // The visible text equals the clipboard's text exactly, so nothing in it was parsed as
        // markup.
        QCOMPARE(eval(QStringLiteral("$('.sun-editor-editable').text();")), QStringLiteral("xa<b & c"));
    }

    void pastedMarkupRunsNothing()
    {
        // Three ways for pasted markup to run script: a script element, an error handler on a
        // picture that cannot load, and the picture from another document described above.
        const QString hostile = QStringLiteral("<p>safe</p><script>window.pwned = 1;</script>"
                                               "<img src=\"missing.png\" onerror=\"window.pwned = 2;\">")
                                + kOutsideReference;
        setContents(QStringLiteral("<p>x</p>"));
        // The flag starts at 0, and any of the three would change it.
        eval(QStringLiteral("window.pwned = 0;"));
        selection().Set(Range(1, 0));
        // The clipboard takes ownership of the data once setMimeData is called.
        auto *data = new QMimeData;
        data->setText(QStringLiteral("safe"));
        data->setHtml(hostile);
        QGuiApplication::clipboard()->setMimeData(data);
        selection().Paste();
        // Paste may finish after the call returns, so this waits for the text to appear.
        QTRY_VERIFY(contents().contains(QStringLiteral("safe")));
        // Waiting for a new failing picture at the same address lets the pasted picture's error
        // handler have its chance to run first.
        failedPicture(QStringLiteral("missing.png"));
        QVERIFY(PageSettled::Wait(editor()));
        // The flag is still 0, so none of the three ran.
        QCOMPARE(eval(QStringLiteral("window.pwned;")), QStringLiteral("0"));
        QVERIFY2(contents().contains(QStringLiteral("safe")), qPrintable(contents()));

        // Inserted as it came, it runs nothing either.
        editor().Insert(hostile + QStringLiteral("<p>inserted</p>"));
        QTRY_VERIFY(contents().contains(QStringLiteral("inserted")));
        // As after the paste, the wait lets the inserted picture's error handler have its chance
        // to run.
        failedPicture(QStringLiteral("missing.png"));
        QVERIFY(PageSettled::Wait(editor()));
        QCOMPARE(eval(QStringLiteral("window.pwned;")), QStringLiteral("0"));
    }
};

PAGELOOM_APP_TEST_MAIN(TestSelectionEngine)
#include "tst_TesseraEditorSelection_engine.moc"
