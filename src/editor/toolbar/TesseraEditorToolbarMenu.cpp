#include "editor/toolbar/TesseraEditorToolbarMenu.h"

#include <nlohmann/json.hpp>

namespace {
// A submenu plug-in: its list's buttons tell the host which entry was
// chosen, then close the list.
const char16_t kTemplate[] = uR"JS(window.submenu%ID% = {
  name: '%ID%',
  display: 'submenu',
  title: '%TITLE%',
  buttonClass: '%ID%',
  innerHTML: '%ICON%',
  values: %VALUES% ,
  add: function (core, targetElement) {
    core.context.customSubmenu%ID% = {
      targetButton: targetElement,
      textElement: null,
      currentSpan: null
    };
    var listDiv = this.setSubmenu(core);
    $(listDiv).find('button').on('click', function () {
      triggerServerEvent('customSubmenu', ['%ID%', $(this).html()]);
      editor.core.submenuOff();
    });
    core.initMenuTarget(this.name, targetElement, listDiv);
  },
  setSubmenu: function (core) {
    var listDiv = core.util.createElement('DIV');
    listDiv.className = 'se-submenu se-list-layer se-list-%ID%';
    var list = '<div class="se-list-inner"><ul class="se-list-basic">';
    for (var i = 0; i < this.values.length; i++) {
      list += '<li><button type="button" class="se-btn-list">' + this.values[i] + '</button></li>';
    }
    list += '</ul></div>';
    listDiv.innerHTML = list;
    return listDiv;
  }
};)JS";

// The entries as a script array. Escaping every character outside ASCII and
// every apostrophe keeps the text one line, safe in any script string too
// (a title may take it in through its placeholder).
QString valuesText(const QStringList &values)
{
    nlohmann::json array = nlohmann::json::array();
    for (const QString &value : values) {
        array.push_back(value.toStdString());
    }
    return QString::fromStdString(array.dump(-1, ' ', true))
        .replace(QLatin1Char('\''), QStringLiteral("\\u0027"));
}
} // namespace

TesseraEditorToolbarMenu::TesseraEditorToolbarMenu(const QString &title, Icons icon)
    : TesseraEditorToolbarMenu(title, icon, nullptr)
{
}

TesseraEditorToolbarMenu::TesseraEditorToolbarMenu(const QString &title, Icons icon, Values values)
    : TesseraEditorToolbarItem(title, icon),
      values(values ? std::move(values) : std::make_shared<const QStringList>())
{
}

void TesseraEditorToolbarMenu::SetIconValue(const QVariant &value)
{
    mIconValue = value;
    sendToolbar();
}

QString TesseraEditorToolbarMenu::toString() const { return ID; }

QString TesseraEditorToolbarMenu::toPluginString() const { return QStringLiteral("submenu") + ID; }

QString TesseraEditorToolbarMenu::toJavaScript() const
{
    return pluginStatement(QString::fromUtf16(kTemplate), mIconValue)
        .replace(QStringLiteral("%VALUES%"), valuesText(*values));
}
