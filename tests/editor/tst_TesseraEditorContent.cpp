// Insertion builders, zoom, export and option updates of the rich page
// editor, with a recording script sink in place of its page.
#include "editor/TesseraEditor.h"
#include "editor/TesseraEditorFonts.h"
#include "editor/TesseraEditorSelection.h"
#include "editor/TesseraEditorLineHeight.h"
#include "editor/TesseraEditorLineHeights.h"
#include "editor/TesseraEditorStyle.h"
#include "editor/TesseraEditorStyles.h"
#include "editor/TesseraEditorTemplate.h"
#include "editor/TesseraEditorTemplates.h"
#include "framework/Appearance.h"
#include "support/AppTestMain.h"
#include "support/RecordingScriptSink.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <functional>

using Road = RecordingScriptSink::Road;

namespace {

using Action = std::function<void(TesseraEditor &)>;

// Every fragment the builders make, without the page script around it.
class FragmentEditor : public TesseraEditor
{
public:
    // Holds each fragment handed to Insert, in call order, so the builders' markup can be read
    // without the page script around it.
    QStringList Fragments;
    // Overriding Insert stops the base editor from sending the fragment to the page at all;
    // buildersGoThroughInsert relies on this to find the sink's queue empty.
    void Insert(const QString &html) override { Fragments << html; }
};

// Builds the exact script an insertion is expected to produce. The fragment is escaped with
// EscapeString, placed in single quotes, and followed by two true flags. For example, "<hr>" gives
// editor.insertHTML('<hr>', true, true);.
QString insertScript(const QString &fragment)
{
    return QStringLiteral("editor.insertHTML('") + TesseraDesktopControl::EscapeString(fragment)
           + QStringLiteral("', true, true);");
}

// A text with what escaping has to take care of.
const QString kText = QStringLiteral("<p>it's \"a\" \\ b\r\nc</p>");

// The tail shared by both embedded-player frames, so youTube and vimeo differ only in the base
// address before the identifier.
const QString kFrameEnd = QStringLiteral(
    "' frameborder='0' allow='accelerometer; autoplay; clipboard-write; encrypted-media; "
    "gyroscope; picture-in-picture'></iframe>");

// The expected 500 by 300 frame for a YouTube identifier. The id is appended as given, so a caller
// whose id holds an apostrophe passes it already encoded, as the "apostrophe in the identifier"
// row does.
QString youTube(const QString &id)
{
    return QStringLiteral("<iframe width='500' height='300' src='https://www.youtube.com/embed/") + id
           + kFrameEnd;
}

// Same frame as youTube, built on the Vimeo player address, with the numeric video id appended
// unchanged.
QString vimeo(const QString &id)
{
    return QStringLiteral("<iframe width='500' height='300' src='https://player.vimeo.com/video/") + id
           + kFrameEnd;
}

// One empty table cell, with the exact space runs the table builder writes; th is used for header
// cells and td for body cells, each holding a division with a line break.
QString cell(const QString &tag)
{
    return QStringLiteral("      <") + tag + QStringLiteral(">        <div><br></div>      </") + tag
           + QLatin1Char('>');
}

} // namespace

// Lets QTest data columns carry std::function actions; the macro sits at global scope, outside the
// anonymous namespace.
Q_DECLARE_METATYPE(Action)

class TestTesseraEditorContent : public QObject
{
    Q_OBJECT

    std::unique_ptr<TesseraEditor> mEditor;
    // The sink of the editor made in init; it is reread there for every test function and data
    // row, since each gets a fresh editor.
    RecordingScriptSink *mSink = nullptr;

    // Plays the page's two ready messages, ready=true then ui=ready, after which the editor runs
    // scripts at once instead of queuing them. The sink is then cleared so that only scripts sent
    // afterwards are checked.
    void makeReady()
    {
        mEditor->JavaScriptRequest(QStringLiteral("ready"), {QStringLiteral("true")});
        mEditor->JavaScriptRequest(QStringLiteral("ui"), {QStringLiteral("ready")});
        mSink->Clear();
    }

private slots:
    // Installs the recording sink once for the whole run, before any editor exists, and pins
    // Appearance's override to false; cleanupTestCase sets it back to nullopt.
    void initTestCase()
    {
        RecordingScriptSink::Install();
        Appearance::Instance().SetOverride(false);
    }
    void cleanupTestCase()
    {
        // The editor is destroyed before the sink is uninstalled, so it goes while the sink it was
        // made with is still in place.
        mEditor.reset();
        RecordingScriptSink::Uninstall();
        Appearance::Instance().SetOverride(std::nullopt);
    }
    void init()
    {
        // A new editor for every function and data row keeps queued scripts and option lists from
        // one case out of the next.
        mEditor = std::make_unique<TesseraEditor>();
        mEditor->SetName(QStringLiteral("TesseraEditor1"));
        // Read after the editor is made, so it is the sink this editor reports to.
        mSink = RecordingScriptSink::Last();
        mSink->Clear();
    }

    // ---- Insertion

