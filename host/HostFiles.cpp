/*
 * Writes a host file through a QSaveFile at the path's native name as Qt decodes it; a failed
 * open, a short write or a failed commit returns false with Qt's error text in why.
 */
#include "host/HostFiles.h"

#include <QFile>
#include <QSaveFile>

namespace host {

bool WriteHostFile(const std::filesystem::path& file, std::string_view text, std::string& why)
{
    QSaveFile out(QFile::decodeName(QByteArray::fromStdString(file.native())));
    if (!out.open(QIODevice::WriteOnly)
        || out.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())
        || !out.commit()) {
        why = out.errorString().toStdString();
        return false;
    }
    return true;
}

} // namespace host
