/*
 * Implements the link list and flag reads of TObjektBasis. Links sit in a vector in the order they
 * were added, and duplicates of a sub group are allowed. A limit of zero or less means no limit.
 * Removing a sub group drops every link to it. SendingLinkText builds the sending mark from a
 * format text.
 */
#include "outside/addrlink/ObjektBasis.h"

#include "texts/Spraddrlink.h"

#include <algorithm>
#include <cstdio>

bool TObjektBasis::CheckAnzahlVerbindungen() const
{
    // With a limit of 2 and one link, 1 < 2 allows one more; at two links it refuses; a limit of 0
    // always allows.
    return numberSelectable_ <= 0 || links_.size() < static_cast<std::size_t>(numberSelectable_);
}

bool TObjektBasis::ExistSubGroupId(std::int32_t subGroupId) const
{
    return std::any_of(links_.begin(), links_.end(),
                       [subGroupId](const RecGrpAdrId& link) { return link.SubGroupId == subGroupId; });
}

void TObjektBasis::AddSubGroupLink(std::int32_t subGroupId, std::uint16_t grpAdr, bool flag)
{
    // The heap's smallest block holds two links: room for both comes with the first.
    if (links_.empty())
        links_.reserve(2);
    links_.push_back(RecGrpAdrId{subGroupId, grpAdr, flag});
}

void TObjektBasis::DeleteSubGroupLink(std::int32_t subGroupId)
{
    // erase_if removes all matches in one pass and keeps the order of the rest, so a sending link
    // that was first stays first.
    std::erase_if(links_, [subGroupId](const RecGrpAdrId& link) { return link.SubGroupId == subGroupId; });
}

void TObjektBasis::ClearAllSubGroupLink()
{
    links_.clear();
}

void TObjektBasis::GetFlags(bool& read, bool& write, bool& communication, bool& transmit, bool& update,
                            bool& readOnInit) const
{
    // The out-parameters come in a different order than the flag kinds, so each one is read by its
    // kind constant, not by position.
    communication = Flags[OBJEKT_FLAG_KOMMUNIKATION];
    read = Flags[OBJEKT_FLAG_LESEN];
    write = Flags[OBJEKT_FLAG_SCHREIBEN];
    transmit = Flags[OBJEKT_FLAG_UEBERTRAGEN];
    update = Flags[OBJEKT_FLAG_AKTUALISIEREN];
    readOnInit = Flags[OBJEKT_FLAG_LESEN_BEI_INIT];
}

std::string SendingLinkText(const std::string& text)
{
    const std::string& format = Spraddrlink::Text1048; // "%s (sendend)"
    // Only the first placeholder is replaced; a format text without one gives the plain text with
    // no mark.
    const std::size_t at = format.find("%s");
    if (at == std::string::npos)
        return text;
    return format.substr(0, at) + text + format.substr(at + 2);
}
