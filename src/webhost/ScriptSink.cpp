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
