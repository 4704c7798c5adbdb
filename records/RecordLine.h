#pragma once

#include "records/DatenStruktur.h"

#include <string>

// Appends the record's line (as TDatenStruktur::ToString writes it, without a line end) to the
// text: each field written straight into it, no field made as a text of its own.
void AppendRecordLine(std::string& text, const TDatenStruktur& record);
