// The code editor's gutter, folds and file drop zone on one real page.
#include "support/AppTestMain.h"
#include "support/SyntaxEditorPageFixture.h"
#include "support/TestDialogs.h"

#include <QCursor>
#include <QMimeData>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <memory>

namespace {
// Two CSS rules over seven rows: rows 0 to 3 hold rule a, rows 4 to 6 rule b, and the text ends in
// a newline. Tests compare Text() with this string to show that a drop or a click left the content
// alone.
const QString kRules = QStringLiteral("a {\n  color: red;\n  margin: 0;\n}\nb {\n  x: y;\n}\n");
} // namespace

// All test functions share one page, created once in initTestCase, so they run in order on the
// same editor; breakpoints, folds and the zone's state carry from one test to the next, and init
// resets only the recorded Events.
class TestSyntaxEditorMarksEngine : public QObject
{
    Q_OBJECT

    std::unique_ptr<SyntaxEditorPageFixture> mPage;

    // Valid only between initTestCase and cleanupTestCase, since mPage is null outside them.
    SyntaxEditorProbe &editor() { return mPage->Editor; }
    // Results come back as strings, so tests compare with "true", "block" or "1" and not with
    // typed values.
    QString eval(const QString &script) { return mPage->Eval(script); }

    // Keyboard focus needs three layers: the top-level window, the view widget, and the editor
    // inside the page. These steps land asynchronously, so the method waits until the page itself
    // reports focus.
    void focusEditor()
    {
        editor().activateWindow();
        editor().WebView()->setFocus();
        editor().ExecuteJavaScript(QStringLiteral("window.editor.focus();"));
        QTRY_COMPARE(eval(QStringLiteral("window.editor.isFocused()")), QStringLiteral("true"));
    }

    QPoint middle()
    {
        // In the view's local coordinates; the drag events use it directly, and the cancelled-drag
        // test maps it to global coordinates for the real cursor.
        return QPoint(editor().WebView()->width() / 2, editor().WebView()->height() / 2);
    }

    // Drags mime over the editor's middle until the zone shows, then on
    // over the zone until the view takes the drag there: a dragging pointer
    // sends one move after another, and the view answers each with what the
    // page last told it.
    void dragOver(QMimeData *mime)
    {
        QWebEngineView *view = editor().WebView();
        // An enter alone does not show the zone here; the move after it passes the pointer
        // position to the page.
        QDragEnterEvent enter(middle(), Qt::CopyAction, mime, Qt::LeftButton, {});
        QApplication::sendEvent(view, &enter);
        QDragMoveEvent move(middle(), Qt::CopyAction, mime, Qt::LeftButton, {});
        QApplication::sendEvent(view, &move);
        // The page shows the zone with display block; hidden, the zone reads as none.
        QTRY_COMPARE(eval(QStringLiteral("$('#dropzone').css('display')")), QStringLiteral("block"));
        // QTRY_VERIFY runs the lambda again on each retry, so every try sends a fresh move and
        // reads that move's acceptance. One move sent once would keep the view's answer from
        // before the page showed the zone.
        QTRY_VERIFY([&] {
            QDragMoveEvent over(middle(), Qt::CopyAction, mime, Qt::LeftButton, {});
            QApplication::sendEvent(view, &over);
            return over.isAccepted() && over.dropAction() == Qt::CopyAction;
        }());
    }

    // Drags mime over the editor's middle and drops it there.
    void dragAndDrop(QMimeData *mime)
    {
        dragOver(mime);
        // The drop is sent only after a move was accepted as CopyAction, so it reaches a view that
        // already takes the drag.
        QDropEvent drop(middle(), Qt::CopyAction, mime, Qt::LeftButton, {});
        QApplication::sendEvent(editor().WebView(), &drop);
    }

