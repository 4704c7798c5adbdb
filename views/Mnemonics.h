#pragma once

#include <QString>

#include <vector>

class QAbstractButton;

namespace views {

// The captions with Alt letters (the letter after a single '&') unique among them, case
// ignored. A caption whose letter an earlier caption holds takes the next letter or digit of its own
// text that is still free, counting on from its '&' and wrapping round; the words stay. A
// caption with no free letter left loses its '&'; one without a letter is left as it is.
std::vector<QString> UniqueMnemonics(const std::vector<QString>& captions);

// The same on the buttons' texts; the earlier a button stands, the surer it keeps its letter.
void MakeMnemonicsUnique(const std::vector<QAbstractButton*>& buttons);

} // namespace views
