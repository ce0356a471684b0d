#include "settings/SkinEngine.h"

#include <utility>

#include <QApplication>
#include <QFile>

SkinEngine::SkinEngine(std::filesystem::path programFolder) : m_skinFolder(std::move(programFolder) / "Skin")
{
}

QString SkinEngine::StandardLook()
{
    QFile sheet(QStringLiteral(":/settings/StandardLook.qss"));
    // Built into the program, so it always opens.
    if (!sheet.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(sheet.readAll());
}

QString SkinEngine::styleSheet(const std::string &name) const
{
    const QString standard = StandardLook();
    // A skin is a file of the skin folder itself, never a path elsewhere.
    if (name.empty() || name.find('/') != std::string::npos)
        return standard;
    QFile skin(QString::fromStdString((m_skinFolder / (name + ".qss")).string()));
    if (!skin.open(QIODevice::ReadOnly))
        return standard;
    return standard + u'\n' + QString::fromUtf8(skin.readAll());
}

void SkinEngine::apply(const std::string &name) const
{
    qApp->setStyleSheet(styleSheet(name));
}
