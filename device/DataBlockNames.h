#pragma once

// The names a device's data block is written with: the tags of its sections ("<DB>" ... "</DB>")
// and the keys of its version section.
namespace DataBlockNames {

inline constexpr char SectionVersion[] = "Version";
inline constexpr char SectionDB[] = "DB";
inline constexpr char SectionCompData[] = "CompData";
inline constexpr char SectionCharSet[] = "CharSet";

inline constexpr char KeyVersion[] = "Version";
inline constexpr char KeyDeviceId[] = "DeviceId";

} // namespace DataBlockNames
