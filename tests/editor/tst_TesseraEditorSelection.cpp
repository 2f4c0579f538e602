// The page editor's selection and clipboard, with a recording script sink
// for the page and a clipboard of the test's own.
#include "editor/TesseraEditor.h"
#include "editor/TesseraEditorFormat.h"
#include "editor/TesseraEditorSelection.h"
#include "support/AppTestMain.h"
#include "support/RecordingScriptSink.h"
#include "support/TestClipboard.h"

#include <limits>

using Road = RecordingScriptSink::Road;
// The sink's Line function, used to build the expected Describe() lines from a road and a script.
const auto line = &RecordingScriptSink::Line;
using Answer = std::optional<QString>;
using Range = TesseraEditorSelectionRange;

namespace {

// Opens the markup helpers to the tests.
class ProbeSelection : public TesseraEditorSelection
{
public:
    using TesseraEditorSelection::ParseClipboardHTML;
};

// Builds the script Paste is expected to queue: the markup, passed through EscapeString, inside
// single quotes.
QString insertScript(const QString &markup)
{
    return QStringLiteral("editor.insertHTML('") + TesseraDesktopControl::EscapeString(markup)
           + QStringLiteral("', true, true);");
}

// The synchronous read that Get sends; the page answers an empty string when it has no
// selectionOffsets function.
const QString kGetScript =
    QStringLiteral("console.log('getting selection');"
                   "typeof selectionOffsets == 'function' ? JSON.stringify(selectionOffsets()) : '';");

// The synchronous read that Copy and Cut send; its answer is taken as the selection's markup,
// which the tests set with AnswerAll.
const QString kCopyScript = QStringLiteral(
    "function getSelectionHtml() {"
    "  var html = '';"
    "  if (typeof window.getSelection != 'undefined') {"
    "    var sel = window.getSelection();"
    "    if (sel.rangeCount) {"
    "      var container = document.createElement('div');"
    "      for (var i = 0, len = sel.rangeCount; i < len; ++i) {"
    "        container.appendChild(editor.core._clipboardCopy(sel.getRangeAt(i)));"
    "      }"
    "      html = container.innerHTML;"
    "    }"
    "  } else if (typeof document.selection != 'undefined') {"
    "    if (document.selection.type == 'Text') {"
    "      html = document.selection.createRange().htmlText;"
    "    }"
    "  }"
    "  return html;"
    "};"
    "editor.core._savedForm(getSelectionHtml());");

// The script that Delete and Cut send at once.
const QString kDelete = QStringLiteral("editor.core.removeNode();");

} // namespace

// Registered so the optional answer and the range can be data-table columns.
Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(Range)

class TestEditorSelection : public QObject
{
    Q_OBJECT

    std::unique_ptr<TesseraEditor> mEditor;
    RecordingScriptSink *mSink = nullptr;
    TesseraEditorSelection *mSelection = nullptr;
    TestClipboard *mClipboard = nullptr;

private slots:
    void initTestCase() { RecordingScriptSink::Install(); }
    void cleanupTestCase()
    {
        mEditor.reset();
        RecordingScriptSink::Uninstall();
        // Removes the test clipboard that init installed.
        ClipboardService::Install(nullptr);
    }
    void init()
    {
        // A new clipboard for every slot, installed before the editor is built.
        mClipboard = TestClipboard::Install();
        mEditor = std::make_unique<TesseraEditor>();
        mSink = RecordingScriptSink::Last();
        mSelection = mEditor->Selection();
        // Drops the scripts sent while the editor starts.
        mSink->Clear();
    }