    void insertAndAppendScripts()
    {
        mEditor->Insert(QString());
        // An empty Append queues nothing, while the empty Insert above still queues
        // insertHTML(''), as the expected list of three scripts shows.
        mEditor->Append(QString());
        // In the expected script, apostrophe, double quote and backslash each gain a backslash,
        // and the CR LF pair reads as \r with the line feed gone.
        mEditor->Insert(QStringLiteral("<p>it's \"a\" \\ b\r\nc</p>"));
        mEditor->Append(QStringLiteral("<p>end's</p>"));
        QCOMPARE(mSink->Describe(),
                 (QStringList{"queued: editor.insertHTML('', true, true);",
                              "queued: editor.insertHTML('<p>it\\'s \\\"a\\\" \\\\ b\\rc</p>', true, true);",
                              "queued: editor.appendContents('<p>end\\'s</p>');"}));
        // Once the page is ready they run at once, inside the error catcher.
        makeReady();
        // After makeReady the same insertion is no longer queued; it runs at once, wrapped by
        // WrapScript.
        mEditor->Insert(QStringLiteral("<hr>"));
        QCOMPARE(mSink->Describe(),
                 QStringList{"at once: " + TesseraDesktopControl::WrapScript(insertScript("<hr>"))});
    }

    // Texts of any length reach the page through the sink's Quoted, which
    // hands a long one over beside the script; the recorded script reads as
    // the page reads it. A body stored before the page exists goes nowhere.
    void textsGoThroughQuoted_data()
    {
        QTest::addColumn<Action>("send");
        QTest::addColumn<bool>("ready");
        // Only part of the call is given, and it is matched with contains, so rows such as "body"
        // can check the tail of a longer call.
        QTest::addColumn<QString>("script"); // the text quoted as '%1'

        QTest::newRow("body") << Action([](TesseraEditor &e) { e.SetHTML(kText); }) << true
                              << ", '%1', false);";
        // SetHTML before the page exists neither hands the text over nor sends a script, which is
        // why this row's script is empty.
        QTest::newRow("body before the page") << Action([](TesseraEditor &e) { e.SetHTML(kText); })
                                              << false << "";
        QTest::newRow("insert") << Action([](TesseraEditor &e) { e.Insert(kText); }) << true
                                << "editor.insertHTML('%1', true, true);";
        // Unlike the body, an insertion made before the page exists still hands its text over; the
        // script waits in the queue.
        QTest::newRow("insert before the page")
            << Action([](TesseraEditor &e) { e.Insert(kText); }) << false
            << "editor.insertHTML('%1', true, true);";
        QTest::newRow("append") << Action([](TesseraEditor &e) { e.Append(kText); }) << true
                                << "editor.appendContents('%1');";
        QTest::newRow("contents style sheet")
            << Action([](TesseraEditor &e) { e.SetCustomCSS(kText); }) << true
            << "$('#additionalCss').text('%1');";
        // Selected text goes in through execCommand insertText, so the page treats it as plain
        // text rather than markup.
        QTest::newRow("selected text")
            << Action([](TesseraEditor &e) { e.Selection()->SetText(kText); }) << true
            << "document.execCommand('insertText', false, '%1');";
    }
    void textsGoThroughQuoted()
    {
        QFETCH(Action, send);
        QFETCH(bool, ready);
        QFETCH(QString, script);
        if (ready) {
            // Ready is set up before send, so rows marked ready see scripts run at once while the
            // others see them queued.
            makeReady();
        }
        send(*mEditor);
        // Handed lists each text passed beside a script, so a sent row expects exactly one kText
        // and a silent row expects none.
        QCOMPARE(mSink->Handed, script.isEmpty() ? QStringList() : QStringList{kText});
        if (!script.isEmpty()) {
            // Describe shows each script with its handed text put back, so the expected text is
            // the escaped kText placed in the row's pattern.
            const QString quoted = script.arg(TesseraDesktopControl::EscapeString(kText));
            QVERIFY2(mSink->Describe().join('\n').contains(quoted), qPrintable(mSink->Describe().join('\n')));
        }
    }

