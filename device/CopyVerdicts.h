#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

// What the judge said of the copies it judged (sound or damaged), each by its bytes: a copy that
// changed since is one it did not judge. The judge builds a model from a copy, which only an open
// may do; later roads ask here what it said.
class TCopyVerdicts {
public:
    void Note(std::string_view copy, bool sound);
    // True when the judge called these bytes sound, false when damaged; none when not judged.
    std::optional<bool> Find(std::string_view copy) const;
    void Clear() { verdicts_.clear(); }

private:
    // By the copy's digest.
    std::map<std::string, bool, std::less<>> verdicts_;
};
