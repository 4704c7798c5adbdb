/*
 * Keys each verdict by the SHA-256 digest of the copy's bytes: noting the same bytes again
 * replaces the verdict, and changed bytes find none.
 */
#include "device/CopyVerdicts.h"

#include <QByteArrayView>
#include <QCryptographicHash>

namespace {

std::string Digest(std::string_view copy)
{
    return QCryptographicHash::hash(QByteArrayView(copy.data(), static_cast<qsizetype>(copy.size())),
                                    QCryptographicHash::Sha256)
        .toStdString();
}

} // namespace

void TCopyVerdicts::Note(std::string_view copy, bool sound)
{
    verdicts_.insert_or_assign(Digest(copy), sound);
}

std::optional<bool> TCopyVerdicts::Find(std::string_view copy) const
{
    const auto verdict = verdicts_.find(Digest(copy));
    if (verdict == verdicts_.end())
        return std::nullopt;
    return verdict->second;
}