    void builders_data()
    {
        QTest::addColumn<Action>("build");
        // An empty fragment means the builder must send nothing, neither a queued script nor any
        // other entry.
        QTest::addColumn<QString>("fragment"); // empty: nothing is inserted

        QTest::newRow("audio") << Action([](TesseraEditor &e) { e.InsertAudio("song.mp3"); })
                               << "<audio controls src='song.mp3' > Audio Element Unsupported. </audio>";
        // In the address only the apostrophe becomes &#39;; the &amp; already in it is kept rather
        // than encoded a second time.
        QTest::newRow("audio, address with an apostrophe")
            << Action([](TesseraEditor &e) { e.InsertAudio("a'b.mp3?x=1&amp;y=2"); })
            << "<audio controls src='a&#39;b.mp3?x=1&amp;y=2' > Audio Element Unsupported. </audio>";
        // Audio, image and video with an empty address produce no fragment, so nothing reaches the
        // sink.
        QTest::newRow("audio, no address") << Action([](TesseraEditor &e) { e.InsertAudio(""); }) << "";

        QTest::newRow("rule solid")
            << Action([](TesseraEditor &e) { e.InsertHorizontalRule(TesseraEditor::HorizontalRuleStyles::Solid); })
            << "<hr class='__se__solid'>";
        QTest::newRow("rule dotted")
            << Action([](TesseraEditor &e) { e.InsertHorizontalRule(TesseraEditor::HorizontalRuleStyles::Dotted); })
            << "<hr class='__se__dotted'>";
        QTest::newRow("rule dashed")
            << Action([](TesseraEditor &e) { e.InsertHorizontalRule(TesseraEditor::HorizontalRuleStyles::Dashed); })
            << "<hr class='__se__dashed'>";
        // Seven is outside the three named styles and falls back to the solid class.
        QTest::newRow("rule outside the styles")
            << Action([](TesseraEditor &e) {
                   e.InsertHorizontalRule(static_cast<TesseraEditor::HorizontalRuleStyles>(7));
               })
            << "<hr class='__se__solid'>";

        // Width and height appear only when positive, in the order width, height, alt. So 10 and 0
        // give only width='10', and -1 and -5 give neither; the double space after img is part of
        // the expected output.
        QTest::newRow("image, address only")
            << Action([](TesseraEditor &e) { e.InsertImage("a.png", "", 0, 0); }) << "<img  src='a.png' ></img>";
        QTest::newRow("image, width only")
            << Action([](TesseraEditor &e) { e.InsertImage("a.png", "", 10, 0); })
            << "<img  src='a.png' width='10' ></img>";
        // Numbers are written out in full in decimal, so 1234567 appears unchanged.
        QTest::newRow("image, all")
            << Action([](TesseraEditor &e) { e.InsertImage("a.png", "A cat", 1234567, 20); })
            << "<img  src='a.png' width='1234567' height='20' alt='A cat' ></img>";
        // Quotes, ampersands and angle brackets cannot end the attribute.
        QTest::newRow("image, alt with markup characters")
            << Action([](TesseraEditor &e) { e.InsertImage("x.png", "Bob's \"best\" <b>&amp;", -1, -5); })
            << "<img  src='x.png' alt='Bob&#39;s &quot;best&quot; &lt;b&gt;&amp;amp;' ></img>";
        // Only the apostrophe of an address is encoded; its entities stay.
        QTest::newRow("image, odd address")
            << Action([](TesseraEditor &e) { e.InsertImage("p.png?a=1&amp;b='2' onerror='x", "", 0, 0); })
            << "<img  src='p.png?a=1&amp;b=&#39;2&#39; onerror=&#39;x' ></img>";
        // Without an address no image is inserted, even when alt text and sizes are given.
        QTest::newRow("image, no address")
            << Action([](TesseraEditor &e) { e.InsertImage("", "alt", 10, 10); }) << "";

        // target='_blank' appears only for a new window, and rel only when it is non-empty. The
        // link text is inserted as markup, as the <b> in the rel row shows, while the rel value is
        // encoded.
        QTest::newRow("link") << Action([](TesseraEditor &e) { e.InsertLink("https://a.b/", "A", false, ""); })
                              << "<a href='https://a.b/'>A</a>";
        QTest::newRow("link, new window")
            << Action([](TesseraEditor &e) { e.InsertLink("https://a.b/", "A", true, ""); })
            << "<a href='https://a.b/' target='_blank'>A</a>";
        QTest::newRow("link, rel")
            << Action([](TesseraEditor &e) { e.InsertLink("u", "<b>bold</b> text", false, "no'follow \"x\""); })
            << "<a href='u' rel='no&#39;follow &quot;x&quot;'><b>bold</b> text</a>";
        QTest::newRow("link, new window and rel")
            << Action([](TesseraEditor &e) { e.InsertLink("u", "t", true, "noopener"); })
            << "<a href='u' target='_blank' rel='noopener'>t</a>";
        QTest::newRow("link, address with an apostrophe")
            << Action([](TesseraEditor &e) { e.InsertLink("https://x/?q=it's&amp;r=1", "t", false, ""); })
            << "<a href='https://x/?q=it&#39;s&amp;r=1'>t</a>";
        // Unlike the media builders, an empty address still yields a link with href=''.
        QTest::newRow("link, empty address") << Action([](TesseraEditor &e) { e.InsertLink("", "t", false, ""); })
                                             << "<a href=''>t</a>";

        // A header row uses th cells, one per column, and rows counts only tbody rows. So 2 by 2
        // with a header gives one header row and two body rows.
        QTest::newRow("table 1x1")
            << Action([](TesseraEditor &e) { e.InsertTable(1, 1, false); })
            << "<table>  <tbody>    <tr>" + cell("td") + "    </tr>  </tbody></table>";
        QTest::newRow("table 2x2 with header")
            << Action([](TesseraEditor &e) { e.InsertTable(2, 2, true); })
            << "<table>  <thead>    <tr>" + cell("th") + cell("th") + "    </tr>  </thead>  <tbody>    <tr>"
                   + cell("td") + cell("td") + "    </tr>    <tr>" + cell("td") + cell("td")
                   + "    </tr>  </tbody></table>";
        // Zero body rows still write an empty tbody after the header.
        QTest::newRow("table, header only")
            << Action([](TesseraEditor &e) { e.InsertTable(0, 3, true); })
            << "<table>  <thead>    <tr>" + cell("th") + cell("th") + cell("th")
                   + "    </tr>  </thead>  <tbody>  </tbody></table>";
        // Negative counts give no rows and no cells, only the empty table skeleton.
        QTest::newRow("table, negative counts")
            << Action([](TesseraEditor &e) { e.InsertTable(-2, -1, false); }) << "<table>  <tbody>  </tbody></table>";

        QTest::newRow("video file") << Action([](TesseraEditor &e) { e.InsertVideo("movie.mp4"); })
                                    << "<video controls><source src='movie.mp4'>Video Element Unsupported.</video>";
        QTest::newRow("video file with an apostrophe")
            << Action([](TesseraEditor &e) { e.InsertVideo("it's.mp4"); })
            << "<video controls><source src='it&#39;s.mp4'>Video Element Unsupported.</video>";
        QTest::newRow("video, no address") << Action([](TesseraEditor &e) { e.InsertVideo(""); }) << "";
    }
    // Entries must match too, so a builder sends its one queued insertion and nothing besides it.
    void builders()
    {
        QFETCH(Action, build);
        QFETCH(QString, fragment);
        build(*mEditor);
        QCOMPARE(mSink->Scripts(Road::Queued),
                 fragment.isEmpty() ? QStringList() : QStringList{insertScript(fragment)});
        QCOMPARE(mSink->Entries.size(), fragment.isEmpty() ? 0 : 1);
    }