    // The filter matches a substring, so both BreakpointAdded and BreakpointRemoved entries are
    // kept, in the order they arrived.
    QStringList breakpointEvents() { return editor().Events.filter(QStringLiteral("Breakpoint")); }

private slots:
    // Every property is set before Show, so the page's first load applies them. The dialogs are
    // installed first so that any message box during loading is recorded and does not block.
    void initTestCase()
    {
        TestDialogs::Install();
        mPage = std::make_unique<SyntaxEditorPageFixture>();
        editor().SetText(kRules);
        editor().SetMode(TesseraSyntaxEditor::Modes::Css);
        editor().SetFileDropAllowed(true);
        editor().SetFileDropCaption(QStringLiteral("Drop file to load"));
        editor().SetFileDropCaptionWorking(QStringLiteral("Loading file..."));
        // If the page fails to load, the failure here stops the whole class, since every later
        // test depends on this page.
        QVERIFY(mPage->Show(QSize(500, 300)));
    }
    void cleanupTestCase() { mPage.reset(); }
    // Only the event log is cleared; page state such as open folds or breakpoints is not reset
    // between tests.
    void init() { editor().Events.clear(); }

    // A file with the given bytes in its own folder.
    static QString writeFile(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
    {
        // Returns an empty string if the file cannot be opened or if fewer bytes are written than
        // given.
        const QString path = folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            return {};
        }
        return path;
    }

