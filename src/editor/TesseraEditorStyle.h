#pragma once

#include <QString>
#include <QVariant>
#include <nlohmann/json.hpp>

// One custom style of the page editor's paragraph-style or text-style menu:
// a CSS class "__se__" + Name with the given declarations.
class TesseraEditorStyle
{
public:
    using JSON = nlohmann::ordered_json;

    enum class Types : qint64 {
        Text = 0,
        Paragraph = 1,
    };

    TesseraEditorStyle() = default;
    TesseraEditorStyle(Types type, const QString &name, const QString &displayName, const QString &css);
    virtual ~TesseraEditorStyle();

    // Declarations without selector and braces.
    QString CSS;
    QString DisplayName;
    QString Name;
    QVariant Tag;
    Types Type = Types::Text;

    // The class name the page uses.
    QString ClassName() const { return QStringLiteral("__se__") + Name; }
    // ".__se__Name{CSS}"
    virtual QString toCSS() const;
    // {"name": DisplayName, "class": "__se__" + Name}
    virtual JSON toJSON() const;
};
