#pragma once

#include "platform/FileIo.h"
#include "platform/IniDocument.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The Windows profile functions on an ini file given by its full path. Text is Windows-1252
// bytes and is taken as it stands. Section and key names are matched without regard to case;
// blanks around names and values do not count. Every read reads the file again, every write
// goes to the file at once; lines the call does not concern (comments, other sections, order)
// stay as they are. A missing file reads as empty.

// The value of the key, or the default when the key is missing; cut to size - 1 characters,
// as a buffer of `size` bytes would take it (size 0 gives the empty text).
std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                    std::uint32_t size, const std::string& file);

// The value's leading decimal number with optional sign (0 when it has none); the default when
// the key is missing or its value is empty.
std::int32_t GetPrivateProfileInt(std::string_view section, std::string_view key, std::int32_t defaultValue,
                                  const std::string& file);
// The same of a value read (none: the key is missing).
std::int32_t ProfileInt(const std::optional<std::string>& value, std::int32_t defaultValue);

// The entries of the section in file order as "key=value" (lines without "=" as they stand;
// comment lines left out), as many whole entries as fit a buffer of `size` bytes that holds each
// entry with a terminating NUL and one more NUL at the end. The result is what Windows answers:
// the bytes used without the final NUL, 0 for a missing or empty section, size - 2 when the
// section did not fit.
std::uint32_t GetPrivateProfileSection(std::string_view section, std::vector<std::string>& entries, std::uint32_t size,
                                       const std::string& file);

// Writes "key=value": an existing key keeps its place and takes the new value, a new key goes
// after the last entry of its section, a new section to the end of the file (the file is created
// when missing). False when the file cannot be written, or when a name is empty or a name or the
// value holds a line break; nothing is written then.
bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               const std::string& file);

// Several entries of one ini file changed together: the file is read once when the edit is made,
// reads and writes go to that copy, and Save writes the file back whole, once, when an entry
// changed (a file that already holds every entry as written stays untouched). When another
// program wrote the file since it was read (its size, times or inode differ), Save reads it again
// and sets the edit's entries on what it holds now, so that no other entry of it is lost. The
// rules of the functions above hold for each entry; WritePrivateProfileString is one write and
// its Save.
class TIniFileEdit {
public:
    explicit TIniFileEdit(std::string file);
    TIniFileEdit(const TIniFileEdit&) = delete;
    TIniFileEdit& operator=(const TIniFileEdit&) = delete;

    const std::string& File() const { return file_; }
    // As GetPrivateProfileString with an unlimited buffer: nothing when the key is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // As GetPrivateProfileSection with an unlimited buffer.
    std::vector<std::string> SectionEntries(std::string_view section) const;
    // False, with nothing changed, for what WritePrivateProfileString refuses and for a file that
    // could not be read.
    bool SetValue(std::string_view section, std::string_view key, std::string_view value);
    // Writes the changed file whole (WriteFileAtomically); true when the file holds every entry
    // set.
    bool Save(TDurability durability = TDurability::Lasting);

private:
    // What tells a file written since it was read; all zero for a file that is not there.
    struct TStamp {
        unsigned long long device = 0, inode = 0, size = 0;
        long long modified = 0, changed = 0; // nanoseconds
        bool operator==(const TStamp&) const = default;
    };
    struct TEntry {
        std::string section, key, value;
    };
    static TStamp StampOf(const std::string& file);
    // Reads the file and its stamp.
    void Read();

    std::string file_;
    TStamp stamp_;
    std::optional<std::string> read_; // none: the file exists but could not be read
    TIniDocument document_{std::string_view()};
    // The entries set since the file was read or saved, in order.
    std::vector<TEntry> set_;
};

} // namespace platform
