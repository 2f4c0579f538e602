#include "webhost/ScriptSink.h"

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

void ScriptSink::EvaluateLater(const QString &script, Answered done)
{
    constexpr int kTimeoutMs = 5000;
    done(Evaluate(script, kTimeoutMs));
}