    void videoAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("fragment");
        // The identifier is the value after v= in the query.
        QTest::newRow("watch") << "https://www.youtube.com/watch?v=dQw4w9WgXcQ" << youTube("dQw4w9WgXcQ");
        QTest::newRow("watch with a start time")
            << "https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=30s" << youTube("dQw4w9WgXcQ");
        // A # also ends the identifier: "abc#t=1" gives "abc".
        QTest::newRow("watch with a fragment") << "https://youtube.com/watch?v=abc#t=1" << youTube("abc");
        // v= is found anywhere in the query, not only as its first parameter.
        QTest::newRow("watch, identifier not first")
            << "https://www.youtube.com/watch?feature=share&v=abc" << youTube("abc");
        // Both the service name and the V= marker are matched without regard to case.
        QTest::newRow("marker in capitals") << "https://www.YOUTUBE.com/watch?V=abc" << youTube("abc");
        QTest::newRow("embed") << "https://www.youtube.com/embed/abc" << youTube("abc");
        // After /embed/ the identifier ends at the ?.
        QTest::newRow("embed with parameters") << "https://www.youtube.com/embed/abc?start=5" << youTube("abc");
        QTest::newRow("short share") << "https://youtu.be/abc" << youTube("abc");
        QTest::newRow("short share with time") << "https://youtu.be/abc?t=42" << youTube("abc");
        // A trailing slash is not part of the identifier.
        QTest::newRow("short share, trailing slash") << "https://youtu.be/abc/" << youTube("abc");
        // The address names youtu before vimeo, and the earlier name decides the service.
        QTest::newRow("both services: the first wins")
            << "https://youtu.be/abc?from=vimeo" << youTube("abc");
        // An apostrophe in the identifier is encoded as &#39; in the frame address.
        QTest::newRow("apostrophe in the identifier") << "https://youtu.be/a'b" << youTube("a&#39;b");
        QTest::newRow("vimeo") << "https://vimeo.com/76979871" << vimeo("76979871");
        // The Vimeo id is the last path piece, here after channels/staff/, with the trailing slash
        // dropped.
        QTest::newRow("vimeo, trailing slash") << "https://vimeo.com/channels/staff/76979871/"
                                               << vimeo("76979871");
        QTest::newRow("vimeo with a query") << "https://vimeo.com/76979871?share=copy#t=3" << vimeo("76979871");
        // Without a scheme the service's name begins the address: a file.
        QTest::newRow("youtu at the start")
            << "youtu.be/abc" << "<video controls><source src='youtu.be/abc'>Video Element Unsupported.</video>";
        QTest::newRow("vimeo at the start")
            << "vimeo.com/1" << "<video controls><source src='vimeo.com/1'>Video Element Unsupported.</video>";
    }
    void videoAddresses()
    {
        QFETCH(QString, url);
        QFETCH(QString, fragment);
        mEditor->InsertVideo(url);
        QCOMPARE(mSink->Scripts(Road::Queued), QStringList{insertScript(fragment)});
    }

    void pictureFiles()
    {
        // The picture's file name holds an apostrophe and angle brackets, so the alt text shows
        // how a file name is encoded.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString picturePath = folder.filePath(QStringLiteral("Bob's <1>.bmp"));
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(picturePath, "BMP"));
        // A text file with a .png name checks that the extension alone does not make a picture.
        const QString textPath = folder.filePath(QStringLiteral("notes.png"));
        QFile text(textPath);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("no picture");
        text.close();

        FragmentEditor editor;
        const QFileInfo missing(folder.filePath(QStringLiteral("missing.png")));
        const QFileInfo notAPicture(textPath);
        // A null pointer, a missing file and a file that cannot be read as an image all produce no
        // fragment.
        editor.InsertImage(nullptr);
        editor.InsertImage(&missing);
        editor.InsertImage(&notAPicture);
        QVERIFY(editor.Fragments.isEmpty());

        // Any picture goes in as PNG data, named by its file and sized.
        const QFileInfo file(picturePath);
        // A BMP of 3 by 2 pixels becomes a PNG data address, with width='3' and height='2' taken
        // from its pixels and alt taken from its file name.
        editor.InsertImage(&file);
        QCOMPARE(editor.Fragments.size(), 1);
        const QString fragment = editor.Fragments.first();
        const QString head = QStringLiteral("<img  src='data:image/png;base64,");
        const QString tail = QStringLiteral("' width='3' height='2' alt='Bob&#39;s &lt;1&gt;.bmp' ></img>");
        QVERIFY2(fragment.startsWith(head) && fragment.endsWith(tail), qPrintable(fragment));
        // The Base64 text lies between head and tail; here it is cut out and decoded.
        const QByteArray png = QByteArray::fromBase64(fragment.mid(head.size(), fragment.size() - head.size() - tail.size()).toLatin1());
        // The standard PNG signature shows the data was re-encoded as PNG, not copied from the
        // BMP.
        QVERIFY(png.startsWith("\x89PNG"));
        QImage decoded;
        QVERIFY(decoded.loadFromData(png, "PNG"));
        QCOMPARE(decoded.size(), QSize(3, 2));
        // PNG is lossless, so a pixel of the blue fill comes back as exactly the same colour.
        QCOMPARE(decoded.pixelColor(1, 1), QColor(Qt::blue));
    }

    // A subclass that takes over Insert receives every fragment.
    void buildersGoThroughInsert()
    {
        // One call to each of the six builders, each of which must reach the overridden Insert.
        FragmentEditor editor;
        editor.InsertAudio(QStringLiteral("a.mp3"));
        editor.InsertHorizontalRule(TesseraEditor::HorizontalRuleStyles::Solid);
        editor.InsertImage(QStringLiteral("a.png"), QString(), 0, 0);
        editor.InsertLink(QStringLiteral("u"), QStringLiteral("t"), false, QString());
        editor.InsertTable(1, 1, false);
        editor.InsertVideo(QStringLiteral("m.mp4"));
        QCOMPARE(editor.Fragments.size(), 6);
        // Last() is read after FragmentEditor is made, so this checks that editor's own sink
        // rather than mSink.
        QVERIFY(RecordingScriptSink::Last()->Scripts(Road::Queued).isEmpty());
    }

    // ---- Zoom

    void zoom_data()
    {
        QTest::addColumn<Action>("zoom");
        // An empty answer marks the ZoomText rows, which ask the page nothing.
        QTest::addColumn<QString>("answer"); // "none": the page gives no answer
        QTest::addColumn<QString>("factor");
        // ZoomText sets the factor to percent / 100, never below 0.1: 333 gives 3.33, while 9, 0
        // and -50 all give 0.1.
        const auto text = [](qint64 percent) { return Action([percent](TesseraEditor &e) { e.ZoomText(percent); }); };
        const Action in = [](TesseraEditor &e) { e.ZoomTextIn(); };
        const Action out = [](TesseraEditor &e) { e.ZoomTextOut(); };
        QTest::newRow("150 %") << text(150) << "" << "1.5";
        QTest::newRow("100 %") << text(100) << "" << "1.0";
        QTest::newRow("125 %") << text(125) << "" << "1.25";
        QTest::newRow("1000 %") << text(1000) << "" << "10.0";
        QTest::newRow("333 %") << text(333) << "" << "3.33";
        QTest::newRow("10 %") << text(10) << "" << "0.1";
        QTest::newRow("9 %") << text(9) << "" << "0.1";
        QTest::newRow("0 %") << text(0) << "" << "0.1";
        QTest::newRow("-50 %") << text(-50) << "" << "0.1";
        // Zooming in or out first reads the current zoom from the page, then steps it by 0.1.
        QTest::newRow("in from 1") << in << "1" << "1.1";
        QTest::newRow("in from 1.1") << in << "1.1" << "1.2";
        // The engine's float 1.2000000476837158 plus 0.1 is written as 1.3, so rounding noise
        // never reaches the script.
        QTest::newRow("in from an engine float") << in << "1.2000000476837158" << "1.3";
        // With no answer or a non-number, the current zoom is taken as 1, so in gives 1.1 and out
        // gives 0.9.
        QTest::newRow("in, no answer") << in << "none" << "1.1";
        QTest::newRow("in, no number") << in << "normal" << "1.1";
        QTest::newRow("out from 1") << out << "1" << "0.9";
        // From 0.2 a step out gives 0.1, and from 0.1 or 0.05 the result stays clamped at 0.1.
        QTest::newRow("out from 0.2") << out << "0.2" << "0.1";
        // Never 0 or below: the engine would read that as normal size.
        QTest::newRow("out from 0.1") << out << "0.1" << "0.1";
        QTest::newRow("out from 0.05") << out << "0.05" << "0.1";
        QTest::newRow("out, no answer") << out << "none" << "0.9";
    }
    void zoom()
    {
        QFETCH(Action, zoom);
        QFETCH(QString, answer);
        QFETCH(QString, factor);
        // The answer function gives every synchronous script the row's answer, or nullopt for
        // "none".
        mSink->Answer = [answer](const QString &) -> std::optional<QString> {
            return answer == QLatin1String("none") ? std::nullopt : std::optional<QString>(answer);
        };
        zoom(*mEditor);
        QStringList expected;
        if (!answer.isEmpty()) {
            // The zoom read is expected exactly when the row has an answer, "none" included,
            // because the editor still asks even when the page stays silent.
            expected << QStringLiteral("sync: $('.se-wrapper').css('zoom') || '1';");
        }
        // The page was never made ready, yet the zoom is set at once rather than queued.
        expected << QStringLiteral("at once: $('.se-wrapper').css('zoom', ") + factor + QStringLiteral(");");
        QCOMPARE(mSink->Describe(), expected);
    }

    void zoomReset()
    {
        // A reset sets the factor to 1 directly, without reading the current zoom first.
        mEditor->ZoomReset();
        QCOMPARE(mSink->Describe(), QStringList{"at once: $('.se-wrapper').css('zoom', 1);"});
    }

    // ---- Export

    void stylesheetIsTheLibrarys()
    {
        // The fixed first and eighth lines, no CR, no final line feed and an identical second call
        // together pin the sheet to one stored text.
        const QString sheet = mEditor->Stylesheet();
        const QStringList lines = sheet.split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), QStringLiteral("/* All classes used must begin with \"__se__\". */"));
        QCOMPARE(lines.value(7), QStringLiteral("/* suneditor contents */"));
        QVERIFY(!sheet.contains(QLatin1Char('\r')));
        QVERIFY(!sheet.endsWith(QLatin1Char('\n')));
        QVERIFY(sheet.contains(QStringLiteral(".sun-editor-editable hr.__se__dotted")));
        // Not the editor page's own variant of it.
        QVERIFY(!sheet.contains(QStringLiteral("sun-editor-inline")));
        QCOMPARE(mEditor->Stylesheet(), sheet);
    }

    // Each row's expected page is built from fixed skeleton text, so the space runs in head,
    // styles and content are part of the check.
    void toPage_data()
    {
        QTest::addColumn<Action>("configure");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("includeStylesheet");
        QTest::addColumn<QString>("extraCSS");
        QTest::addColumn<QString>("head");    // after "<head>    <title> "
        QTest::addColumn<QString>("styles");  // inside the style element, after the sheet
        QTest::addColumn<QString>("content"); // inside the division

        // Removing the fonts leaves no font link tags to appear in the head.
        const Action nothing = [](TesseraEditor &e) {
            e.SetHTML(QStringLiteral("<p>x</p>"));
            e.Fonts()->RemoveAll();
        };
        // With an empty title, the head is just the closing tag after "<title> ".
        QTest::newRow("bare") << nothing << "" << false << "" << "</title>" << "" << "<p>x</p>";
        // é becomes &eacute;, the second of two spaces becomes &nbsp;, and < and > become
        // entities. The &amp; already in the title is kept as it is.
        QTest::newRow("title encoded")
            << nothing << "Caf\u00e9  <&amp;>" << false << ""
            << "Caf&eacute; &nbsp;&lt;&amp;&gt;</title>" << "" << "<p>x</p>";
        // In content, tags and attribute quotes stay as written; only characters outside ASCII
        // become named entities, and existing entities are kept.
        QTest::newRow("content text encoded, tags and entities kept")
            << Action([](TesseraEditor &e) {
                   e.SetHTML(QStringLiteral("<p class=\"a\">Caf\u00e9 &amp; &nbsp;\u201cq\u201d</p>"));
               })
            << "T" << false << "" << "T</title>" << ""
            << "<p class=\"a\">Caf&eacute; &amp; &nbsp;&ldquo;q&rdquo;</p>";
        // A font's link text goes into the head after the title. The style element then holds the
        // custom CSS, then the extra CSS, then each style as .__se__ plus its name, with its CSS
        // in braces.
        QTest::newRow("font tags, custom, extra and styles' CSS in order")
            << Action([](TesseraEditor &e) {
                   e.SetHTML(QStringLiteral("<p>x</p>"));
                   e.Fonts()->Add(QStringLiteral("Zeta"), QStringLiteral("<link href='z.css'>"));
                   e.SetCustomCSS(QStringLiteral("p{color:red}"));
                   e.Styles()->Add(std::make_shared<TesseraEditorStyle>(
                       TesseraEditorStyle::Types::Paragraph, QStringLiteral("box"), QStringLiteral("Box"),
                       QStringLiteral("border:1px solid")));
               })
            << "T" << false << "h1{margin:0}" << "T</title><link href='z.css'>"
            << "p{color:red}h1{margin:0}.__se__box{border:1px solid}" << "<p>x</p>";
        // Style text cannot end the style element and start markup of its own.
        QTest::newRow("style text holding a closing tag")
            << Action([](TesseraEditor &e) {
                   e.SetHTML(QStringLiteral("<p>x</p>"));
                   e.SetCustomCSS(QStringLiteral("a{}</style><script>bad()</script>"));
               })
            << "T" << false << "b{}</STYLE>" << "T</title>"
            << "a{}<\\/style><script>bad()</script>b{}<\\/style>" << "<p>x</p>";
    }
    void toPage()
    {
        QFETCH(Action, configure);
        QFETCH(QString, title);
        QFETCH(bool, includeStylesheet);
        QFETCH(QString, extraCSS);
        QFETCH(QString, head);
        QFETCH(QString, styles);
        QFETCH(QString, content);
        // Fonts are cleared before configure, so no font added by construction puts link tags into
        // the expected head.
        mEditor->Fonts()->RemoveAll();
        configure(*mEditor);
        // This call leaves the stylesheet out when the row's includeStylesheet is false; every row
        // here is false.
        const QString page = mEditor->ToPage(title, includeStylesheet, extraCSS);
        const QString start = QStringLiteral("<!DOCTYPE html><html>  <head>    <title> ") + head
                              + QStringLiteral("    <style>");
        QCOMPARE(page, start + styles
                           + QStringLiteral("    </style>  </head>  <body>    <div class='sun-editor-editable'>")
                           + content + QStringLiteral("    </div>  </body></html>"));
        // Including the stylesheet must only put Stylesheet() at the start of the style element
        // and leave the rest of the page unchanged.
        QCOMPARE(mEditor->ToPage(title, true, extraCSS),
                 start + mEditor->Stylesheet() + page.mid(start.size()));
    }

    void toPageReadsTheLivePage()
    {
        mEditor->SetHTML(QStringLiteral("<p>stored</p>"));
        makeReady();
        // The exported page carries the editor's style sheet: it takes the
        // content with the editor's frames and classes, which saving leaves out.
        mSink->Answer = [](const QString &script) -> std::optional<QString> {
            // Once the page is ready, ToPage reads the content from the page with
            // getContents(true) and uses that answer rather than the stored body.
            if (script.endsWith(QLatin1String("editor.core.getContents(true);"))) {
                return QStringLiteral("<p>live</p>");
            }
            return std::nullopt;
        };
        QVERIFY(mEditor->ToPage(QString(), false, QString()).contains(QStringLiteral("'><p>live</p>    </div>")));
        // A large page has as long to answer as saving gives it.
        QCOMPARE(mSink->LastTimeoutMs, TesseraEditor::kContentReadMs);
        // No answer: no document, rather than one with an empty body.
        mSink->Answer = nullptr;
        // With no answer, the result is an empty string even though a title and stylesheet were
        // asked for.
        QCOMPARE(mEditor->ToPage(QStringLiteral("T"), true, QString()), QString());
    }

    void htmlInline()
    {
        QString asked;
        // The answer function records the script sent, so its text can be inspected below.
        mSink->Answer = [&asked](const QString &script) -> std::optional<QString> {
            asked = script;
            return QStringLiteral("<p style=\"color: red;\">x</p>");
        };
        // The page's answer is returned without change.
        QCOMPARE(mEditor->HTMLInline(), QStringLiteral("<p style=\"color: red;\">x</p>"));
        // One synchronous script does all the work; it was never queued, although the page was not
        // made ready.
        QCOMPARE(mSink->Entries.size(), 1);
        QCOMPARE(mSink->Entries.first().Way, Road::Sync);
        QCOMPARE(mSink->LastTimeoutMs, TesseraEditor::kContentReadMs);
        // Pieces of the helper functions the script defines, and of the class swap it makes on a
        // detached copy.
        for (const char *piece : {"function css(", "function css2json(", "function transferAll(",
                                  ".removeClass('sun-editor-editable').addClass('sun-editor-inline')",
                                  "$element.detach();"}) {
            QVERIFY2(asked.contains(QLatin1String(piece)), piece);
        }
        // The whole script is a single line that ends by evaluating result, so its value is what
        // the page answers.
        QVERIFY(!asked.contains(QLatin1Char('\n')));
        QVERIFY(asked.endsWith(QStringLiteral("result;")));
        mSink->Answer = nullptr;
        // With no answer from the page, HTMLInline returns an empty string.
        QCOMPARE(mEditor->HTMLInline(), QString());
    }

    // ---- Option updates

    void optionUpdates_data()
    {
        // Each change sends setOptions with the whole current list for that option, never just the
        // changed item.
        QTest::addColumn<Action>("change");
        QTest::addColumn<QStringList>("scripts");
        QTest::newRow("fonts") << Action([](TesseraEditor &e) {
            e.Fonts()->RemoveAll();
            e.Fonts()->Add(QStringLiteral("B \"Sans\""));
            e.Fonts()->Add(QStringLiteral("A's\\\nserif"));
        }) << QStringList{"editor.setOptions({font: []});", "editor.setOptions({font: [\"B \\\"Sans\\\"\"]});",
                          "editor.setOptions({font: [\"A's\\\\\\nserif\",\"B \\\"Sans\\\"\"]});"};
        // Adding a name already listed, or an empty name, sends nothing, even when link text comes
        // with it.
        QTest::newRow("font already listed") << Action([](TesseraEditor &e) {
            e.Fonts()->RemoveAll();
            e.Fonts()->Add(QStringLiteral("Zeta"));
            e.Fonts()->Add(QStringLiteral("Zeta"), QStringLiteral("<link>"));
            e.Fonts()->Add(QString(), QStringLiteral("<link>"));
        }) << QStringList{"editor.setOptions({font: []});", "editor.setOptions({font: [\"Zeta\"]});"};
        // Setting the default face and the default size each send the font list again, which makes
        // four scripts in all.
        QTest::newRow("default face and size") << Action([](TesseraEditor &e) {
            e.Fonts()->RemoveAll();
            e.Fonts()->Add(QStringLiteral("Zeta"));
            e.Fonts()->SetDefaultFace(QStringLiteral("Zeta"));
            e.Fonts()->SetDefaultSize(20);
        }) << QStringList{"editor.setOptions({font: []});", "editor.setOptions({font: [\"Zeta\"]});",
                          "editor.setOptions({font: [\"Zeta\"]});", "editor.setOptions({font: [\"Zeta\"]});"};
        QTest::newRow("sizes only on request") << Action([](TesseraEditor &e) {
            // Assigning Sizes sends nothing; only updateFontSizes sends the fontSize list, as a
            // JSON array.
            e.Fonts()->Sizes = {8, 30};
            e.updateFontSizes();
        }) << QStringList{"editor.setOptions({fontSize: [8,30]});"};
        // Each line height is sent as a JSON object with its text and its numeric value.
        QTest::newRow("line heights") << Action([](TesseraEditor &e) {
            e.Fonts()->LineHeights()->RemoveAll();
            e.Fonts()->LineHeights()->Add(std::make_shared<TesseraEditorLineHeight>(QStringLiteral("Wide \"x\""), 2.5));
        }) << QStringList{"editor.setOptions({lineHeights: []});",
                          "editor.setOptions({lineHeights: [{\"text\":\"Wide \\\"x\\\"\",\"value\":2.5}]});"};
        // Each add sends the list for its own type only. Remove(0) sends the paragraph list, and
        // RemoveAll sends both types, paragraph first. Class names gain the __se__ prefix.
        QTest::newRow("styles by type") << Action([](TesseraEditor &e) {
            e.Styles()->Add(std::make_shared<TesseraEditorStyle>(TesseraEditorStyle::Types::Paragraph,
                                                                 QStringLiteral("box"), QStringLiteral("Box"),
                                                                 QStringLiteral("border:1px solid")));
            e.Styles()->Add(std::make_shared<TesseraEditorStyle>(TesseraEditorStyle::Types::Text,
                                                                 QStringLiteral("red"), QStringLiteral("Red"),
                                                                 QStringLiteral("color:red")));
            e.Styles()->Remove(0);
            e.Styles()->RemoveAll();
        }) << QStringList{"editor.setOptions({paragraphStyles: [{\"name\":\"Box\",\"class\":\"__se__box\"}]});",
                          "editor.setOptions({textStyles: [{\"name\":\"Red\",\"class\":\"__se__red\"}]});",
                          "editor.setOptions({paragraphStyles: []});",
                          "editor.setOptions({paragraphStyles: []});", "editor.setOptions({textStyles: []});"};
        // The template's HTML is sent as a JSON string: CR LF becomes \r\n, and the apostrophe
        // stays as it is.
        QTest::newRow("templates") << Action([](TesseraEditor &e) {
            e.Templates()->Add(std::make_shared<TesseraEditorTemplate>(QStringLiteral("Note"),
                                                                       QStringLiteral("<p class='n'>it's\r\n</p>")));
        }) << QStringList{"editor.setOptions({templates: [{\"name\":\"Note\",\"html\":\"<p class='n'>it's\\r\\n</p>\"}]});"};
    }
    void optionUpdates()
    {
        QFETCH(Action, change);
        QFETCH(QStringList, scripts);
        // Before the page is ready each list waits in the queue, whole.
        change(*mEditor);
        // The whole expected list must be queued, in order.
        QCOMPARE(mSink->Scripts(Road::Queued), scripts);
        // No setOptions may run at once before the page is ready.
        for (const QString &script : mSink->Scripts(Road::AtOnce)) {
            QVERIFY2(!script.contains(QLatin1String("setOptions")), qPrintable(script));
        }
    }

    // Once ready, an update runs at once inside the error catcher; what the
    // rebuild drops goes on again after it.
    void optionUpdateOnceReady()
    {
        makeReady();
        // Even an empty template list is sent in full once the page is ready.
        mEditor->updateTemplates();
        const QStringList sent = mSink->Scripts(Road::AtOnce);
        QVERIFY(sent.size() > 1);
        // The update is wrapped by WrapScript, and at least one further script follows it at once.
        QCOMPARE(sent.first(), TesseraDesktopControl::WrapScript("editor.setOptions({templates: []});"));
        QVERIFY(sent.at(1).startsWith(QStringLiteral("var padding = '16px';")));
    }
};

// Supplies main for the test object, using the application test setup from support/AppTestMain.h.
PAGELOOM_APP_TEST_MAIN(TestTesseraEditorContent)
#include "tst_TesseraEditorContent.moc"
