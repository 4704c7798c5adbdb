#pragma once

#include <array>
#include <string>
#include <string_view>

// The names a device's data block is written with: its sections, each between the tags "<name>"
// and "</name>" ("<DB>" ... "</DB>"), and the keys of its sections.
namespace DataBlockNames {

inline constexpr char SectionVersion[] = "Version";
inline constexpr char SectionDB[] = "DB";
inline constexpr char SectionCompData[] = "CompData";
inline constexpr char SectionCharSet[] = "CharSet";
inline constexpr char SectionDeviceText[] = "DeviceText";
inline constexpr char SectionGlobalParam[] = "GlobalParam";
inline constexpr char SectionBlobInfo[] = "BlobInfo";

// The sections of a fixed name; those of the expanded tree nodes carry a window's number.
inline constexpr std::array<std::string_view, 7> FixedSections = {
    SectionVersion, SectionDB, SectionCompData, SectionCharSet, SectionDeviceText, SectionGlobalParam, SectionBlobInfo,
};

// A configuration window's expanded tree nodes, one section per window: the name, a blank and the
// window's number ("ExpandedTreeNodes 3").
inline constexpr char SectionExpandedTreeNodes[] = "ExpandedTreeNodes";
inline constexpr char NumberSeparator = ' ';

inline std::string ExpandedTreeNodesSection(std::string_view windowNumber)
{
    return std::string(SectionExpandedTreeNodes) + NumberSeparator + std::string(windowNumber);
}

// A section's opening tag, "<name>", and its closing tag, "</name>".
inline std::string OpenTag(std::string_view section)
{
    return "<" + std::string(section) + ">";
}

inline std::string CloseTag(std::string_view section)
{
    return "</" + std::string(section) + ">";
}

// Keys of the version section.
inline constexpr char KeyCreate[] = "Create";
inline constexpr char KeyVersion[] = "Version";
inline constexpr char KeySwCreatedVersion[] = "SW-Created-Version";
inline constexpr char KeySwCreatedDate[] = "SW-Created-Date";
inline constexpr char KeySwName[] = "SW-Name";
inline constexpr char KeySwVersion[] = "SW-Version";
inline constexpr char KeyDeviceId[] = "DeviceId";
inline constexpr char KeyDeviceName[] = "DeviceName";
inline constexpr char KeyWriteStamp[] = "WriteStamp";
// The value of a version key that is not known.
inline constexpr char ValueUnknown[] = "unknown";

// Keys of the blob-info section.
inline constexpr char KeyBlobDatenExtern[] = "fBlobDatenExtern";
inline constexpr char KeyBlobFile[] = "BlobFile";

} // namespace DataBlockNames