    // Each row gives a file's bytes and the text the owner should receive; a null text means the
    // drop must be refused with a message.
    void dropFileArrivesAsOpenReadsIt_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text"); // null: refused
        // Plain UTF-8 arrives unchanged.
        QTest::newRow("UTF-8") << QByteArray("p { color: blue; }\n") << "p { color: blue; }\n";
        // These bytes are not valid UTF-8. The expected text keeps the CR LF, so the dropped text
        // reaches the owner as decoded, not with line ends normalised the way text set into the
        // editor is.
        QTest::newRow("Latin-1") << QByteArray("p::after { content: \"caf\xE9 \xA9\"; }\r\n")
                                 << "p::after { content: \"caf\u00e9 \u00a9\"; }\r\n";
        // The decoder must read the encoding named by the file's own @charset rule; the rule
        // itself stays in the text.
        QTest::newRow("Cyrillic by its own @charset")
            << QByteArray("@charset \"windows-1251\";\np::after { content: \"\xCF\xF0\xE8\xE2\xE5\xF2\"; }\n")
            << "@charset \"windows-1251\";\np::after { content: "
               "\"\u041F\u0440\u0438\u0432\u0435\u0442\"; }\n";
        // The explicit length 14 keeps the embedded zero bytes, which would otherwise end the
        // literal. The byte-order mark is dropped from the expected text.
        QTest::newRow("UTF-16 with its mark")
            << QByteArray("\xFF\xFEp\0 \0{\0 \0}\0\n\0", 14) << "p { }\n";
        // 4096 bytes from a multiply-and-wrap loop, which spreads values across the byte range;
        // the first is zero (i = 0).
        QByteArray binary;
        for (int i = 0; i < 4096; ++i) {
            binary += char((i * 7919) % 256);
        }
        QTest::newRow("no text") << binary << QString();
    }
    void dropFileArrivesAsOpenReadsIt()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // The returned recorder is the one whose Messages this test reads.
        TestDialogs *dialogs = TestDialogs::Install();
        QTemporaryDir folder;
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(writeFile(folder, QStringLiteral("drop.css"), bytes))});
        dragAndDrop(&mime);
        // The zone closes whether the file is accepted or refused.
        QTRY_COMPARE(eval(QStringLiteral("$('#dropzone').css('display')")), QStringLiteral("none"));
        if (text.isNull()) {
            QTRY_COMPARE(dialogs->Messages, QStringList{"The selected file is not a text file."});
            QVERIFY(editor().Events.filter(QStringLiteral("FileDropped")).isEmpty());
        } else {
            // The event carries the file name and the decoded text, joined by one space.
            QTRY_COMPARE(editor().Events.filter(QStringLiteral("FileDropped")),
                         QStringList{QStringLiteral("FileDropped drop.css ") + text});
            QCOMPARE(dialogs->Messages, QStringList());
        }
        // The zone's watch is done with this drag.
        QVERIFY(!editor().dragTimer->isActive());
        // Both outcomes must leave the loading flag cleared.
        QVERIFY(!editor().loadingFile);
        // The file goes to the owner, not into the editor.
        QCOMPARE(editor().Text(), kRules);
    }

    // A large file comes over in parts, so the window goes on taking its
    // events while it does; it arrives whole.
    void largeDropArrivesInParts()
    {
        // At least 20 MiB of rules, each with a two-byte UTF-8 character; any character broken at
        // a part boundary would make the final text differ from QString::fromUtf8(bytes).
        QByteArray bytes;
        for (int rule = 0; bytes.size() < 20 * 1024 * 1024; ++rule) {
            bytes += "p.rule-" + QByteArray::number(rule) + "::after { content: \"\xC3\xA9\"; }\n";
        }
        QTemporaryDir folder;
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(writeFile(folder, QStringLiteral("large.css"), bytes))});
        // Reset so that only this drop's largest report counts. Base64 turns every 3 bytes into 4
        // characters, so a part of kDropPartBytes encodes to about 4/3 of that. For example, a
        // 3000-byte part becomes 4000 characters, and the check further down would then allow
        // 5024, with the extra 1024 left for the name and the framing.
        editor().LargestReport = 0;
        dragAndDrop(&mime);
        // A 60 s limit for moving 20 MiB. The count must be exactly one: the parts make a single
        // event, not one event per part.
        QTRY_COMPARE_WITH_TIMEOUT(editor().Events.filter(QStringLiteral("FileDropped")).size(), 1,
                                  60000);
        QVERIFY(editor().Events.filter(QStringLiteral("FileDropped")).first()
                == QStringLiteral("FileDropped large.css ") + QString::fromUtf8(bytes));
        // A part in base64 and little else.
        QVERIFY2(editor().LargestReport <= TesseraSyntaxEditor::kDropPartBytes * 4 / 3 + 1024,
                 qPrintable(QString::number(editor().LargestReport)));
        QTRY_COMPARE(eval(QStringLiteral("$('#dropzone').css('display')")), QStringLiteral("none"));
    }

    void tooLargeDropRefusedUnread()
    {
        TestDialogs *dialogs = TestDialogs::Install();
        QTemporaryDir folder;
        // Sparse: no byte of it is written or read.
        const QString path = writeFile(folder, QStringLiteral("huge.css"), "p {}");
        QFile file(path);
        // Exactly one byte over the limit, so the refusal comes from the size alone, at the
        // boundary.
        QVERIFY(file.resize(TextFileDecoder::kLargestFile + 1));
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        dragAndDrop(&mime);
        QTRY_COMPARE(dialogs->Messages, QStringList{TextFileDecoder::TooLargeMessage()});
        QTRY_COMPARE(eval(QStringLiteral("$('#dropzone').css('display')")), QStringLiteral("none"));
        QVERIFY(editor().Events.filter(QStringLiteral("FileDropped")).isEmpty());
        // The refusal happens without a load ever starting, or with the load flag cleared again.
        QVERIFY(!editor().loadingFile);
    }

    void abortedDragEndsWatch()
    {
        QTemporaryDir folder;
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(writeFile(folder, QStringLiteral("drop.css"), "p {}"))});
        dragOver(&mime);
        // The watch timer runs while the dragged zone is open.
        QTRY_VERIFY(editor().dragTimer && editor().dragTimer->isActive());
        // The drag leaves the editor and ends elsewhere.
        const auto back = qScopeGuard([pointer = QCursor::pos()] { QCursor::setPos(pointer); });
        // Puts the pointer 40 px up and left of the editor's corner, so it is really outside when
        // the leave arrives; the guard moves it back when the test ends.
        QCursor::setPos(editor().mapToGlobal(QPoint(-40, -40)));
        QDragLeaveEvent leave;
        QApplication::sendEvent(editor().WebView(), &leave);
        QTRY_COMPARE(eval(QStringLiteral("$('#dropzone').css('display')")), QStringLiteral("none"));
        // Closed, the zone needs no watch until the next drag.
        QTRY_VERIFY(!editor().dragTimer->isActive());
        QVERIFY(editor().Events.filter(QStringLiteral("FileDropped")).isEmpty());
    }

    // Escape during a drag, the pointer still over the editor: the engine
    // hears the drag leave, the zone closes and the editor takes clicks.
    void cancelledDragOverEditorClosesZone()
    {
        QTemporaryDir folder;
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(writeFile(folder, QStringLiteral("drop.css"), "p {}"))});
        const auto back = qScopeGuard([pointer = QCursor::pos()] { QCursor::setPos(pointer); });
        // This time the real pointer stays over the editor's middle, so only the leave event can
        // close the zone.
        QCursor::setPos(editor().WebView()->mapToGlobal(middle()));
        dragOver(&mime);
        QTRY_VERIFY(editor().dragTimer && editor().dragTimer->isActive());
        QDragLeaveEvent leave;
        QApplication::sendEvent(editor().WebView(), &leave);
        QTRY_COMPARE(eval(QStringLiteral("$('#dropzone').css('display')")), QStringLiteral("none"));
        QTRY_VERIFY(!editor().dragTimer->isActive());
        // A click near the top of the text area; the editor getting focus shows the click reached
        // it and was not caught by the zone.
        QTest::mouseClick(mPage->Input(), Qt::LeftButton, {}, QPoint(200, 10));
        QTRY_COMPARE(eval(QStringLiteral("window.editor.isFocused()")), QStringLiteral("true"));
        QVERIFY(editor().Events.filter(QStringLiteral("FileDropped")).isEmpty());
    }

    void dropWithoutFileClosesZone()
    {
        QMimeData mime;
        // Text only, with no URL, yet dragOver still needs the view to accept a CopyAction move.
        mime.setText(QStringLiteral("dragged words"));
        dragAndDrop(&mime);
        QTRY_COMPARE(eval(QStringLiteral("$('#dropzone').css('display')")), QStringLiteral("none"));
        // Nothing of the drag is left to open the zone again.
        QTRY_VERIFY(!editor().dragTimer->isActive());
        // Read again after the timer stopped: nothing reopened the zone once the watch ended.
        QCOMPARE(eval(QStringLiteral("$('#dropzone').css('display')")), QStringLiteral("none"));
        QVERIFY(editor().Events.filter(QStringLiteral("FileDropped")).isEmpty());
        // The editor is usable again: a click reaches it.
        QTest::mouseClick(mPage->Input(), Qt::LeftButton, {}, QPoint(200, 10));
        QTRY_COMPARE(eval(QStringLiteral("window.editor.isFocused()")), QStringLiteral("true"));
        QCOMPARE(editor().Text(), kRules);
    }

    void unreadableDropClosesZone()
    {
        // A folder is dropped as a file that cannot be read.
        QTemporaryDir folder;
        QMimeData mime;
        // The folder's own path as a file URL; reading it as a file fails, and the zone must still
        // close.
        mime.setUrls({QUrl::fromLocalFile(folder.path())});
        dragAndDrop(&mime);
        QTRY_COMPARE(eval(QStringLiteral("$('#dropzone').css('display')")), QStringLiteral("none"));
        QVERIFY(editor().Events.filter(QStringLiteral("FileDropped")).isEmpty());
    }

    void editorMovesCloseZone()
    {
        // Three page-side events, each of which must hide an open zone.
        for (const QString &move :
             {QStringLiteral("window.editor._emit('mousemove', {});"),
              QStringLiteral("window.editor.container.dispatchEvent(new DragEvent('dragenter'));"),
              QStringLiteral("window.editor.container.dispatchEvent(new DragEvent('dragover'));")}) {
            // Reopened every round, so each event is checked on its own. Plain QCOMPARE works
            // because the page runs the host's scripts in turn.
            editor().ExecuteJavaScript(QStringLiteral("window.showDropZone();"));
            QCOMPARE(eval(QStringLiteral("$('#dropzone').css('display')")), QStringLiteral("block"));
            editor().ExecuteJavaScript(move);
            QCOMPARE(eval(QStringLiteral("$('#dropzone').css('display')")), QStringLiteral("none"));
        }
    }

    void gutterClickTogglesBreakpoint()
    {
        focusEditor();
        // The second gutter cell, row 1 here since the text fits without scrolling. The point is 5
        // px in from the cell's left edge and halfway down. The script returns "x,y", and a null
        // point means it failed.
        const QPoint cell = mPage->Point(QStringLiteral(
            "var r = $('.ace_gutter-cell')[1].getBoundingClientRect();"
            "Math.round(r.left + 5) + ',' + Math.round(r.top + r.height / 2);"));
        QVERIFY(!cell.isNull());
        QTest::mouseClick(mPage->Input(), Qt::LeftButton, {}, cell);
        // The event names the row clicked.
        QTRY_COMPARE(breakpointEvents(), QStringList{"BreakpointAdded 1"});
        QVERIFY(editor().IsBreakpoint(1));
        // The session's breakpoint map holds the CSS class per row.
        QCOMPARE(eval(QStringLiteral("window.editor.getSession().getBreakpoints()[1]")),
                 QStringLiteral("ace_breakpoint"));
        QTRY_COMPARE(eval(QStringLiteral("$('.ace_gutter-cell.ace_breakpoint').length")),
                     QStringLiteral("1"));
        // The right button sets nothing.
        QTest::mouseClick(mPage->Input(), Qt::RightButton, {}, cell);
        QVERIFY(mPage->HandedInput());
        QCOMPARE(breakpointEvents(), QStringList{"BreakpointAdded 1"});
        // The right click may leave a popup open; closing it and focusing again lets the next left
        // click reach the page.
        if (QWidget *menu = QApplication::activePopupWidget()) {
            menu->close();
        }
        focusEditor();
        QTest::mouseClick(mPage->Input(), Qt::LeftButton, {}, cell);
        // A second left click on the same cell removes the breakpoint again.
        QTRY_COMPARE(breakpointEvents(), (QStringList{"BreakpointAdded 1", "BreakpointRemoved 1"}));
        QVERIFY(!editor().IsBreakpoint(1));

        // The host's own marks reach the gutter too.
        editor().AddBreakpoint(3);
        // Breakpoints set by the host appear in the page's map without a click.
        QCOMPARE(eval(QStringLiteral("window.editor.getSession().getBreakpoints()[3]")),
                 QStringLiteral("ace_breakpoint"));
        editor().ClearBreakpoints();
        QCOMPARE(eval(QStringLiteral("window.editor.getSession().getBreakpoints().length")),
                 QStringLiteral("0"));
        // The text holds quotes and a newline to test escaping on the way to the page.
        editor().AddAnnotation(2, QStringLiteral("Don't \"repeat\"\nyourself"),
                               TesseraSyntaxEditor::AnnotationTypes::Warning);
        // The quotes survive escaping, and the newline reaches the page as a carriage return; the
        // page reports column 1, although the call passes no column.
        QCOMPARE(eval(QStringLiteral("JSON.stringify(window.editor.getSession().getAnnotations())")),
                 QStringLiteral("[{\"row\":2,\"column\":1,\"text\":\"Don't \\\"repeat\\\"\\ryourself\","
                                "\"type\":\"warning\"}]"));
        QTRY_COMPARE(eval(QStringLiteral("$('.ace_gutter-cell.ace_warning').length")),
                     QStringLiteral("1"));
        editor().ClearAnnotations();
        QCOMPARE(eval(QStringLiteral("window.editor.getSession().getAnnotations().length")),
                 QStringLiteral("0"));
    }

    void foldsAndTheirEvents()
    {
        // The caret right after the first rule's opening brace.
        editor().SetSelLength(0);
        // Offset 3 is just past "a {" (characters 0 to 2), so the caret sits at row 0, column 3,
        // inside the first rule.
        editor().SetSelStart(3);
        editor().Fold();
        // The event text is compared literally.
        QTRY_COMPARE(editor().Events.filter(QStringLiteral("Fold")), QStringList{"FoldAdded 0 3"});
        QCOMPARE(editor().GetFolds(), (QList<TesseraSyntaxEditor::FoldRecord>{{0, 4}}));
        // Row 1 lies inside the fold; row 4, "b {", starts the next rule and stays open.
        QVERIFY(editor().IsRowFolded(1));
        QVERIFY(!editor().IsRowFolded(4));
        editor().FoldAll();
        QCOMPARE(editor().GetFolds(),
                 (QList<TesseraSyntaxEditor::FoldRecord>{{0, 4}, {4, 7}}));
        editor().UnfoldAll();
        // With no folds, the result is an empty optional, not an empty list.
        QCOMPARE(editor().GetFolds(), std::nullopt);
        // Removal events arrive asynchronously; once one is seen, the other is checked without
        // waiting.
        QTRY_VERIFY(editor().Events.contains(QStringLiteral("FoldRemoved 4 6")));
        QVERIFY(editor().Events.contains(QStringLiteral("FoldRemoved 0 3")));
        QCOMPARE(editor().Text(), kRules);
        QCOMPARE(mPage->Problems(), QStringList());
    }
};

PAGELOOM_APP_TEST_MAIN(TestSyntaxEditorMarksEngine)
#include "tst_TesseraSyntaxEditorMarks_engine.moc"
