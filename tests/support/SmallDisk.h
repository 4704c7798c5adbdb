#pragma once

#include <string>

namespace testsupport {

// A small file system of its own (16 MB), mounted on the folder when the process may mount one;
// unmounted (lazily, whatever still holds it) with the object.
class SmallDisk {
public:
    explicit SmallDisk(const std::string& folder);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    bool MakeReadOnly() const;
    // Takes every byte that is left.
    void Fill() const;

private:
    std::string folder_;
    bool mounted_ = false;
};

} // namespace testsupport