    void get_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<Range>("range");
        QTest::newRow("caret") << Answer(R"({"start":5,"length":0})") << Range(5, 0);
        QTest::newRow("backwards") << Answer(R"({"start":7,"length":-3})") << Range(7, -3);
        // A whole number written as a fraction, 2.0, is read as 2.
        QTest::newRow("whole number as fraction") << Answer(R"({"start":2.0,"length":1})") << Range(2, 1);
        QTest::newRow("keys in other order") << Answer(R"({"length":4,"start":1})") << Range(1, 4);
        // No point in the page: start is left out.
        QTest::newRow("no start") << Answer(R"({"length":null})") << Range(0, 0);
        // A missing or null length, text values, an array, malformed JSON, an empty answer and no
        // answer all give Range(0, 0), a value and not an empty optional.
        QTest::newRow("null length") << Answer(R"({"start":3,"length":null})") << Range(0, 0);
        QTest::newRow("no length") << Answer(R"({"start":3})") << Range(0, 0);
        QTest::newRow("text values") << Answer(R"({"start":"3","length":1})") << Range(0, 0);
        QTest::newRow("array") << Answer("[1,2]") << Range(0, 0);
        QTest::newRow("malformed") << Answer(R"({"start":3,)") << Range(0, 0);
        QTest::newRow("empty") << Answer("") << Range(0, 0);
        QTest::newRow("no answer") << Answer() << Range(0, 0);
    }
    void get()
    {
        QFETCH(Answer, answer);
        QFETCH(Range, range);
        // Every script gets the same answer, so Get's single read returns this row's text.
        mSink->AnswerAll(answer);
        const auto got = mSelection->Get();
        // Get gives a value even for answers it cannot read; withoutEditor shows the case that
        // gives none.
        QVERIFY(got.has_value());
        QCOMPARE(got->Start, range.Start);
        QCOMPARE(got->Length, range.Length);
        QCOMPARE(mSink->Describe(), QStringList{line(Road::Sync, kGetScript)});
    }

    void set_data()
    {
        QTest::addColumn<Range>("range");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("forwards") << Range(5, 3) << "5" << "8";
        QTest::newRow("caret") << Range(0, 0) << "0" << "0";
        // Start and end are clamped at zero: the start -5 gives 0, and -5 + 3 = -2 gives an end of
        // 0.
        QTest::newRow("before the start") << Range(-5, 3) << "0" << "0";
        // A negative length counts back from the start: 4 - 10 = -6, clamped to an end of 0.
        QTest::newRow("backwards past the start") << Range(4, -10) << "4" << "0";
        // Values past the 32-bit range pass through unchanged: 3000000000 + 1 = 3000000001.
        QTest::newRow("large") << Range(3000000000LL, 1) << "3000000000" << "3000000001";
        // Past any text: bounded before the sum, which cannot overflow.
        const qint64 most = std::numeric_limits<qint64>::max();
        const qint64 least = std::numeric_limits<qint64>::min();
        // The qint64 maximum is bounded before anything is added, so with length 0 the end equals
        // the bounded start.
        QTest::newRow("start at the limit") << Range(most, 0) << "9007199254740992"
                                            << "9007199254740992";
        // Start and end both land on the same bound, as the sum would pass it.
        QTest::newRow("sum past the limit") << Range(most - 1, 10) << "9007199254740992"
                                            << "9007199254740992";
        // least + -1 would wrap in qint64; both values are bounded first, so both come out as 0.
        QTest::newRow("sum below the limit") << Range(least, -1) << "0" << "0";
        // A length of qint64 minimum counts back past zero from 5, giving an end of 0.
        QTest::newRow("length at the limit") << Range(5, least) << "5" << "0";
    }
    void set()
    {
        QFETCH(Range, range);
        QFETCH(QString, start);
        QFETCH(QString, end);
        mSelection->Set(range);
        // Set sends exactly one script at once, with start and end written in it as plain
        // integers.
        const QStringList scripts = mSink->Scripts(Road::AtOnce);
        QCOMPARE(mSink->Entries.size(), 1);
        const QString script = scripts.value(0);
        QVERIFY2(script.startsWith(QStringLiteral("(function () {var range = document.createRange(),"
                                                  "    element = $('.se-wrapper-wysiwyg')[0],"
                                                  "    sel = window.getSelection();range.setStart(")),
                 qPrintable(script));
        // The start value is passed to setStart, and the end value to setEnd, each with the
        // editing element.
        QVERIFY2(script.contains(QStringLiteral("(element, ") + start + QStringLiteral("));range.setEnd(")),
                 qPrintable(script));
        // The range is collapsed to its start before it goes to the window selection and to the
        // editor's setRange.
        QVERIFY2(script.endsWith(QStringLiteral("(element, ") + end
                                 + QStringLiteral("));range.collapse(true);sel.removeAllRanges();"
                                                  "sel.addRange(range);"
                                                  "editor.core.setRange(range.startContainer, range.startOffset,"
                                                  " range.endContainer, range.endOffset);})();")),
                 qPrintable(script));
    }

    void commands()
    {
        // Set with no range sends nothing; each of the other three commands sends one script at
        // once.
        mSelection->Set(std::nullopt);
        mSelection->SelectAll();
        mSelection->DeselectAll();
        mSelection->Delete();
        QCOMPARE(mSink->Describe(),
                 (QStringList{line(Road::AtOnce, "editor.core.commandHandler(null, 'selectAll');"),
                              line(Road::AtOnce, "if (window.getSelection) {"
                                                 "  window.getSelection().removeAllRanges();"
                                                 "} else if (document.selection) {"
                                                 "  document.selection.empty();}"),
                              line(Road::AtOnce, kDelete)}));
    }

    void text()
    {
        // Text returns the answer to its synchronous read, and an empty string when there is no
        // answer.
        mSink->AnswerAll(QStringLiteral("picked"));
        QCOMPARE(mSelection->Text(), QStringLiteral("picked"));
        mSink->AnswerAll(std::nullopt);
        QCOMPARE(mSelection->Text(), QString());
        // SetText escapes quotes and backslashes, and \r\n, \r and \n each become one \r escape,
        // as the expected value shows.
        mSelection->SetText(QStringLiteral("it's \"a\\b\"\r\nc\rd\ne"));
        const QString value = QStringLiteral("it\\'s \\\"a\\\\b\\\"\\rc\\rd\\re");
        QCOMPARE(mSink->Describe(),
                 (QStringList{line(Road::Sync, "window.getSelection().toString();"),
                              line(Road::Sync, "window.getSelection().toString();"),
                              line(Road::AtOnce,
                                   QStringLiteral("(function () {if (document.queryCommandSupported('insertText')) {"
                                                  "  document.execCommand('insertText', false, '")
                                       + value
                                       + QStringLiteral("');} else {  var sel = window.getSelection();"
                                                        "  if (sel.rangeCount) {    var range = sel.getRangeAt(0);"
                                                        "    range.deleteContents();"
                                                        "    range.insertNode(document.createTextNode('")
                                       + value + QStringLiteral("'));  }}})();"))}));
    }

    void copy_data()
    {
        QTest::addColumn<Answer>("markup");
        QTest::addColumn<QString>("text");
        QTest::newRow("bold word") << Answer("<strong>word</strong>") << "word";
        // The page's markup writes these four as entities; the text has the
        // characters.
        QTest::newRow("entities") << Answer("<p>a &lt;b&gt; &amp;lt; c&nbsp;d</p>")
                                  << QStringLiteral("a <b> &lt; c\u00A0d");
        // A picture alone has no text, so only the markup holds anything.
        QTest::newRow("picture only") << Answer("<img src=\"x.png\">") << "";
    }
    void copy()
    {
        QFETCH(Answer, markup);
        QFETCH(QString, text);
        mSink->AnswerAll(markup);
        mSelection->Copy();
        // One read that leaves the page as it is, nothing run there.
        QCOMPARE(mSink->Describe(), QStringList{line(Road::Sync, kCopyScript)});
        // The copy script must not insert anything into the page.
        QVERIFY(!kCopyScript.contains(QStringLiteral("insertNode")));
        QCOMPARE(mClipboard->Writes.size(), 1);
        // The text is the markup with its tags dropped and its entities decoded; the HTML is the
        // markup as answered.
        QCOMPARE(mClipboard->Writes.first().Text, text);
        QCOMPARE(mClipboard->Writes.first().HTML, markup);
    }

    void blankCopyKeepsTheClipboard()
    {
        // Only whitespace, an empty answer or no answer leaves the clipboard unwritten.
        for (const Answer &markup : {Answer(" \r\n\t"), Answer(""), Answer()}) {
            mSink->AnswerAll(markup);
            mSelection->Copy();
        }
        QVERIFY(mClipboard->Writes.isEmpty());
        // Cut still deletes.
        mSink->Clear();
        // Cut reads as Copy does, then deletes even when nothing was copied.
        mSelection->Cut();
        QCOMPARE(mSink->Describe(), (QStringList{line(Road::Sync, kCopyScript), line(Road::AtOnce, kDelete)}));
        QVERIFY(mClipboard->Writes.isEmpty());
    }

    void cutCopiesThenDeletes()
    {
        mSink->AnswerAll(QStringLiteral("<em>x</em>"));
        mSelection->Cut();
        QCOMPARE(mSink->Describe(), (QStringList{line(Road::Sync, kCopyScript), line(Road::AtOnce, kDelete)}));
        QCOMPARE(mClipboard->Writes.size(), 1);
    }

    void paste_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Answer>("html");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("text") << "plain" << Answer() << "plain";
        // Plain text is escaped as HTML, so it goes in as text.
        QTest::newRow("text escaped") << "a<b & c>d" << Answer() << "a&lt;b &amp; c&gt;d";
        QTest::newRow("text is never markup")
            << "<img src=x onerror=alert(1)>" << Answer() << "&lt;img src=x onerror=alert(1)&gt;";
        // Each of \r\n, \r and \n becomes one <br>.
        QTest::newRow("text line ends") << "one\r\ntwo\rthree\nfour" << Answer()
                                        << "one<br>two<br>three<br>four";
        // An entity typed as text keeps its characters: its ampersand is escaped.
        QTest::newRow("text entity stays text") << "&amp;" << Answer() << "&amp;amp;";
        // When the clipboard holds markup, it is used and the text is ignored.
        QTest::newRow("html first") << "plain" << Answer("<b>bold</b>") << "<b>bold</b>";
        // Clipboard markup is cut down to the part between the fragment marks.
        QTest::newRow("html fragment")
            << "" << Answer("<html><body>\r\n<!--StartFragment--><i>x</i><!--EndFragment-->\r\n</body></html>")
            << "<i>x</i>";
        // Inside markup, \r\n and \r become \n, not <br>.
        QTest::newRow("html line ends are the markup's")
            << "" << Answer("<p>a</p>\r\n<p>b\rc</p>\n<pre>d\ne</pre>")
            << "<p>a</p>\n<p>b\nc</p>\n<pre>d\ne</pre>";
        // What stays of it is the page's to decide, as for every route.
        QTest::newRow("html as it came")
            << "" << Answer("<p onclick=\"steal()\">a</p><script>steal()</script><img src=x onerror=steal()>")
            << "<p onclick=\"steal()\">a</p><script>steal()</script><img src=x onerror=steal()>";
    }
    void paste()
    {
        QFETCH(QString, text);
        QFETCH(Answer, html);
        QFETCH(QString, inserted);
        // Clipboard content is a text plus optional markup.
        mClipboard->Held = {text, html};
        mSelection->Paste();
        // Held until the page is ready, like any insertion.
        QCOMPARE(mSink->Describe(), QStringList{line(Road::Queued, insertScript(inserted))});
        // Paste only reads the clipboard and never writes it.
        QVERIFY(mClipboard->Writes.isEmpty());
    }

    void blankPasteInsertsNothing()
    {
        // Blank means nothing but whitespace; any of these rows leads to no insertion.
        const QList<ClipboardService::Content> blanks = {
            {QString(), std::nullopt},
            {QStringLiteral(" \t "), std::nullopt},
            // Markup wins over text, also when it is blank.
            {QStringLiteral("text"), QStringLiteral("  ")},
        };
        for (const auto &content : blanks) {
            mClipboard->Held = content;
            mSelection->Paste();
        }
        // Each paste reads once, yet none of them queues a script.
        QCOMPARE(mClipboard->Reads, blanks.size());
        QCOMPARE(mSink->Describe(), QStringList());
    }

    void parseClipboardHTML_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("fragment");
        // ParseClipboardHTML takes the fragment marks first, then the body, then the whole input.
        QTest::newRow("fragment marks")
            << "Version:0.9\r\n<html><body><!--StartFragment--><b>x</b><!--EndFragment--></body></html>"
            << "<b>x</b>";
        // Without an end mark, everything after the start mark is kept.
        QTest::newRow("no end mark") << "<body><!--StartFragment--><b>x</b></body>" << "<b>x</b></body>";
        // A second start mark ends the fragment as an end mark would.
        QTest::newRow("second start mark")
            << "<!--StartFragment-->a<!--StartFragment-->b<!--EndFragment-->" << "a";
        QTest::newRow("marks win over body")
            << "<body>out<!--StartFragment-->in<!--EndFragment--></body>" << "in";
        // The body's content starts after the '>' of its start tag, so its attributes are dropped
        // and a leading line break stays.
        QTest::newRow("body") << "<html><head><title>t</title></head><body class=\"x\">\r\n<p>a</p></body></html>"
                              << "\r\n<p>a</p>";
        // Tags are matched whatever their case.
        QTest::newRow("body in capitals") << "<HTML><BODY>a</BODY></HTML>" << "a";
        // A body with no end tag runs to the end of the input.
        QTest::newRow("body never ended") << "<html><body><p>a</p>" << "<p>a</p>";
        // An end tag before the start tag is passed over; the content after the start tag is kept.
        QTest::newRow("body end before start") << "</body><body>a" << "a";
        // A body start tag with no '>' is not taken as a body, so the whole input is returned.
        QTest::newRow("body start tag never closed") << "x<body" << "x<body";
        QTest::newRow("empty body") << "<body></body>" << "";
        QTest::newRow("whole") << "<p>a</p>" << "<p>a</p>";
        QTest::newRow("div with attributes") << "<!--StartFragment--><div style=\"color:red\">a</div><!--EndFragment-->"
                                             << "<div><span style=\"color:red\">a</div></span>";
        QTest::newRow("bare div") << "<div>a</div>" << "<div>a</div></span>";
        // Font tags become span tags with their attributes kept.
        QTest::newRow("font") << "<font face=\"Arial\" color=red>a</font>" << "<span face=\"Arial\" color=red>a</span>";
        QTest::newRow("font in capitals") << "<FONT face=x>a</FONT>" << "<span face=x>a</span>";
    }
    void parseClipboardHTML()
    {
        QFETCH(QString, html);
        QFETCH(QString, fragment);
        QCOMPARE(ProbeSelection::ParseClipboardHTML(html), fragment);
    }

    void withoutEditor()
    {
        // With the parent editor cleared, every call does nothing: no scripts, no clipboard reads
        // or writes, and Get gives no value.
        mSelection->mParent = nullptr;
        mSink->AnswerAll(QStringLiteral("<b>x</b>"));
        mClipboard->Held = {QStringLiteral("text"), std::nullopt};
        QCOMPARE(mSelection->Get(), std::optional<Range>());
        QCOMPARE(mSelection->Text(), QString());
        mSelection->Set(Range(1, 1));
        mSelection->SetText(QStringLiteral("x"));
        mSelection->SelectAll();
        mSelection->DeselectAll();
        mSelection->Delete();
        mSelection->Copy();
        mSelection->Cut();
        mSelection->Paste();
        QCOMPARE(mSink->Describe(), QStringList());
        QCOMPARE(mClipboard->Reads, 0);
        QVERIFY(mClipboard->Writes.isEmpty());
        // The format keeps its own editor.
        QCOMPARE(mSelection->Format()->mParent.data(), mEditor.get());
    }
};

PAGELOOM_APP_TEST_MAIN(TestEditorSelection)
#include "tst_TesseraEditorSelection.moc"
