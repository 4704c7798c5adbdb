/*
 * Presents the core's headings and cell texts to a Qt view as a flat table of QStrings. The model
 * keeps a snapshot taken by Neu, which has to be called after each change to the core. The core is
 * held by reference, so it must outlive the model.
 */
#include "views/SchaltzeitenModell.h"

#include "platform/Cp1252.h"
#include "views/SchaltzeitenKern.h"

#include <algorithm>

TSchaltzeitenModell::TSchaltzeitenModell(const schaltzeit::TSchaltzeitenKern& kern, QObject* parent)
    : QAbstractTableModel(parent), Kern(kern)
{
    Neu();
}

int TSchaltzeitenModell::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent has no rows below it.
    return parent.isValid() ? 0 : static_cast<int>(Zellen.size());
}

int TSchaltzeitenModell::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(Ueberschriften.size());
}

QVariant TSchaltzeitenModell::data(const QModelIndex& index, int role) const
{
    // Only the display role is served; other roles and indices out of range get an empty QVariant.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    return Zellen[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
}

QVariant TSchaltzeitenModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    return Ueberschriften[static_cast<std::size_t>(section)];
}

void TSchaltzeitenModell::Neu()
{
    std::vector<QString> ueberschriften;
    // A negative column count is clamped to 0 before reserving.
    ueberschriften.reserve(static_cast<std::size_t>(std::max(Kern.AnzahlSpalten(), 0)));
    for (int spalte = 0; spalte < Kern.AnzahlSpalten(); ++spalte)
        ueberschriften.push_back(platform::ToQString(Kern.Ueberschrift(spalte)));
    std::vector<std::vector<QString>> zellen;
    for (const schaltzeit::TSchaltzeitZeile& zeile : Kern.Zeilen()) {
        zellen.emplace_back();
        for (int spalte = 0; spalte < Kern.AnzahlSpalten(); ++spalte)
            zellen.back().push_back(platform::ToQString(Kern.Spaltentext(zeile, spalte)));
    }
    // When the row or column count changes, the model is reset, since dataChanged cannot announce
    // added or removed rows.
    if (zellen.size() != Zellen.size() || ueberschriften.size() != Ueberschriften.size()) {
        beginResetModel();
        Zellen = std::move(zellen);
        Ueberschriften = std::move(ueberschriften);
        endResetModel();
        return;
    }
    // With equal counts, signals are sent only when texts differ. Empty tables compare equal, so
    // index(-1, …) is never built.
    if (zellen != Zellen) {
        Zellen = std::move(zellen);
        // The whole table is reported as changed rather than only the cells that differ.
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    if (ueberschriften != Ueberschriften) {
        Ueberschriften = std::move(ueberschriften);
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }
}
