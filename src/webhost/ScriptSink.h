#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class TesseraDesktopControl;

// The road every script of a web-view control takes to its page. The control
// makes its sink when it is built; a test installs a factory first to record
// the scripts and answer the synchronous reads itself.
class ScriptSink
{
public:
    virtual ~ScriptSink() = default;

    // Starts loading the page file.
    virtual void Load(const QUrl &file) = 0;
    // Runs the script in the page now, without a result.
    virtual void Run(const QString &script) = 0;
    // Evaluates the script and answers the value of its last expression as
    // text (undefined and null answer empty text); nullopt when the page gave
    // no answer: no page, a script error or no value within timeoutMs.
    virtual std::optional<QString> Evaluate(const QString &script, int timeoutMs) = 0;
    // Told of a script held back until the page is ready, as given.
    virtual void Queued(const QString &script) { (void)script; }
    // Evaluates the script without waiting for it: done gets the answer,
    // as Evaluate gives it, once the page has it. A page that is gone may
    // never call done.
    using Answered = std::function<void(const std::optional<QString> &answer)>;
    virtual void EvaluateLater(const QString &script, Answered done) = 0;
    // The text as a script expression whose value is what the escaped text
    // in single quotes gives (TesseraDesktopControl::EscapeString): here
    // that literal itself. A real page's sink hands a long text over beside
    // the script instead.
    virtual QString Quoted(const QString &text);

    using Factory = std::function<std::unique_ptr<ScriptSink>(TesseraDesktopControl &control)>;
    // A null factory returns to the control's own web page.
    static void SetFactoryForTesting(Factory factory);
    // The test's sink for a new control, or null: the control then makes its
    // web view and talks to that.
    static std::unique_ptr<ScriptSink> CreateForTesting(TesseraDesktopControl &control);

private:
    static Factory &factory();
};
