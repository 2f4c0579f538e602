#pragma once

#include "FuzzInput.h"
#include "framework/DialogService.h"
#include "framework/MonotonicClock.h"
#include "webhost/ScriptSink.h"
#include "webhost/TesseraDesktopControl.h"

#include <QApplication>
#include <QStringList>
#include <memory>

// The bridge without a page: controls talk to a sink that runs nothing and
// answers nothing, in a headless application, with a clock that moves on
// so that no packet counts as a repeat.
class FuzzBridge
{
public:
    // The one control of its kind for the run, made on first use and ready,
    // so that scripts run at once and nothing piles up in its queue.
    template <typename Control> static Control &Ready()
    {
        static Control *sControl = [] {
            SetUp();
            auto *control = new Control();
            control->JavaScriptRequest(QStringLiteral("ready"), {QStringLiteral("true")});
            control->JavaScriptRequest(QStringLiteral("ui"), {QStringLiteral("ready")});
            return control;
        }();
        return *sControl;
    }

    // A packet as the page's bridge script builds it: the first byte picks
    // a name the control knows, the rest is the content's JSON text; or,
    // one time in eight, the bytes are the whole packet.
    static QString Packet(const QStringList &names, const uint8_t *data, size_t size)
    {
        if (size == 0) {
            return {};
        }
        if ((data[0] & 7) == 7) {
            return FuzzText(data + 1, size - 1);
        }
        const QString name = names.at((data[0] >> 3) % names.size());
        return QStringLiteral("{\"name\" : \"") + name + QStringLiteral("\",\"content\" : ")
               + QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1))
               + QLatin1Char('}');
    }

    static void Send(TesseraDesktopControl &control, const QString &packet)
    {
        control.JavaScriptRequest(QStringLiteral("event"), {packet});
    }

private:
    static void SetUp()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz";
        static char *argv[] = {name, nullptr};
        static QApplication app(argc, argv);
        ScriptSink::SetFactoryForTesting(
            [](TesseraDesktopControl &) { return std::make_unique<NullSink>(); });
        static double now = 0;
        MonotonicClock::SetSourceForTesting([] { return now += 1.0e6; });
        DialogService::Install(std::make_unique<SilentDialogs>());
    }

    // A message that a packet leads to, such as a dropped file refused, is
    // shown to no one: a modal box would wait for ever.
    class SilentDialogs : public DialogService
    {
    public:
        void ShowMessage(const QString &) override {}
    };

    class NullSink : public ScriptSink
    {
    public:
        void Load(const QUrl &) override {}
        void Run(const QString &) override {}
        std::optional<QString> Evaluate(const QString &, int) override { return std::nullopt; }
        void EvaluateLater(const QString &, Answered done) override { done(std::nullopt); }
    };
};
