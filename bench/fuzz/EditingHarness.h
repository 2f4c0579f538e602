#pragma once

#include <QJsonObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;
class TesseraEditor;

// The host's half of the editing harness: runs the cases of
// editing-cases.js in a page editor on its real page. The page plans each
// case and checks it; every click and key it asks for goes to the view as a
// real input event, and the page is asked again only once it has handled
// them (see Settle). Shared by fuzz_editing_engine and the engine test that
// runs a few hundred of its cases.
class EditingHarness
{
public:
    // How long the page may take over one step before it counts as stuck.
    static constexpr int kStepTimeoutMs = 60000;

    // pageScript: the path of editing-cases.js.
    EditingHarness(TesseraEditor &editor, QString pageScript);

    // Puts the page half into the editor's page; false when the page did
    // not take it (Problem says why).
    bool Load();
    // Runs the case of the seed: its findings, each a replayable case;
    // nothing when the page stopped answering (Problem says why).
    std::optional<QStringList> Run(quint32 seed);
    // Why Load or Run failed.
    QString Problem;
    // Findings also hold the editing area's markup as it stood.
    bool Verbose = false;

    // A finding as a small replayable case: the page, the steps, what
    // differed.
    static QString Describe(const QJsonObject &finding);

    // For tests that drive the page themselves. Each sends its events to
    // the view as real input and answers once the page has handled them
    // (false when it did not).
    bool Click(const QPoint &at, Qt::KeyboardModifiers modifiers = {});
    bool Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    bool Type(const QString &text);
    // The point in the view of the index-th character of the first
    // occurrence of text in the editing area, on its left or right half; a
    // null point when the text is not there.
    QPoint PointAt(const QString &text, int index, bool rightHalf = false);
    // The editing area's text as a reader sees it (lines joined by line
    // feeds, editor placeholders left out), and the selection's ends in it
    // (-1 where it stands outside the area).
    struct Reading {
        QString Text;
        int Anchor = -1;
        int Focus = -1;
    };
    Reading Read();
    // Sends the sentinel key and waits until the page has handled it, and
    // with it every event sent before.
    bool Settle();

private:
    // The page half's answer to the call, as a JSON object.
    std::optional<QJsonObject> call(const QString &script);
    // Sends what the action asks for; its report for the page, or nothing
    // when the page did not settle.
    std::optional<QJsonObject> perform(const QJsonObject &action);
    QWidget *keys() const;

    TesseraEditor &mEditor;
    QString mScriptPath;
    int mSentinels = 0;
};
