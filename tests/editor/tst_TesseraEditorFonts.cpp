// Font settings of the rich page editor, with a recording script sink for
// the page.
#include "editor/TesseraEditor.h"
#include "editor/TesseraEditorFonts.h"
#include "support/AppTestMain.h"
#include "support/RecordingScriptSink.h"

#include <QFontDatabase>

using Road = RecordingScriptSink::Road;

namespace {
const QString kFontUpdate = QStringLiteral("editor.setOptions({font: ");

QStringList startingWith(const QStringList &scripts, const QString &start)
{
    QStringList result;
    for (const QString &script : scripts) {
        if (script.startsWith(start)) {
            result.append(script);
        }
    }
    return result;
}
} // namespace

class TestEditorFonts : public QObject
{
    Q_OBJECT

    std::unique_ptr<TesseraEditor> mEditor;
    RecordingScriptSink *mSink = nullptr;
    TesseraEditorFonts *mFonts = nullptr;

    QStringList fontUpdates() const { return startingWith(mSink->Scripts(Road::Queued), kFontUpdate); }

private slots:
    void initTestCase() { RecordingScriptSink::Install(); }
    void cleanupTestCase()
    {
        mEditor.reset();
        RecordingScriptSink::Uninstall();
    }
    void init()
    {
        mEditor = std::make_unique<TesseraEditor>();
        mSink = RecordingScriptSink::Last();
        mFonts = mEditor->Fonts();
        mSink->Clear();
    }

    void freshSettings()
    {
        TesseraEditorFonts fonts;
        // Settings built on their own have no editor behind them. Later tests use such detached
        // settings to check how they behave without a page.
        QCOMPARE(fonts.mParent.data(), nullptr);
        QCOMPARE(fonts.Sizes, QList<qint64>({8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}));
        QCOMPARE(fonts.DefaultFace(), QStringLiteral("Helvetica"));
        QCOMPARE(fonts.DefaultSize(), 10);
        QCOMPARE(fonts.LineHeights()->LastIndex(), 3);
        // The expected count is every family in the font database except those starting with '@'.
        // The held list must match that count and be sorted without regard to case, checked pair
        // by pair from index 1.
        QStringList installed;
        for (const QString &family : QFontDatabase::families()) {
            if (!family.startsWith(QLatin1Char('@'))) {
                installed.append(family);
            }
        }
        QCOMPARE(fonts.LastIndex(), installed.size() - 1);
        for (qint64 i = 1; i <= fonts.LastIndex(); ++i) {
            QVERIFY(QString::compare(fonts.Item(i - 1), fonts.Item(i), Qt::CaseInsensitive) <= 0);
        }
        // sizesToJSON dumps the size list as a compact JSON array with no blanks, in the order the
        // sizes are held.
        QCOMPARE(QByteArray::fromStdString(fonts.sizesToJSON().dump()),
                 QByteArray("[8,9,10,11,12,14,16,18,20,22,24,26,28,36,48,72]"));
        // The editor hands itself to the settings and to their line heights.
        QCOMPARE(mFonts->mParent.data(), mEditor.get());
        QCOMPARE(mFonts->LineHeights()->mParent.data(), mEditor.get());
    }

