#pragma once

#include <string>
#include <vector>

namespace testsupport {

// The file calls of this process while it lives: every sync (fsync, fdatasync), named by the
// path of the file or folder synced, and every open of the watched file. The program that links
// it takes these calls over from the C library (and hands each on to it); one at a time.
class TFileCalls {
public:
    // Watches the opens of that file (a full path).
    explicit TFileCalls(std::string watched);
    ~TFileCalls();
    TFileCalls(const TFileCalls&) = delete;
    TFileCalls& operator=(const TFileCalls&) = delete;

    // The paths synced so far, in order.
    std::vector<std::string> Syncs() const;
    // How often the watched file was opened so far.
    int Opens() const;
    // Forgets what was seen.
    void Clear();
};

} // namespace testsupport
