/*
 * Defines a custom command button as a page plug-in. The base class's pluginStatement fills the
 * template's %ID%, %TITLE% and %ICON%, and a click in the page sends customButtonAction with the
 * button's identifier. Changing the icon value only asks the editor to resend its toolbar.
 */
#include "editor/toolbar/TesseraEditorToolbarButton.h"

namespace {
// A command plug-in: a click calls action, which only tells the host.
const char16_t kTemplate[] = uR"JS(window.buttonPlugin%ID% = {
  name: '%ID%',
  display: 'command',
  title: '%TITLE%',
  buttonClass: '',
  innerHTML: '%ICON%',
  add: function (core, targetElement) {
    var context = core.context;
    var rangeTag = core.util.createElement('div');
    core.util.addClass(rangeTag, '__se__format__range_custom');
    context.customCommand = {
      targetButton: targetElement,
      tag: rangeTag
    };
  },
  active: function (element) {
    return true;
  },
  action: function () {
    triggerServerEvent('customButtonAction', ['%ID%']);
  }
})JS";
} // namespace

TesseraEditorToolbarButton::TesseraEditorToolbarButton(const QString &title, Icons icon)
    : TesseraEditorToolbarItem(title, icon)
{
}

void TesseraEditorToolbarButton::SetIconValue(const QVariant &value)
{
    mIconValue = value;
    sendToolbar();
}

QString TesseraEditorToolbarButton::toString() const { return ID; }

QString TesseraEditorToolbarButton::toPluginString() const
{
    return QStringLiteral("buttonPlugin") + ID;
}

QString TesseraEditorToolbarButton::toJavaScript() const
{
    // mIconValue is read at call time, so the statement reflects the latest SetIconValue.
    return pluginStatement(QString::fromUtf16(kTemplate), mIconValue);
}
