#pragma once

#include "webhost/TesseraDesktopControl.h"

#include <QList>
#include <QPair>
#include <QStringList>

// A web-view control that notes its events in order, for tests of the base.
class ProbeControl : public TesseraDesktopControl
{
public:
    explicit ProbeControl(QWidget *parent = nullptr) : TesseraDesktopControl(parent) {}

    QString Header;
    QString Body;
    QString Framework;

    // "UIReady", "ControlReady", "Opening", "Resized", "FocusLost",
    // "FocusReceived", "FileDropped <url>", "SetupJavascriptFramework",
    // "ExecuteEvent <name> <content>", in order.
    QStringList Events;
    QList<QPair<MessageLevels, QString>> Messages;

    // Messages of one level, texts only.
    QStringList MessagesAt(MessageLevels level) const;

    using TesseraDesktopControl::ParseContent;
    using TesseraDesktopControl::ParseHeaders;
    using TesseraDesktopControl::AddCSSFile;
    using TesseraDesktopControl::AddJSFile;
    using TesseraDesktopControl::ParseForIcon;

protected:
    QString SetupHeader() override { return Header; }
    QString SetupHTML() override { return Body; }
    QString SetupJavascriptFramework() override;
    void ControlReady() override;
    void UIReady() override;
    void Opening() override;
    void Resized() override;
    void FocusLost() override;
    void FocusReceived() override;
    void FileDropped(const QString &url) override;
    void ExecuteEvent(const QString &name, const JSON &content) override;
    void DebugMessage(MessageLevels level, const QString &message) override;
    bool DebugMessageAttached() const override { return true; }
};
