#include "render_fonts.h"

#include "cp1251.h"

#include <QDir>
#include <QFile>
#include <fontconfig/fontconfig.h>

namespace kurvix {
namespace {

constexpr const char* FacesFolder = "/usr/share/fonts/truetype/liberation2";
constexpr const char* Faces[] = {"LiberationSans-Regular.ttf", "LiberationSerif-Regular.ttf",
                                 "LiberationMono-Regular.ttf"};
constexpr const char* SettingsFolder = "/etc/fonts/conf.d";

bool TextsAreCovered(const CurveTable& table) {
    for (int slot = 1; slot <= CurveCount; ++slot)
        for (const int row : {RowName, RowXUnits, RowYUnits})
            if (!IsCp1251Text(table(slot, ColX, row))) return false;
    return true;
}

// The configuration: the faces' folder, the caches, and the settings files
// that say how glyphs are drawn (10-19 by the convention of the folder) and
// where the user's and the machine's own rules are read (50-user, 51-local).
QByteArray Configuration() {
    QByteArray xml = "<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>";
    xml += FacesFolder;
    xml += "</dir>\n<cachedir>/var/cache/fontconfig</cachedir>\n"
           "<cachedir prefix=\"xdg\">fontconfig</cachedir>\n";
    const QStringList settings =
        QDir(QString::fromLatin1(SettingsFolder))
            .entryList({QStringLiteral("1?-*.conf"), QStringLiteral("50-user.conf"),
                        QStringLiteral("51-local.conf")},
                       QDir::Files, QDir::Name);
    for (const QString& file : settings) {
        // The system's own names; one that would need escaping is not one of them.
        const QByteArray name = QFile::encodeName(file);
        if (name.contains('&') || name.contains('<') || name.contains('>')) continue;
        xml += "<include ignore_missing=\"yes\">";
        xml += SettingsFolder;
        xml += '/';
        xml += name;
        xml += "</include>\n";
    }
    xml += "</fontconfig>\n";
    return xml;
}

} // namespace

void UseOnlyTheGraphFaces(const CurveTable& table) {
    if (qEnvironmentVariableIsSet("FONTCONFIG_FILE") ||
        qEnvironmentVariableIsSet("FONTCONFIG_PATH"))
        return;
    for (const char* face : Faces)
        if (!QFile::exists(QString::fromLatin1(FacesFolder) + '/' + QLatin1String(face))) return;
    if (!TextsAreCovered(table)) return;
    FcConfig* config = FcConfigCreate();
    if (!config) return;
    const QByteArray xml = Configuration();
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.constData()),
                                       FcFalse) &&
        FcConfigBuildFonts(config))
        FcConfigSetCurrent(config);
    FcConfigDestroy(config); // the current configuration keeps a reference of its own
}

} // namespace kurvix
