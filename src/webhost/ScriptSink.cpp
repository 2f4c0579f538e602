/*
 * Keeps one process-wide factory that tests can install to replace a control's script sink, and
 * gives the default single-quoted script literal for a text.
 */
#include "webhost/ScriptSink.h"

#include "webhost/TesseraDesktopControl.h"

ScriptSink::Factory &ScriptSink::factory()
{
    static Factory sFactory;
    return sFactory;
}

void ScriptSink::SetFactoryForTesting(Factory factory)
{
    ScriptSink::factory() = std::move(factory);
}

std::unique_ptr<ScriptSink> ScriptSink::CreateForTesting(TesseraDesktopControl &control)
{
    if (!factory()) {
        return nullptr;
    }
    return factory()(control);
}

QString ScriptSink::Quoted(const QString &text)
{
    return QLatin1Char('\'') + TesseraDesktopControl::EscapeString(text) + QLatin1Char('\'');
}