    void ignoredNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("listed") << "Pageloom Sans";
        QTest::newRow("listed in other case") << "PAGELOOM sans";
    }
    // An empty name, or a name already in the list compared without regard to case, is dropped
    // entirely. The list keeps its length, the tag passed with it is not kept, and nothing reaches
    // the page.
    void ignoredNames()
    {
        QFETCH(QString, name);
        mFonts->Add(QStringLiteral("Pageloom Sans"));
        const qint64 last = mFonts->LastIndex();
        // Clearing after the first Add leaves only whatever the ignored Add might send, so an
        // empty sink shows it sent nothing.
        mSink->Clear();
        mFonts->Add(name, QStringLiteral("<link rel='stylesheet' href='x.css'>"));
        QCOMPARE(mFonts->LastIndex(), last);
        QCOMPARE(mFonts->getFontTags(), QString());
        QVERIFY(mSink->Entries.isEmpty());
    }

    void addSortsAndSends()
    {
        // The leading blanks are kept in the stored name, and they put it at index 0 of the sorted
        // list.
        mFonts->Add(QStringLiteral("   First of all"));
        QCOMPARE(mFonts->Item(0), QStringLiteral("   First of all"));
        // No tag: only the list goes to the page, queued until it is ready.
        QCOMPARE(mSink->Scripts(Road::AtOnce), QStringList());
        // Exactly one queued update is expected, and it carries the whole name list as namesToJSON
        // dumps it.
        const QStringList updates = fontUpdates();
        QCOMPARE(updates.size(), 1);
        QCOMPARE(updates.first(), kFontUpdate + QString::fromStdString(mFonts->namesToJSON().dump())
                                      + QStringLiteral("});"));
    }

    // The tag is escaped for a single-quoted script string: each double quote, single quote and
    // backslash gets a backslash before it. It is sent at once, ahead of the queued list update,
    // while getFontTags still returns it unescaped.
    void tagGoesToTheHeadFirst()
    {
        const QString tag = QStringLiteral("<link rel=\"stylesheet\" href='a\\b.css'>");
        mFonts->Add(QStringLiteral("Tagged"), tag);
        QCOMPARE(mSink->Scripts(Road::AtOnce),
                 QStringList{QStringLiteral("$('head').append('<link rel=\\\"stylesheet\\\" href=\\'a\\\\b.css\\'>');")});
        QCOMPARE(mSink->Entries.first().Way, Road::AtOnce);
        QCOMPARE(fontUpdates().size(), 1);
        QCOMPARE(mFonts->getFontTags(), tag);
    }

    // Without an editor the tags are still collected and joined in the order added. RemoveAll
    // empties only the names, leaving LastIndex at -1 and the tags untouched.
    void unattachedKeepsTags()
    {
        TesseraEditorFonts fonts;
        fonts.Add(QStringLiteral("One"), QStringLiteral("<a>"));
        fonts.Add(QStringLiteral("Two"), QStringLiteral("<b>"));
        fonts.RemoveAll();
        QCOMPARE(fonts.getFontTags(), QStringLiteral("<a><b>"));
        QCOMPARE(fonts.LastIndex(), -1);
    }

    void outOfRange_data()
    {
        QTest::addColumn<qint64>("index");
        QTest::newRow("-1") << qint64(-1);
        QTest::newRow("LastIndex + 1") << qint64(-2);
    }
    void outOfRange()
    {
        QFETCH(qint64, index);
        // One past the end depends on the installed families of the editor built in init, so the
        // -2 row is turned into LastIndex() + 1 here.
        if (index == -2) {
            index = mFonts->LastIndex() + 1;
        }
        const qint64 last = mFonts->LastIndex();
        // Indices on either side of the list read as an empty string, and Remove ignores them
        // without changing the list or sending a script.
        QCOMPARE(mFonts->Item(index), QString());
        mFonts->Remove(index);
        QCOMPARE(mFonts->LastIndex(), last);
        QVERIFY(mSink->Entries.isEmpty());
    }

    void removeAllSendsAnEmptyArray()
    {
        mFonts->Add(QStringLiteral("Kept tag"), QStringLiteral("<t>"));
        // RemoveAll queues an update even when the list is already empty. So one Add and two
        // RemoveAll calls give three updates, the last carrying the empty array, while the tag
        // outlives both calls.
        mFonts->RemoveAll();
        mFonts->RemoveAll();
        QCOMPARE(QByteArray::fromStdString(mFonts->namesToJSON().dump()), QByteArray("[]"));
        const QStringList updates = fontUpdates();
        QCOMPARE(updates.size(), 3);
        QCOMPARE(updates.last(), kFontUpdate + QStringLiteral("[]});"));
        QCOMPARE(mFonts->getFontTags(), QStringLiteral("<t>"));
        // Add and Remove(0) each queue one more update, making five in all.
        mFonts->Add(QStringLiteral("Back"));
        mFonts->Remove(0);
        QCOMPARE(fontUpdates().size(), 5);
    }

    void defaultsSendTheFontList()
    {
        // Each default setter queues one font update and sends nothing else, which gives exactly
        // two entries.
        mFonts->SetDefaultSize(14);
        mFonts->SetDefaultFace(QStringLiteral("Nowhere Sans"));
        QCOMPARE(mFonts->DefaultSize(), 14);
        QCOMPARE(mFonts->DefaultFace(), QStringLiteral("Nowhere Sans"));
        QCOMPARE(fontUpdates().size(), 2);
        QCOMPARE(mSink->Entries.size(), 2);
        // Sizes change silently.
        mFonts->Sizes.append(96);
        QCOMPARE(mSink->Entries.size(), 2);
    }

    void lineHeightFormat_data()
    {
        // Whole factors are written with one decimal place, such as 2 as 2.0 and 10 as 10.0, and
        // others as given, such as 1.25.
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("2") << 2.0 << "2.0";
        QTest::newRow("1.25") << 1.25 << "1.25";
        QTest::newRow("0.5") << 0.5 << "0.5";
        QTest::newRow("1.5") << 1.5 << "1.5";
        QTest::newRow("10") << 10.0 << "10.0";
    }
    void lineHeightFormat()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        mFonts->SetDefaultLineHeight(value);
        const QString script = QStringLiteral("var $element = $('.sun-editor-editable');")
                               + QStringLiteral("$element.css('line-height', '") + text + QStringLiteral("');");
        // The script is sent at once and also kept, so lineHeightScript returns the same text for
        // later use.
        QCOMPARE(mSink->Scripts(Road::AtOnce), QStringList{script});
        QCOMPARE(mFonts->lineHeightScript(), script);
    }

    void lineHeightReadsTheFactorSet()
    {
        // Before any factor is set, no line-height script is kept.
        QCOMPARE(mFonts->lineHeightScript(), QString());
        // A page that holds the factor on its editing area answers it.
        QString read;
        // The stub records the last script it was asked and answers 1.25 only for scripts that
        // address the editing area. A result of 1.25 therefore shows the read went to that
        // element's style.lineHeight.
        mSink->Answer = [&read](const QString &script) -> std::optional<QString> {
            read = script;
            return script.contains(QStringLiteral("$('.sun-editor-editable')")) ? QStringLiteral("1.25")
                                                                                 : QStringLiteral("1");
        };
        QCOMPARE(mFonts->DefaultLineHeight(), 1.25);
        QVERIFY(read.contains(QStringLiteral("style.lineHeight")));
        // Without an answer the value kept is read; with none kept, 1.0.
        mSink->Answer = nullptr;
        QCOMPARE(mFonts->DefaultLineHeight(), 1.0);
        mFonts->SetDefaultLineHeight(2);
        QCOMPARE(mFonts->DefaultLineHeight(), 2.0);
        // An empty answer counts as no answer, so the factor kept from the earlier set, 2, is
        // returned.
        mSink->Answer = [](const QString &) { return std::optional<QString>(QString()); };
        QCOMPARE(mFonts->DefaultLineHeight(), 2.0);

        // Detached settings cannot read a page. Unset, they give 0.0 rather than the attached
        // fallback of 1.0, and a set factor is returned as kept.
        TesseraEditorFonts loose;
        QCOMPARE(loose.DefaultLineHeight(), 0.0);
        loose.SetDefaultLineHeight(1.5);
        QCOMPARE(loose.DefaultLineHeight(), 1.5);
    }

    void lineHeightSetBeforeThePageIsAppliedAtSetUp()
    {
        mFonts->SetDefaultLineHeight(1.25);
        mSink->Clear();
        // The page's ready request makes the editor send its set-up scripts. The kept factor must
        // appear in the script that creates the editor, after the create call.
        mEditor->JavaScriptRequest(QStringLiteral("ready"), {QStringLiteral("true")});
        const QString applied = QStringLiteral("$element.css('line-height', '1.25');");
        const QStringList scripts = mSink->Scripts(Road::AtOnce);
        int setUp = -1;
        // Keeps the index of the last recorded script that creates the editor, or -1 if none does.
        for (int i = 0; i < scripts.size(); ++i) {
            if (scripts.at(i).contains(QStringLiteral("SUNEDITOR.create"))) {
                setUp = i;
            }
        }
        // On failure, every recorded entry is printed to show what was sent instead.
        QVERIFY2(setUp >= 0, qPrintable(mSink->Describe().join(QLatin1Char('\n'))));
        const QString &script = scripts.at(setUp);
        QVERIFY(script.contains(applied));
        QVERIFY(script.indexOf(applied) > script.indexOf(QStringLiteral("SUNEDITOR.create")));
    }
};

PAGELOOM_APP_TEST_MAIN(TestEditorFonts)
#include "tst_TesseraEditorFonts.moc"
