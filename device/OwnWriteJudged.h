#pragma once

// Whether bytes about to be written were judged already by the judge of the program's own
// writes (TDeviceDataJudge::OwnWriteRefusal) and found sound, as by a caller that writes the same
// sections to two places and judges them once.
enum class TOwnWriteJudged { No, Yes };
